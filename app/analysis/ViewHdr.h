// The header view "Header Data Report...": the open model's header and its
// last solution as a report of captions and values in five sections, most
// values edited in place and written to the header at once; printing, the
// model notes, a quick solve and the largest-error node.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <string>

#include "tables/table_view.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace nv::platform {
class ReportPrinter;
}

namespace nv::analysis {

// Row data of the report's non-value rows.
inline constexpr int32_t kHdrRowHeading = -1;
inline constexpr int32_t kHdrRowCalc = -2;
// Cell colours of the rows (Windows values).
inline constexpr int32_t kHdrCaptionColour = 0xEFEFEF;
inline constexpr int32_t kHdrCalcColour = 0xC0FFFF;

class ViewHdr : public QWidget, public nv::tables::TableView {
  Q_OBJECT
 public:
  explicit ViewHdr(QWidget* parent = nullptr);
  ~ViewHdr() override;
  // The view while it is open, else null.
  static ViewHdr* instance();

  QWidget* form() override { return this; }
  nv::platform::FlexGrid* GRD(int16_t) override { return GRD_; }
  QComboBox* GRD_LST() override { return GRD_LST_; }
  QComboBox* GRD_COMBO() override { return GRD_COMBO_; }
  QLineEdit* GRD_DAT() override { return GRD_DAT_; }
  int16_t Save_Data(int16_t& grid) override;
  void Paint_Rows() override {}
  std::string Set_Col_Text(int16_t&, int16_t&, int32_t&, int32_t&, int16_t&, int16_t&, int32_t&) override {
    return {};
  }

  void Print_Data();
  // Prints on the given printer (Print_Data takes the chosen one).
  void Print_Data(nv::platform::ReportPrinter& printer);
  void Set_Hdr_Vals();
  void Set_Grd_Row_Merge(int16_t row, const std::string& text);
  void Set_Grd_Row_Val(int16_t row, const std::string& caption, const std::string& value, int16_t item);
  void Set_Grd_Row_Calc(int16_t row, const std::string& caption, const std::string& value);
  void Hilit_Row(int16_t clear);

  void Form_Load();
  void Form_Resize();
  void Form_Unload();
  void CMD_Click(int index);
  void IMG_Click(int index);
  void IMG_SOLVE_Click();
  void GRD_Click();
  void GRD_DblClick();
  void Editor_KeyPress(int16_t& key);
  void Editor_LostFocus();
  void Editor_Click();

  // A click on a cell, as the grid reports it.
  void click_cell(int32_t row, int32_t col);
  // Closes now (the solve and the menu close an open view).
  void unload_now();

  nv::platform::FlexGrid* GRD_ = nullptr;
  QComboBox *GRD_LST_ = nullptr, *GRD_COMBO_ = nullptr;
  QLineEdit* GRD_DAT_ = nullptr;
  std::array<QPushButton*, 2> CMD{};
  std::array<QToolButton*, 3> IMG{};
  QToolButton* IMG_SOLVE = nullptr;

  int16_t Data_Changed = 0;
  int16_t Grid_Mouse_Down = 0;
  int32_t Restore_Left = 0, Restore_Top = 0;
  int16_t Placing = 0;
  int32_t Highlighted_Row = 0;
  int32_t Edit_Row = 0;
  int16_t Edit_Col = 0;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void make_rows();
  int16_t next_row();
  bool unloaded_ = false, loaded_ = false;
  int16_t rows_written_ = 0;
  // The three choices item 23 packs (check 1 minimums or 2 maximums,
  // optimize 0 none, 1 size or 2 cost, reset 0 or 1), held here as the rows
  // show them: the header keeps item 23 alone, and showing it writes
  // nothing into the model.
  std::array<int32_t, 3> unpacked_{1, 0, 0};
};

// Report > Header Data: an open view is closed first, then a fresh one is
// shown in front.
// The open view's row of the last solution shows this text.
void Set_View_Hdr_Solution_Cell(const std::string& text);
ViewHdr* Show_View_Hdr();
void Unload_View_Hdr();

// Item 23 from "check pressures are" (1 minimums, 2 maximums), "optimize
// by" (0 none, 1 size, 2 cost) and "reset diameters" (non-zero yes).
int32_t Pack_Optimize_Item(double check, double optimize, double reset);

}  // namespace nv::analysis
