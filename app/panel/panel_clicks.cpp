// Clicks on the panel's grid, folding of groups, each page's layout file
// (folded groups, top row, caption column share), printing the page and
// deleting a favourite action.
#include <QComboBox>
#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <filesystem>

#include "base/shell_globals.h"
#include "base/shell_messages.h"
#include "base/text_conversion.h"
#include "editwin/GDI.h"
#include "editwin/editor_seams.h"
#include "editwin/picking.h"
#include "editwin/toolbar.h"
#include "lists/code_conversions.h"
#include "model/model_file_set.h"
#include "panel/data_panel.h"
#include "panel/panel.h"
#include "panel/panel_seams.h"
#include "platform/desktop_hooks.h"
#include "platform/num_text.h"
#include "platform/private_files.h"
#include "platform/qt/flex_grid.h"
#include "platform/qt/report_printer.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

using nv::platform::FlexGrid;
constexpr int32_t kBuilderHidden = kRowBuilderHidden;

bool starts(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }
bool is_header_caption(const std::string& c) { return starts(c, "[+") || starts(c, "[-"); }

void arm_button() {
  int16_t b = 1;
  Grd_Set_Button(b);
}

// Here a negative row means the code was not found, so row 0 is a valid target, unlike with
// Grd_Find_Row.
void scroll_to_code(int16_t code) {
  FlexGrid* g = panel_grid();
  const int16_t r = Grd_Row_Of_Code(code);
  if (g && r >= 0) g->setTopRow(r);
}

// Folds (height 0) or unfolds the rows of the group headed by `row`.
void toggle_group(FlexGrid* g, int32_t row) {
  const std::string caption = g->TextMatrix(row, 0);
  const bool fold = starts(caption, "[-");
  const int32_t h = panel_row_height();
  // Groups do not nest: the next caption starting with "[" ends this one, whatever its own state.
  for (int32_t r = row + 1; r < g->Rows(); ++r) {
    if (starts(g->TextMatrix(r, 0), "[")) break;
    // A row the builder hid stays hidden when its group opens.
    g->setRowHeight(r, fold || (g->RowFlags(r) & kBuilderHidden) ? 0 : h);
  }
  // The marker is swapped and the rest kept, so "[- Pipe" becomes "[+ Pipe". Both columns carry
  // the caption, and save_layout and set_shown later read the fold state back from column 0.
  const std::string text = std::string(fold ? "[+" : "[-") + (caption.size() > 2 ? caption.substr(2) : "");
  g->setTextMatrix(row, 0, text);
  g->setTextMatrix(row, 1, text);
}

// Runs the action numbered `c`. The cases of the first switch finish here and leave
// Panel_Item_Record as it is; other numbers go to IMG_Click as toolbar commands, and the record is
// cleared afterwards.
void run_action(int16_t row, int16_t c) {
  PanelState& ps = panel_state();
  PickState& p = pick_state();
  switch (c) {
    case 13:
      Grd_Print_Panel();
      return;
    case 19:
      panel_seams().Refresh_Pipe_Seg_Lengths(Grd_Row_Int(78));
      arm_button();
      return;
    case 430:
      call_method("Calc_Service_Hourly_Load");
      // Field rows of slot 0 are coded 1000 plus the field number, so a field found at 12 is
      // scrolled to by code 1012.
      scroll_to_code(int16_t(1000 + Find_Att_Field(0, "HOURLY_Q")));
      arm_button();
      return;
    case 431:
      call_method("Refresh_Service_Seg_Lengths");
      scroll_to_code(int16_t(1000 + Find_Att_Field(0, "LENGTH_1")));
      arm_button();
      return;
    case 432: {
      // A value the apply refused leaves the page to be mended, unsized.
      if (const MethodCall c = call_method("Grd_Apply_Cust"); !c.args.empty() && c.args[0] != 0) return;
      // Applied: the page rebuilt after the sizing must not apply its old
      // values again over the sizes just stored.
      int16_t applied = -1;
      Grd_Set_Button(applied);
      // Pending events are handled after the button is reset and before the sizing starts, so
      // whatever they trigger already sees the applied state.
      nv::platform::process_events();
      call_method("Size_UK_Service", {double(p.Panel_Item_Record), 1});
      call_method("Paint_Image", {1, 0});
      Grd_Refresh_Item();
      scroll_to_code(int16_t(1000 + Find_Att_Field(0, "SIZE_1")));
      return;
    }
    case 495: {
      // Pages 2 and 3 pass the shown record along with the page number; other pages pass zeros.
      const int16_t page = panel_page();
      if (page == 2 || page == 3)
        panel_seams().Grd_Add_Favorite(p.Panel_Item_Record, page);
      else
        panel_seams().Grd_Add_Favorite(0, 0);
      ps.Panel_Edit_State = 1;
      return;
    }
    case 496:
      // Row 0 makes Grd_Delete_Action show its prompt and return. The state of -1 set next makes
      // the following click on an action row a deletion in Grd_Click_Row.
      Grd_Delete_Action(0);
      ps.Panel_Edit_State = -1;
      return;
    case 497:
      Grd_Edit_Add_Action();
      ps.Panel_Edit_State = 1;
      return;
    default:
      break;
  }
  (void)row;
  // Kept before IMG_Click runs, so that the pages shown again below use the item that was clicked
  // even if the command changes Panel_Item_Record.
  const int32_t shown = p.Panel_Item_Record;
  IMG_Click(c);
  // The panel is shown again only when the command leaves Dialog_Result at 0.
  if (nv::shell::settings_globals().Dialog_Result == 0) {
    switch (c) {
      case 7:
      case 62:
      case 78:
      case 132:
      case 151:
      case 158:
        select_panel_page(99);
        GRD_HDR_Click(99);
        break;
      default:
        break;
    }
    const bool pipe_cmd = c == 17 || c == 73 || c == 88 || c == 174 || c == 175 || c == 176 || c == 220;
    if (pipe_cmd && panel_page() == 3) Grd_Show_Pipe(shown, 1);
    if ((c == 73 || c == 220) && panel_page() == 6) call_method("Grd_Show_Vtx", {double(shown)});
  }
  // Cleared whatever Dialog_Result says, so the next action does not start from this item.
  p.Panel_Item_Record = 0;
}

