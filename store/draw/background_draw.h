// Vector background layers (drawings, shapefiles, KML) painted from their
// entity lists, behind the network or placed as a user-graphic image.
#pragma once

#include <cstdint>

#include "store/gis/img.h"

namespace nv::store {

// The four corners (indexed 1 to 4) of one filled SOLID, drawn 1, 2, 4, 3.
void DrawDXFSolid(const double* x, const double* y);

}  // namespace nv::store

extern "C" {
// 0 drawn (or nothing to draw), -1 stopped with Esc.
int32_t DrawDXF(nv::store::Img layer, int16_t highlight);
}
