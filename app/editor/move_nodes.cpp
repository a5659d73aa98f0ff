#include "editor/move_nodes.h"

#include <cmath>
#include <vector>

#include "base/main_window_hooks.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "editing/command_support.h"
#include "editing/cust_loads.h"
#include "editing/edit_fields.h"
#include "editing/edit_pipes.h"
#include "editing/edit_nodes.h"
#include "editing/edit_seams.h"
#include "editing/highlight.h"
#include "editing/undo_journal.h"
#include "editor/SetFuzzy.h"
#include "editor/delete_items.h"
#include "editor/join_pipes.h"
#include "editor/pipe_repairs.h"
#include "editor/service_edits.h"
#include "editor/valve_nodes.h"
#include "editwin/edit_state.h"
#include "editwin/editor_state.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "editwin/rubber_band.h"
#include "editwin/store_counts.h"
#include "editwin/typed_point.h"
#include "editwin/view_settings.h"
#include "platform/desktop_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

// The band's fixed points: the neighbours of the node along each link.
void band_from_connects(int32_t node) {
  int32_t list[8] = {};
  double x[8] = {}, y[8] = {};
  float z[8] = {};
  const int32_t n = PipeConnects(node, list, x, y, z);
  BandState& b = band_state();
  b.Band_Points.assign(size_t(n) + 1, Point3{});
  for (int32_t i = 1; i <= n; ++i) b.Band_Points[size_t(i)] = Point3{x[i], y[i], z[i]};
  b.Band_Point_Count = n;
}

void band_one(const Point3& p) {
  BandState& b = band_state();
  b.Band_Points.assign(2, Point3{});
  b.Band_Points[1] = p;
  b.Band_Point_Count = 1;
}

std::string z_text(double z) { return general_number(z); }

// Resolves the click (or typed text) into Entered_Point; false asks again.
bool parse_point(float start_z) {
  WaitState& w = wait_state();
  w.Entered_Point.X = w.Click_Point.X;
  w.Entered_Point.Y = w.Click_Point.Y;
  w.Entered_Point.Z = start_z;
  return edit_seams().Parse_Typed_Point() == 0;
}

// The node standing at the point last entered: the first within the snap
// radius while node symbols are shown, else the one whose symbol covers it.
int32_t node_at_entered_point() {
  const WaitState& w = wait_state();
  const Point3& p = w.Entered_Point;
  if (Get_View_Setting(7) == -1) return FindNodeSnap(p.X, p.Y, p.Z, w.Node_Snap_Radius, 1);
  return Find_Node_Close(p.X, p.Y, p.Z);
}

// The node at the far end of one of the links from `node`.
bool far_end_of(const std::vector<int32_t>& links, int32_t node, int32_t other) {
  if (other == 0) return false;
  for (int32_t l : links)
    if ((pdi(l, 81) == node ? pdi(l, 82) : pdi(l, 81)) == other) return true;
  return false;
}

}  // namespace

void CMD_Move_Node(int32_t& node) {
  WaitState& w = wait_state();
  int16_t new_step = 1;
  w.Ask_Z_On_Click = 1;
  Pick_Node(0, node, "Select Node To Move...", "", 1);
  if (node == 0) {
    w.Ask_Z_On_Click = 0;
    return;
  }
  auto finish = [&] {
    nv::shell::Set_Busy_Pointer(0);
    w.Ask_Z_On_Click = 0;
    Hilit_Node_Off(node, 1);
  };
  const double ox = nd(node, 321), oy = nd(node, 322);
  const float oz = float(nd(node, 313));
  w.Band_Anchor = Point3{ox, oy, oz};
  typed_point_state().Z_Text = z_text(oz);
  const std::vector<int32_t> links = links_at(node);
  if (links.empty()) {
    nv::platform::beep();
    CMD_CANCEL();
    return finish();
  }
  band_from_connects(node);
  for (;;) {
    edit_prompt("New Location");
    if (GDI_Mouse_Wait(3, 2, 0, 1, 1) != 0) return finish();
    if (!parse_point(oz)) continue;
    // Onto the far end of one of its own pipes the node would leave that
    // pipe no length and two nodes on one point: refused as a pipe's end
    // moved there is.
    if (dialog_result_ref() != -1 && far_end_of(links, node, node_at_entered_point())) {
      nv::platform::beep();
      continue;
    }
    break;
  }
  if (dialog_result_ref() == -1) return finish();
  nv::shell::Set_Busy_Pointer(-1);
  Undo_Save_Node(node, new_step, 0);
  set_nd(node, 321, w.Entered_Point.X);
  set_nd(node, 322, w.Entered_Point.Y);
  set_nd(node, 313, w.Entered_Point.Z);
  UpdateNXY(node, 0);
  const int16_t answer = Length_Answer(links.size() > 1);
  int16_t att = 1;
  // The node itself moved: its loads stay on it, and the arcs measure
  // their old chord from where the node was.
  edit_seams().Adjust_Service_Lines(links, answer, ox, oy, node, node, 0, 0, 1, new_step, att);
  if (answer == 6) nv::shell::Set_Solution_State(0);
  nv::shell::Show_Status("Node Moved - " + nd_text(node, 301));
  finish();
}

