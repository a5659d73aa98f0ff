// Cone (differential) and ultrasonic (velocity) meters with their reports.
#include <cmath>

#include "calc/core/flow_kernel.h"
#include "calc/exports_meters.h"
#include "calc/meter_air.h"
#include "calc/meter_orifice.h"
#include "calc/meter_report.h"
#include "calc/units.h"
#include "platform/export.h"

namespace {

using nv::calc::meter::kZEntered;
using nv::calc::meter::meter_z;
using nv::calc::meter::Report;

constexpr double kPi = 3.141592f;

double cone_expansion(int method, double dp, double p, double kappa, double beta) {
  const double x = dp / (p * kappa);
  if (method == 3) return 1 - (0.755 + 6.787 * std::pow(beta, 8)) * x;
  if (method == 2) return 1 - (0.649 + 0.696 * std::pow(beta, 4)) * x;
  // Isentropic form; no differential is no expansion (its limit).
  const double r = 1 - dp / p;
  if (r >= 1) return 1;
  const double b4 = std::pow(beta, 4);
  const double r2k = std::pow(r, 2 / kappa);
  return std::sqrt(kappa * (1 - b4) * r2k * (1 - std::pow(r, (kappa - 1) / kappa)) /
                   ((kappa - 1) * (1 - b4 * r2k) * (1 - r)));
}

}  // namespace

NV_EXPORT int32_t CalcVCone(int32_t expansion_method, int32_t mode, float pipe_d, float* cone_d, float* dp,
                            double* q, float p, float temp, float base_press, float base_temp, float patm,
                            float sg, int32_t density_mode, float viscosity, float k_ratio, int32_t z_method,
                            float* gas, float tr_cone, float tr_pipe, float alpha_cone, float alpha_pipe,
                            float cd, int16_t* items, char* report) {
  if (expansion_method < 1 || expansion_method > 3) return 1;
  const double big_d = pipe_d, dc = *cone_d;
  const double big_d_t = big_d * (1 + double(alpha_pipe) * (temp - tr_pipe));
  const double dc_t = dc * (1 + double(alpha_cone) * (temp - tr_cone));
  const double dp_psf = *dp / nv::calc::unit_factor_single("PUS", "PSF", 1);

  double beta = 0, beta_t = 0, k1 = 0;
  if (mode != 1) {
    beta = std::sqrt(1 - dc * dc / (big_d * big_d));
    beta_t = std::sqrt(1 - dc_t * dc_t / (big_d_t * big_d_t));
    const double area = std::pow(big_d_t / 12, 2);
    k1 = 0.7853975 * std::sqrt(64.348) * area * beta_t * beta_t / std::sqrt(1 - std::pow(beta_t, 4)) * cd;
  }
  double y = 0;
  if (mode == 3) y = cone_expansion(expansion_method, *dp, p, k_ratio, beta);

  double zf = 1, zb = 1;
  if (density_mode != 2) {
    if (z_method == kZEntered) {
      zf = gas[0];
      zb = gas[1];
    } else {
      zf = meter_z(z_method, p, temp, base_press, base_temp, patm, sg, gas, 1);
      if (zf < 0) return static_cast<int16_t>(zf);
      zb = meter_z(z_method, base_press, base_temp, base_press, base_temp, patm, sg, gas, 1);
      if (zb < 0) return static_cast<int16_t>(zb);
    }
  }
  const double z_air = z_method == kZEntered ? gas[2] : nv::calc::meter::air_z(base_press, base_temp);
  const double g_rel = density_mode == 1 ? sg * zb / z_air : sg;
  const double rho = density_mode == 2 ? sg : nv::calc::meter::gas_density(p, temp, g_rel, zf);

  // Flow lines read 0 when no flow is computed.
  double acfs = 0, v_pipe = 0, v_throat = 0, re = 0;
  const double pipe_area = kPi * std::pow(big_d_t / 12, 2);
  if (mode == 3) {
    acfs = y * k1 * std::sqrt(dp_psf / rho);
    *q = acfs * (double(p) * base_temp * zb) / (double(base_press) * temp * zf) * 3600;
    v_pipe = 4 * acfs / pipe_area;
    v_throat = 4 * acfs / (beta_t * beta_t * pipe_area);
    const double mu_cp = viscosity / nv::calc::unit_factor_single("UUS", "CENTIPOISE", 1);
    re = 123.9 * v_pipe * big_d_t * rho / mu_cp;
  }

  Report r;
  r.item("Beta Ratio (B)", beta);
  r.item("Beta Ratio At Operating Temperature (B')", beta_t);
  r.item("Flow Constant (K1)", k1);
  r.item("Expansion Factor (Y)", y);
  r.item("Base Compressibility Factor (Zb)", zb);
  r.item("Compressibility Factor (Zf)", zf);
  r.item("Gas Density (Roe)", rho, "Lbm/cf");
  r.item("Atmospheric Pressure (Patm)", patm, "Psi");
  r.item("Actual Flow Rate (ACFS)", acfs, "Ft^3/Sec");
  r.item("Velocity (Pipe)", v_pipe, "Ft/Sec");
  r.item("Velocity (Throat)", v_throat, "Ft/Sec");
  r.item("Reynolds Number (Pipe)", re);
  r.copy_to(report);
  if (items) *items = static_cast<int16_t>(r.items());
  return 1;
}

