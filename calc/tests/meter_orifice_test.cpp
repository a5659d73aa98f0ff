// Orifice meters by AGA Report No. 3 (1985 and 1992) and ISO 5167-1: flows
// against the procedures' equations written out here, the inverse solves,
// limit statuses and the report layouts.
#include <cmath>
#include <cstring>

#include "calc/tests/meter_lib.h"

namespace {

using meter_test::labels;
using meter_test::parse_report;
using meter_test::value_of;

double positive_pow(double b, double e) { return b > 0 ? std::pow(b, e) : 0; }

// A meter run and the arguments of CalcOrifice.
struct MeterRun {
  int32_t type = 1, solve = 2;
  float big_d = 4.026f, d = 2.0f, hw = 50;
  double q = 0;
  float pf = 500, tf = 520, pb = 14.73f, tb = 519.67f, patm = 14.7f, sg = 0.6f;
  int32_t real = 0;
  float mu = 0.0000069f, kappa = 1.3f;
  int32_t z_method = 11;
  float gas[4] = {0.92f, 0.998f, 0.9995f, 0.998f};
  float tr_plate = 528, tr_tube = 528, a_plate = 0.00000925f, a_tube = 0.0000062f;
  int32_t static_tap = 3, tap = 0;
  int16_t items = 0;
  char report[kMeterReportBytes];
  int32_t status = 0;

