#include "editwin/view_extents.h"

#include <cmath>

#include "base/geometry_helpers.h"
#include "base/model_io.h"
#include "base/shell_globals.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/store_counts.h"
#include "editwin/view_settings.h"
#include "model/graphic_settings_file.h"
#include "model/header_file.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

constexpr const char* kTitleWarning = "Norvanta Warning...";

int16_t check_x(double x) { return editor_seams().Check_X_Range(x); }
int16_t check_y(double y) { return editor_seams().Check_Y_Range(y); }

void warn_box(int16_t warn, const char* text) {
  if (warn != 0) nv::platform::msg_box(text, kTitleWarning, NV_MB_EXCLAMATION);
}

void end_drag(int16_t view) {
  wait_state().Band_Type = 0;
  // Where a view looks is no change of the model.
  paint_target().set_view_pointer(view, wait_state().Drag_Saved_Pointer);
}

void fit_edges(int16_t view) {
  ViewExtents& e = view_state().View_Extents[view];
  editor_seams().GeoMap_Fit_Extents(view, e.Left, e.Top, e.Right, e.Bottom);
}

}  // namespace

void Calc_Model_Extents(int16_t warn, double& MinX, double& MinY, double& MaxX, double& MaxY, int16_t mode) {
  ViewState& s = view_state();
  const int32_t n = layer_count();
  bool defaults = n < 1 && pipe_count() == 0 && node_count() == 0 && cust_count() == 0 && gtx_count() == 0 &&
                  ugd_count() == 0;
  if (!defaults) {
    const int32_t r = drawing_calls().CalcMaxXYS(&MaxX, &MaxY, &MinX, &MinY);
    if (r < 0 && n == 0) defaults = true;
    if (!defaults) {
      s.Overview_Extents = Extents{MinX, MinY, MaxX, MaxY};
      bool widened = false;
      if (mode != 1 && Get_View_Setting(27) != 0 && n >= 1) {
        const int32_t r2 = drawing_calls().CalcMaxIMG(&MaxX, &MaxY, &MinX, &MinY, int16_t(r));
        if (r2 == 0 && r < 0) defaults = true;
        widened = r2 != 0;
      }
      // Layers but nothing shown leave the engine's starting extents
      // (+1e9 as the minimum, -1e9 as the maximum): take the defaults.
      if (!defaults && r < 0 && !widened) defaults = true;
      if (!defaults) {
        nv::model::Set_Coord_Limits();
        const auto& l = nv::model::header_globals().Coord_Limits;
        if (check_x(MinX) == -1) {
          MinX = l[0];
          warn_box(warn, "X-Coordinate Out-Of-Range (Too Small)...");
        }
        if (check_y(MinY) == -1) {
          MinY = l[2];
          warn_box(warn, "Y-Coordinate Out-Of-Range (Too Small)...");
        }
        if (check_x(MaxX) == 2) {
          MaxX = l[1];
          warn_box(warn, "X-Coordinate Out-Of-Range (Too Large)...");
        }
        if (check_y(MaxY) == 2) {
          MaxY = l[3];
          warn_box(warn, "Y-Coordinate Out-Of-Range (Too Large)...");
        }
        return;
      }
    }
  }
  if (Get_View_Setting(123) != 0) {
    const float w = float(Get_View_Setting(124) / 100 / 0.01 * 0.9);
    const double a = s.Pict_Height[0] > 0 ? double(s.Pict_Width[0]) / s.Pict_Height[0] : 1.0;
    MinX = -w / 2.0;
    MaxX = w / 2.0;
    MinY = -w / (2 * a);
    MaxY = w / (2 * a);
  } else if (!nv::shell::is_geographic_units(nv::shell::model_values().Coord_Units)) {
    MinX = MinY = 0;
    MaxX = MaxY = 5000;
  } else {
    editor_seams().CMD_Zoom_World(1, 0);
    const ViewExtents& e = s.View_Extents[0];
    MinX = e.Left;
    MaxX = e.Right;
    MinY = e.Bottom;
    MaxY = e.Top;
  }
}

