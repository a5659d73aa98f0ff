// Orifice meters: the export pair, the dispatch over procedures and what the
// procedures share.
#include "calc/meter_orifice.h"

#include <cmath>

#include "calc/core/compressibility.h"
#include "calc/exports_meters.h"
#include "calc/meter_air.h"
#include "platform/export.h"

namespace nv::calc::meter {

namespace {
// A bracket raised to a fractional power counts only while it is positive.
double positive_pow(double base, double e) { return base > 0 ? std::pow(base, e) : 0; }
}  // namespace

double e_factor_1985(double d, double big_d, bool pipe_taps) {
  if (d <= 0 || big_d <= 0) return 0;
  const double b = float(d / big_d);
  const double extra = pipe_taps ? 875 / big_d + 75 : 530 / std::sqrt(big_d);
  return d * (830 - 5000 * b + 9000 * b * b - 4200 * b * b * b + extra);
}

double basic_orifice_factor_1985(double d, double big_d, double e, bool pipe_taps) {
  if (d <= 0 || big_d <= 0) return 0;
  const double b = float(d / big_d);
  const double b4 = std::pow(b, 4);
  double k;
  if (pipe_taps) {
    k = 0.5925 + 0.0182 / big_d + (0.44 - 0.06 / big_d) * b * b + (0.935 + 0.225 / big_d) * std::pow(b, 5) +
        1.35 * std::pow(b, 14) + 1.43 / std::sqrt(big_d) * positive_pow(0.25 - b, 2.5);
  } else {
    k = 0.5993 + 0.007 / big_d + (0.364 + 0.076 / std::sqrt(big_d)) * b4 +
        0.4 * std::pow(1.6 - 1 / big_d, 5) * positive_pow(0.07 + 0.5 / big_d - b, 2.5) -
        (0.009 + 0.034 / big_d) * positive_pow(0.5 - b, 1.5) +
        (65 / (big_d * big_d) + 3) * positive_pow(b - 0.7, 2.5);
  }
  return 338.178 * d * d * k / (1 + 15 * e / (1e6 * d));
}

double expansion_b(double beta, bool pipe_taps) {
  if (pipe_taps) return 0.333 + 1.145 * (beta * beta + 0.7 * std::pow(beta, 5) + 12 * std::pow(beta, 13));
  return 0.41 + 0.35 * std::pow(beta, 4);
}

double meter_z(int method, float p, float t, float p_base, float t_base, float patm, float sg, float* gas,
               int check, double* density) {
  float rho = -1;  // stays negative when the method gives no density
  const double z = calc_z(method, p, t, p_base, t_base, patm, sg, gas, &rho, check);
  if (density) {
    *density = rho >= 0 ? rho : gas_density(p, t, sg, z);
  }
  return z;
}

FlowSettle settle_flow(double start, double tol, const std::function<FlowStep(double)>& step) {
  FlowSettle s{start, 0, false};
  double q = start;
  for (int pass = 0; pass < 20; ++pass) {
    const FlowStep f = step(q);
    // Newton on g(q) = q1(q) - q.
    const double den = f.slope - 1;
    const double next = den != 0 ? q - (f.q1 - q) / den : f.q1;
    s.change = next - q;
    s.q = next;
    if (std::fabs(next - q) <= tol) {
      s.settled = true;
      break;
    }
    q = next;
  }
  return s;
}

}  // namespace nv::calc::meter

using nv::calc::meter::OrificeArgs;

NV_EXPORT int32_t CalcOrifice(int32_t type, int32_t solve, float tube_d, float* bore_d, float* hw, double* q,
                              float pf, float tf, float base_press, float base_temp, float patm, float sg,
                              int32_t real_density, float viscosity, float k_ratio, int32_t z_method,
                              float* gas, float tr_plate, float tr_tube, float alpha_plate, float alpha_tube,
                              int32_t static_tap, int32_t tap_type, int16_t* items, char* report) {
  const OrificeArgs a{solve,       tube_d,     bore_d,     hw,       q,        pf,
                      tf,          base_press, base_temp,  patm,     sg,       real_density,
                      viscosity,   k_ratio,    z_method,   gas,      tr_plate, tr_tube,
                      alpha_plate, alpha_tube, static_tap, tap_type, items,    report};
  int status;
  switch (type) {
    case 1:
      status = nv::calc::meter::orifice_aga1985(a);
      break;
    case 2:
      status = nv::calc::meter::orifice_aga1992(a, false);
      break;
    case 5:
      status = nv::calc::meter::orifice_aga1992(a, true);
      break;
    case 3:
      status = nv::calc::meter::orifice_iso5167(a);
      break;
    default:
      status = nv::calc::meter::kOrificeNotOffered;
  }
  return static_cast<int16_t>(status);
}

NV_EXPORT double CalcOrifice_(int32_t type, int32_t solve, float tube_d, float bore_d, float hw, double q,
                              float pf, float tf, float base_press, float base_temp, float patm, float sg,
                              int32_t real_density, float viscosity, float k_ratio, int32_t z_method,
                              float* gas, float tr_plate, float tr_tube, float alpha_plate, float alpha_tube,
                              int32_t static_tap, int32_t tap_type, int16_t* items, char* report) {
  const int32_t status = CalcOrifice(type, solve, tube_d, &bore_d, &hw, &q, pf, tf, base_press, base_temp,
                                     patm, sg, real_density, viscosity, k_ratio, z_method, gas, tr_plate,
                                     tr_tube, alpha_plate, alpha_tube, static_tap, tap_type, items, report);
  if (status <= -1) return status;
  switch (solve) {
    case 0:
      return bore_d;
    case 1:
      return hw;
    case 2:
      return q;
  }
  return status;
}