void CMD_Move_Pipe_End(int32_t& pipe, int16_t& end) {
  WaitState& w = wait_state();
  int16_t new_step = 1;
  w.Ask_Z_On_Click = 1;
  auto finish = [&] {
    w.Node_Snap_Radius = 0;
    w.Ask_Z_On_Click = 0;
    if (pipe != 0) Hilit_Pipe_Off(pipe, 1);
  };
  Pick_Pipe(1, pipe, "Select Pipe To Move End For...", "", 1, 1);
  if (pipe == 0) return finish();
  const int32_t F = pdi(pipe, 81), T = pdi(pipe, 82);
  const Point3 pf{nd(F, 321), nd(F, 322), float(nd(F, 313))};
  const Point3 pt{nd(T, 321), nd(T, 322), float(nd(T, 313))};
  if (end == 0) {
    edit_prompt("Select Pipe End (Node) To Move...");
    if (GDI_Mouse_Wait(0, 1, 0, 1, 0) != 0) return finish();
  }
  // The nearer end to the click; a tie takes the from end.
  double fx = pf.X, fy = pf.Y, tx = pt.X, ty = pt.Y;
  if (three_d_view()) {
    CalcIsoXY(pf.X, pf.Y, pf.Z, &fx, &fy);
    CalcIsoXY(pt.X, pt.Y, pt.Z, &tx, &ty);
  }
  const double cx = w.Click_Point.X, cy = w.Click_Point.Y;
  end = std::hypot(cx - tx, cy - ty) < std::hypot(cx - fx, cy - fy) ? 2 : 1;
  const int32_t O = end == 1 ? F : T, K = end == 1 ? T : F;
  const Point3 po = end == 1 ? pf : pt;
  typed_point_state().Z_Text = z_text(po.Z);
  const bool only_link = links_at(O).size() == 1;
  Point3 neighbour = end == 1 ? pt : pf;
  if (pdi(pipe, 28) == 4) {
    int32_t first = 0, last = 0;
    GetPXY(pipe, &first, &last);
    if (first > 0) GetVTXY(end == 1 ? first : last, &neighbour.X, &neighbour.Y, &neighbour.Z);
  }
  band_one(neighbour);
  for (;;) {
    Set_Node_Snap_Radius();
    edit_prompt("New Location", general_number(po.X) + "," + general_number(po.Y));
    if (GDI_Mouse_Wait(3, 2, 0, 1, 1) != 0) return finish();
    if (!parse_point(po.Z)) continue;
    int32_t N = node_at_entered_point();
    if (N == K) {
      nv::platform::beep();
      continue;
    }
    double x = w.Entered_Point.X, y = w.Entered_Point.Y;
    float z = w.Entered_Point.Z;
    int16_t created = 0;
    Add_Node_Prompted(N, 0, x, y, z, created, 1, new_step);
    if (N <= 0 || dialog_result_ref() != 0) {
      dialog_result_ref() = 0;
      N = 0;
      continue;
    }
    Undo_Save_Pipe(pipe, new_step, 0);
    // The moved end left a node nothing else uses: it goes. It is
    // journaled after the pipe, so that an undo has it back before the
    // pipe and a redo takes it away again.
    if (only_link && N != O) {
      Undo_Save_Node(O, new_step, 0);
      DelNode(O);
    }
    EditState& es = edit_state();
    es.Last_End_Point.X = x, es.Last_End_Point.Y = y, es.Last_End_Point.Z = z;
    Extend_Model_Extents(x, y);
    set_pd(pipe, end == 1 ? 81 : 82, N);
    set_pd(pipe, 32, 1);
    UpdatePXY(pipe, -1, -1, 0);
    const int16_t answer = Length_Answer(false);
    int16_t att = 1;
    // The arc's old chord runs from the fixed end to where the moved end
    // was, and the loads that sat on the old end go with the pipe.
    edit_seams().Adjust_Service_Lines({pipe}, answer, po.X, po.Y, O, N, 1, K, 1, new_step, att);
    nv::shell::Set_Solution_State(0);
    set_nd(N, 332, 1);
    break;
  }
  finish();
}

