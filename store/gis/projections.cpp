// Map projections between latitude and longitude and grid coordinates:
// Lambert conformal conic with two standard parallels, transverse Mercator
// (Redfearn's series) and the national grid's transverse Mercator with its
// own meridian arc. The caller passes every parameter on every call.
#include <cmath>

#include "platform/export.h"
#include "store/gis/exports_gis.h"

namespace {

// psi(s) = -ln t of the Lambert projection, for a sine of latitude s.
inline double psi(double s, double e) {
  // Works out to atanh(s) - e * atanh(e * s): 0 at the equator, odd in s and infinite at s = 1,
  // which brings a northern cone's radius af / exp(n * psi) down to 0 at the north pole.
  return 0.5 * (std::log((1 + s) / (1 - s)) - e * std::log((1 + e * s) / (1 - e * s)));
}

// The national grid's meridian arc from phi0 to phi.
inline double uk_meridian(double phi, double phi0, double b, double f0, double n) {
  // Working from the difference and the sum of the latitudes measures the arc from phi0 itself: at
  // phi = phi0 every term is 0, so no origin arc is subtracted afterwards.
  const double n2 = n * n, n3 = n2 * n, d = phi - phi0, s = phi + phi0;
  return b * f0 *
         ((1 + n + 1.25 * n2 + 1.25 * n3) * d - (3 * n + 3 * n2 + 21.0 / 8 * n3) * std::sin(d) * std::cos(s) +
          (15.0 / 8 * n2 + 15.0 / 8 * n3) * std::sin(2 * d) * std::cos(2 * s) -
          35.0 / 24 * n3 * std::sin(3 * d) * std::cos(3 * s));
}

// A series in sin 2phi to sin 8phi, regrouped in powers of cos² phi so that one sine and one
// cosine serve. With the c coefficients it turns a latitude into meridian distance over g; with
// the d coefficients it turns that angle back into a latitude.
inline double tm_series(double phi, double c0, double c2, double c4, double c6) {
  const double c = std::cos(phi), c2p = c * c;
  return phi + std::sin(phi) * c * (c0 + c2p * (c2 + c2p * (c4 + c2p * c6)));
}

}  // namespace

// Computes the cone constants that CalcLambert and CalcLambertReverse take. Latitudes are in
// radians, as no k is applied here. The parallels must differ and must not mirror each other about
// the equator: n would be 0 / 0 or 0, and f divides by it. A null output is skipped.
NV_EXPORT void LambertCoeffs(double* n, double* af, double* rho0, double phi1, double phi2, double phi0,
                             double a, double e, double e2) {
  const double s1 = std::sin(phi1), s2 = std::sin(phi2);
  const double m1 = std::cos(phi1) / std::sqrt(1 - e2 * s1 * s1);
  const double m2 = std::cos(phi2) / std::sqrt(1 - e2 * s2 * s2);
  const double nn = std::log(m1 / m2) / (psi(s2, e) - psi(s1, e));
  // Makes the radius at phi1 equal a * m1 / n, so the scale is true there; the choice of n extends
  // this to phi2.
  const double f = a * m1 * std::exp(nn * psi(s1, e)) / nn;
  if (n) *n = nn;
  if (af) *af = f;
  if (rho0) *rho0 = f / std::exp(nn * psi(std::sin(phi0), e));
}

// At lat = phi0 on the central meridian g is 0 and rho equals rho0, leaving x = fe * u and y = fn
// * u. So fe and fn are in the unit of a, u converts the result, and k brings lon and lat to
// radians, which lambda0 is already in.
NV_EXPORT void CalcLambert(double lon, double lat, double* x, double* y, double n, double af, double rho0,
                           double e, double lambda0, double fn, double fe, double, double k, double u) {
  const double rho = af / std::exp(n * psi(std::sin(lat * k), e));
  const double g = n * (lambda0 - lon * k);
  if (x) *x = (fe - rho * std::sin(g)) * u;
  if (y) *y = (rho0 + fn - rho * std::cos(g)) * u;
}

NV_EXPORT void CalcLambertReverse(double* lon, double* lat, double x, double y, double n, double af,
                                  double rho0, double e, double e2, double lambda0, double fn, double fe,
                                  double, double k, double u) {
  const double px = x / u - fe;
  const double py = rho0 - y / u + fn;
  // px / py is -tan(g), in which the sign of rho cancels, so atan also serves a cone with negative
  // n, where atan2 would be off by half a turn. It holds for g within a quarter turn.
  if (lon) *lon = (std::atan(px / py) / n + lambda0) / k;
  // The cone's constant and its radius carry the sign of n: a cone whose
  // standard parallels lie south has both negative.
  const double r = std::log(std::fabs(af) / std::sqrt(px * px + py * py)) / n;
  const double q = std::exp(2 * r);
  // This is tanh(r), the exact sine of latitude on a sphere: r = 0.5493 gives q = 3 and s = 0.5,
  // or 30 degrees. Three Newton steps on psi(s) = r then correct it for the ellipsoid.
  double s = (q - 1) / (q + 1);
  for (int i = 0; i < 3; ++i) s -= (psi(s, e) - r) / (1 / (1 - s * s) - e2 / (1 - e2 * s * s));
  if (lat) *lat = std::asin(s) / k;
}

