/*
 * Draws lines and text given in user units onto an image and records them in lines and texts, even
 * while there is no image yet. The scale set by Scale maps both ways between user units and
 * pixels. One painter is opened at the first draw and kept for the following ones, so whatever
 * replaces, copies over or refills the image calls finish() first.
 */
#include "analysis/profile_picture.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "platform/num_text.h"
#include "platform/qt/win_colour.h"

namespace nv::analysis {

ProfilePicture::~ProfilePicture() { finish(); }

ProfilePicture::ProfilePicture(const ProfilePicture& o) { *this = o; }

ProfilePicture& ProfilePicture::operator=(const ProfilePicture& o) {
  if (this == &o) return *this;
  finish();
  ScaleLeft = o.ScaleLeft;
  ScaleTop = o.ScaleTop;
  ScaleWidth = o.ScaleWidth;
  ScaleHeight = o.ScaleHeight;
  CurrentX = o.CurrentX;
  CurrentY = o.CurrentY;
  ForeColor = o.ForeColor;
  DrawWidth = o.DrawWidth;
  // A deep copy, so a painter still open on the other picture goes on writing to its own pixels
  // only. This picture opens its own painter at its next draw.
  image = o.image.copy();
  lines = o.lines;
  texts = o.texts;
  font_ = o.font_;
  return *this;
}

void ProfilePicture::finish() {
  if (painter_) painter_->end();
  painter_.reset();
  // A new painter starts with a default pen, so the cached colour is made invalid; the last
  // vertical is forgotten because the pixels under it may be about to change.
  pen_colour_ = -1;
  last_vertical_ = QLine();
}

QPainter& ProfilePicture::painter() {
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(&image);
    painter_->setFont(font_);
  }
  return *painter_;
}

void ProfilePicture::resize_px(int width, int height) {
  finish();
  if (width < 1) width = 1;
  if (height < 1) height = 1;
  // An unchanged size keeps the pixels. A new image starts white, but the recorded lines and texts
  // stay and are not redrawn here.
  if (image.width() == width && image.height() == height) return;
  image = QImage(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
}

// A top above the bottom gives a negative height, so y grows upward: with Scale(0, 100, 50, 0) on
// 200 pixels, y = 25 lands at -75 / -100 * 200 = 150.
void ProfilePicture::Scale(double left, double top, double right, double bottom) {
  ScaleLeft = left;
  ScaleTop = top;
  ScaleWidth = right - left;
  ScaleHeight = bottom - top;
}

double ProfilePicture::px_x(double x) const {
  return ScaleWidth == 0 ? 0 : (x - ScaleLeft) / ScaleWidth * image.width();
}
double ProfilePicture::px_y(double y) const {
  return ScaleHeight == 0 ? 0 : (y - ScaleTop) / ScaleHeight * image.height();
}
double ProfilePicture::user_x(double px) const {
  return image.width() == 0 ? ScaleLeft : ScaleLeft + px / image.width() * ScaleWidth;
}

void ProfilePicture::Cls() {
  if (image.isNull()) resize_px(1, 1);
  finish();
  image.fill(Qt::white);
  lines.clear();
  texts.clear();
  CurrentX = ScaleLeft;
  CurrentY = ScaleTop;
}

void ProfilePicture::Line_(double x1, double y1, double x2, double y2, int32_t colour) {
  lines.push_back({x1, y1, x2, y2, colour, DrawWidth});
  if (image.isNull()) return;
  // A vertical line over one already painted in the same column and colour
  // changes no pixel; a long route has thousands of boundaries a pixel apart.
  if (x1 == x2) {
    // Bounded: a profile's values come from the model, of any size.
    const QLine key(nv::platform::to_int_rounded(px_x(x1)), nv::platform::to_int_rounded(px_y(y1)), colour,
                    nv::platform::to_int_rounded(px_y(y2)));
    // The key is four integers in a QLine, its third being the colour rather than a coordinate. A
    // skipped line has already been recorded above.
    if (key == last_vertical_ && DrawWidth == pen_width_) return;
    last_vertical_ = key;
  }
  QPainter& p = painter();
  // A pen only when colour or width changes: long routes draw thousands of
  // lines in one colour.
  if (colour != pen_colour_ || DrawWidth != pen_width_) {
    QPen pen(nv::platform::qcolor_from_win(colour));
    pen.setWidth(std::max(1, DrawWidth));
    p.setPen(pen);
    pen_colour_ = colour;
    pen_width_ = DrawWidth;
  }
  p.drawLine(QPointF(px_x(x1), px_y(y1)), QPointF(px_x(x2), px_y(y2)));
}

void ProfilePicture::Print(const std::string& text) {
  texts.push_back({text, CurrentX, CurrentY, ForeColor});
  if (!image.isNull()) {
    QPainter& p = painter();
    p.setPen(nv::platform::qcolor_from_win(ForeColor));
    // The text's pen has replaced the line pen, so the next Line_ must set its own again.
    pen_colour_ = -1;
    const QFontMetricsF fm(font_, &image);
    p.drawText(QPointF(px_x(CurrentX), px_y(CurrentY) + fm.ascent()), QString::fromStdString(text));
  }
  // As the forms' Print: the next line starts at the scale's left.
  CurrentY += ScaleHeight < 0 ? -TextHeight(text) : TextHeight(text);
  CurrentX = ScaleLeft;
}

// In user units and never negative, whichever way the scale runs: 50 pixels of text on a 500-pixel
// image with a ScaleWidth of 20 is 2.
double ProfilePicture::TextWidth(const std::string& text) const {
  if (image.isNull() || image.width() == 0) return 0;
  const QFontMetricsF fm(font_, &image);
  return fm.horizontalAdvance(QString::fromStdString(text)) * std::fabs(ScaleWidth) / image.width();
}

double ProfilePicture::TextHeight(const std::string&) const {
  if (image.isNull() || image.height() == 0) return 0;
  const QFontMetricsF fm(font_, &image);
  return fm.height() * std::fabs(ScaleHeight) / image.height();
}

void ProfilePicture::setFontSize(double points) {
  font_.setPointSizeF(points > 0 ? points : 8);
  font_.setBold(true);
  // An open painter holds its own copy of the font, so it has to be given the new one.
  if (painter_) painter_->setFont(font_);
}

}  // namespace nv::analysis
