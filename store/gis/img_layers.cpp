/*
 * Keeps the one seam that callers share.
 */
#include "store/gis/img_layers.h"

namespace nv::store {

// Built on first call; a null member leaves the registry answering.
ImgLayerSeam& img_layers() {
  static ImgLayerSeam s;
  return s;
}

}  // namespace nv::store
