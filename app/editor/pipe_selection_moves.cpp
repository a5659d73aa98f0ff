#include "editor/pipe_selection_moves.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/geometry_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "editing/command_support.h"
#include "editing/cust_loads.h"
#include "editing/delete_pipes.h"
#include "editing/edit_fields.h"
#include "editing/edit_nodes.h"
#include "editing/edit_pipes.h"
#include "editing/edit_seams.h"
#include "editing/fittings.h"
#include "editing/highlight.h"
#include "editing/node_atmosphere.h"
#include "editing/undo_journal.h"
#include "editor/insert_facility.h"
#include "editor/join_pipes.h"
#include "editor/manifolds.h"
#include "editor/multi_edit_actions.h"
#include "editor/offset_copy.h"
#include "editwin/edit_state.h"
#include "editwin/editor_state.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "editwin/store_counts.h"
#include "editwin/view_settings.h"
#include "platform/place_grid.h"
#include "platform/ui_hooks.h"
#include "proptables/table_seams.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

bool att_linked(int16_t t) { return t == 6 || t == 7 || t == 9; }

struct Offset {
  double x = 0, y = 0;
  float z = 0;
};

// How far from a point the store's close-node search can find a node: its
// box is the node symbol size of the view settings, in model lengths or a
// share of the view height. Taken over the three views, with room to
// spare, since only a node inside it needs the store's search at all.
double close_search_reach() {
  const int32_t s = paint_state().Tab_Settings_Copy[0];
  double reach = 0;
  for (int v = 0; v < kViewCount; ++v) {
    const ViewExtents& e = view_state().View_Extents[size_t(v)];
    const double vh = std::fabs(e.Top - e.Bottom);
    double t = std::fabs(double(s)) * vh * 0.0005;
    if (s > 0) {
      std::string unit;
      const double len = nv::shell::Coord_To_Length_Units(float(vh), unit, (e.Top + e.Bottom) / 2);
      t = len > 0 ? s * 0.1 * vh / len : 0;
    }
    reach = std::max(reach, t);
  }
  return reach * 4;
}

// Live nodes binned by position: the store's search, a walk over every
// node, is asked only where a node lies within its reach.
class CloseNodes {
 public:
  CloseNodes() : reach_(close_search_reach()), cell_(reach_ > 0 && reach_ <= DBL_MAX ? reach_ : 1.0) {
    for (int32_t n = 1, count = node_count(); n <= count; ++n)
      if (GetNdtChanged(n) >= 0) add(n);
  }
  // A node put in (or moved to) its place: stale places only cost a search.
  void add(int32_t n) { cells_[key(cell_of(nd(n, 321)), cell_of(nd(n, 322)))].push_back(n); }
  int32_t find(double x, double y, float z) const { return may_find(x, y) ? FindNodeClose(x, y, z) : 0; }

 private:
  bool may_find(double x, double y) const {
    const double r = std::max(reach_, 1e-9 * (1 + std::fabs(x) + std::fabs(y)));
    const int64_t i0 = cell_of(x - r), i1 = cell_of(x + r), j0 = cell_of(y - r), j1 = cell_of(y + r);
    // A reach over many cells (a far place, a wild view): the store's search decides.
    if (!(r <= DBL_MAX) || i1 - i0 > 8 || j1 - j0 > 8) return true;
    for (int64_t i = i0; i <= i1; ++i)
      for (int64_t j = j0; j <= j1; ++j) {
        auto it = cells_.find(key(i, j));
        if (it == cells_.end()) continue;
        for (int32_t n : it->second)
          if (std::fabs(nd(n, 321) - x) <= r && std::fabs(nd(n, 322) - y) <= r) return true;
      }
    return false;
  }
  int64_t cell_of(double v) const { return nv::platform::place_cell(v, cell_); }
  static uint64_t key(int64_t a, int64_t b) { return (uint64_t(a) << 32) ^ uint64_t(uint32_t(b)); }
  double reach_, cell_;
  std::unordered_map<uint64_t, std::vector<int32_t>> cells_;
};

