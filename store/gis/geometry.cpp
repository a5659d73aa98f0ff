// The store's unit and temperature exports and the plane and geographic
// geometry it uses: drawn link lengths, bearings, web-map latitudes, arcs.
#include <cctype>
#include <cmath>
#include <cstring>

#include "platform/export.h"
#include "store/draw/draw_vars.h"
#include "store/gis/unit_conversion.h"
#include "store/model/exports_records.h"
#include "store/model/records_deps.h"
#include "store/model/records_state.h"

using namespace nv::store;

namespace {

using nv::units::kFeetPerMetre;
constexpr double kPi = 3.1415926535;
constexpr double kTwoPi = 6.2831855;
constexpr double kUndefined = -99999999;

// Haversine distance in feet on the mean sphere raised by the mean height.
double great_circle(double lon1, double lat1, double lon2, double lat2, float z1, float z2) {
  const double k = 0.017453292;
  double dlat = (lat2 - lat1) * k, dlon = (lon2 - lon1) * k;
  double s = std::sin(dlat / 2) * std::sin(dlat / 2) +
             std::cos(lat1 * k) * std::cos(lat2 * k) * std::sin(dlon / 2) * std::sin(dlon / 2);
  s = std::min(1.0, std::max(0.0, s));
  double metres = 2 * std::asin(std::sqrt(s)) * (6371009.0 + (static_cast<double>(z1) + z2) / 2);
  return metres * kFeetPerMetre;
}

struct P3 {
  double x, y;
  float z;
};

double segment(const P3& a, const P3& b, bool geographic) {
  if (geographic) return great_circle(a.x, a.y, b.x, b.y, a.z, b.z);
  double dx = b.x - a.x, dy = b.y - a.y, dz = static_cast<double>(b.z) - a.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

NV_EXPORT double CalcUnitFactor(const char* unit_class, const char* unit_name, float x) {
  return nv::units::unit_factor(unit_class, unit_name, x);
}

NV_EXPORT float TempToRankine(float t) { return nv::units::temp_to_rankine(temperature_code(), t); }

NV_EXPORT float TempUnitToRankine(const char* unit_letter, float t) {
  return nv::units::temp_unit_to_rankine(unit_letter, t);
}

NV_EXPORT float CalcPipeLength(int32_t link, int16_t three_d) {
  auto& r = records();
  const Pdt* p = r.pdt.at(link);
  const PXY* d = r.pxy.at(link);
  if (!p) return 0;
  const float factor = r.unit_number[2];
  const bool geographic = factor < 0;
  auto node = [&](int32_t i) {
    const Ndt* n = (i >= 0 && i <= r.ndt.count) ? r.ndt.at(i) : nullptr;
    return n ? P3{n->X, n->Y, three_d ? n->Z : 0.0f} : P3{0, 0, 0};
  };
  auto vertex = [&](int32_t i) {
    const Vtx* v = r.vtx.at(i);
    return v ? P3{v->X, v->Y, three_d ? v->Z : 0.0f} : P3{0, 0, 0};
  };
  double sum = 0;
  switch (p->GraphicLineStyle) {
    case 0:
      sum = segment(node(p->FromNode), node(p->ToNode), geographic);
      break;
    case 1:
    case 2: {
      const Vtx* v = d ? r.vtx.at(d->LastVertex) : nullptr;
      if (!v) return 0;
      double radius = v->X, angle = std::fabs(v->Y);
      if (geographic) {
        // A radius in degrees: that many degrees of latitude from the From node.
        P3 a = node(p->FromNode);
        radius = great_circle(a.x, a.y, a.x, a.y + v->X, 0, 0);
      }
      sum = std::fabs(radius) * angle;
      break;
    }
    case 4: {
      if (!d) return 0;
      P3 a = node(p->FromNode);
      // A run out of the array's bounds is measured as far as it exists.
      int32_t last = std::min(d->LastVertex, r.vtx.slots - 1);
      for (int32_t i = std::max(d->FirstVertex, 1); i <= last; ++i) {
        P3 b = vertex(i);
        sum += segment(a, b, geographic);
        a = b;
      }
      sum += segment(a, node(p->ToNode), geographic);
      break;
    }
    default:
      return 0;
  }
  if (factor > 0) sum *= factor;
  return static_cast<float>(sum);
}

NV_EXPORT double GetBrg(double x1, double y1, double x2, double y2) {
  double dx = x2 - x1, dy = y2 - y1;
  if (dx == 0 && dy == 0) return 0;
  if (dy == 0) return dx > 0 ? 0 : 3.1415926535;
  if (dx == 0) return dy > 0 ? 1.57079632675 : 4.71238898025;
  double a = std::atan(std::fabs(dy / dx));
  if (dx > 0 && dy > 0) return a;
  if (dx < 0 && dy > 0) return kPi - a;
  if (dx < 0 && dy < 0) return kPi + a;
  return kTwoPi - a;
}

namespace {
double mercator(double lat_deg) { return std::tan(kPi / 4 + lat_deg * kPi / 180 / 2); }
}  // namespace

NV_EXPORT double CalcGeoY(double latitude, double, double top_y, double, double bottom_y, int16_t) {
  double m = (top_y + bottom_y) / 2;
  double tm = mercator(m), tp = mercator(latitude);
  if (!(tm > 0) || !(tp > 0)) return kUndefined;
  return m + (std::log(tp) - std::log(tm)) * 180 / kPi;
}

NV_EXPORT double CalcLatFromPictY(double pict_y, double, double top_y, double, double bottom_y, int16_t) {
  double m = (top_y + bottom_y) / 2;
  double tm = mercator(m);
  if (!(tm > 0)) return kUndefined;
  double s = (pict_y - m) * kPi / 180 + std::log(tm);
  return (2 * (std::atan(std::exp(s)) - kPi / 4)) * 180 / kPi;
}

NV_EXPORT int32_t CalcArcGeometry(float height_a, float height_b, double* center_x, double* center_y,
                                  double* radius, float* start_angle, float* end_angle, float* central_angle,
                                  double* mid_x, double* mid_y, float* mid_height, double ax, double ay,
                                  double bx, double by, int32_t arc_vertex, int16_t style) {
  const float tol = records().unit_number[3];
  if (draw_state().isometric != 0 && std::fabs(ax - bx) < tol && std::fabs(ay - by) < tol) return -1;
  const Vtx* v = records().vtx.at(arc_vertex);
  const double r = v ? v->X : 0;
  const double w = v ? v->Y : 0;
  const double g = GetBrg(ax, ay, bx, by);
  const double h = (kPi - w) / 2;
  double a = style == 2 ? g + h : g - h;
  if (a >= kTwoPi || a <= -kTwoPi) a = std::fmod(a, 2 * M_PI);
  if (a < 0) a += 2 * M_PI;
  const double cx = ax + r * std::cos(a), cy = ay + r * std::sin(a);
  double sa = style == 2 ? GetBrg(cx, cy, ax, ay) : GetBrg(cx, cy, bx, by);
  double ea = style == 2 ? GetBrg(cx, cy, bx, by) : GetBrg(cx, cy, ax, ay);
  double sweep = ea - sa;
  if (sweep < 0) sweep += 2 * M_PI;
  const double ma = sa + sweep / 2;
  if (center_x) *center_x = cx;
  if (center_y) *center_y = cy;
  if (radius) *radius = r;
  if (start_angle) *start_angle = static_cast<float>(sa);
  if (end_angle) *end_angle = static_cast<float>(ea);
  if (central_angle) *central_angle = static_cast<float>(sweep);
  if (mid_x) *mid_x = cx + std::fabs(r) * std::cos(ma);
  if (mid_y) *mid_y = cy + std::fabs(r) * std::sin(ma);
  if (mid_height) *mid_height = (height_a + height_b) / 2;
  return 0;
}
