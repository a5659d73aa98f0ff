// Highlighting: the flag the store keeps per item, set and cleared here and
// drawn at once over the current picture (the item alone or its kind), the
// item highlighted last (the grip drag reads it), and a background layer's
// flash.
#pragma once

#include <cstdint>
#include <functional>

namespace nv::editor {

struct HilitState {
  // The pause between a flash's on and off (ms); tests put a recorder here.
  std::function<void(int ms)> Flash_Pause;
};
HilitState& hilit_state();
void reset_hilit_state();
// The item last highlighted; kind -1 when none.
int16_t& Last_Hilit_Kind();
int32_t& Last_Hilit_Item();

void Hilit_Item(int16_t kind, int32_t& item, int16_t redraw, int16_t on);
void Hilit_Node_On(int32_t& node, int16_t redraw);
void Hilit_Node_Off(int32_t& node, int16_t redraw);
void Hilit_Cust_On(int32_t& cust, int16_t redraw);
void Hilit_Cust_Off(int32_t& cust, int16_t redraw);
void Hilit_Gtx_On(int32_t& text, int16_t redraw);
void Hilit_Gtx_Off(int32_t& text, int16_t redraw);
void Hilit_Ugd_On(int32_t& graphic, int16_t redraw);
void Hilit_Ugd_Off(int32_t& graphic, int16_t redraw);
void Hilit_Ugd_Group_On(int32_t& graphic, int16_t redraw);
void Hilit_Ugd_Group_Off(int32_t& graphic, int16_t redraw);
void Hilit_Vtx_On(int32_t& vertex, int16_t redraw);
void Hilit_Vtx_Off(int32_t& vertex, int16_t redraw);
void Hilit_Pipe_On(int32_t pipe, int16_t redraw, int16_t with_customers, int16_t on);
void Hilit_Pipe_Off(int32_t pipe, int16_t redraw);
void Hilit_Image(int32_t layer, int16_t mode, int16_t& redraw);

}  // namespace nv::editor
