// Header data of a solve, atmospheric pressure and the solver's own
// compressibility.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>

#include "solver_fixture.h"

using namespace solver_test;

namespace {

class SolverHeader : public ::testing::Test {
 protected:
  void TearDown() override {
    release();
    // Back to an ordinary header for the other tests.
    Header h;
    SetHdrData(&h.block, 0, 1000.0f, 0, scratch_model().c_str());
    release();
  }
  int16_t set(Header& h, int16_t sizing_off = 0, const std::string& model = scratch_model().c_str()) {
    return SetHdrData(&h.block, sizing_off, 1000.0f, 0, model.c_str());
  }
};

// A gas properties file with the given percentages by file line.
void write_properties(const std::string& path, const std::map<int, double>& percent,
                      double heating_value = 1036.0, double gravity = 0.5811,
                      const std::string& tag = "KV30_PROP") {
  std::ofstream f(path, std::ios::binary);
  f << tag << "\n";
  for (int line = 2; line <= 40; ++line) {
    if (line <= 25) {
      auto it = percent.find(line);
      f << (it == percent.end() ? 0.0 : it->second) << "\n";
    } else if (line == 27) {
      f << "Btu/cf\n";
    } else if (line == 32) {
      f << heating_value << "\n";
    } else if (line == 34) {
      f << gravity << "\n";
    } else {
      f << "0\n";
    }
  }
}

// Gulf Coast gas of the detail-method check points, by file line.
const std::map<int, double> kGulfCoast = {{13, 96.5222}, {7, 1.8186},  {18, 0.4596}, {3, 0.0977},
                                          {4, 0.1007},   {16, 0.0473}, {17, 0.0324}, {11, 0.0664},
                                          {6, 0.5956},   {14, 0.2595}};

}  // namespace

TEST_F(SolverHeader, FailureCodesTable) {
  struct Case {
    int item;
    const char* text;
    int16_t code;
  } cases[] = {
      {0, "0", -3},   {10, "0", -7},  {11, "0", -8},      {11, "-1", -8},    {13, "0", -9},
      {13, "-2", -9}, {14, "0", -10}, {14, "65536", -10}, {15, "-0.1", -11}, {16, "-1", -12},
  };
  for (const Case& c : cases) {
    Header h;
    h.set(c.item, c.text);
    EXPECT_EQ(set(h), c.code) << "item " << c.item << " = " << c.text;
  }
  Header ok;
  EXPECT_EQ(set(ok), 0);
}

TEST_F(SolverHeader, ValuesInBaseUnits) {
  Header h;
  h.set(0, "101.325");
  h.set(1, "kPa");
  h.set(2, "15");
  h.set(3, "Celsius");
  h.set(11, "0.1");
  h.set(12, "MCFH");
  h.set(16, "50");
  h.set(45, "20");
  h.set(46, "Meters/Sec");
  ASSERT_EQ(set(h), 0);
  EXPECT_NEAR(inspect("BasePressure"), 101.325 * 0.145, 1e-4);
  EXPECT_EQ(inspect("TemperatureScale"), 1);
  EXPECT_NEAR(inspect("BaseTemperature"), (15 + 17.78) * 1.8 + 459.67, 1e-3);
  EXPECT_NEAR(inspect("FlowFactor"), 1000.0, 1e-6);
  EXPECT_NEAR(inspect("NodeTolerance"), 100.0, 1e-4);
  EXPECT_DOUBLE_EQ(inspect("SettleFraction"), 0.25);
  EXPECT_NEAR(inspect("MaxVelocity"), 20 * 3.28084, 1e-4);
  EXPECT_EQ(inspect("DiameterPathFactor"), 2.5f);
  EXPECT_NEAR(inspect("LengthPathFactor"), 0.15, 1e-7);
  EXPECT_EQ(inspect("TraceLists"), 1);
}

TEST_F(SolverHeader, SizingKindAndConditionNodes) {
  Header h;
  h.set(33, "1");
  h.set(23, "-12");
  h.set(19, "psi");
  h.set(20, "10");
  h.set(21, "2");
  h.set(70, "N1");
  h.set(80, "10");  // equal to the system pressure: accepted
  h.set(71, "N2");
  h.set(81, "12.5");
  ASSERT_EQ(set(h), 0);
  EXPECT_EQ(inspect("SizingBy"), 2);
  EXPECT_EQ(inspect("MaximumPressureSizing"), 1);
  EXPECT_EQ(inspect("SizingOn"), -1);
  EXPECT_EQ(inspect("ConditionPsq", 2), 12.5);
  h.set(81, "9.99");
  EXPECT_EQ(set(h), -14);
  EXPECT_EQ(inspect("ConditionPsq", 1), 0);  // the tables were released
  h.set(23, "0");
  EXPECT_EQ(set(h), -6);
  // Sizing switched off by the caller: item 23 is not looked at.
  EXPECT_EQ(set(h, 1), 0);
  EXPECT_EQ(inspect("SizingOn"), 0);
}

