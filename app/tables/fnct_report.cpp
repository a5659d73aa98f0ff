/*
 * Runs the report windows that reach their grids, scroll bars and cell editors through a
 * TableView: row highlight, in-cell editing, layout, scrolling and saved column widths. The view
 * owns the state (highlighted row, edited cell, layout_busy, scroll factor) and passes it in by
 * reference. A resize fits the grids' row count to the window, fit_scroll_range then derives the
 * bars' range from it, and Paint_Rows fills the rows. Set_View_Scroll has to store the record
 * count in the bars before positions can be shown, and scroll_start_position and
 * scroll_value_for_position convert between bar values and records.
 */
#include "tables/fnct_report.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/form_placement.h"
#include "base/neighbour_seams.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/shell_messages.h"
#include "base/text_conversion.h"
#include "base/typed_entries.h"
#include "model/model_file_set.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/qt/qt_ansi.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "proptables/table_seams.h"

namespace nv::tables {

using namespace nv::platform;

namespace {

// The grids a highlight call works on, the focus grid and the tab passed on.
struct GridSet {
  std::vector<FlexGrid*> grids;
  // The grid whose current row is read and which gets the keyboard focus; null makes the highlight
  // calls return without doing anything.
  FlexGrid* focus = nullptr;
  int16_t tab = -1;
};

// Tab -2 means the view's grid for index -1 alone, -1 the grids of all tabs with the current one
// as focus, and any other value that tab's grid only.
GridSet resolve_grids(TableView& view, int16_t tab) {
  GridSet s;
  if (tab == -2) {
    s.focus = view.GRD(-1);
    if (s.focus) s.grids.push_back(s.focus);
    s.tab = -1;
  } else if (tab == -1) {
    QTabWidget* tb = view.TB();
    const int n = tb ? tb->count() : 0;
    for (int16_t t = 0; t < n; ++t)
      if (FlexGrid* g = view.GRD(t)) s.grids.push_back(g);
    s.tab = tb ? static_cast<int16_t>(tb->currentIndex()) : 0;
    s.focus = view.GRD(s.tab);
  } else {
    s.focus = view.GRD(tab);
    if (s.focus) s.grids.push_back(s.focus);
    s.tab = tab;
  }
  return s;
}

// The way back from hilit_colour. A fixed cell's highlight returns to plain, so whatever colour it
// had before is not kept.
int32_t clear_colour(int32_t c) {
  switch (c) {
    case kCellLockedHilit:
      return kCellLocked;
    case kCellFixedHilit:
    case kCellPlainHilit:
      return kCellPlain;
    case kCellNotApplicableHilit:
      return kCellNotApplicable;
    default:
      return c;
  }
}

int32_t hilit_colour(int32_t c) {
  switch (c) {
    case kCellPlain:
      return kCellPlainHilit;
    case kCellLocked:
      return kCellLockedHilit;
    case kCellNotApplicable:
      return kCellNotApplicableHilit;
    default:
      return c;
  }
}

// Rows from 1 on are restored in the grids long enough to have them, and the row is forgotten even
// when nothing was painted.
void clear_highlight(const GridSet& s, int32_t& highlighted_row) {
  if (highlighted_row > 0) {
    for (FlexGrid* g : s.grids) {
      if (g->Rows() <= highlighted_row) continue;
      for (int32_t c = 0; c < g->Cols(); ++c)
        g->set_cell_back_color(highlighted_row, c, clear_colour(g->cell_back_color(highlighted_row, c)));
    }
  }
  highlighted_row = -1;
}

void paint_highlight(const GridSet& s, int32_t highlighted_row) {
  for (FlexGrid* g : s.grids) {
    if (g->Rows() <= highlighted_row) continue;
    // Each grid's current row is moved to the highlighted one, so the tabs stay on the same
    // record; the column is read first and put back after.
    const int32_t col = g->Col();
    for (int32_t c = 0; c < g->Cols(); ++c) {
      const int32_t now = g->cell_back_color(highlighted_row, c);
      g->set_cell_back_color(highlighted_row, c, c < g->FixedCols() ? kCellFixedHilit : hilit_colour(now));
    }
    g->setRow(highlighted_row);
    g->setCol(col);
  }
}

// The highlighted shades are listed too: a locked cell in the highlighted row would otherwise pass
// as open to editing.
bool locked_colour(int32_t c) {
  return c == kCellLabel || c == kCellLockedHilit || c == kCellLocked || c == kCellNotApplicableHilit ||
         c == kCellNotApplicable;
}

// Any kind other than list or combo gives the text box.
QWidget* editor_of(TableView& view, int16_t kind) {
  if (kind == kEditorList) return view.GRD_LST();
  if (kind == kEditorCombo) return view.GRD_COMBO();
  return view.GRD_DAT();
}

// Asks whether the editor itself was hidden, so one in a window that is not on screen still counts
// as shown.
bool shown(const QWidget* w) { return w && !w->isHidden(); }

// Twips of the form's client area.
int32_t client_height(const QWidget* form) { return twips_from_px_y(form->height()); }
int32_t client_width(const QWidget* form) { return twips_from_px_x(form->width()); }

int32_t nearest_int(double v) {
  int32_t out = 0;
  to_int32_half_even(v, out);
  return out;
}

// A number on a line of a layout file; false for a bad or missing line.
bool read_layout_int(VbTextReader& f, int32_t& out) {
  std::string line;
  if (!f.line_input(line)) return false;
  int64_t v = 0;
  if (!parse_int(line, v) || v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int32_t>(v);
  return true;
}

}  // namespace

// ---- highlight, locks and editors ----

void Hilit_Grid_Row(TableView& view, int32_t& highlighted_row, int16_t mode, int16_t tab, int32_t new_row) {
  if (!view.form()->isVisible()) return;
  const GridSet s = resolve_grids(view, tab);
  if (!s.focus) return;
  if (mode != -1) clear_highlight(s, highlighted_row);
  if (mode == 1) return;
  if (mode == 0) {
    const int32_t row = new_row > 0 ? new_row : s.focus->Row();
    // A row with an empty first cell holds no record: an open edit is closed unsaved, and the old
    // highlight, already cleared above, is not replaced.
    if (s.focus->TextMatrix(row, 0).empty()) {
      int16_t save = 0;
      Close_Grid_Edit(view, s.tab, save, 0, 0);
      return;
    }
    if (new_row > 0) s.focus->setRow(new_row);
    highlighted_row = s.focus->Row();
  }
  // Reached in mode -1 when no row was highlighted.
  if (highlighted_row < 0) return;
  paint_highlight(s, highlighted_row);
  s.focus->setFocus();
}

void Hilit_Grid_Row_NoTab(TableView& view, int32_t& highlighted_row, int16_t mode) {
  if (!view.form()->isVisible()) return;
  // An open edit is saved before the highlight moves on, unlike in Hilit_Grid_Row, which closes
  // one only on an empty row and without saving.
  int16_t save = 1;
  Close_Grid_Edit(view, -1, save, 0, 0);
  GridSet s;
  s.focus = view.GRD(-1);
  if (!s.focus) return;
  s.grids.push_back(s.focus);
  if (mode != -1) clear_highlight(s, highlighted_row);
  if (mode == 1) return;
  if (mode == 0) highlighted_row = s.focus->Row();
  if (highlighted_row < 0) return;
  paint_highlight(s, highlighted_row);
  s.focus->setFocus();
}

// Gives a row only for a click on the fixed columns below the header, and 0 for a click elsewhere,
// including the header's own corner.
int32_t Clicked_Row(TableView& view, int16_t tab) {
  FlexGrid* g = view.GRD(tab < 0 ? -1 : tab);
  if (!g) return 0;
  const int32_t r = g->MouseRow();
  return g->MouseCol() < g->FixedCols() && r >= g->FixedRows() && r < g->Rows() ? r : 0;
}

// edit_row is set only when the cell's colour locks it, not for a click on the fixed columns or on
// row 0. A missing grid counts as locked, so no editor is opened.
bool Grid_Cell_Locked(TableView& view, int16_t tab, int32_t& edit_row) {
  FlexGrid* g = view.GRD(tab < 0 ? -1 : tab);
  if (!g) return true;
  if (g->MouseCol() < g->FixedCols()) return true;
  if (locked_colour(g->CellBackColor())) {
    edit_row = g->Row();
    return true;
  }
  return g->Row() == 0;
}

void Place_Grid_Editor(TableView& view, int16_t tab, int16_t editor_kind, int32_t& edit_row,
                       int16_t& edit_col, int16_t narrow) {
  QWidget* editor = editor_of(view, editor_kind);
  FlexGrid* g = view.GRD(tab < 0 ? -1 : tab);
  if (!editor || !g) return;
  // The grids of a tab strip lie inside it, the editors on the form.
  int32_t off_x = 0, off_y = 0;
  if (tab >= 0 && g->parentWidget() && editor->parentWidget()) {
    const QPoint o = g->parentWidget()->mapTo(editor->parentWidget(), QPoint(0, 0));
    off_x = twips_from_px_x(o.x());
    off_y = twips_from_px_y(o.y());
  }
  const std::string text = g->Text();
  const int32_t reduction = narrow ? -275 : 0;
  // The column's field code travels with the editor, so whoever handles the entry can tell the
  // field without asking the grid.
  editor->setProperty("Tag", QString::number(g->ColData(g->Col())));
  g->add_cell_editor(editor);
  editor->hide();
  // Showing the whole cell can scroll the grid, so this comes before the cell's place is read;
  // measured earlier, the editor could land beside its cell.
  g->show_cell_whole(editor->height());
  const int32_t cell_left = g->CellLeft();
  double left = g->Left() + cell_left + off_x;
  double top = g->Top() + g->CellTop() + off_y;
  double width = g->CellWidth() + reduction;
  // A cell that runs past the grid's right edge gets an editor that ends there: in a grid 5000
  // wide, a cell 2000 wide starting at 4000 gets 1000, or 725 when narrow.
  if (width > g->Width() - cell_left) width = g->Width() - cell_left + reduction;
  set_control_left(editor, left);
  set_control_top(editor, top);
  set_control_width(editor, std::max(0.0, width));
  const QString q = QString::fromStdString(ansi_to_utf8(text));
  if (editor_kind == kEditorList) {
    table_seams().Select_List_Text(view.GRD_LST(), text, 0);
  } else if (editor_kind == kEditorCombo) {
    QComboBox* c = view.GRD_COMBO();
    // With entries the one matching the cell is selected; an empty combo has none to match, so the
    // cell's text is put in its edit field.
    if (c->count() > 0)
      table_seams().Select_List_Text(c, text, 1);
    else
      c->setEditText(q);
  } else {
    view.GRD_DAT()->setText(q);
  }
  editor->show();
  editor->setFocus();
  editor->raise();
  Select_All_Text(editor);
  edit_col = static_cast<int16_t>(g->Col());
  edit_row = g->Row();
}

int16_t Close_Grid_Edit(TableView& view, int16_t tab, int16_t& save, int32_t, int16_t) {
  // A message box of the save takes the focus from the editor, whose lost
  // focus closes the edit again: the one close under way answers for both.
  static bool closing = false;
  if (closing) return 0;
  struct Closing {
    Closing() { closing = true; }
    ~Closing() { closing = false; }
  } guard;
  // save is also an answer to the caller: it comes back 0 when no editor was open and there was
  // nothing to save.
  if (save != 0 && !shown(view.GRD_LST()) && !shown(view.GRD_COMBO()) && !shown(view.GRD_DAT())) save = 0;
  int16_t result = 0;
  if (save != 0) {
    int16_t t = tab;
    // Runs while the editors are still shown and hold the entry; they are hidden only after it.
    // The tab goes in as a copy, so the parameter used below keeps its value.
    result = view.Save_Data(t);
  }
  for (QWidget* w : {static_cast<QWidget*>(view.GRD_LST()), static_cast<QWidget*>(view.GRD_DAT()),
                     static_cast<QWidget*>(view.GRD_COMBO())})
    nv::platform::hide_cell_editor(w, view.GRD(tab == 1 ? 1 : 0));
  return result;
}

// Return saves and Escape drops the entry. The key is set to 0 in both cases so that the caller
// passes it no further; other keys are left alone.
void Grid_Edit_Key(TableView& view, int16_t& key, int16_t tab, int32_t edit_row, int16_t edit_col) {
  if (key == 13) {
    key = 0;
    int16_t save = 1;
    Close_Grid_Edit(view, tab, save, edit_row, edit_col);
  } else if (key == 27) {
    key = 0;
    int16_t save = 0;
    Close_Grid_Edit(view, tab, save, edit_row, edit_col);
  }
}

void Pass_Grid_Keys(TableView& view, std::function<int16_t()> tab) {
  // The grid's editors named to it from the start, as each placement names
  // them: a Return on the grid before any edit is the grid's too, and
  // presses no button of a dialog.
  if (FlexGrid* g = view.GRD(tab()))
    for (QWidget* e : {static_cast<QWidget*>(view.GRD_DAT()), static_cast<QWidget*>(view.GRD_LST()),
                       static_cast<QWidget*>(view.GRD_COMBO())})
      g->add_cell_editor(e);
  // tab is a function rather than a number because it is asked at each key, after the user may
  // have switched tabs. The callbacks keep a reference to the view, which has to outlive them.
  nv::platform::pass_grid_keys(
      view.GRD_LST(), [&view, tab] { return view.GRD(tab()); },
      [&view, tab] {
        int16_t save = 0;
        Close_Grid_Edit(view, tab(), save, 0, 0);
      });
}

namespace {
// Swallows Escape on the watched editors and calls leave instead, so the key does not go on to
// close the window. All other events pass through.
class EscapeLeaves : public QObject {
 public:
  EscapeLeaves(QObject* parent, std::function<void()> leave) : QObject(parent), leave_(std::move(leave)) {}

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_Escape) return false;
    leave_();
    return true;
  }

