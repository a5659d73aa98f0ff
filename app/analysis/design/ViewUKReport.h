// The "Assumption & Authorisation Report..." window of the UK design
// method: the four UK report files beside the model, one a tab, each in a
// read-only grid, printed through the grid print dialog.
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

namespace nv::analysis::design {

using nv::tables::FlexGrid;

class ViewUKReport : public nv::shell::FormDialog, public nv::tables::TableView {
  Q_OBJECT
 public:
  explicit ViewUKReport(QWidget* parent = nullptr);
  ~ViewUKReport() override;

  QTabWidget* TB_ = nullptr;
  std::array<FlexGrid*, 4> GRD_{};
  QPushButton* CMD_0 = nullptr;
  std::map<int, QToolButton*> IMG;
  QToolButton* IMG_PRINT = nullptr;

  std::array<std::string, 4> Report_Files;
  nv::shell::TwipsRect Reset_Placement;
  // The highlighted row of each tab's grid (0 none yet, -1 cleared).
  std::array<int32_t, 4> Hilit_Row_No{};

  void Form_Load();
  void Form_Resize();
  void CMD_Click(int index);
  void TB_Click();
  void GRD_Click(int index);
  void IMG_Click(int index);
  void IMG_PRINT_Click();
  // Action 1 reads the file into the tab's grid.
  void File_IO(int16_t action, int16_t tab, const std::string& file);
  void Refresh_Report();
  void Hilit_Row(bool clear_only);
  int16_t Print_Data(int16_t& first_copy);
  bool tab_available(int tab) const;

  // The table-view contract: the grid shown.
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
  void resizeEvent(QResizeEvent* e) override;

 private:
  bool loaded_ = false;
};

// The open window, or null.
ViewUKReport* uk_report_window();
// Refreshes the open window, or shows a new one.
void Show_UK_Report();

}  // namespace nv::analysis::design
