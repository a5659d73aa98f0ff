// A picture box of the profile window: a white QImage that keeps what is
// drawn until it is cleared, a user scale (y may grow upward) mapped to its
// pixels, lines and texts in that scale, and a record of every line and
// text in user units for the tests.
#pragma once

#include <QFont>
#include <QImage>
#include <QLine>
#include <QPainter>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nv::analysis {

class ProfilePicture;

class ProfilePicture {
 public:
  struct Line {
    double x1, y1, x2, y2;
    int32_t colour;  // 0x00BBGGRR
    int width;
  };
  struct Text {
    std::string text;
    double x, y;  // top-left, user units
    int32_t colour;
  };

  void resize_px(int width, int height);
  int width_px() const { return image.width(); }
  int height_px() const { return image.height(); }

  // The scale: (left, top) is the top-left corner, (right, bottom) the
  // bottom-right one.
  void Scale(double left, double top, double right, double bottom);
  double ScaleLeft = 0, ScaleTop = 0, ScaleWidth = 1, ScaleHeight = 1;
  void Cls();
  void Line_(double x1, double y1, double x2, double y2, int32_t colour);
  // Prints at (CurrentX, CurrentY), the text's top-left corner.
  void Print(const std::string& text);
  // Text sizes in user units, as positive numbers.
  double TextWidth(const std::string& text) const;
  double TextHeight(const std::string& text) const;
  void setFontSize(double points);
  // Ends the painting of a drawing, so the image can be shown or copied.
  void finish();
  ProfilePicture() = default;
  // A copy takes the picture as drawn so far, never the painter.
  ProfilePicture(const ProfilePicture& o);
  ProfilePicture& operator=(const ProfilePicture& o);
  ~ProfilePicture();

  double CurrentX = 0, CurrentY = 0;
  int32_t ForeColor = 0;
  int DrawWidth = 1;

  QImage image;
  std::vector<Line> lines;
  std::vector<Text> texts;

  // User units to pixels and back.
  double px_x(double x) const;
  double px_y(double y) const;
  double user_x(double px) const;

 private:
  QPainter& painter();
  QFont font_{QStringLiteral("Arial"), 8};
  // Open while a drawing paints: one painter for all its lines.
  std::unique_ptr<QPainter> painter_;
  int32_t pen_colour_ = -1;
  int pen_width_ = 0;
  QLine last_vertical_;  // column, top, colour, bottom of the last one painted
};

}  // namespace nv::analysis