 private:
  std::function<void()> leave_;
};
}  // namespace

void Leave_Editors_On_Escape(TableView& view, std::function<void()> leave) {
  // The form is the filter's parent and deletes it along with itself.
  auto* f = new EscapeLeaves(view.form(), std::move(leave));
  for (QWidget* w : {static_cast<QWidget*>(view.GRD_DAT()), static_cast<QWidget*>(view.GRD_LST()),
                     static_cast<QWidget*>(view.GRD_COMBO())}) {
    if (!w) continue;
    w->installEventFilter(f);
    // In an editable combo the keys go to the line edit inside it, which a filter on the combo
    // alone would not see.
    if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit()) c->lineEdit()->installEventFilter(f);
  }
}

void Take_Typed_Entries(TableView& view, std::function<std::vector<std::string>(int32_t code)> entries,
                        std::function<void(int16_t tab)> flip,
                        std::function<bool(FlexGrid* grid, int32_t row, int32_t code)> opens_list) {
  for (int16_t tab = 0; tab < 2; ++tab) {
    FlexGrid* g = view.GRD(tab);
    // A view may answer both tabs with the same grid, and that one must not be hooked up twice.
    if (!g || (tab == 1 && g == view.GRD(0))) continue;
    // A row that holds no record takes nothing; a column's entries are its
    // field code's.
    nv::shell::TypedLists lists;
    if (opens_list) {
      lists.opens_list = [g, opens_list](int32_t row, int32_t col) {
        return !g->TextMatrix(row, 0).empty() && opens_list(g, row, g->ColData(col));
      };
      lists.list = view.GRD_LST();
      // Closes an open edit without saving it.
      lists.leave = [&view, tab] {
        int16_t save = 0;
        Close_Grid_Edit(view, tab, save, 0, 0);
      };
    }
    nv::shell::take_typed_entries(
        g,
        [g, entries](int32_t row, int32_t col) {
          return g->TextMatrix(row, 0).empty() ? std::vector<std::string>{} : entries(g->ColData(col));
        },
        [flip, tab] { flip(tab); }, std::move(lists));
  }
}

