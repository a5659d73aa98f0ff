// The user text table "User Text Report...": every live user text of the
// model a row, with its value and display properties, one grid.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/chooser_lists.h"
#include "tables/table_view.h"

namespace nv::tables {

struct ToolImage;
const ToolImage* tool_images();
size_t tool_image_count();

class ViewGtx : public nv::shell::FormDialog, public TableView {
 public:
  explicit ViewGtx(QWidget* parent = nullptr);

  // The view contract.
  QWidget* form() override { return this; }
  FlexGrid* GRD(int16_t) override { return grd_; }
  QComboBox* GRD_LST() override { return grd_lst_; }
  QComboBox* GRD_COMBO() override { return grd_combo_; }
  QLineEdit* GRD_DAT() override { return grd_dat_; }
  QPushButton* CMD_CLOSE() override { return cmd_close_; }
  // Writes the open editor's value (or a toggle's or colour's value v)
  // back to the text of the edit row, one undo step each.
  int16_t Save_Data(int16_t&) override { return save_value(0); }
  int16_t save_value(int32_t v);
  // The fifteen columns with their captions, default widths and codes.
  void Make_Header() override;
  // The row index brought up to date with the store, then the rows in
  // view painted (every row while Paint_All is set, as printing needs).
  void Paint_Rows() override;
  // Record r into grid row g; 0 (nothing painted) for a deleted text.
  int16_t Paint_Row(int32_t record, int32_t row);
  std::string Set_Col_Text(int16_t& tab, int16_t& col, int32_t& record, int32_t& found, int16_t& seg_idx,
                           int16_t& hyd_type, int32_t& colour) override;
  // The text and colour of one cell (kCellKeep: leave the colour).
  std::string cell_text(int16_t col, int32_t record, int32_t& colour) const;
  const std::vector<int32_t>* Record_Index() override { return &Gtx_Row_Index; }

  void Form_Load();
  void CMD_CLOSE_Click();
  void GRD_Click();
  // Whether the click on a row's cell of the field `code` lays the list
  // editor (the cells letters typed choose an entry of that list on).
  bool opens_list(FlexGrid* grid, int32_t row, int32_t code) const;
  void Editor_KeyPress(int16_t& key);
  // The colour dialog on colour c; c again after a cancel.
  int32_t Color_Click(int32_t c);
  QToolButton* image(const std::string& name) const;
  // The rows ordered by value, without case; the sort holds until the
  // selection is reset.
  void Sort_Rows(bool ascending);
  // Prints the whole table once (the grid print dialog calls it per copy).
  void Print_Data(int16_t check_width, int16_t& result);
  // The listed texts, in display order, to the multiple edit dialog.
  void Edit_Sel_Node();
  // The record's row brought to the top of the grid.
  void Go_To_Record(int32_t record);

  // The live texts in display order; element 0 the count.
  std::vector<int32_t> Gtx_Row_Index = std::vector<int32_t>(1, 0);
  bool Paint_All = false;
  TableViewState st;

 protected:
  // The size a new window opens at, all columns of a few rows in view.
  QSize sizeHint() const override { return {1240, 420}; }
  void Form_Unload() override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 public:
  void image_click(const std::string& name);

 private:
  void build();
  void commit();
  void toolbar_first();
  int32_t row_record(int32_t row) const;
  void update_row_index();
  // Set while a query's matches are listed: texts outside them stay out.
  bool narrowed_ = false;
  void paint_range(int32_t first_row, int32_t last_row);
  int32_t text_width(const std::string& text) const;

  FlexGrid* grd_ = nullptr;
  QComboBox *grd_lst_ = nullptr, *grd_combo_ = nullptr;
  QLineEdit* grd_dat_ = nullptr;
  // The text the open cell editor showed when it opened (none for a toggle).
  std::string edit_open_text_;
  bool edit_opened_ = false;
  QPushButton* cmd_close_ = nullptr;
  std::string coord_format_;  // taken afresh by each Paint_Rows
  std::map<std::string, QToolButton*> images_;
  int16_t grid_mouse_down_ = 0;
  bool loaded_ = false, unloaded_once_ = false;
};

// Editor command 405: the table, modeless in front (an open one closed first).
ViewGtx* Show_View_Gtx();

// The user texts a query from the table found, in record order, counted
// in the first entry; the table lists just these until its reset.
std::vector<int32_t>& Gtx_Query_Rows();
ViewGtx* open_view_gtx();

}  // namespace nv::tables
