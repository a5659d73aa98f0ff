#include "store/draw/shapes.h"

#include "draw_test_util.h"

using namespace nv::store;
using nv::platform::DcCall;
using nv::platform::DcPoint;
using nv::platform::RecordingDc;

namespace {

// A view of 1000 x 800 world units at one pixel per unit: device (x, 800 - y).
class ShapesTest : public draw_test::DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    hand_over(&dc_, 0, 800, 1000, 0, 1000, 800);
  }
  static DcPoint dev(double x, double y) {
    return {static_cast<int32_t>(x), static_cast<int32_t>((y - 800) * -1)};
  }
  RecordingDc dc_{1000, 800};
};

TEST_F(ShapesTest, FullArcIs360Chords) {
  DrawArc(0, 100, 0, 6.2831855f, 0, 500, 400, 0);
  const auto lines = dc_.calls_named("LineTo");
  ASSERT_EQ(lines.size(), 360u);  // 359 to intermediate points and the closing chord
  EXPECT_EQ(lines.front().points[0], dev(600, 400));
  const DcPoint top = lines[89].points[1];  // 90 steps of one degree
  EXPECT_NEAR(top.x, 500, 1);
  EXPECT_NEAR(top.y, dev(500, 500).y, 1);
  // With coarse pixels the step grows to LengthPerPixel / R.
  dc_.clear();
  draw_state().LengthPerPixel = 10;
  DrawArc(0, 100, 0, 6.2831855f, 0, 500, 400, 0);
  EXPECT_EQ(dc_.calls_named("LineTo").size(), static_cast<size_t>(std::floor(6.2831855f / (10.0f / 100))));
}

TEST_F(ShapesTest, ArcSweepsThroughZeroAndTheTestDropsHiddenArcs) {
  DrawArc(0, 100, 5.5f, 0.5f, 0, 500, 400, 0);
  const float sweep = 0.5f + (6.2831855f - 5.5f);
  EXPECT_EQ(dc_.calls_named("LineTo").size(), static_cast<size_t>(std::floor(sweep / 0.017453292f)));
  dc_.clear();
  // Both the start and the end (angle 0) lie outside the view: nothing.
  DrawArc(0, 100, 0, 6.2831855f, 1, 950, 400, 0);
  EXPECT_TRUE(dc_.drawing().empty());
  // Angles far beyond a turn draw no more than a turn's chords.
  DrawArc(0, 100, 0, 1e6f, 0, 500, 400, 0);
  EXPECT_LE(dc_.calls_named("LineTo").size(), 362u);
}

TEST_F(ShapesTest, BoxAndMeterMark) {
  const double S = 40, x = 500.5, y = 400.5;
  FillBox(static_cast<float>(S), 0, x, y);
  auto polys = dc_.calls_named("Polygon");
  ASSERT_EQ(polys.size(), 1u);
  // A square of side S about the centre, to within 0.0001 S.
  const double e = 0.707 * S;
  const double c = std::cos(3.926990816875), s = std::sin(3.926990816875);
  EXPECT_EQ(polys[0].points[0], dev(x + e * c, y + e * s));
  EXPECT_EQ(polys[0].points[2], dev(x + e * c + S, y + e * s + S));
  dc_.clear();
  DrawMeterMark(static_cast<float>(S), kQuarterTurn, x, y);  // forward axis up: an F
  const auto lines = dc_.calls_named("LineTo");
  ASSERT_EQ(lines.size(), 4u);
  // (−0.15 S, 0) → (0.15 S, 0) along u (up); the arms along v (left).
  EXPECT_EQ(lines[0].points[0], dev(x, y - 0.15 * S));
  EXPECT_EQ(lines[0].points[1], dev(x, y + 0.15 * S));
  EXPECT_EQ(lines[3].points[1], dev(x - 0.3 * S, y + 0.15 * S));
}