void Select_All_Text(QWidget* control) {
  if (auto* e = qobject_cast<QLineEdit*>(control)) {
    // A length past the end selects up to the end, so 32000 stands for the whole text.
    e->setSelection(0, 32000);
  } else if (auto* c = qobject_cast<QComboBox*>(control)) {
    if (c->lineEdit()) c->lineEdit()->setSelection(0, 32000);
  }
}

void Grid_Editor_Focus_Event(QObject* o, QEvent* e, QComboBox* combo, QWidget* no_select,
                             const std::function<void()>& lost_focus) {
  if (e->type() == QEvent::FocusIn) {
    if (auto* w = qobject_cast<QWidget*>(o))
      if (w != no_select) Select_All_Text(w == combo->lineEdit() ? combo : w);
  } else if (nv::platform::focus_leaves_cell(o, e)) {
    auto* w = qobject_cast<QWidget*>(o);
    // A list's own popup takes the focus while the user chooses.
    if (w && !(qobject_cast<QComboBox*>(w) && static_cast<QComboBox*>(w)->view()->isVisible())) lost_focus();
  }
}

// ---- layout and scrolling ----

void Resize_View(TableView& view, int16_t& layout_busy, int16_t& visible_rows) {
  static bool restoring = false;
  QWidget* form = view.form();
  QTabWidget* tb = view.TB();
  FlexGrid* g0 = view.GRD(0);
  // A layout already under way, or one held back by the Size_View calls, makes this return at
  // once.
  if (!tb || !g0 || form->isMinimized() || layout_busy != 0) return;
  layout_busy = -1;
  QPushButton* close = view.CMD_CLOSE();
  const int32_t close_h = close ? control_height(close) : 0;
  // The client area stands for the outer height less frames and caption.
  int32_t h = client_height(form) - (close_h + 180 + control_top(tb)) - 180;
  if (h < 0) {
    // Too short for the layout: restore the half-size window, which lays
    // the view out again, unless that is what is running now.
    if (!restoring) {
      restoring = true;
      // Released first, or the layout started by the click below would be turned away as busy. The
      // restoring flag stops a window that is still too short from going round again; it is laid
      // out with height 0.
      layout_busy = 0;
      view.IMG_MIN_Click();
      restoring = false;
      return;
    }
    h = 0;
  }
  set_control_height(tb, h);
  // The old grid drew its line below each row; ours draws it inside.
  const double r = g0->RowHeight(1);
  const int32_t tab_height = twips_from_px_y(tb->tabBar()->height());
  const int32_t g = std::max(0, h - tab_height - 360);
  // An estimate, with at least one row below the header: a grid 3000 high with rows of 250 gets
  // 13.
  const int32_t rows = std::max<int32_t>(g0->FixedRows() + 1, nearest_int(g / r + 1));
  for (int16_t t = 0; t < 2; ++t) {
    FlexGrid* grid = view.GRD(t);
    QScrollBar* bar = view.VSCRL(t);
    if (!grid) continue;
    grid->setRows(rows);
    grid->setHeight(g);
    if (bar) set_control_height(bar, std::max(0, g - control_width(bar)));
  }
  if (close) set_control_top(close, control_top(tb) + h + 60);
  const int32_t tb_w = std::max(0, client_width(form) - 180);
  set_control_width(tb, tb_w);
  for (int16_t t = 0; t < 2; ++t) {
    FlexGrid* grid = view.GRD(t);
    QScrollBar* bar = view.VSCRL(t);
    if (!grid) continue;
    const int32_t bar_w = bar ? control_width(bar) : 0;
    grid->setWidth(std::max(0, tb_w - bar_w - 360));
    if (bar) set_control_left(bar, grid->Left() + grid->Width());
  }
  if (close) set_control_width(close, tb_w);
  for (int16_t t = 0; t < 2; ++t)
    if (FlexGrid* grid = view.GRD(t)) grid->setTopRow(grid->FixedRows());
  // Lets the new sizes take effect; RowIsVisible below would otherwise answer for the old ones.
  process_events();
  // The grid holds the rows it shows whole: a row its edge cut took an
  // editor half out of sight, and the rows below the edge held records no
  // page showed.
  int32_t whole = g0->Rows();
  for (int32_t i = g0->FixedRows(); i < g0->Rows(); ++i) {
    if (!g0->RowIsVisible(i)) {
      whole = i;
      break;
    }
  }
  // Even a grid too low to show a record row keeps one, so the page size never falls to 0.
  whole = std::max(whole, g0->FixedRows() + 1);
  for (int16_t t = 0; t < 2; ++t)
    if (FlexGrid* grid = view.GRD(t)) grid->setRows(whole);
  // Leaves out row 0, the header.
  visible_rows = static_cast<int16_t>(whole - 1);
  fit_scroll_range(view);
  // Cleared before the events run, so a resize waiting among them is laid out instead of ignored.
  layout_busy = 0;
  process_events();
  view.Paint_Rows();
}

