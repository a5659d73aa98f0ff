// The outline of an item's label that follows the cursor while the label
// is moved: the label measured with the view's font at the size it is
// drawn, its four corners as picture offsets from the grabbed point.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace nv::editor {

// Where the label's anchor lies on its block, relative to the text
// direction.
enum Label_Justification : int16_t {
  kJustLowerLeft = 0,
  kJustUpperLeft = 1,
  kJustTopMiddle = 2,
  kJustCentre = 3,
  kJustLeftMiddle = 4
};

// Writes the corners (x1, y1, ... x4, y4) into `offsets` and returns
// false; codes 2 to 4 come back as 1. True, with nothing written, when
// there is nothing to measure: a world height of 0, a view of no height
// for the sizes that scale with it, or no view to measure on.
bool Calc_Label_Box(int16_t& justification, double anchor_x, double anchor_y, double grab_x, double grab_y,
                    const std::string& longest_line, float angle, float world_height, float size,
                    float line_count, std::array<double, 8>& offsets, int16_t size_unit);

}  // namespace nv::editor
