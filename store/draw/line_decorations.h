// The decorations of the user-graphic line styles (slashes, crosses,
// zig-zag, ticks, circles), one rule for the world lines of the graphics
// pass and the device-pixel sample lines of the title block's legends; and
// the line styles no pen can be made for.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/dc.h"
#include "platform/dc_clip.h"
#include "store/model/exports_records.h"
#include "store/model/heading.h"

namespace nv::store {

// A user-graphic line style whose dash array does not exist: the negative
// dashed styles; no pen can be made for them.
inline bool line_style_unmade(int16_t style) {
  return style == -7 || (style <= -16 && style >= -20) || style == -22;
}

// What a picture shows of a decorated line: its scales in device pixels a
// unit across and down (a view may keep two), and (for world lines) the
// part of the world in view.
struct MarkView {
  double pixels_per_unit_x = 1, pixels_per_unit_y = 1;
  bool clipped = false;
  double left = 0, bottom = 0, right = 0, top = 0;
};

// The marks of a row `period` apart, `count` of them from the line's start,
// that a picture can show: none when they stand less than a pixel apart
// along the line as the picture shows it, both its scales weighed (they only
// thicken the line then), and of the others only those that reach the part
// of the line `view` holds, `reach` being how far a mark stands off the
// line. Marks k in [lo, hi) are drawn, so that a line of any length or
// spacing, in a view of any two scales, is drawn with no more marks than
// the pixels it crosses in view.
inline void shown_marks(const MarkView& view, double x1, double y1, double x2, double y2, double period,
                        double reach, double count, int64_t& lo, int64_t& hi) {
  lo = hi = 0;
  // The pixels a unit along the line crosses: a vertical line in a view
  // 1 ft across and 1e9 ft down crosses the down scale's, not the across.
  const double length = std::hypot(x2 - x1, y2 - y1);
  const double along = length > 0 && std::isfinite(length)
                           ? std::hypot((x2 - x1) / length * view.pixels_per_unit_x,
                                        (y2 - y1) / length * view.pixels_per_unit_y)
                           : std::max(std::fabs(view.pixels_per_unit_x), std::fabs(view.pixels_per_unit_y));
  if (!(count >= 1) || !(period * along >= 1)) return;
  double from = 0, to = std::hypot(x2 - x1, y2 - y1);
  if (view.clipped) {
    double ax = x1, ay = y1, bx = x2, by = y2;
    const double m = reach + period;
    const double l = std::min(view.left, view.right), r = std::max(view.left, view.right);
    const double lo_y = std::min(view.bottom, view.top), hi_y = std::max(view.bottom, view.top);
    if (!nv::platform::clip_segment(ax, ay, bx, by, l - m, lo_y - m, r + m, hi_y + m)) return;
    from = std::hypot(ax - x1, ay - y1), to = std::hypot(bx - x1, by - y1);
  }
  if (!std::isfinite(from) || !std::isfinite(to)) return;
  // Past 2^53 marks a double cannot number one by one stand closer than the
  // rounding of their own places: none of them can be drawn where it belongs.
  constexpr double kLastPlaced = 9007199254740992.0;
  const double first = std::max(0.0, std::floor(from / period) - 1),
               last = std::min({count, std::ceil(to / period) + 1, kLastPlaced});
  if (!(last > first)) return;
  lo = static_cast<int64_t>(first), hi = static_cast<int64_t>(last);
}

// Strokes of a decorated style along P1-P2 with spacing d (0 or less: 1).
// stroke(ax, ay, bx, by) draws one stroke, circle(x, y, r) one circle.
template <class Stroke, class Circle>
void decorate_line(int16_t style, float spacing, double x1, double y1, double x2, double y2,
                   const MarkView& view, Stroke stroke, Circle circle) {
  const float d = spacing > 0 ? spacing : 1.0f;
  if (style < 11 || style > 21 || (style > 15 && style < 21)) return;
  const double b = GetBrg(x1, y1, x2, y2);
  const double L = std::hypot(x2 - x1, y2 - y1);
  const double h = 0.667f * d;
  constexpr float kQuarter = 1.5707964f, kHalf = 3.1415927f;
  const double a1 = style == 21 ? b + kQuarter : b - kQuarter, a2 = a1 + kHalf;
  // Each mark steps along the line's bearings as GetXY does, each bearing's
  // direction taken once for the whole row (the ticks' two sides, the
  // strokes' two ends; circles need none across).
  const Heading along = heading(b),
                across1 = style == 15 ? Heading{} : heading(style == 14 ? b - kQuarter : a1),
                across2 = style == 15 ? Heading{} : heading(style == 14 ? b + kQuarter : a2);
  double qx = x1, qy = y1;
  auto at = [](double x, double y, const Heading& a, double dist, double& ox, double& oy) {
    ox = x + dist * a.cos;
    oy = y + dist * a.sin;
  };
  auto advance = [&](double dist) { at(qx, qy, along, dist, qx, qy); };
  // The marks of a row, each `period` on from the one before: k runs over
  // those the picture shows, the first taken from the line's start.
  int64_t lo = 0, hi = 0;
  auto row = [&](double period, double count, double start) {
    shown_marks(view, x1, y1, x2, y2, period, h + d, count, lo, hi);
    at(x1, y1, along, start + static_cast<double>(lo) * period, qx, qy);
  };
  double ax, ay, bx, by, cx, cy, dx, dy;
  switch (style) {
    case 11:
    case 21: {
      row(d, std::floor((L + d / 2.0) / d), 0);
      for (int64_t k = lo; k < hi; ++k) {
        at(qx, qy, across1, h, ax, ay);
        advance(d);
        at(qx, qy, across2, h, bx, by);
        stroke(ax, ay, bx, by);
      }
      break;
    }
    case 12: {
      row(1.5f * d, std::floor((L + d / 2.0) / (1.5f * d)), 0);
      for (int64_t k = lo; k < hi; ++k) {
        at(qx, qy, across1, h, ax, ay);
        at(qx, qy, across2, h, cx, cy);
        advance(d);
        at(qx, qy, across2, h, bx, by);
        at(qx, qy, across1, h, dx, dy);
        advance(d / 2.0);
        stroke(ax, ay, bx, by);
        stroke(cx, cy, dx, dy);
      }
      break;
    }
    case 13: {
      row(d, std::floor((L + d / 2.0) / d), 0);
      for (int64_t k = lo + 1; k <= hi; ++k) {
        const bool odd = k % 2 == 1;
        at(qx, qy, odd ? across1 : across2, h, ax, ay);
        advance(d);
        at(qx, qy, odd ? across2 : across1, h, bx, by);
        stroke(ax, ay, bx, by);
      }
      break;
    }
    case 14: {
      row(d, std::floor((L + d / 2.0) / d), d / 2.0);
      for (int64_t k = lo; k < hi; ++k) {
        at(qx, qy, across1, h, ax, ay);
        at(qx, qy, across2, h, bx, by);
        stroke(ax, ay, bx, by);
        advance(d);
      }
      break;
    }
    case 15: {
      const double r = 0.333f * d;
      row(d, std::floor(L / d), 0.667f * d);
      for (int64_t k = lo; k < hi; ++k) {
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
