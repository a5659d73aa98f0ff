/*
 * Turns line style numbers into pen settings, then into pens. line_style_pen fills the settings
 * and answers false when a dashed style yields no dashes; make_line_style_pen then returns 0
 * instead of a pen, which its caller must expect.
 */
#include "store/draw/line_decorations.h"

#include "store/draw/link_symbols.h"

namespace nv::store {

bool line_style_pen(int16_t style, int16_t width, LineStylePen& pen) {
  pen = LineStylePen{};
  if (style >= 1 && style <= 5) {
    pen.style = static_cast<uint32_t>(style - 1);
    return true;
  }
  const int16_t a = static_cast<int16_t>(style < 0 ? -style : style);
  if (a == 7 || (a >= 16 && a <= 20) || a == 22) {
    int32_t d[8] = {}, n = 0;
    // Negative styles skip this call, so n stays 0 and they are refused just below.
    if (style > 0) MakeDashPattern(style, width, d, &n);
    if (n <= 0) return false;
    pen.style = nv::platform::PS_USERSTYLE;
    pen.count = static_cast<uint32_t>(n);
    for (int32_t k = 0; k < n && k < 8; ++k) pen.dashes[k] = static_cast<uint32_t>(d[k]);
    return true;
  }
  // The decorated styles, the leader and any style without a meaning of
  // its own draw a solid line.
  return true;
}

nv::platform::DcObject make_line_style_pen(nv::platform::DrawDC* dc, int16_t style, int32_t width,
                                           nv::platform::COLORREF color) {
  LineStylePen p;
  if (!dc || !line_style_pen(style, static_cast<int16_t>(width), p)) return 0;
  // Only the low 24 bits of the color, its three channels, reach the brush.
  const nv::platform::LogBrush b{nv::platform::BS_SOLID, color & 0xFFFFFF, 0};
  return dc->ExtCreatePen(nv::platform::PS_GEOMETRIC | p.style, static_cast<uint32_t>(width), b, p.count,
                          p.count ? p.dashes : nullptr);
}

}  // namespace nv::store
