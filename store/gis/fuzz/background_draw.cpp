// The background layers as the editor opens a model and paints it: the
// layer list read, each layer's file loaded by its kind (a drawing with its
// .lyr, a shapefile with its table, KML, a bitmap), the layers drawn over
// their extents and over a fixed window, then released as closing the
// model does. One input holds the files, split at the part marker: the
// list, the drawing, its .lyr, the .shp, the .dbf, the KML, the bitmap.
#include <array>

#include "platform/fuzz/fuzz_input.h"
#include "platform/qt/qt_dc.h"
#include "store/gis/fuzz/layer_fuzz.h"
#include "store/nv10gdi.h"

namespace {

// A list may name thousands of layers; these are enough to meet every kind
// and every layer field, and keep one run short.
constexpr int32_t kLayersLoaded = 12;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_layer_fuzz();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parts = nv::fuzz::split_parts(data, size, 7);
  const std::string list = nv::fuzz::write_file("model.img", parts[0]);
  nv::fuzz::write_file("drawing.dxf", parts[1]);
  nv::fuzz::write_file("drawing.lyr", parts[2]);
  nv::fuzz::write_file("shapes.shp", parts[3]);
  nv::fuzz::write_file("shapes.dbf", parts[4]);
  const std::string kml = nv::fuzz::write_file("layer.kml", parts[5]);
  const std::string bmp = nv::fuzz::write_file("picture.bmp", parts[6]);
  const std::string drawing = nv::fuzz::scratch_path("drawing"), shapes = nv::fuzz::scratch_path("shapes");

  int16_t service = 0;
  if (ReadImg(list.c_str(), 0, &service) > 0) {
    // The bitmaps' memory contexts are made from the view's.
    QImage view(64, 48, QImage::Format_RGB32);
    nv::platform::QtDc dc(&view);
    char text[400] = {};
    const int32_t count = static_cast<int32_t>(GetImgVal(0, text, 15));
    for (int32_t r = 1; r <= count && r <= kLayersLoaded; ++r) {
      switch (static_cast<int32_t>(GetImgVal(r, text, 2))) {
        case nv::store::kImgBmp:
        case nv::store::kImgUgdBmp:
          ReadBMP(r, &dc, bmp.c_str());
          break;
        case nv::store::kImgDxf:
        case nv::store::kImgUgdDxf:
          LoadDXF(r, drawing.c_str());
          break;
        case nv::store::kImgShape:
          LoadSHP(static_cast<int16_t>(r), shapes.c_str());
          break;
        case nv::store::kImgKml:
          LoadKML(r, kml.c_str());
          break;
        default:
          break;
      }
    }
    nv::fuzz::draw_everything();
    FindImage(0, 0);
  }
  FreeImg(1, static_cast<int32_t>(GetImgVal(0, nullptr, 15)), 1, 1);
  return 0;
}
