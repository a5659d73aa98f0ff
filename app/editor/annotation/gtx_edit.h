// Working on placed user text: showing one in the data panel, moving one
// (with the end of its leader line), copying one to many places and
// giving other texts the style of a base text.
#pragma once

#include <cstdint>

namespace nv::editor {

// select_ok 1 prompts for the text; rno a record, or 0 for the text at
// the last click.
void CMD_Edit_User_Text(int16_t select_ok, int32_t rno);
// skip_base 1: the click that started the drag is the base point.
void CMD_Move_Gtx(int16_t skip_base);
void CMD_Copy_Gtx();
void CMD_Match_Gtx();

}  // namespace nv::editor
