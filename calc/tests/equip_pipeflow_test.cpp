// The single-pipe calculation and the flow-equation kernel behind it: flows
// against the published equations in their usual units, round trips of
// every equation through every quantity it solves, sonic limits and the
// compressibility and atmospheric handling of the single-pipe export.
#include <cmath>
#include <vector>

#include "equip_lib.h"

namespace {

struct Pipe {
  int32_t equation = 4, solve = 5, patm_method = 11, z_method = 11;
  float d = 6.065f, k = 0.0007f, e = 1, l = 52800;
  double q = 0;
  float p1 = 800, patm1 = 14.73f, t1 = 520, el1 = 0;
  float p2 = 600, patm2 = 14.73f, t2 = 520, el2 = 0;
  float pb = 14.73f, tb = 520, sg = 0.6f, mu = 7.5e-6f, kappa = 1.3f;
  float gas[24] = {};
  float zf = 1, zb = 1, vmax = 0, velocity = 0;
  int16_t limited = -1;
  int32_t sonic = 0;

  int32_t run() {
    return EQUIP(CalcPipeFlow)(equation, solve, 0, patm_method, z_method, &d, &k, &e, &l, &q, &p1, &patm1, t1,
                               el1, &p2, &patm2, &t2, el2, pb, tb, sg, mu, kappa, gas, &zf, &zb, vmax,
                               &velocity, &limited, sonic);
  }
  double flow() {
    solve = 5;
    EXPECT_EQ(run(), 1);
    return q;
  }
};

constexpr double kMile = 5280;

// Common terms of the published equations (US units: scfd, miles, psia).
struct Published {
  double tb = 520, pb = 14.73, t = 520, g = 0.6, d = 6.065, miles = 10, mu = 7.5e-6, e = 0.0007;
  double p1 = 814.73, p2 = 614.73;
  double dp2() const { return p1 * p1 - p2 * p2; }
};

}  // namespace

TEST(EquipPipeFlow, WeymouthExampleFromItsFormula) {
  Pipe p;
  p.d = 2;
  p.l = 1000;
  p.p1 = 50;
  p.p2 = 40;
  const double expected = 1312.5 * (520 / 14.73) / std::sqrt(312.0) *
                          std::sqrt((64.73 * 64.73 - 54.73 * 54.73) / 1000) * std::pow(2.0, double(2.667f));
  EXPECT_NEAR(p.flow() / expected, 1.0, 1e-6);
  EXPECT_NEAR(p.q, 18209, 10);
}

TEST(EquipPipeFlow, FlowsAgainstThePublishedEquations) {
  const Published u;
  const double per_day = 1.0 / 24;  // scfd to cfh
  struct Case {
    int equation;
    double published_scfd;
    double tolerance;
  };
  const double weymouth =
      433.5 * (u.tb / u.pb) * std::sqrt(u.dp2() / (u.g * u.t * u.miles)) * std::pow(u.d, 2.667);
  const double pan_a = 435.87 * std::pow(u.tb / u.pb, 1.0788) *
                       std::pow(u.dp2() / (std::pow(u.g, 0.8539) * u.t * u.miles), 0.5394) *
                       std::pow(u.d, 2.6182);
  const double pan_b = 737 * std::pow(u.tb / u.pb, 1.02) *
                       std::pow(u.dp2() / (std::pow(u.g, 0.961) * u.t * u.miles), 0.51) * std::pow(u.d, 2.53);
  const double igt = 136.9 * (u.tb / u.pb) *
                     std::pow(u.dp2() / (std::pow(u.g, 0.8) * u.t * u.miles * std::pow(u.mu, 0.2)), 0.555) *
                     std::pow(u.d, 2.667);
  const double spitz = 729.6087 * (u.tb / u.pb) *
                       std::sqrt(u.dp2() / (u.g * u.t * u.miles * (1 + 3.6 / u.d + 0.03 * u.d))) *
                       std::pow(u.d, 2.5);
  const double mueller =
      85.7368 * (u.tb / u.pb) * std::pow(u.dp2(), 0.575) /
      (std::pow(u.g, 0.425) * std::pow(u.t, 0.575) * std::pow(u.miles, 0.575) * std::pow(u.mu, 0.15)) *
      std::pow(u.d, 2.725);
  const double f_turb = 4 * std::log10(3.7 * u.d / u.e);
  const double aga_turb =
      38.77 * f_turb * (u.tb / u.pb) * std::sqrt(u.dp2() / (u.g * u.t * u.miles)) * std::pow(u.d, 2.5);
  // Colebrook-White transmission factor, solved with the flow it depends on.
  double colebrook = aga_turb, f = f_turb;
  for (int i = 0; i < 200; ++i) {
    const double re = 0.0004778 * (u.pb / u.tb) * u.g * colebrook / (u.mu * u.d);
    f = -4 * std::log10(u.e / (3.7 * u.d) + 1.255 * f / re);
    colebrook = 38.77 * f * (u.tb / u.pb) * std::sqrt(u.dp2() / (u.g * u.t * u.miles)) * std::pow(u.d, 2.5);
  }
  // Partially turbulent: F = 4 log10(Re / F) - 0.6 at the flow's Reynolds number.
  double partial = aga_turb, fp = f_turb;
  for (int i = 0; i < 200; ++i) {
    const double re = 0.0004778 * (u.pb / u.tb) * u.g * partial / (u.mu * u.d);
    fp = 4 * std::log10(re / fp) - 0.6;
    partial = 38.77 * fp * (u.tb / u.pb) * std::sqrt(u.dp2() / (u.g * u.t * u.miles)) * std::pow(u.d, 2.5);
  }
  const Case cases[] = {{9, partial, 1e-3},  {4, weymouth, 1e-3},  {6, pan_a, 1e-2},
                        {7, pan_b, 1e-2},    {1, igt, 1e-2},       {3, spitz, 1e-3},
                        {15, mueller, 1e-3}, {10, aga_turb, 1e-3}, {14, colebrook, 1e-3}};
  for (const Case& c : cases) {
    Pipe p;
    p.equation = c.equation;
    p.l = float(u.miles * kMile);
    EXPECT_NEAR(p.flow() / (c.published_scfd * per_day), 1.0, c.tolerance) << "equation " << c.equation;
  }
}

