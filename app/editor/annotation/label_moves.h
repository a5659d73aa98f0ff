// Moving, turning and resetting the labels of nodes, pipes and customers,
// one at a time or in a run of picks, from the router or a grip drag.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "editwin/editor_seams.h"

namespace nv::editor {

// keep skips the base-point and rotation questions (a drag); repeat picks
// in a run ended by a right click; a grip of two non-zero coordinates is
// the base point (and, for nodes and customers, the reference point).
void CMD_Move_Node_Text(int16_t& keep, int16_t& repeat, double& grip_x, double& grip_y);
void CMD_Move_Pipe_Text(int16_t& keep, int16_t& repeat, double& grip_x, double& grip_y);
void CMD_Move_Cust_Text(int16_t& keep, int16_t& repeat, double& grip_x, double& grip_y);
void CMD_Move_Node_Text_Multi();
void CMD_Move_Pipe_Text_Multi();

void bind_label_methods(std::map<std::string, std::function<void(MethodCall&)>>& m);

}  // namespace nv::editor