namespace {
// Without a main window the whole screen stands in for it.
nv::shell::TwipsRect main_window_twips() {
  if (QWidget* m = nv::shell::neighbour_seams().Main_Window()) return nv::shell::outer_geometry_twips(m);
  return {0, 0, nv::shell::screen_width_twips(), nv::shell::screen_height_twips()};
}
}  // namespace

void Size_View_Max(TableView& view, int16_t& layout_busy, int16_t& visible_rows) {
  const auto& sg = nv::shell::startup_globals();
  const auto m = main_window_twips();
  // Resize events set off by the new geometry find the view busy and return, so the layout is done
  // once, by the call at the end.
  layout_busy = -1;
  nv::shell::TwipsRect r;
  r.width = nearest_int(m.width - 2.0 * sg.Sizing_Frame_X - 2.0 * sg.Border_Size_X);
  r.height = nearest_int(m.height - 2.0 * sg.Sizing_Frame_Y - 2.0 * sg.Border_Size_Y - 2.0 * sg.Menu_Height);
  nv::shell::set_outer_geometry_twips(view.form(), r);
  layout_busy = 0;
  Resize_View(view, layout_busy, visible_rows);
}

void Size_View_Min(TableView& view, int16_t& layout_busy, int16_t& visible_rows) {
  const auto& sg = nv::shell::startup_globals();
  const auto m = main_window_twips();
  layout_busy = -1;
  nv::shell::TwipsRect r;
  r.left = r.top = nearest_int(3.0 * sg.Menu_Height);
  r.width = m.width / 2;
  r.height = m.height / 2;
  nv::shell::set_outer_geometry_twips(view.form(), r);
  // Never so small that the toolbar is cut.
  nv::shell::grow_to_show_all(view.form());
  nv::shell::keep_in_room(view.form());
  layout_busy = 0;
  Resize_View(view, layout_busy, visible_rows);
}

