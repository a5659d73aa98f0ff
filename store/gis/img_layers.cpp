#include "store/gis/img_layers.h"

namespace nv::store {

ImgLayerSeam& img_layers() {
  static ImgLayerSeam s;
  return s;
}

int32_t img_layer_count() { return img_layers().count ? img_layers().count() : 0; }

int32_t img_layer_id(int32_t layer) { return img_layers().identifier ? img_layers().identifier(layer) : 0; }

void img_raise_image_count(int32_t layer) {
  if (img_layers().raise_image_count) img_layers().raise_image_count(layer);
}

}  // namespace nv::store
