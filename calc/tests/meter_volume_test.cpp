// Meter capacity rules, pulse meters and volume conversions, against the
// relations written out here.
#include <cmath>
#include <cstring>

#include "calc/tests/meter_lib.h"

namespace {

using meter_test::parse_report;
using meter_test::value_of;

struct Meter {
  int32_t code = 102, solve = 2;
  float x1 = 2, x2 = 60;
  double q = 0;
  float tf = 530, sg = 0.62f, zf = 0.99f;
  double qr = 1000;
  float x1r = 0.5f, pr = 14.73f, p0 = 0, tfr = 520, sgr = 0.6f, zfr = 1;
  float u = 1.01f;
  int16_t items = -3;
  char report[kMeterReportBytes] = {};
  int32_t run() {
    auto meter = METER_EXPORT(CalcMeter);
    return meter(code, solve, &x1, &x2, &q, tf, sg, zf, qr, x1r, pr, p0, tfr, sgr, zfr, u, &items, report);
  }
  double gtz() const { return (double(sgr) / sg) * (double(tfr) / tf) * (double(zfr) / zf); }
};

TEST(MeterCapacity, FlowByEachRule) {
  const struct {
    int code;
    double (*rule)(const Meter&);
  } cases[] = {
      {101,
       [](const Meter& m) {
         return m.u * m.qr * std::sqrt(m.gtz()) * std::sqrt((m.x2 - m.p0) / (m.pr - m.p0)) *
                std::pow(m.x1 / m.x1r, 0.75);
       }},
      {102,
       [](const Meter& m) {
         return m.u * m.qr * std::sqrt(m.gtz()) * std::sqrt(m.x1 / m.x1r) *
                std::sqrt((m.x2 - m.p0) / (m.pr - m.p0));
       }},
      {103,
       [](const Meter& m) {
         return m.u * m.qr * std::sqrt(m.gtz()) * std::sqrt(m.x1 / m.x1r) *
                std::sqrt((m.x2 - m.p0) / (m.pr - m.p0));
       }},
      {201, [](const Meter& m) { return m.u * m.qr * std::sqrt(m.gtz()) * m.x1 / m.x1r; }},
      {301, [](const Meter& m) { return m.u * m.qr * std::sqrt(m.gtz()) * m.x1 / m.x1r; }},
  };
  for (const auto& c : cases) {
    Meter m;
    m.code = c.code;
    ASSERT_EQ(m.run(), 1) << c.code;
    EXPECT_NEAR(m.q / c.rule(Meter()), 1, 1e-6) << c.code;
    EXPECT_EQ(m.items, 2);
    const auto items = parse_report(m.report);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].label, c.code == 301 ? "Non Meter Factor Adjusted Flow Rate" : "Unadjusted Flow Rate");
    EXPECT_EQ(items[0].unit, "Cfh");
    EXPECT_EQ(items[1].label, "GTZ Correction Factor (SGR/SG)*(TFR/TF)*(ZFR/ZF)");
    EXPECT_EQ(items[1].unit, "");
    EXPECT_NEAR(value_of(items, items[0].label), m.q / m.u, 1e-5);
    EXPECT_NEAR(value_of(items, items[1].label), Meter().gtz(), 1e-6);

    // Solving for the operating quantities gives them back.
    const Meter flow = m;
    for (int solve : {0, 1}) {
      if (solve == 1 && (c.code == 201 || c.code == 301)) continue;
      Meter back;
      back.code = c.code;
      back.solve = solve;
      back.q = flow.q;
      (solve == 0 ? back.x1 : back.x2) = 999;
      ASSERT_EQ(back.run(), 1) << c.code << " solve " << solve;
      EXPECT_NEAR(solve == 0 ? back.x1 : back.x2, solve == 0 ? 2 : 60, 1e-3) << c.code;
    }
  }
}

TEST(MeterCapacity, RatedConditionsGiveTheRatedFlow) {
  Meter m;
  m.x1 = m.x1r;
  m.x2 = m.pr;
  m.u = 1;
  m.tf = m.tfr;
  m.sg = m.sgr;
  m.zf = m.zfr;
  ASSERT_EQ(m.run(), 1);
  EXPECT_NEAR(m.q, m.qr, 1e-9);
  EXPECT_EQ(value_of(parse_report(m.report), "GTZ Correction Factor (SGR/SG)*(TFR/TF)*(ZFR/ZF)"), 1);
}