void CMD_Swap_Pipe_Ends(int16_t& repaint) {
  int32_t pipe = 0;
  repaint = 0;
  Pick_Pipe(1, pipe, "Select Pipe To Swap Ends On...", "", 1, 1);
  if (pipe == 0) return;
  call_method("Grd_Close_Cust_Page");
  call_method("Grd_Close_Pipe_Page");
  int16_t new_step = 1;
  Undo_Save_Pipe(pipe, new_step, 0);
  const int16_t style = int16_t(pdi(pipe, 28));
  if (style == 1 || style == 2) set_pd(pipe, 28, style == 1 ? 2 : 1);
  if (style == 4) {
    // The run is journaled like the pipe, so one undo gives the order
    // back; the vertex types go with their points.
    int32_t first = 0, last = 0;
    GetPXY(pipe, &first, &last);
    std::vector<double> types;
    for (int32_t v = first; first > 0 && v <= last; ++v) {
      Undo_Save_Vtx(v, new_step, 0);
      types.push_back(vx(v, 802));
    }
    SwapVertices(pipe);
    for (int32_t v = first; first > 0 && v <= last; ++v) set_vx(v, 802, types[size_t(last - v)]);
  }
  const double f = pd(pipe, 81), t = pd(pipe, 82);
  set_pd(pipe, 81, t);
  set_pd(pipe, 82, f);
  Reverse_Link_Results(pipe);
  set_pd(pipe, 32, 1);
  UpdatePXY(pipe, -1, -1, 0);
  if (cd(1, 448) != 0 && pd(pipe, 22) > 0) {
    std::vector<int32_t> list(size_t(cust_count()) + 2, 0);
    const int32_t n = GetAttachedCustomers(pipe, list.data());
    for (int32_t i = 1; i <= n; ++i) {
      const int32_t c = list[size_t(i)];
      Undo_Save_Cust(c, new_step, 0);
      const int32_t app = cdi(c, 403);
      if (app == 1 || app == 2) set_cd(c, 403, 3 - app);
    }
  }
  const int32_t kind = pdi(pipe, 4);
  if (kind == 1 || kind == 2 || kind == 4) {
    nv::shell::Set_Solution_State(0);
    repaint = 1;
  }
  const int16_t att = Att_File_Type(1);
  if (att == 7 || att == 9) {
    edit_seams().Reverse_Pipe_Segments(pipe, pd_text(pipe, 43));
    repaint = 1;
  }
  Hilit_Pipe_Off(pipe, 1);
}

