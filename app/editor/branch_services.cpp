#include "editor/branch_services.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/geometry_helpers.h"
#include "base/shell_helpers.h"
#include "editing/command_support.h"
#include "editing/cust_loads.h"
#include "editing/edit_customers.h"
#include "editing/edit_fields.h"
#include "editing/edit_seams.h"
#include "editing/highlight.h"
#include "editing/undo_journal.h"
#include "editor/copy_customers.h"
#include "editor/service_runs.h"
#include "editor/stacked_customers.h"
#include "editwin/coord_entry.h"
#include "editwin/edit_state.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "editwin/typed_point.h"
#include "editwin/view_settings.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

constexpr int16_t kBranchTap = 7;
constexpr int16_t kGovernor = 5;

bool att_segments() {
  const int16_t t = Att_File_Type(0);
  return t == 7 || t == 9;
}

double web_y(double y) {
  auto& f = editor_seams().Web_LL_Coord;
  return f ? f(y, current_view()) : y;
}

int32_t pick_cust_at_click(const std::string& text) {
  edit_prompt(text);
  if (GDI_Mouse_Wait(0, 1, 1, 1, 0) != 0) return -1;
  const ClickPoint& c = wait_state().Click_Point;
  return FindCust(c.X, web_y(c.Y), 1);
}

struct Row {
  int32_t owner = 0;
  double type = 1, x = 0, y = 0, z = 0;
};
Row read_row(int32_t v) { return {int32_t(vx(v, 801)), vx(v, 802), vx(v, 803), vx(v, 804), vx(v, 805)}; }
void write_row(int32_t v, const Row& r) {
  set_vx(v, 801, r.owner);
  set_vx(v, 802, r.type);
  set_vx(v, 803, r.x);
  set_vx(v, 804, r.y);
  set_vx(v, 805, r.z);
}

// Where on the trunk's service line the branch tap goes: onto one of its
// vertices, as the first vertex of a two-point line, or as a new vertex of
// segment `segment` (1 from the tap) of its run.
struct TapPlace {
  enum Kind { kBad, kOnVertex, kFirstVertex, kSegment } kind = kBad;
  int32_t vertex = 0;
  int32_t segment = 0;
  double x = 0, y = 0;
  float z = 0;
};

bool closer(double sx, double sy, double px, double py, double qx, double qy) {
  return std::hypot(px - sx, py - sy) < std::hypot(qx - sx, qy - sy);
}

TapPlace place_on_trunk(int32_t trunk, double px, double py) {
  TapPlace t;
  double qx = px, qy = py;
  float qz = float(cd(trunk, 435));
  int16_t leg = -1;
  FindServiceLineTap(trunk, &qx, &qy, &qz, &leg);
  double cx = 0, cy = 0, tx = 0, ty = 0;
  int32_t first = 0, last = 0;
  GetCXY(trunk, &cx, &cy, &tx, &ty, &first, &last);
  const int32_t id = cdi(trunk, 401);
  if (leg < 0) {
    // No segment: the point rests on a vertex of the run, or on nothing.
    for (int32_t v = first; first > 0 && v <= last; ++v) {
      if (int32_t(vx(v, 801)) != id) continue;
      if (std::hypot(vx(v, 803) - px, vx(v, 804) - py) <= 0.01) {
        t.kind = TapPlace::kOnVertex;
        t.vertex = v;
        t.x = vx(v, 803), t.y = vx(v, 804), t.z = float(vx(v, 805));
        return t;
      }
    }
    return t;
  }
  t.x = qx, t.y = qy, t.z = qz;
  if (leg == 0) {
    t.kind = TapPlace::kFirstVertex;
    return t;
  }
  // The segment whose direction from its start best matches the direction
  // to the point, among those longer than the way from their start to it;
  // the search's own segment when none is.
  t.kind = TapPlace::kSegment;
  t.segment = leg;
  double sx = tx, sy = ty;
  double best = 9999999.0;
  auto test = [&](double ex, double ey, int32_t seg) {
    if (!closer(sx, sy, qx, qy, ex, ey)) return;
    float a = std::fabs(nv::shell::Calc_Bearing(sx, sy, qx, qy) - nv::shell::Calc_Bearing(sx, sy, ex, ey));
    if (a > 3.1415927f) a = float(6.283185307 - a);
    if (a < best) {
      best = a;
      t.segment = seg;
    }
  };
  const int32_t n = first > 0 ? last - first + 1 : 0;
  for (int32_t i = 1; i <= n; ++i) {
    const int32_t v = first + i - 1;
    test(vx(v, 803), vx(v, 804), i);
    sx = vx(v, 803), sy = vx(v, 804);
  }
  test(cx, cy, n + 1);
  return t;
}

