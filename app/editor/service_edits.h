// Service lines, taps and customers: adding, moving and deleting the
// vertices of a polyline service line, moving a tap along its main or onto
// another one, moving customers with or without their tap, reassigning
// customers to another main and clearing their taps.
#pragma once

#include <cstdint>

namespace nv::editor {

void CMD_Add_Service_Vtx(int16_t& style);
// A vertex at (x, y, z) inserted before old vertex `leg` of the customer's
// service line (after the last for a leg past it), the line rewritten at
// the end of the vertex store and journaled; old vertex `changed` takes
// changed_kind, or is left out when that is negative. A line without
// vertices becomes a polyline through the new one. The new vertex's index.
int32_t Insert_Service_Vertex(int32_t cust, int16_t leg, double x, double y, float z, int32_t changed,
                              int16_t changed_kind, int16_t& new_step);
void CMD_Move_Service_Vtx(int32_t& cust, int32_t& vertex);
void CMD_Del_Service_Vtx();
void CMD_Move_Tap(int32_t& cust, int16_t& main_change);
void CMD_Move_Cust(int32_t& cust);
void CMD_Move_Cust_Reassign();
void CMD_Reassign_Cust();
void Reassign_Selected_Cust(int32_t& report);
void CMD_Unassign_Cust();
// The trunk's branch-tap vertices made ordinary ones, journaled.
void release_branch_vertex(int32_t trunk, int16_t& new_step);

}  // namespace nv::editor
