// The node page: a node's identity and connected pipes in frozen rows, then
// its hydraulic data, gas properties, drawing data, label placement,
// calibration, miscellaneous and attribute values, the values worked out
// for display, and its actions. The page only reads the store.
#include <cmath>

#include "base/engineering_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "editing/highlight.h"
#include "editing/panel_values.h"
#include "editwin/editor_state.h"
#include "editwin/view_settings.h"
#include "lists/code_conversions.h"
#include "model/header_file.h"
#include "panel/panel.h"
#include "panel/panel_seams.h"
#include "platform/qt/flex_grid.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

constexpr double kDegree = 0.017453292519444445;  // pi cut to ten decimals over 180

std::string list_text(const char* key, double code) { return nv::lists::List_Code_To_Text(key, code); }

}  // namespace

// Adds the label group and moves the caller's row index on through n. The codes come in the order
// display, x, y, rotation, so the node page passes 326, 323, 324, 325. A different order would tie
// an edited value to the wrong field.
void add_label_rows(int16_t& n, double display, double tx, double ty, double rotation,
                    const std::array<int16_t, 4>& codes) {
  const std::string& units = nv::shell::model_values().Coord_Units;
  const std::string header = "[-] Text Display Items...";
  Grd_Add_Row(n, header, header, kGrpText, 0, kStyleEdit);
  Grd_Add_Row(n, "Display Text Items", list_text("Y/N", display != 0 ? 1 : 0), codes[0], 3, kStyleEdit);
  // Both coordinates at zero stand for a label that was never placed, and the group ends there
  // without position or rotation rows. A label at (0, 5) counts as placed.
  if (tx == 0 && ty == 0) {
    Grd_Add_Row(n, "Text Location Style", "Default", 0, 3, kStyleReadOnly);
    return;
  }
  Grd_Add_Row(n, "Text Location Style", "User Selected", 0, 3, kStyleReadOnly);
  Grd_Add_Row(n, "Text X, " + units, Grd_Shown_Number(codes[1], tx, fmt_q(tx, 32)), codes[1], 3, kStyleEdit);
  Grd_Add_Row(n, "Text Y, " + units, Grd_Shown_Number(codes[2], ty, fmt_q(ty, 32)), codes[2], 3, kStyleEdit);
  // The angle is stored in radians and shown in degrees: 0.7853981 becomes 45.000 Deg. A negative
  // angle is the mark for the default rotation, not an angle to convert.
  Grd_Add_Row(n, "Text Rotation", rotation < 0 ? "Default" : fmt_p(rotation / kDegree, "0.000") + " Deg",
              codes[3], 3, kStyleEdit);
}

