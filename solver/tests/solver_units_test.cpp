// The solver's copy of the unit table: the same rows as the store's, read
// through the solver's own access (which also drops padding blanks).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "solver/units.h"
#include "store/tests/unit_table_cases.h"

TEST(SolverUnits, AnswersTheStoresTable) {
  for (const auto& c : unit_cases::kCases) {
    const double tol = std::fabs(c.want) * 1e-7;
    EXPECT_NEAR(nv::solver::unit_factor(c.cls, c.unit, c.heating_value), c.want, tol)
        << c.cls << " " << c.unit;
    const std::string padded = std::string(" ") + c.unit + "   ";
    EXPECT_NEAR(nv::solver::unit_factor(c.cls, padded, c.heating_value), c.want, tol) << padded;
  }
  for (const auto& s : unit_cases::kScales) EXPECT_EQ(nv::solver::unit_factor("T", s.unit), s.code) << s.unit;
}

TEST(SolverUnits, RankineByScaleCode) {
  struct Case {
    int16_t code;
    float t, want;
  };
  const Case cases[] = {
      {0, 60, static_cast<float>(60 + 459.67)},
      {1, 15, static_cast<float>((15 + 17.78) * 1.8 + 459.67)},  // 518.674
      {2, 288.15f, static_cast<float>(288.15f * 1.8)},           // Kelvin is a factor of 1.8
      {3, 520, 520},
      {7, 42, 42},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(nv::units::temp_to_rankine(c.code, c.t), c.want) << c.code;
    EXPECT_NEAR(nv::units::rankine_to_scale(c.code, c.want), c.t, 1e-3) << c.code;
  }
  EXPECT_NEAR(nv::units::temp_to_rankine(1, 15), 518.674, 1e-4);
}
