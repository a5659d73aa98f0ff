#include "store/draw/link_symbols.h"

#include "draw_test_util.h"

using namespace nv::store;
using nv::platform::DcCall;
using nv::platform::DcPoint;
using nv::platform::QtDc;
using nv::platform::RecordingDc;

namespace {

class LinkSymbolsTest : public draw_test::DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    hand_over(&dc_, 0, 1000, 1000, 0, 1000, 1000);
    draw_state().ViewHeight = 1000;
  }
  static DcPoint dev(double x, double y) {
    return {static_cast<int32_t>(x), static_cast<int32_t>((y - 1000) * -1)};
  }
  // The extent of the points drawn, along x and y in world units.
  static std::pair<int, int> extent(const std::vector<DcPoint>& pts) {
    int x0 = INT32_MAX, x1 = INT32_MIN, y0 = INT32_MAX, y1 = INT32_MIN;
    for (const DcPoint& p : pts)
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    return {x1 - x0, y1 - y0};
  }
  RecordingDc dc_{1000, 1000};
};

TEST_F(LinkSymbolsTest, DashPatterns) {
  struct Case {
    int16_t style;
    std::vector<int32_t> dashes;
  } cases[] = {
      {7, {6, 6, 1, 6, 1, 6, 1, 6}},
      {16, {12, 6}},
      {17, {12, 6, 1, 6}},
      {18, {12, 6, 1, 6, 1, 6}},
      {19, {12, 6, 1, 6, 1, 6, 1, 6}},
      {20, {12, 6, 1, 6, 6, 6, 1, 6}},
      {22, {6, 6, 6, 6, 1, 6}},
      {5, {}},
      {1, {}},
      {21, {}},
  };
  for (const Case& c : cases) {
    int32_t d[8] = {-1, -1, -1, -1, -1, -1, -1, -1}, n = -1;
    MakeDashPattern(c.style, 3, d, &n);
    EXPECT_EQ(std::vector<int32_t>(d, d + n), c.dashes) << c.style;
  }
}

TEST_F(LinkSymbolsTest, ValveBodySpansAndWidths) {
  // Setting 35 = 0: the whole link, 2 × 0.33 × 40 = 26.4 wide at its ends.
  FillValveBodyFlat(1, 480.5, 500.5, 520.5, 500.5);
  auto p = dc_.calls_named("Polygon");
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].points, (std::vector<DcPoint>{dev(480.5, 500.5 + 13.2), dev(520.5, 500.5 - 13.2),
                                               dev(520.5, 500.5 + 13.2), dev(480.5, 500.5 - 13.2)}));
  // 50 tenths of a length unit, one world unit a unit: 5 long, centred.
  s_.view[35] = 50;
  draw_state().CoordPerLength = 1;
  // (Ends off the pixel edges, so truncation cannot tip either way.)
  dc_.clear();
  FillValveBodyFlat(1, 480.3, 500.5, 520.3, 500.5);
  EXPECT_EQ(extent(dc_.calls_named("Polygon")[0].points).first, 5);
  EXPECT_EQ(dc_.calls_named("Polygon")[0].points[0].x, 497);  // 500.3 - 2.5
  // The other glyphs take the span in world units; the compressor is 5 wide at A' and 2.5 at B'.
  draw_state().CoordPerLength = 10;
  dc_.clear();
  FillCompressorBody(480.3, 500.5, 520.3, 500.5);
  p = dc_.calls_named("Polygon");
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].points, (std::vector<DcPoint>{dev(497.8, 500.5 + 2.5), dev(502.8, 500.5 + 1.25),
                                               dev(502.8, 500.5 - 1.25), dev(497.8, 500.5 - 2.5)}));
  // A negative setting is per mille of the view height: -20 of 1000 is 20.
  s_.view[35] = -20;
  dc_.clear();
  FillCompressorBody(480.5, 500.5, 520.5, 500.5);
  EXPECT_EQ(extent(dc_.calls_named("Polygon")[0].points).first, 20);
  // Without the centred flag the valve spans the link whatever the setting.
  dc_.clear();
  FillValveBodyFlat(0, 480.5, 500.5, 520.5, 500.5);
  EXPECT_EQ(extent(dc_.calls_named("Polygon")[0].points).first, 40);
}

TEST_F(LinkSymbolsTest, RegulatorTopArrowAndDome) {
  DrawRegulatorTopFlat(1, 1, 480.5, 500.5, 520.5, 500.5);
  const double h = 0.33 * 40;
  auto stem = dc_.calls_named("LineTo");
  ASSERT_EQ(stem.size(), 1u);
  EXPECT_EQ(stem[0].points[1], dev(500.5, 500.5 + 1.5 * h)) << "to the link's left";
  ASSERT_EQ(dc_.calls_named("Pie").size(), 1u);
  // A dome box under five pixels is left out; the stem stays.
  dc_.clear();
  DrawRegulatorTopFlat(1, 1, 500.5, 500.5, 504.5, 500.5);  // R = 0.33 × 4 / 0.707 = 1.87
  EXPECT_EQ(dc_.calls_named("LineTo").size(), 1u);
  EXPECT_TRUE(dc_.calls_named("Pie").empty());
  // The arrow: S/2 to the right, over the symbol's length, and a barb at 162 degrees.
  dc_.clear();
  DrawRegulatorArrow(480.5, 500.5, 520.5, 500.5);
  auto lines = dc_.calls_named("LineTo");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].points, (std::vector<DcPoint>{dev(480.5, 480.5), dev(520.5, 480.5)}));
  EXPECT_EQ(lines[1].points[1], dev(520.5 + 16 * std::cos(2.8274333), 480.5 + 16 * std::sin(2.8274333)));
}

