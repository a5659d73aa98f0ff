// User graphics on the picture: symbols, decorated lines, marked views,
// table lines and placed images.
#pragma once

#include <cstdint>

#include "platform/dc.h"
#include "store/gis/img.h"

namespace nv::store {

int16_t DrawUserGraphics(int32_t first, int32_t last, int32_t highlight_pass, int16_t print_black,
                         nv::platform::COLORREF background, float line_scale, int16_t n);
int32_t DrawDecoratedLine(int16_t style, float spacing, double x1, double y1, double x2, double y2);
void DrawHatchedRect(double x1, double y1, double x2, double y2);

// A graphic's own colour: -3 is its facility type's colour.
nv::platform::COLORREF graphic_color(int32_t line_color, int16_t facility);

// Where a placed bitmap goes: the GIS layer drawer, replaceable by tests.
using BitmapLayerDrawer = int32_t (*)(const Img& layer, int16_t highlight, int16_t unused, int16_t zoom);
BitmapLayerDrawer& bitmap_layer_drawer();

}  // namespace nv::store
