// The in-cell editors: which editor a clicked value gets (a text box, a
// fixed list, an editable list, an immediate toggle, the colour chooser),
// what it is filled with and where it is placed over the cell.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <cctype>

#include "data/attributes/att_types.h"
#include "data/attributes/data_lists.h"
#include "editing/annotation_records.h"
#include "editing/edit_nodes.h"
#include "editwin/GDI.h"
#include "editwin/editor_seams.h"
#include "lists/file_lists.h"
#include "lists/item_vocabulary.h"
#include "lists/list_control.h"
#include "lists/list_dispatcher.h"
#include "lists/pick_list_frame.h"
#include "lists/unit_lists.h"
#include "panel/Pop_Edit_Text.h"
#include "panel/panel.h"
#include "panel/panel_seams.h"
#include "platform/dbtable/table.h"
#include "platform/desktop_hooks.h"
#include "platform/qt/flex_grid.h"
#include "platform/qt/qt_ansi.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"

namespace nv::editor {
namespace {

using nv::lists::ComboBoxList;
using nv::platform::FlexGrid;

std::string upper(std::string s) {
  // The cast to unsigned char is required: std::toupper is undefined for the negative values a
  // plain char can hold for accented letters.
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

void arm() {
  int16_t b = 1;
  Grd_Set_Button(b);
}

// Tab goes on to the next value the user can edit: the value column of the
// next shown row whose value is edited in place (no header, no read-only
// value, no action).
bool next_value_cell(const FlexGrid& g, int32_t& row, int32_t& col, bool back) {
  // The walk starts beside the current row and does not wrap. Row and column are changed only when
  // a cell is found, so on false the caller still has its old position.
  for (int32_t r = row + (back ? -1 : 1); r >= 0 && r < g.Rows(); r += back ? -1 : 1) {
    if (g.RowHeight(r) <= 0 || g.cell_back_color(r, 1) != kWindowColour ||
        g.TextMatrix(r, 0).rfind("[", 0) == 0)
      continue;
    row = r;
    col = 1;
    return true;
  }
  return false;
}

// Puts an editor over the grid's current cell.
void place(QWidget* editor, int16_t row) {
  // The position comes from the grid's current cell, while the row argument is only recorded in
  // Grd_Edit_Row. Callers must therefore have made that row current before they open an editor.
  GDI* w = gdi();
  FlexGrid* g = panel_grid();
  if (!w || !g) return;
  g->add_cell_editor(editor);
  g->set_next_cell(next_value_cell);
  editor->hide();
  // May scroll the grid, so it has to run before CellLeft and CellTop are read; positions taken
  // earlier could belong to the place the cell has just left.
  g->show_cell_whole(editor->height());
  const int32_t left = nv::platform::control_left(g) + g->CellLeft();
  const int32_t top = nv::platform::control_top(g) + g->CellTop();
  int32_t width = g->CellWidth();
  // The grid's vertical scroll bar takes the right of the cell.
  if (int64_t(g->RowHeight(0)) * Grd_Visible_Row_Count() > nv::platform::control_height(g)) width -= 300;
  // Keeps the editor inside the grid's right edge. In a grid 5000 wide, a cell starting at 3500
  // has room for 1500, so a width of 2000 is cut to that. A cell starting past the edge gives
  // negative room, which the max below turns into 0.
  const int32_t room = nv::platform::control_width(g) - g->CellLeft();
  if (width > room) width = room;
  nv::platform::set_control_left(editor, left);
  nv::platform::set_control_top(editor, top);
  nv::platform::set_control_width(editor, std::max(width, 0));
  // As tall as the row, which is the grid's minimum row height.
  nv::platform::set_control_height(editor, g->CellHeight());
  editor->show();
  editor->raise();
  editor->setFocus();
  editor_seams().Grd_Edit_Row = row;
  // The opening entry is remembered as the one to compare with, so the list must be filled and its
  // entry selected before place is called. The unit set is cleared here for every list, which is
  // why open_units sets it afterwards.
  if (editor == w->GRD_LST) {
    panel_state().List_Opened_Entry = w->GRD_LST->currentIndex();
    panel_state().List_Typed_Text.clear();
    panel_state().List_Unit_Set.clear();
  }
}

// Expects the list to be filled already. It selects the entry for the cell's text first, because
// place records the current index as the opened entry.
void place_list(int16_t row, const std::string& text) {
  GDI* w = gdi();
  if (!w) return;
  ComboBoxList l(w->GRD_LST);
  nv::lists::Select_List_Text(l, text, 0);
  place(w->GRD_LST, row);
}

// The text box over a row; `number` when the row holds a number (checked
// as typed before its cell takes it).
void place_text(int16_t row, const std::string& text, bool number = true) {
  GDI* w = gdi();
  if (!w) return;
  panel_state().Edit_Takes_Number = number;
  w->GRD_DAT->setText(nv::platform::qstring_of(text));
  w->GRD_DAT->selectAll();
  place(w->GRD_DAT, row);
  // Selected again once place has shown and focused the box, so that the first key typed replaces
  // the whole value whatever the focus change did to the selection.
  w->GRD_DAT->selectAll();
}

void place_combo(int16_t row, const std::string& text) {
  GDI* w = gdi();
  if (!w) return;
  w->GRD_COMBO->setEditable(true);
  ComboBoxList l(w->GRD_COMBO);
  // A filled list selects the entry for the cell's text; an empty one has nothing to select, so
  // the text is put straight into the edit field.
  if (l.count() > 0)
    nv::lists::Select_List_Text(l, text, 0);
  else
    l.set_text(text);
  place(w->GRD_COMBO, row);
}

using Filler = void (*)(nv::lists::ListControl&, const std::string&, int16_t);

// The filler decides which vocabulary the key is looked up in, so the pipe, customer and node
// lists can share this one path.
void open_list(int16_t row, Filler fill, const std::string& key, const std::string& text) {
  GDI* w = gdi();
  if (!w) return;
  ComboBoxList l(w->GRD_LST);
  fill(l, key, 1);
  place_list(row, text);
}

void open_units(int16_t row, const std::string& set, const std::string& text) {
  GDI* w = gdi();
  if (!w) return;
  ComboBoxList l(w->GRD_LST);
  nv::lists::Make_Unit_List(l, set, 1);
  // The cell's unit as the table reads it, not the list's first entry.
  nv::lists::Select_List_Unit_Keep(l, nv::lists::Unit_List_Set(set), text);
  place(w->GRD_LST, row);
  // Must come after place, which clears the unit set for every list it opens. Set any earlier, it
  // would be lost.
  panel_state().List_Unit_Set = set;
}

void open_combo(int16_t row, const std::string& key, const std::string& text) {
  GDI* w = gdi();
  if (!w) return;
  ComboBoxList l(w->GRD_COMBO);
  nv::lists::Make_List(l, key, 1);
  // The current value is added as an entry of its own, so that a typed value outside the preset
  // ones, such as an unusual angle, can still be selected when the list opens.
  l.add_item(text);
  place_combo(row, text);
}

// The toggles flip the cell at once.
std::string flip_yes_no(FlexGrid* g, int16_t row) {
  // Anything that is not Yes in some letter case, a blank cell included, becomes Yes.
  const std::string t = upper(g->TextMatrix(row, 1)) == "YES" ? "No" : "Yes";
  g->setTextMatrix(row, 1, t);
  return t;
}
std::string flip_on_off(FlexGrid* g, int16_t row) {
  // The test is on Off, so here a blank or unknown text turns to Off, not to On.
  const std::string t = upper(g->TextMatrix(row, 1)) == "OFF" ? "On" : "Off";
  g->setTextMatrix(row, 1, t);
  return t;
}
// A toggle has no editor whose commit could mark the page later, so the change is recorded and the
// button set at once.
void toggled() {
  panel_state().Panel_Unedited = 0;
  arm();
}

// The cell's text, with any open editor taken into its own cell first.
std::string begin_edit(int16_t row) {
  FlexGrid* g = panel_grid();
  // Read before the commit, so the text returned is what the cell held when it was clicked. The
  // toggles do not use it: they read the grid again after the commit.
  const std::string text = g ? g->TextMatrix(row, 1) : std::string();
  Grd_Commit_Cell_Edit(0);
  return text;
}

}  // namespace

// Gives the two texts that may be typed into a toggle row, or nothing when there is no grid, the
// row is out of range or its code is not listed. Each code listed is one that a row editor in this
// file flips, so both places should change together.
std::vector<std::string> Grd_Typed_Entries(int32_t row) {
  FlexGrid* g = panel_grid();
  if (!g || row < 0 || row >= g->Rows()) return {};
  std::vector<std::string> entries;
  switch (int32_t(g->RowData(row))) {
    case 8:
    case 26:
    case 58:
    case 303:
    case 306:
    case 307:
    case 311:
    case 315:
    case 326:
    case 333:
    case 348:
    case 361:
    case 425:
    case 427:
    case 605:
    case 606:
    case 607:
    case 624:
      entries = {"Yes", "No"};
      break;
    case 6:
    case 308:
    case 312:
    case 360:
    case 426:
      entries = {"On", "Off"};
      break;
    default:
      return {};
  }
  // A row the page shows as neither (a pipe's flag on another kind) is no
  // flip.
  const std::string shown = upper(g->TextMatrix(row, 1));
  // The comparison ignores letter case, so a cell showing "YES" still offers Yes and No, while a
  // blank cell offers nothing.
  for (const std::string& e : entries)
    if (upper(e) == shown) return entries;
  return {};
}

// Hidden rows have no height and are not counted. place multiplies this count by the row height to
// tell whether the rows overflow the grid and a scroll bar is there.
int16_t Grd_Visible_Row_Count() {
  FlexGrid* g = panel_grid();
  int16_t n = 0;
  if (g)
    for (int32_t r = 0; r < g->Rows(); ++r)
      if (g->RowHeight(r) > 0) ++n;
  return n;
}

// Returns the first match, hidden rows included, or -1 if there is none. It suits codes that occur
// once on a page; for code 0, which several read-only rows share, it finds just the first.
int16_t Grd_Row_Of_Code(int16_t code) {
  FlexGrid* g = panel_grid();
  if (g)
    for (int32_t r = 0; r < g->Rows(); ++r)
      if (int16_t(g->RowData(r)) == code) return int16_t(r);
  return -1;
}

void Grd_Edit_Pipe_Row(int16_t& row, int16_t& code) {
  FlexGrid* g = panel_grid();
  if (!g) return;
  const std::string text = begin_edit(row);
  // Taken from the page's own type row and not from the store, and read after begin_edit, so a
  // type just picked in an open list already decides which lists the other rows get.
  const std::string type = upper(Grd_Row_Text(4));
  const bool pipe = type == "PIPE";
  switch (code) {
    case 4:
      open_list(row, nv::lists::Make_Pipe_List, "HYD_TYPE", text);
      break;
    // The same row has a different list for each kind of item: facilities for pipes and fittings,
    // control modes for compressors. For the other types nothing opens.
    case 5:
      if (pipe || type == "FITTING")
        open_list(row, nv::lists::Make_Pipe_List, "EQ_PIPE_FAC", text);
      else if (type == "COMPRESSOR")
        open_list(row, nv::lists::Make_List, "PCONTROL", text);
      break;
    case 6:
      flip_on_off(g, row);
      toggled();
      break;
    case 7: {
      GDI* w = gdi();
      ComboBoxList l(w->GRD_COMBO);
      l.clear();
      // Regulators and governors share one file list. A type without a key leaves the list
      // cleared, so the combo then holds only the cell's current text, added below.
      const char* key = type == "COMPRESSOR"                        ? "COMP"
                        : type == "FITTING"                         ? "FITTING"
                        : pipe                                      ? "PIPE"
                        : type == "REGULATOR" || type == "GOVERNOR" ? "REG"
                        : type == "VALVE"                           ? "VALVE"
                        : type == "WELL"                            ? "WELL"
                                                                    : nullptr;
      if (key) nv::lists::Make_File_List(l, key, 1);
      l.add_item(text);
      place_combo(row, text);
      break;
    }
    case 8:
      if (pipe) {
        const std::string t = flip_yes_no(g, row);
        // The flag row governs the rows under it: Yes shows them and No hides them, at once and
        // without rebuilding the page.
        Grd_Set_Rows_Shown(row, t == "Yes" ? 1 : -1);
        toggled();
      }
      break;
    case 9:
    case 11:
    case 38:
    case 76:
      place_text(row, text);
      break;
    case 43:
      place_text(row, text, false);
      break;
    // The unit family follows the type: a length unit for a pipe, a pressure unit for a regulator,
    // governor or compressor. Other types get no editor.
    case 10:
      if (pipe)
        open_units(row, "LUS", text);
      else if (type == "REGULATOR" || type == "COMPRESSOR" || type == "GOVERNOR")
        open_units(row, "PUS", text);
      break;
    case 13:
      open_units(row, "QUS", text);
      break;
    case 15:
      open_units(row, "PUS", text);
      break;
    case 17:
      open_list(row, nv::lists::Make_Pipe_List, "FACILITY", text);
      break;
    case 23:
    case 24:
      open_combo(row, "TEXT_XY", text);
      break;
    case 25:
      open_combo(row, "TEXT_ROT", text);
      break;
    case 26:
      flip_yes_no(g, row);
      toggled();
      break;
    case 27:
      open_list(row, nv::lists::Make_Pipe_List, pipe || type == "FITTING" ? "PIPE_COLOR" : "PIPE_COLOR-P",
                text);
      break;
    case 29:
      open_list(row, nv::lists::Make_Pipe_List, "PIPE_LINE_SIZE", text);
      break;
    case 30:
      open_list(row, nv::lists::Make_Pipe_List, "PIPE_LINE_TYPE+", text);
      break;
    case 34:
      if (pipe) open_list(row, nv::lists::Make_List, "SIZE_GRP", text);
      break;
    case 49:
      if (pipe) open_units(row, "DUS", text);
      break;
    case 58: {
      const std::string t = flip_yes_no(g, row);
      toggled();
      // The new state is passed on because the attribute rows depend on the link. The page is
      // marked as edited before they are rebuilt.
      Grd_Relink_Att_Rows(row, t);
      break;
    }
    case 79: {
      GDI* w = gdi();
      ComboBoxList l(w->GRD_LST);
      l.clear();
      // These entries are commands, not values. They are told apart by their item data (1, 2 and
      // -1 for Cancel), so the captions can change without touching the numbers.
      l.add_item("Edit Fitting...", 1);
      l.add_item("Delete Fitting...", 2);
      l.add_item("Cancel", -1);
      place_list(row, text);
      break;
    }
    case 84:
      open_list(row, nv::lists::Make_List, "GRP_TYPE", text);
      break;
    default:
      break;
  }
}

void Grd_Edit_Cust_Row(int16_t& row, int16_t& code) {
  FlexGrid* g = panel_grid();
  if (!g) return;
  const std::string text = begin_edit(row);
  auto& flags = panel_state().Coord_Edit_Flags;
  switch (code) {
    case 403:
      open_list(row, nv::lists::Make_Cust_List, "LOAD_APP_SHORT", text);
      break;
    case 404:
    case 421:
    case 439:
      place_text(row, text);
      break;
    case 422:
      place_text(row, text, false);
      break;
    case 405:
      // A diversified load is an energy amount.
      open_units(row, Grd_Row_Text(403) == "Diversified" ? "ENERGY" : "QUS", text);
      break;
    case 406:
    case 407:
      // Marks the coordinate as soon as its editor opens, whether or not the value is changed
      // afterwards. Code 406 sets the X flag and 407 the Y flag.
      flags[code == 406 ? kX1 : kY1] = 1;
      place_text(row, text);
      break;
    case 408:
      open_list(row, nv::lists::Make_Cust_List, "CUST_COLOR", text);
      break;
    case 409:
      open_list(row, nv::lists::Make_Cust_List, "CUST_SYM_SIZE", text);
      break;
    case 410:
      open_list(row, nv::lists::Make_Cust_List, "CUST_SYM_TYPE+", text);
      break;
    case 411:
    case 427:
      flip_yes_no(g, row);
      toggled();
      break;
    case 425: {
      const std::string t = flip_yes_no(g, row);
      toggled();
      // Switching the link changes which attribute rows belong on the page, so the new Yes or No
      // is handed on at once. Code 427 above is a plain flag with no such rows.
      Grd_Relink_Att_Rows(row, t);
      break;
    }
    case 412:
    case 413:
      open_combo(row, "TEXT_XY", text);
      break;
    case 414:
      open_combo(row, "TEXT_ROT", text);
      break;
    case 426:
      flip_on_off(g, row);
      toggled();
      break;
    case 434:
      open_list(row, nv::lists::Make_Cust_List, "LOAD_DIV_TYPE", text);
      break;
    default:
      break;
  }
}

void Grd_Edit_Node_Row(int16_t& row, int16_t& code) {
  FlexGrid* g = panel_grid();
  if (!g) return;
  const std::string text = begin_edit(row);
  auto& flags = panel_state().Coord_Edit_Flags;
  switch (code) {
    case 301:
      place_text(row, text, false);
      break;
    case 302:
    case 305:
    case 314:
    case 317:
    case 318:
    case 319:
    case 320:
    case 345:
    case 349:
    case 380:
      place_text(row, text);
      break;
    case 313:
    case 321:
    case 322:
      // Three codes share this branch: 321 sets the X flag, 322 the Y flag and 313, the one left
      // over, the Z flag.
      flags[code == 321 ? kX1 : code == 322 ? kY1 : kZ1] = 1;
      place_text(row, text);
      break;
    case 303:
    case 306: {
      // The page's "Yes" is a given value (flag 0), as the store keeps it.
      const std::string t = flip_yes_no(g, row);
      auto flag = [](const std::string& text) { return int16_t(text == "Yes" ? 0 : 1); };
      // The flip has already written its cell, so both rows are read in their new state. A click
      // on 303 that turns it to Yes passes flag 0 for it, together with whatever 306 shows.
      const NodeKnownFlags after =
          Node_Known_Flags_After(code, flag(t), {flag(Grd_Row_Text(303)), flag(Grd_Row_Text(306))});
      // Both rows are written back because a change to one flag can alter the other; this can also
      // replace the text the flip has just put in the clicked row.
      Grd_Set_Row_Text(303, after.pressure == 0 ? "Yes" : "No");
      Grd_Set_Row_Text(306, after.load == 0 ? "Yes" : "No");
      toggled();
      break;
    }
    case 307:
    case 311:
    case 315:
    case 326:
    case 333:
    case 361:
      flip_yes_no(g, row);
      toggled();
      break;
    case 348: {
      const std::string t = flip_yes_no(g, row);
      toggled();
      Grd_Relink_Att_Rows(row, t);
      break;
    }
    case 308:
    case 312:
    case 360:
      flip_on_off(g, row);
      toggled();
      break;
    case 304:
      open_units(row, "PUS", text);
      break;
    case 309:
      open_units(row, "QUS", text);
      break;
    case 323:
    case 324:
      open_combo(row, "TEXT_XY", text);
      break;
    case 325:
      open_combo(row, "TEXT_ROT", text);
      break;
    case 328:
      open_list(row, nv::lists::Make_Node_List, "NODE_COLOR", text);
      break;
    case 329:
      open_list(row, nv::lists::Make_Node_List, "NODE_SYM_SIZE", text);
      break;
    case 330:
      open_list(row, nv::lists::Make_Node_List, "NODE_SYM_TYPE+", text);
      break;
    case 371:
      open_list(row, nv::lists::Make_List, "NODE_HYD_TYPE", text);
      break;
    case 381:
      open_list(row, nv::lists::Make_List, "CAL_STYLE", text);
      break;
    default:
      break;
  }
}

void Grd_Edit_Att_Row(int16_t kind, int16_t& row, int16_t& code) {
  // Runs before any of the checks, so an editor open on another row is committed even when this
  // row turns out to have nothing to edit.
  const std::string text = begin_edit(row);
  if (kind < 0 || kind > 2) return;
  const int16_t t = att_file_type(kind);
  if (t != 6 && t != 7 && t != 9 && t != 10) return;
  // Each kind has its own block of a thousand codes: 1005 with kind 0 is field 5, and 2003 with
  // kind 1 is field 3. A number without a definition opens nothing.
  const int32_t n = code - 1000 * (kind + 1);
  const nv::data::Att_Field_Def* def = att_def(kind, n);
  if (!def) return;
  const nv::data::Att_Field_Def& d = *def;
  GDI* w = gdi();
  if (!w) return;
  if (!d.Data_List_Name.empty()) {
    ComboBoxList l(w->GRD_LST);
    nv::data::Fill_Att_List_Combo(l, d.Data_List_Name, 1, kind);
    // A list whose file was not found offers no choice: the row says so
    // and keeps the record's value, where an empty list wrote 0 over it.
    if (l.count() == 0) {
      nv::platform::msg_box(nv::data::Data_List_Missing_Text(d.Data_List_Name), "Norvanta Warning...",
                            NV_MB_OK | NV_MB_EXCLAMATION);
      return;
    }
    place_list(row, text);
  } else {
    // A field without a data list is typed in, and its column type decides whether the entry is
    // checked as a number.
    place_text(row, text, nv::dbtable::is_number_type(d.Field_Type));
  }
}

void Grd_Edit_Color(int16_t row) {
  FlexGrid* g = panel_grid();
  if (!g) return;
  Grd_Commit_Cell_Edit(0);
  int32_t chosen = 0;
  if (nv::platform::choose_color(g->cell_back_color(row, 1), 0, chosen)) {
    // A chosen colour of 0 is stored as kBlackColour, so the cell never receives a plain 0 from
    // here.
    g->set_cell_back_color(row, 1, chosen == 0 ? kBlackColour : chosen);
    panel_state().Panel_Unedited = 0;
  }
  // Runs after a cancelled chooser too; only a colour actually chosen marks the page as edited.
  arm();
}

void Grd_Edit_Add_Action() {
  GDI* w = gdi();
  FlexGrid* g = panel_grid();
  if (!w || !g) return;
  ComboBoxList l(w->GRD_LST);
  l.clear();
  nv::lists::ListWidgetList commands(w->CMD_LST);
  // Each command keeps its item data as well as its caption, so the copied entry still identifies
  // the command. The list opens at the grid's current row with no text to match.
  for (int i = 0; i < commands.count(); ++i) l.add_item(commands.caption(i), commands.item_data(i));
  place_list(int16_t(g->Row()), "");
}

}  // namespace nv::editor

namespace nv::editor {
namespace {

// The pop-up edits the text with plain line feeds; the model keeps CR LF.
std::string with_line_feeds(const std::string& t) {
  std::string out;
  // Only a carriage return directly before a line feed is dropped; a lone one stays in the text.
  // "a\r\nb" becomes "a\nb".
  for (size_t i = 0; i < t.size(); ++i)
    if (!(t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n')) out += t[i];
  return out;
}
std::string with_crlf(const std::string& t) {
  std::string out;
  for (size_t i = 0; i < t.size(); ++i) {
    // Adds a carriage return only where none precedes the line feed, so text that already has CR
    // LF is not doubled: "a\nb\r\nc" becomes "a\r\nb\r\nc".
    if (t[i] == '\n' && (i == 0 || t[i - 1] != '\r')) out += '\r';
    out += t[i];
  }
  return out;
}

}  // namespace

void Grd_Edit_Gtx_Row(int16_t& row, int16_t& code) {
  FlexGrid* g = panel_grid();
  if (!g) return;
  const std::string text = begin_edit(row);
  auto& flags = panel_state().Coord_Edit_Flags;
  switch (code) {
    case 601: {
      // The full text lives in Panel_Text_Value, while the cell holds only its display form, so
      // the pop-up is filled from the former. A result of 0 means accepted; after any other result
      // both the text and the cell stay as they were.
      PanelState& ps = panel_state();
      Edit_Text_Value() = with_line_feeds(ps.Panel_Text_Value);
      if (Show_Pop_Edit_Text() == 0) {
        ps.Panel_Text_Value = with_crlf(Edit_Text_Value());
        g->setTextMatrix(row, 1, Gtx_Display_Text(ps.Panel_Text_Value));
        toggled();
      }
      break;
    }
    case 602:
      open_combo(row, "TEXT_ROT", text);
      break;
    case 603:
    case 622:
      place_text(row, text);
      break;
    case 621:
      // A width that is no number is worked out from the height.
      place_text(row, text, false);
      break;
    case 617:
    case 618:
      flags[code == 617 ? kX1 : kY1] = 1;
      place_text(row, text);
      break;
    case 604:
      open_list(row, nv::lists::Make_List, "TEXT_WIDTH", text);
      break;
    case 605:
    case 606:
    case 607:
    case 624:
      flip_yes_no(g, row);
      toggled();
      break;
    case 609:
      open_list(row, nv::lists::Make_Pipe_List, "FACILITY_ANNOTATION", text);
      break;
    case 611:
      open_list(row, nv::lists::Make_List, "GRP_TYPE", text);
      break;
    case 616:
      open_list(row, nv::lists::Make_List, "TEXT_LSPACE", text);
      break;
    case 623:
      open_list(row, nv::lists::Make_List, "ISO", text);
      break;
    default:
      break;
  }
}

void Grd_Edit_UGD_Row(int16_t& row, int16_t& code) {
  if (!panel_grid()) return;
  const std::string text = begin_edit(row);
  auto& flags = panel_state().Coord_Edit_Flags;
  switch (code) {
    case 703:
    case 704:
    case 705:
    case 706:
    case 707: {
      // The flag is looked up by distance from 703, so the order of kCoordRowFlags must follow the
      // codes: 703 takes entry 0 and 707 entry 4.
      flags[kCoordRowFlags[code - 703]] = 1;
      place_text(row, text);
      break;
    }
    case 712:
      place_text(row, text);
      break;
    case 709:
      open_combo(row, "TEXT_ROT", text);
      break;
    case 710:
      // The user graphic pages share this code; page 8 offers symbol types and the others line
      // types.
      open_list(row, nv::lists::Make_List, panel_page() == 8 ? "SYM_TYPE" : "LINE_TYPE", text);
      break;
    case 713:
      open_list(row, nv::lists::Make_Pipe_List, "FACILITY_ANNOTATION", text);
      break;
    case 715:
      open_list(row, nv::lists::Make_List, "GRP_TYPE", text);
      break;
    case 717:
      open_list(row, nv::lists::Make_List, "SYM_SIZE_STYLE", text);
      break;
    case 720:
      open_list(row, nv::lists::Make_List, "ISO", text);
      break;
    case 721:
      open_list(row, nv::lists::Make_List, "1TO10", text);
      break;
    case 723:
      open_list(row, nv::lists::Make_List, "USER_IMG_CLR_STYLE", text);
      break;
    // The minus sign is part of the code: a row with 711 would not reach this case and would open
    // nothing.
    case -711:
      open_list(row, nv::lists::Make_List, "IMAGE_OVERLAP", text);
      break;
    default:
      break;
  }
}

void Grd_Edit_Vtx_Row(int16_t& row, int16_t& code) {
  if (!panel_grid()) return;
  const std::string text = begin_edit(row);
  // The range test also guards the table index below. The three vertex codes use entries 0 to 2 of
  // kCoordRowFlags, the same ones as 703 to 705 above, so reordering that table affects both
  // pages.
  if (code < 803 || code > 805) return;
  panel_state().Coord_Edit_Flags[kCoordRowFlags[code - 803]] = 1;
  place_text(row, text);
}

}  // namespace nv::editor
