/*
 * Runs the interactive commands that edit customers' service lines: adding, moving and deleting
 * vertices, moving taps and customers, and changing the supply main or clearing the tap. A command
 * first gathers its customer, vertex, pipe or point through prompts, and then edits the store
 * through numbered items. Its journal calls share one new_step variable, passed by reference. A
 * customer's vertices form one contiguous run of records, so adding or deleting one writes a fresh
 * run at the end of the table and kills the old one. Trunk and branch customers are kept in step
 * with each other, and edits that can shift load between mains reset the solution state.
 */
#include "editor/service_edits.h"

#include <cmath>
#include <string>
#include <vector>

#include "base/main_window_hooks.h"
#include "base/shell_helpers.h"
#include "editing/command_support.h"
#include "editing/cust_loads.h"
#include "editing/edit_customers.h"
#include "editing/edit_fields.h"
#include "editing/edit_seams.h"
#include "editing/highlight.h"
#include "editing/undo_journal.h"
#include "editwin/command_table.h"
#include "editwin/edit_state.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "editwin/rubber_band.h"
#include "editwin/store_counts.h"
#include "editwin/view_settings.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

// Vertex type (item 802) marking the point on a trunk where its branch hangs. Such a vertex cannot
// be deleted while the partner exists; release_branch_vertex turns it back into type 1.
constexpr int16_t kBranchTap = 7;

// One vertex's items 801 to 805 held in memory, so that a run can be rebuilt after its old records
// are killed. The owner is the customer's id (item 401), not its record number.
struct VtxRow {
  int32_t owner = 0;
  double type = 1, x = 0, y = 0, z = 0;
};
VtxRow read_row(int32_t v) { return {int32_t(vx(v, 801)), vx(v, 802), vx(v, 803), vx(v, 804), vx(v, 805)}; }
void write_row(int32_t v, const VtxRow& r) {
  set_vx(v, 801, r.owner);
  set_vx(v, 802, r.type);
  set_vx(v, 803, r.x);
  set_vx(v, 804, r.y);
  set_vx(v, 805, r.z);
}

// Item 807 of record 0 holds the size of the vertex table, so vertex 0 is never a real vertex and
// new runs start at this count plus 1.
int32_t vertex_count() { return int32_t(vx(0, 807)); }

// Loads Entered_Point from the last click, with start_z as its height, and then runs the
// typed-point parser over it. Only a result of 0 counts as a point; on false the prompting loops
// ask again.
bool parse_click(float start_z) {
  WaitState& w = wait_state();
  w.Entered_Point.X = w.Click_Point.X;
  w.Entered_Point.Y = w.Click_Point.Y;
  w.Entered_Point.Z = start_z;
  return edit_seams().Parse_Typed_Point() == 0;
}

// Offers to update the lengths after the geometry has changed, so it must run once the new
// coordinates are stored. A customer with 0 in item 425 is passed over, and both flags start at 1
// on each call and are dropped afterwards.
void service_lengths(int32_t cust) {
  if (cd(cust, 425) == 0) return;
  int16_t a = 1, u = 1;
  Ask_Update_Service_Lengths(cust, cd_text(cust, 422), a, u);
}

// The main a customer is served from: its pipe record when that is a live
// pipe, which alone takes customers; 0 for none, and for a record that is
// not there (past the links, deleted, a file edited by hand).
int32_t serving_main(int32_t cust) {
  const int32_t main = cdi(cust, 433);
  return main != 0 && live_pipe(main) && pdi(main, 4) == 0 ? main : 0;
}

// Item 420 holds the partner's id, which has to be looked up to get a record number. Trunk and
// branch name each other this way, so the lookup works from either side; 0 means no partner is
// named.
int32_t partner_of(int32_t cust) {
  const int32_t id = cdi(cust, 420);
  return id != 0 ? FindCustByID(id) : 0;
}

// Asks until the user clicks a pipe whose item 4 is 0, the kind that takes customers. A miss beeps
// and a wrong kind shows the message. It returns 0 only when the wait is ended, and it edits
// nothing, so callers can still leave without a trace in the journal.
int32_t pick_main(const std::string& message) {
  WaitState& w = wait_state();
  for (;;) {
    // Cleared on each round so that a result left by an earlier prompt does not carry into this
    // one.
    dialog_result_ref() = 0;
    edit_prompt("Select New Supply Main...");
    if (GDI_Mouse_Wait(0, 1, 1, 1, 0) != 0) return 0;
    const int32_t pipe = edit_seams().Find_Pipe_At_XY(w.Click_Point.X, w.Click_Point.Y);
    if (pipe == 0) {
      nv::platform::beep();
      continue;
    }
    if (pdi(pipe, 4) != 0) {
      show_error(message);
      continue;
    }
    return pipe;
  }
}

