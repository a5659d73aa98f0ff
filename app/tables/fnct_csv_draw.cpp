// Placing a grid into the drawing as a table: a group of user texts (title,
// header, cells) and user-graphic lines (frame and rulings) at a corner and
// text height the user gives, or where an edited table stood.
#include <cmath>
#include <cstring>

#include "base/geometry_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "editing/undo_journal.h"
#include "editwin/edit_state.h"
#include "editwin/editor_state.h"
#include "editwin/prompt_wait.h"
#include "editwin/typed_point.h"
#include "editwin/view_settings.h"
#include "platform/qt/flex_grid.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"
#include "proptables/table_codes.h"
#include "proptables/table_messages.h"
#include "proptables/table_seams.h"
#include "store/nv10gdi.h"
#include "tables/fnct_csv_table.h"

namespace nv::tables {

namespace {

using nv::platform::msg_box;

// Holds Cmd_Active at 1 while Make_Gtx_Table runs. The destructor runs on its early returns too,
// so a cancelled placement also ends with Cmd_Active and Running_Cmd at 0; ask_corner_and_height
// relies on this, as it leaves Running_Cmd at 999 when aborted.
struct ActiveScope {
  ActiveScope() { nv::editor::Cmd_Active() = 1; }
  ~ActiveScope() {
    nv::editor::Cmd_Active() = 0;
    nv::editor::command_state().Running_Cmd = 0;
  }
};

// Returns the number of a text record's field; the buffer is only there for the call, and any text
// put in it is dropped.
double gtx(int32_t r, int32_t code) {
  char buf[4097] = {};
  return GetGtxVal(r, buf, code);
}

// The corner and the text height from the user; false when aborted.
bool ask_corner_and_height(double& xc, double& yc, double& h, int32_t texts) {
  auto& w = nv::editor::wait_state();
  auto& result = nv::shell::settings_globals().Dialog_Result;
  nv::editor::command_state().Running_Cmd = 999;
  nv::editor::ClickPoint corner_click;
  while (true) {
    nv::editor::edit_prompt("Select Location For Upper-Left Corner...", "");
    if (nv::editor::GDI_Mouse_Wait(0, 1, 1, 1, 0) != 0) return false;
    // The height prompt below reads its own click from the same Click_Point, so the corner's click
    // is copied here to measure the distance from.
    corner_click = w.Click_Point;
    double x = 0, y = 0;
    float z = 0;
    int16_t retry = 0;
    nv::editor::Parse_Typed_Point(x, y, z, retry, 0, 0, 0);
    // A point that could not be taken asks for the corner again, before Entered_Point or the
    // caller's values change.
    if (retry != 0) continue;
    w.Entered_Point = {x, y, z};
    xc = x;
    yc = y;
    break;
  }
  std::string unit;
  // The height offered is that of the last text record when the drawing has texts, otherwise the
  // seam's default, or 1 when that seam is not set.
  const double proposed = texts > 0
                              ? gtx(texts, 603)
                              : (table_seams().Default_Text_Height ? table_seams().Default_Text_Height() : 1);
  const double proposed_length = nv::shell::Coord_To_Length_Units(static_cast<float>(proposed), unit, yc);
  while (true) {
    nv::editor::edit_number_prompt("Text Height, " + nv::shell::model_values().Length_Units,
                            format_single(static_cast<float>(proposed_length)));
    w.Band_Anchor = {xc, yc, 0};
    if (nv::editor::GDI_Mouse_Wait(1, 1, 0, 1, 0) != 0) return false;
    // A click gives the height as its distance from the corner click: 3 across and 4 down make 5.
    // Any other answer is read as a number in length units and converted back to drawing units.
    if (w.Click_State == 1) {
      h = std::hypot(w.Click_Point.X - corner_click.X, w.Click_Point.Y - corner_click.Y);
    } else {
      const double typed = nv::shell::Answer_Number(nv::editor::edit_entry_text());
      h = nv::shell::Length_To_Coord_Units(static_cast<float>(typed), unit, yc);
    }
    nv::editor::GDI_Clear_CMD_Line();
    // A second click on the corner itself gives 0, which is asked again like a negative number, so
    // the caller gets a height above 0 or false.
    if (h > 0) break;
    msg_box("Invalid Text Size - Try Again...", msg::kTitleError, NV_MB_CRITICAL);
  }
  nv::editor::command_state().Running_Cmd = 0;
  result = 0;
  return true;
}

}  // namespace

// Record 0 of the texts and of the graphics is the template: the fields a whole table shares are
// set there once and copied into each new record. The questions and refusals come before the first
// new record, and one new_step goes through all undo saves and group deletions.
void Make_Gtx_Table(int16_t mode, int32_t first_text_record, int16_t repaint, int16_t facility, int16_t kind,
                    const std::string& title, nv::platform::FlexGrid& grid) {
  ActiveScope active;
  auto& s = table_seams();
  auto& result = nv::shell::settings_globals().Dialog_Result;
  result = 0;
  const int32_t texts = static_cast<int32_t>(gtx(0, 615));
  const int32_t graphics = static_cast<int32_t>(GetUgdVal(0, 726));
  // The visible columns and the rows.
  const int32_t rows = grid.Rows();
  std::vector<int32_t> cols;
  // Fixed columns and columns of width 0 are left out, so cols maps a table column to its grid
  // column.
  for (int32_t c = grid.FixedCols(); c < grid.Cols(); ++c)
    if (grid.ColWidth(c) != 0) cols.push_back(c);
  const int32_t j = static_cast<int32_t>(cols.size());
  // Room for every record first: a placement that cannot have it changes
  // nothing (the old table of an edit is not deleted yet).
  if (ReallocTXY(texts + rows * j + 11) < 0 || ReallocUgd(graphics + j + rows + 7) < 0) {
    msg_box("Not Enough Memory To Add The Table To The Drawing...", msg::kTitleError, NV_MB_CRITICAL);
    result = -1;
    return;
  }
  int16_t new_step = 1;
  double xc = 0, yc = 0, h = 0;
  int32_t older_group = 0;
  int32_t older_answer = 0;
  if (mode == kOpenDrawingTable) {
    const int32_t t = first_text_record;
    // All that is wanted from the old record is read before CMD_Del_Group removes its group.
    const double x = gtx(t, 617), y = gtx(t, 618);
    h = gtx(t, 603);
    facility = static_cast<int16_t>(gtx(t, 609));
    const int32_t group = static_cast<int32_t>(gtx(t, 610));
    nv::editor::wait_state().Entered_Point = {x, y, static_cast<float>(gtx(t, 619))};
    xc = x;
    // Undoes the step down to the title made below, so an edited table comes back at the same
    // place: with h 10 and the old text at 100, yc is 118, p is 18 and title_y is 100 again.
    yc = y + 1.8 * h;
    if (s.CMD_Del_Group) s.CMD_Del_Group(group, new_step, 1);
  } else {
    if (kind == kBillOfMaterials || kind == kLoadSummary) {
      int16_t found_kind = kind;
      const int32_t rec = FindFirstGrpType(&found_kind);
      if (rec > 0) {
        // found_kind is passed by address and tells which record was found: 9 means a text record,
        // anything else a graphic, and each keeps its group in a field of its own.
        older_group = static_cast<int32_t>(found_kind == 9 ? gtx(rec, 610) : GetUgdVal(rec, 714));
        // Asked now but acted on after the new table is drawn, so Cancel here, or an abort at the
        // later prompts, leaves the older table alone.
        older_answer =
            msg_box("An Existing Table Of A Similar Type Was Found - Delete It After Adding The New Table...",
                    msg::kTitleWarning, NV_MB_QUESTION | NV_MB_YESNOCANCEL | NV_MB_DEFBUTTON2);
        if (older_answer == NV_ID_CANCEL) {
          result = -1;
          return;
        }
      }
    }
  }
  nv::editor::Set_View_Setting(28, 1);
  nv::editor::Set_View_Setting(33, 1);
  if (mode != kOpenDrawingTable && !ask_corner_and_height(xc, yc, h, texts)) {
    result = -1;
    return;
  }
  const double p = 1.8 * h;
  const double twips_per_px = nv::platform::twips_per_pixel_x();
  std::vector<double> widths;
  // Grid widths become pixels and are scaled by a tenth of the text height: a 100 pixel column at
  // height 2 is 20 drawing units wide. The list runs parallel to cols.
  for (int32_t c : cols) widths.push_back(grid.ColWidth(c) / twips_per_px * h / 10);
  // The text template.
  if (s.Init_Gtx_Record) s.Init_Gtx_Record(0);
  const int32_t group = GetNextGrpId();
  SetGtxVal(0, 609, "", facility);
  SetGtxVal(0, 603, "", h);
  SetGtxVal(0, 623, "", 1);
  SetGtxVal(0, 610, "", group);
  SetGtxVal(0, 611, "", kind);
  SetGtxVal(0, 619, "", 0);
  SetGtxVal(0, 608, "", 0);
  SetGtxVal(0, 605, "", 1);
  int32_t rec = texts;
  auto add_text = [&](double x, double y, const std::string& text) {
    rec = GetNextGtxCnt();
    if (s.Init_Gtx_Record) s.Init_Gtx_Record(rec);
    // The copy brings the template's fields, so the record's own place and text have to be set
    // after it.
    CopyGtx(0, rec);
    nv::editor::Undo_Save_Gtx(rec, new_step, 1);
    SetGtxVal(rec, 617, "", x);
    SetGtxVal(rec, 618, "", y);
    SetGtxVal(rec, 601, nv::shell::Buffer_To_Text(text).c_str(), 0);
  };
  const double title_y = yc - p;
  add_text(xc, title_y, title);
  for (int32_t r = 0; r < rows; ++r) {
    const double y = title_y - (r + 1) * p;
    // Changing the template affects only records copied later: the title and row 0 carry 1 in
    // field 605, the rows from 1 on carry 0.
    if (r == 1) SetGtxVal(0, 605, "", 0);
    double x = xc;
    for (int32_t k = 0; k < j; ++k) {
      add_text(x, y, grid.TextMatrix(r, cols[k]));
      x += widths[k];
    }
  }
  SetGtxVal(0, 615, "", rec);
  // The line template.
  if (mode != kOpenDrawingTable && s.Init_Ugd_Record) s.Init_Ugd_Record(0);
  SetUgdVal(0, 713, facility);
  SetUgdVal(0, 714, group);
  SetUgdVal(0, 715, kind);
  SetUgdVal(0, 711, 0);
  SetUgdVal(0, 720, 1);
  SetUgdVal(0, 702, 4);
  SetUgdVal(0, 709, 0);
  SetUgdVal(0, 710, 1);
  SetUgdVal(0, 705, 0.2 * p);
  SetUgdVal(0, 708, 0.8 * p);
  const double left = xc - 0.2 * p;
  double right = left;
  for (double w : widths) right += w;
  auto line_y = [&](int32_t i) { return yc - 0.2 * p - i * p; };
  int32_t g = graphics;
  auto add_line = [&](double x1, double y1, double x2, double y2, int16_t width) {
    g = GetNextUgdCnt();
    nv::editor::Undo_Save_Ugd(g, new_step, 4, 1, 0);
    CopyUgd(0, g);
    SetUgdVal(g, 712, width);
    SetUgdVal(g, 701, GetNextUgdId());
    SetUgdVal(g, 703, x1);
    SetUgdVal(g, 704, y1);
    SetUgdVal(g, 706, x2);
    SetUgdVal(g, 707, y2);
  };
  // Draws rows + 2 lines; those around the title and row 0, and the bottom one, have width 2.
  for (int32_t i = 0; i <= rows + 1; ++i)
    add_line(left, line_y(i), right, line_y(i), i <= 2 || i == rows + 1 ? 2 : 1);
  const double bottom = line_y(rows + 1);
  add_line(left, line_y(0), left, bottom, 2);
  add_line(left, line_y(1), left, bottom, 1);
  double x = left;
  for (int32_t k = 3; k <= j + 1; ++k) {
    x += widths[k - 3];
    add_line(x, line_y(1), x, bottom, 1);
  }
  add_line(right, line_y(0), right, bottom, 2);
  nv::editor::Extend_Model_Extents(left, line_y(0));
  nv::editor::Extend_Model_Extents(right, bottom);
  SetUgdVal(0, 726, g);
  // On No the older group is kept but loses its kind, so it no longer counts as a table of the new
  // one's kind.
  if (older_group != 0) {
    if (older_answer == NV_ID_YES) {
      if (s.CMD_Del_Group) s.CMD_Del_Group(older_group, new_step, 1);
    } else {
      ChangeGrpType(older_group, kTextTable, 0);
      msg_box("The Existing Table Was Changed To A User Text Table...", msg::kTitleMessage,
              NV_MB_INFORMATION);
    }
  }
  if (repaint != 0 && s.Paint_Image) s.Paint_Image(0, 0);
  result = 0;
}

}  // namespace nv::tables