  MeterRun() { std::memset(report, 0, sizeof report); }
  int32_t run() {
    auto orifice = METER_EXPORT(CalcOrifice);
    status = orifice(type, solve, big_d, &d, &hw, &q, pf, tf, pb, tb, patm, sg, real, mu, kappa, z_method,
                     gas, tr_plate, tr_tube, a_plate, a_tube, static_tap, tap, &items, report);
    return status;
  }
  std::vector<meter_test::Item> parsed() const { return parse_report(report); }
};

// ---- AGA Report No. 3 (1985) ----------------------------------------------

// The factor method with Z entered (Zf, Zb, ZbAir), the Reynolds factor
// settled by plain substitution.
double flow_1985(const MeterRun& r) {
  const double big_d = r.big_d, d = r.d, beta = float(d / big_d), b4 = std::pow(beta, 4);
  const double e =
      d * (830 - 5000 * beta + 9000 * beta * beta - 4200 * beta * beta * beta + 530 / std::sqrt(big_d));
  const double ke = 0.5993 + 0.007 / big_d + (0.364 + 0.076 / std::sqrt(big_d)) * b4 +
                    0.4 * std::pow(1.6 - 1 / big_d, 5) * positive_pow(0.07 + 0.5 / big_d - beta, 2.5) -
                    (0.009 + 0.034 / big_d) * positive_pow(0.5 - beta, 1.5) +
                    (65 / (big_d * big_d) + 3) * positive_pow(beta - 0.7, 2.5);
  const double fb = 338.178 * d * d * ke / (1 + 15 * e / (1e6 * d));
  const double x1 = r.hw / (27.707 * r.pf);
  const double y1 = 1 - (0.41 + 0.35 * b4) * x1 / r.kappa;
  const double zf = r.gas[0], zb = r.gas[1], zb_air = r.gas[2];
  const double gr = r.sg * zb_air / zb;
  const double fa = 1 + 2 * double(r.a_plate) * (r.tf - r.tr_plate);
  const double c_no_fr = fb * y1 * (14.73 / r.pb) * (r.tb / 519.67) * std::sqrt(519.67 / r.tf) /
                         std::sqrt(gr) * std::sqrt(zb / zf) * fa * std::sqrt(double(r.hw) * r.pf);
  const double reynolds_per_cfh = 0.0114541 * r.pb * gr / (d * r.mu * r.tb * zb_air);
  double q = c_no_fr;
  for (int i = 0; i < 200; ++i) q = c_no_fr * (1 + e / (q * reynolds_per_cfh));
  return q;
}

TEST(MeterOrifice1985, FlowMatchesTheFactorMethod) {
  MeterRun r;
  ASSERT_EQ(r.run(), 1);
  EXPECT_NEAR(r.q / flow_1985(MeterRun()), 1, 2e-6);
  EXPECT_EQ(r.items, 23);
  const auto items = r.parsed();
  ASSERT_EQ(items.size(), 23u);
  const std::vector<std::string> expected = {"Orifice Bore Diameter (d)",
                                             "Tube Inside Diameter (D)",
                                             "Beta Factor (B)",
                                             "E Factor (E)",
                                             "Basic Orifice Factor (Fb)",
                                             "Orifice Temperature Factor (Fa)",
                                             "Pressure Ratio (x1)",
                                             "Expansion Factor (Y1)",
                                             "Reynolds Number Factor (Fr)",
                                             "Base Pressure Factor (Fpb)",
                                             "Base Temperature Factor (Ftb)",
                                             "Flowing Temperature Factor (Ftf)",
                                             "Real Gas Relative Density Factor (Fgr)",
                                             "Base Air Compressibility Factor (ZbAir)",
                                             "Base Compressibility Factor (Zb)",
                                             "Compressibility Factor (Zf)",
                                             "Supercompressibility Factor (Fpv)",
                                             "Static Upstream Pressure (Pf1)",
                                             "Atmospheric Pressure (Patm)",
                                             "Orfice Flow Constant (C')",
                                             "Extension",
                                             "Volumetric Rate, Base (Qb)",
                                             "Flow Error (Q - Q1)"};
  EXPECT_EQ(labels(items), expected);
  EXPECT_EQ(items[0].unit, "Inches");
  EXPECT_EQ(items[2].unit, "");
  EXPECT_EQ(items[17].unit, "Psi (abs)");
  EXPECT_EQ(items[21].unit, "Cfh");
  EXPECT_EQ(items[22].value.find('.'), std::string::npos);  // flow error without decimals
  EXPECT_NEAR(value_of(items, "Volumetric Rate, Base (Qb)"), r.q, 1e-6);
  // C' leaves out Fa: Qb = C' Fa sqrt(hw Pf).
  const double fa = value_of(items, "Orifice Temperature Factor (Fa)");
  EXPECT_NEAR(value_of(items, "Orfice Flow Constant (C')") * fa * std::sqrt(50.0 * 500), r.q, 1e-3 * r.q);
}

TEST(MeterOrifice1985, LowReynoldsFlowSettles) {
  // A viscous, slow flow: the Reynolds factor is far from 1 and the flow
  // still settles on the factor method's fixed point.
  MeterRun r;
  r.mu = 0.002f;
  r.hw = 0.5f;
  ASSERT_EQ(r.run(), 1);
  const double fr = value_of(r.parsed(), "Reynolds Number Factor (Fr)");
  EXPECT_GT(fr, 1.1);
  MeterRun hand;
  hand.mu = 0.002f;
  hand.hw = 0.5f;
  EXPECT_NEAR(r.q / flow_1985(hand), 1, 1e-4);
}

TEST(MeterOrifice1985, DifferentialSolveUsesTheFlowSolvesReynoldsNumber) {
  MeterRun flow;
  flow.gas[1] = 0.9f;  // real and ideal relative density far apart
  flow.mu = 0.00005f;
  ASSERT_EQ(flow.run(), 1);
  MeterRun dp = flow;
  dp.solve = 1;
  dp.hw = 10;
  ASSERT_EQ(dp.run(), 1);
  EXPECT_NEAR(dp.hw, 50, 0.002);
}

TEST(MeterOrifice1985, DifferentialAndBoreSolvesInvertTheFlow) {
  MeterRun flow;
  ASSERT_EQ(flow.run(), 1);
  MeterRun dp;
  dp.solve = 1;
  dp.q = flow.q;
  dp.hw = 10;
  ASSERT_EQ(dp.run(), 1);
  EXPECT_NEAR(dp.hw, 50, 0.001);
  EXPECT_EQ(dp.items, 22);  // no flow error after a differential solve

  MeterRun bore;
  bore.solve = 0;
  bore.q = flow.q;
  bore.d = 0;
  ASSERT_EQ(bore.run(), 1);
  EXPECT_NEAR(bore.d, 2, 1e-4);
  EXPECT_EQ(bore.items, 23);
}

TEST(MeterOrificeAll, DifferentialThroughNoBoreIsUnbounded) {
  for (int type : {1, 2, 3}) {
    MeterRun r;
    r.type = type;
    r.z_method = type == 3 ? 0 : 11;
    r.solve = 1;
    r.d = 0;
    r.q = 1000;
    r.run();
    EXPECT_EQ(r.hw, 9999999.0f) << type;
  }
}

TEST(MeterOrifice1985, BoreStaysWithinTheTapBounds) {
  for (int tap : {0, 1}) {
    for (double q : {1.0e3, 1.0e8}) {
      MeterRun r;
      r.solve = 0;
      r.tap = tap;
      r.q = q;
      r.run();
      const double lo = (tap ? 0.2 : 0.15) * r.big_d, hi = (tap ? 0.67 : 0.7) * r.big_d;
      EXPECT_GE(r.d, float(lo) - 1e-6) << tap << " " << q;
      EXPECT_LE(r.d, float(hi) + 1e-6) << tap << " " << q;
    }
  }
}

TEST(MeterOrifice1985, DownstreamTapAndEnteredSupercompressibility) {
  MeterRun r;
  r.static_tap = 4;
  r.z_method = 21;
  r.gas[0] = 1.002f;
  ASSERT_EQ(r.run(), 1);
  const auto items = r.parsed();
  EXPECT_NEAR(value_of(items, "Static Upstream Pressure (Pf1)"), 500 + 50 / 27.707, 1e-5);
  EXPECT_EQ(items[6].label, "Pressure Ratio (x2)");
  EXPECT_EQ(items[7].label, "Expansion Factor (Y2)");
  const double x2 = 50 / (27.707 * 500);
  const double beta = float(2.0f / 4.026f);
  const double b = 0.41 + 0.35 * std::pow(beta, 4);
  EXPECT_NEAR(value_of(items, "Expansion Factor (Y2)"),
              std::sqrt(1 + x2) - b * x2 / (1.3 * std::sqrt(1 + x2)), 2e-6);
  EXPECT_EQ(value_of(items, "Base Compressibility Factor (Zb)"), 1);
  EXPECT_EQ(value_of(items, "Compressibility Factor (Zf)"), 1);
  EXPECT_NEAR(value_of(items, "Supercompressibility Factor (Fpv)"), 1.002, 1e-6);
  EXPECT_EQ(value_of(items, "Base Air Compressibility Factor (ZbAir)"), 0.99949);
}

TEST(MeterOrifice1985, EarlyAndRefusedCases) {
  MeterRun zero;
  zero.hw = 0;
  std::strcpy(zero.report, "untouched");
  zero.items = -5;
  EXPECT_EQ(zero.run(), 1);
  EXPECT_EQ(zero.q, 0);
  EXPECT_STREQ(zero.report, "untouched");
  EXPECT_EQ(zero.items, -5);

  MeterRun no_flow;
  no_flow.solve = 1;
  no_flow.q = 0;
  EXPECT_EQ(no_flow.run(), 0);
  EXPECT_EQ(no_flow.hw, 0);
  EXPECT_EQ(no_flow.items, 22);

  MeterRun other_type;
  other_type.type = 4;
  EXPECT_EQ(other_type.run(), -8);

  MeterRun bad_z;
  bad_z.z_method = 7;  // not offered by the dispatcher
  bad_z.q = 123;
  EXPECT_EQ(bad_z.run(), -1);
  EXPECT_EQ(bad_z.q, 123);
}

TEST(MeterOrifice1985, ByValueFormReturnsTheSolvedQuantity) {
  auto by_value = METER_EXPORT(CalcOrifice_);
  MeterRun r;
  ASSERT_EQ(r.run(), 1);
  int16_t items = 0;
  char report[kMeterReportBytes];
  const double hw =
      by_value(1, 1, r.big_d, r.d, 0, r.q, r.pf, r.tf, r.pb, r.tb, r.patm, r.sg, 0, r.mu, r.kappa, 11, r.gas,
               r.tr_plate, r.tr_tube, r.a_plate, r.a_tube, 3, 0, &items, report);
  EXPECT_NEAR(hw, 50, 0.02);
  EXPECT_EQ(by_value(4, 1, r.big_d, r.d, 0, r.q, r.pf, r.tf, r.pb, r.tb, r.patm, r.sg, 0, r.mu, r.kappa, 11,
                     r.gas, r.tr_plate, r.tr_tube, r.a_plate, r.a_tube, 3, 0, &items, report),
            -8);
}

// ---- AGA Report No. 3 (1992) ----------------------------------------------

struct Rg {
  double fc, fsl;
};
// RG equation for flange taps, D in inches.
Rg rg_equation(double beta, double big_d, double re) {
  const double a = std::pow(19000 * beta / re, 0.8), b4 = std::pow(beta, 4);
  const double m2 = 2 / (big_d * (1 - beta));
  const double upstream = (0.0433 + 0.0712 * std::exp(-8.5 / big_d) - 0.1145 * std::exp(-6 / big_d)) *
                          (1 - 0.23 * a) * b4 / (1 - b4);
  const double downstream = -0.0116 * (m2 - 0.52 * std::pow(m2, 1.3)) * std::pow(beta, 1.1) * (1 - 0.14 * a);
  const double fc = 0.5961 + 0.0291 * beta * beta - 0.2290 * std::pow(beta, 8) + upstream + downstream;
  const double fsl =
      0.000511 * std::pow(1e6 * beta / re, 0.7) + (0.021 + 0.0049 * a) * b4 * std::pow(1e6 / re, 0.35);
  return {fc, fsl};
}

// Flange-tap flow at base conditions, Z entered (Zf, Zb, ZsAir, Zs).
double flow_1992(const MeterRun& r) {
  const double d = float(r.d * float(1 + double(r.a_plate) * (r.tf - r.tr_plate)));
  const double big_d = float(r.big_d * (1 + double(r.a_tube) * (r.tf - r.tr_tube)));
  const double beta = d / big_d, ev = 1 / std::sqrt(1 - std::pow(beta, 4));
  const double pf1 = r.pf;  // upstream static tap
  const double y1 = 1 - (0.41 + 0.35 * std::pow(beta, 4)) * (r.hw / (27.707 * pf1)) / r.kappa;
  const double zf = r.gas[0], zb = r.gas[1], zs_air = r.gas[2], zs = r.gas[3];
  const double gr = r.sg * zs_air / zs;
  const double no_cd = 7709.61 * ev * y1 * d * d * std::sqrt(pf1 * zs * r.hw / (gr * zf * r.tf));
  double qs = 0.6 * no_cd;
  for (int i = 0; i < 100; ++i) {
    const double re = 0.0114541 * qs * 14.73 * gr / (519.67 * r.mu * big_d * zs_air);
    const Rg c = rg_equation(beta, big_d, re);
    qs = (c.fc + c.fsl) * no_cd;
  }
  return qs * (14.73 / r.pb) * (r.tb / 519.67) * (zb / zs);
}

MeterRun run_1992() {
  MeterRun r;
  r.type = 2;
  r.pb = 14.65f;
  r.tb = 519.67f;
  r.gas[0] = 0.9f;
  r.gas[1] = 0.998f;
  r.gas[2] = 0.9996f;
  r.gas[3] = 0.9979f;
  return r;
}

TEST(MeterOrifice1992, FlowMatchesTheRgEquation) {
  MeterRun r = run_1992();
  ASSERT_EQ(r.run(), 1);
  EXPECT_NEAR(r.q / flow_1992(run_1992()), 1, 2e-5);
  EXPECT_EQ(r.items, 30);
  const auto items = r.parsed();
  const std::vector<std::string> expected = {"Orifice Bore Diameter (d)",
                                             "Tube Inside Diameter (D)",
                                             "Beta Factor (B)",
                                             "Velocity Of Approach Factor (Ev)",
                                             "Pressure Ratio (x1)",
                                             "Expansion Factor (Y1)",
                                             "Numeric Conversion Factor (Fn)",
                                             "Orifice Calculation Factor (Fc)",
                                             "Orifice Slope Factor (Fsl)",
                                             "Coefficient Of Discharge (Cd = Fc + Fsl)",
                                             "Base Pressure Factor (Fpb)",
                                             "Base Temperature Factor (Ftb)",
                                             "Flowing Temperature Factor (Ftf)",
                                             "Real Gas Relative Density Factor (Fgr)",
                                             "Standard Air Compressibility Factor (ZsAir)",
                                             "Standard Compressibility Factor (Zs)",
                                             "Base Compressibility Factor (Zb)",
                                             "Compressibility Factor (Zf)",
                                             "Supercompressibility Factor (Fpv)",
                                             "Tube Reynolds Number (ReD)",
                                             "Orifice Reynolds Number (Red)",
                                             "Static Upstream Pressure (Pf1)",
                                             "Atmospheric Pressure (Patm)",
                                             "Standard Pressure (Ps)",
                                             "Standard Temeperature (Ts)",
                                             "Composite Orifice Factor (C')",
                                             "Extension",
                                             "Volumetric Rate, Standard (Qs)",
                                             "Volumetric Rate, Base (Qb)",
                                             "Flow Error (Q - Q1)"};
  EXPECT_EQ(labels(items), expected);
  EXPECT_EQ(items[24].unit, "Rankine");
  EXPECT_EQ(value_of(items, "Base Pressure Factor (Fpb)"), 1);
  EXPECT_NEAR(value_of(items, "Supercompressibility Factor (Fpv)"), std::sqrt(0.9979 / 0.9), 1e-6);
  // The real relative density takes air and gas at standard conditions.
  EXPECT_NEAR(value_of(items, "Real Gas Relative Density Factor (Fgr)"), 1 / std::sqrt(0.6 * 0.9996 / 0.9979),
              1e-6);
  EXPECT_NEAR(
      value_of(items, "Coefficient Of Discharge (Cd = Fc + Fsl)"),
      value_of(items, "Orifice Calculation Factor (Fc)") + value_of(items, "Orifice Slope Factor (Fsl)"),
      1e-9);
  EXPECT_NEAR(
      value_of(items, "Volumetric Rate, Base (Qb)") / value_of(items, "Volumetric Rate, Standard (Qs)"),
      (14.73 / 14.65) * (0.998 / 0.9979), 1e-6);
}

TEST(MeterOrifice1992, BaseToStandardFactorAndPipeTaps) {
  MeterRun two = run_1992();
  two.gas[1] = two.gas[3];  // Zb = Zs
  two.run();
  MeterRun five = run_1992();
  five.type = 5;
  five.gas[1] = five.gas[3];
  ASSERT_EQ(five.run(), 1);
  EXPECT_NEAR(five.q, two.q, 1e-6 * two.q);
  EXPECT_EQ(five.items, 31);
  EXPECT_EQ(value_of(five.parsed(), "Base Compressibility Factor (Fzb)"), 1);

  MeterRun pipe = run_1992();
  pipe.tap = 1;
  ASSERT_EQ(pipe.run(), 1);
  EXPECT_EQ(pipe.items, 27);
  const auto items = pipe.parsed();
  EXPECT_EQ(items[4].label, "Expansion Factor (Y1)");
  EXPECT_EQ(items[5].label, "Basic Orifice Factor (Fb)");
  EXPECT_EQ(items[6].label, "Reynolds Number Factor (Fr)");
  // The flow is the pipe-tap factor product at standard conditions.
  const double qs = value_of(items, "Composite Orifice Factor (C')") * value_of(items, "Extension");
  EXPECT_NEAR(value_of(items, "Volumetric Rate, Standard (Qs)") / qs, 1, 1e-5);

  MeterRun other = run_1992();
  other.tap = 2;
  other.q = 5;
  EXPECT_EQ(other.run(), -8);
  EXPECT_EQ(other.q, 5);
}

TEST(MeterOrifice1992, DifferentialAndBoreSolvesInvertTheFlow) {
  for (int tap : {0, 1}) {
    MeterRun flow = run_1992();
    flow.tap = tap;
    ASSERT_EQ(flow.run(), 1);
    MeterRun dp = run_1992();
    dp.tap = tap;
    dp.solve = 1;
    dp.q = flow.q;
    dp.hw = 50;  // Pf1 is taken from the given differential
    ASSERT_EQ(dp.run(), 1);
    EXPECT_NEAR(dp.hw, 50, 0.02) << tap;
    MeterRun bore = run_1992();
    bore.tap = tap;
    bore.solve = 0;
    bore.q = flow.q;
    bore.d = 0;
    ASSERT_EQ(bore.run(), 1);
    EXPECT_NEAR(bore.d, 2, 2e-4) << tap;  // back at the plate's reference temperature
  }
}

TEST(MeterOrifice1992, LimitStatusesComeWithResults) {
  const struct {
    float big_d, d, hw;
    int32_t status;
  } cases[] = {
      {4.026f, 3.3f, 50, -4},      // beta above 0.75
      {4.026f, 0.4f, 50, -6},      // bore of 0.45 inch or less
      {8.0f, 0.7f, 50, -3},        // beta below 0.1
      {4.026f, 1.0f, 0.0005f, -5}  // tube Reynolds number below 4000
  };
  for (const auto& c : cases) {
    MeterRun r = run_1992();
    r.big_d = c.big_d;
    r.d = c.d;
    r.hw = c.hw;
    EXPECT_EQ(r.run(), c.status) << c.d;
    EXPECT_GT(r.q, 0);
    EXPECT_EQ(r.items, 30);
  }
}

TEST(MeterOrifice1992, NegativeItemsSuppressTheReport) {
  MeterRun r = run_1992();
  r.items = -1;
  std::strcpy(r.report, "untouched");
  EXPECT_EQ(r.run(), 1);
  EXPECT_GT(r.q, 0);
  EXPECT_EQ(r.items, 0);
  EXPECT_STREQ(r.report, "untouched");
}

// ---- ISO 5167-1 -----------------------------------------------------------

constexpr double kM = 39.37;                   // inches per metre
constexpr double kPa = 0.0001450377439;        // psi per pascal
constexpr double kM3 = 3.281 * 3.281 * 3.281;  // cubic feet per cubic metre

double ideal_density_si(double p, double t, double g) { return 2.6988 * p * g / t / 2.2046 * kM3; }

// Mass-flow form with the Stolz equation (Z = 1, no density of the method).
double flow_iso(const MeterRun& r, double l1, double l2) {
  const double big_d = r.big_d / kM, d = r.d / kM, beta = d / big_d, b4 = std::pow(beta, 4);
  const double dp = r.hw / 27.707 / kPa, p1 = r.pf / kPa, mu = r.mu / 0.672;
  const double rho1 = ideal_density_si(r.pf, r.tf, r.sg), rhob = ideal_density_si(r.pb, r.tb, r.sg);
  const double eps = 1 - (0.41 + 0.35 * b4) * dp / (r.kappa * p1);
  const double l1_coef = l1 >= 0.4333 ? 0.039 : 0.09 * l1;
  double qm = 1;
  for (int i = 0; i < 100; ++i) {
    const double re = 4 * qm / (3.141592 * mu * big_d);
    const double c = 0.5959 + 0.0312 * std::pow(beta, 2.1) - 0.184 * std::pow(beta, 8) +
                     0.0029 * std::pow(beta, 2.5) * std::pow(1e6 / re, 0.75) + l1_coef * b4 / (1 - b4) -
                     0.0337 * l2 * beta * beta * beta;
    qm = c * eps * 3.141592 / 4 * d * d * std::sqrt(2 * dp * rho1) / std::sqrt(1 - b4);
  }
  return qm / rhob * 3600 * kM3;
}

MeterRun run_iso(int layout) {
  MeterRun r;
  r.type = 3;
  r.z_method = 0;
  r.tap = layout;
  return r;
}

TEST(MeterOrificeIso, FlowMatchesTheStolzEquationForEachTapLayout) {
  const double d_mm = 4.026 / kM * 1000;
  const struct {
    int layout;
    double l1, l2;
  } cases[] = {{0, 25.4 / d_mm, 25.4 / d_mm}, {1, 1, 0.47}, {2, 0, 0}};
  for (const auto& c : cases) {
    MeterRun r = run_iso(c.layout);
    ASSERT_EQ(r.run(), 1) << c.layout;
    EXPECT_NEAR(r.q / flow_iso(run_iso(c.layout), c.l1, c.l2), 1, 1e-5) << c.layout;
    const auto items = r.parsed();
    EXPECT_EQ(r.items, 12);
    EXPECT_NEAR(value_of(items, "Relative Upstream Tap Spacing (L1)"), c.l1, 1e-5);
    EXPECT_NEAR(value_of(items, "Relative Downstream Tap Spacing (L2))"), c.l2, 1e-5);
    EXPECT_NEAR(value_of(items, "Fluid Density (p1)"), ideal_density_si(500, 520, 0.6), 1e-5);
  }
  MeterRun r = run_iso(0);
  r.run();
  const std::vector<std::string> expected = {"Orifice Diameter (d)",
                                             "Pipe Inside Diameter (D)",
                                             "Beta Factor (B)",
                                             "Relative Upstream Tap Spacing (L1)",
                                             "Relative Downstream Tap Spacing (L2))",
                                             "Coefficient Of Discharge (C)",
                                             "Expansibility Factor (e1)",
                                             "Base Compressibility Factor (Zb)",
                                             "Compressibility Factor (Zf)",
                                             "Fluid Density (p1)",
                                             "Tube Reynolds Number (ReD)",
                                             "Flow Error (Q - Q1)"};
  EXPECT_EQ(labels(r.parsed()), expected);
  EXPECT_EQ(r.parsed()[0].unit, "Metres");
  EXPECT_EQ(r.parsed()[9].unit, "Kg/M^3");
}

TEST(MeterOrificeIso, DifferentialAndBoreSolvesInvertTheFlow) {
  MeterRun flow = run_iso(2);
  ASSERT_EQ(flow.run(), 1);
  MeterRun dp = run_iso(2);
  dp.solve = 1;
  dp.q = flow.q;
  ASSERT_EQ(dp.run(), 1);
  EXPECT_NEAR(dp.hw, 50, 0.01);
  EXPECT_EQ(dp.items, 11);
  MeterRun bore = run_iso(2);
  bore.solve = 0;
  bore.q = flow.q;
  bore.d = 0;
  ASSERT_EQ(bore.run(), 1);
  EXPECT_NEAR(bore.d, 2, 0.01);
}

TEST(MeterOrificeIso, LimitStatuses) {
  MeterRun small = run_iso(2);
  small.d = 12 / 25.4f;  // 12 mm bore
  EXPECT_EQ(small.run(), -6);
  MeterRun wide = run_iso(2);
  wide.d = 3.1f;
  EXPECT_EQ(wide.run(), -4);
  MeterRun narrow = run_iso(2);
  narrow.d = 0.7f;
  EXPECT_EQ(narrow.run(), -3);
  // A tube Reynolds number near 20000 at beta 0.5: enough for corner taps
  // (10000 above beta 0.45), too little for flange taps (1260 beta^2 D).
  const double rhob = ideal_density_si(14.73, 519.67, 0.6);
  const double qm = 20000 * 3.141592 * (0.0000069 / 0.672) * (4.026 / kM) / 4;
  for (int layout : {0, 2}) {
    MeterRun r = run_iso(layout);
    r.solve = 1;
    r.q = qm / rhob * 3600 * kM3;
    EXPECT_EQ(r.run(), layout == 0 ? -5 : 1) << layout;
    EXPECT_NEAR(value_of(r.parsed(), "Tube Reynolds Number (ReD)"), 20000, 1);
  }
}

TEST(MeterOrificeIso, NoFlowAndRefusedInputs) {
  MeterRun zero = run_iso(0);
  zero.hw = 0;
  std::strcpy(zero.report, "untouched");
  EXPECT_EQ(zero.run(), 0);
  EXPECT_EQ(zero.q, 0);
  EXPECT_STREQ(zero.report, "untouched");
  MeterRun entered = run_iso(0);
  entered.z_method = 11;
  EXPECT_EQ(entered.run(), -1);
  MeterRun layout = run_iso(3);
  EXPECT_EQ(layout.run(), -8);
}

}  // namespace