// The point goes in as the place to connect from and comes back as the tap on the pipe, with the
// height there. Callers that still need the starting point must pass copies. The segment results
// are not used.
void tap_onto(int32_t pipe, double& x, double& y, float& z) {
  int16_t seg = 0, segs = 0;
  edit_seams().Find_Pipe_Tap_Point(pipe, x, y, z, seg, segs, 0, 1, 0);
}

// A trunk takes its branch partner to its new main.
void take_partner(int32_t cust, int32_t main, int16_t& new_step) {
  if (cdi(cust, 419) != 1) return;
  const int32_t partner = partner_of(cust);
  if (partner == 0) return;
  // The partner is detached while item 433 still names its old main, and attached once item 433
  // names the new one.
  Detach_Cust_From_Pipe(partner, 1, 1, new_step);
  Undo_Save_Cust(partner, new_step, 0);
  set_cd(partner, 433, main);
  Attach_Cust_To_Pipe(partner, main, new_step);
}

// A live customer with a service line (a tap), or with vertices on it; or
// the prompt line says the model has none, before the customer pick that
// could find no such customer.
bool service_or_say(bool with_vertices) {
  const int32_t n = cust_count();
  for (int32_t c = 1; c <= n; ++c) {
    if (GetCdtChanged(c) < 0) continue;
    // The condition covers the whole "or" at the end: without vertices, one nonzero tap coordinate
    // is enough. A tap counts as absent only when items 416 and 417 are both 0.
    if (with_vertices ? cd(c, 451) != 0 : cd(c, 416) != 0 || cd(c, 417) != 0) return true;
  }
  return or_say(
      false, with_vertices ? " The Model Has No Service Line Vertices" : " The Model Has No Service Lines");
}

}  // namespace

// A branch that leaves its trunk: the trunk's branch-tap vertex becomes
// an ordinary one, journaled like the rest of the command.
void release_branch_vertex(int32_t trunk, int16_t& new_step) {
  int32_t first = int32_t(cd(trunk, 451)), last = int32_t(cd(trunk, 452));
  // A trunk without vertices has 0 in item 451; the test on first then stops the loop before
  // record 0, which holds the table's count. Each tap marker in the run that the trunk owns is
  // released, not just the first.
  for (int32_t v = first; first > 0 && v <= last; ++v) {
    if (int32_t(vx(v, 802)) != kBranchTap || vx(v, 801) != cd(trunk, 401)) continue;
    Undo_Save_Vtx(v, new_step, 0);
    set_vx(v, 802, 1);
  }
}

// Puts a vertex in front of position leg (counted from 1) of the customer's run and returns its
// record number. A nonzero changed names an old vertex to retype on the way, or to drop when
// changed_kind is negative. The caller must journal the customer first, because its run limits are
// rewritten here. Example: 20 records, run 5 to 7, leg 2. The rows become 5, new, 6, 7 in records
// 21 to 24, and 22 is returned.
int32_t Insert_Service_Vertex(int32_t cust, int16_t leg, double x, double y, float z, int32_t changed,
                              int16_t changed_kind, int16_t& new_step) {
  const int32_t N = vertex_count();
  double X = 0, Y = 0, tx = 0, ty = 0;
  int32_t first = 0, last = 0;
  GetCXY(cust, &X, &Y, &tx, &ty, &first, &last);
  const VtxRow added{cdi(cust, 401), 1, x, y, double(z)};
  if (first == 0 && last == 0) {
    ReallocVtx(N + 1);
    // The count first: the journal takes images only of records within it.
    set_vx(0, 807, N + 1);
    write_row(N + 1, added);
    Undo_Save_Vtx(N + 1, new_step, 1);
    // The value 4 marks a service that runs through vertices; CMD_Move_Service_Vtx accepts only
    // such customers.
    set_cd(cust, 418, 4);
    UpdateCXY(cust, N + 1, N + 1, 0, 0);
    set_vx(0, 807, N + 1);
    return N + 1;
  }
  std::vector<VtxRow> rows;
  // Keeps the position within 1 and one past the end. For a run of three that is 1 to 4, where 4
  // appends, and a leg of 0 becomes 1.
  const int32_t k = std::max<int32_t>(1, std::min<int32_t>(leg, last - first + 2));
  int32_t at = 0;
  for (int32_t v = first; v <= last; ++v) {
    // The index counts rows kept so far, not vertices passed, so a dropped vertex does not shift
    // the insertion. With run 5 to 7, vertex 5 dropped and leg 2, the index is 0 and the new
    // vertex lands in front of 6.
    if (v - first + 1 == k) at = int32_t(rows.size());
    VtxRow r = read_row(v);
    // The journal needs the image before KillVtx, or an undo would have no old vertex to bring
    // back.
    Undo_Save_Vtx(v, new_step, 0);
    KillVtx(v);
    if (v == changed && changed_kind < 0) continue;
    if (v == changed) r.type = changed_kind;
    rows.push_back(r);
  }
  // The loop never reaches a position one past the end, so appending is settled here, after the
  // rows are complete.
  if (k > last - first + 1) at = int32_t(rows.size());
  rows.insert(rows.begin() + at, added);
  const int32_t n = int32_t(rows.size());
  // The killed records keep their places in the table, so the count grows by the whole new run and
  // not by one.
  ReallocVtx(N + n);
  set_vx(0, 807, N + n);
  for (int32_t i = 0; i < n; ++i) {
    write_row(N + 1 + i, rows[size_t(i)]);
    Undo_Save_Vtx(N + 1 + i, new_step, 1);
  }
  UpdateCXY(cust, N + 1, N + n, 0, 0);
  set_vx(0, 807, N + n);
  return N + 1 + at;
}