void bind_repair_methods(std::map<std::string, std::function<void(MethodCall&)>>& m) {
  auto put = [&m](const char* name, std::function<void(MethodCall&)> f) {
    if (!m.count(name)) m[name] = std::move(f);
  };
  auto i32 = [](MethodCall& c, size_t i) { return c.args.size() > i ? int32_t(c.args[i]) : int32_t(0); };
  auto none = [&put](const char* name, void (*f)()) { put(name, [f](MethodCall&) { f(); }); };
  put("CMD_Move_Node", [i32](MethodCall& c) {
    int32_t n = i32(c, 0);
    CMD_Move_Node(n);
    c.args = {double(n)};
  });
  put("CMD_Move_Pipe_End", [i32](MethodCall& c) {
    int32_t p = i32(c, 0);
    int16_t e = int16_t(i32(c, 1));
    CMD_Move_Pipe_End(p, e);
    c.args = {double(p), double(e)};
  });
  put("CMD_Swap_Pipe_Ends", [](MethodCall& c) {
    int16_t r = 0;
    CMD_Swap_Pipe_Ends(r);
    c.args = {double(r)};
  });
  put("CMD_Add_Service_Vtx", [i32](MethodCall& c) {
    int16_t s = int16_t(i32(c, 0));
    CMD_Add_Service_Vtx(s);
    c.args = {double(s)};
  });
  put("CMD_Move_Service_Vtx", [i32](MethodCall& c) {
    int32_t cu = i32(c, 0), v = i32(c, 1);
    CMD_Move_Service_Vtx(cu, v);
    c.args = {double(cu), double(v)};
  });
  none("CMD_Del_Service_Vtx", CMD_Del_Service_Vtx);
  put("CMD_Move_Tap", [i32](MethodCall& c) {
    int32_t cu = i32(c, 0);
    int16_t f = int16_t(i32(c, 1));
    CMD_Move_Tap(cu, f);
    c.args = {double(cu), double(f)};
  });
  put("CMD_Move_Cust", [i32](MethodCall& c) {
    int32_t cu = i32(c, 0);
    CMD_Move_Cust(cu);
    c.args = {double(cu)};
  });
  none("CMD_Move_Cust_Reassign", CMD_Move_Cust_Reassign);
  none("CMD_Reassign_Cust", CMD_Reassign_Cust);
  put("Reassign_Selected_Cust", [i32](MethodCall& c) {
    int32_t r = i32(c, 0);
    Reassign_Selected_Cust(r);
  });
  none("CMD_Unassign_Cust", CMD_Unassign_Cust);
  put("CMD_Join_Pipe", [i32](MethodCall& c) {
    int32_t a = i32(c, 0), b = i32(c, 1);
    int16_t s = c.args.size() > 2 ? int16_t(i32(c, 2)) : int16_t(1);
    CMD_Join_Pipe(a, b, s);
    c.args = {double(a), double(b), double(s)};
  });
  none("Join_Pipe_Selection", Join_Pipe_Selection);
  none("CMD_Del_Pipe", CMD_Del_Pipe);
  none("CMD_Del_Node", CMD_Del_Node);
  none("CMD_Del_Zero_Pipes", CMD_Del_Zero_Pipes);
  none("CMD_Del_Cust", CMD_Del_Cust);
  none("CMD_Del_All_Cust", CMD_Del_All_Cust);
  none("Delete_Selected_Cust", Delete_Selected_Cust);
  none("Remove_Selected_Service_Data", Remove_Selected_Service_Data);
  none("CMD_Connect_Pipe_Ends", CMD_Connect_Pipe_Ends);
  none("CMD_Snap_Pipes", CMD_Snap_Pipes);
  none("CMD_Break_Intersects", CMD_Break_Intersects);
  put("CMD_Segment_Pipe", [i32](MethodCall& c) {
    int16_t r = c.args.empty() ? int16_t(1) : int16_t(i32(c, 0));
    CMD_Segment_Pipe(r);
  });
  none("Clear_Selected_Intersect_Flags", Clear_Selected_Intersect_Flags);
  none("CMD_Del_Valve_Node", CMD_Del_Valve_Node);
  none("CMD_Del_Valve_Nodes", CMD_Del_Valve_Nodes);
  put("CMD_Set_Valve_Node", [i32](MethodCall& c) {
    int16_t mode = int16_t(i32(c, 0));
    CMD_Set_Valve_Node(mode);
  });
  none("CMD_Remove_Fittings", CMD_Remove_Fittings);
  put("Ask_Fuzzy_Tolerance", [](MethodCall& c) { c.args = {double(Ask_Fuzzy_Tolerance())}; });
}

}  // namespace nv::editor
