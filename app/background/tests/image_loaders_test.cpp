// The PDF, JPEG and TIFF loaders over the committed pictures (made by
// tests/data/make_pictures.sh): bitmap sizes by the loaders' formulas, the
// pixels at known points of both contexts a layer gets, the 16-bit rule on
// a ramp, the size limit, broken files and what Load_Background_Image makes
// of each result.
#include "background/image_loaders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "base/form_placement.h"
#include "display/background_layers.h"
#include "editor/tests/editor_test_support.h"
#include "editwin/editor_seams.h"
#include "editwin/paint_image.h"
#include "platform/qt/qt_dc.h"
#include "shell/wiring.h"
#include "store/nv10gdi.h"

namespace nv::background {
namespace {

const std::string kDir = NV_SOURCE_DIR "/app/background/tests/data/pictures/";

// The reference context keeps the memory contexts SetBMP makes from it,
// so that the test can read their pixels back.
class SpyDc : public nv::platform::QtDc {
 public:
  explicit SpyDc(QImage* image) : QtDc(image) {}
  std::unique_ptr<nv::platform::DrawDC> CreateCompatibleDC() override {
    auto dc = QtDc::CreateCompatibleDC();
    made.push_back(dc.get());
    return dc;
  }
  std::vector<nv::platform::DrawDC*> made;
};

struct Rgb {
  int r, g, b;
};
Rgb rgb(uint32_t c) { return {int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF)}; }  // COLORREF

class LoadersTest : public nv::editor::test::EditorTest {
 protected:
  QImage ref_image{4, 4, QImage::Format_RGB32};
  SpyDc ref{&ref_image};

