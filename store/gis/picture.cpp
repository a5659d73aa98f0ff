// Picture layers: BMP files and the bitmaps the program renders PDF, JPG
// and TIF pages into, kept in memory contexts of the device-context layer
// and drawn behind the network with one stretched copy each.
#include "store/gis/picture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/dc.h"
#include "platform/export.h"
#include "store/draw/draw_vars.h"
#include "store/gis/bmp.h"
#include "store/gis/exports_gis.h"
#include "store/gis/gis_seams.h"
#include "store/model/exports_records.h"
#include "store/model/records_state.h"

namespace nv::store {

using nv::platform::DcObject;
using nv::platform::DrawDC;

namespace {

DrawDC* dc_of(void* p) { return static_cast<DrawDC*>(p); }
DcObject object_of(void* p) { return reinterpret_cast<DcObject>(p); }
void* handle_of(DcObject o) { return reinterpret_cast<void*>(o); }

// Puts the replaced object back, then deletes the bitmap and the context.
void release_pair(void*& dc, void*& bitmap, void*& previous) {
  DrawDC* d = dc_of(dc);
  if (d && previous) d->SelectObject(object_of(previous));
  if (d && bitmap) d->DeleteObject(object_of(bitmap));
  delete d;
  dc = bitmap = previous = nullptr;
}

// A memory context compatible with `target` holding a new bitmap of w x h.
// 0, or which step failed: 1 the context, 2 the bitmap, 3 selecting it.
int make_pair(DrawDC* target, int32_t w, int32_t h, void*& dc, void*& bitmap, void*& previous) {
  std::unique_ptr<DrawDC> mem = target ? target->CreateCompatibleDC() : nullptr;
  if (!mem) return 1;
  dc = mem.release();
  DcObject b = dc_of(dc)->CreateCompatibleBitmap(w, h);
  if (!b) return 2;
  bitmap = handle_of(b);
  DcObject prev = dc_of(dc)->SelectObject(b);
  if (!prev) return 3;
  previous = handle_of(prev);
  return 0;
}

}  // namespace

void release_picture(Img& rec, bool device_pair) {
  release_pair(rec.BitmapDC, rec.Bitmap, rec.BitmapDCPrevious);
  if (device_pair) release_pair(rec.DeviceDC, rec.DeviceBitmap, rec.DeviceDCPrevious);
}

PictureView picture_view() {
  const auto& s = draw_state();
  PictureView v;
  v.dc = dc_of(s.DrawDC);
  v.printing = s.DrawTarget == 1;
  v.mode = s.ProjMode;
  v.zoom = s.WebMapZoom;
  v.L = s.ViewLeft, v.T = s.ViewTop, v.R = s.ViewRight, v.B = s.ViewBottom;
  v.KX = s.PixPerUnitX;
  v.KY = s.PixPerUnitY;
  v.CL = v.L, v.CT = v.T, v.CR = v.R, v.CB = v.B;
  return v;
}

bool picture_blit(const Img& m, const PictureView& v, PictureBlit& b) {
  // The picture's upper-left corner in the view; the picture itself is not
  // distorted, only its corner moves.
  double ax = m.X, ay = m.Y;
  if (v.mode == 1) {
    ax = (m.X + m.Y) * static_cast<double>(0.8660254f);
    ay = (m.Y - m.X) * 0.5 + m.ZOffset;
  } else if (v.mode == 2) {
    ay = CalcGeoY(m.Y, v.L, v.T, v.R, v.B, v.zoom);
  }
  const double W = m.MaxXOrWidth, H = m.MaxYOrHeight;
  // A scale of 0 cannot place a picture.
  if (!(m.ScaleX > 0) || !(m.ScaleY > 0) || v.KX == 0 || v.KY == 0) return false;
  const int64_t x0 = to_i64((ax - v.L) * v.KX), y0 = to_i64((ay - v.T) * v.KY);
  if (x0 >= to_i64((v.CR - v.L) * v.KX) || y0 >= to_i64((v.CB - v.T) * v.KY) ||
      to_i64((ax + W - v.L) * v.KX) <= 0 || to_i64((ay - H - v.T) * v.KY) <= 0)
    return false;
  double w, h;
  if (x0 >= 0) {
    b.dx = x0, b.sx = 0;
    w = ax + W >= v.CR ? v.CR - ax : W;
  } else {
    b.dx = to_i64((v.CL - v.L) * v.KX), b.sx = to_i64((v.CL - ax) / m.ScaleX);
    w = ax + W >= v.CR ? v.CR - v.CL : ax + W - v.CL;
  }
  if (y0 >= 0) {
    b.dy = y0, b.sy = 0;
    h = v.CB >= ay - H ? ay - v.CB : H;
  } else {
    b.dy = to_i64((v.CT - v.T) * v.KY), b.sy = to_i64((ay - v.CT) / m.ScaleY);
    h = v.CB >= ay - H ? v.CT - v.CB : v.CT - (ay - H);
  }
  b.dw = to_i64(w * v.KX), b.dh = to_i64(h * std::fabs(v.KY));
  b.sw = to_i64(w / m.ScaleX), b.sh = to_i64(h / m.ScaleY);
  return true;
}

uint32_t picture_rop(const Img& m, bool highlight, bool force_opaque, bool printing) {
  uint32_t rop;
  if (m.LayerType == kImgUgdBmp)
    rop = m.Option != 0 ? nv::platform::SRCCOPY : nv::platform::SRCAND;
  else
    rop = m.Style != 0 ? nv::platform::SRCCOPY : nv::platform::SRCAND;
  if (force_opaque) rop = nv::platform::SRCCOPY;
  if (highlight && !printing) rop = nv::platform::NOTSRCERASE;
  return rop;
}

namespace {

// Draws one picture with `v`'s placement onto `target`; the rectangle drawn
// is added to `drawn` when given.
int32_t blit_picture(const Img& m, const PictureView& v, nv::platform::DrawDC* target, uint32_t rop,
                     nv::platform::DcRect* drawn) {
  PictureBlit b;
  if (!picture_blit(m, v, b)) return 2;
  const bool kind_1_or_5 = m.LayerType == kImgBmp || m.LayerType == kImgUgdBmp;
  DrawDC* src = dc_of(kind_1_or_5 ? m.BitmapDC : m.DeviceDC);
  if (!target || !src) return 1;
  if (b.dw <= 0 || b.dh <= 0 || b.sw <= 0 || b.sh <= 0 || b.dw > INT32_MAX || b.dh > INT32_MAX) return 1;
  const auto x = static_cast<int32_t>(b.dx), y = static_cast<int32_t>(b.dy);
  const auto w = static_cast<int32_t>(b.dw), h = static_cast<int32_t>(b.dh);
  // Memory contexts hold their rows top-down, so the source rows count from
  // the top on paper too.
  target->StretchBlt(x, y, w, h, src, static_cast<int32_t>(b.sx), static_cast<int32_t>(b.sy),
                     static_cast<int32_t>(b.sw), static_cast<int32_t>(b.sh), rop);
  if (drawn) {
    if (drawn->right <= drawn->left) {
      *drawn = {x, y, x + w, y + h};
    } else {
      drawn->left = std::min(drawn->left, x), drawn->top = std::min(drawn->top, y);
      drawn->right = std::max(drawn->right, x + w), drawn->bottom = std::max(drawn->bottom, y + h);
    }
  }
  return 1;
}

// Paper has no raster operations: the pictures that follow one another are
// composed (ANDed or copied, by their styles) in an image at the printer's
// resolution, white where none lies, and the parts they cover are printed
// from it once.
class PaperComposition {
 public:
  explicit PaperComposition(const PictureView& v) : view_(v) {}
  ~PaperComposition() { flush(); }
  void add(const Img& m, int16_t force_opaque) {
    if (!image_ && !start()) return;
    blit_picture(m, view_, image_.get(), picture_rop(m, false, force_opaque != 0, true), &drawn_);
  }
  void flush() {
    if (!image_) return;
    if (drawn_.right > drawn_.left && drawn_.bottom > drawn_.top)
      view_.dc->BitBlt(drawn_.left, drawn_.top, drawn_.width(), drawn_.height(), image_.get(), drawn_.left,
                       drawn_.top, nv::platform::SRCCOPY);
    image_->SelectObject(previous_);
    image_->DeleteObject(bitmap_);
    image_.reset();
    drawn_ = {};
  }

