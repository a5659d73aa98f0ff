// Picture layers: the memory contexts and bitmaps a record holds, and the
// placement of a picture in the current view.
#pragma once

#include <cstdint>

#include "store/gis/img.h"

namespace nv::platform {
class DrawDC;
}

namespace nv::store {

// Puts back the previous objects and deletes the record's bitmap and context
// (and the device pair when `device_pair`), clearing the handles.
void release_picture(Img& rec, bool device_pair);

// The view a picture is drawn into: window L, T, R, B in model units, pixels
// per unit KX, KY (KY negative), the clip window (the plot window on paper).
struct PictureView {
  nv::platform::DrawDC* dc = nullptr;
  bool printing = false;
  int16_t mode = 0;  // 0 plan, 1 isometric, 2 web map, 3 drawn as plan
  int16_t zoom = 0;
  double L = 0, T = 0, R = 0, B = 0, KX = 0, KY = 0;
  double CL = 0, CT = 0, CR = 0, CB = 0;
};
PictureView picture_view();

// The destination and source rectangles (left, top, width, height) of one
// stretched copy; false when the picture lies outside the view.
struct PictureBlit {
  int64_t dx = 0, dy = 0, dw = 0, dh = 0, sx = 0, sy = 0, sw = 0, sh = 0;
};
bool picture_blit(const Img& rec, const PictureView& view, PictureBlit& out);
uint32_t picture_rop(const Img& rec, bool highlight, bool force_opaque, bool printing);

// One picture into the current view: 2 when it lies outside, else 1. The
// drawing engine calls it for image items with a copy of their layer record.
int32_t draw_bitmap_layer(int16_t highlight, int16_t force_opaque, int16_t zoom, const Img& rec);

}  // namespace nv::store
