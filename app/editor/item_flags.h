// The flag commands: setting and clearing the find, item, error and
// intersection flags of nodes, pipes and customers by pick, by query and
// by kind; the unassigned-customer check; unbroken intersections and pipe
// crossings.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "editwin/editor_seams.h"

namespace nv::editor {

void CMD_Flag_Node(int16_t value);
void CMD_Flag_Pipe(int16_t value);
void CMD_Flag_Cust(int16_t value);
void CMD_Clear_Cust_Flag();
void CMD_Flag_Node_Item();
void CMD_Flag_Cust_Item();
void CMD_Flag_Pipe_Item();
void CMD_Clear_Node_Item_Flags();
void CMD_Clear_Cust_Item_Flags();
void CMD_Clear_Pipe_Item_Flags();
// Scope 1 customers, 2 nodes, 3 pipes, 4 all three: the error flags of the
// scope cleared as one undo step. The command says how many; the values
// alone (the count cleared) serve a command that clears them as a step.
int32_t Clear_Error_Flag_Values(int16_t scope);
void CMD_Clear_Error_Flags(int16_t& scope);
// Record 0 clears every record of the kind, another that record alone.
void CMD_Clear_Node_Flags(int32_t record);
void CMD_Clear_Pipe_Flags(int32_t record);
void CMD_Clear_Cust_Flags(int32_t record);
void CMD_Clear_Gtx_Flags();
void CMD_Clear_All_Flags();
void CMD_Flag_BadPID();
// A reset of 0 asks about the allow option; Yes sets it to 1.
void CMD_Clear_Intersect_Flags(int16_t& reset);
void CMD_Flag_Intersections(int16_t selected_only);
void CMD_Flag_Crossings(int16_t selected_only);
void CMD_Del_Crossings();

void bind_flag_methods(std::map<std::string, std::function<void(MethodCall&)>>& m);

}  // namespace nv::editor