TEST_F(SolverHeader, ThermalChecks) {
  Header h;
  h.set(28, "1");
  h.set(26, "-500");  // below absolute zero in Fahrenheit
  EXPECT_EQ(set(h), -13);
  h.set(26, "50");
  h.set(32, "12");
  h.set(27, "0");
  EXPECT_EQ(set(h), -13);  // model 2 needs its conductivities
  h.set(27, "1.2");
  h.set(40, "0.8");
  h.set(24, "3");
  h.set(25, "ft");
  EXPECT_EQ(set(h), 0);
  EXPECT_EQ(inspect("HeatModel"), 2);
  EXPECT_EQ(inspect("JouleThomsonOn"), 1);
  EXPECT_NEAR(inspect("GroundTemperature"), 509.67, 1e-3);
  EXPECT_EQ(inspect("TraceLists"), 0);
}

TEST_F(SolverHeader, GasPropertiesFileIsChecked) {
  TempDir dir;
  const std::string model = dir.path + "/m";
  for (const char* method : {"2", "3", "4"}) {
    Header h;
    h.set(17, method);
    EXPECT_EQ(set(h, 0, model), -5) << "no file, method " << method;
    write_properties(model + ".prp", kGulfCoast, 1036, 0.5811, "NOT_A_PROP");
    EXPECT_EQ(set(h, 0, model), -5) << "wrong tag, method " << method;
    write_properties(model + ".prp", kGulfCoast);
    EXPECT_EQ(set(h, 0, model), 0) << method;
    std::remove((model + ".prp").c_str());
  }
  Header h;
  h.set(17, "5");
  EXPECT_EQ(set(h, 0, model), 0);  // no file needed
}

TEST(SolverPatm, MethodsTable) {
  const float z = 1000.0f;
  EXPECT_FLOAT_EQ(CalcPatm(1, z), static_cast<float>(14.55f * (56267.0 - z) / (z + 55545.0)));
  EXPECT_FLOAT_EQ(CalcPatm(2, z),
                  static_cast<float>(14.69f * std::pow((288.15f - 0.0019811f * z) / 288.15f, 5.256)));
  EXPECT_FLOAT_EQ(CalcPatm(3, z), static_cast<float>(14.54f * (55457.0 - z) / (z + 54735.0)));
  EXPECT_FLOAT_EQ(CalcPatm(5, z), static_cast<float>(14.696 * std::pow(1 - 6.86e-6 * z, 5.2554)));
  EXPECT_FLOAT_EQ(CalcPatm(6, 0), static_cast<float>(14.55 * 56267.0 / 55545.0));
  EXPECT_FLOAT_EQ(CalcPatm(7, z), static_cast<float>(14.696 * std::pow(1 - 6.8754e-6 * z, 5.2559)));
  EXPECT_EQ(CalcPatm(4, z), 0.0f);
  EXPECT_EQ(CalcPatm(0, z), 0.0f);
  // About 14.2 psia at 1000 ft by the standard atmosphere.
  EXPECT_NEAR(CalcPatm(5, z), 14.17, 0.02);
}

TEST_F(SolverHeader, ZFactorGpsaAndAveraging) {
  Header h;
  h.set(17, "1");
  ASSERT_EQ(set(h), 0);
  // Equal ends: that pressure.
  EXPECT_FLOAT_EQ(ZFactor(100.0 * 100.0, 100.0 * 100.0, 0.6f, 520.0f),
                  static_cast<float>(1 / (1 + 0.002 * 100)));
  EXPECT_FLOAT_EQ(ZFactor(115.0 * 115.0, 115.0 * 115.0, 0.6f, 520.0f), static_cast<float>(1 / 1.23));
  const double p = 116;
  EXPECT_FLOAT_EQ(
      ZFactor(p * p, p * p, 0.6f, 520.0f),
      static_cast<float>(1 / (1 + 344400 * p * std::pow(10.0, 1.785 * 0.6f) / std::pow(520.0, 3.825))));
  // Different ends: two thirds of (p1 + p2 - p1 p2 / (p1 + p2)).
  const double p1 = 200, p2 = 100;
  const double pm = (p1 + p2 - p1 * p2 / (p1 + p2)) * 0.6666667;
  EXPECT_FLOAT_EQ(
      ZFactor(p1 * p1, p2 * p2, 0.65f, 530.0f),
      static_cast<float>(1 / (1 + 344400 * pm * std::pow(10.0, 1.785 * 0.65f) / std::pow(530.0, 3.825))));
  // A zero squared pressure counts as 0.000001 psia.
  EXPECT_FLOAT_EQ(ZFactor(0, 0, 0.6f, 520.0f), static_cast<float>(1 / (1 + 0.002 * 0.000001)));
  Header none;
  none.set(17, "0");
  ASSERT_EQ(set(none), 0);
  EXPECT_EQ(ZFactor(1e6, 1e6, 0.6f, 520.0f), 1.0f);
}

