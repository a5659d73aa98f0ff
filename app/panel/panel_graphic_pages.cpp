// The user graphic pages: a symbol, a line segment and an image, each with
// its style, position, group and actions, and the line page's row that
// follows the line style (arrowhead length, pattern spacing or nothing).
// The pages only read the store.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/geometry_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "editing/groups.h"
#include "editing/highlight.h"
#include "editing/panel_values.h"
#include "editwin/editor_state.h"
#include "editwin/view_settings.h"
#include "lists/code_conversions.h"
#include "panel/panel.h"
#include "platform/qt/flex_grid.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

double ug(int32_t r, int32_t code) { return GetUgdVal(r, code); }
std::string list(const char* key, double code) { return nv::lists::List_Code_To_Text(key, code); }

// The line-style row's value: field 709 of the shown line as a length.
std::string line_style_value(int32_t record) { return panel_length_text(ug(record, 709)); }

// Builds a page top to bottom. The member n is the index of the last row added: it starts at -1,
// so the first row lands at 0, and Grd_Add_Row moves it on. The page functions pass the same
// object along by reference, because a copy would lose the count that end_page needs.
struct PageRows {
  int16_t n = -1;
  void add(const std::string& caption, const std::string& value, int16_t code, int16_t indent,
           int32_t style) {
    Grd_Add_Row(n, caption, value, code, indent, style);
  }
  void value(const std::string& caption, const std::string& v, int16_t code, int32_t style) {
    add(caption, v, code, 3, style);
  }
  void header(const std::string& caption, int16_t code, int32_t style) {
    add(caption, caption, code, 0, style);
  }
  void action(const std::string& caption, int16_t command) {
    add(caption, caption, command, 0, kStyleAction);
  }
  // Grd_Set_Rows_Shown takes the row before the one it acts on, hence n - 1, and -1 hides where 1
  // shows. It must be called straight after the row it hides, before another add moves n.
  void hide_last() { Grd_Set_Rows_Shown(int16_t(n - 1), -1); }
};

// Steps shared by the three pages before their rows.
bool begin_page(int32_t record, int16_t page) {
  // With no grid there is nothing to fill, and the false result makes the page function return
  // before it reads the store.
  if (!panel_grid()) return false;
  panel_state().Panel_Removed_Group_ID = 0;
  // Opens the layout that end_page closes with Grd_Layout_IO(1). A page that returned between the
  // two would leave the pair unbalanced.
  Grd_Layout_IO(0);
  panel_clear_grid();
  int32_t r = record;
  // A record of zero or below highlights nothing, though the page is still selected and built.
  if (r > 0) Hilit_Ugd_On(r, 1);
  select_panel_page(page);
  return true;
}

// The record number goes into a row of code 719, which Grd_Line_Style_Row later reads back to find
// the shown line. That row has to stay on the page under that code.
void top_rows(PageRows& p, int32_t r) {
  p.add("Record Number", fmt_p(r, "0"), 719, 0, kStyleFixed);
  p.add("Internal ID Number", fmt_p(ug(r, 701), "0"), 0, 0, kStyleFixed);
  p.header("[-] Data Items...", kGrpHydraulic, kStyleEdit);
}

// Facility, group and group type; the facility row is read-only for the
// special table codes the page names.
void misc_rows(PageRows& p, int32_t r, bool read_only_30006) {
  p.header("[-] Miscellaneous Data Values...", kGrpMisc, 2);
  // Codes 30002 and 30003 lock the facility row on all three pages. Code 30006 locks it just for
  // the symbol page, the one caller that passes true. A group number of zero leaves out both group
  // rows.
  const int32_t f = int32_t(ug(r, 713));
  const bool fixed = f == 30002 || f == 30003 || (read_only_30006 && f == 30006);
  p.value("Facility Type", list("FACILITY", f), 713, fixed ? kStyleReadOnly : kStyleEdit);
  const int32_t group = int32_t(ug(r, 714));
  if (group != 0) {
    const int16_t type = int16_t(ug(r, 715));
    p.value("Part Of Group ID", fmt_p(group, "0"), 714, kStyleReadOnly);
    p.value("Group Type", list("GRP_TYPE", type), 715,
            Is_Group_Type_Editable(type) ? kStyleEdit : kStyleReadOnly);
  }
}

// Cuts the grid to the rows added: with the last row at index 24, n + 1 gives 25 rows. Call it
// last, since a row added later would lie outside that count.
void end_page(PageRows& p) {
  panel_grid()->setRows(p.n + 1);
  Grd_Layout_IO(1);
}

}  // namespace

// Length between two points in coordinate units. From (0, 0, 0) to (3, 4, 12) it gives 13, while
// in geographic units the same points give 5, because the height is left out.
double segment_length(double x1, double y1, float z1, double x2, double y2, float z2) {
  // In degrees a Z, which is a length, cannot join the plan distance.
  if (nv::shell::is_geographic_units(nv::shell::model_values().Coord_Units))
    return std::hypot(x2 - x1, y2 - y1);
  // The heights are widened before the subtraction, so the difference is taken in double like the
  // plan distances.
  const double dz = double(z2) - double(z1);
  return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1) + dz * dz);
}