// Adds a vertex to a picked customer's service. When vertices exist, the user first picks the
// segment; a service without any goes straight to the location. Nothing is stored until the
// location is accepted, so the early exits only have to take the highlight off. The style is also
// an output: it can come back as 1 or 3.
void CMD_Add_Service_Vtx(int16_t& style) {
  if (!service_or_say(false)) return;
  WaitState& w = wait_state();
  int32_t cust = Pick_Cust("Select Customer To Add Service Vertex To...", "", 1);
  if (cust == 0) return;
  auto finish = [&] { Hilit_Cust_Off(cust, 1); };
  call_method("Grd_Close_Cust_Page");
  const float z = float(cd(cust, 435));
  double X = 0, Y = 0, tx = 0, ty = 0;
  int32_t first = 0, last = 0;
  GetCXY(cust, &X, &Y, &tx, &ty, &first, &last);
  int16_t segment = 0;
  const bool poly = first != 0 || last != 0;
  if (poly) {
    // The limit applies only when style is 1, and is checked before the user is asked for a
    // segment.
    if (style == 1 && GetVtxAttCount(first, last) >= 9) {
      show_error("No More Segments Can Be Added To This Service...");
      return finish();
    }
    for (;;) {
      edit_prompt("Select Service Segment To Add Vertex To...");
      if (GDI_Mouse_Wait(0, 1, 1, 1, 0) != 0) return finish();
      double cx = w.Click_Point.X, cy = w.Click_Point.Y;
      if (editor_seams().Web_LL_Coord) cy = editor_seams().Web_LL_Coord(cy, current_view());
      float h = z;
      int16_t leg = 0;
      FindServiceLineTap(cust, &cx, &cy, &h, &leg);
      // Only a negative leg is a miss. A leg of 0 passes and is raised to 1 by the insertion.
      if (leg < 0) {
        show_error("Bad Segment Selection - Try Again...");
        continue;
      }
      segment = leg;
      break;
    }
  }
  double x = 0, y = 0;
  for (;;) {
    edit_prompt("New Vertex Location");
    if (GDI_Mouse_Wait(0, 2, 1, 1, 1) != 0) return finish();
    if (!parse_click(z)) continue;
    w.Band_Anchor = w.Entered_Point;
    x = w.Entered_Point.X, y = w.Entered_Point.Y;
    if (three_d_view()) CalcXYIso(x, y, 0, &x, &y);
    // A vertex on either of the two points read by GetCXY would give a leg of no length, and a
    // coordinate of exactly 0 is refused too.
    if (x == 0 || y == 0 || (x == tx && y == ty) || (x == X && y == Y)) {
      show_error("Bad Vertex Location - Try Again...");
      continue;
    }
    break;
  }
  int16_t new_step = 1;
  // The customer goes into the step before its vertices: an undo then
  // takes the new run's images before the customer's old run comes back.
  Undo_Save_Cust(cust, new_step, 0);
  const int32_t new_vertex = Insert_Service_Vertex(cust, segment, x, y, z, 0, 1, new_step);
  const int16_t att = Att_File_Type(0);
  if (att == 7 || att == 9) {
    style = style != 0 ? 3 : 1;
    // Set_Att_Marker takes both by reference and may change them, so it gets copies; the status
    // line and the highlight still need the customer picked here.
    int32_t item = cust, vertex = new_vertex;
    edit_seams().Set_Att_Marker(1, 0, item, vertex, style, new_step);
  }
  if (new_vertex > 0) nv::shell::Show_Status("Service Line Vertex Added - " + cust_named(cust));
  finish();
}

