// The unit table through the store's export, and the temperature letters.
#include <gtest/gtest.h>

#include "store/nv10gdi.h"
#include "unit_table_cases.h"

// The comparison is exact. A failed row doesn't stop the loop, so one run reports each wrong class
// and unit by name.
TEST(UnitTable, EveryRowOfEveryClass) {
  for (const auto& c : unit_cases::kCases)
    EXPECT_EQ(CalcUnitFactor(c.cls, c.unit, static_cast<float>(c.heating_value)), c.want)
        << c.cls << " " << c.unit;
}

TEST(UnitTable, TemperatureByLetter) {
  EXPECT_FLOAT_EQ(TempUnitToRankine("F", 60), 519.67f);
  // Only the first letter picks the scale: 32 + 459.67 = 491.67, as "F" alone would give.
  EXPECT_FLOAT_EQ(TempUnitToRankine("Fahrenheit", 32), 491.67f);
  EXPECT_FLOAT_EQ(TempUnitToRankine("K", 100), 180);
  EXPECT_EQ(TempUnitToRankine("R", 520), 520);
  EXPECT_EQ(TempUnitToRankine("C", 15), 15) << "Celsius is the node accessor's own";
  EXPECT_EQ(TempUnitToRankine("", 7), 7);
}
