// Gas properties from a composition: the hand-worked natural gas, the total
// test, a composition of "other" only, the unit formats, the slot order
// against the library's, the base-condition defaults, and the specific heat
// ratio against molar heat capacities.
#include "analysis/calculators/gas_properties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "base/shell_globals.h"
#include "base/unit_factors.h"
#include "calc/core/compressibility.h"
#include "platform/ui_hooks.h"

namespace nv::analysis {
namespace {

// Feeds compositions, written as percent text by component slot, to Calc_Gas_Properties and
// compares the four texts it returns with values worked out here from published-style formulas.
// The constants name the calculator's slots, which a separate table maps onto the library's slots.
// Base pressure and temperature come from the shell's shared model values, and refusals and
// warnings arrive as recorded messages, so the fixture clears both between tests. Some checks call
// the heating value and slot-order functions directly, which take fractions instead of text.
constexpr int kAir = 0, kEthane = 5, kEthylene = 6, kMethane = 11, kNitrogen = 12, kPropane = 16, kOther = 17;

class GasProperties : public ::testing::Test {
 protected:
  // Message counts are asserted exactly, so each test has to start with an empty record.
  void SetUp() override { nv::platform::reset_hooks(); }
  void TearDown() override {
    nv::platform::reset_hooks();
    // ZeroBaseConditionsStayLocal writes zeros into the shared base conditions; without this reset
    // they would carry over into later tests.
    nv::shell::reset_shell_globals();
  }
  static GasPropertyInputs gas(std::initializer_list<std::pair<int, const char*>> parts,
                               const char* hv_unit = "Btu/cf", const char* v_unit = "Micropoise",
                               const char* method = "GPA 2172") {
    GasPropertyInputs in;
    // Parts are percentages as typed, so "85" means 85 percent; slots not listed keep the struct's
    // own initial text.
    for (const auto& [slot, text] : parts) in.composition[size_t(slot)] = text;
    in.heating_value_unit = hv_unit;
    in.viscosity_unit = v_unit;
    in.method = method;
    return in;
  }
};

TEST_F(GasProperties, NaturalGasByHand) {
  // To one decimal the methods agree on this gas, so one set of expected texts serves all three,
  // the empty method name included.
  for (const char* method : {"GPSA", "GPA 2172", ""}) {
    GasPropertyResults r;
    ASSERT_TRUE(Calc_Gas_Properties(
        gas({{kMethane, "85"}, {kEthane, "10"}, {kNitrogen, "5"}}, "Btu/cf", "Micropoise", method), r));
    EXPECT_EQ(r.heating_value, "1037.9") << method;
    EXPECT_EQ(r.gravity, "0.623");
    EXPECT_EQ(r.viscosity, "108.8");
    EXPECT_EQ(r.heat_ratio, "1.30");
  }
  GasFractions x{};
  x[kMethane] = 0.85f;
  x[kEthane] = 0.1f;
  x[kNitrogen] = 0.05f;
  // 858.5 + 176.98 = 1035.48 Btu/cf at 14.696 psi, times 14.73 / 14.696 gives 1037.88. Nitrogen
  // adds nothing, and a base temperature of 0 does not disturb the result.
  EXPECT_NEAR(Calc_GPSA_HV(14.73f, 0, x), (0.85 * 1010 + 0.10 * 1769.8) * 14.73 / 14.696, 1e-3);
  // The value scales with base pressure, so a pressure of 0 gives exactly 0 whatever the
  // temperature.
  EXPECT_NEAR(Calc_GPSA_HV(0, 519.67f, x), 0, 0);
  // Herning and Zipperer written out.
  const double num =
      0.85 * 107 * std::sqrt(16.043) + 0.1 * 89 * std::sqrt(30.07) + 0.05 * 173 * std::sqrt(28.0134);
  // Each viscosity is weighted by fraction times the root of molar mass: 458.87 / 4.2176 = 108.8
  // micropoise.
  const double den = 0.85 * std::sqrt(16.043) + 0.1 * std::sqrt(30.07) + 0.05 * std::sqrt(28.0134);
  EXPECT_NEAR(num / den, 108.8, 0.05);
  GasPropertyResults r;
  ASSERT_TRUE(Calc_Gas_Properties(
      gas({{kMethane, "85"}, {kEthane, "10"}, {kNitrogen, "5"}}, "Btu/cf", "Centipoise"), r));
  EXPECT_EQ(r.viscosity, "0.01088");
  EXPECT_TRUE(nv::platform::recorded_messages().empty());
}

TEST_F(GasProperties, TotalTest) {
  GasPropertyResults r;
  // A total short by 0.0004 passes, while one short by 0.01 is refused below.
  EXPECT_TRUE(Calc_Gas_Properties(gas({{kMethane, "99.9996"}}), r));
  // Marker texts show that a refused composition leaves the earlier results untouched.
  r = {"a", "b", "c", "d"};
  EXPECT_FALSE(Calc_Gas_Properties(gas({{kMethane, "99.99"}}), r));
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text, "Composition Does Not Total 100% (99.990)...   ");
  EXPECT_EQ(nv::platform::recorded_messages()[0].title, "Norvanta Error...");
  EXPECT_EQ(r.heating_value, "a");
  EXPECT_EQ(r.heat_ratio, "d");
  // "85%" is 0.85 percent.
  EXPECT_FALSE(Calc_Gas_Properties(gas({{kMethane, "85%"}, {kEthane, "15"}}), r));
}

TEST_F(GasProperties, OtherOnly) {
  GasPropertyResults r;
  // This slot has a molar mass of 0, so the mass-weighted sums are 0 and the ratios must not be
  // divided out: viscosity comes back as zero and the heat ratio as "N/A".
  ASSERT_TRUE(Calc_Gas_Properties(gas({{kOther, "100"}}), r));
  EXPECT_EQ(r.heating_value, ".0");
  EXPECT_EQ(r.gravity, "0.000");
  EXPECT_EQ(r.viscosity, "0.000000");
  EXPECT_EQ(r.heat_ratio, "N/A");
}

TEST_F(GasProperties, UnitFormats) {
  const double hv = (0.85 * 1010 + 0.10 * 1769.8) * 14.73 / 14.696;  // GPSA, Btu/cf
  struct HvCase {
    const char* unit;
    double value;
    const char* text;
  } hv_cases[] = {
      {"Btu/cf", hv, "1037.9"},
      {"Btu/m3", hv * 35.314667, "36652"},
      {"kJ/m3", hv / nv::shell::Get_Unit_Factor("HVUS", "KJ/M3"), "38671"},
      {"MJ/m3", hv / nv::shell::Get_Unit_Factor("HVUS", "MJ/M3"), "38.671"},
      {"MBtu/m3", hv * 35.314667 / 1000, "36.65191"},
  };
  for (const auto& c : hv_cases) {
    GasPropertyResults r;
    ASSERT_TRUE(Calc_Gas_Properties(
        gas({{kMethane, "85"}, {kEthane, "10"}, {kNitrogen, "5"}}, c.unit, "", "GPSA"), r));
    // The floor of 0.06 allows for rounding to one place: 1037.9 is 0.024 from 1037.876, more than
    // the relative 0.0104 would accept.
    EXPECT_NEAR(std::stod(r.heating_value), c.value, std::max(c.value * 1e-5, 0.06)) << c.unit;
    // Equal text length pins the number of decimals without requiring the same last digit.
    EXPECT_EQ(r.heating_value.size(), std::string(c.text).size()) << c.unit << " " << r.heating_value;
  }
  // About 7.31e-6; divided by 0.000672 it gives 0.01088 centipoise.
  const double mu = 108.8 * 6.72e-8;  // lbm/ft-sec
  struct VCase {
    const char* unit;
    int decimals;
    double value;
  } v_cases[] = {{"Centipoise", 5, mu / 0.000672},
                 {"Micropoise", 1, 108.8},
                 {"Lbm/ft-sec", 7, mu},
                 {"Lbf-sec/Ft2", 8, mu / 32.2},
                 {"Pascal-sec", 8, mu / 0.672}};
  for (const auto& c : v_cases) {
    GasPropertyResults r;
    ASSERT_TRUE(
        Calc_Gas_Properties(gas({{kMethane, "85"}, {kEthane, "10"}, {kNitrogen, "5"}}, "Btu/cf", c.unit), r));
    const auto dot = r.viscosity.find('.');
    ASSERT_NE(dot, std::string::npos) << c.unit;
    EXPECT_EQ(int(r.viscosity.size() - dot - 1), c.decimals) << c.unit;
    // One step of the last decimal is allowed because small values keep few digits: 2.27e-7 at 8
    // places is 0.00000023.
    EXPECT_NEAR(std::stod(r.viscosity), c.value, std::max(c.value * 1e-3, std::pow(10.0, -c.decimals)))
        << c.unit;
  }
  // No unit chosen: Btu/cf and lbm/ft-sec in the general form.
  GasPropertyResults r;
  ASSERT_TRUE(
      Calc_Gas_Properties(gas({{kMethane, "85"}, {kEthane, "10"}, {kNitrogen, "5"}}, "", "", "GPSA"), r));
  EXPECT_NEAR(std::stod(r.heating_value), hv, 1e-3);
  EXPECT_NEAR(std::stod(r.viscosity), mu, mu * 1e-3);
  EXPECT_EQ(nv::shell::Get_Unit_Factor("VUS", "Lbf-sec/Ft2"), 32.2);
}

TEST_F(GasProperties, SlotOrderBothWays) {
  // Molecular weights by calculator slot against the library's by its slot.
  const double mw[kGasComponents] = {28.9625, 58.123, 58.123,  28.01,   44.01,   30.07,   28.054, 4.0026,
                                     100.204, 86.177, 2.0159,  16.043,  28.0134, 31.9988, 72.15,  72.15,
                                     44.097,  0,      114.231, 128.258, 142.285, 39.948,  34.082, 18.0153};
  // Slots 1 and 2 share a molar mass, as do 14 and 15, so the mass check alone would accept two of
  // them mapped to one library slot; the set's size rules that out.
  std::set<int> seen;
  for (int i = 0; i < kGasComponents; ++i) {
    seen.insert(kPrpToLibrarySlot[size_t(i)]);
    EXPECT_EQ(nv::calc::kSlotMolarMass[kPrpToLibrarySlot[size_t(i)]], mw[i]) << i;
  }
  EXPECT_EQ(seen.size(), size_t(kGasComponents));
  EXPECT_EQ(kPrpToLibrarySlot[kMethane], nv::calc::kSlotMethane);
  EXPECT_EQ(kPrpToLibrarySlot[kAir], nv::calc::kSlotAir);
  EXPECT_EQ(kPrpToLibrarySlot[kEthylene], nv::calc::kSlotEthylene);
  GasFractions x{};
  // Distinct values 1 to 24 make any misplaced slot visible in the round trip; the last one, 24,
  // must land on water.
  for (int i = 0; i < kGasComponents; ++i) x[size_t(i)] = float(i + 1);
  EXPECT_EQ(prp_order(library_order(x)), x);
  EXPECT_EQ(library_order(x)[nv::calc::kSlotWater], 24.0f);
}

TEST_F(GasProperties, ZeroBaseConditionsStayLocal) {
  nv::shell::startup_globals().Model_Loaded = 1;
  nv::shell::model_values().Base_Pressure_Psi = 0;
  nv::shell::model_values().Base_Temperature_R = 0;
  GasPropertyResults r;
  ASSERT_TRUE(Calc_Gas_Properties(gas({{kMethane, "85"}, {kEthane, "10"}, {kNitrogen, "5"}}), r));
  EXPECT_EQ(r.heating_value, "1037.9");
  const auto& m = nv::platform::recorded_messages();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].text, "Base Pressure Not Set - 14.73 Psi (101.6 kPa) Will Be Used...");
  EXPECT_EQ(m[1].text, "Base Temperature Not Set - 60 Fahrenheit (15.5 C) Will Be Used...");
  EXPECT_EQ(m[1].title, "Norvanta Warning...");
  // The substitutes serve only the calculation. The shared values stay 0, which the GPSA call
  // below depends on: 1010 * 0 / 14.696 = 0.
  EXPECT_EQ(nv::shell::model_values().Base_Pressure_Psi, 0);
  EXPECT_EQ(nv::shell::model_values().Base_Temperature_R, 0);
  // GPSA makes no such test: no pressure, no heating value.
  ASSERT_TRUE(Calc_Gas_Properties(gas({{kMethane, "100"}}, "Btu/cf", "", "GPSA"), r));
  EXPECT_EQ(r.heating_value, ".0");
}