// Moves a vertex in place, so the run and its record numbers stay as they are. A customer or
// vertex passed as 0 is asked for and handed back through the reference; a nonzero one is used
// without a prompt.
void CMD_Move_Service_Vtx(int32_t& cust, int32_t& vertex) {
  WaitState& w = wait_state();
  if (cust == 0) {
    if (!service_or_say(true)) return;
    for (;;) {
      cust = Pick_Cust("Select Customer To Move Service Line Vertex For...", "", 1);
      if (cust == 0) return;
      if (cdi(cust, 418) == 4) break;
      nv::platform::beep();
      Hilit_Cust_Off(cust, 1);
    }
    call_method("Grd_Close_Cust_Page");
    Hilit_Cust_On(cust, 1);
  }
  auto finish = [&] { Hilit_Cust_Off(cust, 1); };
  while (vertex == 0) {
    edit_prompt("Select A Vertex...");
    if (GDI_Mouse_Wait(0, 1, 1, 1, 0) != 0) return finish();
    const int32_t v = FindVTXY(2, w.Click_Point.X, w.Click_Point.Y);
    if (v <= 0) {
      // A click that hits no vertex ends the command here, whereas the delete command beeps and
      // asks again.
      CMD_CANCEL();
      return finish();
    }
    const int32_t owner = FindCustByID(int32_t(vx(v, 801)));
    if (owner <= 0) return finish();
    if (owner != cust) {
      show_error("The Selected Vertex Is Not Associated With The Selected Customer...");
      continue;
    }
    vertex = v;
  }
  const float cz = float(cd(cust, 435));
  for (;;) {
    Set_Vertex_Band_Points(vertex, int32_t(cd(cust, 451)), int32_t(cd(cust, 452)), cd(cust, 416),
                           cd(cust, 417), cz, cd(cust, 406), cd(cust, 407), cz);
    edit_prompt("New Vertex Location");
    if (GDI_Mouse_Wait(10, 2, 0, 1, 1) != 0) return finish();
    if (!parse_click(float(vx(vertex, 805)))) continue;
    break;
  }
  if (dialog_result_ref() == -1) return finish();
  int16_t new_step = 1;
  // The anchor takes the old position, so it has to be set before items 803 to 805 are
  // overwritten.
  w.Band_Anchor = Point3{vx(vertex, 803), vx(vertex, 804), float(vx(vertex, 805))};
  Undo_Save_Vtx(vertex, new_step, 0);
  set_vx(vertex, 803, w.Entered_Point.X);
  set_vx(vertex, 804, w.Entered_Point.Y);
  set_vx(vertex, 805, w.Entered_Point.Z);
  // The branch hangs on the vertex marked as its tap.
  if (cdi(cust, 419) == 1 && int32_t(vx(vertex, 802)) == kBranchTap) {
    if (const int32_t partner = partner_of(cust); partner > 0) {
      Undo_Save_Cust(partner, new_step, 0);
      // The branch stores its own copy of the tap point, which would stay at the old place if only
      // the vertex moved.
      set_cd(partner, 416, w.Entered_Point.X);
      set_cd(partner, 417, w.Entered_Point.Y);
    }
  }
  service_lengths(cust);
  call_method("Paint_Image", {1, 1});
  finish();
}

// Deletes one vertex by copying the others to the end of the table and killing the old run.
// Example: 20 records, run 5 to 7, vertex 6 deleted. Vertex 5 goes to 21 and 7 to 22, and the
// count becomes 22.
void CMD_Del_Service_Vtx() {
  if (!service_or_say(true)) return;
  WaitState& w = wait_state();
  const int32_t N = vertex_count();
  int32_t cust = 0, vertex = 0;
  auto has_vertices = [](int32_t c) { return cdi(c, 418) != 0 && cd(c, 451) != 0; };
  // A vertex from the panel settles the customer and, if that customer has vertices, the vertex
  // too. A customer from the panel leaves the vertex to be picked, and with neither the user picks
  // both.
  if (const int32_t v = editor_seams().Get_Panel_Item(6); v > 0) {
    cust = FindCustByID(int32_t(vx(v, 801)));
    if (cust <= 0) return;
    if (has_vertices(cust)) vertex = v;
  } else if (const int32_t c = editor_seams().Get_Panel_Item(4); c > 0 && has_vertices(c)) {
    cust = c;
  }
  while (cust == 0) {
    cust = Pick_Cust("Select Customer To Delete Service Line Vertex From...", "", 1);
    if (cust == 0) return;
    call_method("Grd_Close_Cust_Page");
    if (!has_vertices(cust)) {
      show_error("The Service Line For The Selected Customer Contains No Vertex Points...");
      Hilit_Cust_Off(cust, 1);
      cust = 0;
    }
  }
  for (;;) {
    if (vertex == 0) {
      edit_prompt("Select A Vertex...");
      if (GDI_Mouse_Wait(0, 1, 1, 1, 0) != 0) return Hilit_Cust_Off(cust, 1);
      vertex = FindVTXY(2, w.Click_Point.X, w.Click_Point.Y);
      if (vertex <= 0) {
        vertex = 0;
        nv::platform::beep();
        continue;
      }
    }
    // This also checks a vertex that came from the panel. Each refusal sets the vertex back to 0,
    // which makes the next round prompt for another.
    if (vx(vertex, 801) != cd(cust, 401)) {
      show_error("The Selected Vertex Is Not Associated With The Selected Customer...");
      vertex = 0;
      continue;
    }
    if (cdi(cust, 419) == 1 && int32_t(vx(vertex, 802)) == kBranchTap && partner_of(cust) > 0) {
      show_error("The Selected Vertex Is A Branch Tap - It Cannot Be Deleted...");
      vertex = 0;
      continue;
    }
    break;
  }
  int16_t new_step = 1;
  const int32_t type = int32_t(vx(vertex, 802));
  if (type == 3 || type == 5 || type == 7) {
    // A governor or branch-tap marker cannot be unset: the routine refuses
    // it and asks for another vertex. The one it settles on is deleted; when
    // the user gives up it comes back 0 and nothing is.
    int32_t picked = cust;
    edit_seams().Set_Att_Marker(0, 0, cust, vertex, int16_t(type), new_step);
    const bool given_up = cust <= 0 || vertex <= 0;
    // The routine may settle on another customer's vertex; the highlight of the first customer
    // then has to go now, since the end of the command clears only the current one.
    if (given_up || cust != picked) Hilit_Cust_Off(picked, 1);
    if (given_up) return;
  }
  nv::shell::Set_Busy_Pointer(-1);
  Undo_Save_Cust(cust, new_step, 0);
  const int32_t first = int32_t(cd(cust, 451)), last = int32_t(cd(cust, 452));
  // The new run is one shorter than the old, so last - first more records are enough; a run of one
  // vertex needs none.
  if (last > first) ReallocVtx(N + last - first);
  if (last > first) set_vx(0, 807, N + last - first);
  int32_t kept = 0;
  for (int32_t d = first; d <= last; ++d) {
    if (d != vertex) {
      ++kept;
      CopyVtx(d, N + kept);
      Undo_Save_Vtx(N + kept, new_step, 1);
    }
    Undo_Save_Vtx(d, new_step, 0);
    KillVtx(d);
  }
  UpdateCXY(cust, N + 1, N + kept, 0, 0);
  // With the last vertex gone the service is a plain line again, and 0 is what has_vertices reads
  // as such.
  if (kept == 0) set_cd(cust, 418, 0);
  set_vx(0, 807, N + kept);
  nv::shell::Set_Busy_Pointer(0);
  service_lengths(cust);
  Hilit_Cust_Off(cust, 1);
}