// m0 already contains k0 but g does not, so CalcMercator and CalcMercatorReverse must get the same
// k0 that was passed here.
NV_EXPORT void MercatorCoeffs(double* c0, double* c2, double* c4, double* c6, double* d0, double* d2,
                              double* d4, double* d6, double* m0, double* g, double k0, double phi0, double a,
                              double f) {
  const double n = f / (2 - f), n2 = n * n, n3 = n2 * n, n4 = n2 * n2;
  const double gg = a * (1 - n) * (1 - n2) * (1 + 9.0 / 4 * n2 + 225.0 / 64 * n4);
  const double l = 15.0 / 16 * n2 * (1 - n2 / 2), m = -35.0 / 48 * n3, o = 315.0 / 512 * n4;
  // Expands the multiple angles for tm_series: sin 4phi is sin phi * cos phi * (8 cos² phi - 4),
  // so l puts -4l into a0 and 8l into a2. The d coefficients below are built the same way from gq,
  // h and q.
  const double a0 = 3 * n * (3.0 / 8 * n2 - 1) - 4 * l + 6 * m - 8 * o, a2 = 8 * l - 32 * m + 80 * o,
               a4 = 32 * m - 192 * o, a6 = 128 * o;
  const double gq = 21.0 / 16 * n2 - 55.0 / 32 * n4, h = 151.0 / 96 * n3, q = 1097.0 / 512 * n4;
  if (c0) *c0 = a0;
  if (c2) *c2 = a2;
  if (c4) *c4 = a4;
  if (c6) *c6 = a6;
  if (d0) *d0 = 3 * n * (1 - 9.0 / 16 * n2) - 4 * gq + 6 * h - 8 * q;
  if (d2) *d2 = 8 * gq - 32 * h + 80 * q;
  if (d4) *d4 = 32 * h - 192 * q;
  if (d6) *d6 = 128 * q;
  if (m0) *m0 = k0 * gg * tm_series(phi0, a0, a2, a4, a6);
  if (g) *g = gg;
}

NV_EXPORT void CalcMercator(double lon, double lat, double* x, double* y, double lambda0, double fe, double,
                            double fn, double k0, double g, double c0, double c2, double c4, double c6,
                            double m0, double a, double e2, double k, double u) {
  const double phi = lat * k, sp = std::sin(phi), cp = std::cos(phi), tp = std::tan(phi);
  const double t = tp * tp, c = e2 / (1 - e2) * cp * cp;
  const double nu = k0 * a / std::sqrt(1 - e2 * sp * sp);
  // The difference is not wrapped, so lon and lambda0 must be counted the same way round: 179 and
  // -177 degrees differ by 356 here, not by -4.
  const double aa = (lon * k - lambda0) * cp, a2 = aa * aa;
  const double m = k0 * g * tm_series(phi, c0, c2, c4, c6);
  const double xs =
      aa * (1 + a2 * ((1 - t + c) / 6 + a2 * ((5 - 18 * t + t * t + 14 * c - 58 * t * c) / 120 +
                                              a2 * (61 - 479 * t + 179 * t * t - t * t * t) / 5040)));
  const double ys = a2 * (0.5 + a2 * ((5 - t + 9 * c + 4 * c * c) / 24 +
                                      a2 * (61 - 58 * t + t * t + 270 * c - 330 * t * c) / 720));
  if (x) *x = u * (fe + nu * xs);
  if (y) *y = u * (m - m0 + fn + nu * tp * ys);
}

NV_EXPORT void CalcMercatorReverse(double* lon, double* lat, double x, double y, double lambda0, double fe,
                                   double, double fn, double k0, double g, double d0, double d2, double d4,
                                   double d6, double m0, double a, double e2, double k, double u) {
  // Undoes y on the central meridian, giving the angle whose latitude p1 has this meridian
  // distance. The terms below are all taken at p1 and then corrected for the distance d from that
  // meridian.
  const double mu = (y / u - fn + m0) / (k0 * g);
  const double p1 = tm_series(mu, d0, d2, d4, d6);
  const double s1 = std::sin(p1), c1 = std::cos(p1), t1 = std::tan(p1);
  const double t = t1 * t1, c = e2 / (1 - e2) * c1 * c1;
  const double d = (x / u - fe) * std::sqrt(1 - e2 * s1 * s1) / (k0 * a), d2s = d * d;
  const double dl =
      d2s * (1 - d2s * ((5 + 3 * t + c * (1 - 9 * t) - 4 * c * c) / 12 -
                        d2s * (61 + 90 * t + 45 * t * t + c * (46 - 252 * t + 90 * t * t)) / 360));
  const double dn = d * (1 - d2s * ((1 + 2 * t + c) / 6 -
                                    d2s * ((5 + 28 * t + 24 * t * t + c * (6 + 8 * t)) / 120 -
                                           d2s * (61 + 662 * t + 1320 * t * t + 720 * t * t * t) / 5040)));
  // 1 + c equals nu / rho, the ratio of the two radii of curvature at p1.
  if (lat) *lat = (p1 - (1 + c) * t1 / 2 * dl) / k;
  if (lon) *lon = (lambda0 + dn / c1) / k;
}