// The trunk's branch-tap vertex at a point (its own, of type 7), 0 none.
int32_t branch_vertex_at(int32_t trunk, double x, double y) {
  const int32_t v = FindVTXY(2, x, y);
  if (v <= 0 || int32_t(vx(v, 801)) != cdi(trunk, 401) || int32_t(vx(v, 802)) != kBranchTap) return 0;
  return v;
}

}  // namespace

void CMD_Branch_Service(int16_t& mode) {
  WaitState& w = wait_state();
  int16_t& result = dialog_result_ref();
  call_method("Grd_Close_Cust_Page");
  int32_t branch = 0, trunk = 0, old_trunk = 0;
  double lx = 0, ly = 0;
  bool done = false;
  auto finish = [&] {
    if (done) nv::shell::Set_Solution_State(0);
    nv::shell::Set_Busy_Pointer(0);
    if (branch > 0) Hilit_Cust_Off(branch, 1);
    if (trunk > 0) Hilit_Cust_Off(trunk, 1);
  };

  if (mode == 2) {
    for (;;) {
      edit_prompt("Select Branch Customer Location...");
      if (GDI_Mouse_Wait(0, 2, 1, 1, 1) != 0) return finish();
      lx = w.Click_Point.X, ly = w.Click_Point.Y;
      if (Check_Coordinate_Range(lx, ly, 0, 0) != 0) {
        nv::platform::beep();
        continue;
      }
      call_method("DrawTempCust", {lx, ly, lx, ly, 0});
      break;
    }
  } else {
    for (;;) {
      const int32_t c = pick_cust_at_click(mode == 0 ? "Select Customer To Create Branch Tap For..."
                                                     : "Select Customer To Move Branch Tap For...");
      if (c < 0) return finish();
      if (c == 0) {
        nv::platform::beep();
        continue;
      }
      const int32_t kind = cdi(c, 419);
      if (mode == 0 && kind != 0) {
        show_error(
            "This Customer Is Already A Part Of A Branch Service - Cannot Create New Tap For This "
            "Customer...");
        continue;
      }
      if (mode == 1 && kind == 1) {
        show_error(
            "This Customer Is A Trunk Portion Of A Branch Service - Cannot Create New Tap For This "
            "Customer...");
        continue;
      }
      if (mode == 1 && kind == 0) {
        show_error("This Customer Is Not A Branch Service - Cannot Move Branch Tap For This Customer...");
        continue;
      }
      branch = c;
      Hilit_Cust_On(branch, 1);
      break;
    }
  }

  for (;;) {
    const int32_t c = pick_cust_at_click(mode == 1 ? "Select Customer To Move Branch To..."
                                                   : "Select Customer To Branch From...");
    if (c < 0) return finish();
    if (c == 0 || c == branch) {
      nv::platform::beep();
      continue;
    }
    const int32_t kind = cdi(c, 419);
    if (kind == 1 && (mode == 2 || branch == 0 || cdi(c, 420) != cdi(branch, 401))) {
      show_error(
          "Selected Trunk Customer Already Contains A Branch - Only One Branch Allowed Per Trunk "
          "Customer...");
      continue;
    }
    if (kind == 2) {
      show_error("Selected Trunk Customer Is A Branch And Cannot Be Branched From...");
      continue;
    }
    trunk = c;
    if (mode == 1 && cdi(c, 401) != cdi(branch, 420)) old_trunk = FindCustByID(cdi(branch, 420));
    Hilit_Cust_On(trunk, 1);
    break;
  }

  TapPlace place;
  for (;;) {
    edit_prompt("Select New Tap Location...");
    if (GDI_Mouse_Wait(0, 2, 0, 1, 1) != 0) return finish();
    double px = 0, py = 0;
    float pz = 0;
    int16_t status = 0;
    Parse_Typed_Point(px, py, pz, status, 0, command_state().Running_Cmd, 0);
    if (result == -1) return finish();
    if (status != 0) continue;
    if (Check_Coordinate_Range(px, py, 0, 0) != 0) {
      nv::platform::beep();
      continue;
    }
    const int32_t v = FindVTXY(2, px, py);
    if (v > 0 && vx(v, 803) == px && vx(v, 804) == py) {
      const int32_t type = int32_t(vx(v, 802));
      if (type == kGovernor) {
        ask("The Selected Vertex Is Associated With A Governor/Regulator Location - Try Again...",
            kTitleWarning, NV_MB_OK | NV_MB_EXCLAMATION);
        continue;
      }
      if (type == kBranchTap) {
        ask("The Selected Vertex Is Already Associated With A Branch Tap Connection - Try Again...",
            kTitleWarning, NV_MB_OK | NV_MB_EXCLAMATION);
        continue;
      }
    }
    nv::shell::Set_Busy_Pointer(-1);
    place = place_on_trunk(trunk, px, py);
    if (place.kind == TapPlace::kBad) {
      nv::shell::Set_Busy_Pointer(0);
      show_error("Bad Segment Selection - Try Again...");
      continue;
    }
    // The marker limit is checked before anything changes: a refusal
    // after the old trunk was released would leave the branch naming a
    // trunk that no longer names it.
    if (place.kind == TapPlace::kSegment &&
        GetVtxAttCount(int32_t(cd(trunk, 451)), int32_t(cd(trunk, 452))) >= 9) {
      nv::shell::Set_Busy_Pointer(0);
      show_error("Cannot Add Another Attribute Marker To The Selected Trunk Customer...");
      continue;
    }
    break;
  }

  int16_t new_step = 1;
  const bool marker = att_segments();
  const int16_t new_type = marker ? 1 : kBranchTap;
  const int32_t main = cdi(trunk, 433);

  // A new branch customer is made first, so that a cancel at its data
  // prompt leaves the trunk as it was.
  if (mode == 2) {
    float z = place.z;
    if (three_d_view()) CalcXYIso(lx, ly, z, &lx, &ly);
    int16_t type = 0;
    const int32_t r = Add_New_Cust(lx, ly, z, place.x, place.y, type, main, 1, 1, new_step, -1, 0);
    if (r == 0) return finish();
    branch = r;
    Undo_Save_Cust(branch, new_step, 1);
    // Its load sits on the trunk's main as the trunk's own does, so that
    // a later detach takes it from the nodes it was put on.
    if (cdi(branch, 403) != cdi(trunk, 403)) {
      Detach_Cust_From_Pipe(branch, 0, 1, new_step);
      set_cd(branch, 403, cd(trunk, 403));
      Add_Cust_Load_To_Nodes(branch, pdi(main, 81), pdi(main, 82), 1, new_step);
    }
  }

  Undo_Save_Cust(trunk, new_step, 0);
  if (old_trunk > 0) {
    Undo_Save_Cust(old_trunk, new_step, 0);
    set_cd(old_trunk, 419, 0);
    set_cd(old_trunk, 420, 0);
  }
  if (mode == 1) {
    // The branch's present tap vertex becomes ordinary again, on the old
    // trunk and along the same trunk alike.
    const int32_t present = old_trunk > 0 ? old_trunk : trunk;
    if (const int32_t v = branch_vertex_at(present, cd(branch, 416), cd(branch, 417)); v > 0) {
      Undo_Save_Vtx(v, new_step, 0);
      set_vx(v, 802, 1);
    }
  }

  const int32_t N = int32_t(vx(0, 807));
  const int32_t id = cdi(trunk, 401);
  int32_t first = int32_t(cd(trunk, 451)), last = int32_t(cd(trunk, 452));
  int32_t remembered = 0;
  bool first_vertex = false;
  if (place.kind == TapPlace::kOnVertex) {
    remembered = place.vertex;
    Undo_Save_Vtx(remembered, new_step, 0);
    if (!marker) set_vx(remembered, 802, kBranchTap);
  } else if (place.kind == TapPlace::kFirstVertex) {
    ReallocVtx(N + 1);
    set_vx(0, 807, N + 1);
    write_row(N + 1, Row{id, double(new_type), place.x, place.y, double(place.z)});
    Undo_Save_Vtx(N + 1, new_step, 1);
    remembered = N + 1;
    first = last = N + 1;
    first_vertex = true;
  } else {
    std::vector<Row> rows;
    for (int32_t v = first; v <= last; ++v) {
      rows.push_back(read_row(v));
      Undo_Save_Vtx(v, new_step, 0);
      KillVtx(v);
    }
    const int32_t n = int32_t(rows.size());
    const int32_t k = std::clamp<int32_t>(place.segment, 1, n + 1);
    rows.insert(rows.begin() + (k - 1), Row{id, double(new_type), place.x, place.y, double(place.z)});
    ReallocVtx(N + n + 1);
    set_vx(0, 807, N + n + 1);
    for (int32_t i = 0; i <= n; ++i) {
      write_row(N + 1 + i, rows[size_t(i)]);
      Undo_Save_Vtx(N + 1 + i, new_step, 1);
    }
    remembered = N + k;
    first = N + 1, last = N + n + 1;
  }

  if (mode != 2) {
    Undo_Save_Cust(branch, new_step, 0);
    Detach_Cust_From_Pipe(branch, 1, 1, new_step);
    set_cd(branch, 403, cd(trunk, 403));
    set_cd(branch, 433, main);
    Attach_Cust_To_Pipe(branch, main, new_step);
  }
  set_cd(branch, 416, place.x);
  set_cd(branch, 417, place.y);
  set_cd(branch, 433, main);
  set_cd(branch, 419, 2);
  set_cd(branch, 420, id);
  set_cd(branch, 443, 1);
  set_cd(trunk, 419, 1);
  set_cd(trunk, 420, cd(branch, 401));
  if (first_vertex) set_cd(trunk, 418, 4);
  UpdateCXY(trunk, first, last, 0, 0);

  if (marker) {
    int32_t item = trunk, vertex = remembered;
    edit_seams().Set_Att_Marker(1, 0, item, vertex, kBranchTap, new_step);
  }
  done = true;
  finish();
}