// Moves the tap to the clicked place. With main_change at 0 it stays on the customer's present
// main; otherwise it goes to the pipe under the click, and the load moves along if that is a
// different pipe. A customer passed as 0 is asked for and must have a live main.
void CMD_Move_Tap(int32_t& cust, int16_t& main_change) {
  WaitState& w = wait_state();
  const bool chosen = cust == 0;
  if (cust == 0) {
    for (;;) {
      cust = Pick_Cust("Select Customer To Move Service Tap For...", "", 1);
      if (cust == 0) return;
      if (serving_main(cust) != 0) break;
      nv::platform::beep();
      Hilit_Cust_Off(cust, 1);
    }
    call_method("Grd_Close_Cust_Page");
    Hilit_Cust_On(cust, 1);
  }
  (void)chosen;
  auto finish = [&] {
    nv::shell::Set_Busy_Pointer(0);
    Hilit_Cust_Off(cust, 1);
  };
  int16_t new_step = 1;
  for (;;) {
    double X = cd(cust, 406), Y = cd(cust, 407), ox = cd(cust, 412), oy = cd(cust, 413);
    float Z = float(cd(cust, 435));
    w.Band_Anchor = Point3{X, Y, Z};
    edit_prompt("New Tap Location");
    if (GDI_Mouse_Wait(1, 2, 0, 1, 1) != 0) return finish();
    if (!parse_click(Z)) continue;
    if (dialog_result_ref() == -1) return finish();
    nv::shell::Set_Busy_Pointer(-1);
    const int32_t A = cdi(cust, 433);
    int32_t target = A;
    if (main_change != 0) {
      target = edit_seams().Find_Pipe_At_XY(w.Click_Point.X, w.Click_Point.Y);
      // The new main may lie at another height, and in the 3D view the same plan point is drawn
      // elsewhere at another height. The customer's point is therefore projected at the entered
      // height and taken back at the new tap's height, which keeps its place on the screen.
      if (target != 0 && target != A && three_d_view()) {
        double px = w.Entered_Point.X, py = w.Entered_Point.Y;
        float tz = w.Entered_Point.Z;
        tap_onto(target, px, py, tz);
        double ix = 0, iy = 0;
        CalcIsoXY(X, Y, w.Entered_Point.Z, &ix, &iy);
        CalcXYIso(ix, iy, tz, &X, &Y);
        // The point in items 412 and 413 is optional: with a 0 in either it is left alone, as
        // projecting it would make up a position.
        if (ox != 0 && oy != 0) {
          CalcIsoXY(ox, oy, w.Entered_Point.Z, &ix, &iy);
          CalcXYIso(ix, iy, tz, &ox, &oy);
        }
        Z = tz;
        parse_click(Z);
      }
    }
    if (target == 0) {
      nv::shell::Set_Busy_Pointer(0);
      nv::platform::beep();
      continue;
    }
    if (pdi(target, 4) != 0) {
      nv::shell::Set_Busy_Pointer(0);
      show_error("Cannot Attach Customer To This Pipe Type - Try Again...");
      continue;
    }
    double tx = w.Entered_Point.X, ty = w.Entered_Point.Y;
    float tz = w.Entered_Point.Z;
    tap_onto(target, tx, ty, tz);
    // On the same main the load stays where it is, so only the tap's coordinates change.
    if (target != A) {
      Detach_Cust_From_Pipe(cust, 1, 1, new_step);
      Attach_Cust_To_Pipe(cust, target, new_step);
    }
    Undo_Save_Cust(cust, new_step, 0);
    set_cd(cust, 406, X);
    set_cd(cust, 407, Y);
    set_cd(cust, 435, tz);
    set_cd(cust, 416, tx);
    set_cd(cust, 417, ty);
    set_cd(cust, 412, ox);
    set_cd(cust, 413, oy);
    set_cd(cust, 433, target);
    const int32_t kind = cdi(cust, 419);
    const int32_t partner = partner_of(cust);
    if (kind == 1 && partner > 0) {
      if (target != A) {
        Detach_Cust_From_Pipe(partner, 1, 1, new_step);
        Attach_Cust_To_Pipe(partner, target, new_step);
      }
      Undo_Save_Cust(partner, new_step, 0);
      set_cd(partner, 433, target);
    }
    // A branch whose tap is moved stops being a branch. Both customers become ordinary ones, and
    // the trunk's marker vertex is released with them.
    if (kind == 2) {
      set_cd(cust, 419, 0);
      if (partner > 0) {
        Undo_Save_Cust(partner, new_step, 0);
        set_cd(partner, 419, 0);
        release_branch_vertex(partner, new_step);
      }
    }
    service_lengths(cust);
    nv::shell::Set_Busy_Pointer(0);
    nv::shell::Set_Solution_State(0);
    break;
  }
  finish();
}

