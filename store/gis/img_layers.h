// Background layers as the store's user-graphics reader sees them: how many
// there are, each one's identifier, and the count of image graphics placed
// from it. The answers come from the layer registry (img_registry.cpp); a
// test may put its own functions in the seam instead.
#pragma once

#include <cstdint>

namespace nv::store {

struct ImgLayerSeam {
  int32_t (*count)() = nullptr;                    // number of layers
  int32_t (*identifier)(int32_t layer) = nullptr;  // field 3 of layer 1..count
  void (*raise_image_count)(int32_t layer) = nullptr;
};

ImgLayerSeam& img_layers();
int32_t img_layer_count();
int32_t img_layer_id(int32_t layer);
void img_raise_image_count(int32_t layer);

}  // namespace nv::store
