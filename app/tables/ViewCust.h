// The customer table "Customer Data Report...": every reported customer of
// the model, one a row, on two tabs (the customer's own fields and its
// record in the linked customer attribute table). The grids hold only the
// rows that fit; Paint_Rows fills them from Cust_Row_Index at the scroll
// bar's position. White cells are edited in place, each edit one undo step.
#pragma once

#include <QToolButton>
#include <QWidget>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "tables/table_view.h"

namespace nv::tables {

// Element 0 the number of rows, 1 to n the customer records in display
// order; it exists, empty, while the table is closed.
std::vector<int32_t>& Cust_Row_Index();

class ViewCust : public QWidget, public TableView {
  Q_OBJECT
 public:
  explicit ViewCust(QWidget* parent = nullptr);
  ~ViewCust() override;

  QWidget* form() override { return this; }
  QTabWidget* TB() override { return tb_; }
  FlexGrid* GRD(int16_t tab) override { return tab == 1 ? grd_[1] : tab == 0 ? grd_[0] : nullptr; }
  QScrollBar* VSCRL(int16_t tab) override { return tab == 0 || tab == 1 ? vscrl_[size_t(tab)] : nullptr; }
  QPushButton* CMD_CLOSE() override { return cmd_close_; }
  QComboBox* GRD_LST() override { return grd_lst_; }
  QComboBox* GRD_COMBO() override { return grd_combo_; }
  QLineEdit* GRD_DAT() override { return grd_dat_; }
  int16_t Save_Data(int16_t& tab) override { return Save_Data(tab, 0); }
  // The toggled value is that of a Yes/No or On/Off cell clicked.
  int16_t Save_Data(int16_t tab, int16_t toggle);
  void Paint_Rows() override;
  void Make_Header() override;
  void Make_Header_Att() override;
  // The engine's print and CSV save ask through this one: an attribute
  // cell of a customer other than the one prepared last prepares its row
  // first, so printed and saved cells follow the painted ones' rules.
  std::string Set_Col_Text(int16_t& tab, int16_t& col, int32_t& record, int32_t& found, int16_t& seg_idx,
                           int16_t& hyd_type, int32_t& colour) override;
  const std::vector<int32_t>* Record_Index() override { return &Cust_Row_Index(); }
  // The half-size window the engine falls back to when the view is too
  // short for its layout.
  void IMG_MIN_Click() override;

  std::string Set_Col_Text(int16_t tab, int16_t col, int32_t record, int32_t found, int32_t& colour,
                           int16_t seg_idx = 0);
  int16_t Paint_Row(int16_t tab, int32_t record, int32_t row);
  // The attribute record of a customer and the design-method row state.
  void Prepare_Att_Row(int32_t record);
  void Set_Base_IDX();
  void Set_VS();
  void Print_Data(int16_t first_copy, int16_t& result);

  void Form_Load();
  void Form_Resize();
  void Form_Unload();
  void CMD_CLOSE_Click();
  void TB_Click(int16_t previous_tab);
  void VSCRL_Change(int16_t index);
  void GRD_Scroll(int16_t index);
  void GRD_MouseDown(int16_t index);
  void GRD_Click(int16_t index);
  // Whether the click on a row's cell of the field `code` lays the list
  // editor (the cells letters typed choose an entry of that list on).
  bool opens_list(FlexGrid* grid, int32_t row, int32_t code) const;
  void Editor_KeyPress(int16_t& key);
  void Editor_LostFocus();
  void Editor_Click();

  // The toolbar.
  void IMG_AZ_Click();
  void IMG_ZA_Click();
  void IMG_CSV_Click();
  void IMG_DEL_Click();
  void IMG_SEL_DEL_Click();
  void IMG_FIND_Click();
  void IMG_FIND_XY_Click();
  void IMG_GOTO_Click();
  void IMG_MAX_Click();
  void IMG_SEL_MUP_Click();
  void IMG_PRINT_Click();
  void IMG_SEL_SET_Click();
  void IMG_SEL_RESET_Click();
  void IMG_COL_RESET_Click();
  void IMG_COL_SET_Click();
  void IMG_SOLVE_Click();
  void IMG_UNDO_Click();
  void IMG_XY_Click();
  void Del_Cust();
  void Delete_Sel_Cust();
  void Edit_Sel_Cust();
  void Assign_Cust_XY();

  // The frame in the main window's area sizes itself to this when it is
  // shown: without it a view laid out by hand opens as a sliver, too short
  // for its layout, and falls back to the half-size window.
  QSize sizeHint() const override { return built_size_; }

  int16_t current_tab() const;
  QToolButton* image(const std::string& name) const;

  TableViewState st;
  int16_t Grid_Mouse_Down = 0;
  std::string Load_Format, Coord_Format;
  int16_t Att_Tab_Enabled = 0;
  // The row state of the customer prepared last.
  int32_t Att_Record_Ref = 0;
  std::array<int16_t, 11> Segment_Index_Table{};  // 1 to 10
  int16_t Gov_Segment = 0;
  bool Comp1_Present = false, Comp2_Present = false;
  std::string Length_Unit_Name, Pressure_Unit_Name;
  // The customer under the open editor: a repaint while it is open may put
  // another customer in its row.
  int32_t Edit_Record = 0;
  // The text the open cell editor showed when it opened (none for a toggle).
  std::string edit_open_text_;
  bool edit_opened_ = false;
  std::string Print_Title;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void build();
  void toolbar_first();
  int32_t text_width(const std::string& text) const;
  void add_record_column(FlexGrid* g);
  std::string att_cell_text(int32_t code, int32_t found, int16_t seg_idx, int32_t& colour);
  int16_t cell_segment(int32_t code, int16_t seg) const;
  void open_editor(int16_t tab, int16_t kind, int32_t record);
  static bool att_number_column(int32_t code);
  // 1 when the load followed the field, -1 when the field does not hold
  // the value as typed (refused or cut, and said), 0 otherwise.
  int16_t save_att_field(int32_t record, int32_t code, const std::string& text, int32_t entry);
  void repaint_edit_row(int16_t tab, int32_t record);
  void scroll_to_position(int32_t position);
  void rebuild_rows();

  QTabWidget* tb_ = nullptr;
  std::array<FlexGrid*, 2> grd_{};
  std::array<QScrollBar*, 2> vscrl_{};
  QPushButton* cmd_close_ = nullptr;
  QComboBox *grd_lst_ = nullptr, *grd_combo_ = nullptr;
  QLineEdit* grd_dat_ = nullptr;
  std::map<std::string, QToolButton*> images_;
  int16_t last_tab_ = 0;
  // The customer the row state describes (0: none).
  int32_t prepared_record_ = 0;
  QSize built_size_;
  bool unloaded_ = false, loaded_ = false;
};

// Report > Customer Data: an open table is closed first.
ViewCust* Show_View_Cust();
ViewCust* open_view_cust();

}  // namespace nv::tables
