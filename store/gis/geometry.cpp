// Unit factors, temperature conversion and the plane and geographic geometry
// the model store uses: drawn link lengths, bearings, web-map latitudes, arcs.
#include <cctype>
#include <cmath>
#include <cstring>

#include "platform/export.h"
#include "store/draw/draw_vars.h"
#include "store/model/exports_records.h"
#include "store/model/records_deps.h"
#include "store/model/records_state.h"

using namespace nv::store;

namespace {

constexpr double kFeetPerMetre = 3.2808399200439453;  // the stored single of 3.28084
constexpr double kPi = 3.1415926535;
constexpr double kTwoPi = 6.2831855;
constexpr double kUndefined = -99999999;

bool starts(const char* s, const char* prefix) { return std::strncmp(s, prefix, std::strlen(prefix)) == 0; }

struct Factor {
  const char* prefix;
  double value;
};

// First matching prefix in table order; `otherwise` when none matches.
double lookup(const char* unit, const Factor* table, size_t n, double otherwise) {
  for (size_t i = 0; i < n; ++i)
    if (starts(unit, table[i].prefix)) return table[i].value;
  return otherwise;
}

template <size_t N>
double lookup(const char* unit, const Factor (&table)[N], double otherwise) {
  return lookup(unit, table, N, otherwise);
}

const double kCubicFeetPerCubicMetre = kFeetPerMetre * kFeetPerMetre * kFeetPerMetre;

const Factor kPressure[] = {
    {"PSI", 1},
    {"KP", 0.145},
    {"MP", 145},
    {"PA", 0.000145},
    {"MB", 0.0145},
    {"MI", 0.0145},
    {"MM-H2", 0.00142094},
    {"MM-HG", 0.019337},
    {"A", 14.7},
    {"B", 14.5},
    {"OSI", 0.0625},
    {"INCHES H2O", 0.036092},
    {"IN-WC", 0.036092},
    {"IN-HG", 0.491154},
    {"INCHES HG", 0.491154},
    {"F", 0.4335},
    {"KG/C", 14.22},
    {"KG/M", 0.001422},
};
const Factor kLength[] = {
    {"F", 1}, {"MI", 5280}, {"M", kFeetPerMetre}, {"C", 0.0328084}, {"I", 0.08333333}, {"K", 3280.83984375},
};
const Factor kDiameter[] = {
    {"I", 1}, {"C", 0.3937}, {"MIL", 0.03937}, {"MM", 0.03937}, {"MIC", 0.00003937}, {"F", 12}, {"M", 39.37},
};
const Factor kVelocity[] = {
    {"F", 1}, {"ME", 3.28084}, {"MPS", 3.28084}, {"M", 1.46667}, {"K", 0.911389},
};
const Factor kFlow[] = {
    {"CFH", 1},
    {"MCFH", 1000},
    {"M^3/H", kCubicFeetPerCubicMetre},
    {"M3H", kCubicFeetPerCubicMetre},
    {"M3/HR", kCubicFeetPerCubicMetre},
    {"MCFD", 41.667},
    {"MMCFD", 41667},
    {"MMCFH", 1000000},
    {"M3/D", 1.47125},
    {"M3D", 1.47125},
    {"MM3/D", 1471.25},
    {"MM3D", 1471.25},
    {"MMM3/D", 1471250},
    {"MMM3D", 1471250},
    {"MM3H", 1000 * kCubicFeetPerCubicMetre},
    {"CFD", 0.041667},
    {"CFM", 60},
    {"LI", 2.1186},
    {"CCF/M", 0.13689254},
    {"MCF/M", 1.3689029},
    {"M3/MO", kCubicFeetPerCubicMetre / 730.512},
};
const Factor kHeatingValue[] = {
    {"BTU/C", 1},
    {"BTU/M", 1 / kCubicFeetPerCubicMetre},
    {"MBTU/C", 1000},
    {"MBTU/M", 1000 / kCubicFeetPerCubicMetre},  // a thousand Btu per cubic metre
    {"JOULES/C", 0.000948},
    {"JOULES/M", 0.0000268495},
    {"KJOULES/C", 0.948},
    {"KJ/C", 0.948},
    {"KJOULE/M", 0.0268495},
    {"KJ/M", 0.0268495},
    {"MJ", 26.86495},
};

double flow_factor(const char* u, double x) {
  if (starts(u, "KW") || starts(u, "KILOW")) return x == 0 ? 0 : 3415.2 / x;
  return lookup(u, kFlow, 1);
}

double viscosity_factor(const char* u) {
  if (starts(u, "LBM")) return 1;
  if (starts(u, "C")) return 0.000672;
  if (starts(u, "M")) return 6.72e-8;
  if (starts(u, "LB-")) return 32.2;
  if (starts(u, "PA")) return 0.672;
  return 1;
}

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
  char u[12] = {0};
  if (unit_name) std::strncpy(u, unit_name, 11);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const char* k = unit_class ? unit_class : "";
  switch (std::toupper(static_cast<unsigned char>(k[0]))) {
    case 'P':
      return lookup(u, kPressure, 1);
    case 'T':
      if (u[0] == 'C') return 1;
      if (u[0] == 'F') return 0;
      if (u[0] == 'K') return 2;
      return 3;
    case 'L':
      return lookup(u, kLength, 1);
    case 'D':
      return lookup(u, kDiameter, 1);
    case 'E':
      if (starts(k, "EN")) return 0;
      return (u[0] == '%' || u[0] == 'P') ? 0.01 : 1;
    case 'V':
      if (starts(k, "VEL")) return lookup(u, kVelocity, 1);
      if (starts(k, "VIS")) return viscosity_factor(u);
      return 0;
    case 'Q':
      return flow_factor(u, x);
    case 'F':
      if (u[0] == 'C') return 1;
      if (u[0] == 'M') return 1000;
      return 0;
    case 'H':
      if (starts(k, "HV")) return lookup(u, kHeatingValue, 1);
      return 0;
    default:
      return 0;
  }
}

