// Repairing connectivity: the ends of several pipes onto one common node,
// loose ends snapped onto nearby nodes, pipes broken at flagged
// intersection nodes, a pipe cut into equal segments, and the selected
// nodes' intersection flags cleared.
#pragma once

#include <cstdint>

namespace nv::editor {

void CMD_Connect_Pipe_Ends();
void CMD_Snap_Pipes();
void CMD_Break_Intersects();
void CMD_Segment_Pipe(int16_t& repeat);
void Clear_Selected_Intersect_Flags();

}  // namespace nv::editor