void Switch_View_Tab(TableView& view, int32_t scroll_position) {
  for (int16_t t = 0; t < 2; ++t) {
    if (FlexGrid* g = view.GRD(t)) g->setEnabled(false);
    if (QScrollBar* b = view.VSCRL(t)) b->setEnabled(false);
  }
  const int16_t tab = view.TB() ? static_cast<int16_t>(view.TB()->currentIndex()) : 0;
  if (tab == 0 || tab == 1) {
    if (FlexGrid* g = view.GRD(tab)) g->setEnabled(true);
    if (QScrollBar* b = view.VSCRL(tab)) {
      b->setEnabled(true);
      b->setValue(scroll_position);
    }
  }
  // Painted explicitly, since a bar already at scroll_position sends no change when it is set to
  // it again.
  view.Paint_Rows();
}

void Switch_View_Tab_Hilit(TableView& view, int32_t scroll_position, int16_t previous_tab,
                           int32_t highlighted_row) {
  for (int16_t t = 0; t < 2; ++t) {
    if (FlexGrid* g = view.GRD(t)) g->setEnabled(false);
    if (QScrollBar* b = view.VSCRL(t)) b->setEnabled(false);
  }
  // Clearing sets the row it is given to -1, so it works on a copy; highlighted_row is needed
  // again below.
  int32_t copy = highlighted_row;
  Hilit_Grid_Row(view, copy, 1, previous_tab, 0);
  const int16_t tab = view.TB() ? static_cast<int16_t>(view.TB()->currentIndex()) : 0;
  if (FlexGrid* g = view.GRD(tab)) g->setEnabled(true);
  if (QScrollBar* b = view.VSCRL(tab)) {
    b->setEnabled(true);
    b->setValue(scroll_position);
  }
  view.Paint_Rows();
  // Nothing is highlighted any more on the new tab's side, so this call starts from -1. It comes
  // after Paint_Rows because it tests the row's first cell, which has to hold the new tab's text.
  int32_t scratch = -1;
  Hilit_Grid_Row(view, scratch, 0, tab, highlighted_row);
}

