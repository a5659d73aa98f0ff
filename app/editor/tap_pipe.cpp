/*
 * Splits one pipe in two at a point, makes that point a node, and binds the editor's methods by
 * name. CMD_Tap_Pipe either takes the pipe its caller passes or prompts for pipe and point. It
 * settles the point, the node and a new link record first, then works out how the length divides
 * while the old geometry is still whole, and only afterwards shares out vertices, lengths,
 * customers and node loads. The old record keeps the part from its first node; the new record runs
 * from the split node to the old second node.
 */
#include "editor/tap_pipe.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/geometry_helpers.h"
#include "base/main_window_hooks.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "editing/change_log.h"
#include "editing/cust_loads.h"
#include "editing/edit_fields.h"
#include "editing/edit_nodes.h"
#include "editing/edit_pipes.h"
#include "editing/edit_seams.h"
#include "editing/highlight.h"
#include "editing/undo_journal.h"
#include "editor/branch_services.h"
#include "editor/edit_commands.h"
#include "editor/move_nodes.h"
#include "editor/multi_edit_actions.h"
#include "editwin/edit_state.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "editwin/store_counts.h"
#include "editwin/view_settings.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

constexpr const char* kError = "Norvanta Error...";

void error(const std::string& text) { nv::platform::msg_box(text, kError, NV_MB_OK | NV_MB_CRITICAL); }

bool geographic() { return nv::shell::is_geographic_units(nv::shell::model_values().Coord_Units); }

// Straight distance between two points, or the great circle distance when the units are
// geographic. Passing 0 for both z values gives the plan distance: (0, 0) to (3, 4) is 5.
double dist(double x1, double y1, float z1, double x2, double y2, float z2) {
  if (geographic()) return CalcGreatCircleDist(x1, y1, x2, y2, z1, z2);
  const double dz = double(z1) - double(z2);
  return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2) + dz * dz);
}

struct Pt {
  double x = 0, y = 0;
  float z = 0;
};
Pt node_pt(int32_t n) { return {nd(n, 321), nd(n, 322), float(nd(n, 313))}; }
Pt vtx_pt(int32_t v) { return {vx(v, 803), vx(v, 804), float(vx(v, 805))}; }
// Exact equality, used to spot a vertex lying on the split node, where keeping both would give a
// piece two coincident points.
bool same(const Pt& a, const Pt& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Sleeps only while a person answers: a caller that passed the pipe never
// reaches a wait.
int16_t wait_for(int16_t mouse) { return GDI_Mouse_Wait(0, mouse, 0, 1, 0); }

}  // namespace

