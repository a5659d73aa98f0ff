// The measuring commands: distances along a picked path or one axis, the
// angle of a line, the length of selected pipes, the pressure difference
// of two nodes and the node pressure statistics.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "editwin/editor_seams.h"

namespace nv::editor {

// Mode 0 along the path, 1 X, 2 Y, 3 Z.
void CMD_Measure_Distance(int16_t mode);
void CMD_Measure_Angle();
void CMD_Sum_Pipe_Length();
// 104 squared, 105 linear.
void CMD_Calc_DP(int16_t command);
// The text Calculate Delta P shows for nodes a and b (command 104 squared,
// 105 linear).
std::string Delta_P_Text(int32_t a, int32_t b, int16_t command);
void CMD_Item_Statistics();

void bind_measure_methods(std::map<std::string, std::function<void(MethodCall&)>>& m);

}  // namespace nv::editor
