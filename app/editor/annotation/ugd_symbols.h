// The user graphic symbol commands: add, copy and match.
#pragma once

namespace nv::editor {

void CMD_Add_UGD_Symbol();
void CMD_Copy_UGD_Symbol();
void CMD_Match_UGD_Symbol();

}  // namespace nv::editor
