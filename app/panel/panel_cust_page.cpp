// The customer page: the customer's identity and supply main in frozen
// rows, then its load data, drawing data and service line, label
// placement, miscellaneous and attribute values (the UK service panel in
// their place for a linked UK table), the adjusted loads and its actions.
// The page only reads the store.
#include <cmath>

#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "editing/edit_customers.h"
#include "editing/highlight.h"
#include "editing/panel_values.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/view_settings.h"
#include "lists/code_conversions.h"
#include "model/header_file.h"
#include "panel/panel.h"
#include "panel/panel_seams.h"
#include "platform/qt/flex_grid.h"
#include "proptables/facility_types.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

std::string list_text(const char* key, double code) { return nv::lists::List_Code_To_Text(key, code); }

// Load applications that put the load on the supply main's nodes; those
// above 10 are diversified loads carrying their heating type.
bool node_application(double a) { return (a >= 0 && a <= 3) || a == 9; }

}  // namespace

// Rebuilds the page from the top for one record. Rows are appended in display order, each with an
// item code that Grd_Edit_Cust_Row later switches on, so changing a code here also changes which
// editor its value gets. A code of 0 has no editor. The selection argument only decides which
// actions are offered.
void Grd_Show_Cust(int32_t& record, int16_t& selection) {
  nv::platform::FlexGrid* g = panel_grid();
  if (!g) return;
  // Paired with Grd_Layout_IO(1) at the end. The only early return comes before this call, so the
  // pair stays balanced; a return added further down would have to close it too.
  Grd_Layout_IO(0);
  panel_clear_grid();
  Hilit_Cust_On(record, 1);
  select_panel_page(4);
  // Copied after Hilit_Cust_On has had the record by reference, so all the reads below use the
  // number as that call leaves it.
  const int32_t r = record;
  // Index of the last row added, starting at -1 for an empty page. The final setRows(n + 1) relies
  // on it: with the last row at index 41 the grid ends up with 42 rows.
  int16_t n = -1;
  const double tap_x = cd(r, 416), tap_y = cd(r, 417);
  const std::string load_units = cd_text(r, 405).substr(0, 10);
  const auto& mv = nv::shell::model_values();
  PanelState& ps = panel_state();
  auto add = [&](const std::string& caption, const std::string& value, int16_t code, int16_t indent,
                 int32_t style) { Grd_Add_Row(n, caption, value, code, indent, style); };
  auto value = [&](const std::string& caption, const std::string& v, int16_t code, int32_t style) {
    add(caption, v, code, 3, style);
  };
  auto header = [&](const std::string& caption, int16_t code, int32_t style) {
    add(caption, caption, code, 0, style);
  };
  // Takes the row above the one to hide, hence n - 1. A hidden row stays in the grid with its code
  // and value, so Grd_Row_Of_Code still finds it; it only loses its height.
  auto hide_last = [&] { Grd_Set_Rows_Shown(int16_t(n - 1), -1); };

  add("Record Number", fmt_p(r, "0"), 438, 0, kStyleFixed);
  add("Internal ID Number", fmt_p(cd(r, 401), "0"), 401, 0, kStyleFixed);
  const int32_t main = cdi(r, 433);
  add("Supply Main Number", fmt_p(main, "0"), 433, 0, kStyleFixed);

  header("[-] Hydraulic Data Items...", kGrpHydraulic, kStyleEdit);
  const double app = cd(r, 403);
  // For a node application the heating type row is added but hidden. A code above 10 shows both
  // rows, and code 10 itself or 4 to 8 meets neither test and gets neither row.
  if (node_application(app)) {
    value("Node Load Application", list_text("LOAD_APP_SHORT", app), 403, kStyleEdit);
    value("Heating Type", list_text("LOAD_DIV_TYPE", app), 434, kStyleEdit);
    hide_last();
  }
  if (app > 10) {
    // The codes above 10 share one application text, so the list is asked for entry 10 while the
    // real code picks the heating type. With code 12 the first row shows entry 10 and the second
    // entry 12.
    value("Node Load Application", list_text("LOAD_APP_SHORT", 10), 403, kStyleEdit);
    value("Heating Type", list_text("LOAD_DIV_TYPE", app), 434, kStyleEdit);
  }
  value("Unit Count", Grd_Shown_Number(421, cd(r, 421), fmt_p(cd(r, 421), "0")), 421, kStyleEdit);
  // In the decimals the customer table shows it with.
  value("Per Unit Load", Grd_Shown_Number(404, cd(r, 404), fmt_q(cd(r, 404), 25)), 404, kStyleEdit);
  value("Load Units", load_units, 405, kStyleEdit);
  // The mirror image of the heating type row: Adjust Load is shown for node applications and kept
  // hidden for diversified loads.
  if (node_application(app)) value("Adjust Load", list_text("Y/N", cd(r, 427)), 427, kStyleEdit);
  if (app > 10) {
    value("Adjust Load", list_text("Y/N", cd(r, 427)), 427, kStyleEdit);
    hide_last();
  }
  value("Load Status", list_text("OFF/ON", cd(r, 426)), 426, kStyleEdit);
  const double branch = cd(r, 419);
  if (branch == 1) value("Supplies Customer ID", fmt_p(cd(r, 420), "0"), 0, kStyleReadOnly);
  if (branch == 2) value("Supplied By Cust ID", fmt_p(cd(r, 420), "0"), 0, kStyleReadOnly);

  header("[-] Graphic Data Items...", kGrpGraphic, 2);
  value("X-Coordinate", Grd_Shown_Number(406, cd(r, 406), fmt_q(cd(r, 406), 32)), 406, kStyleEdit);
  value("Y-Coordinate", Grd_Shown_Number(407, cd(r, 407), fmt_q(cd(r, 407), 32)), 407, kStyleEdit);
  if (paint_state().Tab_Settings_Copy[20] != 0)
    value("Z-Coordinate", fmt_q(float(cd(r, 435)), 2), 435, kStyleReadOnly);
  value("Tap X-Coordinate", fmt_q(tap_x, 32), 416, kStyleReadOnly);
  value("Tap Y-Coordinate", fmt_q(tap_y, 32), 417, kStyleReadOnly);
  value("Coordinate Units", mv.Coord_Units, 0, kStyleReadOnly);
  value("Symbol Style", list_text("CUST_SYM_TYPE+", cd(r, 410)), 410, kStyleEdit);
  // One stored number carries two rows: its sign is the size style and its magnitude the size. A
  // stored -25 gives style -1 and size 25; 0 gives style 0, and the size row, having nothing to
  // show, is hidden.
  const double size = cd(r, 409);
  value("Symbol Size Style", list_text("CUST_SYM_SIZE", size > 0 ? 1 : size < 0 ? -1 : 0), 409, kStyleEdit);
  value("Symbol Size", Grd_Shown_Number(439, std::fabs(size), plain(std::fabs(size))), 439, kStyleEdit);
  if (size == 0) hide_last();
  const double colour = cd(r, 408);
  value("Symbol Color", list_text("LINE_COLOR", colour), 408, kStyleEdit);
  // The cell has no text; the colour itself is passed where other rows pass a style, so the cell's
  // background is the value. Grd_Edit_Color reads a cell's background back in the same way.
  value("Selected Color", "", 440, GetCustColor(int32_t(colour)));
  bool polyline = false;
  // Both tap coordinates must be zero for the line to count as unassigned; a tap at 0, 50 is still
  // a real one. This test comes first, so a line marked as a polyline but without a tap is not
  // treated as one.
  if (tap_x == 0 && tap_y == 0) {
    value("Service Line Type", "Unassigned", 0, kStyleReadOnly);
  } else if (cd(r, 418) == 4) {
    polyline = true;
    int32_t first = 0, last = 0;
    GetCXY(r, nullptr, nullptr, nullptr, nullptr, &first, &last);
    value("Service Line Type", "Polyline", 0, kStyleReadOnly);
    // Both ends of the vertex range count, hence the + 1: first 12 and last 15 make 4 vertices.
    // The subtraction is done in double, so it cannot overflow an int32_t.
    value("Vertex Count", fmt_p(double(last) - double(first) + 1, "0"), 0, kStyleReadOnly);
  } else {
    value("Service Line Type", "2-Point", 0, kStyleReadOnly);
  }

  // The values and the codes in braces must stay in the same order. The codes lead to the label's
  // Yes/No toggle (411), its two position lists (412, 413) and its rotation list (414).
  add_label_rows(n, cd(r, 411), cd(r, 412), cd(r, 413), cd(r, 414), {411, 412, 413, 414});

  header("[-] Miscellaneous Data Values...", kGrpMisc, 2);
  // Main number 0 means no supply main, so the text is left blank and no pipe record is read.
  value("Pipe Facility Type", main == 0 ? std::string() : nv::tables::Fac_Name(pdi(main, 17)), 17,
        kStyleReadOnly);
  value("Edit Date", nv::shell::Format_Short_Date(cd_text(r, 442).substr(0, 10)), 442, kStyleReadOnly);

  const int16_t type = att_file_type(0);
  header("[-] Attribute Data Values...", kGrpAttribute, kStyleEdit);
  // No attribute record until one is matched: an apply must not write the
  // cells of the record an earlier page matched.
  ps.Panel_Att_Position = -1;
  std::string key = Get_Cust_Str(r, 422);
  // These are the same table types whose attribute cells Grd_Edit_Att_Row opens. For them the link
  // ID is read-only here; with any other type it can be edited.
  const bool linked = type == 6 || type == 7 || type == 9 || type == 10;
  value("Link ID Number", key, 422, linked ? kStyleReadOnly : kStyleEdit);
  if (type != 0) {
    value("Link To Database", list_text("Y/N", cd(r, 425)), 425, kStyleEdit);
    // The attribute rows are added only while the customer's own link flag is set as well.
    // Otherwise the position stays at the -1 set above.
    if (cd(r, 425) != 0) ps.Panel_Att_Position = Grd_Add_Att_Rows(0, n, r, key);
  }

  // A linked UK table's service panel carries its own calculated values.
  if (type != 7) {
    // Stays 0 when the load status is off. The status also multiplies, and the design factor
    // applies only if Adjust Load is set: a load of 2.5 with status 1 and factor 1.2 gives 3.0, or
    // 2.5 without the adjustment.
    double P = 0;
    if (cd(r, 426) != 0) {
      P = cd(r, 404) * cd(r, 426);
      if (cd(r, 427) != 0) P *= nv::model::header_globals().Design_Factor;
    }
    header("[-] Calculated Values...", kGrpCalculated, 2);
    value("Per Unit Adjusted Load", with_unit(fmt_q(P, 25), load_units), 456, kStyleReadOnly);
    const double units = cd(r, 421);
    // With one unit the total would equal the per unit value, so the row appears only above 1.
    // Four units at 3.0 show 12.0.
    if (units > 1)
      value("Total Adjusted Load", with_unit(fmt_q(P * units, 25), load_units), 454, kStyleReadOnly);
  }

  header("[-] Actions - Select One...", kGrpActions, kStyleEdit);
  auto action = [&](const std::string& caption, int16_t command) {
    add(caption, caption, command, 0, kStyleAction);
  };
  // With nothing picked the page offers to cancel the current command; the actions that work on a
  // customer need a selection. The UK calculations depend on the design method instead, and only
  // Calculate All Service Sizes needs both.
  const bool picked = selection != 0;
  const bool uk = mv.Design_Method == 100;
  if (!picked) action("   Cancel Current GDI Command", 14);
  if (picked) {
    action("   Add Associated User Text", 335);
    action("   Add Vertex To Selected Customer", 130);
  }
  if (uk && picked) action("   Calculate All Service Sizes", 250);
  if (uk) {
    action("   Calculate Graphic Length", 431);
    action("   Calculate Hourly Demand", 430);
    action("   Calculate Service Size", 432);
  }
  if (picked) {
    if (cd(r, 446) != 0) action("   Clear Flag For Selected Customer", 386);
    action("   Copy Selected Customer", 136);
    action("   Delete Selected Customer", 54);
    // Deleting or moving a vertex is offered only for a service line found to be a polyline above,
    // while adding one is offered for any picked customer.
    if (polyline) action("   Delete Vertex From Selected Customer", 132);
    action("   Edit Multiple Customers", 87);
    action("   Flag Selected Customer", 338);
    action("   Match All Customer Properties", 205);
    action("   Match Customer Graphic Properties", 180);
    action("   Match Customer Hydraulic Properties", 183);
    action("   Move Selected Customer", 67);
    action("   Move Tap For Selected Customer", 133);
    if (Get_View_Setting(45) != 0) action("   Move Text For Selected Customer", 75);
    if (polyline) action("   Move Vertex For Selected Customer", 131);
    action("   Print Data List Values", 13);
    action("   Reassign Supply Main For Selected Customer", 44);
    action("   Unassign Selected Customer From Supply Main", 399);
  }
  g->setRows(n + 1);
  Grd_Layout_IO(1);
}

void bind_cust_panel(EditorSeams& s) {
  // A missing argument reads as 0. The handlers below outlive this function, so they capture the
  // helper by value.
  auto arg = [](const MethodCall& c, size_t i) { return c.args.size() > i ? c.args[i] : 0.0; };
  s.methods["Grd_Show_Cust"] = [arg](MethodCall& c) {
    // Grd_Show_Cust takes references, so the arguments go into locals first. Nothing is written
    // back to the caller's list.
    int32_t r = int32_t(arg(c, 0));
    int16_t selection = int16_t(arg(c, 1));
    Grd_Show_Cust(r, selection);
  };
  s.methods["Grd_Edit_Cust_Row"] = [arg](MethodCall& c) {
    int16_t row = int16_t(arg(c, 0)), code = int16_t(arg(c, 1));
    Grd_Edit_Cust_Row(row, code);
  };
  // The result travels back in the argument list, which is replaced by this single value.
  s.methods["Grd_Apply_Cust"] = [](MethodCall& c) { c.args = {double(Grd_Apply_Cust())}; };
}

}  // namespace nv::editor
