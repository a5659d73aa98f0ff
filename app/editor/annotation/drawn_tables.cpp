/*
 * Draws two kinds of table from user texts and line graphics: a text grid with title and header
 * cells, and a legend of the symbol styles in use. Each command asks for a corner, sizes and
 * counts in turn, and a cancel at any prompt ends it before a record is made. A TableWriter then
 * reserves room for every text and graphic at once and writes them under one group ID. The
 * positions all derive from the corner, with Y falling down the table, and the reserved counts
 * must match what the drawing loops write.
 */
#include "editor/annotation/drawn_tables.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/geometry_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "editing/annotation_records.h"
#include "editing/command_support.h"
#include "editing/edit_nodes.h"
#include "editing/group_protection.h"
#include "editing/undo_journal.h"
#include "editor/annotation/annotation_support.h"
#include "editor/annotation/gtx_place.h"
#include "editwin/edit_state.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/prompt_wait.h"
#include "editwin/store_counts.h"
#include "editwin/view_settings.h"
#include "lists/enumerations.h"
#include "platform/desktop_hooks.h"
#include "proptables/table_codes.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

// Every way out of a table command passes here, after a cancel, a failure or a finished table, so
// the active flag set to 2 at the start always returns to 0.
void end_command() {
  GDI_Clear_CMD_Line();
  command_state().Multi_Pick_Loop = 0;
  Cmd_Active() = 0;
}

std::string typed() { return edit_entry_line(); }

// The corner; false after a cancel.
bool ask_corner(const std::string& prompt, double& x, double& y) {
  for (;;) {
    edit_prompt(prompt);
    if (GDI_Mouse_Wait(0, 2, 0, 1, 0) != 0 || dialog_result_ref() != 0) return false;
    float z = 0;
    const int r = Resolve_Point(x, y, z);
    if (r < 0) return false;
    if (r == 0) break;
  }
  // ask_length measures clicked lengths from this anchor, so the corner has to be asked first.
  wait_state().Band_Anchor = Point3{x, y, 0};
  return true;
}

// A length above 0 in coordinate units; false after a cancel.
bool ask_length(const std::string& caption, double shown_coord, const std::string& error, double& out) {
  WaitState& w = wait_state();
  std::string units = nv::shell::model_values().Length_Units;
  const std::string shown = nv::tables::format_number(
      nv::shell::Coord_To_Length_Units(float(shown_coord), units, view_latitude()), nv::shell::Get_Num_Format(2));
  for (;;) {
    edit_number_prompt(caption + units, shown);
    if (GDI_Mouse_Wait(1, 2, 0, 1, 0) != 0 || dialog_result_ref() != 0) return false;
    double v = 0;
    // A click gives the distance from the corner, with both Y values put through web_y; a typed
    // answer is converted from the model's length units instead. Either way the result is in
    // coordinate units.
    if (w.Click_State == 1) {
      v = nv::shell::Point_Distance(w.Band_Anchor.X, web_y(w.Band_Anchor.Y), w.Click_Point.X,
                                    web_y(w.Click_Point.Y));
    } else {
      v = nv::shell::Length_To_Coord_Units(float(nv::shell::Answer_Number(typed())), units, view_latitude());
    }
    if (v > 0) {
      out = v;
      return true;
    }
    ask(error, kTitleError, NV_MB_OK | NV_MB_CRITICAL);
  }
}

// A count from 1 to `most`; false after a cancel.
bool ask_count(const std::string& caption, const std::string& error, int32_t most, int32_t& out) {
  for (;;) {
    edit_number_prompt(caption, "1");
    if (GDI_Mouse_Wait(0, 0, 0, 1, 0) != 0 || dialog_result_ref() != 0) return false;
    // Rounding comes before the range test: 2.5 counts as 3, while 0.4 becomes 0 and is refused.
    const double v = std::round(nv::shell::Answer_Number(typed()));
    if (v >= 1 && v <= most) {
      out = int32_t(v);
      return true;
    }
    ask(v > most ? "The Table Would Be Too Large - Use Fewer Rows Or Columns..." : error, kTitleError,
        NV_MB_OK | NV_MB_CRITICAL);
  }
}

