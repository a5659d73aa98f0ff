/*
 * Shows the pipe records in a window with two grids, one tab for model data and one for linked
 * attribute data, under a toolbar that sorts, finds, prints and exports them. Both tabs work from
 * one shared list of record numbers: Set_Base_IDX fills it, sorting reorders it, and Paint_Rows
 * copies the stretch at the scroll bar's position into the visible grid rows. The constructor only
 * builds the controls; Form_Load then fills the list, headers and layout, and until it sets
 * loaded_ the resize, show and tab handlers do nothing of their own. Form_Unload saves position
 * and layout once.
 */
#include "tables/ViewPipe.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStyle>
#include <cstring>

#include "base/form_placement.h"
#include "base/neighbour_seams.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/window_front.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/qt/key_codes.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"
#include "proptables/table_seams.h"
#include "store/nv10gdi.h"
#include "tables/att_link.h"
#include "tables/fnct_report.h"
#include "tables/table_window.h"

namespace nv::tables {

using namespace nv::platform;
using nv::shell::kFormGDI;
using nv::shell::kFormViewPipe;

namespace {

// The guarded pointer turns null by itself when the window is destroyed, which happens on every
// close because of WA_DeleteOnClose.
QPointer<ViewPipe>& the_view() {
  static QPointer<ViewPipe> v;
  return v;
}

// The toolbar images in their order, each with its tooltip.
constexpr ToolImage kImages[] = {
    {"IMG_AZ", "A-Z", "Click To Sort Ascending (A to Z)"},
    {"IMG_ZA", "Z-A", "Click To Sort Decending (Z to A)"},
    {"IMG_FIND", "Find", "Click To Find A Record"},
    {"IMG_GOTO", "Go To", "Click To Go To A Record"},
    {"IMG_FIND_XY", "Flag", "Click To Flag The Currently Selected Pipe In The GDI Display"},
    {"IMG_MAX", "Max", "Click To Maximize Screen Size"},
    {"IMG_MIN", "Min", "Click To Reset Screen Size"},
    {"IMG_COL_SET", "Cols", "Click To Select Which Columns To Display"},
    {"IMG_COL_RESET", "All Cols", "Click To Display All Columns"},
    {"IMG_CSV", "CSV", "Click To Save The Current Record Selection To A CSV Format File"},
    {"IMG_PRINT", "Print", "Click To Print Report Contents"},
    {"IMG_FAV", "Fav", "Click To Add Selected Record To Favorites List"},
    {"IMG_SOLVE", "Solve", "Click To Quick Solve The Model"},
    {"IMG_DEL", "Del", "Click To Delete The Currently Selected Pipe"},
    {"IMG_UNDO", "Undo", "Click To Restore A Data Change"},
    {"IMG_SEL_SET", "Sel", "Click To Make A Selection Set"},
    {"IMG_SEL_RESET", "Sel Reset", "Click To Reset Selection Set"},
    {"IMG_SEL_DEL", "Sel Del", "Click To Delete The Current Selection Set"},
    {"IMG_SEL_SAVE", "Sel Save", "Click To Save The Current Selection Set"},
    {"IMG_SEL_MUP", "Sel Edit", "Click To Edit Values In The Current Selection Set"},
};

int32_t nearest(double v) {
  int32_t out = 0;
  to_int32_half_even(v, out);
  return out;
}

// The number indexes Form_Table directly, so it has to be one of the form constants.
bool form_open(int16_t number) { return nv::shell::form_placement_state().Form_Table[number].open != 0; }


// The two entries of a column a click flips, none for another column.
std::vector<std::string> toggle_entries(int32_t code) {
  switch (code) {
    case 6:
      return {"On", "Off"};
    case 8:
    case 58:
      return {"Yes", "No"};
    default:
      return {};
  }
}
}  // namespace

// Entry 0 holds the count and the record numbers follow from entry 1: {3, 5, 9, 12} lists pipes 5,
// 9 and 12. The list outlives the window. It has no entry at all until Set_Base_IDX has run once,
// and Form_Unload leaves it with a count of 0.
std::vector<int32_t>& pipe_record_index() {
  static std::vector<int32_t> index;
  return index;
}

ViewPipe::ViewPipe(QWidget* parent) : QWidget(parent) {
  setObjectName("ViewPipe");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Pipe Data Report...");
  QFont f = QApplication::font();
  // The font is set before build, so the controls made there inherit it and text_width measures
  // with it.
  f.setPointSizeF(8.25);
  f.setBold(true);
  setFont(f);
  build();
}

// Covers a window destroyed without a close event. A window that never finished loading saves
// nothing, so it cannot overwrite the stored layout, and one already unloaded does not save twice.
// The child controls still exist at this point, so the scroll bar can be read.
ViewPipe::~ViewPipe() {
  if (!unloaded_ && loaded_) Form_Unload();
}

void ViewPipe::build() {
  const int bar_h = 26;
  // The names compared here have to match those in kImages. A name without a branch makes a button
  // that does nothing.
  add_tool_images(this, kImages, std::size(kImages), bar_h, images_, [this](const std::string& name) {
    if (name == "IMG_AZ")
      IMG_AZ_Click();
    else if (name == "IMG_ZA")
      IMG_ZA_Click();
    else if (name == "IMG_FIND")
      IMG_FIND_Click();
    else if (name == "IMG_GOTO")
      IMG_GOTO_Click();
    else if (name == "IMG_FIND_XY")
      IMG_FIND_XY_Click();
    else if (name == "IMG_MAX")
      IMG_MAX_Click();
    else if (name == "IMG_MIN")
      IMG_MIN_Click();
    else if (name == "IMG_COL_SET")
      IMG_COL_SET_Click();
    else if (name == "IMG_COL_RESET")
      IMG_COL_RESET_Click();
    else if (name == "IMG_CSV")
      IMG_CSV_Click();
    else if (name == "IMG_PRINT")
      IMG_PRINT_Click();
    else if (name == "IMG_FAV")
      IMG_FAV_Click();
    else if (name == "IMG_SOLVE")
      IMG_SOLVE_Click();
    else if (name == "IMG_DEL")
      IMG_DEL_Click();
    else if (name == "IMG_UNDO")
      IMG_UNDO_Click();
    else if (name == "IMG_SEL_SET")
      IMG_SEL_SET_Click();
    else if (name == "IMG_SEL_RESET")
      IMG_SEL_RESET_Click();
    else if (name == "IMG_SEL_DEL")
      IMG_SEL_DEL_Click();
    else if (name == "IMG_SEL_SAVE")
      IMG_SEL_SAVE_Click();
    else if (name == "IMG_SEL_MUP")
      IMG_SEL_MUP_Click();
  });
  tb_ = new QTabWidget(this);
  tb_->setObjectName("TB");
  tb_->move(6, bar_h + 8);
  const char* tab_names[] = {"&Model Data", "&Attribute Data"};
  const char* tips[] = {"Use Scroll Bars To Browse The Report - Click In A White Data Cell To Edit A Value",
                        "Use Scroll Bars To Browse The Report - Click In A Data Cell To Edit A Value"};
  // The handlers capture t by value, so each grid and scroll bar keeps reporting its own tab
  // number after the loop has ended.
  for (int16_t t = 0; t < 2; ++t) {
    add_record_tab(tb_, t, tab_names[t], tips[t], grd_[size_t(t)], vscrl_[size_t(t)]);
    FlexGrid* g = grd_[size_t(t)];
    QScrollBar* bar = vscrl_[size_t(t)];
    connect(bar, &QScrollBar::valueChanged, this, [this, t] { VSCRL_Change(t); });
    connect(g, &FlexGrid::Scroll, this, [this, t] { GRD_Scroll(t); });
    connect(g, &FlexGrid::MouseDown, this, [this, t] { GRD_MouseDown(t); });
    connect(g, &FlexGrid::Click, this, [this, t] { GRD_Click(t); });
    // The wheel pages through the records with the tab's scroll bar.
    connect(g, &FlexGrid::Wheel, this, [bar](int steps) { bar->setValue(bar->value() - 3 * steps); });
  }
  // The signal carries only the new index, so last_tab_ remembers which tab was left. It is kept
  // up to date during loading too, while TB_Click waits for loaded_.
  connect(tb_, &QTabWidget::currentChanged, this, [this](int) {
    const int16_t previous = last_tab_;
    last_tab_ = current_tab();
    if (loaded_) TB_Click(previous);
  });
  cmd_close_ = new QPushButton("&Close", this);
  cmd_close_->setObjectName("CMD_CLOSE");
  cmd_close_->setToolTip("Click To Close The Pipe Data Report");
  cmd_close_->resize(200, 26);
  connect(cmd_close_, &QPushButton::clicked, this, [this] { CMD_CLOSE_Click(); });
  // There is one set of overlay editors for both tabs, which is why the handlers pass the tab
  // along when they close an edit.
  add_overlay_editors(this, this, grd_dat_, grd_lst_, grd_combo_, [this](int16_t& k) { Editor_KeyPress(k); });
  Pass_Grid_Keys(*this, [this] { return current_tab(); });
  Take_Typed_Entries(*this, toggle_entries, [this](int16_t tab) { GRD_Click(tab); },
                     [this](FlexGrid* g, int32_t row, int32_t code) { return opens_list(g, row, code); });
  grd_combo_->setEditText(" ");
  // The activated signal comes from a choice by the user and not from code that sets the entry, so
  // filling the list does not end the edit.
  connect(grd_lst_, QOverload<int>::of(&QComboBox::activated), this, [this](int) { Editor_Click(); });
  connect(grd_combo_, QOverload<int>::of(&QComboBox::activated), this, [this](int) { Editor_Click(); });
  resize(900, 520);
}

// Counts as the model-data tab until build has made the tab widget.
int16_t ViewPipe::current_tab() const { return tb_ ? static_cast<int16_t>(tb_->currentIndex()) : 0; }

// Gives null for an unknown name, so callers test the result.
QToolButton* ViewPipe::image(const std::string& name) const {
  auto it = images_.find(name);
  return it == images_.end() ? nullptr : it->second;
}

// Stored text is in the ANSI code page and is converted before measuring. The result is in twips,
// the unit the grid widths use.
int32_t ViewPipe::text_width(const std::string& text) const {
  return twips_from_px_x(fontMetrics().horizontalAdvance(QString::fromStdString(ansi_to_utf8(text))));
}

// ---- opening and closing ----

void ViewPipe::Form_Load() {
  // Stays nonzero until the load is nearly done and is cleared just before Form_Resize, which
  // hands it to Resize_View.
  st.Layout_Busy = -1;
  st.Highlighted_Row = -1;
  Grid_Mouse_Down = 0;
  // The list comes first, because Set_VS reads its count from entry 0.
  Set_Base_IDX();
  Set_VS();
  const AttSettings& att = Att_Settings_Of(1);
  const int16_t t = att.Att_File_Type;
  Pipe_Att_Linked = att.attached != 0 && att.database_open != 0 &&
                            (t == 2 || t == 3 || t == 6 || t == 7 || t == 8 || t == 9)
                        ? 1
                        : 0;
  Make_Header();
  Make_Header_Att();
  const double saved = vb_val(nv::shell::model_values().Report_Options[1]);
  int32_t saved_position = 0;
  // The option holds text, so its value is checked before the conversion. Anything outside the
  // 32-bit range leaves the position at 0, the start of the list.
  if (saved >= INT32_MIN && saved <= INT32_MAX) saved_position = nearest(saved);
  Load_View_Layout(*this, pipe_record_index()[0], saved_position);
  nv::shell::Restore_Form_Placement(this, kFormViewPipe, 0.5f, 0.5f, 1);
  // Read from the tab widget before loaded_ lets TB_Click through, so the first switch by the user
  // closes an edit on the tab really left.
  last_tab_ = current_tab();
  loaded_ = true;
  st.Layout_Busy = 0;
  Form_Resize();
  Paint_Rows();
  // The flag button needs the GDI window, so it is hidden when that is not open at load time. Its
  // handler tests again, since the window may be closed later.
  if (QToolButton* b = image("IMG_FIND_XY")) b->setVisible(form_open(kFormGDI));
}

void ViewPipe::Form_Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  auto& v = nv::shell::model_values();
  // Stores the list position and not the raw bar value: a bar at 120 with a factor of 2 is saved
  // as 240. Form_Load reads the same option back.
  v.Report_Options[1] = vb_cstr_single(static_cast<float>(vscrl_[0]->value() * st.Scroll_Factor));
  // One entry of 0 is a valid empty list, so code that reads the count afterwards finds no
  // records.
  pipe_record_index().assign(1, 0);
  nv::shell::Save_Form_Placement(this, kFormViewPipe, current_tab(), 1);
  Save_View_Layout(*this);
  if (form_open(kFormGDI)) table_seams().CMD__Router(6, 0);
}

