#include "lists/unit_lists.h"

#include <vector>

#include "lists/enumerations.h"
#include "platform/ansi.h"
#include "store/model/unit_table.h"

namespace nv::lists {
namespace {

using Rows = std::vector<EnumRow>;

// Captions without codes keep the control's default 0.
Rows names(std::initializer_list<const char*> captions) {
  Rows r;
  for (const char* c : captions) r.push_back({c, 0});
  return r;
}

const Rows kPressure = {
    {"atm", 1},       {"Atmosphere", 2}, {"Bar", 3},       {"Feet H2O", 5}, {"ft-wc", 4},  {"in-HG", 8},
    {"in-wc", 6},     {"Inches H2O", 7}, {"Inches HG", 9}, {"Kg/cm2", 10},  {"Kg/m2", 11}, {"KPa", 12},
    {"Millibar", 14}, {"mBar", 13},      {"mm-H2O", 15},   {"mm-HG", 16},   {"MPa", 17},   {"Osi", 18},
    {"pa", 19},       {"Pascals", 20},   {"Psi", 0}};

const Rows kCoordinate = {{"Centimetre", 9}, {"Feet", 0}, {"Inches", 2}, {"Metres", 8}};

struct UnitRow {
  std::vector<std::string> keys;
  Rows entries;
};

const std::vector<UnitRow>& unit_rows() {
  static const std::vector<UnitRow> t = {
      {{"DUS", "RUS", "DIAMETER"},
       names(
           {"Centimetre", "cm", "Feet", "ft", "in", "Inches", "m", "Metres", "Microns", "Millimetre", "mm"})},
      {{"EUS", "EFFICIENCY"}, names({"Decimal", "%", "Percent"})},
      {{"ENERGY"}, names({"Btu", "kWh", "MBtu", "MMBtu", "MWh", "Therms"})},
      {{"FUEL"}, names({"Cfh/hp", "kWh/hp", "Mcfh/hp"})},
      {{"HVUS", "HEATING"},
       names({"Btu/cf", "Btu/m3", "Joules/cf", "Joules/m3", "KJ/cf", "KJ/m3", "KJoules/cf", "KJoules/m3",
              "MBtu/m3", "MJ/m3", "MJoules/m3"})},
      {{"LUS", "LENGTH"},
       names({"Centimetre", "cm", "Feet", "ft", "in", "Inches", "Kilometres", "km", "m", "Metres", "mi",
              "Miles"})},
      {{"PUS_FAC"},
       [] {
         Rows r{{"Facility Table", -1}};
         r.insert(r.end(), kPressure.begin(), kPressure.end());
         return r;
       }()},
      {{"PUS", "PRESSURE"}, kPressure},
      {{"POWER"}, names({"Hp"})},
      {{"QUS", "FLOW"}, names({"Btu/hr",     "Ccf/mo", "Cfd",    "Cfh",   "Cfm",  "Kilowatts", "kW",
                               "Litres/min", "M3/d",   "M3/hr",  "M3/mo", "M3d",  "M3h",       "MBtu/hr",
                               "Mcf/mo",     "Mcfd",   "Mcfh",   "Mm3/d", "Mm3d", "Mm3h",      "MMBtu/hr",
                               "MMcfd",      "MMcfh",  "MMm3/d", "MMm3d", "TJ/d", "TJ/h"})},
      {{"TIMEUS"}, names({"Hours", "Mintues"})},
      {{"TUS", "TEMPERATURE"}, names({"C", "Celsius", "F", "Fahrenheit", "K", "Kelvin", "R", "Rankine"})},
      {{"VUS", "VISCOSITY"},
       names({"Centipoise", "cp", "cpoise", "Lbf-sec/Ft2", "Lbm/Ft-sec", "Micropoise", "pa-sec",
              "Pascal-sec"})},
      {{"VELUS", "VELOCITY"},
       {{"Feet/sec", 0},
        {"Fps", 0},
        {"Ft/sec", 0},
        {"KMetres/hr", 3},
        {"KMh", 3},
        {"Metres/sec", 1},
        {"Miles/hr", 2},
        {"Mph", 2},
        {"Mps", 1}}},
      {{"VOLUS", "VOLUME"}, names({"Ccf", "Cf", "Litres", "M3", "MCf", "Mm3", "MMCf", "MMm3"})},
      {{"XYUS", "COORDINATE"}, kCoordinate},
      {{"XYUS+"},
       [] {
         Rows r{{"Degrees L/L", 10}, {"Web L/L", 11}};
         r.insert(r.end(), kCoordinate.begin(), kCoordinate.end());
         return r;
       }()},
      {{"ZUS", "ELEVATION"}, names({"Feet", "ft", "m", "Metres"})},
      {{"HEATUS"}, names({"Btu/hr", "MBtu/hr", "MMBtu/hr"})},
  };
  return t;
}

}  // namespace

void Make_Unit_List(ListControl& combo, const std::string& key, int16_t clear) {
  if (clear) combo.clear();
  std::string k = nv::platform::ascii_upper(key);
  for (const UnitRow& row : unit_rows()) {
    for (const std::string& name : row.keys) {
      if (name == k) {
        add_rows(combo, row.entries);
        return;
      }
    }
  }
}

std::string Unit_List_Set(const std::string& key) {
  const std::string k = nv::platform::ascii_upper(key);
  for (const UnitRow& row : unit_rows())
    for (const std::string& name : row.keys)
      if (name == k) {
        std::string set = row.keys.front();
        for (const char* extra : {"_FAC", "+"})
          if (const size_t at = set.find(extra); at != std::string::npos) set.erase(at);
        return nv::units::unit_set_of_key(set) != nv::units::UnitSet::kNone ? set : std::string();
      }
  return {};
}

}  // namespace nv::lists