// Builds the node page from the top row down. A selection of zero gives the reduced page used
// while a command is running: no connected pipes are listed, and the one action is to cancel.
void Grd_Show_Node(int32_t& record, int16_t& selection) {
  nv::platform::FlexGrid* g = panel_grid();
  if (!g) return;
  Grd_Layout_IO(0);
  panel_clear_grid();
  int16_t n = -1;
  Hilit_Node_On(record, 1);
  select_panel_page(2);
  const int32_t r = record;
  const std::string load_units = nd_text(r, 309), pressure_units = nd_text(r, 304), name = nd_text(r, 301);
  const auto& hg = nv::model::header_globals();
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
  // A field in the decimals the node table shows it with.
  auto number = [&](int16_t code, double v, int16_t quantity) {
    return Grd_Shown_Number(code, v, fmt_q(v, quantity));
  };

  add("Name", name, 301, 0, kStyleFixed);
  add("Record Number", fmt_p(r, "0"), 347, 0, kStyleFixed);
  add("Internal ID Number", fmt_p(nd(r, 377), "0"), 377, 0, kStyleFixed);
  // The work arrays of the editing commands, filled for this node.
  std::array<int32_t, 8> list{};
  // Eight places each, because the entries are used from index 1 and the page reads as far as
  // index 6.
  std::array<double, 8> bx{}, by{};
  std::array<float, 8> bz{};
  // A negative result is treated as no pipes. The count may exceed the six that are listed, so the
  // loop below is capped separately.
  const int32_t connected = std::max(0, PipeConnects(r, list.data(), bx.data(), by.data(), bz.data()));
  // Cleared before the test on the selection, so pipes of the node shown before cannot remain when
  // this page lists none or fewer.
  ps.Panel_Connected_Pipes = {};
  if (selection != 0)
    for (int32_t k = 1; k <= std::min(connected, 6); ++k) {
      const int32_t pipe = list[size_t(k)];
      ps.Panel_Connected_Pipes[size_t(k)] = pipe;
      const int32_t from = int32_t(pd(pipe, 81)), to = int32_t(pd(pipe, 82));
      // The row names the node at the far end. For node 12 and a pipe from 12 to 40 it shows node
      // 40, and so it does for a pipe from 40 to 12. The first pipe gets code 351, the second 352.
      const int32_t other = from == r ? to : from;
      add("Pipe Node " + fmt_p(k, "0"), nd_text(other, 301), int16_t(350 + k), 0, kStyleFixed);
    }

  header("[-] Hydraulic Data Items...", kGrpHydraulic, kStyleEdit);
  value("Name", name, 301, kStyleEdit);
  value("Pressure", number(302, nd(r, 302), 7), 302, kStyleEdit);
  // The sign of the unit factor tells where the units come from: below zero they follow the
  // facility table, and the row says so. The size of the factor is used further down to convert
  // the absolute pressure.
  const double pfac = nd(r, 362);
  value("Pressure Units", pfac < 0 ? "Facility Table" : pressure_units, 304, kStyleEdit);
  value("Assigned Pressure Units", pressure_units, 362, kStyleReadOnly);
  // With a factor above zero the units row already shows the same text, so the assigned units row
  // just added is hidden. This has to stay directly after that row, because it acts on the last
  // one.
  if (pfac > 0) Grd_Set_Rows_Shown(int16_t(n - 1), -1);
  value("Pressure Known", list_text("N/Y", nd(r, 303)), 303, kStyleEdit);
  value("Base Load", number(305, nd(r, 305), 8), 305, kStyleEdit);
  value("Load Units", load_units, 309, kStyleEdit);
  value("Base Load Known", list_text("N/Y", nd(r, 306)), 306, kStyleEdit);
  value("Adjust Base Load", list_text("Y/N", nd(r, 307)), 307, kStyleEdit);
  value("Base Load Status", list_text("ON/OFF", nd(r, 308)), 308, kStyleEdit);
  value("Adjust External Load", list_text("Y/N", nd(r, 311)), 311, kStyleEdit);
  value("External Load Status", list_text("ON/OFF", nd(r, 312)), 312, kStyleEdit);
  value("Elevation", number(345, nd(r, 345), 9), 345, kStyleEdit);
  value("Elevation Units", hg.Elevation_Unit_Name, 0, kStyleReadOnly);
  value("Temperature", number(314, nd(r, 314), 10), 314, kStyleEdit);
  value("Temperature Units", mv.Temperature_Unit_Name, 0, kStyleReadOnly);
  value("Temperature Known", list_text("N/Y", nd(r, 315)), 315, kStyleEdit);
  value("Hydraulic Type", list_text("NODE_HYD_TYPE", nd(r, 371)), 371, kStyleEdit);
  value("Hydraulic Status", list_text("ON/OFF", nd(r, 360)), 360, kStyleEdit);

  // The sign is a flag and the magnitude is the gravity: -0.6 is shown as 0.6. The signed number
  // goes to the list that words the "Properties Known" row, and a negative one also brings the
  // four gas rows under the calculated values.
  const double sg = nd(r, 318);
  header("[-] Gas Properties Values...", kGrpGas, kStyleEdit);
  value("Specific Gravity", number(318, std::fabs(sg), 29), 318, kStyleEdit);
  value("Viscosity", number(317, nd(r, 317), 27), 317, kStyleEdit);
  value("Viscosity Units", hg.Viscosity_Unit_Name, 0, kStyleReadOnly);
  value("Heating Value", number(320, nd(r, 320), 26), 320, kStyleEdit);
  value("Heating Value Units", hg.Heating_Value_Unit_Name, 0, kStyleReadOnly);
  value("Specific Heat", number(319, nd(r, 319), 28), 319, kStyleEdit);
  value("Properties Known", list_text("GP_Y/N", sg), 333, kStyleEdit);

  header("[-] Graphic Data Items...", kGrpGraphic, 2);
  value("X-Coordinate", number(321, nd(r, 321), 32), 321, kStyleEdit);
  value("Y-Coordinate", number(322, nd(r, 322), 32), 322, kStyleEdit);
  // The height row appears just when the view's setting 20 is on, as on the symbol page.
  if (paint_state().Tab_Settings_Copy[20] != 0)
    value("Z-Coordinate", number(313, float(nd(r, 313)), 2), 313, kStyleEdit);
  value("Coordinate Units", mv.Coord_Units, 0, kStyleReadOnly);
  value("Symbol Style", list_text("NODE_SYM_TYPE+", nd(r, 330)), 330, kStyleEdit);
  // The sign gives the size style for row 329, and the magnitude goes into row 349: -4 shows style
  // -1 and size 4. At zero the size row is hidden by its code, since it has nothing to say.
  const double size = nd(r, 329);
  value("Symbol Size Style", list_text("NODE_SYM_SIZE", size > 0 ? 1 : size < 0 ? -1 : 0), 329, kStyleEdit);
  value("Symbol Size", Grd_Shown_Number(349, std::fabs(size), plain(std::fabs(size))), 349, kStyleEdit);
  if (size == 0) Grd_Set_Row_Shown(349, -1);
  const double colour = nd(r, 328);
  value("Symbol Color", list_text("LINE_COLOR", colour), 328, kStyleEdit);
  // The row has no text. The colour that GetNodeColor works out is passed as the row's style.
  value("Selected Color", "", 343, GetNodeColor(int32_t(colour)));
  // Field 367 serves two purposes: a negative value allows the intersection, and a nonzero value
  // of either sign means the node is flagged, which brings the clear action at the end of the
  // page.
  value("Allow Intersection Flag", list_text("N/Y", nd(r, 367) < 0 ? 1 : 0), 361, kStyleEdit);

  add_label_rows(n, nd(r, 326), nd(r, 323), nd(r, 324), nd(r, 325), {326, 323, 324, 325});

  header("[-] Calibration Data Values...", kGrpCalibration, 2);
  // Type 1 is a pressure, 2 a flow and other values read as none. Type 2 formats the value like
  // the loads on this page, the others like the pressures. At zero the value and difference rows
  // are added and then hidden by code.
  const double cal = nd(r, 381);
  value("Calibration Type", cal == 1 ? "Pressure" : cal == 2 ? "Flow" : "None", 381, kStyleEdit);
  // A pressure or a flow, as the calibration type says.
  value("Calibration Value", cal == 2 ? number(380, nd(r, 380), 8) : number(380, nd(r, 380), 7), 380,
        kStyleEdit);
  value("Calibration Diff", calibration_diff_text(nd(r, 382)), 382, kStyleReadOnly);
  value("Calibration Diff, %", fmt_p(nd(r, 383), "0.00"), 383, kStyleReadOnly);
  if (cal == 0)
    for (int16_t c : {380, 382, 383}) Grd_Set_Row_Shown(c, -1);

  header("[-] Miscellaneous Data Values...", kGrpMisc, 2);
  // The node's own links, counted in full: the store lists at most six.
  value("Pipe Count", fmt_p(std::max(connected, GetPipeCount(r)), "0"), 350, kStyleReadOnly);
  value("Edit Date", nv::shell::Format_Short_Date(nd_text(r, 359)), 359, kStyleReadOnly);

  // The group is left out when no attribute source for nodes is open.
  if (att_source_open(2)) {
    header("[-] Attribute Data Values...", kGrpAttribute, kStyleEdit);
    const int16_t t = att_file_type(2);
    // File types 6, 7, 9 and 10 are keyed by the internal ID number, the others by the node's
    // name. The key shown in the row is the same one the attribute rows are looked up with.
    std::string key = (t == 6 || t == 7 || t == 9 || t == 10) ? fmt_p(nd(r, 377), "0") : name;
    value("Link ID Number", key, 344, kStyleReadOnly);
    value("Link To Database", list_text("Y/N", nd(r, 348)), 348, kStyleEdit);
    // Attribute rows are added just for a linked node. The position that comes back is kept in the
    // panel state for later use.
    if (nd(r, 348) != 0) ps.Panel_Att_Position = Grd_Add_Att_Rows(2, n, r, key);
  }

  // Values worked out for display.
  header("[-] Calculated Values...", kGrpCalculated, 2);
  const std::string pu = pressure_units;
  value("Pressure (Gauge)", with_unit(fmt_q(nd(r, 302), 7), pu), 0, kStyleReadOnly);
  value("Atmospheric Pressure", with_unit(fmt_q(nd(r, 316), 7), nv::model::Patm_Unit_Name()), 0,
        kStyleReadOnly);
  const double pf = std::fabs(pfac);
  // The factor is a divisor, so a zero leaves the absolute pressure row out.
  if (pf != 0) {
    const double abs_p = nv::shell::Node_Absolute_Pressure(r) / pf;
    value("Pressure (Absolute)", with_unit(fmt_q(abs_p, 7), nv::shell::Absolute_Pressure_Unit(pu)), 0,
          kStyleReadOnly);
  }
  // The effective loads, as the store's totals count them.
  const float design = float(hg.Design_Factor);
  // Take a base load of 100 and a design factor of 1.2. With fields 308 and 306 both zero and 307
  // set, it becomes 120. With 308 set and 306 zero it becomes 0. With 306 set it stays 100
  // whatever 308 says, as a load that was solved for is not scaled.
  float B = float(nd(r, 305));
  if (nd(r, 308) != 0) {
    if (nd(r, 306) == 0) B = 0;
  } else if (nd(r, 306) == 0 && nd(r, 307) != 0) {
    B *= design;
  }
  float E = 0, F = 0;
  const double lf = nd(r, 363);
  // The loads count just when the external status is zero, and the unit factor must not be zero as
  // it divides. With 500 and 100 stored and a factor of 10, E is 50 and F is 10. The design factor
  // then scales E, to 60 at 1.2, and leaves the fixed part at 10.
  if (nd(r, 312) == 0 && lf != 0) {
    E = float(nd(r, 310) / lf);
    F = float(nd(r, 341) / lf);
    if (nd(r, 311) != 0) E *= design;
  }
  value("Base Load", with_unit(fmt_q(B, 8), load_units), 0, kStyleReadOnly);
  value("External Load", with_unit(fmt_q(E, 8), load_units), 0, kStyleReadOnly);
  value("External Load (Fixed)", with_unit(fmt_q(F, 8), load_units), 0, kStyleReadOnly);
  // Loads of opposite sign can cancel. A total of zero leaves out both the total row and the
  // energy row.
  const float T = B + E + F;
  if (T != 0) value("Total Load", with_unit(fmt_q(T, 8), load_units), 0, kStyleReadOnly);
  value("Flow Error", with_unit(fmt_q(nd(r, 375), 8), load_units), 0, kStyleReadOnly);
  if (T != 0) {
    std::string unit;
    // The call also fills in the unit text, so it has to run before the row that prints the unit.
    // The heating value goes in without its sign.
    const float rate = nv::shell::Load_Energy_Text(float(std::fabs(nd(r, 320))), hg.Heating_Value_Unit_Name,
                                                   T, load_units, unit);
    value("Total Energy Load", with_unit(fmt_q(rate, 26), unit), 0, kStyleReadOnly);
  }
  // Shown when the gravity carries the negative flag. The figures repeat the gas group above, but
  // here without codes and read-only.
  if (sg < 0) {
    value("Specific Gravity", fmt_q(std::fabs(sg), 29), 0, kStyleReadOnly);
    value("Viscosity", with_unit(fmt_q(nd(r, 317), 27), hg.Viscosity_Unit_Name), 0, kStyleReadOnly);
    value("Heating Value", with_unit(fmt_q(nd(r, 320), 26), hg.Heating_Value_Unit_Name), 0, kStyleReadOnly);
    value("Specific Heat", fmt_q(nd(r, 319), 28), 0, kStyleReadOnly);
  }

  header("[-] Actions - Select One...", kGrpActions, kStyleEdit);
  auto action = [&](const std::string& caption, int16_t command) {
    add(caption, caption, command, 0, kStyleAction);
  };
  // The reduced page ends with a single way out, while the full page lists the commands that act
  // on the shown node.
  if (selection == 0) {
    action("   Cancel Current GDI Command", 14);
  } else {
    action("   Add Associated User Text", 335);
    action("   Add To Favorite Results", 495);
    if (nd(r, 367) != 0) action("   Clear Flag For Selected Node", 334);
    action("   Delete Selected Node", 55);
    action("   Edit Multiple Nodes", 79);
    action("   Flag Selected Node", 337);
    action("   Match All Node Properties", 204);
    action("   Match Node Graphic Properties", 181);
    action("   Match Node Hydraulic Properties", 184);
    action("   Move Selected Node", 18);
    if (Get_View_Setting(44) != 0) action("   Move Text For Selected Node", 80);
    action("   Print Data List Values", 13);
  }
  // The last index plus one is the row count. Setting it and closing the layout come last, after
  // the rows are in and the hidden ones are marked.
  g->setRows(n + 1);
  Grd_Layout_IO(1);
}

}  // namespace nv::editor
