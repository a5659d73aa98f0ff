// Twips on the Qt side: one conversion, bound by the program to the
// shell's twips per pixel (15 until then), and control geometry in twips.
#pragma once

#include <cstdint>
#include <functional>

class QWidget;

namespace nv::platform {

struct TwipsSource {
  std::function<double()> per_pixel_x, per_pixel_y;
};
TwipsSource& twips_source();
double twips_per_pixel_x();
double twips_per_pixel_y();
// Pixels of a length in twips (nearest pixel), and twips of pixels.
int px_from_twips_x(double twips);
int px_from_twips_y(double twips);
int32_t twips_from_px_x(int px);
int32_t twips_from_px_y(int px);

// A child control's Left, Top, Width and Height in twips of its parent's
// client area, as the old forms measured controls.
int32_t control_left(const QWidget* w);
int32_t control_top(const QWidget* w);
int32_t control_width(const QWidget* w);
int32_t control_height(const QWidget* w);
void set_control_left(QWidget* w, double twips);
void set_control_top(QWidget* w, double twips);
void set_control_width(QWidget* w, double twips);
void set_control_height(QWidget* w, double twips);

}  // namespace nv::platform
