// Compressor power by four methods, solved for power, flow, efficiency,
// suction or discharge pressure. Bound by name by the store and the solver.
#include <cmath>

#include "calc/exports_equipment.h"
#include "platform/export.h"

namespace {

enum Mode { kPower = 0, kFlow = 1, kEfficiency = 2, kSuction = 3, kDischarge = 4 };

// Adiabatic (exponent k/(k-1)) and polytropic (Eff k/(k-1)) heads share one
// form and differ in constant and exponent.
double head_method(int mode, bool polytropic, double q, double p1, double p2, double t, double eff, double hp,
                   double z, double pb, double tb, double k) {
  const double constant = polytropic ? 7.253e-5 : 7.278e-5;
  const double e = polytropic ? eff * k / (k - 1) : k / (k - 1);
  const double w = constant * pb * t / (tb * eff);
  const double r = p2 / p1;
  switch (mode) {
    case kPower:
      return w * q * z * e * (std::pow(r, 1 / e) - 1);
    case kFlow:
      return hp / (w * z * e * (std::pow(r, 1 / e) - 1));
    case kEfficiency: {
      const double e1 = polytropic ? k / (k - 1) : e;
      const double w1 = constant * pb * t / tb;
      return w1 * q * z * e1 * (std::pow(r, 1 / e1) - 1) / hp;
    }
    case kSuction:
      return p2 / std::pow(1 + hp / (w * q * e), e);
    case kDischarge:
      return p1 * std::pow(1 + hp / (w * q * z * e), e);
    default:
      return 0;
  }
}

double empirical(int mode, double q, double p1, double p2, double t, double eff, double hp, double z,
                 double pb, double tb, double c1, double c2, double c3) {
  const double w = 2.4e-5 * pb * t / (14.73 * tb * eff);
  const double u = c1 * std::pow(p2 / p1, c2) - c3;
  switch (mode) {
    case kPower:
      return u * w * q * z;
    case kFlow:
      return hp / (u * w * z);
    case kEfficiency:
      return u * (2.4e-5 * pb * t / (14.73 * tb)) * q * z / hp;
    case kSuction:
      return p2 / std::pow(c3 / c1 + hp / (w * q * c1), 1 / c2);
    case kDischarge:
      return p1 * std::pow(c3 / c1 + hp / (w * q * z * c1), 1 / c2);
    default:
      return 0;
  }
}

// The rule of thumb's power at suction p1 and ratio r, in single precision.
float rule_power(float p1, float r, double q, double t, double eff, double pb, double tb) {
  const float a = p1 * 0.022f / 100;
  const double w = t * pb / (14.73 * tb * eff);
  const float bracket = r / (r * a + r);
  return float((124 * std::log10(double(r)) + 5.16) * bracket * q * 2.4e-5 * w / (0.97 - 0.03 * r));
}

// More refinements than this cannot improve a single-precision candidate:
// the search then gives up with the failure code.
constexpr int kPassLimit = 1000;

double rule_of_thumb(int mode, double q, float p1, float p2, double t, double eff, float hp, double pb,
                     double tb) {
  auto power = [&](float suction, float ratio) {
    const float h = rule_power(suction, ratio, q, t, eff, pb, tb);
    return (h < 0 || std::isnan(h)) ? 1e16f : h;
  };
  switch (mode) {
    case kPower:
      return rule_power(p1, p2 / p1, q, t, eff, pb, tb);
    case kFlow: {
      const float r = p2 / p1;
      const double unit = rule_power(p1, r, 1.0, t, eff, pb, tb);
      return hp / unit;
    }
    case kEfficiency:
      return rule_power(p1, p2 / p1, q, t, 1.0, pb, tb) / hp;
    case kSuction: {
      float step = p2 / 10, start = 0.0001f;
      for (int pass = 1;; ++pass) {
        if (pass > kPassLimit) return -2;
        bool reached = false;
        for (int n = 0; n <= 10; ++n) {
          const float p = start + n * step;
          const float h = power(p, p2 / p);
          if (h <= hp) {
            if (std::fabs(h - hp) < 0.1f) return p;
            start = p - step;
            step /= 10;
            reached = true;
            break;
          }
        }
        if (!reached) return 0;
      }
    }
    case kDischarge: {
      float step = (100 * p1 - p1) / 10, start = p1;
      for (int pass = 1;; ++pass) {
        if (pass > kPassLimit) return -2;
        bool reached = false;
        for (int n = 0; n <= 10; ++n) {
          const float p = start + n * step;
          const float h = power(p1, p / p1);
          if (h >= hp) {
            if (std::fabs(h - hp) < 0.1f) return p;
            start = p - step;
            step /= 10;
            reached = true;
            break;
          }
        }
        if (!reached) return 0;
      }
    }
    default:
      return 0;
  }
}

}  // namespace

NV_EXPORT double CalcComp_(int32_t mode, int32_t method, double q, float p1, float p2, float temp, float eff,
                           float hp, float z, float base_press, float base_temp, float k_ratio, float c1,
                           float c2, float c3) {
  const int16_t m = int16_t(method);
  const int16_t solve = int16_t(mode);
  if (m < 0 || m > 3) return 0;
  if (p1 <= 0) return -1;
  if (solve < 0 || solve > 4) return 0;
  if (solve == kPower) hp = 0;
  switch (m) {
    case 0:
      return head_method(solve, false, q, p1, p2, temp, eff, hp, z, base_press, base_temp, k_ratio);
    case 3:
      return head_method(solve, true, q, p1, p2, temp, eff, hp, z, base_press, base_temp, k_ratio);
    case 1:
      return empirical(solve, q, p1, p2, temp, eff, hp, z, base_press, base_temp, c1, c2, c3);
    default:
      return rule_of_thumb(solve, q, p1, p2, temp, eff, hp, base_press, base_temp);
  }
}
