// The one unit table, compiled into the store, the solver and the program.
// Its names are the whole spellings the pick lists offer and the model
// files, tables and imports hold; a longer or shorter spelling is no unit,
// so that "BARA" or "Pascal" is told where it enters, not taken for a unit
// its first letters share.
#include "store/model/unit_table.h"

#include <cstring>
#include <initializer_list>

namespace nv::units {
namespace {

constexpr double kCubicFeetPerM3 = 35.31466672148858;
constexpr double kFeetPerMetre = 3.280839895013123;
constexpr double kJoulesPerBtu = 1055.056;
constexpr double kJoulesPerCfPerM3 = kJoulesPerBtu * kCubicFeetPerM3;

// One row: alternative names separated by '|' (upper case), and the size.
// The first name is the one the row is written under (`written_unit_name`).
struct Row {
  const char* names;
  double factor;
  bool energy_rate = false;
  const char* volume = nullptr;  // a flow's: the volume it counts, as shown
  FlowPeriod period = FlowPeriod::kNone;
  bool joules = false;  // a heating value counted in joules
};
constexpr FlowPeriod kMin = FlowPeriod::kMinute, kHr = FlowPeriod::kHour, kDay = FlowPeriod::kDay;
using Rows = std::initializer_list<Row>;

bool name_in(std::string_view names, std::string_view name) {
  while (true) {
    const auto bar = names.find('|');
    if (names.substr(0, bar) == name) return true;
    if (bar == std::string_view::npos) return false;
    names.remove_prefix(bar + 1);
  }
}

// Absolute and gauge psi are one size: whether a pressure is absolute is
// read from its unit's name (store/model/pressure_units.h), not its size.
const Rows kPressure = {{"FACILITY TABLE", -1},
                        {"PSIG|PSI|PSIA", 1},
                        {"BAR", 14.5},
                        {"ATM|ATMOSPHERE", 14.7},
                        {"IN-WC|INCHES H2O", 1 / 27.707},
                        {"OSI", 0.0625},
                        {"PA|PASCALS", 0.000145},
                        {"KPA", 0.145},
                        {"IN-HG|INCHES HG", 0.491154},
                        {"FT-WC|FEET H2O", 0.4335},
                        {"KG/CM2|KG/CM^2", 14.22},
                        {"KG/M2|KG/M^2", 0.001422},
                        {"MPA", 145},
                        {"MBAR|MILLIBAR", 0.0145},
                        {"MM-H2O", 0.03937 / 27.707},
                        {"MM-HG", 0.01933673298}};
// "METERS" and "KILOMETERS" are the spellings files of the previous release
// hold for a length; the geographic systems have no length.
const Rows kLength = {
    {"FT|FEET", 1},
    {"MI|MILES", 5280},
    {"M|METRES|METERS", kFeetPerMetre},
    {"KM|KILOMETRES|KILOMETERS", 1000 * kFeetPerMetre},
    {"CM|CENTIMETRE|CENTIMETER", kFeetPerMetre / 100},
    {"IN|INCHES", 1.0 / 12},
    {"MICRONS", 0.00003937 / 12},
    {"MM|MILLIMETER|MILLIMETRE", 0.03937 / 12},
    {"DEGREES L/L", -1},
    {"WEB L/L", -1},
};
const Rows kDiameter = {
    {"IN|INCHES", 1}, {"CM|CENTIMETRE|CENTIMETER", 0.3937}, {"MM|MILLIMETRE|MILLIMETER", 0.03937},
    {"FT|FEET", 12},  {"M|METRES|METERS", 39.37},           {"MICRONS", 0.00003937}};
const Rows kHeatingValue = {
    {"BTU/CF", 1},
    {"KJ/M3|KJOULE/M^3|KJ/M^3|KJOULE/M3|KJOULES/M3", 1000 / kJoulesPerCfPerM3, false, nullptr, {}, true},
    {"JOULES/CF", 1 / kJoulesPerBtu, false, nullptr, {}, true},
    {"KJOULES/CF|KJ/CF", 1000 / kJoulesPerBtu, false, nullptr, {}, true},
    {"BTU/M3|BTU/M^3", 1 / kCubicFeetPerM3},
    {"MBTU/M3|MBTU/M^3", 1000 / kCubicFeetPerM3},
    {"JOULES/M3|JOULES/M^3", 1 / kJoulesPerCfPerM3, false, nullptr, {}, true},
    {"MJ/M3|MJOULE/M^3|MJ/M^3|MJOULE/M3|MJOULES/M3", 1000000 / kJoulesPerCfPerM3, false, nullptr, {}, true},
    {"MBTU/CF", 1000}};
const Rows kViscosity = {{"LBM/FT-SEC", 1},
                         {"CP|CENTIPOISE|CPOISE", 0.000672},
                         {"MICROPOISE", 0.0000000672},
                         {"LBF-SEC/FT2|LB-SEC/FT2", 32.2},
                         {"PA-SEC|PASCAL-SEC", 0.672}};
const Rows kVelocity = {{"FEET/SEC|FT/SEC|FPS", 1},
                        {"MILES/HR|MPH", 5280.0 / 3600},
                        {"METRES/SEC|METERS/SEC|MPS", 1 / 0.3048},
                        {"KMETRES/HR|KMETERS/HR|KMH", 1000 * kFeetPerMetre / 3600}};
const Rows kEfficiency = {{"DECIMAL", 1}, {"PERCENT|%", 0.01}};
const Rows kVolume = {{"CF", 1},
                      {"CCF", 100},
                      {"MCF", 1000},
                      {"MMCF", 1000000},
                      {"M3|M^3", kCubicFeetPerM3},
                      {"MM3|MM^3", 35314.666721488575},
                      {"MMM3|MMM^3", 1000000 * kCubicFeetPerM3},
                      {"LITRES", kCubicFeetPerM3 / 1000},
                      {"GALLONS-US", 0.13368},
                      {"GALLONS-IMP", 0.1605443328}};
const Rows kWeight = {{"LBF|LB - POUNDS", 1},    {"KILOGRAMS", 2.2046}, {"KNEWTONS", 1000 / 4.448222},
                      {"NEWTONS", 1 / 4.448222}, {"TONS", 2000},        {"TONS - METERIC", 2204.6}};
// "MINTUES" is the time list's own spelling.
const Rows kTime = {{"MINUTES|MINTUES", 1}, {"HOURS", 60}};
// Flow sizes are singles, as the flow readers have always held them.
const Rows kFlow = {
    {"MCFH", 1000, false, "Mcf", kHr},
    {"M3/HR|M^3/HR|M3H", float(35.314667), false, "M^3", kHr},
    {"M3/MO", float(kCubicFeetPerM3 / 730.512), false, "M^3", kHr},
    {"CFH", 1, false, "Cf", kHr},
    {"MCFD", float(41.667), false, "Mcf", kDay},
    {"MMCFD", 41667, false, "MMcf", kDay},
    {"CFM", 60, false, "Cf", kMin},
    {"CFD", float(0.041667), false, "Cf", kDay},
    {"LITRES/MIN", float(2.1186), false, "M^3", kMin},
    {"M3/D|M3D", float(1.47125), false, "M^3", kDay},
    {"MM3/D|MM3D", float(1471.25), false, "Mm^3", kDay},
    {"MMM3/D|MMM3D", 1471250, false, "MMm^3", kDay},
    {"MM3/H|MM3H", float(35314.668), false, "Mm^3", kHr},
    {"MMCFH", 1000000, false, "MMcf", kHr},
    {"CCF/MO", float(100 / 730.512), false, "Ccf", kHr},
    {"MCF/MO", float(1000 / 730.512), false, "Mcf", kHr},
    // An energy rate counts no volume of its own: a volume is then in
    // cubic feet, the base.
    {"KW|KILOWATTS", float(3415.2), true, nullptr, kHr},
    {"BTU/HR", 1, true},
    {"MBTU/HR", 1000, true},
    {"MMBTU/HR", 1000000, true},
    {"TJ/D", float(948600000.0 / 24), true},
    {"TJ/H", float(948600000), true},
    {"FACTOR", 1},
};
const Rows kEnergy = {{"THERMS", 1}, {"BTU", 0.00001}, {"MBTU", 0.01},
                      {"MMBTU", 10}, {"KWH", 0.03413}, {"MWH", 34.13}};
// A kilowatt hour per horsepower is 3416 Btu: the reader divides by the
// heating value (1000 Btu per cubic foot when none is given).
const Rows kFuel = {{"CFH/HP", 1}, {"MCFH/HP", 1000}, {"KWH/HP", 3416, true}};
const Rows kTemperature = {{"F|FAHRENHEIT", 0}, {"C|CELSIUS", 1}, {"K|KELVIN", 2}, {"R|RANKINE", 3}};

const Rows* rows_of(UnitSet set) {
  switch (set) {
    case UnitSet::kPressure:
      return &kPressure;
    case UnitSet::kLength:
    case UnitSet::kCoordinate:
      return &kLength;
    case UnitSet::kDiameter:
      return &kDiameter;
    case UnitSet::kHeatingValue:
      return &kHeatingValue;
    case UnitSet::kViscosity:
      return &kViscosity;
    case UnitSet::kVelocity:
      return &kVelocity;
    case UnitSet::kEfficiency:
      return &kEfficiency;
    case UnitSet::kVolume:
      return &kVolume;
    case UnitSet::kWeight:
      return &kWeight;
    case UnitSet::kTime:
      return &kTime;
    case UnitSet::kFlow:
      return &kFlow;
    case UnitSet::kEnergy:
      return &kEnergy;
    case UnitSet::kFuel:
      return &kFuel;
    case UnitSet::kTemperature:
      return &kTemperature;
    default:
      return nullptr;
  }
}

std::optional<UnitSize> find(const Rows& rows, const std::string& key) {
  for (const Row& r : rows)
    if (name_in(r.names, key))
      return UnitSize{r.factor, r.energy_rate, r.names, r.volume, r.period, r.joules};
  return std::nullopt;
}

bool starts(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

const char* base_unit_name(UnitSet set) {
  switch (set) {
    case UnitSet::kPressure:
      return "psi";
    case UnitSet::kLength:
    case UnitSet::kCoordinate:
      return "feet";
    case UnitSet::kDiameter:
      return "inches";
    case UnitSet::kHeatingValue:
      return "Btu/cf";
    case UnitSet::kViscosity:
      return "Lbm/Ft-sec";
    case UnitSet::kVelocity:
      return "Feet/sec";
    case UnitSet::kEfficiency:
      return "Decimal";
    case UnitSet::kFlow:
      return "Cfh";
    case UnitSet::kTemperature:
      return "Rankine";
    default:
      return "its base unit";
  }
}

UnitSet unit_set_of_key(std::string_view k) {
  struct Key {
    const char* key;
    UnitSet set;
  };
  // The program's unit-set keys, compared whole.
  static const Key kKeys[] = {
      {"PUS", UnitSet::kPressure},    {"LUS", UnitSet::kLength},     {"ZUS", UnitSet::kLength},
      {"XYUS", UnitSet::kCoordinate}, {"DUS", UnitSet::kDiameter},   {"HVUS", UnitSet::kHeatingValue},
      {"VUS", UnitSet::kViscosity},   {"VELUS", UnitSet::kVelocity}, {"EUS", UnitSet::kEfficiency},
      {"VOLUS", UnitSet::kVolume},    {"WT", UnitSet::kWeight},      {"TIMEUS", UnitSet::kTime},
      {"QUS", UnitSet::kFlow},        {"ENERGY", UnitSet::kEnergy},  {"FUEL", UnitSet::kFuel},
      {"TUS", UnitSet::kTemperature}, {"POWER", UnitSet::kPower},    {"HEATUS", UnitSet::kHeatRate},
  };
  for (const Key& c : kKeys)
    if (k == c.key) return c.set;
  return UnitSet::kNone;
}

// The class is compared as it stands (a lower-case class is none).
UnitSet unit_set(std::string_view k) {
  if (const UnitSet set = unit_set_of_key(k); set != UnitSet::kNone) return set;
  // The store's and the solver's quantity classes: the first letter, or
  // the first two or three for the classes that share one.
  if (k.empty()) return UnitSet::kNone;
  if (starts(k, "VIS")) return UnitSet::kViscosity;
  if (starts(k, "VEL")) return UnitSet::kVelocity;
  if (starts(k, "HV")) return UnitSet::kHeatingValue;
  if (starts(k, "EN")) return UnitSet::kEnergy;
  switch (k[0]) {
    case 'L':
      return UnitSet::kLength;
    case 'D':
      return UnitSet::kDiameter;
    case 'E':
      return UnitSet::kEfficiency;
    case 'P':
      return UnitSet::kPressure;
    case 'Q':
      return UnitSet::kFlow;
    case 'T':
      return UnitSet::kTemperature;
    case 'F':
      return UnitSet::kFuel;
    default:
      return UnitSet::kNone;
  }
}

std::string unit_key(std::string_view name) {
  if (auto p = name.find_first_of(std::string_view("\0\r\n", 3)); p != std::string_view::npos)
    name = name.substr(0, p);
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!name.empty() && blank(name.front())) name.remove_prefix(1);
  while (!name.empty() && blank(name.back())) name.remove_suffix(1);
  std::string k(name);
  for (char& c : k)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return k;
}

std::optional<UnitSize> unit_size(UnitSet set, std::string_view name) {
  const std::string key = unit_key(name);
  if (key.empty()) return std::nullopt;
  if (set == UnitSet::kPower || set == UnitSet::kHeatRate) return UnitSize{1, false, "*"};
  const Rows* rows = rows_of(set);
  if (!rows) return std::nullopt;
  if (auto s = find(*rows, key)) return s;
  // A flow given as energy ("THERMS") is read by the energy units.
  if (set == UnitSet::kFlow) return find(kEnergy, key);
  return std::nullopt;
}

std::string written_unit_name(UnitSet set, std::string_view name) {
  const std::optional<UnitSize> size = unit_size(set, name);
  if (!size || set == UnitSet::kPower || set == UnitSet::kHeatRate) return std::string(name);
  const std::string key = unit_key(name);
  // An absolute pressure keeps its own name: it is read apart from a gauge one.
  if (set == UnitSet::kPressure && key == "PSIA") return key;
  const std::string_view names(size->names);
  const std::string first(names.substr(0, names.find('|')));
  // Names other windows compare whole, as their lists spell them.
  for (const char* mixed : {"Facility Table", "Degrees L/L", "Web L/L"})
    if (unit_key(mixed) == first) return mixed;
  return first;
}

bool same_unit(UnitSet set, std::string_view a, std::string_view b) {
  const auto x = unit_size(set, a), y = unit_size(set, b);
  if (!x || !y || !(*x == *y) || set == UnitSet::kPower || set == UnitSet::kHeatRate) return false;
  // psia and psig are one size, and two readings of a pressure.
  return set != UnitSet::kPressure || (unit_key(a) == "PSIA") == (unit_key(b) == "PSIA");
}

bool same_unit_of_any_set(std::string_view a, std::string_view b) {
  for (UnitSet set : {UnitSet::kPressure, UnitSet::kLength, UnitSet::kCoordinate, UnitSet::kDiameter,
                      UnitSet::kHeatingValue, UnitSet::kViscosity, UnitSet::kVelocity, UnitSet::kEfficiency,
                      UnitSet::kVolume, UnitSet::kWeight, UnitSet::kTime, UnitSet::kFlow, UnitSet::kEnergy,
                      UnitSet::kFuel, UnitSet::kTemperature})
    if (same_unit(set, a, b)) return true;
  return false;
}

double unit_factor(const char* unit_class, const char* unit_name, double x) {
  const UnitSet set = unit_set(unit_class ? unit_class : "");
  if (set == UnitSet::kNone) return 0;
  const std::optional<UnitSize> s = unit_size(set, unit_name ? unit_name : "");
  if (set == UnitSet::kTemperature) return s ? s->factor : 3;
  if (!s) return 1;
  if (s->energy_rate && set == UnitSet::kFlow) return x == 0 ? 0 : static_cast<float>(s->factor / x);
  if (s->energy_rate) return x != 0 ? s->factor / x : s->factor / 1000;
  return s->factor;
}

const std::vector<HeaderUnitItem>& header_unit_items() {
  static const std::vector<HeaderUnitItem> items = {
      {1, UnitSet::kPressure, "The Base Pressure"},     {3, UnitSet::kTemperature, "The Temperature"},
      {4, UnitSet::kLength, "The Elevation"},           {5, UnitSet::kViscosity, "The Viscosity"},
      {6, UnitSet::kDiameter, "The Diameter"},          {7, UnitSet::kEfficiency, "The Efficiency"},
      {9, UnitSet::kHeatingValue, "The Heating Value"}, {12, UnitSet::kFlow, "The Flow"},
      {19, UnitSet::kPressure, "The Sizing Pressures"}, {25, UnitSet::kLength, "The Depth"},
      {46, UnitSet::kVelocity, "The Velocity"},
  };
  return items;
}

std::string unknown_units_text(const std::vector<UnknownUnit>& unknown) {
  std::string out;
  for (const UnknownUnit& u : unknown) {
    if (!out.empty()) out += "\n";
    out += "Unknown Unit \"" + u.name + "\" For " + u.caption + " (Header Item " + std::to_string(u.item) +
           ") - It Is Read As " + u.base;
  }
  return out;
}

// Celsius keeps the constant the stored results were written with; Kelvin to
// Rankine is exactly a factor of 1.8.
float temp_to_rankine(int16_t scale, float t) {
  switch (scale) {
    case 0:
      return static_cast<float>(t + 459.67);
    case 1:
      return static_cast<float>((t + 17.78) * 1.8 + 459.67);
    case 2:
      return static_cast<float>(t * 1.8);
    default:
      return t;
  }
}

float rankine_to_scale(int16_t scale, float r) {
  switch (scale) {
    case 0:
      return static_cast<float>(r - 459.67);
    case 1:
      return static_cast<float>((r - 459.67) / 1.8 - 17.78);
    case 2:
      return static_cast<float>(r / 1.8);
    default:
      return r;
  }
}

float temp_unit_to_rankine(const char* unit_letter, float t) {
  char c = unit_letter ? unit_letter[0] : '\0';
  if (c == 'F') return static_cast<float>(t + 459.67);
  if (c == 'K') return static_cast<float>(t * 1.8);
  return t;
}

}  // namespace nv::units