void Grd_Show_UGD_Symbol(int32_t record) {
  if (!begin_page(record, 8)) return;
  const int32_t r = record;
  const auto& mv = nv::shell::model_values();
  PageRows p;
  top_rows(p, r);
  p.value("Symbol Style", list("SYM_TYPE", ug(r, 710)), 710, kStyleEdit);
  // One field holds both size and style: the sign picks the style (1, -1 or 0) and the magnitude
  // is the size. A stored -2.5 gives style -1 and is shown as the plain number 2.5, while a
  // positive size is shown as a length.
  const double size = ug(r, 712);
  p.value("Symbol Size Style", list("SYM_SIZE_STYLE", size > 0 ? 1 : size < 0 ? -1 : 0), 717, kStyleEdit);
  const std::string shown = size < 0 ? fmt_q(-size, 2) : panel_length_text(size);
  p.value("Symbol Size", shown, 712, kStyleEdit);
  // The test is on the displayed text, so a size whose text reads as zero hides its row as well as
  // an exact zero.
  if (nv::shell::Text_To_Num(shown) == 0) p.hide_last();
  p.value("Symbol Rotation, Deg", fmt_p(ug(r, 709), "0.000"), 709, kStyleEdit);
  // A colour row has no text. The colour number travels in the style argument, where other rows
  // pass an edit style. Facility 30006 gets no colour row at all.
  if (int32_t(ug(r, 713)) != 30006) p.value("Symbol Color", "", 711, int32_t(ug(r, 711)));
  p.value("X-Coordinate", Grd_Shown_Number(703, ug(r, 703), fmt_q(ug(r, 703), 32)), 703, kStyleEdit);
  p.value("Y-Coordinate", Grd_Shown_Number(704, ug(r, 704), fmt_q(ug(r, 704), 32)), 704, kStyleEdit);
  if (paint_state().Tab_Settings_Copy[20] != 0)
    p.value("Z-Coordinate", Grd_Shown_Number(705, ug(r, 705), plain(ug(r, 705))), 705, kStyleEdit);
  p.value("Coordinate Units", mv.Coord_Units, 0, kStyleReadOnly);
  misc_rows(p, r, true);
  if (Get_View_Setting(122) != 0) p.value("ISO Handling", list("ISO", ug(r, 720)), 720, kStyleEdit);
  p.header("[-] Actions - Select One...", kGrpActions, kStyleEdit);
  p.action("   Copy Selected User Graphic Symbol", 224);
  p.action("   Delete Selected User Graphic Symbol", 151);
  p.action("   Match User Graphic Symbol Properties", 187);
  p.action("   Move Selected User Graphic Symbol", 152);
  p.action("   Print Data List Values", 13);
  end_page(p);
}

void Grd_Show_UGD_Line(int32_t record) {
  if (!begin_page(record, 1)) return;
  const int32_t r = record;
  const auto& mv = nv::shell::model_values();
  PageRows p;
  top_rows(p, r);
  p.value("Line Style", list("LINE_TYPE", ug(r, 710)), 710, kStyleEdit);
  // Added blank on purpose: Grd_Line_Style_Row then gives this row its caption and value, or hides
  // it, by the line style. The call must follow at once, while p.n is still the index of this row.
  p.value("", "", 709, kStyleEdit);
  Grd_Line_Style_Row(p.n, float(ug(r, 710)), 709, line_style_value(r));
  p.value("Line Width", fmt_p(ug(r, 712), "0"), 712, kStyleEdit);
  p.value("Line Color", "", 711, int32_t(ug(r, 711)));
  p.value("X1-Coordinate", Grd_Shown_Number(703, ug(r, 703), fmt_q(ug(r, 703), 32)), 703, kStyleEdit);
  p.value("Y1-Coordinate", Grd_Shown_Number(704, ug(r, 704), fmt_q(ug(r, 704), 32)), 704, kStyleEdit);
  p.value("X2-Coordinate", Grd_Shown_Number(706, ug(r, 706), fmt_q(ug(r, 706), 32)), 706, kStyleEdit);
  p.value("Y2-Coordinate", Grd_Shown_Number(707, ug(r, 707), fmt_q(ug(r, 707), 32)), 707, kStyleEdit);
  p.value("Coordinate Units", mv.Coord_Units, 0, kStyleReadOnly);
  // Worked out from the two end points, with the heights in fields 705 and 708 narrowed to float
  // for segment_length. The total length below it is read from field 718 instead.
  const double length =
      segment_length(ug(r, 703), ug(r, 704), float(ug(r, 705)), ug(r, 706), ug(r, 707), float(ug(r, 708)));
  p.value("Segment Length", with_unit(fmt_q(length, 2), mv.Coord_Units), 0, kStyleReadOnly);
  p.value("Total Length", with_unit(fmt_q(ug(r, 718), 2), mv.Coord_Units), 0, kStyleReadOnly);
  misc_rows(p, r, false);
  p.header("[-] Actions - Select One...", kGrpActions, kStyleEdit);
  p.action("   Copy Selected User Graphic Line", 236);
  p.action("   Delete Selected User Graphic Line", 158);
  p.action("   Match User Graphic Line Properties", 186);
  p.action("   Move Selected User Graphic Line", 235);
  p.action("   Move End Of Selected User Graphic Line", 159);
  p.action("   Print Data List Values", 13);
  end_page(p);
}