TEST(EquipPipeFlow, ElevationTermOfTheSquaredForms) {
  // Published form: P1^2 - e^s P2^2 over Le = L (e^s - 1) / s, s = 0.0375 G dH / (T Z).
  Pipe p;
  p.el2 = 500;
  p.zf = 0.9f;
  p.zb = 1;
  const double s = 0.0375 * 0.6 * 500 / (520 * double(0.9f));
  const double le = 52800 * (std::exp(s) - 1) / s;
  const double x = 814.73 * 814.73 - std::exp(s) * 614.73 * 614.73;
  const double expected = 1312.5 * (520 / 14.73) / std::sqrt(double(0.9f) * 520 * 0.6) * std::sqrt(x / le) *
                          std::pow(double(6.065f), double(2.667f));
  EXPECT_NEAR(p.flow() / expected, 1.0, 1e-5);
}

// The low-pressure laws of the flow on P1 - P2, against their forms written
// out with their published constants (US units: scfd, miles, psi, degrees
// Rankine, inches), at a few inches of water.
TEST(EquipPipeFlow, LowPressureLawsAgainstTheirPublishedForms) {
  const double d = double(4.026f), feet = 500, miles = feet / kMile, tb = 520, pb = 14.73, t = 520,
               g = double(0.6f);
  const double dp = double(0.25f) - double(0.15f);
  const double per_day = 1.0 / 24;  // scfd to cfh
  const struct {
    int equation;
    double published_cfh;
    double tolerance;
  } cases[] = {
      // Spitzglass below 1 psig, in scfd and miles: Q = 3.839e3 E (Tb/Pb)
      // [(P1 - P2) / (G Tf L (1 + 3.6/D + 0.03 D))]^0.5 D^2.5. The constant
      // has four figures; the root of 27.864 in place of 27.684 would be
      // 3.2e-3 off.
      {2,
       per_day * 3.839e3 * (tb / pb) * std::sqrt(dp / (g * t * miles * (1 + 3.6 / d + 0.03 * d))) *
           std::pow(d, 2.5),
       2e-4},
      // Pole's law with its transmission factor F = 2.183836 ln D + 9.893589,
      // in cfh and feet: Q = 617.7 E (Tb/Pb) F D^2.5 [(P1 - P2) / (G Tf L)]^0.5.
      {16,
       617.7 * (tb / pb) * (2.183836 * std::log(d) + 9.893589) * std::pow(d, 2.5) *
           std::sqrt(dp / (g * t * feet)),
       1e-5},
  };
  for (const auto& c : cases) {
    Pipe p;
    p.equation = c.equation;
    p.d = 4.026f;
    p.l = float(feet);
    p.p1 = 0.25f;
    p.p2 = 0.15f;
    EXPECT_NEAR(p.flow() / c.published_cfh, 1.0, c.tolerance) << "equation " << c.equation;
  }
}

