// Copying and moving the pipes of the selection set by one offset, with
// their end nodes, vertices, fitting rows, attribute records and customers;
// the editor's one-pipe copy and move commands and the multiple edit of a
// pipe selection, which runs the action its dialog hands back.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "editwin/editor_seams.h"

namespace nv::editor {

// interactive != 0: the offset is picked (base node, new location) and
// written back; report != 0: the counts are shown at the end.
void Copy_Pipe_Selection(int16_t& interactive, int16_t& report, double& dX, double& dY, float& dZ,
                         int32_t& group_id, int16_t& new_step);
void Move_Pipe_Selection(int16_t& interactive, int16_t& report, double& dX, double& dY, float& dZ,
                         int16_t& new_step);

void CMD_Move_Pipe();
void CMD_Copy_Pipe();
void CMD_Edit_Multi_Pipe();

// Binds the pipe selection, offset, facility and manifold commands into
// the editor's command methods.
void bind_pipe_selection_methods(std::map<std::string, std::function<void(MethodCall&)>>& methods);

}  // namespace nv::editor
