/*
 * Converts between twips and pixels with one factor per axis, looked up again at each conversion,
 * so a newly bound source takes effect at once. The control getters and setters go through the
 * same conversions.
 */
#include "platform/qt/twips.h"

#include <QWidget>
#include <cmath>

namespace nv::platform {

TwipsSource& twips_source() {
  static TwipsSource s;
  return s;
}

double twips_per_pixel_x() {
  const auto& f = twips_source().per_pixel_x;
  double v = f ? f() : 15.0;
  // A zero, negative or NaN factor also falls back to 15, which keeps the pixel conversions from
  // dividing by zero.
  return v > 0 ? v : 15.0;
}
double twips_per_pixel_y() {
  const auto& f = twips_source().per_pixel_y;
  double v = f ? f() : 15.0;
  return v > 0 ? v : 15.0;
}

// Halves round away from zero. At 15 twips per pixel, 100 twips give 7 pixels, which read back as
// 105, so a length set on a control may not return unchanged.
int px_from_twips_x(double twips) { return static_cast<int>(std::lround(twips / twips_per_pixel_x())); }
int px_from_twips_y(double twips) { return static_cast<int>(std::lround(twips / twips_per_pixel_y())); }
int32_t twips_from_px_x(int px) { return static_cast<int32_t>(std::lround(px * twips_per_pixel_x())); }
int32_t twips_from_px_y(int px) { return static_cast<int32_t>(std::lround(px * twips_per_pixel_y())); }

int32_t control_left(const QWidget* w) { return twips_from_px_x(w->x()); }
int32_t control_top(const QWidget* w) { return twips_from_px_y(w->y()); }
int32_t control_width(const QWidget* w) { return twips_from_px_x(w->width()); }
int32_t control_height(const QWidget* w) { return twips_from_px_y(w->height()); }
void set_control_left(QWidget* w, double twips) { w->move(px_from_twips_x(twips), w->y()); }
void set_control_top(QWidget* w, double twips) { w->move(w->x(), px_from_twips_y(twips)); }
void set_control_width(QWidget* w, double twips) {
  w->resize(std::max(0, px_from_twips_x(twips)), w->height());
}
void set_control_height(QWidget* w, double twips) {
  w->resize(w->width(), std::max(0, px_from_twips_y(twips)));
}

}  // namespace nv::platform
