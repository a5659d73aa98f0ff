// After a node, a pipe end or a pipe's shape changed: the listed pipes
// follow (arcs keep their bulge as well as they can, lengths recomputed
// when asked) and their customers get new taps on them, their node loads
// moved with a moved end when asked.
#pragma once

#include <cstdint>
#include <vector>

namespace nv::editor {

// The pipes are the pipe list of Band_Points (edit_state().Band_Pipes).
void Adjust_Service_Lines(int16_t& length_answer, double& old_x, double& old_y, int32_t& old_node,
                          int32_t& new_node, int16_t& move_loads, int32_t& far_node, int16_t& journal,
                          int16_t& new_step, int16_t& att_flag);

// The pipe list set to one pipe.
void set_band_pipe(int32_t pipe);

// A link's length along its points, as the view's setting names the rule
// (with their Z where the view uses 3D coordinates, else in plan), in the
// link's own length unit: what every command that changes a link's points
// writes into its length.
double Measured_Link_Length(int32_t link);

}  // namespace nv::editor
