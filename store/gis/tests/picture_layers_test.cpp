// Picture layers: reading BMP files into records, the rendering contexts,
// and drawing the background on image and recording contexts.
#if NV_HAVE_QT_DC
#include <QImage>
#include <cmath>
#include <filesystem>
#include <string>

#include "gis_test_util.h"
#include "platform/qt/qt_dc.h"
#include "platform/qt/recording_dc.h"

using gis_test::GisTest;
using nv::platform::DcCall;
using nv::platform::QtDc;
using nv::platform::RecordingDc;

namespace {

std::string bmp(const char* name) { return (gis_test::data_dir() / "bmp" / name).string(); }

// The view: window (L, T) to (R, B) drawn into w x h pixels.
void view(void* dc, double l, double t, double r, double b, int w, int h, int16_t iso = 0, int16_t geo = 0,
          int32_t target = 0) {
  // The context and view go into shared drawing state, not into the draw call. DrawBackGround
  // reads them from there, so each test sets the view before drawing and again whenever the target
  // or the axes change. A target of 0 is the screen and 1 is paper.
  SetDrawVars(static_cast<int16_t>(target), static_cast<nv::platform::DrawDC*>(dc), nullptr, 1, nullptr, nullptr, nullptr, 0, 0, 0, iso, geo, 3, 0);
  SetNVGDIScale(l, t, r, b, w, h, 0, 0);
}

// Drops the alpha byte, which an RGB32 image reports as 0xFF, so pixels compare with plain
// 0xRRGGBB values.
uint32_t px(const QImage& im, int x, int y) { return im.pixel(x, y) & 0xFFFFFF; }

std::filesystem::path output_dir(const char* test) {
  auto d = std::filesystem::path(NV_LIB_DIR).parent_path() / "test-output" / test;
  std::filesystem::create_directories(d);
  return d;
}

}  // namespace

class PictureLayersTest : public GisTest {
 protected:
  // The layers and the drawing state are shared by all tests. The contexts are locals of the test
  // bodies and are gone by now, so the stored pointer is set back to null before the base fixture
  // finishes.
  void TearDown() override {
    FreeImg(1, 1000, 1, 1);
    view(nullptr, 0, 0, 0, 0, 0, 0);
    GisTest::TearDown();
  }
};

TEST_F(PictureLayersTest, ReadBmpSizesByKindAndCodes) {
  RecordingDc screen;
  int32_t a = add_layer(1, "a.bmp");
  SetImgVal(a, 4, "", 0.5);
  // The return value is the size of the pixel data, with rows padded to four bytes: 5 pixels of 3
  // bytes make 15, padded to 16, times 3 rows is 48. At 8 bits a row of 5 pads to 8, which gives
  // 24.
  EXPECT_EQ(ReadBMP(a, &screen, bmp("hand_24bit.bmp").c_str()), 48);
  // For kind 1 the stored size is pixels times scale: 5 x 0.5 = 2.5 and 3 x 0.5 = 1.5.
  EXPECT_EQ(GetImgVal(a, nullptr, 23), 2.5);
  EXPECT_EQ(GetImgVal(a, nullptr, 24), 1.5);
  int32_t u = add_layer(5, "u.bmp");
  SetImgVal(u, 4, "", 0.5);
  EXPECT_EQ(ReadBMP(u, &screen, bmp("hand_8bit_topdown.bmp").c_str()), 24);
  EXPECT_EQ(GetImgVal(u, nullptr, 23), 5) << "the image item scales it";
  EXPECT_EQ(GetImgVal(u, nullptr, 24), 3);
  int32_t other = add_layer(6, "c.jpg", 0, 0, 77, 88);
  EXPECT_EQ(ReadBMP(other, &screen, bmp("hand_1bit.bmp").c_str()), 12);
  EXPECT_EQ(GetImgVal(other, nullptr, 23), 77) << "other kinds keep their size";

  // A compressed picture: -8, and the earlier picture is already gone.
  view(&screen, 0, 3, 5, 0, 5, 3);
  // Puts the top left corner of the picture at the top of the view, so that it is drawn. This
  // first draw proves the picture is there before the failed read takes it away.
  SetImgVal(a, 6, "", 3);
  SetImgVal(a, 12, "", 1);
  DrawBackGround(nullptr, nullptr, 0, 0);
  EXPECT_EQ(screen.calls_named("StretchBlt").size(), 1u);
  EXPECT_EQ(ReadBMP(a, &screen, bmp("hand_8bit_rle.bmp").c_str()), -8);
  // Forgets the earlier blit; otherwise the check for no calls would find it.
  screen.clear();
  DrawBackGround(nullptr, nullptr, 0, 0);
  EXPECT_TRUE(screen.calls_named("StretchBlt").empty());
  EXPECT_EQ(ReadBMP(a, &screen, bmp("missing.bmp").c_str()), -2);
  EXPECT_EQ(ReadBMP(a, nullptr, bmp("hand_24bit.bmp").c_str()), -6) << "no context to be compatible with";

  // LoadBitmap_ gives -1 for both a compressed and a missing file, where ReadBMP tells them apart
  // as -8 and -2.
  EXPECT_EQ(LoadBitmap_(nullptr, nullptr, bmp("gdal_8bit.bmp").c_str()), 0);
  EXPECT_EQ(LoadBitmap_(nullptr, nullptr, bmp("hand_8bit_rle.bmp").c_str()), -1);
  EXPECT_EQ(LoadBitmap_(nullptr, nullptr, bmp("missing.bmp").c_str()), -1);
}

