/*
 * Computes points from centres, angles and sizes in world units and draws them as polylines,
 * polygons and pies on the DC held in the shared draw_state(). The point helpers offset and
 * symbol_point feed the shapes, which convert to device pixels as the last step. The Draw and Fill
 * functions return at once when there is no DC, and they leave the choice of pen and brush to the
 * caller. ProjMode decides the path: mode 1 projects ground points at their elevation, and DrawArc
 * also treats mode 2 on request.
 */
#include "store/draw/shapes.h"

#include <array>
#include <cmath>

#include "platform/arc_chords.h"
#include "store/draw/draw_vars.h"
#include "store/model/exports_records.h"

namespace nv::store {
namespace {

nv::platform::DrawDC* dc() { return draw_state().DrawDC; }

bool iso() { return draw_state().ProjMode == 1; }

// A ground point at elevation z, projected in the isometric view only.
DcPoint iso_device(double x, double y, float z) {
  // project_point changes x and y in place, so it must run before the conversion to pixels; in the
  // other modes z has no effect.
  if (iso()) project_point(x, y, z, GeoY::kNone);
  return WorldToDevicePt(x, y);
}

DcPoint dev(const WorldPt& p) { return WorldToDevicePt(p.x, p.y); }

// The chords of one turn at one degree, and one more for the end point.
constexpr int kMaxChords = 360;

}  // namespace

WorldPt offset(double x, double y, double d, float theta) {
  theta = reduce_angle(theta);
  return {x + d * std::cos(static_cast<double>(theta)), y + d * std::sin(static_cast<double>(theta))};
}

// At A = 0 the point (a, b) is (x + a, y + b); at a quarter turn the forward axis points up and
// the left axis towards negative x, giving (x - b, y + a).
WorldPt symbol_point(double x, double y, float A, double a, double b) {
  A = reduce_angle(A);
  const float left = reduce_angle(A + kQuarterTurn);
  return {x + a * std::cos(static_cast<double>(A)) + b * std::cos(static_cast<double>(left)),
          y + a * std::sin(static_cast<double>(A)) + b * std::sin(static_cast<double>(left))};
}

float distance_of(double x1, double y1, double x2, double y2) {
  return static_cast<float>(std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1)));
}

float bearing_of(double x1, double y1, double x2, double y2) {
  return static_cast<float>(GetBrg(x1, y1, x2, y2));
}

// The arc runs counter-clockwise from start to end as chords, without a fill. A nonzero test skips
// it when both end points are outside the view, whatever lies between them; a nonzero project
// applies the projection of the current mode.
void DrawArc(float z, float radius, float start, float end, int16_t test, double x, double y,
             int16_t project) {
  auto* d = dc();
  if (!d) return;
  const auto& s = draw_state();
  // In mode 2 only the centre's y is converted; the radius is used as given.
  double cy = y;
  if (project != 0 && s.ProjMode == 2)
    cy = CalcGeoY(y, s.ViewLeft, s.ViewTop, s.ViewRight, s.ViewBottom, s.WebMapZoom);
  // A point of the arc at angle a, projected as the call asks.
  auto at = [&](float a) {
    WorldPt p = offset(x, cy, radius, a);
    if (project != 0 && s.ProjMode == 1) project_point(p.x, p.y, z, GeoY::kNone);
    return p;
  };
  const WorldPt ps = at(start), pe = at(end);
  if (test != 0 && PointOutsideView(ps.x, ps.y) && PointOutsideView(pe.x, pe.y)) return;
  float step = kOneDegree;
  // One degree is the finest step. When a degree is shorter than a pixel, the step grows to about
  // one pixel of arc: with a radius of 10 and 1 unit per pixel it is 0.1 radian.
  if (s.LengthPerPixel > radius * 0.01745329238f) step = s.LengthPerPixel / radius;
  // A start beyond the end means the arc passes through angle 0: from 270 to 90 degrees the sweep
  // is 90 + (360 - 270) = 180.
  const float sweep = start > end ? end + (kFullTurn - start) : end - start;
  const int32_t n = nv::platform::arc_chords(sweep, step);
  DeviceLine line(d);
  line.move_world(ps.x, ps.y);
  float a = start;
  for (int i = 1; i < n; ++i) {
    a += step;
    const WorldPt p = at(a);
    line.line_world(p.x, p.y);
  }
  // The end point is drawn from its own angle, so rounding gathered in a cannot leave the arc
  // short of it.
  line.line_world(pe.x, pe.y);
}

