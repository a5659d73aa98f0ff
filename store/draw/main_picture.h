// The main picture's passes, called through one table so that a test can
// watch their order and what each is handed.
#pragma once

#include <cstdint>

#include "platform/dc.h"

namespace nv::store {

// DrawPict skips a null entry. A non-zero return from any of the first four ends the picture,
// while the result of graphics is ignored. The pipe, node and customer passes get the low 16 bits
// of highlight_pass, the other two the full value. Argument order differs between the entries, so
// check each signature when adding a value.
struct PictPasses {
  int16_t (*pipes)(int32_t first, int32_t last, int16_t highlight_pass, int16_t* refresh_colors,
                   int16_t print_black, int16_t dpi_y, nv::platform::COLORREF background, float view_width,
                   float print_scale, float line_scale, int16_t pen_width, nv::platform::DcObject leader_pen,
                   int16_t node_mode, int16_t overview);
  int16_t (*nodes)(nv::platform::DcObject leader_pen, int32_t first, int32_t last, int16_t highlight_pass,
                   int16_t* refresh_colors, int16_t print_black, int16_t dpi_y, nv::platform::COLORREF background,
                   float print_scale, int16_t pen_width, int16_t node_mode);
  int16_t (*custs)(int32_t first, int32_t last, int16_t highlight_pass, int16_t* refresh_colors,
                   int16_t print_black, int16_t dpi_y, int16_t mean_dpi, nv::platform::COLORREF background,
                   int16_t pen_width, nv::platform::DcObject leader_pen, int16_t cust_mode);
  int16_t (*texts)(int32_t first, int32_t last, int16_t print_black, nv::platform::COLORREF background,
                   int32_t highlight_pass);
  int16_t (*graphics)(int32_t first, int32_t last, int32_t highlight_pass, int16_t print_black,
                      nv::platform::COLORREF background, float line_scale, int16_t n);
};

// Returns the one shared table by reference, so a replaced entry stays in force for later pictures
// until reset_pict_passes restores the defaults.
PictPasses& pict_passes();
void reset_pict_passes();

}  // namespace nv::store
