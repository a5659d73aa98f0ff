// The lists only the property-table window asks for: data sheets per
// element kind, the equation choices of its tables, sizing-group numbers
// and the library files of each kind.
#pragma once

#include <cstdint>
#include <string>

#include "lists/list_control.h"

namespace nv::lists {

void Make_Library_List(ListControl& control, const std::string& key, int16_t clear);

}  // namespace nv::lists
