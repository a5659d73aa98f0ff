// Start-up shared by the fuzz targets that load background layers.
#pragma once

#include "store/fuzz/fuzz_draw.h"
#include "store/gis/dxf_reader.h"

namespace nv::fuzz {

// The drawing passes' application, and a drawing row limit that any drawing
// a short input makes stays under, low enough for the fuzzer's memory limit.
inline void start_layer_fuzz() {
  start_draw_fuzz();
  nv::store::dxf_entity_limit() = 1'000'000;
}

}  // namespace nv::fuzz
