// Meter capacity rules, pulse-output meters and volume conversions between
// flowing and base conditions.
#include <cmath>
#include <cstdint>
#include <limits>

#include "calc/exports_meters.h"
#include "calc/meter_orifice.h"
#include "calc/meter_report.h"
#include "platform/export.h"

namespace {

using nv::calc::meter::kZEntered;
using nv::calc::meter::kZFpvEntered;
using nv::calc::meter::meter_z;

constexpr int kNotOffered = -97;
constexpr double kUnbounded = 9999999;

// Outcome of a capacity rule: status and whether the report follows.
struct Rule {
  int status;
  bool report;
};
constexpr Rule failed(int status) { return {status, false}; }
constexpr Rule kSolved{1, true};
constexpr Rule kSolveNotOffered{kNotOffered, true};

struct MeterCase {
  int code, solve;
  float &x1, &x2;
  double& q;
  double qr, x1r, pr, p0, gtz, u;
};

// Codes 102 and 103: flow goes with the square root of X1 and of X2 - P0.
Rule square_root_rule(MeterCase& m) {
  const double b = m.q / (m.u * m.qr);
  switch (m.solve) {
    case 0:
      if (m.x2 <= m.p0) return failed(-7);
      if (m.qr <= 0) return failed(-8);
      m.x1 = float(m.x1r * b * b * ((m.pr - m.p0) / (m.x2 - m.p0)) / m.gtz);
      return kSolved;
    case 1:
      if (m.qr <= 0) {
        m.x2 = 0;
        return failed(-8);
      }
      m.x2 = float(m.p0 + (m.pr - m.p0) * b * b * (m.x1r / m.x1) / m.gtz);
      return kSolved;
    case 2:
      if (m.x2 <= m.p0) {
        m.q = 0;
        return failed(-7);
      }
      if (m.pr <= m.p0) return failed(-9);
      if (m.x1r <= 0) return failed(-10);
      m.q =
          m.u * m.qr * std::sqrt(m.gtz) * std::sqrt(m.x1 / m.x1r) * std::sqrt((m.x2 - m.p0) / (m.pr - m.p0));
      return kSolved;
  }
  return kSolveNotOffered;
}

// Code 101: X1 enters with the power 1.5 in the square of the flow.
Rule power_rule(MeterCase& m) {
  switch (m.solve) {
    case 0: {
      if (m.x2 <= m.p0 || m.qr <= 0) return failed(-1);
      const double b = m.q / (m.u * m.qr);
      m.x1 =
          float(m.x1r * std::pow(b * std::sqrt((m.pr - m.p0) / (m.x2 - m.p0)) / std::sqrt(m.gtz), 4.0 / 3));
      return kSolved;
    }
    case 1: {
      if (m.qr <= 0) return failed(-1);
      const double b = m.q / (m.u * m.qr);
      m.x2 = float(m.p0 + (m.pr - m.p0) * b * b * std::pow(m.x1r / m.x1, 1.5) / m.gtz);
      return kSolved;
    }
    case 2:
      if (m.x2 <= m.p0 || m.pr <= m.p0 || m.x1r <= 0) return failed(-1);
      m.q = m.u * m.qr * std::sqrt(m.gtz) * std::sqrt((m.x2 - m.p0) / (m.pr - m.p0)) *
            std::pow(m.x1 / m.x1r, 0.75);
      return kSolved;
  }
  return kSolveNotOffered;
}

// Codes 201 and 301: flow in proportion to X1.
Rule linear_rule(MeterCase& m) {
  switch (m.solve) {
    case 0:
      if (m.qr <= 0) return failed(-8);
      m.x1 = float(m.x1r * (m.q / (m.u * m.qr)) / std::sqrt(m.gtz));
      return kSolved;
    case 2:
      if (m.x1r <= 0) {
        m.q = 0;
        return failed(-10);
      }
      m.q = m.u * m.qr * std::sqrt(m.gtz) * m.x1 / m.x1r;
      return kSolved;
  }
  return kSolveNotOffered;
}

// Flowing and base compressibilities and their ratio Zb / Zf; false with the
// dispatcher's code in status.
bool base_ratio(float p, float t, float pb, float tb, float patm, float sg, int32_t method, float* gas,
                float* zf, float* zb, double& ratio, int16_t& status) {
  if (method == 0 || method == kZFpvEntered) {
    *zf = *zb = 1;
    ratio = method == 0 ? 1 : gas[0];
    return true;
  }
  if (method == kZEntered) {
    ratio = double(*zb) / *zf;
    return true;
  }
  const double f = meter_z(method, p, t, pb, tb, patm, sg, gas, 0);
  if (f <= 0) {
    status = static_cast<int16_t>(f);
    return false;
  }
  const double b = meter_z(method, pb, tb, pb, tb, patm, sg, gas, 0);
  if (b <= 0) {
    status = static_cast<int16_t>(b);
    return false;
  }
  *zf = float(f);
  *zb = float(b);
  ratio = b / f;
  return true;
}

}  // namespace

