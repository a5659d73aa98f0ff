// Pipe helpers: average pressure, Reynolds number, atmospheric pressure by
// elevation, gas velocity, pipe dimensions, equivalent length and the
// ideal-gas sonic velocity.
#include <cmath>

#include "equip_lib.h"

TEST(EquipPipeHelpers, AveragePressure) {
  auto pave = EQUIP(CalcPave);
  EXPECT_FLOAT_EQ(pave(0, 0), 0.0f);
  EXPECT_FLOAT_EQ(pave(10, 10), 10.0f);
  EXPECT_FLOAT_EQ(pave(-5, 5), 0.0f);
  // (2/3)(P1 + P2 - P1 P2 / (P1 + P2)) written out.
  EXPECT_NEAR(pave(100, 50), 2.0 / 3.0 * (150 - 5000.0 / 150), 1e-4);
}

TEST(EquipPipeHelpers, ReynoldsNumberAndItsChecks) {
  auto re = EQUIP(CalcReynolds);
  // Re = rho v D / mu from first principles: 1000 cfh of gas of gravity 0.6
  // at 14.73 psia and 520 R through a 2-inch bore, mu = 7.5e-6 lbm/ft-s.
  const double rho_base = 14.73 * 144 * 28.9625 * 0.6 / (1545.35 * 520);  // lbm/ft3
  const double mass = rho_base * 1000 / 3600;                             // lbm/s
  const double expected = 4 * mass / (3.14159265358979 * (2.0 / 12) * 7.5e-6);
  EXPECT_NEAR(re(2, 1000, 0.6f, 7.5e-6f, 14.73f, 520) / expected, 1.0, 2e-3);
  struct Case {
    float d;
    double q;
    float sg, mu, pb, tb;
    double code;
  };
  const Case cases[] = {{2, 1, 0.6f, 0, 14.73f, 520, -1}, {0, 1, 0.6f, 1, 14.73f, 520, -2},
                        {2, 1, 0.6f, 1, 14.73f, 0, -3},   {2, 1, 0, 1, 14.73f, 520, -4},
                        {2, 1, 0.6f, 1, 0, 520, -5},      {2, 0, 0.6f, 1, 14.73f, 520, -6}};
  for (const Case& c : cases) EXPECT_EQ(re(c.d, c.q, c.sg, c.mu, c.pb, c.tb), c.code);
}

TEST(EquipPipeHelpers, AtmosphericPressureFormulas) {
  auto patm = EQUIP(CalcPatm);
  EXPECT_FLOAT_EQ(float(patm(0, 0, 0)), 14.73f);
  EXPECT_NEAR(patm(6, 0, 0), 14.55 * 56267 / 55545, 1e-5);
  EXPECT_NEAR(patm(1, 1000, 1000), 14.55 * (56267 - 1000.0) / (1000 + 55545), 1e-5);
  EXPECT_EQ(patm(11, 100, 100), -1);
  EXPECT_EQ(patm(8, 100, 100), -1);
  // The mean of the two elevations.
  EXPECT_NEAR(patm(3, 0, 2000), 14.54 * (55457 - 1000.0) / (1000 + 54735), 1e-5);
  EXPECT_NEAR(patm(4, 500, 500), std::pow(10.0, std::log10(14.696) - 0.0000157 * 500), 1e-5);
}

// US Standard Atmosphere 1976 pressures (geopotential altitude), in psia.
TEST(EquipPipeHelpers, AtmosphericPressureAgainstStandardAtmosphere) {
  const double pa_per_psi = 6894.757;
  struct Point {
    double metres, pascal;
  };
  const Point table[] = {{0, 101325.0}, {500, 95460.8}, {1000, 89874.6}, {2000, 79495.2}, {3000, 70108.5}};
  auto patm = EQUIP(CalcPatm);
  for (int method : {2, 5, 7}) {
    for (const Point& p : table) {
      const float feet = float(p.metres / 0.3048);
      EXPECT_NEAR(patm(method, feet, feet) / (p.pascal / pa_per_psi), 1.0, 1.5e-3)
          << "method " << method << " at " << p.metres << " m";
    }
  }
}

TEST(EquipPipeHelpers, ElevationInvertsAtmosphericPressure) {
  auto patm = EQUIP(CalcPatm);
  auto elev = EQUIP(CalcElev);
  for (int method = 0; method <= 7; ++method) {
    for (float h : {0.0f, 250.0f, 1000.0f, 5280.0f, 9000.0f}) {
      const double p = patm(method, h, h);
      EXPECT_NEAR(elev(method, float(p)), h, 2.0 + 2e-4 * h) << "method " << method << " h " << h;
    }
  }
  EXPECT_EQ(elev(0, 14.73f), 0);
  EXPECT_EQ(elev(11, 14.7f), -1);
  EXPECT_EQ(elev(4, 0.0f), -1);
}