// RNO above 0 means the caller names the pipe; otherwise it is asked for. The references also
// carry results back: the pipe, the node used or added, and the node's coordinates, with z as 0
// when the three-dimensional setting is off. A given pipe tapped at its own end node returns with
// Dialog_Result at -1.
void CMD_Tap_Pipe(int32_t& RNO, int32_t& COMMON_NODE, int16_t& UNDO_CLEAR, int16_t TAP_STYLE, double& TAPX,
                  double& TAPY, float& TAPZ) {
  int16_t& result = nv::shell::settings_globals().Dialog_Result;
  EditSeams& seams = edit_seams();
  WaitState& w = wait_state();
  const int32_t vcount0 = int32_t(vx(0, 807));
  int16_t prompt = 1;
  const bool given = RNO > 0;
  int16_t seg = 0, segs = 0;
  auto finish = [&] {
    if (RNO != 0) Hilit_Pipe_Off(RNO, given ? int16_t(0) : int16_t(1));
  };
  // Moves the point onto the pipe and sets seg and segs, which later decide which vertices go to
  // which piece.
  auto project = [&](double& x, double& y, float& z) {
    seams.Find_Pipe_Tap_Point(RNO, x, y, z, seg, segs, 1, 1, 1);
  };

  // The pipe.
  if (given) {
    if (COMMON_NODE > 0) {
      const Pt p = node_pt(COMMON_NODE);
      TAPX = p.x, TAPY = p.y, TAPZ = p.z;
    }
    project(TAPX, TAPY, TAPZ);
    prompt = 0;
  } else {
    if (const int32_t panel = editor_seams().Get_Panel_Item(3); panel > 0) {
      RNO = panel;
      prompt = 0;
    }
    for (;;) {
      while (RNO == 0) {
        edit_prompt(TAP_STYLE == 0 ? "Select Pipe To Tap..." : "Select Pipe To Add Valve Node To...");
        result = 0;
        if (wait_for(1) != 0) return;
        RNO = seams.Find_Pipe_At_XY(w.Click_Point.X, w.Click_Point.Y);
        if (RNO == 0) {
          // A valve, regulator or other facility there is not a pipe: said,
          // so a click on its symbol is not taken for a miss.
          if (const int32_t link = Find_Pipe_At_XY(w.Click_Point.X, w.Click_Point.Y, 0, 1);
              link > 0 && pdi(link, 4) != 0)
            error("The Selected Link Is Not A Pipe - Only A Pipe Can Be Tapped - Try Again...");
          else
            nv::platform::beep();
          continue;
        }
        Hilit_Pipe_On(RNO, 1, 0, 1);
      }
      seams.Close_Panel_Pages();
      const int16_t style = int16_t(pdi(RNO, 28));
      if ((style == 1 || style == 2) && Get_View_Setting(122) != 0) {
        error("Cannot Tap An Arc Pipe In Isometric View - Try Again...");
        Hilit_Pipe_Off(RNO, 1);
        // Zero sends the loop back to picking, also when the pipe came from the panel.
        RNO = 0;
        continue;
      }
      break;
    }
  }

  // The split point and the pieces' end nodes.
  const int32_t F = pdi(RNO, 81), T = pdi(RNO, 82);
  Pt pf = node_pt(F), pt = node_pt(T);
  // A flag, not (0,0): a node at the origin is a real location.
  bool have_point = TAPX != 0 || TAPY != 0;
  for (;;) {
    if (!given) {
      while (!have_point) {
        if (TAP_STYLE == 0) editor_seams().Set_Node_Snap_Radius();
        edit_prompt(TAP_STYLE == 0 ? "Tap Location" : "Valve Node Location");
        if (wait_for(2) != 0) return finish();
        w.Entered_Point.X = w.Click_Point.X;
        w.Entered_Point.Y = w.Click_Point.Y;
        if (seams.Parse_Typed_Point() != 0) {
          TAPX = TAPY = 0;
          continue;
        }
        TAPX = w.Entered_Point.X, TAPY = w.Entered_Point.Y, TAPZ = w.Entered_Point.Z;
        have_point = true;
      }
      // Projects a copy. The point moves onto the pipe only when the projection is clear of both
      // ends; near an end the entered point stands. With a tolerance of 0.01 and an end at (100,
      // 50), a projection at (100.005, 50) counts as near.
      double x = TAPX, y = TAPY;
      float z = TAPZ;
      project(x, y, z);
      const double tol = std::max(1e-9, double(view_state().Coord_Tolerance));
      const auto near = [&](const Pt& p) { return std::fabs(p.x - x) <= tol && std::fabs(p.y - y) <= tol; };
      if (!near(pf) && !near(pt)) TAPX = x, TAPY = y, TAPZ = z;
      int32_t found = 0;
      if (Get_View_Setting(7) == -1) {
        found = FindNodeSnap(w.Entered_Point.X, w.Entered_Point.Y, w.Entered_Point.Z, w.Node_Snap_Radius,
                             int16_t(paint_state().Tab_Settings_Copy[20] != 0));
        if (found > 0) {
          const Pt p = node_pt(found);
          TAPX = p.x, TAPY = p.y, TAPZ = p.z;
        }
      }
      if (found == 0) found = Find_Node_Close(TAPX, TAPY, TAPZ);
      COMMON_NODE = found;
    }
    // A tap on either end node would leave a piece joining a node to itself. When the pipe was
    // picked here, the point is cleared and asked for again.
    if (COMMON_NODE > 0 && (COMMON_NODE == F || COMMON_NODE == T)) {
      error(TAP_STYLE == 0 ? "Bad Tap Location - Try Again..." : "Bad Valve Node Location - Try Again...");
      if (given) {
        // A caller that passed the pipe cannot answer a prompt.
        result = -1;
        return finish();
      }
      TAPX = TAPY = 0;
      have_point = false;
      COMMON_NODE = 0;
      continue;
    }
    break;
  }

  // A valve node's name and type.
  std::string valve_name;
  int32_t valve_type = 0;
  if (TAP_STYLE == 1 && !given) {
    const std::string def = "V_" + std::to_string(int64_t(nd(0, 370)) + default_code(10));
    for (;;) {
      edit_prompt("Valve Node Number", def);
      // Nothing has been added to the model at this point, so a cancelled prompt needs no undoing.
      if (wait_for(1) != 0) {
        result = -1;
        return finish();
      }
      valve_name = Stored_Node_Name(edit_entry_text());
      if (Node_Name_Refused(0, valve_name)) {
        error("The Entered Valve Number Is Already In Use - Please Enter Another Nunber...");
        continue;
      }
      break;
    }
    edit_prompt("Valve Node Hydraulic Type", "", 4, "NODE_VALVE_TYPE");
    if (wait_for(1) != 0) {
      result = -1;
      return finish();
    }
    valve_type = seams.Prompt_List_Code();
  }

  // The node.
  int16_t created = 0;
  // The created flag tells whether a node was added; it later selects the form of undo save and
  // the status text.
  Add_Node_Prompted(COMMON_NODE, 0, TAPX, TAPY, TAPZ, created, prompt, UNDO_CLEAR);
  if (result != 0) return finish();
  const int32_t node = COMMON_NODE;
  // The new piece's record before anything changes, so that a model with no
  // room for it keeps the pipe whole (a tap on the pipe's end was refused
  // above: the piece joins two nodes).
  const int32_t r = New_Link_Record(node, T);
  if (r <= 0) {
    error(r < 0 ? "Pipe Has The Same From and To Node..." : "Error Creating Pipe Array...");
    result = -1;
    return finish();
  }
  // An existing node is changed, not added: undo gives it back as it was.
  if (created == 0) Undo_Save_Node(node, UNDO_CLEAR, 0);
  if (TAP_STYLE == 1 && !given) {
    if (!valve_name.empty() && !Node_Name_Refused(node, valve_name)) set_nd_text(node, 301, valve_name);
    set_nd(node, 371, valve_type);
  }
  Pt split = node_pt(node);
  EditState& es = edit_state();
  es.Last_End_Point = {split.x, split.y, split.z};
  es.Last_End_Point_Set = 1;
  const bool three_d = Get_View_Setting(20) != 0;
  // Without the three-dimensional setting all heights become 0, so the distances below agree with
  // a drawn length measured without z.
  if (!three_d) split.z = pf.z = pt.z = 0, es.Last_End_Point.Z = 0;
  TAPX = split.x, TAPY = split.y, TAPZ = split.z;
  const double L = pd(RNO, 9);
  const std::string old_link = Get_Pipe_Str(RNO, 43);
  const int32_t new_id = GetNextPid();

  // Apportioning the length.
  const int16_t style = int16_t(pdi(RNO, 28));
  const double factor = std::fabs(nv::shell::model_values().Coord_Unit_Factor);
  // Converted back to coordinate units so that it compares with the distances from dist. A factor
  // of 0 is taken as 1.
  const double G = CalcPipeLength(RNO, int16_t(three_d ? 1 : 0)) / (factor > 0 ? factor : 1.0);
  int32_t first = 0, last = 0;
  GetPXY(RNO, &first, &last);
  // S is the new piece's share of the stored length L, from the split node to T. With L = 500, a
  // drawn length of 400 and the node 100 from T, S = 125 and the old piece keeps 375.
  double S = 0;
  int16_t old_style = style, new_style = 0;
  int32_t old_first = first, old_last = last, new_first = 0, new_last = 0;
  int32_t arc_vertex = 0;
  float arc_angle = 0, arc_split = 0;
  if (style == 0) {
    S = L * dist(split.x, split.y, split.z, pt.x, pt.y, pt.z) / G;
  } else if (style == 1 || style == 2) {
    double cx = 0, cy = 0;
    float z = 0, a = 0, b = 0, radius = 0;
    int32_t deg = 0;
    GetArc(RNO, &arc_vertex, &cx, &cy, &z, &a, &b, &radius, &arc_angle, &deg);
    const double t = GetBrg(cx, cy, split.x, split.y), f = GetBrg(cx, cy, pf.x, pf.y);
    // The angle from the split to the T end. When the from node sits at bearing a, T is at b, so
    // it is b - t; otherwise T is at a. An arc from 0 to 90 degrees split at 30 leaves 60, so S is
    // two thirds of L.
    double ang = std::fabs(f - a) > 1e-6 ? t - a : b - t;
    if (ang < 0) ang += nv::shell::kTwoPi;
    arc_split = float(ang);
    S = arc_angle != 0 ? L * ang / arc_angle : 0;
    new_style = style;
  } else if (style == 4) {
    if (seg <= 1) {
      S = L * (G - dist(pf.x, pf.y, pf.z, split.x, split.y, split.z)) / G;
      old_style = 0, new_style = 4;
    } else if (seg >= segs) {
      S = L * dist(split.x, split.y, split.z, pt.x, pt.y, pt.z) / G;
      old_style = 4, new_style = 0;
    } else {
      // k is the first vertex after the split. With first = 11, last = 14 and seg = 3, k is 13:
      // vertices 11 and 12 stay, 13 and 14 go to the new piece.
      const int32_t k = first + seg - 1;
      double along = 0;
      Pt prev = split;
      for (int32_t v = k; v <= last; ++v) {
        const Pt p = vtx_pt(v);
        along += dist(prev.x, prev.y, three_d ? prev.z : 0.f, p.x, p.y, three_d ? p.z : 0.f);
        prev = p;
      }
      along += dist(prev.x, prev.y, three_d ? prev.z : 0.f, pt.x, pt.y, pt.z);
      S = L * along / G;
      old_style = 4, new_style = 4;
    }
  } else {
    S = 0;
  }
  // A pipe with no drawn length would have divided by zero; written as a negation, the test also
  // catches NaN.
  if (!(G > 0)) S = 0;

  // Vertices.
  int32_t vcount = vcount0;
  if (style == 1 || style == 2) {
    const int32_t nv_ = vcount0 + 1;
    ReallocVtx(nv_);
    set_vx(0, 807, nv_);
    Undo_Save_Vtx(nv_, UNDO_CLEAR, 1);
    set_vx(nv_, 801, new_id);
    set_vx(nv_, 803, vx(arc_vertex, 803));
    set_vx(nv_, 804, arc_split);
    set_vx(nv_, 802, 0);
    set_vx(nv_, 805, vx(arc_vertex, 805));
    Undo_Save_Vtx(arc_vertex, UNDO_CLEAR, 0);
    // The two angles add up to the original: 90 degrees with 60 on the new piece leaves 30 here.
    set_vx(arc_vertex, 804, double(arc_angle) - arc_split);
    new_first = 0, new_last = nv_;
    vcount = nv_;
  } else if (style == 4) {
    const Pt sp = node_pt(node);
    // Hands vertices over by changing their owner ID, saving each for undo first. A range with a
    // above b does nothing.
    auto own_new = [&](int32_t a, int32_t b) {
      for (int32_t v = a; v <= b; ++v) {
        Undo_Save_Vtx(v, UNDO_CLEAR, 0);
        set_vx(v, 801, new_id);
      }
    };
    if (seg <= 1) {
      Undo_Save_Vtx(first, UNDO_CLEAR, 0);
      int32_t f = first;
      // A vertex exactly on the node would repeat the piece's end point, so it is dropped. If it
      // was the only one, the new piece turns straight.
      if (same(vtx_pt(first), sp)) {
        KillVtx(first);
        ++f;
      }
      own_new(f, last);
      new_first = f, new_last = last, old_first = old_last = 0;
      if (f > last) new_style = 0, new_first = new_last = 0;
    } else if (seg >= segs) {
      Undo_Save_Vtx(last, UNDO_CLEAR, 0);
      int32_t l = last;
      if (same(vtx_pt(last), sp)) {
        KillVtx(last);
        --l;
      }
      old_first = first, old_last = l;
      if (l < first) old_style = 0, old_first = old_last = 0;
    } else {
      old_first = first, old_last = first + seg - 2;
      const int32_t k = first + seg - 1;
      Undo_Save_Vtx(k, UNDO_CLEAR, 0);
      int32_t nf = k;
      if (same(vtx_pt(k), sp)) {
        KillVtx(k);
        nf = k + 1;
      }
      if (nf > last) {
        new_style = 0;
      } else {
        own_new(nf, last);
        new_first = nf, new_last = last;
      }
    }
    // No vertex is added when a polyline is divided, so the count goes back to its value at entry
    // after any KillVtx.
    set_vx(0, 807, vcount0);
  }
  if (style != 1 && style != 2) set_vx(0, 807, vcount);

  // Elevation of the node, along the pipe between its ends.
  const double EF = nd(F, 345), ET = nd(T, 345);
  // Linear between the ends by length: EF = 100, ET = 120, L = 500 and S = 125 give 100 + 375 * 20
  // / 500 = 115. A zero length takes EF.
  set_nd(node, 345, L != 0 ? EF + (L - S) * (ET - EF) / L : EF);

  // The two pieces.
  Undo_Save_Pipe(RNO, UNDO_CLEAR, 0);
  set_pd(RNO, 82, node);
  // Only a pipe's or a fitting's field 9 is a length to share: a facility's
  // set pressure, opening or coefficient stays whole on both pieces.
  const bool shares_length = holds_length(RNO);
  if (shares_length) set_pd(RNO, 9, L - S);
  set_pd(RNO, 28, old_style);
  UpdatePXY(RNO, old_style == 0 ? 0 : old_first, old_style == 0 ? 0 : old_last, 0);
  measure_drawn_length(RNO, three_d ? DrawnMeasure::WithZ : DrawnMeasure::Plan);
  int32_t C = pdi(RNO, 22);
  Undo_Save_Pipe(r, UNDO_CLEAR, 1);
  // The fittings stay on the old piece: copies on both would count their
  // equivalent length twice.
  CopyPdt(RNO, r, 0, new_id);
  CopyFacPipe(RNO, r);
  const int16_t att = Att_File_Type(1);
  std::string new_link = old_link;
  // For these types the new piece gets link text of its own, made from its ID, and a copy of the
  // old attribute record; otherwise both pieces share the old text.
  if (att == 6 || att == 7 || att == 9) {
    new_link = std::to_string(new_id);
    set_pd_text(r, 43, new_link);
    Add_Att_Record(1, new_link);
    Copy_Att_Record(1, old_link, new_link);
  } else {
    set_pd_text(r, 43, old_link);
  }
  set_pd(r, 1, new_id);
  set_pd(r, 81, node);
  set_pd(r, 82, T);
  if (shares_length) set_pd(r, 9, S);
  set_pd(r, 28, new_style);
  for (int32_t code : {22, 19, 23, 24, 18}) set_pd(r, code, 0);
  set_pd(r, 25, -1);
  UpdatePXY(r, new_style == 0 ? 0 : new_first, new_style == 0 ? 0 : new_last, 1);
  measure_drawn_length(r, three_d ? DrawnMeasure::WithZ : DrawnMeasure::Plan);
  if (att == 7 || att == 9) seams.Split_Pipe_Segments(RNO, r, old_link, new_link);
  HilitPipe(r, 0);
  FlagPipe(r, 0);

  // Customers: each goes with the piece its location lies nearer to.
  if (C > 0) {
    std::vector<int32_t> list(size_t(cust_count()) + 2, 0);
    // Listed before any customer changes pipe, so customers that will move to the new piece are
    // still found under the old one.
    const int32_t listed = GetAttachedCustomers(RNO, list.data());
    if (listed != C) C = listed;
    int32_t N = 0;
    nv::shell::Set_Busy_Pointer(-1);
    for (int32_t i = 1; i <= listed; ++i) {
      const int32_t c = list[size_t(i)];
      const double cx = cd(c, 406), cy = cd(c, 407);
      double ox = cx, oy = cy, nx = cx, ny = cy;
      float oz = float(cd(c, 435)), nz = oz;
      int16_t s1 = 0, s2 = 0;
      // The plain projections, an end node included, so the two distances
      // compare like with like.
      seams.Find_Pipe_Tap_Point(RNO, ox, oy, oz, s1, s2, 0, 1, 1);
      seams.Find_Pipe_Tap_Point(r, nx, ny, nz, s1, s2, 0, 1, 1);
      Undo_Save_Cust(c, UNDO_CLEAR, 0);
      const double load = cust_node_load(c);
      const int16_t df = int16_t(cdi(c, 427));
      const int16_t app = int16_t(cdi(c, 403));
      // Strictly nearer is required, so a customer at equal distance stays with the old piece.
      const bool moves = std::hypot(nx - cx, ny - cy) < std::hypot(ox - cx, oy - cy);
      // Code 1 loads the from node, 2 the to node and 3 half on each; only the share on an end the
      // customer's piece no longer has moves to the split node. A load of 10 under code 3, staying
      // on the old piece, keeps 5 at F and moves 5 from T.
      if (!moves) {
        if (app == 2) Move_Node_Load(load, df, T, node, 1, UNDO_CLEAR);
        if (app == 3) Move_Node_Load(load / 2, df, T, node, 1, UNDO_CLEAR);
      } else {
        // Customers with field 421 at zero or below change pipe without touching either count.
        if (cd(c, 421) > 0) --C, ++N;
        if (app == 1) Move_Node_Load(load, df, F, node, 1, UNDO_CLEAR);
        if (app == 3) Move_Node_Load(load / 2, df, F, node, 1, UNDO_CLEAR);
        set_cd(c, 433, r);
      }
    }
    nv::shell::Set_Busy_Pointer(0);
    set_pd(RNO, 22, C);
    set_pd(RNO, 32, 1);
    set_pd(r, 22, N);
    set_pd(r, 32, 1);
  }
  set_pd(r, 32, 1);
  set_pd(RNO, 32, 1);

  // Closing.
  set_nd(node, 367, 0);
  nv::shell::Set_Solution_State(0);
  LogState& log = log_state();
  if (given) ++log.Log_No_Comment;
  Log_Pipe_Change(command_state().Running_Cmd, RNO, 0);
  Log_Pipe_Change(1, r, 0);
  if (given) --log.Log_No_Comment;
  // An added node is recorded only now, with its elevation and name in place; an existing one was
  // saved before its name, type or elevation changed.
  if (created != 0) Undo_Save_Node(node, UNDO_CLEAR, 1);
  set_nd(node, 332, 1);
  if (TAP_STYLE == 1) UpdateNXY(node, 1);
  // The user's tap says what it made; a command that taps on its way says
  // its own.
  if (!given) {
    const std::string between = " Between " + nd_text(F, 301) + " And " + nd_text(T, 301);
    const std::string name = nd_text(node, 301);
    nv::shell::Show_Status(TAP_STYLE == 1 ? "Valve Node Added - " + name + between
                           : created != 0 ? "Pipe Tapped - Node " + name + " Added" + between
                                          : "Pipe Tapped At Node " + name + " -" + between);
  }
  finish();
}