  void SetUp() override {
    EditorTest::SetUp();
    nv::editor::paint_target().view_dc = [this](int16_t) -> nv::platform::DrawDC* { return &ref; };
    auto& f = nv::shell::form_placement_state();
    f.twips_per_pixel_x = f.twips_per_pixel_y = 15;  // 96 pixels an inch
    FreeImg(1, 100, 1, 1);
  }
  void TearDown() override {
    FreeImg(1, 100, 1, 1);
    nv::shell::reset_form_placement_state();
    EditorTest::TearDown();
  }
  int32_t layer(int kind, const std::string& file, int dpi = 0) {
    ReallocImg(1);
    SetImgVal(1, 1, file.c_str(), 0);
    SetImgVal(1, 2, "", kind);
    SetImgVal(1, 4, "", 1);
    SetImgVal(1, 8, "", 1);
    SetImgVal(1, 11, "", dpi);
    // A PDF page placed by its scale factor, units a pixel.
    if (kind == 4) SetImgVal(1, 7, "", 1);
    ref.made.clear();
    return 1;
  }
  static double val(int16_t code) { return GetImgVal(1, nullptr, code); }
  // The pixel at x, y of both contexts, which must agree.
  Rgb pixel(int x, int y) {
    EXPECT_EQ(ref.made.size(), 2u);
    if (ref.made.size() != 2) return {-1, -1, -1};
    const uint32_t a = ref.made[0]->GetPixel(x, y), b = ref.made[1]->GetPixel(x, y);
    EXPECT_EQ(a, b) << x << "," << y;
    return rgb(a);
  }
  void expect_near(Rgb got, Rgb want, int tol, const std::string& where) {
    EXPECT_NEAR(got.r, want.r, tol) << where;
    EXPECT_NEAR(got.g, want.g, tol) << where;
    EXPECT_NEAR(got.b, want.b, tol) << where;
  }
};

TEST_F(LoadersTest, PdfPageSizeRotationAndPixels) {
  // 612 x 792 points at 150 dpi: 150 x 612 / 72 + 1 = 1276, 150 x 792 / 72 + 1 = 1651.
  ASSERT_EQ(Load_PDF_Image(layer(4, "p.pdf", 150), kDir + "letter_rot0.pdf"), 1);
  EXPECT_EQ(val(23), 1276);
  EXPECT_EQ(val(24), 1651);
  // The lower-left quarter is red, the rest white.
  expect_near(pixel(100, 1500), {255, 0, 0}, 2, "lower left");
  expect_near(pixel(1000, 200), {255, 255, 255}, 2, "upper right");
  expect_near(pixel(1000, 1500), {255, 255, 255}, 2, "lower right");
  // Turned by 90 (clockwise): 1651 x 1276, the red quarter now upper left.
  ASSERT_EQ(Load_PDF_Image(layer(4, "p.pdf", 150), kDir + "letter_rot90.pdf"), 1);
  EXPECT_EQ(val(23), 1651);
  EXPECT_EQ(val(24), 1276);
  expect_near(pixel(100, 100), {255, 0, 0}, 2, "turned, upper left");
  expect_near(pixel(1500, 1100), {255, 255, 255}, 2, "turned, lower right");
  // The layer's scale places it: 2 units a pixel.
  layer(4, "p.pdf", 72);
  SetImgVal(1, 4, "", 2);
  ASSERT_EQ(Load_PDF_Image(1, kDir + "letter_rot0.pdf"), 1);
  EXPECT_EQ(val(23), 2 * 613);
}

// A plan of a 100 m square drawn at 1:500 on a 250 mm page (the square
// 25 mm in from each edge), placed by its ratio with its corner at (0, 125)
// in a metre model, lies on the same square drawn as a DXF.
TEST_F(LoadersTest, APdfPlacedByItsScaleRatioLinesUpWithTheDxf) {
  nv::shell::model_values().Coord_Units = "Metres";
  const nv::editor::test::ScratchFolder scratch("nv_plan_");
  ASSERT_FALSE(scratch.path().empty());
  const std::string dir = scratch.path();
  const std::string pdf = dir + "plan_500.pdf";
  {
    QPdfWriter w(QString::fromStdString(pdf));
    w.setResolution(720);
    w.setPageSize(QPageSize(QSizeF(250, 250), QPageSize::Millimeter));
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&w);
    const double dots_per_mm = 720 / 25.4;
    p.setPen(QPen(Qt::black, 0.5 * dots_per_mm));
    p.drawRect(QRectF(25 * dots_per_mm, 25 * dots_per_mm, 200 * dots_per_mm, 200 * dots_per_mm));
  }
  layer(4, "plan_500.pdf", 150);
  SetImgVal(1, 7, "", 0);  // the ratio
  SetImgVal(1, 4, "", 500);
  SetImgVal(1, 5, "", 0);
  SetImgVal(1, 6, "", 125);
  ASSERT_EQ(Load_PDF_Image(1, pdf), 1);
  // One pixel is 500 / 150 inches of ground; the ratio is kept as it was.
  const double m_per_px = 500.0 / 150 * 0.0254;
  EXPECT_NEAR(val(27), m_per_px, 1e-9);
  EXPECT_EQ(val(4), 500);
  EXPECT_NEAR(val(23), 125, 2 * m_per_px);
  // The square's sides where the page puts them, in model metres: the
  // middle of each dark run across the middle row and column.
  const int mid = static_cast<int>(62.5 / m_per_px);
  auto dark = [&](int x, int y) { return pixel(x, y).r < 128; };
  auto run_middle = [&](bool across, int from, int step) {
    int i = from;
    while (!(across ? dark(i, mid) : dark(mid, i))) i += step;
    int j = i;
    while (across ? dark(j, mid) : dark(mid, j)) j += step;
    return (i + j - step) / 2.0 + 0.5;
  };
  const double left = run_middle(true, 0, 1) * m_per_px, right = run_middle(true, mid * 2, -1) * m_per_px;
  const double top = 125 - run_middle(false, 0, 1) * m_per_px;
  const double bottom = 125 - run_middle(false, mid * 2, -1) * m_per_px;
  // The same square as a drawing, read by the DXF reader.
  const std::string dxf = dir + "plan_500";
  std::ofstream(dxf + ".dxf") << "0\nSECTION\n2\nENTITIES\n"
                                 "0\nLINE\n8\n0\n10\n12.5\n20\n12.5\n11\n112.5\n21\n12.5\n"
                                 "0\nLINE\n8\n0\n10\n112.5\n20\n12.5\n11\n112.5\n21\n112.5\n"
                                 "0\nLINE\n8\n0\n10\n112.5\n20\n112.5\n11\n12.5\n21\n112.5\n"
                                 "0\nLINE\n8\n0\n10\n12.5\n20\n112.5\n11\n12.5\n21\n12.5\n"
                                 "0\nENDSEC\n0\nEOF\n";
  ReallocImg(2);
  SetImgVal(2, 1, "plan_500.dxf", 0);
  SetImgVal(2, 2, "", 2);
  SetImgVal(2, 8, "", 1);
  ASSERT_GT(LoadDXF(2, dxf.c_str()), 0);
  const double tol = 1.5 * m_per_px;
  EXPECT_NEAR(left, GetImgVal(2, nullptr, 21), tol);
  EXPECT_NEAR(bottom, GetImgVal(2, nullptr, 22), tol);
  EXPECT_NEAR(right, GetImgVal(2, nullptr, 23), tol);
  EXPECT_NEAR(top, GetImgVal(2, nullptr, 24), tol);
  EXPECT_NEAR(left, 12.5, tol);
  EXPECT_NEAR(top, 112.5, tol);
  // The layer list file keeps the ratio, not the converted scale.
  ASSERT_GT(SaveImg((dir + "plan.img").c_str(), "10.0"), 0);
  std::ifstream in(dir + "plan.img");
  std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(file.find("\n5.000000e+02\n"), std::string::npos) << file;
}