TEST(MeterCapacity, StatusesOfBadInput) {
  const struct {
    void (*set)(Meter&);
    int32_t status;
  } cases[] = {
      {[](Meter& m) { m.sgr = 0; }, -1},
      {[](Meter& m) { m.tfr = 0; }, -2},
      {[](Meter& m) { m.zfr = -1; }, -3},
      {[](Meter& m) { m.sg = 0; }, -4},
      {[](Meter& m) { m.tf = 0; }, -5},
      {[](Meter& m) { m.zf = 0; }, -6},
      {[](Meter& m) { m.u = 0; }, -11},
      {[](Meter& m) { m.code = 400; }, -98},
      {[](Meter& m) { m.x2 = 0; }, -7},
      {[](Meter& m) { m.pr = 0; }, -9},
      {[](Meter& m) { m.x1r = 0; }, -10},
      {[](Meter& m) {
         m.solve = 0;
         m.qr = 0;
       },
       -8},
      {[](Meter& m) {
         m.code = 101;
         m.x2 = 0;
       },
       -1},
      {[](Meter& m) {
         m.code = 101;
         m.solve = 1;
         m.qr = 0;
       },
       -1},
      {[](Meter& m) {
         m.code = 201;
         m.x1r = 0;
       },
       -10},
  };
  for (const auto& c : cases) {
    Meter m;
    c.set(m);
    EXPECT_EQ(m.run(), c.status);
    EXPECT_EQ(m.items, 0);
  }
  Meter no_x2;
  no_x2.x2 = 0;
  no_x2.q = 5;
  no_x2.run();
  EXPECT_EQ(no_x2.q, 0);
}

TEST(MeterCapacity, SolveNotOfferedStillReports) {
  for (int code : {201, 102}) {
    Meter m;
    m.code = code;
    m.solve = code == 201 ? 1 : 3;
    EXPECT_EQ(m.run(), -97);
    EXPECT_EQ(m.items, 2);
  }
}

struct Pulse {
  int32_t z_only = 0, solve = 0;
  float k = 0;
  int32_t n = 1000;
  double v = 50;
  float p = 60, t = 530, pb = 14.73f, tb = 519.67f, patm = 14.7f, sg = 0.6f;
  int32_t method = 11;
  float gas[4] = {1.05f, 0, 0, 0};
  float zf = 0.98f, zb = 0.998f;
  int16_t run() {
    auto pulse = METER_EXPORT(CalcPulse);
    return pulse(z_only, solve, &k, &n, &v, p, t, pb, tb, patm, sg, method, gas, &zf, &zb);
  }
};

TEST(MeterPulse, FactorCountAndVolume) {
  const double g = 0.998 / 0.98;
  Pulse factor;
  ASSERT_EQ(factor.run(), 1);
  EXPECT_NEAR(factor.k, g * (519.67 / 530) * (60 / 14.73) * 1000 / 50, 1e-4);

  Pulse volume;
  volume.solve = 2;
  volume.k = factor.k;
  ASSERT_EQ(volume.run(), 1);
  EXPECT_NEAR(volume.v, 50, 1e-4);

  Pulse count;
  count.solve = 1;
  count.k = 1;
  count.method = 0;  // g = 1
  count.p = count.pb;
  count.t = count.tb;
  count.v = 10.9;
  ASSERT_EQ(count.run(), 1);
  EXPECT_EQ(count.n, 10);  // truncated
  EXPECT_EQ(count.zf, 1);
  EXPECT_EQ(count.zb, 1);

  Pulse ratio;  // the ratio itself entered
  ratio.method = 21;
  ratio.solve = 0;
  ratio.run();
  EXPECT_NEAR(ratio.k, 1.05 * (519.67 / 530) * (60 / 14.73) * 1000 / 50, 1e-4);
  EXPECT_EQ(ratio.zf, 1);
}