NV_EXPORT int32_t CalcMeter(int32_t meter_code, int32_t solve, float* x1, float* x2, double* q, float tf,
                            float sg, float zf, double q_rated, float x1_rated, float p_rated, float p_offset,
                            float tf_rated, float sg_rated, float zf_rated, float meter_factor,
                            int16_t* items, char* report) {
  if (items) *items = 0;
  if (sg_rated <= 0) return -1;
  if (tf_rated <= 0) return -2;
  if (zf_rated <= 0) return -3;
  if (sg <= 0) return -4;
  if (tf <= 0) return -5;
  if (zf <= 0) return -6;
  if (meter_factor <= 0) return -11;
  const double gtz = (double(sg_rated) / sg) * (double(tf_rated) / tf) * (double(zf_rated) / zf);
  MeterCase m{meter_code, solve, *x1, *x2, *q, q_rated, x1_rated, p_rated, p_offset, gtz, meter_factor};
  Rule rule;
  switch (meter_code) {
    case 101:
      rule = power_rule(m);
      break;
    case 102:
    case 103:
      rule = square_root_rule(m);
      break;
    case 201:
    case 301:
      rule = linear_rule(m);
      break;
    default:
      return -98;
  }
  if (rule.report) {
    nv::calc::meter::Report r;
    r.item(meter_code == 301 ? "Non Meter Factor Adjusted Flow Rate" : "Unadjusted Flow Rate",
           *q / meter_factor, "Cfh");
    r.item("GTZ Correction Factor (SGR/SG)*(TFR/TF)*(ZFR/ZF)", gtz);
    r.copy_to(report);
    if (items) *items = static_cast<int16_t>(r.items());
  }
  return static_cast<int16_t>(rule.status);
}

NV_EXPORT int16_t CalcPulse(int32_t z_only, int32_t solve, float* k_factor, int32_t* pulses, double* volume,
                            float p, float temp, float base_press, float base_temp, float patm, float sg,
                            int32_t z_method, float* gas, float* zf, float* zb) {
  double g;
  int16_t status = 1;
  if (!base_ratio(p, temp, base_press, base_temp, patm, sg, z_method, gas, zf, zb, g, status)) return status;
  if (z_only) return 1;
  switch (solve) {
    case 0:
      if (*volume == 0) {
        *k_factor = 0;
        return -1;
      }
      *k_factor = float(g * (double(base_temp) / temp) * (double(p) / base_press) * *pulses / *volume);
      break;
    case 1: {
      if (p == 0) {
        *pulses = 0;
        return -3;
      }
      const double n = double(base_press) / p * *volume * *k_factor * (double(temp) / base_temp) / g;
      // Truncated like an integer conversion, held within the 32-bit range.
      constexpr double lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
      *pulses = std::isnan(n) ? 0 : static_cast<int32_t>(std::trunc(std::fmin(std::fmax(n, lo), hi)));
      break;
    }
    case 2:
      *volume = g * *pulses / *k_factor * (double(p) / base_press) * (double(base_temp) / temp);
      break;
  }
  return 1;
}

NV_EXPORT int16_t CalcQStd(int32_t mode, float p, float temp, double* q_actual, float base_press,
                           float base_temp, double* q_base, float patm, float sg, int32_t z_method,
                           float* gas, float* zf, float* zb) {
  double g;
  int16_t status = 1;
  if (!base_ratio(p, temp, base_press, base_temp, patm, sg, z_method, gas, zf, zb, g, status)) return status;
  if (mode == 1) {
    if (temp <= 0 || base_press <= 0 || *zf <= 0) {
      *q_base = kUnbounded;
      return -2;
    }
    *q_base = g * *q_actual * p * base_temp / (double(base_press) * temp);
  } else if (mode == 0) {
    if (base_temp <= 0 || p <= 0 || *zb <= 0) {
      *q_actual = kUnbounded;
      return -1;
    }
    *q_actual = *q_base * base_press * temp / (double(base_temp) * p) / g;
  }
  return 1;
}

NV_EXPORT int16_t CalcQBase(int32_t mode, double* q_actual, float p, float temp, float zf, double* q_base,
                            float base_press, float base_temp, float zb) {
  if (temp <= 0) return -1;
  if (base_temp <= 0) return -2;
  if (p <= 0) return -3;
  if (base_press <= 0) return -4;
  if (zf <= 0) return -5;
  if (zb <= 0) return -6;
  if (mode == 1) {
    if (*q_actual < 0) return -8;
    *q_base = double(zb) * base_temp * *q_actual * (double(p) / base_press) / temp / zf;
  } else if (mode == 0) {
    if (*q_base < 0) return -7;
    *q_actual = double(zf) * temp * *q_base * (double(base_press) / p) / base_temp / zb;
  } else {
    return kNotOffered;
  }
  return 1;
}