void Zoom_Tab_To_Extents(int16_t view, int16_t margin) {
  ViewState& s = view_state();
  const Extents& m = s.Model_Extents;
  double w = m.MaxX - m.MinX, h = m.MaxY - m.MinY;
  const double cx = (m.MinX + m.MaxX) / 2, cy = (m.MinY + m.MaxY) / 2;
  const double a = s.Pict_Height[view] > 0 && s.Pict_Width[view] > 0
                       ? double(s.Pict_Width[view]) / s.Pict_Height[view]
                       : 1.0;
  // One item (or items on one point) gives extents without size: the view
  // is then a unit square about it rather than a point.
  if (w == 0 && h == 0) w = h = 1;
  const double r = h == 0 ? a : w / h;
  const double mm = margin != 0 ? 0.1 : 0;
  double hw, hh;
  if (a <= r) {
    hw = (2 * mm * w + w) / 2;
    hh = hw / a;
  } else {
    hh = (2 * mm * h + h) / 2;
    hw = a * hh;
  }
  Set_View_Box(view, ViewExtents{cx - hw, cy + hh, cx + hw, cy - hh});
}

void End_Pan(int16_t view) {
  WaitState& w = wait_state();
  ViewExtents& e = view_state().View_Extents[view];
  w.Entered_Point = Point3{w.Click_Point.X, w.Click_Point.Y, 0};
  const double W = View_Width(view), H = View_Height(view);
  if (web_units()) {
    w.Band_Anchor.Y = editor_seams().Web_LL_Coord(w.Band_Anchor.Y, view);
    w.Entered_Point.Y = editor_seams().Web_LL_Coord(w.Entered_Point.Y, view);
  }
  const double dx = w.Band_Anchor.X - w.Entered_Point.X, dy = w.Band_Anchor.Y - w.Entered_Point.Y;
  // Panned past where the zoom history can keep its corners, the view stays.
  if (std::sqrt(dx * dx + dy * dy) != 0 &&
      View_Box_Kept(view, e.Left + dx, e.Top + dy, e.Left + dx + W, e.Top + dy + H)) {
    e.Top += dy;
    e.Left += dx;
    e.Right = e.Left + W;
    e.Bottom = e.Top + H;
    Push_Zoom_History(view);
    e.Center_Y = (e.Bottom + e.Top) / 2;
    fit_edges(view);
    Paint_Image(0, 0);
  }
  end_drag(view);
  w.Wheel_Zoom_Ready = 1;
}

void End_Drag_Zoom(int16_t view) {
  WaitState& w = wait_state();
  ViewState& s = view_state();
  const ViewExtents& e = s.View_Extents[view];
  // The zoomed box, taken only where the view can keep it.
  ViewExtents n = e;
  double sx = Screen_To_World_X(float(w.Drag_Start.X)), sy = Screen_To_World_Y(float(w.Drag_Start.Y));
  double ex = w.Click_Point.X, ey = w.Click_Point.Y;
  if (web_units()) {
    const double d = sy - ey;
    const double c = editor_seams().Web_LL_Coord((sy + ey) / 2, view);
    sy = c - d / 2;
    ey = c + d / 2;
  }
  const double dw = s.Units_Per_Pixel_X[view] * (w.Click_Point.PX - w.Drag_Start.X);
  const double dh = s.Units_Per_Pixel_Y[view] * (w.Click_Point.PY - w.Drag_Start.Y);
  const double dd = std::sqrt(dw * dw + dh * dh);
  const double W = View_Width(view), Hp = -View_Height(view);
  const double vd = std::sqrt(W * W + Hp * Hp);
  bool changed = false;
  if (vd > 0 && dd != 0) {
    if (!Zoom_Size_Ok(vd, dd)) {
      paint_target().refresh_view(view);
    } else if (dw > 0) {
      const float a = float(W / Hp);
      if (dh > 0) {
        const float q = float(dw / dh);
        if (q >= a) {
          n.Left = sx;
          n.Right = ex;
          const double nh = dw / a;
          const double c = sy > ey ? sy - dh / 2 : sy + dh / 2;
          n.Top = c + nh / 2;
          n.Bottom = n.Top - nh;
        } else {
          n.Top = std::max(sy, ey);
          n.Bottom = std::min(sy, ey);
          const double nw = a * dh;
          n.Left = sx + dw / 2 - nw / 2;
          n.Right = n.Left + nw;
        }
        changed = true;
      } else {
        // Rightwards but not down: no box to zoom to; take its band away.
        paint_target().refresh_view(view);
      }
    } else if (dd < vd) {
      // A drag as long as the view's diagonal or longer (the pointer left
      // the picture) would zoom out without bound: it is ignored.
      const double f = 1 - dd / vd;
      const double H = View_Height(view);
      const double cx = e.Left + W / 2, cy = e.Top + H / 2;
      const double nw = W / f, nh = H / f;
      n.Top = cy - nh / 2;
      n.Left = cx - nw / 2;
      n.Right = n.Left + nw;
      n.Bottom = n.Top + nh;
      changed = true;
    } else {
      paint_target().refresh_view(view);
    }
  }
  if (changed && Set_View_Box(view, n)) {
    Push_Zoom_History(view);
    Paint_Image(0, 0);
  } else if (changed) {
    paint_target().refresh_view(view);
  }
  end_drag(view);
}

