// Arc pipes traced in one-degree chords, and the flow arrows of pipes and
// polyline segments: an arrowhead at the downstream end or a chevron in the
// middle. They draw with the pen the pipe pass selected.
#pragma once

#include <cstdint>

namespace nv::store {

int32_t DrawArcPipe(int16_t arc_type, float z1, float z2, int32_t arc_vertex, uint8_t highlighted, double x1,
                    double y1, double x2, double y2);
int32_t DrawFlowArrow(int32_t link, int16_t arc_type, float z1, float z2, double flow, double xa, double ya,
                      double xb, double yb);
int32_t DrawMidFlowArrow(int32_t link, float z1, float z2, double flow, double xa, double ya, double xb,
                         double yb);
// A link of this flow (base units) gets an arrow.
bool flow_has_arrow(double flow);
// How far a middle chevron of that head length reaches either side of its line.
double mid_arrow_reach(double head_length);

}  // namespace nv::store
