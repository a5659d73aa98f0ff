// The pipe table "Pipe Data Report...": every reported link of the model
// in two grids on two tabs (model data, attribute data), one record a row.
// The grids hold only the rows that fit; Paint_Rows fills them from the
// pipe Record_Index at the scroll bars' position.
#pragma once

#include <QToolButton>
#include <QWidget>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "tables/table_view.h"

namespace nv::tables {

// The pipe Record_Index: element 0 the count, 1 to count the link records
// in display order. It exists while the pipe table is open.
std::vector<int32_t>& pipe_record_index();

class ViewPipe : public QWidget, public TableView {
  Q_OBJECT
 public:
  explicit ViewPipe(QWidget* parent = nullptr);
  ~ViewPipe() override;

  // The contract of the engine.
  QWidget* form() override { return this; }
  QTabWidget* TB() override { return tb_; }
  FlexGrid* GRD(int16_t tab) override { return tab == 1 ? grd_[1] : tab == 0 ? grd_[0] : nullptr; }
  QScrollBar* VSCRL(int16_t tab) override { return tab == 0 || tab == 1 ? vscrl_[tab] : nullptr; }
  QPushButton* CMD_CLOSE() override { return cmd_close_; }
  QComboBox* GRD_LST() override { return grd_lst_; }
  QComboBox* GRD_COMBO() override { return grd_combo_; }
  QLineEdit* GRD_DAT() override { return grd_dat_; }
  int16_t Save_Data(int16_t& tab) override { return Save_Data(tab, 0); }
  int16_t Save_Data(int16_t& tab, int16_t toggle);
  void Paint_Rows() override;
  void Make_Header() override;
  void Make_Header_Att() override;
  std::string Set_Col_Text(int16_t& tab, int16_t& col, int32_t& record, int32_t& found, int16_t& seg_idx,
                           int16_t& hyd_type, int32_t& colour) override;
  void IMG_MIN_Click() override;
  const std::vector<int32_t>* Record_Index() override { return &pipe_record_index(); }

  void Set_Base_IDX();
  void Set_VS();
  bool Paint_Row(int32_t record, int32_t row);
  void Print_Data(int16_t check_width, int16_t& result);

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
  void IMG_FIND_Click();
  void IMG_GOTO_Click();
  void IMG_FIND_XY_Click();
  void IMG_MAX_Click();
  void IMG_COL_SET_Click();
  void IMG_COL_RESET_Click();
  void IMG_CSV_Click();
  void IMG_PRINT_Click();
  void IMG_FAV_Click();
  void IMG_SOLVE_Click();
  // Editing, deletion and the listed pipes as a selection set.
  void IMG_DEL_Click();
  void IMG_UNDO_Click();
  void IMG_SEL_SET_Click();
  void IMG_SEL_RESET_Click();
  void IMG_SEL_DEL_Click();
  void IMG_SEL_SAVE_Click();
  void IMG_SEL_MUP_Click();
  void Del_Pipe();
  void Delete_Sel_Pipe();
  void Extract_Sel_Pipe();
  void Update_Records();
  // Attribute cells of the second tab.
  void Att_Cell_Click(int16_t tab, int32_t record, int32_t code);
  int16_t Save_Att_Data(int16_t tab, int32_t record, int32_t code, const std::string& text, int32_t entry);

  int16_t current_tab() const;
  QToolButton* image(const std::string& name) const;

  TableViewState st;
  int16_t Grid_Mouse_Down = 0;
  int16_t Pipe_Att_Linked = 0;
  int16_t Hyd_Type_Col = 0;
  // Diameter, pressure drop, efficiency, length, pressure, flow, roughness,
  // velocity, compressibility.
  std::array<std::string, 9> Pipe_View_Formats{};
  float Drop_Length_Factor = 1;
  int16_t Grid_Report_Kind = 0;
  // The pipe under the open editor, kept when it is placed: a sort, reset,
  // undo or repaint while it is open puts another pipe in its row.
  int32_t Edit_Record = 0;
  std::string Print_Title;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void build();
  void toolbar_first();                               // every toolbar command first moves the highlight
  int32_t text_width(const std::string& text) const;  // twips, the window's font
  void scroll_to_position(QScrollBar* bar, int32_t position);
  void open_editor(int16_t tab, int16_t kind, int32_t record);
  std::string att_cell_text(int32_t code, int32_t found, int16_t seg_idx, int32_t& colour);
  // The attribute record of a row on the second tab and its five segment
  // indexes (linked UK kinds).
  int32_t att_row(int32_t record, std::array<int16_t, 6>& seg);
  void repaint_edit_row(int16_t tab, int32_t record);
  void reset_list();

  QTabWidget* tb_ = nullptr;
  std::array<FlexGrid*, 2> grd_{};
  std::array<QScrollBar*, 2> vscrl_{};
  QPushButton* cmd_close_ = nullptr;
  QComboBox *grd_lst_ = nullptr, *grd_combo_ = nullptr;
  QLineEdit* grd_dat_ = nullptr;
  std::map<std::string, QToolButton*> images_;
  int16_t last_tab_ = 0;
  bool unloaded_ = false, loaded_ = false;
  // The editor's text as it opened, after its list chose its entry.
  std::string edit_open_text_;
};

// Report > Pipe Data: an open table is closed first, then a fresh one is
// shown modeless in front.
ViewPipe* Show_View_Pipe();
ViewPipe* open_view_pipe();

}  // namespace nv::tables
