// Moving every node of the selection set by one offset, with the pipes at
// each moved node following (ends, customers' taps and service lines, and
// lengths on request); one undo step for the whole move.
#pragma once

#include <cstdint>

namespace nv::editor {

// With ask set the offset is taken from a picked base node and a new
// location and handed back; otherwise the given offset is used and no
// length is recomputed. With report set the counts are shown afterwards.
void Move_Node_Selection(int16_t ask, int16_t report, double& offset_x, double& offset_y, float& offset_z,
                         int16_t& new_step);

}  // namespace nv::editor
