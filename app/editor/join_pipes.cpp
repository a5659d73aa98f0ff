#include "editor/join_pipes.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "base/main_window_hooks.h"
#include "base/shell_helpers.h"
#include "editing/command_support.h"
#include "editing/cust_loads.h"
#include "editing/edit_fields.h"
#include "editing/edit_pipes.h"
#include "editing/edit_seams.h"
#include "editing/fittings.h"
#include "editing/highlight.h"
#include "editing/undo_journal.h"
#include "editwin/editor_seams.h"
#include "editwin/picking.h"
#include "editwin/store_counts.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

struct JoinCase {
  int16_t number = 0;
  int32_t common = 0, from = 0, to = 0;
  bool reverse1 = false, reverse2 = false;
};

JoinCase find_case(int32_t p1, int32_t p2) {
  const int32_t a = pdi(p1, 81), b = pdi(p1, 82), c = pdi(p2, 81), d = pdi(p2, 82);
  JoinCase j;
  if (b == c)
    j = {1, b, a, d, false, false};
  else if (b == d)
    j = {2, b, a, c, false, true};
  else if (a == d)
    j = {3, a, b, c, true, true};
  else if (a == c)
    j = {4, a, b, d, true, false};
  return j;
}

bool is_arc(int32_t p) {
  const int32_t s = pdi(p, 28);
  return s == 1 || s == 2;
}

// The live vertex records of a polyline's run, in run order.
std::vector<int32_t> run_of(int32_t p) {
  std::vector<int32_t> run;
  if (pdi(p, 28) != 4) return run;
  int32_t first = 0, last = 0;
  GetPXY(p, &first, &last);
  for (int32_t v = first; first > 0 && v <= last; ++v) run.push_back(v);
  return run;
}

std::vector<int32_t> customers_of(int32_t p) {
  if (pd(p, 22) == 0) return {};
  std::vector<int32_t> list(size_t(cust_count()) + 2, 0);
  const int32_t n = GetAttachedCustomers(p, list.data());
  return std::vector<int32_t>(list.begin() + 1, list.begin() + 1 + n);
}

// An arc that is still an arc: its shape vertex would stay live outside
// any run, so it is journaled and killed; the pipe joins as a straight one.
void drop_arc_vertex(int32_t p, int16_t& new_step) {
  Undo_Save_Pipe(p, new_step, 0);
  Straighten_Link(p, new_step);
}

// A customer's share on the common node goes to the joined pipe's end on
// the other pipe's side; a pipe that runs backwards in the joined one
// swaps its customers' from and to applications.
void carry_loads(int32_t cust, int32_t old_from, int32_t old_to, int32_t common, int32_t other_end,
                 bool reversed, int16_t& new_step) {
  const int32_t app = cdi(cust, 403);
  const double L = cust_node_load(cust);
  const int16_t df = int16_t(cdi(cust, 427));
  if ((app == 1 && old_from == common) || (app == 2 && old_to == common))
    Move_Node_Load(L, df, common, other_end, 0, new_step);
  if (app == 3) Move_Node_Load(L / 2, df, common, other_end, 0, new_step);
  if (reversed && (app == 1 || app == 2)) set_cd(cust, 403, 3 - app);
}

// The selection join knows how many links meet at the common node from
// its own index; -1 asks the store.
int32_t& known_links_at_common() {
  static int32_t n = -1;
  return n;
}

}  // namespace

