// Arc pipes and polyline pipes: turning a click or a typed entry into an
// arc, drawing and reshaping arcs, drawing polylines point by point, and
// converting arcs into polylines for one pipe or the whole model.
#pragma once

#include <cstdint>
#include <string>

namespace nv::editor {

// 0 accepted; -1 refused (with its message) and to be asked again.
int16_t Parse_Arc_Adjustment(double from_x, double from_y, float from_z, double to_x, double to_y, float to_z,
                             float& z, float& radius, float& angle, int16_t& side, const std::string& text);
void CMD_Add_Arc_Pipe();
// A pipe drawn as an arc (graphic line style 1 or 2).
bool is_arc_pipe(int32_t pipe);
// The model holds an arc pipe, or the prompt line says it has none: the
// commands on one arc ask it before their pick.
bool arc_pipe_or_say();
void CMD_Adjust_Arc(int32_t& pipe);

void CMD_Add_Poly_Pipe(int16_t& new_step, int16_t& repaint);
void CMD_Add_Multi_Poly();
void Convert_Arc_To_Polyline(int32_t& pipe, int16_t& new_step);
void CMD_ArcToPoly();
void CMD_ArcsToPolys(int16_t& show);

// A new link journaled as added, with the vertices it was given.
void journal_new_link(int32_t link, int16_t& new_step);

}  // namespace nv::editor
