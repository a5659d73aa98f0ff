// The device context over QPainter: on a QImage (the view's backing image
// or a memory bitmap, Format_RGB32, antialiasing off, raster operations
// exact) or on a QPrinter (document and page calls; the printer has no
// raster operations, so those parts paint plainly).
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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
  // Several documents as one job (one PDF of several pages): while held,
  // EndDoc leaves the document open and the next StartDocA goes on with a
  // new page; letting go ends it.
  void hold_document(bool on);
  // The file a file job could not open at its last StartDocA, or could
  // not write whole at its EndDoc (empty when it was written, or when the
  // device was a printer).
  const QString& refused_file() const { return refused_file_; }
  // True when the last document's EndDoc failed: it was not printed, or
  // its file was not written (what stood there is kept).
  bool document_failed() const { return failed_; }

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

  // On an image, small ellipses are painted once per size, pen and brush
  // and then copied, a text is laid out once per font and then its glyphs
  // drawn again, and a line of one pixel's step sets its pixels itself:
  // pixel for pixel what painting each anew gives. Off, every one is
  // painted anew (for comparing the two).
  void set_reuse(bool on) {
    reuse_ = on;
    step_ = {};
    mark_dirty(kDirtyPen);  // the one-step lines are weighed again with the pen
  }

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
  // The painter is active, with the state of `now` applied (the rest is
  // left for a later call).
  bool ready(uint32_t now = kDirtyAll);
  QPen qpen() const;
  QBrush qbrush(const DcObjectData* b) const;
  // A block of 0xFFRRGGBB source pixels onto the destination rectangle.
  bool blit(int32_t x, int32_t y, int32_t width, int32_t height, const uint32_t* src, int32_t src_w,
            int32_t src_h, int32_t src_stride, int32_t sx, int32_t sy, int32_t swidth, int32_t sheight,
            uint32_t rop);
  bool source_pixels(const uint32_t** px, int32_t* w, int32_t* h, int32_t* stride);
  QRect device_bounds() const;
  QPaintDevice* metrics_device();

  // A font description's Qt font and metrics at this context's device, and
  // what was measured in it: labels re-make their font for every item and
  // measure the same texts again and again, and Qt's font lookup and text
  // shaping cost far more than the drawing. Bounded, so a long session of
  // pictures does not grow it.
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  template <class V>
  using TextMap = std::unordered_map<std::string, V, TextHash, std::equal_to<>>;
  struct FontEntry {
    FontEntry(const QFont& f, QPaintDevice* device)
        : font(f), metrics(f, device), ascent(metrics.ascent()), descent(metrics.descent()) {}
    QFont font;
    QFontMetrics metrics;
    int32_t ascent, descent;    // read once: each reading looks the font up again
    TextMap<int32_t> widths;    // ANSI text -> advance
    TextMap<QSize> calc_rects;  // DrawTextA's measured box, by format and text
    struct Laid {
      QList<QGlyphRun> runs;
      qreal ascent = 0, descent = 0, width = 0;  // the line's; Qt fills this box behind an opaque text
    };
    TextMap<Laid> laid;  // texts laid out, to be drawn again
    // Glyphs turned to a whole degree and painted in one colour, by glyph,
    // degree and colour: Qt keeps its rendered glyphs for only a few turns,
    // and labels along pipes come at every angle.
    struct Turned {
      QImage image;   // null for a glyph that shows nothing
      QPoint offset;  // of the image's corner from the glyph's origin
      struct Run {
        int16_t y, x0, x1;  // the image's painted pixels, row by row: [x0, x1)
      };
      std::vector<Run> runs;
      void read_runs();
    };
    std::unordered_map<uint64_t, Turned> turned;
    // The font's own glyphs and advances of the printable ASCII letters,
    // read once: a turned label of them needs no shaping.
    bool ascii_read = false;
    static constexpr int32_t kAsciiChecks = 64;
    int32_t ascii_checks = 0;  // texts whose added-up width matched their shaped one; -1 once one did not
    QRawFont raw;
    qreal raw_ascent = 0, raw_descent = 0;
    quint32 ascii_glyphs[95] = {};
    qreal ascii_advances[95] = {};
  };
  FontEntry* font_entry(const DcObjectData* font);
  void drop_fonts();
  int32_t text_width(FontEntry* entry, const char* text, int32_t length);
  // The text's glyphs laid out once, or null where drawing them again might
  // differ from drawing the text (a printer keeps the characters; lines
  // under or through the text; control characters and soft hyphens).
  const FontEntry::Laid* laid_text(FontEntry* entry, const DcObjectData& font, const char* text,
                                   int32_t length);
  // A turned text from its glyphs turned once, at (x, y) + the turn of
  // (dx, dy) for the alignment; false where it must go through Qt's text.
  void read_ascii(FontEntry* entry);
  // A kept image put with its corner at (x, y): its runs written in one
  // colour straight into a 32-bit image (the painter's own blending costs
  // more than these few pixels), else drawn.
  void put_turned(const FontEntry::Turned& t, int32_t x, int32_t y, QRgb colour);
  // An opaque text's box turned about (x, y), from an image of it kept by
  // its place, size, turn and colour: the same pixels as filling it there.
  void paint_turned_box(const QRectF& box, int32_t degrees, int32_t x, int32_t y);
  struct BoxKey {
    int32_t left, top, width, height, degrees;  // in 64ths of a pixel, and degrees
    QRgb colour;
    bool operator==(const BoxKey&) const = default;
  };
  struct BoxHash {
    size_t operator()(const BoxKey& k) const {
      size_t h = 0;
      for (uint64_t v : {uint64_t(uint32_t(k.left)), uint64_t(uint32_t(k.top)), uint64_t(uint32_t(k.width)),
                         uint64_t(uint32_t(k.height)), uint64_t(uint32_t(k.degrees)), uint64_t(k.colour)})
        h = h * 1000003u ^ std::hash<uint64_t>{}(v);
      return h;
    }
  };
  std::unordered_map<BoxKey, FontEntry::Turned, BoxHash> boxes_;
  bool paint_turned(FontEntry* entry, const DcObjectData& font, const char* text, int32_t length, int32_t x,
                    int32_t y, int32_t dx, int32_t dy, int32_t width);

  QImage* image_ = nullptr;         // image targets
  std::unique_ptr<QImage> bitmap_;  // memory contexts: the selected bitmap
  QPrinter* printer_ = nullptr;
  bool memory_ = false;
  bool in_doc_ = false;
  bool held_ = false, held_open_ = false;
  QString refused_file_;
  bool failed_ = false;
  int32_t pages_ = 0;
  QPainter painter_;
  // An ellipse painted on a transparent image of its box and a margin
  // for the pen, by box size, pen and brush; its copy leaves the pixels
  // outside the ellipse as they are.
  bool paint_stamped_ellipse(const DcRect& box);
  struct StampKey {
    int32_t width, height;
    QRgb pen_color, brush_color;
    qreal pen_width;
    int32_t pen_style, cap, join, brush_style;
    bool operator==(const StampKey&) const = default;
  };
  struct StampHash {
    size_t operator()(const StampKey& k) const;
  };
  std::unordered_map<StampKey, QImage, StampHash> stamps_;
  bool reuse_ = true;

  // What the painter's pen sets for a line of one step (ends at most a
  // pixel apart each way), as a picture of a whole large network draws
  // most of its lines: the painter would set one or both ends, at a cost
  // far above the rest of the line's road. Only where that is a plain
  // write: an image of 32-bit pixels, an opaque solid pen of a pixel,
  // nothing blended; taken again whenever the painter's pen, raster
  // operation or clip is set.
  struct StepPixels {
    bool both_ends = false;  // a pen with round or square ends; a flat one leaves one out
    QRgb pixel = 0;
    QRect area;  // the image within the clip; none where the pen is not a plain write
  };
  StepPixels step_;
  void note_step_pixels();
  bool paint_step(DcPoint from, DcPoint to);

  TextMap<std::unique_ptr<FontEntry>> font_cache_;
  uint64_t last_font_serial_ = 0;  // the font object last looked up, and its entry
  FontEntry* last_font_ = nullptr;
  // Entries by font object: labels switch between fonts of one description
  // at many turns, all of one entry.
  std::unordered_map<uint64_t, FontEntry*> font_by_serial_;
  FontEntry* painter_font_ = nullptr;  // the font the painter holds, if one of ours
};

}  // namespace nv::platform
