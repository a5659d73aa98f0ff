// The six property tables in memory, as the readers load them.
#pragma once

#include <cstdint>

#include "store/model/records_tables.h"

namespace nv::store {

// Factor of one `unit` in the base unit of its unit set ("PUS", "DUS",
// "LUS", "FUEL", ...).
double unit_factor(const char* unit_set, const char* unit);

// What a fitting row's two method values were multiplied by when the table
// was read, by its fitting type (pressure-drop method).
struct FittingFactors {
  double length;  // 0 when the length is not kept
  double diameter;
};
FittingFactors fitting_factors(int16_t fitting_type, const char* diameter_units, const char* length_units);

}  // namespace nv::store
