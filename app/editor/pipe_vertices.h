// Polyline pipe vertices: adding, moving, deleting, straightening a range
// and opening one in the data panel, and the two vertex deletions the
// commands share. A run is never edited in place: the new run is written
// at the end of the vertex array, the old records die (owner 0) and the
// pipe is pointed at the new run.
#pragma once

#include <cstdint>
#include <vector>

namespace nv::editor {

// 0 done; -1 no pipe has the vertex's owner; -2 the vertex is not the
// pipe's. A negative new-step flag journals nothing.
int32_t Delete_Pipe_Vertex(int32_t& pipe, int32_t& vertex, int16_t update_length, int16_t& new_step);
int16_t Delete_Pipe_Vertices(int32_t& pipe, const std::vector<int32_t>& list, int32_t count,
                             int16_t update_length, int16_t& new_step);

// A facility (a regulator, valve or the like) is drawn from node to node and
// takes no vertex.
inline constexpr const char* kFacilityTakesNoVertex =
    "The Selected Link Is A Facility - A Facility Takes No Vertex - Try Again...";
// Takes out the vertices a model's files give facilities (the run stays
// with its link, which is drawn straight); the count taken out. An import
// that made facilities of links with shapes journals the drop in its own
// step (new_step 0 adds to the step open).
int32_t Drop_Facility_Vertices();
int32_t Drop_Facility_Vertices(int16_t& new_step);
// The one rule for a link made a facility, on every road that sets its
// type: its vertices are dropped, journaled in new_step (none when it is
// negative), and it is drawn straight; the count dropped.
int32_t Drop_Link_Vertices_If_Facility(int32_t link, int16_t& new_step);
// Tells the user how many vertices a change of type dropped (nothing for 0).
void Say_Facility_Vertices_Dropped(int32_t count);

void CMD_Add_Vtx();
void CMD_Move_Vtx(int32_t& pipe, int32_t& vertex);
void CMD_Del_Vtx();
void CMD_Straighten_Pipe();
void CMD_Edit_Vtx(int16_t select, int32_t& vertex);

}  // namespace nv::editor