TEST_F(LoadersTest, PdfFailuresAnswerTheirCodes) {
  EXPECT_EQ(Load_PDF_Image(layer(4, "x.pdf", 150), kDir + "missing.pdf"), -1);
  EXPECT_EQ(Load_PDF_Image(layer(4, "x.pdf", 150), kDir + "truncated.pdf"), -1);
  EXPECT_EQ(Load_PDF_Image(layer(4, "x.pdf", 150), kDir + "grey8.tif"), -1);
  EXPECT_TRUE(ref.made.empty());
  // 32,767 dpi asks for 278,527 x 360,446 pixels: refused before any bitmap.
  EXPECT_EQ(Load_PDF_Image(layer(4, "x.pdf", 32767), kDir + "letter_rot0.pdf"), kTooLarge);
  EXPECT_TRUE(ref.made.empty());
}

TEST_F(LoadersTest, JpegPhysicalSizeAtTheScreenDensity) {
  // 200 x 150 pixels at 50 dpi are 4 x 3 inches: 384 x 288 at 96 pixels an inch.
  ASSERT_EQ(Load_JPG_Image(layer(6, "a.jpg"), kDir + "four_by_three.jpg"), 0);
  EXPECT_EQ(val(23), 384);
  EXPECT_EQ(val(24), 288);
  expect_near(pixel(190, 40), {255, 0, 0}, 12, "top half");
  expect_near(pixel(190, 250), {0, 0, 255}, 12, "bottom half");
  // No density counts as 96 dpi: 64 x 48 pixels, twice that on a 192-dpi screen.
  ASSERT_EQ(Load_JPG_Image(layer(6, "b.jpg"), kDir + "no_density.jpg"), 0);
  EXPECT_EQ(val(23), 64);
  EXPECT_EQ(val(24), 48);
  expect_near(pixel(30, 20), {0x20, 0xA0, 0x60}, 8, "flat");
  auto& f = nv::shell::form_placement_state();
  f.twips_per_pixel_x = f.twips_per_pixel_y = 7.5;
  ASSERT_EQ(Load_JPG_Image(layer(16, "b.jpg"), kDir + "no_density.jpg"), 0);
  EXPECT_EQ(val(23), 128);
  EXPECT_EQ(val(24), 96);
  double dy = 0;
  EXPECT_DOUBLE_EQ(jpeg_dpi_x(kDir + "four_by_three.jpg", &dy), 50);
  EXPECT_DOUBLE_EQ(dy, 50);
}

TEST_F(LoadersTest, JpegThatIsNoPictureThrows) {
  for (const char* f : {"truncated.jpg", "missing.jpg", "letter_rot0.pdf"})
    EXPECT_THROW(Load_JPG_Image(layer(6, f), kDir + f), std::runtime_error) << f;
  // A frame of 65,535 x 65,535 pixels is refused before it is decoded.
  EXPECT_EQ(Load_JPG_Image(layer(6, "h.jpg"), kDir + "huge_sof.jpg"), kTooLarge);
  EXPECT_TRUE(ref.made.empty());
}

TEST_F(LoadersTest, TiffPixelsOfEachKind) {
  // 8-bit grey: 16 x column.
  ASSERT_EQ(Load_TIF_Image(layer(7, "g.tif"), kDir + "grey8.tif"), 0);
  EXPECT_EQ(val(23), 16);
  EXPECT_EQ(val(24), 8);
  for (int x : {0, 5, 15}) expect_near(pixel(x, 3), {16 * x, 16 * x, 16 * x}, 0, "grey8");
  // 16-bit grey 4096 x column + 255: the high byte, exactly 16 x column.
  ASSERT_EQ(Load_TIF_Image(layer(7, "g.tif"), kDir + "grey16.tif"), 0);
  for (int x = 0; x < 16; ++x) expect_near(pixel(x, 7), {16 * x, 16 * x, 16 * x}, 0, "grey16");
  // 16-bit RGB: each sample's high byte.
  ASSERT_EQ(Load_TIF_Image(layer(7, "c.tif"), kDir + "rgb16.tif"), 0);
  EXPECT_EQ(val(23), 8);
  expect_near(pixel(1, 1), {0xFF, 0, 0x12}, 0, "rgb16 left");
  expect_near(pixel(6, 2), {0, 0x80, 0xFF}, 0, "rgb16 right");
  // A stated resolution does not change the pixel size.
  ASSERT_EQ(Load_TIF_Image(layer(7, "r.tif"), kDir + "res300.tif"), 0);
  EXPECT_EQ(val(23), 10);
  EXPECT_EQ(val(24), 6);
  expect_near(pixel(9, 5), {10, 200, 30}, 0, "rgb8");
}

