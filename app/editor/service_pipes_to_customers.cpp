#include "editor/service_pipes_to_customers.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "base/geometry_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/shell_messages.h"
#include "base/text_conversion.h"
#include "editing/command_support.h"
#include "editing/cust_loads.h"
#include "editing/delete_pipes.h"
#include "editing/edit_customers.h"
#include "editing/edit_fields.h"
#include "editing/edit_seams.h"
#include "editing/undo_journal.h"
#include "editor/SetFuzzy.h"
#include "editwin/edit_state.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "editwin/store_counts.h"
#include "platform/ansi.h"
#include "platform/ui_hooks.h"
#include "proptables/facility_types.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

int16_t& dialog() { return nv::shell::settings_globals().Dialog_Result; }

// A typed answer at the prompt: false when aborted.
bool ask_text(const std::string& label, const std::string& def, int16_t mode, const std::string& key,
              std::string& text) {
  edit_prompt(label, def, mode, key);
  const int16_t r = GDI_Mouse_Wait(0, 0, 0, 1, 0);
  text = r == 0 ? edit_entry_line() : std::string();
  GDI_Clear_CMD_Line();
  return r == 0;
}

// The fuzzy tolerance setting, in coordinate units, as text.
std::string fuzzy_setting() { return fuzzy_text(nv::shell::model_values().Report_Options[21]); }

double mid_latitude() {
  const Extents& e = view_state().Model_Extents;
  return (e.MinY + e.MaxY) / 2;
}

// The nearest main to each end of a service-line pipe, with the nearest
// point on it and the plan distance to it (-1 when there is no main).
struct PipeEnds {
  int32_t F = 0, T = 0;
  int32_t M1 = 0, M2 = 0;
  double ax = 0, ay = 0, bx = 0, by = 0;
  double d1 = -1, d2 = -1;
};

PipeEnds find_ends(int32_t p) {
  PipeEnds e;
  e.F = pdi(p, 81), e.T = pdi(p, 82);
  auto nearest = [p](int32_t node, double& x, double& y, double& d) {
    x = nd(node, 321), y = nd(node, 322);
    float z = 0;
    const int32_t m = FindPipeWithTap(&x, &y, &z, p);
    d = m > 0 ? nv::shell::Point_Distance(nd(node, 321), nd(node, 322), x, y) : -1;
    return m;
  };
  e.M1 = nearest(e.F, e.ax, e.ay, e.d1);
  e.M2 = nearest(e.T, e.bx, e.by, e.d2);
  return e;
}

// Keeps the service-line pipes of one facility type out of the nearest-main
// search for the run: each pipe's own search flag is kept and given back on
// every way out of the command, cancels included.
class SearchExclusion {
 public:
  SearchExclusion() = default;
  SearchExclusion(const SearchExclusion&) = delete;
  SearchExclusion& operator=(const SearchExclusion&) = delete;
  ~SearchExclusion() { restore(); }

  void exclude(int32_t facility) {
    restore();
    PXY* d = GetPXYAddress();
    const int32_t n = pipe_count();
    for (int32_t p = 1; d && p <= n; ++p)
      if (pdi(p, 17) == facility) saved_.push_back({p, d[p].Active});
    SetPipeFacSettings(facility, 3, 0);
  }
  // One pipe's flag back before the pipe is journaled and deleted, so that
  // an undo brings it back searchable.
  void give_back(int32_t pipe) {
    PXY* d = GetPXYAddress();
    for (const Saved& s : saved_)
      if (s.pipe == pipe && d) d[pipe].Active = s.active;
  }
  void restore() {
    PXY* d = GetPXYAddress();
    for (const Saved& s : saved_)
      if (d && s.pipe <= pipe_count()) d[s.pipe].Active = s.active;
    saved_.clear();
  }

 private:
  struct Saved {
    int32_t pipe;
    int16_t active;
  };
  std::vector<Saved> saved_;
};

