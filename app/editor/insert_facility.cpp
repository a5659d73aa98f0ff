/*
 * Turns one part of a picked pipe into a regulator, compressor or valve. CMD_Insert_Facility runs
 * in two halves: first the pipe, both end locations, the size and the value are asked for, then
 * the pipe is split and the records are rewritten. A cancel in the first half leaves the pipe
 * whole, and nodes made by the picks are given up through discard. Edits share one new-step flag,
 * which RunNewStep also lends to the node picks. The outcome goes to the shared dialog result, and
 * Cmd_Active is 2 while the command runs.
 */
#include "editor/insert_facility.h"

#include "base/engineering_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "editing/command_support.h"
#include "editing/cust_loads.h"
#include "editing/delete_pipes.h"
#include "editing/edit_fields.h"
#include "editing/edit_pipes.h"
#include "editing/edit_seams.h"
#include "editing/entry_page.h"
#include "editing/highlight.h"
#include "editing/node_atmosphere.h"
#include "editing/undo_journal.h"
#include "editor/edit_commands.h"
#include "editor/tap_pipe.h"
#include "editwin/edit_state.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/node_location.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "editwin/store_counts.h"
#include "editwin/view_settings.h"
#include "model/graphic_settings_file.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

// One picked end. created is 1 when the pick made the node, so that discard knows which nodes it
// may give up; tap is non-zero when the location lies on the pipe to be split.
struct Point {
  int32_t node = 0;
  int16_t created = 0, tap = 0;
  double x = 0, y = 0;
  float z = 0;
};

// 1 picked, 0 cancelled, -1 the tap was declined.
int16_t pick_point(const std::string& prompt, int16_t band, bool first, int32_t pipe, Point& p) {
  p = Point{};
  int32_t tap_pipe = pipe;
  int16_t status = 1, tap = 1;
  const int16_t r = Pick_Node_Location(prompt, "", band, tap_pipe, p.node, p.x, p.y, p.z, status, tap,
                                       int16_t(first ? 1 : 0), 1, 0);
  // status goes in as 1 and is read back: above 0 it means a node was made. tap is read back in
  // the same way.
  p.created = status > 0 ? 1 : 0;
  p.tap = tap;
  if (r != 1) {
    // A pick that fails after making its node must not leave that node behind, so it gets the same
    // -1 in field 332 that discard writes.
    if (p.created != 0 && p.node > 0) set_nd(p.node, 332, -1);
    p = Point{};
  }
  return r;
}

// A node this run made and no longer needs goes again.
void discard(Point& p) {
  // An existing node is only forgotten, never marked. An emptied point passes through untouched,
  // so discard may be called twice or before any pick.
  if (p.created != 0 && p.node > 0) set_nd(p.node, 332, -1);
  p = Point{};
}

}  // namespace

// Keeps the former pointer so that runs can nest. The step must outlive this object, because only
// its address is stored.
RunNewStep::RunNewStep(int16_t& step) : saved(active_new_step()) { active_new_step() = &step; }
RunNewStep::~RunNewStep() { active_new_step() = saved; }

// The text is read before the prompt line is cleared. It is filled in on a cancel too, so callers
// must go by the return value.
bool prompt_answer(const std::string& label, const std::string& default_text, int16_t mode,
                   const std::string& key, std::string& text) {
  edit_prompt(label, default_text, mode, key);
  const int16_t r = GDI_Mouse_Wait(0, 0, 0, 1, 0);
  text = edit_entry_line();
  GDI_Clear_CMD_Line();
  return r == 0;
}

// The check captures its outlet and factor by value, so the range may outlive this call. A factor
// of zero or less counts as 1.
nv::shell::BoxRange set_pressure_range(int32_t outlet, double unit_factor, const std::string& item) {
  const double f = unit_factor > 0 ? unit_factor : 1;
  return {[outlet, f](double v) { return Set_Pressure_Value_In_Range(outlet, v, f); }, "Set Pressure", item};
}

// Both ends are allowed: 0 and 100 pass, 100.5 is refused.
nv::shell::BoxRange valve_opening_range() {
  return {[](double v) { return v >= 0 && v <= 100; }, "Valve Opening", "Valve"};
}

nv::shell::BoxRange node_pressure_range(double unit_factor) {
  const double f = unit_factor > 0 ? unit_factor : 1;
  return {[f](double v) { return nv::shell::Pressure_Value_In_Range(v, f); }, "Pressure", "Node"};
}

