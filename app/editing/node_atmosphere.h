// The atmospheric pressure a node takes when it is made without one: the
// value of the model's method (header item 95) at the node's elevation, as
// the solver computes it, in the unit the solver writes it back in.
#pragma once

#include <cstdint>

namespace nv::editor {

// psia at an elevation in feet by the solver's method code; 0 when the
// method computes nothing ("None", "None - Entered").
double method_patm_psia(int16_t method, double elevation_feet);
// Gives node r the model's method's atmospheric pressure when its own is 0
// and the method computes one; true when it was set.
bool Fill_Node_Patm(int32_t r);
// The same for every live node from record `first` to the last.
void Fill_Nodes_Patm(int32_t first);
// Whether a solve would add no atmosphere to node r's gauge pressure: the
// model's method computes none and the node holds none of its own, and its
// pressure unit is not an absolute one.
bool Node_Patm_Missing(int32_t r);

}  // namespace nv::editor
