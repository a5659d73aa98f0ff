// The drawing and editing commands of the editor bound into its command
// methods: links, arcs and polylines, customers, vertices, undo and redo,
// and the view commands they lean on.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "editwin/editor_seams.h"

namespace nv::editor {

void bind_drawing_methods(std::map<std::string, std::function<void(MethodCall&)>>& methods);

// The new-step flag of the command now running, handed to the nodes that
// the node-location pick makes (1 when no command set one).
int16_t*& active_new_step();

}  // namespace nv::editor
