// Valve nodes: removing one or all of them (joining the two pipes at each
// where that is possible), setting and unsetting one; taking a pipe's
// fittings off.
#pragma once

#include <cstdint>

namespace nv::editor {

void CMD_Del_Valve_Node();
void CMD_Del_Valve_Nodes();
void CMD_Set_Valve_Node(int16_t& mode);
void CMD_Remove_Fittings();

}  // namespace nv::editor
