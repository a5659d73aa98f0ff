// Gas engineering helpers that display, report and design windows share.
#pragma once

#include <cstdint>
#include <string>

namespace nv::shell {

// The compressor property table's record and the fields read of it.
inline constexpr std::size_t kCompressorRecordBytes = 388;

float Load_Energy_Text(float heating_value, const std::string& heating_value_unit, float load,
                       const std::string& load_unit, std::string& unit_text);
float Calc_Gas_Velocity(double flow, float diameter, float pressure1, float pressure2, float temperature);
float Pipe_Velocity(int32_t link, int16_t mode);
int16_t Calc_Compressor_Power(int32_t link, float& power, float& rated_power, std::string& power_units,
                              float& fuel, std::string& fuel_label, float& fuel_consumption,
                              std::string& fuel_units, std::string& mode_text, float& ratio,
                              float& inlet_temperature, float& outlet_temperature);
double Pipe_Volume_Units(int32_t link, const std::string& flow_unit, std::string& volume_label);

// A node's atmosphere is held in the base pressure's unit (header item 1,
// nv::store::kAtmosphereUnitItem), as the solve reads and writes it: that
// unit's factor to psi, 1 for a blank or unknown unit, and a node's
// atmosphere in psi. Every reader of the atmosphere goes by these.
double Atmosphere_Unit_Factor();
double Node_Atmosphere_Psi(int32_t node);
// The atmosphere a node's pressure needs to be absolute, in psi: its
// atmospheric pressure, none for a pressure given in an absolute unit.
double Node_Atmosphere_Added(int32_t node);
// A node's absolute pressure in psi: its pressure in base units and the
// atmosphere it needs.
double Node_Absolute_Pressure(int32_t node);
// A node's gauge pressure in psi: a pressure given absolute less its
// atmosphere. Rows that show two nodes' pressures beside a drop show these.
double Node_Gauge_Pressure(int32_t node);

// The ranges of store/model/value_ranges.h for values as the records hold
// them; every road that sets one refuses a value past its range, as the
// solve and the data check would. A pipe's efficiency in the model's
// efficiency unit (field 11); a pressure in a unit of the given factor; an
// atmosphere in the base pressure's unit (field 316).
bool Efficiency_Value_In_Range(double efficiency);
// ... in a unit of the given factor (a dialog's own unit list).
bool Efficiency_Value_In_Range(double efficiency, double unit_factor);
// A node's gas temperature (field 314) in the named temperature unit.
bool Temperature_Value_In_Range(double temperature, const std::string& unit);
// A value with no narrower range: what its single holds.
bool Single_Value_In_Range(double value);
// A load (a source's negative one among them) in a unit of the given factor
// (cfh per unit; a sign marks the model's default unit, 0 reads as cfh).
bool Load_Value_In_Range(double load, double unit_factor);
// A node's gas property by its field: viscosity (317) and specific heat
// ratio (319) above 0, specific gravity (318) not 0 (its sign marks a
// source's gas), heating value (320) not below 0; each a single. The solve
// refuses a viscosity, gravity or ratio of none ("Bad Gas Property Value").
// Other codes: any single.
bool Gas_Property_Value_In_Range(int32_t code, double value);
// Its words in a refusal: "Viscosity", "Specific Gravity" ...
const char* gas_property_caption(int32_t code);
bool Pressure_Value_In_Range(double pressure, double unit_factor);
bool Atmosphere_Value_In_Range(double atmosphere);
// A pipe's length in a unit of the given factor (feet per unit, field 94),
// as the solve takes it: at least the least length a pipe can have.
bool Length_Value_In_Range(double length, double unit_factor);
// The header's base pressure (item 0) in its unit (item 1) and base
// temperature (item 2) in its unit (item 3), as the solve counts them.
bool Base_Pressure_Value_In_Range(double pressure, const std::string& unit);
bool Base_Temperature_Value_In_Range(double temperature, const std::string& unit);
// A pipe's roughness in its diameter unit (field 38, 0 for the law's
// default) against its bore, under a law with the rough-pipe term.
bool Roughness_Value_In_Range(int32_t link, double roughness);
// Says that a value was refused: "<What> Out Of Range (<text>) - The
// <Item> Keeps Its <What>...".
std::string Out_Of_Range_Text(const std::string& what, const std::string& item, const std::string& text);
void Refuse_Out_Of_Range(const std::string& what, const std::string& item, const std::string& text);
// Whether a text fits text field `code` of the store's records of `kind` (1
// node, 2 link, 3 customer): one longer than the field holds is said, the
// field's width named, and not taken, never cut in silence ("<What> Too
// Long (<text>) - The <Item> Keeps Its <What>: At Most <n> Characters...").
bool Text_Fits_Field(int32_t kind, int32_t code, const std::string& what, const std::string& item,
                     const std::string& text);
// Whether a typed Size/Type Code can be a link's: one of blanks only names
// no row of any property table (a pipe of no bore stops the next solve),
// and one longer than the field holds would be cut. Either is said and not
// taken ("Size/Type Code Missing - The Pipe Keeps Its Size/Type Code...").
// The pipe table and the data panel take a typed code only through here.
bool Size_Code_Taken(const std::string& item, const std::string& text);
std::string Too_Long_Text(const std::string& what, const std::string& item, const std::string& text,
                          int32_t width);

}  // namespace nv::shell
