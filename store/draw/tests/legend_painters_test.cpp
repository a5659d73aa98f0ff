#include "store/draw/legend_painters.h"

#include "draw_test_util.h"

using namespace nv::store;
using nv::platform::DcPoint;
using nv::platform::RecordingDc;

namespace {

class LegendTest : public draw_test::DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    hand_over(&dc_, 0, 400, 1000, 0, 1000, 400, 0, 0, 1);
  }
  RecordingDc dc_{1000, 400, 100};
};

TEST_F(LegendTest, SampleLineDecorations) {
  struct Case {
    int16_t style;
    double length;
    size_t strokes, circles;
  } cases[] = {
      {12, 60, 4, 0},  // three spacings: two X marks
      {15, 60, 0, 3},  // three circles
      {11, 60, 3, 0}, {13, 60, 3, 0}, {14, 60, 3, 0},
      {21, 60, 3, 0}, {17, 60, 0, 0},  // a dashed style: no decoration
      {11, 9, 0, 0},                   // shorter than half a spacing
  };
  for (const Case& c : cases) {
    dc_.clear();
    DrawLegendLine(c.style, 20, 100, 100, 100 + c.length, 100);
    EXPECT_EQ(dc_.calls_named("LineTo").size(), 1 + c.strokes) << c.style;
    EXPECT_EQ(dc_.calls_named("Ellipse").size(), c.circles) << c.style;
  }
  // A spacing finer than a pixel shows no marks, however many it would hold.
  for (int16_t style : {11, 12, 13, 14, 15, 21}) {
    dc_.clear();
    DrawLegendLine(style, 5e-7f, 100, 100, 1100, 100);
    EXPECT_EQ(dc_.calls_named("LineTo").size() + dc_.calls_named("Ellipse").size(), 1u) << style;
  }
  dc_.clear();
  DrawLegendLine(15, 20, 100, 100, 160, 100);
  const auto e = dc_.calls_named("Ellipse");
  // The first circle 0.667 spacings along, 0.333 spacings in radius.
  const double q = 100 + 0.667f * 20, r = 0.333f * 20;
  EXPECT_EQ(e[0].points[0], (DcPoint{static_cast<int32_t>(q - r), static_cast<int32_t>(100 - r)}));
}

TEST_F(LegendTest, Symbols) {
  // Turned by 90° (a row's rotation of 0), the size change runs down the page.
  DrawLegendSymbol(106, &dc_, 20, 100, 100, static_cast<float>(M_PI / 2));
  const auto l = dc_.calls_named("LineTo");
  ASSERT_FALSE(l.empty());
  const double down = static_cast<float>(M_PI / 2);  // a hair past the quarter turn
  EXPECT_EQ(l[0].points.back(), (DcPoint{static_cast<int32_t>(100 + 20 * std::cos(down)),
                                         static_cast<int32_t>(100 + 20 * std::sin(down))}));
  // A code without a drawing draws nothing.
  dc_.clear();
  DrawLegendSymbol(4, &dc_, 20, 100, 100, 0);
  EXPECT_TRUE(dc_.drawing().empty());
  // A regulator: the valve, the stem, and the dome only when large enough.
  DrawLegendSymbol(11, &dc_, 30, 100, 100, 0);
  EXPECT_EQ(dc_.calls_named("Polygon").size(), 1u);
  EXPECT_EQ(dc_.calls_named("LineTo").size(), 1u);
  EXPECT_EQ(dc_.calls_named("Pie").size(), 1u);
  dc_.clear();
  DrawLegendSymbol(11, &dc_, 4, 100, 100, 0);  // a dome under 5 pixels
  EXPECT_EQ(dc_.calls_named("Polygon").size(), 1u);
  EXPECT_EQ(dc_.calls_named("LineTo").size(), 1u);
  EXPECT_TRUE(dc_.calls_named("Pie").empty());
  // A box turned by A: corner 1 at 0.707 S in direction A + 225°.
  dc_.clear();
  DrawLegendSymbol(3, &dc_, 20, 100, 100, 0);
  const auto p = dc_.calls_named("Polygon");
  ASSERT_EQ(p.size(), 1u);
  const double a = 225 * M_PI / 180;
  EXPECT_EQ(p[0].points[0], (DcPoint{static_cast<int32_t>(100 + 0.707 * 20 * std::cos(a)),
                                     static_cast<int32_t>(100 + 0.707 * 20 * std::sin(a))}));
}

}  // namespace