void CMD_Reset_Branch() {
  if (editor_seams().Grd_Show_Settings_Page) editor_seams().Grd_Show_Settings_Page(1);
  nv::shell::Set_Busy_Pointer(-1);
  int16_t new_step = 1;
  const bool marker = att_segments();
  const int32_t count = cdi(1, 448);
  for (int32_t c = 1; c <= count; ++c) {
    Undo_Save_Cust(c, new_step, 0);
    // A branch-tap vertex left behind would refuse every later branch tap
    // at that point: it becomes an ordinary vertex with the relation.
    if (cdi(c, 419) == 1 && cdi(c, 418) == 4) {
      const int32_t first = int32_t(cd(c, 451)), last = int32_t(cd(c, 452));
      const int32_t id = cdi(c, 401);
      for (int32_t v = first; first > 0 && v <= last; ++v) {
        if (int32_t(vx(v, 801)) != id || int32_t(vx(v, 802)) != kBranchTap) continue;
        if (marker) {
          int32_t item = c, vertex = v;  // the loop keeps its own counters
          edit_seams().Set_Att_Marker(0, 0, item, vertex, kBranchTap, new_step);
        }
        Undo_Save_Vtx(v, new_step, 0);
        set_vx(v, 802, 1);
      }
    }
    set_cd(c, 419, 0);
    set_cd(c, 420, 0);
  }
  nv::shell::Set_Busy_Pointer(0);
}

