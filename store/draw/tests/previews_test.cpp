#include "annotation_fixture.h"
// clang-format off
#include "store/draw/exports_draw.h"
// clang-format on

using namespace nv::store;
using nv::platform::DcPoint;
using nv::platform::RecordingDc;

namespace {

DcPoint dev(double x, double y) { return {static_cast<int32_t>(x), static_cast<int32_t>(400 - y)}; }

int g_pumps = 0;
void count_pump() { ++g_pumps; }

class PreviewTest : public draw_test::AnnotationFixture {
 protected:
  void SetUp() override {
    AnnotationFixture::SetUp();
    view(&dc_);
    draw_state().ViewHeight = 400;
  }
  RecordingDc dc_{1000, 400};
  int window_ = 0;
  void* hwnd() { return &window_; }
};

TEST_F(PreviewTest, NodeShowsTheViewsDefaultSymbol) {
  build();
  s_.view[109] = 1;
  RecordingDc other{1000, 400};
  DrawTempNode(&other, hwnd(), n_[1], 0);
  // The context and window stay the engine's.
  EXPECT_EQ(draw_state().DrawDC, &other);
  EXPECT_EQ(draw_state().ViewWnd, hwnd());
  auto e = other.calls_named("Ellipse");
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].pen_color, kNodeColour);
  EXPECT_EQ(e[0].brush_color, kNodeColour);
  EXPECT_EQ(e[0].points[1].x - e[0].points[0].x, 10);  // view setting 0 = 100: 10 units
  // Hatched: a cross-hatch of the node colour; hollow styles fill with the background.
  other.clear();
  DrawTempNode(&other, hwnd(), n_[1], 1);
  EXPECT_EQ(other.calls_named("Ellipse")[0].brush_hatch, nv::platform::HS_CROSS);
  s_.view[21] = -2;
  other.clear();
  DrawTempNode(&other, hwnd(), n_[1], 0);
  EXPECT_EQ(other.calls_named("Ellipse")[0].brush_color, kBackground);
  // Nodes hidden: nothing.
  s_.view[109] = 0;
  other.clear();
  DrawTempNode(&other, hwnd(), n_[1], 0);
  EXPECT_TRUE(other.drawing().empty());
  for (const auto& l : other.leftovers()) ADD_FAILURE() << l;
}

TEST_F(PreviewTest, CustomerDrawnAndErasedWithItsServiceLine) {
  s_.view[30] = -50;  // 5 % of the view height
  DrawTempCust(&dc_, hwnd(), 300, 200, 300, 250, 0);
  auto b = dc_.calls_named("Polygon");
  ASSERT_EQ(b.size(), 1u);  // a solid box
  EXPECT_EQ(b[0].brush_color, kCustColour);
  const auto l = dc_.calls_named("LineTo");
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].points.back(), dev(300, 250));
  int32_t minx = 10000, maxx = -10000;
  for (const DcPoint& p : b[0].points) minx = std::min(minx, p.x), maxx = std::max(maxx, p.x);
  EXPECT_NEAR(maxx - minx, 20, 1);
  dc_.clear();
  DrawTempCust(&dc_, hwnd(), 300, 200, 0, 250, 1);
  b = dc_.calls_named("Polygon");
  EXPECT_EQ(b[0].brush_color, kBackground);
  EXPECT_EQ(b[0].pen_color, kBackground);
  EXPECT_TRUE(dc_.calls_named("LineTo").empty());  // no tap, no line
  dc_.clear();
  DrawTempCust(&dc_, hwnd(), 1300, 200, 0, 0, 0);  // outside
  EXPECT_TRUE(dc_.drawing().empty());
}

TEST_F(PreviewTest, SymbolSizedByTheViewOrInUnits) {
  DrawTempSym(&dc_, hwnd(), 500, 200, 2, -2, 0x00FF00, 0);
  auto e = dc_.calls_named("Ellipse");
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].points[1].x - e[0].points[0].x, 8);  // 2 % of 400
  EXPECT_EQ(e[0].brush_color, 0x00FF00u);
  dc_.clear();
  DrawTempSym(&dc_, hwnd(), 500, 200, -2, 30, 0x00FF00, 0);
  e = dc_.calls_named("Ellipse");
  EXPECT_EQ(e[0].points[1].x - e[0].points[0].x, 30);
  EXPECT_EQ(e[0].brush_color, kBackground);
}

