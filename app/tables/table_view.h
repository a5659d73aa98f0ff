// The contract between the table-view engine and every table window: the
// controls the engine addresses by name and the members it calls. A tabbed
// view (pipe, node and customer tables) offers TB, GRD(0), GRD(1), VSCRL(0),
// VSCRL(1) and CMD_CLOSE; a single-grid view offers GRD(-1) only.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/qt/flex_grid.h"

namespace nv::tables {

using nv::platform::FlexGrid;

// Cell colours the engine knows (Windows 0x00BBGGRR values).
inline constexpr int32_t kCellPlain = 0;
inline constexpr int32_t kCellFixedHilit = 0xDFDFDF;
inline constexpr int32_t kCellPlainHilit = 0xFFDFDF;
inline constexpr int32_t kCellLocked = 0xC0FFFF;
inline constexpr int32_t kCellLockedHilit = 0x80FFFF;
inline constexpr int32_t kCellNotApplicable = 0xFFFFC0;
inline constexpr int32_t kCellNotApplicableHilit = 0xFFFF00;
inline constexpr int32_t kCellLabel = 0xEFEFEF;
// Set_Col_Text's "leave the cell's colour as it is".
inline constexpr int32_t kCellKeep = -1;

// The view variables each view owns and hands to the engine.
struct TableViewState {
  // Grid rows: a single-grid view holds a row per record, past 32,767.
  int32_t Highlighted_Row = -1;
  int32_t Edit_Row = 0;
  int16_t Edit_Col = 0;
  int16_t Layout_Busy = 0;
  int16_t Visible_Rows = 0;
  float Scroll_Factor = 1;
};

class TableView {
 public:
  virtual ~TableView() = default;
  // The window itself; its objectName is the form's name ("ViewPipe").
  virtual QWidget* form() = 0;
  virtual QTabWidget* TB() { return nullptr; }
  // The grid of a tab; a negative tab the single grid.
  virtual FlexGrid* GRD(int16_t tab) = 0;
  virtual QScrollBar* VSCRL(int16_t) { return nullptr; }
  virtual QPushButton* CMD_CLOSE() { return nullptr; }
  virtual QComboBox* GRD_LST() = 0;
  virtual QComboBox* GRD_COMBO() = 0;
  virtual QLineEdit* GRD_DAT() = 0;

  virtual int16_t Save_Data(int16_t& tab) = 0;
  virtual void Paint_Rows() = 0;
  virtual void Make_Header() {}
  virtual void Make_Header_Att() {}
  // The text of one cell of a record and its colour. Views that have no
  // segment or hydraulic-type argument ignore them.
  virtual std::string Set_Col_Text(int16_t& tab, int16_t& col, int32_t& record, int32_t& found,
                                   int16_t& seg_idx, int16_t& hyd_type, int32_t& colour) = 0;
  virtual void IMG_MIN_Click() {}
  // The record list of a record table (element 0 the count); none for a
  // plain grid.
  virtual const std::vector<int32_t>* Record_Index() { return nullptr; }
};

}  // namespace nv::tables
