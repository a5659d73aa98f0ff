// The sample lines and symbols of the title block's legend rows, drawn in
// the page's device pixels with the pen the block selected and the white
// brush of the plot.
#pragma once

#include <cstdint>

#include "platform/dc.h"

namespace nv::store {

int32_t DrawLegendLine(int16_t style, float spacing, double x1, double y1, double x2, double y2);
int32_t DrawLegendSymbol(int16_t code, nv::platform::DrawDC* dc, int32_t size, int32_t x, int32_t y,
                         float rotation);

}  // namespace nv::store
