// Pipe creation: the defaults of a new link of a kind (or a copy of the
// last link), a complete link between two nodes with its arc or polyline
// vertices, length, display entry, attribute record and change-log line,
// taking back what an aborted adding command made, and a link's ID text.
#pragma once

#include <cstdint>
#include <string>

namespace nv::editor {

// A link joins two nodes: ends that are one node make none (0 is an end
// still to be joined).
bool Link_Ends_One_Node(int32_t from_node, int32_t to_node);
// The one making of a link record, for the editor's commands and the
// imports alike: the next record of the link array, its display record
// cleared. 0 when the arrays have no room for it, -1 when its two ends are
// one node: nothing is made then.
int32_t New_Link_Record(int32_t from_node, int32_t to_node);

void Init_Pipe_Record(int32_t record, int16_t allow_copy, int16_t kind);
int32_t Add_New_Pipe(int32_t from_node, int32_t to_node, int16_t drawing_type, int16_t kind);
void Discard_New_Items(int16_t from_created, int32_t from_node, int16_t to_created, int32_t to_node,
                       int32_t link);
std::string Get_Pipe_Str(int32_t pipe, int32_t code);
// A pipe's roughness as the solve takes it, in the pipe's diameter unit:
// its size's row's, else its own, else the solver's 0.0007 in.
// (Pipe_Roughness_Inches in the pipe's unit).
double Pipe_Roughness_Solved(int32_t pipe);
// A link's volume at base conditions in the volume unit of the model's pipe
// flow unit, as the pipe table shows it.
double Pipe_Volume_Shown(int32_t pipe);
// A link whose ends were swapped carries its solved flow and pressure drop
// the other way: both change sign, so the map's arrows and the tables keep
// pointing as the gas flows. The caller journals the link first.
void Reverse_Link_Results(int32_t link);
// Makes a link a straight line between its nodes. A straight link owns no
// vertices: its run (a polyline's points, an arc's one vertex) is journaled
// and killed, so that no left-over vertex can be picked, edited or deleted
// as the link's.
void Straighten_Link(int32_t link, int16_t& new_step);

}  // namespace nv::editor
