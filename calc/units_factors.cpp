// Unit factors (CalcFact, CalcFact__) and temperature conversion (CalcT).
// Each quantity is a fixed chain of tests on the upper-cased unit name; the
// first test that holds gives the factor.
// The calculation library's own table: its exports answer -1 for a name
// they do not know and give the exact factors its calculations and
// catalogues are written for. No model's unit names are read here: the
// store, the solver and the program read those by store/model/unit_table.
#include <cstring>

#include "calc/exports_gas.h"
#include "calc/frame.h"
#include "calc/units.h"

namespace nv::calc {
namespace {

constexpr double kFoot = 0.3048;                        // metres
constexpr double kM3F = 1.0 / (kFoot * kFoot * kFoot);  // cubic feet per cubic metre
constexpr double kKilowattBtuH = 3415.2;
constexpr double kKilowattMarker = -2.0;  // factor computed from x

enum class Test { kFirst, kBegins, kExact };
struct UnitRule {
  Test test;
  const char* text;
  double factor;
};

constexpr UnitRule kLength[] = {
    {Test::kFirst, "F", 1.0},
    {Test::kBegins, "MILE", 5280.0},
    {Test::kBegins, "ME", 1.0 / kFoot},
    {Test::kFirst, "K", 1000.0 / kFoot},
    {Test::kFirst, "C", 0.01 / kFoot},
    {Test::kFirst, "I", 1.0 / 12.0},
    {Test::kBegins, "MILL", 0.001 / kFoot},
};
constexpr UnitRule kDiameter[] = {
    {Test::kFirst, "I", 1.0},
    {Test::kFirst, "C", 1.0 / 2.54},
    {Test::kBegins, "MILL", 1.0 / 25.4},
    {Test::kBegins, "MM", 1.0 / 25.4},
    {Test::kBegins, "MIC", 0.001 / 25.4},
    {Test::kFirst, "F", 12.0},
    {Test::kFirst, "M", 1000.0 / 25.4},
};
constexpr UnitRule kEfficiency[] = {
    {Test::kFirst, "%", 0.01}, {Test::kFirst, "P", 0.01}, {Test::kFirst, "D", 1.0}};
// Internal unit therm (100 000 Btu). A megawatt-hour is a thousand kilowatt-hours.
constexpr UnitRule kEnergy[] = {
    {Test::kFirst, "T", 1.0},
    {Test::kFirst, "K", 0.03413},
    {Test::kFirst, "B", 0.00001},
    {Test::kBegins, "MB", 0.01},
    {Test::kBegins, "MMB", 10.0},
    {Test::kBegins, "MWH", 34.13},
    {Test::kBegins, "MJ", 0.009480470231},
};
constexpr double kInchWater = 0.03609196232;
constexpr double kInchMercury = 0.491154;
constexpr UnitRule kPressure[] = {
    {Test::kBegins, "PSI", 1.0},
    {Test::kBegins, "INCHES H2O", kInchWater},
    {Test::kBegins, "IN-WC", kInchWater},
    {Test::kFirst, "A", 14.7},
    {Test::kFirst, "B", 14.50377439},
    {Test::kBegins, "OSI", 0.0625},
    {Test::kBegins, "MB", 0.01450377439},
    {Test::kBegins, "MI", 0.01450377439},
    {Test::kBegins, "KP", 0.1450377439},
    {Test::kBegins, "MP", 145.0377439},
    {Test::kBegins, "PA", 0.0001450377439},
    {Test::kBegins, "IN-HG", kInchMercury},
    {Test::kBegins, "INCHES HG", kInchMercury},
    {Test::kFirst, "F", 0.4335},
    {Test::kBegins, "KG/C", 14.22334331},
    {Test::kBegins, "KG/M", 0.001422334331},
    {Test::kBegins, "MM-H2", kInchWater / 25.4},
    {Test::kBegins, "MM-HG", kInchMercury / 25.4},
    {Test::kBegins, "PSF", 1.0 / 144.0},
};
// Internal unit cubic foot per hour; energy rates give Btu per hour, and a
// kilojoule is a thousandth of a megajoule.
constexpr UnitRule kFlow[] = {
    {Test::kBegins, "MCFH", 1000.0},
    {Test::kBegins, "M^3/H", kM3F},
    {Test::kBegins, "M3H", kM3F},
    {Test::kBegins, "CFH", 1.0},
    {Test::kBegins, "MCFD", 41.667},
    {Test::kBegins, "MMCFD", 41667.0},
    {Test::kBegins, "MMCFH", 1000000.0},
    {Test::kExact, "M3/D", kM3F / 24.0},
    {Test::kBegins, "M3D", kM3F / 24.0},
    {Test::kBegins, "MM3/D", kM3F * 1000.0 / 24.0},
    {Test::kBegins, "MM3D", kM3F * 1000.0 / 24.0},
    {Test::kBegins, "MMM3/D", kM3F * 1000000.0 / 24.0},
    {Test::kBegins, "MMM3D", kM3F * 1000000.0 / 24.0},
    {Test::kBegins, "MM3H", kM3F * 1000.0},
    {Test::kBegins, "CFD", 0.041667},
    {Test::kBegins, "CFM", 60.0},
    {Test::kBegins, "LI", 2.1186},
    {Test::kBegins, "CCF/M", 100.0 / 730.5},
    {Test::kBegins, "MCF/M", 1000.0 / 730.5},
    {Test::kBegins, "KW", kKilowattBtuH},
    {Test::kBegins, "KILOW", kKilowattMarker},
    {Test::kBegins, "BTU/H", 1.0},
    {Test::kBegins, "MBTU/H", 1000.0},
    {Test::kBegins, "MMBTU/H", 1000000.0},
    {Test::kBegins, "MMBTU/D", 1000000.0 / 24.0},
    {Test::kBegins, "KJ", 0.9486},
    {Test::kBegins, "MJ", 948.6},
    {Test::kBegins, "GJOULES/H", 9.486e5},
    {Test::kBegins, "GJOULES/D", 39525.0},
    {Test::kBegins, "TJ/D", 3.9525e7},
    {Test::kBegins, "TJ/H", 9.486e8},
};
constexpr UnitRule kFSet[] = {
    {Test::kFirst, "C", 1.0}, {Test::kFirst, "M", 1000.0}, {Test::kFirst, "K", 0.7457121551}};
constexpr UnitRule kViscosity[] = {
    {Test::kBegins, "LBM", 1.0},  {Test::kFirst, "C", 0.000672}, {Test::kFirst, "M", 0.0000000672},
    {Test::kBegins, "LBF", 32.2}, {Test::kBegins, "PA", 0.672},
};
constexpr UnitRule kVelocity[] = {
    {Test::kFirst, "F", 1.0},
    {Test::kBegins, "ME", 1.0 / kFoot},
    {Test::kBegins, "MPS", 1.0 / kFoot},
    {Test::kBegins, "MPH", 22.0 / 15.0},
    {Test::kFirst, "K", 1000.0 / (3600.0 * kFoot)},
};
constexpr double kFt3PerM3Inv = kFoot * kFoot * kFoot;
// A thousand Btu per cubic metre is a thousand times a Btu per cubic metre.
constexpr UnitRule kHeatingValue[] = {
    {Test::kBegins, "BTU/C", 1.0},          {Test::kBegins, "BTU/M", kFt3PerM3Inv},
    {Test::kBegins, "MBTU/C", 1000.0},      {Test::kBegins, "MBTU/M", kFt3PerM3Inv * 1000.0},
    {Test::kBegins, "JOULES/C", 0.000948},  {Test::kBegins, "JOULES/M", kFt3PerM3Inv * 0.0009480470231},
    {Test::kBegins, "KJOULES/C", 0.948},    {Test::kBegins, "KJ/C", 0.948},
    {Test::kBegins, "KJOULE/M", 0.0268495}, {Test::kBegins, "KJ/M", 0.0268495},
    {Test::kBegins, "MJ", 26.86495},
};
constexpr UnitRule kExpansion[] = {
    {Test::kFirst, "C", 5.0 / 9.0}, {Test::kFirst, "M", 5.0 / 9.0}, {Test::kFirst, "I", 1.0}};
constexpr UnitRule kVolume[] = {
    {Test::kBegins, "MCF", 1000.0}, {Test::kBegins, "M3", kM3F},         {Test::kBegins, "CF", 1.0},
    {Test::kBegins, "MMCF", 1e6},   {Test::kBegins, "LI", kM3F * 0.001}, {Test::kBegins, "GA", 0.1337},
};
constexpr UnitRule kWeight[] = {
    {Test::kBegins, "LB", 1.0},      {Test::kBegins, "KI", 2.2046},   {Test::kBegins, "KN", 224.8089237},
    {Test::kBegins, "TONS", 2000.0}, {Test::kBegins, "TONN", 2204.6},
};
constexpr UnitRule kArea[] = {
    {Test::kFirst, "I", 1.0},
    {Test::kBegins, "MM", 1.0 / (25.4 * 25.4)},
    {Test::kBegins, "MI", 1.0 / (25.4 * 25.4)},
    {Test::kFirst, "F", 144.0},
    {Test::kFirst, "M", 1.0 / (0.0254 * 0.0254)},
    {Test::kBegins, "CM", 1.0 / (2.54 * 2.54)},
    {Test::kBegins, "CE", 0.155},
};

struct UnitSet {
  const char* key;  // the key must begin with this
  const UnitRule* rules;
  int count;
};
template <int N>
constexpr UnitSet set_of(const char* key, const UnitRule (&rules)[N]) {
  return {key, rules, N};
}
const UnitSet kSets[] = {
    set_of("L", kLength),        set_of("D", kDiameter),    set_of("EU", kEfficiency),
    set_of("EN", kEnergy),       set_of("P", kPressure),    set_of("Q", kFlow),
    set_of("F", kFSet),          set_of("UUS", kViscosity), set_of("VEL", kVelocity),
    set_of("HV", kHeatingValue), set_of("X", kExpansion),   set_of("VO", kVolume),
    set_of("WT", kWeight),       set_of("A", kArea),
};

constexpr std::size_t kNameChars = 11;

bool rule_holds(const UnitRule& r, const char* unit) {
  switch (r.test) {
    case Test::kFirst:
      return unit[0] == r.text[0];
    case Test::kBegins:
      return starts_with(unit, r.text);
    case Test::kExact:
      return std::strcmp(unit, r.text) == 0;
  }
  return false;
}

}  // namespace

double unit_factor(const char* key, const char* unit, float x) {
  char k[kNameChars + 1], u[kNameChars + 1];
  upper_copy(key ? key : "", k, kNameChars);
  upper_copy(unit ? unit : "", u, kNameChars);
  for (const UnitSet& s : kSets) {
    if (!starts_with(k, s.key)) continue;
    for (int i = 0; i < s.count; ++i) {
      if (!rule_holds(s.rules[i], u)) continue;
      if (s.rules[i].factor != kKilowattMarker) return s.rules[i].factor;
      // Kilowatts of gas need the heating value to become a volume flow.
      return x > 0.0f ? kKilowattBtuH / x : -1.0;
    }
    return -1.0;
  }
  return -1.0;
}

float unit_factor_single(const char* key, const char* unit, float x) {
  return static_cast<float>(unit_factor(key, unit, x));
}

float convert_temperature(const char* from, const char* to, float t) {
  const char f = upper_first(from);
  const char g = upper_first(to);
  auto known = [](char c) { return c == 'C' || c == 'F' || c == 'K' || c == 'R'; };
  if (!known(f) || !known(g)) return t;
  double v = t;
  // Through Fahrenheit, with each direct form of the scales kept exact.
  if (f == g) return t;
  double r;
  switch (f) {
    case 'C':
      r = g == 'F' ? 1.8 * v + 32.0 : g == 'K' ? v + 273.15 : 1.8 * v + 32.0 + 459.67;
      break;
    case 'F':
      r = g == 'C' ? (v - 32.0) / 1.8 : g == 'K' ? (v - 32.0) / 1.8 + 273.15 : v + 459.67;
      break;
    case 'K':
      r = g == 'C' ? v - 273.15 : g == 'F' ? 1.8 * (v - 273.15) + 32.0 : 1.8 * v;
      break;
    default:  // R
      r = g == 'C' ? (v - 459.67 - 32.0) / 1.8 : g == 'F' ? v - 459.67 : v / 1.8;
      break;
  }
  return static_cast<float>(r);
}

}  // namespace nv::calc

NV_EXPORT float CalcFact(const char* key, const char* unit, float x) {
  return nv::calc::unit_factor_single(key, unit, x);
}
NV_EXPORT double CalcFact__(const char* key, const char* unit, float x) {
  return nv::calc::unit_factor(key, unit, x);
}
NV_EXPORT float CalcT(const char* from, const char* to, float t) {
  return nv::calc::convert_temperature(from, to, t);
}