// Writes the records of one table group, every one journalled as added in
// one undo step.
class TableWriter {
 public:
  TableWriter(int32_t texts, int32_t graphics, int32_t group_type)
      : type_(group_type), facility_(default_code(9)) {
    // Both arrays get their full room here because text() and graphic() take records without
    // checking. When the texts cannot grow, the graphics are not tried, and no group ID is used
    // up.
    ok_ = Gtx_Array_Resize()(gtx_count() + texts) >= 1 && ReallocUgd(ugd_count() + graphics) >= 1;
    if (!ok_) show_error("Error Creating User Text Array...");
    if (ok_) group_ = GetNextGrpId();
  }
  bool ok() const { return ok_; }
  void text(double x, double y, double h, const std::string& value, int16_t bold) {
    const int32_t t = GetNextGtxCnt();
    Init_Gtx_Record(t);
    set_gtx_field(t, 609, facility_);
    set_gtx_field(t, 603, h);
    set_gtx_field(t, 608, 0);
    set_gtx_field(t, 610, group_);
    set_gtx_field(t, 611, type_);
    set_gtx_field(t, 605, bold);
    set_gtx_field(t, 617, x);
    set_gtx_field(t, 618, y);
    SetGtxVal(t, 601, value.c_str(), 0);
    Undo_Save_Gtx(t, step_, 1);
    Extend_Model_Extents(x, y);
  }
  int32_t graphic(int16_t graphic_type, double x1, double y1, double x2, double y2, double size) {
    const int32_t g = GetNextUgdCnt();
    Init_Ugd_Record(g);
    SetUgdVal(g, 713, facility_);
    SetUgdVal(g, 714, group_);
    SetUgdVal(g, 715, type_);
    SetUgdVal(g, 711, 0);
    SetUgdVal(g, 720, 1);
    SetUgdVal(g, 702, graphic_type);
    SetUgdVal(g, 709, 0);
    SetUgdVal(g, 710, 1);
    // Each graphic gets its own ID, so the lines of a table stay separate lines and only the group
    // ties them together.
    SetUgdVal(g, 701, GetNextUgdId());
    SetUgdVal(g, 712, size);
    SetUgdVal(g, 703, x1);
    SetUgdVal(g, 704, y1);
    SetUgdVal(g, 706, x2);
    SetUgdVal(g, 707, y2);
    Undo_Save_Ugd(g, step_, graphic_type, 1, 0);
    return g;
  }
  void line(double x1, double y1, double x2, double y2, double width) { graphic(4, x1, y1, x2, y2, width); }
  // The first frame line keeps the frame's offset from the title text.
  void offsets(int32_t first_line, double dx, double dy) {
    SetUgdVal(first_line, 705, dx);
    SetUgdVal(first_line, 708, dy);
  }
  // Read this before the first frame line is written; it is the record number that line will get.
  int32_t next_graphic() const { return ugd_count() + 1; }

 private:
  int32_t type_, facility_, group_ = 0;
  int16_t step_ = 1;
  bool ok_ = false;
};

double fifth_of_view_width() {
  const ViewExtents& e = view_state().View_Extents[size_t(current_view())];
  return std::round((e.Right - e.Left) / 5);
}

void finish(int16_t redraw) {
  if (redraw != 0) Paint_Image(1, 0);
  end_command();
}

}  // namespace

void CMD_Add_Table_Text(int16_t redraw) {
  Cmd_Active() = 2;
  Set_View_Setting(28, -1);
  Set_View_Setting(33, -1);
  double x0 = 0, y0 = 0, width = 0, h = 0;
  int32_t rows = 0, columns = 0;
  if (!ask_corner("User Table Location (Upper-Left Corner)", x0, y0)) return end_command();
  if (!ask_length("User Table Width, ", fifth_of_view_width(), "Invalid User Table Width - Try Again...", width))
    return end_command();
  if (!ask_length("Text Height, ", Default_Text_Height(0), "Invalid Text Size - Try Again...", h))
    return end_command();
  // Both counts within what one table's texts may number.
  if (!ask_count("Number Of Rows", "Invalid Row Count - Try Again...", int32_t(kMaxTableCells - 1), rows))
    return end_command();
  if (!ask_count("Number Of Columns", "Invalid Column Count - Try Again...",
                 int32_t(std::min<int64_t>(32767, kMaxTableCells / (rows + 1))), columns))
    return end_command();
  // Title plus header and body cells, then horizontal and vertical lines. For 2 rows and 3 columns
  // that is 1 + 3 * 3 = 10 texts and 5 + 4 = 9 lines. A change to the loops below must change
  // these counts too.
  TableWriter w(1 + (rows + 1) * columns, (rows + 3) + (columns + 1), kGrpTextTable);
  if (!w.ok()) return end_command();
  // Rows stand 1.8 text heights apart. With a height of 10, `l` is 18, so the title is at y0 - 18,
  // the headers at y0 - 36 and the first body row at y0 - 54.
  const double l = 1.8 * h, cw = width / columns;
  w.text(x0, y0 - l, h, "Title...", 1);
  for (int32_t j = 0; j < columns; ++j) w.text(x0 + j * cw, y0 - 2 * l, h, "H" + std::to_string(j), 1);
  for (int32_t k = 1; k <= rows; ++k)
    for (int32_t j = 0; j < columns; ++j)
      w.text(x0 + j * cw, y0 - (k + 2) * l, h, "R" + std::to_string(k) + "C" + std::to_string(j), 0);
  // The frame starts 0.2 of a row left of and below the corner, which puts each text between two
  // lines: with `l` 18 the header at y0 - 36 lies between y0 - 21.6 and y0 - 39.6.
  const double xl = x0 - 0.2 * l, top = y0 - 0.2 * l, under_title = top - l, bottom = top - (rows + 2) * l;
  const int32_t first = w.next_graphic();
  for (int32_t i = 0; i <= rows + 2; ++i)
    w.line(xl, top - i * l, xl + width, top - i * l, i == 0 || i == 1 || i == rows + 2 ? 2 : 1);
  for (int32_t j = 0; j <= columns; ++j) {
    // Inner column lines start under the title, so the title has the whole width to itself.
    const bool outer = j == 0 || j == columns;
    w.line(xl + j * cw, outer ? top : under_title, xl + j * cw, bottom, outer ? 2 : 1);
  }
  // The first line starts 0.2 of a row left of the title text and 0.8 above it.
  w.offsets(first, 0.2 * l, 0.8 * l);
  finish(redraw);
}