 private:
  bool start() {
    const auto& s = draw_state();
    const int w = static_cast<int>(std::lround((s.ViewRight - s.ViewLeft) * s.PixPerUnitX));
    const int h = static_cast<int>(std::lround((s.ViewBottom - s.ViewTop) * s.PixPerUnitY));
    if (!view_.dc || w <= 0 || h <= 0) return false;
    image_ = view_.dc->CreateCompatibleDC();
    if (!image_) return false;
    bitmap_ = image_->CreateCompatibleBitmap(w, h);  // white
    previous_ = bitmap_ ? image_->SelectObject(bitmap_) : 0;
    if (!previous_) {
      if (bitmap_) image_->DeleteObject(bitmap_);
      image_.reset();
      return false;
    }
    return true;
  }
  PictureView view_;
  std::unique_ptr<DrawDC> image_;
  DcObject bitmap_ = 0, previous_ = 0;
  nv::platform::DcRect drawn_{};
};

}  // namespace

int32_t draw_bitmap_layer(int16_t highlight, int16_t force_opaque, int16_t, const Img& m) {
  const PictureView v = picture_view();
  return blit_picture(m, v, v.dc, picture_rop(m, highlight != 0, force_opaque != 0, v.printing), nullptr);
}

}  // namespace nv::store

