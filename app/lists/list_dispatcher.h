// Make_List: the dispatcher through which most windows fill a list from a
// key. It forwards the file, unit and item keys to their builders, builds
// the small settings, query, title-block and editor vocabularies itself and
// hands every other key to the enumerations. Also the two look-ups through
// the hidden work list.
#pragma once

#include <cstdint>
#include <string>

#include "lists/list_control.h"

namespace nv::lists {

void Make_List(ListControl& control, const std::string& key, int16_t clear);
// The unit set ("PUS") whose entries Make_List offers for the key, read
// as the unit table reads them; empty for a list of no unit.
std::string Make_List_Unit_Set(const std::string& key);

// The hidden work list the look-ups fill (never shown).
ListControl& work_list();
std::string List_Text_For_Code(int16_t filled, const std::string& key, int16_t code);
int16_t List_Code_For_Text(int16_t filled, const std::string& key, const std::string& text);

}  // namespace nv::lists
