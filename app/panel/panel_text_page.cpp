// The user text page: the text's value and character count, its style and
// placement, its group and association, and the actions on a selected
// text. The page only reads the store; the full text waits in
// Panel_Text_Value while the cell shows its first line.
#include <algorithm>
#include <array>
#include <cstring>

#include "base/geometry_helpers.h"
#include "base/shell_globals.h"
#include "editing/groups.h"
#include "editing/highlight.h"
#include "editing/panel_values.h"
#include "editwin/editor_state.h"
#include "editwin/node_location.h"
#include "editwin/view_settings.h"
#include "lists/code_conversions.h"
#include "panel/panel.h"
#include "platform/qt/flex_grid.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

// GetGtxVal wants a text buffer even when only the number is used; whatever it writes there is
// dropped.
double gtx(int32_t r, int32_t code) {
  char b[4097] = {};
  return GetGtxVal(r, b, code);
}

// The length is capped at 4096, so a text that fills the buffer still ends inside it.
std::string gtx_text(int32_t r) {
  std::array<char, 4097> b{};
  GetGtxVal(r, b.data(), 601);
  return std::string(b.data(), strnlen(b.data(), b.size() - 1));
}

}  // namespace

// Only a CR LF pair counts as a line break: "North\r\nSouth" shows as "North...", a text with a
// lone LF is shown whole.
std::string Gtx_Display_Text(const std::string& text) {
  const size_t p = text.find("\r\n");
  return p == std::string::npos ? text : text.substr(0, p) + "...";
}

std::string panel_length_text(double coord_length) {
  std::string unit;
  // The conversion also delivers the unit's name, which is not shown. The cast to float limits the
  // value to about seven significant digits.
  return fmt_q(nv::shell::Coord_To_Length_Units(float(coord_length), unit, 0), 2);
}

