#include "store/draw/background_draw.h"

#include <cmath>
#include <limits>
#include <vector>

#include "draw_test_util.h"

using namespace nv::store;
using nv::platform::DcPoint;
using nv::platform::RecordingDc;

namespace {

// A recording context whose glyphs start 3 pixels right of the pen.
class AWidthDc : public RecordingDc {
 public:
  using RecordingDc::RecordingDc;
  bool GetCharABCWidthsA(uint32_t first, uint32_t last, nv::platform::AbcWidth* w) override {
    for (uint32_t c = first; c <= last; ++c) w[c - first] = {3, 4, 1};
    return true;
  }
};

// One world unit per pixel, y from 400 at the top.
DcPoint dev(double x, double y) { return {static_cast<int32_t>(x), static_cast<int32_t>(400 - y)}; }

Dxf entity(int16_t kind, double x1, double y1, double x2, double y2, int32_t colour = 0x0000FF) {
  Dxf e{};
  e.Type = kind;
  e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2;
  e.Colour = colour;
  e.Size = std::hypot(x2 - x1, y2 - y1) + 1;
  e.Handle = 1;
  return e;
}

class DxfTest : public draw_test::DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    s_.view[5] = 0xFFFFFF;
    s_.options[29] = 100;
    hand_over(&dc_, 0, 400, 1000, 0, 1000, 400);
  }
  // A layer over the entities (record 0 unused), of the given type.
  Img layer(int16_t type, int32_t option = 0) {
    Img m{};
    m.LayerType = type;
    m.Entities = ents_.data();
    m.EntityCount = static_cast<int32_t>(ents_.size()) - 1;
    m.EntityCapacity = static_cast<int32_t>(ents_.size());
    m.Option = option;
    m.LineWeight = 2;
    m.Drawn = 1;
    return m;
  }
  std::vector<int64_t> pen_widths() {
    std::vector<int64_t> out;
    for (const auto& c : dc_.calls_named("ExtCreatePen")) out.push_back(c.values[1]);
    return out;
  }
  std::vector<Dxf> ents_{Dxf{}};
  AWidthDc dc_{1000, 400};
};

TEST_F(DxfTest, LayerOffRowsAndTheSizeThreshold) {
  ents_.push_back(entity(1, 10, 10, 100, 10));
  ents_.push_back(entity(1, 10, 20, 100, 20));
  ents_[2].Layer = 2;
  Dxf tiny = entity(8, 10, 30, 10.3, 30);
  tiny.Size = 0.3;  // under half a pixel
  ents_.push_back(tiny);
  DxfLayer rows[3] = {};
  rows[2].Off = 1;
  Img m = layer(kImgDxf);
  m.LayerTable = rows;
  m.LayerTableCount = 2;
  m.LayerTableCapacity = 3;
  s_.options[65] = 1;
  hand_over(&dc_, 0, 400, 1000, 0, 1000, 400);
  ASSERT_EQ(DrawDXF(m, 0), 0);
  const auto lines = dc_.calls_named("LineTo");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].points.back(), dev(100, 10));
  // Without element 65 nothing is too small.
  s_.options[65] = 0;
  hand_over(&dc_, 0, 400, 1000, 0, 1000, 400);
  dc_.clear();
  DrawDXF(m, 0);
  EXPECT_EQ(dc_.calls_named("LineTo").size(), 2u);
  for (const auto& l : dc_.leftovers()) ADD_FAILURE() << l;
}

TEST_F(DxfTest, SolidPairsById) {
  Dxf a = entity(9, 10, 10, 50, 10), b = entity(9, 10, 50, 50, 50);
  a.Handle = b.Handle = 7;
  ents_ = {Dxf{}, a, b};
  Dxf lone = entity(9, 100, 10, 150, 10);
  lone.Handle = 8;
  Dxf other = entity(9, 100, 50, 150, 50);
  other.Handle = 9;
  ents_.push_back(lone);
  ents_.push_back(other);  // a different Id, and then the last record
  DrawDXF(layer(kImgDxf), 0);
  const auto p = dc_.calls_named("Polygon");
  ASSERT_EQ(p.size(), 1u);
  // Corners 1, 2, 4, 3.
  EXPECT_EQ(p[0].points, (std::vector<DcPoint>{dev(10, 10), dev(50, 10), dev(50, 50), dev(10, 50)}));
}

