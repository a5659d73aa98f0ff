// What every device context of the layer shares: the objects (pens,
// brushes, fonts, bitmaps), their selection, the drawing modes, the clip,
// the current position, saved states and paths. The painting itself is the
// subclass's (QtDc paints with QPainter, RecordingDc logs).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/dc.h"

namespace nv::platform {

enum DcObjectKind : int32_t { kDcPen = 1, kDcBrush = 2, kDcFont = 6, kDcBitmap = 7 };

// A made or stock object. Bitmap pixels are 0xFFRRGGBB, rows top-down.
struct DcObjectData {
  int32_t kind = 0;
  uint64_t serial = 0;
  bool stock = false;
  const void* maker = nullptr;
  int32_t selected = 0;  // contexts it is selected into
  // pen
  uint32_t pen_style = PS_SOLID;  // with the cap, join and type flags
  int32_t pen_width = 1;
  bool ext_pen = false;
  std::vector<uint32_t> dashes;
  COLORREF color = 0;  // pen or brush colour
  // brush
  uint32_t brush_style = BS_SOLID;
  int32_t hatch = 0;
  // font
  LogFont font;
  // bitmap
  int32_t width = 0, height = 0;
  std::vector<uint32_t> pixels;
};

// The data behind a handle made in this module, or null.
const DcObjectData* dc_object(DcObject handle);

// One element of a path: move, line, arc (box, start and sweep in degrees,
// counter-clockwise positive as seen on the device) or close.
struct DcPathElement {
  enum Kind { kMove, kLine, kArc, kClose } kind;
  DcPoint point;  // move and line: the point; arc: its end point
  DcRect box;
  double start = 0, sweep = 0;
};

class DcBase : public DrawDC {
 public:
  DcBase();
  ~DcBase() override;

  DcObject CreatePen(uint32_t style, int32_t width, COLORREF color) override;
  DcObject ExtCreatePen(uint32_t style, uint32_t width, const LogBrush& brush, uint32_t count,
                        const uint32_t* dashes) override;
  DcObject CreateSolidBrush(COLORREF color) override;
  DcObject CreateHatchBrush(int32_t hatch, COLORREF color) override;
  DcObject CreateBrushIndirect(const LogBrush& brush) override;
  DcObject CreateFontIndirectA(const LogFont& font) override;
  DcObject CreateCompatibleBitmap(int32_t width, int32_t height) override;
  DcObject GetStockObject(int32_t which) override;
  DcObject SelectObject(DcObject object) override;
  DcObject GetCurrentObject(int32_t kind) override;
  bool DeleteObject(DcObject object) override;

  COLORREF SetTextColor(COLORREF color) override;
  COLORREF SetBkColor(COLORREF color) override;
  int32_t SetBkMode(int32_t mode) override;
  int32_t SetROP2(int32_t rop) override;
  uint32_t SetTextAlign(uint32_t align) override;
  int32_t SetPolyFillMode(int32_t mode) override;
  int32_t SetArcDirection(int32_t direction) override;
  int32_t GetArcDirection() override { return state_.arc_direction; }
  int32_t SaveDC() override;
  bool RestoreDC(int32_t saved) override;

  int32_t IntersectClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  int32_t SelectClipRect(const DcRect* rect) override;
  int32_t GetClipBox(DcRect* rect) override;

  bool MoveToEx(int32_t x, int32_t y, DcPoint* previous) override;
  bool LineTo(int32_t x, int32_t y) override;
  bool GetCurrentPositionEx(DcPoint* point) override;
  bool Polyline(const DcPoint* points, int32_t count) override;
  bool Polygon(const DcPoint* points, int32_t count) override;
  bool Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  bool Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  bool Pie(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x1, int32_t y1, int32_t x2,
           int32_t y2) override;
  bool Arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x1, int32_t y1, int32_t x2,
           int32_t y2) override;
  bool ArcTo(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x1, int32_t y1, int32_t x2,
             int32_t y2) override;
  bool FillRect(const DcRect& rect, DcObject brush) override;

  bool BeginPath() override;
  bool EndPath() override;
  bool CloseFigure() override;
  bool StrokePath() override;
  bool FillPath() override;
  bool StrokeAndFillPath() override;
  bool AbortPath() override;