// Fills the area between the arc and the straight chord joining its ends, since Polygon closes the
// outline itself.
void FillIsoArc(float z, float radius, float start, float end, double x, double y) {
  auto* d = dc();
  if (!d) return;
  // The start, at most 359 points between and the end make 361, so the cap on n below keeps the
  // writes inside the array.
  std::array<DcPoint, kMaxChords + 2> v;
  int count = 0;
  v[count++] = RotatedPoint(z, start, radius, 1, x, y);
  const float sweep = start > end ? end + (kFullTurn - start) : end - start;
  const int32_t n = std::min(nv::platform::arc_chords(sweep, 0.01745329238f), kMaxChords);
  for (int i = 1; i < n; ++i)
    v[count++] = RotatedPoint(z, start + static_cast<float>(i) * kOneDegree, radius, 1, x, y);
  v[count++] = RotatedPoint(z, end, radius, 1, x, y);
  d->Polygon(v.data(), count);
}

namespace {
// Starts half a diagonal from the centre, at 225 degrees from the angle, and walks three sides
// clockwise. For size 2 and angle 0 the corners are about (-1, -1), (-1, 1), (1, 1) and (1, -1).
std::array<WorldPt, 4> box_corners(float size, float angle, double x, double y) {
  const WorldPt p0 = offset(x, y, 0.707 * size, angle + 3.926990816875f);
  const WorldPt p1 = offset(p0.x, p0.y, size, angle + kQuarterTurn);
  const WorldPt p2 = offset(p1.x, p1.y, size, angle);
  const WorldPt p3 = offset(p2.x, p2.y, size, angle - kQuarterTurn);
  return {p0, p1, p2, p3};
}
}  // namespace

void FillBox(float size, float angle, double x, double y) {
  auto* d = dc();
  if (!d) return;
  const auto c = box_corners(size, angle, x, y);
  const DcPoint pts[4] = {dev(c[0]), dev(c[1]), dev(c[2]), dev(c[3])};
  d->Polygon(pts, 4);
}

void DrawBoxOutline(float size, float angle, double x, double y) {
  auto* d = dc();
  if (!d) return;
  const auto c = box_corners(size, angle, x, y);
  DeviceLine line(d);
  line.move_world(c[0].x, c[0].y);
  // The closing 0 returns to the first corner; being a polyline, the outline leaves the inside
  // untouched.
  for (int i : {1, 2, 3, 0}) line.line_world(c[i].x, c[i].y);
}

// At angle 0 the three strokes form an upright letter F, 0.6 of the size high and 0.3 wide, with
// its stem behind the centre.
void DrawMeterMark(float size, float angle, double x, double y) {
  auto* d = dc();
  if (!d) return;
  const double s = size;
  auto p = [&](double a, double b) { return symbol_point(x, y, angle, a * s, b * s); };
  DeviceLine line(d);
  auto stroke = [&](std::initializer_list<WorldPt> pts) {
    bool first = true;
    for (const WorldPt& q : pts) {
      if (first)
        line.move_world(q.x, q.y);
      else
        line.line_world(q.x, q.y);
      first = false;
    }
  };
  stroke({p(-0.15, 0), p(0.15, 0)});
  stroke({p(-0.15, 0), p(-0.15, -0.3)});
  stroke({p(-0.15, 0), p(-0.15, 0.3), p(0.15, 0.3)});
}

void FillValveBody(float z, double x1, double y1, double x2, double y2) {
  auto* d = dc();
  if (!d) return;
  const float b = bearing_of(x1, y1, x2, y2);
  const float r = 0.33f * distance_of(x1, y1, x2, y2);
  // The corners are taken crosswise, left of one end and then right of the other, so the sides
  // cross midway and form two triangles. Taken in turn around the ends they would give a
  // rectangle.
  const DcPoint pts[4] = {
      RotatedPoint(z, b + kQuarterTurn, r, 0, x1, y1), RotatedPoint(z, b - kQuarterTurn, r, 0, x2, y2),
      RotatedPoint(z, b + kQuarterTurn, r, 0, x2, y2), RotatedPoint(z, b - kQuarterTurn, r, 0, x1, y1)};
  d->Polygon(pts, 4);
}

