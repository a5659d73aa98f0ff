// Facts at a picked place: a pipe's active state and size, the links at a
// node, and a node named after its distance in miles along a route.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "editwin/editor_seams.h"

namespace nv::editor {

void CMD_Hilit_Pipe();
void CMD_Show_Conn();
// node 0 asks for the start node and gives back the one picked.
void CMD_Calc_MilePost_Number(int32_t& node);

void bind_info_methods(std::map<std::string, std::function<void(MethodCall&)>>& m);

}  // namespace nv::editor
