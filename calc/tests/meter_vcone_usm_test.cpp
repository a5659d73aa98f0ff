// Cone and ultrasonic meters against their flow relations written out here.
#include <cmath>
#include <cstring>

#include "calc/tests/meter_lib.h"

namespace {

using meter_test::labels;
using meter_test::parse_report;
using meter_test::value_of;

struct Cone {
  int32_t method = 2, mode = 3;
  float big_d = 4.026f, dc = 2.8f, dp = 2;
  double q = -1;
  float p = 200, t = 520, pb = 14.73f, tb = 519.67f, patm = 14.7f, sg = 0.6f;
  int32_t density_mode = 0;
  float mu = 0.0000069f, kappa = 1.3f;
  int32_t z_method = 11;
  float gas[3] = {0.95f, 0.998f, 0.9996f};
  float tr_cone = 528, tr_pipe = 528, a_cone = 0.0000096f, a_pipe = 0.0000062f, cd = 0.8f;
  int16_t items = 0;
  char report[kMeterReportBytes] = {};
  int32_t run() {
    auto cone = METER_EXPORT(CalcVCone);
    return cone(method, mode, big_d, &dc, &dp, &q, p, t, pb, tb, patm, sg, density_mode, mu, kappa, z_method,
                gas, tr_cone, tr_pipe, a_cone, a_pipe, cd, &items, report);
  }
};

struct ConeHand {
  double beta, beta_t, k1, rho, acfs, q, re;
};
ConeHand cone_by_hand(const Cone& c, double y) {
  ConeHand h{};
  const double big_dt = c.big_d * (1 + double(c.a_pipe) * (c.t - c.tr_pipe));
  const double dct = c.dc * (1 + double(c.a_cone) * (c.t - c.tr_cone));
  h.beta = std::sqrt(1 - double(c.dc) * c.dc / (double(c.big_d) * c.big_d));
  h.beta_t = std::sqrt(1 - dct * dct / (big_dt * big_dt));
  h.k1 = 0.7853975 * std::sqrt(64.348) * std::pow(big_dt / 12, 2) * h.beta_t * h.beta_t /
         std::sqrt(1 - std::pow(h.beta_t, 4)) * c.cd;
  const double zf = c.gas[0], zb = c.gas[1];
  h.rho = 2.6988 * c.p * c.sg / (c.t * zf);
  h.acfs = y * h.k1 * std::sqrt(c.dp * 144 / h.rho);
  h.q = h.acfs * c.p * c.tb * zb / (c.pb * c.t * zf) * 3600;
  const double v = 4 * h.acfs / (3.141592 * std::pow(big_dt / 12, 2));
  h.re = 123.9 * v * big_dt * h.rho / (c.mu / 0.000672);
  return h;
}

TEST(MeterVCone, FlowByEachExpansionMethod) {
  const double beta = std::sqrt(1 - 2.8 * 2.8 / (4.026 * 4.026));
  const double x = 2.0 / (200 * 1.3);
  const double r = 1 - 2.0 / 200, k = 1.3, b4 = std::pow(beta, 4), r2k = std::pow(r, 2 / k);
  const struct {
    int method;
    double y;
  } cases[] = {
      {1,
       std::sqrt(k * (1 - b4) * r2k * (1 - std::pow(r, (k - 1) / k)) / ((k - 1) * (1 - b4 * r2k) * (1 - r)))},
      {2, 1 - (0.649 + 0.696 * b4) * x},
      {3, 1 - (0.755 + 6.787 * std::pow(beta, 8)) * x},
  };
  for (const auto& c : cases) {
    Cone cone;
    cone.method = c.method;
    ASSERT_EQ(cone.run(), 1);
    const ConeHand h = cone_by_hand(cone, c.y);
    EXPECT_NEAR(cone.q / h.q, 1, 1e-5) << c.method;
    const auto items = parse_report(cone.report);
    EXPECT_NEAR(value_of(items, "Expansion Factor (Y)"), c.y, 1e-6);
    EXPECT_NEAR(value_of(items, "Beta Ratio (B)"), h.beta, 1e-6);
    EXPECT_NEAR(value_of(items, "Flow Constant (K1)"), h.k1, 1e-6);
    EXPECT_NEAR(value_of(items, "Gas Density (Roe)"), h.rho, 1e-6);
    EXPECT_NEAR(value_of(items, "Reynolds Number (Pipe)") / h.re, 1, 1e-5);
  }
}

TEST(MeterVCone, ReportLayout) {
  Cone c;
  c.run();
  EXPECT_EQ(c.items, 12);
  const std::vector<std::string> expected = {"Beta Ratio (B)",
                                             "Beta Ratio At Operating Temperature (B')",
                                             "Flow Constant (K1)",
                                             "Expansion Factor (Y)",
                                             "Base Compressibility Factor (Zb)",
                                             "Compressibility Factor (Zf)",
                                             "Gas Density (Roe)",
                                             "Atmospheric Pressure (Patm)",
                                             "Actual Flow Rate (ACFS)",
                                             "Velocity (Pipe)",
                                             "Velocity (Throat)",
                                             "Reynolds Number (Pipe)"};
  const auto items = parse_report(c.report);
  EXPECT_EQ(labels(items), expected);
  EXPECT_EQ(items[6].unit, "Lbm/cf");
  EXPECT_EQ(items[7].unit, "Psi");
  EXPECT_EQ(items[8].unit, "Ft^3/Sec");
  EXPECT_EQ(items[10].unit, "Ft/Sec");
  // Throat velocity through the annulus: pipe velocity over beta'^2.
  const double bt = value_of(items, "Beta Ratio At Operating Temperature (B')");
  EXPECT_NEAR(value_of(items, "Velocity (Throat)") * bt * bt / value_of(items, "Velocity (Pipe)"), 1, 1e-5);
}

TEST(MeterVCone, EdgeCases) {
  Cone same_t;  // reference and flowing temperatures equal
  same_t.tr_cone = same_t.tr_pipe = same_t.t;
  same_t.run();
  const auto items = parse_report(same_t.report);
  EXPECT_EQ(value_of(items, "Beta Ratio (B)"), value_of(items, "Beta Ratio At Operating Temperature (B')"));

  for (int method : {1, 3}) {
    Cone no_dp;
    no_dp.method = method;
    no_dp.dp = 0;
    ASSERT_EQ(no_dp.run(), 1);
    EXPECT_EQ(value_of(parse_report(no_dp.report), "Expansion Factor (Y)"), 1) << method;
  }

  Cone density;  // the gas density given
  density.density_mode = 2;
  density.sg = 0.7f;
  density.run();
  EXPECT_EQ(value_of(parse_report(density.report), "Gas Density (Roe)"), 0.7);
  EXPECT_EQ(value_of(parse_report(density.report), "Compressibility Factor (Zf)"), 1);

  Cone real;  // real relative density turned ideal with Zb / Zair
  real.density_mode = 1;
  real.run();
  EXPECT_NEAR(value_of(parse_report(real.report), "Gas Density (Roe)"),
              2.6988 * 200 * 0.6 * 0.998 / 0.9996 / (520 * 0.95), 1e-6);

  Cone no_flow;
  no_flow.mode = 2;
  no_flow.run();
  EXPECT_EQ(no_flow.q, -1);
  EXPECT_EQ(value_of(parse_report(no_flow.report), "Actual Flow Rate (ACFS)"), 0);

  Cone other;
  other.method = 4;
  std::strcpy(other.report, "untouched");
  EXPECT_EQ(other.run(), 1);
  EXPECT_STREQ(other.report, "untouched");
  EXPECT_EQ(other.q, -1);
}

struct Usm {
  int32_t type = 2, mode = 2;
  float di = 7.981f, d_out = 8.625f, p = 600;
  double q = -1;
  float v = 20, t = 520, pb = 14.73f, tb = 519.67f;
  int32_t z_method = 11;
  float gas[4] = {0.9f, 0.998f, 0, 0};
  float t_ref = 528, p_ref = 14.73f, alpha = 0.0000062f;
  double e = 29e6;
  float sigma = 0.3f, factor = 1.001f;
  int16_t items = 0;
  char report[kMeterReportBytes] = {};
  int32_t run() {
    auto usm = METER_EXPORT(CalcUSM);
    return usm(type, mode, di, d_out, &p, &q, &v, t, pb, tb, z_method, gas, t_ref, p_ref, alpha, e, sigma,
               factor, &items, report);
  }
};

TEST(MeterUltrasonic, FlowCorrectedForBodyExpansion) {
  Usm u;
  ASSERT_EQ(u.run(), 1);
  const double di2 = double(u.di) * u.di, do2 = double(u.d_out) * u.d_out;
  const double b = ((1 - 2 * 0.3) * di2 + do2 * 1.3) / ((do2 - di2) * 29e6);
  const double kp = 1 + 3 * b * (600 - 14.73), kt = 1 + 3 * 0.0000062 * (520 - 528);
  const double q_raw = 3.141592 / 4 * di2 / 144 * 20 * 3600;
  const double q = q_raw * kp * kt * (600 / 14.73) * (519.67 / 520) * (0.998 / 0.9) * 1.001;
  EXPECT_NEAR(u.q / q, 1, 1e-6);
  EXPECT_EQ(u.items, 9);
  const auto items = parse_report(u.report);
  const std::vector<std::string> expected = {"Pipe Strain Per Unit Stress (Beta)",
                                             "Pressure Correction Factor (ExpCorrP)",
                                             "Temperature Correction Factor (ExpCorrT)",
                                             "Combined Correction Factor",
                                             "Base Compressibility Factor (Zb)",
                                             "Compressibility Factor (Zf)",
                                             "Volumetric Rate, 'Raw' (Qraw)",
                                             "Volumetric Rate, Actual (Qflow)",
                                             "Volumetric Rate, Base (Qbase)"};
  EXPECT_EQ(labels(items), expected);
  EXPECT_EQ(items[8].unit, "Cfh");
  EXPECT_NEAR(value_of(items, "Combined Correction Factor"), kp * kt, 1e-6);
}

TEST(MeterUltrasonic, EdgeCases) {
  Usm at_ref;
  at_ref.p = at_ref.p_ref;
  at_ref.t = at_ref.t_ref;
  at_ref.run();
  const auto items = parse_report(at_ref.report);
  EXPECT_EQ(value_of(items, "Pressure Correction Factor (ExpCorrP)"), 1);
  EXPECT_EQ(value_of(items, "Temperature Correction Factor (ExpCorrT)"), 1);
  EXPECT_EQ(value_of(items, "Volumetric Rate, 'Raw' (Qraw)"),
            value_of(items, "Volumetric Rate, Actual (Qflow)"));

  Usm quiet;
  quiet.items = -1;
  std::strcpy(quiet.report, "untouched");
  EXPECT_EQ(quiet.run(), 1);
  EXPECT_GT(quiet.q, 0);
  EXPECT_EQ(quiet.items, 0);
  EXPECT_STREQ(quiet.report, "untouched");

  Usm report_only;
  report_only.mode = 1;
  report_only.run();
  EXPECT_EQ(report_only.q, -1);

  Usm type1, type3;
  type1.type = 1;
  type3.type = 3;
  EXPECT_EQ(type1.run(), 0);
  EXPECT_EQ(type3.run(), -8);
}

TEST(MeterUltrasonic, GaugePressureMethodSeesOneAtmosphereAtBothStates) {
  auto zf = METER_EXPORT(CalcZF);
  Usm u;
  u.z_method = 4;  // NX-19 on gross properties
  u.gas[0] = 1030;
  u.gas[1] = 0.6f;
  u.gas[2] = 0.01f;
  u.gas[3] = 0.01f;
  ASSERT_EQ(u.run(), 1);
  float rho = 0;
  const auto items = parse_report(u.report);
  EXPECT_NEAR(value_of(items, "Compressibility Factor (Zf)"),
              zf(4, 600, 520, 14.73f, 519.67f, 14.73f, 1, u.gas, &rho, 0), 1e-6);
  EXPECT_NEAR(value_of(items, "Base Compressibility Factor (Zb)"),
              zf(4, 14.73f, 519.67f, 14.73f, 519.67f, 14.73f, 0, u.gas, &rho, 0), 1e-6);
}

}  // namespace