// Moves the customer's own point and, for a service without vertices, asks whether the tap should
// follow. With vertices there is no question: the answer stays 0 and the tap is left alone. "No"
// keeps the tap too, while "Cancel" leaves before anything is journaled.
void CMD_Move_Cust(int32_t& cust) {
  WaitState& w = wait_state();
  if (cust == 0) {
    cust = Pick_Cust("Select Customer To Move...", "", 1);
    if (cust == 0) return;
    call_method("Grd_Close_Cust_Page");
  }
  auto finish = [&] {
    nv::shell::Set_Busy_Pointer(0);
    Hilit_Cust_Off(cust, 1);
  };
  for (;;) {
    Anchor_Band_At_Cust(cust);
    edit_prompt("New Location");
    if (GDI_Mouse_Wait(8, 2, 0, 1, 1) != 0) return finish();
    if (!parse_click(0)) continue;
    break;
  }
  if (dialog_result_ref() == -1) return finish();
  double x = w.Entered_Point.X, y = w.Entered_Point.Y;
  const bool iso = three_d_view();
  double ix = x, iy = y;
  if (iso) CalcIsoXY(x, y, 0, &ix, &iy);
  nv::shell::Set_Busy_Pointer(-1);
  const double ox = cd(cust, 406), oy = cd(cust, 407), otx = cd(cust, 416), oty = cd(cust, 417);
  const float cz = float(cd(cust, 435));
  int32_t answer = 0;
  if (cdi(cust, 418) == 0) {
    answer = ask("Move Tap Location...", kTitleMessage, NV_MB_YESNOCANCEL | NV_MB_QUESTION);
    if (answer == NV_ID_CANCEL) return finish();
  }
  int16_t new_step = 1;
  Undo_Save_Cust(cust, new_step, 0);
  double tx = otx, ty = oty;
  if (answer == NV_ID_YES) {
    const int32_t held = cdi(cust, 433);
    int32_t main = serving_main(cust);
    float tz = cz;
    tx = x, ty = y;
    if (main != 0) {
      tap_onto(main, tx, ty, tz);
    } else {
      main = FindPipeWithTap(&tx, &ty, &tz, 0);
      if (main <= 0) {
        show_error(
            "Cannot Move Tap Location - Use 'Reassign Customer Supply Main' To Create A New Location...");
        tx = ty = 0;
        main = 0;
        // A main that is not there is not kept with no tap on it.
        if (held != 0) set_cd(cust, 433, 0);
      } else {
        // The customer is served from the pipe its new tap lies on: a tap
        // without a main would draw a service whose load is nowhere.
        set_cd(cust, 433, main);
        Attach_Cust_To_Pipe(cust, main, new_step);
        nv::shell::Set_Solution_State(0);
      }
    }
    if (iso && main != 0) {
      // Tap height and plan position depend on each other: the drawn point gives a plan position
      // only at a known height, and that height comes from the tap found from the position. Five
      // fixed passes bring the two together, with no test for having settled.
      for (int i = 0; i < 5; ++i) {
        CalcXYIso(ix, iy, tz, &x, &y);
        tx = x, ty = y;
        tap_onto(main, tx, ty, tz);
      }
    }
    set_cd(cust, 416, tx);
    set_cd(cust, 417, ty);
    // A branch that gets a tap on a main leaves its trunk, so the link is cleared on both sides
    // and the trunk's marker vertex is released.
    if (cdi(cust, 419) == 2) {
      if (const int32_t trunk = partner_of(cust); trunk > 0) {
        Undo_Save_Cust(trunk, new_step, 0);
        set_cd(trunk, 419, 0);
        set_cd(trunk, 420, 0);
        release_branch_vertex(trunk, new_step);
      }
      set_cd(cust, 419, 0);
      set_cd(cust, 420, 0);
    }
  } else if (iso) {
    CalcXYIso(ix, iy, cz, &x, &y);
  }
  set_cd(cust, 406, x);
  set_cd(cust, 407, y);
  service_lengths(cust);
  nv::shell::Set_Busy_Pointer(0);
  // With option 30 set the whole image is painted again. Otherwise just this customer is redrawn,
  // first at the old coordinates saved above and then at the new ones.
  if (drawing_option(30) != 0) {
    call_method("Paint_Image", {1, 0});
  } else {
    call_method("DrawTempCust", {ox, oy, otx, oty, 1});
    call_method("DrawTempCust", {x, y, tx, ty, 0});
  }
  Hilit_Cust_Off(cust, 1);
}