// What one copy or move needs to know of the model, found in one pass over
// the links and one over the customers instead of a pass per pipe end.
struct SelectionRun {
  std::vector<int32_t> pipes;  // the selected links that take part
  std::unordered_set<int32_t> taking_part;
  std::vector<int32_t> link_ends;                              // live link ends at each node
  std::vector<int32_t> node_map;                               // 0 until the node is met
  std::unordered_map<int32_t, std::vector<int32_t>> links_at;  // ends of the selection
  std::unordered_map<int32_t, std::vector<int32_t>> custs;     // live customers by main
  CloseNodes close;

  explicit SelectionRun(bool want_links) {
    const auto& set = pick_state().Selection_Set;
    const int32_t n = set.empty() ? 0 : std::clamp<int32_t>(set[0], 0, int32_t(set.size()) - 1);
    for (int32_t i = 1; i <= n; ++i) {
      const int32_t p = set[size_t(i)];
      // A link deleted since the selection was made is left out like one
      // whose facility is not active.
      if (p < 1 || p > pipe_count() || GetPdtChanged(p) < 0 || GetFacActivePipe(p) == 0) continue;
      if (!taking_part.insert(p).second) continue;
      pipes.push_back(p);
    }
    const int32_t nodes = node_count();
    link_ends.assign(size_t(nodes) + 1, 0);
    node_map.assign(size_t(nodes) + 1, 0);
    if (want_links)
      for (int32_t p : pipes)
        for (int32_t code : {81, 82}) links_at.emplace(pdi(p, code), std::vector<int32_t>{});
    for (int32_t p = 1, count = pipe_count(); p <= count; ++p) {
      if (GetPdtChanged(p) < 0) continue;
      for (int32_t code : {81, 82}) {
        const int32_t k = pdi(p, code);
        if (k >= 1 && k <= nodes) ++link_ends[size_t(k)];
        if (want_links)
          if (auto it = links_at.find(k); it != links_at.end()) it->second.push_back(p);
      }
    }
    for (int32_t c = 1, count = cust_count(); c <= count; ++c) {
      if (GetCdtChanged(c) < 0) continue;
      const int32_t main = cdi(c, 433);
      if (main > 0 && taking_part.count(main)) custs[main].push_back(c);
    }
  }
  int32_t& ends_at(int32_t node) {
    if (size_t(node) >= link_ends.size()) link_ends.resize(size_t(node) + 1, 0);
    return link_ends[size_t(node)];
  }
  int32_t& mapped(int32_t node) {
    if (size_t(node) >= node_map.size()) node_map.resize(size_t(node) + 1, 0);
    return node_map[size_t(node)];
  }
  const std::vector<int32_t>& customers(int32_t pipe) const {
    static const std::vector<int32_t> none;
    auto it = custs.find(pipe);
    return it == custs.end() ? none : it->second;
  }
};

// The step of the node-name counter for new nodes. A step below 1 would
// give every new node the name of the last one made.
int32_t name_increment() { return default_code(10) < 1 ? 5 : default_code(10); }

bool elevation_rule() { return paint_state().Tab_Settings_Copy[20] != 0 && default_code(6) != 0; }

void shift_node_label(int32_t from, int32_t to, const Offset& d) {
  const double x = nd(from, 323), y = nd(from, 324);
  if (x == 0 && y == 0) return;
  set_nd(to, 323, x + d.x);
  set_nd(to, 324, y + d.y);
}

// A new node as a copy of k, with its own ID and name, journaled in its
// deleted state so that an undo takes it away again. Its customer loads
// start at nothing: only the customers put onto it later load it. 0 when
// the arrays cannot grow.
int32_t copy_node(int32_t k, int32_t increment, int16_t& new_step) {
  const int32_t n = GetNextNdtCnt();
  if (ReallocNdt(n) <= 0 || ReallocNXY(n) <= 0) {
    set_nd(0, 368, n - 1);
    return 0;
  }
  InitNXY(n);
  set_nd(n, 332, -1);
  Undo_Save_Node(n, new_step, 0);
  const int32_t name = Next_Free_Node_Number(int16_t(increment));
  CopyNdt(k, n);
  set_nd(n, 377, GetNextNid());
  set_nd_text(n, 301, std::to_string(name));
  set_nd(n, 310, 0);
  set_nd(n, 341, 0);
  nv::editor::Fill_Node_Patm(n);
  CopyNXY(k, n);
  return n;
}

