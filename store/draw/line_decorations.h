// The decorations of the user-graphic line styles (slashes, crosses,
// zig-zag, ticks, circles), one rule for the world lines of the graphics
// pass and the device-pixel sample lines of the title block's legends; and
// the line styles no pen can be made for.
#pragma once

#include <cmath>
#include <cstdint>

#include "platform/dc.h"
#include "store/model/exports_records.h"

namespace nv::store {

// A user-graphic line style whose dash array does not exist: the negative
// dashed styles; no pen can be made for them.
inline bool line_style_unmade(int16_t style) {
  return style == -7 || (style <= -16 && style >= -20) || style == -22;
}

// Strokes of a decorated style along P1-P2 with spacing d (0 or less: 1).
// stroke(ax, ay, bx, by) draws one stroke, circle(x, y, r) one circle.
template <class Stroke, class Circle>
void decorate_line(int16_t style, float spacing, double x1, double y1, double x2, double y2, Stroke stroke,
                   Circle circle) {
  const float d = spacing > 0 ? spacing : 1.0f;
  if (style < 11 || style > 21 || (style > 15 && style < 21)) return;
  const double b = GetBrg(x1, y1, x2, y2);
  const double L = std::hypot(x2 - x1, y2 - y1);
  const double h = 0.667f * d;
  constexpr float kQuarter = 1.5707964f, kHalf = 3.1415927f;
  const double a1 = style == 21 ? b + kQuarter : b - kQuarter, a2 = a1 + kHalf;
  double qx = x1, qy = y1;
  auto at = [](double x, double y, double a, double dist, double& ox, double& oy) {
    GetXY(x, y, a, dist, &ox, &oy);
  };
  auto advance = [&](double dist) { at(qx, qy, b, dist, qx, qy); };
  double ax, ay, bx, by, cx, cy, dx, dy;
  switch (style) {
    case 11:
    case 21: {
      const int32_t n = static_cast<int32_t>(std::floor((L + d / 2.0) / d));
      for (int32_t k = 0; k < n; ++k) {
        at(qx, qy, a1, h, ax, ay);
        advance(d);
        at(qx, qy, a2, h, bx, by);
        stroke(ax, ay, bx, by);
      }
      break;
    }
    case 12: {
      const int32_t n = static_cast<int32_t>(std::floor((L + d / 2.0) / (1.5f * d)));
      for (int32_t k = 0; k < n; ++k) {
        at(qx, qy, a1, h, ax, ay);
        at(qx, qy, a2, h, cx, cy);
        advance(d);
        at(qx, qy, a2, h, bx, by);
        at(qx, qy, a1, h, dx, dy);
        advance(d / 2.0);
        stroke(ax, ay, bx, by);
        stroke(cx, cy, dx, dy);
      }
      break;
    }
    case 13: {
      const int32_t n = static_cast<int32_t>(std::floor((L + d / 2.0) / d));
      for (int32_t k = 1; k <= n; ++k) {
        const bool odd = k % 2 == 1;
        at(qx, qy, odd ? a1 : a2, h, ax, ay);
        advance(d);
        at(qx, qy, odd ? a2 : a1, h, bx, by);
        stroke(ax, ay, bx, by);
      }
      break;
    }
    case 14: {
      const int32_t n = static_cast<int32_t>(std::floor((L + d / 2.0) / d));
      advance(d / 2.0);
      for (int32_t k = 0; k < n; ++k) {
        at(qx, qy, b - kQuarter, h, ax, ay);
        at(qx, qy, b + kQuarter, h, bx, by);
        stroke(ax, ay, bx, by);
        advance(d);
      }
      break;
    }
    case 15: {
      const double r = 0.333f * d;
      const int32_t n = static_cast<int32_t>(std::floor(L / d));
      advance(0.667f * d);
      for (int32_t k = 0; k < n; ++k) {
        circle(qx, qy, r);
        advance(d);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace nv::store
