// Transmission factors, the Reynolds number, the composite-size search and
// the length split, against values worked out from the laws by hand.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "analysis/calculators/pipe_equations.h"

namespace nv::analysis {
namespace {

// With G = Pb = Tb = D = 1 and mu = 0.01146 the Reynolds number is the flow.
float factor_at_re(int16_t code, double re, float start, float d = 1, float k = 0) {
  const float mu = float(0.01146 / d);
  return Calc_Pipe_Factor(code, 1, re, 1, mu, d, 1, k, start);
}

TEST(PipeFactors, DiameterLaws) {
  float k = 0;
  struct Case {
    int16_t code;
    float d;
    double expected;
  } cases[] = {
      {3, 1, std::sqrt(1 / 4.63)},   // Spitzglass, 0.46474
      {2, 10, std::sqrt(1 / 1.66)},  // 0.77615
      {13, 4, 1 + 2.0 / 30},         // Oliphant
      {16, 1, 9.893589},             // Pole
      {4, 6, 1.0},                   // a constant with its friction term
  };
  for (const auto& c : cases)
    EXPECT_NEAR(Calc_Pipe_Factor(c.code, 0.6f, 1000, 14.73f, 7e-6f, c.d, 520, k, 14), c.expected, 2e-6)
        << c.code;
  EXPECT_NEAR(Calc_Pipe_Factor(3, 0.6f, 1000, 14.73f, 7e-6f, 1, 520, k, 14), 0.46474, 5e-6);
  EXPECT_NEAR(Calc_Pipe_Factor(2, 0.6f, 1000, 14.73f, 7e-6f, 10, 520, k, 14), 0.77615, 5e-6);
}

TEST(PipeFactors, ReynoldsLaws) {
  // IGE polynomial: x = 0 at Re 1e5; below Re of about 4.7 the floor.
  EXPECT_NEAR(factor_at_re(19, 100000, 14.7519f), 14.7519, 1e-5);
  EXPECT_NEAR(factor_at_re(27, 1, 14.7519f), 0.001, 1e-9);
  EXPECT_NEAR(factor_at_re(31, 4, 14.7519f), 0.001, 1e-9);
  // Smooth-pipe law from 14.0: 18.3458.
  EXPECT_NEAR(factor_at_re(9, 1e6, 14), 18.3458, 5e-5);
  // Colebrook, D 6, k 0.0007: 17.1030; it satisfies its own law.
  const float f = factor_at_re(14, 1e6, 14, 6, 0.0007f);
  EXPECT_NEAR(f, 17.1030, 5e-5);
  EXPECT_NEAR(f, -4 * std::log10(0.0007 / (3.7 * 6) + 1.255 * f / 1e6), 1e-4);
  // Laminar up to Re 2000 (the flow kept a hair below it against the
  // rounding of the single-precision viscosity), Colebrook just above.
  EXPECT_NEAR(factor_at_re(14, 2000 * (1 - 1e-7), 14), std::sqrt(2000.0) / 4, 1e-5);
  const float above = factor_at_re(14, 2001, 14, 6, 0.0007f);
  EXPECT_GT(std::fabs(above - std::sqrt(2001.0) / 4), 1);
  EXPECT_NEAR(above, -4 * std::log10(0.0007 / (3.7 * 6) + 1.255 * above / 2001), 1e-3);
}

TEST(PipeFactors, FullyTurbulentAndZeroFlow) {
  float k = 0.0007f;
  EXPECT_NEAR(Calc_Pipe_Factor(10, 0.6f, 1000, 14.73f, 7e-6f, 6, 520, k, 14), 18.0050, 5e-5);
  k = 0;
  const float f = Calc_Pipe_Factor(10, 0.6f, 1000, 14.73f, 7e-6f, 6, 520, k, 14);
  EXPECT_EQ(k, 1e-8f);
  EXPECT_NEAR(f, 4 * std::log10(3.7 * 6 / double(1e-8f)), 1e-4);
  // No flow: Re 1e-8, so x = -13 and the IGE factor falls to its floor; the
  // laminar Colebrook value is sqrt(1e-8) / 4.
  EXPECT_NEAR(Calc_Pipe_Reynolds(0.6f, 0, 14.73f, 7e-6f, 2, 520), 0, 0);
  EXPECT_NEAR(Calc_Pipe_Factor(19, 0.6f, 0, 14.73f, 7e-6f, 2, 520, k, 14.7519f), 0.001, 1e-9);
  EXPECT_NEAR(Calc_Pipe_Factor(14, 0.6f, 0, 14.73f, 7e-6f, 2, 520, k, 14), 0.25e-4, 1e-9);
  // Re = 0.01146 G Q Pb / (mu D Tb).
  EXPECT_NEAR(Calc_Pipe_Reynolds(0.6f, 10000, 14.73f, 7e-6f, 2, 520) /
                  (0.01146 * 0.6 * 10000 * 14.73 / (7e-6 * 2 * 520)),
              1, 1e-6);
}

// Three sizes of one group, marked for mains, then one of another group and
// one marked for nothing.
struct Rows {
  std::vector<std::array<double, 3>> rows;  // diameter, group, type
  PipeTableValue source() const {
    return [this](int16_t row, int16_t value) -> double {
      if (row == 0) return value == 13 ? double(rows.size()) : 0;
      const auto& r = rows[size_t(row - 1)];
      switch (value) {
        case 2:
          return r[0];
        case 10:
          return r[1];
        case 1:
          return r[2];
        case 8:
          return 0.0007;
      }
      return 0;
    };
  }
};

TEST(PipeFactors, CompositeSizeSearch) {
  struct Case {
    float d;
    int16_t filter, below, above;
  };
  auto check = [](const Rows& t, const std::vector<Case>& cases) {
    for (const auto& c : cases) {
      int16_t below = -7, above = -7;
      Find_Composite_Sizes(c.d, c.filter, 0, below, above, t.source());
      EXPECT_EQ(below, c.below) << c.d << " filter " << c.filter;
      EXPECT_EQ(above, c.above) << c.d << " filter " << c.filter;
    }
  };
  // A gap of 0 counts as above; a size equal to the smallest finds neither.
  check(Rows{{{2.067, 0, 1}, {3.068, 0, 1}, {4.026, 0, 1}}}, {{3.0f, 99, 1, 2},
                                                              {3.068f, 99, 1, 2},
                                                              {1.5f, 99, 1, 0},
                                                              {5.0f, 99, 0, 3},
                                                              {2.067f, 99, 0, 0},
                                                              {4.026f, 99, 2, 3}});
  // The filters: 99 every row, 98 every marked row, else the type itself.
  Rows t{{{2.067, 0, 1}, {3.068, 0, 1}, {4.026, 0, 1}, {3.5, 1, 1}, {3.1, 0, 0}}};
  check(t, {{3.08f, 99, 2, 5}, {3.08f, 98, 2, 3}, {3.08f, 1, 2, 3}, {3.08f, 0, 5, 0}, {3.08f, 2, 0, 0}});
  int16_t below = 0, above = 0;
  // The other group holds 3.5 alone: it is the size below a smaller
  // diameter and the size above a larger one.
  Find_Composite_Sizes(3.2f, 99, 1, below, above, t.source());
  EXPECT_EQ(below, 4);
  EXPECT_EQ(above, 0);
  Find_Composite_Sizes(3.7f, 99, 1, below, above, t.source());
  EXPECT_EQ(below, 0);
  EXPECT_EQ(above, 4);
}

TEST(PipeFactors, LengthSplit) {
  float l1 = 0, l2 = 0;
  Calc_Composite_Lengths(10, 100, 0.2, 0.05, l1, l2);
  EXPECT_NEAR(l1, 33.33333, 1e-4);
  EXPECT_NEAR(l2, 66.66667, 1e-4);
  // Not limited to the segment.
  Calc_Composite_Lengths(30, 100, 0.2, 0.05, l1, l2);
  EXPECT_NEAR(l1, 166.6667, 1e-3);
  EXPECT_NEAR(l2, -66.6667, 1e-3);
}

}  // namespace
}  // namespace nv::analysis
