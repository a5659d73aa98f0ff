// Unit factors: the size of a named unit in the base unit of its set.
#pragma once

#include <string>
#include <string_view>

namespace nv::shell {

// The name a length in feet is written under where no unit was chosen, as
// the records of every road hold it.
inline constexpr const char* kFeetUnit = "FT";

// Value in the named unit times the factor gives the value in the base unit.
// The heating value (Btu per cubic foot) divides energy-rate flow units and
// may be filled in from the model defaults.
double Get_Unit_Factor(std::string_view key, std::string_view unit_name, float& heating_value);
double Get_Unit_Factor(std::string_view key, std::string_view unit_name);
// Whether the set knows the name (the one unit table's whole spellings,
// trimmed, in any case): a name it does not know is read as the base unit.
bool Unit_Known(std::string_view key, std::string_view unit_name);
// True when both names spell one unit of the set, whatever the case:
// "FT" and "Feet" of "XYUS" or "LUS". A name the set does not know is the
// same only as itself; an empty name is no unit.
bool Same_Unit(std::string_view key, std::string_view a, std::string_view b);
// The one spelling a record holds a unit under, whichever of its names a
// list, a file or a default gave ("ft", "Feet" of "LUS" are "FT", "Psi" of
// "PUS" "PSIG"): every road that writes a record's unit text writes this.
// A name the set does not know stands as given.
std::string Unit_Spelling(std::string_view key, std::string_view unit_name);
// The unit-set key of a record's unit field: node 304 and 309, link 10
// (a regulator's or a compressor's set pressure; a pipe's length), 13, 15
// and 49, customer 405 (kind 1 node, 2 link, 3 customer); none for any
// other field, or a link 10 of a valve, a well or a fitting.
const char* Record_Unit_Key(int kind, int field, int hydraulic_type = 0);
// The text a record's unit field is written with: `Unit_Spelling` under the
// field's key, the text as given for a field of no key.
std::string Record_Unit_Spelling(int kind, int field, int hydraulic_type, std::string_view unit_name);
float Temp_To_Rankine(std::string_view unit_name, float temperature);
float Rankine_To_Temp(std::string_view unit_name, float temperature_r);
// A temperature from one unit into another, in double through Rankine; the
// value itself where both name one scale (60 F stays 60, not 59.99998).
double Convert_Temperature(std::string_view from, std::string_view to, double temperature);
// A temperature in Rankine in the unit named, in double.
double Temperature_From_Rankine(std::string_view unit_name, double temperature_r);
// Factor from cubic feet to the volume unit that goes with the flow unit.
float Flow_Volume_Unit(std::string_view flow_unit, std::string& volume_label);

// The name an absolute pressure in the named unit is labelled with: a gauge
// or plain name (PSIG, PSI) as the absolute one (PSIA), any other name as
// it is. The base pressure and the atmospheric pressure are absolute
// whatever unit the header names for them.
std::string Absolute_Pressure_Unit(std::string_view unit_name);
// Whether a pressure in the named unit is absolute (PSIA), not gauge.
bool Is_Absolute_Pressure_Unit(std::string_view unit_name);
// The name a pressure difference in the named unit is labelled with: a
// gauge or absolute name (PSIG, PSIA) as the plain one (PSI), a drop being
// neither; any other name as it is.
std::string Pressure_Difference_Unit(std::string_view unit_name);
// The name a gauge pressure in the named unit is labelled with (an average
// beside a drop, a MAOP): PSI and PSIA as PSIG; any other name as it is.
std::string Gauge_Pressure_Unit(std::string_view unit_name);

// The volume unit of a flow unit: its label and cubic feet per unit.
struct VolumeUnit {
  const char* label;
  double cubic_feet;
};
VolumeUnit volume_unit_of_flow(std::string_view flow_unit);

}  // namespace nv::shell
