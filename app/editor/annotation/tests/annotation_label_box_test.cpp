// The outline of a label being moved: the corners against the formula
// written out here, with the fixed metrics of the recording context (a
// character half the pixel size wide, a line 5/4 of it high).
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "base/form_placement.h"
#include "editor/annotation/label_box.h"
#include "editor/annotation/tests/annotation_test_support.h"
#include "platform/qt/recording_dc.h"

namespace nv::editor::test {
namespace {

constexpr double kPi = 3.1415926535;

struct Pt {
  double x, y;
};
Pt step(Pt p, double d, double a) { return {p.x + d * std::cos(a), p.y - d * std::sin(a)}; }

class LabelBoxTest : public AnnotationCmdTest {
 protected:
  nv::platform::RecordingDc rec{500, 500, 96};
  void SetUp() override {
    AnnotationCmdTest::SetUp();
    nv::shell::form_placement_state().twips_per_pixel_y = 15;
    paint_target().view_dc = [this](int16_t) -> nv::platform::DrawDC* { return &rec; };
  }
  // The view is 500 world units on 500 pixels, Y up: picture (x, 500 - y).
  static Pt picture(double x, double y) { return {x, 500 - y}; }
  // Corners 1 to 4 from the upper-left (code 1) or lower-left (code 0)
  // corner P of a block W wide and T high at angle a.
  static std::array<double, 8> corners(Pt P, Pt C, double W, double T, double a, bool lower_left) {
    const Pt c1 = P, c2 = step(P, T, lower_left ? a + kPi / 2 : a - kPi / 2), c3 = step(c2, W, a),
             c4 = step(P, W, a);
    return {c1.x - C.x, c1.y - C.y, c2.x - C.x, c2.y - C.y, c3.x - C.x, c3.y - C.y, c4.x - C.x, c4.y - C.y};
  }
  static void expect_offsets(const std::array<double, 8>& got, const std::array<double, 8>& want,
                             const std::string& what) {
    for (size_t k = 0; k < 8; ++k) EXPECT_NEAR(got[k], want[k], 1e-3) << what << " offset " << k;
  }
};

TEST_F(LabelBoxTest, CornersOfEveryJustification) {
  // Size 0: points = H / (Top - Bottom) * 72 / 1440 * 1.4 * h, H the
  // picture's height in twips (500 px * 15): 15 * 0.05 * 1.4 * 10 = 10.5
  // points, 14 pixels at 96 per inch; "Label" is 5 * 7 = 35 wide, a line
  // 14 + 3 = 17 high, two lines 34.
  const double W = 35, T = 34;
  const Pt C = picture(95, 195);
  const nv::platform::DcObject font_before = rec.GetCurrentObject(6);
  for (double a : {0.0, 0.5, -2.0}) {
    const Pt A = picture(100, 200);
    struct Case {
      int16_t code;
      Pt upper_left;  // where the block's reference corner lies
      int16_t back;
    } cases[] = {
        {0, A, 0},
        {1, A, 1},
        {2, step(A, W / 2, a + kPi), 1},
        {3, step(step(A, W / 2, a + kPi), T / 2, a + kPi / 2), 1},
        {4, step(A, T / 2, a + kPi / 2), 1},
    };
    for (const Case& c : cases) {
      int16_t just = c.code;
      std::array<double, 8> got{};
      EXPECT_FALSE(Calc_Label_Box(just, 100, 200, 95, 195, "Label", float(a), 10, 0, 2, got, 0));
      EXPECT_EQ(just, c.back);
      expect_offsets(got, corners(c.upper_left, C, W, T, float(a), c.code == 0),
                     "code " + std::to_string(c.code) + " angle " + std::to_string(a));
    }
  }
  // The measuring font is the view's label face at 14 pixels, and goes again.
  const auto fonts = rec.calls_named("CreateFont");
  ASSERT_FALSE(fonts.empty());
  EXPECT_EQ(fonts.back().values[0], -14);
  EXPECT_EQ(fonts.back().text, "Arial");
  EXPECT_EQ(rec.GetCurrentObject(6), font_before);
}

TEST_F(LabelBoxTest, AtAngleZeroTheBoxIsAxisParallelAndCorner2LiesTBelow) {
  int16_t just = 1;
  std::array<double, 8> o{};
  ASSERT_FALSE(Calc_Label_Box(just, 100, 200, 100, 200, "Label", 0, 10, 0, 2, o, 0));
  expect_offsets(o, {0, 0, 0, 34, 35, 34, 35, 0}, "upper-left");
}

TEST_F(LabelBoxTest, SizesInPointsStayWhileSizesInLengthUnitsScaleWithTheView) {
  struct Case {
    float size;
    int16_t unit;
    double view_height;
    double px;  // the font's pixel size
  } cases[] = {
      {12, 0, 500, 16},  // 12 points at 96 per inch, whatever the zoom
      {12, 0, 250, 16},
      // Length units: H / (Top - Bottom) * 72 / 1440 * h, without the 1.4.
      {12, 1, 500, 10},  // 15 * 0.05 * 10 = 7.5 points
      {12, 1, 250, 20},  // twice the zoom
      {0, 0, 250, 28},   // scaling: 30 * 0.05 * 1.4 * 10 = 21 points
  };
  for (const Case& c : cases) {
    set_view(0, 0, c.view_height, c.view_height, 0);
    int16_t just = 1;
    std::array<double, 8> o{};
    ASSERT_FALSE(Calc_Label_Box(just, 10, 10, 10, 10, "Ab", 0, 10, c.size, 1, o, c.unit));
    const double line = c.px + std::floor(c.px / 4);
    EXPECT_NEAR(o[3], line, 1e-3) << c.size << " " << c.unit << " " << c.view_height;
    EXPECT_NEAR(o[6], 2 * std::floor(c.px / 2), 1e-3) << c.size << " " << c.unit << " " << c.view_height;
  }
}

TEST_F(LabelBoxTest, NothingToMeasure) {
  const std::array<double, 8> before{1, 2, 3, 4, 5, 6, 7, 8};
  // A world height of 0: no outline, the offsets and the font untouched.
  std::array<double, 8> o = before;
  int16_t just = 3;
  EXPECT_TRUE(Calc_Label_Box(just, 100, 200, 95, 195, "Label", 0, 0, 0, 2, o, 0));
  EXPECT_EQ(o, before);
  EXPECT_EQ(just, 3);
  EXPECT_TRUE(rec.calls_named("CreateFont").empty());
  // A view of no height has no scale for the sizes that follow it.
  set_view(0, 0, 200, 500, 200);
  for (int16_t unit : {int16_t(0), int16_t(1)}) {
    EXPECT_TRUE(
        Calc_Label_Box(just, 100, 200, 95, 195, "Label", 0, 10, unit == 0 ? 0.0f : 12.0f, 2, o, unit));
    EXPECT_EQ(o, before);
  }
  // A size in points needs no scale.
  EXPECT_FALSE(Calc_Label_Box(just, 100, 200, 95, 195, "Label", 0, 10, 12, 2, o, 0));
  // No view to measure on.
  set_view(0, 0, 500, 500, 0);
  paint_target().view_dc = [](int16_t) -> nv::platform::DrawDC* { return nullptr; };
  o = before;
  EXPECT_TRUE(Calc_Label_Box(just, 100, 200, 95, 195, "Label", 0, 10, 0, 2, o, 0));
  EXPECT_EQ(o, before);
}

TEST_F(LabelBoxTest, NoLinesCollapseToTheBaselineAndTheLongestLineIsCutAtItsBreak) {
  int16_t just = 1;
  std::array<double, 8> o{};
  ASSERT_FALSE(Calc_Label_Box(just, 100, 200, 90, 190, "Label", 0.3f, 10, 0, 0, o, 0));
  EXPECT_NEAR(o[0], o[2], 1e-9);
  EXPECT_NEAR(o[1], o[3], 1e-9);
  EXPECT_NEAR(o[4], o[6], 1e-9);
  EXPECT_NEAR(o[5], o[7], 1e-9);
  // Only "Ab" of the buffer is measured: 2 * 7 wide.
  ASSERT_FALSE(Calc_Label_Box(just, 100, 200, 100, 200, std::string("Ab\r\nxyz\0zz", 11), 0, 10, 0, 1, o, 0));
  EXPECT_NEAR(o[6], 14, 1e-3);
}

}  // namespace
}  // namespace nv::editor::test