void Grd_Show_UGD_Image(int32_t record) {
  if (!begin_page(record, 10)) return;
  const int32_t r = record;
  const auto& mv = nv::shell::model_values();
  PageRows p;
  top_rows(p, r);
  // The buffer starts zeroed and has one byte more than the 256 that strnlen may scan, so a name
  // that fills it still ends inside it.
  char name[257] = {};
  GetImgVal(int32_t(ug(r, 725)), name, 1);
  p.value("Image Name", nv::shell::Buffer_To_Text(std::string(name, strnlen(name, 256))), 722,
          kStyleReadOnly);
  // The sign of the stored width is dropped for display, so -300 is shown as a length of 300. A
  // zero width keeps its row but hides it.
  const double width = ug(r, 712);
  p.value("Image Width, " + mv.Length_Units, panel_length_text(std::fabs(width)), 712, kStyleEdit);
  if (width == 0) p.hide_last();
  const bool dxf = int32_t(ug(r, 710)) == 12;
  // Field 711 has two uses: a display colour for an image of type 12, an overlap style for the
  // others. The overlap row therefore carries the code -711, which keeps it apart from the colour
  // row when a row is found by its code.
  const double colour = ug(r, 711);
  if (dxf) {
    p.value("Line Width", fmt_p(ug(r, 708), "0"), 721, kStyleEdit);
    // A positive colour number is a chosen colour and maps to style 1, while zero and negative
    // numbers are styles themselves: 255 gives 1 and -1 stays -1. The display colour row is hidden
    // unless the number is positive.
    p.value("Color Style", list("USER_IMG_CLR_STYLE", colour > 0 ? 1 : int32_t(colour)), 723, kStyleEdit);
    p.value("Display Color", "", 711, int32_t(colour));
    if (colour <= 0) p.hide_last();
  } else {
    p.value("Overlap Style", list("IMAGE_OVERLAP", colour), -711, kStyleEdit);
  }
  p.value("X-Coordinate", Grd_Shown_Number(703, ug(r, 703), fmt_q(ug(r, 703), 32)), 703, kStyleEdit);
  p.value("Y-Coordinate", Grd_Shown_Number(704, ug(r, 704), fmt_q(ug(r, 704), 32)), 704, kStyleEdit);
  p.value("Coordinate Units", mv.Coord_Units, 0, kStyleReadOnly);
  misc_rows(p, r, false);
  p.header("[-] Actions - Select One...", kGrpActions, kStyleEdit);
  p.action("   Copy Selected User Graphic Image", 279);
  p.action("   Delete Selected User Graphic Image", 245);
  p.action("   Move Selected User Graphic Image", 247);
  p.action("   Print Data List Values", 13);
  end_page(p);
}

// Sets the row that depends on the line style, both while the line page is built and on a later
// call for a row already in the grid. A negative row asks for a search by code, and the value "-1"
// asks for the stored value in place of a given one.
void Grd_Line_Style_Row(int16_t row, float style, int16_t code, const std::string& value) {
  nv::platform::FlexGrid* g = panel_grid();
  if (!g) return;
  int32_t r = row;
  if (r < 0) {
    // The search runs downward from the current row, or from the top when no row is current, and
    // takes the first row with the code. Rows above the current one are not looked at, and no
    // match leaves the grid as it is.
    for (int32_t k = std::max(g->Row(), 0); k < g->Rows() && r < 0; ++k)
      if (int16_t(g->RowData(k)) == code) r = k;
    if (r < 0) return;
  }
  if (code != 709 || r >= g->Rows()) return;
  // The record comes from the page's own row 719, so this path needs the line page to be the one
  // shown.
  const std::string v = value == "-1" ? line_style_value(Grd_Row_Int(719)) : value;
  const int32_t s = int32_t(style);
  // Shown or hidden with the builder's mark, so that the row stays as the
  // style says when its group is folded and opened, and an apply knows a
  // row the style hid from one a fold hid.
  const auto show = [&](bool on) { Grd_Set_Rows_Shown(int16_t(r - 1), on ? 1 : -1); };
  if (s == 10) {
    g->setTextMatrix(r, 0, "   Arrowhead Length");
    g->setTextMatrix(r, 1, v);
    g->set_cell_back_color(r, 1, kWindowColour);
    show(true);
  } else if (s == 11 || s == 12 || s == 13 || s == 14 || s == 15 || s == 21) {
    g->setTextMatrix(r, 0, "   Pattern Spacing");
    g->setTextMatrix(r, 1, v);
    show(true);
  } else {
    // A style with no extra value hides the row but leaves its caption and text in place, so the
    // row keeps its position on the page.
    show(false);
  }
}

}  // namespace nv::editor
