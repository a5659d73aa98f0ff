#include "editor/pipe_repairs.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "editing/command_support.h"
#include "editing/edit_fields.h"
#include "editing/edit_nodes.h"
#include "editing/edit_seams.h"
#include "editing/highlight.h"
#include "editing/undo_journal.h"
#include "editor/SetFuzzy.h"
#include "editor/tap_pipe.h"
#include "editwin/edit_state.h"
#include "editwin/editor_state.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "editwin/store_counts.h"
#include "editwin/view_settings.h"
#include "platform/desktop_hooks.h"
#include "platform/place_grid.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

void close_pages(std::initializer_list<const char*> pages) {
  for (const char* p : pages) call_method(p);
}

// Nodes binned by position, so that a node's neighbours within a
// tolerance are found without a walk over every node; the store's own
// search then gives its answer only where a neighbour may be.
class NodeGrid {
 public:
  NodeGrid(float tol) : tol_(double(tol)), cell_(tol > 0 ? double(tol) : 1.0) {
    for (int32_t n = 1, count = node_count(); n <= count; ++n)
      if (GetNdtChanged(n) != -1) cells_[key(cell_of(nd(n, 321)), cell_of(nd(n, 322)))].push_back(n);
  }
  bool has_neighbour(int32_t node) const {
    const double x = nd(node, 321), y = nd(node, 322);
    const int64_t cx = cell_of(x), cy = cell_of(y);
    for (int64_t i = cx - 1; i <= cx + 1; ++i)
      for (int64_t j = cy - 1; j <= cy + 1; ++j) {
        auto it = cells_.find(key(i, j));
        if (it == cells_.end()) continue;
        for (int32_t n : it->second)
          if (n != node && GetNdtChanged(n) != -1 && std::fabs(nd(n, 321) - x) <= tol_ &&
              std::fabs(nd(n, 322) - y) <= tol_)
            return true;
      }
    return false;
  }

 private:
  int64_t cell_of(double v) const { return nv::platform::place_cell(v, cell_); }
  static uint64_t key(int64_t a, int64_t b) { return (uint64_t(a) << 32) ^ uint64_t(uint32_t(b)); }
  double tol_, cell_;
  std::unordered_map<uint64_t, std::vector<int32_t>> cells_;
};

std::string signed_count(int32_t v) { return (v >= 0 ? " " : "") + std::to_string(v); }

}  // namespace