// The node's place, flags, label and elevation after the offset.
void place_node(int32_t k, int32_t x, const Offset& d) {
  const double X = nd(k, 321) + d.x, Y = nd(k, 322) + d.y;
  const float Z = float(nd(k, 313)) + d.z;
  if (elevation_rule()) set_nd(x, 345, nd(k, 345) + d.z);
  set_nd(x, 332, 1);
  set_nd(x, 367, 0);
  shift_node_label(k, x, d);
  set_nd(x, 321, X);
  set_nd(x, 322, Y);
  set_nd(x, 313, Z);
}

// The next vertex record, grown one at a time; the count follows it.
int32_t next_vertex(int32_t& v) {
  if (ReallocVtx(v + 1) <= 0) return 0;
  ++v;
  set_vx(0, 807, v);
  return v;
}

// A copy of the run first..last shifted by the offset, owned by owner and
// journaled as added; the new run in nf..nl (0, 0 when none was copied).
void copy_run(int32_t first, int32_t last, int32_t owner, const Offset& d, int32_t& v, int16_t& new_step,
              int32_t& nf, int32_t& nl) {
  nf = nl = 0;
  if (first < 1 || last < first) return;
  for (int32_t s = first; s <= last; ++s) {
    const int32_t t = next_vertex(v);
    if (t == 0) return;
    CopyVtx(s, t);
    Undo_Save_Vtx(t, new_step, 1);
    set_vx(t, 801, owner);
    set_vx(t, 803, vx(s, 803) + d.x);
    set_vx(t, 804, vx(s, 804) + d.y);
    set_vx(t, 805, vx(s, 805) + d.z);
    if (nf == 0) nf = t;
    nl = t;
  }
}

// Shifts a run in place, each vertex journaled first.
void shift_run(int32_t first, int32_t last, int32_t owner, const Offset& d, int16_t& new_step) {
  if (first < 1 || last < first) return;
  for (int32_t v = first; v <= last; ++v) {
    Undo_Save_Vtx(v, new_step, 0);
    set_vx(v, 801, owner);
    set_vx(v, 803, vx(v, 803) + d.x);
    set_vx(v, 804, vx(v, 804) + d.y);
    set_vx(v, 805, vx(v, 805) + d.z);
  }
}

// A customer's place, tap, label and flags after the offset. A tap of
// (0, 0) is no tap point and stays so.
void shift_customer(int32_t c, const Offset& d) {
  set_cd(c, 406, cd(c, 406) + d.x);
  set_cd(c, 407, cd(c, 407) + d.y);
  set_cd(c, 435, cd(c, 435) + d.z);
  if (cd(c, 416) != 0 || cd(c, 417) != 0) {
    set_cd(c, 416, cd(c, 416) + d.x);
    set_cd(c, 417, cd(c, 417) + d.y);
  }
  if (cd(c, 412) != 0 || cd(c, 413) != 0) {
    set_cd(c, 412, cd(c, 412) + d.x);
    set_cd(c, 413, cd(c, 413) + d.y);
  }
  set_cd(c, 443, 1);
  set_cd(c, 446, 0);
}

void service_run(int32_t c, int32_t& first, int32_t& last) {
  double x = 0, y = 0, tx = 0, ty = 0;
  first = last = 0;
  if (cdi(c, 418) != 0) GetCXY(c, &x, &y, &tx, &ty, &first, &last);
}

