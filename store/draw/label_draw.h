// The label drawers of the node, pipe and customer passes: the lines of
// SetTextN/P/C written at the placement of CalcTextNXY/PXY/CXY, the leader
// to a moved label and the highlight box.
#pragma once

#include <cstdint>

#include "platform/dc.h"

namespace nv::store {

void DrawNodeLabel(int32_t node, nv::platform::LogFont* font, float size, int16_t labels,
                   nv::platform::DcObject leader_pen, int16_t box_erased);
void DrawPipeLabel(nv::platform::DcObject leader_pen, int32_t pipe, int16_t pen_width,
                   nv::platform::LogFont* font, int32_t label_vertex, int16_t labels, int16_t highlight_pass);
void DrawCustLabel(int32_t cust, nv::platform::LogFont* font, float size, nv::platform::DcObject leader_pen,
                   int16_t box_erased);

// Half the plan length of the piece of a pipe its default label stands
// beside (LabelVertex as CalcTextPXY takes it).
float pipe_label_half_piece(int32_t pipe, int32_t label_vertex);

// Selects the label font at the escapement, made once per pass and
// escapement; false when it cannot be made.
bool remake_label_font(nv::platform::LogFont* font, int32_t escapement);
// The pass's end: the context's own font selected back, and the label
// fonts deleted.
void release_label_fonts();

}  // namespace nv::store