NV_EXPORT int32_t CalcUSM(int32_t type, int32_t mode, float inside_d, float outside_d, float* p, double* q,
                          float* velocity, float temp, float base_press, float base_temp, int32_t z_method,
                          float* gas, float t_ref, float p_ref, float alpha, double youngs_modulus,
                          float poisson, float meter_factor, int16_t* items, char* report) {
  if (type == 1) return 0;
  if (type != 2) return -8;
  const double di2 = double(inside_d) * inside_d, do2 = double(outside_d) * outside_d;
  const double strain = ((1 - 2.0 * poisson) * di2 + do2 * (1 + poisson)) / ((do2 - di2) * youngs_modulus);
  const double kp = 1 + 3 * strain * (double(*p) - p_ref);
  const double kt = 1 + 3.0 * alpha * (double(temp) - t_ref);

  double zf, zb;
  if (z_method == kZEntered) {
    zf = gas[0];
    zb = gas[1];
  } else {
    // The meter has no atmospheric pressure of its own; gauge-pressure
    // methods get the library's sea-level atmosphere at both states.
    const float patm = static_cast<float>(nv::calc::flow_patm(0, 0, 0));
    zf = meter_z(z_method, *p, temp, base_press, base_temp, patm, 1, gas, 0);
    if (zf < 0) return static_cast<int16_t>(zf);
    zb = meter_z(z_method, base_press, base_temp, base_press, base_temp, patm, 0, gas, 0);
    if (zb < 0) return static_cast<int16_t>(zb);
  }

  // Flow lines read 0 when no flow is computed.
  double q_raw = 0, q_flow = 0, q_base = 0;
  if (mode == 2) {
    q_raw = kPi / 4 * di2 / 144 * *velocity * 3600;
    q_flow = q_raw * kp * kt;
    q_base = q_flow * (double(*p) / base_press) * (double(base_temp) / temp) * (zb / zf) * meter_factor;
    *q = q_base;
  }
  if (items && *items < 0) {
    *items = 0;
    return 1;
  }
  Report r;
  r.item("Pipe Strain Per Unit Stress (Beta)", strain);
  r.item("Pressure Correction Factor (ExpCorrP)", kp);
  r.item("Temperature Correction Factor (ExpCorrT)", kt);
  r.item("Combined Correction Factor", kp * kt);
  r.item("Base Compressibility Factor (Zb)", zb);
  r.item("Compressibility Factor (Zf)", zf);
  r.item("Volumetric Rate, 'Raw' (Qraw)", q_raw, "Cfh");
  r.item("Volumetric Rate, Actual (Qflow)", q_flow, "Cfh");
  r.item("Volumetric Rate, Base (Qbase)", q_base, "Cfh");
  r.copy_to(report);
  if (items) *items = static_cast<int16_t>(r.items());
  return 1;
}