// The first round shows the default and later rounds the refused text, so the user can correct it.
// value is meant for use only after true.
bool prompt_number(const std::string& label, const std::string& default_text, int16_t mode,
                   const std::string& key, const nv::shell::BoxRange& range, double& value) {
  std::string shown = default_text, text;
  for (;;) {
    if (!prompt_answer(label, shown, mode, key, text)) return false;
    if (nv::shell::Typed_Number(text, value, range, label)) return true;
    shown = text;
  }
}

void CMD_Insert_Facility(int16_t& kind) {
  int16_t& result = dialog_result_ref();
  WaitState& w = wait_state();
  Cmd_Active() = 2;
  result = 0;
  const int16_t method = nv::shell::model_values().Design_Method;
  const std::string name = kind == 1   ? (method == 100 || method == 101 ? "Governor" : "Regulator")
                           : kind == 2 ? "Compressor"
                                       : "Valve";
  int32_t P = 0;
  Pick_Pipe(1, P, "Select Pipe To Insert The " + name + " Into...", "", 1, 0);
  // No pipe picked leaves the result at 0, while the later cancels go through end and give -1.
  if (P == 0) {
    Cmd_Active() = 0;
    return;
  }
  // Length, end nodes and units are read before the split, which changes the pipe's ends and may
  // make this very record the facility.
  const float length = float(pd(P, 9));
  const int32_t F = pdi(P, 81), T = pdi(P, 82);
  const std::string drop_units = pd_text(P, 15);
  const double drop_factor = pd(P, 96);
  Set_Node_Snap_Radius();
  int16_t new_step = 1;
  // Declared after new_step, so it is destroyed first and the shared pointer never outlasts the
  // flag it points to.
  RunNewStep run(new_step);
  Point first, second;
  // The one way out once a pipe is picked. It gives up any node still marked as created, so a
  // successful run has to empty both points before calling it.
  auto end = [&](int16_t r) {
    discard(first);
    discard(second);
    Hilit_Pipe_Off(P, 1);
    GDI_Clear_CMD_Line();
    result = r;
    Cmd_Active() = 0;
  };

  for (;;) {
    w.Band_Anchor = Point3{0, 0, 0};
    const std::string from = kind == 1   ? "From (Upstream) Node Location"
                             : kind == 2 ? "From (Suction/Upstream) Node Location"
                                         : "From Node Location";
    for (;;) {
      const int16_t r = pick_point(from + " (One Node Must Be Existing And One Must Be A New Node Location)",
                                   0, true, P, first);
      if (r == 0) return end(-1);
      if (r == -1) continue;
      // Without a tap, the from node has to be one of the pipe's own ends. Past this check, a zero
      // tap therefore means an existing end node.
      if (first.tap == 0 && first.node != F && first.node != T) {
        nv::platform::beep();
        discard(first);
        continue;
      }
      break;
    }
    w.Band_Anchor = Point3{first.x, first.y, first.z};
    const std::string to = kind == 1   ? "To (Downstream) Node Location"
                           : kind == 2 ? "To (Discharge/Downstream) Node Location"
                                       : "To Node Location";
    // A tapped from location leaves only an existing end for the other side, so a plain hit test
    // does and no node can be made.
    if (first.tap != 0) {
      for (;;) {
        edit_prompt(to + " (Must Be The From Node Or To Node Of The Selected Pipe)...");
        if (GDI_Mouse_Wait(0, 1, 1, 1, 0) != 0) return end(-1);
        int32_t n = Find_Node_At_XY(w.Click_Point.X, w.Click_Point.Y, 1);
        if (n == 0 || (n != F && n != T)) {
          nv::platform::beep();
          continue;
        }
        Hilit_Node_On(n, 1);
        // created and tap are both 0, which keeps discard from marking this existing node.
        second = Point{n, 0, 0, w.Click_Point.X, w.Click_Point.Y, 0};
        break;
      }
    } else {
      for (;;) {
        const int16_t r = pick_point(to + " (Must Be A New Node) - Select Tap Location", 1, false, P, second);
        if (r == 0) return end(-1);
        if (r == -1) continue;
        break;
      }
    }
    second.z = 0;
    const char* fault = nullptr;
    if (first.tap == 0 && second.tap == 0)
      fault = "One Of The Nodes Must Be A New Node Location";
    else if (first.created == 0 && second.created == 0)
      fault = "One Of The Nodes Must Be Existing";
    else if (first.tap != 0 && second.tap != 0)
      fault = "Cannot Tap The Same Pipe Twice";
    // With a fault, both picks start over. For example, an end node followed by a second location
    // off the pipe gives two zero taps and the first message.
    if (!fault) break;
    nv::platform::msg_box(fault, kTitleWarning, NV_MB_OK | NV_MB_CRITICAL);
    // The failed attempt leaves nothing behind.
    discard(first);
    discard(second);
  }

  w.Node_Snap_Radius = 0;
  std::string size;
  double value = 0;
  if (kind == 1) {
    if (!prompt_answer("Regulator Size & Type", "Universal", 4, "REG", size)) return end(-1);
    if (!prompt_number("Set Pressure, " + drop_units, "", 0, "",
                       set_pressure_range(second.node, drop_factor, "Regulator"), value))
      return end(-1);
  } else if (kind == 2) {
    if (!prompt_answer("Compressor Size & Type", "Adiabatic", 4, "COMP", size)) return end(-1);
    if (!prompt_number("Discharge Set Pressure, " + drop_units, "", 0, "",
                       set_pressure_range(second.node, drop_factor, "Compressor"), value))
      return end(-1);
  } else {
    if (!prompt_answer("Valve Size & Type", "", 4, "VALVE", size)) return end(-1);
    if (!prompt_number("Valve Opening, %", "100", 0, "", valve_opening_range(), value)) return end(-1);
  }

  // The split, then the facility on the piece next to the existing node.
  Point& tap = first.tap != 0 ? first : second;
  // The end that was not tapped; it decides which piece becomes the facility.
  const int32_t existing = first.tap != 0 ? second.node : first.node;
  const int32_t before = pipe_count();
  int32_t rno = P, common = tap.node;
  double tx = 0, ty = 0;
  float tz = 0;
  result = 0;
  CMD_Tap_Pipe(rno, common, new_step, 0, tx, ty, tz);
  const int32_t newest = pipe_count();
  // Checks the split before relying on it. If pipe 5 ran 10 to 20 and is tapped at node 31, it
  // must now run 10 to 31 and the one new pipe must start at 31.
  if (result != 0 || newest != before + 1 || pdi(newest, 81) != tap.node || pdi(P, 82) != tap.node)
    return end(-1);
  tap.created = 0;  // the node is in the network now
  // In that example, existing node 20 makes the new pipe the facility, and existing node 10 makes
  // it pipe 5.
  const bool at_to = existing == T;
  const int32_t facility = at_to ? newest : P, remaining = at_to ? P : newest;
  Undo_Save_Node(existing, new_step, 0);
  // The piece's length is no value of the facility's kind: cleared before
  // its units and kind change, the prompt's answer written after.
  set_pd(facility, 9, 0);
  if (kind == 1 || kind == 2) {
    // Direction matters for these kinds, so the ends follow the picks: from 20 to 31 turns the
    // piece round. A valve keeps the direction of its piece.
    set_pd(facility, 81, first.node);
    set_pd(facility, 82, second.node);
    set_pd_text(facility, 10, drop_units);
    set_pd(facility, 94, drop_factor);
  }
  set_pd(facility, 4, kind);
  set_pd_text(facility, 7, size);
  set_pd(facility, 9, value);
  set_nd(first.node, 303, 1);
  set_nd(first.node, 306, 0);
  set_nd(second.node, 303, kind == 3 ? 1 : 0);
  set_nd(second.node, 306, 0);
  // The remaining pipe gets the full former length, not its share: 500 split into 120 and 380 is
  // 500 again.
  set_pd(remaining, 9, length);
  Straighten_Link(facility, new_step);
  // Measured as the tap measured both pieces.
  measure_drawn_length(facility, Get_View_Setting(20) != 0 ? DrawnMeasure::WithZ : DrawnMeasure::Plan);
  // Only pipes take customers: those the split left on the facility's
  // piece go to the remaining pipe, with their loads.
  for (int32_t c : customers_on(facility)) {
    Detach_Cust_From_Pipe(c, 1, 1, new_step);
    Undo_Save_Cust(c, new_step, 0);
    set_cd(c, 433, remaining);
    set_cd(c, 443, 1);
    Attach_Cust_To_Pipe(c, remaining, new_step);
  }
  if (nv::model::graphic_settings().Drawing_Options[21] != 0) {
    // Reset so that a -1 read below can only come from the data entry.
    result = 0;
    New_Item_Data_Entry(facility, 3, "Enter The New " + name + " Data" + " - Or Right-Click To Finish...",
                        false);
  }
  const int16_t outcome = result == -1 ? int16_t(-1) : int16_t(0);
  set_pd(facility, 32, 1);
  set_nd(first.node, 332, 1);
  set_nd(second.node, 332, 1);
  // Emptied so that the discards in end leave the finished nodes alone.
  first = second = Point{};
  // The facility is in place whatever the data entry's answer.
  nv::shell::Set_Solution_State(0);
  // A -1 here means the data entry was cancelled, not that nothing was inserted.
  end(outcome);
}

}  // namespace nv::editor
