// Flow equations written out by hand for the tests, in base units: D in
// inches, L in feet, T in degrees Rankine, pressures psia, flows cfh.
#pragma once

#include <cmath>

namespace solver_test {

inline constexpr double kTb = 519.67f, kPb = 14.73f;
inline constexpr double kGravity = 0.6f, kViscosity = 7.23e-6f, kT = 519.67f;

// Conductance K of a pipe equation for gravity g, viscosity mu, temperature t.
inline double hand_k(int code, double D, double L, double E = 1, double rough = 0.0007, double g = kGravity,
                     double mu = kViscosity, double t = kT, double mean_patm = 14.55 * 56267.0 / 55545.0) {
  const double tp = kTb / kPb, LT = L * t;
  switch (code) {
    case 1:
      return E * 664.3 * tp * std::pow(D, 2.667) /
             (std::pow(LT, 0.556) * std::pow(mu, 1.0 / 9) * std::pow(g, 4.0 / 9));
    case 2:
      // The high-pressure constant times the root of the 27.684 inches of
      // water in a psi: the drop is taken in psi.
      return E * 2209 * std::sqrt(27.684) * tp * std::pow(D, 2.5) /
             std::sqrt(g * L * (1 + 3.6 / D + 0.03 * D) * t);
    case 3:
      return E * 2209 * tp * std::pow(D, 2.5) / std::sqrt(g * L * (1 + 3.6 / D + 0.03 * D) * t);
    case 4:
      return E * 1312.5 * tp * std::pow(D, 2.667) / std::sqrt(g * LT);
    case 6:
      return E * 1846.7 * std::pow(tp, 1.0788) * std::pow(D, 2.6182) /
             (std::pow(g, 0.46) * std::pow(LT, 0.5392));
    case 7:
      return E * 2431 * std::pow(tp, 1.02) * std::pow(D, 2.53) / (std::pow(g, 0.49) * std::pow(LT, 0.51));
    case 8:
      return E * 1902.73 * tp * std::pow(D, 2.584) / std::sqrt(g * LT);
    case 9:
      return E * 117.394 * tp * std::pow(D, 2.5) / std::sqrt(g * LT);
    case 10:
      return E * 469.576 * tp * std::log10(3.7 * D / rough) * std::pow(D, 2.5) / std::sqrt(g * LT);
    case 13:
      return E * 1492.8 * tp * std::pow(D, 2.5) * (1 + std::sqrt(D) / 30) / std::sqrt(g * LT);
    case 14:
      return E * 117.38 * tp * std::pow(D, 2.5) / std::sqrt(g * LT);
    case 15:
      return E * 493.7 * tp * std::pow(D, 2.725) /
             (std::pow(g, 0.425) * std::pow(mu, 0.15) * std::pow(LT, 0.575));
    case 16:
      return E * 617.7 * tp * std::pow(D, 2.5) * (2.183836 * std::log(D) + 9.893589) / std::sqrt(L * g * t);
    case 18:
      return E * 735.4 * std::pow(mean_patm, 0.575) * tp * std::pow(D, 2.725) /
             (std::pow(g, 0.425) * std::pow(mu, 0.15) * std::pow(LT, 0.575));
    case 19:
    case 31:
      return E * 117.3 * tp * std::pow(D, 2.5) / std::sqrt(g * LT);
    case 27:
      return E * 165.94 * kTb / std::sqrt(kPb) * std::pow(D, 2.5) / std::sqrt(g * LT);
    case 32:
      return E * 162070 * std::pow(D, 2.623) /
             (std::pow(mu, 0.08223) * std::pow(g, 0.4588) * std::pow(LT, 0.541));
    case 33:
      return E * 25987 * std::pow(D, 2.623) /
             (std::pow(mu, 0.08223) * std::pow(g, 0.4588) * std::pow(LT, 0.541));
    case 37:
      return E * 4619 * tp * std::pow(D, 2.625) /
             (std::pow(mu, 0.08223) * std::pow(g, 0.4588) * std::pow(LT, 0.541));
    case 38:
      return E * 741.2 * tp * std::pow(D, 2.625) /
             (std::pow(mu, 0.08223) * std::pow(g, 0.4588) * std::pow(LT, 0.541));
    case 39:
      return E * 0.02149 * tp / std::sqrt(g);
    case 50:
      return E * 739.92 * tp * std::pow(D, 2.6247) /
             (std::pow(mu, 0.08218) * std::pow(g, 0.4585136) * std::pow(LT, 0.5407));
    case 51:
      return E * 4607.541 * tp * std::pow(D, 2.6247) /
             (std::pow(mu, 0.08218) * std::pow(g, 0.4585136) * std::pow(LT, 0.5407));
    case 52:
      return E * 1150.558 * tp * D * D / std::sqrt(L);
    case 53:
      return E * 38.54513 * tp * D;
    case 54:
    case 56:
      return E * 0.5 * tp * D;
    case 55:
      return 1;
    case 58:
      return E * 508.4564 * tp * D * D;
    default:
      return E;
  }
}

// Flow exponent of the power-law equations.
inline double hand_n(int code) {
  switch (code) {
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
    case 37:
    case 38:
      return 0.541;
    case 50:
    case 51:
      return 0.5407;
    default:
      return 0.5;
  }
}

inline bool hand_low_pressure(int code) {
  return code == 2 || code == 16 || code == 18 || code == 32 || code == 37 || code == 51;
}

// Flow from end a to end b of a level pipe, from the squared absolute
// pressures: K (Pa^2 - Pb^2)^n, or K (Pa - Pb)^n for the low-pressure laws.
inline double hand_flow(int code, double K, double psq_a, double psq_b) {
  const double n = hand_n(code);
  const double d = hand_low_pressure(code) ? std::sqrt(psq_a) - std::sqrt(psq_b) : psq_a - psq_b;
  return (d < 0 ? -1 : 1) * K * std::pow(std::fabs(d), n);
}

inline double patm6(double z) { return 14.55 * (56267.0 - z) / (z + 55545.0); }

}  // namespace solver_test