void ViewPipe::closeEvent(QCloseEvent* e) {
  int16_t save = 1;
  // The open edit is closed first, while the record list and layout it belongs to still exist.
  // Form_Unload empties the list.
  Close_Grid_Edit(*this, current_tab(), save, st.Edit_Row, st.Edit_Col);
  Form_Unload();
  e->accept();
}

void ViewPipe::CMD_CLOSE_Click() {
  // Inside an MDI area the parent is the sub-window frame. Closing the frame also closes this
  // widget, so closeEvent runs either way and no empty frame stays behind.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
    sub->close();
  else
    close();
}

void ViewPipe::resizeEvent(QResizeEvent* e) {
  nv::platform::LayoutScope in_resize;
  QWidget::resizeEvent(e);
  if (loaded_) Form_Resize();
}

void ViewPipe::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (loaded_) {
    Form_Resize();
  }
}

void ViewPipe::Form_Resize() {
  const int16_t tab = current_tab();
  int16_t save = 1;
  // Edit_Row and Highlighted_Row are grid row numbers, so both are dealt with before Resize_View
  // can change the number of rows.
  Close_Grid_Edit(*this, tab, save, st.Edit_Row, st.Edit_Col);
  Hilit_Grid_Row(*this, st.Highlighted_Row, 1, tab, 0);
  Resize_View(*this, st.Layout_Busy, st.Visible_Rows);
}

