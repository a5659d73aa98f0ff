// A picture box of the profile window: a white QImage that keeps what is
// drawn until it is cleared, a user scale (y may grow upward) mapped to its
// pixels, lines and texts in that scale, and a record of every line and
// text in user units for the tests.
#pragma once

#include <QFont>
#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

namespace nv::analysis {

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
  QFont font_{QStringLiteral("Arial"), 8};
};

}  // namespace nv::analysis
