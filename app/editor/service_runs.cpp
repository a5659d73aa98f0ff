#include "editor/service_runs.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/geometry_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "editing/command_support.h"
#include "editing/cust_loads.h"
#include "editing/edit_customers.h"
#include "editing/edit_fields.h"
#include "editing/edit_seams.h"
#include "editing/undo_journal.h"
#include "editor/add_links.h"
#include "editwin/coord_entry.h"
#include "editwin/edit_state.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "editwin/typed_point.h"
#include "editwin/view_settings.h"
#include "platform/desktop_hooks.h"
#include "platform/num_text.h"
#include "platform/place_grid.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

void status_text(const std::string& t) {
  if (auto& f = paint_target().set_status) f(t);
}

// The pipes that can take a service, filed by the cells of a grid that
// their boxes, widened by the reach, cover: a customer's nearest pipe is
// then sought among the few whose box holds it, not among every pipe of
// the model for every customer.
class PipeGrid {
 public:
  explicit PipeGrid(double reach) {
    const int32_t n = pdi(0, 100);
    const PXY* pxy = GetPXYAddress();
    boxes_.assign(size_t(std::max(n, 0)) + 1, Box{});
    bool any = false;
    for (int32_t p = 1; p <= n; ++p) {
      if (!live_pipe(p) || pdi(p, 4) != 0 || !pxy || pxy[p].Active == 0) continue;
      const int32_t a = pdi(p, 81), b = pdi(p, 82);
      Box& x = boxes_[size_t(p)];
      x.take(nd(a, 321), nd(a, 322));
      x.take(nd(b, 321), nd(b, 322));
      int32_t first = 0, last = 0;
      GetPXY(p, &first, &last);
      const int32_t style = pdi(p, 28);
      if (style == 4)
        for (int32_t v = first; first > 0 && v <= last; ++v) x.take(vx(v, 803), vx(v, 804));
      // An arc stays within two radii of either end.
      const double bulge = (style == 1 || style == 2) && last > 0 ? 2 * std::fabs(vx(last, 803)) : 0;
      x.widen(bulge + reach + 1e-6 * (1 + reach));
      x.used = true;
      if (!any) whole_ = x, any = true;
      whole_.take(x.x0, x.y0), whole_.take(x.x1, x.y1);
    }
    if (!any) return;
    const double w = nv::platform::place_span(whole_.x0, whole_.x1),
                 h = nv::platform::place_span(whole_.y0, whole_.y1);
    const auto shape = nv::platform::place_grid_shape(
        w, h, std::max({reach, std::sqrt(std::max(w * h, 1e-12) / std::max(n, 1)), 1e-9}), 4e6);
    cell_ = shape.cell, cols_ = shape.cols, rows_ = shape.rows;
    cells_.assign(size_t(cols_) * size_t(rows_), {});
    for (int32_t p = 1; p <= n; ++p) {
      const Box& x = boxes_[size_t(p)];
      if (!x.used) continue;
      for (int32_t r = row(x.y0); r <= row(x.y1); ++r)
        for (int32_t c = col(x.x0); c <= col(x.x1); ++c)
          cells_[size_t(r) * size_t(cols_) + size_t(c)].push_back(p);
    }
  }
  // The nearest pipe within the reach as the store measures a tap, the
  // later pipe on a tie as the store's own search takes it; 0 none.
  int32_t nearest(double x, double y, float z, double reach) const {
    if (cells_.empty() || x < whole_.x0 || x > whole_.x1 || y < whole_.y0 || y > whole_.y1) return 0;
    int32_t found = 0;
    double best = 0;
    for (int32_t p : cells_[size_t(row(y)) * size_t(cols_) + size_t(col(x))]) {
      const Box& b = boxes_[size_t(p)];
      if (x < b.x0 || x > b.x1 || y < b.y0 || y > b.y1) continue;
      double tx = x, ty = y;
      float tz = z;
      int16_t leg = 0, legs = 0, flag = 0;
      const double d = FindPipeTap(p, &tx, &ty, &tz, &leg, &legs, &flag, 1, 0);
      if (d <= reach && (found == 0 || d <= best)) best = d, found = p;
    }
    return found;
  }

 private:
  struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool used = false, set = false;
    void take(double x, double y) {
      if (!set) x0 = x1 = x, y0 = y1 = y, set = true;
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    void widen(double d) { x0 -= d, y0 -= d, x1 += d, y1 += d; }
  };
  int32_t col(double x) const { return int32_t(nv::platform::place_cell(x, whole_.x0, cell_, 0, cols_ - 1)); }
  int32_t row(double y) const { return int32_t(nv::platform::place_cell(y, whole_.y0, cell_, 0, rows_ - 1)); }
  std::vector<Box> boxes_;
  Box whole_;
  double cell_ = 1;
  int32_t cols_ = 0, rows_ = 0;
  std::vector<std::vector<int32_t>> cells_;
};

}  // namespace

