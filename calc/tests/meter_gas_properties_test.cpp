// Gas properties of a composition: heating values against GPA 2145, and a
// mixture worked by hand from the component tables.
#include <cmath>

#include "calc/tests/meter_lib.h"

namespace {

enum Slot {
  kMethane = 0,
  kEthylene,
  kEthane,
  kPropane,
  kIButane,
  kNButane,
  kIPentane,
  kNPentane,
  kHexane,
  kHeptane,
  kOctane,
  kNonane,
  kDecane,
  kAir,
  kWater,
  kArgon,
  kCO,
  kCO2,
  kH2S,
  kHelium,
  kHydrogen,
  kNitrogen,
  kOxygen,
  kOther
};

std::vector<float> pure(int slot) {
  std::vector<float> x(24, 0.0f);
  x[slot] = 1;
  return x;
}

struct Published {
  int slot;
  double hv;  // GPA 2145, ideal gross, Btu/ft3 at 14.696 psia and 60 F
};
// The library's two slot tables follow two editions; each lies within 0.25.
const Published kGpa2145[] = {
    {kMethane, 1010.0}, {kEthane, 1769.7},   {kPropane, 2516.1},  {kIButane, 3251.9},
    {kNButane, 3262.3}, {kIPentane, 4000.9}, {kNPentane, 4008.7}, {kHexane, 4755.9},
    {kHeptane, 5502.5}, {kOctane, 6248.9},   {kNonane, 6996.5},   {kDecane, 7742.9},
    {kHydrogen, 324.2}, {kCO, 320.5},        {kH2S, 637.1},       {kWater, 50.31},
};

TEST(MeterGasProperties, IdealHeatingValuesOfPureComponentsMatchGpa2145) {
  auto gp = METER_EXPORT(CalcGP);
  for (const auto& c : kGpa2145) {
    auto x = pure(c.slot);
    for (int method : {2, 5})
      EXPECT_NEAR(gp(0, method, 14.696f, 519.67f, 0, x.data()), c.hv, 0.25) << c.slot << " m" << method;
  }
}

TEST(MeterGasProperties, LumpedGroupsCountGrossValuesOfCombustibles) {
  auto gp = METER_EXPORT(CalcGP);
  const struct {
    int slot, method;
    double hv;
  } cases[] = {
      {kMethane, 3, 1010},  {kMethane, 4, 1010},   {kEthylene, 3, 1769.7}, {kHexane, 3, 5129.2},
      {kDecane, 4, 5278.5}, {kHydrogen, 3, 324.2}, {kCO, 4, 320.5},        {kCO2, 3, 0},
      {kWater, 3, 50.31},   {kNitrogen, 4, 0},
  };
  for (const auto& c : cases) {
    auto x = pure(c.slot);
    EXPECT_NEAR(gp(0, c.method, 14.696f, 519.67f, 0, x.data()), c.hv, 0.01) << c.slot;
  }
}

TEST(MeterGasProperties, HeatingValueFromHeatOfCombustionCorrectsTo60F) {
  auto gp = METER_EXPORT(CalcGP);
  // Methane at 15.56 C: HV25 less the product heat capacities plus the
  // methane's, plus the water term, then per cubic foot at 14.73 psia.
  const double t = 519.67 / 1.8 - 273.15, dt = t - 25;
  const double i0 = dt, i1 = (t * t - 625) / 2, i2 = (t * t * t - 15625) / 3;
  const double ap = -2 * 3.52 + 2 * 4.026 + 4.324, bp = -2 * 0.00044 + 2 * 0.00041 + 0.0058,
               cp = -2 * 0.0000028 + 2 * 0.00000255 - 0.0000065;
  const double molar = 890.65 - 0.00831448 * (ap * i0 + bp * i1 + cp * i2) +
                       0.00831448 * (4.1947 * i0 + 0.003639 * i1 + 0.0000149 * i2) +
                       2 * (0.00003724 * dt * dt - 0.04135 * dt);
  EXPECT_NEAR(molar, 891.53, 0.01);
  const double expected = molar * (14.73 / 0.0001450377) / (8.31448 * 519.67 / 1.8) * 0.02683919;
  auto x = pure(kMethane);
  for (int method : {0, 1}) {
    EXPECT_NEAR(gp(0, method, 14.73f, 519.67f, 0, x.data()), expected, 0.01);
    EXPECT_NEAR(gp(0, method, 14.73f, 519.67f, 0, x.data()), 1012.4, 0.05);
  }
}

// 90 % methane, 5 % ethane, 2 % propane, 2 % nitrogen, 1 % carbon dioxide.
std::vector<float> mixture() {
  std::vector<float> x(24, 0.0f);
  x[kMethane] = 0.9f;
  x[kEthane] = 0.05f;
  x[kPropane] = 0.02f;
  x[kNitrogen] = 0.02f;
  x[kCO2] = 0.01f;
  return x;
}

TEST(MeterGasProperties, MixtureWorkedByHand) {
  auto gp = METER_EXPORT(CalcGP);
  auto x = mixture();
  const double xm = x[kMethane], xe = x[kEthane], xp = x[kPropane], xn = x[kNitrogen], xc = x[kCO2];
  const double p = 14.73, t = 519.67;

  const double hv = (xm * 1010 + xe * 1769.7 + xp * 2516.1) * (p / 14.696);
  EXPECT_NEAR(gp(0, 2, p, t, 0, x.data()), hv, 1e-3);

  const double m = xm * 16.043 + xe * 30.07 + xp * 44.097 + xn * 28.0134 + xc * 44.01;
  const double g = m / 28.9625;
  EXPECT_NEAR(gp(1, 0, p, t, 0, x.data()), g, 1e-6);

  // Real relative density with Z of the gas 1: only air's virial correction.
  const double tk = t * 5 / 9;
  const double b_air = -0.12527 + 0.000591 * tk - 0.000000662 * tk * tk;
  const double z_air = 1 + p * 0.006894757 * b_air / (0.00831451 * tk);
  EXPECT_NEAR(gp(2, 0, p, t, 0, x.data()), g * z_air, 1e-6);

  // Per-pound heats mixed by mass.
  const double cp = xm * 16.043 * 0.526 + xe * 30.07 * 0.409 + xp * 44.097 * 0.388 + xn * 28.0134 * 0.2485 +
                    xc * 44.01 * 0.1989;
  const double cv = xm * 16.043 * 0.4 + xe * 30.07 * 0.347 + xp * 44.097 * 0.343 + xn * 28.0134 * 0.1772 +
                    xc * 44.01 * 0.1535;
  EXPECT_NEAR(gp(3, 0, p, t, 0, x.data()), cp / cv, 1e-5);

  const double num = xm * std::sqrt(16.043) * 107 + xe * std::sqrt(30.07) * 89 + xp * std::sqrt(44.097) * 75 +
                     xn * std::sqrt(28.0134) * 173 + xc * std::sqrt(44.01) * 147;
  const double den = xm * std::sqrt(16.043) + xe * std::sqrt(30.07) + xp * std::sqrt(44.097) +
                     xn * std::sqrt(28.0134) + xc * std::sqrt(44.01);
  EXPECT_NEAR(gp(4, 0, p, t, 0, x.data()) / (num / den * 6.72e-8), 1, 1e-5);
}

TEST(MeterGasProperties, SpecificHeatRatioOfPureGases) {
  auto gp = METER_EXPORT(CalcGP);
  const struct {
    int slot, table;
    double k;
  } cases[] = {
      {kMethane, 0, 0.526 / 0.4},
      {kMethane, 1, 0.5266 / 0.4028},
      {kWater, 0, 0.446 / 0.3358},  // steam is no k = 1 gas
      {kWater, 1, 0.44478 / 0.33455},
      {kH2S, 0, 0.2383 / 0.18},
      {kNonane, 0, 0},  // no heats in the first table
  };
  for (const auto& c : cases) {
    auto x = pure(c.slot);
    EXPECT_NEAR(gp(3, c.table, 14.73f, 519.67f, 0, x.data()), c.k, 1e-5) << c.slot;
  }
}

TEST(MeterGasProperties, HydrogenInMethaneWeighsByMass) {
  auto gp = METER_EXPORT(CalcGP);
  std::vector<float> x(24, 0.0f);
  x[kMethane] = 0.5f;
  x[kHydrogen] = 0.5f;
  const double cp = 0.5 * 16.043 * 0.526 + 0.5 * 2.0159 * 3.446;
  const double cv = 0.5 * 16.043 * 0.4 + 0.5 * 2.0159 * 2.443;
  EXPECT_NEAR(gp(3, 0, 14.73f, 519.67f, 0, x.data()), cp / cv, 1e-5);
}

TEST(MeterGasProperties, SonicVelocityAndRefusedCodes) {
  auto gp = METER_EXPORT(CalcGP);
  float sos[3] = {1.3f, 520.0f, 0.6f};
  EXPECT_NEAR(gp(5, 7, 0, 0, 0, sos), 223 * std::sqrt(1.3 * 520 / (0.6 * 28.96256)), 0.01);
  auto x = mixture();
  EXPECT_EQ(gp(1, 1, 14.73f, 519.67f, 0, x.data()), -1);
  EXPECT_EQ(gp(0, 6, 14.73f, 519.67f, 0, x.data()), -1);
  EXPECT_EQ(gp(3, 2, 14.73f, 519.67f, 0, x.data()), -1);
  EXPECT_EQ(gp(6, 0, 14.73f, 519.67f, 0, x.data()), -1);
}

TEST(MeterGasProperties, RealRelativeDensityByDetailMethodAndFailedMethod) {
  auto gp = METER_EXPORT(CalcGP);
  auto zf = METER_EXPORT(CalcZF);
  auto x = mixture();
  const float p = 500, t = 519.67f;
  float rho = 0;
  const double z = zf(1, p, t, p, t, 0, 0, x.data(), &rho, 0);
  ASSERT_GT(z, 0.8);
  const double tk = t * 5.0 / 9;
  const double z_air =
      1 + p * 0.006894757 * (-0.12527 + 0.000591 * tk - 0.000000662 * tk * tk) / (0.00831451 * tk);
  EXPECT_NEAR(gp(2, 0, p, t, 1, x.data()), gp(1, 0, p, t, 0, x.data()) * z_air / z, 1e-5);
  // A method the dispatcher does not offer gives no density: a failure, not
  // a negative relative density.
  EXPECT_EQ(gp(2, 0, p, t, 10, x.data()), -2);
}

}  // namespace