void CMD_Connect_Pipe_Ends() {
  int16_t& result = dialog_result_ref();
  WaitState& w = wait_state();
  CommandState& cs = command_state();
  int16_t new_step = 1;
  // The picks in order with the end each moves; a pipe picked again is
  // dropped. The lists grow with the picks: no count of picks overflows.
  std::vector<int32_t> pipes;
  std::vector<int16_t> ends;
  close_pages({"Grd_Close_Pipe_Page", "Grd_Close_Node_Page"});
  cs.Multi_Pick_Loop = 1;
  auto finish = [&] {
    cs.Multi_Pick_Loop = 0;
    w.Node_Snap_Radius = 0;
    for (int32_t p : pipes)
      if (p != 0) Hilit_Pipe_Off(p, 1);
  };
  for (;;) {
    edit_prompt(std::string("Select A Pipe Near The End To Move") + " - Or Right-Click To End Selection...");
    result = 0;
    GDI_Mouse_Wait(0, 1, 0, 1, 0);
    if (result == -1) return finish();
    if (result == 45 || w.Click_State == 2) break;
    const int32_t pipe = edit_seams().Find_Pipe_At_XY(w.Click_Point.X, w.Click_Point.Y);
    if (pipe == 0) {
      nv::platform::beep();
      continue;
    }
    auto it = std::find(pipes.begin(), pipes.end(), pipe);
    if (it != pipes.end()) {
      Hilit_Pipe_Off(pipe, 1);
      *it = 0;
      continue;
    }
    Hilit_Pipe_On(pipe, 1, 0, 1);
    const int32_t F = pdi(pipe, 81), T = pdi(pipe, 82);
    double fx = nd(F, 321), fy = nd(F, 322), tx = nd(T, 321), ty = nd(T, 322);
    if (three_d_view()) {
      CalcIsoXY(fx, fy, float(nd(F, 313)), &fx, &fy);
      CalcIsoXY(tx, ty, float(nd(T, 313)), &tx, &ty);
    }
    const double cx = w.Click_Point.X;
    const double cy = editor_seams().Web_LL_Coord
                          ? editor_seams().Web_LL_Coord(w.Click_Point.Y, current_view())
                          : w.Click_Point.Y;
    pipes.push_back(pipe);
    ends.push_back(std::hypot(cx - tx, cy - ty) < std::hypot(cx - fx, cy - fy) ? 2 : 1);
  }
  cs.Multi_Pick_Loop = 0;
  if (std::count_if(pipes.begin(), pipes.end(), [](int32_t p) { return p != 0; }) == 0) return finish();

  // The common node.
  int32_t common = 0;
  double x = 0, y = 0;
  float z = 0;
  for (;;) {
    Set_Node_Snap_Radius();
    edit_prompt("Location For The Common Node");
    result = 0;
    if (GDI_Mouse_Wait(0, 2, 0, 1, 1) != 0) return finish();
    w.Entered_Point.X = w.Click_Point.X;
    w.Entered_Point.Y = w.Click_Point.Y;
    if (edit_seams().Parse_Typed_Point() != 0) continue;
    x = w.Entered_Point.X, y = w.Entered_Point.Y, z = w.Entered_Point.Z;
    common = Get_View_Setting(7) == -1 ? FindNodeSnap(x, y, z, w.Node_Snap_Radius, 1) : 0;
    if (common == 0) common = Find_Node_Close(x, y, z);
    int16_t created = 0;
    Add_Node_Prompted(common, 0, x, y, z, created, 1, new_step);
    if (result != 0 || common <= 0) return finish();
    break;
  }
  Extend_Model_Extents(x, y);
  const int16_t answer = Length_Answer(true);
  // The picks' highlights go before the pipes are journaled: an undo
  // gives them back as they were drawn before the command.
  for (int32_t p : pipes)
    if (p != 0) Hilit_Pipe_Off(p, 1);
  // The links already at the common node count against its six.
  int32_t at_node = int32_t(links_at(common).size());
  for (size_t i = 0; i < pipes.size(); ++i) {
    const int32_t pipe = pipes[i];
    if (pipe == 0) continue;
    const int16_t end = ends[i];
    const int32_t old = pdi(pipe, end == 1 ? 81 : 82), fixed = pdi(pipe, end == 1 ? 82 : 81);
    // Already there, or the pipe would run from the node to itself.
    if (old == common || fixed == common) continue;
    if (at_node >= 6) {
      show_error(
          "The Pipe Connection Count For The New Node Location Eceeds The Allowable Limit Of Six - No More "
          "Pipes Can Be Moved...");
      break;
    }
    ++at_node;
    int16_t created = 0;
    Add_Node_Prompted(common, 0, x, y, z, created, 0, new_step);
    const double ox = nd(old, 321), oy = nd(old, 322);
    Undo_Save_Pipe(pipe, new_step, 0);
    set_pd(pipe, end == 1 ? 81 : 82, common);
    set_pd(pipe, 32, 1);
    UpdatePXY(pipe, -1, -1, 0);
    int16_t att = 1;
    edit_seams().Adjust_Service_Lines({pipe}, answer, ox, oy, old, common, 1, fixed, 1, new_step, att);
    if (PipeConnects(old, nullptr, nullptr, nullptr, nullptr) == 0) {
      Undo_Save_Node(old, new_step, 0);
      set_nd(old, 332, -1);
    }
  }
  nv::shell::Set_Solution_State(0);
  set_nd(common, 332, 1);
  finish();
}

void CMD_Snap_Pipes() {
  const float tol = Ask_Fuzzy_Tolerance();
  if (tol == -1) return;
  const int16_t answer = Length_Answer(false);
  close_pages({"Grd_Close_Pipe_Page", "Grd_Close_Node_Page"});
  int16_t new_step = 1;
  int32_t changed = 0;
  nv::shell::Set_Busy_Pointer(-1);
  const int32_t n = node_count();
  const NodeGrid grid(tol);
  for (int32_t b = 1; b <= n; ++b) {
    if (GetNdtChanged(b) == -1 || !grid.has_neighbour(b)) continue;
    const int32_t c = FindNodeFuzzyRno(b, tol);
    if (c == 0) continue;
    const std::vector<int32_t> links = store_links_at(c);
    if (links.size() != 1) continue;
    const int32_t P = links[0];
    const int16_t code = pdi(P, 81) == c ? 81 : 82;
    const int32_t fixed = pdi(P, code == 81 ? 82 : 81);
    // A pipe from b to c would become a pipe from b to itself.
    if (fixed == b) continue;
    ++changed;
    const double cx = nd(c, 321), cy = nd(c, 322);
    Undo_Save_Pipe(P, new_step, 0);
    set_pd(P, code, b);
    set_pd(P, 32, 1);
    UpdatePXY(P, -1, -1, 0);
    int16_t att = 1;
    edit_seams().Adjust_Service_Lines({P}, answer, cx, cy, c, b, 1, fixed, 1, new_step, att);
    Undo_Save_Node(c, new_step, 0);
    DelNode(c);
  }
  nv::shell::Set_Busy_Pointer(0);
  if (reminders_on())
    ask("Processing Complete - " + general_number(changed) + " Pipes Ends Were Changed...", kTitleReminder,
        NV_MB_OK | NV_MB_INFORMATION);
  // Pipes now end elsewhere: the last solution no longer fits the model.
  if (changed > 0) nv::shell::Set_Solution_State(0);
}