void CMD_Join_Pipe(int32_t& P1, int32_t& P2, int16_t& new_step) {
  int16_t& result = dialog_result_ref();
  const int32_t V = int32_t(vx(0, 807));
  // Pipes a caller names are joined as named: the data panel's pipe is a
  // person's choice only.
  const bool given = P1 > 0 && P2 > 0;
  bool convert1 = false, convert2 = false;
  bool second_chosen = false;
  auto finish = [&] {
    nv::shell::Set_Busy_Pointer(0);
    nv::shell::Set_Solution_State(0);
    if (P1 > 0) Hilit_Pipe_Off(P1, 1);
    if (second_chosen && P2 > 0) Hilit_Pipe_Off(P2, 1);
  };
  auto arc_question = [](int32_t) {
    return ask("The Selected Pipe Is An Arc Pipe - Convert To A Polyline Pipe...", kTitleMessage,
               NV_MB_YESNO | NV_MB_QUESTION) == NV_ID_YES;
  };
  if (!given) {
    for (;;) {
      P1 = editor_seams().Get_Panel_Item(3);
      if (P1 == 0) {
        Pick_Pipe(1, P1, "Select First Pipe...", "", 1, 1);
        if (P1 == 0) return;
      }
      call_method("Grd_Close_Pipe_Page");
      call_method("Grd_Close_Node_Page");
      call_method("Grd_Close_Cust_Page");
      if (is_arc(P1) && !arc_question(P1)) {
        Hilit_Pipe_Off(P1, 1);
        P1 = 0;
        pick_state().Panel_Item_Record = 0;
        continue;
      }
      convert1 = is_arc(P1);
      break;
    }
  } else {
    convert1 = is_arc(P1);
    convert2 = is_arc(P2);
  }
  JoinCase j;
  for (;;) {
    if (!given) {
      if (second_chosen && P2 > 0) Hilit_Pipe_Off(P2, 1);
      P2 = 0;
      Pick_Pipe(1, P2, "Select Second Pipe...", "", 1, 1);
      if (result != 0) return finish();
      if (P2 == 0) continue;
      second_chosen = true;
      if (P2 == P1) {
        show_error("Cannot Join Pipe To Itself...");
        continue;
      }
      if (is_arc(P2) && !arc_question(P2)) continue;
      convert2 = is_arc(P2);
    } else if (P1 == P2 || !live_pipe(P1) || !live_pipe(P2)) {
      return finish();
    }
    nv::shell::Set_Busy_Pointer(-1);
    j = find_case(P1, P2);
    // Two pipes between the same two nodes would make a pipe from a node
    // to itself; a regulator, valve or other facility keeps a pressure or
    // an opening where a pipe keeps its length, so only pipes are joined.
    const bool loop = j.number != 0 && j.from == j.to;
    const bool facility = pdi(P1, 4) != 0 || pdi(P2, 4) != 0;
    if (j.number == 0 || loop || facility) {
      nv::shell::Set_Busy_Pointer(0);
      if (j.number == 0)
        show_error("Selected Pipes Are Not Connected...");
      else if (loop)
        show_error("Cannot Join Pipe To Itself...");
      else
        nv::platform::beep();
      if (given) return finish();
      continue;
    }
    break;
  }
  const size_t at_common =
      known_links_at_common() >= 0 ? size_t(known_links_at_common()) : store_links_at(j.common).size();
  if (at_common > 2) {
    call_method("Paint_Image", {1, 0});
    if (ask("The Common Node Is Connected To More Than Two Pipes - Continue...", kTitleError,
            NV_MB_YESNO | NV_MB_QUESTION) != NV_ID_YES)
      return finish();
  }
  const bool delete_common = at_common <= 2;

  // Arcs first: the conversion journals its pipe, and the common node must
  // come after every image of the pipes that end on it.
  if (convert1) edit_seams().Convert_Arc_To_Polyline(P1, new_step);
  if (convert2) edit_seams().Convert_Arc_To_Polyline(P2, new_step);
  if (is_arc(P1)) drop_arc_vertex(P1, new_step);
  if (is_arc(P2)) drop_arc_vertex(P2, new_step);
  // The common node goes into the step after the pipes that end on it:
  // an undo then has it back before the pipes, and a redo takes it away
  // again.
  Undo_Save_Node(j.from, new_step, 0);
  Undo_Save_Node(j.to, new_step, 0);
  Undo_Save_Pipe(P1, new_step, 0);
  Undo_Save_Pipe(P2, new_step, 0);
  Undo_Save_Node(j.common, new_step, 0);

  const std::vector<int32_t> c1 = customers_of(P1), c2 = customers_of(P2);
  const int16_t att = Att_File_Type(1);
  const bool segments = att == 7 || att == 9;
  const int32_t s1 = segments ? edit_seams().Count_Att_Markers(P1, 1) + 1 : 0;
  const int32_t s2 = segments ? edit_seams().Count_Att_Markers(P2, 1) + 1 : 0;
  std::vector<int32_t> r1 = run_of(P1), r2 = run_of(P2);
  if (j.reverse1) std::reverse(r1.begin(), r1.end());
  if (j.reverse2) std::reverse(r2.begin(), r2.end());

  // The new run: P1's points, the common node, P2's points.
  // A P1 run that already ends the vertex array in its own order stays
  // where it is and the rest is appended after it: the run stays one
  // contiguous block, and a chain joined pipe by pipe does not copy its
  // growing run again at every join.
  const bool in_place = !r1.empty() && !j.reverse1 && r1.back() == V;
  const int32_t first_new = in_place ? r1.front() : V + 1;
  if (in_place) r1.clear();
  const int32_t total = V + int32_t(r1.size()) + 1 + int32_t(r2.size());
  ReallocVtx(total);
  // The count first: the journal takes images only of records within it.
  set_vx(0, 807, total);
  const int32_t id1 = pdi(P1, 1);
  int32_t next = V;
  auto carry = [&](int32_t old) {
    ++next;
    Undo_Save_Vtx(old, new_step, 0);
    Undo_Save_Vtx(next, new_step, 0);
    CopyVtx(old, next);
    set_vx(next, 801, id1);
    KillVtx(old);
  };
  for (int32_t v : r1) carry(v);
  int32_t k = s1;
  ++next;
  Undo_Save_Vtx(next, new_step, 0);
  set_vx(next, 801, id1);
  set_vx(next, 803, nd(j.common, 321));
  set_vx(next, 804, nd(j.common, 322));
  set_vx(next, 805, nd(j.common, 313));
  int16_t common_type = 0;
  if (segments && k < 5) {
    common_type = 2;
    ++k;
  }
  set_vx(next, 802, common_type);
  for (int32_t v : r2) {
    carry(v);
    if (segments && vx(next, 802) == 2) {
      if (k >= 5)
        set_vx(next, 802, 0);
      else
        ++k;
    }
  }
  set_vx(0, 807, total);

  const double f1 = pd(P1, 94), f2 = pd(P2, 94);
  const double fitted = pd(P1, 18) + pd(P2, 18);
  const double count = std::min(32000.0, pd(P1, 22) + pd(P2, 22));
  const double length = (pd(P1, 95) + pd(P2, 95)) / (f1 != 0 ? f1 : 1.0);
  const double equivalent = (f1 * pd(P1, 19) + f2 * pd(P2, 19)) / (f1 != 0 ? f1 : 1.0);
  const std::string link1 = Get_Pipe_Str(P1, 43), link2 = Get_Pipe_Str(P2, 43);
  const int32_t a = pdi(P1, 81), b = pdi(P1, 82), c = pdi(P2, 81), d = pdi(P2, 82);
  set_pd(P1, 28, 4);
  set_pd(P1, 22, count);
  set_pd(P1, 9, length);
  set_pd(P1, 81, j.from);
  set_pd(P1, 82, j.to);
  if (j.reverse1) Reverse_Link_Results(P1);
  set_pd(P1, 18, fitted);
  set_pd(P1, 19, equivalent);
  if (fitted != 0) Move_Pipe_Fittings(pdi(P2, 1), pdi(P2, 18), id1, new_step);
  // The joined pipe's fittings counted by the rule, on its size and unit.
  // Without fitting rows the two lengths the pipes held are summed: a
  // file's equivalent length given without fittings is kept.
  if (fitted != 0) nv::tables::Recount_Pipe_Fitting_EqL(P1);
  set_pd(P1, 32, 1);
  UpdatePXY(P1, first_new, next, 0);
  if (segments) edit_seams().Join_Pipe_Segments(P1, P2, link1, link2, s1, s2, j.number);
  int16_t step = new_step;
  edit_seams().Delete_Pipe_Rec(P2, 0, 0, 0, step, 0);
  new_step = step;
  set_pd(P2, 32, -1);
  if (delete_common) DelNode(j.common);
  for (int32_t cust : c1) {
    if (j.reverse1) Undo_Save_Cust(cust, new_step, 0);
    carry_loads(cust, a, b, j.common, j.to, j.reverse1, new_step);
  }
  for (int32_t cust : c2) {
    Undo_Save_Cust(cust, new_step, 0);
    carry_loads(cust, c, d, j.common, j.from, j.reverse2, new_step);
    set_cd(cust, 433, P1);
  }
  measure_drawn_length(P1, DrawnMeasure::Plan);
  if (!given)
    nv::shell::Show_Status("Pipes Joined At Node " + nd_text(j.common, 301) + " - " + pipe_named(P1));
  finish();
}

