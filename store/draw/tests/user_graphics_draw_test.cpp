#include <algorithm>
#include <cmath>
#include <limits>

#include "annotation_fixture.h"
// clang-format off
#include "store/draw/line_decorations.h"
#include "store/draw/user_graphics_draw.h"
#include "store/gis/exports_gis.h"
#include "store/model/exports_tables.h"
// clang-format on

using namespace nv::store;
using nv::platform::DcPoint;
using nv::platform::RecordingDc;

namespace {

DcPoint dev(double x, double y) { return {static_cast<int32_t>(x), static_cast<int32_t>(400 - y)}; }

std::vector<Img> g_bitmaps;
int32_t record_bitmap(const Img& m, int16_t, int16_t, int16_t) {
  g_bitmaps.push_back(m);
  return 1;
}

class UserGraphicsTest : public draw_test::AnnotationFixture {
 protected:
  void SetUp() override {
    AnnotationFixture::SetUp();
    view(&dc_);
    draw_state().ViewHeight = 400;
    g_bitmaps.clear();
    saved_ = bitmap_layer_drawer();
    bitmap_layer_drawer() = record_bitmap;
  }
  void TearDown() override {
    bitmap_layer_drawer() = saved_;
    ReallocImg(0);
    AnnotationFixture::TearDown();
  }
  int16_t pass(int16_t highlight_pass = 1, int16_t print_black = 0, float line_scale = 1) {
    return DrawUserGraphics(1, graphics(), highlight_pass, print_black, 0xFFFFFF, line_scale, 2);
  }
  RecordingDc dc_{1000, 400};
  BitmapLayerDrawer saved_ = nullptr;
};

TEST_F(UserGraphicsTest, DecorationStrokes) {
  // A segment 100 long with a spacing of 30: n from the style's formula.
  struct Case {
    int16_t style;
    size_t strokes, circles;
  } cases[] = {
      {11, 3, 0},                          // floor((100 + 15) / 30)
      {21, 3, 0}, {12, 4, 0},              // floor(115 / 45) = 2 crosses of two strokes
      {13, 3, 0}, {14, 3, 0}, {15, 0, 3},  // floor(100 / 30)
      {16, 0, 0}, {10, 0, 0},
  };
  for (const Case& c : cases) {
    dc_.clear();
    DrawDecoratedLine(c.style, 30, 100, 100, 200, 100);
    EXPECT_EQ(dc_.calls_named("LineTo").size(), 1 + c.strokes) << c.style;
    EXPECT_EQ(dc_.calls_named("Ellipse").size(), c.circles) << c.style;
  }
  // Ticks: the first half a spacing along, 0.667 spacing either side.
  dc_.clear();
  DrawDecoratedLine(14, 30, 100, 100, 200, 100);
  const auto moves = dc_.calls_named("MoveToEx");
  // The quarter turn is the single-precision 1.5707964, a hair past π/2.
  const double h = 0.667f * 30, q = 1.5707964f;
  EXPECT_EQ(moves[1].points[0], dev(115 + h * std::cos(-q), 100 + h * std::sin(-q)));
  EXPECT_EQ(dc_.calls_named("LineTo")[1].points.back(), dev(115 + h * std::cos(q), 100 + h * std::sin(q)));
  // Shorter than half the spacing: no decoration; a spacing of 0 is 1.
  dc_.clear();
  DrawDecoratedLine(11, 30, 100, 100, 110, 100);
  EXPECT_EQ(dc_.calls_named("LineTo").size(), 1u);
  dc_.clear();
  DrawDecoratedLine(11, 0, 100, 100, 110, 100);
  EXPECT_EQ(dc_.calls_named("LineTo").size(), 1u + 10);
}

// A picture shows marks a pixel or more apart and those in view: a line of
// any length or spacing is drawn with no more marks than its pixels in view
// (the view is 1,000 by 400 pixels, one a unit), and those it draws stand
// where the whole row puts them.
TEST_F(UserGraphicsTest, DecorationsAreBoundedByWhatThePictureShows) {
  // The points of each kind of call, the line itself left out.
  const auto marks = [&](const char* name) {
    std::vector<DcPoint> p;
    const auto calls = dc_.calls_named(name);
    for (size_t i = std::string(name) == "Ellipse" ? 0 : 1; i < calls.size(); ++i)
      p.insert(p.end(), calls[i].points.begin(), calls[i].points.end());
    return p;
  };
  const size_t most = 1000 / 30 + 8;  // a row across the view, a few more at its edges
  for (int16_t style : {11, 12, 13, 14, 15, 21}) {
    SCOPED_TRACE(style);
    dc_.clear();
    DrawDecoratedLine(style, 30, 100, 100, 400, 100);
    std::vector<std::vector<DcPoint>> shown;
    for (const char* name : {"MoveToEx", "LineTo", "Ellipse"}) shown.push_back(marks(name));
    // Ten thousand times as long: the same marks in view, and few past it.
    dc_.clear();
    DrawDecoratedLine(style, 30, 100, 100, 3e6, 100);
    EXPECT_LE(dc_.calls_named("LineTo").size() + dc_.calls_named("Ellipse").size(), 2 * most);
    int kind = 0;
    for (const char* name : {"MoveToEx", "LineTo", "Ellipse"}) {
      const auto far = marks(name);
      const auto& near = shown[size_t(kind++)];
      ASSERT_GE(far.size(), near.size()) << name;
      EXPECT_TRUE(std::equal(near.begin(), near.end(), far.begin())) << name;
    }
    // Spacings no pixel shows, and ones no count holds: the line alone.
    for (float d : {5e-7f, 1e-3f, 0.5f, std::numeric_limits<float>::infinity(), 3e38f}) {
      dc_.clear();
      DrawDecoratedLine(style, d, 100, 100, 1100, 300);
      EXPECT_EQ(dc_.calls_named("LineTo").size(), 1u) << d;
      EXPECT_EQ(dc_.calls_named("Ellipse").size(), 0u) << d;
    }
    // Ends at no count of units, or far from the view: bounded all the same.
    for (double x2 : {1e300, -1e300, std::numeric_limits<double>::infinity()}) {
      dc_.clear();
      DrawDecoratedLine(style, 30, 100, 100, x2, 100);
      EXPECT_LE(dc_.calls_named("LineTo").size() + dc_.calls_named("Ellipse").size(), 2 * most) << x2;
    }
  }
}

// Marks numbered past what a count can hold, and circles whose boxes are
// held at the device's bounds, stay within their types: a line across 2e19
// units shows no mark it cannot place, and a circle seen 10^10 times
// enlarged is drawn from a box whose sides are in order.
TEST_F(UserGraphicsTest, MarksFarOutAndCirclesDeepInStayWithinTheirTypes) {
  int64_t lo = -1, hi = -1;
  shown_marks(MarkView{1, 1, true, -1920, -1920, 1921, 1920}, 0, -1e19, 0, 1e19, 1, 1, 2e19, lo, hi);
  EXPECT_GE(lo, 0);
  EXPECT_LE(hi - lo, 4000);
  shown_marks(MarkView{1, 1, true, -1920, -1920, 1921, 1920}, 0, -2000, 0, 2000, 1, 1, 4000, lo, hi);
  EXPECT_GE(hi - lo, 3840) << "marks a count holds are all shown";

  hand_over(&dc_, 0, 4e-8, 1e-7, 0, 1000, 400, 0, 0);
  ASSERT_DOUBLE_EQ(draw_state().PixPerUnitX, 1e10);
  DrawDecoratedLine(15, 30, -100, 2e-8, 100, 2e-8);
  const auto circles = dc_.calls_named("Ellipse");
  EXPECT_FALSE(circles.empty()) << "the circle around the view is drawn";
  for (const auto& c : circles) {
    ASSERT_EQ(c.points.size(), 2u);
    EXPECT_LT(c.points[0].x, c.points[1].x);
    EXPECT_LT(c.points[0].y, c.points[1].y);
  }
}

// A view that keeps two scales, 1 ft across and 1e6 ft down its 1,000 by
// 400 pixels: a decorated line's marks are weighed along the line by both,
// so none stands closer than a pixel and no more are drawn than the pixels
// it crosses in view (a vertical line of 1e6 ft drew 1e6 slashes before,
// weighed by the across scale alone).
TEST_F(UserGraphicsTest, MarksAreBoundedByThePixelsTheLineCrossesOnBothAxes) {
  hand_over(&dc_, 0, 1e6, 1, 0, 1000, 400, 0, 0);
  const struct {
    const char* what;
    double x1, y1, x2, y2;
    float spacing;
    size_t least, most;  // marks drawn
  } cases[] = {
      {"down, a foot apart: 2,500 a pixel", 0.5, 0, 0.5, 1e6, 1, 0, 0},
      {"down, 5,000 ft apart: 2 pixels", 0.5, 0, 0.5, 1e6, 5000, 195, 205},
      {"across, 0.01 ft apart: 10 pixels", -1e6, 5e5, 1e6, 5e5, 0.01f, 95, 110},
      {"slanted, 1 ft across and 1e6 down", 0, 0, 1, 1e6, 1, 0, 0},
      {"slanted, 2,500 ft apart: 2.7 pixels", 0, 0, 1, 1e6, 2500, 390, 405},
  };
  for (const auto& c : cases) {
    dc_.clear();
    DrawDecoratedLine(11, c.spacing, c.x1, c.y1, c.x2, c.y2);
    const size_t marks = dc_.calls_named("LineTo").size() - 1;  // the line itself
    EXPECT_GE(marks, c.least) << c.what;
    EXPECT_LE(marks, c.most) << c.what;
  }
}

TEST_F(UserGraphicsTest, LeaderArrowOnTheFirstSegmentOnly) {
  for (int k = 0; k < 3; ++k) {
    const int32_t g = graphic(7, 1, 100 + 100 * k, 200, 200 + 100 * k, 200);
    ugd(g).SymbolStyle = 10;
    ugd(g).Rotation = 20;
  }
  pass();
  const auto p = dc_.calls_named("Polygon");
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(draw_state().ArrowHeadLength, 20);
  EXPECT_EQ(dc_.calls_named("LineTo").size(), 3u + 0);  // segments only
  // The head points away from the first segment, at its first point.
  bool at_start = false;
  for (const DcPoint& q : p[0].points) at_start |= q == dev(100, 200);
  EXPECT_TRUE(at_start);
}

TEST_F(UserGraphicsTest, LinePensAndWidths) {
  graphic(1, 1, 100, 100, 200, 100);  // width 0, style 0: default style, N
  const int32_t b = graphic(2, 1, 100, 150, 200, 150);
  ugd(b).SymbolStyle = 2;
  ugd(b).LineWidth = 3;
  const int32_t c = graphic(3, 1, 100, 200, 200, 200);
  ugd(c).SymbolStyle = 16;
  const int32_t d = graphic(4, 1, 100, 250, 200, 250);
  ugd(d).SymbolStyle = 9;  // no style of its own: solid
  s_.view[111] = 3;
  pass();
  const auto l = dc_.calls_named("LineTo");
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0].pen_style & nv::platform::PS_STYLE_MASK, nv::platform::PS_DOT);
  EXPECT_EQ(l[0].pen_width, 2);
  EXPECT_EQ(l[1].pen_style & nv::platform::PS_STYLE_MASK, nv::platform::PS_DASH);
  EXPECT_EQ(l[1].pen_width, 3);
  EXPECT_EQ(l[2].pen_style & nv::platform::PS_STYLE_MASK, nv::platform::PS_USERSTYLE);
  EXPECT_FALSE(l[2].pen_dashes.empty());
  EXPECT_EQ(l[3].pen_style & nv::platform::PS_STYLE_MASK, nv::platform::PS_SOLID);
  for (const auto& x : l) {
    EXPECT_EQ(x.pen_style & nv::platform::PS_TYPE_MASK, nv::platform::PS_GEOMETRIC);
    EXPECT_EQ(x.pen_color, 0x0000C0u);
  }
  // On paper widths scale; a width that comes to 0 is 1.
  s_.view[10] = 0;
  dc_.clear();
  hand_over(&dc_, 0, 400, 1000, 0, 1000, 400, 0, 1);
  DrawUserGraphics(1, 1, 1, 0, 0xFFFFFF, 2.5f, 0);
  EXPECT_EQ(dc_.calls_named("LineTo")[0].pen_width, 1);
  for (const auto& x : dc_.leftovers()) ADD_FAILURE() << x;
}

