// The unit names of one quantity: the program's unit vocabulary, which the
// model stores as its unit settings and the unit factors recognise.
#pragma once

#include <cstdint>
#include <string>

#include "lists/list_control.h"

namespace nv::lists {

void Make_Unit_List(ListControl& combo, const std::string& key, int16_t clear);

}  // namespace nv::lists