void CMD_Break_Intersects() {
  const float tol = Ask_Fuzzy_Tolerance();
  if (tol == -1) return;
  close_pages({"Grd_Close_Node_Page", "Grd_Close_Pipe_Page", "Grd_Close_Cust_Page"});
  nv::shell::Set_Busy_Pointer(-1);
  int32_t broken = 0;
  int16_t new_step = 1;
  const int32_t n = node_count();
  for (int32_t i = 1; i <= n; ++i) {
    if (GetNdtChanged(i) == -1 || ndi(i, 367) != 3) continue;
    float best = tol;
    int32_t pipe = FindPipeXY(nd(i, 321), nd(i, 322), &best, 1, 0, 0, i);
    if (pipe <= 0) continue;
    ++broken;
    int32_t node = i;
    double tx = 0, ty = 0;
    float tz = 0;
    CMD_Tap_Pipe(pipe, node, new_step, 0, tx, ty, tz);
  }
  nv::shell::Set_Busy_Pointer(0);
  if (ask("Complete -" + signed_count(broken) + " Flagged Intersections Broken. Clear The Node Flags..",
          kTitleMessage, NV_MB_YESNO | NV_MB_DEFBUTTON2 | NV_MB_QUESTION) == NV_ID_YES) {
    call_method("CMD_Clear_Intersect_Flags", {0});
  } else if (reminders_on()) {
    ask("Use The 'Clear Unbroken Intersection Flags' Command To Remove The Flags..", kTitleReminder,
        NV_MB_OK | NV_MB_INFORMATION);
  }
}

void CMD_Segment_Pipe(int16_t& repeat) {
  int16_t new_step = 1;
  int32_t pipe = 0;
  for (;;) {
    pipe = 0;
    Pick_Pipe(repeat, pipe, "Select Pipe To Segment...", "", 1, 1);
    if (pipe == 0) return;
    const int32_t style = pdi(pipe, 28);
    if (style == 0 || ((style == 1 || style == 2) && !three_d_view())) break;
    show_error(style == 1 || style == 2 ? "Cannot Segment An Arc Pipe In Isometric View - Try Again..."
                                        : "Cannot Segment A Polyline Pipe - Try Again...");
    Hilit_Pipe_Off(pipe, 1);
  }
  int32_t count = 0;
  for (;;) {
    edit_number_prompt("Number Of Segments", "1");
    if (GDI_Mouse_Wait(0, 1, 0, 1, 0) != 0) return Hilit_Pipe_Off(pipe, 1);
    const double v = std::round(nv::shell::Answer_Number(edit_entry_text()));
    GDI_Clear_CMD_Line();
    if (!(v >= 1 && v <= 32000)) {
      nv::platform::beep();
      continue;
    }
    count = int32_t(v);
    break;
  }
  Hilit_Pipe_Off(pipe, 1);
  if (count == 1) return;
  const int32_t F = pdi(pipe, 81), T = pdi(pipe, 82);
  const double fx = nd(F, 321), fy = nd(F, 322), tx = nd(T, 321), ty = nd(T, 322);
  auto tap = [&](int32_t target, double x, double y) {
    int32_t node = 0;
    float z = 0;
    CMD_Tap_Pipe(target, node, new_step, 0, x, y, z);
  };
  if (pdi(pipe, 28) == 0) {
    // Equal steps in plan coordinates between the end nodes: right in
    // every view and in geographic units alike.
    for (int32_t k = 1; k < count; ++k) {
      const double f = double(k) / count;
      tap(k == 1 ? pipe : pipe_count(), fx + f * (tx - fx), fy + f * (ty - fy));
    }
    return;
  }
  int32_t vertex = 0, deg = 0;
  double cx = 0, cy = 0;
  float z = 0, start = 0, end = 0, radius = 0, sweep = 0;
  GetArc(pipe, &vertex, &cx, &cy, &z, &start, &end, &radius, &sweep, &deg);
  const double step = double(sweep) / count;
  // The points run from the start angle on: the rest of the arc is the
  // new piece when the from node lies at the start, else the old one.
  double d = std::fabs(GetBrg(cx, cy, fx, fy) - double(start));
  const bool from_at_start = std::min(d, 2 * M_PI - d) < 1e-4;
  for (int32_t k = 1; k < count; ++k) {
    double x = 0, y = 0;
    GetXY(cx, cy, double(start) + k * step, double(radius), &x, &y);
    tap(k == 1 || !from_at_start ? pipe : pipe_count(), x, y);
  }
}

void Clear_Selected_Intersect_Flags() {
  nv::shell::Set_Busy_Pointer(-1);
  int16_t new_step = 1;
  const std::vector<int32_t>& set = pick_state().Selection_Set;
  const int32_t count = set.empty() ? 0 : set[0];
  for (int32_t i = 1; i <= count; ++i) {
    const int32_t node = set[size_t(i)];
    if (!live_node(node) || int32_t(GetItemVal(node, 2, 5)) != 3) continue;
    Undo_Save_Node(node, new_step, 0);
    set_nd(node, 367, 0);
  }
  nv::shell::Set_Busy_Pointer(0);
}

}  // namespace nv::editor