TEST_F(PictureLayersTest, RenderingContexts) {
  RecordingDc target;
  int32_t r = add_layer(4, "page.pdf");
  SetImgVal(r, 4, "", 2);
  void *screen = nullptr, *device = nullptr;
  EXPECT_EQ(SetBMP(r, &target, 300, 200, &screen, &device), 0);
  EXPECT_NE(screen, nullptr);
  EXPECT_NE(device, nullptr);
  EXPECT_NE(screen, device);
  // The pixel size asked for is stored in model units through the scale: 300 x 2 = 600 and 200 x 2
  // = 400.
  EXPECT_EQ(GetImgVal(r, nullptr, 23), 600);
  EXPECT_EQ(GetImgVal(r, nullptr, 24), 400);
  // A second call releases the first pair.
  void *screen2 = nullptr, *device2 = nullptr;
  EXPECT_EQ(SetBMP(r, &target, 10, 10, &screen2, &device2), 0);
  EXPECT_EQ(SetBMP(r, nullptr, 10, 10, &screen2, &device2), -4);
  EXPECT_EQ(SetBMP(r, &target, 0, 10, &screen2, &device2), -6) << "no pixels";
}

TEST_F(PictureLayersTest, ClippingCases) {
  // View 0..200 x 0..100 on 400 x 200 pixels: KX 2, KY -2.
  RecordingDc screen(400, 200);
  view(&screen, 0, 100, 200, 0, 400, 200);
  // The same view as numbers for the expected values: 400 / 200 = 2 pixels a unit across and 200 /
  // (0 - 100) = -2 down, because model Y grows upward and pixel Y downward.
  const double KX = 2, KY = -2, L = 0, T = 100, R = 200, B = 0, s = 0.5;
  struct Case {
    const char* what;
    double x, y, w, h;
    bool drawn;
  };
  const Case cases[] = {
      {"inside", 10, 90, 50, 40, true},
      {"beyond the right edge", 180, 90, 50, 40, true},
      {"beyond the left edge", -20, 90, 50, 40, true},
      {"above the top", 10, 110, 50, 40, true},
      {"below the bottom", 10, 20, 50, 40, true},
      {"over all four edges", -10, 120, 300, 200, true},
      {"wholly right", 250, 90, 50, 40, false},
      {"wholly below", 10, -10, 50, 40, false},
      {"wholly left", -100, 90, 50, 40, false},
      {"wholly above", 10, 200, 50, 40, false},
  };
  int32_t r = add_layer(1, "p.bmp");
  ASSERT_EQ(ReadBMP(r, &screen, bmp("hand_24bit.bmp").c_str()), 48);
  SetImgVal(r, 4, "", s);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetImgVal(r, 5, "", c.x);
    SetImgVal(r, 6, "", c.y);
    // The size is overwritten for each case and need not match the 5 x 3 bitmap. The clip rules
    // work from the stored size and scale, so this runs after ReadBMP, which sets the size itself.
    SetImgVal(r, 23, "", c.w);
    SetImgVal(r, 24, "", c.h);
    screen.clear();
    EXPECT_EQ(DrawBackGround(nullptr, nullptr, 0, 0), 1);
    auto blits = screen.calls_named("StretchBlt");
    ASSERT_EQ(blits.size(), c.drawn ? 1u : 0u);
    if (!c.drawn) continue;
    // The rectangles, from the clip rules written out.
    const int x0 = static_cast<int>((c.x - L) * KX), y0 = static_cast<int>((c.y - T) * KY);
    int dx, sx, dy, sy;
    double w, h;
    // A left edge inside the view keeps its place and the source starts at 0. Otherwise the part
    // cut off is skipped in the source: for X -20 and width 50, x0 is -40, the source starts at 20
    // / 0.5 = 40, and 30 units remain, which is 60 pixels in both source and target.
    if (x0 >= 0) {
      dx = x0, sx = 0, w = c.x + c.w >= R ? R - c.x : c.w;
    } else {
      dx = 0, sx = static_cast<int>((L - c.x) / s), w = c.x + c.w >= R ? R - L : c.x + c.w - L;
    }
    // The same rule downward from the top edge. For Y 110 and height 40, y0 is (110 - 100) x -2 =
    // -20, so the source starts at 10 / 0.5 = 20 and 100 - 70 = 30 units remain.
    if (y0 >= 0) {
      dy = y0, sy = 0, h = B >= c.y - c.h ? c.y - B : c.h;
    } else {
      dy = 0, sy = static_cast<int>((c.y - T) / s), h = B >= c.y - c.h ? T - B : T - (c.y - c.h);
    }
    // The recorded call holds four points: two opposite corners of the target rectangle, then two
    // of the source rectangle.
    const DcCall& b = blits[0];
    EXPECT_EQ(b.points[0].x, dx);
    EXPECT_EQ(b.points[0].y, dy);
    EXPECT_EQ(b.points[1].x - b.points[0].x, static_cast<int>(w * KX));
    EXPECT_EQ(b.points[1].y - b.points[0].y, static_cast<int>(h * std::fabs(KY)));
    EXPECT_EQ(b.points[2].x, sx);
    EXPECT_EQ(b.points[2].y, sy);
    EXPECT_EQ(b.points[3].x - b.points[2].x, static_cast<int>(w / s));
    EXPECT_EQ(b.points[3].y - b.points[2].y, static_cast<int>(h / s));
  }
  // Right edge case: the source width is int((R - ax) / Scale X).
  SetImgVal(r, 5, "", 180);
  SetImgVal(r, 6, "", 90);
  screen.clear();
  DrawBackGround(nullptr, nullptr, 0, 0);
  auto b = screen.calls_named("StretchBlt").at(0);
  // The last case left a width of 50, so 180 + 50 passes the right edge at 200. Only 20 units
  // show, which is 40 source pixels.
  EXPECT_EQ(b.points[3].x - b.points[2].x, static_cast<int>((200 - 180) / s));

  // Isometric: the corner of X 100, Y 0 moves to (86.60254, -50).
  view(&screen, 0, 0, 200, -100, 400, 200, 1);
  SetImgVal(r, 5, "", 100);
  SetImgVal(r, 6, "", 0);
  screen.clear();
  DrawBackGround(nullptr, nullptr, 0, 0);
  b = screen.calls_named("StretchBlt").at(0);
  // The factor is the single-precision value widened to double, so the product is cut to the same
  // whole pixel as the drawing code's: 173.
  EXPECT_EQ(b.points[0].x, static_cast<int>(100 * static_cast<double>(0.8660254f) * 2));
  // The moved Y of -50 lies 50 units below the view's top at 0, at 2 pixels a unit.
  EXPECT_EQ(b.points[0].y, 100);
  // Web map: the corner's Y goes through the web-map axis.
  view(&screen, -2, 53, 2, 51, 400, 200, 0, 1);
  SetImgVal(r, 5, "", -1);
  SetImgVal(r, 6, "", 52.5);
  SetImgVal(r, 23, "", 1);
  SetImgVal(r, 24, "", 0.5);
  SetImgVal(r, 4, "", 0.01);
  screen.clear();
  DrawBackGround(nullptr, nullptr, 0, 0);
  b = screen.calls_named("StretchBlt").at(0);
  // The view has -100 pixels a degree, so a plain linear axis would put 52.5 at row 50; the
  // web-map axis puts it higher up. X stays linear: one degree from the left edge at 100 pixels a
  // degree.
  EXPECT_EQ(b.points[0].y, static_cast<int>((CalcGeoY(52.5, -2, 53, 2, 51, 3) - 53) * (200 / (51.0 - 53))));
  EXPECT_EQ(b.points[0].x, 100);
}