// Opens the editor that the row's code range calls for. Panel_Edit_State is 0 while the editor is
// being set up and 1 afterwards, also when no range matched, as for 200 to 299 or 500 to 599.
void open_editor(int16_t row, int16_t code) {
  PanelState& ps = panel_state();
  ps.Panel_Edit_State = 0;
  arm_button();
  // The sign is dropped for choosing the range, so -1005 and 1005 reach the same editor, which
  // still receives the signed code. Widening first keeps -32768 from overflowing.
  const int32_t c = std::abs(int32_t(code));
  int16_t r = row, k = code;
  if (c == 10017) {
    // The attached fitting row carries a code of its own, so the editor is given the code of the
    // FITTING_1 field instead.
    int16_t att = int16_t(1000 + Find_Att_Field(0, "FITTING_1"));
    Grd_Edit_Att_Row(0, r, att);
  } else if (c >= 1000 && c <= 1999) {
    Grd_Edit_Att_Row(0, r, k);
  } else if (c >= 2000 && c <= 2999) {
    Grd_Edit_Att_Row(1, r, k);
  } else if (c >= 3000 && c <= 3999) {
    Grd_Edit_Att_Row(2, r, k);
  } else if (c <= 199) {
    // The thousands were tested above, so this branch takes 0 to 199; a row without a code,
    // holding 0, lands here too.
    Grd_Edit_Pipe_Row(r, k);
  } else if (c >= 300 && c <= 399) {
    Grd_Edit_Node_Row(r, k);
  } else if (c >= 400 && c <= 499) {
    call_method("Grd_Edit_Cust_Row", {double(row), double(code)});
  } else if (c >= 600 && c <= 699) {
    call_method("Grd_Edit_Gtx_Row", {double(row), double(code)});
  } else if (c >= 700 && c <= 799) {
    call_method("Grd_Edit_UGD_Row", {double(row), double(code)});
  } else if (c >= 800 && c <= 899) {
    call_method("Grd_Edit_Vtx_Row", {double(row), double(code)});
  }
  ps.Panel_Edit_State = 1;
}

