// The solver's access to the one unit table and the temperature scales it
// shares with the store and the program (store/model/unit_table.cpp is
// compiled into each library).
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