TEST_F(LoadersTest, SixteenBitRuleIsTheHighByte) {
  for (uint32_t v = 0; v <= 0xFFFF; v += 0x3F) EXPECT_EQ(sample16_to_8(uint16_t(v)), v / 256) << v;
  EXPECT_EQ(sample16_to_8(0xFFFF), 255);
  EXPECT_EQ(sample16_to_8(0x00FF), 0);
}

TEST_F(LoadersTest, TiffFailuresAllocateNothing) {
  struct Case {
    const char* file;
    int32_t code;
  } cases[] = {
      {"missing.tif", -1}, {"truncated.tif", -1}, {"four_by_three.jpg", -1}, {"huge.tif", kTooLarge}};
  for (const Case& c : cases) {
    EXPECT_EQ(Load_TIF_Image(layer(7, c.file), kDir + c.file), c.code) << c.file;
    EXPECT_TRUE(ref.made.empty()) << c.file;
  }
}

TEST_F(LoadersTest, SizeLimit) {
  EXPECT_TRUE(picture_size_allowed(10000, 10000));
  EXPECT_TRUE(picture_size_allowed(9934, 7018));  // a 2384 x 1684-point page at 300 dpi
  EXPECT_FALSE(picture_size_allowed(100000, 10));
  EXPECT_FALSE(picture_size_allowed(20000, 20000));
  EXPECT_FALSE(picture_size_allowed(0, 5));
}

// The loaders bound into the editor's services, reached through the layer loading
// with its messages.
TEST_F(LoadersTest, BackgroundLoadingReportsEachLoader) {
  nv::editor::reset_editor_seams();
  bind_background_hooks();
  auto& g = nv::shell::settings_globals();
  g.Images_Folder = kDir;
  g.Model_Folder = kDir;
  struct Case {
    int kind;
    const char* file;
    const char* message;  // empty: none
  } cases[] = {
      {4, "letter_rot0.pdf", ""},
      {4, "truncated.pdf", "Error Opening The PDF File - %..."},
      {6, "four_by_three.jpg", ""},
      {6, "truncated.jpg", "Error Loading Image File - Insufficent Memory Or Unsupported File Format..."},
      {7, "grey16.tif", ""},
      {6, "huge_sof.jpg", "Error Loading Image File - Insufficent Memory Or Unsupported File Format..."},
      {7, "huge.tif", "Unknown Error Loading TIF File - %..."},
  };
  for (const Case& c : cases) {
    const int32_t n = layer(c.kind, kDir + c.file, 100);
    nv::editor::Load_Background_Image(n);
    std::string want = c.message;
    if (auto at = want.find('%'); at != std::string::npos) want.replace(at, 1, kDir + c.file);
    const auto shown = messages();
    if (want.empty()) {
      EXPECT_TRUE(shown.empty()) << c.file << ": " << (shown.empty() ? "" : shown[0]);
      EXPECT_EQ(ref.made.size(), 2u) << c.file;
    } else {
      EXPECT_EQ(shown, std::vector<std::string>{want}) << c.file;
    }
  }
}

// The empty layer list the drawing reader wants beside a drawing, made as
// the drawing loads: beside a private model of the drawing's name it takes
// the model's bits.
TEST_F(LoadersTest, ALayerListMadeBesideAPrivateModelIsPrivate) {
  nv::editor::reset_editor_seams();
  bind_background_hooks();
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("nv_lyr_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "M.hdr") << "NV10.0\r\n";
  std::filesystem::permissions(dir / "M.hdr", std::filesystem::perms(0600));
  std::ofstream(dir / "M.dxf") << "  0\nEOF\n";
  nv::shell::settings_globals().Model_Folder = dir.string() + "/";
  nv::editor::Load_Background_Image(layer(2, (dir / "M.dxf").string()));
  messages();
  ASSERT_TRUE(std::filesystem::exists(dir / "M.lyr"));
  EXPECT_EQ(std::filesystem::status(dir / "M.lyr").permissions(), std::filesystem::perms(0600));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace nv::background
