// Gas lost from a broken or punctured pipe, against the flow formulas
// written out by hand.
#include <cmath>

#include "calc/tests/meter_lib.h"

namespace {

constexpr double kPb = 14.73, kTb = 520, kT = 520, kSg = 0.6, kPatm = 14.73;

// Weymouth flow of a level pipe, absolute end pressures.
double weymouth(double d, double l, double p1a, double p2a) {
  return 1312.5 * kTb / (kPb * std::sqrt(kT * kSg)) * std::pow(d, double(2.667f)) *
         std::sqrt((p1a * p1a - p2a * p2a) / l);
}

// Hole flow, choked below the critical pressure ratio.
double hole(double dh, double cd, double pa, double pu, double kappa) {
  const double t = std::pow(2 / (kappa + 1), kappa / (kappa - 1));
  const double m = 685.68 * dh * dh * kTb / (kPb * std::sqrt(kT * kSg));
  if (pa / pu <= t) return cd * m * pu * std::sqrt(1 - t) * (1 - 0.41 * (1 - t) / kappa);
  return cd * m * std::sqrt(pu * pu - pa * pu) * (1 - 0.41 * (pu - pa) / (kappa * pu));
}

struct LossCase {
  int32_t mode = 0, equation = 4, patm_method = 0, two_sided = 0;
  float d1 = 2, l1 = 1000, d2 = 3, l2 = 500;
  double qmax1 = 0, qmax2 = 0;
  float dh = 0.5f, cd = 0.6f;
  float p1 = 50, p2 = 30, el1 = 0, el2 = 0, elh = 0;
  float patm1 = kPatm, patm2 = kPatm, patmh = kPatm;
  float kappa = 1.3f;
  // out
  double qin = -7, qback = -7, qloss = -7;
  float ph = -7;
  int32_t status = 0;

  void run() {
    auto loss = METER_EXPORT(CalcLoss);
    status = loss(mode, equation, patm_method, 0, two_sided, 0, d1, 0, 1, l1, &qin, qmax1, d2, 0, 1, l2,
                  &qback, qmax2, dh, cd, &qloss, p1, kT, el1, &patm1, p2, kT, el2, &patm2, &ph, kT, elh,
                  &patmh, kPb, kTb, kSg, 0.000007f, kappa);
  }
};

TEST(MeterGasLoss, FullBreakOneAndTwoSided) {
  LossCase one;
  one.run();
  ASSERT_EQ(one.status, 1);
  EXPECT_NEAR(one.qin / weymouth(2, 1000, 50 + kPatm, kPatm), 1, 1e-5);
  EXPECT_EQ(one.qback, 0);
  EXPECT_EQ(one.qloss, one.qin);
  EXPECT_EQ(one.ph, 0);

  LossCase two;
  two.two_sided = 1;
  two.run();
  ASSERT_EQ(two.status, 1);
  EXPECT_NEAR(two.qback / weymouth(3, 500, 30 + kPatm, kPatm), 1, 1e-5);
  EXPECT_NEAR(two.qloss, two.qin + two.qback, 1e-6);
}

TEST(MeterGasLoss, FlowCapsApplyOnlyWhenSet) {
  LossCase capped;
  capped.qmax1 = 100;
  capped.run();
  EXPECT_EQ(capped.qin, 100);
  LossCase puncture;
  puncture.mode = 1;
  puncture.qmax1 = 0;
  puncture.run();
  EXPECT_GT(puncture.qin, 100);
}

TEST(MeterGasLoss, SmallPunctureIsChokedAndBalancesTheInflow) {
  LossCase c;
  c.mode = 1;
  c.p1 = 100;
  c.dh = 0.25f;
  c.run();
  ASSERT_EQ(c.status, 1);
  const double pu = c.ph + kPatm;
  const double t = std::pow(2 / 2.3, 1.3 / 0.3);
  EXPECT_NEAR(t, 0.5457, 1e-4);
  EXPECT_LT(kPatm / pu, t);  // choked
  EXPECT_NEAR(c.qloss, hole(0.25, 0.6, kPatm, pu, 1.3), 1e-6 * c.qloss);
  EXPECT_NEAR(c.qin, weymouth(2, 1000, 100 + kPatm, pu), 1e-3 * c.qin);
  EXPECT_LT(std::fabs(c.qin - c.qloss), 1);
}

TEST(MeterGasLoss, LargePunctureIsSubsonicAndTwoSided) {
  LossCase c;
  c.mode = 1;
  c.p1 = 10;
  c.p2 = 8;
  c.two_sided = 1;
  c.dh = 2;
  c.run();
  ASSERT_EQ(c.status, 1);
  const double pu = c.ph + kPatm;
  EXPECT_GT(kPatm / pu, 0.5457);
  EXPECT_NEAR(c.qloss, hole(2, 0.6, kPatm, pu, 1.3), 1e-6 * c.qloss);
  EXPECT_LT(std::fabs(c.qin + c.qback - c.qloss), 1);
  EXPECT_NEAR(c.qback, weymouth(3, 500, 8 + kPatm, pu), 1e-3 * c.qback + 1e-6);
}

TEST(MeterGasLoss, AtmosphericPressuresFromElevation) {
  LossCase c;
  c.patm_method = 6;
  c.el1 = 1000;
  c.el2 = 2000;
  c.elh = 1500;
  c.two_sided = 1;
  c.run();
  ASSERT_EQ(c.status, 1);
  auto ishm = [](double h) { return 14.55 * (56267 - h) / (h + 55545); };
  EXPECT_NEAR(c.patm1, ishm(1000), 1e-4);
  EXPECT_NEAR(c.patm2, ishm(2000), 1e-4);
  EXPECT_NEAR(c.patmh, ishm(1500), 1e-4);
  // A method without a formula keeps the entered values.
  LossCase entered;
  entered.patm_method = 11;
  entered.patm1 = 12;
  entered.run();
  EXPECT_EQ(entered.patm1, 12);
}

TEST(MeterGasLoss, FailuresWriteNothing) {
  LossCase bad_equation;
  bad_equation.equation = 5;
  bad_equation.run();
  EXPECT_EQ(bad_equation.status, -1);
  EXPECT_EQ(bad_equation.qin, -7);
  EXPECT_EQ(bad_equation.ph, -7);

  LossCase downstream;  // the upstream side never flows, the downstream one fails
  downstream.mode = 1;
  downstream.equation = 5;
  downstream.p1 = 0;
  downstream.two_sided = 1;
  downstream.run();
  EXPECT_EQ(downstream.status, -2);

  LossCase vacuum;  // no absolute pressure at the hole
  vacuum.mode = 1;
  vacuum.patmh = 0;
  vacuum.run();
  EXPECT_EQ(vacuum.status, -3);
  EXPECT_EQ(vacuum.qloss, -7);
}

TEST(MeterGasLoss, PunctureEquivalentDiameter) {
  auto punct = METER_EXPORT(CalcPuncture);
  EXPECT_FLOAT_EQ(punct(0, 1.5f, 9), 1.5f);
  EXPECT_FLOAT_EQ(punct(2, 3.141592f, 0), 2.0f);
  EXPECT_FLOAT_EQ(punct(1, 2, 3), float(std::sqrt(4 * 6 / 3.141592)));
}

}  // namespace
