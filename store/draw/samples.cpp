// Samples of the network's pictures drawn outside every view: one symbol of
// the catalogue, or one link with the glyph of its kind, as the passes draw
// them. The program paints its command icons with them.
#include <array>
#include <cmath>

#include "platform/export.h"
#include "store/draw/draw_objects.h"
#include "store/draw/draw_vars.h"
#include "store/draw/exports_draw.h"
#include "store/draw/link_symbols.h"
#include "store/draw/symbols.h"

using namespace nv::store;
using nv::platform::DrawDC;

namespace {

// The sample's own drawing state: world (0, 0)-(1, 1) over the whole
// context, settings of its own; the views' state comes back at the end,
// so a sample drawn between two repaints changes nothing they rely on.
class SampleScope {
 public:
  SampleScope(DrawDC* dc, int32_t width, int32_t height) : saved_(draw_state()) {
    auto& s = draw_state();
    s = DrawState{};
    s.DrawDC = dc;
    s.ViewOptions = settings_.data();
    s.DrawOptions = options_.data();
    SetNVGDIScale(0, 1, 1, 0, width, height, 1, 1);
    s.ViewHeight = 1;
  }
  ~SampleScope() { draw_state() = saved_; }
  SampleScope(const SampleScope&) = delete;
  SampleScope& operator=(const SampleScope&) = delete;
  int32_t& setting(int n) { return settings_[static_cast<size_t>(n)]; }

 private:
  DrawState saved_;
  std::array<int32_t, 201> settings_{};
  std::array<int32_t, 101> options_{};
};

bool usable(DrawDC* dc, int32_t width, int32_t height) { return dc && width > 0 && height > 0; }

// The sample's fill: a solid brush of the colour, or hollow for a negative one.
class SampleBrush {
 public:
  SampleBrush(DrawDC* dc, int32_t fill) : dc_(dc) {
    made_ = fill >= 0 ? dc->CreateSolidBrush(static_cast<nv::platform::COLORREF>(fill) & 0xFFFFFF) : 0;
    old_ = dc->SelectObject(made_ ? made_ : dc->GetStockObject(nv::platform::NULL_BRUSH));
  }
  ~SampleBrush() {
    dc_->SelectObject(old_);
    if (made_) dc_->DeleteObject(made_);
  }
  SampleBrush(const SampleBrush&) = delete;
  SampleBrush& operator=(const SampleBrush&) = delete;

 private:
  DrawDC* dc_;
  DcObject made_ = 0, old_ = 0;
};

}  // namespace

NV_EXPORT int32_t DrawSymbolSample(DrawDC* dc, int32_t width, int32_t height, int32_t style, float size,
                                   float rotation, double x, double y, int32_t pen_width, int32_t colour) {
  if (!usable(dc, width, height)) return 0;
  SampleScope scope(dc, width, height);
  ScopedPenBrush pen(dc, nv::platform::PS_SOLID, pen_width, static_cast<nv::platform::COLORREF>(colour),
                     false);
  // A negative style is the hollow form, as in the records.
  SampleBrush brush(dc, style > 0 ? colour : -1);
  DrawSymbolFlat(static_cast<int16_t>(std::abs(style)), size, rotation, x, y);
  return 1;
}

NV_EXPORT int32_t DrawLinkSample(DrawDC* dc, int32_t width, int32_t height, int16_t type, int32_t code,
                                 float span, double ax, double ay, double bx, double by, int32_t pen_width,
                                 int32_t colour, int32_t fill) {
  if (!usable(dc, width, height)) return 0;
  SampleScope scope(dc, width, height);
  // The glyph's span as the link-symbol size setting gives it, in
  // thousandths of the sample's height; 0 spans the whole link.
  scope.setting(35) = -static_cast<int32_t>(std::lround(span * 1000.0f));
  ScopedPenBrush pen(dc, nv::platform::PS_SOLID, pen_width, static_cast<nv::platform::COLORREF>(colour),
                     false);
  SampleBrush brush(dc, fill);
  // A fitting keeps its line; the other glyphs when they leave some of it.
  if (type < 1 || type >= 5 || span != 0) DrawWorldLine(0, ax, ay, bx, by);
  DrawLinkGlyph(type, code, ax, ay, bx, by);
  return 1;
}
