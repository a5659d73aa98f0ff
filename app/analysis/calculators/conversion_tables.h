// The conversion calculator's tables: the conversion sets with their codes
// and unit names (the factors are the shared unit lookup's), and the fuels
// with their heat content per base unit of their unit family.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nv::lists {
class ListControl;
}

namespace nv::analysis {

struct ConversionSet {
  int16_t code;
  const char* list_key;    // Make_Conv_List's key
  const char* factor_key;  // Get_Unit_Factor's key; empty for temperatures
  std::vector<const char*> units;
};
const std::vector<ConversionSet>& conversion_sets();
// The set of a code, or null.
const ConversionSet* conversion_set(int16_t code);

struct Fuel {
  const char* name;
  int16_t family;  // 1 volume, 2 energy, 3 weight
  double heat;     // Btu per cubic foot, therm or pound
};
const std::vector<Fuel>& fuel_table();
// The family's unit set key: "VOLUS", "ENERGY" or "WT"; empty for another.
const char* fuel_family_key(int16_t family);

// "Natural Gas - " with the defaults' heating value and its unit.
std::string model_gas_name();

// Fills the list with a set's units (each with its set's code) or, for
// "FUEL_TYPE", with the fuels (each with its family).
void Make_Conv_List(nv::lists::ListControl& list, const std::string& key, int16_t clear);

// Btu in one unit of the fuel; 0 for a name that is no fuel.
float fuel_heat(const std::string& fuel, const std::string& unit);

}  // namespace nv::analysis
