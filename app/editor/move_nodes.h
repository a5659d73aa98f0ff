// Moving a node with its pipes, moving one end of a pipe onto another
// node or new ground, and swapping a pipe's ends; the service lines of the
// pipes concerned follow.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "editwin/editor_seams.h"

namespace nv::editor {

void CMD_Move_Node(int32_t& node);
void CMD_Move_Pipe_End(int32_t& pipe, int16_t& end);
void CMD_Swap_Pipe_Ends(int16_t& repaint);

// Binds the moving, joining, deleting and repairing commands by name.
void bind_repair_methods(std::map<std::string, std::function<void(MethodCall&)>>& methods);

}  // namespace nv::editor
