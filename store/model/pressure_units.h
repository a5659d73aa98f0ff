// Whether a node's pressure is given absolute: its unit says so ("PSIA" in
// any case; its factor is 1, as "PSIG"'s is, so the factor cannot tell).
// The store, the solver and the program read it alike: no atmosphere is
// added to an absolute pressure, and none is needed for it.
#pragma once

#include <string>
#include <string_view>

#include "store/model/unit_table.h"

namespace nv::store {

// The unit text as a record or a file holds it, read as the one unit
// table reads every name (store/model/unit_table: blanks and tabs at either
// end and anything past a NUL or a line end left out, any case).
inline bool absolute_pressure_unit(std::string_view unit) { return nv::units::unit_key(unit) == "PSIA"; }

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
namespace detail {
// The name as it stands, trimmed as the table trims it, its case kept.
inline std::string unit_text(std::string_view unit) {
  if (auto p = unit.find_first_of(std::string_view("\0\r\n", 3)); p != std::string_view::npos)
    unit = unit.substr(0, p);
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!unit.empty() && blank(unit.front())) unit.remove_prefix(1);
  while (!unit.empty() && blank(unit.back())) unit.remove_suffix(1);
  return std::string(unit);
}
}  // namespace detail
inline std::string difference_unit_name(std::string_view unit) {
  std::string name = detail::unit_text(unit);
  const std::string key = nv::units::unit_key(unit);
  if (key == "PSIG" || key == "PSIA") name.pop_back();
  return name;
}
// An absolute pressure (a base pressure, an atmosphere): "PSI" and "PSIG"
// read "PSIA"; any other unit is named as it stands.
inline std::string absolute_unit_name(std::string_view unit) {
  std::string name = difference_unit_name(unit);
  if (nv::units::unit_key(name) == "PSI") name += name[2] == 'i' ? 'a' : 'A';
  return name;
}
inline std::string gauge_unit_name(std::string_view unit) {
  std::string name = difference_unit_name(unit);
  if (nv::units::unit_key(name) == "PSI") name += name[2] == 'i' ? 'g' : 'G';
  return name;
}

}  // namespace nv::store