// Moves a customer and gives it a new main in one command. The location is asked for first and
// drawn without a tap while the main is picked; the store is untouched until both are known.
// Branch customers are refused, but a trunk takes its partner along.
void CMD_Move_Cust_Reassign() {
  WaitState& w = wait_state();
  int32_t cust = 0;
  for (;;) {
    cust = Pick_Cust("Select Customer To Move...", "", 1);
    if (cust == 0) return;
    if (cdi(cust, 419) != 2) break;
    ask("Cannot Move & Reassign Branch Customer - Try Again...", kTitleWarning, NV_MB_OK | NV_MB_EXCLAMATION);
    Hilit_Cust_Off(cust, 1);
    pick_state().Panel_Item_Record = 0;
  }
  auto finish = [&] {
    nv::shell::Set_Busy_Pointer(0);
    Hilit_Cust_Off(cust, 1);
  };
  for (;;) {
    Anchor_Band_At_Cust(cust);
    edit_prompt("New Location");
    if (GDI_Mouse_Wait(8, 2, 0, 1, 1) != 0) return finish();
    if (!parse_click(0)) continue;
    break;
  }
  if (dialog_result_ref() == -1) return finish();
  const double x = w.Entered_Point.X, y = w.Entered_Point.Y;
  const double ox = cd(cust, 406), oy = cd(cust, 407), otx = cd(cust, 416), oty = cd(cust, 417);
  call_method("DrawTempCust", {x, y, 0, 0, 0});
  const int32_t main = pick_main("Cannot Attach Customer To This Pipe Type...");
  if (main == 0) return finish();
  nv::shell::Set_Busy_Pointer(-1);
  int16_t new_step = 1;
  Detach_Cust_From_Pipe(cust, 1, 1, new_step);
  Undo_Save_Cust(cust, new_step, 0);
  Undo_Save_Pipe(main, new_step, 0);
  set_cd(cust, 433, main);
  // Codes 1 and 2 in item 403 both become 3 when the main is reassigned; other codes stay.
  // Reassign_Selected_Cust does the same.
  if (cdi(cust, 403) == 1 || cdi(cust, 403) == 2) set_cd(cust, 403, 3);
  double tx = x, ty = y;
  float tz = float(cd(cust, 435));
  tap_onto(main, tx, ty, tz);
  set_cd(cust, 406, x);
  set_cd(cust, 407, y);
  set_cd(cust, 416, tx);
  set_cd(cust, 417, ty);
  take_partner(cust, main, new_step);
  Attach_Cust_To_Pipe(cust, main, new_step);
  nv::shell::Set_Busy_Pointer(0);
  // Loads went to other nodes: the last solution is stale.
  nv::shell::Set_Solution_State(0);
  if (drawing_option(30) == 0) {
    call_method("DrawTempCust", {ox, oy, otx, oty, 1});
    call_method("DrawTempCust", {x, y, tx, ty, 0});
  }
  Hilit_Cust_Off(cust, 1);
}