// The offset from a picked base node to a picked or typed location;
// false when cancelled.
bool pick_offset(bool copy, Offset& d) {
  int16_t& result = dialog_result_ref();
  result = 0;
  int32_t base = 0;
  Pick_Node(0, base, copy ? "Select Base Node..." : "Select A Base Node...", "", 1);
  if (base == 0) return false;
  const double bx = nd(base, 321), by = nd(base, 322);
  const float bz = float(nd(base, 313));
  WaitState& w = wait_state();
  w.Band_Anchor = Point3{bx, by, bz};
  bool picked = false;
  for (;;) {
    Set_Node_Snap_Radius();
    edit_prompt(copy ? "Select New Location" : "New Location");
    if (GDI_Mouse_Wait(1, 2, 0, 1, 1) != 0) break;
    w.Entered_Point = Point3{w.Click_Point.X, w.Click_Point.Y, bz};
    if (edit_seams().Parse_Typed_Point() != 0) continue;
    picked = result != -1;
    break;
  }
  Hilit_Node_Off(base, 1);
  if (!picked) return false;
  d.x = w.Entered_Point.X - bx;
  d.y = w.Entered_Point.Y - by;
  d.z = w.Entered_Point.Z - bz;
  return true;
}

std::string report_text(int32_t selected, int32_t links, int32_t customers, const char* verb) {
  std::string t = std::to_string(selected) + " Pipes Selected - " + std::to_string(links) + " Pipes ";
  if (customers != 0) t += "And " + std::to_string(customers) + " Customers ";
  return t + verb + "...";
}

int32_t selection_count() {
  const auto& set = pick_state().Selection_Set;
  return set.empty() ? 0 : set[0];
}

}  // namespace