TEST(MeterPulse, FailuresAndCompressibilityOnly) {
  Pulse no_volume;
  no_volume.v = 0;
  no_volume.k = 3;
  EXPECT_EQ(no_volume.run(), -1);
  EXPECT_EQ(no_volume.k, 0);
  Pulse no_pressure;
  no_pressure.solve = 1;
  no_pressure.p = 0;
  EXPECT_EQ(no_pressure.run(), -3);
  EXPECT_EQ(no_pressure.n, 0);
  Pulse huge;  // more pulses than 32 bits hold
  huge.solve = 1;
  huge.k = 1e9f;
  huge.v = 1e9;
  EXPECT_EQ(huge.run(), 1);
  EXPECT_EQ(huge.n, 2147483647);
  Pulse bad;
  bad.method = 7;
  EXPECT_EQ(bad.run(), -1);
  Pulse only;
  only.z_only = 1;
  only.method = 0;
  only.k = 5;
  EXPECT_EQ(only.run(), 1);
  EXPECT_EQ(only.k, 5);
  EXPECT_EQ(only.zf, 1);
}

TEST(MeterVolume, StandardConversionsBothWays) {
  auto qstd = METER_EXPORT(CalcQStd);
  float zf = 0.95f, zb = 0.998f, gas[4] = {};
  double qa = 1000, qb = 0;
  ASSERT_EQ(qstd(1, 100, 530, &qa, 14.73f, 519.67f, &qb, 14.7f, 0.6f, 11, gas, &zf, &zb), 1);
  EXPECT_NEAR(qb / ((0.998 / 0.95) * 1000 * 100 * 519.67 / (14.73 * 530)), 1, 1e-6);
  double qa2 = 0;
  ASSERT_EQ(qstd(0, 100, 530, &qa2, 14.73f, 519.67f, &qb, 14.7f, 0.6f, 11, gas, &zf, &zb), 1);
  EXPECT_NEAR(qa2, 1000, 1e-9);

  double same = 0;
  ASSERT_EQ(qstd(1, 14.73f, 519.67f, &qa, 14.73f, 519.67f, &same, 14.7f, 0.6f, 0, gas, &zf, &zb), 1);
  EXPECT_EQ(same, qa);

  double out = 0;
  EXPECT_EQ(qstd(1, 100, 0, &qa, 14.73f, 519.67f, &out, 14.7f, 0.6f, 0, gas, &zf, &zb), -2);
  EXPECT_EQ(out, 9999999);
  EXPECT_EQ(qstd(0, 0, 530, &out, 14.73f, 519.67f, &qb, 14.7f, 0.6f, 0, gas, &zf, &zb), -1);
  EXPECT_EQ(out, 9999999);
  EXPECT_EQ(qstd(1, 100, 530, &qa, 14.73f, 519.67f, &qb, 14.7f, 0.6f, 7, gas, &zf, &zb), -1);
}

TEST(MeterVolume, BaseConversionWithGivenCompressibilities) {
  auto qbase = METER_EXPORT(CalcQBase);
  double qa = 1000, qb = 0;
  ASSERT_EQ(qbase(1, &qa, 100, 530, 0.95f, &qb, 14.73f, 519.67f, 0.998f), 1);
  EXPECT_NEAR(qb / (0.998 * 519.67 * 1000 * (100 / 14.73) / 530 / 0.95), 1, 1e-6);
  double back = 0;
  ASSERT_EQ(qbase(0, &back, 100, 530, 0.95f, &qb, 14.73f, 519.67f, 0.998f), 1);
  EXPECT_NEAR(back, 1000, 1e-9);
  const struct {
    int32_t mode;
    float t, tb, p, pb, zf, zb;
    double qa;
    int16_t status;
  } cases[] = {
      {1, 0, 519.67f, 100, 14.73f, 1, 1, 1, -1},    {1, 530, 0, 100, 14.73f, 1, 1, 1, -2},
      {1, 530, 519.67f, 0, 14.73f, 1, 1, 1, -3},    {1, 530, 519.67f, 100, 0, 1, 1, 1, -4},
      {1, 530, 519.67f, 100, 14.73f, 0, 1, 1, -5},  {1, 530, 519.67f, 100, 14.73f, 1, 0, 1, -6},
      {1, 530, 519.67f, 100, 14.73f, 1, 1, -1, -8}, {2, 530, 519.67f, 100, 14.73f, 1, 1, 1, -97},
  };
  for (const auto& c : cases) {
    double a = c.qa, b = 0;
    EXPECT_EQ(qbase(c.mode, &a, c.p, c.t, c.zf, &b, c.pb, c.tb, c.zb), c.status);
  }
  double a = 0, b = -1;
  EXPECT_EQ(qbase(0, &a, 100, 530, 1, &b, 14.73f, 519.67f, 1), -7);
}

}  // namespace
