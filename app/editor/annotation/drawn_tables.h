// Tables drawn into the model as a group of user texts in a frame of table
// lines: a blank text table and the legend of the model's symbol styles.
#pragma once

#include <cstdint>

namespace nv::editor {

// The largest number of cell texts one drawn table may hold.
inline constexpr int64_t kMaxTableCells = 100000;

void CMD_Add_Table_Text(int16_t redraw);
void CMD_Add_Table_Sym(int16_t redraw);

}  // namespace nv::editor
