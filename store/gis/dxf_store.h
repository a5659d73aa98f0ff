// The entity store of drawing layers as the readers fill it: adding one
// entity, growing a row's array and the colour palette of DXF colour numbers.
#pragma once

#include <cstdint>

#include "store/gis/img.h"

// Visible to the library's own tests as well as its readers.
#define NV_GIS_SERVICE __attribute__((visibility("default")))

namespace nv::store {

// The fixed palette colours, set again at the start of every load.
NV_GIS_SERVICE void ResetAciPalette();
NV_GIS_SERVICE int32_t AciToRgb(int32_t aci, int32_t current);

// Raises capacity by increment and makes the array capacity + 1 records.
NV_GIS_SERVICE int32_t GrowDxfEntities(int32_t& capacity, int32_t increment, Img& row);

// 0 stored, 1 too small to store, -1 out of memory. count and capacity are
// the reader's own counters.
NV_GIS_SERVICE int32_t AddDxfEntity(Img& row, int32_t& count, int32_t& capacity, int32_t increment,
                                    int32_t running, int32_t handle, int16_t layer, int32_t colour,
                                    int16_t type, int16_t hide_text, float text_height, double x1, double y1,
                                    float z1, double x2, double y2, float z2, double radius, double size);

// The row when r names one of the registry (1 to count).
NV_GIS_SERVICE Img* dxf_row(int32_t r);
// The entity of a row by its 1-based column, when it is stored.
NV_GIS_SERVICE Dxf* dxf_entity(int32_t r, int32_t column);

}  // namespace nv::store