void Copy_Pipe_Selection(int16_t& interactive, int16_t& report, double& dX, double& dY, float& dZ,
                         int32_t& group_id, int16_t& new_step) {
  Offset d{dX, dY, dZ};
  if (interactive != 0) {
    if (!pick_offset(true, d)) return;
    dX = d.x, dY = d.y, dZ = d.z;
  }
  const int32_t increment = name_increment();
  SelectionRun run(false);
  int16_t include = interactive != 0 ? 0 : 1;
  if (interactive != 0 && cust_count() > 0 &&
      std::any_of(run.pipes.begin(), run.pipes.end(), [](int32_t p) { return pd(p, 22) != 0; })) {
    const int32_t a = nv::platform::msg_box("Include Attached Customers In Copy...", kTitleMessage,
                                            NV_MB_YESNOCANCEL | NV_MB_QUESTION);
    if (a == NV_ID_CANCEL) {
      dialog_result_ref() = -1;
      return;
    }
    if (a == NV_ID_YES) include = 1;
  }
  nv::shell::Set_Busy_Pointer(-1);
  nv::shell::Set_Solution_State(0);
  int32_t v = std::max(0, int32_t(vx(0, 807)));
  int32_t copied = 0, custs_copied = 0;
  bool fittings_journaled = false;
  std::unordered_set<int32_t> kept_nodes;  // existing nodes the copies end on
  // Branch partners are named by ID: the copies of both sides name each
  // other, a copy whose partner was not copied is a plain customer.
  std::unordered_map<int32_t, int32_t> cust_ids;
  std::vector<int32_t> new_custs;
  const int16_t pipe_att = Att_File_Type(1), cust_att = Att_File_Type(0);

  // A copy's end joins a node at its place, but never the node its other
  // end has taken: a copy is never a pipe from a node to itself.
  auto map_end = [&](int32_t k, int32_t other_end) -> int32_t {
    if (int32_t m = run.mapped(k); m != 0) return m;
    const double x = nd(k, 321) + d.x, y = nd(k, 322) + d.y;
    const float z = float(nd(k, 313)) + d.z;
    const int32_t m = run.close.find(x, y, z);
    if (m > 0 && m != other_end && run.ends_at(m) < 6) {
      if (include != 0 && kept_nodes.insert(m).second) Undo_Save_Node(m, new_step, 0);
      return run.mapped(k) = m;
    }
    const int32_t n = copy_node(k, increment, new_step);
    if (n == 0) return 0;
    place_node(k, n, d);
    run.close.add(n);
    return run.mapped(k) = n;
  };

  for (int32_t p : run.pipes) {
    const int32_t from = map_end(pdi(p, 81), 0);
    const int32_t to = map_end(pdi(p, 82), from);
    if (from == 0 || to == 0) break;
    const int32_t r = New_Link_Record(from, to);
    if (r < 0) continue;
    if (r == 0) break;
    ++copied;
    CopyPdt(p, r, -1, 0);
    Undo_Save_Pipe(r, new_step, 1);
    const int32_t old_id = pdi(p, 1);
    const int32_t id = GetNextPid();
    set_pd(r, 81, from);
    set_pd(r, 82, to);
    ++run.ends_at(from);
    ++run.ends_at(to);
    if (include == 0) set_pd(r, 22, 0);
    set_pd(r, 1, id);
    set_pd(r, 32, 1);
    set_pd(r, 99, 0);
    set_pd(r, 83, group_id);
    if (pd(p, 23) != 0 && pd(p, 24) != 0) {
      set_pd(r, 23, pd(p, 23) + d.x);
      set_pd(r, 24, pd(p, 24) + d.y);
    }
    if (att_linked(pipe_att)) set_pd_text(r, 43, std::to_string(id));
    CopyPXY(p, r);
    const int32_t style = pdi(p, 28);
    if (style != 0) {
      int32_t first = 0, last = 0;
      GetPXY(p, &first, &last);
      int32_t nf = 0, nl = 0;
      if (style == 1 || style == 2) {
        // The arc keeps its radius and angle: its vertex is not shifted.
        if (last > 0) {
          if (const int32_t t = next_vertex(v); t != 0) {
            CopyVtx(last, t);
            Undo_Save_Vtx(t, new_step, 1);
            set_vx(t, 801, id);
            nl = t;
          }
        }
      } else {
        copy_run(first, last, id, d, v, new_step, nf, nl);
      }
      UpdatePXY(r, nf, nl, 0);
    }
    if (att_linked(pipe_att)) {
      Add_Att_Record(1, std::to_string(id));
      Copy_Att_Record(1, std::to_string(old_id), std::to_string(id));
    }
    if (const int32_t n = pdi(p, 18); n != 0) {
      // The whole fitting table is kept once per step, so an undo takes
      // the copied rows away with their link.
      if (!fittings_journaled) {
        Undo_Save_Fitting(1, new_step);
        fittings_journaled = true;
      }
      nv::tables::Copy_Pipe_Fittings(old_id, int16_t(n), id);
    }
    if (include == 0 || pd(p, 22) == 0) continue;
    for (int32_t c : run.customers(p)) {
      const int32_t q = GetNextCdtCnt();
      if (ReallocCdt(q) <= 0 || ReallocCXY(q) <= 0) {
        SetCdtVal(1, 448, "", q - 1);
        break;
      }
      ++custs_copied;
      CopyCdt(c, q);
      const int32_t cid = GetNextCid();
      cust_ids[cdi(c, 401)] = cid;
      set_cd(q, 433, r);
      set_cd(q, 401, cid);
      shift_customer(q, d);
      if (att_linked(cust_att) || cust_att == 10) set_cd_text(q, 422, std::to_string(cid));
      Undo_Save_Cust(q, new_step, 1);
      CopyCXY(c, q);
      int32_t first = 0, last = 0;
      service_run(c, first, last);
      if (first > 0) {
        int32_t nf = 0, nl = 0;
        copy_run(first, last, cid, d, v, new_step, nf, nl);
        UpdateCXY(q, nf, nl, 0, 0);
      }
      Add_Cust_Load_To_Nodes(q, from, to, 0, new_step);
      if (att_linked(cust_att)) {
        Add_Att_Record(0, cd_text(q, 422));
        Copy_Att_Record(0, std::to_string(cdi(c, 401)), cd_text(q, 422));
      }
      if (cdi(q, 419) != 0) new_custs.push_back(q);
    }
  }
  for (int32_t q : new_custs) {
    auto it = cust_ids.find(cdi(q, 420));
    if (it != cust_ids.end()) {
      set_cd(q, 420, it->second);
    } else {
      set_cd(q, 419, 0);
      set_cd(q, 420, 0);
    }
  }
  set_vx(0, 807, v);
  nv::shell::Set_Busy_Pointer(0);
  if (report != 0)
    nv::platform::msg_box(report_text(selection_count(), copied, custs_copied, "Copied"), kTitleMessage,
                          NV_MB_OK | NV_MB_INFORMATION);
  nv::shell::Set_Solution_State(0);
}

