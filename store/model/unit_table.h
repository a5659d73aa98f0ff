// The one reading of a unit name: one table of whole spellings and their
// sizes, compiled into the store, the solver and the program, so that a
// header, a record or an imported file means one size to every reader.
// A name is read trimmed (blanks and tabs at either end; a NUL or a line
// end closes it) and in any case; a name the table does not know has no
// size, and every reader then takes 1 (the set's base unit), so that the
// place it enters names it (`unknown_header_units`).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nv::units {

enum class UnitSet : int8_t {
  kNone,  // a key or class no set answers
  kPressure,
  kLength,  // lengths, elevations, depths
  kCoordinate,
  kDiameter,
  kHeatingValue,
  kViscosity,
  kVelocity,
  kEfficiency,
  kVolume,
  kWeight,
  kTime,
  kFlow,
  kEnergy,
  kFuel,
  kTemperature,  // the size is the scale code: 0 F, 1 C, 2 K, 3 R
  kPower,        // every name is the base (horsepower)
  kHeatRate,     // every name is the base (Btu per hour)
};

// The set of a unit-set key ("PUS", "LUS", "ZUS", "XYUS", "DUS", "HVUS",
// "VUS", "VELUS", "EUS", "VOLUS", "WT", "TIMEUS", "QUS", "ENERGY", "FUEL",
// "TUS", "POWER", "HEATUS") or of a quantity class of the store and the
// solver ("P", "L", "D", "HV", "VIS", "VEL", "E", "EN", "Q", "F", "T").
UnitSet unit_set(std::string_view key);
// The set of one of the program's unit-set keys, compared as given; none
// for a quantity class or any other text.
UnitSet unit_set_of_key(std::string_view key);

// The name as the table compares it: trimmed, cut at a NUL or line end,
// upper-cased.
std::string unit_key(std::string_view name);

// The period a flow unit counts its volume in, as a load's energy is told
// ("Btu/hr", "MJ/d"); a rate given in cfh whatever its name says (the
// monthly ones, counted an hour) is an hour's.
enum class FlowPeriod : int8_t { kNone, kMinute, kHour, kDay };

// One unit, the table's reading of a name: its size in the set's base
// unit, and whether it is a rate of energy (a flow whose size is in Btu per
// hour, divided by the heating value by the reader). Code that decides by a
// unit holds this reading and compares readings, never the name's text:
// " KW", "kw" and "Kilowatts" are one reading.
struct UnitSize {
  double factor;
  bool energy_rate = false;
  const char* names = nullptr;  // the row's spellings: one row, one unit
  // A flow's: the volume unit it counts (a name of the volume set, as a
  // window shows it: "Mcf", "M^3"); none for an energy rate.
  const char* volume = nullptr;
  FlowPeriod period = FlowPeriod::kNone;  // a flow's
  bool joules = false;                    // a heating value counted in joules, not Btu
  // One row of the table: the same unit under any of its spellings.
  friend bool operator==(const UnitSize& a, const UnitSize& b) { return a.names == b.names; }
};

// The size of a named unit, or none for a name the set does not know. A
// flow name the flow set lacks is looked up among the energy units.
std::optional<UnitSize> unit_size(UnitSet set, std::string_view name);
inline bool unit_known(UnitSet set, std::string_view name) { return unit_size(set, name).has_value(); }
// Whether two names read as one unit of the set (false when either is
// unknown); with no set, whether some set reads both as one of its units.
bool same_unit(UnitSet set, std::string_view a, std::string_view b);
// The one spelling a unit is written under, whichever of its names is given
// ("ft", "Feet" and " FEET" are "FT"; "Psi" is "PSIG", "psia" "PSIA"): the
// first name of its row, so that every record of a unit holds one text. A
// name the set does not know, or a blank, comes back as it stands.
std::string written_unit_name(UnitSet set, std::string_view name);
bool same_unit_of_any_set(std::string_view a, std::string_view b);

// The store's and the solver's factor: 1 of `unit_name` in the base unit
// of `unit_class`; for the temperature class its scale code (3, as is, for
// a name not known). An unknown name gives 1, an unknown class 0. `x` (a
// heating value) divides an energy-rate flow unit (0 when it is 0).
double unit_factor(const char* unit_class, const char* unit_name, double x = 0.0);

// The header items that hold a unit name, with their set, and the names of
// them the table does not know (a blank item is no name and is not told).
struct HeaderUnitItem {
  int item;
  UnitSet set;
  const char* caption;
};
const std::vector<HeaderUnitItem>& header_unit_items();
struct UnknownUnit {
  int item;
  std::string caption;  // "The Base Pressure"
  std::string name;     // as the table compares it
  std::string base;     // the unit it is read as: "psi"
};
// The name of a set's base unit, as a message names it.
const char* base_unit_name(UnitSet set);
// `item_text` gives the text of a header item.
template <class ItemText>
std::vector<UnknownUnit> unknown_header_units(ItemText item_text) {
  std::vector<UnknownUnit> out;
  for (const HeaderUnitItem& h : header_unit_items()) {
    const std::string text = item_text(h.item);
    if (!unit_key(text).empty() && !unit_known(h.set, text))
      out.push_back({h.item, h.caption, unit_key(text), base_unit_name(h.set)});
  }
  return out;
}
// "Unknown Unit "BARA" For The Base Pressure (Header Item 1) - It Is Read As
// psi": one line per name, joined by line ends.
std::string unknown_units_text(const std::vector<UnknownUnit>& unknown);

// Degrees Rankine from a temperature on scale 0 F, 1 C, 2 K, any other as is.
float temp_to_rankine(int16_t scale, float t);
// The inverse, for writing results back in the model's scale.
float rankine_to_scale(int16_t scale, float r);
// A temperature moved to an absolute scale by its unit's first letter: "F"
// to Rankine, "K" times 1.8, any other letter as is.
float temp_unit_to_rankine(const char* unit_letter, float t);

}  // namespace nv::units
