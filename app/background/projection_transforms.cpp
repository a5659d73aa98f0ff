/*
 * Turns a projection record into an object that converts one point at a time in place. The factory
 * picks the series by kind, and the object's constructor reduces the record to radians and metres
 * once, so later changes to the record do not reach it. The direction is fixed at construction
 * too; apply only reads the stored constants and hands them to the forward or reverse routine.
 */
#include "background/projection_transforms.h"

#include <cmath>

#include "store/nv10gdi.h"

namespace nv::background {
namespace {

// The constants of a projection record, in radians and metres; the
// converters hand back plane units (u per metre).
struct Constants {
  double a = 0, f = 0, e2 = 0, e = 0, k = 0, u = 0;
  double fe = 0, fn = 0, lambda0 = 0, phi0 = 0, phi1 = 0, phi2 = 0, k0 = 0;
  explicit Constants(const Projection_Params& p) {
    a = p[Semi_Major_Axis].value;
    // The record holds the inverse, so 298.25 becomes about 0.00335; e2 and e follow from f and
    // need it set first.
    f = 1 / p[Inverse_Flattening].value;
    e2 = 2 * f - f * f;
    e = std::sqrt(e2);
    k = p[Angular_Unit].value;
    const double lf = p[Linear_Unit].value;
    u = 1 / lf;
    // False offsets are stored in plane units: 500000 with a unit of 0.3048 becomes 152400 metres,
    // while u becomes about 3.2808.
    fe = p[False_Easting].value * lf;
    fn = p[False_Northing].value * lf;
    lambda0 = p[Central_Meridian].value * k;
    phi0 = p[Latitude_Of_Origin].value * k;
    phi1 = p[Southern_Parallel].value * k;
    phi2 = p[Northern_Parallel].value * k;
    k0 = p[Scale_Factor].value;
  }
};

struct Lambert : PointTransform {
  Constants c;
  bool reverse;
  double n = 0, af = 0, rho0 = 0;
  Lambert(const Projection_Params& p, bool rev) : c(p), reverse(rev) {
    LambertCoeffs(&n, &af, &rho0, c.phi1, c.phi2, c.phi0, c.a, c.e, c.e2);
  }
  void apply(double& x, double& y) const override {
    double ox = 0, oy = 0;
    if (reverse)
      CalcLambertReverse(&ox, &oy, x, y, n, af, rho0, c.e, c.e2, c.lambda0, c.fn, c.fe, c.a, c.k, c.u);
    else
      CalcLambert(x, y, &ox, &oy, n, af, rho0, c.e, c.lambda0, c.fn, c.fe, c.a, c.k, c.u);
    // Results go through ox and oy so that x and y are replaced only after both have been computed
    // from the original pair.
    x = ox, y = oy;
  }
};

struct Mercator : PointTransform {
  Constants c;
  bool reverse;
  double c0 = 0, c2 = 0, c4 = 0, c6 = 0, d0 = 0, d2 = 0, d4 = 0, d6 = 0, m0 = 0, g = 0;
  Mercator(const Projection_Params& p, bool rev) : c(p), reverse(rev) {
    MercatorCoeffs(&c0, &c2, &c4, &c6, &d0, &d2, &d4, &d6, &m0, &g, c.k0, c.phi0, c.a, c.f);
  }
  void apply(double& x, double& y) const override {
    double ox = 0, oy = 0;
    if (reverse)
      CalcMercatorReverse(&ox, &oy, x, y, c.lambda0, c.fe, c.phi0, c.fn, c.k0, g, d0, d2, d4, d6, m0, c.a,
                          c.e2, c.k, c.u);
    else
      CalcMercator(x, y, &ox, &oy, c.lambda0, c.fe, c.phi0, c.fn, c.k0, g, c0, c2, c4, c6, m0, c.a, c.e2, c.k,
                   c.u);
    x = ox, y = oy;
  }
};

struct MercatorUK : PointTransform {
  Constants c;
  bool reverse;
  MercatorUK(const Projection_Params& p, bool rev) : c(p), reverse(rev) {}
  void apply(double& x, double& y) const override {
    double ox = 0, oy = 0;
    if (reverse)
      CalcMercatorUKReverse(&ox, &oy, x, y, c.lambda0, c.fe, c.phi0, c.fn, c.k0, c.a, c.f, c.k, c.u);
    else
      CalcMercatorUK(x, y, &ox, &oy, c.lambda0, c.fe, c.phi0, c.fn, c.k0, c.a, c.f, c.k, c.u);
    x = ox, y = oy;
  }
};

}  // namespace

// Every kind other than 1 and 2, including 0 and negative values, gets the British series, never a
// null pointer.
std::unique_ptr<PointTransform> make_transform(const Projection_Params& p, int16_t kind, bool reverse) {
  if (kind == 1) return std::make_unique<Lambert>(p, reverse);
  if (kind == 2) return std::make_unique<Mercator>(p, reverse);
  return std::make_unique<MercatorUK>(p, reverse);
}

}  // namespace nv::background
