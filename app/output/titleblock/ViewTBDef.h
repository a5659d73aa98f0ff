// The title-block definition editor "Title Block Definition...": the
// general settings and the items of a definition in two grids on two
// pages, edited in place through one hidden combo box a page; items added,
// inserted, deleted and moved; opened, saved (.tdf) and printed.
#pragma once

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "base/chooser_lists.h"
#include "platform/qt/flex_grid.h"

namespace nv::output {

using nv::platform::FlexGrid;

// Cell backgrounds (BGR) that mark what a cell is.
inline constexpr int32_t kNotApplicableColor = 0xC0FFFF;
inline constexpr int32_t kInactiveCellColor = 0xFFFF00;
inline constexpr int32_t kHilitFixed = 0xDFDFDF, kHilitPlain = 0xFFDFDF, kHilitNotApplicable = 0x80FFFF;
inline constexpr int16_t kFormViewTBDefItems = 131;

class ViewTBDef : public nv::shell::FormDialog {
  Q_OBJECT
 public:
  explicit ViewTBDef(QWidget* parent = nullptr);
  ~ViewTBDef() override;

  // Controls by their form names.
  QTabWidget* TB = nullptr;
  std::array<FlexGrid*, 2> GRD{};
  std::array<QComboBox*, 2> LST_ED{};
  QPushButton *CMD_CANCEL = nullptr, *CMD_CLOSE = nullptr;
  std::map<std::string, QToolButton*> IMG;  // "IMG(5)", "IMG_PRINT", "IMG_DEL" ...

  // Form state.
  std::string Definition_File;
  int16_t Definition_Changed = 0;
  // Both pages as loaded or last saved: Close and Cancel ask only when the
  // definition holds something else (an edit taken back is none).
  std::string Loaded_Contents;
  std::string contents() const;
  bool changed() const { return Definition_Changed != 0 && contents() != Loaded_Contents; }
  int16_t Logo_Text_Line_Count = 0;
  std::vector<int16_t> Col_Code;
  int32_t Data_Cell_Color = 0;
  int16_t Editing_Enabled = 0;
  int16_t Hilit_Row_No = -1;
  int16_t Edit_Row = 0, Edit_Col = 0;
  int32_t Reset_Left = 0, Reset_Top = 0;
  int16_t Resize_Busy = 0;

  void Form_Load();
  void Make_Header_Gen(FlexGrid* grid);
  void Make_Header_Item(FlexGrid* grid);
  void Paint_Default_Grid();
  int16_t Get_Col_No(int16_t code) const;
  void File_IO(int16_t mode, const std::string& name);

  void Set_Grid(int16_t grid, int16_t reset);
  void GRD_Click(int16_t grid);
  // False when the edit's number is refused (said; the editor stays open).
  bool Save_LST_ED(int16_t grid, int16_t save);
  void Hilit_Row(int16_t grid, int16_t clear);
  void GRD_KeyPress(int16_t grid, int16_t key);
  void LST_ED_KeyPress(int16_t grid, int16_t key);

  void Add_Record(int16_t style);
  void Del_Record();
  void Move_Record();
  void IMG_Click(const std::string& name);
  void IMG_PRINT_Click();
  void TB_Click();
  void CMD_CLOSE_Click();
  void CMD_CANCEL_Click();
  void Form_Resize();

  int16_t page() const { return static_cast<int16_t>(TB->currentIndex()); }
  // True while a move waits for its target row.
  bool moving() const { return moving_; }

 protected:
  void Form_Unload() override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Esc in a grid or an editor stays there; anywhere else it is Cancel,
  // which asks before changes are dropped.
  void reject() override { CMD_CANCEL_Click(); }

 private:
  void build();
  void set_caption();
  void fit_value_column();
  void save_file(const std::string& path);
  void open_file(const std::string& path);
  int32_t add_gen_row(const std::string& caption, const std::string& value, int16_t code, int32_t back);
  void renumber();
  void close_window();
  std::string cell(int16_t grid, int32_t r, int16_t code) const;
  bool move_waiting_done() const;

  bool moving_ = false;
  int32_t move_source_ = 0;
  bool closing_ = false;
};

// A two-column grid's last column made as wide as the rest of the grid.
void fit_last_column(FlexGrid* grid);

// The menu's opening: File_IO into a window loaded for it, kept for the
// showing that follows unless the chooser was cancelled.
void ViewTBDef_File_IO(int16_t mode, const std::string& name);
void Show_ViewTBDef();
// The window held between the two (tests).
ViewTBDef* pending_view_tbdef();

}  // namespace nv::output
