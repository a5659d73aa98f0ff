// The drawing objects a pass keeps for its whole range: one pen and one
// brush re-made only when what they draw with changes, and the label font.
// Whatever the context had selected before the pass is selected back and
// the pass's own objects are deleted when the pass ends, on every path.
#pragma once

#include <cstdint>

#include "platform/dc.h"

namespace nv::store {

class PassObjects {
 public:
  explicit PassObjects(nv::platform::DrawDC* dc);
  ~PassObjects();
  PassObjects(const PassObjects&) = delete;
  PassObjects& operator=(const PassObjects&) = delete;

  // The pen in use when its (width, style, colour) is unchanged, else a pen
  // made by `make` (called only then) in place of the pass's previous one.
  template <class Make>
  void pen(int32_t width, int32_t style, nv::platform::COLORREF color, Make make) {
    if (pen_ && width == pen_width_ && style == pen_style_ && color == pen_color_) return;
    take_pen(make());
    pen_width_ = width, pen_style_ = style, pen_color_ = color;
  }
  // A solid pen of the width and colour (style key 0).
  void solid_pen(int32_t width, nv::platform::COLORREF color);
  void solid_brush(nv::platform::COLORREF color);
  void hollow_brush();
  nv::platform::COLORREF pen_color() const { return pen_color_; }
  int32_t pens_made() const { return pens_made_; }

 private:
  void take_pen(nv::platform::DcObject pen);
  nv::platform::DrawDC* dc_;
  nv::platform::DcObject old_pen_ = 0, old_brush_ = 0, pen_ = 0, brush_ = 0;
  int32_t pen_width_ = 0, pen_style_ = 0, pens_made_ = 0;
  nv::platform::COLORREF pen_color_ = 0, brush_color_ = 0;
  bool hollow_ = false, have_brush_ = false;
};

// The pass's label font: made from the description and selected for the
// pass (LabelFont, with the context's font kept in LabelFontPrev).
class PassFont {
 public:
  PassFont(nv::platform::DrawDC* dc, nv::platform::LogFont* font);
  ~PassFont();
  PassFont(const PassFont&) = delete;
  PassFont& operator=(const PassFont&) = delete;
  bool ok() const { return ok_; }

 private:
  nv::platform::DrawDC* dc_;
  bool ok_ = false;
};

// The pen that draws a link's line style (the platform's styles, a user
// dash pattern, or solid for the decorated styles), geometric with round
// ends and joins.
nv::platform::DcObject make_line_style_pen(nv::platform::DrawDC* dc, int16_t style, int32_t width,
                                           nv::platform::COLORREF color);
// The platform pen style nearest a line style code, for the glyphs that
// take a plain pen (flags): its own style for 1 to 5, else solid.
uint32_t platform_pen_style(int16_t style);

}  // namespace nv::store
