// The solver's copy of the unit table: the same rows as the store's, read
// through the solver's own access (which also drops padding blanks).
#include <gtest/gtest.h>

#include <string>

#include "solver/units.h"
#include "store/gis/tests/unit_table_cases.h"

TEST(SolverUnits, AnswersTheStoresTable) {
  for (const auto& c : unit_cases::kCases) {
    EXPECT_EQ(nv::solver::unit_factor(c.cls, c.unit, static_cast<float>(c.heating_value)), c.want)
        << c.cls << " " << c.unit;
    std::string padded = std::string(" ") + c.unit + "   ";
    if (std::string(c.unit).size() <= 11) {
      EXPECT_EQ(nv::solver::unit_factor(c.cls, padded, static_cast<float>(c.heating_value)), c.want)
          << padded;
    }
  }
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
