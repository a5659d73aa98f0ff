// The relation box of the query-style dialogs: the relations a field
// allows, with the class's last relation selected again.
#pragma once

#include <cstdint>

#include "lists/list_control.h"

namespace nv::editor {

// The relation list key of a field: "SEARCH_OP_STR", "_NUM", "_BOL" or
// "_EQ"; empty where the field has no relation list of its own.
const char* Relation_List_Key(int16_t field);
void Fill_Operator_List(int16_t field, nv::lists::ListControl& box);

}  // namespace nv::editor
