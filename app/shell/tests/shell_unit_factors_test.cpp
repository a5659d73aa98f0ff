#include <gtest/gtest.h>

#include <cmath>

#include "base/shell_globals.h"
#include "base/unit_factors.h"
#include "shell/tests/shell_test_support.h"
#include "store/tests/unit_table_cases.h"

namespace nv::shell {
namespace {

class ShellUnitFactors : public ::testing::Test {
 protected:
  void SetUp() override { test::reset_all(); }
};

struct FactorCase {
  const char* key;
  const char* name;
  double factor;
};

// One row per key with the factors as published for the unit (hand values,
// not the code's table).
TEST_F(ShellUnitFactors, EveryKey) {
  const FactorCase cases[] = {
      {"PUS", "bar", 14.5},
      {"PUS", "Facility Table", -1},
      {"PUS", "psi", 1},
      {"PUS", "ATM", 14.7},
      {"PUS", "IN-WC", 1 / 27.707},
      {"PUS", "osi", 1.0 / 16},
      {"PUS", "KPA", 0.145},
      {"PUS", "MPA", 145},
      {"PUS", "MBAR", 0.0145},
      {"PUS", "MM-H2O", 0.03937 / 27.707},
      {"PUS", "MM-HG", 0.01933673298},
      {"LUS", "Degrees L/L", -1},
      {"LUS", "web l/l", -1},
      {"XYUS", "m", 1 / 0.3048},
      {"LUS", "METERS", 1 / 0.3048},  // the previous release's files spell a length so
      {"LUS", "KILOMETERS", 1000 / 0.3048},
      {"PUS", "PSIA", 1},
      {"PUS", " BAR", 14.5},  // read trimmed
      {"PUS", "\tBAR", 14.5},
      {"PUS", "BARA", 1},  // no unit: only its first letters are a unit's
      {"PUS", "PASCAL", 1},
      {"LUS", "km", 1000 / 0.3048},
      {"LUS", "MILES", 5280},
      {"LUS", "IN", 1.0 / 12},
      {"ZUS", "CM", 1 / 30.48},
      {"LUS", "MILLIMETRE", 0.03937 / 12},
      {"DUS", "MM", 0.03937},
      {"DUS", "METERS", 39.37},
      {"DUS", "FT", 12},
      {"HVUS", "BTU/CF", 1},
      {"HVUS", "MJ/M3", 1e6 / (1055.056 * 35.31466672148858)},
      {"HVUS", "KJ/CF", 1000 / 1055.056},
      {"HVUS", "BTU/M3", 1 / 35.31466672148858},
      {"VUS", "CP", 0.000672},
      {"VUS", "PA-SEC", 0.672},
      {"VELUS", "MPH", 5280.0 / 3600},
      {"VELUS", "MPS", 1 / 0.3048},
      {"VELUS", "KMH", 1000 / 0.3048 / 3600},
      {"EUS", "PERCENT", 0.01},
      {"EUS", "%", 0.01},
      {"VOLUS", "M3", 35.31466672148858},
      {"VOLUS", "LITRES", 0.03531466672148858},
      {"VOLUS", "GALLONS-IMP", 0.1605443328},
      {"ENERGY", "MWH", 34.13},
      {"ENERGY", "MMBTU", 10},
      {"WT", "NEWTONS", 1 / 4.448222},
      {"WT", "TONS - METERIC", 2204.6},
      {"FUEL", "MCFH/HP", 1000},
      {"POWER", "KW", 1},
      {"TIMEUS", "HOURS", 60},
      {"HEATUS", "MMBTU/HR", 1},
      {"NOSUCHKEY", "BAR", 1},
      {"PUS", "NO SUCH UNIT", 1},
      {"pus", "BAR", 1},  // the key is compared as given
  };
  for (const auto& c : cases)
    EXPECT_NEAR(Get_Unit_Factor(c.key, c.name), c.factor, 1e-12 * std::max(1.0, std::fabs(c.factor)))
        << c.key << " " << c.name;
}

// The program reads every name of the store's and the solver's cases as
// they do: one table, whole spellings, trimmed ("BARA" and " KPA" alike).
TEST_F(ShellUnitFactors, TheStoreAndTheSolverReadEveryNameAlike) {
  model_values().Design_Method = 0;
  for (const auto& c : unit_cases::kCases) {
    float hv = static_cast<float>(c.heating_value);
    EXPECT_NEAR(Get_Unit_Factor(c.key, c.unit, hv), c.want, std::fabs(c.want) * 1e-7)
        << c.key << " '" << c.unit << "'";
  }
  for (const auto& t : unit_cases::kScales) {
    const float want = t.code == 0   ? 60 + 459.67f
                       : t.code == 1 ? 60 * 1.8f + 491.67f
                       : t.code == 2 ? 60 * 1.8f
                                     : 60;
    EXPECT_NEAR(Temp_To_Rankine(t.unit, 60), want, 1e-3) << t.unit;
  }
}

// Flow factors are 32-bit floats widened to a double.
TEST_F(ShellUnitFactors, FlowFactorsAreSingles) {
  const FactorCase cases[] = {
      {"QUS", "MCFH", 1000},
      {"QUS", "m3/hr", 35.314667},
      {"QUS", "MCFD", 41.667},
      {"QUS", "CFD", 0.041667},
      {"QUS", "M3/MO", 35.31466672148858 / 730.512},
      {"QUS", "CCF/MO", 100 / 730.512},
      {"QUS", "FACTOR", 1},
      {"QUS", "THERMS", 1},
      {"QUS", "BTU", 0.00001},
      {"QUS", "XYZ", 1},
  };
  for (const auto& c : cases) {
    double f = Get_Unit_Factor(c.key, c.name);
    bool energy = std::string(c.name) == "THERMS" || std::string(c.name) == "BTU";
    EXPECT_EQ(f, energy ? c.factor : double(float(c.factor))) << c.name;
  }
}

TEST_F(ShellUnitFactors, EnergyRatesAndTheHeatingValue) {
  ModelValues& mv = model_values();
  float hv = 1000;
  EXPECT_DOUBLE_EQ(Get_Unit_Factor("QUS", "MBTU/HR", hv), 1);
  EXPECT_EQ(hv, 1000);
  // No heating value given: the defaults' heating value in its unit.
  mv.Default_Heating_Value = "1000";
  mv.Heating_Value_Unit_Factor = 1;
  hv = 0;
  EXPECT_DOUBLE_EQ(Get_Unit_Factor("QUS", "MBTU/HR", hv), 1);
  EXPECT_EQ(hv, 1000);
  mv.Heating_Value_Unit_Factor = 1000 / (1055.056 * 35.31466672148858);  // kJ/m3
  mv.Default_Heating_Value = "37259";
  hv = 0;
  Get_Unit_Factor("QUS", "BTU/HR", hv);
  EXPECT_NEAR(hv, 37259 * 1000 / (1055.056 * 35.31466672148858), 1e-3);
  // Both zero: undivided.
  mv.Default_Heating_Value = "0";
  hv = 0;
  EXPECT_DOUBLE_EQ(Get_Unit_Factor("QUS", "MBTU/HR", hv), 1000);
  mv.Default_Heating_Value = "";
  EXPECT_DOUBLE_EQ(Get_Unit_Factor("QUS", "MMBTU/HR", hv), 1e6);
  hv = 1000;
  EXPECT_DOUBLE_EQ(Get_Unit_Factor("QUS", "TJ/D", hv), double(float(948600000.0 / 24) / 1000.0f));
  // The kilowatt depends on the design method.
  mv.Design_Method = 100;
  EXPECT_DOUBLE_EQ(Get_Unit_Factor("QUS", "KW", hv), double(3412.14f / 1000.0f));
  mv.Design_Method = 101;
  EXPECT_DOUBLE_EQ(Get_Unit_Factor("QUS", "KILOWATTS", hv), double(3412.14f / 1000.0f));
  mv.Design_Method = 102;
  EXPECT_DOUBLE_EQ(Get_Unit_Factor("QUS", "KW", hv), double(3415.2f / 1000.0f));
  // The fuel rate of kWh per horsepower takes the heating value as given.
  EXPECT_DOUBLE_EQ(Get_Unit_Factor("FUEL", "KWH/HP", hv), 3.416);
  hv = 0;
  EXPECT_DOUBLE_EQ(Get_Unit_Factor("FUEL", "KWH/HP", hv), 3.416);
  hv = 500;
  EXPECT_DOUBLE_EQ(Get_Unit_Factor("FUEL", "KWH/HP", hv), 3416.0 / 500);
}

TEST_F(ShellUnitFactors, Temperatures) {
  struct Case {
    const char* unit;
    float t, rankine;
  } cases[] = {{"Fahrenheit", 60, 519.67f},
               {"Celsius", 0, 491.67f},
               {"Kelvin", 100, 180},
               {"Rankine", 500, 500},
               {"", 12, 12},
               {"fahrenheit", 60, 519.67f},  // a name in any case, as the solver reads it
               {" Kelvin", 100, 180},
               {"Fahr", 60, 60}};
  for (const auto& c : cases) {
    EXPECT_NEAR(Temp_To_Rankine(c.unit, c.t), c.rankine, 1e-4) << c.unit;
    EXPECT_NEAR(Rankine_To_Temp(c.unit, c.rankine), c.t, 1e-4) << c.unit;
  }
  EXPECT_NEAR(Temp_To_Rankine("Celsius", 15), 518.67f, 1e-3);  // 15 C = 59 F
}

// The volume a flow unit counts is the one unit table's: a cubic metre is
// (1 / 0.3048)^3 = 35.3146667 ft3 by the definition of the foot (35.31 was
// a second table's), every spelling the table knows reads alike ("MM3/H"
// once counted cubic feet), and a rate of energy (a kilowatt, Btu an hour)
// counts no volume of its own: cubic feet, as a name the table lacks.
TEST_F(ShellUnitFactors, VolumeUnitOfAFlowUnit) {
  const double m3 = std::pow(1 / 0.3048, 3);
  struct Case {
    const char* flow;
    const char* label;
    double cubic_feet;
  } cases[] = {{"mcfd", "Mcf", 1000},         {"CFH", "Cf", 1},
               {"MMCFH", "MMcf", 1e6},        {"M3/HR", "M^3", m3},
               {" m^3/hr", "M^3", m3},        {"KW", "Cf", 1},
               {"Kilowatts", "Cf", 1},        {"MMBtu/hr", "Cf", 1},
               {"CCF/MO", "Ccf", 100},        {"MM3H", "Mm^3", 1000 * m3},
               {"MMM3/D", "MMm^3", 1e6 * m3}, {"MM3/H", "Mm^3", 1000 * m3},
               {"\tMcfh ", "Mcf", 1000},      {"FURLONGS", "Cf", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flow);
    std::string label = "unchanged";
    EXPECT_NEAR(Flow_Volume_Unit(c.flow, label), 1 / c.cubic_feet, 1e-7 / c.cubic_feet);
    EXPECT_EQ(label, c.label);
  }
}

// An absolute pressure is never labelled as a gauge one.
TEST_F(ShellUnitFactors, AbsolutePressureUnits) {
  EXPECT_EQ(Absolute_Pressure_Unit("PSIG"), "PSIA");
  EXPECT_EQ(Absolute_Pressure_Unit("psig"), "psia");
  EXPECT_EQ(Absolute_Pressure_Unit("PSIA"), "PSIA");
  // A plain name is no gauge one: the absolute name labels an absolute value.
  EXPECT_EQ(Absolute_Pressure_Unit("PSI"), "PSIA");
  EXPECT_EQ(Absolute_Pressure_Unit("Psi"), "Psia");
  EXPECT_EQ(Absolute_Pressure_Unit("KPA"), "KPA");
  EXPECT_EQ(Absolute_Pressure_Unit(""), "");
  // The same size of unit: the label changes, not the value.
  EXPECT_EQ(Get_Unit_Factor("PUS", "PSIA"), Get_Unit_Factor("PUS", "PSIG"));
  // Read as the one table reads every name: blanks and tabs around it and a
  // NUL after it do not count (" PSIA" was once read as gauge).
  for (const char* absolute : {"PSIA", " PSIA", "\tpsia ", "Psia\r\n"}) {
    SCOPED_TRACE(absolute);
    EXPECT_TRUE(Is_Absolute_Pressure_Unit(absolute));
  }
  EXPECT_TRUE(Is_Absolute_Pressure_Unit(std::string_view("PSIA\0xyz", 8)));
  for (const char* gauge : {"PSIG", " PSI", "BARA", "KPA", "", "PSIAX"})
    EXPECT_FALSE(Is_Absolute_Pressure_Unit(gauge)) << gauge;
  EXPECT_EQ(Absolute_Pressure_Unit(" psig "), "psia");
  EXPECT_EQ(Gauge_Pressure_Unit("\tPSI"), "PSIG");
  EXPECT_EQ(Pressure_Difference_Unit(" PSIA"), "PSI");
}

}  // namespace
}  // namespace nv::shell
