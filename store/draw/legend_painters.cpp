/*
 * Draws the legend's sample lines and symbols as strokes, polygons and ellipses on a drawing
 * context. Points are worked out in doubles and turned into device pixels by to_device only when
 * handed to the context, so chained steps do not pile up rounding. DrawLegendLine takes its
 * context from the shared draw state, while DrawLegendSymbol is given one. Neither selects a pen
 * or brush, so the caller must have done so.
 */
#include "store/draw/legend_painters.h"

#include <cmath>

#include "store/draw/draw_vars.h"
#include "store/draw/line_decorations.h"
#include "store/model/exports_records.h"

namespace nv::store {

using nv::platform::DcPoint;
using nv::platform::DrawDC;

namespace {

// Radians in one degree; all bearings here are in radians, including the rotation callers pass in.
constexpr double kDeg = 0.017453292519943295;

struct Pt {
  double x, y;
};
Pt at(Pt p, double a, double d) {
  Pt o;
  GetXY(p.x, p.y, a, d, &o.x, &o.y);
  return o;
}
DcPoint dev(Pt p) { return {to_device(p.x), to_device(p.y)}; }
void stroke(DrawDC* dc, Pt a, Pt b) {
  dc->MoveToEx(to_device(a.x), to_device(a.y), nullptr);
  dc->LineTo(to_device(b.x), to_device(b.y));
}

// The corner order crosses the two long edges, giving two triangles that meet at the middle; going
// round the corners in turn would give a rectangle. A 30-pixel body reaches 9.9 pixels to each
// side.
void valve_body(DrawDC* dc, Pt v1, Pt v2) {
  const double t = GetBrg(v1.x, v1.y, v2.x, v2.y);
  const double g = 0.33 * std::hypot(v2.x - v1.x, v2.y - v1.y);
  auto off = [&](double a, Pt p) {
    const DcPoint q = PolarOffset(a, g, to_device(p.x), to_device(p.y));
    return q;
  };
  const DcPoint p[4] = {off(t + 90 * kDeg, v1), off(t - 90 * kDeg, v2), off(t + 90 * kDeg, v2),
                        off(t - 90 * kDeg, v1)};
  dc->Polygon(p, 4);
}

// A stem from the body's middle, topped by a half disc whose flat side runs parallel to the body.
// For a 30-pixel body the stem is 14.85 long and the radius about 14.
void regulator_dome(DrawDC* dc, Pt v1, Pt v2) {
  const double t = GetBrg(v1.x, v1.y, v2.x, v2.y);
  const double g = 0.33 * std::hypot(v2.x - v1.x, v2.y - v1.y);
  const Pt m{(v1.x + v2.x) / 2, (v1.y + v2.y) / 2};
  const Pt top{m.x + 1.5 * g * std::cos(t + 90 * kDeg), m.y - 1.5 * g * std::sin(t + 90 * kDeg)};
  dc->MoveToEx(to_device(m.x), to_device(m.y), nullptr);
  dc->LineTo(to_device(top.x), to_device(top.y));
  const double r = g / 0.707;
  const int32_t l = to_device(top.x - r), tp = to_device(top.y - r), rt = to_device(top.x + r),
                b = to_device(top.y + r);
  // A disc under 5 pixels either way is left out, and the stem stands alone.
  if (rt - l < 5 || b - tp < 5) return;
  dc->Pie(l, tp, rt, b, to_device(top.x + g * std::cos(t)), to_device(top.y - g * std::sin(t)),
          to_device(top.x - g * std::cos(t)), to_device(top.y + g * std::sin(t)));
}

// 0.707 S is half the square's diagonal, so starting there and walking three sides of S centres it
// on c.
void box(DrawDC* dc, Pt c, double S, double A) {
  const Pt p1 = at(c, A + 225 * kDeg, 0.707 * S);
  const Pt p2 = at(p1, A + 90 * kDeg, S);
  const Pt p3 = at(p2, A, S);
  const Pt p4 = at(p3, A - 90 * kDeg, S);
  const DcPoint p[4] = {dev(p1), dev(p2), dev(p3), dev(p4)};
  dc->Polygon(p, 4);
}

}  // namespace

int32_t DrawLegendLine(int16_t style, float spacing, double x1, double y1, double x2, double y2) {
  DrawDC* dc = draw_state().DrawDC;
  if (!dc) return 1;
  // The plain line comes first; styles without decorations add nothing to it. The default MarkView
  // has one pixel a unit and no clipping.
  stroke(dc, {x1, y1}, {x2, y2});
  // Device pixels: the sample line is as long as the legend draws it.
  decorate_line(
      style, spacing, x1, y1, x2, y2, MarkView{},
      [dc](double ax, double ay, double bx, double by) {
        stroke(dc, {ax, ay}, {bx, by});
      },
      [dc](double x, double y, double r) {
        const int32_t l = to_device(x - r), t = to_device(y - r), rt = to_device(x + r), b = to_device(y + r);
        if (rt - l > 2 && b - t > 2) dc->Ellipse(l, t, rt, b);
      });
  return 1;
}

int32_t DrawLegendSymbol(int16_t code, DrawDC* dc, int32_t size, int32_t x, int32_t y, float rotation) {
  if (!dc) return 0;
  const Pt c{static_cast<double>(x), static_cast<double>(y)};
  const double S = size, u = S / 2, A = rotation;
  switch (code) {
    case 2: {
      const int32_t l = to_device(c.x - u), t = to_device(c.y - u), r = to_device(c.x + u),
                    b = to_device(c.y + u);
      if (r - l > 2 && b - t > 2) dc->Ellipse(l, t, r, b);
      break;
    }
    case 3:
      box(dc, c, S, A);
      break;
    case 10:
    case 11: {
      const Pt v1 = at(c, A + 180 * kDeg, u), v2 = at(c, A, u);
      valve_body(dc, v1, v2);
      if (code == 11) regulator_dome(dc, v1, v2);
      break;
    }
    // Two arms go out sideways from c, then both turn back against the rotation, forming an open
    // bracket.
    case 12: {
      const Pt a = at(c, A + 90 * kDeg, u), b = at(c, A - 90 * kDeg, u);
      stroke(dc, c, a);
      stroke(dc, a, at(a, A + 180 * kDeg, u));
      stroke(dc, c, b);
      stroke(dc, b, at(b, A + 180 * kDeg, u));
      break;
    }
    // Here c is the tip, not the centre. At size 50 the shaft is 50 long, the bar crosses at 40,
    // and the triangle's base, 30 wide, at 25.
    case 106: {
      stroke(dc, c, at(c, A, S));
      const Pt b0 = at(at(c, A, 0.8 * S), A + 90 * kDeg, 0.2 * S);
      stroke(dc, b0, at(b0, A - 90 * kDeg, 0.4 * S));
      const Pt e = at(at(c, A, 0.5 * S), A + 90 * kDeg, 0.3 * S);
      const Pt f = at(e, A - 90 * kDeg, 0.6 * S);
      stroke(dc, c, e);
      stroke(dc, e, f);
      stroke(dc, f, c);
      break;
    }
    case 109: {
      box(dc, c, S, A + 180 * kDeg);
      const Pt s0 = at(c, A, 0.3 * S), t = at(s0, A + 180 * kDeg, 0.6 * S);
      stroke(dc, s0, t);
      stroke(dc, at(t, A + 270 * kDeg, 0.25 * S), at(t, A + 90 * kDeg, 0.25 * S));
      break;
    }
    default:
      break;
  }
  return 1;
}

}  // namespace nv::store
