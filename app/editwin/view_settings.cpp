#include "editwin/view_settings.h"

#include <cmath>
#include <limits>

#include "base/form_placement.h"
#include "base/geometry_helpers.h"
#include "base/shell_globals.h"
#include "base/unit_factors.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "model/graphic_settings_file.h"
#include "model/header_file.h"
#include "model/model_neighbours.h"
#include "platform/num_text.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

int16_t clamp_view(int16_t v) { return v < 0 || v >= kViewCount ? 0 : v; }

// What a single holds as a finite number, and as a scale of some size
// (false for what is not a number).
bool single_finite(double v) { return std::fabs(v) <= std::numeric_limits<float>::max(); }
bool single_scale(double v) {
  const double a = std::fabs(v);
  return a >= std::numeric_limits<float>::min() && a <= std::numeric_limits<float>::max();
}

}  // namespace

bool views_linked() { return nv::shell::settings_globals().Preferences[18] != 0; }

int16_t settings_view() {
  if (nv::shell::form_placement_state().Form_Table[nv::shell::kFormGDI].open == 0) return 0;
  return clamp_view(view_state().View_Tab);
}

int16_t current_view() { return clamp_view(view_state().View_Tab); }

bool web_units() { return nv::shell::model_values().Coord_Units == "Web L/L"; }

double view_setting(int16_t s, int16_t view) {
  if (s < 0 || s >= nv::model::kViewSettings) return 0;
  return nv::model::graphic_settings().view(s, views_linked() ? 0 : clamp_view(view));
}

double Get_View_Setting(int16_t s) { return view_setting(s, settings_view()); }

int32_t view_whole(int16_t s, int16_t view, int32_t lo, int32_t hi) {
  return nv::platform::whole_or(view_setting(s, view), 0, lo, hi);
}
int32_t Get_View_Whole(int16_t s, int32_t lo, int32_t hi) { return view_whole(s, settings_view(), lo, hi); }

void Set_View_Setting(int16_t s, int32_t value) {
  if (s < 0 || s >= nv::model::kViewSettings) return;
  auto& g = nv::model::graphic_settings();
  if (views_linked()) {
    for (int v = 0; v < kViewCount; ++v) g.view(s, v) = value;
  } else {
    g.view(s, settings_view()) = value;
  }
}

std::string Get_View_Setting_Text(int16_t s) {
  if (s < 0 || s >= nv::model::kViewTexts) return {};
  return nv::model::graphic_settings().text(s, views_linked() ? 0 : settings_view());
}

void Set_View_Setting_Text(int16_t s, const std::string& value) {
  if (s < 0 || s >= nv::model::kViewTexts) return;
  auto& g = nv::model::graphic_settings();
  if (views_linked()) {
    for (int v = 0; v < kViewCount; ++v) g.text(s, v) = value;
  } else {
    g.text(s, settings_view()) = value;
  }
}

double View_Width(int16_t view) {
  const ViewExtents& e = view_state().View_Extents[clamp_view(view)];
  double w = e.Right - e.Left;
  return w == 0 ? 1 : w;
}

double View_Height(int16_t view) {
  const ViewExtents& e = view_state().View_Extents[clamp_view(view)];
  double h = e.Bottom - e.Top;
  return h == 0 ? 1 : h;
}

bool Zoom_Size_Ok(double a, double b) { return std::fabs(a) >= 1e-8 && std::fabs(b) >= 1e-8; }

bool Showable_View_Box(int16_t view, double& left, double& top, double& right, double& bottom) {
  const double w = right - left, h = bottom - top;
  if (!std::isfinite(w) || !std::isfinite(h) || !Zoom_Size_Ok(w, h)) return false;
  const ViewState& s = view_state();
  const int pw = s.Pict_Width[clamp_view(view)], ph = s.Pict_Height[clamp_view(view)];
  // No picture yet to weigh it by, or scales near enough: as it stands.
  if (pw <= 0 || ph <= 0) return View_Box_Kept(view, left, top, right, bottom);
  const double across = std::fabs(w) / pw, down = std::fabs(h) / ph;
  if (std::max(across, down) <= kMostScaleRatio * std::min(across, down))
    return View_Box_Kept(view, left, top, right, bottom);
  if (across < down) {
    const double c = left + w / 2, half = std::copysign(down * pw / 2, w);
    left = c - half, right = c + half;
  } else {
    const double c = top + h / 2, half = std::copysign(across * ph / 2, h);
    top = c - half, bottom = c + half;
  }
  return View_Box_Kept(view, left, top, right, bottom);
}

bool View_Box_Kept(int16_t view, double left, double top, double right, double bottom) {
  // The zoom history keeps the corners as singles.
  for (double c : {left, top, right, bottom, right - left, top - bottom})
    if (!single_finite(c)) return false;
  const ViewState& s = view_state();
  view = clamp_view(view);
  const double w = right - left, h = top - bottom;
  if (s.Pict_Width[view] > 0 && !single_scale((w == 0 ? 1 : w) / s.Pict_Width[view])) return false;
  if (s.Pict_Height[view] > 0 && !single_scale((h == 0 ? 1 : h) / s.Pict_Height[view])) return false;
  // The engine takes the view's height as a length in a single.
  std::string unit;
  return single_finite(nv::shell::Coord_To_Length_Units(float(h), unit, (top + bottom) / 2));
}