// The IGE/TD/3 low-pressure law (code 27), written out in US units: Q in
// cfh at base conditions, P1 - P2 in psi, D in inches, L in feet,
// temperatures in degrees Rankine, Pb in psia, mu in lbm/ft-s:
//   Q = 165.94 E F (Tb / sqrt(Pb)) [(P1 - P2) / (G Tf L)]^0.5 D^2.5,
// the medium-pressure law Q = 117.3 E F (Tb / Pb) [(P1^2 - P2^2) / (G Tf L Z)]^0.5
// D^2.5 with P1^2 - P2^2 = 2 Pav (P1 - P2) and Pav = Pb (117.3 sqrt 2 = 165.9).
// F = 0.0362 x^2 + 3.5657 x + 14.7519, x = log10(Re) - 5, and
// Re = 0.01146 G Q Pb / (D mu Tb): Q is found by substitution.
TEST(EquipPipeFlow, IgeLowPressureLawAgainstItsWrittenForm) {
  const double d = double(4.026f), feet = 500, tb = 520, pb = double(14.73f), t = 520, g = double(0.6f),
               mu = double(7.5e-6f), dp = double(0.25f) - double(0.15f);
  double q = 1000;
  for (int i = 0; i < 200; ++i) {
    const double x = std::log10(0.01146 * g * q * pb / (d * mu * tb)) - 5;
    const double f = 0.0362 * x * x + 3.5657 * x + 14.7519;
    q = 165.94 * f * (tb / std::sqrt(pb)) * std::sqrt(dp / (g * t * feet)) * std::pow(d, 2.5);
  }
  Pipe p;
  p.equation = 27;
  p.d = 4.026f;
  p.l = float(feet);
  p.p1 = 0.25f;
  p.p2 = 0.15f;
  EXPECT_NEAR(p.flow() / q, 1.0, 1e-3);
}

// Every equation, every quantity: solve the flow, then each other quantity
// from it, and get the inputs back.
TEST(EquipPipeFlow, RoundTripsOfEveryEquation) {
  const int equations[] = {1,  2,  3,  4,  6,  7,  8,  9,  10, 13, 14, 15,
                           16, 17, 18, 19, 27, 31, 32, 33, 34, 37, 38};
  for (int eq : equations) {
    for (float el2 : {0.0f, 300.0f}) {
      Pipe base;
      base.equation = eq;
      base.d = 4;
      base.e = 0.95f;
      base.l = 5000;
      base.p1 = 60;
      base.p2 = 40;
      base.patm1 = base.patm2 = 14.7f;
      base.zf = 0.95f;
      base.k = 0.0006f;
      base.el2 = el2;
      const double q = base.flow();
      ASSERT_GT(q, 0) << eq;
      struct Target {
        int solve;
        float Pipe::*field;
        float expected;
        double tolerance;
      };
      const Target targets[] = {{0, &Pipe::d, 4, 1e-3},    {1, &Pipe::e, 0.95f, 1e-3},
                                {2, &Pipe::l, 5000, 2e-3}, {3, &Pipe::p1, 60, 1e-3},
                                {4, &Pipe::p2, 40, 1e-3},  {6, &Pipe::k, 0.0006f, 2e-2}};
      for (const Target& t : targets) {
        if (t.solve == 6 && eq != 10 && eq != 14) continue;
        Pipe p = base;
        p.q = q;
        p.solve = t.solve;
        p.*(t.field) = t.solve == 4 ? 0.0f : 123.0f;  // the solved value must not come from the input
        if (t.solve == 6) p.k = 0.01f;
        if (t.solve == 3) p.p1 = 40;
        ASSERT_EQ(p.run(), 1) << eq << " solve " << t.solve;
        EXPECT_NEAR(p.*(t.field) / t.expected, 1.0, t.tolerance)
            << "equation " << eq << " solve " << t.solve << " el2 " << el2;
      }
    }
  }
}

