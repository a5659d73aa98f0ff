#include "store/draw/draw_vars.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/dc_clip.h"
#include "platform/export.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "store/draw/exports_draw.h"
#include "store/model/exports_records.h"

namespace nv::store {

// Built at compile time, so no start-up code anywhere meets it unmade;
// clang 14 cannot build the standard library's strings so, and there it is
// made at start-up (no start-up code draws).
#if defined(__clang__) && __clang_major__ < 15
DrawState detail::the_draw_state;
#else
constinit DrawState detail::the_draw_state;
#endif

void reset_draw_state() { draw_state() = DrawState{}; }

float design_factor() { return draw_state().LoadFactor; }

DrawSettings draw_settings() {
  DrawSettings d{};
  d.node_color = view_setting(kNodeColor);
  d.node_hyd_color = view_setting(kValveNodeColor);
  d.customer_color = view_setting(kCustomerColor);
  d.pipe_color = view_setting(kPipeColor);
  d.other_link_color = view_setting(kSymbolLinkColor);
  d.line_thickness = static_cast<int16_t>(view_setting(kLineWidth));
  d.line_style = static_cast<int16_t>(view_setting(kLineStyle));
  d.color_source = static_cast<int16_t>(view_setting(kPipeColorSource));
  return d;
}

int decimals_of(int value_kind) {
  const float* d = draw_state().DecimalsTable;
  if (!d || value_kind < 0 || value_kind > 40) return 0;
  return to_device(d[value_kind]);
}

void WorldToDevice(double x, double y, int32_t* X, int32_t* Y) {
  *X = to_device(device_x(x));
  *Y = to_device(device_y(y));
}

DcPoint WorldToDevicePt(double x, double y) { return {to_device(device_x(x)), to_device(device_y(y))}; }

void project_point(double& x, double& y, float z, GeoY geo) {
  const auto& s = draw_state();
  if (s.ProjMode == 1) {
    const double px = (x + y) * 0.8660254;
    y = (y - x) * 0.5 + z;
    x = px;
  } else if (s.ProjMode == 2) {
    if (geo == GeoY::kOwnExtents)
      y = CalcGeoY_(y);
    else if (geo == GeoY::kView)
      y = CalcGeoY(y, s.ViewLeft, s.ViewTop, s.ViewRight, s.ViewBottom, s.WebMapZoom);
  }
}

float reduce_angle(float a) {
  constexpr float kTurn = 6.2831855f;
  if (std::fabs(a) > kTurn) a = std::fmod(a, kTurn);
  return a;
}

namespace {
void offset_point(float a, float length, double& x, double& y) {
  a = reduce_angle(a);
  x += length * std::cos(static_cast<double>(a));
  y += length * std::sin(static_cast<double>(a));
}
}  // namespace

DcPoint RotatedPoint(float z, float a, float length, int16_t web_flag, double x, double y) {
  offset_point(a, length, x, y);
  project_point(x, y, z, web_flag != 0 ? GeoY::kView : GeoY::kNone);
  return WorldToDevicePt(x, y);
}

int32_t RotatedPointOut(float z, float a, float length, int32_t* X, int32_t* Y, double x, double y) {
  offset_point(a, length, x, y);
  if (draw_state().ProjMode == 1) project_point(x, y, z, GeoY::kNone);
  WorldToDevice(x, y, X, Y);
  return -1;
}

DcPoint RotatedPointFlat(float a, float length, double x, double y) {
  offset_point(a, length, x, y);
  return WorldToDevicePt(x, y);
}

int32_t RotatedPointFlatOut(float a, float length, int32_t* X, int32_t* Y, double x, double y) {
  offset_point(a, length, x, y);
  WorldToDevice(x, y, X, Y);
  return -1;
}

DcPoint PolarOffset(double angle, double length, int32_t X, int32_t Y) {
  return {to_device(X + length * std::cos(angle)), to_device(Y + length * std::sin(angle))};
}

int32_t PointOutsideView(double x, double y) {
  const auto& s = draw_state();
  return (x < s.ClipLeft || x > s.ClipRight || y > s.ClipTop || y < s.ClipBottom) ? 1 : 0;
}

int32_t ClipLineToView(double& x1, double& y1, double& x2, double& y2) {
  const auto& s = draw_state();
  const double L = s.ClipLeft, R = s.ClipRight, B = s.ClipBottom, T = s.ClipTop;
  // The ends themselves are swapped, so each result lands in its own end's variables.
  double* ax = &x1;
  double* ay = &y1;
  double* bx = &x2;
  double* by = &y2;
  if (*bx < *ax) {
    std::swap(ax, bx);
    std::swap(ay, by);
  }
  if (*ax > R || *bx < L || (*ay > T && *by > T) || (*ay < B && *by < B)) return 1;
  auto inside = [&](double x, double y) { return x >= L && x <= R && y >= B && y <= T; };
  const bool a_in = inside(*ax, *ay), b_in = inside(*bx, *by);
  if (a_in && b_in) return 0;
  if (*ax >= L && *bx <= R && *ax == *bx) {
    for (double* y : {ay, by}) *y = std::fmin(std::fmax(*y, B), T);
    return 0;
  }
  if (*ay >= B && *ay <= T && *by >= B && *by <= T && *ay == *by) {
    for (double* x : {ax, bx}) *x = std::fmin(std::fmax(*x, L), R);
    return 0;
  }
  const double m = (*ay - *by) / (*ax - *bx);
  const double c = *by - *bx * m;
  bool moved = false;
  // One end: the vertical edge first, then the top or bottom edge.
  auto move_end = [&](double* x, double* y, double edge_x, bool beyond) {
    if (beyond) {
      const double cy = m * edge_x + c;
      if (cy > B && cy < T) {
        *x = edge_x;
        *y = cy;
        moved = true;
        return;
      }
    }
    if (*y > T || *y < B) {
      if (m == 0) return;
      const double edge_y = *y > T ? T : B;
      const double cx = (edge_y - c) / m;
      if (cx > L && cx < R) {
        *x = cx;
        *y = edge_y;
        moved = true;
      }
    }
  };
  move_end(ax, ay, L, *ax < L);
  move_end(bx, by, R, *bx > R);
  // An end inside keeps the segment even when the other end's crossing
  // falls on a corner.
  return moved || a_in || b_in ? 0 : 1;
}

void DeviceLine::move(double X, double Y) {
  x_ = X;
  y_ = Y;
  placed_ = std::fabs(X) < kDeviceLimit && std::fabs(Y) < kDeviceLimit;
  if (placed_) dc_->MoveToEx(to_device(X), to_device(Y), nullptr);
}

void DeviceLine::line(double X, double Y) {
  // Far ends are cut to a box well beyond any device, in double precision.
  constexpr double kBox = 1 << 24;
  const bool near_end = std::fabs(X) < kBox && std::fabs(Y) < kBox;
  if (placed_ && near_end && std::fabs(x_) < kBox && std::fabs(y_) < kBox) {
    dc_->LineTo(to_device(X), to_device(Y));
  } else {
    double x1 = x_, y1 = y_, x2 = X, y2 = Y;
    if (std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2) &&
        nv::platform::clip_segment(x1, y1, x2, y2, -kBox, -kBox, kBox, kBox)) {
      dc_->MoveToEx(to_device(x1), to_device(y1), nullptr);
      dc_->LineTo(to_device(x2), to_device(y2));
    }
  }
  x_ = X;
  y_ = Y;
  placed_ = near_end;
}

