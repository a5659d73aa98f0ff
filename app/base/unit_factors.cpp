#include "base/unit_factors.h"

#include <initializer_list>

#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "store/model/pressure_units.h"

namespace nv::shell {
namespace {

constexpr double kCubicFeetPerM3 = 35.31466672148858;
constexpr double kFeetPerMetre = 3.280839895013123;
constexpr double kJoulesPerBtu = 1055.056;
constexpr double kJoulesPerCfPerM3 = 37258.951012506855;  // 1055.056 x 35.31466672148858

// One row: alternative names separated by '|', and the factor.
struct Row {
  const char* names;
  double factor;
};

bool name_in(std::string_view names, std::string_view name) {
  while (true) {
    auto bar = names.find('|');
    if (names.substr(0, bar) == name) return true;
    if (bar == std::string_view::npos) return false;
    names.remove_prefix(bar + 1);
  }
}

bool lookup(std::initializer_list<Row> rows, std::string_view name, double& factor) {
  for (const Row& r : rows)
    if (name_in(r.names, name)) {
      factor = r.factor;
      return true;
    }
  return false;
}

// Each row one unit: its spellings and its size in the set's base unit.
const std::initializer_list<Row> kPressureRows = {{"FACILITY TABLE", -1},
                                                  {"PSI", 1},
                                                  {"BAR", 14.5},
                                                  {"ATMOSPHERE|ATM", 14.7},
                                                  {"INCHES H2O|IN-WC", 1 / 27.707},
                                                  {"OSI", 0.0625},
                                                  {"PASCALS|PA", 0.000145},
                                                  {"KPA", 0.145},
                                                  {"INCHES HG|IN-HG", 0.491154},
                                                  {"FEET H2O|FT-WC", 0.4335},
                                                  {"KG/CM^2|KG/CM2", 14.22},
                                                  {"KG/M^2|KG/M2", 0.001422},
                                                  {"MPA", 145},
                                                  {"MILLIBAR|MBAR", 0.0145},
                                                  {"MM-H2O", 0.03937 / 27.707},
                                                  {"MM-HG", 0.01933673298}};
// The two geographic systems share a factor but are not one unit.
const std::initializer_list<Row> kLength = {
    {"FEET|FT", 1},
    {"MILES|MI", 5280},
    {"M|METRES", kFeetPerMetre},
    {"KM|KILOMETRES", 1000 * kFeetPerMetre},
    {"CM|CENTIMETRE", kFeetPerMetre / 100},
    {"INCHES|IN", 1.0 / 12},
    {"MICRONS", 0.00003937 / 12},
    {"MILLIMETER|MILLIMETRE", 0.03937 / 12},
    {"DEGREES L/L", -1},
    {"WEB L/L", -1},
};
const std::initializer_list<Row> kDiameterRows = {
    {"INCHES|IN", 1}, {"CM|CENTIMETRE|CENTIMETER", 0.3937}, {"MM|MILLIMETRE|MILLIMETER", 0.03937},
    {"FEET|FT", 12},  {"M|METRES|METERS", 39.37},           {"MICRONS", 0.00003937}};
const std::initializer_list<Row> kHeatingValueRows = {
    {"BTU/CF", 1},
    {"KJOULE/M^3|KJ/M^3|KJOULE/M3|KJOULES/M3|KJ/M3", 1000 / kJoulesPerCfPerM3},
    {"JOULES/CF", 1 / kJoulesPerBtu},
    {"KJOULES/CF|KJ/CF", 1000 / kJoulesPerBtu},
    {"BTU/M^3|BTU/M3", 1 / kCubicFeetPerM3},
    {"MBTU/M^3|MBTU/M3", 1000 / kCubicFeetPerM3},
    {"JOULES/M^3|JOULES/M3", 1 / kJoulesPerCfPerM3},
    {"MJOULE/M^3|MJ/M^3|MJOULE/M3|MJ/M3|MJOULES/M3", 1000000 / kJoulesPerCfPerM3},
    {"MBTU/CF", 1000}};
const std::initializer_list<Row> kViscosityRows = {{"LBM/FT-SEC", 1},
                                                   {"CENTIPOISE|CPOISE|CP", 0.000672},
                                                   {"MICROPOISE", 0.0000000672},
                                                   {"LB-SEC/FT2|LBF-SEC/FT2", 32.2},
                                                   {"PASCAL-SEC|PA-SEC", 0.672}};
const std::initializer_list<Row> kVelocityRows = {{"FEET/SEC|FT/SEC|FPS", 1},
                                                  {"MILES/HR|MPH", 5280.0 / 3600},
                                                  {"METERS/SEC|METRES/SEC|MPS", 1 / 0.3048},
                                                  {"KMETERS/HR|KMH|KMETRES/HR", 1000 * kFeetPerMetre / 3600}};
const std::initializer_list<Row> kEfficiencyRows = {{"DECIMAL", 1}, {"PERCENT|%", 0.01}};
const std::initializer_list<Row> kVolumeRows = {{"CF", 1},
                                                {"CCF", 100},
                                                {"MCF", 1000},
                                                {"MMCF", 1000000},
                                                {"M3", kCubicFeetPerM3},
                                                {"MM3", 35314.666721488575},
                                                {"MMM3", 1000000 * kCubicFeetPerM3},
                                                {"LITRES", kCubicFeetPerM3 / 1000},
                                                {"GALLONS-US", 0.13368},
                                                {"GALLONS-IMP", 0.1605443328}};
const std::initializer_list<Row> kWeightRows = {
    {"LBF|LB - POUNDS", 1},    {"KILOGRAMS", 2.2046}, {"KNEWTONS", 1000 / 4.448222},
    {"NEWTONS", 1 / 4.448222}, {"TONS", 2000},        {"TONS - METERIC", 2204.6}};
const std::initializer_list<Row> kTimeRows = {{"MINUTES", 1}, {"HOURS", 60}};

// The units of a set whose factors are fixed; none for flow, energy and
// fuel, whose factors depend on the gas.
const std::initializer_list<Row>* unit_rows(std::string_view key) {
  if (key == "PUS") return &kPressureRows;
  if (key == "LUS" || key == "ZUS" || key == "XYUS") return &kLength;
  if (key == "DUS") return &kDiameterRows;
  if (key == "HVUS") return &kHeatingValueRows;
  if (key == "VUS") return &kViscosityRows;
  if (key == "VELUS") return &kVelocityRows;
  if (key == "EUS") return &kEfficiencyRows;
  if (key == "VOLUS") return &kVolumeRows;
  if (key == "WT") return &kWeightRows;
  if (key == "TIMEUS") return &kTimeRows;
  return nullptr;
}

double energy_factor(std::string_view name) {
  double f = 1;
  lookup({{"THERMS", 1}, {"BTU", 0.00001}, {"MBTU", 0.01}, {"MMBTU", 10}, {"KWH", 0.03413}, {"MWH", 34.13}},
         name, f);
  return f;
}

double flow_factor(std::string_view name, float& heating_value) {
  struct FlowRow {
    const char* names;
    double factor;
    bool energy_rate;
  };
  const double kw =
      (model_values().Design_Method == 100 || model_values().Design_Method == 101) ? 3412.14 : 3415.2;
  const FlowRow rows[] = {
      {"MCFH", 1000, false},
      {"M^3/HR|M3H|M3/HR", 35.314667, false},
      {"M3/MO", kCubicFeetPerM3 / 730.512, false},
      {"CFH", 1, false},
      {"MCFD", 41.667, false},
      {"MMCFD", 41667, false},
      {"CFM", 60, false},
      {"CFD", 0.041667, false},
      {"LITRES/MIN", 2.1186, false},
      {"M3D|M3/D", 1.47125, false},
      {"MM3D|MM3/D", 1471.25, false},
      {"MMM3D|MMM3/D", 1471250, false},
      {"MM3H|MM3/H", 35314.668, false},
      {"MMCFH", 1000000, false},
      {"CCF/MO", 100 / 730.512, false},
      {"MCF/MO", 1000 / 730.512, false},
      {"KW|KILOWATTS", kw, true},
      {"BTU/HR", 1, true},
      {"MBTU/HR", 1000, true},
      {"MMBTU/HR", 1000000, true},
      {"TJ/D", 948600000.0 / 24, true},
      {"TJ/H", 948600000, true},
      {"FACTOR", 1, false},
  };
  for (const FlowRow& r : rows) {
    if (!name_in(r.names, name)) continue;
    float f = float(r.factor);
    if (r.energy_rate) {
      double dflt = 0;
      const ModelValues& mv = model_values();
      if (heating_value == 0 && nv::platform::parse_double(mv.Default_Heating_Value, dflt) && dflt != 0)
        heating_value = float(dflt * mv.Heating_Value_Unit_Factor);
      if (heating_value != 0) f = f / heating_value;
    }
    return double(f);
  }
  return energy_factor(name);
}

}  // namespace

double Get_Unit_Factor(std::string_view key, std::string_view unit_name, float& heating_value) {
  std::string name = nv::platform::ascii_upper(Buffer_To_Text(unit_name, 0));
  double f = 1;
  if (key == "QUS") return flow_factor(name, heating_value);
  if (const std::initializer_list<Row>* rows = unit_rows(key)) {
    lookup(*rows, name, f);
  } else if (key == "ENERGY") {
    f = energy_factor(name);
  } else if (key == "FUEL") {
    if (!lookup({{"CFH/HP", 1}, {"MCFH/HP", 1000}}, name, f) && name == "KWH/HP")
      f = heating_value != 0 ? 3416.0 / heating_value : 3.416;
  }
  // POWER and HEATUS are 1 for every name, as is any other key.
  return f;
}

bool Same_Unit(std::string_view key, std::string_view a, std::string_view b) {
  const std::string x = nv::platform::ascii_upper(Buffer_To_Text(a, 0));
  const std::string y = nv::platform::ascii_upper(Buffer_To_Text(b, 0));
  if (x.empty() || y.empty()) return false;
  if (x == y) return true;
  if (const std::initializer_list<Row>* rows = unit_rows(key))
    for (const Row& r : *rows)
      if (name_in(r.names, x)) return name_in(r.names, y);
  return false;
}

double Get_Unit_Factor(std::string_view key, std::string_view unit_name) {
  float hv = 0;
  return Get_Unit_Factor(key, unit_name, hv);
}

float Temp_To_Rankine(std::string_view unit_name, float t) {
  char c = unit_name.empty() ? '\0' : unit_name[0];
  if (c == 'F') return float(t + 459.67);
  if (c == 'C') return float(t * 1.8 + 491.67);
  if (c == 'K') return float(t * 1.8);
  return t;
}

float Rankine_To_Temp(std::string_view unit_name, float t) {
  char c = unit_name.empty() ? '\0' : unit_name[0];
  if (c == 'F') return float(t - 459.67);
  if (c == 'C') return float((t - 491.67) / 1.8);
  if (c == 'K') return float(t / 1.8);
  return t;
}

VolumeUnit volume_unit_of_flow(std::string_view flow_unit) {
  std::string u = nv::platform::ascii_upper(Buffer_To_Text(flow_unit, 0));
  struct Map {
    const char* names;
    VolumeUnit unit;
  };
  static const Map maps[] = {
      {"MCFH|MCFD|MCF/MO", {"Mcf", 1000}},
      {"MMCFD|MMCFH", {"MMcf", 1000000}},
      {"M^3/HR|LITRES/MIN|M3H|KW|KILOWATTS|M3/HR|M3D|M3/D|M3/MO", {"M^3", 35.31}},
      {"CCF/MO", {"Ccf", 100}},
      {"MM3D|MM3/D|MM3H", {"Mm^3", 35310}},
      {"MMM3D|MMM3/D", {"MMm^3", 35310000}},
  };
  for (const Map& m : maps)
    if (name_in(m.names, u)) return m.unit;
  return {"Cf", 1};
}

std::string Absolute_Pressure_Unit(std::string_view unit_name) {
  return nv::store::absolute_unit_name(unit_name);
}

bool Is_Absolute_Pressure_Unit(std::string_view unit_name) {
  return nv::store::absolute_pressure_unit(unit_name);
}

std::string Pressure_Difference_Unit(std::string_view unit_name) {
  return nv::store::difference_unit_name(unit_name);
}

std::string Gauge_Pressure_Unit(std::string_view unit_name) { return nv::store::gauge_unit_name(unit_name); }

float Flow_Volume_Unit(std::string_view flow_unit, std::string& volume_label) {
  VolumeUnit v = volume_unit_of_flow(flow_unit);
  volume_label = v.label;
  return float(1 / v.cubic_feet);
}

}  // namespace nv::shell
