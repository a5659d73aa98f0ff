// The item passes of the main picture, in the order the picture runs them:
// links, then nodes, then customers. Each draws one index range of its
// record array into DrawDC with the values the picture derives once per
// call, writes the display marks the next pass reads (PXY.Drawn,
// NXY.Redraw and NXY.Drawn, CXY.Shown), and returns 0 when it finished or
// non-zero when Esc stopped it (its colour flag then stays set).
#pragma once

#include <cstdint>

#include "platform/dc.h"

namespace nv::store {

// The paper's scale of what is drawn at the symbols' size (node and customer
// symbols, flow arrows, vertex markers): the size the plot asks for, but
// never more than the share of the picture the screen gives it, so large
// symbols on paper keep to the picture's scale and do not bury it.
inline float within_picture(float print_scale) { return print_scale < 1 ? print_scale : 1.0f; }

int16_t DrawPipes(int32_t first, int32_t last, int16_t highlight_pass, int16_t* refresh_colors,
                  int16_t print_black, int16_t dpi_y, nv::platform::COLORREF background, float view_width,
                  float print_scale, float line_scale, int16_t pen_width, nv::platform::DcObject leader_pen,
                  int16_t node_mode, int16_t overview);

int16_t DrawNodes(nv::platform::DcObject leader_pen, int32_t first, int32_t last, int16_t highlight_pass,
                  int16_t* refresh_colors, int16_t print_black, int16_t dpi_y,
                  nv::platform::COLORREF background, float print_scale, int16_t pen_width, int16_t node_mode);

int16_t DrawCusts(int32_t first, int32_t last, int16_t highlight_pass, int16_t* refresh_colors,
                  int16_t print_black, int16_t dpi_y, int16_t mean_dpi, nv::platform::COLORREF background,
                  int16_t pen_width, nv::platform::DcObject leader_pen, int16_t cust_mode);

}  // namespace nv::store
