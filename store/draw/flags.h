// Flag markers: the staff with its pennant, the item's symbol cut out of the
// pennant, the crossed flag, the slash, and where on a link its flag stands.
// Points are already projected into the view plane; the glyphs go through
// the plan transform into DrawDC.
#pragma once

#include <cstdint>

namespace nv::store {

int32_t DrawFlagSymbol(int16_t pen_width, int32_t colour, float size, int16_t style, double x, double y);
int32_t DrawCrossedFlag(float size, double x, double y);
int32_t DrawFlagSlash(int32_t pen_width, int32_t colour, int32_t pen_style, float size, double x, double y);
int32_t DrawPipeFlag(int32_t vertex, int32_t pipe, float size, double* out_x, double* out_y, int16_t kind,
                     int32_t pen_style, int32_t pen_width, int32_t colour);

// The glyphs' size: the given one, or a tenth of the view's larger side.
double flag_size(float size);

// A link's end node or vertex, projected as the passes project them.
bool projected_node(int32_t node, double& x, double& y, float& z);
bool projected_vertex(int32_t vertex, double& x, double& y, float& z);

}  // namespace nv::store