TEST(EquipPipeFlow, KernelMarkersAndFactors) {
  Pipe p;
  p.equation = 14;
  p.q = 0;
  p.solve = 6;
  ASSERT_EQ(p.run(), 1);
  EXPECT_EQ(p.k, 0.0f);  // no flow: no roughness

  // Colebrook at a Reynolds number of 2000 or less: the roughness is 0.
  Pipe lam;
  lam.equation = 14;
  lam.p1 = 0.0002f;
  lam.p2 = 0;
  lam.d = 1;
  lam.l = 1000;
  const double q = lam.flow();
  ASSERT_GT(q, 0);
  EXPECT_LT(0.01146 * 0.6 * q * 14.73 / (1 * 7.5e-6 * 520), 2000);
  lam.solve = 6;
  lam.k = 0.5f;
  ASSERT_EQ(lam.run(), 1);
  EXPECT_EQ(lam.k, 0.0f);

  // Fully turbulent with a roughness of 0 counts 1e-8 inches.
  Pipe smooth;
  smooth.equation = 10;
  smooth.k = 0;
  const double expected =
      117.38 * (520 / 14.73) / std::sqrt(312.0) * 4 * std::log10(3.7 * double(6.065f) / double(1e-8f)) *
      std::sqrt((814.73 * 814.73 - 614.73 * 614.73) / 52800) * std::pow(double(6.065f), 2.5);
  EXPECT_NEAR(smooth.flow() / expected, 1.0, 1e-5);

  Pipe zero_length;
  zero_length.l = 0;
  EXPECT_EQ(zero_length.flow(), 9999999);
  Pipe no_drop;
  no_drop.solve = 0;
  no_drop.q = 1000;
  no_drop.p2 = no_drop.p1;
  ASSERT_EQ(no_drop.run(), 1);
  EXPECT_EQ(no_drop.d, 9999999.0f);
  Pipe no_flow_length;
  no_flow_length.solve = 2;
  no_flow_length.q = 0;
  ASSERT_EQ(no_flow_length.run(), 1);
  EXPECT_EQ(no_flow_length.l, 9999999.0f);

  // A drop beyond the upstream pressure: absolute zero downstream.
  Pipe over;
  over.solve = 4;
  over.q = 1e9;
  ASSERT_EQ(over.run(), 1);
  EXPECT_FLOAT_EQ(over.p2, -14.73f);
  Pipe over_drop = over;
  over_drop.equation = 16;
  over_drop.p2 = 0;
  ASSERT_EQ(over_drop.run(), 1);
  // The kernel's pressure-drop forms have no floor; the export raises the
  // result to absolute zero.
  EXPECT_FLOAT_EQ(over_drop.p2, -14.73f);
}

TEST(EquipPipeFlow, SingleCallFailuresWriteNothing) {
  struct Case {
    int equation, solve;
    float p1, p2, t1, t2;
    int32_t expected;
  };
  const Case cases[] = {
      {4, 6, 800, 600, 520, 520, -6},   {34, 6, 800, 600, 520, 520, -6},  {4, 5, 600, 800, 520, 520, -10},
      {4, 0, 600, 800, 520, 520, -10},  {4, 5, 800, 600, -520, 0, -8},    {5, 5, 800, 600, 520, 520, -15},
      {11, 5, 800, 600, 520, 520, -15}, {20, 5, 800, 600, 520, 520, -15}, {35, 5, 800, 600, 520, 520, -15}};
  for (const Case& c : cases) {
    Pipe p;
    p.equation = c.equation;
    p.solve = c.solve;
    p.p1 = c.p1;
    p.p2 = c.p2;
    p.t1 = c.t1;
    p.t2 = c.t2;
    p.q = 777;
    p.velocity = -3;
    EXPECT_EQ(p.run(), c.expected) << c.equation << "/" << c.solve;
    EXPECT_EQ(p.q, 777);
    EXPECT_EQ(p.velocity, -3);
    EXPECT_EQ(p.limited, -1);
  }
  // A downstream solve with P2 above P1 is allowed: P2 is the unknown.
  Pipe down;
  down.solve = 4;
  down.q = 1000;
  down.p2 = 900;
  EXPECT_EQ(down.run(), 1);
  EXPECT_LT(down.p2, 800);
}

TEST(EquipPipeFlow, AtmosphericAndCompressibilityInputs) {
  Pipe none;
  none.patm_method = 0;
  none.patm1 = 14.7f;
  none.patm2 = 14.6f;
  const double q0 = none.flow();
  EXPECT_EQ(none.patm1, 0);
  EXPECT_EQ(none.patm2, 0);
  const double expected = 1312.5 * (520 / 14.73) / std::sqrt(312.0) *
                          std::sqrt((800.0 * 800 - 600.0 * 600) / 52800) *
                          std::pow(double(6.065f), double(2.667f));
  EXPECT_NEAR(q0 / expected, 1.0, 1e-5);

  Pipe entered;
  entered.patm1 = 14.7f;
  entered.patm2 = 14.6f;
  entered.flow();
  EXPECT_EQ(entered.patm1, 14.7f);
  EXPECT_EQ(entered.patm2, 14.6f);

  Pipe by_elevation;
  by_elevation.patm_method = 6;
  by_elevation.el1 = 1000;
  by_elevation.el2 = 1000;
  by_elevation.flow();
  EXPECT_NEAR(by_elevation.patm1, 14.55 * (56267 - 1000.0) / (1000 + 55545), 1e-4);

  Pipe z_entered;
  z_entered.zf = 0.87f;
  z_entered.zb = 0.998f;
  z_entered.flow();
  EXPECT_EQ(z_entered.zf, 0.87f);
  EXPECT_EQ(z_entered.zb, 0.998f);

  Pipe z_none;
  z_none.z_method = 0;
  z_none.zf = 0.5f;
  z_none.zb = 0.5f;
  z_none.flow();
  EXPECT_EQ(z_none.zf, 1.0f);
  EXPECT_EQ(z_none.zb, 1.0f);
}