void CMD_Assign_Services(int16_t& selection) {
  int16_t& result = dialog_result_ref();
  const int32_t answer = ask(
      "Assign Service Lines To All Customers (Yes) - Or Only Assign Service Lines For Customers With No Tap "
      "Location (No)...",
      kTitleMessage, NV_MB_YESNOCANCEL | NV_MB_QUESTION);
  if (answer == NV_ID_CANCEL) return;
  const bool all = answer == NV_ID_YES;
  std::string unit = nv::shell::model_values().Length_Units;
  edit_number_prompt("Maximum Service Line Length, " + unit, "200");
  if (GDI_Mouse_Wait(0, 0, 0, 1, 0) != 0) {
    result = -1;
    return;
  }
  double length = nv::shell::Answer_Number(edit_entry_text());
  GDI_Clear_CMD_Line();
  if (!(length > 0)) length = 0;
  const Extents& e = view_state().Model_Extents;
  const float reach = float(nv::shell::Length_To_Coord_Units(float(length), unit, (e.MinY + e.MaxY) / 2));
  call_method("Grd_Close_Pipe_Page");
  call_method("Grd_Close_Cust_Page");
  nv::shell::Set_Busy_Pointer(-1);
  int16_t new_step = 1;
  // Counts rebuilt from nothing: every customer the run leaves on a main
  // is counted there again, tapped anew or not.
  const bool rebuild = selection == 0 && all;
  if (rebuild) {
    const int32_t pipes = pdi(0, 100);
    for (int32_t p = 1; p <= pipes; ++p) {
      Undo_Save_Pipe(p, new_step, 0);
      set_pd(p, 22, 0);
    }
  }
  const PipeGrid grid(reach);
  const std::vector<int32_t> set = pick_state().Selection_Set;
  const int32_t n =
      selection != 0 ? (set.empty() ? 0 : std::min<int32_t>(set[0], int32_t(set.size()) - 1)) : cdi(1, 448);
  const bool segments = Att_File_Type(0) == 7 || Att_File_Type(0) == 9;
  bool cancelled = false;
  for (int32_t d = 1; d <= n; ++d) {
    const int32_t c = selection != 0 ? set[size_t(d)] : d;
    if (c >= 1 && GetCdtChanged(c) >= 0 && (all || cd(c, 416) == 0 || cd(c, 417) == 0)) {
      const int32_t M = cdi(c, 433);
      Undo_Save_Cust(c, new_step, 0);
      // The store taps the customer onto the pipe found here: its own
      // search would measure every pipe of the model for each customer.
      const bool placed = cd(c, 406) != 0 || cd(c, 407) != 0;
      const int32_t near = placed ? grid.nearest(cd(c, 406), cd(c, 407), float(cd(c, 435)), reach) : 0;
      const int32_t P = near > 0 ? FindServiceTap(c, near, reach) : 0;
      if (P > 0) {
        // The store has written the new main already: the load leaves the
        // old main's nodes, named again for the detach.
        if (M != 0) {
          set_cd(c, 433, M);
          Detach_Cust_From_Pipe(c, rebuild ? 0 : 1, 1, new_step);
          set_cd(c, 433, P);
        }
        Attach_Cust_To_Pipe(c, P, new_step);
        if (segments) {
          int16_t ask_flag = 0, update = 1;
          Ask_Update_Service_Lengths(c, Get_Cust_Str(c, 422), ask_flag, update);
        }
      } else if (rebuild && M > 0 && M <= pdi(0, 100)) {
        set_pd(M, 22, pd(M, 22) + 1);
      }
    }
    if (d % 11 == 0) {
      status_text(" Processing Customer -" + nv::platform::vb_str(double(d)) + " of " + std::to_string(n));
      nv::platform::process_events();
      if (result < 0) {
        cancelled = true;
        break;
      }
    }
  }
  nv::shell::Set_Busy_Pointer(0);
  status_text(" Processing Complete...");
  nv::shell::Set_Solution_State(0);
  if (reminders_on()) {
    if (cancelled)
      ask("Service Line Assignment Not Complete - Command Canceled...", kTitleWarning,
          NV_MB_OK | NV_MB_EXCLAMATION);
    else
      ask("Service Line Assignment Complete...", kTitleReminder, NV_MB_OK | NV_MB_INFORMATION);
  }
}

namespace {
// The length of the service line drawn so far.
float& running_length() {
  static float v = 0;
  return v;
}
}  // namespace

