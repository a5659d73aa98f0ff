// Arc pipes (centre, directions, mid-arc point), the isometric view
// transform and its inverse, angles in the isometric view, and inverse
// trigonometric functions that never fail.
#include <cmath>

#include "platform/export.h"
#include "store/draw/draw_vars.h"
#include "store/gis/exports_gis.h"
#include "store/model/exports_records.h"
#include "store/model/records_state.h"

using namespace nv::store;

namespace {

// Works out circular arcs drawn between two nodes and turns plan positions and angles into
// isometric ones and back. The arc functions share arc_ends, which finds the centre from the
// chord, the radius and the included angle; CalcArcMidXY reads a link's records and leaves the
// work to CalcArcGeometry, and GetArc does the same through CalcArcCxy. An arc keeps its shape in
// the vertex record its link names as LastVertex: X holds the radius and Y the angle in radians.
// The isometric functions are plain arithmetic and read no records.
constexpr double kPi = 3.1415926535;
constexpr double kTwoPi = 6.2831855f;
constexpr double kCos30 = 0.8660254f;

struct ArcEnds {
  double cx, cy;
  double start, end;
};

// The centre of an arc of radius r and included angle theta from point 1 to
// point 2, and the directions it runs counter-clockwise between.
ArcEnds arc_ends(int16_t style, double r, double theta, double x1, double y1, double x2, double y2) {
  // The chord and the two radii form an isosceles triangle, so a is its angle at point 1. Turning
  // the chord direction b by a gives d, the direction from point 1 to the centre; the style picks
  // the side. With b = 0 and theta = pi/2, style 1 gives d = -pi/4, and a radius of 1.414 from
  // (0,0) puts the centre at about (1,-1).
  const float a = static_cast<float>((kPi - theta) / 2);
  const float b = static_cast<float>(GetBrg(x1, y1, x2, y2));
  float d = style == 1 ? b - a : b + a;
  if (std::fabs(d) > kTwoPi) {
    d = static_cast<float>(std::fmod(d, kTwoPi));
    if (d < 0) d = static_cast<float>(d + kTwoPi);
  }
  ArcEnds e{};
  e.cx = x1 + r * std::cos(d);
  e.cy = y1 + r * std::sin(d);
  if (style == 1) {
    // Style 1 has its centre on the other side of the chord, so the ends swap to keep the run from
    // start to end counter-clockwise.
    e.start = GetBrg(e.cx, e.cy, x2, y2);
    e.end = GetBrg(e.cx, e.cy, x1, y1);
  } else {
    e.start = GetBrg(e.cx, e.cy, x1, y1);
    e.end = GetBrg(e.cx, e.cy, x2, y2);
  }
  return e;
}

// Index 0 and the count itself are both accepted; an index outside that range gives null, which
// callers must test.
const Ndt* node_at(int32_t i) {
  auto& r = records();
  return (i >= 0 && i <= r.ndt.count) ? r.ndt.at(i) : nullptr;
}

}  // namespace

// Rounding can push a cosine just past 1, say to 1.0000001; the result is then 0 instead of NaN.
NV_EXPORT double CalcACos(double x) { return std::fabs(x) > 1 ? 0 : std::acos(x); }
NV_EXPORT double CalcASin(double x) { return std::fabs(x) > 1 ? 0 : std::asin(x); }

// Each output pointer may be null. On -1 none of them is written.
NV_EXPORT int32_t CalcArcCxy(int16_t style, float radius, float angle, double x1, double y1, float, double x2,
                             double y2, float, double* cx, double* cy, float* start, float* end) {
  if (draw_state().IsoView == 0 && std::fabs(x1 - x2) < 0.001 && std::fabs(y1 - y2) < 0.001) return -1;
  ArcEnds e = arc_ends(style, radius, angle, x1, y1, x2, y2);
  if (cx) *cx = e.cx;
  if (cy) *cy = e.cy;
  if (start) *start = static_cast<float>(e.start);
  if (end) *end = static_cast<float>(e.end);
  return 0;
}

NV_EXPORT int32_t CalcArcGeometry(float z1, float z2, double* center_x, double* center_y, double* radius,
                                  float* start_angle, float* end_angle, float* central_angle, double* mid_x,
                                  double* mid_y, float* mid_z, double x1, double y1, double x2, double y2,
                                  int32_t arc_vertex, int16_t style) {
  const float tol = records().unit_number[3];
  if (draw_state().IsoView != 0 && std::fabs(x1 - x2) < tol && std::fabs(y1 - y2) < tol) return -1;
  const Vtx* v = records().vtx.at(arc_vertex);
  // Without a vertex record the radius and angle are 0, so the centre falls on point 1.
  const double r = v ? v->X : 0;
  const double theta = v ? v->Y : 0;
  ArcEnds e = arc_ends(style, r, theta, x1, y1, x2, y2);
  // An arc that crosses direction 0 has its end below its start and needs a whole turn added: from
  // 5.5 to 0.5 the sweep is about 1.283 and the middle lies at 6.142.
  const double sweep = e.end > e.start ? e.end - e.start : e.end + kTwoPi - e.start;
  const double mid = e.start + sweep / 2;
  double mx = 0, my = 0;
  // The sign of the radius is dropped here only; the radius handed back keeps it.
  GetXY(e.cx, e.cy, mid, std::fabs(r), &mx, &my);
  if (center_x) *center_x = e.cx;
  if (center_y) *center_y = e.cy;
  if (radius) *radius = r;
  if (start_angle) *start_angle = static_cast<float>(e.start);
  if (end_angle) *end_angle = static_cast<float>(e.end);
  if (central_angle) *central_angle = static_cast<float>(theta);
  if (mid_x) *mid_x = mx;
  if (mid_y) *mid_y = my;
  if (mid_z) *mid_z = (z1 + z2) / 2;
  return 0;
}