TEST_F(DxfTest, ColoursAndHighlightPens) {
  ents_.push_back(entity(1, 10, 10, 100, 10, 0x00FF00));
  ents_.push_back(entity(1, 10, 20, 100, 20, 0x00FF00));
  ents_[2].Highlight = 1;
  ents_.push_back(entity(1, 10, 30, 100, 30, 0x00FF00));
  // A drawing in its entities' colours: the highlight pen is twice as wide.
  DrawDXF(layer(kImgDxf, 0), 0);
  auto lines = dc_.calls_named("LineTo");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].pen_color, 0x00FF00u);
  EXPECT_EQ(lines[1].pen_color, 0xFF00FFu);  // contrasting
  EXPECT_EQ(lines[1].pen_width, 4);
  EXPECT_EQ(lines[2].pen_width, 2);
  EXPECT_EQ(lines[0].rop, nv::platform::R2_MASKPEN);
  // Round ends and joins, the layer's own style.
  for (const auto& c : dc_.calls_named("ExtCreatePen"))
    EXPECT_EQ(c.values[0] & (nv::platform::PS_ENDCAP_MASK | nv::platform::PS_JOIN_MASK), 0);
  // Grey: a drawing with -1, a shapefile with one colour; three times as wide.
  dc_.clear();
  DrawDXF(layer(kImgDxf, -1), 0);
  EXPECT_EQ(dc_.calls_named("LineTo")[0].pen_color, 0x7F7F7Fu);
  dc_.clear();
  DrawDXF(layer(kImgShape, 0x123456), 0);
  lines = dc_.calls_named("LineTo");
  EXPECT_EQ(lines[0].pen_color, 0x123456u);
  EXPECT_EQ(lines[1].pen_width, 6);
  EXPECT_EQ(lines[2].pen_color, 0x123456u);
  EXPECT_EQ(lines[2].pen_width, 2);
  // Every pen of a whole highlighted drawing is twice as wide.
  dc_.clear();
  DrawDXF(layer(kImgDxf, 0), 1);
  for (const auto& l : dc_.calls_named("LineTo")) EXPECT_EQ(l.pen_width, 4);
  // Monochrome paper: grey.
  s_.options[7] = 1;
  s_.view[10] = 2;
  s_.options[8] = 20;  // 0.02 in at 96 dpi for a pen of 2: F = 0.96
  hand_over(&dc_, 0, 400, 1000, 0, 1000, 400, 0, 0, 1);
  dc_.clear();
  DrawDXF(layer(kImgDxf, 0), 0);
  EXPECT_EQ(dc_.calls_named("LineTo")[0].pen_color, 0x7F7F7Fu);
  EXPECT_EQ(dc_.calls_named("LineTo")[0].pen_width, 1);  // trunc(2 × 0.96 × 0.5) = 0 becomes 1
}

TEST_F(DxfTest, TextsShiftedByTheFirstGlyph) {
  static char t1[] = "North", t2[] = "Up";
  Dxf a = entity(3, 100, 100, 0, 0), b = entity(3, 300, 100, 0, 0);
  a.Text = t1;
  b.Text = t2;
  a.TextHeight = b.TextHeight = 1000;  // 10 units: a font of -14
  b.Radius = 900;
  Dxf hidden = a;
  hidden.HideText = 1;
  ents_ = {Dxf{}, a, b, hidden};
  DrawDXF(layer(kImgDxf, 0), 0);
  const auto t = dc_.calls_named("TextOutA");
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].points[0], (DcPoint{97, 300}));
  // Back along the turned baseline, a = 900 × 0.1 × 0.01745329 radians.
  const double a900 = 900 * 0.1 * 0.01745329;
  EXPECT_EQ(t[1].points[0], (DcPoint{static_cast<int32_t>(300 - std::cos(a900) * 3),
                                     static_cast<int32_t>(300 + std::sin(a900) * 3)}));
  EXPECT_EQ(t[1].log_font.escapement, 900);
  EXPECT_EQ(t[0].log_font.height, -14);
  EXPECT_EQ(t[0].text_align, nv::platform::TA_BASELINE);
}