TEST_F(PictureLayersTest, RasterOperations) {
  RecordingDc screen(100, 100);
  view(&screen, 0, 100, 100, 0, 100, 100);
  int32_t r = add_layer(1, "p.bmp", 10, 90, 5, 3);
  ASSERT_GT(ReadBMP(r, &screen, bmp("hand_24bit.bmp").c_str()), 0);
  struct Case {
    int kind, style, highlighted, force, target;
    uint32_t rop;
  };
  using namespace nv::platform;
  // Style 0 combines with AND and style 1 copies. The force argument makes style 0 copy as well,
  // and highlighting overrides both.
  const Case cases[] = {
      {1, 0, 0, 0, 0, SRCAND},
      {1, 1, 0, 0, 0, SRCCOPY},
      {1, 0, 0, 1, 0, SRCCOPY},
      {1, 0, 1, 0, 0, NOTSRCERASE},
      {1, 1, 1, 1, 0, NOTSRCERASE},
      // On paper the pictures are composed apart and copied once (below).
      {1, 0, 1, 0, 1, SRCCOPY},
      {1, 1, 1, 0, 1, SRCCOPY},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.style << c.highlighted << c.force << c.target);
    // Set again for every case because the target is part of the drawing state and differs between
    // rows.
    view(&screen, 0, 100, 100, 0, 100, 100, 0, 0, c.target);
    SetImgVal(r, 12, "", c.style);
    SetImgVal(r, 26, "", c.highlighted);
    screen.clear();
    DrawBackGround(nullptr, nullptr, static_cast<int16_t>(c.force), 0);
    auto blits = screen.calls_named("StretchBlt");
    ASSERT_EQ(blits.size(), 1u);
    // The recorder keeps the raster operation as the first value of a blit.
    EXPECT_EQ(static_cast<uint32_t>(blits[0].values.at(0)), c.rop);
  }
  // Hidden layers and layers not drawn here are skipped.
  SetImgVal(r, 8, "", 0);
  add_layer(9, "Google");
  screen.clear();
  // With records present the draw returns 1 even when nothing is visible; -1, below, is kept for
  // having no array.
  EXPECT_EQ(DrawBackGround(nullptr, nullptr, 0, 0), 1);
  EXPECT_TRUE(screen.calls_named("StretchBlt").empty());
  FreeImg(1, 10, 1, 1);
  EXPECT_EQ(DrawBackGround(nullptr, nullptr, 0, 0), -1);
}