int32_t DrawWorldLine(int16_t clip, double x1, double y1, double x2, double y2) {
  if (clip != 0 && ClipLineToView(x1, y1, x2, y2) != 0) return 0;
  nv::platform::DrawDC* dc = draw_state().DrawDC;
  if (!dc) return 0;
  DeviceLine l(dc);
  l.move_world(x1, y1);
  l.line_world(x2, y2);
  return 1;
}

COLORREF ContrastColor(COLORREF color, COLORREF background) {
  color &= 0xFFFFFF;
  const COLORREF inverse = color ^ 0xFFFFFF;
  if (std::llabs(static_cast<long long>(inverse) - static_cast<long long>(background & 0xFFFFFF)) >= 5)
    return inverse;
  const int r = nv::platform::dc_red(color), g = nv::platform::dc_green(color),
            b = nv::platform::dc_blue(color);
  int shift = r >= g ? 0 : 8;
  const int strongest = r >= g ? r : g;
  if (b > strongest) shift = 16;
  return color ^ (0xFFu << shift);
}

COLORREF HighlightColor(COLORREF color) {
  const int32_t h = drawing_option(49);
  if (h >= 0) return static_cast<COLORREF>(h);
  return ContrastColor(color, static_cast<COLORREF>(view_setting(5)));
}

void MakeLabelFont(nv::platform::LogFont* font, float screen_size, int16_t screen_bold, int16_t screen_mode,
                   float paper_size, int16_t paper_bold, int16_t paper_mode, int32_t dpi) {
  const auto& s = draw_state();
  *font = nv::platform::LogFont{};
  auto points = [&](double size) { return -nv::platform::MulDiv(to_device(size), dpi, 72); };
  std::string face;
  if (s.DrawTarget == 0) {
    font->height = screen_mode == 1 ? to_device(screen_size * s.PixPerLengthY * 1.4) : points(screen_size);
    font->weight = screen_bold != 0 ? nv::platform::FW_BOLD : nv::platform::FW_NORMAL;
    face = "Arial";
  } else {
    font->height = paper_mode == 1 ? to_device(paper_size * s.PixPerUnitY * 0.14) : points(paper_size / 10.0);
    font->weight = paper_bold != 0 ? nv::platform::FW_BOLD : nv::platform::FW_NORMAL;
    face = s.PlotFontName;
    if (s.DrawTarget == 2) {
      font->weight = to_device(font->weight * s.PreviewScale);
      font->height = to_device(std::ceil(s.PreviewScale * static_cast<double>(font->height)));
    }
  }
  // A height of 0 would be the face's default size, far larger than asked.
  if (font->height == 0) font->height = -1;
  std::strncpy(font->face_name, face.c_str(), sizeof(font->face_name) - 1);
}