// The facility type offered for the service-line pipes: one whose name
// says service, else the first type that is neither the mains' (0) nor one
// of the reserved annotation rows; empty when the table has no such type.
std::string service_line_facility() {
  constexpr int32_t kReservedFrom = 30000;  // the annotation rows' identifiers
  std::string first;
  const int32_t rows = GetFacVal(0, 0, nullptr, 13);
  for (int32_t r = 1; r <= rows && r <= INT16_MAX; ++r) {
    const int32_t id = GetFacVal(int16_t(r), 0, nullptr, 2);
    if (id <= 0 || id >= kReservedFrom) continue;
    char name[41] = {};
    GetFacVal(int16_t(r), 0, name, 1);
    const std::string n = nv::shell::Buffer_To_Text(std::string(name, sizeof name));
    if (n.empty()) continue;
    if (first.empty()) first = n;
    if (nv::platform::ascii_upper(n).find("SERVICE") != std::string::npos) return n;
  }
  return first;
}

void report(int32_t processed, int32_t added) {
  nv::platform::msg_box("Processing Complete - " + std::to_string(processed) +
                            " Service Lines Processed, - " + std::to_string(added) + " Customers Added...",
                        kTitleMessage, NV_MB_OK | NV_MB_INFORMATION);
}

// A pipe's bends as service-line vertices, in order from the tap end:
// ordinary pipe vertices become ordinary service-line vertices and
// attribute-segment markers service-line attribute markers.
std::vector<PolyPoint> carried_bends(int32_t p, bool from_tap_at_from_end) {
  std::vector<PolyPoint> pts;
  if (pdi(p, 28) != 4) return pts;
  const int32_t first = pdi(p, 106), last = pdi(p, 107);
  if (first <= 0 || last < first) return pts;
  for (int32_t v = first; v <= last; ++v) {
    const int16_t t = int16_t(vx(v, 802));
    PolyPoint q;
    q.Type = int16_t(t == 2 ? 3 : t == 0 ? 1 : t);
    q.X = vx(v, 803), q.Y = vx(v, 804), q.Z = float(vx(v, 805));
    pts.push_back(q);
  }
  if (!from_tap_at_from_end) std::reverse(pts.begin(), pts.end());
  return pts;
}

// The customer's old service-line run killed (journaled first).
void drop_service_run(int32_t c, int16_t& new_step) {
  if (cdi(c, 418) != 4) return;
  const int32_t first = cdi(c, 451), last = cdi(c, 452);
  for (int32_t v = first; v > 0 && v <= last; ++v) {
    Undo_Save_Vtx(v, new_step, 0);
    KillVtx(v);
  }
  set_cd(c, 418, 0);
  UpdateCXY(c, 0, 0, 0, 0);
}

// The bends stored as the customer's service line, each new vertex
// journaled as added; the customer keeps a straight line without bends.
void store_bends(int32_t c, const std::vector<PolyPoint>& bends, double tap_x, double tap_y,
                 int16_t& new_step) {
  int32_t first = 0, last = 0;
  if (!bends.empty()) {
    auto& pts = edit_state().Poly_Points;
    pts.assign(1, PolyPoint{});
    pts[0].Type = int16_t(bends.size());
    pts.insert(pts.end(), bends.begin(), bends.end());
    double length = 0;
    Store_Service_Vtx(cdi(c, 401), first, last, tap_x, tap_y, cd(c, 406), cd(c, 407), length);
    for (int32_t v = first; v <= last; ++v) Undo_Save_Vtx(v, new_step, 1);
    set_cd(c, 418, 4);
    pts.assign(1, PolyPoint{});
  }
  UpdateCXY(c, first, last, 0, 0);
}

}  // namespace

