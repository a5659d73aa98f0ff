// User graphic lines and leaders: entering one, and moving, copying and
// matching whole lines.
#pragma once

#include <cstdint>

namespace nv::editor {

// Leader flag 1 draws a leader (style 10, arrowhead at the first point).
// The new segments are journalled with `new_step`, so a caller can keep
// them in its own undo step. Dialog_Result 0 when a line was stored.
void CMD_Add_UGD_Line(int16_t leader, int16_t& new_step, float default_arrow);
void CMD_Move_UGD_Line();
void CMD_Copy_UGD_Line();
void CMD_Match_UGD_Line();

}  // namespace nv::editor
