// The user text table's window: loading and closing, the cell editors and
// the writing back of an edit, and the toolbar.
#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <algorithm>
#include <cmath>

#include "base/form_placement.h"
#include "base/model_io.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/typed_boxes.h"
#include "base/window_front.h"
#include "editing/undo_journal.h"
#include "editor/annotation/annotation_support.h"
#include "editor/annotation/gtx_delete.h"
#include "editor/find_text.h"
#include "editwin/node_location.h"
#include "editwin/picking.h"
#include "lists/item_vocabulary.h"
#include "lists/list_control.h"
#include "lists/list_dispatcher.h"
#include "lists/pick_list_frame.h"
#include "output/printing/print_state.h"
#include "platform/ansi.h"
#include "platform/desktop_hooks.h"
#include "platform/num_text.h"
#include "platform/qt/qt_ansi.h"
#include "platform/ui_hooks.h"
#include "proptables/table_seams.h"
#include "store/nv10gdi.h"
#include "tables/FindValue.h"
#include "tables/ViewGtx.h"
#include "tables/fnct_report.h"
#include "tables/table_window.h"

namespace nv::tables {

using namespace nv::platform;

namespace {

// QPointer turns null when the window is destroyed, so open_view_gtx answers null after a close
// instead of a dangling pointer, and show_table_window gets the same variable to work with.
QPointer<ViewGtx>& the_view() {
  static QPointer<ViewGtx> v;
  return v;
}

bool form_open(int16_t number) { return nv::shell::form_placement_state().Form_Table[number].open != 0; }

// The first string of an entry is the key: image_click compares it literally and image() looks
// buttons up by it. Change a name here without changing it there and the button stays in the bar,
// but a click on it does no more than toolbar_first.
constexpr ToolImage kImages[] = {
    {"IMG_FIND_RNO", "Flag", "Click To Find A User Text Value"},
    {"IMG_DEL", "Delete", "Click To Delete User Text"},
    {"IMG_UNDO", "Undo", "Click To Restore A Data Change"},
    {"IMG_COL_SET", "Cols", "Click To Select Which Columns To Display"},
    {"IMG_COL_RESET", "All Cols", "Click To Display All Columns"},
    {"IMG_MAX", "Max", "Click To Maximize Screen Size"},
    {"IMG_MIN", "Min", "Click To Reset Screen Size"},
    {"IMG_SEL_SET", "Sel", "Click To Make A Selection Set"},
    {"IMG_SEL_RESET", "Sel Reset", "Click To Reset Selection Set"},
    {"IMG_AZ", "A-Z", "Click To Sort Ascending (A To Z)"},
    {"IMG_ZA", "Z-A", "Click To Sort Decending (Z to A)"},
    {"IMG_GOTO", "Go To", "Click To Go To A Record"},
    {"IMG_CSV", "CSV", "Click To Save The Current Record Selection To A CSV Format File"},
    {"IMG_PRINT", "Print", "Click To Print Report Contents"},
    {"IMG_SEL_MUP", "Sel Edit", "Click To Edit Values In The Current Selection Set"},
    {"IMG_FIND", "Find", "Click To Find A Record"},
};

// Values compared without case, byte by byte.
std::string sort_key(int32_t r) { return ascii_upper(nv::shell::Buffer_To_Text(nv::editor::gtx_value(r))); }

}  // namespace

const ToolImage* tool_images() { return kImages; }
size_t tool_image_count() { return std::size(kImages); }

ViewGtx* open_view_gtx() { return the_view().data(); }

// The list starts with one entry, the count 0, so element 0 can be read before a query has run.
std::vector<int32_t>& Gtx_Query_Rows() {
  static std::vector<int32_t> rows(1, 0);
  return rows;
}

ViewGtx* Show_View_Gtx() { return show_table_window(the_view()); }

QToolButton* ViewGtx::image(const std::string& name) const {
  auto it = images_.find(name);
  return it == images_.end() ? nullptr : it->second;
}

// Column 0 of a painted row holds the record number. The heading row, a row outside the grid and a
// row without a number give 0, which GRD_Click and save_value take as no record.
int32_t ViewGtx::row_record(int32_t row) const {
  int32_t r = 0;
  if (row >= 1 && row < grd_->Rows()) to_int32_half_even(vb_val(grd_->TextMatrix(row, 0)), r);
  return r;
}

// Layout_Busy stays set while the headings are made and the window is placed, and loaded_ is set
// before the first paint. The Flag button shows only when the GDI window is open, since its action
// ends in that window.
void ViewGtx::Form_Load() {
  st.Layout_Busy = 1;
  st.Highlighted_Row = -1;
  grid_mouse_down_ = 0;
  Make_Header();
  nv::shell::Restore_Form_Placement(this, nv::shell::kFormViewGtx, 0.5f, 0.5f, 1);
  st.Layout_Busy = 0;
  loaded_ = true;
  Paint_Rows();
  if (QToolButton* b = image("IMG_FIND_RNO")) b->setVisible(form_open(nv::shell::kFormGDI));
}

void ViewGtx::Form_Unload() {
  table_seams().Find_Last_Record = 0;
  nv::shell::Save_Form_Placement(this, nv::shell::kFormViewGtx, grd_->LeftCol(), 1);
  Save_View_Layout(*this);
  if (form_open(nv::shell::kFormGDI) && table_seams().CMD__Router) table_seams().CMD__Router(6, 0);
}

// The open edit is written back first, while the grid and its row numbers still stand.
// unloaded_once_ keeps a second close event from saving the placement and layout again.
void ViewGtx::closeEvent(QCloseEvent* e) {
  commit();
  if (!unloaded_once_) {
    unloaded_once_ = true;
    Form_Unload();
  }
  e->accept();
}

// Inside an MDI area the frame is closed rather than the widget, so both go together; the frame's
// close passes on to the widget, and closeEvent still runs.
void ViewGtx::CMD_CLOSE_Click() {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
    sub->close();
  else
    close();
}

// The tab argument is -1 because this view has a single grid: GRD() ignores the number it is
// given. The written value goes through Save_Data, which is save_value(0).
void ViewGtx::commit() {
  int16_t save = 1;
  Close_Grid_Edit(*this, -1, save, st.Edit_Row, st.Edit_Col);
}

void ViewGtx::toolbar_first() { Hilit_Grid_Row(*this, st.Highlighted_Row, 0, -1, 0); }

void ViewGtx::Editor_KeyPress(int16_t& key) { Grid_Edit_Key(*this, key, -1, st.Edit_Row, st.Edit_Col); }

bool ViewGtx::eventFilter(QObject* o, QEvent* e) {
  Grid_Editor_Focus_Event(o, e, grd_combo_, grd_lst_, [this] {
    // With grid_mouse_down_ set, the focus is leaving the editor because of a press in the grid.
    // GRD_Click then clears the flag and commits itself, so the edit is not closed in the middle
    // of the click.
    if (grid_mouse_down_ == 0) commit();
  });
  return QWidget::eventFilter(o, e);
}

int32_t ViewGtx::Color_Click(int32_t c) {
  int32_t chosen = c;
  return choose_color(c, NV_CC_RGBINIT, chosen) ? chosen : c;
}

// These are the codes for which GRD_Click fills the list editor; the two places have to change
// together.
bool ViewGtx::opens_list(FlexGrid*, int32_t, int32_t code) const { return code == 604 || code == 609; }

void ViewGtx::GRD_Click() {
  grid_mouse_down_ = 0;
  // The edit in progress is committed before anything else, because st.Edit_Row and st.Edit_Col
  // still name the old cell and are overwritten when the next editor is placed.
  commit();
  Hilit_Grid_Row(*this, st.Highlighted_Row, 0, -1, Clicked_Row(*this, -1));
  FlexGrid* g = grd_;
  if (g->Row() < 1 || g->TextMatrix(g->Row(), 0).empty()) return;
  int32_t locked_row = 0;
  const int32_t code = g->ColData(g->Col());
  // The Color column opens its dialog whatever colour the cell shows: a
  // text coloured like a lock colour is still editable.
  if (code != 608 && Grid_Cell_Locked(*this, -1, locked_row)) return;
  const int32_t r = row_record(g->Row());
  if (r == 0) return;
  // A value that needs no editor is saved by naming the cell in st for the length of one
  // save_value call. edit_opened_ is cleared so that the comparison with the opening text cannot
  // discard the change, and the cell is set back to 0 so that a later commit finds nothing to
  // write.
  auto set_at_once = [&](int32_t value) {
    st.Edit_Row = g->Row();
    st.Edit_Col = int16_t(g->Col());
    edit_opened_ = false;
    save_value(value);
    st.Edit_Row = st.Edit_Col = 0;
  };
  const bool yes = ascii_upper(g->TextMatrix(g->Row(), g->Col())) == "YES";
  switch (code) {
    case 605:
    case 606:
    case 607:
      g->setTextMatrix(g->Row(), g->Col(), yes ? "No" : "Yes");
      return set_at_once(yes ? 0 : 1);
    // This column is stored the other way round from 605 to 607: a cell going from Yes to No saves
    // 1 here, but 0 there.
    case 624:
      g->setTextMatrix(g->Row(), g->Col(), yes ? "No" : "Yes");
      return set_at_once(yes ? 1 : 0);
    case 608:
      return set_at_once(Color_Click(int32_t(GetGtxVal(r, nullptr, 608))));
    default:
      break;
  }
  nv::lists::ComboBoxList list(grd_lst_);
  int16_t kind = kEditorText;
  if (code == 604) {
    nv::lists::Make_List(list, "TEXT_WIDTH", 1);
    kind = kEditorList;
  } else if (code == 609) {
    nv::lists::Make_Pipe_List(list, "FACILITY_ANNOTATION", 1);
    kind = kEditorList;
  }
  Place_Grid_Editor(*this, -1, kind, st.Edit_Row, st.Edit_Col, 0);
  // The text is taken after the editor is placed and from the same box save_value will read, so
  // that leaving the editor untouched compares equal.
  edit_open_text_ = nv::platform::ansi_of(kind == kEditorList ? grd_lst_->currentText() : grd_dat_->text());
  edit_opened_ = true;
}

void ViewGtx::image_click(const std::string& name) {
  toolbar_first();
  // A pending edit is written before the delete or the undo. As save_value records an undo step of
  // its own, Undo right after typing then meets that edit as the newest step.
  if (name == "IMG_DEL" || name == "IMG_UNDO") commit();
  if (name == "IMG_FIND_RNO") {
    int32_t r = row_record(grd_->Row());
    // A row without a record gives 0 and is refused here, as is a number above the one the store
    // answers for field 615.
    if (form_open(nv::shell::kFormGDI) && r >= 1 && r <= int32_t(GetGtxVal(0, nullptr, 615))) {
      nv::editor::CMD_Find_Gtx(r);
      lower();
      if (QWidget* gdi = table_seams().GDI()) nv::shell::Bring_Window_Forward(gdi);
      process_events();
    }
  } else if (name == "IMG_DEL") {
    nv::editor::CMD_Del_Gtx(row_record(grd_->Row()));
    Paint_Rows();
  } else if (name == "IMG_UNDO") {
    if (table_seams().Undo_Restore) table_seams().Undo_Restore(600, 0, 0);
    Paint_Rows();
  } else if (name == "IMG_COL_SET") {
    Set_View_Columns(*this, st.Highlighted_Row);
    Paint_Rows();
  } else if (name == "IMG_COL_RESET") {
    Reset_View_Columns(*this, st.Highlighted_Row, -2);
  } else if (name == "IMG_SEL_SET") {
    // The list is emptied before the query so that matches from an earlier one cannot be taken for
    // new ones. If the query finds nothing, the texts listed so far stay listed.
    Gtx_Query_Rows().assign(1, 0);
    if (table_seams().SetQuery) table_seams().SetQuery(nv::shell::kFormViewGtx);
    if (nv::shell::settings_globals().Dialog_Result == -1) return;
    if (!Gtx_Query_Rows().empty() && Gtx_Query_Rows()[0] > 0) {
      Gtx_Row_Index = Gtx_Query_Rows();
      narrowed_ = true;
    }
    Paint_Rows();
  } else if (name == "IMG_SEL_RESET") {
    // Emptying the index gives up both the narrowing and any sort order; the paint that follows
    // lists the live texts afresh.
    Gtx_Row_Index.assign(1, 0);
    narrowed_ = false;
    Paint_Rows();
  } else if (name == "IMG_AZ" || name == "IMG_ZA") {
    Sort_Rows(name == "IMG_AZ");
  } else if (name == "IMG_GOTO") {
    auto& s = table_seams();
    if (s.SetGoto) s.SetGoto(this);
    if (nv::shell::settings_globals().Dialog_Result == 0) Go_To_Record(s.Goto_Record);
  } else if (name == "IMG_CSV") {
    if (table_seams().Save_Grid_CSV) table_seams().Save_Grid_CSV(*this, nv::shell::kFormViewGtx, "_n.csv");
  } else if (name == "IMG_FIND") {
    auto& s = table_seams();
    // The index is brought up to date before the search because the answer is a position in it,
    // and a position from an outdated list would point at another text.
    update_row_index();
    if (s.FindValue) s.FindValue(kFindGtxTable, "Find User Text Value", this);
    // The search answers a place in the listed rows.
    const int32_t p = s.Find_Last_Record;
    if (nv::shell::settings_globals().Dialog_Result == 0 && p >= 1 && p <= Gtx_Row_Index[0]) {
      grd_->setTopRow(p);
      Paint_Rows();
      // The found row highlighted and current, as a click on it makes it.
      Hilit_Grid_Row(*this, st.Highlighted_Row, 0, -1, p);
      grd_->setRow(p);
    }
  } else if (name == "IMG_PRINT") {
    // Nothing is printed here; the dialog calls back to Print_Data for each copy.
    nv::output::print_state().Print_Source = nv::shell::kFormViewGtx;
    if (table_seams().SetPrintGridReport) table_seams().SetPrintGridReport(nv::shell::kFormViewGtx);
  } else if (name == "IMG_SEL_MUP") {
    Edit_Sel_Node();
  } else if (name == "IMG_MAX") {
    Size_View_Max(*this, st.Layout_Busy, st.Visible_Rows);
  } else if (name == "IMG_MIN") {
    Size_View_Min(*this, st.Layout_Busy, st.Visible_Rows);
  }
}

void ViewGtx::Print_Data(int16_t check_width, int16_t& result) {
  result = 0;
  // Every row, not only those in view, goes on paper.
  Paint_All = true;
  Paint_Rows();
  process_events();
  if (table_seams().Print_Grid_Report)
    result = table_seams().Print_Grid_Report(
        *this, -1, "User Text Report - " + nv::shell::settings_globals().Current_Model, check_width,
        nv::shell::kFormViewGtx);
  // Left set, the flag would make each later paint go through every row instead of those in view.
  Paint_All = false;
}

void ViewGtx::Edit_Sel_Node() {
  update_row_index();
  // The selection takes the index as it stands, with the count in element 0 and the records in
  // display order, so a sorted or narrowed table hands over just what it lists.
  nv::editor::pick_state().Selection_Set = Gtx_Row_Index;
  auto& g = nv::shell::settings_globals();
  if (table_seams().SetMultiEdit) table_seams().SetMultiEdit(-9);
  if (g.Dialog_Result == -2) {
    if (table_seams().Solve_Model) table_seams().Solve_Model("", 0, 1, 1, 1);
    // The result is set again so that it reads -2 whatever the solve left in it.
    g.Dialog_Result = -2;
  }
  Paint_Rows();
}

void ViewGtx::Sort_Rows(bool ascending) {
  update_row_index();
  std::vector<std::pair<std::string, int32_t>> keyed;
  keyed.reserve(size_t(Gtx_Row_Index[0]));
  for (int32_t p = 1; p <= Gtx_Row_Index[0]; ++p)
    keyed.emplace_back(sort_key(Gtx_Row_Index[size_t(p)]), Gtx_Row_Index[size_t(p)]);
  // Descending order swaps the comparison instead of reversing the result, so equal values keep
  // their order both ways. Records 1, 2, 3 with the values b, A, a come out as 2, 3, 1 ascending
  // and 1, 2, 3 descending.
  std::stable_sort(keyed.begin(), keyed.end(), [ascending](const auto& a, const auto& b) {
    return ascending ? a.first < b.first : b.first < a.first;
  });
  for (size_t i = 0; i < keyed.size(); ++i) Gtx_Row_Index[i + 1] = keyed[i].second;
  Paint_Rows();
}

void ViewGtx::Go_To_Record(int32_t record) {
  update_row_index();
  // A record number is turned into its place in the list, which is also its grid row: with the
  // index {3, 9, 4, 7}, record 4 goes to row 2. A record that is not listed leaves the grid as it
  // was.
  for (int32_t p = 1; p <= Gtx_Row_Index[0]; ++p)
    if (Gtx_Row_Index[size_t(p)] == record) {
      grd_->setTopRow(p);
      Paint_Rows();
      grd_->setRow(p);
      return;
    }
}

int16_t ViewGtx::save_value(int32_t v) {
  if (st.Edit_Row == 0 || st.Edit_Col == 0) return 0;
  FlexGrid* g = grd_;
  const int32_t r = row_record(st.Edit_Row);
  if (r == 0) return 0;
  // The visible box decides where the value comes from, so this has to run while the editor is
  // still shown.
  const bool from_list = grd_lst_->isVisible();
  const std::string raw = nv::platform::ansi_of(from_list ? grd_lst_->currentText() : grd_dat_->text());
  // An editor closed on the text it opened with changes nothing: no undo
  // step, no changed mark, no stale solution.
  const bool unchanged = edit_opened_ && raw == edit_open_text_;
  edit_opened_ = false;
  if (unchanged) return 0;
  if (!from_list && !nv::shell::Typed_Text_Held(grd_dat_->text())) return 0;
  // The whole text by the one reader of a typed line: one with a line end
  // inside is refused in its words, never stored cut.
  const std::optional<std::string> line = nv::shell::Typed_Line(raw);
  if (!line) return 0;
  const std::string& typed = *line;
  const int32_t code = g->ColData(st.Edit_Col);
  double number = 0;
  const bool numeric = code == 602 || code == 603 || code == 617 || code == 618 || code == 621 || code == 622;
  // The column's caption goes along to name the value. A refused number leaves before the undo
  // step is taken, so it leaves no trace in the journal.
  if (numeric && !nv::shell::typed_cell_number(typed, number, g->TextMatrix(0, st.Edit_Col))) return 0;
  int16_t new_step = 1;
  // The step is recorded after the last refusal and before the first SetGtxVal, so it holds the
  // text as it was.
  nv::editor::Undo_Save_Gtx(r, new_step, 0);
  auto set = [&](int32_t field, double value) { SetGtxVal(r, field, "", value); };
  nv::lists::ComboBoxList list(grd_lst_);
  switch (code) {
    case 601: {
      // Only the first line is shown and edited: the others stay.
      const std::string whole = nv::editor::gtx_value(r);
      const size_t end = whole.find_first_of("\r\n");
      const std::string rest = end == std::string::npos ? std::string() : whole.substr(end);
      const std::string text = typed + rest;
      SetGtxVal(r, 601, text.c_str(), 0);
      break;
    }
    case 602: {
      // The bearing within one turn, stored as tenths counter-clockwise.
      double bearing = std::fmod(number, 360.0);
      if (bearing < 0) bearing += 360;
      int32_t tenths = 0;
      to_int32_half_even(nv::editor::Convert_Text_Angle(float(bearing), 1), tenths);
      set(602, int16_t(tenths));
      break;
    }
    case 603:
    case 617:
    case 618:
      set(code, number);
      break;
    // The list only switches the width on or off. On stores ten times the value of field 603, so
    // 12 there gives 120 here; off stores 0.
    case 604:
      set(604, nv::lists::Get_List_Code(list) != 0 ? GetGtxVal(r, nullptr, 603) * 10 : 0);
      break;
    case 605:
    case 606:
    case 607:
    case 624:
      set(code, v);
      break;
    case 608:
      set(608, v);
      break;
    case 609: {
      // No entry chosen keeps the facility the text has.
      const int32_t chosen = grd_lst_->currentIndex() >= 0 ? nv::lists::Get_List_Code(list) : -1;
      if (chosen >= 0) set(609, chosen);
      break;
    }
    // Columns 621 and 622 have no field of their own number: what is typed goes to fields 604 and
    // 616.
    case 621:
      set(604, number);
      break;
    case 622:
      set(616, number);
      break;
    default:
      break;
  }
  nv::shell::model_io_state().Model_Saved = 0;
  nv::shell::Set_Solution_State(0);
  // The cell shows what the text holds, in its column's format.
  {
    // The current cell is noted and put back, so that painting the edited row does not move it
    // away from where the user has just clicked.
    const int32_t row = g->Row(), col = g->Col();
    Paint_Row(r, st.Edit_Row);
    g->setRow(row);
    g->setCol(col);
  }
  return 0;
}

}  // namespace nv::tables