// Rebuilds the whole page from the store. The two Grd_Layout_IO calls enclose the work: 0 before
// the grid is cleared, 1 once the final row count is set. Without a grid nothing happens, not even
// the highlight.
void Grd_Show_Gtx(int32_t record) {
  nv::platform::FlexGrid* g = panel_grid();
  if (!g) return;
  PanelState& ps = panel_state();
  ps.Panel_Removed_Group_ID = 0;
  Grd_Layout_IO(0);
  panel_clear_grid();
  int32_t r = record;
  if (r > 0) Hilit_Gtx_On(r, 1);
  const int32_t group = int32_t(gtx(r, 610));
  const int16_t group_type = int16_t(gtx(r, 611));
  const bool editable = Is_Group_Type_Editable(group_type);
  select_panel_page(9);
  std::string text = gtx_text(r);
  // Spaces at both ends are not part of the value the user edits.
  const size_t a = text.find_first_not_of(' ');
  // An all-blank text has no first character to find and becomes empty. For "  AB " the first is
  // at 2 and the last at 3, so 3 - 2 + 1 = 2 characters are kept. Only spaces are cut, not line
  // breaks.
  text = a == std::string::npos ? std::string() : text.substr(a, text.find_last_not_of(' ') - a + 1);
  ps.Panel_Text_Value = text;

  const auto& mv = nv::shell::model_values();
  // Holds the index of the last row added, so it starts at -1. The lambdas share it by reference,
  // which makes the order of the calls below the order of the rows.
  int16_t n = -1;
  auto add = [&](const std::string& caption, const std::string& value, int16_t code, int16_t indent,
                 int32_t style) { Grd_Add_Row(n, caption, value, code, indent, style); };
  auto value = [&](const std::string& caption, const std::string& v, int16_t code, int32_t style) {
    add(caption, v, code, 3, style);
  };
  auto hide_last = [&] {
    // Hidden by the builder: the row stays part of the page.
    Grd_Set_Rows_Shown(int16_t(n - 1), -1);
  };
  auto list = [](const char* key, double code) { return nv::lists::List_Code_To_Text(key, code); };

  add("Record Number", fmt_p(r, "0"), 620, 0, kStyleFixed);
  add("[-] Data Items...", "[-] Data Items...", kGrpHydraulic, 0, kStyleEdit);
  value("Text Value", Gtx_Display_Text(text), 601, kStyleEdit);
  value("Character Count", fmt_p(double(text.size()), "0"), 615, kStyleReadOnly);
  if (editable) {
    value("Text Rotation, Deg", fmt_p(Convert_Text_Angle(float(gtx(r, 602)), 0), "0.000"), 602, kStyleEdit);
    value("Text Height", panel_length_text(gtx(r, 603)), 603, kStyleEdit);
    const double width = gtx(r, 604), spacing = gtx(r, 616);
    // The display style is not read from the store but derived from the width: any width above 0
    // is style 1. Style 0 hides the width and both spacing rows. Each hide_last has to follow its
    // own row directly, because it works from the current n.
    const int16_t style = width > 0 ? 1 : 0;
    value("Text Display Style", list("TEXT_WIDTH", style), 604, kStyleEdit);
    value("Text Display Width", panel_length_text(width), 621, kStyleEdit);
    if (style == 0) hide_last();
    value("Text Spacing Style", list("TEXT_LSPACE", spacing > 0 ? 1 : 0), 616, kStyleEdit);
    if (style == 0) hide_last();
    // A stored spacing of 0 is shown as "1" and its row hidden. With width 5 and spacing 0, the
    // width and spacing style rows stay visible and only this one is hidden.
    value("Text Line Spacing", spacing == 0 ? std::string("1") : plain(spacing), 622, kStyleEdit);
    if (spacing == 0 || style == 0) hide_last();
  }
  const double colour = gtx(r, 608);
  // The colour travels in the style argument and the cell text stays empty; a negative colour is
  // passed as 0.
  value("Text Color", "", 608, colour >= 0 ? int32_t(colour) : 0);
  value("Bold", list("Y/N", gtx(r, 605)), 605, kStyleEdit);
  value("Italic", list("Y/N", gtx(r, 606)), 606, kStyleEdit);
  value("Underline", list("Y/N", gtx(r, 607)), 607, kStyleEdit);
  // Uses the "N/Y" list, unlike the three rows above with "Y/N"; the keys are not interchangeable.
  value("Transparent", list("N/Y", gtx(r, 624)), 624, kStyleEdit);
  value("X-Coordinate", Grd_Shown_Number(617, gtx(r, 617), fmt_q(gtx(r, 617), 32)), 617, kStyleEdit);
  value("Y-Coordinate", Grd_Shown_Number(618, gtx(r, 618), fmt_q(gtx(r, 618), 32)), 618, kStyleEdit);
  value("Coordinate Units", mv.Coord_Units, 0, kStyleReadOnly);

  add("[-] Miscellaneous Data Values...", "[-] Miscellaneous Data Values...", kGrpMisc, 0, 2);
  // These two group types lock the facility whatever the editable flag says.
  value("Facility Type", list("FACILITY", gtx(r, 609)), 609,
        group_type == 30001 || group_type == 30004 ? kStyleReadOnly : kStyleEdit);
  // A text outside a group gets no group rows at all, rather than hidden ones.
  if (group != 0) {
    value("Part Of Group ID", fmt_p(group, "0"), 610, kStyleReadOnly);
    value("Group Type", list("GRP_TYPE", group_type), 611, editable ? kStyleEdit : kStyleReadOnly);
  }
  if (Get_View_Setting(122) != 0) value("ISO Handling", list("ISO", gtx(r, 623)), 623, kStyleEdit);
  const int32_t kind = int32_t(gtx(r, 613));
  const char* with = kind == 199   ? "Pipe ID "
                     : kind == 399 ? "Node ID "
                     : kind == 499 ? "Customer ID "
                                   : nullptr;
  // Kinds other than the three above leave the pointer null and add no row. Kind 399 with 27
  // stored under 614 gives "Node ID 27".
  if (with) value("Associated With", with + fmt_p(gtx(r, 614), "0"), 614, kStyleReadOnly);

  add("[-] Actions - Select One...", "[-] Actions - Select One...", kGrpActions, 0, kStyleEdit);
  // The caption fills both columns, and the command number takes the place of the field code.
  auto action = [&](const std::string& caption, int16_t command) {
    add(caption, caption, command, 0, kStyleAction);
  };
  action("   Copy Selected User Text", 11);
  if (editable) action("   Delete Selected User Text", 62);
  action("   Match User Text Properties", 188);
  if (editable) action("   Move Selected User Text", 66);
  action("   Print Data List Values", 13);
  // Cuts the grid to the rows added, so it must come after the last add.
  g->setRows(n + 1);
  Grd_Layout_IO(1);
}

}  // namespace nv::editor
