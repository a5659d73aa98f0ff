// Removing user text: one picked text (a leader text with its whole
// group), every text at an invalid place, and all texts of the model.
#pragma once

#include <cstdint>

namespace nv::editor {

// rno a record (the user-text table's row), or 0 to pick the text.
void CMD_Del_Gtx(int32_t rno);
void CMD_Purge_Gtx();
void CMD_Del_All_Gtx();

}  // namespace nv::editor