TEST_F(UserGraphicsTest, MarkedViewHatchedButNotInTheIsometricView) {
  graphic(1, 3, 100, 300, 300, 100);
  pass();
  auto p = dc_.calls_named("Polygon");
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].points, (std::vector<DcPoint>{dev(100, 300), dev(300, 300), dev(300, 100), dev(100, 100)}));
  EXPECT_EQ(p[0].brush_style, nv::platform::BS_HATCHED);
  EXPECT_EQ(p[0].brush_hatch, nv::platform::HS_DIAGCROSS);
  EXPECT_EQ(p[0].brush_color, 0x0000C0u);
  EXPECT_EQ(p[0].bk_mode, nv::platform::TRANSPARENT);
  EXPECT_EQ(p[0].pen_width, 1);
  view(&dc_, 1);
  dc_.clear();
  pass();
  EXPECT_TRUE(dc_.calls_named("Polygon").empty());
}

TEST_F(UserGraphicsTest, ColoursFacilityBlackAndHighlight) {
  ASSERT_EQ(ReallocFac(1), 1);
  GetNextFacCnt();
  SetFacVal(1, 2, "", 5);
  SetFacVal(1, 7, "", 0x00AA00);
  const int32_t a = graphic(1, 1, 100, 100, 200, 100);
  ugd(a).LineColor = -3;
  ugd(a).FacilityType = 5;
  ugd(a).Display = 1;
  const int32_t b = graphic(2, 1, 100, 200, 200, 200);
  ugd(b).Highlight = 1;
  pass(0);
  auto l = dc_.calls_named("LineTo");
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].pen_color, 0x00AA00u);
  EXPECT_EQ(l[1].pen_color, static_cast<uint32_t>(s_.options[49]));
  // Printing in black: black wins over the facility's colour.
  hand_over(&dc_, 0, 400, 1000, 0, 1000, 400, 0, 1);
  dc_.clear();
  pass(1, 1);
  for (const auto& x : dc_.calls_named("LineTo")) EXPECT_EQ(x.pen_color, 0u);
  EXPECT_EQ(ugd(b).Highlight, 0);
}

