// A device context for tests: it paints nothing and logs every call with the
// pen, brush, font, modes and clip in force, and tells what the caller left
// behind (objects made and not deleted, objects not selected back). Text is
// measured with fixed metrics: a character is half the font's pixel size
// wide, the ascent is the pixel size and the descent a quarter of it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/qt/dc_base.h"

namespace nv::platform {

struct DcCall {
  std::string name;
  std::vector<DcPoint> points;  // device points of the call, in order
  std::vector<int64_t> values;  // its other numeric arguments and result
  std::string text;
  // What was in force.
  DcObject pen = 0, brush = 0, font = 0;
  uint32_t pen_style = 0;
  int32_t pen_width = 0;
  COLORREF pen_color = 0;
  std::vector<uint32_t> pen_dashes;
  uint32_t brush_style = 0;
  COLORREF brush_color = 0;
  int32_t brush_hatch = 0;
  LogFont log_font;
  int32_t rop = 0, bk_mode = 0;
  COLORREF text_color = 0, bk_color = 0;
  uint32_t text_align = 0;
  std::optional<DcRect> clip;
};

class RecordingDc : public DcBase {
 public:
  explicit RecordingDc(int32_t width = 1000, int32_t height = 800, int32_t dpi = 96)
      : width_(width), height_(height), dpi_(dpi) {}

  const std::vector<DcCall>& calls() const { return calls_; }
  void clear() { calls_.clear(); }
  // The calls of one name, in order.
  std::vector<DcCall> calls_named(const std::string& name) const;
  // Drawing calls only (lines, shapes, text, blits), in order.
  std::vector<DcCall> drawing() const;

  DcObject CreatePen(uint32_t style, int32_t width, COLORREF color) override;
  DcObject ExtCreatePen(uint32_t style, uint32_t width, const LogBrush& brush, uint32_t count,
                        const uint32_t* dashes) override;
  DcObject CreateBrushIndirect(const LogBrush& brush) override;
  DcObject CreateFontIndirectA(const LogFont& font) override;
  DcObject CreateCompatibleBitmap(int32_t width, int32_t height) override;
  DcObject SelectObject(DcObject object) override;
  bool DeleteObject(DcObject object) override;
  int32_t SetROP2(int32_t rop) override;
  int32_t SetBkMode(int32_t mode) override;
  int32_t IntersectClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  int32_t SelectClipRect(const DcRect* rect) override;
  bool MoveToEx(int32_t x, int32_t y, DcPoint* previous) override;

  bool SetPixelV(int32_t x, int32_t y, COLORREF color) override;
  COLORREF GetPixel(int32_t, int32_t) override { return 0xFFFFFF; }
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

 private:
  DcCall& log(std::string name, std::vector<DcPoint> points = {}, std::vector<int64_t> values = {});
  int32_t pixel_size() const;
  int32_t width_, height_, dpi_;
  std::vector<DcCall> calls_;
};

}  // namespace nv::platform