TEST_F(PreviewTest, TextDrawnErasedAndCarried) {
  const int32_t t = text("Note", 100, 300);
  gtx(t).Highlight = 1;
  g_pumps = 0;
  NvPlatformHooks h{};
  h.process_events = count_pump;
  nv::platform::set_hooks(&h);
  DrawTempText(&dc_, hwnd(), t, 0, 0, 0);
  auto w = dc_.calls_named("TextOutA");
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(w[0].points[0], dev(100, 300));
  EXPECT_EQ(w[0].text_color, static_cast<uint32_t>(s_.options[49]));  // highlighted
  EXPECT_EQ(dc_.calls_named("CreateFont")[0].text, "");  // the face the pass draws with
  EXPECT_EQ(g_pumps, 0);  // at its own place: no pump
  dc_.clear();
  DrawTempText(&dc_, hwnd(), t, 1, 400, 200);
  w = dc_.calls_named("TextOutA");
  EXPECT_EQ(w[0].points[0], dev(400, 200));
  EXPECT_EQ(w[0].text_color, kBackground);
  EXPECT_EQ(g_pumps, 1);
  nv::platform::reset_hooks();
  // The text previews leave the engine's context as it was.
  EXPECT_EQ(draw_state().DrawDC, &dc_);
}

TEST_F(PreviewTest, GraphicSymbolAndLine) {
  const int32_t line = graphic(1, 1, 100, 100, 200, 100);
  const int32_t sym = graphic(2, 0, 500, 200);
  ugd(sym).SymbolStyle = -2;
  ugd(sym).LineWidth = 20;
  DrawTempUGSym(&dc_, hwnd(), line);
  EXPECT_TRUE(dc_.drawing().empty());
  DrawTempUGSym(&dc_, hwnd(), sym);
  auto e = dc_.calls_named("Ellipse");
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].brush_style, nv::platform::BS_NULL);
  EXPECT_EQ(e[0].pen_color, 0x0000C0u);
  // A line of three segments of style 10: one arrowhead, on the first.
  const int32_t s2 = graphic(3, 1, 200, 100, 300, 100), s3 = graphic(3, 1, 300, 100, 400, 100);
  for (int32_t i : {line, s2, s3}) {
    ugd(i).SymbolStyle = 10;
    ugd(i).Rotation = 15;
  }
  dc_.clear();
  DrawTempUGLine(&dc_, hwnd(), line, line);
  DrawTempUGLine(&dc_, hwnd(), s2, s3);
  EXPECT_EQ(dc_.calls_named("Polygon").size(), 2u);  // the first of each range
  EXPECT_EQ(dc_.calls_named("LineTo").size(), 3u);
  for (const auto& x : dc_.calls_named("LineTo")) EXPECT_EQ(x.pen_width, 1);
  for (const auto& l : dc_.leftovers()) ADD_FAILURE() << l;
}

// Drawn twice in the caller's XOR mode, a symbol preview leaves the picture
// as it was. Text takes no mix mode: a text is erased in the background colour.
TEST_F(PreviewTest, TwiceInXorRestoresThePixels) {
  build();
  s_.view[109] = 1;
  QImage img(1000, 400, QImage::Format_RGB32);
  img.fill(QColor(30, 60, 90));
  const QImage before = img.copy();
  nv::platform::QtDc dc(&img);
  view(&dc);
  dc.SetROP2(nv::platform::R2_XORPEN);
  for (int k = 0; k < 2; ++k) {
    DrawTempCust(&dc, nullptr, 300, 200, 350, 260, 0);
    DrawTempSym(&dc, nullptr, 600, 200, 3, 40, 0x00FFFF, 0);
    DrawTempSym(&dc, nullptr, 700, 200, 2, 30, 0x00FF00, 1);
    DrawTempNode(&dc, nullptr, n_[1], 0);
  }
  EXPECT_TRUE(*dc.image() == before);
  dc.SetROP2(nv::platform::R2_COPYPEN);
  s_.view[5] = 0x5A3C1E;  // the picture's own colour
  const int32_t t = text("Moving", 400, 200, 20);
  DrawTempText(&dc, nullptr, t, 0, 450, 150);
  EXPECT_FALSE(*dc.image() == before);
  DrawTempText(&dc, nullptr, t, 1, 450, 150);
  EXPECT_TRUE(*dc.image() == before);
}

}  // namespace
