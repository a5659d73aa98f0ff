// Drawing objects of the passes.
#include "store/draw/pass_objects.h"

#include <cstdlib>

#include "store/draw/draw_vars.h"
#include "store/draw/label_draw.h"
#include "store/draw/link_symbols.h"

namespace nv::store {

using namespace nv::platform;

PassObjects::PassObjects(DrawDC* dc) : dc_(dc) {}

// The original objects are selected back first, because GDI objects must not be deleted while a
// context still has them selected.
PassObjects::~PassObjects() {
  if (!dc_) return;
  if (have_brush_) dc_->SelectObject(old_brush_);
  if (brush_) dc_->DeleteObject(brush_);
  if (pen_) {
    dc_->SelectObject(old_pen_);
    dc_->DeleteObject(pen_);
  }
}

// The new pen is selected before the old one is deleted, so the context never holds a deleted pen.
// Only the first call keeps what was selected before, since later ones get back the pass's own
// pen.
void PassObjects::take_pen(DcObject pen) {
  const DcObject prev = dc_->SelectObject(pen);
  if (pen_) {
    dc_->DeleteObject(pen_);
  } else {
    old_pen_ = prev;
  }
  pen_ = pen;
  ++pens_made_;
}

void PassObjects::solid_pen(int32_t width, COLORREF color) {
  pen(width, 0, color, [&] { return dc_->CreatePen(PS_SOLID, width, color & 0xFFFFFF); });
}

void PassObjects::solid_brush(COLORREF color) {
  // hollow_ is tested as well, because brush_color_ still holds the last solid colour after a
  // switch to hollow.
  if (have_brush_ && !hollow_ && brush_ && color == brush_color_) return;
  const DcObject b = dc_->CreateSolidBrush(color & 0xFFFFFF);
  const DcObject prev = dc_->SelectObject(b);
  if (!have_brush_) old_brush_ = prev;
  if (brush_) dc_->DeleteObject(brush_);
  brush_ = b;
  brush_color_ = color;
  hollow_ = false;
  have_brush_ = true;
}

void PassObjects::hollow_brush() {
  if (have_brush_ && hollow_) return;
  const DcObject prev = dc_->SelectObject(dc_->GetStockObject(NULL_BRUSH));
  if (!have_brush_) old_brush_ = prev;
  if (brush_) dc_->DeleteObject(brush_);
  // The hollow brush is a stock object that the pass does not own, so brush_ becomes 0 and the
  // destructor has nothing to delete.
  brush_ = 0;
  hollow_ = true;
  have_brush_ = true;
}

PassFont::PassFont(DrawDC* dc, LogFont* font, const LabelFontSource& src, int32_t dpi) : dc_(dc), font_(font) {
  auto& s = draw_state();
  if (!dc_ || !font) return;
  MakeLabelFont(font, static_cast<float>(view_setting(src.screen_size)),
                static_cast<int16_t>(view_setting(src.screen_bold)), static_cast<int16_t>(view_setting(src.screen_mode)),
                static_cast<float>(drawing_option(src.paper_size)), static_cast<int16_t>(drawing_option(src.paper_bold)),
                static_cast<int16_t>(drawing_option(src.paper_mode)), dpi);
  const DcObject f = dc_->CreateFontIndirectA(*font);
  if (!f) return;
  const DcObject prev = dc_->SelectObject(f);
  // The shared label font fields are set only after both steps succeed; on failure ok_ stays false
  // and the destructor releases nothing.
  if (!prev) {
    dc_->DeleteObject(f);
    return;
  }
  s.LabelFont = f;
  s.LabelFontPrev = prev;
  s.LabelFontKept = false;
  ok_ = true;
}

float PassFont::line_height() const {
  const double ppu = draw_state().PixPerUnitY;
  // Converts the font height from device to world units: height -12 at -2 pixels per unit gives 6.
  // A zero scale gives 0 instead of a division by zero.
  return ppu != 0 ? static_cast<float>(font_->height / ppu) : 0.0f;
}

bool PassFont::too_small() const { return std::abs(font_->height) < 1; }

PassFont::~PassFont() {
  if (ok_) release_label_fonts();
}

DcObject make_line_style_pen(DrawDC* dc, int16_t style, int32_t width, COLORREF color) {
  LogBrush b{BS_SOLID, color & 0xFFFFFF, 0};
  const uint32_t kind = PS_GEOMETRIC | PS_ENDCAP_ROUND | PS_JOIN_ROUND;
  // Codes 1 to 5 map to the platform's styles 0 to 4, which need no dash array.
  if (style >= 1 && style <= 5) return dc->ExtCreatePen(kind | (style - 1), width, b, 0, nullptr);
  int32_t dashes[8] = {};
  int32_t count = 0;
  MakeDashPattern(style, static_cast<int16_t>(width), dashes, &count);
  if (count > 0) {
    uint32_t d[8];
    // Raises entries to at least 1, which matters for width 0, where the scaled lengths are 0.
    for (int i = 0; i < count; ++i) d[i] = static_cast<uint32_t>(dashes[i] > 0 ? dashes[i] : 1);
    return dc->ExtCreatePen(kind | PS_USERSTYLE, width, b, count, d);
  }
  return dc->ExtCreatePen(kind | PS_SOLID, width, b, 0, nullptr);
}

uint32_t platform_pen_style(int16_t style) {
  return style >= 1 && style <= 5 ? static_cast<uint32_t>(style - 1) : PS_SOLID;
}

}  // namespace nv::store