NV_EXPORT int32_t CalcArcMidXY(int32_t link, double* x, double* y, float* z) {
  auto& r = records();
  const Pdt* p = r.pdt.at(link);
  const PXY* d = r.pxy.at(link);
  // Only line styles 1 and 2 are arcs, and they are also the values that choose the centre's side.
  if (!p || !d || (p->GraphicLineStyle != 1 && p->GraphicLineStyle != 2)) return -1;
  const Ndt* a = node_at(p->FromNode);
  const Ndt* b = node_at(p->ToNode);
  if (!a || !b) return -1;
  CalcArcGeometry(a->Z, b->Z, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, x, y, z, a->X, a->Y, b->X,
                  b->Y, d->LastVertex, p->GraphicLineStyle);
  return 0;
}

NV_EXPORT int32_t GetArc(int32_t link, int32_t* vertex, double* cx, double* cy, float* z, float* start,
                         float* end, float* radius, float* angle, int32_t* degrees) {
  auto& r = records();
  const Pdt* p = r.pdt.at(link);
  const PXY* d = r.pxy.at(link);
  if (!p || !d) return -1;
  const Vtx* v = r.vtx.at(d->LastVertex);
  const float rad = v ? static_cast<float>(v->X) : 0, theta = v ? static_cast<float>(v->Y) : 0;
  if (vertex) *vertex = d->LastVertex;
  if (radius) *radius = rad;
  if (angle) *angle = theta;
  if (z) *z = v ? v->Z : 0;
  const Ndt* a = node_at(p->FromNode);
  const Ndt* b = node_at(p->ToNode);
  if (a && b)
    CalcArcCxy(p->GraphicLineStyle, rad, theta, a->X, a->Y, a->Z, b->X, b->Y, b->Z, cx, cy, start, end);
  // Whole degrees, rounded down: 1 radian is 57.29 degrees and gives 57.
  if (degrees) *degrees = to_i32(std::floor(theta / 0.017453292f));
  return -1;
}

// Both plan axes are drawn 30 degrees from the horizontal and z goes straight up. The plan point
// (10, 4) at z = 1 lands at about (12.12, -2).
NV_EXPORT void CalcIsoXY(double x, double y, float z, double* iso_x, double* iso_y) {
  if (iso_x) *iso_x = (x + y) * kCos30;
  if (iso_y) *iso_y = (y - x) * 0.5 + z;
}

NV_EXPORT void CalcXYIso(double iso_x, double iso_y, float z, double* x, double* y) {
  // iso_x / cos 30 is x + y and twice (iso_y - z) is y - x, so half their sum is y. From (12.12,
  // -2) and z = 1 this is (14 - 6) / 2 = 4, leaving x = 10. The caller must supply z, as the view
  // alone doesn't fix it.
  double py = (iso_x / kCos30 + (iso_y - z) * 2) * 0.5;
  if (y) *y = py;
  if (x) *x = iso_x / kCos30 - py;
}

// A negative result (a negative plan angle) is raised by whole turns, since
// a negative value has no unsigned 16-bit form.
NV_EXPORT uint16_t CalcIsoDeg(float a) {
  // Angles are in tenths of a degree. A plan quadrant becomes 60 or 120 degrees wide in the view,
  // hence the factors 2/3 and 4/3. The first quadrant runs from 3300 to 3900 without wrapping, so
  // 900 gives 3900, the same direction as the 300 where the next one starts.
  double v;
  if (a >= 0 && a <= 900)
    v = a * 0.66666667 + 3300;
  else if (a > 900 && a <= 1800)
    v = (a - 900) * 1.33333333 + 300;
  else if (a > 1800 && a <= 2700)
    v = (a - 1800) * 0.66666667 + 1500;
  else
    v = (a - 2700) * 1.33333333 + 2100;
  int64_t t = to_i64(v);
  if (t < 0) t = t % 3600 + 3600;
  return static_cast<uint16_t>(t);
}

NV_EXPORT float CalcIsoRad(float a) {
  const float half_pi = 1.5707964f;
  // The same four pieces as CalcIsoDeg, in radians. The result isn't brought into one turn: pi/2
  // gives about 6.81, and a negative angle takes the last branch and stays negative.
  double v;
  if (a >= 0 && a <= half_pi)
    v = a * 0.66666667 + 5.759586532;
  else if (a > half_pi && a <= kPi)
    v = (a - half_pi) * 1.333333333 + 0.523598775;
  else if (a > kPi && a <= 4.712389)
    v = (a - kPi) * 0.66666667 + 2.617993878;
  else
    v = (a - 4.712389) * 1.333333333 + 3.665191429;
  return static_cast<float>(v);
}
