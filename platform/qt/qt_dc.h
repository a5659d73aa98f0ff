// The device context over QPainter: on a QImage (the view's backing image
// or a memory bitmap, Format_RGB32, antialiasing off, raster operations
// exact) or on a QPrinter (document and page calls; the printer has no
// raster operations, so those parts paint plainly).
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <memory>
#include <unordered_map>

#include "platform/qt/dc_base.h"

class QPrinter;

namespace nv::platform {

class QtDc : public DcBase {
 public:
  // Paints on the caller's image, which must outlive the context.
  explicit QtDc(QImage* image);
  // Paints on the printer between StartDocA and EndDoc.
  explicit QtDc(QPrinter* printer);
  ~QtDc() override;

  // The face a face name is drawn in: its installed stand-in, if it has
  // one (an empty name is "Arial").
  static QString face_for(const char* ansi_face);
  // The Qt font of a font description at this context.
  QFont qfont(const LogFont& font) const;

  bool SetPixelV(int32_t x, int32_t y, COLORREF color) override;
  COLORREF GetPixel(int32_t x, int32_t y) override;
  bool GetTextExtentPoint32A(const char* text, int32_t length, DcSize* size) override;
  int32_t DrawTextA(const char* text, int32_t length, DcRect* rect, uint32_t format) override;
  bool GetCharABCWidthsA(uint32_t first, uint32_t last, AbcWidth* widths) override;
  bool GetTextMetricsA(TextMetric* metric) override;
  int32_t GetDeviceCaps(int32_t index) override;
  std::unique_ptr<DrawDC> CreateCompatibleDC() override;
  bool BitBlt(int32_t x, int32_t y, int32_t width, int32_t height, DrawDC* source, int32_t sx, int32_t sy,
              uint32_t rop) override;
  bool StretchBlt(int32_t x, int32_t y, int32_t width, int32_t height, DrawDC* source, int32_t sx, int32_t sy,
                  int32_t swidth, int32_t sheight, uint32_t rop) override;
  int32_t StretchDIBits(int32_t x, int32_t y, int32_t width, int32_t height, int32_t sx, int32_t sy,
                        int32_t swidth, int32_t sheight, const void* bits, std::size_t bits_size,
                        const DibInfo& info, uint32_t rop) override;
  int32_t StartDocA(const DocInfo& doc) override;
  int32_t StartPage() override;
  int32_t EndPage() override;
  int32_t EndDoc() override;
  int32_t AbortDoc() override;

  // The image painted on (null on a printer); flushes pending painting.
  QImage* image();

 protected:
  void paint_line(DcPoint from, DcPoint to) override;
  void paint_polyline(const DcPoint* points, int32_t count) override;
  void paint_polygon(const DcPoint* points, int32_t count) override;
  void paint_rectangle(const DcRect& box) override;
  void paint_ellipse(const DcRect& box) override;
  void paint_pie(const DcRect& box, double start, double sweep) override;
  void paint_arc(const DcRect& box, double start, double sweep) override;
  void paint_fill_rect(const DcRect& rect, const DcObjectData& brush) override;
  void paint_path(const std::vector<DcPathElement>& path, bool stroke, bool fill) override;
  int32_t paint_text(int32_t x, int32_t y, const char* text, int32_t length) override;
  void bitmap_changed() override;

 private:
  QtDc() = default;  // a memory context
  bool ready();      // the painter is active, with the state applied
  QPen qpen() const;
  QBrush qbrush(const DcObjectData* b) const;
  // A block of 0xFFRRGGBB source pixels onto the destination rectangle.
  bool blit(int32_t x, int32_t y, int32_t width, int32_t height, const uint32_t* src, int32_t src_w,
            int32_t src_h, int32_t src_stride, int32_t sx, int32_t sy, int32_t swidth, int32_t sheight,
            uint32_t rop);
  bool source_pixels(const uint32_t** px, int32_t* w, int32_t* h, int32_t* stride);
  QRect device_bounds() const;

  QImage* image_ = nullptr;         // image targets
  std::unique_ptr<QImage> bitmap_;  // memory contexts: the selected bitmap
  QPrinter* printer_ = nullptr;
  bool memory_ = false;
  bool in_doc_ = false;
  int32_t pages_ = 0;
  QPainter painter_;
  mutable std::unordered_map<uint64_t, QFont> fonts_;
};

}  // namespace nv::platform
