// Unit factors and temperature conversion, against the physical definitions
// of the units (1 ft = 0.3048 m, 1 psi = 6894.757 Pa, 1 Btu = 1055.056 J).
#include <cmath>

#include "calc/tests/gas_lib.h"

namespace {

constexpr double kFt = 0.3048;
constexpr double kPsiPa = 6894.757293;
constexpr double kM3F = 1.0 / (kFt * kFt * kFt);
constexpr double kBtuJ = 1055.056;
constexpr double kThermMJ = 105.4804;  // the US therm

struct FactorCase {
  const char* key;
  const char* unit;
  float x;
  double factor;
  double rel_tol;
};

TEST(GasUnitFactors, FactorByKeyAndUnit) {
  const FactorCase cases[] = {
      {"PUS", "mbar", 0, 100.0 / kPsiPa, 1e-6},
      {"PUS", "Psi (Abs)", 0, 1.0, 0},  // judged on the beginning only
      {"PUS", "BAR", 0, 1e5 / kPsiPa, 1e-6},
      {"PUS", "KPA", 0, 1e3 / kPsiPa, 1e-6},
      {"PUS", "IN-WC", 0, 248.843 / kPsiPa, 1e-4},
      {"PUS", "PSF", 0, 1.0 / 144.0, 1e-12},
      {"PUS", "MM-HG", 0, 133.322 / kPsiPa, 1e-4},
      {"LUS", "Millimetres", 0, 0.001 / kFt, 1e-9},
      {"LUS", "Miles", 0, 5280.0, 0},
      {"LUS", "METERS", 0, 1.0 / kFt, 1e-9},
      {"LUS_ALL", "KILOMETERS", 0, 1000.0 / kFt, 1e-9},
      {"LUS", "INCHES", 0, 1.0 / 12.0, 1e-12},
      {"DUS", "MILLIMETER", 0, 1.0 / 25.4, 1e-9},
      {"DUS", "CENTIMETER", 0, 1.0 / 2.54, 1e-9},
      {"DUS", "FEET", 0, 12.0, 0},
      {"EUS", "PERCENT", 0, 0.01, 0},
      {"EUS", "DECIMAL", 0, 1.0, 0},
      {"ENERGY", "KWH", 0, 3.6 / kThermMJ, 1e-4},
      {"ENERGY", "MWH", 0, 3600.0 / kThermMJ, 1e-4},  // a thousand kWh
      {"ENERGY", "MJOULES", 0, 1.0 / kThermMJ, 1e-5},
      {"ENERGY", "MBTU", 0, 0.01, 0},
      {"ENERGY", "MMBTU", 0, 10.0, 0},
      {"QUS", "M3/D", 0, kM3F / 24.0, 1e-9},
      {"QUS", "M3/DAY", 0, -1.0, 0},  // an exact test
      {"QUS", "M3D", 0, kM3F / 24.0, 1e-9},
      {"QUS", "MMM3/D", 0, kM3F * 1e6 / 24.0, 1e-9},
      {"QUS", "MM3H", 0, kM3F * 1e3, 1e-9},
      {"QUS", "KILOWATTS", 1000.0f, 3.4152, 1e-9},
      {"QUS", "KILOWATTS", 0.0f, -1.0, 0},    // no heating value to divide by
      {"QUS", "KJ/H", 0, 1e3 / kBtuJ, 1e-3},  // a thousandth of a MJ/h
      {"QUS", "MJ/H", 0, 1e6 / kBtuJ, 1e-3},
      {"QUS", "MMBTU/D", 0, 1e6 / 24.0, 1e-12},
      {"QUS", "CFM", 0, 60.0, 0},
      {"HVUS", "BTU/CF", 0, 1.0, 0},
      {"HVUS", "MBTU/M3", 0, 1000.0 * kFt * kFt * kFt, 1e-9},  // a thousand Btu per cubic metre
      {"HVUS", "MJ/M3", 0, 1e6 / kBtuJ * kFt * kFt * kFt, 2e-3},
      {"UUS", "CENTIPOISE", 0, 0.000672, 1e-9},
      {"UUS", "LBM/FT-SEC", 0, 1.0, 0},
      {"VELUS", "METERS/SEC", 0, 1.0 / kFt, 1e-9},
      {"VEL", "KPH", 0, 1000.0 / 3600.0 / kFt, 1e-9},
      {"VOLUS", "LITERS", 0, kM3F / 1000.0, 1e-9},
      {"VOLUS", "MMCF", 0, 1e6, 0},
      {"WTUS", "TONNES", 0, 2204.6, 1e-9},
      {"XUS", "MM/MM-C", 0, 5.0 / 9.0, 1e-9},
      {"AUS", "METERS", 0, 1.0 / (0.0254 * 0.0254), 1e-9},
      {"AUS", "MM", 0, 1.0 / (25.4 * 25.4), 1e-9},
      {"FSET", "KW", 0, 0.7457121551, 1e-9},
      {"TUS", "C", 0, -1.0, 0},
      {"ZUS", "FEET", 0, -1.0, 0},
      {"PUS", "FURLONG", 0, 0.4335, 0},  // first letter F: feet of water
      {"PUS", "XYZ", 0, -1.0, 0},
      {"LUSXXXXXXXXXXX", "MILLIMETERSXXXX", 0, 0.001 / kFt, 1e-9},  // judged on 11 characters
  };
  auto fact = GAS_EXPORT(CalcFact__);
  auto fact_single = GAS_EXPORT(CalcFact);
  for (const auto& c : cases) {
    const double f = fact(c.key, c.unit, c.x);
    if (c.rel_tol == 0) {
      EXPECT_EQ(f, c.factor) << c.key << " " << c.unit;
    } else {
      EXPECT_NEAR(f / c.factor, 1.0, c.rel_tol) << c.key << " " << c.unit << " " << f;
    }
    EXPECT_FLOAT_EQ(fact_single(c.key, c.unit, c.x), static_cast<float>(f)) << c.key << " " << c.unit;
  }
}

struct TempCase {
  const char* from;
  const char* to;
  float t;
  double expected;
};

TEST(GasUnitFactors, TemperatureScales) {
  const TempCase cases[] = {
      {"F", "R", 60.0f, 519.67},
      {"C", "K", 15.0f, 288.15},
      {"X", "C", 10.0f, 10.0},
      {"C", "?", 10.0f, 10.0},
      {"R", "C", 519.67f, 15.5555556},
      {"K", "F", 273.15f, 32.0},
      {"C", "R", 0.0f, 491.67},
      {"f", "c", 212.0f, 100.0},
      {"K", "R", 100.0f, 180.0},
      {"R", "K", 180.0f, 100.0},
      {"F", "K", 32.0f, 273.15},
      {"R", "F", 459.67f, 0.0},
      {"Celsius", "Fahrenheit", -40.0f, -40.0},
      {"K", "C", 0.0f, -273.15},
      {"F", "F", 77.0f, 77.0},
  };
  auto calc_t = GAS_EXPORT(CalcT);
  for (const auto& c : cases)
    EXPECT_NEAR(calc_t(c.from, c.to, c.t), c.expected, 1e-4 * std::max(1.0, std::fabs(c.expected)))
        << c.from << "->" << c.to << " " << c.t;
}

}  // namespace