TEST_F(ShapesTest, ValveBodyAndRegulatorTop) {
  // Off the pixel edges, so truncation cannot tip either way.
  FillValveBody(0, 480.5, 400.5, 520.5, 400.5);
  const auto p = dc_.calls_named("Polygon");
  ASSERT_EQ(p.size(), 1u);
  const double r = 0.33 * 40, y = 400.5;
  EXPECT_EQ(p[0].points, (std::vector<DcPoint>{dev(480.5, y + r), dev(520.5, y - r), dev(520.5, y + r),
                                               dev(480.5, y - r)}));
  dc_.clear();
  // A segment of length 10: stem 4.95, dome radius 3.3 / 0.707.
  DrawRegulatorTop(0, 1, 495.5, 400.5, 505.5, 400.5);
  const auto stem = dc_.calls_named("LineTo");
  ASSERT_EQ(stem.size(), 1u);
  EXPECT_EQ(stem[0].points[0], dev(500.5, 400.5));
  EXPECT_EQ(stem[0].points[1], dev(500.5, 400.5 + 4.95));
  const auto pie = dc_.calls_named("Pie");
  ASSERT_EQ(pie.size(), 1u);
  const double k = 3.3 / 0.707, dy = 400.5 + 4.95;
  EXPECT_EQ(pie[0].points[0], dev(500.5 - k, dy + k));
  EXPECT_EQ(pie[0].points[1], dev(500.5 + k, dy - k));
  // Its arc runs from direction B (east) through the stem's side: the upper half.
  EXPECT_EQ(pie[0].values[0], 0);
  EXPECT_EQ(pie[0].values[1], 180000);
  // Isometric: the dome is a half disc of radius 3.3 through FillIsoArc.
  dc_.clear();
  SetDrawVars(0, &dc_, nullptr, 1, s_.options, s_.view, s_.decimals, nullptr, 0, 0, 1, 0, 0, 0);
  DrawRegulatorTop(0, 1, 495.5, 400.5, 505.5, 400.5);
  EXPECT_TRUE(dc_.calls_named("Pie").empty());
  ASSERT_EQ(dc_.calls_named("Polygon").size(), 1u);
  EXPECT_EQ(dc_.calls_named("Polygon")[0].points.size(), 181u);
}

TEST_F(ShapesTest, DomeUnderFivePixelsIsLeftOut) {
  // Half a pixel per unit: a dome of radius 3.73 units spans 4 pixels.
  SetNVGDIScale(0, 800, 2000, 0, 1000, 400, 1, 800);
  DrawRegulatorTop(0, 1, 496.5, 400.5, 504.5, 400.5);
  EXPECT_EQ(dc_.calls_named("LineTo").size(), 1u);
  EXPECT_TRUE(dc_.calls_named("Pie").empty());
}

TEST_F(ShapesTest, ArrowHeads) {
  draw_state().ArrowHeadLength = 20;
  DrawArrowHead(0, 500.5, 400.5, 600.5, 400.5);
  auto p = dc_.calls_named("Polygon");
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].points[0], dev(500.5, 400.5));
  EXPECT_EQ(p[0].points[1], dev(500.5 + 20 * std::cos(0.15707964), 400.5 + 20 * std::sin(0.15707964)));
  dc_.clear();
  draw_state().ArrowHeadLength = 500;  // longer than the points are apart
  DrawArrowHead(0, 500.5, 400.5, 510.5, 400.5);
  p = dc_.calls_named("Polygon");
  EXPECT_EQ(p[0].points[2], dev(500.5 + 10 * std::cos(0.15707964), 400.5 - 10 * std::sin(0.15707964)));
  dc_.clear();
  DrawArrowHeadFlat(1000.5, 400, 990, 400);  // tip outside, the rest inside
  EXPECT_TRUE(dc_.drawing().empty());
  DrawArrowHeadFlat(1000, 400, 990, 400);
  EXPECT_EQ(dc_.calls_named("Polygon").size(), 1u);
}

TEST_F(ShapesTest, AnglesBeyondATurnKeepTheirDirection) {
  const WorldPt a = offset(0, 0, 10, -7.0f), b = offset(0, 0, 10, static_cast<float>(-7.0 + 2 * M_PI));
  EXPECT_NEAR(a.x, b.x, 1e-5);
  EXPECT_NEAR(a.y, b.y, 1e-5);
}

}  // namespace