// ---- the row list and painting ----

void ViewPipe::Set_Base_IDX() {
  char none[2] = {};
  const int32_t n = std::max(0, static_cast<int32_t>(GetPdtVal(0, none, 100)));
  const int16_t pointer = nv::shell::Set_Busy_Pointer(-1);
  auto& index = pipe_record_index();
  // Sized for every pipe plus the count. The vector is not shortened afterwards, so entry 0 and
  // not size() tells how many records are listed.
  index.assign(static_cast<size_t>(n) + 1, 0);
  int32_t kept = 0;
  // Keeps pipes that are in the report and whose change mark is not negative, packed together in
  // record order. With 5 pipes of which 2 and 4 drop out, the list becomes {3, 1, 3, 5, 0, 0}.
  // Paint_Row applies the same two tests.
  for (int32_t j = 1; j <= n; ++j)
    if (GetFacReportPipe(j) != 0 && GetPdtChanged(j) >= 0) index[++kept] = j;
  index[0] = kept;
  // A pointer that was already busy on entry stays busy, so a longer operation calling this keeps
  // its pointer.
  nv::shell::Set_Busy_Pointer(pointer == -1 ? -1 : 0);
  // The stored sort uses modes 4 and 5, the same as the two sort buttons on the model tab. Any
  // other value leaves record order.
  const std::string& sort = nv::shell::model_values().Report_Options[8];
  if (sort == "1")
    table_seams().SortPipe(4, kept, index.data());
  else if (sort == "2")
    table_seams().SortPipe(5, kept, index.data());
}

