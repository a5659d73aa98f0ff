// Orifice meter by ISO 5167-1 (1991) in SI units: the Stolz coefficient of
// discharge, mass flow through the density at the upstream tap.
#include <cmath>

#include "calc/meter_orifice.h"
#include "calc/meter_report.h"
#include "calc/units.h"

namespace nv::calc::meter {

namespace {

constexpr double kPi = 3.141592f;
constexpr double kCubicFeetPerCubicMetre = 3.281 * 3.281 * 3.281;
constexpr double kInchesWaterPerPsi = 27.707;

struct Taps {
  double l1, l2;
};

struct IsoState {
  double big_d, d, beta;  // metres
  Taps taps;
  double mu;         // Pa s
  double kappa, p1;  // p1 in Pa
};

// Stolz equation. Where the upstream spacing reaches 0.4333 the standard
// fixes the coefficient of beta^4 / (1 - beta^4) at 0.039.
double discharge(const IsoState& s, double beta, double re) {
  const double b4 = std::pow(beta, 4);
  const double approach = b4 / (1 - b4);
  const double upstream = s.taps.l1 >= 0.4333 ? 0.039 : 0.09 * s.taps.l1;
  return 0.5959 + 0.0312 * std::pow(beta, 2.1) - 0.1840 * std::pow(beta, 8) +
         0.0029 * std::pow(beta, 2.5) * std::pow(1e6 / re, 0.75) + upstream * approach -
         0.0337 * s.taps.l2 * beta * beta * beta;
}

double expansibility(const IsoState& s, double beta, double dp) {
  return 1 - (0.41 + 0.35 * std::pow(beta, 4)) * dp / (s.kappa * s.p1);
}

double reynolds(const IsoState& s, double qm) { return 4 * qm / (kPi * s.mu * s.big_d); }

// Lowest tube Reynolds number of the standard for the tap layout.
double reynolds_limit(int layout, double beta, double big_d_mm) {
  if (layout == 0) return 1260 * beta * beta * big_d_mm;
  return beta <= 0.45 ? 5000 : 10000;
}

}  // namespace

int orifice_iso5167(const OrificeArgs& a) {
  const int layout = a.tap_type;
  if (layout < 0 || layout > 2) return kOrificeNotOffered;
  const double metres = unit_factor_single("DUS", "METERS");
  const double pascals = unit_factor_single("PUS", "PASCALS");
  IsoState s{};
  s.big_d = a.tube_d / metres;
  s.d = *a.bore_d / metres;
  s.beta = (s.d != 0 && s.big_d != 0) ? s.d / s.big_d : 0;
  const double d_mm = s.big_d * 1000;
  switch (layout) {
    case 0:
      s.taps.l1 = s.taps.l2 = d_mm != 0 ? 25.4 / d_mm : 0;
      break;
    case 1:
      s.taps = {1, 0.47};
      break;
    default:
      s.taps = {0, 0};
      break;
  }
  s.mu = a.mu / unit_factor_single("UUS", "PASCAL-SEC");
  s.kappa = a.kappa;
  s.p1 = a.pf / pascals;
  double dp = *a.hw / (kInchesWaterPerPsi * pascals);
  const double qb = *a.q / (kCubicFeetPerCubicMetre * 3600);

  double rho1, rhob;
  const double zf = meter_z(a.z_method, a.pf, a.tf, a.pb, a.tb, a.patm, a.sg, a.gas, 0, &rho1);
  if (zf < 0) return int(zf);
  const double zb = meter_z(a.z_method, a.pb, a.tb, a.pb, a.tb, a.patm, a.sg, a.gas, 0, &rhob);
  if (zb < 0) return int(zb);
  const double to_si = kCubicFeetPerCubicMetre / 2.2046;
  rho1 *= to_si;
  rhob *= to_si;

  double qm = rhob * qb;
  double flow_error = 0;
  bool has_error = false;
  if (a.solve == kSolveDifferential) {
    if (qb <= 0) {
      dp = 0;
    } else {
      const double c = discharge(s, s.beta, reynolds(s, qm));
      const double root =
          4 * qm * std::sqrt(1 - std::pow(s.beta, 4)) / (std::sqrt(2 * rho1) * kPi * s.d * s.d * c);
      const double dp0 = root * root;
      dp = std::isfinite(dp0) ? dp0 : kFlowUnbounded;
      for (int round = 0; round < 20 && std::isfinite(dp0); ++round) {
        const double e = expansibility(s, s.beta, dp);
        dp = dp0 / (e * e);
      }
    }
    *a.hw = dp == kFlowUnbounded ? float(kFlowUnbounded) : float(pascals * dp * kInchesWaterPerPsi);
  } else if (a.solve == kSolveFlow) {
    const double h = expansibility(s, s.beta, dp) * (kPi / 4) * s.d * s.d * std::sqrt(2 * dp * rho1) /
                     std::sqrt(1 - std::pow(s.beta, 4));
    qm = discharge(s, s.beta, 1e6) * h;
    if (qm == 0) {
      *a.q = 0;
      return 0;
    }
    for (int pass = 0; pass < 20; ++pass) {
      const double next = discharge(s, s.beta, reynolds(s, qm)) * h;
      const double change = next - qm;
      qm = next;
      flow_error = change / rhob * 3600 * kCubicFeetPerCubicMetre;
      if (std::fabs(change) <= 8e-6) break;
    }
    has_error = true;
    *a.q = qm / rhob * 3600 * kCubicFeetPerCubicMetre;
  } else if (a.solve == kSolveBore) {
    if (dp <= 0 || rho1 <= 0) {
      s.d = 0;
    } else {
      const double re = reynolds(s, qm);
      const double h = 4 * qm / (kPi * std::sqrt(2 * rho1 * dp));
      double beta = 0.475, prev = 0.475 * s.big_d;
      for (int pass = 0; pass < 20; ++pass) {
        const double c = discharge(s, beta, re);
        const double e = expansibility(s, beta, dp);
        const double d = float(std::sqrt(std::sqrt(1 - std::pow(beta, 4)) * h / (e * c)));
        beta = d / s.big_d;
        s.d = d;
        if (std::fabs(d - prev) < 0.001) break;
        prev = d;
      }
    }
    s.beta = (s.d != 0 && s.big_d != 0) ? s.d / s.big_d : 0;
    *a.bore_d = float(metres * s.d);
  }

  const double re = reynolds(s, qm);
  Report r;
  r.item("Orifice Diameter (d)", s.d, "Metres");
  r.item("Pipe Inside Diameter (D)", s.big_d, "Metres");
  r.item("Beta Factor (B)", s.beta);
  r.item("Relative Upstream Tap Spacing (L1)", s.taps.l1);
  r.item("Relative Downstream Tap Spacing (L2))", s.taps.l2);
  r.item("Coefficient Of Discharge (C)", discharge(s, s.beta, re));
  r.item("Expansibility Factor (e1)", expansibility(s, s.beta, dp));
  r.item("Base Compressibility Factor (Zb)", zb);
  r.item("Compressibility Factor (Zf)", zf);
  r.item("Fluid Density (p1)", rho1, "Kg/M^3");
  r.item("Tube Reynolds Number (ReD)", re);
  if (has_error) r.item("Flow Error (Q - Q1)", flow_error, "Cfh");
  r.copy_to(a.report);
  if (a.items) *a.items = static_cast<int16_t>(r.items());

  if (s.beta * s.big_d * metres <= 0.492) return kBoreSmall;
  if (re < reynolds_limit(layout, s.beta, d_mm)) return kReynoldsLow;
  if (s.beta > 0.75) return kBetaHigh;
  if (s.beta < 0.2) return kBetaLow;
  return kOrificeSolved;
}

}  // namespace nv::calc::meter
