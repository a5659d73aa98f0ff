/*
 * Holds the unit and fuel tables, fills list boxes from them and works out the heat in one unit of
 * a fuel. The tables are built on first use and never change, so pointers and references into them
 * stay good. A fuel's family number links the parts: it goes into the list as item data and
 * selects the key under which the unit's factor is looked up.
 */
#include "analysis/calculators/conversion_tables.h"

#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "lists/list_control.h"
#include "platform/ansi.h"

namespace nv::analysis {

const std::vector<ConversionSet>& conversion_sets() {
  static const std::vector<ConversionSet> t = {
      {1, "LENUS", "LUS",
       {"Centimetre", "Feet", "Inches", "Metres", "Microns", "Millimetre", "Kilometres", "Miles"}},
      {2, "EUS", "EUS", {"Decimal", "Percent"}},
      {3, "ENERGY", "ENERGY", {"Btu", "kWh", "MWh", "MBtu", "MMBtu", "Therms"}},
      {5, "HVUS", "HVUS",
       {"Btu/cf", "Btu/m3", "Joules/cf", "Joules/m3", "KJoules/cf", "KJoules/m3", "MBtu/m3", "MJoules/m3"}},
      {6, "PUS", "PUS",
       {"Atmosphere", "Bar", "Feet H2O", "Inches H2O", "Inches HG", "Kg/cm2", "Kg/m2", "KPa", "Millibar",
        "mm-H2O", "mm-HG", "MPa", "Osi", "Pascals", "Psi"}},
      {7, "QUS", "QUS",
       {"Cfd", "Cfh", "Cfm", "Ccf/mo", "Kilowatts", "Litres/min", "M3/hr", "M3/d", "M3/mo", "Mcfd", "Mcfh",
        "MMcfd", "MMcfh", "Mcf/mo", "Mm3/d", "MMm3/d"}},
      {8, "TUS", "", {"Celsius", "Fahrenheit", "Kelvin", "Rankine"}},
      {9, "VUS", "VUS", {"Centipoise", "Lbm/Ft-sec", "Lbf-sec/Ft2", "Micropoise", "Pascal-sec"}},
      {10, "VELUS", "VELUS", {"Feet/sec", "KMh", "Metres/sec", "Mph"}},
      {11, "VOLUS", "VOLUS",
       {"Cf", "Ccf", "Gallons-Imp", "Gallons-US", "Litres", "M3", "MCf", "MMCf", "Mm3", "MMm3"}},
      {12, "WT", "WT", {"kNewtons", "Newtons", "Lbf", "Lb - Pounds", "Tons", "Tons - Meteric"}},
  };
  return t;
}

// Searches by code because codes are not positions: 4 is skipped, so code 5 sits at index 3. An
// unlisted code gives null, which the caller has to check; the pointer belongs to the table.
const ConversionSet* conversion_set(int16_t code) {
  for (const auto& s : conversion_sets())
    if (s.code == code) return &s;
  return nullptr;
}

const std::vector<Fuel>& fuel_table() {
  static const std::vector<Fuel> t = {
      {"Butane - Gas", 1, 3241},
      {"Butane - Liquid", 1, 763141},
      {"Coal - Anthracite", 3, 13000},
      {"Coal - Bituminous A", 3, 13000},
      {"Coal - Bituminous C", 3, 10000},
      {"Coal - Lignite", 3, 6900},
      {"Electricity", 2, 100000},
      {"Diesel Fuel - 35 API", 1, 1035901},
      {"Fuel Oil - 1", 1, 1003772},
      {"Fuel Oil - 2", 1, 1037770},
      {"Fuel Oil - 6", 1, 1101937},
      {"Gasoline - 60 API", 1, 964847},
      {"Kerosene - 42 API", 1, 1009723},
      {"Methane", 1, 1006},
      {"Natural Gas - 800 Btu/cf", 1, 800},
      {"Natural Gas - 1000 Btu/cf", 1, 1000},
      {"Natural Gas - 1200 Btu/cf", 1, 1200},
      {"Propane - Gas", 1, 2507},
      {"Propane - Liquid", 1, 685789},
      {"Propane/Air - 40/60", 1, 1003},
      {"Propane/Air - 50/50", 1, 1254},
      {"Propane/Air - 60/40", 1, 1504},
  };
  return t;
}

// A family added to fuel_table needs its case here, or fuel_heat looks up its factor without a
// proper key.
const char* fuel_family_key(int16_t family) {
  switch (family) {
    case 1: return "VOLUS";
    case 2: return "ENERGY";
    case 3: return "WT";
    default: return "";
  }
}

std::string model_gas_name() {
  std::string hv = nv::shell::model_values().Default_Heating_Value;
  // A std::string keeps embedded NULs, so the text is cut at the first one; otherwise the padding
  // would end up in the middle of the name.
  if (const size_t nul = hv.find('\0'); nul != std::string::npos) hv.resize(nul);
  return "Natural Gas - " + hv + " " + nv::shell::model_values().Unit_Names[13];
}

void Make_Conv_List(nv::lists::ListControl& list, const std::string& key, int16_t clear) {
  // The list is emptied before the key is looked at, so an unknown key with clear set leaves it
  // empty. With clear at 0 the items are appended.
  if (clear != 0) list.clear();
  const std::string k = nv::platform::ascii_upper(key);
  if (k == "FUEL_TYPE") {
    for (const Fuel& f : fuel_table()) list.add_item(f.name, f.family);
    return;
  }
  // Only the caller's key is upper-cased, so the list keys in the table must be in capitals.
  for (const auto& s : conversion_sets())
    if (k == s.list_key)
      for (const char* u : s.units) list.add_item(u, s.code);
}

// The table's heat is for a unit whose factor is 1: "Propane - Gas" in a unit with factor 100
// gives 2507 * 100 = 250700. Table rows are tried before the model's gas, and a name found in
// neither gives 0.
float fuel_heat(const std::string& fuel, const std::string& unit) {
  const std::string n = nv::platform::ascii_upper(fuel);
  for (const Fuel& f : fuel_table())
    if (nv::platform::ascii_upper(f.name) == n)
      return float(f.heat * nv::shell::Get_Unit_Factor(fuel_family_key(f.family), unit));
  // The name is rebuilt from the model at each call, so a name picked before the heating value or
  // its unit changed no longer matches here.
  if (n == nv::platform::ascii_upper(model_gas_name())) {
    const auto& v = nv::shell::model_values();
    return float(nv::shell::Text_To_Num(v.Default_Heating_Value) *
                 nv::shell::Get_Unit_Factor("HVUS", v.Unit_Names[13]) * nv::shell::Get_Unit_Factor("VOLUS", unit));
  }
  return 0;
}

}  // namespace nv::analysis