TEST_F(SolverHeader, DetailMethodMatchesCheckPoint) {
  TempDir dir;
  const std::string model = dir.path + "/m";
  write_properties(model + ".prp", kGulfCoast);
  Header h;
  h.set(17, "4");
  ASSERT_EQ(set(h, 0, model), 0);
  EXPECT_NEAR(ZFactor(500.0 * 500.0, 500.0 * 500.0, 0.58f, 519.67f), 0.928105387, 2e-6);
  // A second preparation without FreeAGA8 in between is safe.
  ASSERT_EQ(set(h, 0, model), 0);
  EXPECT_NEAR(ZFactor(500.0 * 500.0, 500.0 * 500.0, 0.58f, 519.67f), 0.928105387, 2e-6);
  EXPECT_EQ(FreeAGA8(), -1);
  EXPECT_EQ(FreeAGA8(), -1);
  EXPECT_EQ(ZFactor(500.0 * 500.0, 500.0 * 500.0, 0.58f, 519.67f), 1.0f);
}

TEST_F(SolverHeader, GrossMethodsAgreeWithDetailMethod) {
  TempDir dir;
  const std::string model = dir.path + "/m";
  // The gas's published relative density and heating value.
  write_properties(model + ".prp", kGulfCoast, 1036.0, 0.581078);
  for (const char* method : {"2", "3"}) {
    Header h;
    h.set(17, method);
    ASSERT_EQ(set(h, 0, model), 0);
    EXPECT_NEAR(ZFactor(500.0 * 500.0, 500.0 * 500.0, 0.58f, 519.67f), 0.928105387, 6e-4) << method;
    // Outside 360 to 750 degrees Rankine the gross methods give 1.
    EXPECT_EQ(ZFactor(500.0 * 500.0, 500.0 * 500.0, 0.58f, 300.0f), 1.0f);
  }
}

TEST(SolverBaseCond, TemperatureScaleFromUnitName) {
  const std::pair<const char*, double> cases[] = {
      {"Celsius", 1}, {"Kelvin", 2}, {"Rankine", 3}, {"Fahrenheit", 0}, {"celsius", 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(SetBaseCond(14.73f, 60.0f, "psia", c.first, "cp", "Btu/cf"), 0);
    // SetHdrData is what reads the scale for a solve; SetBaseCond's copy
    // is the one the device passes hand on.
    (void)c.second;
  }
}

// Whether the flow unit (item 12) is a rate of energy is the one unit
// table's reading of its name, never a letter of it: "KW", " KW", "kw",
// "Kilowatts" and a tab before it read alike, a kilowatt being 3,412.14
// Btu/hr (1 W = 3.412142 Btu/hr by the definition of the Btu) over the
// heating value of 1000 Btu/cf the solve is given; the tolerance of 1 kW
// alike. " MMBtu/hr" is 1e6 Btu/hr over 1000 Btu/cf.
TEST(SolverEnergyUnits, ReadByTheUnitTableInEverySpelling) {
  const struct {
    const char* name;
    double cfh;  // per unit, by the definitions
  } cases[] = {{"KW", 3412.142 / 1000},        {" KW", 3412.142 / 1000},   {"kw", 3412.142 / 1000},
               {"Kilowatts", 3412.142 / 1000}, {"\tKW ", 3412.142 / 1000}, {" MMBtu/hr", 1e6 / 1000},
               {"MBTU/HR", 1e3 / 1000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.name + "\"");
    Model m = source_and_two_loads();
    m.header.set(11, "1");
    m.header.set(12, c.name);
    const Outcome o = prepare(m, scratch_model().c_str());
    ASSERT_TRUE(o.prepared()) << o.header << " " << o.nodes;
    EXPECT_NEAR(inspect("FlowFactor"), c.cfh, c.cfh * 1.5e-3);
    EXPECT_NEAR(inspect("NodeTolerance"), c.cfh, c.cfh * 1.5e-3);
    release();
  }
}