LinkIndex::LinkIndex() {
  for (int32_t p = 1, n = pipe_count(); p <= n; ++p) {
    if (GetPdtChanged(p) < 0) continue;
    links_[pdi(p, 81)].push_back(p);
    links_[pdi(p, 82)].push_back(p);
  }
}

const std::vector<int32_t>& LinkIndex::links(int32_t node) const {
  static const std::vector<int32_t> none;
  auto it = links_.find(node);
  return it == links_.end() ? none : it->second;
}

bool LinkIndex::join(int32_t p, int32_t q, int16_t& new_step) {
  const int32_t ends[] = {pdi(p, 81), pdi(p, 82), pdi(q, 81), pdi(q, 82)};
  int32_t common = 0;
  for (int32_t e : {ends[0], ends[1]})
    if (e == ends[2] || e == ends[3]) common = e;
  known_links_at_common() = int32_t(links(common).size());
  int32_t first = p, second = q;
  CMD_Join_Pipe(first, second, new_step);
  known_links_at_common() = -1;
  if (live_pipe(q)) return false;
  auto drop = [this](int32_t node, int32_t link) {
    auto it = links_.find(node);
    if (it == links_.end()) return;
    auto& v = it->second;
    v.erase(std::remove(v.begin(), v.end(), link), v.end());
  };
  for (int32_t e : ends) drop(e, p), drop(e, q);
  // Kept in link record order, as the store lists them.
  for (int32_t code : {81, 82}) {
    std::vector<int32_t>& v = links_[pdi(p, code)];
    v.insert(std::upper_bound(v.begin(), v.end(), p), p);
  }
  return true;
}

