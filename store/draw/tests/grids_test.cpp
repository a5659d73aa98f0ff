/*
 * Checks the orthogonal and isometric grids through the lines a recording context receives, then
 * compares both with stored images. Each test hands over a view as left, top, right, bottom and
 * pixel size, draws, and recomputes the expected device points from the spacing. World y runs up
 * and device y down, so a device row is the distance below the view's top times the scale.
 */
#include "draw_test_util.h"

using namespace nv::store;
using draw_test::DrawTest;
using nv::platform::DcCall;
using nv::platform::DcPoint;
using nv::platform::QtDc;
using nv::platform::RecordingDc;

namespace {

// The lines drawn, as (from, to) device points.
std::vector<std::pair<DcPoint, DcPoint>> lines_of(const RecordingDc& dc) {
  std::vector<std::pair<DcPoint, DcPoint>> out;
  // A recorded LineTo holds its start as well as its end, so no MoveToEx has to be matched up.
  for (const DcCall& c : dc.calls_named("LineTo")) out.push_back({c.points[0], c.points[1]});
  return out;
}

TEST_F(DrawTest, OrthoGridLinesLieOnTheMultiplesOfTheSpacing) {
  RecordingDc dc(200, 100);
  hand_over(&dc, 0, 50, 100, 0, 200, 100);  // 2 pixels per unit
  EXPECT_NE(DrawOrthoGrid(10, 0x808080), 0);
  const auto lines = lines_of(dc);
  // The verticals come first, then the horizontals, and the indexes below rely on that order. Both
  // sets run one spacing past the view: x = 110 is device 220, y = 60 is device -20.
  ASSERT_EQ(lines.size(), 12u + 7u);
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(lines[k].first, (DcPoint{20 * k, 100})) << k;  // x = 0, 10, ... 110 from the bottom edge
    EXPECT_EQ(lines[k].second, (DcPoint{20 * k, 0}));
  }
  for (int k = 0; k < 7; ++k) {
    const int y = 60 - 10 * k;  // y = 60, 50, ... 0
    EXPECT_EQ(lines[12 + k].first, (DcPoint{0, (50 - y) * 2})) << k;
    EXPECT_EQ(lines[12 + k].second, (DcPoint{200, (50 - y) * 2}));
  }
  for (const DcCall& c : dc.calls_named("LineTo")) {
    EXPECT_EQ(c.pen_width, 1);
    EXPECT_EQ(c.pen_style, nv::platform::PS_SOLID);
    EXPECT_EQ(c.pen_color, 0x808080u);
  }
  EXPECT_TRUE(dc.leftovers().empty()) << "grid pen selected back and deleted";
}

TEST_F(DrawTest, OrthoGridStartsOneSpacingOutside) {
  RecordingDc dc;
  hand_over(&dc, -25, 50, 75, 0, 100, 50);
  DrawOrthoGrid(10, 0);
  const auto lines = lines_of(dc);
  ASSERT_FALSE(lines.empty());
  // The left edge -25 is no multiple of 10, so the first line is the multiple beyond it: -30 lands
  // at -30 + 25 = -5 pixels.
  EXPECT_EQ(lines[0].first.x, -5);  // world x = -30
  EXPECT_EQ(lines[1].first.x, 5);   // -20
}

TEST_F(DrawTest, GridsRefuseSpacingsThatNeverEnd) {
  RecordingDc dc;
  hand_over(&dc, 0, 50, 100, 0, 200, 100);
  // Adding 0 never advances, -5 moves away from the far edge, NaN cannot be compared with it, and
  // 1e-9 would take about 1e11 lines for 100 units.
  for (float s : {0.0f, -5.0f, std::nanf(""), 1e-9f}) {
    EXPECT_EQ(DrawOrthoGrid(s, 0), 0) << s;
    EXPECT_EQ(DrawIsoGrid(s, 0), 0) << s;
  }
  EXPECT_TRUE(dc.drawing().empty());
  EXPECT_TRUE(dc.leftovers().empty());
}