// A value cell that cannot be typed in may still react. The three group codes remove or restore a
// group ID, and code -5 copies its value to the clipboard.
void read_only_click(FlexGrid* g, int16_t row, int16_t code) {
  PanelState& ps = panel_state();
  if (code == 83 || code == 610 || code == 714) {
    const std::string v = g->TextMatrix(row, 1);
    const auto ask = [](const char* text) {
      return nv::platform::msg_box(text, "Norvanta Message...", NV_MB_YESNO | NV_MB_QUESTION) == NV_ID_YES;
    };
    if (nv::shell::Text_To_Num(v) != 0) {
      if (ask("Remove From Associated Group...")) {
        // The ID is remembered before the cell is zeroed, since the cell was its only source here.
        // With 12 in the cell, "Yes" leaves "0", and the next click offers to put 12 back.
        ps.Panel_Removed_Group_ID = nv::shell::Text_To_Whole(v);
        g->setTextMatrix(row, 1, "0");
        arm_button();
      }
    } else if (ps.Panel_Removed_Group_ID != 0) {
      if (ask("Restore Group ID...")) {
        g->setTextMatrix(row, 1, std::to_string(ps.Panel_Removed_Group_ID));
        arm_button();
      }
    }
  } else if (code == -5) {
    nv::platform::set_clipboard_text("");
    nv::platform::set_clipboard_text(nv::shell::Buffer_To_Text(g->TextMatrix(row, 1)));
  }
}

}  // namespace

// True for rows the builder hid, not for rows that are merely folded away; both have height 0, so
// the height cannot tell them apart.
bool Grd_Row_Builder_Hidden(int32_t row) {
  FlexGrid* g = panel_grid();
  return g && (g->RowFlags(row) & kBuilderHidden) != 0;
}

// Decides what a click means, and the first test that fits wins: favourite result, group header,
// action row, then value cell. restore_layout also calls it, with column 0, to fold and unfold
// groups.
void Grd_Click_Row(int16_t row, int16_t col) {
  FlexGrid* g = panel_grid();
  if (!g || row < 0 || row >= g->Rows()) return;
  // The clicked cell is the grid's current cell, as a mouse click makes it.
  g->setRow(row);
  g->setCol(std::clamp<int16_t>(col, 0, 1));
  const int16_t code = int16_t(g->RowData(row));
  // 1. A favourite result jumps to its item.
  if (panel_page() == 98 && col == 1 && code >= 1 && code <= panel_seams().Favorite_Slot_Count()) {
    int16_t kind = 0;
    int32_t id = 0;
    // When the ID no longer leads to a record, the click falls through and is treated like one on
    // an ordinary row.
    panel_seams().Favorite_Slot(code, kind, id);
    if (kind == 2) {
      if (const int32_t r = FindNodeByID(id); r > 0) {
        call_method("CMD_Find_Node", {4, double(r)}, "");
        return;
      }
    } else if (kind == 3) {
      if (const int32_t r = FindPipeByID(id); r > 0) {
        call_method("CMD_Find_Pipe", {4, double(r)});
        return;
      }
    }
  }
  // 2. A group header folds or unfolds.
  if (starts(g->TextMatrix(row, 0), "[")) {
    // Tested before colour and column, so a header reacts in either column and never reaches the
    // action or value steps.
    toggle_group(g, row);
    return;
  }
  const int32_t colour = g->cell_back_color(row, std::clamp<int16_t>(col, 0, 1));
  // 3. An action row.
  if (colour == kActionColour) {
    // -1 is the delete mode started by action 496: the clicked action is deleted instead of run.
    if (panel_state().Panel_Edit_State == -1) {
      Grd_Delete_Action(row);
      return;
    }
    // Action rows may store their number raised by 10000 to keep it apart from field codes: 10432
    // runs action 432, while 432 runs as it stands.
    const int32_t stored = g->RowData(row);
    run_action(row, int16_t(stored > 10000 ? stored - 10000 : stored));
    return;
  }
  // 4. Values only.
  if (col != 1) return;
  int16_t r = row;
  switch (code) {
    case 48:
    case 343:
    case 440: {
      const char* key = code == 48 ? "PIPE_COLOR" : code == 343 ? "NODE_COLOR" : "CUST_COLOR";
      // A colour row belongs to the row above it; its editor opens when that row's text is found
      // in the matching list.
      if (row > 0 && nv::lists::List_Text_To_Code(key, g->TextMatrix(row - 1, 1)) >= 0) Grd_Edit_Color(row);
      return;
    }
    case 80:
      Grd_Add_Fitting_Row();
      return;
    case 81:
    case 82: {
      int32_t rec = code == 81 ? panel_state().Panel_From_Node : panel_state().Panel_To_Node;
      int16_t kind = 2;
      Show_Item_In_Data_Panel(rec, kind, 1, 0, "", 0);
      return;
    }
    case 351:
    case 352:
    case 353:
    case 354:
    case 355:
    case 356: {
      // Codes 351 to 356 map to entries 1 to 6 of the connected pipes; entry 0 is not reached from
      // here.
      int32_t rec = panel_state().Panel_Connected_Pipes[size_t(code - 350)];
      int16_t kind = 3;
      Show_Item_In_Data_Panel(rec, kind, 1, 0, "", 0);
      return;
    }
    case 608:
    case 711:
      Grd_Edit_Color(row);
      return;
    case -10016: {
      // The new row is added from the position before the clicked one, and `r` follows it, so the
      // colour test below looks at the added row. Its code -10017 leads open_editor to the
      // FITTING_1 field.
      int16_t n = int16_t(row - 1);
      Grd_Add_Row(n, "Attached Fitting", "", -10017, 6, kStyleEdit);
      r = n;
      break;
    }
    default:
      break;
  }
  // 5. By the value cell's colour.
  const int32_t value_colour = g->cell_back_color(r, 1);
  if (value_colour == kWindowColour)
    open_editor(r, int16_t(g->RowData(r)));
  else if (value_colour == kReadOnlyColour)
    read_only_click(g, r, int16_t(g->RowData(r)));
}