// To be called again whenever the list is refilled or sorted, since the bars are set from its
// count.
void ViewPipe::Set_VS() {
  Set_View_Scroll(*this, pipe_record_index()[0], st.Scroll_Factor, st.Highlighted_Row);
}

void ViewPipe::Paint_Rows() {
  if (!isVisible()) return;
  const int16_t t = current_tab();
  FlexGrid* g = grd_[t];
  // Drawing is held back until all cells are filled, so the grid repaints once and not cell by
  // cell.
  g->setRedraw(false);
  // The number formats are fetched at every paint, so a changed format is picked up without
  // reopening the window.
  static const int16_t formats[9] = {0, 5, 3, 2, 7, 4, 1, 11, 6};
  for (int i = 0; i < 9; ++i) Pipe_View_Formats[i] = nv::shell::Get_Num_Format(formats[i]);
  const auto& index = pipe_record_index();
  const int32_t count = index.empty() ? 0 : index[0];
  const int32_t s = scroll_start_position(vscrl_[t]->value(), st.Scroll_Factor);
  g->setFillStyle(0);
  int32_t r = 1;
  // Here p walks the list and r the grid rows, and r moves on only when a record was painted. If
  // positions 10 to 12 are due and the pipe at 11 has been deleted since, position 12 lands in row
  // 2 and no gap appears.
  for (int32_t p = std::max(1, s); p <= count && r <= g->Rows() - 1; ++p)
    if (Paint_Row(index[p], r)) ++r;
  // Rows past the end of the list are blanked, or they would go on showing records from the
  // previous position.
  for (; r < g->Rows(); ++r)
    for (int32_t c = 0; c < g->Cols(); ++c) {
      g->setTextMatrix(r, c, "");
      g->set_cell_back_color(r, c, 0);
    }
  g->setRedraw(true);
}

