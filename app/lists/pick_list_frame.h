// The control routines every pick list shares: select by caption or code,
// read the selected code, mark entries of a multiple-selection list, and the
// colour entry of a floating colour combo box.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lists/list_control.h"

namespace nv::lists {

void Select_List_Text(ListControl& list, const std::string& text, int16_t keep_none = 0);
// As Select_List_Text, but a name the list lacks (a unit as an older model
// spells it) becomes an entry of its own and is selected, so that showing
// and storing a setting leaves it as it was; a blank name selects the first.
void Select_List_Text_Keep(ListControl& list, const std::string& text);
// Selects the first entry that names the unit of the unit set key under
// any spelling ("FT" is the list's "Feet"); false, the selection left as it
// was, when no entry does.
bool Select_List_Unit(ListControl& list, std::string_view key, const std::string& unit);
// The entry of the unit's own spelling, else as Select_List_Unit; a unit
// no entry names becomes an entry of its own
// (Select_List_Text_Keep), so that taking the offer keeps what the record
// says: a list of a unit never falls back to its first entry for a unit it
// spells another way ("PSIG" is the list's "Psi", not "atm").
void Select_List_Unit_Keep(ListControl& list, std::string_view key, const std::string& unit);
void Select_List_Code(ListControl& list, int16_t code);
int32_t Get_List_Code(const ListControl& list);
void Mark_List_Code(ListControl& list, int32_t code, int16_t mark);
int32_t Pick_Color_From_Combo(ListControl& combo, std::string& text, int32_t& color);

}  // namespace nv::lists
