// The names of the support files of one kind found in the program's
// folders, or of the entries of a property table the store holds.
#pragma once

#include <cstdint>
#include <string>

#include "lists/list_control.h"

namespace nv::lists {

void Make_File_List(ListControl& combo, const std::string& key, int16_t clear);

// The file name less its last four characters (a dot and three letters).
std::string without_extension(const std::string& name);
// Each listed name (whole or less its extension) appended in listing order.
void add_file_names(ListControl& c, const std::string& folder, const std::string& pattern, bool whole,
                    const std::string& lead = "");

}  // namespace nv::lists
