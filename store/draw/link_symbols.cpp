/*
 * Turns a link's two world points into symbols drawn on the current DrawDC, and supplies dash
 * lengths scaled to a pen width. frame_of derives a local frame from the ends: unit vectors along
 * the link and to its right, a span, and the two ends of that span. The symbol functions place
 * their corners in that frame, so a shape turns with its link, and convert them to device points
 * last. DrawLinkGlyph chooses the functions for a link type. Nothing is kept between calls; scale
 * and view height come from the shared draw state, which must be set beforehand.
 */
#include "store/draw/link_symbols.h"

#include <cmath>
#include <vector>

#include "store/draw/draw_vars.h"
#include "store/draw/shapes.h"

namespace nv::store {

// Width 3 gives d = 6 and l = 12, so style 17 yields 12, 6, 1, 6. Width 0 makes the scaled entries
// 0, which make_line_style_pen raises to 1. No capacity is passed in, so dashes must have room for
// the longest pattern.
void MakeDashPattern(int16_t style, int16_t width, int32_t* dashes, int32_t* count) {
  const int32_t w = width, d = 2 * w, l = 4 * w;
  std::vector<int32_t> v;
  switch (style) {
    case 7:
      v = {d, d, 1, d, 1, d, 1, d};
      break;
    case 16:
      v = {l, d};
      break;
    case 17:
      v = {l, d, 1, d};
      break;
    case 18:
      v = {l, d, 1, d, 1, d};
      break;
    case 19:
      v = {l, d, 1, d, 1, d, 1, d};
      break;
    case 20:
      v = {l, d, 1, d, d, d, 1, d};
      break;
    case 22:
      v = {d, d, d, d, 1, d};
      break;
  }
  if (dashes)
    for (size_t i = 0; i < v.size(); ++i) dashes[i] = v[i];
  if (count) *count = static_cast<int32_t>(v.size());
}

namespace {

// The symbol frame of a link: its bearing θ, span S and (centred) ends.
struct Frame {
  float theta;
  double ux, uy, rx, ry;  // along the link; to its right
  double s;
  WorldPt a, b, m;
  // Takes distances in world units, not fractions of the span; negative values go back towards A
  // or to the left. With u = (1, 0) and r = (0, -1), at((10, 10), 3, 2) is (13, 8).
  WorldPt at(const WorldPt& from, double along, double right) const {
    return {from.x + along * ux + right * rx, from.y + along * uy + right * ry};
  }
};

// valve: the span of a positive setting is in tenths of model length units.
Frame frame_of(double ax, double ay, double bx, double by, bool centred, bool valve) {
  Frame f;
  f.theta = bearing_of(ax, ay, bx, by);
  f.ux = std::cos(static_cast<double>(f.theta));
  f.uy = std::sin(static_cast<double>(f.theta));
  const float right = reduce_angle(f.theta - kQuarterTurn);
  f.rx = std::cos(static_cast<double>(right));
  f.ry = std::sin(static_cast<double>(right));
  f.m = {(ax + bx) / 2, (ay + by) / 2};
  f.a = {ax, ay};
  f.b = {bx, by};
  const int32_t v35 = view_setting(35);
  // An uncentred call, or setting 35 at 0, stretches the glyph over the whole link: S is its
  // length and a, b stay the link's own ends.
  if (!centred || v35 == 0) {
    f.s = distance_of(ax, ay, bx, by);
    return f;
  }
  // A positive setting is a fixed size: 25 gives 2.5, times CoordPerLength for a valve. A negative
  // one is a share of the view: -25 gives 0.025 of ViewHeight, so the glyph grows and shrinks with
  // the view.
  if (v35 > 0)
    f.s = v35 * 0.1 * (valve ? draw_state().CoordPerLength : 1.0);
  else
    f.s = -v35 * 0.001 * draw_state().ViewHeight;
  f.a = f.at(f.m, -f.s / 2, 0);
  f.b = f.at(f.m, f.s / 2, 0);
  return f;
}

DcPoint dev(const WorldPt& p) { return WorldToDevicePt(p.x, p.y); }

void polygon(std::initializer_list<WorldPt> pts) {
  std::vector<DcPoint> v;
  for (const WorldPt& p : pts) v.push_back(dev(p));
  draw_state().DrawDC->Polygon(v.data(), static_cast<int32_t>(v.size()));
}

void polyline(std::initializer_list<WorldPt> pts) { world_polyline(pts); }

}  // namespace

void FillValveBodyFlat(int16_t centred, double ax, double ay, double bx, double by) {
  if (!draw_state().DrawDC) return;
  const Frame f = frame_of(ax, ay, bx, by, centred != 0, true);
  const double h = 0.33 * f.s;
  // The corners are given crosswise, so the two long edges meet at the midpoint and the fill is
  // two triangles tip to tip. Listing them in turn around the outline would fill a rectangle.
  polygon({f.at(f.a, 0, -h), f.at(f.b, 0, h), f.at(f.b, 0, -h), f.at(f.a, 0, h)});
}

void DrawRegulatorTopFlat(int16_t stem, int16_t centred, double ax, double ay, double bx, double by) {
  auto* dc = draw_state().DrawDC;
  if (!dc) return;
  const Frame f = frame_of(ax, ay, bx, by, centred != 0, false);
  const double h = 0.33 * f.s;
  WorldPt t = f.b;
  if (stem != 0) {
    // The stem rises from the midpoint to the left of the link, and its tip becomes the centre of
    // the top. Without a stem the top is centred on end B.
    t = f.at(f.m, 0, -1.5 * h);
    polyline({f.m, t});
  }
  const double R = h / 0.707;
  const DcPoint tl = WorldToDevicePt(t.x - R, t.y + R), br = WorldToDevicePt(t.x + R, t.y - R);
  // A top under 5 device units wide or high is left out, though its stem is already drawn. The
  // subtraction is done in 64 bits so that far-apart points cannot overflow.
  if (static_cast<int64_t>(br.x) - tl.x < 5 || static_cast<int64_t>(br.y) - tl.y < 5) return;
  // Pie uses these points only as directions from the centre, so they need not lie on the circle.
  // They point forwards and backwards along the link, which makes the slice a half disc.
  const DcPoint p1 = dev(f.at(t, h, 0)), p2 = dev(f.at(t, -h, 0));
  dc->Pie(tl.x, tl.y, br.x, br.y, p1.x, p1.y, p2.x, p2.y);
}

void DrawRegulatorArrow(double ax, double ay, double bx, double by) {
  if (!draw_state().DrawDC) return;
  const Frame f = frame_of(ax, ay, bx, by, true, false);
  const WorldPt p0 = f.at(f.m, 0, f.s / 2);
  const WorldPt e = f.at(p0, f.s / 2, 0);
  polyline({f.at(p0, -f.s / 2, 0), e});
  // A single barb: 2.8274333 radians is 162 degrees, so it runs back from the tip at 18 degrees to
  // the shaft, on the side facing the link.
  polyline({e, offset(e.x, e.y, 0.4 * f.s, f.theta + 2.8274333f)});
}

void FillCompressorBody(double ax, double ay, double bx, double by) {
  if (!draw_state().DrawDC) return;
  const Frame f = frame_of(ax, ay, bx, by, true, false);
  const double h = f.s / 2, q = f.s / 4;
  // A trapezium, S wide at A and S / 2 wide at B, so it narrows towards the to-node side.
  polygon({f.at(f.a, 0, -h), f.at(f.b, 0, -q), f.at(f.b, 0, q), f.at(f.a, 0, h)});
}

void DrawWellSymbol(double ax, double ay, double bx, double by) {
  if (!draw_state().DrawDC) return;
  // The derrick stands on the other side for links heading up and left.
  const double brg = bearing_of(ax, ay, bx, by);
  // The derrick is built to the left of the heading. At 135 degrees that side points downwards;
  // swapping the ends makes the heading 315 degrees, whose left points up.
  if (brg > kQuarterTurn && brg < kHalfTurn) {
    std::swap(ax, bx);
    std::swap(ay, by);
  }
  const Frame f = frame_of(ax, ay, bx, by, true, false);
  const double s = f.s;
  const WorldPt t1 = f.at(f.a, s / 3, -1.5 * s), t2 = f.at(f.a, 2 * s / 3, -1.5 * s);
  auto along = [](const WorldPt& p, const WorldPt& q, double k) {
    return WorldPt{p.x + (q.x - p.x) * k, p.y + (q.y - p.y) * k};
  };
  // Brace points halfway and five sixths of the way up the two legs. The two polylines below join
  // them crosswise, and the first also draws the legs and the top.
  const WorldPt l3 = along(f.a, t1, 0.5), l5 = along(f.a, t1, 5.0 / 6), r3 = along(f.b, t2, 0.5),
                r5 = along(f.b, t2, 5.0 / 6);
  polyline({f.a, t1, t2, f.b, l3, r5, t1});
  polyline({f.a, r3, l5, t2});
}

void DrawFittingSymbol(int16_t code, double ax, double ay, double bx, double by) {
  auto* dc = draw_state().DrawDC;
  if (!dc) return;
  const Frame f = frame_of(ax, ay, bx, by, true, false);
  const double s = f.s;
  const WorldPt c = f.at(f.m, 0, 0.1 * s);
  // Corners are given in spans: a along the link, b to its right, measured from a point 0.1 S to
  // the right of the midpoint. With S = 10, p(0.5, 0.333) lies 5 ahead and 3.33 to the right of c.
  auto p = [&](double a, double b) { return f.at(c, a * s, b * s); };
  switch (code) {
    case 1000:
      polygon({p(-0.5, 0), p(0.5, 0.667), p(0.5, 0), p(-0.5, 0.667)});
      break;
    case 1001:
      polygon({p(-0.5, 0), p(0.5, 0), p(0.5, 0.333), p(0.167, 0.333), p(0.167, 0.667), p(-0.167, 0.667),
               p(-0.167, 0.333), p(-0.5, 0.333)});
      break;
    case 1002:
      polygon({p(0, 0), p(0.333, 0), p(0.333, 1), p(0, 1), p(0, 0.667), p(-0.333, 0.667), p(-0.333, 0.333),
               p(0, 0.333)});
      break;
    case 1003: {
      // A quarter annulus about O: outer arc, in, inner arc back, closed.
      const WorldPt o = p(-0.5, 1);
      const DcPoint d_o = dev(o);
      const DcPoint s0 = dev(p(-0.5, 0)), s1 = dev(p(0.5, 1)), i0 = dev(p(0, 1)), i1 = dev(p(-0.5, 0.5));
      // The arc from a to b that spans a quarter turn, as seen on the device.
      auto direction = [&](const DcPoint& a, const DcPoint& b) {
        // Device y runs downwards, so a positive cross product means clockwise as seen. Testing
        // the converted points picks the quarter arc rather than the three-quarter one whichever
        // way the link heads.
        const double cross = static_cast<double>(a.x - d_o.x) * (b.y - d_o.y) -
                             static_cast<double>(a.y - d_o.y) * (b.x - d_o.x);
        return cross < 0 ? nv::platform::AD_COUNTERCLOCKWISE : nv::platform::AD_CLOCKWISE;
      };
      const DcPoint out_tl = WorldToDevicePt(o.x - s, o.y + s), out_br = WorldToDevicePt(o.x + s, o.y - s);
      const DcPoint in_tl = WorldToDevicePt(o.x - s / 2, o.y + s / 2),
                    in_br = WorldToDevicePt(o.x + s / 2, o.y - s / 2);
      // The arc direction is state of the caller's context, so it is put back after the path is
      // drawn.
      const int32_t previous = dc->GetArcDirection();
      dc->BeginPath();
      dc->MoveToEx(s0.x, s0.y, nullptr);
      dc->SetArcDirection(direction(s0, s1));
      dc->ArcTo(out_tl.x, out_tl.y, out_br.x, out_br.y, s0.x, s0.y, s1.x, s1.y);
      dc->LineTo(i0.x, i0.y);
      // The inner arc runs back the other way, so the direction must be set again before ArcTo.
      dc->SetArcDirection(direction(i0, i1));
      dc->ArcTo(in_tl.x, in_tl.y, in_br.x, in_br.y, i0.x, i0.y, i1.x, i1.y);
      dc->LineTo(s0.x, s0.y);
      dc->CloseFigure();
      dc->EndPath();
      dc->StrokeAndFillPath();
      dc->SetArcDirection(previous);
      break;
    }
    case 1004:
      polygon({p(-0.5, 0), p(-0.167, 0), p(0.167, 0.167), p(0.5, 0.167), p(0.5, 0.5), p(0.167, 0.5),
               p(-0.167, 0.667), p(-0.5, 0.667)});
      break;
    case 1005: {
      const double h = 0.33 * s;
      // Uses the frame's ends rather than p(), so this symbol sits on the link itself: a bar
      // across each end and one diagonal between them.
      polyline({f.at(f.a, 0, h), f.at(f.a, 0, -h), f.at(f.b, 0, h), f.at(f.b, 0, -h)});
      break;
    }
  }
}

double link_glyph_span(int16_t type, double ax, double ay, double bx, double by) {
  // Valve bodies (regulators and valves) measure a positive setting in
  // model lengths, the other glyphs in world units.
  return frame_of(ax, ay, bx, by, true, type == 1 || type == 3).s;
}

void DrawLinkGlyph(int16_t type, int32_t code, double ax, double ay, double bx, double by) {
  switch (type) {
    case 1:
      FillValveBodyFlat(1, ax, ay, bx, by);
      // Drawn after the body, whose fill would otherwise cover the lower part of the stem.
      DrawRegulatorTopFlat(1, 1, ax, ay, bx, by);
      DrawRegulatorArrow(ax, ay, bx, by);
      break;
    case 2:
      FillCompressorBody(ax, ay, bx, by);
      break;
    case 3:
      if (code == 9)
        DrawFittingSymbol(1005, ax, ay, bx, by);
      else
        FillValveBodyFlat(1, ax, ay, bx, by);
      break;
    case 4:
      DrawWellSymbol(ax, ay, bx, by);
      break;
    case 5:
      DrawFittingSymbol(static_cast<int16_t>(code), ax, ay, bx, by);
      break;
    default:
      break;
  }
}

}  // namespace nv::store