// Deletes the favourite action shown in `row`, after asking. Grid rows and Favorite_Actions must
// stand in the same order, since the entry is worked out from the row's distance to the undo row.
void Grd_Delete_Action(int16_t row) {
  if (row == 0) {
    nv::platform::msg_box("Select The Action To Be Deleted...", "Norvanta Message...", NV_MB_OK);
    return;
  }
  // Delete mode ends here, before the row is checked, so a click on an action that is not a
  // favourite, or a "No", ends it as well.
  panel_state().Panel_Edit_State = 0;
  FlexGrid* g = panel_grid();
  if (!g) return;
  // Favourites stand strictly between the rows coded 10220 and 10497; if either is missing,
  // nothing is deleted.
  const int16_t undo = Grd_Row_Of_Code(int16_t(220 + 10000));
  const int16_t add = Grd_Row_Of_Code(int16_t(497 + 10000));
  if (undo < 0 || add < 0 || row <= undo || row >= add) return;
  auto& sg = nv::shell::settings_globals();
  // Entries count from 1: with the undo row at 40, row 42 is entry 2.
  const int k = row - undo;
  if (k < 1 || k > sg.Favorite_Count) return;
  const std::string q = "Really Delete Action - " + sg.Favorite_Actions[size_t(k)].caption + "...";
  if (nv::platform::msg_box(q, "Norvanta Message...", NV_MB_YESNO | NV_MB_QUESTION | NV_MB_DEFBUTTON2) !=
      NV_ID_YES)
    return;
  for (int i = k; i < sg.Favorite_Count; ++i)
    sg.Favorite_Actions[size_t(i)] = sg.Favorite_Actions[size_t(i + 1)];
  // With four actions and entry 2 deleted, 3 and 4 have moved down to 2 and 3, and the stale copy
  // in 4 is emptied before the count drops.
  sg.Favorite_Actions[size_t(sg.Favorite_Count)] = {};
  --sg.Favorite_Count;
  // Removing the grid row keeps the distance to the undo row valid for the next deletion.
  g->RemoveItem(row);
}

// Reads what save_layout writes: group count, top row number, top row code, a code and fold flag
// for each group, then the caption share. `out` is left untouched when the result is false.
bool parse_panel_layout(std::string_view text, PanelLayout& out) {
  // The numbers of the file, separated by blanks or line ends.
  std::vector<double> v;
  size_t i = 0;
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (i < text.size()) {
    while (i < text.size() && blank(text[i])) ++i;
    size_t e = i;
    while (e < text.size() && !blank(text[e])) ++e;
    if (e > i) {
      double x = 0;
      // One word that is not a finite number rejects the whole text, since the values are known by
      // position alone.
      if (!nv::platform::parse_double(text.substr(i, e - i), x) || !std::isfinite(x)) return false;
      v.push_back(x);
    }
    i = e;
  }
  // A file that is not a page's layout (cut short, a count no page has)
  // leaves the page as built.
  if (v.size() < 3) return false;
  const double count = v[0];
  // Checked while still a double, so the conversion to size_t below cannot go out of range.
  if (count < 0 || count > 1000 || count != std::floor(count)) return false;
  const size_t n = size_t(count);
  // Two groups need 3 + 4 = 7 numbers; an eighth is the share, which may be absent.
  if (v.size() < 3 + 2 * n) return false;
  out = PanelLayout{};
  // The code in v[2] is used rather than the row number in v[1], because rows may shift between
  // visits. A code too large for int32_t becomes 0 instead of an undefined conversion.
  out.top_code = v[2] >= INT32_MIN && v[2] <= INT32_MAX ? int32_t(v[2]) : 0;
  for (size_t k = 0; k < n; ++k) {
    // Pairs start at v[3], so the second group is v[5] and v[6]. Codes from -32768 up to but not
    // including -10000 are kept; others are skipped without rejecting the file.
    const double code = v[3 + 2 * k];
    // Only group codes are layout entries.
    if (code >= -10000 || code < -32768 || code != std::floor(code)) continue;
    out.groups.emplace_back(int32_t(code), v[4 + 2 * k] == 1);
  }
  // A missing share, or one not strictly between 0 and 1, falls back to an even split.
  const double share = v.size() > 3 + 2 * n ? v[3 + 2 * n] : 0.5;
  out.share = share > 0 && share < 1 ? share : 0.5;
  return true;
}

