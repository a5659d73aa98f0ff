// The grip drag start: a plain left click on a grip of the item last
// highlighted (its label, symbol or ends, vertices, tap) runs the move
// command for that grip with the item already chosen.
#pragma once

#include <cstdint>

namespace nv::editor {

// 1 when the click hit a grip and its command ran, 0 otherwise.
int16_t Start_Grip_Drag(int16_t view, double click_x, double click_y);
// The grip tolerance of the view in model units.
double Grip_Tolerance(int16_t view);

}  // namespace nv::editor