void CMD_Convert_Service_Lines() {
  int16_t new_step = 1;
  int32_t processed = 0, added = 0;
  std::string text;
  // The mains' own type is never offered: it would take every main for a
  // service line.
  const std::string offered = service_line_facility();
  if (offered.empty()) {
    paint_target().set_status(" No Facility Type But The Mains' - No Service Line Pipe To Convert");
    return;
  }
  bool go = ask_text("Facility Type Associated With Service Lines", offered, 4, "FACILITY", text);
  int32_t code = 0;
  double tolerance = 0;
  bool unknown = false;
  const double latitude = mid_latitude();
  // A name that is no facility type would read as type 0, the ordinary
  // mains: nothing is converted then.
  if (go && FindFacRnoId(text.substr(0, 40).c_str()) == 0) go = false, unknown = true;
  if (go) {
    code = nv::tables::Fac_ID_From_Name(text);
    std::string unit = nv::shell::model_values().Length_Units;
    // The setting is kept in coordinate units; the prompt asks in length
    // units, so the default is offered converted.
    std::string def = fuzzy_setting();
    if (!def.empty()) {
      std::string u = unit;
      def = general_number(
          float(nv::shell::Coord_To_Length_Units(float(nv::shell::Cell_Number(def)), u, latitude)));
    }
    const std::string label = "Fuzzy Tolerance, " + unit;
    go = ask_text(label, def, 0, "", text);
    double typed = 0;
    if (go && !nv::shell::whole_number(text, typed)) {
      // No number whole: said, and nothing converted at a tolerance the
      // text does not give.
      nv::platform::msg_box(nv::shell::Invalid_Number_Words(label), "Norvanta Error...",
                            NV_MB_OK | NV_MB_EXCLAMATION);
      dialog() = -1;
      return;
    }
    if (go) tolerance = nv::shell::Length_To_Coord_Units(float(typed), unit, latitude);
  }
  if (go) {
    call_method("Grd_Close_Pipe_Page");
    nv::shell::Set_Busy_Pointer(-1);
    Cmd_Active() = 1;
    SearchExclusion exclusion;
    // A service line at the same tap as another is never taken for a main.
    exclusion.exclude(code);
    // The mains stay where they are: their nearest is found through a grid.
    nv::store::NearestLinkSearchScope mains;
    const int32_t n = pipe_count();
    for (int32_t p = 1; p <= n; ++p) {
      if (!live_pipe(p) || pdi(p, 17) != code) continue;
      ++processed;
      const PipeEnds e = find_ends(p);
      const int side = (e.M1 > 0 && e.d1 <= tolerance ? 1 : 0) + (e.M2 > 0 && e.d2 <= tolerance ? 2 : 0);
      if (side != 1 && side != 2) continue;
      const int32_t at = side == 1 ? e.T : e.F;
      int16_t type = 0;
      const int32_t c =
          Add_New_Cust(nd(at, 321), nd(at, 322), 0, side == 1 ? e.ax : e.bx, side == 1 ? e.ay : e.by, type,
                       side == 1 ? e.M1 : e.M2, 0, 1, new_step, -1, 0);
      if (c > 0) ++added;
    }
    exclusion.restore();
    nv::shell::Set_Busy_Pointer(0);
    Cmd_Active() = 0;
  }
  if (added > 0) nv::shell::Set_Solution_State(0);
  dialog() = go || unknown ? 0 : -1;
  report(processed, added);
}

