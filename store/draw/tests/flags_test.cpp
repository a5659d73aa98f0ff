/*
 * Draws flags into a recording device context and checks the recorded calls against points worked
 * out by trigonometry. A view is handed over before drawing starts, since the draw functions are
 * given no context themselves. One fixture needs just that view; the other also builds nodes and
 * links, because pipe flags take their place from the model. Expected device points are cast to
 * whole numbers, so fractions are cut off, not rounded.
 */
#include "store/draw/flags.h"

#include "draw_model_util.h"
#include "store/model/exports_records.h"

using namespace nv::store;
using nv::platform::DcPoint;
using nv::platform::RecordingDc;

namespace {

// World (x, y) in a view whose device unit is one world unit, top at 400.
DcPoint dev(double x, double y) { return {static_cast<int32_t>(x), static_cast<int32_t>(400 - y)}; }

class FlagTest : public draw_test::DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    hand_over(&dc_, 0, 400, 1000, 0, 1000, 400);
  }
  RecordingDc dc_{1000, 400};
};

TEST_F(FlagTest, DefaultSizeIsATenthOfTheLargerSide) {
  DrawFlag(500, 100, 0, 0, 1, 0x0000FF);
  // u = (cos 81°, sin 81°) = (0.156434, 0.987688); d = 100, f = 33.
  const double ux = std::cos(81 * M_PI / 180), uy = std::sin(81 * M_PI / 180);
  auto lines = dc_.calls_named("LineTo");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].points.back(), dev(500 + 67 * ux, 100 + 67 * uy));
  auto poly = dc_.calls_named("Polygon");
  ASSERT_EQ(poly.size(), 1u);
  // The cloth runs from 67 to 100 along the staff and is 50 wide, half of d. Its first corner is
  // (510.48, 166.18) in the world, which becomes device (510, 233).
  const std::vector<DcPoint> want = {dev(500 + 67 * ux, 100 + 67 * uy), dev(500 + 100 * ux, 100 + 100 * uy),
                                     dev(550 + 100 * ux, 100 + 100 * uy), dev(550 + 67 * ux, 100 + 67 * uy)};
  EXPECT_EQ(poly[0].points, want);
  EXPECT_EQ(dc_.calls_named("CreatePen").size(), 1u);
  EXPECT_EQ(dc_.calls_named("CreateBrush").size(), 1u);
  EXPECT_TRUE(dc_.leftovers().empty());
}

TEST_F(FlagTest, NegativeColourDrawsWithTheCallersObjects) {
  DrawFlag(500, 100, 20, 0, 1, -1);
  EXPECT_TRUE(dc_.calls_named("CreatePen").empty());
  EXPECT_TRUE(dc_.calls_named("CreateBrush").empty());
  // A deletion here would destroy an object the caller still owns.
  EXPECT_TRUE(dc_.calls_named("DeleteObject").empty());
  EXPECT_EQ(dc_.calls_named("Polygon").size(), 1u);
}

TEST_F(FlagTest, CrossedFlagAndSlash) {
  DrawCrossedFlag(100, 500, 100);
  const double ux = std::cos(81 * M_PI / 180), uy = std::sin(81 * M_PI / 180);
  auto lines = dc_.calls_named("LineTo");
  // F-Q1-Q2-Q3-Q4-Q1-Q3 and Q2-Q4.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[2].points.back(), dev(550 + 100 * ux, 100 + 100 * uy));  // Q3
  EXPECT_EQ(lines[6].points.back(), dev(550 + 67 * ux, 100 + 67 * uy));    // Q4
  // Without clearing, the first MoveToEx read below would belong to the crossed flag instead of
  // the slash.
  dc_.clear();
  DrawFlagSlash(1, 0xFFFFFF, 0, 100, 500, 100);
  lines = dc_.calls_named("LineTo");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(dc_.calls_named("MoveToEx")[0].points[0], dev(500 + 67 * ux, 100 + 67 * uy));
  EXPECT_EQ(lines[0].points.back(), dev(550 + 100 * ux, 100 + 100 * uy));
  EXPECT_TRUE(dc_.leftovers().empty());
}

class PipeFlagTest : public draw_test::DrawModelTest {
 protected:
  RecordingDc dc_{1000, 400};
};

TEST_F(PipeFlagTest, PlacementByRotation) {
  hand_over(&dc_, 0, 400, 1000, 0, 1000, 400);
  const int32_t a = add_node("A", 100, 100), b = add_node("B", 300, 100);
  const int32_t l = add_link(a, b);
  struct Case {
    float rotation;
    double x, y;
  } cases[] = {{-1, 200, 100}, {0, 100, 200}, {1.5707964f, 200, 100}};
  for (const Case& c : cases) {
    // With -1 the flag sits at the pipe's middle, (200, 100). The float 1.5707964 is about 4e-8
    // off a quarter turn, which moves the point by some 1e-5, hence the 1e-4 tolerance.
    SetPdtVal(l, 25, "", c.rotation);
    // Starting from -1 shows that the call really writes both values, zeros included.
    double ox = -1, oy = -1;
    EXPECT_EQ(DrawPipeFlag(0, l, 10, &ox, &oy, 0, 0, 1, 0xFF), 1);
    EXPECT_NEAR(ox, c.x, 1e-4) << c.rotation;
    EXPECT_NEAR(oy, c.y, 1e-4) << c.rotation;
  }
  // Its middle outside the view: no flag, both out values 0.
  const int32_t c = add_node("C", 2500, 100);
  // The middle is at x = (300 + 2500) / 2 = 1400, beyond the right edge at 1000, although the
  // pipe's start is in view.
  const int32_t far = add_link(b, c);
  SetPdtVal(far, 25, "", -1);
  dc_.clear();
  double ox = -1, oy = -1;
  DrawPipeFlag(0, far, 10, &ox, &oy, 0, 0, 1, 0xFF);
  EXPECT_EQ(ox, 0);
  EXPECT_EQ(oy, 0);
  EXPECT_TRUE(dc_.drawing().empty());
}

TEST_F(PipeFlagTest, PolylinePieceAtTheMiddleVertex) {
  hand_over(&dc_, 0, 400, 1000, 0, 1000, 400);
  const int32_t a = add_node("A", 100, 100), b = add_node("B", 500, 100);
  const int32_t l = add_polyline(a, b, {{200, 100}, {300, 200}, {400, 100}});
  SetPdtVal(l, 25, "", -1);
  int32_t first = 0, last = 0;
  GetPXY(l, &first, &last);
  struct Case {
    int32_t vertex;
    double x, y;
  } cases[] = {{first, 150, 100}, {first + 1, 250, 150}, {last + 1, 450, 100}};
  for (const Case& c : cases) {
    double ox = 0, oy = 0;
    DrawPipeFlag(c.vertex, l, 10, &ox, &oy, 4, 0, 1, 0xFF);
    EXPECT_NEAR(ox, c.x, 1e-9) << c.vertex;
    EXPECT_NEAR(oy, c.y, 1e-9) << c.vertex;
  }
}

}  // namespace