TEST_F(DrawTest, IsoGridLatticeAndItsReachOnWideViews) {
  RecordingDc dc(1000, 100);
  hand_over(&dc, 0, 50, 1000, 0, 1000, 50);  // ten times wider than high, 1 px per unit in x
  EXPECT_NE(DrawIsoGrid(10, 0x00FF00), 0);
  const double g = 10 * 0.8660254;
  // E is the grid's height, (5 + 2) * 10 = 70, from y = -10 to 60. A line at 30 degrees climbs
  // that in a run r of about 121 units.
  const double E = (std::floor(50.0 / 10) + 2) * 10, r = E / 0.5773502795520422;
  std::vector<int> verticals;
  int sloped = 0;
  for (const auto& [a, b] : lines_of(dc)) {
    if (a.x == b.x) {
      verticals.push_back(a.x);
      EXPECT_EQ(a.y, static_cast<int>(((60 - E) - 50) * -1));  // from the grid bottom
      EXPECT_EQ(b.y, -10);                                     // to the grid top at y = 60
    } else {
      ++sloped;
      EXPECT_NEAR(std::abs(b.x - a.x), r, 2);  // 30 degrees: a run of E / tan 30, both ends truncated
    }
  }
  ASSERT_GE(verticals.size(), 2u);
  // Positions are computed from k, so truncation does not add up: 0, 8.66, 17.32, 25.98 become 0,
  // 8, 17, 25.
  for (size_t k = 0; k < verticals.size(); ++k) EXPECT_EQ(verticals[k], static_cast<int>(k * g)) << k;
  // The vertical and the sloped lines both reach the right edge.
  EXPECT_GE(verticals.back(), 1000);
  // One sloped line runs about 121 pixels, so the 1000 pixel view is covered just when new ones
  // keep starting along its width.
  int right_most = 0;
  for (const auto& [a, b] : lines_of(dc))
    if (a.x != b.x) right_most = std::max({right_most, a.x, b.x});
  EXPECT_GE(right_most, 1000);
  EXPECT_GT(sloped, 0);
  EXPECT_TRUE(dc.leftovers().empty());
}

TEST_F(DrawTest, IsoGridSlopedLinesCrossTheVerticalsOnTheLattice) {
  RecordingDc dc;
  hand_over(&dc, 0, 40, 80, 0, 80, 40);
  DrawIsoGrid(10, 0);
  // An odd multiple of g at the left edge starts the sloped lines a further g left.
  RecordingDc odd;
  // Over one g a sloped line climbs 8.66 * tan 30 = 5, half a spacing. Starting from an odd
  // multiple would therefore put the crossings midway between lattice points.
  const double g = 10 * 0.8660254;
  hand_over(&odd, g * 1.5, 40, 80 + g * 1.5, 0, 80, 40);
  DrawIsoGrid(10, 0);
  auto first_sloped = [](const RecordingDc& d) {
    for (const DcCall& c : d.calls_named("LineTo"))
      if (c.points[0].x != c.points[1].x) return c.points[0];
    // With no sloped line the x returned is 0, which fails against the expected -103 and -116.
    return DcPoint{};
  };
  const double E = 6 * 10.0, r = E / 0.5773502795520422;
  EXPECT_EQ(first_sloped(dc).x, static_cast<int>(0 - r));
  EXPECT_EQ(first_sloped(odd).x, static_cast<int>((g - g - r) - g * 1.5));
}

TEST_F(DrawTest, GridGoldenImages) {
  for (int iso = 0; iso < 2; ++iso) {
    QImage img(320, 200, QImage::Format_RGB32);
    img.fill(Qt::white);
    QtDc dc(&img);
    // The view is 100 by 62.5 units on 320 by 200 pixels, 3.2 pixels per unit both ways, and its
    // edges lie off the multiples of 10.
    hand_over(&dc, -7, 60, 93, -2.5, 320, 200);
    if (iso)
      DrawIsoGrid(10, 0x00A000);
    else
      DrawOrthoGrid(10, 0xA00000);
    EXPECT_TRUE(draw_test::matches_golden(*dc.image(), iso ? "grid_iso" : "grid_ortho"));
    EXPECT_TRUE(dc.leftovers().empty());
  }
}

}  // namespace