void fit_scroll_range(TableView& view) {
  for (int16_t t = 0; t < 2; ++t) {
    QScrollBar* b = view.VSCRL(t);
    FlexGrid* g = view.GRD(t);
    if (!b || !g) continue;
    // The bar's last place shows the last page whole: its records fill
    // every row (at the list's length it showed the last record alone).
    const int32_t page = std::max(1, g->Rows() - g->FixedRows());
    const int32_t records = b->property("Max").toInt();
    // With 100 records and 20 record rows the maximum is 81, so the last page shows 81 to 100, and
    // a page step is 19. A list shorter than a page gets the range 1 to 1.
    b->setMaximum(std::max(1, records - page + 1));
    // A page keeps one row of the last for its reader's place.
    b->setPageStep(std::max(1, page - 1));
  }
}

void Show_List_Position(TableView& view, QScrollBar* bar, int32_t position, float scroll_factor,
                        int32_t& highlighted_row) {
  // The bar's value that shows the position first, kept inside its range:
  // the first rows of a long list would otherwise give 0. Near the list's
  // end the last page shows it lower down.
  const int32_t max = std::max<int32_t>(1, bar->property("Max").toInt());
  // Clamped here to the record count only; the bar then holds itself to its own, lower maximum,
  // which is why its value is read back below.
  bar->setValue(scroll_value_for_position(position, scroll_factor, max));
  process_events();
  const int16_t tab = view.VSCRL(1) == bar ? 1 : 0;
  FlexGrid* g = view.GRD(tab);
  if (!g) return;
  // With factor 1, 100 records and 20 record rows, position 95 leaves the bar at 81, and with one
  // header row the record is found in row 95 - 81 + 1 = 15.
  const int32_t row = position - scroll_start_position(bar->value(), scroll_factor) + g->FixedRows();
  // The row found is marked, as a click marks it.
  if (row >= g->FixedRows() && row < g->Rows()) Hilit_Grid_Row(view, highlighted_row, 0, tab, row);
}

