// Orifice meter by AGA Report No. 3 (1992): coefficient of discharge from the
// RG equation for flange taps, the 1985 factors for pipe taps, the flow at
// standard conditions converted to base conditions.
#include <charconv>
#include <cmath>

#include "calc/meter_orifice.h"
#include "calc/meter_report.h"

namespace nv::calc::meter {

namespace {

constexpr float kPs = 14.73f;   // standard pressure, psia
constexpr float kTs = 519.67f;  // standard temperature, Rankine
constexpr float kStandardAirZ = 0.99959f;
constexpr double kInchesWaterPerPsi = 27.707;

struct Discharge {
  double fc = 0, fsl = 0;
};

Discharge discharge_flange(double beta, double big_d, double re) {
  Discharge c;
  if (re <= 0) return c;
  const double a = std::pow(19000 * beta / re, 0.8);
  const double b4 = std::pow(beta, 4);
  if (big_d > 0) {
    const double m2 = 2 / (big_d * (1 - beta));
    c.fc = 0.5961 + 0.0291 * beta * beta - 0.2290 * std::pow(beta, 8) +
           (0.0433 + 0.0712 * std::exp(-8.5 / big_d) - 0.1145 * std::exp(-6 / big_d)) * (1 - 0.23 * a) * b4 /
               (1 - b4) -
           0.0116 * (m2 - 0.52 * std::pow(m2, 1.3)) * std::pow(beta, 1.1) * (1 - 0.14 * a);
    if (big_d < 2.8) c.fc += 0.003 * (1 - beta) * (2.8 - big_d);
  }
  c.fsl = 0.000511 * std::pow(1e6 * beta / re, 0.7) + (0.021 + 0.0049 * a) * b4 * std::pow(1e6 / re, 0.35);
  return c;
}

struct Factors1992 {
  bool pipe_taps;
  float d, big_d, fd, beta, ev;
  double fn = 0, e = 0, fb = 0;
  double x1, y1;
  float ftf;
  double zf, zb, zs;
  float zs_air, gr, fgr, fpv;
  double fzb = 1;
  double pf1;
  double mu;
};

void set_bore(Factors1992& f, float d) {
  f.d = d;
  if (d > 0 && f.big_d > 0) {
    f.beta = float(d / f.big_d);
    f.ev = float(1 / std::sqrt(1 - std::pow(double(f.beta), 4)));
  } else {
    f.beta = 0.5f;
    f.ev = 0;
  }
  if (f.pipe_taps) {
    f.e = e_factor_1985(d, f.big_d, true);
    f.fb = basic_orifice_factor_1985(d, f.big_d, f.e, true);
  } else {
    f.fn = float(338.196 * double(d) * d * f.ev);
  }
}

void set_expansion(Factors1992& f, double hw, double kappa) {
  f.x1 = hw / (kInchesWaterPerPsi * f.pf1);
  f.y1 = 1 - expansion_b(f.beta, f.pipe_taps) * f.x1 / kappa;
}

// Reynolds number of a standard flow q through diameter dia.
double reynolds(const Factors1992& f, double q, double dia) {
  return 0.0114541 * q * kPs * f.gr / (kTs * f.mu * dia * f.zs_air);
}

// q1 of a standard flow q: C' without Fzb, times the flow constant k.
FlowStep flow_step(const Factors1992& f, double k, double q) {
  if (f.pipe_taps) {
    const double red = reynolds(f, q, f.d);
    return {k * (1 + f.e / red), -k * f.e / (red * q)};
  }
  const auto cd = [&](double qq) {
    const Discharge c = discharge_flange(f.beta, f.big_d, reynolds(f, qq, f.big_d));
    return c.fc + c.fsl;
  };
  const double h = q * 1e-6;
  const double c0 = cd(q);
  return {k * c0, k * (cd(q + h) - c0) / h};
}

// Cd or Fr: the flow-dependent part of q1 / k.
double flow_coefficient(const Factors1992& f, double q) { return flow_step(f, 1, q).q1; }

}  // namespace

int orifice_aga1992(const OrificeArgs& a, bool base_to_standard) {
  if (a.tap_type != 0 && a.tap_type != 1) return kOrificeNotOffered;
  Factors1992 f{};
  f.pipe_taps = a.tap_type == 1;
  f.mu = a.mu;
  const double hw_in = *a.hw;
  f.pf1 = a.static_tap == 3 ? a.pf : a.pf + hw_in / kInchesWaterPerPsi;
  f.fd = float(1 + double(a.alpha_plate) * (a.tf - a.tr_plate));
  f.big_d = float(a.tube_d * (1 + double(a.alpha_tube) * (a.tf - a.tr_tube)));
  set_bore(f, float(*a.bore_d * f.fd));
  set_expansion(f, hw_in, a.kappa);
  f.ftf = float(std::sqrt(519.67 / a.tf));

  f.zs_air = kStandardAirZ;
  if (a.z_method == kZEntered) {
    f.zf = a.gas[0];
    f.zb = a.gas[1];
    f.zs_air = a.gas[2];
    f.zs = a.gas[3];
  } else if (a.z_method == kZFpvEntered) {
    f.zf = f.zb = f.zs = 1;
  } else {
    f.zf = meter_z(a.z_method, float(f.pf1), a.tf, kPs, kTs, a.patm, a.sg, a.gas, 0);
    if (f.zf < 0) return int(f.zf);
    f.zb = meter_z(a.z_method, a.pb, a.tb, kPs, kTs, a.patm, a.sg, a.gas, 0);
    if (f.zb < 0) return int(f.zb);
    f.zs = meter_z(a.z_method, kPs, kTs, kPs, kTs, a.patm, a.sg, a.gas, 0);
    if (f.zs < 0) return int(f.zs);
  }
  f.fpv = a.z_method == kZFpvEntered ? a.gas[0] : float(std::sqrt(f.zs / f.zf));
  // Air and gas both at standard conditions.
  f.gr = a.real_density ? a.sg : float(a.sg * f.zs_air / f.zs);
  f.fgr = float(1 / std::sqrt(double(f.gr)));
  if (base_to_standard) f.fzb = f.zb / f.zs;

  const double to_standard = (double(a.pb) / kPs) * (kTs / double(a.tb)) * (f.zs / f.zb);
  double qb = *a.q;
  double q = qb * to_standard;
  float hw = *a.hw;
  double flow_error = 0;
  const double common = f.ftf * f.fgr * f.fpv * f.fzb;

  if (a.solve == kSolveFlow) {
    const double k = std::sqrt(f.pf1 * hw) * f.y1 * common * (f.pipe_taps ? f.fb : f.fn);
    if (k == 0) {
      *a.q = 0;
      return kOrificeSolved;
    }
    const FlowSettle s = settle_flow(k, 0.5, [&](double qq) { return flow_step(f, k, qq); });
    q = s.q;
    flow_error = s.change;
    qb = q / to_standard;
    *a.q = qb;
  } else if (a.solve == kSolveDifferential) {
    if (qb <= 0) {
      hw = 0;
    } else {
      const double c2 = std::sqrt(f.pf1) * flow_coefficient(f, q) * (f.pipe_taps ? f.fb : f.fn) * common;
      hw = unbounded_differential(c2) ? float(kFlowUnbounded) : float((q / c2) * (q / c2));
      for (int pass = 0; pass < 20 && !unbounded_differential(c2); ++pass) {
        set_expansion(f, hw, a.kappa);
        const float next = float(std::pow(q / (f.y1 * c2), 2));
        const bool done = std::fabs(next - hw) < 0.01;
        hw = next;
        if (done) break;
      }
    }
    set_expansion(f, hw, a.kappa);
    *a.hw = hw;
  } else if (a.solve == kSolveBore) {
    if (qb <= 0 || f.zf <= 0) {
      set_bore(f, 0);
    } else {
      float d = f.big_d / 2;
      const double c0 = std::sqrt(f.pf1 * hw) * common;
      const double re_tube = reynolds(f, q, f.big_d);
      for (int pass = 0; pass < 20; ++pass) {
        set_bore(f, d);
        set_expansion(f, hw, a.kappa);
        double q1;
        if (f.pipe_taps) {
          q1 = f.y1 * c0 * f.fb * (1 + f.e / reynolds(f, q, d));
        } else {
          const Discharge c = discharge_flange(f.beta, f.big_d, re_tube);
          q1 = f.y1 * (c.fc + c.fsl) * c0 * f.fn;
        }
        flow_error = q - q1;
        if (std::fabs(q - q1) < 0.5) break;
        d = float(d * std::sqrt(q / q1));
        d = std::min(d, float(0.75 * f.big_d));
        d = std::max(d, float(0.1 * f.big_d));
      }
    }
    *a.bore_d = f.fd != 0 ? float(f.d / f.fd) : f.d;
  }

  const double re_tube = reynolds(f, q, f.big_d);
  const double re_bore = reynolds(f, q, f.d);
  const bool suppress = a.items && *a.items < 0;
  if (suppress) {
    *a.items = 0;
  } else {
    Report r;
    r.item("Orifice Bore Diameter (d)", f.d, "Inches");
    r.item("Tube Inside Diameter (D)", f.big_d, "Inches");
    r.item("Beta Factor (B)", f.beta);
    if (!f.pipe_taps) r.item("Velocity Of Approach Factor (Ev)", f.ev);
    r.item("Pressure Ratio (x1)", f.x1);
    r.item("Expansion Factor (Y1)", f.y1);
    double composite;
    if (f.pipe_taps) {
      const double fr = 1 + f.e / re_bore;
      r.item("Basic Orifice Factor (Fb)", f.fb);
      r.item("Reynolds Number Factor (Fr)", fr);
      composite = f.y1 * f.fb * fr * f.ftf * f.fgr * f.fpv;
    } else {
      r.item("Numeric Conversion Factor (Fn)", f.fn);
      const Discharge c = discharge_flange(f.beta, f.big_d, re_tube);
      // Cd is the sum of the two printed terms, so the report adds up.
      const std::string fc = fixed_text(c.fc), fsl = fixed_text(c.fsl);
      double fc_read = 0, fsl_read = 0;
      std::from_chars(fc.data(), fc.data() + fc.size(), fc_read);
      std::from_chars(fsl.data(), fsl.data() + fsl.size(), fsl_read);
      r.item_text("Orifice Calculation Factor (Fc)", fc);
      r.item_text("Orifice Slope Factor (Fsl)", fsl);
      r.item("Coefficient Of Discharge (Cd = Fc + Fsl)", fc_read + fsl_read);
      composite = (c.fc + c.fsl) * f.fn * f.y1 * f.ftf * f.fgr * f.fpv;
    }
    r.item("Base Pressure Factor (Fpb)", 1);
    r.item("Base Temperature Factor (Ftb)", 1);
    r.item("Flowing Temperature Factor (Ftf)", f.ftf);
    r.item("Real Gas Relative Density Factor (Fgr)", f.fgr);
    r.item("Standard Air Compressibility Factor (ZsAir)", f.zs_air);
    r.item("Standard Compressibility Factor (Zs)", f.zs);
    r.item("Base Compressibility Factor (Zb)", f.zb);
    r.item("Compressibility Factor (Zf)", f.zf);
    r.item("Supercompressibility Factor (Fpv)", f.fpv);
    if (base_to_standard) r.item("Base Compressibility Factor (Fzb)", f.fzb);
    r.item("Tube Reynolds Number (ReD)", re_tube);
    r.item("Orifice Reynolds Number (Red)", re_bore);
    r.item("Static Upstream Pressure (Pf1)", f.pf1, "Psi (abs)");
    r.item("Atmospheric Pressure (Patm)", a.patm, "Psi (abs)");
    r.item("Standard Pressure (Ps)", kPs, "Psi (abs)");
    r.item("Standard Temeperature (Ts)", kTs, "Rankine");
    r.item("Composite Orifice Factor (C')", composite);
    r.item("Extension", std::sqrt(f.pf1 * hw));
    r.item("Volumetric Rate, Standard (Qs)", q, "Cfh");
    r.item("Volumetric Rate, Base (Qb)", qb, "Cfh");
    if (flow_error != 0) r.item("Flow Error (Q - Q1)", flow_error, "Cfh");
    r.copy_to(a.report);
    if (a.items) *a.items = static_cast<int16_t>(r.items());
  }

  int status = kOrificeSolved;
  if (f.beta < 0.1) status = kBetaLow;
  if (f.beta > 0.75) status = kBetaHigh;
  if (re_tube < 4000) status = kReynoldsLow;
  if (double(f.beta) * f.big_d <= 0.45) status = kBoreSmall;
  return status;
}

}  // namespace nv::calc::meter