// A pipe that no longer belongs in the report is refused before any cell is touched, so the caller
// can give the same row to the next record.
bool ViewPipe::Paint_Row(int32_t record, int32_t row) {
  if (GetPdtChanged(record) < 0 || GetFacReportPipe(record) == 0) return false;
  int16_t tab = current_tab();
  FlexGrid* g = grd_[tab];
  // Indexed by segment number 1 to 5; entry 0 is not used for a segment.
  std::array<int16_t, 6> segs{};
  // The model tab needs no lookup and counts as found. On the attribute tab 0 means that no linked
  // record exists.
  int32_t found = tab == 0 ? 1 : att_row(record, segs);
  char none[2] = {};
  int16_t hyd = 0;
  to_int16_half_even(GetPdtVal(record, none, 4), hyd);
  const int16_t type = Att_Settings_Of(1).Att_File_Type;
  int16_t seg = 0;
  for (int16_t c = 0; c < g->Cols(); ++c) {
    if (tab == 1 && (type == 7 || type == 9)) {
      // A field of segment n (its name ends in _1 to _5) takes that
      // segment's index; other columns keep the last one of the row.
      const int32_t k = g->ColData(c) - 2000;
      // Attribute columns carry 2000 plus the field number, so code 2004 asks for the name of
      // field 4. A name such as "X_3" then selects segs[3].
      const std::string name = k > 0 ? att_field_name(1, static_cast<int16_t>(k)) : "";
      if (name.size() >= 2 && name[name.size() - 2] == '_' && name.back() >= '1' && name.back() <= '5')
        seg = segs[static_cast<size_t>(name.back() - '0')];
    }
    int32_t colour = 0;
    // The column and record are passed as copies, so the call cannot disturb the loop through its
    // arguments.
    int16_t col = c;
    int32_t rec = record;
    const std::string text = Set_Col_Text(tab, col, rec, found, seg, hyd, colour);
    g->setTextMatrix(row, c, text);
    // kCellKeep leaves the cell's present colour alone; any other value, the preset 0 included, is
    // written.
    if (colour != kCellKeep) g->set_cell_back_color(row, c, colour);
  }
  return true;
}

void ViewPipe::Print_Data(int16_t check_width, int16_t& result) {
  result = 0;
  const int16_t tab = current_tab();
  // The same two kinds as in IMG_PRINT_Click, so a change to one needs the other changed too.
  const int16_t kind = tab == 0 ? 4 : 124;
  Print_Title = std::string(tab == 0 ? "Pipe Model Data Report - " : "Pipe Attribtue Data Report - ") +
                nv::shell::settings_globals().Current_Model;
  // The grid is repainted and pending events are handled first, so the report is made from current
  // rows.
  Paint_Rows();
  process_events();
  result = table_seams().Print_Grid_Report(*this, tab, Print_Title, check_width, kind);
}

// Finds the attribute record for a pipe by its link text and returns 0 when the source type has no
// link or the pipe is not marked as linked. The segment array is filled only for types 7 and 9 and
// otherwise keeps the caller's zeros.
int32_t ViewPipe::att_row(int32_t record, std::array<int16_t, 6>& seg) {
  auto& s = table_seams();
  const int16_t t = Att_Settings_Of(1).Att_File_Type;
  char none[2] = {};
  if (!(t == 2 || t == 3 || t == 6 || t == 7 || t == 8 || t == 9) || GetPdtVal(record, none, 58) == 0)
    return 0;
  // The field reads below name no record and rely on the one found here, so the search has to come
  // first.
  const int32_t found = att_find_record(1, nv::shell::Buffer_To_Text(s.Get_Pipe_Str(record, 43)));
  if (found != 0 && (t == 7 || t == 9))
    for (int n = 1; n <= 5; ++n)
      to_int16_half_even(vb_val(att_field_text(1, "SEG_IDX_" + std::to_string(n))), seg[size_t(n)]);
  return found;
}

