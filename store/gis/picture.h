// Picture layers: the memory contexts and bitmaps a record holds.
#pragma once

#include "store/gis/img.h"

namespace nv::store {

// Puts back the previous objects and deletes the record's bitmap and context
// (and the device pair when `device_pair`), clearing the handles.
void release_picture(Img& rec, bool device_pair);

}  // namespace nv::store