std::string panel_layout_path(int16_t page) {
  // The folder is joined without a separator, so Settings_Folder has to end in one. Page 3 gives
  // "gdi_grd_3.ini" there.
  return nv::shell::settings_globals().Settings_Folder + "gdi_grd_" + std::to_string(page) + ".ini";
}

namespace {

// A grid with nothing below its fixed rows is left alone, as there is no row to make current.
void show_top(FlexGrid* g) {
  if (g->Rows() > g->FixedRows()) {
    g->setRow(g->FixedRows());
    g->setTopRow(g->FixedRows());
  }
}

// Writes the page's layout in the order parse_panel_layout expects; a change to one needs the same
// change in the other.
void save_layout(FlexGrid* g, int16_t page) {
  const std::string path = panel_layout_path(page);
  // Headers are gathered first because their count opens the file.
  std::vector<int32_t> headers;
  for (int32_t r = 0; r < g->Rows(); ++r)
    if (is_header_caption(g->TextMatrix(r, 0))) headers.push_back(r);
  // Numbers as the old runtime printed them: a sign place and a blank after.
  const auto number = [](double v) { return nv::platform::print_form(v) + " "; };
  nv::platform::VbTextWriter f;
  if (!nv::model::Side_File_Opened(f, path)) return;
  const int32_t top = g->Rows() > 0 ? g->TopRow() : 0;
  f.print_line(number(double(headers.size())));
  f.print_line(number(top));
  f.print_line(number(g->RowData(top)));
  for (int32_t r : headers) {
    f.print_line(number(g->RowData(r)));
    // 1 stands for an unfolded group, the value the parser compares with.
    f.print_line(number(starts(g->TextMatrix(r, 0), "[-") ? 1 : 0));
  }
  // The page's own share, not the width its captions widened it to.
  f.print_line(number(panel_state().Panel_Caption_Share));
  nv::model::Side_File_Closed(f);
}

// Without a usable file the function returns early and the page keeps its groups, top row and
// caption share as built.
void restore_layout(FlexGrid* g, int16_t page) {
  const std::string path = panel_layout_path(page);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return;
  nv::platform::VbTextReader f(path);
  std::string text, line;
  while (f.line_input(line)) text += line + "\n";
  PanelLayout layout;
  if (!parse_panel_layout(text, layout)) return;
  for (const auto& [code, unfolded] : layout.groups)
    for (int32_t r = 0; r < g->Rows(); ++r) {
      if (g->RowData(r) != code) continue;
      const std::string c = g->TextMatrix(r, 0);
      // The code alone is not enough: the caption must also carry a fold marker, or the click
      // below could set off something other than folding.
      if (!is_header_caption(c)) continue;
      // A click turns the group from what it shows to what was saved.
      if (starts(c, "[-") != unfolded) Grd_Click_Row(int16_t(r), 0);
    }
  // The top row is set after the folding, which changes heights and moves the current cell. The
  // first row with the saved code wins; if there is none, the first row below the fixed ones is
  // used.
  int32_t top = g->FixedRows();
  for (int32_t r = 1; r < g->Rows(); ++r)
    if (g->RowData(r) == layout.top_code) {
      top = r;
      break;
    }
  if (top < g->Rows()) g->setTopRow(top);
  panel_state().Panel_Caption_Share = layout.share;
}

}  // namespace