// Reassigns one customer by making it the whole selection and running the routine for selections,
// which replaces any earlier selection. A branch customer is taken only after a "Yes", because it
// is cut from its trunk.
void CMD_Reassign_Cust() {
  int32_t cust = 0;
  for (;;) {
    cust = Pick_Cust("Select Customer To Reassign...", "", 1);
    if (cust == 0) return;
    call_method("Grd_Close_Cust_Page");
    if (cdi(cust, 419) != 2) break;
    if (ask("The Selected Customer Is A Branch Customer - Reassign It To A Main...", kTitleMessage,
            NV_MB_YESNO | NV_MB_QUESTION) == NV_ID_YES)
      break;
    Hilit_Cust_Off(cust, 1);
    pick_state().Panel_Item_Record = 0;
  }
  // The first element is the number of customers and the record numbers follow it. A report of 0
  // suppresses the closing message.
  pick_state().Selection_Set = {1, cust};
  int32_t report = 0;
  Reassign_Selected_Cust(report);
  if (drawing_option(30) == 0) {
    call_method("DrawTempCust", {0, 0, 0, 0, 1});
    call_method("DrawTempCust", {0, 0, cd(cust, 416), cd(cust, 417), 0});
  }
  nv::shell::Set_Solution_State(0);
  Hilit_Cust_Off(cust, 1);
}

// Moves the selected customers to one picked main. Customers that are no longer live are skipped,
// trunks bring their branch along, and branches are cut from their trunk. Ending the pipe pick
// leaves everything unchanged.
void Reassign_Selected_Cust(int32_t& report) {
  const int32_t main = pick_main("Cannot Attach Customer To This Pipe Type...");
  if (main == 0) return;
  nv::shell::Set_Busy_Pointer(-1);
  int16_t new_step = 1;
  std::vector<int32_t>& set = pick_state().Selection_Set;
  const int32_t count = set.empty() ? 0 : set[0];
  int16_t ask_flag = 1;
  for (int32_t i = 1; i <= count; ++i) {
    const int32_t c = set[size_t(i)];
    if (!live_cust(c)) continue;
    // The old tap is kept because the trunk's vertex is looked up by that position further down,
    // after items 416 and 417 have been overwritten.
    const double old_tx = cd(c, 416), old_ty = cd(c, 417);
    Detach_Cust_From_Pipe(c, 1, 1, new_step);
    Undo_Save_Cust(c, new_step, 0);
    set_cd(c, 433, main);
    if (cdi(c, 403) == 1 || cdi(c, 403) == 2) set_cd(c, 403, 3);
    double rx = cd(c, 406), ry = cd(c, 407);
    // A service with vertices meets the main from the first vertex of its run, so the tap is found
    // from there and not from the customer's own point.
    if (cdi(c, 418) == 4 && cd(c, 451) > 0) {
      rx = vx(int32_t(cd(c, 451)), 803);
      ry = vx(int32_t(cd(c, 451)), 804);
    }
    float tz = float(cd(c, 435));
    tap_onto(main, rx, ry, tz);
    set_cd(c, 416, rx);
    set_cd(c, 417, ry);
    if (cdi(c, 419) == 1) {
      take_partner(c, main, new_step);
    } else if (cdi(c, 419) == 2) {
      if (const int32_t trunk = partner_of(c); trunk > 0) {
        Undo_Save_Cust(trunk, new_step, 0);
        set_cd(trunk, 419, 0);
        set_cd(trunk, 420, 0);
        const int32_t v = FindVTXY(2, old_tx, old_ty);
        // The lookup goes by position alone and may hit a vertex of another customer at the same
        // spot; only one owned by the trunk is reset.
        if (v > 0 && vx(v, 801) == cd(trunk, 401)) {
          Undo_Save_Vtx(v, new_step, 0);
          set_vx(v, 802, 1);
        }
      }
      set_cd(c, 419, 0);
    }
    Attach_Cust_To_Pipe(c, main, new_step);
    // The flag is passed by reference, so once the question sets it to 0 the remaining customers
    // are no longer asked about.
    if (cd(c, 425) != 0 && ask_flag != 0) {
      int16_t update = 1;
      Ask_Update_Service_Lengths(c, cd_text(c, 422), ask_flag, update);
    }
  }
  // The main's count is kept by taking each customer off its old main
  // and onto this one: a customer already on it is counted once.
  nv::shell::Set_Busy_Pointer(0);
  if (report != 0)
    ask(std::to_string(count) + " Customers Reassigned...", kTitleMessage, NV_MB_OK | NV_MB_INFORMATION);
  nv::shell::Set_Solution_State(0);
}

// Clears the tap coordinates of the customer in the panel, once, or else of one picked customer
// after another until the pick is ended. The step variable lives outside the loop, so the
// customers cleared in one go share it.
void CMD_Unassign_Cust() {
  int16_t new_step = 1;
  int32_t panel = editor_seams().Get_Panel_Item(4);
  call_method("Grd_Close_Cust_Page");
  for (;;) {
    int32_t cust = panel;
    if (cust == 0) {
      cust = Pick_Cust("Select Customer To Unassign...", "", 1);
      if (cust == 0 || dialog_result_ref() != 0) break;
    }
    Hilit_Cust_On(cust, 0);
    Undo_Save_Cust(cust, new_step, 0);
    set_cd(cust, 416, 0);
    set_cd(cust, 417, 0);
    Hilit_Cust_Off(cust, 1);
    if (panel != 0) break;
  }
  nv::shell::Set_Solution_State(0);
}

}  // namespace nv::editor
