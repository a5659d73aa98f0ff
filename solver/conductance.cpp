// Conductances of the pipe flow equations, in base units (in, ft, psia, R,
// cfh); results are worked in double precision and stored as floats.
#include "solver/conductance.h"

#include <cmath>

#include "calc/core/flow_constants.h"
#include "solver/state.h"

namespace nv::solver {

void fill_code_tables() {
  State& s = state();
  s.code_coefficient.assign(kCodeTableSize, 0.0f);
  s.code_exponent.assign(kCodeTableSize, 0.0f);
  const double tp = static_cast<double>(s.base_temperature) / s.base_pressure;
  auto set = [&](int c, double k, double n) {
    s.code_coefficient[c] = static_cast<float>(k);
    s.code_exponent[c] = static_cast<float>(n);
  };
  set(1, 664.3 * tp, 0.556f);
  set(2, nv::calc::spitzglass_low_pressure() * tp, 0.5);
  set(3, nv::calc::kSpitzglass * tp, 0.5);
  set(4, 1312.5 * tp, 0.5);
  set(6, 1846.7 * std::pow(tp, 1.0788), 0.5392f);
  set(7, 2431 * std::pow(tp, 1.02), 0.51f);
  set(8, 1902.73 * tp, 0.5);
  set(9, 117.394 * tp, 0.5);
  set(10, 469.576 * tp, 0.5);
  set(12, 0.011466 / tp, 0);
  set(13, 1492.8 * tp, 0.5);
  set(14, 117.38 * tp, 0.5);
  set(15, 493.7 * tp, 0.575f);
  set(16, 617.7 * tp, 0.5);
  set(18, 735.4 * std::pow(s.mean_patm, 0.575) * tp, 0.575f);
  set(19, 117.3 * tp, 0.5);
  set(27, nv::calc::kIgeLowPressure * s.base_temperature / std::sqrt(static_cast<double>(s.base_pressure)),
      0.5);
  set(31, 117.3 * tp, 0.5);
  set(32, 162070, 0.541f);
  set(33, 25987, 0.541f);
  set(37, 4619 * tp, 0.541f);
  set(38, 741.2 * tp, 0.541f);
  set(39, 0.02149 * tp, 0.5);
  set(50, 739.92 * tp, 0.5407f);
  set(51, 4607.541 * tp, 0.5407f);
  set(52, 1150.558 * tp, 0.5);
  set(53, 38.54513 * tp, 0.5);
  set(54, 0.5 * tp, 0.5);
  set(56, 0.5 * tp, 0.5);
  set(57, 1150.5123 * tp, 0);
  set(58, 508.4564 * tp, 0);
}

bool tubing_size_known(double d) {
  static const double sizes[] = {0.375, 0.5, 0.75, 1, 1.25, 1.5, 2};
  for (double v : sizes)
    if (std::fabs(d - v) < 1e-6) return true;
  return false;
}

void tubing_constants(double d, double& a, double& b) {
  static const double table[][3] = {{0.375, 1.39087e-5, 2.1432497711},
                                    {0.5, 3.7132e-6, 2.0686124565},
                                    {0.75, 6.157e-7, 2.0541469082},
                                    {1, 2.233e-7, 2.0398046448},
                                    {1.25, 6.2989e-8, 2.036365073},
                                    {1.5, 3.6618e-8, 1.9786},
                                    {2, 5.3604e-9, 2.01}};
  a = 0;
  b = 1;
  for (const auto& row : table)
    if (std::fabs(d - row[0]) < 1e-6) {
      a = row[1];
      b = row[2];
    }
}

bool code_keeps_elevation(int c) {
  switch (c) {
    case 1:
    case 3:
    case 4:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 13:
    case 14:
    case 15:
    case 19:
    case 31:
    case 33:
    case 38:
    case 50:
      return true;
    default:
      return false;
  }
}

float link_conductance(int32_t j, float d_in, float l_in, float e_in, float r_in, int32_t mode) {
  State& s = state();
  const int32_t from = s.link_from[j], to = s.link_to[j];
  const int32_t u = s.node_psq[from] > s.node_psq[to] ? from : to;
  const double g = std::fabs(s.node_gravity[u]);
  const double mu = std::fabs(s.node_viscosity[u]);
  if (s.mixing_on && !s.link_mix_gravity.empty()) {
    s.link_mix_gravity[j] = static_cast<float>(g);
    s.link_mix_viscosity[j] = static_cast<float>(mu);
  }
  const double D = d_in, L = l_in, E = e_in, e = r_in;
  const double dz = static_cast<double>(s.node_elevation[to]) - s.node_elevation[from];
  if (dz == 0.0) {
    s.link_setting[j] = 0.0f;
  } else {
    if (std::fabs(dz) > L + 0.001) return -1.0f;
    s.link_setting[j] = static_cast<float>(dz * g * 0.0375 / s.link_temperature[j]);
  }
  int c = s.link_code[j];
  if (c >= 100) c -= 100;
  const double T = s.link_temperature[j];
  const double C = (c >= 0 && c < kCodeTableSize) ? s.code_coefficient[c] : 0.0;
  const double R = s.code_coefficient[12];
  const double LT = L * T;
  auto reynolds = [&] { s.link_reynolds_factor[j] = static_cast<float>(g * R / (D * mu)); };
  double K = E;
  bool elevation_kept = true;
  switch (c) {
    case 1:
      K = E * C * std::pow(D, 2.667) /
          (std::pow(LT, 0.556f) * std::pow(mu, 0.1111111) * std::pow(g, 0.4444444));
      break;
    case 2:
    case 3:
      K = E * C * std::pow(D, 2.5) / std::sqrt(g * L * (1 + 3.6 / D + 0.03 * D) * T);
      elevation_kept = c == 3;
      break;
    case 4:
      K = E * C * std::pow(D, 2.667) / std::sqrt(g * LT);
      break;
    case 6:
      K = E * C * std::pow(D, 2.6182) / (std::pow(g, 0.46) * std::pow(LT, 0.5392f));
      break;
    case 7:
      K = E * C * std::pow(D, 2.53) / (std::pow(g, 0.49) * std::pow(LT, 0.51f));
      break;
    case 8:
      K = E * C * std::pow(D, 2.584) / std::sqrt(g * LT);
      break;
    case 9:
      K = E * C * std::pow(D, 2.5) / std::sqrt(g * LT);
      reynolds();
      if (mode == 1) s.link_exponent[j] = 14.0f;
      break;
    case 10:
      K = E * C * std::log10(3.7 * D / e) * std::pow(D, 2.5) / std::sqrt(g * LT);
      s.link_reynolds_factor[j] = static_cast<float>(3.7 / e);
      break;
    case 13:
      K = E * C * std::pow(D, 2.5) * (1 + std::sqrt(D) / 30) / std::sqrt(g * LT);
      break;
    case 14:
      K = E * C * std::pow(D, 2.5) / std::sqrt(g * LT);
      s.link_auxiliary[j] = static_cast<float>(e / (3.7 * D));
      reynolds();
      if (mode == 1) s.link_exponent[j] = static_cast<float>(-4.0 * std::log10(s.link_auxiliary[j]));
      break;
    case 15:
    case 18:
      K = E * C * std::pow(D, 2.725) / (std::pow(g, 0.425) * std::pow(mu, 0.15) * std::pow(LT, 0.575f));
      elevation_kept = c == 15;
      break;
    case 16:
      K = E * C * std::pow(D, 2.5) * (2.183836 * std::log(D) + 9.893589) / std::sqrt(L * g * T);
      elevation_kept = false;
      break;
    case 19:
    case 31:
    case 27:
      K = E * (c == 27 ? C : s.code_coefficient[19]) * std::pow(D, 2.5) / std::sqrt(g * LT);
      reynolds();
      s.link_auxiliary[j] = static_cast<float>(D);
      if (mode == 1) s.link_exponent[j] = 15.0f;
      elevation_kept = c != 27;
      break;
    case 32:
    case 33:
      K = E * C * std::pow(D, 2.623) / (std::pow(mu, 0.08223) * std::pow(g, 0.4588) * std::pow(LT, 0.541f));
      elevation_kept = c == 33;
      break;
    case 37:
    case 38:
      K = E * C * std::pow(D, 2.625) / (std::pow(mu, 0.08223) * std::pow(g, 0.4588) * std::pow(LT, 0.541f));
      elevation_kept = false;
      break;
    case 39:
      if (!tubing_size_known(D)) return -2.0f;
      K = E * C / std::sqrt(g);
      s.link_setting[j] = static_cast<float>(L);
      s.link_reynolds_factor[j] = static_cast<float>(D);
      if (mode == 1) s.link_exponent[j] = 27.707f;
      return static_cast<float>(K);
    case 50:
    case 51:
      K = E * C * std::pow(D, 2.6247) /
          (std::pow(mu, 0.08218) * std::pow(g, 0.4585136) * std::pow(LT, 0.5407f));
      elevation_kept = false;
      break;
    case 52:
      K = E * C * D * D / std::sqrt(L);
      elevation_kept = false;
      break;
    case 53:
      K = E * C * D;
      s.link_setting[j] = 0.0f;
      return static_cast<float>(K);
    case 54:
    case 56:
      K = E * C * D;
      s.link_setting[j] = 0.0f;
      if (mode == 1) s.link_exponent[j] = static_cast<float>(L);
      return static_cast<float>(K);
    case 55:
      s.link_setting[j] = static_cast<float>(D);
      return 1.0f;
    case 57: {
      s.link_auxiliary[j] = static_cast<float>(L / 0.08333333);
      if (mode == 1) s.link_exponent[j] = static_cast<float>(D / s.link_auxiliary[j]);
      const double beta = s.link_exponent[j];
      const double b4 = beta * beta * beta * beta;
      K = E * C * D * D / std::sqrt(1 - b4);
      s.link_setting[j] = static_cast<float>(b4 / s.node_heat_ratio[u] + 0.41);
      s.link_reynolds_factor[j] = static_cast<float>(g * R / (mu * s.link_auxiliary[j]));
      return static_cast<float>(K);
    }
    case 58:
      return static_cast<float>(E * C * D * D);
    default:
      break;
  }
  if (!elevation_kept || s.ignore_elevation != 0) s.link_setting[j] = 0.0f;
  if (c == 52) s.link_setting[j] = 0.0f;
  return static_cast<float>(K);
}

int32_t step_candidate(int32_t j, int32_t a, int16_t direction) {
  State& s = state();
  if (s.candidate_diameter.empty() || s.link_sizing_group.empty()) return 0;
  const int32_t n = static_cast<int32_t>(s.candidate_diameter[0]);
  const int16_t group = s.link_sizing_group[j];
  do {
    a += direction ? -1 : 1;
    if (a < 1 || a > n) return 0;
  } while (s.candidate_group[a] != group);
  s.link_candidate[j] = static_cast<int16_t>(a);
  const Pdt& rec = s.link_records[j];
  const double eff = rec.Efficiency * s.candidate_efficiency[a] * s.efficiency_factor;
  const PLut* row = s.pipe.rows ? &s.pipe.rows[s.candidate_row[a]] : nullptr;
  s.link_conductance[j] = link_conductance(j, s.candidate_diameter[a], s.link_length[j],
                                           static_cast<float>(eff), row ? row->roughness : 0.0f, 0);
  return a;
}

}  // namespace nv::solver
