// Samples outside the views: a symbol and a link with its glyph, drawn in
// the sample's own unit square with their own pen and brush, leaving the
// views' drawing state as it was.
#include <algorithm>

#include "draw_test_util.h"

using namespace nv::store;
using nv::platform::DcPoint;
using nv::platform::RecordingDc;

namespace {

constexpr int32_t kColour = 0x3060C0;

class SampleTest : public draw_test::DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    // A view of its own, which the samples must leave alone.
    hand_over(&view_, 500, 900, 1500, 100, 400, 300);
  }
  void expect_view_kept() {
    const auto& s = draw_state();
    EXPECT_EQ(s.DrawDC, &view_);
    EXPECT_EQ(s.ViewOptions, s_.view);
    EXPECT_EQ(s.ViewLeft, 500);
    EXPECT_EQ(s.ViewTop, 900);
    EXPECT_EQ(s.ViewWidthPx, 400);
    EXPECT_TRUE(view_.calls().empty());
  }
  RecordingDc view_{400, 300};
  RecordingDc dc_{100, 100};
};

TEST_F(SampleTest, LinkKindsDrawTheirGlyphsInTheSampleSquare) {
  struct Case {
    int16_t type;
    int32_t code;
    size_t polygons, pies;
    bool line;
  };
  const Case cases[] = {
      {0, 0, 0, 0, true},     // a plain pipe: its line only
      {1, 0, 1, 1, true},     // regulator: valve body, dome, stem and arrow
      {2, 0, 1, 0, true},     // compressor: the trapezoid
      {3, 0, 1, 0, true},     // valve: the bow-tie
      {3, 9, 0, 0, true},     // valve of table type 9: the open valve's lines
      {4, 0, 0, 0, true},     // well: the derrick's lines
      {5, 1001, 1, 0, true},  // fitting: the tee
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type * 100 + c.code);
    dc_.clear();
    EXPECT_EQ(DrawLinkSample(&dc_, 100, 100, c.type, c.code, 0.4f, 0.1, 0.5, 0.9, 0.5, 3, kColour, kColour),
              1);
    EXPECT_EQ(dc_.calls_named("Polygon").size(), c.polygons);
    EXPECT_EQ(dc_.calls_named("Pie").size(), c.pies);
    EXPECT_EQ(!dc_.calls_named("LineTo").empty(), c.line);
    for (const auto& call : dc_.drawing()) {
      EXPECT_EQ(call.pen_color, static_cast<uint32_t>(kColour));
      EXPECT_EQ(call.pen_width, 3);
    }
    for (const auto& l : dc_.leftovers()) ADD_FAILURE() << l;
    expect_view_kept();
  }
}

TEST_F(SampleTest, GlyphIsCentredOverItsSpan) {
  // A compressor from (0.1, 0.5) to (0.9, 0.5), span 0.4: a trapezoid from
  // x 0.3 (0.4 wide) to x 0.7 (0.2 wide), y upwards in the square.
  DrawLinkSample(&dc_, 100, 100, 2, 0, 0.4f, 0.1, 0.5, 0.9, 0.5, 1, kColour, kColour);
  const auto p = dc_.calls_named("Polygon");
  ASSERT_EQ(p.size(), 1u);
  const std::vector<DcPoint> want = {{30, 30}, {70, 40}, {70, 60}, {30, 70}};
  ASSERT_EQ(p[0].points.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(p[0].points[i].x, want[i].x, 1) << i;
    EXPECT_NEAR(p[0].points[i].y, want[i].y, 1) << i;
  }
  EXPECT_EQ(p[0].brush_color, static_cast<uint32_t>(kColour));
  // Span 0: the glyph spans the whole link and no line is left to draw.
  dc_.clear();
  DrawLinkSample(&dc_, 100, 100, 2, 0, 0, 0.1, 0.5, 0.9, 0.5, 1, kColour, kColour);
  EXPECT_TRUE(dc_.calls_named("LineTo").empty());
  const auto whole = dc_.calls_named("Polygon");
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_NEAR(whole[0].points[0].x, 10, 1);
  EXPECT_NEAR(whole[0].points[1].x, 90, 1);
  // The fill: a colour of its own, or hollow.
  dc_.clear();
  DrawLinkSample(&dc_, 100, 100, 3, 0, 0.4f, 0.1, 0.5, 0.9, 0.5, 1, kColour, 0xFFFFFF);
  ASSERT_EQ(dc_.calls_named("Polygon").size(), 1u);
  EXPECT_EQ(dc_.calls_named("Polygon")[0].brush_color, 0xFFFFFFu);
  dc_.clear();
  DrawLinkSample(&dc_, 100, 100, 3, 0, 0.4f, 0.1, 0.5, 0.9, 0.5, 1, kColour, -1);
  ASSERT_EQ(dc_.calls_named("Polygon").size(), 1u);
  EXPECT_EQ(dc_.calls_named("Polygon")[0].brush_style, nv::platform::BS_NULL);
  for (const auto& l : dc_.leftovers()) ADD_FAILURE() << l;
}

TEST_F(SampleTest, SymbolSolidHollowAndNothingWithoutAContext) {
  EXPECT_EQ(DrawSymbolSample(&dc_, 100, 100, 2, 0.5f, 0, 0.5, 0.5, 2, kColour), 1);
  auto e = dc_.calls_named("Ellipse");
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].points[0], (DcPoint{25, 25}));
  EXPECT_EQ(e[0].points[1], (DcPoint{75, 75}));
  EXPECT_EQ(e[0].brush_color, static_cast<uint32_t>(kColour));
  EXPECT_EQ(e[0].pen_width, 2);
  // A negative style is its hollow form.
  dc_.clear();
  DrawSymbolSample(&dc_, 100, 100, -3, 0.4f, 0, 0.5, 0.5, 1, kColour);
  auto b = dc_.calls_named("Polygon");
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].brush_style, nv::platform::BS_NULL);
  EXPECT_EQ(b[0].pen_color, static_cast<uint32_t>(kColour));
  for (const auto& l : dc_.leftovers()) ADD_FAILURE() << l;
  expect_view_kept();
  EXPECT_EQ(DrawSymbolSample(nullptr, 100, 100, 2, 0.4f, 0, 0.5, 0.5, 1, kColour), 0);
  EXPECT_EQ(DrawLinkSample(&dc_, 0, 100, 2, 0, 0, 0.1, 0.5, 0.9, 0.5, 1, kColour, kColour), 0);
  expect_view_kept();
}

}  // namespace