void CMD_Add_Table_Sym(int16_t redraw) {
  Cmd_Active() = 2;
  Set_View_Setting(28, -1);
  Set_View_Setting(33, -1);
  double x0 = 0, y0 = 0, width = 0, t = 0, s = 0;
  int32_t columns = 0;
  if (!ask_corner("Symbol Legend Location (Upper-Left Corner)", x0, y0)) return end_command();
  if (!ask_length("Table Width, ", fifth_of_view_width(), "Invalid Table Width - Try Again...", width))
    return end_command();
  if (!ask_length("Text Height, ", Default_Text_Height(0), "Invalid Text Size - Try Again...", t))
    return end_command();
  if (!ask_length("User Graphic Symbol Size, ", t, "Invalid Text Size - Try Again...", s)) return end_command();
  if (!ask_count("Number Of Columns", "Invalid Column Count - Try Again...", 32767, columns)) return end_command();
  std::vector<int16_t> styles;
  // Collects each style of the live symbols once, in order of first appearance. This runs before
  // the writer adds the legend's own symbols.
  for (int32_t g = 1, n = ugd_count(); g <= n; ++g) {
    if (GetUgdDeleted(g) != 0 || GetUgdVal(g, 702) != 0) continue;
    const int16_t style = int16_t(GetUgdVal(g, 710));
    if (std::find(styles.begin(), styles.end(), style) == styles.end()) styles.push_back(style);
  }
  if (styles.empty()) {
    show_error("Symbol Legend Creation Failed - No User Symbols Were Found In The Model...");
    return end_command();
  }
  const int32_t n = int32_t(styles.size());
  // Entries fill column by column: 7 styles in 3 columns need 3 rows, and the seventh (m = 6)
  // lands in column 2, row 0.
  const int32_t rows = int32_t(CalcCeil(double(n) / columns));
  // `p` is the title's row height and `q` both the entry height and the width of the symbol cell.
  // Text 10 and symbol 12 give p = 18 and q = max(18, 24) = 24.
  const double p = 1.8 * t, q = std::max(p, 2 * s), u = width / columns, yr = y0 - 1.2 * p;
  // The graphics are rows + 2 horizontal lines, two verticals per column plus the closing right
  // edge, and one symbol per style.
  TableWriter w(1 + n, (rows + 2) + (2 * columns + 1) + n, kGrpSymbolTable);
  if (!w.ok()) return end_command();
  w.text(x0, y0 - p, t, "Symbol Legend...", 1);
  for (int32_t m = 0; m < n; ++m) {
    const int32_t k = m / rows, r = m % rows;
    // The text starts right of the symbol cell, lowered by half its height to centre it on the
    // row's middle.
    w.text(x0 + q + k * u, yr - (r + 0.5) * q - t / 2, t, nv::lists::Enum_Text_For_Code("SYM_TYPE", styles[size_t(m)]),
           0);
  }
  const double xl = x0 - 0.2 * q, top = y0 - 0.2 * p, bottom = yr - rows * q;
  const int32_t first = w.next_graphic();
  w.line(xl, top, xl + width, top, 2);
  w.line(xl, yr, xl + width, yr, 2);
  for (int32_t r = 1; r <= rows; ++r) w.line(xl, yr - r * q, xl + width, yr - r * q, r == rows ? 2 : 1);
  for (int32_t k = 0; k < columns; ++k) {
    w.line(xl + k * u, k == 0 ? top : yr, xl + k * u, bottom, k == 0 ? 2 : 1);
    w.line(xl + k * u + q, yr, xl + k * u + q, bottom, 1);
  }
  w.line(xl + width, top, xl + width, bottom, 2);
  w.offsets(first, 0.2 * q, 0.8 * p);
  for (int32_t m = 0; m < n; ++m) {
    const int16_t style = styles[size_t(m)];
    const int32_t k = m / rows, r = m % rows;
    const bool lower = style == 11 || style == -11 || style == 106;
    // The symbol is centred in its cell; the three styles singled out sit an eighth of the entry
    // height lower, 3 units when `q` is 24.
    const double cx = xl + q / 2 + k * u, cy = yr - (r + 0.5) * q - (lower ? q / 8 : 0);
    const int32_t g = w.graphic(0, cx, cy, 0, 0, s);
    // graphic() has filled fields 710 and 709 with its defaults of 1 and 0, so the style's own
    // values have to be set after it.
    SetUgdVal(g, 710, style);
    SetUgdVal(g, 709, style == 5 || style == -5 ? 90 : 0);
  }
  finish(redraw);
}

}  // namespace nv::editor
