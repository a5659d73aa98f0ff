// Gas mixing and temperature tracking at a node, from the flow directions
// of the present pass; the constants of the node's links follow the new
// gravity, viscosity and temperature. Called from the iteration.
#include "solver/thermal.h"

#include <cmath>

#include "solver/link_equations.h"
#include "solver/state.h"

namespace nv::solver {
namespace {

constexpr double kPi = 3.14159265358979;

int base_code(int16_t code) { return code >= 100 ? code - 100 : code; }

// Does link a (at slot of n, far end b) bring gas into n?
bool brings_gas_in(const State& s, int32_t a, int32_t n, int32_t b) {
  const int c = base_code(s.link_code[a]);
  if (c == 0 || s.link_code[a] < 0) return false;
  if (c == 11) return s.node_psq[b] >= s.node_psq[n];
  if (c == 12) return s.link_from[a] == b;
  if (s.link_setting[a] == 0) return s.node_psq[b] > s.node_psq[n];
  return !(corrected_difference(a, n) > 0);
}

struct MixExponents {
  double a, b;
  bool reynolds;
};
bool mix_exponents(int c, MixExponents& e) {
  switch (c) {
    case 1:
      e = {0.4444444, 0.1111111, false};
      return true;
    case 2:
    case 3:
    case 4:
    case 8:
    case 10:
    case 13:
    case 39:
      e = {0.5, 0, false};
      return true;
    case 6:
      e = {0.46, 0, false};
      return true;
    case 7:
      e = {0.49, 0, false};
      return true;
    case 14:
    case 19:
    case 27:
    case 31:
      e = {0.5, 0, true};
      return true;
    case 15:
    case 18:
      e = {0.425, 0.15, false};
      return true;
    case 32:
    case 33:
      e = {0.4588, 0.08223, false};
      return true;
    case 50:
    case 51:
      e = {0.4585, 0.08218, false};
      return true;
    default:
      return false;
  }
}

double temperature_exponent(int c) {
  switch (c) {
    case 1:
      return 0.556;
    case 6:
      return 0.5392;
    case 7:
      return 0.51;
    case 15:
    case 18:
      return 0.575;
    case 32:
    case 33:
      return 0.541;
    case 50:
    case 51:
      return 0.5407;
    case 2:
    case 3:
    case 4:
    case 8:
    case 10:
    case 13:
    case 14:
    case 16:
    case 19:
    case 27:
    case 31:
      return 0.5;
    default:
      return 0;
  }
}

// Gas density, lb/ft3, at p psia and t degrees Rankine.
double gas_density(double gravity, double p, double t, double inverse_z) {
  if (t <= 0) return 0;
  return 28.9625 * gravity * p * inverse_z / (10.7316 * t);
}

double velocity(const State& s, double q, double p, double d, double t) {
  if (p <= 0 || d <= 0 || s.base_temperature == 0) return 0;
  return std::fabs(q) * 0.05092958 * s.base_pressure * t / (p * d * d * s.base_temperature);
}

// Temperature change of gas flowing along link a from b into n.
double temperature_change(State& s, int32_t a, int32_t b, int32_t n) {
  const int c = base_code(s.link_code[a]);
  const double tb = std::fabs(s.node_temperature[b]);
  const double k = s.node_heat_ratio[b];
  if (c == 11) return 0;
  if (c == 12) {
    if (!(s.node_psq[n] > 0 && s.node_psq[b] > 0) || k == 0) return 0;
    return tb * std::pow(std::sqrt(s.node_psq[n] / s.node_psq[b]), (k - 1) / k) - tb;
  }
  double dt = 0;
  const double Q = std::fabs(s.link_flow[a]);
  const double g = s.node_gravity[b];
  const double D = s.link_diameter.empty() ? 0 : s.link_diameter[a];
  const double L = s.link_length.empty() ? 0 : s.link_length[a];
  if (Q > 0 && D > 0 && k > 1 && g > 0) {
    const double cp = k * 0.0687 / (g * (k - 1));
    const double inv_z = s.link_inverse_z[a] != 0 ? s.link_inverse_z[a] : 1.0;
    const double p1 = std::sqrt(std::max(s.node_psq[n], 0.0)), p2 = std::sqrt(std::max(s.node_psq[b], 0.0));
    const double pm = mean_pressure(p1, p2);
    const double T = s.link_temperature[a];
    const double rho = gas_density(g, pm, T, inv_z);
    const double rho_b = gas_density(g, s.base_pressure, s.base_temperature, 1.0);
    const double lambda = 0.008166 * std::exp(0.001711 * T);
    const double tg_f = s.ground_temperature - 459.67;
    const double tb_f = tb - 459.67;
    double U = -1;
    switch (s.heat_model) {
      case 4:
        U = s.heat_coefficient;
        break;
      case 1: {
        const double v = velocity(s, Q, pm, D, T);
        U = 16.6 * cp * std::pow(v * rho, 0.8) / std::pow(D, 0.2);
        break;
      }
      case 3: {
        const double v_low = velocity(s, Q, std::min(p1, p2), D, T);
        const double h = 16.6 * cp * std::pow(v_low * rho, 0.8) / std::pow(D, 0.2);
        const double wall = s.link_wall_thickness.empty() ? 0 : s.link_wall_thickness[a];
        // The pipe's outer radius term is built from its wall thickness.
        const double r2 = D + 2 * wall;
        const double r3 = r2 + 24 * s.heat_depth_ft;
        auto term = [](double ratio, double conductivity) {
          return conductivity != 0 && ratio > 0 ? std::log(ratio) / conductivity : 0.0;
        };
        const double resist = term(r2 / D, s.heat_coefficient) + term(r3 / r2, s.second_conductivity) +
                              term(std::max(r3, s.burial_ratio * r2) / r3, s.soil_conductivity);
        const double inv = (h != 0 ? 1 / h : 0) + resist * D / 24;
        U = inv != 0 ? 1 / inv : 0;
        break;
      }
      case 2: {
        const double k1 = s.heat_coefficient, k2 = s.second_conductivity;
        const double sd = 24 * s.heat_depth_ft / D;
        const double F = 0.04934 * (k2 / k1) * (k2 / k1) - 3.42303 * (k2 / k1) - 6.41844 + 3.129249 * sd -
                         0.518491 * sd * sd + 0.030178 * sd * sd * sd;
        const double m = T > s.ground_temperature ? 0.3 : 0.4;
        const double mu = s.node_viscosity[b];
        const double Y = Q * rho * cp;
        const double X = 0.0298 * std::pow(lambda, 1 - m) * std::pow(Y, 0.8) * std::pow(L, 0.2) *
                         std::pow(3600 * mu, m - 0.8) * std::pow(cp, m);
        if (Y == 0 || X == 0) break;
        const double Zt = k1 * L / (Y * (1 - F * k1 * L / X));
        const double tf = T - 459.67;
        double d = 0;
        for (int round = 0; round < 20; ++round) {
          const double den = Y * d / X + tf - tg_f;
          if (den == 0) break;
          const double next = Zt * ((tf - tg_f) * F - (tg_f + 491.67) * 0.2069341 -
                                    1.06944 * (491.67 - tg_f) * (491.67 - tg_f) / den);
          const bool done = std::fabs(next - d) < 0.1;
          d = next;
          if (done) break;
        }
        if (std::isfinite(d)) dt = d;
        break;
      }
      default:
        break;
    }
    if (U >= 0 && rho_b > 0) {
      const double tout = tg_f + (tb_f - tg_f) * std::exp(-U * kPi * D * L / (12 * Q * rho_b * cp));
      dt = tout - tb_f;
      if (!s.link_heat_coefficient.empty()) s.link_heat_coefficient[a] = static_cast<float>(U);
    }
  }
  if (s.joule_thomson_on && s.node_psq[b] >= s.node_psq[n] && s.node_psq[b] > 0 && s.node_psq[n] > 0 &&
      s.node_patm[b] > 0)
    dt += (std::sqrt(s.node_psq[n]) - std::sqrt(s.node_psq[b])) / s.node_patm[b];
  return std::isfinite(dt) ? dt : 0;
}

}  // namespace

void mix_gas_at(int32_t n, double total) {
  State& s = state();
  if (s.node_gas_source.empty() || s.node_gas_source[n] != 0 || total == 0) return;
  const int links = s.node_link_count[n];
  if (total == -1) {
    total = 0;
    for (int k = 0; k < links; ++k)
      if (brings_gas_in(s, s.node_links[n][k], n, s.node_neighbours[n][k]))
        total += std::fabs(s.link_flow[s.node_links[n][k]]);
  }
  if (total < 0 || total == 0) return;
  double ratio = 0, hv = 0, visc = 0, grav = 0;
  bool any = false;
  for (int k = 0; k < links; ++k) {
    const int32_t a = s.node_links[n][k], b = s.node_neighbours[n][k];
    if (!brings_gas_in(s, a, n, b)) continue;
    any = true;
    const double w = std::fabs(s.link_flow[a]) / total;
    ratio += w * s.node_heat_ratio[b];
    hv += w * s.node_heating_value[b];
    visc += w * s.node_viscosity[b];
    grav += w * s.node_gravity[b];
  }
  if (!any || grav <= 0 || visc <= 0) return;
  for (int k = 0; k < links; ++k) {
    const int32_t a = s.node_links[n][k], b = s.node_neighbours[n][k];
    if (brings_gas_in(s, a, n, b) || s.link_mix_gravity.empty()) continue;
    const double g0 = s.link_mix_gravity[a], mu0 = s.link_mix_viscosity[a];
    MixExponents e{};
    if (g0 > 0 && mu0 > 0 && mix_exponents(base_code(s.link_code[a]), e)) {
      s.link_conductance[a] =
          static_cast<float>(s.link_conductance[a] * std::pow(g0 / grav, e.a) * std::pow(mu0 / visc, e.b));
      if (e.reynolds)
        s.link_reynolds_factor[a] =
            static_cast<float>(s.link_reynolds_factor[a] * (grav * mu0) / (visc * g0));
      s.link_setting[a] = static_cast<float>(s.link_setting[a] * grav / g0);
    }
    s.link_mix_gravity[a] = static_cast<float>(grav);
    s.link_mix_viscosity[a] = static_cast<float>(visc);
  }
  s.node_heat_ratio[n] = static_cast<float>(ratio);
  s.node_heating_value[n] = static_cast<float>(hv);
  s.node_viscosity[n] = static_cast<float>(visc);
  s.node_gravity[n] = static_cast<float>(grav);
}

void update_temperature_at(int32_t n) {
  State& s = state();
  if (s.node_temperature[n] < 0 || s.node_link_count[n] == 0) return;
  double sum_q = 0, sum_qt = 0;
  for (int k = 0; k < s.node_link_count[n]; ++k) {
    const int32_t a = s.node_links[n][k], b = s.node_neighbours[n][k];
    if (!brings_gas_in(s, a, n, b)) continue;
    const double q = std::fabs(s.link_flow[a]);
    if (q == 0) continue;
    const double dt = temperature_change(s, a, b, n);
    sum_q += q;
    sum_qt += q * (std::fabs(s.node_temperature[b]) + dt);
  }
  if (sum_q == 0) return;
  s.node_temperature[n] = static_cast<float>(sum_qt / sum_q);
  for (int k = 0; k < s.node_link_count[n]; ++k) {
    const int32_t a = s.node_links[n][k], b = s.node_neighbours[n][k];
    const double t0 = s.link_temperature[a];
    const double t = (std::fabs(s.node_temperature[b]) + s.node_temperature[n]) * 0.5;
    if (t <= 0 || t0 <= 0) continue;
    s.link_temperature[a] = static_cast<float>(t);
    const int c = base_code(s.link_code[a]);
    const double e = temperature_exponent(c);
    if (e != 0) s.link_conductance[a] = static_cast<float>(s.link_conductance[a] * std::pow(t0 / t, e));
    if (e != 0 || c == 39) s.link_setting[a] = static_cast<float>(s.link_setting[a] * t0 / t);
  }
}

}  // namespace nv::solver
