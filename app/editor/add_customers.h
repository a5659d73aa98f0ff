// Placing customers on their supply mains: one at a time or in runs, the
// main picked or found, with or without a picked tap; a customer from the
// customer table placed; a link ID pasted from the clipboard; customers on
// no main; copies of a customer on its main.
#pragma once

#include <cstdint>
#include <string>

namespace nv::editor {

void CMD_Add_Cust(int16_t& GET_MAIN_OK, int16_t ASK_OK, int32_t RNO, int16_t UNDO_OK, int16_t& UNDO_CLEAR,
                  int16_t TAP_OK, int16_t MULTI_OK);
void CMD_Add_Multi_C(int16_t GET_MAIN_OK);
void CMD_Add_Multi_C_Auto();
void CMD_Paste_CID(int16_t STYLE);
void CMD_Add_Dup_Cust(int16_t DUP_COUNT, int16_t DUP_ID);
void CMD_Add_Unassigned_Cust();

// The clipboard's text as a link ID: cut at its first NUL and line end,
// right-trimmed, at most the field's 40 characters.
std::string clipboard_link_id();

}  // namespace nv::editor