void CMD_Convert_Service_Lines_2(int16_t& MATCH_OK) {
  dialog() = 0;
  int16_t new_step = 1;
  int32_t processed = 0, added = 0;
  call_method("Grd_Close_Pipe_Page");
  call_method("Grd_Close_Cust_Page");
  SearchExclusion exclusion;
  int32_t code = 0;
  auto finish = [&](bool completed) {
    exclusion.restore();
    nv::shell::Set_Busy_Pointer(0);
    Cmd_Active() = 0;
    if (processed > 0) nv::shell::Set_Solution_State(0);
    dialog() = completed ? 0 : -1;
    report(processed, added);
  };
  std::string text;
  if (MATCH_OK == 0) {
    for (;;) {
      if (!ask_text("Name Of The Facility Type Associated With The Service Lines", "", 4, "FACILITY", text))
        return finish(false);
      code = edit_seams().Prompt_List_Code();
      if (FindFacRnoIdx(code) != 0) break;
    }
    exclusion.exclude(code);
  }
  const std::string label = "Customer Location Fuzzy Tolerance";
  if (!ask_text(label, fuzzy_setting(), 0, "", text)) return finish(false);
  double tolerance = 0;
  if (!nv::shell::whole_number(text, tolerance)) {
    nv::platform::msg_box(nv::shell::Invalid_Number_Words(label), "Norvanta Error...",
                          NV_MB_OK | NV_MB_EXCLAMATION);
    return finish(false);
  }

  const std::vector<int32_t>& sel = pick_state().Selection_Set;
  const int32_t n = MATCH_OK == 1 ? (sel.empty() ? 0 : sel[0]) : pipe_count();
  nv::shell::Set_Busy_Pointer(-1);
  Cmd_Active() = 1;
  std::set<int32_t> kept_mains;
  // Service pipes go and customers come, but the mains stay where they
  // are: their nearest is found through a grid.
  nv::store::NearestLinkSearchScope mains;
  for (int32_t i = 1; i <= n; ++i) {
    int32_t p = MATCH_OK == 1 ? (size_t(i) < sel.size() ? sel[size_t(i)] : 0) : i;
    if (!live_pipe(p)) continue;
    if (MATCH_OK == 0 && pdi(p, 17) != code) continue;
    ++processed;
    const PipeEnds e = find_ends(p);
    if (e.d1 < 0 && e.d2 < 0) continue;
    const int side = e.d1 < 0 ? 2 : e.d2 < 0 ? 1 : (e.d1 >= e.d2 ? 2 : 1);
    const int32_t at = side == 1 ? e.T : e.F;
    const double px = nd(at, 321), py = nd(at, 322);
    const double tx = side == 1 ? e.ax : e.bx, ty = side == 1 ? e.ay : e.by;
    const int32_t main = side == 1 ? e.M1 : e.M2;
    // Read before the pipe and its vertex records go.
    const std::vector<PolyPoint> bends = carried_bends(p, side == 1);
    const bool poly = pdi(p, 28) == 4;

    // The main is kept once before its count first changes: an undo gives
    // it back as it was before the run, whatever customers came and went.
    if (main > 0 && kept_mains.insert(main).second) Undo_Save_Pipe(main, new_step, 0);
    int32_t c = FindCust(px, py, 0);
    if (c > 0 && nv::shell::Point_Distance(cd(c, 406), cd(c, 407), px, py) <= tolerance) {
      // The customer leaves its old main with its load before it takes
      // the new one: its record still names the old main when taken off.
      Undo_Save_Cust(c, new_step, 0);
      Detach_Cust_From_Pipe(c, 1, 1, new_step);
      drop_service_run(c, new_step);
      set_cd(c, 416, tx);
      set_cd(c, 417, ty);
      set_cd(c, 433, main);
      Attach_Cust_To_Pipe(c, main, new_step);
    } else {
      int16_t type = 0;
      c = Add_New_Cust(px, py, 0, tx, ty, type, main, 0, 1, new_step, -1, 0);
      if (c <= 0) continue;
      ++added;
    }
    exclusion.give_back(p);
    int16_t journal = 1, orphans = 1, custs = 1, take_off = 1;
    Delete_Pipe_Rec(p, journal, orphans, custs, new_step, take_off);
    store_bends(c, poly ? bends : std::vector<PolyPoint>{}, tx, ty, new_step);
  }
  finish(true);
}

void bind_service_pipe_methods(std::map<std::string, std::function<void(MethodCall&)>>& m) {
  auto put = [&m](const char* name, std::function<void(MethodCall&)> f) {
    if (!m.count(name)) m[name] = std::move(f);
  };
  put("CMD_Convert_Service_Lines", [](MethodCall&) { CMD_Convert_Service_Lines(); });
  put("CMD_Convert_Service_Lines_2", [](MethodCall& c) {
    int16_t match = int16_t(c.args.empty() ? 0 : c.args[0]);
    CMD_Convert_Service_Lines_2(match);
    c.args = {double(match)};
  });
}

}  // namespace nv::editor