// Celsius keeps the constant the solver's copy and the stored results share;
// Kelvin to Rankine is exactly a factor of 1.8.
NV_EXPORT float TempToRankine(float t) {
  switch (temperature_code()) {
    case 0:
      return static_cast<float>(t + 459.67);
    case 1:
      return static_cast<float>((t + 17.78) * 1.8 + 459.67);
    case 2:
      return static_cast<float>(t * 1.8);
    default:
      return t;
  }
}

NV_EXPORT float TempUnitToRankine(const char* unit_letter, float t) {
  char c = unit_letter ? unit_letter[0] : '\0';
  if (c == 'F') return static_cast<float>(t + 459.67);
  if (c == 'K') return static_cast<float>(t * 1.8);
  return t;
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

// The web-map Y with the extents and zoom kept by the drawing state.
NV_EXPORT double CalcGeoY_(double latitude) {
  const auto& s = draw_state();
  return CalcGeoY(latitude, s.GeoLeft, s.GeoTop, s.GeoRight, s.GeoBottom, s.WebMapZoom);
}

// Directions in the isometric view: each quarter turn maps linearly.
NV_EXPORT uint16_t CalcIsoDeg(float angle) {
  const double a = angle;
  double r;
  if (a <= 900)
    r = a * 0.66666667 + 3300;
  else if (a <= 1800)
    r = (a - 900) * 1.33333333 + 300;
  else if (a <= 2700)
    r = (a - 1800) * 0.66666667 + 1500;
  else
    r = (a - 2700) * 1.33333333 + 2100;
  if (!(r > 0)) return 0;
  return static_cast<uint16_t>(r >= 65535 ? 65535 : r);
}

NV_EXPORT float CalcIsoRad(float angle) {
  const double a = angle;
  if (a >= 0 && a <= 1.5707964f) return static_cast<float>(a * 0.66666667 + 5.759586532);
  if (a > 1.5707964f && a <= 3.1415926535)
    return static_cast<float>((a - 1.5707964f) * 1.333333333 + 0.523598775);
  if (a > 3.1415926535 && a <= 4.712389)
    return static_cast<float>((a - 3.1415926535) * 0.66666667 + 2.617993878);
  return static_cast<float>((a - 4.712389) * 1.333333333 + 3.665191429);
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
  if (draw_state().IsoView != 0 && std::fabs(ax - bx) < tol && std::fabs(ay - by) < tol) return -1;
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