TEST_F(UserGraphicsTest, SymbolsSizesAndTheFivePixelRule) {
  s_.view[119] = 100;  // default 10 units
  const int32_t a = graphic(1, 0, 200, 200);
  ugd(a).SymbolStyle = 2;
  const int32_t b = graphic(2, 0, 400, 200);
  ugd(b).SymbolStyle = 2;
  ugd(b).LineWidth = -5;  // 5 % of 400
  const int32_t c = graphic(3, 0, 600, 200);
  ugd(c).SymbolStyle = -2;
  ugd(c).LineWidth = 3;  // under five pixels
  ugd(c).Highlight = 1;
  ugd(c).MarkerDrawn = 1;
  pass(1);
  auto e = dc_.calls_named("Ellipse");
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].points[1].x - e[0].points[0].x, 10);
  EXPECT_EQ(e[1].points[1].x - e[1].points[0].x, 20);
  // Skipped as too small: loses its highlight, keeps its marker flag.
  EXPECT_EQ(ugd(c).Highlight, 0);
  EXPECT_EQ(ugd(c).MarkerDrawn, 1);
  // The printer draws it, hollow.
  hand_over(&dc_, 0, 400, 1000, 0, 1000, 400, 0, 1);
  dc_.clear();
  pass(1);
  e = dc_.calls_named("Ellipse");
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[2].brush_style, nv::platform::BS_NULL);
}

