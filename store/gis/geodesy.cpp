// Distances on the spherical earth and the web-map (spherical Mercator)
// vertical axis that a map background under the model needs.
#include <algorithm>
#include <cmath>

#include "platform/export.h"
#include "store/draw/draw_vars.h"
#include "store/gis/exports_gis.h"
#include "store/model/exports_records.h"

using nv::store::draw_state;

namespace {

constexpr double kPi = 3.1415926535;
constexpr double kQuarterPi = 0.785398163375;
constexpr double kSphere = 6371009;  // metres
// A float literal widened to double, so not exactly kPi / 180; CalcLatLonDist and CalcDistLatLon
// share it and so stay inverses of each other.
constexpr double kDegree = 0.017453292f;
constexpr double kUndefined = -99999999;

double feet_per_metre() { return CalcUnitFactor("LUS", "METRES", 0); }

// ln tan(pi/4 + lat/2) of a latitude in degrees; false beyond a pole.
bool mercator_log(double lat, double& out) {
  double t = std::tan(kQuarterPi + lat * kPi / 360);
  // Negated so that a NaN latitude is refused as well; out is then left unset.
  if (!(t > 0)) return false;
  out = std::log(t);
  return true;
}

// Only a view of no width or no height is refused; the edges may come in either order.
bool usable_view(double x1, double y1, double x2, double y2) { return x1 != x2 && y1 != y2; }

}  // namespace

NV_EXPORT double CalcGreatCircleDist(double x1, double y1, double x2, double y2, float z1, float z2) {
  double lat1 = y1 * kDegree, lat2 = y2 * kDegree;
  double s1 = std::sin(std::fabs(y1 - y2) * kDegree / 2), s2 = std::sin(std::fabs(x1 - x2) * kDegree / 2);
  // Haversine term, with x as longitude and y as latitude; the clamp keeps rounding from taking it
  // outside what sqrt and asin accept.
  double h = std::clamp(s1 * s1 + std::cos(lat1) * std::cos(lat2) * s2 * s2, 0.0, 1.0);
  return 2 * std::asin(std::sqrt(h)) * (kSphere + (static_cast<double>(z1) + z2) / 2) * feet_per_metre();
}

NV_EXPORT double CalcLatLonDist(double distance, float h) {
  return distance / (feet_per_metre() * kSphere + h) / kDegree;
}

NV_EXPORT double CalcDistLatLon(double angle, float h) {
  return (feet_per_metre() * kSphere + h) * angle * kDegree;
}

// The view's middle latitude maps to itself and others move away from it by their Mercator
// difference in degrees: in a view from -10 to 10, latitude 60 gives about 75.46. The last
// argument is ignored.
NV_EXPORT double CalcGeoY(double lat, double x1, double y1, double x2, double y2, int16_t) {
  double ym = (y1 + y2) / 2, lm, l;
  if (!usable_view(x1, y1, x2, y2) || !mercator_log(ym, lm) || !mercator_log(lat, l)) return kUndefined;
  return ym + (l - lm) * 180 / kPi;
}

// Inverse of CalcGeoY for the same view: there 75.46 gives back about 60.
NV_EXPORT double CalcLatFromPictY(double y, double x1, double y1, double x2, double y2, int16_t) {
  double ym = (y1 + y2) / 2, lm;
  if (!usable_view(x1, y1, x2, y2) || !mercator_log(ym, lm)) return kUndefined;
  return (std::atan(std::exp(lm + (y - ym) * kPi / 180)) - kQuarterPi) * 2 * 180 / kPi;
}

NV_EXPORT double CalcGeoY_(double lat) {
  const auto& s = draw_state();
  return CalcGeoY(lat, s.GeoLeft, s.GeoTop, s.GeoRight, s.GeoBottom, s.WebMapZoom);
}

// Stores nothing: 1 says the current view suits CalcGeoY_, -1 that it would return kUndefined for
// every latitude.
NV_EXPORT int32_t SetGeoYVars() {
  const auto& s = draw_state();
  double lm;
  if (!usable_view(s.GeoLeft, s.GeoTop, s.GeoRight, s.GeoBottom)) return -1;
  return mercator_log((s.GeoTop + s.GeoBottom) / 2, lm) ? 1 : -1;
}
