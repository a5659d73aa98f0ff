/*
 * Measures a label's text block with a temporary Arial font on the view's device context and turns
 * it into four corner offsets from the grabbed point. The point size is settled first, then the
 * text is measured, then the anchor is shifted to a left-hand corner and the other corners are
 * walked from there in screen space. Each early exit returns true before a font exists or an
 * output is written.
 */
#include "editor/annotation/label_box.h"

#include <cmath>
#include <cstdio>

#include "base/form_placement.h"
#include "base/text_conversion.h"
#include "editor/annotation/annotation_support.h"
#include "editwin/editor_state.h"
#include "editwin/view_settings.h"
#include "platform/dc.h"

namespace nv::editor {
namespace {

constexpr double kPi = 3.1415926535;
constexpr double kHalfPi = 1.57079632675;

struct PicturePoint {
  double x = 0, y = 0;
  // Picture Y grows downward: a step of d towards angle a.
  PicturePoint moved(double d, double a) const { return {x + d * std::cos(a), y - d * std::sin(a)}; }
};

// The picture's font size in points at which the label is drawn; false
// when the view has no height to scale by.
bool font_points(float size, int16_t size_unit, float world_height, double& points) {
  // Only a non-zero size with unit 0 is already in points; other sizes follow the zoom.
  if (size != 0 && size_unit == 0) {
    points = size;
    return true;
  }
  const int16_t v = current_view();
  const ViewExtents& e = view_state().View_Extents[size_t(v)];
  const double span = e.Top - e.Bottom;
  if (span == 0 || !std::isfinite(span)) return false;
  const double H = view_state().Pict_Height[size_t(v)] * nv::shell::twips_per_pixel_y();
  // Twips per world unit, turned into points. A picture 15000 twips high over a span of 1000 gives
  // 0.75 points per unit, so a world height of 20 draws at 15 points, or 21 when the size is 0.
  points = H / span * 72 / 1440 * world_height;
  if (size == 0) points *= 1.4;
  return true;
}

}  // namespace

bool Calc_Label_Box(int16_t& justification, double anchor_x, double anchor_y, double grab_x, double grab_y,
                    const std::string& longest_line, float angle, float world_height, float size,
                    float line_count, std::array<double, 8>& offsets, int16_t size_unit) {
  if (world_height == 0) return true;
  double points = 0;
  if (!font_points(size, size_unit, world_height, points)) return true;
  nv::platform::DrawDC* dc = view_dc();
  if (!dc) return true;

  PicturePoint P{World_To_Screen_X(anchor_x), World_To_Screen_Y(anchor_y)};
  const PicturePoint C{World_To_Screen_X(grab_x), World_To_Screen_Y(grab_y)};

  nv::platform::LogFont lf;
  const double px = points * dc->GetDeviceCaps(nv::platform::LOGPIXELSY) / 72;
  // A negative height asks GDI for character height without internal leading: 12 points at 96 dpi
  // give -16. The bound keeps the rounded value inside int32_t.
  lf.height = std::isfinite(px) && std::fabs(px) < 1e6 ? -int32_t(std::lround(std::fabs(px))) : -1;
  // A height of 0 is the face's default size, far larger than asked.
  if (lf.height == 0) lf.height = -1;
  std::snprintf(lf.face_name, sizeof lf.face_name, "%s", "Arial");
  const nv::platform::DcObject font = dc->CreateFontIndirectA(lf);
  const nv::platform::DcObject old = dc->SelectObject(font);
  const std::string text = nv::shell::Buffer_To_Text(longest_line);
  nv::platform::DcSize extent;
  dc->GetTextExtentPoint32A(text.c_str(), int32_t(text.size()), &extent);
  nv::platform::TextMetric metric;
  dc->GetTextMetricsA(&metric);
  // GDI does not delete a font that is still selected, so the old one goes back first.
  if (old) dc->SelectObject(old);
  dc->DeleteObject(font);

  const double W = extent.cx;
  const double T = double(metric.height) * line_count;
  const double a = angle;
  // Towards a + kPi is back along the text, towards a + kHalfPi is up from it. With angle 0, W =
  // 40 and T = 20, a centre anchor at (100, 100) becomes the upper-left corner (80, 90).
  switch (justification) {
    case kJustTopMiddle:
      P = P.moved(W / 2, a + kPi);
      break;
    case kJustCentre:
      P = P.moved(W / 2, a + kPi).moved(T / 2, a + kHalfPi);
      break;
    case kJustLeftMiddle:
      P = P.moved(T / 2, a + kHalfPi);
      break;
    default:
      break;
  }
  // P is now the upper-left corner for these codes, so the caller's code has to say so too.
  if (justification >= kJustTopMiddle && justification <= kJustLeftMiddle) justification = kJustUpperLeft;
  const PicturePoint c1 = P;
  // A lower-left block grows upward from its anchor, an upper-left one downward.
  const PicturePoint c2 = P.moved(T, justification == kJustLowerLeft ? a + kHalfPi : a - kHalfPi);
  const PicturePoint c3 = c2.moved(W, a);
  const PicturePoint c4 = P.moved(W, a);
  const PicturePoint corners[4] = {c1, c2, c3, c4};
  for (int k = 0; k < 4; ++k) {
    offsets[size_t(2 * k)] = corners[k].x - C.x;
    offsets[size_t(2 * k + 1)] = corners[k].y - C.y;
  }
  return false;
}

}  // namespace nv::editor