// ---- handlers ----

void ViewPipe::TB_Click(int16_t previous_tab) {
  int16_t save = 1;
  // The edit was opened on the tab just left, so it is closed there and not on the tab now
  // showing.
  Close_Grid_Edit(*this, previous_tab, save, st.Edit_Row, st.Edit_Col);
  const int32_t position = vscrl_[previous_tab == 1 ? 1 : 0]->value();
  Switch_View_Tab_Hilit(*this, position, previous_tab, st.Highlighted_Row);
}

void ViewPipe::VSCRL_Change(int16_t index) {
  const int16_t tab = current_tab();
  // Only a bar on the visible tab asks for the edit to be saved.
  int16_t save = index == tab ? 1 : 0;
  Close_Grid_Edit(*this, index, save, st.Edit_Row, st.Edit_Col);
  Hilit_Grid_Row(*this, st.Highlighted_Row, 1, tab, 0);
  QScrollBar* other = vscrl_[index == 0 ? 1 : 0];
  {
    // Both tabs share one position. Without the blocker, setting the other bar would run this
    // handler again for the hidden tab and paint twice.
    QSignalBlocker b(other);
    other->setValue(vscrl_[index]->value());
  }
  Paint_Rows();
}

void ViewPipe::GRD_Scroll(int16_t index) {
  int16_t save = 1;
  Close_Grid_Edit(*this, index, save, st.Edit_Row, st.Edit_Col);
}

// While this flag is set, Editor_LostFocus leaves the edit open, so a press in the grid is not
// treated as leaving the editor.
void ViewPipe::GRD_MouseDown(int16_t) { Grid_Mouse_Down = 1; }

void ViewPipe::Editor_KeyPress(int16_t& key) {
  Grid_Edit_Key(*this, key, current_tab(), st.Edit_Row, st.Edit_Col);
}

void ViewPipe::Editor_LostFocus() {
  if (Grid_Mouse_Down != 0) return;
  int16_t save = 1;
  Close_Grid_Edit(*this, current_tab(), save, st.Edit_Row, st.Edit_Col);
}

void ViewPipe::Editor_Click() {
  int16_t save = 1;
  // Choosing an entry completes the edit, so no further key is needed to store it.
  Close_Grid_Edit(*this, current_tab(), save, st.Edit_Row, st.Edit_Col);
}

bool ViewPipe::eventFilter(QObject* o, QEvent* e) {
  Grid_Editor_Focus_Event(o, e, grd_combo_, nullptr, [this] { Editor_LostFocus(); });
  // The event is only observed here and still goes on to the editor.
  return QWidget::eventFilter(o, e);
}

void ViewPipe::toolbar_first() { Hilit_Grid_Row(*this, st.Highlighted_Row, 0, current_tab(), 0); }

void ViewPipe::IMG_AZ_Click() {
  toolbar_first();
  auto& index = pipe_record_index();
  // The attribute tab has its own modes, 3 for ascending and 2 for descending, against 4 and 5 on
  // the model tab. The list is reordered in place, so the scroll bars and rows are refreshed
  // afterwards.
  table_seams().SortPipe(current_tab() == 0 ? 4 : 3, index[0], index.data());
  Set_VS();
  Paint_Rows();
}

void ViewPipe::IMG_ZA_Click() {
  toolbar_first();
  auto& index = pipe_record_index();
  table_seams().SortPipe(current_tab() == 0 ? 5 : 2, index[0], index.data());
  Set_VS();
  Paint_Rows();
}

void ViewPipe::scroll_to_position(QScrollBar* bar, int32_t position) {
  Show_List_Position(*this, bar, position, st.Scroll_Factor, st.Highlighted_Row);
}

