// Pens and brushes a routine makes for itself: selected on construction,
// selected back and deleted on destruction, so no path leaves one behind.
#pragma once

#include <cstdint>

#include "platform/dc.h"

namespace nv::store {

class ScopedPenBrush {
 public:
  // A pen (style, width, colour) and, when `brush` is set, a solid brush of the colour.
  ScopedPenBrush(nv::platform::DrawDC* dc, uint32_t style, int32_t width, nv::platform::COLORREF color,
                 bool brush = true)
      : dc_(dc) {
    if (!dc_) return;
    pen_ = dc_->CreatePen(style, width, color & 0xFFFFFF);
    old_pen_ = dc_->SelectObject(pen_);
    if (brush) {
      brush_ = dc_->CreateSolidBrush(color & 0xFFFFFF);
      old_brush_ = dc_->SelectObject(brush_);
    }
  }
  ~ScopedPenBrush() {
    if (!dc_) return;
    if (brush_) {
      dc_->SelectObject(old_brush_);
      dc_->DeleteObject(brush_);
    }
    dc_->SelectObject(old_pen_);
    dc_->DeleteObject(pen_);
  }
  ScopedPenBrush(const ScopedPenBrush&) = delete;
  ScopedPenBrush& operator=(const ScopedPenBrush&) = delete;

 private:
  nv::platform::DrawDC* dc_;
  nv::platform::DcObject pen_ = 0, old_pen_ = 0, brush_ = 0, old_brush_ = 0;
};

}  // namespace nv::store
