// A copy of one pipe beside it: at a distance to the clicked side in the
// plan views, by typed X, Y and Z offsets in the 3D view.
#pragma once

#include <cstdint>
#include <string>

namespace nv::editor {

struct OffsetCopyState {
  float Last_Offset_Distance = 0;
  std::string Last_Offset_X_Text, Last_Offset_Y_Text, Last_Offset_Z_Text;
};
OffsetCopyState& offset_copy_state();
void reset_offset_copy_state();

// On entry X and Y hold the picked point; on return the offset that puts
// the copy at the distance on that side of the pipe (of its nearest
// segment for a polyline, along the radius through its midpoint for an
// arc). 0; -1 when the pipe's drawing type has no offset, X and Y then 0.
int16_t Calc_Pipe_Offset(int32_t pipe, float distance, double& X, double& Y);
void CMD_Offset_Pipe();

}  // namespace nv::editor