void Set_View_Scroll(TableView& view, int32_t record_count, float& scroll_factor, int32_t& highlighted_row) {
  // One bar unit is one record at every list size: a bar scaled to fewer
  // units than records passed over records by its arrows and pages.
  scroll_factor = 1;
  const int32_t max = record_count;
  for (int16_t t = 0; t < 2; ++t) {
    if (QScrollBar* b = view.VSCRL(t)) {
      // An empty list: Max 0 below Min 1, which the bar takes as 1 to 1.
      b->setMinimum(1);
      b->setSingleStep(1);
      // Keeps the true record count beside the bar's maximum, which fit_scroll_range lowers by a
      // page; the later position calls read it from here.
      b->setProperty("Max", max);
    }
  }
  fit_scroll_range(view);
  process_events();
  // Rows may hold other records after a new count, so the highlight is cleared in all tabs.
  Hilit_Grid_Row(view, highlighted_row, 1, -1, 0);
}

void Set_View_Columns(TableView& view, int32_t& highlighted_row) {
  const int16_t tab = view.TB() ? static_cast<int16_t>(view.TB()->currentIndex()) : -1;
  table_seams().SetColumns(view, tab);
  Hilit_Grid_Row(view, highlighted_row, 1, -1, 0);
}

// Tabs 0 and -2 rebuild the main header and tab 1 the attribute header. The highlight is cleared
// whichever it was, as the rebuilt cells would no longer match it.
void Reset_View_Columns(TableView& view, int32_t& highlighted_row, int16_t tab) {
  if (tab == 0 || tab == -2)
    view.Make_Header();
  else if (tab == 1)
    view.Make_Header_Att();
  Hilit_Grid_Row(view, highlighted_row, 1, tab == -2 ? -2 : -1, 0);
  view.Paint_Rows();
  if (tab != -2) {
    if (QScrollBar* b = view.VSCRL(tab)) {
      b->hide();
      b->show();
    }
  }
}

// One file for each tab of each form: a form named FORM gives FORM_cl0.ini and FORM_cl1.ini in the
// settings folder.
std::string column_width_file(const QWidget* form, int16_t tab) {
  return nv::shell::settings_globals().Settings_Folder + utf8_to_ansi(form->objectName().toStdString()) +
         "_cl" + std::to_string(tab) + ".ini";
}

void Save_View_Layout(TableView& view) {
  QWidget* form = view.form();
  const std::string placement = nv::shell::form_placement_file(form);
  // Lines 6 to 9 go after what the placement save wrote.
  std::vector<std::string> lines;
  {
    // The reader has a scope of its own so that the file is closed before it is opened for
    // writing.
    VbTextReader r;
    if (r.open(nv::shell::to_native_path(placement))) {
      std::string line;
      while (r.line_input(line)) lines.push_back(line);
    }
  }
  {
    VbTextWriter w;
    if (nv::model::Side_File_Opened(w, nv::shell::to_native_path(placement))) {
      for (const auto& l : lines) w.print_line(l);
      for (int16_t t = 0; t < 2; ++t) {
        FlexGrid* g = view.GRD(t);
        // A missing grid still writes its two lines, because Load_View_Layout finds the values by
        // their order alone.
        w.print_integer(g ? g->RowHeight(0) : 0);
        w.print_integer(g ? g->LeftCol() : 0);
      }
      nv::model::Side_File_Closed(w);
    }
  }
  const int tabs = view.TB() ? view.TB()->count() : 0;
  for (int16_t t = 0; t < tabs; ++t) {
    FlexGrid* g = view.GRD(t);
    if (!g) continue;
    VbTextWriter w;
    if (!nv::model::Side_File_Opened(w, nv::shell::to_native_path(column_width_file(form, t)))) continue;
    for (int32_t c = 0; c < g->Cols(); ++c) {
      // A column at the grid's default width is saved at the width it shows,
      // so that it comes back shown; only hidden columns are saved as 0.
      int32_t width = g->ColWidth(c);
      if (width < 0) width = twips_from_px_x(g->columnWidth(c));
      w.print_integer(width < 2 ? 0 : width);
    }
    nv::model::Side_File_Closed(w);
  }
}