TEST_F(PictureLayersTest, PixelsOfCombineReplaceAndHighlight) {
  // The 5 x 3 colour picture drawn one model unit a pixel over a grey view.
  QImage image(5, 3, QImage::Format_RGB32);
  // Declared after the image so that it is destroyed first; it paints into that image.
  QtDc dc(&image);
  int32_t r = add_layer(1, "p.bmp", 0, 3);
  ASSERT_EQ(ReadBMP(r, &dc, bmp("hand_24bit.bmp").c_str()), 48);
  view(&dc, 0, 3, 5, 0, 5, 3);
  const uint32_t grey = 0x808080;
  // The colour the fixture picture holds at column x, row y: (2, 1) gives red 80, green 50, blue
  // 60. Rows are counted from the top.
  auto colour = [](int x, int y) -> uint32_t {
    return (((40 * x) & 255) << 16) | (((50 * y) & 255) << 8) | ((20 * (x + y)) & 255);
  };
  struct Case {
    const char* what;
    int style, highlighted;
    uint32_t (*want)(uint32_t src, uint32_t dst);
  };
  // Each function is the per-pixel form of one raster operation. For 0x50323C over the grey
  // 0x808080, combine gives 0x000000, and highlight inverts the OR, 0xD0B2BC, to 0x2F4D43. The
  // mask drops the alpha bits that the inversion sets.
  const Case cases[] = {
      {"replace", 1, 0, [](uint32_t s, uint32_t) { return s; }},
      {"combine", 0, 0, [](uint32_t s, uint32_t d) { return s & d; }},
      {"highlight", 1, 1, [](uint32_t s, uint32_t d) { return ~(s | d) & 0xFFFFFF; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Combine and highlight depend on what is already in the image, so the grey is restored before
    // each case.
    image.fill(grey);
    SetImgVal(r, 12, "", c.style);
    SetImgVal(r, 26, "", c.highlighted);
    DrawBackGround(nullptr, nullptr, 0, 0);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) EXPECT_EQ(px(image, x, y), c.want(colour(x, y), grey)) << x << "," << y;
  }
  // Printing keeps the rows the right way up: the top row of the picture on
  // top (memory contexts hold their rows top-down).
  image.fill(0xFFFFFF);
  SetImgVal(r, 26, "", 0);
  view(&dc, 0, 3, 5, 0, 5, 3, 0, 0, 1);
  DrawBackGround(nullptr, nullptr, 0, 0);
  // Column 4 is (160, 0, 80) in the top row and (160, 100, 120) in the bottom one, so a picture
  // drawn upside down fails both checks.
  EXPECT_EQ(px(image, 4, 0), colour(4, 0));
  EXPECT_EQ(px(image, 4, 2), colour(4, 2));
}

TEST_F(PictureLayersTest, TwoOverlappingLayersPicture) {
  // Two pictures on a 200 x 120 view: the later one "Combine" over the first.
  QImage image(200, 120, QImage::Format_RGB32);
  // White is neutral under AND, so where the second picture lies alone it shows its own colours.
  image.fill(Qt::white);
  QtDc dc(&image);
  view(&dc, 0, 120, 200, 0, 200, 120);
  int32_t a = add_layer(1, "a.bmp", 10, 110);
  SetImgVal(a, 4, "", 20);
  SetImgVal(a, 12, "", 1);
  ASSERT_GT(ReadBMP(a, &dc, bmp("hand_24bit.bmp").c_str()), 0);  // 100 x 60
  // Covers X 60..185 and Y 5..80, while the first covers X 10..110 and Y 50..110. The style is
  // left as a new record has it, which combines.
  int32_t b = add_layer(1, "b.bmp", 60, 80);
  SetImgVal(b, 4, "", 25);
  ASSERT_GT(ReadBMP(b, &dc, bmp("hand_4bit.bmp").c_str()), 0);  // 125 x 75
  EXPECT_EQ(DrawBackGround(nullptr, nullptr, 0, 0), 1);
  // Model (50, 90) lies in the first only: its pixel (2, 1), (80, 50, 60).
  EXPECT_EQ(px(image, 50, 30), 0x50323Cu);
  // Model (100, 60) lies in both: pixel (4, 2) of the first, (160, 100, 120),
  // ANDed with index 1 of the second, (10, 245, 5).
  EXPECT_EQ(px(image, 100, 60), ((160u & 10) << 16) | ((100u & 245) << 8) | (120u & 5));
  // Model (150, 20) lies in the second only: pixel (3, 2), index 13.
  EXPECT_EQ(px(image, 150, 100), (130u << 16) | (125u << 8) | 65u);
  // Written for looking at by eye; no check depends on the saved file.
  image.save(
      QString::fromStdString((output_dir("PictureLayersTest") / "two_overlapping_layers.png").string()));
}
#endif