void CMD_Add_Poly_Service_Cust() {
  WaitState& w = wait_state();
  CommandState& cs = command_state();
  int16_t& result = dialog_result_ref();
  auto& pts = edit_state().Poly_Points;
  int16_t new_step = 1;
  Set_View_Setting(32, -1);
  cs.Temp_Polyline_On = 1;
  call_method("Grd_Close_Pipe_Page");
  call_method("Grd_Close_Node_Page");
  auto abort = [&] {
    cs.Temp_Polyline_On = 0;
    cs.Multi_Pick_Loop = 0;
    pts.assign(1, PolyPoint{});
    if (result != 0)
      Paint_Image(1, 1);
    else
      nv::shell::Set_Solution_State(0);
  };
  int32_t main = 0;
  double tx = 0, ty = 0;
  float tz = 0;
  // The tap.
  for (;;) {
    w.Entered_Point = {0, 0, 0};
    running_length() = 0;
    edit_prompt("Main Tap Location");
    if (GDI_Mouse_Wait(0, 2, 0, 1, 0) != 0) return abort();
    int16_t status = 0;
    Parse_Typed_Point(tx, ty, tz, status, 0, 142, 0);
    if (status != 0) continue;
    if (result == -1) return abort();
    main = edit_seams().Find_Pipe_At_XY(w.Click_Point.X, w.Click_Point.Y);
    if (main == 0) {
      nv::platform::beep();
      continue;
    }
    if (pdi(main, 4) != 0) {
      show_error("Cannot Attach Customer To This Pipe Type...");
      continue;
    }
    if (Get_View_Setting(122) != 0) {
      Parse_Typed_Point(tx, ty, tz, status, 0, 142, 0);
    } else {
      int16_t seg = 0, segs = 0;
      edit_seams().Find_Pipe_Tap_Point(main, tx, ty, tz, seg, segs, 1, 0, 0);
    }
    break;
  }
  w.Entered_Point = {tx, ty, tz};
  pts.assign(1, PolyPoint{0, tx, ty, tz});
  cs.Multi_Pick_Loop = 1;
  int32_t n = 0;
  double cx = 0, cy = 0;
  // The bends, the last one the customer.
  for (;;) {
    w.Band_Anchor = w.Entered_Point;
    std::string label = "Next Vertex";
    if (n > 0) label += " - Or Right-Click Or Press 'E' To End, Or Press 'U' To Undo Last Vertex";
    edit_prompt(label);
    const int16_t r = GDI_Mouse_Wait(5, 2, 0, 1, 1);
    double x = 0, y = 0;
    float z = 0;
    int16_t status = 0;
    if (result != 45) {
      if (r != 0) return abort();
      Parse_Typed_Point(x, y, z, status, 0, 142, 0);
    }
    if (result == 45) {
      result = 0;
      if (n == 0) {
        nv::platform::beep();
        w.Entered_Point = {tx, ty, 0};
        continue;
      }
      cx = pts[size_t(n)].X, cy = pts[size_t(n)].Y;
      if (Check_Coordinate_Range(cx, cy, 0, 1) != 0) {
        nv::platform::beep();
        continue;
      }
      // Without a bend the one point is the customer, on a straight line.
      if (n == 1) pts.assign(1, PolyPoint{0, tx, ty, tz});
      break;
    }
    if (result == -1) return abort();
    if (status == -2) {
      if (n > 0) {
        --n;
        pts.resize(size_t(n) + 1);
        pts[0].Type = int16_t(n);
        const PolyPoint& p = pts[size_t(n)];
        w.Entered_Point = {p.X, p.Y, p.Z};
        Paint_Image(1, 1);
      }
      continue;
    }
    if (status != 0) continue;
    const Point3 a = w.Band_Anchor;
    const double dz = double(z) - double(a.Z);
    const double len = std::sqrt((x - a.X) * (x - a.X) + (y - a.Y) * (y - a.Y) + dz * dz);
    if (len == 0) {
      nv::platform::beep();
      continue;
    }
    w.Entered_Point = {x, y, z};
    running_length() += float(len);
    draw_temp_segment(a.X, a.Y, a.Z, x, y, z, 31);
    Extend_Model_Extents(x, y);
    ++n;
    pts.push_back(PolyPoint{1, x, y, z});
    pts[0].Type = int16_t(n);
  }
  cs.Multi_Pick_Loop = 0;
  cs.Temp_Polyline_On = 0;
  call_method("DrawTempCust", {cx, cy, tx, ty, 0});
  int16_t type = 4;
  const int32_t made = Add_New_Cust(cx, cy, tz, tx, ty, type, main, 1, 1, new_step, -1, 0);
  if (made > 0) Undo_Save_Cust(made, new_step, 1);
  pts.assign(1, PolyPoint{});
  Cmd_Active() = 0;
  if (result != 0) {
    call_method("DrawTempCust", {cx, cy, tx, ty, 1});
  } else {
    Extend_Model_Extents(cx, cy);
    nv::shell::Set_Solution_State(0);
  }
}

}  // namespace nv::editor
