// AGA Project NX-19 (1962 manual), specific-gravity method: the adjusted
// pressure and temperature of the gas and the supercompressibility factor
// F_pv from the manual's deviation terms E by range of (pi, tau).
#include <cmath>

#include "calc/core/compressibility.h"

namespace nv::calc {
namespace {

// 0 <= pi <= 2, 1.09 <= tau <= 1.40.
double e1(double pi, double tau) {
  const double d = tau - 1.09;
  const double sd = std::sqrt(d);
  const double q = 2.17 + 1.4 * sd - pi;
  return 1.0 - 0.00075 * std::pow(pi, 2.3) * std::exp(-20.0 * d) - 0.0011 * sd * pi * pi * q * q;
}

double low_tau_base(double pi, double tau) {
  return 1.0 - 0.00075 * std::pow(pi, 2.3) * (2.0 - std::exp(-20.0 * (1.09 - tau)));
}

// 0 <= pi <= 1.3, 0.84 <= tau < 1.09.
double e2(double pi, double tau) {
  const double d = 1.09 - tau;
  return low_tau_base(pi, tau) - 1.317 * d * d * d * d * pi * (1.69 - pi * pi);
}

// 1.3 < pi <= 2, 0.88 <= tau < 1.09.
double e3(double pi, double tau) {
  const double d = 1.09 - tau;
  const double poly =
      200.0 * std::pow(d, 6) - 0.03249 * d + 2.0167 * d * d - 18.028 * d * d * d + 42.844 * d * d * d * d;
  return low_tau_base(pi, tau) + 0.455 * poly * (pi - 1.3) * (1.69 * std::pow(2.0, 1.25) - pi * pi);
}

// The deviation term, or NaN where none is available. The manual's terms
// for 1.3 < pi <= 2 with tau below 0.88, and for pi above 2 (its correction
// polynomial in pi - 2), are not carried: those points are refused as lying
// outside the ranges the method evaluates, rather than given a Z that could
// not be checked against the manual.
double deviation(double pi, double tau) {
  if (pi < 0.0 || pi > 2.0 || tau < 0.84 || tau > 1.40) return NAN;
  if (tau >= 1.09) return e1(pi, tau);
  if (pi <= 1.3) return e2(pi, tau);
  return tau >= 0.88 ? e3(pi, tau) : NAN;
}

}  // namespace

double nx19(const float props[4], double p_gauge, double t, int32_t check) {
  const double g = props[kGrossRelativeDensity];
  const double mc = 100.0 * props[kGrossCarbonDioxide];
  const double mn = 100.0 * props[kGrossNitrogen];
  if (static_cast<int16_t>(check) != 0) {
    if (g > 0.75) return kZNx19Gravity;
    if (mc > 15.0) return kZNx19CarbonDioxide;
    if (mn > 15.0) return kZNx19Nitrogen;
  }
  const double pi = (156.47 * p_gauge / (160.8 - 7.22 * g + mc - 0.392 * mn) + 14.7) / 1000.0;
  const double tau = (226.29 * t / (99.15 + 211.9 * g - (mc + 1.681 * mn))) / 500.0;
  const double e = deviation(pi, tau);
  if (!std::isfinite(e)) return kZNotOffered;
  const double t2 = 1.0 / (tau * tau);
  const double m = 0.0330378 * t2 - 0.0221323 * t2 / tau + 0.0161353 * t2 * t2 * (1.0 / tau);
  const double n = (0.265827 * t2 + 0.0457697 * t2 * t2 - 0.133185 / tau) / m;
  const double bb = (3.0 - m * n * n) / (9.0 * m * pi * pi);
  const double b = (9.0 * n - 2.0 * m * n * n * n) / (54.0 * m * pi * pi * pi) - e / (2.0 * m * pi * pi);
  const double dd = std::cbrt(b + std::sqrt(b * b + bb * bb * bb));
  const double fpv = std::sqrt(bb / dd - dd + n / (3.0 * pi)) / (1.0 + 0.00132 / std::pow(tau, 3.25));
  const double z = 1.0 / (fpv * fpv);
  if (!std::isfinite(z) || !(z > 0.0)) return kZNotOffered;
  return z;
}

}  // namespace nv::calc
