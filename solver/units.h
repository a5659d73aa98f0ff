// The solver's access to the unit table and temperature scales it shares with
// the store (store/gis/unit_conversion.cpp is compiled into both libraries).
#pragma once

#include <cstdint>
#include <string_view>

#include "store/model/unit_table.h"

namespace nv::solver {

// The shared factor for texts taken from the header or a table record: the
// surrounding blanks of a padded item do not count.
double unit_factor(std::string_view quantity_class, std::string_view unit, double x = 0.0);

using nv::units::rankine_to_scale;
using nv::units::temp_to_rankine;

}  // namespace nv::solver
