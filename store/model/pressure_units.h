// Whether a node's pressure is given absolute: its unit says so ("PSIA" in
// any case; its factor is 1, as "PSIG"'s is, so the factor cannot tell).
// The store, the solver and the program read it alike: no atmosphere is
// added to an absolute pressure, and none is needed for it.
#pragma once

#include <string>
#include <string_view>

namespace nv::store {

// The unit text as a record or a file holds it: up to a NUL or a line end,
// trailing spaces left out.
inline bool absolute_pressure_unit(std::string_view unit) {
  if (auto p = unit.find_first_of(std::string_view("\0\r\n", 3)); p != std::string_view::npos)
    unit = unit.substr(0, p);
  while (!unit.empty() && unit.back() == ' ') unit.remove_suffix(1);
  constexpr std::string_view kAbsolute = "PSIA";
  if (unit.size() != kAbsolute.size()) return false;
  for (size_t i = 0; i < unit.size(); ++i) {
    const char c = unit[i] >= 'a' && unit[i] <= 'z' ? char(unit[i] - 'a' + 'A') : unit[i];
    if (c != kAbsolute[i]) return false;
  }
  return true;
}

// The atmosphere to add to a node's pressure to make it absolute: none for
// a pressure given absolute.
inline double atmosphere_to_add(std::string_view pressure_unit, double patm) {
  return absolute_pressure_unit(pressure_unit) ? 0.0 : patm;
}

// A node's atmosphere (field 316) is held in the base conditions' pressure
// unit, header item 1, the unit the base pressure is given in: no sizing or
// solve setting changes it, and a road that changes it converts the stored
// atmospheres. The store, the solver and the program read and write it by
// this item alike. A factor that is no size (a blank or unknown name, the
// facility table's -1) counts 1: the atmosphere is then in psi.
inline constexpr int kAtmosphereUnitItem = 1;
inline double atmosphere_unit_factor(double factor_of_item) {
  return factor_of_item > 0 && factor_of_item < 1e30 ? factor_of_item : 1.0;
}

// The names of a unit by the kind of value it labels. A difference of two
// pressures (a drop, a stress) is of neither kind: "PSIA" and "PSIG" read
// "PSI". A gauge pressure (an average beside a drop, a MAOP): "PSI" and
// "PSIA" read "PSIG"; any other unit is gauge by its name already. The
// letters keep the case the unit is written in.
inline std::string difference_unit_name(std::string_view unit) {
  std::string name(unit);
  std::string upper = name;
  for (char& c : upper) c = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
  if (upper == "PSIG" || upper == "PSIA") name.pop_back();
  return name;
}
// An absolute pressure (a base pressure, an atmosphere): "PSI" and "PSIG"
// read "PSIA"; any other unit is named as it stands.
inline std::string absolute_unit_name(std::string_view unit) {
  std::string name = difference_unit_name(unit);
  if (name.size() == 3 && (name[0] | 0x20) == 'p' && (name[1] | 0x20) == 's' && (name[2] | 0x20) == 'i')
    name += name[2] == 'i' ? 'a' : 'A';
  return name;
}
inline std::string gauge_unit_name(std::string_view unit) {
  std::string name = difference_unit_name(unit);
  if (name.size() == 3 && (name[0] | 0x20) == 'p' && (name[1] | 0x20) == 's' && (name[2] | 0x20) == 'i')
    name += name[2] == 'i' ? 'g' : 'G';
  return name;
}

}  // namespace nv::store
