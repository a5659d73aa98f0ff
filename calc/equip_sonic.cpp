// Speed of sound and real-gas heat capacities on the AGA Report No. 8
// detail equation of state (the AGA Report No. 10 procedure), with the
// ideal-gas speed of sound as the short method.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "calc/core/compressibility.h"
#include "calc/core/flow_kernel.h"
#include "calc/exports_equipment.h"
#include "calc/units.h"
#include "platform/export.h"

namespace nv::calc {
namespace {

constexpr double kR = 8.31451;  // J/(mol K)

// Ideal-gas heat capacity terms of each component, report order:
// Cp0/R = c0 + sum of the Planck-Einstein terms (theta/T / sinh or cosh)^2.
struct IdealTerms {
  double c0, n[4], theta[4];
};
constexpr IdealTerms kIdeal[kDetailComponents] = {
    {4.00088, {0.76315, 0.0046, 8.74432, -4.46921}, {820.659, 178.41, 1062.82, 1090.53}},
    {3.50031, {0.13732, -0.1466, 0.90066, 0}, {662.738, 680.562, 1740.06, 0}},
    {3.50002, {2.04452, -1.06044, 2.03366, 0.01393}, {919.306, 865.07, 483.553, 341.109}},
    {4.00263, {4.33939, 1.23722, 13.1974, -6.01989}, {559.314, 223.284, 1031.38, 1071.29}},
    {4.02939, {6.60569, 3.197, 19.1921, -8.37267}, {479.856, 200.893, 955.312, 1027.29}},
    {4.00392, {0.01059, 0.98763, 3.06904, 0}, {268.795, 1141.41, 2507.37, 0}},
    {4.0, {3.11942, 1.00243, 0, 0}, {1833.63, 847.181, 0, 0}},
    {2.47906, {0.95806, 0.45444, 1.56039, -1.3756}, {228.734, 326.843, 1651.71, 1671.69}},
    {3.50055, {1.02865, 0.00493, 0, 0}, {1550.45, 704.525, 0, 0}},
    {3.50146, {1.07558, 1.01334, 0, 0}, {2235.71, 1116.69, 0, 0}},
    {4.06714, {8.97575, 5.25156, 25.1423, 16.1388}, {438.27, 198.018, 1905.02, 893.765}},
    {4.33944, {9.44893, 6.89406, 24.4618, 14.7824}, {468.27, 183.636, 1914.1, 903.185}},
    {4.0, {11.7618, 20.1101, 33.1688, 0}, {292.503, 910.237, 1919.37, 0}},
    {4.0, {8.95043, 21.836, 33.4032, 0}, {178.67, 840.538, 1774.25, 0}},
    {4.0, {11.6977, 26.8142, 38.6164, 0}, {182.326, 859.207, 1826.59, 0}},
    {4.0, {13.7266, 30.4707, 43.5561, 0}, {169.789, 836.195, 1760.46, 0}},
    {4.0, {15.6865, 33.8029, 48.1731, 0}, {158.922, 815.064, 1693.07, 0}},
    {4.0, {18.0241, 38.1235, 53.3415, 0}, {156.854, 814.882, 1693.79, 0}},
    {4.0, {21.0069, 43.4931, 58.3657, 0}, {164.947, 836.264, 1750.24, 0}},
    {2.5, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {2.5, {0, 0, 0, 0}, {0, 0, 0, 0}},
};

// Mixture Cp0 in J/(mol K).
double ideal_cp(const double x[kDetailComponents], double t) {
  double sum = 0;
  for (int i = 0; i < kDetailComponents; ++i) {
    const IdealTerms& c = kIdeal[i];
    double cp = c.c0;
    for (int k = 0; k < 4; ++k) {
      if (c.n[k] == 0 || c.theta[k] == 0) continue;
      const double u = c.theta[k] / t;
      const double den = (k % 2 == 0) ? std::sinh(u) : std::cosh(u);
      cp += c.n[k] * (u / den) * (u / den);
    }
    sum += x[i] * cp;
  }
  return sum * kR;
}

// Temperature and density derivatives of Z by central differences on the
// equation of state.
struct Derivatives {
  const DetailMixture& mix;
  double z(double rho, double t) const { return mix.z_at(rho, t, mix.second_virial(t)); }
  double z_t(double rho, double t) const {
    const double h = t * 1e-4;
    return (z(rho, t + h) - z(rho, t - h)) / (2 * h);
  }
  double z_tt(double rho, double t) const {
    const double h = t * 1e-3;
    return (z(rho, t + h) - 2 * z(rho, t) + z(rho, t - h)) / (h * h);
  }
  double z_rho(double rho, double t) const {
    const double h = std::max(rho, 1e-3) * 1e-5;
    return (z(rho + h, t) - z(std::max(rho - h, 0.0), t)) / (rho + h - std::max(rho - h, 0.0));
  }
  double b_t(double t) const {
    const double h = t * 1e-4;
    return (mix.second_virial(t + h) - mix.second_virial(t - h)) / (2 * h);
  }
  double b_tt(double t) const {
    const double h = t * 1e-3;
    return (mix.second_virial(t + h) - 2 * mix.second_virial(t) + mix.second_virial(t - h)) / (h * h);
  }
};

void append_block(std::string& out, const char* label, double value, const char* unit) {
  char line[64];
  std::snprintf(line, sizeof line, "%f", value);
  out += label;
  out += '\n';
  out += line;
  out += '\n';
  out += unit;
  out += '\n';
}

}  // namespace
}  // namespace nv::calc

using namespace nv::calc;

NV_EXPORT float CalcSonic(int32_t method, float p, float temp, float base_press, float base_temp, float patm,
                          int32_t z_method, float* gas, int32_t steps, int16_t* count, char* report) {
  const int16_t m = int16_t(method);
  if (m == 0) return gas ? CalcGPSA_SOS(temp, gas[0], gas[1]) : 0.0f;
  if (m != 1 || !gas) return -1;

  double x[kDetailComponents];
  fold_detail(gas, x);
  DetailMixture mix;
  const double t_k = temp / 1.8;
  const double p_mpa = p * 0.006894757;
  double rho = 0;
  if (t_k <= 0 || !mix.set(x) || !mix.solve_density(p_mpa, t_k, rho)) return -100;
  const Derivatives dv{mix};
  double z;
  if (z_method == 11) {
    z = dv.z(rho, t_k);  // no entered value reaches this export: the equation of state's own
  } else {
    float density = 0;
    z = calc_z(z_method, p, temp, base_press, base_temp, patm, 0, gas, &density, 0);
    if (!(z > 0)) return -100;
  }

  const double dz_dt = dv.z_t(rho, t_k), d2z_dt2 = dv.z_tt(rho, t_k), dz_drho = dv.z_rho(rho, t_k);
  const double molar_mass = mix.molar_mass;
  const double cp0 = ideal_cp(x, t_k);

  // Cv by the trapezoid rule over density, from a point just off zero.
  const int n = steps > 0 ? steps : 1;
  const double h = rho / n;
  auto integrand = [&](double r) { return (t_k * dv.z_tt(r, t_k) + 2 * dv.z_t(r, t_k)) / r; };
  double sum = integrand(0.0000001) + integrand(rho);
  for (int k = 1; k < n; ++k) sum += 2 * integrand(k * h);
  const double integral = sum * h / 2;
  const double cv = cp0 - kR * (1 + t_k * integral);
  const double cp = cv + kR * std::pow(z + t_k * dz_dt, 2) / (z + rho * dz_drho);
  const double w = 1000 * std::sqrt((z + rho * dz_drho) * (cp / cv) * 0.00831451 * t_k / molar_mass);
  const double kappa = w * w * molar_mass / (1e6 * z * 0.00831451 * t_k);

  if (report) {
    std::string out;
    append_block(out, "Molar Density", rho, "moles/dm^3");
    append_block(out, "Molar Mass", molar_mass, "kg/kg-mol");
    append_block(out, "Compressibility Factor", z, "");
    append_block(out, "dZ/dT", dz_dt, "");
    append_block(out, "d2Z/dT2", d2z_dt2, "");
    append_block(out, "dZ/dRoe", dz_drho, "");
    append_block(out, "dB/dT", dv.b_t(t_k), "");
    append_block(out, "d2B/dT2", dv.b_tt(t_k), "");
    append_block(out, "Cp0 (Ideal Gas)", cp0 / molar_mass, "kJ/kg-K");
    append_block(out, "Cp (Real Gas)", cp / molar_mass, "kJ/kg-K");
    append_block(out, "Cv (Real Gas)", cv / molar_mass, "kJ/kg-K");
    append_block(out, "Specific Heat Ratio (Cp/Cv)", cp / cv, "");
    append_block(out, "Isentropic Exponent (k)", kappa, "");
    std::memcpy(report, out.c_str(), out.size() + 1);
  }
  if (count) *count = 13;
  return float(w * unit_factor("VELUS", "METERS/SEC", 0.0f));
}