int32_t RepaintAndPollEsc(void*) {
  nv::platform::process_events();
  return CheckEscapeKey();
}

RepaintPump::RepaintPump(int32_t first, int32_t last) {
  const int64_t k = (static_cast<int64_t>(last) - first) * drawing_option(29) / 100;
  interval_ = k < 1 ? 1 : static_cast<int32_t>(std::min<int64_t>(k, INT32_MAX));
}

void RepaintPump::finish(int16_t* refresh_colors) {
  if (count_ > 1 && !on_paper()) RepaintAndPollEsc(draw_state().ViewWnd);
  if (refresh_colors) *refresh_colors = 0;
}

int32_t RepaintPump::tick() {
  if (++count_ < interval_) return 0;
  count_ = 0;
  if (on_paper()) return 0;
  return RepaintAndPollEsc(draw_state().ViewWnd);
}

}  // namespace nv::store

using nv::store::draw_state;

NV_EXPORT int32_t SetDrawVars(int16_t target, nv::platform::DrawDC* dc, void* view_wnd, float load_factor,
                              int32_t* drawing_options, int32_t* view_settings, float* decimals_table,
                              void* editor_wnd, int32_t found_node, int32_t found_cust, int16_t iso_flag,
                              int16_t coord_mode, int16_t web_map_zoom, double view_diag_length) {
  auto& s = draw_state();
  s.DrawTarget = target;
  s.DrawDC = dc;
  s.ViewWnd = view_wnd;
  s.LoadFactor = load_factor;
  s.DrawOptions = drawing_options;
  s.ViewOptions = view_settings;
  s.DecimalsTable = decimals_table;
  s.EditorWnd = editor_wnd;
  s.FoundNode = found_node;
  s.FoundCust = found_cust;
  s.IsoView = iso_flag;
  s.WebMapZoom = web_map_zoom;
  s.ViewDiagLength = view_diag_length;
  s.ProjMode = 0;
  if (iso_flag != 0) s.ProjMode = 1;
  if (coord_mode == 1) s.ProjMode = 2;
  if (coord_mode == 2) s.ProjMode = 3;
  const nv::store::DrawState fresh;
  s.ColorBlack = fresh.ColorBlack;
  s.ColorBlue = fresh.ColorBlue;
  s.ColorCyan = fresh.ColorCyan;
  s.ColorGrey = fresh.ColorGrey;
  s.ColorGreen = fresh.ColorGreen;
  s.ColorMagenta = fresh.ColorMagenta;
  s.ColorRed = fresh.ColorRed;
  s.ColorWhite = fresh.ColorWhite;
  s.ColorYellow = fresh.ColorYellow;
  return 1;
}

NV_EXPORT int32_t SetNVGDIScale(double left, double top, double right, double bottom, int32_t width_px,
                                int32_t height_px, float coord_factor, float view_height_length) {
  auto& s = draw_state();
  s.ViewLeft = s.ClipLeft = s.GeoLeft = left;
  s.ViewTop = s.ClipTop = s.GeoTop = top;
  s.ViewRight = s.ClipRight = s.GeoRight = right;
  s.ViewBottom = s.ClipBottom = s.GeoBottom = bottom;
  s.ViewWidthPx = width_px;
  s.ViewHeightPx = height_px;
  s.PixPerUnitX = right != left ? width_px / (right - left) : 0;
  s.PixPerUnitY = bottom != top ? height_px / (bottom - top) : 0;
  s.LengthPerPixel = s.PixPerUnitX != 0 && nv::store::drawing_option(65) != 0
                         ? static_cast<float>(coord_factor / s.PixPerUnitX)
                         : 0;
  // Without a height the length scales stay 0 rather than infinite.
  s.PixPerLengthY = view_height_length != 0 ? -height_px / static_cast<double>(view_height_length) : 0;
  s.CoordPerLength = s.PixPerUnitY != 0 ? s.PixPerLengthY / s.PixPerUnitY : 0;
  return -1;
}

NV_EXPORT int32_t SetIso(int16_t flag) {
  draw_state().IsoView = flag;
  return 1;
}

NV_EXPORT int32_t SetDev(int16_t code) {
  draw_state().DevCode = code;
  return 1;
}

NV_EXPORT int32_t SetCodedKind(int16_t kind) {
  draw_state().CodedKind = kind;
  return 1;
}

NV_EXPORT int32_t CheckEscapeKey() { return nv::platform::esc_poll() == -1 ? -1 : 0; }

namespace nv::store {

double smallest_symbol(int32_t dpi_y) {
  const auto& s = draw_state();
  if (s.PixPerUnitX == 0) return 0.0;
  if (!on_paper()) return 5.0 / s.PixPerUnitX;
  const double sheet_dpi = dpi_y * (s.DrawTarget == 2 ? static_cast<double>(s.PreviewScale) : 1.0);
  return 5.0 * sheet_dpi / 96.0 / std::fabs(s.PixPerUnitX);
}

}  // namespace nv::store
