// Tapping a pipe: one pipe split in two at a point by a new or existing
// free node, with its length, geometry, elevation, customers and their
// loads, attribute record and change-log lines shared out. The editor's
// "Tap Pipe" and "Add Valve Node" pick the pipe and the point; other
// commands and the importers pass them and get no prompt.
#pragma once

#include <cstdint>

#include "editwin/editor_seams.h"

namespace nv::editor {

void CMD_Tap_Pipe(int32_t& RNO, int32_t& COMMON_NODE, int16_t& UNDO_CLEAR, int16_t TAP_STYLE, double& TAPX,
                  double& TAPY, float& TAPZ);

// Binds the editing commands into the editor's command methods.
void bind_edit_methods(std::map<std::string, std::function<void(MethodCall&)>>& methods);

}  // namespace nv::editor
