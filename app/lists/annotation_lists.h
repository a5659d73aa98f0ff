// The user-text and user-graphic fields the multiple-edit and mass-update
// windows offer, each with its store field code.
#pragma once

#include <cstdint>
#include <string>

#include "lists/list_control.h"

namespace nv::lists {

void Make_Annotation_List(ListControl& combo, const std::string& key, int16_t clear);

}  // namespace nv::lists