std::string Unshowable_View_Text(const std::string& name) {
  return "Saved View " + name + " Has No Size The Picture Can Show - The View Is Not Changed...";
}

bool Set_View_Box(int16_t view, const ViewExtents& box) {
  ViewExtents& e = view_state().View_Extents[clamp_view(view)];
  const ViewExtents was = e;
  e = box;
  e.Center_Y = (box.Top + box.Bottom) / 2;
  if (Update_View_Scale(view)) return true;
  e = was;
  return false;
}

double Screen_To_World_X(float x) {
  const ViewState& s = view_state();
  int16_t v = current_view();
  return s.View_Extents[v].Left + double(x) * s.Units_Per_Pixel_X[v];
}

double Screen_To_World_Y(float y) {
  const ViewState& s = view_state();
  int16_t v = current_view();
  return s.View_Extents[v].Top - double(y) * s.Units_Per_Pixel_Y[v];
}

float World_To_Screen_X(double x) {
  const ViewState& s = view_state();
  int16_t v = current_view();
  if (s.Units_Per_Pixel_X[v] == 0) return 0;
  return float((x - s.View_Extents[v].Left) / s.Units_Per_Pixel_X[v]);
}

float World_To_Screen_Y(double y) {
  const ViewState& s = view_state();
  int16_t v = current_view();
  const ViewExtents& e = s.View_Extents[v];
  if (web_units()) y = Web_Y_From_Lat(y, e.Left, e.Top, e.Right, e.Bottom);
  if (s.Units_Per_Pixel_Y[v] == 0) return 0;
  return float((e.Top - y) / s.Units_Per_Pixel_Y[v]);
}

double Web_Y_From_Lat(double value, double left, double top, double right, double bottom) {
  if (!web_units()) return value;
  double r = CalcGeoY(value, left, top, right, bottom, paint_state().Web_Map_Zoom_Level);
  return r == -99999999 || !std::isfinite(r) ? value : r;
}

double Web_Lat_From_Y(double value, double left, double top, double right, double bottom) {
  if (!web_units()) return value;
  double r = CalcLatFromPictY(value, left, top, right, bottom, paint_state().Web_Map_Zoom_Level);
  return r == -99999999 || !std::isfinite(r) ? value : r;
}

void Extend_Model_Extents(double x, double y) {
  const auto& lim = nv::model::header_globals().Coord_Limits;  // min X, max X, min Y, max Y
  Extents& m = view_state().Model_Extents;
  if (lim[0] < x && x < lim[1]) {
    if (x > m.MaxX) m.MaxX = x;
    if (x < m.MinX) m.MinX = x;
  }
  if (lim[2] < y && y < lim[3]) {
    if (y > m.MaxY) m.MaxY = y;
    if (y < m.MinY) m.MinY = y;
  }
}

void Push_Zoom_History(int16_t view) {
  view = clamp_view(view);
  ViewState& s = view_state();
  auto& h = s.Zoom_History[view];
  int16_t& pos = s.Zoom_History_Position[view];
  if (pos >= 9) {
    for (int i = 0; i < 9; ++i) h[i] = h[i + 1];
    pos = 8;
  }
  if (pos < 0) pos = -1;
  ++pos;
  const ViewExtents& e = s.View_Extents[view];
  h[pos] = ZoomRect{float(e.Left), float(e.Top), float(e.Right), float(e.Bottom)};
}

bool Update_View_Scale(int16_t view) {
  view = clamp_view(view);
  ViewState& s = view_state();
  ViewExtents& e = s.View_Extents[view];
  double l = e.Left, t = e.Top, r = e.Right, b = e.Bottom;
  if (auto& fit = editor_seams().GeoMap_Fit_Extents) fit(view, l, t, r, b);
  // Judged as the scales are kept, in singles: a box they cannot hold
  // would leave an infinite scale (every click at an infinite point).
  if (!View_Box_Kept(view, l, t, r, b)) return false;
  e.Left = l, e.Top = t, e.Right = r, e.Bottom = b;
  e.Center_Y = (e.Bottom + e.Top) / 2;
  // A picture without size yet keeps the old scale: dividing by its zero
  // width would leave an infinite one behind.
  const int w = s.Pict_Width[view], h = s.Pict_Height[view];
  if (w > 0) {
    s.Units_Per_Pixel_X[view] = float(View_Width(view) / w);
    s.Hint_Offset_X[view] = float(w * 0.025);
  }
  if (h > 0) s.Units_Per_Pixel_Y[view] = float(std::fabs(View_Height(view) / h));
  s.Hint_Offset_Y[view] = s.Hint_Offset_X[view] * 1.5f;
  if (wait_state().Node_Snap_Radius != 0)
    if (auto& f = editor_seams().Set_Node_Snap_Radius) f();
  return true;
}

double Relative_Symbol_Size(int16_t view) {
  double w = View_Width(view), h = View_Height(view);
  return -view_setting(0, view) * 0.0005 * std::sqrt(w * w + h * h);
}

// One setting of the unit for the model files and the editor alike: the
// editor's tolerance is never that of an earlier model's unit.
void Set_Coordinate_Units(const std::string& name) {
  nv::model::set_coordinate_unit_values(name);
  view_state().Coord_Tolerance = float(nv::model::model_neighbours().Coord_Tolerance);
}

}  // namespace nv::editor