NV_EXPORT void CalcMercatorUK(double lon, double lat, double* e_out, double* n_out, double lambda0, double e0,
                              double phi0, double n0, double f0, double a, double f, double k, double u) {
  const double b = a * (1 - f), n = (a - b) / (a + b), e2 = 2 * f - f * f;
  const double phi = lat * k, sp = std::sin(phi), cp = std::cos(phi), tp = std::tan(phi), t2 = tp * tp;
  const double w = 1 - e2 * sp * sp;
  const double nu = a * f0 / std::sqrt(w), rho = a * f0 * (1 - e2) / std::pow(w, 1.5), eta2 = nu / rho - 1;
  const double p = lon * k - lambda0, p2 = p * p;
  const double c3 = cp * cp * cp, c5 = c3 * cp * cp;
  // The arc is already scaled by f0; n0 is added unscaled, as the northing at phi0.
  const double i = uk_meridian(phi, phi0, b, f0, n) + n0;
  const double ii = nu / 2 * sp * cp;
  const double iii = nu / 24 * sp * c3 * (5 - t2 + 9 * eta2);
  const double iiia = nu / 720 * sp * c5 * (61 - 58 * t2 + t2 * t2);
  // p is a plain longitude difference, unlike aa in CalcMercator, so the powers of the cosine sit
  // in these coefficients.
  const double iv = nu * cp;
  const double v = nu / 6 * c3 * (nu / rho - t2);
  const double vi = nu / 120 * c5 * (5 - 18 * t2 + t2 * t2 + 14 * eta2 - 58 * t2 * eta2);
  if (n_out) *n_out = (i + p2 * (ii + p2 * (iii + p2 * iiia))) * u;
  if (e_out) *e_out = (e0 + p * (iv + p2 * (v + p2 * vi))) * u;
}

NV_EXPORT void CalcMercatorUKReverse(double* lon, double* lat, double e_in, double n_in, double lambda0,
                                     double e0, double phi0, double n0, double f0, double a, double f,
                                     double k, double u) {
  const double b = a * (1 - f), n = (a - b) / (a + b), e2 = 2 * f - f * f;
  const double de = e_in / u - e0, dn = n_in / u - n0;
  double phi = dn / (a * f0) + phi0;
  // Dividing by a * f0 only approximates the slope of the arc, so the step is repeated until the
  // residual, in the unit of a, is below 0.00001. The limit of nine also ends the loop for a NaN,
  // which never passes that test.
  for (int i = 0; i < 9; ++i) {
    const double res = dn - uk_meridian(phi, phi0, b, f0, n);
    if (std::fabs(res) < 0.00001) break;
    phi += res / (a * f0);
  }
  const double sp = std::sin(phi), t = std::tan(phi), t2 = t * t, sec = 1 / std::cos(phi);
  const double w = 1 - e2 * sp * sp;
  const double nu = a * f0 / std::sqrt(w), rho = a * f0 * (1 - e2) / std::pow(w, 1.5), eta2 = nu / rho - 1;
  const double nu3 = nu * nu * nu, nu5 = nu3 * nu * nu, nu7 = nu5 * nu * nu;
  const double e_2 = de * de;
  const double vii = t / (2 * rho * nu);
  const double viii = t / (24 * rho * nu3) * (5 + 3 * t2 + eta2 - 9 * t2 * eta2);
  const double ix = t / (720 * rho * nu5) * (61 + 90 * t2 + 45 * t2 * t2);
  const double x = sec / nu;
  const double xi = sec / (6 * nu3) * (nu / rho + 2 * t2);
  const double xii = sec / (120 * nu5) * (5 + 28 * t2 + 24 * t2 * t2);
  const double xiia = sec / (5040 * nu7) * (61 + 662 * t2 + 1320 * t2 * t2 + 720 * t2 * t2 * t2);
  if (lat) *lat = (phi - e_2 * (vii - e_2 * (viii - e_2 * ix))) / k;
  if (lon) *lon = (lambda0 + de * (x - e_2 * (xi - e_2 * (xii - e_2 * xiia)))) / k;
}