void Move_Pipe_Selection(int16_t& interactive, int16_t& report, double& dX, double& dY, float& dZ,
                         int16_t& new_step) {
  Offset d{dX, dY, dZ};
  if (interactive != 0) {
    if (!pick_offset(false, d)) return;
    dX = d.x, dY = d.y, dZ = d.z;
  }
  const int32_t increment = name_increment();
  nv::shell::Set_Busy_Pointer(-1);
  nv::shell::Set_Solution_State(0);
  SelectionRun run(true);
  int32_t moved = 0, custs_moved = 0;

  auto map_end = [&](int32_t k, int32_t other) -> int32_t {
    if (int32_t m = run.mapped(k); m != 0) return m;
    const double x = nd(k, 321) + d.x, y = nd(k, 322) + d.y;
    const float z = float(nd(k, 313)) + d.z;
    // Neither the pipe's other end, where it stands or where it moves to,
    // nor the node itself is a place to snap to.
    const int32_t m = run.close.find(x, y, z);
    if (m > 0 && m != other && m != run.mapped(other) && m != k && run.ends_at(m) < 6)
      return run.mapped(k) = m;
    const auto& links = run.links_at[k];
    const bool all_move =
        std::all_of(links.begin(), links.end(), [&](int32_t l) { return run.taking_part.count(l) != 0; });
    int32_t x_node = k;
    if (all_move) {
      Undo_Save_Node(k, new_step, 0);
    } else {
      x_node = copy_node(k, increment, new_step);
      if (x_node == 0) return 0;
    }
    place_node(k, x_node, d);
    run.close.add(x_node);
    return run.mapped(k) = x_node;
  };

  for (int32_t p : run.pipes) {
    const int32_t F = pdi(p, 81), T = pdi(p, 82);
    const int32_t from = map_end(F, T), to = map_end(T, F);
    if (from == 0 || to == 0) break;
    ++moved;
    const std::vector<int32_t>& custs = run.customers(p);
    // An end that leaves its node, split off or snapped onto another,
    // takes the customers' loads with it.
    const bool new_ends = from != F || to != T;
    if (new_ends)
      for (int32_t c : custs) Detach_Cust_From_Pipe(c, 0, 1, new_step);
    Undo_Save_Pipe(p, new_step, 0);
    set_pd(p, 81, from);
    set_pd(p, 82, to);
    set_pd(p, 32, 1);
    set_pd(p, 99, 0);
    if (from != F) --run.ends_at(F), ++run.ends_at(from);
    if (to != T) --run.ends_at(T), ++run.ends_at(to);
    if (pdi(p, 28) == 4) {
      int32_t first = 0, last = 0;
      GetPXY(p, &first, &last);
      shift_run(first, last, pdi(p, 1), d, new_step);
    }
    for (int32_t c : custs) {
      ++custs_moved;
      Undo_Save_Cust(c, new_step, 0);
      shift_customer(c, d);
      int32_t first = 0, last = 0;
      service_run(c, first, last);
      shift_run(first, last, cdi(c, 401), d, new_step);
      if (new_ends) Add_Cust_Load_To_Nodes(c, from, to, 1, new_step);
    }
  }
  nv::shell::Set_Busy_Pointer(0);
  if (report != 0)
    nv::platform::msg_box(report_text(selection_count(), moved, custs_moved, "Moved"), kTitleMessage,
                          NV_MB_OK | NV_MB_INFORMATION);
  nv::shell::Set_Solution_State(0);
}

namespace {

void one_pipe(bool copy) {
  int32_t pipe = 0;
  Pick_Pipe(1, pipe, copy ? "Select Pipe To Copy..." : "Select Pipe To Move...", "", 1, 1);
  if (pipe == 0) return;
  dialog_result_ref() = 0;
  pick_state().Selection_Set = {1, pipe};
  int16_t interactive = 1, report = 0, new_step = 1;
  double x = 0, y = 0;
  float z = 0;
  int32_t group = 0;
  if (copy)
    Copy_Pipe_Selection(interactive, report, x, y, z, group, new_step);
  else
    Move_Pipe_Selection(interactive, report, x, y, z, new_step);
  Hilit_Pipe_Off(pipe, 1);
  nv::shell::Set_Solution_State(0);
}

}  // namespace

