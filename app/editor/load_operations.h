// Whole-model load operations: customer and node loads multiplied, the
// active customers' loads prorated to a total, customers reassigned to the
// link under their tap with the links' customer counts, the counts
// refreshed, and customers with impossible places purged.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "editwin/editor_seams.h"

namespace nv::editor {

void CMD_Multiply_Cust_Q();
void CMD_Multiply_Node_Q();
void CMD_Prorate_Cust_Q();
void CMD_Prorate_Values();
void CMD_Reassign_Pno();
void CMD_Update_Customer_Count();
void CMD_Purge_C();

// The editor's status box (the first status panel), as commands report
// their progress in it.
void set_status_box(const std::string& text);

void bind_load_methods(std::map<std::string, std::function<void(MethodCall&)>>& m);

}  // namespace nv::editor
