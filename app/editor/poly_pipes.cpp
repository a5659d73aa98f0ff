// Polyline pipes drawn point by point, and arcs turned into polylines.
#include <cmath>

#include "base/geometry_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "editing/edit_fields.h"
#include "editing/edit_pipes.h"
#include "editing/highlight.h"
#include "editing/undo_journal.h"
#include "editor/add_links.h"
#include "editor/arc_pipes.h"
#include "editor/edit_commands.h"
#include "editwin/edit_state.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "editwin/rubber_band.h"
#include "editwin/typed_point.h"
#include "editwin/view_settings.h"
#include "model/graphic_settings_file.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"

namespace nv::editor {
namespace {

int16_t& dialog() { return nv::shell::settings_globals().Dialog_Result; }

double dist3(const PolyPoint& a, double x, double y, float z) {
  const double dz = double(a.Z) - double(z);
  return std::sqrt((a.X - x) * (a.X - x) + (a.Y - y) * (a.Y - y) + dz * dz);
}

}  // namespace

void CMD_Add_Poly_Pipe(int16_t& new_step, int16_t& repaint) {
  struct Active {
    int16_t* saved;
    explicit Active(int16_t& s) : saved(active_new_step()) { active_new_step() = &s; }
    ~Active() { active_new_step() = saved; }
  } active(new_step);
  WaitState& w = wait_state();
  CommandState& cs = command_state();
  EditState& es = edit_state();
  auto& pts = es.Poly_Points;
  dialog() = 0;
  band_state().Band_Total_Length = 0;
  w.Ask_Z_On_Click = 1;
  call_method("Grd_Close_Pipe_Page");
  call_method("Grd_Close_Node_Page");
  cs.Temp_Polyline_On = 1;
  editor_seams().Set_Node_Snap_Radius();
  w.Band_Anchor = {0, 0, 0};
  LinkEnd from, to;
  int32_t link = 0;
  auto end = [&](int16_t r) {
    GDI_Clear_CMD_Line();
    dialog() = r;
    Cmd_Active() = 0;
    cs.Temp_Polyline_On = 0;
    cs.Multi_Pick_Loop = 0;
    pts[0].Type = 0;
    w.Ask_Z_On_Click = 0;
    band_state().Band_Total_Length = 0;
    if (r != -1) nv::shell::Set_Solution_State(0);
  };
  auto discard = [&] {
    Discard_New_Items(from.created, from.node, to.created, to.node, link);
    end(-1);
  };
  if (!pick_link_end("From Node Location", last_end_default(), 0, true, from)) return end(-1);
  w.Band_Anchor = {from.x, from.y, from.z};
  pts.assign(1, PolyPoint{0, from.x, from.y, from.z});
  std::string def;
  cs.Multi_Pick_Loop = 1;
  int32_t n = 0;
  for (;;) {
    // The point loop.
    for (;;) {
      const Point3 prev = w.Band_Anchor;
      std::string label = "Next Vertex";
      if (n >= 1) label += " - Or Right-Click Or Press 'E' To End, Or Press 'U' To Undo Last Vertex";
      edit_prompt(label, def);
      const int16_t placed_by = w.Click_State;
      const int16_t r = GDI_Mouse_Wait(5, 2, 0, 1, 1);
      if (dialog() == 45) {
        w.Click_State = placed_by;
        break;
      }
      if (r != 0) {
        Discard_New_Items(from.created, from.node, 0, 0, 0);
        return end(-1);
      }
      double x = 0, y = 0;
      float z = float(nv::shell::Cell_Number(typed_point_state().Z_Text));
      int16_t status = 0;
      Parse_Typed_Point(x, y, z, status, 0, 45, 0);
      if (dialog() == 45) {
        w.Click_State = placed_by;
        break;
      }
      if (dialog() == -1) {
        Discard_New_Items(from.created, from.node, 0, 0, 0);
        return end(-1);
      }
      if (status == -2) {
        w.Band_Anchor = prev;
        if (n >= 1) {
          --n;
          pts[0].Type = int16_t(n);
          pts.resize(size_t(n) + 1);
          w.Band_Anchor = {pts[size_t(n)].X, pts[size_t(n)].Y, pts[size_t(n)].Z};
          Paint_Image(repaint, 0);
        }
        continue;
      }
      if (status != 0) {
        w.Band_Anchor = prev;
        continue;
      }
      w.Band_Anchor = {x, y, z};
      const PolyPoint& last = pts[size_t(n)];
      const double d = dist3(last, x, y, z);
      if (d == 0) {
        nv::platform::beep();
        continue;
      }
      band_state().Band_Total_Length += float(d);
      draw_temp_segment(last.X, last.Y, last.Z, x, y, z);
      Extend_Model_Extents(x, y);
      ++n;
      pts.push_back(PolyPoint{0, x, y, z});
      pts[0].Type = int16_t(n);
      def = es.Axis_Letters_Text;
    }
    dialog() = 0;
    if (n == 0) {
      nv::platform::beep();
      w.Band_Anchor = {from.x, from.y, from.z};
      continue;
    }
    cs.Multi_Pick_Loop = 0;
    const PolyPoint last = pts[size_t(n)];
    to.x = last.X, to.y = last.Y, to.z = last.Z;
    if (!pick_link_end("", "", 0, false, to)) {
      Discard_New_Items(from.created, from.node, 0, 0, 0);
      return end(-1);
    }
    if (from.tap != 0 && to.tap != 0 && from.tap_pipe == to.tap_pipe) {
      nv::platform::msg_box("Cannot Tap The Same Pipe Twice", "Norvanta Warning...",
                            NV_MB_OK | NV_MB_CRITICAL);
      // Back to the points with the run going on: the To end made here
      // goes, and the last point can be taken back or the run ended again.
      Discard_New_Items(0, 0, to.created, to.node, 0);
      to = LinkEnd{};
      cs.Multi_Pick_Loop = 1;
      w.Band_Anchor = {last.X, last.Y, last.Z};
      continue;
    }
    break;
  }
  if (n == 1) pts[0].Type = 0;
  es.Last_End_Point = {to.x, to.y, to.z};
  w.Node_Snap_Radius = 0;
  journal_existing_ends(from, to, new_step);
  const int32_t r = Add_New_Pipe(from.node, to.node, 4, 0);
  if (r < 0) return discard();
  link = r;
  journal_new_link(link, new_step);
  if (!new_link_data_entry(link)) return discard();
  dialog() = 0;
  tap_link_ends(from, to, new_step);
  es.Last_End_Point = {to.x, to.y, to.z};
  w.Default_Coords_Set = 1;
  set_pd(link, 32, 1);
  set_nd(from.node, 332, 1);
  set_nd(to.node, 332, 1);
  es.Last_Link = link;
  say_link_added(link);
  end(0);
}

void CMD_Add_Multi_Poly() {
  int32_t& repaint = nv::model::graphic_settings().Drawing_Options[30];
  const int32_t kept = repaint;
  repaint = 0;
  dialog() = 0;
  while (dialog() == 0) {
    int16_t step = 1, paint = 0;
    CMD_Add_Poly_Pipe(step, paint);
  }
  repaint = kept;
}

void Convert_Arc_To_Polyline(int32_t& pipe, int16_t& new_step) {
  const int16_t side = int16_t(pdi(pipe, 28));
  if (side != 1 && side != 2) return;
  int32_t v = 0, deg = 0;
  double cx = 0, cy = 0;
  float z = 0, a = 0, b = 0, R = 0, delta = 0;
  GetArc(pipe, &v, &cx, &cy, &z, &a, &b, &R, &delta, &deg);
  const int32_t F = pdi(pipe, 81);
  const double start = GetBrg(cx, cy, nd(F, 321), nd(F, 322));
  const int32_t n = std::max<int32_t>(deg, 0);
  // The n vertices spread evenly inside the arc: none on an end node, and
  // each keeps the arc's elevation.
  const double step = (side == 1 ? -1.0 : 1.0) * double(delta) / double(n + 1);
  Undo_Save_Vtx(v, new_step, 0);
  KillVtx(v);
  const int32_t m = int32_t(vx(0, 807));
  if (n > 0) {
    ReallocVtx(m + n);
    set_vx(0, 807, m + n);
  }
  const int32_t id = pdi(pipe, 1);
  for (int32_t k = 1; k <= n; ++k) {
    const int32_t r = m + k;
    Undo_Save_Vtx(r, new_step, 1);
    double x = 0, y = 0;
    nv::shell::Polar_Point(cx, cy, float(start + k * step), R, x, y);
    set_vx(r, 801, id);
    set_vx(r, 803, x);
    set_vx(r, 804, y);
    set_vx(r, 805, z);
    set_vx(r, 802, 0);
  }
  Undo_Save_Pipe(pipe, new_step, 0);
  // Under one degree there is no point to keep: a straight line.
  set_pd(pipe, 28, n > 0 ? 4 : 0);
  set_pd(pipe, 32, 1);
  UpdatePXY(pipe, n > 0 ? m + 1 : 0, n > 0 ? m + n : 0, 0);
}

void CMD_ArcToPoly() {
  if (!arc_pipe_or_say()) return;
  int16_t step = 1;
  int32_t pipe = 0;
  for (;;) {
    pipe = 0;
    if (Pick_Pipe(1, pipe, "Select An Arc Pipe...", "", 1, 0) == 0) return;
    if (is_arc_pipe(pipe)) break;
    nv::platform::beep();
  }
  Hilit_Pipe_On(pipe, 1, 1, 1);
  call_method("Grd_Close_Pipe_Page");
  Convert_Arc_To_Polyline(pipe, step);
  Hilit_Pipe_Off(pipe, 1);
}

void CMD_ArcsToPolys(int16_t& show) {
  call_method("Grd_Close_Pipe_Page");
  nv::shell::Set_Busy_Pointer(-1);
  // One command, one undo step for every arc it converts.
  int16_t step = 1;
  int32_t count = 0;
  const int32_t pipes = pdi(0, 100);
  for (int32_t p = 1; p <= pipes; ++p) {
    if (GetPdtChanged(p) < 0 || !is_arc_pipe(p)) continue;
    ++count;
    int32_t q = p;
    Convert_Arc_To_Polyline(q, step);
  }
  nv::shell::Set_Busy_Pointer(0);
  const std::string done = "Arc Processing Complete - " + std::to_string(count) + " Arcs Processed...";
  // With the reminders off the count still shows, on the prompt line.
  if (paint_target().set_status) paint_target().set_status(" " + done);
  if (nv::shell::settings_globals().Preferences[1] != 0)
    nv::platform::msg_box(done, "Norvanta Reminder...", NV_MB_OK | NV_MB_INFORMATION);
  if (show != 0) Paint_Image(1, 0);
}

}  // namespace nv::editor
