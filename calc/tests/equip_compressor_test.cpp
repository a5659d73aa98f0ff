// Compressor power by its four methods: values written out from the
// formulas and round trips through the five quantities.
#include <cmath>

#include "equip_lib.h"

namespace {

struct Comp {
  int32_t mode = 0, method = 0;
  double q = 100000;
  float p1 = 100, p2 = 250, t = 520, eff = 0.85f, hp = 0, z = 1, pb = 14.73f, tb = 520, k = 1.28f;
  float c1 = 0.2f, c2 = 0.3f, c3 = 0.1f;
  double run() const {
    return EQUIP(CalcComp_)(mode, method, q, p1, p2, t, eff, hp, z, pb, tb, k, c1, c2, c3);
  }
};

}  // namespace

TEST(EquipCompressor, PowerByHand) {
  Comp c;
  const double r = 2.5, e = double(1.28f) / (double(1.28f) - 1);
  const double w = 7.278e-5 * double(14.73f) * 520 / (520 * double(0.85f));
  EXPECT_NEAR(c.run(), w * 100000 * e * (std::pow(r, 1 / e) - 1), 1e-6);

  Comp poly = c;
  poly.method = 3;
  const double n = double(0.85f) * e;
  const double wp = 7.253e-5 * double(14.73f) * 520 / (520 * double(0.85f));
  EXPECT_NEAR(poly.run(), wp * 100000 * n * (std::pow(r, 1 / n) - 1), 1e-6);

  Comp emp = c;
  emp.method = 1;
  const double we = 2.4e-5 * double(14.73f) * 520 / (14.73 * 520 * double(0.85f));
  EXPECT_NEAR(emp.run(), (double(0.2f) * std::pow(r, double(0.3f)) - double(0.1f)) * we * 100000, 1e-6);
  emp.c2 = 0;  // no pressure dependence left
  EXPECT_NEAR(emp.run(), (double(0.2f) - double(0.1f)) * we * 100000, 1e-6);

  Comp rule = c;
  rule.method = 2;
  const double a = 100 * 0.022 / 100;
  const double wr = 520 * double(14.73f) / (14.73 * 520 * double(0.85f));
  EXPECT_NEAR(rule.run(), (124 * std::log10(r) + 5.16) / (1 + a) * 100000 * 2.4e-5 * wr / (0.97 - 0.03 * r),
              1e-3);

  Comp same = c;
  same.p2 = same.p1;
  EXPECT_EQ(same.run(), 0);
}

TEST(EquipCompressor, RoundTripsOfEveryMethod) {
  for (int32_t method = 0; method <= 3; ++method) {
    Comp base;
    base.method = method;
    const double hp = base.run();
    ASSERT_GT(hp, 0) << method;
    const double tolerance = method == 2 ? 1e-3 : 1e-5;
    Comp flow = base;
    flow.mode = 1;
    flow.hp = float(hp);
    flow.q = 0;
    EXPECT_NEAR(flow.run() / 100000, 1.0, tolerance) << method;
    Comp eff = base;
    eff.mode = 2;
    eff.hp = float(hp);
    eff.eff = 1;
    // The unit-efficiency power over the given power; the polytropic
    // exponent itself holds the efficiency, so only the others invert.
    if (method != 3) {
      EXPECT_NEAR(eff.run(), double(0.85f), tolerance) << method;
    }
    Comp suction = base;
    suction.mode = 3;
    suction.hp = float(hp);
    suction.p1 = 1;  // any positive value
    EXPECT_NEAR(suction.run(), 100, 100 * tolerance + 0.05) << method;
    Comp discharge = base;
    discharge.mode = 4;
    discharge.hp = float(hp);
    discharge.p2 = 0;
    EXPECT_NEAR(discharge.run(), 250, 250 * tolerance + 0.05) << method;
  }
}

TEST(EquipCompressor, FailuresAndEdges) {
  for (int32_t method = 0; method <= 3; ++method) {
    for (int32_t mode = 0; mode <= 4; ++mode) {
      Comp c;
      c.method = method;
      c.mode = mode;
      c.hp = 100;
      c.p1 = 0;
      EXPECT_EQ(c.run(), -1) << method << "/" << mode;
    }
  }
  for (int32_t method : {-1, 4, 5}) {
    Comp c;
    c.method = method;
    EXPECT_EQ(c.run(), 0) << method;
  }
  Comp mode5;
  mode5.mode = 5;
  EXPECT_EQ(mode5.run(), 0);
  // The suction solve leaves the compressibility out; the discharge solve keeps it.
  Comp z;
  z.z = 0.9f;
  const double hp = z.run();
  z.hp = float(hp);
  z.mode = 4;
  EXPECT_NEAR(z.run(), 250, 1e-3);
  z.mode = 3;
  EXPECT_GT(std::fabs(z.run() - 100), 1);
  // Rule of thumb: at r = 1 the first candidate is the answer.
  Comp rule;
  rule.method = 2;
  rule.p2 = rule.p1;
  const double at_one = rule.run();
  rule.mode = 4;
  rule.hp = float(at_one - 0.05);
  EXPECT_FLOAT_EQ(float(rule.run()), 100.0f);
  // A power no candidate reaches: the search gives up with 0.
  Comp unreachable;
  unreachable.method = 2;
  unreachable.mode = 3;
  unreachable.hp = -5;
  EXPECT_EQ(unreachable.run(), 0);

  // A power between two single-precision steps of the rule can never be met
  // within 0.1 hp: the refinement stalls and the pass limit ends the search.
  Comp huge;
  huge.method = 2;
  huge.q = 1e12;
  const double reachable = huge.run();
  huge.hp = float(reachable * (1 + 3.3e-7 * 3));
  huge.mode = 4;
  huge.p2 = 0;
  EXPECT_EQ(huge.run(), -2);
  huge.mode = 3;
  huge.p2 = 250;
  huge.p1 = 1;
  EXPECT_EQ(huge.run(), -2);
}