TEST_F(GasProperties, HeatRatioMixesByMass) {
  GasPropertyResults r;
  ASSERT_TRUE(Calc_Gas_Properties(gas({{kMethane, "50"}, {kPropane, "50"}}), r));
  EXPECT_EQ(r.heat_ratio, "1.19");
  // Molar heat capacities at 25 C, J/(mol K): methane 35.69, propane 73.60;
  // Cv = Cp - R.
  const double cp = 0.5 * 35.69 + 0.5 * 73.60, cv = cp - 8.314;
  // Cp 54.645 over Cv 46.331 is 1.1794, and the text 1.19 lies 0.0106 away, just within the
  // tolerance.
  EXPECT_NEAR(std::stod(r.heat_ratio), cp / cv, 0.011);
  // Ethylene burns under either method.
  ASSERT_TRUE(Calc_Gas_Properties(gas({{kEthylene, "100"}}), r));
  EXPECT_GT(std::stod(r.heating_value), 1000);
  ASSERT_TRUE(Calc_Gas_Properties(gas({{kEthylene, "100"}}, "Btu/cf", "", "GPSA"), r));
  // 1599.8 * 14.73 / 14.696 = 1603.50; 0.05 is half a step of the one-decimal text.
  EXPECT_NEAR(std::stod(r.heating_value), 1599.8 * 14.73 / 14.696, 0.05);
}

}  // namespace
}  // namespace nv::analysis
