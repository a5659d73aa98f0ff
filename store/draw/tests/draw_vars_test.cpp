/*
 * Checks the engine's shared drawing state and the helpers that read it, from world coordinates to
 * pixels, lines, colours, fonts and repaints. A test first hands over settings with SetDrawVars
 * and a window with SetNVGDIScale, then calls a helper and compares its result with worked values.
 * The settings arrays are read in place, so a test may change an element after the hand-over. The
 * fixture resets the state around each test.
 */
#include <climits>

#include "draw_test_util.h"

using namespace nv::store;
using draw_test::DrawTest;
using nv::platform::DcPoint;
using nv::platform::RecordingDc;

namespace {

TEST_F(DrawTest, ProjModeFollowsTheGeographicModesBeforeTheIsometricFlag) {
  // Coordinate mode 1 or 2 decides alone and gives 2 or 3, whatever iso says. With the last row's
  // mode 7 the iso flag decides: 3 gives projection 1, while IsoView keeps the 3.
  struct Case {
    int16_t iso, coord, mode;
  } cases[] = {{0, 0, 0}, {1, 0, 1}, {0, 1, 2}, {1, 1, 2}, {0, 2, 3}, {1, 2, 3}, {3, 7, 1}};
  for (const Case& c : cases) {
    SetDrawVars(0, nullptr, nullptr, 1, s_.options, s_.view, s_.decimals, nullptr, 0, 0, c.iso, c.coord, 0,
                0);
    EXPECT_EQ(draw_state().ProjMode, c.mode) << c.iso << " " << c.coord;
    EXPECT_EQ(draw_state().IsoView, c.iso);
  }
  SetDrawVars(0, nullptr, nullptr, 1, s_.options, s_.view, s_.decimals, nullptr, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(SetIso(1), 1);
  EXPECT_EQ(draw_state().IsoView, 1);
  EXPECT_EQ(draw_state().ProjMode, 0) << "SetIso waits for the next SetDrawVars";
  draw_state().ColorRed = 0;  // a plot's colours
  SetDrawVars(0, nullptr, nullptr, 1, s_.options, s_.view, s_.decimals, nullptr, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(draw_state().ColorRed, 0x0000FFu);
}

TEST_F(DrawTest, ScaleAndTruncationAtTheEdges) {
  s_.options[65] = 1;
  // 100 units on 200 x 100 pixels: 2 pixels a unit across and -1 down, since world y grows upwards
  // and device y downwards.
  hand_over(nullptr, 0, 100, 100, 0, 200, 100);
  // A reference, so the checks after the second SetNVGDIScale see the new scale through it.
  const auto& s = draw_state();
  EXPECT_DOUBLE_EQ(s.PixPerUnitX, 2);
  EXPECT_DOUBLE_EQ(s.PixPerUnitY, -1);
  EXPECT_FLOAT_EQ(s.LengthPerPixel, 0.5f);
  EXPECT_DOUBLE_EQ(s.PixPerLengthY, -1);
  EXPECT_DOUBLE_EQ(s.CoordPerLength, 1);
  // Fractions are cut towards zero: x -0.7 gives -1.4 and so -1, not -2. Results are held within
  // 2^30 - 1 either way; y -99999999 gives 100000099, which is under that limit and passes
  // unchanged.
  struct Case {
    double x, y;
    int32_t X, Y;
  } cases[] = {
      {0, 100, 0, 0},
      {100, 0, 200, 100},
      {10.7, 50.2, 21, 49},
      {-0.7, 100.9, -1, 0},
      {99.99, 0.01, 199, 99},
      {1e12, -1e12, (1 << 30) - 1, (1 << 30) - 1},
      {-1e12, -99999999, -(1 << 30) + 1, 100000099},
  };
  for (const Case& c : cases) {
    const DcPoint p = WorldToDevicePt(c.x, c.y);
    EXPECT_EQ(p.x, c.X) << c.x;
    EXPECT_EQ(p.y, c.Y) << c.y;
  }
  // The window's edges count as inside; only a point beyond them is outside.
  EXPECT_EQ(PointOutsideView(0, 50), 0);
  EXPECT_EQ(PointOutsideView(0 - 1e-9, 50), 1);
  EXPECT_EQ(PointOutsideView(100, 100), 0);
  EXPECT_EQ(PointOutsideView(50, 100.000001), 1);
  // A view without width or height: scales 0, no division by zero.
  SetNVGDIScale(5, 5, 5, 5, 100, 100, 1, 0);
  EXPECT_EQ(s.PixPerUnitX, 0);
  EXPECT_EQ(s.LengthPerPixel, 0);
  EXPECT_EQ(s.CoordPerLength, 0);
  EXPECT_EQ(WorldToDevicePt(1e300, -1e300), (DcPoint{0, 0}));
}

TEST_F(DrawTest, ClipperMovesEndsIntoTheCallersVariables) {
  hand_over(nullptr, 0, 100, 100, 0, 100, 100);
  // Result 0 means there is a line to draw, 1 that there is none, and then the ends stay as given.
  // In the fourth row y falls by half of x, so the end at x 150 moves to (100, 50) and stays in
  // x1, y1.
  struct Case {
    double x1, y1, x2, y2;
    int32_t result;
    double ex1, ey1, ex2, ey2;
  } cases[] = {
      {-10, 50, 110, 50, 0, 0, 50, 100, 50},         // horizontal, cut at both sides
      {-10, 150, 110, 150, 1, -10, 150, 110, 150},   // above the window
      {50, -20, 50, 120, 0, 50, 0, 50, 100},         // vertical, clamped
      {150, 75, 50, 25, 0, 100, 50, 50, 25},         // swapped ends keep their variables
      {-10, 90, 10, 110, 1, -10, 90, 10, 110},       // touches only the corner
      {20, 20, 80, 60, 0, 20, 20, 80, 60},           // inside
      {-50, 0, 0, -50, 1, -50, 0, 0, -50},           // misses below the left corner
      {-100, -50, 200, 100, 0, -100, -50, 100, 50},  // the corner crossing does not count; the right one does
  };
  for (const Case& c : cases) {
    // The clipper writes through its arguments, so it works on copies of the row.
    double x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
    EXPECT_EQ(ClipLineToView(x1, y1, x2, y2), c.result) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    EXPECT_DOUBLE_EQ(x1, c.ex1);
    EXPECT_DOUBLE_EQ(y1, c.ey1);
    EXPECT_DOUBLE_EQ(x2, c.ex2);
    EXPECT_DOUBLE_EQ(y2, c.ey2);
  }
}

TEST_F(DrawTest, WorldLinesClipAndKeepTheirDirectionTowardsFarPoints) {
  RecordingDc dc(100, 100);
  hand_over(&dc, 0, 100, 100, 0, 100, 100);
  EXPECT_EQ(DrawWorldLine(1, -10, 150, 110, 150), 0);
  EXPECT_TRUE(dc.drawing().empty());
  EXPECT_EQ(DrawWorldLine(1, -10, 50, 110, 50), 1);
  ASSERT_EQ(dc.calls_named("LineTo").size(), 1u);
  EXPECT_EQ(dc.calls_named("LineTo")[0].points, (std::vector<DcPoint>{{0, 50}, {100, 50}}));
  // Towards a point 1e12 units away, and towards the web map's marker.
  for (double far_y : {-1e12, -99999999.0}) {
    dc.clear();
    // The end lies as far right of (50, 50) as it lies below it, so the line runs at 45 degrees.
    // It must come back within 2^25 pixels with both offsets shortened in the same ratio, or the
    // slope would change.
    EXPECT_EQ(DrawWorldLine(0, 50, 50, 50 + (50 - far_y), far_y), 1);
    auto lines = dc.calls_named("LineTo");
    ASSERT_EQ(lines.size(), 1u);
    const DcPoint a = lines[0].points[0], b = lines[0].points[1];
    EXPECT_EQ(a, (DcPoint{50, 50}));
    // Still the 45-degree direction, within a pixel's rounding.
    EXPECT_NEAR(static_cast<double>(b.x - a.x) / (b.y - a.y), 1.0, 1e-6);
    EXPECT_LE(std::abs(b.x), 1 << 25);
  }
}

TEST_F(DrawTest, RotatedPointsReduceAndProject) {
  hand_over(nullptr, 0, 100, 100, 0, 100, 100);
  // -7 radians and -7 plus a full turn are the same direction; a pixel's difference is allowed
  // because the angles are singles and the results are truncated.
  const DcPoint p = RotatedPoint(0, -7.0f, 10, 0, 50, 50);
  const DcPoint q = RotatedPoint(0, static_cast<float>(-7.0 + 2 * M_PI), 10, 0, 50, 50);
  EXPECT_NEAR(p.x, q.x, 1);
  EXPECT_NEAR(p.y, q.y, 1);
  EXPECT_EQ(RotatedPointFlat(0, 10, 50, 50), (DcPoint{60, 50}));
  EXPECT_EQ(PolarOffset(M_PI / 2, 10.9, 3, 4), (DcPoint{3, 14}));
  // Isometric: (x + y) × cos 30°, (y - x) / 2 + z of the offset point.
  SetDrawVars(0, nullptr, nullptr, 1, s_.options, s_.view, s_.decimals, nullptr, 0, 0, 1, 0, 0, 0);
  // Only the projection changed; the 100 x 100 scale still holds. The offset point (30, 10) at
  // height 5 gives x 40 × 0.866 = 34 and y -(-10 + 5 - 100) = 105.
  const double x = 20, y = 10, z = 5;
  const DcPoint iso = RotatedPoint(static_cast<float>(z), 0, 10, 0, x, y);
  EXPECT_EQ(iso.x, static_cast<int32_t>((x + 10 + y) * 0.8660254));
  EXPECT_EQ(iso.y, static_cast<int32_t>(-((y - (x + 10)) * 0.5 + z - 100)));
  int32_t X = 0, Y = 0;
  EXPECT_EQ(RotatedPointOut(static_cast<float>(z), 0, 10, &X, &Y, x, y), -1);
  EXPECT_EQ((DcPoint{X, Y}), iso);
  // The flat helper ignores the isometric projection still in force: (20 + 10, 100 - 10) is (30,
  // 90).
  EXPECT_EQ(RotatedPointFlatOut(0, 10, &X, &Y, x, y), -1);
  EXPECT_EQ((DcPoint{X, Y}), (DcPoint{30, 90}));
}

TEST_F(DrawTest, ContrastAndHighlightColours) {
  // The usual answer is the inverse, as 0x123456 gives 0xEDCBA9. If that comes too close to the
  // background another colour is taken: for black, white is 5 away from 0xFFFFFA and stays, but 4
  // away from 0xFFFFFB and gives way to red.
  struct Case {
    uint32_t color, background, expect;
  } cases[] = {
      {0x0000FF, 0xFFFF00, 0x000000}, {0x808080, 0x7F7F7F, 0x80807F}, {0x000000, 0xFFFFFF, 0x0000FF},
      {0xFF0000, 0x00FFFF, 0x000000}, {0x00FF00, 0xFF00FF, 0x000000}, {0x123456, 0xFFFFFF, 0xEDCBA9},
      {0x000000, 0xFFFFFA, 0xFFFFFF}, {0x000000, 0xFFFFFB, 0x0000FF},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ContrastColor(c.color, c.background), c.expect)
        << std::hex << c.color << " on " << c.background;
  hand_over(nullptr, 0, 1, 1, 0, 1, 1);
  s_.view[5] = 0xFFFF00;
  s_.options[49] = 0x00FF00;
  EXPECT_EQ(HighlightColor(0x0000FF), 0x00FF00u);
  // With -1 there is no fixed highlight colour, and the contrast against the background in view[5]
  // is used.
  s_.options[49] = -1;
  EXPECT_EQ(HighlightColor(0x0000FF), 0x000000u) << "read in place, at the moment of drawing";
}

TEST_F(DrawTest, LabelFonts) {
  nv::platform::LogFont f;
  hand_over(nullptr, 0, 100, 100, 0, 100, 500);  // PixPerLengthY -5
  // On screen the 85 and the 1 after it play no part: 10 points at 96 dpi are 13.33 pixels, and
  // the weight stays normal.
  MakeLabelFont(&f, 10, 0, 0, 85, 1, 0, 96);
  EXPECT_EQ(f.height, -13);
  EXPECT_EQ(f.weight, 400);
  EXPECT_STREQ(f.face_name, "Arial");
  MakeLabelFont(&f, 10.9f, 1, 0, 0, 0, 0, 120);
  EXPECT_EQ(f.height, -17);  // 10 points at 120 dpi, 16.67 rounded
  EXPECT_EQ(f.weight, 700);
  MakeLabelFont(&f, 2, 0, 1, 0, 0, 0, 96);
  EXPECT_EQ(f.height, -14);  // 2 × -5 × 1.4
  // On paper: tenths of a point, truncated, and the plot's face.
  draw_state().DrawTarget = 1;
  draw_state().PlotFontName = "Times New Roman";
  // On paper size and weight come from the later pair instead: 85 tenths become 8 points, and the
  // 1 makes it bold.
  MakeLabelFont(&f, 0, 0, 0, 85, 1, 0, 600);
  EXPECT_EQ(f.height, -67);  // 8 points at 600 dpi
  EXPECT_EQ(f.weight, 700);
  EXPECT_STREQ(f.face_name, "Times New Roman");
  // The preview scales the weight and takes the ceiling of the height.
  draw_state().DrawTarget = 2;
  draw_state().PreviewScale = 0.5f;
  MakeLabelFont(&f, 0, 0, 0, 85, 1, 0, 600);
  EXPECT_EQ(f.height, -33);
  EXPECT_EQ(f.weight, 350);
  draw_state().PreviewScale = 0.01f;
  // 10 points at a hundredth have the ceiling 0, which a Windows font request takes as the default
  // height, hence the -1.
  MakeLabelFont(&f, 0, 0, 0, 100, 0, 0, 96);
  EXPECT_EQ(f.height, -1) << "a height of 0 becomes -1";
}

// A global, because the hook function takes no arguments to count through.
int g_repaints = 0;
void count_repaint() { ++g_repaints; }

TEST_F(DrawTest, RepaintPumpCadenceAndEscPoll) {
  NvPlatformHooks h{};
  h.process_events = count_repaint;
  nv::platform::set_hooks(&h);
  hand_over(nullptr, 0, 1, 1, 0, 1, 1);
  // The percentage of a pass between pumps: a quarter of 1 to 10, truncated, is every second tick.
  // A pass of one item would come to 0 and gets 1.
  s_.options[29] = 25;
  g_repaints = 0;
  RepaintPump pump(1, 10);
  EXPECT_EQ(pump.interval(), 2);
  std::vector<int> ran;
  for (int i = 1; i <= 10; ++i) {
    int before = g_repaints;
    EXPECT_EQ(pump.tick(), 0);
    if (g_repaints != before) ran.push_back(i);
  }
  EXPECT_EQ(ran, (std::vector<int>{2, 4, 6, 8, 10}));
  EXPECT_EQ(RepaintPump(5, 5).interval(), 1);
  // On paper no pump runs.
  draw_state().DrawTarget = 1;
  g_repaints = 0;
  RepaintPump paper(1, 10);
  for (int i = 0; i < 10; ++i) paper.tick();
  EXPECT_EQ(g_repaints, 0);
  // Esc after the third poll stops the pass at the pump that sees it.
  draw_state().DrawTarget = 0;
  nv::platform::script_esc(3);
  RepaintPump esc(0, 4);  // interval 1
  EXPECT_EQ(esc.tick(), 0);
  EXPECT_EQ(esc.tick(), 0);
  EXPECT_EQ(esc.tick(), -1);
  // Drops the scripted Esc as well, so the direct poll finds none.
  nv::platform::reset_hooks();
  EXPECT_EQ(CheckEscapeKey(), 0);
}

TEST_F(DrawTest, StoreReadsItsDefaultsFromTheViewSettings) {
  // Each element gets its own value, so that a mix-up of two settings would show.
  s_.view[kNodeColor] = 11;
  s_.view[kValveNodeColor] = 12;
  s_.view[kCustomerColor] = 13;
  s_.view[kPipeColor] = 14;
  s_.view[kSymbolLinkColor] = 15;
  s_.view[kLineWidth] = 3;
  s_.view[kLineStyle] = 2;
  s_.view[kPipeColorSource] = -2;
  s_.decimals[25] = 3;
  SetDrawVars(0, nullptr, nullptr, 1.5f, s_.options, s_.view, s_.decimals, nullptr, 0, 0, 0, 0, 0, 0);
  const DrawSettings d = draw_settings();
  EXPECT_EQ(d.node_color, 11);
  EXPECT_EQ(d.node_hyd_color, 12);
  EXPECT_EQ(d.customer_color, 13);
  EXPECT_EQ(d.pipe_color, 14);
  EXPECT_EQ(d.other_link_color, 15);
  EXPECT_EQ(d.line_thickness, 3);
  EXPECT_EQ(d.line_style, 2);
  EXPECT_EQ(d.color_source, -2);
  EXPECT_EQ(decimals_of(25), 3);
  EXPECT_FLOAT_EQ(design_factor(), 1.5f);
  s_.view[kNodeColor] = 99;
  EXPECT_EQ(draw_settings().node_color, 99) << "read in place";
}

}  // namespace