TEST_F(UserGraphicsTest, RangeInsideATableStartsAtItsFirstRecord) {
  for (int k = 0; k < 3; ++k) {
    const int32_t g = graphic(10 + k, 1, 100, 100 + 20 * k, 200, 100 + 20 * k);
    ugd(g).GroupID = 5;
    ugd(g).GroupType = 30001;
  }
  DrawUserGraphics(3, 3, 1, 0, 0xFFFFFF, 1, 2);
  EXPECT_EQ(dc_.calls_named("LineTo").size(), 3u);
  for (int32_t i = 1; i <= 3; ++i) ugd(i).GroupType = 30003;
  dc_.clear();
  DrawUserGraphics(3, 3, 1, 0, 0xFFFFFF, 1, 2);
  EXPECT_EQ(dc_.calls_named("LineTo").size(), 1u);
  EXPECT_EQ(DrawUserGraphics(3, 2, 1, 0, 0xFFFFFF, 1, 2), 0);
}

TEST_F(UserGraphicsTest, ImagesHandedOnWithTheirPlacement) {
  ASSERT_EQ(ReallocImg(3), 1);
  Img& bmp = *img_record(1);
  bmp.LayerType = kImgUgdBmp;
  bmp.MaxXOrWidth = 200;  // the picture's own size
  bmp.MaxYOrHeight = 100;
  Img& unsized = *img_record(2);
  unsized.LayerType = kImgUgdJpg;
  Img& drawing = *img_record(3);
  drawing.LayerType = kImgUgdDxf;
  static Dxf ents[2] = {};
  ents[1].Type = 1;
  ents[1].X2 = 100;
  ents[1].Y2 = 50;
  ents[1].Size = 112;
  drawing.Entities = ents;
  drawing.EntityCount = 1;
  drawing.MaxXOrWidth = 100;
  drawing.MaxYOrHeight = 50;
  img_registry().count = 3;
  const int32_t a = graphic(1, 5, 300, 250);
  ugd(a).ImageLayer = 1;
  ugd(a).LineWidth = 50;
  ugd(a).Z1 = 4;
  ugd(a).LineColor = 7;
  const int32_t b = graphic(2, 5, 300, 250);
  ugd(b).ImageLayer = 2;
  ugd(b).LineWidth = 50;
  const int32_t c = graphic(3, 5, 500, 300);
  ugd(c).ImageLayer = 3;
  ugd(c).LineWidth = 50;  // half the drawing's width
  ugd(c).LineColor = 0x00FF00;
  const int32_t d = graphic(4, 5, 500, 300);
  ugd(d).ImageLayer = 9;  // no such layer
  pass();
  ASSERT_EQ(g_bitmaps.size(), 1u);
  const Img& m = g_bitmaps[0];
  EXPECT_EQ(m.X, 300);
  EXPECT_EQ(m.Y, 250);
  EXPECT_EQ(m.SymbolStyle, kImgUgdBmp);
  EXPECT_EQ(m.ZOffset, 4);
  EXPECT_DOUBLE_EQ(m.ScaleX, 0.25);
  EXPECT_DOUBLE_EQ(m.ScaleY, 0.25);
  EXPECT_EQ(m.MaxXOrWidth, 50);
  EXPECT_EQ(m.MaxYOrHeight, 25);
  EXPECT_EQ(m.Option, 1);
  // The placed drawing: its upper-left corner on the point, half size.
  const auto l = dc_.calls_named("LineTo");
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(dc_.calls_named("MoveToEx")[0].points[0], dev(500, 275));
  EXPECT_EQ(l[0].points.back(), dev(550, 300));
  EXPECT_EQ(l[0].pen_color, 0x00FF00u);
}

}  // namespace

namespace {

// Line widths as a hostile file may hold them, on screen and on paper: the
// lines draw with a defined width.
TEST_F(UserGraphicsTest, HostileLineWidthsDrawDefined) {
  const float inf = std::numeric_limits<float>::infinity();
  for (const float w : {std::nanf(""), inf, -inf, 1e30f, -1e30f}) {
    graphic(1, 1, 100, 100, 200, 100);
    ugd(1).LineWidth = w;
    for (const int paper : {0, 1}) {
      dc_.clear();
      hand_over(&dc_, 0, 400, 1000, 0, 1000, 400, 0, paper);
      DrawUserGraphics(1, 1, 1, 0, 0xFFFFFF, 2.5f, 0);
      const auto l = dc_.calls_named("LineTo");
      ASSERT_EQ(l.size(), 1u) << w;
      EXPECT_LE(std::abs(int64_t{l[0].pen_width}), int64_t{1} << 30) << w;
    }
  }
}

}  // namespace
