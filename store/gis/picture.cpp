#include "store/gis/picture.h"

namespace nv::store {

void release_picture(Img& rec, bool device_pair) {
  rec.BitmapDCPrevious = rec.Bitmap = rec.BitmapDC = nullptr;
  if (device_pair) rec.DeviceDCPrevious = rec.DeviceBitmap = rec.DeviceDC = nullptr;
}

}  // namespace nv::store