void Join_Pipe_Selection() {
  std::vector<int32_t>& set = pick_state().Selection_Set;
  int16_t new_step = 1;
  int32_t joins = 0;
  const int32_t count = set.empty() ? 0 : set[0];
  LinkIndex at;
  auto other_link = [&at](int32_t node, int32_t p) {
    if (!live_node(node)) return int32_t(0);
    const std::vector<int32_t>& links = at.links(node);
    if (links.size() != 2) return int32_t(0);
    return links[0] == p ? links[1] : links[1] == p ? links[0] : 0;
  };
  for (int32_t i = 1; i <= count; ++i) {
    const int32_t p = set[size_t(i)];
    if (!live_pipe(p)) continue;
    const int32_t to_node = pdi(p, 82);
    for (int32_t node : {pdi(p, 81), to_node}) {
      const int32_t q = other_link(node, set[size_t(i)]);
      if (q == 0 || q == set[size_t(i)]) continue;
      for (int32_t jx = i; jx <= count; ++jx) {
        if (set[size_t(jx)] != q) continue;
        // A pair the join refused is not counted and keeps its place.
        if (at.join(set[size_t(i)], q, new_step)) {
          ++joins;
          set[size_t(jx)] = set[size_t(i)];
        }
        break;
      }
    }
  }
  auto signed_text = [](int32_t v) { return (v >= 0 ? " " : "") + std::to_string(v); };
  ask("Processing Complete...\r\n\r\n   Pipes Processed = " + signed_text(count) +
          "\r\n   Nodes Removed = " + signed_text(joins) + "\r\n",
      kTitleMessage, NV_MB_OK);
  set.assign(1, 0);
}

}  // namespace nv::editor
