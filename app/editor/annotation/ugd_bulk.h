// Commands on many user graphics at once: delete all, copy all from
// another model, set the size of every symbol or the pattern spacing of
// every line, the default symbol size, and the multiple-item edits.
#pragma once

#include <cstdint>

namespace nv::editor {

void CMD_Del_All_Ugd();
void CMD_Copy_UGD_From_Model();
// setting: -1 asks, 0 sets a value, 9 scales; type 0 symbols, 1 lines.
void CMD_Set_User_Graphics(int16_t setting, int16_t type);
void Set_Default_UGD_Symbol_Size();
void CMD_Edit_Multi_UGD_Symbol();
void CMD_Edit_Multi_UGD_Line();
void CMD_Edit_Multi_UGD_Image();

}  // namespace nv::editor