using namespace nv::store;

NV_EXPORT int32_t ReadBMP(int32_t r, void* dc, const char* path) {
  Img* m = img_record(r);
  if (!m) return -6;
  FreeImg(r, r, 0, 0);
  BmpPicture p;
  if (int32_t code = read_bmp(path, p); code != 0) return code;
  switch (make_pair(dc_of(dc), p.width, p.height, m->BitmapDC, m->Bitmap, m->BitmapDCPrevious)) {
    case 0:
      break;
    case 3:
      return -9;
    default:
      return -6;
  }
  nv::platform::DibInfo info;
  info.width = p.width;
  info.height = -p.height;  // top-down rows
  info.bit_count = 32;
  const size_t bytes = p.pixels.size() * sizeof(uint32_t);
  if (dc_of(m->BitmapDC)
          ->StretchDIBits(0, 0, p.width, p.height, 0, 0, p.width, p.height, p.pixels.data(), bytes, info,
                          nv::platform::SRCCOPY) != p.height)
    return -7;
  if (m->LayerType == kImgBmp) {
    m->MaxXOrWidth = p.width * m->ScaleX;
    m->MaxYOrHeight = p.height * m->ScaleY;
  } else if (m->LayerType == kImgUgdBmp) {
    m->MaxXOrWidth = p.width;
    m->MaxYOrHeight = p.height;
  }
  return static_cast<int32_t>(std::min<int64_t>(p.pixel_bytes, INT32_MAX));
}

NV_EXPORT int32_t SetBMP(int32_t r, void* dc, float w, float h, void** screen_dc, void** device_dc) {
  Img* m = img_record(r);
  if (!m) return -4;
  if (m->BitmapDC) FreeImg(r, r, 0, 0);
  m->MaxXOrWidth = w * m->ScaleX;
  m->MaxYOrHeight = h * m->ScaleY;
  const int32_t pw = to_i32(w), ph = to_i32(h);
  // Both contexts are image-backed, made from the target (the library has
  // no screen of its own): the screen one and the one at the target's
  // resolution.
  DrawDC* target = dc_of(dc);
  std::unique_ptr<DrawDC> screen = target ? target->CreateCompatibleDC() : nullptr;
  if (!screen) return -4;
  m->BitmapDC = screen.release();
  if (screen_dc) *screen_dc = m->BitmapDC;
  std::unique_ptr<DrawDC> device = target->CreateCompatibleDC();
  if (!device) return -5;
  m->DeviceDC = device.release();
  if (device_dc) *device_dc = m->DeviceDC;
  DcObject b = dc_of(m->BitmapDC)->CreateCompatibleBitmap(pw, ph);
  if (!b) return -6;
  m->Bitmap = handle_of(b);
  DcObject prev = dc_of(m->BitmapDC)->SelectObject(b);
  if (!prev) return -7;
  m->BitmapDCPrevious = handle_of(prev);
  if (DcObject db = dc_of(m->DeviceDC)->CreateCompatibleBitmap(pw, ph)) {
    m->DeviceBitmap = handle_of(db);
    m->DeviceDCPrevious = handle_of(dc_of(m->DeviceDC)->SelectObject(db));
  }
  return 0;
}

// Whether a file loads as a bitmap; nothing is kept.
NV_EXPORT int32_t LoadBitmap_(void*, void*, const char* path) {
  BmpPicture p;
  return read_bmp(path, p) == 0 ? 0 : -1;
}

NV_EXPORT int32_t DrawBackGround(void*, void*, int16_t force_opaque, int16_t zoom) {
  auto& g = img_registry();
  if (!g.allocated || g.count <= 0) return -1;
  const PictureView v = picture_view();
  PaperComposition paper(v);
  for (int32_t r = 1; r <= g.count; ++r) {
    const Img* m = img_record(r);
    if (!m) break;
    if (m->Drawn == 0) continue;
    switch (m->LayerType) {
      case kImgBmp:
      case kImgPdf:
      case kImgJpg:
      case kImgTif:
        if (v.printing)
          paper.add(*m, force_opaque);
        else
          draw_bitmap_layer(m->Highlighted, force_opaque, zoom, *m);
        break;
      case kImgDxf:
      case kImgShape:
      case kImgKml:
        paper.flush();  // the drawing goes over the pictures before it
        draw_dxf(r, m->Highlighted);
        break;
      default:
        break;
    }
  }
  return 1;
}