void bind_customer_service_methods(std::map<std::string, std::function<void(MethodCall&)>>& m) {
  auto put = [&m](const char* name, std::function<void(MethodCall&)> f) {
    if (!m.count(name)) m[name] = std::move(f);
  };
  auto arg16 = [](MethodCall& c) { return c.args.empty() ? int16_t(0) : int16_t(c.args[0]); };
  auto with16 = [&put, arg16](const char* name, void (*f)(int16_t&)) {
    put(name, [f, arg16](MethodCall& c) {
      int16_t v = arg16(c);
      f(v);
      c.args = {double(v)};
    });
  };
  with16("CMD_Branch_Service", CMD_Branch_Service);
  with16("Stack_X_Cust", Stack_X_Cust);
  with16("Move_X_Cust", Move_X_Cust);
  with16("CMD_Assign_Services", CMD_Assign_Services);
  with16("CMD_Copy_Cust", CMD_Copy_Cust);
  put("CMD_Reset_Branch", [](MethodCall&) { CMD_Reset_Branch(); });
  put("CMD_Edit_Cust_By_Pipe", [](MethodCall&) { CMD_Edit_Cust_By_Pipe(); });
  put("CMD_Add_Poly_Service_Cust", [](MethodCall&) { CMD_Add_Poly_Service_Cust(); });
  put("Get_Cust_Str", [](MethodCall& c) {
    c.text = c.args.size() > 1 ? Get_Cust_Str(int32_t(c.args[0]), int32_t(c.args[1])) : std::string();
  });
  // The chooser of the customers stacked at one spot, as the picker
  // listed them.
  put("Pop_Cust_X", [](MethodCall&) {
    const PickState& p = pick_state();
    Pop_Cust_X* f = load_customer_chooser();
    for (size_t i = 0; i < p.Stacked_Records.size(); ++i)
      f->add_entry(p.Stacked_Rows[i], i < p.Stacked_Links.size() ? p.Stacked_Links[i] : "",
                   p.Stacked_Records[i]);
    f->show();
  });
}

}  // namespace nv::editor
