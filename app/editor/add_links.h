// Drawing the network link by link: one link of any kind between two node
// locations (picked, typed, snapped or tapped into a pipe), with the data
// prompts of its kind and the settings of its end nodes; and the repeating
// form for plain pipes.
#pragma once

#include <cstdint>
#include <string>

namespace nv::editor {

void CMD_Add_Pipe(int16_t& kind, int16_t& new_step);
void CMD_Add_Multi_2Pt();

// What a link-adding run keeps of each end.
struct LinkEnd {
  int32_t node = 0;
  int16_t created = 1;
  int32_t tap_pipe = 0;
  int16_t tap = 0;
  double x = 0, y = 0;
  float z = 0;
};
// One end picked: false when cancelled (a node the pick made is
// discarded). first: the From point (it anchors the band).
bool pick_link_end(const std::string& prompt, const std::string& default_text, int16_t band, bool first,
                   LinkEnd& end);
// The taps of both ends into the pipes they were placed on.
void tap_link_ends(LinkEnd& from, LinkEnd& to, int16_t& new_step);
// The data-entry pause of a new link; false when it was cancelled.
bool new_link_data_entry(int32_t link, bool draw_line = false);
// The existing end nodes kept before a link joins them.
void journal_existing_ends(const LinkEnd& from, const LinkEnd& to, int16_t& new_step);
// A straight segment drawn on the current view in the pipe colour and
// width of the view (through the isometric mapping in the 3D view).
void draw_temp_segment(double x1, double y1, float z1, double x2, double y2, float z2,
                       int16_t colour_setting = 2);
// The From prompt's default: the last end point while it is offered.
std::string last_end_default();
// The status line names the link a drawing command made, by its kind and
// end nodes, as a deletion names the one it took.
void say_link_added(int32_t link);

}  // namespace nv::editor