void DrawRegulatorTop(float z, int16_t stem, double x1, double y1, double x2, double y2) {
  auto* d = dc();
  if (!d) return;
  const float b = bearing_of(x1, y1, x2, y2);
  const float b90 = b + kQuarterTurn;
  const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
  const float r = 0.33f * distance_of(x1, y1, x2, y2);
  // The dome's centre lies to the left of the direction from the first point to the second. For a
  // length of 100, r is 33, the stem 49.5 and k about 46.7.
  const float s = 1.5f * r;
  const float k = r / 0.707f;
  const DcPoint m = iso_device(mx, my, z);
  d->MoveToEx(m.x, m.y, nullptr);
  const WorldPt dw = offset(mx, my, s, b90);
  const DcPoint dp = iso_device(dw.x, dw.y, z);
  // Without a stem the pen still moves to the dome's centre, because the isometric branch draws
  // its first line from there.
  if (stem != 0)
    d->LineTo(dp.x, dp.y);
  else
    d->MoveToEx(dp.x, dp.y, nullptr);
  DcPoint e1, e2;
  RotatedPointOut(z, b, r, &e1.x, &e1.y, dw.x, dw.y);
  RotatedPointOut(z, b + kHalfTurn, r, &e2.x, &e2.y, dw.x, dw.y);
  // Pie can only cut an upright ellipse, so the projected half circle is built from chords
  // instead.
  if (iso()) {
    d->LineTo(e1.x, e1.y);
    d->MoveToEx(dp.x, dp.y, nullptr);
    d->LineTo(e2.x, e2.y);
    FillIsoArc(z, r, b, b + kHalfTurn, dw.x, dw.y);
    return;
  }
  const DcPoint tl = WorldToDevicePt(dw.x - k, dw.y + k), br = WorldToDevicePt(dw.x + k, dw.y - k);
  // A dome under five pixels is left out.
  if (static_cast<int64_t>(br.x) - tl.x < 5 || static_cast<int64_t>(br.y) - tl.y < 5) return;
  d->Pie(tl.x, tl.y, br.x, br.y, e1.x, e1.y, e2.x, e2.y);
}

void DrawArrowHead(float z, double x1, double y1, double x2, double y2) {
  auto* d = dc();
  if (!d) return;
  const float b = bearing_of(x1, y1, x2, y2);
  const float l = distance_of(x1, y1, x2, y2);
  // The head is never longer than the line it sits on: a setting of 5 on a line of 3 gives 3. Its
  // sides open 9 degrees either way from the tip at (x1, y1).
  const float len = draw_state().ArrowHeadLength >= l ? l : draw_state().ArrowHeadLength;
  const DcPoint pts[3] = {iso_device(x1, y1, z), RotatedPoint(z, b + 0.15707964f, len, 0, x1, y1),
                          RotatedPoint(z, b - 0.15707964f, len, 0, x1, y1)};
  d->Polygon(pts, 3);
}

// Unlike DrawArrowHead it applies no elevation, and it draws nothing when the tip is outside the
// view.
void DrawArrowHeadFlat(double x1, double y1, double x2, double y2) {
  auto* d = dc();
  if (!d || PointOutsideView(x1, y1)) return;
  const float b = bearing_of(x1, y1, x2, y2);
  const float l = distance_of(x1, y1, x2, y2);
  const float len = draw_state().ArrowHeadLength >= l ? l : draw_state().ArrowHeadLength;
  const DcPoint pts[3] = {WorldToDevicePt(x1, y1), RotatedPointFlat(b + 0.15707964f, len, x1, y1),
                          RotatedPointFlat(b - 0.15707964f, len, x1, y1)};
  d->Polygon(pts, 3);
}

void world_polyline(std::initializer_list<WorldPt> pts) {
  DeviceLine line(draw_state().DrawDC);
  bool first = true;
  for (const WorldPt& p : pts) {
    if (first)
      line.move_world(p.x, p.y);
    else
      line.line_world(p.x, p.y);
    first = false;
  }
}

}  // namespace nv::store