TEST_F(LinkSymbolsTest, WellStandsOnTheLink) {
  // Due west: left as it is, the derrick on the link's left (south of it).
  DrawWellSymbol(520.5, 500.5, 480.5, 500.5);
  auto lines = dc_.calls_named("LineTo");
  ASSERT_EQ(lines.size(), 6u + 3u);
  EXPECT_EQ(lines[0].points[0], dev(520.5, 500.5));
  EXPECT_EQ(lines[0].points[1], dev(520.5 - 40.0 / 3, 500.5 - 60)) << "1.5 S high on the left side";
  // θ = 2 radians: ends swapped and θ grows by π, so the derrick turns over.
  dc_.clear();
  const double ax = 500.5, ay = 500.5, bx = ax + 40 * std::cos(2.0), by = ay + 40 * std::sin(2.0);
  DrawWellSymbol(ax, ay, bx, by);
  lines = dc_.calls_named("LineTo");
  EXPECT_EQ(lines[0].points[0], dev(bx, by)) << "starts at the swapped first end";
  const double t = 2.0 + M_PI, left = t + M_PI / 2;
  EXPECT_EQ(lines[0].points[1], dev(bx + 40.0 / 3 * std::cos(t) + 60 * std::cos(left),
                                    by + 40.0 / 3 * std::sin(t) + 60 * std::sin(left)));
}

TEST_F(LinkSymbolsTest, FittingGlyphs) {
  struct Case {
    int16_t code;
    const char* name;
    size_t points;
  } cases[] = {{1000, "Polygon", 4}, {1001, "Polygon", 8}, {1002, "Polygon", 8}, {1004, "Polygon", 8},
               {1003, "Path", 8},    {1005, "LineTo", 2},  {999, "", 0},         {1006, "", 0}};
  for (const Case& c : cases) {
    dc_.clear();
    DrawFittingSymbol(c.code, 480.5, 500.5, 520.5, 500.5);
    const auto d = dc_.drawing();
    if (!*c.name) {
      EXPECT_TRUE(d.empty()) << c.code;
      continue;
    }
    ASSERT_FALSE(d.empty()) << c.code;
    EXPECT_EQ(d[0].name, c.name) << c.code;
    EXPECT_EQ(d[0].points.size(), c.points) << c.code;
  }
  // The bow-tie stands on the link, just right of its middle (0.1 S).
  dc_.clear();
  DrawFittingSymbol(1000, 480.5, 500.5, 520.5, 500.5);
  EXPECT_EQ(dc_.calls_named("Polygon")[0].points[0], dev(480.5, 500.5 - 4));
  EXPECT_EQ(dc_.calls_named("Polygon")[0].points[1], dev(520.5, 500.5 - 4 - 0.667 * 40));
  // The elbow sets arc directions for its arcs and restores the context's.
  dc_.SetArcDirection(nv::platform::AD_CLOCKWISE);
  DrawFittingSymbol(1003, 480.5, 500.5, 520.5, 500.5);
  EXPECT_EQ(dc_.GetArcDirection(), nv::platform::AD_CLOCKWISE);
  EXPECT_TRUE(dc_.leftovers().empty());
}

TEST_F(LinkSymbolsTest, ElbowIsAQuarterAnnulus) {
  QImage img(100, 100, QImage::Format_RGB32);
  img.fill(Qt::white);
  QtDc q(&img);
  hand_over(&q, 0, 100, 100, 0, 100, 100);
  const DcObject brush = q.CreateSolidBrush(0);
  const DcObject ob = q.SelectObject(brush);
  DrawFittingSymbol(1003, 20.5, 80.5, 80.5, 80.5);  // S = 60, the glyph below the link
  q.SelectObject(ob);
  q.DeleteObject(brush);
  const QImage* im = q.image();
  // O = C + (-0.5 S, 1 S) in (along, right): the inner radius is empty, the ring filled.
  const double ox = 50.5 - 30, oy = 80.5 - 6 - 60;
  auto at = [&](double x, double y) { return im->pixel(static_cast<int>(x), static_cast<int>(100 - y)); };
  EXPECT_EQ(at(ox + 10, oy + 10), qRgb(255, 255, 255)) << "inside the inner radius";
  EXPECT_EQ(at(ox + 30, oy + 30), qRgb(0, 0, 0)) << "in the ring";
  EXPECT_EQ(at(ox - 10, oy + 30), qRgb(255, 255, 255)) << "outside the quarter";
}

}  // namespace
