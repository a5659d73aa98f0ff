// Orifice meter by the factor method of AGA Report No. 3 (1985).
#include <cmath>

#include "calc/meter_orifice.h"
#include "calc/meter_report.h"

namespace nv::calc::meter {

namespace {

constexpr double kInchesWaterPerPsi = 27.707;
constexpr double kBaseAirZ = 0.99949;  // air at 14.73 psia and 60 F in this edition

struct Factors1985 {
  bool pipe_taps, upstream_tap;
  float d, big_d, beta;
  double e, fb;
  double x, y;
  float fpb, ftb, ftf, fa;
  double zf, zb, zb_air;
  float fpv, gr;
  double fgr;
  float fr = 1;
  double pf1;
};

void set_bore(Factors1985& f, float d) {
  f.d = d;
  f.beta = f.big_d > 0 ? float(d / f.big_d) : 0;
  f.e = e_factor_1985(d, f.big_d, f.pipe_taps);
  f.fb = basic_orifice_factor_1985(d, f.big_d, f.e, f.pipe_taps);
}

void set_expansion(Factors1985& f, double hw, double pf, double kappa) {
  f.x = hw / (kInchesWaterPerPsi * pf);
  const double b = expansion_b(f.beta, f.pipe_taps);
  if (f.upstream_tap) {
    f.y = 1 - b * f.x / kappa;
  } else {
    const double r = std::sqrt(1 + f.x);
    f.y = r - b * f.x / (kappa * r);
  }
}

// Reynolds coefficient: Fr = 1 + E / (q R).
double reynolds_coefficient(const Factors1985& f, double pb, double tb, double mu, double g) {
  if (f.d <= 0) return 9999999;
  return 0.0114541 * pb * g / (f.d * mu * tb * float(f.zb_air));
}

}  // namespace

int orifice_aga1985(const OrificeArgs& a) {
  Factors1985 f{};
  f.pipe_taps = a.tap_type != 0;
  f.upstream_tap = a.static_tap == 3;
  f.big_d = a.tube_d;
  const double hw_in = *a.hw;
  f.pf1 = a.static_tap == 4 ? a.pf + hw_in / kInchesWaterPerPsi : a.pf;
  set_bore(f, *a.bore_d);
  set_expansion(f, hw_in, a.pf, a.kappa);
  f.fpb = float(14.73 / a.pb);
  f.ftb = float(a.tb / 519.67);
  f.ftf = float(std::sqrt(519.67 / a.tf));
  f.fa = float(1 + 2.0 * a.alpha_plate * (a.tf - a.tr_plate));

  f.zb_air = kBaseAirZ;
  if (a.z_method == kZEntered) {
    f.zf = a.gas[0];
    f.zb = a.gas[1];
    f.zb_air = a.gas[2];
  } else if (a.z_method == kZFpvEntered) {
    f.zf = f.zb = 1;
  } else {
    f.zf = meter_z(a.z_method, float(f.pf1), a.tf, a.pb, a.tb, a.patm, a.sg, a.gas, 0);
    if (f.zf < 0) return int(f.zf);
    f.zb = meter_z(a.z_method, a.pb, a.tb, a.pb, a.tb, a.patm, a.sg, a.gas, 0);
    if (f.zb < 0) return int(f.zb);
  }
  f.fpv = a.z_method == kZFpvEntered ? a.gas[0] : float(std::sqrt(f.zb / f.zf));
  f.gr = a.real_density ? a.sg : float(a.sg * f.zb_air / f.zb);
  f.fgr = 1 / std::sqrt(double(f.gr));
  const double r_gr = reynolds_coefficient(f, a.pb, a.tb, a.mu, f.gr);

  double q = *a.q;
  float hw = *a.hw;
  float d = f.d;
  int status = kOrificeSolved;
  bool has_error = false;
  double flow_error = 0;
  const double common = f.fgr * f.ftf * f.ftb * f.fpb * f.fa * f.fpv;

  if (a.solve == kSolveFlow) {
    const double k = std::sqrt(double(hw) * a.pf) * common * f.fb * f.y;
    if (k == 0) {
      *a.q = 0;
      return kOrificeSolved;
    }
    const FlowSettle s = settle_flow(k, 0.5, [&](double qq) {
      f.fr = float(1 + f.e / (qq * r_gr));
      return FlowStep{k * f.fr, -k * f.e / (r_gr * qq * qq)};
    });
    q = s.q;
    has_error = true;
    flow_error = s.settled ? s.change : 0;
    if (!s.settled) status = -7;
  } else if (a.solve == kSolveDifferential) {
    if (q <= 0) {
      hw = 0;
      status = 0;
    } else {
      // The flow solve's Reynolds coefficient, so that the two solves invert each other.
      f.fr = float(1 + f.e / (q * r_gr));
      const double c2 = std::sqrt(double(a.pf)) * common * f.fb * f.fr;
      hw = unbounded_differential(c2) ? float(kFlowUnbounded) : float((q / c2) * (q / c2));
      status = unbounded_differential(c2) ? kOrificeSolved : -8;
      for (int pass = 0; pass < 20 && status != kOrificeSolved; ++pass) {
        set_expansion(f, hw, a.pf, a.kappa);
        const float next = float(std::pow(q / (f.y * c2), 2));
        const bool done = std::fabs(next - hw) < 0.01;
        hw = next;
        if (done) {
          status = kOrificeSolved;
          break;
        }
      }
    }
    set_expansion(f, hw, a.pf, a.kappa);
    *a.hw = hw;
  } else if (a.solve == kSolveBore) {
    if (q <= 0 || f.zf <= 0) {
      d = 0;
      set_bore(f, d);
    } else {
      d = a.tube_d / 2;
      const double c0 = std::sqrt(double(hw) * a.pf) * common;
      const float lo = f.pipe_taps ? 0.2f : 0.15f, hi = f.pipe_taps ? 0.67f : 0.7f;
      status = -9;
      for (int pass = 0; pass < 20; ++pass) {
        set_bore(f, d);
        const double r = reynolds_coefficient(f, a.pb, a.tb, a.mu, f.gr);
        f.fr = float(1 + f.e / (q * r));
        set_expansion(f, hw, a.pf, a.kappa);
        const double q1 = f.y * c0 * f.fb * f.fr;
        flow_error = q - q1;
        if (std::fabs(q - q1) < 0.5) {
          status = kOrificeSolved;
          break;
        }
        d = float(d * std::sqrt(q / q1));
        if (d < float(lo * a.tube_d)) d = float(lo * a.tube_d);
        if (d > float(hi * a.tube_d)) d = float(hi * a.tube_d);
      }
      has_error = true;
    }
    *a.bore_d = d;
  } else {
    status = 0;
    if (q > 0) f.fr = float(1 + f.e / (q * r_gr));
  }
  if (a.solve == kSolveFlow) *a.q = q;

  Report r;
  const char* tag = f.upstream_tap ? "1)" : "2)";
  r.item("Orifice Bore Diameter (d)", f.d, "Inches");
  r.item("Tube Inside Diameter (D)", f.big_d, "Inches");
  r.item("Beta Factor (B)", f.beta);
  r.item("E Factor (E)", f.e);
  r.item("Basic Orifice Factor (Fb)", f.fb);
  r.item("Orifice Temperature Factor (Fa)", f.fa);
  r.item(std::string("Pressure Ratio (x") + tag, f.x);
  r.item(std::string("Expansion Factor (Y") + tag, f.y);
  r.item("Reynolds Number Factor (Fr)", f.fr);
  r.item("Base Pressure Factor (Fpb)", f.fpb);
  r.item("Base Temperature Factor (Ftb)", f.ftb);
  r.item("Flowing Temperature Factor (Ftf)", f.ftf);
  r.item("Real Gas Relative Density Factor (Fgr)", f.fgr);
  r.item("Base Air Compressibility Factor (ZbAir)", f.zb_air);
  r.item("Base Compressibility Factor (Zb)", f.zb);
  r.item("Compressibility Factor (Zf)", f.zf);
  r.item("Supercompressibility Factor (Fpv)", f.fpv);
  r.item("Static Upstream Pressure (Pf1)", f.pf1, "Psi (abs)");
  r.item("Atmospheric Pressure (Patm)", a.patm, "Psi (abs)");
  r.item("Orfice Flow Constant (C')", f.fb * f.fr * f.y * f.fpb * f.ftb * f.ftf * f.fgr * f.fpv);
  r.item("Extension", std::sqrt(double(hw) * f.pf1));
  r.item("Volumetric Rate, Base (Qb)", q, "Cfh");
  if (has_error) r.item("Flow Error (Q - Q1)", flow_error, "Cfh", 0);
  r.copy_to(a.report);
  if (a.items) *a.items = static_cast<int16_t>(r.items());
  return status;
}

}  // namespace nv::calc::meter
