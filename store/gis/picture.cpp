#include "store/gis/picture.h"

#include "platform/export.h"
#include "store/gis/bmp.h"
#include "store/gis/exports_gis.h"

namespace nv::store {

void release_picture(Img& rec, bool device_pair) {
  rec.BitmapDCPrevious = rec.Bitmap = rec.BitmapDC = nullptr;
  if (device_pair) rec.DeviceDCPrevious = rec.DeviceBitmap = rec.DeviceDC = nullptr;
}

}  // namespace nv::store

// Whether a file loads as a bitmap; nothing is kept.
NV_EXPORT int32_t LoadBitmap_(void*, void*, const char* path) {
  nv::store::BmpPicture p;
  return nv::store::read_bmp(path, p) == 0 ? 0 : -1;
}
