// Joining two pipes that meet end to end into one polyline pipe, and
// collapsing a selection's chains through two-pipe nodes.
#pragma once

#include <cstdint>

namespace nv::editor {

void CMD_Join_Pipe(int32_t& first, int32_t& second, int16_t& new_step);
void Join_Pipe_Selection();

}  // namespace nv::editor
