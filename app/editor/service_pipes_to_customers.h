// Pipes drawn as service lines (a facility type of their own, often from a
// drawing or GIS import) turned into customers: the end that touches a
// main becomes the tap and the other end the customer. One command keeps
// the pipes; the other matches an existing customer at the far end or adds
// one, carries a polyline's bends over as the service line and deletes the
// pipe (on a facility type, or on the selected pipes).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "editwin/editor_seams.h"

namespace nv::editor {

void CMD_Convert_Service_Lines();
// MATCH_OK 0: the pipes of a facility type asked for; 1: the selected pipes.
void CMD_Convert_Service_Lines_2(int16_t& MATCH_OK);

void bind_service_pipe_methods(std::map<std::string, std::function<void(MethodCall&)>>& methods);

}  // namespace nv::editor
