#include "editor/manifolds.h"

#include <cmath>
#include <string>

#include "base/engineering_helpers.h"
#include "base/geometry_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "editing/command_support.h"
#include "editing/edit_fields.h"
#include "editing/edit_nodes.h"
#include "editing/edit_pipes.h"
#include "editing/edit_seams.h"
#include "editing/undo_journal.h"
#include "editor/add_links.h"
#include "editor/insert_facility.h"
#include "editwin/edit_state.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "editwin/rubber_band.h"
#include "editwin/view_settings.h"
#include "editwin/zoom_commands.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "proptables/facility_types.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

// A manifold of more ports than a thousand is a slip of the keys: each port
// is a node and a link drawn one by one, and 1e30 is past any count.
constexpr double kMostManifoldPorts = 1000;

}  // namespace

void CMD_Add_Manifold() {
  int16_t& result = dialog_result_ref();
  WaitState& w = wait_state();
  auto finish = [&](int16_t r) {
    if (r != 0) result = r;
    GDI_Clear_CMD_Line();
    Cmd_Active() = 0;
    nv::shell::Set_Solution_State(0);
  };
  if (nv::tables::Check_Default_Fac_Active(1) == 0) return finish(-1);
  // The prompts clear the flag of the last end point: noted first.
  const bool last_end = w.Default_Coords_Set != 0;
  call_method("Grd_Close_Pipe_Page");
  call_method("Grd_Close_Node_Page");

  std::string text;
  // A count below 1 ends the command; past kMostManifoldPorts (each port a
  // node and a link) or a spacing past what a single holds is asked again.
  double typed = 0;
  if (!prompt_number("Number Of Manifold Ports", "2", 3, "1TO10",
                     {[](double v) { return std::trunc(v) < 1 || std::trunc(v) <= kMostManifoldPorts; },
                      "Number Of Manifold Ports", "Manifold"},
                     typed))
    return finish(-1);
  const double count = std::trunc(typed);
  if (!(count >= 1)) return finish(-1);
  std::string units = nv::shell::model_values().Length_Units;
  if (!prompt_number(
          "Manifold Port Spacing, " + units, "1", 3, "1TO10",
          {[](double v) { return nv::shell::Single_Value_In_Range(v); }, "Manifold Port Spacing", "Manifold"},
          typed))
    return finish(-1);
  const double spacing = nv::shell::Length_To_Coord_Units(
      float(typed), units, view_state().View_Extents[size_t(current_view())].Center_Y);
  if (!(spacing > 0)) return finish(-1);
  if (!prompt_answer("Model Manifold As Pipe Or Fitting", "", 4, "PIPE_FITTING", text)) return finish(-1);
  const int16_t kind = edit_seams().Prompt_List_Code() == 5 ? 5 : 0;
  std::string size;
  if (!prompt_answer(kind == 5 ? "Manifold Fitting Size/Type" : "Manifold Pipe Size/Type", "", 2,
                     kind == 5 ? "FITTING" : "PIPE", size))
    return finish(-1);
  if (!prompt_answer("Flow Equation", std::to_string(nv::tables::Default_Flow_Equation()), 5, "EQ_PIPE_FAC",
                     text))
    return finish(-1);
  const int16_t equation = int16_t(edit_seams().Prompt_List_Code());
  std::string key = size;
  key.resize(std::max<size_t>(key.size() + 1, 257), '\0');
  const int16_t row = int16_t(GetPLutVal(0, key.data(), 0));
  char none[257] = {};
  const double sizing_group = row > 0 ? GetPLutVal(row, none, 10) : 0;

  Cmd_Active() = 2;
  int16_t new_step = 1;
  RunNewStep run(new_step);
  Set_Node_Snap_Radius();
  w.Band_Anchor = Point3{0, 0, 0};
  LinkEnd start;
  if (!pick_link_end("From Node Location", last_end ? GDI_Default_Coords() : "", 0, true, start))
    return finish(-1);
  w.Band_Anchor = Point3{start.x, start.y, start.z};
  std::string axis;
  for (;;) {
    edit_prompt("Manifold Orientation - Select A Coordinate Axis", "", 4, "XYZ");
    if (GDI_Mouse_Wait(1, 2, 0, 1, 0) != 0) {
      // Nothing is built yet: a start node this run made goes again.
      Discard_New_Items(start.created, start.node, 0, 0, 0);
      return finish(-1);
    }
    axis = w.Click_State == 1 ? Direction_Axis_Name(w.Click_Point.X, w.Click_Point.Y)
                              : edit_entry_line();
    const bool z = axis == "Z" || axis == "-Z";
    const bool known = z || axis == "X" || axis == "-X" || axis == "Y" || axis == "-Y";
    // Along Z without 3D coordinates every link would have no length.
    if (known && !(z && Get_View_Setting(20) == 0)) break;
    nv::platform::beep();
  }
  GDI_Clear_CMD_Line();

  const float snap = w.Node_Snap_Radius;
  w.Node_Snap_Radius = 0;
  const int32_t group = GetNextGrpId();
  int32_t previous = start.node;
  double x = start.x, y = start.y;
  float z = start.z;
  Point3 last{x, y, z};
  int16_t outcome = 0;
  for (int32_t k = 1; k <= int32_t(count); ++k) {
    if (axis == "X") x += spacing;
    if (axis == "-X") x -= spacing;
    if (axis == "Y") y += spacing;
    if (axis == "-Y") y -= spacing;
    if (axis == "Z") z += float(spacing);
    if (axis == "-Z") z -= float(spacing);
    int32_t port = 0;
    int16_t created = 0;
    Add_Node_Prompted(port, 0, x, y, z, created, 1, new_step);
    if (port == 0 || result == -1) {
      outcome = -1;
      break;
    }
    const int32_t link = Add_New_Pipe(previous, port, 0, kind);
    if (link <= 0) {
      // The chain stops at the last good port: going on would join the
      // next port to one two spacings back.
      Discard_New_Items(created, port, 0, 0, 0);
      outcome = -1;
      break;
    }
    Undo_Save_Pipe(link, new_step, 1);
    set_pd_text(link, 7, size);
    set_pd(link, 4, kind);
    // A negative code is the facility table's choice: the link takes its
    // facility type's equation, kept negated as the store reads it.
    set_pd(link, 5, equation < 0 ? nv::tables::Fac_Equation_Code(pdi(link, 17)) : equation);
    set_pd(link, 83, group);
    set_pd(link, 34, sizing_group);
    set_pd(link, 32, 1);
    set_nd(previous, 332, 1);
    set_nd(port, 332, 1);
    previous = port;
    last = Point3{x, y, z};
  }
  edit_state().Last_End_Point = {last.X, last.Y, last.Z};
  w.Default_Coords_Set = 1;
  w.Node_Snap_Radius = snap;
  finish(outcome);
}

}  // namespace nv::editor
