// What the background layers need of the GIS readers and drawing routines
// that come later: the attribute tables of shapefile layers and the drawing
// of vector layers (each call recorded, then drawn by the engine). Each
// stands in here until its own code replaces it.
#pragma once

#include <cstdint>
#include <vector>

namespace nv::store {

// Attribute tables (the DBF reader). Closing handle 0 releases them all.
void free_dbf_tables(int16_t handle);

// Vector layer drawing (DrawDXF of the drawing engine): each call recorded.
struct DrawDxfCall {
  int32_t record;
  int16_t highlighted;
};
std::vector<DrawDxfCall>& draw_dxf_calls();
int32_t draw_dxf(int32_t record, int16_t highlighted);

}  // namespace nv::store
