// Cutting a segment to a box in double precision, so that a line towards a
// far point keeps its direction. Shared by the drawing engine and the
// device context.
#pragma once

namespace nv::platform {

// Liang-Barsky: moves the ends onto the box; false when none of the segment
// lies in it (an end on an edge is inside).
bool clip_segment(double& x1, double& y1, double& x2, double& y2, double left, double top, double right,
                  double bottom);

}  // namespace nv::platform
