#include "background/image_loaders.h"

#include "platform/private_files.h"

#include <poppler-qt6.h>
#include <tiffio.h>

#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <cmath>
#include <fstream>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

#include "base/form_placement.h"
#include "base/shell_globals.h"
#include "base/unit_factors.h"
#include "editwin/paint_image.h"
#include "editwin/view_settings.h"
#include "platform/dc.h"
#include "platform/qt/qt_dc.h"
#include "store/nv10gdi.h"

namespace nv::background {
namespace {

using nv::platform::DrawDC;

// The reference context SetBMP makes the layer's contexts from: the view's,
// or, with no view (headless, tests), one over an image of our own.
DrawDC* reference_dc() {
  auto& t = nv::editor::paint_target();
  if (t.view_dc)
    if (DrawDC* dc = t.view_dc(nv::editor::current_view())) return dc;
  static QImage image(1, 1, QImage::Format_RGB32);
  static nv::platform::QtDc dc(&image);
  return &dc;
}

// The layer's bitmaps of w x h, and `img` drawn into each of them at 0, 0
// with the size dw x dh; the code of SetBMP.
int32_t draw_into_layer(int32_t layer, const QImage& img, int64_t w, int64_t h, int32_t dw, int32_t dh) {
  void* screen = nullptr;
  void* device = nullptr;
  const int32_t r = SetBMP(layer, reference_dc(), float(w), float(h), &screen, &device);
  if (r != 0) return r;
  nv::platform::DibInfo info;
  info.width = img.width();
  info.height = -img.height();  // top-down rows
  info.bit_count = 32;
  for (void* dc : {screen, device})
    if (dc)
      static_cast<DrawDC*>(dc)->StretchDIBits(0, 0, dw, dh, 0, 0, img.width(), img.height(), img.constBits(),
                                              size_t(img.sizeInBytes()), info, nv::platform::SRCCOPY);
  return 0;
}

// 32-bit pixels with no transparency left: what shows through is white.
QImage opaque_rgb32(QImage img) {
  if (img.format() == QImage::Format_RGB32) return img;
  if (!img.hasAlphaChannel()) return img.convertToFormat(QImage::Format_RGB32);
  QImage out(img.size(), QImage::Format_RGB32);
  if (out.isNull()) return out;
  out.fill(Qt::white);
  QPainter p(&out);
  p.drawImage(0, 0, img);
  return out;
}

void quiet_poppler(const QString&, const QVariant&) {}

struct TiffCloser {
  void operator()(TIFF* t) const { TIFFClose(t); }
};

// libtiff's messages go nowhere: the loader answers a code instead.
void quiet_libtiff() {
  static const bool done = [] {
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
    return true;
  }();
  (void)done;
}

uint16_t read_u16(const unsigned char* p) { return uint16_t(p[0] << 8 | p[1]); }

}  // namespace

bool picture_size_allowed(double width, double height) {
  if (!(width >= 1) || !(height >= 1)) return false;
  if (width > kMaxPictureSide || height > kMaxPictureSide) return false;
  return width * height <= double(kMaxPicturePixels);
}

int32_t Load_PDF_Image(int32_t layer, const std::string& path) {
  static const bool quiet = [] {
    Poppler::setDebugErrorFunction(quiet_poppler, QVariant());
    return true;
  }();
  (void)quiet;
  char b[258] = {};
  double dpi = std::round(GetImgVal(layer, b, 11));
  // A page without a resolution is shown at its points.
  if (!(dpi > 0)) dpi = 72;
  std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(QString::fromStdString(path));
  if (!doc || doc->isLocked()) return -1;
  if (doc->numPages() < 1) return -2;
  std::unique_ptr<Poppler::Page> page = doc->page(0);
  if (!page) return -2;
  // The page's size as shown, that is with its rotation applied: a page
  // turned by 90 or 270 degrees has its width and height exchanged.
  const QSizeF pts = page->pageSizeF();
  const double w = std::floor(dpi * pts.width() / 72 + 1), h = std::floor(dpi * pts.height() / 72 + 1);
  if (!picture_size_allowed(w, h)) return kTooLarge;
  // A page kept by its scale ratio (option 0) is drawn at its true size:
  // one pixel is N / dpi inches on the ground, in coordinate units.
  // Geographic units have no length (-1): the number stays as it is.
  const double feet_per_unit = nv::shell::Get_Unit_Factor("LUS", nv::shell::model_values().Coord_Units);
  if (GetImgVal(layer, b, 7) == 0 && feet_per_unit > 0)
    SetImgVal(layer, 27, "", GetImgVal(layer, b, 4) / dpi / 12 / feet_per_unit);
  doc->setRenderHint(Poppler::Document::Antialiasing);
  doc->setRenderHint(Poppler::Document::TextAntialiasing);
  QImage img;
  try {
    img = opaque_rgb32(page->renderToImage(dpi, dpi));
  } catch (const std::bad_alloc&) {
    return kTooLarge;
  }
  if (img.isNull()) return kTooLarge;
  const int32_t r = draw_into_layer(layer, img, int64_t(w), int64_t(h), img.width(), img.height());
  return r == 0 ? 1 : r;
}

double jpeg_dpi_x(const std::string& path, double* dpi_y) {
  double x = 96, y = 96;
  nv::platform::InputFile in(path, std::ios::binary);
  unsigned char head[4];
  if (in.read(reinterpret_cast<char*>(head), 2) && head[0] == 0xFF && head[1] == 0xD8) {
    // The markers before the first scan; JFIF's APP0 holds the density.
    for (int i = 0; i < 32 && in.read(reinterpret_cast<char*>(head), 4); ++i) {
      if (head[0] != 0xFF || head[1] == 0xDA || head[1] == 0xD9) break;
      const uint16_t len = read_u16(head + 2);
      if (len < 2) break;
      if (head[1] == 0xE0 && len >= 16) {
        unsigned char app[12];
        if (!in.read(reinterpret_cast<char*>(app), 12)) break;
        if (std::string_view(reinterpret_cast<char*>(app), 5) == std::string_view("JFIF\0", 5)) {
          const int unit = app[7];
          const double dx = read_u16(app + 8), dy = read_u16(app + 10);
          if ((unit == 1 || unit == 2) && dx > 0 && dy > 0) {
            const double per_inch = unit == 1 ? 1 : 2.54;
            x = dx * per_inch, y = dy * per_inch;
          }
          break;
        }
        in.seekg(len - 2 - 12, std::ios::cur);
      } else {
        in.seekg(len - 2, std::ios::cur);
      }
    }
  }
  if (dpi_y) *dpi_y = y;
  return x;
}

int32_t Load_JPG_Image(int32_t layer, const std::string& path) {
  QImageReader reader(QString::fromStdString(path));
  reader.setAutoTransform(false);
  const QSize header = reader.size();
  if (header.isValid() && !picture_size_allowed(header.width(), header.height())) return kTooLarge;
  reader.setAllocationLimit(int(kMaxPicturePixels * 4 / (1024 * 1024)));
  QImage img = reader.read();
  if (img.isNull()) throw std::runtime_error("not a picture");
  img = opaque_rgb32(std::move(img));
  if (img.isNull()) return kTooLarge;
  double dpi_y = 96;
  const double dpi_x = jpeg_dpi_x(path, &dpi_y);
  // The picture's physical size at the screen's pixel density.
  const double tx = nv::shell::twips_per_pixel_x(), ty = nv::shell::twips_per_pixel_y();
  const double w = std::round(img.width() / dpi_x * 1440 / tx),
               h = std::round(img.height() / dpi_y * 1440 / ty);
  if (!picture_size_allowed(w, h)) return kTooLarge;
  return draw_into_layer(layer, img, int64_t(w), int64_t(h), int32_t(w), int32_t(h));
}

int32_t decode_tif(const std::string& path, QImage& out) {
  quiet_libtiff();
  std::unique_ptr<TIFF, TiffCloser> tif(TIFFOpen(path.c_str(), "r"));
  if (!tif) return -1;
  uint32_t w = 0, h = 0;
  uint16_t bps = 1, spp = 1, photometric = PHOTOMETRIC_MINISBLACK, planar = PLANARCONFIG_CONTIG;
  if (!TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &w) || !TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &h))
    return -1;
  TIFFGetFieldDefaulted(tif.get(), TIFFTAG_BITSPERSAMPLE, &bps);
  TIFFGetFieldDefaulted(tif.get(), TIFFTAG_SAMPLESPERPIXEL, &spp);
  TIFFGetFieldDefaulted(tif.get(), TIFFTAG_PLANARCONFIG, &planar);
  if (!TIFFGetField(tif.get(), TIFFTAG_PHOTOMETRIC, &photometric)) photometric = PHOTOMETRIC_MINISBLACK;
  if (!picture_size_allowed(w, h)) return kTooLarge;
  QImage img(int(w), int(h), QImage::Format_RGB32);
  if (img.isNull()) return kTooLarge;
  const bool grey = photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE;
  const bool rgb = photometric == PHOTOMETRIC_RGB && spp >= 3;
  try {
    if (bps == 16 && planar == PLANARCONFIG_CONTIG && !TIFFIsTiled(tif.get()) &&
        ((grey && spp == 1) || rgb)) {
      // 16-bit samples: grey made 8-bit by the high byte, colour shown the same way.
      const tmsize_t line = TIFFScanlineSize(tif.get());
      if (line < tmsize_t(w) * spp * 2) return -2;
      std::vector<uint16_t> row(size_t(line + 1) / 2);
      for (uint32_t y = 0; y < h; ++y) {
        if (TIFFReadScanline(tif.get(), row.data(), y, 0) < 0) return -2;
        auto* px = reinterpret_cast<uint32_t*>(img.scanLine(int(y)));
        for (uint32_t x = 0; x < w; ++x) {
          const uint16_t* s = row.data() + size_t(x) * spp;
          if (rgb) {
            px[x] = 0xFF000000u | uint32_t(sample16_to_8(s[0])) << 16 | uint32_t(sample16_to_8(s[1])) << 8 |
                    sample16_to_8(s[2]);
          } else {
            uint8_t v = sample16_to_8(s[0]);
            if (photometric == PHOTOMETRIC_MINISWHITE) v = uint8_t(255 - v);
            px[x] = 0xFF000000u | uint32_t(v) * 0x010101u;
          }
        }
      }
    } else {
      char msg[1024] = {};
      if (!TIFFRGBAImageOK(tif.get(), msg)) return -2;
      std::vector<uint32_t> raster(size_t(w) * h);
      if (!TIFFReadRGBAImageOriented(tif.get(), w, h, raster.data(), ORIENTATION_TOPLEFT, 0)) return -2;
      // Transparent parts show white, as on the old bitmaps.
      for (uint32_t y = 0; y < h; ++y) {
        auto* px = reinterpret_cast<uint32_t*>(img.scanLine(int(y)));
        const uint32_t* s = raster.data() + size_t(y) * w;
        for (uint32_t x = 0; x < w; ++x) {
          const uint32_t a = TIFFGetA(s[x]);
          auto over_white = [a](uint32_t c) { return (c * a + 255 * (255 - a) + 127) / 255; };
          px[x] = 0xFF000000u | over_white(TIFFGetR(s[x])) << 16 | over_white(TIFFGetG(s[x])) << 8 |
                  over_white(TIFFGetB(s[x]));
        }
      }
    }
  } catch (const std::bad_alloc&) {
    return -1;
  }
  out = std::move(img);
  return 0;
}

int32_t Load_TIF_Image(int32_t layer, const std::string& path) {
  QImage img;
  if (const int32_t r = decode_tif(path, img); r != 0) return r;
  // A bitmap picture shows a pixel a pixel, whatever resolution the file states.
  return draw_into_layer(layer, img, img.width(), img.height(), img.width(), img.height());
}

}  // namespace nv::background