  bool TextOutA(int32_t x, int32_t y, const char* text, int32_t length) override;

  int32_t StartDocA(const DocInfo&) override { return 1; }
  int32_t StartPage() override { return 1; }
  int32_t EndPage() override { return 1; }
  int32_t EndDoc() override { return 1; }
  int32_t AbortDoc() override { return 1; }

  // The drawing state in force.
  struct State {
    DcObject pen = 0, brush = 0, font = 0, bitmap = 0;
    COLORREF text_color = 0x000000, bk_color = 0xFFFFFF;
    int32_t bk_mode = OPAQUE, rop = R2_COPYPEN, fill_mode = ALTERNATE, arc_direction = AD_COUNTERCLOCKWISE;
    uint32_t text_align = TA_LEFT | TA_TOP;
    std::optional<DcRect> clip;
    DcPoint position;
  };
  const State& state() const { return state_; }
  // The selected objects: looked up when selected, and an object selected
  // anywhere is not deleted, so these need no lookup on every use.
  const DcObjectData* pen() const { return selected(state_.pen); }
  const DcObjectData* brush() const { return selected(state_.brush); }
  const DcObjectData* font() const { return selected(state_.font); }

  // Made by this context and not deleted; the context's own objects not
  // selected back. Empty when the caller cleaned up after itself.
  std::vector<std::string> leftovers() const;

 protected:
  // The painting, called with the state in force. Lines exclude their last
  // pixel; boxes exclude their right and bottom edge.
  virtual void paint_line(DcPoint from, DcPoint to) = 0;
  virtual void paint_polyline(const DcPoint* points, int32_t count) = 0;
  virtual void paint_polygon(const DcPoint* points, int32_t count) = 0;
  virtual void paint_rectangle(const DcRect& box) = 0;
  virtual void paint_ellipse(const DcRect& box) = 0;
  // Degrees, counter-clockwise positive on the device; pie fills, arc strokes.
  virtual void paint_pie(const DcRect& box, double start, double sweep) = 0;
  virtual void paint_arc(const DcRect& box, double start, double sweep) = 0;
  virtual void paint_fill_rect(const DcRect& rect, const DcObjectData& brush) = 0;
  virtual void paint_path(const std::vector<DcPathElement>& path, bool stroke, bool fill) = 0;
  // At the reference point, after alignment; returns the advance.
  virtual int32_t paint_text(int32_t x, int32_t y, const char* text, int32_t length) = 0;

  // What of the state the painter holds changed since the last call: a
  // label changing only the background mode need not make the pen again.
  enum : uint32_t {
    kDirtyPen = 1,
    kDirtyBrush = 2,
    kDirtyRop = 4,  // the pen, the brush and the composition
    kDirtyBackground = 8,
    kDirtyClip = 16,
    kDirtyAll = 31
  };
  uint32_t take_dirty() {
    const uint32_t d = dirty_;
    dirty_ = 0;
    return d;
  }
  void mark_dirty(uint32_t what = kDirtyAll) { dirty_ |= what; }
  // A bitmap was selected in or out (memory contexts repaint onto it).
  virtual void bitmap_changed() {}

  // Arc angles of the platform's radial points about the box's centre.
  void arc_angles(const DcRect& box, int32_t x1, int32_t y1, int32_t x2, int32_t y2, double* start,
                  double* sweep) const;
  static DcPoint arc_point(const DcRect& box, double degrees);

  State state_;
  std::vector<DcPathElement> path_;
  bool in_path_ = false;

 private:
  void select_in(DcObject object);
  static const DcObjectData* selected(DcObject object) {
    return reinterpret_cast<const DcObjectData*>(object);
  }
  std::vector<State> saved_;
  DcObject own_pen_, own_brush_, own_font_, own_bitmap_;
  uint32_t dirty_ = kDirtyAll;
};

// A DIB decoded to 0xFFRRGGBB top-down pixels; false on bad input.
bool decode_dib(const void* bits, std::size_t bits_size, const DibInfo& info, std::vector<uint32_t>* pixels);
// One pixel of a block transfer: source s and destination d as 0xFFRRGGBB.
uint32_t blit_pixel(uint32_t rop, uint32_t s, uint32_t d);

}  // namespace nv::platform