// Mode 0 saves the page's layout and empties the grid; any other mode restores it. The file name
// comes from panel_page(), so saving has to happen while that still names the page being left.
void Grd_Layout_IO(int16_t mode) {
  FlexGrid* g = panel_grid();
  const int16_t page = panel_page();
  if (!g || page < 0) return;
  if (mode == 0) {
    // Saving must come before clearing, since the fold states and the top row are read from the
    // grid itself.
    save_layout(g, page);
    panel_clear_grid();
  } else {
    // Rows were added one at a time with the cursor on each: a page opens
    // at its top unless its layout says otherwise.
    show_top(g);
    restore_layout(g, page);
    // Fitting comes last, once captions, folding and the caption share are in place.
    Grd_Fit_Columns();
  }
}

// Prints the page as it is unfolded on screen, one document per copy. Rows with height 0, colour
// rows and the actions group are left out.
void Grd_Print_Panel() {
  PanelSeams& s = panel_seams();
  if (!s.SetPrintShort()) return;
  FlexGrid* g = panel_grid();
  GDI* w = gdi();
  if (!g || !w) return;
  const std::string title = w->GRD_HDR->currentText().toStdString();
  const int16_t copies = std::max<int16_t>(1, s.Report_Copies());
  for (int16_t copy = 0; copy < copies; ++copy) {
    std::unique_ptr<nv::platform::ReportPrinter> pr = s.Setup_Report_Printer();
    if (!pr) return;
    // A margin of 0.75 on each side: a page 8.5 wide and 11 high leaves 7 by 9.5, and the footer
    // starts at 10.25.
    const double x0 = 0.75, y0 = 0.75, W = pr->page_width() - 1.5, H = pr->page_height() - 1.5;
    int page = 1;
    pr->CurrentX = x0;
    pr->CurrentY = y0;
    const auto line = [&](const std::string& text, bool bold) {
      pr->setFontBold(bold);
      pr->CurrentX = x0;
      pr->Print(text);
    };
    const auto footer = [&] {
      const std::string f = "Page: " + std::to_string(page);
      pr->setFontBold(false);
      pr->CurrentX = x0 + W - pr->TextWidth(f);
      pr->CurrentY = y0 + H;
      pr->Print(f);
    };
    const auto row_line = [&](int32_t r) { return g->TextMatrix(r, 0) + ":  " + g->TextMatrix(r, 1); };
    // Called after a line is printed, so a page breaks once the position has reached the footer's
    // height. The new page repeats the title and row 0, so that a loose sheet still tells which
    // item it belongs to.
    const auto after_line = [&] {
      if (pr->CurrentY < y0 + H) return;
      footer();
      pr->NewPage();
      ++page;
      pr->CurrentY = y0;
      line(title + " - Continued...", true);
      line("", false);
      if (g->Rows() > 0) line(row_line(0), false);
      line("", false);
    };
    line(nv::shell::settings_globals().Current_Model, true);
    line("", true);
    line(title, true);
    for (int32_t r = 0; r < g->Rows(); ++r) {
      // Both builder-hidden rows and rows in folded groups have height 0, so this one test drops
      // them.
      if (g->RowHeight(r) == 0) continue;
      const int16_t code = int16_t(g->RowData(r));
      if (code == 48 || code == 80 || code == 343 || code == 440 || code == 608 || code == 711) continue;
      // Stops the loop rather than skipping a row, so nothing below the actions header is printed
      // either.
      if (code == kGrpActions) break;
      const std::string c = g->TextMatrix(r, 0);
      // Tested before the fold markers, so this header prints in plain type even when folded.
      // Three characters are cut: "[- Pipe" prints as "Pipe".
      if (code == -10015) {
        line(c.size() > 3 ? c.substr(3) : "", false);
      } else if (starts(c, "[+")) {
        continue;
      } else if (starts(c, "[-")) {
        line("", false);
        // The blank line may itself fill the page; checking here puts the header on the new page
        // instead of below the footer's position.
        after_line();
        line(c.size() > 3 ? c.substr(3) : "", true);
      } else {
        line(row_line(r), false);
      }
      after_line();
    }
    // after_line writes a footer only when it turns the page, so the last page gets its own here.
    footer();
    // A printer that refused the document, or a file not written whole,
    // is said, and no further copy is printed.
    try {
      pr->EndDoc();
    } catch (const nv::platform::PrintFault&) {
      nv::platform::msg_box("Printer Not Ready...", nv::shell::msg::kTitleError, NV_MB_CRITICAL);
      return;
    }
  }
}

}  // namespace nv::editor
