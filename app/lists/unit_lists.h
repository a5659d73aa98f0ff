// The unit names of one quantity: the program's unit vocabulary, which the
// model stores as its unit settings and the unit factors recognise.
#pragma once

#include <cstdint>
#include <string>

#include "lists/list_control.h"

namespace nv::lists {

void Make_Unit_List(ListControl& combo, const std::string& key, int16_t clear);
// The unit-set key ("PUS") of a list of units by any of its keys
// ("PRESSURE", "PUS_FAC"), for reading its entries as the unit table does;
// empty for a list of no unit.
std::string Unit_List_Set(const std::string& key);

}  // namespace nv::lists