TEST(EquipPipeHelpers, VelocityOfBaseFlow) {
  auto vel = EQUIP(CalcPipeVelocity);
  // 36000 cfh at base conditions expanding to 4 times the base pressure
  // through a 6-inch bore: (Q/3600 * Pb/P * T/Tb * Z) / area.
  const double area = 3.14159265358979 / 4 * 0.5 * 0.5;
  const double expected = 36000.0 / 3600 * (14.73 / 58.92) * (540.0 / 520) * 0.9 / area;
  EXPECT_NEAR(vel(6, 58.92f, 540, 14.73f, 520, 36000, 0.9f, 1) / expected, 1.0, 1e-5);
  EXPECT_EQ(vel(6, 0, 540, 14.73f, 520, 36000, 1, 1), 0);
  EXPECT_EQ(vel(0, 50, 540, 14.73f, 520, 36000, 1, 1), 0);
}

TEST(EquipPipeHelpers, PipeDimensions) {
  auto dim = EQUIP(CalcPipeDiameter);
  struct Case {
    int method, solve;
    float od, b, c;
    double expected;
  };
  const Case cases[] = {
      {0, 0, 0, 0.25f, 4, 4.5},
      {0, 1, 4.5f, 0, 4, 0.25},
      {0, 2, 4.5f, 0.25f, 0, 4},
      {0, 1, 2, 0, 3, 0},
      {3, 2, 4.5f, 0.25f, 0, 4},
      {1, 2, 4.5f, 11, 0, 4.5 * (1 - 2.12 / 11)},
      {1, 0, 0, 0, 3, -1},
      {1, 0, 0, 11, 3, 3 / (1 - 2.12 / 11)},
      {1, 1, 4.5f, 0, 3, 2.12 / (1 - 3 / 4.5)},
      {1, 1, 0, 0, 3, -1},
      {1, 0, 0, 2.12f, 3, -1},
      {2, 0, 0, 0.5f, 4, 4 + 1.06},
      {2, 1, 5, 0, 4, 1 / 2.12},
      {2, 2, 5, 0.5f, 0, 5 - 1.06},
      {10, 0, 0, 0.25f, 3.141592f, 2.5},
      {10, 1, 3, 0, 3.141592f, 0.5},
      {10, 2, 3, 0.5f, 0, 4 * 3.141592 / 4},
      {4, 0, 1, 1, 1, 0},
      {0, 3, 1, 1, 1, 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(dim(c.method, c.solve, c.od, c.b, c.c), c.expected, 1e-5) << c.method << "/" << c.solve;
}

TEST(EquipPipeHelpers, EquivalentLengthFollowsTheEquationsExponents) {
  auto eql = EQUIP(CalcPipeEquivL);
  EXPECT_NEAR(eql(4, 2, 100, 2), 3200, 1e-2);
  EXPECT_EQ(eql(4, 0, 100, 4), 1);
  EXPECT_NEAR(eql(4, 2, 100, 1), 100 * std::pow(2.0, 2.667 / 0.556), 0.05);
  EXPECT_NEAR(eql(4, 2, 100, 99), 25, 1e-4);
  // Weymouth: Q ~ D^2.667 (dP/L)^0.5, so equal flow needs L ~ D^5.334.
  EXPECT_NEAR(eql(4, 2, 100, 4), 100 * std::pow(2.0, 2.667 / 0.5), 0.05);
}

TEST(EquipPipeHelpers, IdealGasSonicVelocityAndJouleThomsonRatio) {
  auto sos = EQUIP(CalcGPSA_SOS);
  EXPECT_NEAR(sos(519.67f, 1.3f, 0.6f), 223 * std::sqrt(519.67 * 1.3 / (0.6 * 28.96256)), 1e-3);
  EXPECT_NEAR(sos(519.67f, 1.3f, 0.6f), 1390.4, 0.1);
  EXPECT_EQ(sos(519.67f, 1.3f, 0), 0);
  auto jt = EQUIP(CalcTemp_JT);
  EXPECT_FLOAT_EQ(jt(10, 14, 2, 4), 4.0f / 3.0f);
  EXPECT_EQ(jt(0, 14, 2, 4), 0);
  EXPECT_EQ(jt(10, 14, 2, -2), 0);
  float gas[24] = {1.3f, 0.6f};
  EXPECT_NEAR(EQUIP(CalcSonic)(0, 999, 519.67f, 14.73f, 520, 14.73f, 0, gas, 1, nullptr, nullptr), 1390.4,
              0.1);
  EXPECT_EQ(EQUIP(CalcSonic)(2, 100, 519.67f, 14.73f, 520, 14.73f, 0, gas, 1, nullptr, nullptr), -1);
}
