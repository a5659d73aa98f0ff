// The reference grids the program's repaint draws over the background and
// under the network: a square grid for plan views and an isometric one.
#include <cmath>

#include "platform/export.h"
#include "store/draw/draw_vars.h"
#include "store/draw/exports_draw.h"

namespace nv::store {
namespace {

// More lines than this across one picture is no grid to look at.
constexpr double kMaxLines = 20000;

// A solid one-pixel pen of the colour, selected for the grid and taken back.
class GridPen {
 public:
  GridPen(nv::platform::DrawDC* dc, COLORREF color) : dc_(dc) {
    pen_ = dc_->CreatePen(nv::platform::PS_SOLID, 1, color & 0xFFFFFF);
    old_ = dc_->SelectObject(pen_);
  }
  ~GridPen() {
    dc_->SelectObject(old_);
    dc_->DeleteObject(pen_);
  }

 private:
  nv::platform::DrawDC* dc_;
  DcObject pen_, old_;
};

bool usable(float spacing) { return draw_state().DrawDC && std::isfinite(spacing) && spacing > 0; }

}  // namespace
}  // namespace nv::store

using namespace nv::store;

NV_EXPORT int32_t DrawOrthoGrid(float spacing, int32_t color) {
  // A spacing of 0 or less would never end; it draws nothing.
  if (!usable(spacing)) return 0;
  const auto& st = draw_state();
  const double s = spacing, L = st.ViewLeft, T = st.ViewTop, R = st.ViewRight, B = st.ViewBottom;
  const double n = std::trunc((R - L) / s) + 2, m = (T - B) / s + 1;
  if (!(n <= kMaxLines && m <= kMaxLines)) return 0;
  GridPen pen(st.DrawDC, static_cast<COLORREF>(color));
  DeviceLine line(st.DrawDC);
  const double x0 = std::floor(L / s) * s;
  for (int k = 0; k < static_cast<int>(n); ++k) {
    const double x = x0 + k * s;
    line.move_world(x, B);
    line.line_world(x, T);
  }
  const double y0 = (std::floor(T / s) + 1) * s;
  for (int k = 0; k <= m; ++k) {
    const double y = y0 - k * s;
    line.move_world(L, y);
    line.line_world(R, y);
  }
  return 1;
}

NV_EXPORT int32_t DrawIsoGrid(float spacing, int32_t color) {
  if (!usable(spacing)) return 0;
  const auto& st = draw_state();
  const double s = spacing, L = st.ViewLeft, T = st.ViewTop, R = st.ViewRight, B = st.ViewBottom;
  const double g = s * 0.8660254;
  const double k0 = std::floor(L / g);
  const double x0 = k0 * g;
  const double Tg = (std::floor(T / s) + 1) * s;
  const double E = (std::floor((T - B) / s) + 2) * s;
  const double Bg = Tg - E;
  const double r = E / 0.5773502795520422;
  // Both families reach the right edge however wide the view is; the
  // lattice itself is the one anchored at x0.
  const double l = std::fmax(std::trunc(r / g), std::ceil((R - x0) / g));
  // Even multiples of g start one run to the left, odd ones a further g.
  const bool even = std::fmod(k0, 2.0) == 0;
  const double w0 = even ? x0 - r : x0 - g - r;
  const double sloped = std::fmax(2 * std::trunc(r / g), std::ceil((R - w0) / (2 * g)));
  if (!(l <= kMaxLines && sloped <= kMaxLines)) return 0;
  GridPen pen(st.DrawDC, static_cast<COLORREF>(color));
  DeviceLine line(st.DrawDC);
  for (int k = 0; k <= static_cast<int>(l); ++k) {
    const double x = x0 + k * g;
    line.move_world(x, Bg);
    line.line_world(x, Tg);
  }
  for (int k = 0; k <= static_cast<int>(sloped); ++k) {
    const double w = w0 + 2 * g * k;
    line.move_world(w, Bg);
    line.line_world(w + r, Tg);
    line.move_world(w + r, Bg);
    line.line_world(w, Tg);
  }
  return 1;
}