void ViewPipe::IMG_FIND_Click() {
  toolbar_first();
  auto& s = table_seams();
  s.FindValue(4, "From Node Or To Node Name...", this);
  // A nonzero dialog result or a record of 0 leaves the view where it is.
  if (nv::shell::settings_globals().Dialog_Result != 0 || s.Find_Last_Record == 0) return;
  scroll_to_position(vscrl_[0], s.Find_Last_Record);
  Mark_Found_Position(*this, st.Highlighted_Row, current_tab(), s.Find_Last_Record, st.Scroll_Factor);
}

void ViewPipe::IMG_GOTO_Click() {
  toolbar_first();
  auto& s = table_seams();
  s.SetGoto(this);
  if (nv::shell::settings_globals().Dialog_Result != 0) return;
  const auto& index = pipe_record_index();
  char none[2] = {};
  const double pipes = GetPdtVal(0, none, 100);
  QScrollBar* bar = vscrl_[current_tab()];
  // A number beyond the last pipe goes to the end of the list.
  if (s.Goto_Record > pipes) {
    scroll_to_position(bar, index[0]);
    return;
  }
  // The bar needs a list position, not a pipe number: in {3, 5, 9, 12} pipe 9 is at position 2. A
  // pipe that exists but is not listed moves nothing.
  for (int32_t p = 1; p <= index[0]; ++p) {
    if (index[p] == s.Goto_Record) {
      scroll_to_position(bar, p);
      Paint_Rows();
      return;
    }
  }
}

void ViewPipe::IMG_FIND_XY_Click() {
  toolbar_first();
  if (!form_open(kFormGDI)) return;
  FlexGrid* g = grd_[current_tab()];
  const double record = vb_val(g->TextMatrix(g->Row(), 0));
  char none[2] = {};
  // Blank rows under the last record give 0 here and are refused, as is any number past the last
  // pipe.
  if (record < 1 || record > GetPdtVal(0, none, 100)) return;
  table_seams().CMD_Find_Pipe(4, static_cast<int32_t>(record));
  // The report steps back first so that it does not cover the pipe just flagged.
  lower();
  if (QWidget* gdi = table_seams().GDI()) nv::shell::Bring_Window_Forward(gdi);
  process_events();
}

void ViewPipe::IMG_MAX_Click() {
  toolbar_first();
  Size_View_Max(*this, st.Layout_Busy, st.Visible_Rows);
}

void ViewPipe::IMG_MIN_Click() {
  toolbar_first();
  Size_View_Min(*this, st.Layout_Busy, st.Visible_Rows);
}

void ViewPipe::IMG_COL_SET_Click() {
  toolbar_first();
  Set_View_Columns(*this, st.Highlighted_Row);
}

void ViewPipe::IMG_COL_RESET_Click() {
  toolbar_first();
  Reset_View_Columns(*this, st.Highlighted_Row, current_tab());
}

void ViewPipe::IMG_CSV_Click() {
  toolbar_first();
  table_seams().Save_Grid_CSV(*this, 4, "_p.csv");
}

void ViewPipe::IMG_PRINT_Click() {
  toolbar_first();
  Grid_Report_Kind = current_tab() == 0 ? 4 : 124;
  table_seams().SetPrintGridReport(Grid_Report_Kind);
}

void ViewPipe::IMG_FAV_Click() {
  toolbar_first();
  // Read after toolbar_first, which therefore has to leave the highlighted row number intact.
  // Values below 1 mean that no data row is chosen.
  if (st.Highlighted_Row < 1) return;
  FlexGrid* g = grd_[current_tab()];
  const double record = vb_val(g->TextMatrix(st.Highlighted_Row, 0));
  if (record != 0) table_seams().Grd_Add_Favorite(static_cast<int32_t>(record), 3);
}

void ViewPipe::IMG_SOLVE_Click() {
  toolbar_first();
  table_seams().CMD__Router(288, 0);
  // The solve's end gives the keys to the editor: the table that asked
  // for it comes in front again.
  nv::shell::Bring_Window_Forward(this);
}

// ---- Report > Pipe Data ----

ViewPipe* open_view_pipe() { return the_view().data(); }

// Passes the holder itself, so a window made there is the one open_view_pipe returns afterwards.
// That function creates nothing and gives null while the report is closed.
ViewPipe* Show_View_Pipe() { return show_table_window(the_view()); }

}  // namespace nv::tables
