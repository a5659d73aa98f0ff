// The fields of an item kind's linked attribute table, appended after the
// model's own fields wherever a field is picked.
#pragma once

#include <cstdint>

#include "lists/list_control.h"

namespace nv::lists {

// Kinds: 0 customer (codes 1000 + field), 1 pipe (2000 +), 2 node (3000 +).
void Make_Attribute_Field_List(ListControl& combo, int16_t kind, int16_t prefix, int16_t external);

}  // namespace nv::lists