TEST_F(DxfTest, PlacedDrawingLandsOnItsCorner) {
  ents_.push_back(entity(1, 0, 0, 100, 50));
  Img m = layer(kImgUgdDxf, 0x00FF00);
  m.MinX = 0, m.MinY = 0, m.MaxXOrWidth = 100, m.MaxYOrHeight = 50;
  m.X = 200, m.Y = 300;
  m.SymbolSize = 50;  // half size
  DrawDXF(m, 0);
  auto l = dc_.calls_named("LineTo");
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(dc_.calls_named("MoveToEx")[0].points[0], dev(200, 275));
  EXPECT_EQ(l[0].points.back(), dev(250, 300));
  EXPECT_EQ(l[0].pen_color, 0x00FF00u);
  // Highlighted, the whole drawing takes the contrasting colour.
  dc_.clear();
  DrawDXF(m, 1);
  EXPECT_EQ(dc_.calls_named("LineTo")[0].pen_color, 0xFF00FFu);
  // Extents of no width give nothing to place by.
  m.MaxXOrWidth = 0;
  dc_.clear();
  EXPECT_EQ(DrawDXF(m, 0), 0);
  EXPECT_TRUE(dc_.calls_named("LineTo").empty());
}

TEST_F(DxfTest, CirclesAndPoints) {
  ents_.push_back(entity(2, 10, 60, 60, 10));
  ents_.push_back(entity(2, 100, 12, 102, 10));  // 2 pixels: left out
  ents_.push_back(entity(5, 200, 12, 201, 11));  // a dot
  DrawDXF(layer(kImgDxf, 0), 0);
  const auto e = dc_.calls_named("Ellipse");
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].points[0], dev(10, 60));
  EXPECT_EQ(e[0].brush_style, nv::platform::BS_NULL);
  EXPECT_EQ(e[1].points[0], (DcPoint{199, 387}));
  EXPECT_EQ(e[1].brush_style, nv::platform::BS_SOLID);
}

TEST_F(DxfTest, EscStopsTheLayer) {
  for (int k = 0; k < 10; ++k) ents_.push_back(entity(1, 10, 10 + k, 100, 10 + k));
  s_.options[29] = 10;          // a pump every entity
  nv::platform::script_esc(2);  // the second poll finds Esc
  EXPECT_EQ(DrawDXF(layer(kImgDxf, 0), 0), -1);
  EXPECT_EQ(dc_.calls_named("LineTo").size(), 2u);
  for (const auto& l : dc_.leftovers()) ADD_FAILURE() << l;
}

// On a black view the lines are ANDed into it and leave it black.
TEST_F(DxfTest, MaskPenLeavesBlackUnderEveryLine) {
  QImage img(200, 100, QImage::Format_RGB32);
  for (uint32_t bg : {0x000000u, 0xFFFFFFu}) {
    img.fill(bg == 0 ? Qt::black : Qt::white);
    nv::platform::QtDc dc(&img);
    s_.view[5] = static_cast<int32_t>(bg);
    hand_over(&dc, 0, 100, 200, 0, 200, 100);
    ents_ = {Dxf{}};
    const uint32_t colours[] = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF, 0x7F7F7F};
    for (int k = 0; k < 5; ++k) ents_.push_back(entity(1, 10, 10 + 15 * k, 190, 10 + 15 * k, colours[k]));
    DrawDXF(layer(kImgDxf, 0), 0);
    const QImage& out = *dc.image();
    int coloured = 0;
    for (int k = 0; k < 5; ++k) {
      const QRgb p = out.pixel(100, 100 - (10 + 15 * k));
      if (bg == 0) {
        EXPECT_EQ(p & 0xFFFFFF, 0u) << k;
      } else {
        coloured += (p & 0xFFFFFF) != 0xFFFFFF;
      }
    }
    if (bg != 0) {
      EXPECT_EQ(coloured, 4);  // white on white shows nothing
    }
  }
}

}  // namespace

namespace {

// Text heights and rotations as a hostile file may hold them:
// the layer draws, and what reaches the context is a defined integer.
TEST_F(DxfTest, HostileTextSizesAndRotationsDrawDefined) {
  static char t[] = "X";
  const double inf = std::numeric_limits<double>::infinity();
  for (const double v : {std::nan(""), inf, -inf, 1e30, -1e30}) {
    dc_.clear();
    Dxf e = entity(3, 100, 100, 0, 0);
    e.Text = t;
    e.TextHeight = static_cast<float>(v);
    e.Radius = static_cast<float>(v);
    ents_ = {Dxf{}, e};
    DrawDXF(layer(kImgDxf, 0), 0);
    for (const auto& c : dc_.calls_named("TextOutA")) {
      EXPECT_LE(std::abs(int64_t{c.log_font.height}), int64_t{1} << 30) << v;
      EXPECT_LE(std::abs(int64_t{c.log_font.escapement}), int64_t{1} << 30) << v;
    }
  }
}

}  // namespace