void CMD_Move_Pipe() { one_pipe(false); }
void CMD_Copy_Pipe() { one_pipe(true); }

void CMD_Edit_Multi_Pipe() {
  int16_t& result = dialog_result_ref();
  if (!Choose_Multi_Edit_Action(3)) return;
  int16_t one = 1, step = 1;
  double x = 0, y = 0;
  float z = 0;
  int32_t group = 0;
  switch (result) {
    case 10001: {
      int16_t ask = 1, journal = 1;
      Delete_Pipe_Selection(ask, journal, step);
      editor_seams().Selection_Kind = 0;
      break;
    }
    case 10002:
      call_method("Extract_Selected_Pipes");
      break;
    case 10005:
      Move_Pipe_Selection(one, one, x, y, z, step);
      break;
    case 10006:
      call_method("Summarize_Pipe_Selection");
      break;
    case 10009:
      Copy_Pipe_Selection(one, one, x, y, z, group, step);
      break;
    case 10011:
      call_method("CMD_Convert_Service_Lines_2", {1});
      break;
    case 10012:
      call_method("CMD_DXF_Out", {2});
      break;
    case 10016:
      call_method("Apply_Field_Update", {99, 0});
      break;
    case 10018:
      Join_Pipe_Selection();
      break;
    case 10019:
      call_method("CMD_Flag_Crossings", {1});
      break;
    case -2:
      call_method("Solve_Model", {0, 1, 1, 1}, "");
      result = -2;
      break;
    default:
      break;
  }
}

void bind_pipe_selection_methods(std::map<std::string, std::function<void(MethodCall&)>>& m) {
  auto put = [&m](const char* name, std::function<void(MethodCall&)> f) {
    if (!m.count(name)) m[name] = std::move(f);
  };
  auto arg = [](const MethodCall& c, size_t i) { return i < c.args.size() ? c.args[i] : 0.0; };
  put("CMD_Move_Pipe", [](MethodCall&) { CMD_Move_Pipe(); });
  put("CMD_Copy_Pipe", [](MethodCall&) { CMD_Copy_Pipe(); });
  put("CMD_Edit_Multi_Pipe", [](MethodCall&) { CMD_Edit_Multi_Pipe(); });
  put("CMD_Offset_Pipe", [](MethodCall&) { CMD_Offset_Pipe(); });
  put("CMD_Add_Manifold", [](MethodCall&) { CMD_Add_Manifold(); });
  put("CMD_Insert_Facility", [arg](MethodCall& c) {
    int16_t kind = int16_t(arg(c, 0));
    CMD_Insert_Facility(kind);
  });
  // (interactive, report, dX, dY, dZ, group, new step) and the move's
  // (interactive, report, dX, dY, dZ, new step): the group commands' calls.
  put("Copy_Pipe_Selection", [arg](MethodCall& c) {
    int16_t i = int16_t(arg(c, 0)), r = int16_t(arg(c, 1)), s = int16_t(arg(c, 6));
    double x = arg(c, 2), y = arg(c, 3);
    float z = float(arg(c, 4));
    int32_t g = int32_t(arg(c, 5));
    Copy_Pipe_Selection(i, r, x, y, z, g, s);
    c.args = {double(i), double(r), x, y, z, double(g), double(s)};
  });
  put("Move_Pipe_Selection", [arg](MethodCall& c) {
    int16_t i = int16_t(arg(c, 0)), r = int16_t(arg(c, 1)), s = int16_t(arg(c, 5));
    double x = arg(c, 2), y = arg(c, 3);
    float z = float(arg(c, 4));
    Move_Pipe_Selection(i, r, x, y, z, s);
    c.args = {double(i), double(r), x, y, z, double(s)};
  });
  put("Solve_Model", [arg](MethodCall& c) {
    nv::tables::table_seams().Solve_Model(c.text, int16_t(arg(c, 0)), int16_t(arg(c, 1)), int16_t(arg(c, 2)),
                                          int16_t(arg(c, 3)));
  });
}

}  // namespace nv::editor
