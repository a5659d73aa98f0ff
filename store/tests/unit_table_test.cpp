// The one unit table through the store's export, and the temperature letters.
#include "store/model/unit_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "store/nv10gdi.h"
#include "unit_table_cases.h"

TEST(UnitTable, EveryRowOfEveryClassAndNamesOnlyFirstLettersShare) {
  for (const auto& c : unit_cases::kCases)
    EXPECT_NEAR(CalcUnitFactor(c.cls, c.unit, static_cast<float>(c.heating_value)), c.want,
                std::fabs(c.want) * 1e-7)
        << c.cls << " '" << c.unit << "'";
  for (const auto& s : unit_cases::kScales) EXPECT_EQ(CalcUnitFactor("T", s.unit, 0), s.code) << s.unit;
  // Classes no set answers, and a class compared as it stands.
  for (const char* cls : {"MUS", "X", "lus", "HEATING", ""})
    EXPECT_EQ(CalcUnitFactor(cls, "Feet", 0), 0) << cls;
  EXPECT_EQ(CalcUnitFactor("Q", "kW", 0), 0) << "an energy rate without a heating value";
}

TEST(UnitTable, HeaderUnitsTheTableDoesNotKnowAreNamed) {
  const std::map<int, std::string> header = {{1, "BARA"},     {3, "Fahrenheit"}, {4, "Feet"},    {5, " cP"},
                                             {9, "\tBtu/cf"}, {12, "Mcfh"},      {19, "Pascal"}, {46, ""}};
  const auto unknown = nv::units::unknown_header_units([&](int item) {
    auto it = header.find(item);
    return it == header.end() ? std::string() : it->second;
  });
  ASSERT_EQ(unknown.size(), 2u);
  EXPECT_EQ(nv::units::unknown_units_text(unknown),
            "Unknown Unit \"BARA\" For The Base Pressure (Header Item 1) - It Is Read As psi\n"
            "Unknown Unit \"PASCAL\" For The Sizing Pressures (Header Item 19) - It Is Read As psi");
}

// Every spelling of a unit is written as one; the sample models' records
// hold "FT", "IN", "PSIG" and "CFH". A gauge and an absolute pressure stay
// two; a name no set knows, and a name of another set, stand as given.
TEST(UnitTable, EverySpellingOfAUnitIsWrittenAsOne) {
  using nv::units::UnitSet;
  const struct {
    UnitSet set;
    const char* name;
    const char* written;
  } cases[] = {
      {UnitSet::kLength, "ft", "FT"},
      {UnitSet::kLength, "Feet", "FT"},
      {UnitSet::kLength, " FEET\t", "FT"},
      {UnitSet::kLength, "Metres", "M"},
      {UnitSet::kLength, "METERS", "M"},
      {UnitSet::kLength, "Miles", "MI"},
      {UnitSet::kLength, "Kilometres", "KM"},
      {UnitSet::kDiameter, "Inches", "IN"},
      {UnitSet::kDiameter, "Millimetre", "MM"},
      {UnitSet::kPressure, "Psi", "PSIG"},
      {UnitSet::kPressure, "psig", "PSIG"},
      {UnitSet::kPressure, "psia", "PSIA"},
      {UnitSet::kPressure, "Kg/cm^2", "KG/CM2"},
      {UnitSet::kPressure, "Inches H2O", "IN-WC"},
      {UnitSet::kPressure, "Facility Table", "Facility Table"},
      {UnitSet::kFlow, "Cfh", "CFH"},
      {UnitSet::kFlow, "M^3/HR", "M3/HR"},
      {UnitSet::kFlow, "Kilowatts", "KW"},
      {UnitSet::kFlow, "Therms", "THERMS"},
      {UnitSet::kCoordinate, "DEGREES L/L", "Degrees L/L"},
      {UnitSet::kLength, "Yards", "Yards"},
      {UnitSet::kLength, "Psi", "Psi"},
      {UnitSet::kLength, "", ""},
      {UnitSet::kNone, "ft", "ft"},
  };
  for (const auto& c : cases) EXPECT_EQ(nv::units::written_unit_name(c.set, c.name), c.written) << c.name;
}

TEST(UnitTable, TemperatureByLetter) {
  EXPECT_FLOAT_EQ(TempUnitToRankine("F", 60), 519.67f);
  EXPECT_FLOAT_EQ(TempUnitToRankine("Fahrenheit", 32), 491.67f);
  EXPECT_FLOAT_EQ(TempUnitToRankine("K", 100), 180);
  EXPECT_EQ(TempUnitToRankine("R", 520), 520);
  EXPECT_EQ(TempUnitToRankine("C", 15), 15) << "Celsius is the node accessor's own";
  EXPECT_EQ(TempUnitToRankine("", 7), 7);
}
