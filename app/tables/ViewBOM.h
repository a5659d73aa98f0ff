// "Bill Of Materials Report...": the design method's <model>.bom.csv on two
// tabs, main materials (item codes beginning "M") and service materials
// ("S"), sorted, with a row highlight, column widths kept per tab, the
// column dialog, printing, the spreadsheet program and a drawing table.
#pragma once

#include <QPointer>
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "base/chooser_lists.h"
#include "base/form_placement.h"
#include "tables/table_view.h"

class QPushButton;
class QToolButton;

namespace nv::tables {

class ViewBOM : public nv::shell::FormDialog, public TableView {
  Q_OBJECT
 public:
  explicit ViewBOM(QWidget* parent = nullptr);
  ~ViewBOM() override;

  QTabWidget* TB_ = nullptr;
  std::array<FlexGrid*, 2> GRD_{};
  QPushButton* CMD_0 = nullptr;
  std::map<int, QToolButton*> IMG;
  QToolButton *IMG_PRINT = nullptr, *IMG_GTX = nullptr;

  std::array<std::string, 2> BOM_Files;
  int32_t Highlighted_Row = -1;
  nv::shell::TwipsRect Home_Place;

  void Form_Load();
  void File_IO(int16_t action, int16_t tab, const std::string& file);
  void Sort_Report();
  void Hilit_Row(int16_t clear_only);
  void Print_Data(int16_t check_width, int16_t& result);
  void CMD_Click(int index);
  void GRD_Click();
  void IMG_Click(int index);
  void IMG_GTX_Click();
  void IMG_PRINT_Click();
  void TB_Click();
  static std::string width_file(int16_t tab);

  QWidget* form() override { return this; }
  QTabWidget* TB() override { return TB_; }
  FlexGrid* GRD(int16_t tab) override;
  QComboBox* GRD_LST() override { return nullptr; }
  QComboBox* GRD_COMBO() override { return nullptr; }
  QLineEdit* GRD_DAT() override { return nullptr; }
  int16_t Save_Data(int16_t&) override { return 0; }
  void Paint_Rows() override {}
  std::string Set_Col_Text(int16_t&, int16_t& col, int32_t& record, int32_t&, int16_t&, int16_t&,
                           int32_t& colour) override;

 protected:
  void Form_Unload() override;

 private:
  int current() const;
  bool loaded_ = false;
};

ViewBOM* open_view_bom();
// Shows the window afresh on the open model's bill of materials.
void Show_ViewBOM();

}  // namespace nv::tables