TEST(EquipPipeFlow, PressureSolveSettlesTheCompressibility) {
  Pipe p;
  p.z_method = 1;  // detail method on a pure-methane composition
  p.gas[0] = 1.0f;
  p.solve = 4;
  p.q = 300000;
  ASSERT_EQ(p.run(), 1);
  // The written Zf is the compressibility at the mean of the solved pressures.
  Pipe check;
  check.z_method = 1;
  check.gas[0] = 1.0f;
  check.p2 = p.p2;
  check.flow();
  EXPECT_NEAR(check.zf, p.zf, 2e-5);
  EXPECT_LT(p.zf, 1.0f);
  EXPECT_NEAR(check.q / 300000, 1.0, 1e-3);
}

TEST(EquipPipeFlow, VelocityAndItsLimitOnTheDiameter) {
  Pipe p;
  p.solve = 0;
  p.q = 200000;
  p.vmax = 1000;
  ASSERT_EQ(p.run(), 1);
  EXPECT_EQ(p.limited, 0);
  const double area = 3.14159265 / 4 * (p.d / 12.0) * (p.d / 12.0);
  EXPECT_NEAR(p.velocity / (200000.0 / 3600 * 14.73 / 614.73 / area), 1.0, 1e-4);

  Pipe limited = p;
  limited.d = 0;
  limited.vmax = p.velocity / 2;
  ASSERT_EQ(limited.run(), 1);
  EXPECT_EQ(limited.limited, 1);
  EXPECT_FLOAT_EQ(limited.velocity, p.velocity / 2);
  EXPECT_NEAR(limited.d / (p.d * std::sqrt(2.0)), 1.0, 1e-4);
}

TEST(EquipPipeFlow, SonicLimits) {
  const double c = 223 * std::sqrt(1.3 * 520 / (0.6 * 28.96256));
  auto outlet_velocity = [](const Pipe& p) {
    const double area = 3.14159265 / 4 * (p.d / 12.0) * (p.d / 12.0);
    return p.q / 3600 * (14.73 / (p.p2 + 14.73)) / area;
  };
  // Squared forms: the outlet pressure rises until the outlet is sonic.
  Pipe free_flow;
  free_flow.d = 1;
  free_flow.l = 10;
  free_flow.p1 = 100;
  free_flow.p2 = 0;
  const double unlimited = free_flow.flow();
  ASSERT_GT(outlet_velocity(free_flow), c);
  Pipe sonic = free_flow;
  sonic.q = 0;
  sonic.p2 = 0;
  sonic.sonic = 1;
  sonic.flow();
  EXPECT_GT(sonic.p2, 0);
  EXPECT_LT(sonic.q, unlimited);
  EXPECT_NEAR(outlet_velocity(sonic) / c, 1.0, 1e-3);
  EXPECT_NEAR(sonic.velocity / c, 1.0, 1e-3);

  // Pressure-drop forms: the flow is capped at the sonic flow at the outlet.
  Pipe drop = free_flow;
  drop.equation = 16;
  drop.sonic = 1;
  drop.p2 = 0;
  drop.flow();
  EXPECT_EQ(drop.p2, 0);
  EXPECT_NEAR(outlet_velocity(drop) / c, 1.0, 1e-4);

  // Downstream solve: a flow that would be sonic keeps the outlet at the
  // pressure where its velocity equals the speed of sound.
  Pipe down = free_flow;
  down.solve = 4;
  down.q = unlimited;
  down.sonic = 1;
  ASSERT_EQ(down.run(), 1);
  EXPECT_GT(down.p2, 0);
  EXPECT_EQ(down.q, unlimited);

  // Diameter solve: the diameter grows until the outlet is no faster than sound.
  Pipe diameter = free_flow;
  diameter.solve = 0;
  diameter.q = unlimited;
  diameter.sonic = 1;
  ASSERT_EQ(diameter.run(), 1);
  EXPECT_GT(diameter.d, 1.0f);
  EXPECT_NEAR(outlet_velocity(diameter) / c, 1.0, 1e-3);
}
