// Deleting, moving (a line by one end) and editing one user graphic of a
// type: 0 symbol, 1 line, 5 image.
#pragma once

#include <cstdint>

namespace nv::editor {

void CMD_Del_UGD(int16_t type);
// skip_base: a drag started on the highlighted graphic; its press is the
// base point (or picks the line end) and only the new location is asked.
void CMD_Move_UGD(int16_t skip_base, int16_t type);
// With a record, `type_or_kind` is its Edit_Item_Kind and it is shown at
// once; without, a graphic of that type is picked.
void CMD_Edit_UGD(int16_t type_or_kind, int16_t flag, int32_t record);

}  // namespace nv::editor