void Pan_By_Compass(float x, float y) {
  const int16_t v = current_view();
  ViewExtents& e = view_state().View_Extents[v];
  const auto& l = nv::model::header_globals().Coord_Limits;
  const float W = float(View_Width(v)), H = float(std::fabs(View_Height(v)));
  const auto& d = nv::model::graphic_settings().Drawing_Options;
  const double hs = d[20] / 100.0, vs = d[19] / 100.0;
  enum { Left, Right, Up, Down } dir;
  const float c = 247;
  if (x > c && y < c)
    dir = (x - c) > (c - y) ? Right : Up;
  else if (x > c)
    dir = (x - c) > (y - c) ? Right : Down;
  else if (y < c)
    dir = (c - x) > (c - y) ? Left : Up;
  else
    dir = (c - x) > (y - c) ? Left : Down;
  switch (dir) {
    case Left:
      e.Left -= W * hs;
      if (check_x(e.Left) == -1) e.Left = l[0];
      e.Right = e.Left + W;
      break;
    case Right:
      e.Left += W * hs;
      if (check_x(e.Left + W) == 2) e.Left = l[1] - W;
      e.Right = e.Left + W;
      break;
    case Up:
      e.Top += H * vs;
      if (check_y(e.Top) == 2) e.Top = l[3];
      e.Bottom = e.Top - H;
      break;
    case Down:
      e.Top -= H * vs;
      if (check_y(e.Top - H) == -1) e.Top = l[2] + H;
      e.Bottom = e.Top - H;
      break;
  }
  Push_Zoom_History(v);
  e.Center_Y = (e.Bottom + e.Top) / 2;
  fit_edges(v);
  Paint_Image(0, 0);
  nv::platform::process_events();
}

void Pan_By_Arrow_Key(int16_t key) {
  const float w = kCompassSize, h = kCompassSize;
  switch (key) {
    case 37:
      Pan_By_Compass(0, h / 2);
      break;
    case 38:
      Pan_By_Compass(w / 2, 0);
      break;
    case 39:
      Pan_By_Compass(w, h / 2);
      break;
    case 40:
      Pan_By_Compass(w / 2, h);
      break;
    default:
      break;
  }
}

void Pan_View_To_Point(double x, double y, int16_t center) {
  const int16_t v = current_view();
  const auto& l = nv::model::header_globals().Coord_Limits;
  const float W = float(View_Width(v)), H = float(-View_Height(v));
  if (check_x(x) == -1) x = l[0];
  if (check_x(x + W) == 2) x = l[1] - W;
  if (check_y(y) == 2) y = l[3];
  if (check_y(y - H) == -1) y = l[2] + H;
  if (center != 0) {
    x = x - W / 2.0;
    y = y + H / 2.0;
  }
  if (!Set_View_Box(v, ViewExtents{x, y, x + W, y - H})) return;
  Push_Zoom_History(v);
  Paint_Image(0, 0);
}

}  // namespace nv::editor