void Load_View_Layout(TableView& view, int32_t record_count, int32_t saved_position) {
  QWidget* form = view.form();
  FlexGrid* g0 = view.GRD(0);
  FlexGrid* g1 = view.GRD(1);
  if (!g0) return;
  const std::string placement = nv::shell::form_placement_file(form);
  VbTextReader f;
  if (nv::shell::neighbour_seams().File_Exists(placement, 0) != 0 &&
      f.open(nv::shell::to_native_path(placement))) {
    std::string skip;
    bool ok = true;
    // Passes over the five lines of the placement save. A shorter file turns ok false and the
    // layout values are left as the view built them.
    for (int i = 0; i < 5 && ok; ++i) ok = f.line_input(skip);
    int32_t v = 0;
    // A height smaller than the header has now is ignored, so a saved layout cannot cut the
    // header's text.
    if (ok && read_layout_int(f, v) && v >= g0->RowHeight(0)) g0->setRowHeight(0, v);
    if (ok && read_layout_int(f, v)) g0->setLeftCol(v);
    if (ok) read_layout_int(f, v);  // the attribute grid follows the model grid's header
    if (ok && read_layout_int(f, v) && g1) g1->setLeftCol(v);
    const int tabs = view.TB() ? view.TB()->count() : 0;
    for (int16_t t = 0; t < tabs; ++t) {
      FlexGrid* g = view.GRD(t);
      if (!g) continue;
      VbTextReader w;
      if (!w.open(nv::shell::to_native_path(column_width_file(form, t)))) continue;
      // A short file leaves the remaining columns as the view built them.
      for (int32_t c = 0; c < g->Cols(); ++c) {
        int32_t width = 0;
        if (!read_layout_int(w, width)) break;
        g->setColWidth(c, width);
      }
    }
    if (QScrollBar* b = view.VSCRL(0)) {
      // The bar starts at the first record, and a saved position outside the present list leaves
      // it there, as when records were deleted since.
      b->setValue(1);
      // The position was saved as a record position, one bar unit each.
      if (saved_position >= 1 && saved_position <= record_count)
        b->setValue(scroll_value_for_position(saved_position, 1, record_count));
    }
  } else {
    g0->setRowHeight(0, 2 * g0->RowHeight(1));
  }
  // Whatever the file gave, the header is at least twice as high as a record row, and the second
  // grid then takes the same height so that the rows of both line up.
  if (g0->RowHeight(0) < 2 * g0->RowHeight(1)) g0->setRowHeight(0, 2 * g0->RowHeight(1));
  if (g1) g1->setRowHeight(0, g0->RowHeight(0));
}

// The record shown in a page's first row. Values of 1 and below give record 1 at any factor; with
// a factor of 2.5 the value 4 gives 10.
int32_t scroll_start_position(int32_t value, float scroll_factor) {
  if (value <= 1) return 1;
  return nearest_int(static_cast<double>(value) * scroll_factor);
}

void Mark_Found_Position(TableView& view, int32_t& highlighted_row, int16_t tab, int32_t position,
                         float scroll_factor) {
  FlexGrid* g = view.GRD(tab);
  QScrollBar* bar = view.VSCRL(tab);
  if (!g || !bar) return;
  // The grid's first row shows the place the bar's value starts at.
  const int32_t row = position - scroll_start_position(bar->value(), scroll_factor) + 1;
  if (row < 1 || row >= g->Rows() || g->TextMatrix(row, 0).empty()) return;
  // Every tab's grid, as a click highlights them.
  Hilit_Grid_Row(view, highlighted_row, 0, -1, row);
  g->show_row_whole(row);
}

// The counterpart of scroll_start_position. Rounding down keeps the page's start at or above the
// position: with factor 2.5, position 11 gives 4, whose page starts at 10, so the record is in row
// 2. A factor of 0 or less counts as 1.
int32_t scroll_value_for_position(int32_t position, float scroll_factor, int32_t max) {
  const double f = scroll_factor > 0 ? scroll_factor : 1;
  const int32_t v = static_cast<int32_t>(std::floor(position / f));
  // The upper limit is raised to 1 for an empty list, since std::clamp needs a range that is not
  // reversed.
  return std::clamp(v, 1, std::max(1, max));
}

}  // namespace nv::tables
