// The node table "Node Data Report...": every reported node of the model in
// two grids on two tabs (model data, linked attribute data), one node a row.
// The grids hold only the rows that fit; Paint_Rows fills them from
// Node_Table_Rows at the scroll bars' position. Cells are edited in place
// through the engine's overlay editors and saved by field code.
#pragma once

#include <QToolButton>
#include <QWidget>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "tables/table_view.h"

namespace nv::tables {

// Element 0 the count of listed rows, 1 to count the node records in
// display order. It exists while the node table is open.
std::vector<int32_t>& Node_Table_Rows();

class ViewNode : public QWidget, public TableView {
  Q_OBJECT
 public:
  explicit ViewNode(QWidget* parent = nullptr);
  ~ViewNode() override;

  // The contract of the engine.
  QWidget* form() override { return this; }
  QTabWidget* TB() override { return tb_; }
  FlexGrid* GRD(int16_t tab) override { return tab == 1 ? grd_[1] : tab == 0 ? grd_[0] : nullptr; }
  QScrollBar* VSCRL(int16_t tab) override { return tab == 0 || tab == 1 ? vscrl_[tab] : nullptr; }
  QPushButton* CMD_CLOSE() override { return cmd_close_; }
  QComboBox* GRD_LST() override { return grd_lst_; }
  QComboBox* GRD_COMBO() override { return grd_combo_; }
  QLineEdit* GRD_DAT() override { return grd_dat_; }
  int16_t Save_Data(int16_t& tab) override { return Save_Data(tab, 0, false); }
  void Paint_Rows() override;
  void Make_Header() override;
  void Make_Header_Att() override;
  std::string Set_Col_Text(int16_t& tab, int16_t& col, int32_t& record, int32_t& found, int16_t& seg_idx,
                           int16_t& hyd_type, int32_t& colour) override;
  void IMG_MIN_Click() override;
  // The listed nodes, which the table's CSV file and print walk.
  const std::vector<int32_t>* Record_Index() override { return &Node_Table_Rows(); }

  std::string Set_Col_Text(int16_t tab, int16_t col, int32_t record, int32_t found, int32_t& colour);
  // Toggle value given: a click on a yes/no cell. True when a typed name
  // was refused.
  int16_t Save_Data(int16_t tab, int16_t toggle, bool toggled);
  bool Paint_Row(int16_t tab, int32_t record, int32_t row);
  void Set_VS();
  void Set_Base_IDX();
  void Print_Data(int16_t check_width, int16_t& result);
  void Copy_Clipboard() {}
  void Edit_Sel_Node();

  // Opening and closing.
  void Form_Load();
  void Form_Resize();
  void Form_Unload();

  // Handlers.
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
  void IMG_AZ_Click();
  void IMG_ZA_Click();
  void IMG_CSV_Click();
  void IMG_FAV_Click();
  void IMG_FIND_Click();
  void IMG_FIND_RNO_Click();
  void IMG_GOTO_Click();
  void IMG_MAX_Click();
  void IMG_SEL_MUP_Click();
  void IMG_SEL_SET_Click();
  void IMG_SEL_RESET_Click();
  void IMG_COL_SET_Click();
  void IMG_COL_RESET_Click();
  void IMG_PRINT_Click();
  void IMG_SOLVE_Click();
  void IMG_UNDO_Click();

  int16_t current_tab() const;
  QToolButton* image(const std::string& name) const;
  // The first list position shown, from the tab's scroll bar.
  int32_t first_position() const;

  TableViewState st;
  int16_t Grid_Mouse_Down = 0;
  int16_t Att_Tab_Present = 0;
  // Pressure, load, elevation, temperature, coordinate, heating value,
  // viscosity, specific heat, specific gravity.
  std::array<std::string, 9> Node_View_Formats{};
  int16_t Grid_Report_Kind = 0;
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
  void scroll_to_position(int32_t position);
  void fetch_formats();

  QTabWidget* tb_ = nullptr;
  std::array<FlexGrid*, 2> grd_{};
  std::array<QScrollBar*, 2> vscrl_{};
  QPushButton* cmd_close_ = nullptr;
  QComboBox *grd_lst_ = nullptr, *grd_combo_ = nullptr;
  QLineEdit* grd_dat_ = nullptr;
  // The text the open cell editor showed when it opened (none for a toggle).
  std::string edit_open_text_;
  bool edit_opened_ = false;
  std::map<std::string, QToolButton*> images_;
  int16_t last_tab_ = 0;
  bool unloaded_ = false, loaded_ = false;
};

// Report > Node Data: an open table is closed first, then a fresh one is
// shown modeless in front.
ViewNode* Show_View_Node();
ViewNode* open_view_node();

}  // namespace nv::tables