void bind_edit_methods(std::map<std::string, std::function<void(MethodCall&)>>& m) {
  // A body a test or a later module put in place stays.
  auto put = [&m](const char* name, std::function<void(MethodCall&)> f) {
    if (!m.count(name)) m[name] = std::move(f);
  };
  put("CMD_Tap_Pipe", [](MethodCall& c) {
    // Missing arguments become 0, so a call without any runs the prompting mode. Values changed
    // through references are written back to the same positions; index 3, the style, goes in by
    // value and returns unchanged.
    c.args.resize(7, 0);
    int32_t rno = int32_t(c.args[0]), node = int32_t(c.args[1]);
    int16_t clear = int16_t(c.args[2]);
    double x = c.args[4], y = c.args[5];
    float z = float(c.args[6]);
    CMD_Tap_Pipe(rno, node, clear, int16_t(c.args[3]), x, y, z);
    c.args = {double(rno), double(node), double(clear), c.args[3], x, y, z};
  });
  put("Log_Start_Session", [](MethodCall&) { Log_Start_Session(); });
  put("Log_End_Session", [](MethodCall&) { Log_End_Session(); });
  put("Log_Clear", [](MethodCall&) { Log_Clear(); });
  put("Log_View", [](MethodCall&) { Log_View(); });
  bind_drawing_methods(m);
  bind_repair_methods(m);
  bind_customer_service_methods(m);
  bind_item_edit_methods(m);
}

}  // namespace nv::editor
