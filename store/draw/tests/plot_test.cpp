#include "store/draw/plot.h"

#include <string>

#include "draw_test_util.h"

using namespace nv::store;
using nv::platform::DcPoint;
using nv::platform::DcRect;
using nv::platform::RecordingDc;

namespace {

// A recording printer of 100 dpi: a sheet of 850 x 1100 pixels printable
// from (25, 30).
class PaperDc : public RecordingDc {
 public:
  PaperDc() : RecordingDc(800, 1040, 100) {}
  int32_t GetDeviceCaps(int32_t index) override {
    switch (index) {
      case nv::platform::PHYSICALWIDTH:
        return 850;
      case nv::platform::PHYSICALHEIGHT:
        return 1100;
      case nv::platform::PHYSICALOFFSETX:
        return 25;
      case nv::platform::PHYSICALOFFSETY:
        return 30;
    }
    return RecordingDc::GetDeviceCaps(index);
  }
};

class PlotTest : public draw_test::DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    SetDrawVars(1, &paper_, nullptr, 1.0f, s_.options, s_.view, s_.decimals, nullptr, 0, 0, 0, 0, 0, 0);
  }
  struct Out {
    int32_t result, w, h, cx, cy;
  };
  Out plot(int32_t l, int32_t t, int32_t r, int32_t b, double wl, double wt, double wr, double wb, float scale = 0,
           const char* paper = "") {
    Out o{};
    o.result = StartPlot(&paper_, &paper_, l, t, r, b, wl, wt, wr, wb, "Plot Face", scale, 1, 1, 0, 0, nullptr, 0, 0,
                         0, 0, 0, 0, 0, 0, 0, nullptr, "", 0, "", 0, 0, 100, paper, "Main Street", "", 1, "Feet", &o.w,
                         &o.h, &o.cx, &o.cy, 0, 0);
    return o;
  }
  PaperDc paper_;
};

TEST_F(PlotTest, MarginsScalesAndTheClip) {
  s_.options[15] = 1;
  s_.options[2] = 20;  // a border 2 pixels wide
  // Margins below the offsets are raised to them; the window fills the area.
  Out o = plot(10, 10, 10, 10, 0, 1040, 800, 0);
  ASSERT_EQ(o.result, 1);
  auto& s = draw_state();
  EXPECT_DOUBLE_EQ(s.PixPerUnitX, 1);
  EXPECT_DOUBLE_EQ(s.PixPerUnitY, -1);
  EXPECT_DOUBLE_EQ(s.ViewLeft, 0);  // the left margin at the offset is device x 0
  EXPECT_DOUBLE_EQ(s.ViewTop, 1040);
  EXPECT_EQ(s.PlotFontName, "Plot Face");
  // Inset by half the border on every side.
  EXPECT_EQ(o.w, 798);
  EXPECT_EQ(o.h, 1038);
  EXPECT_EQ(paper_.calls_named("StartDocA").size(), 1u);
  EXPECT_EQ(paper_.calls_named("StartPage").size(), 1u);
  const auto frame = paper_.calls_named("Polyline");
  ASSERT_EQ(frame.size(), 1u);
  EXPECT_EQ(frame[0].points[0], (DcPoint{0, 0}));
  EXPECT_EQ(frame[0].points[2], (DcPoint{800, 1040}));
  EXPECT_EQ(frame[0].pen_width, 2);
  EndPlot(&paper_);
  EXPECT_EQ(paper_.calls_named("EndPage").size(), 1u);
  EXPECT_EQ(paper_.calls_named("EndDoc").size(), 1u);

  struct Case {
    double wl, wt, wr, wb;
    float scale;
    double ppu;
  } cases[] = {
      {0, 100, 10, 0, 0, 10.4},    // tall: fitted by height (1040 / 100)
      {0, 10, 100, 0, 0, 8},       // wide: by width (800 / 100)
      {0, 50, 100, 50, 0, 8},      // no height: by width
      {40, 50, 40, 50, 0, 1},      // no size at all: one pixel per unit
      {0, 1040, 1000, 0, 2, 2},    // a given scale
  };
  for (const Case& c : cases) {
    o = plot(10, 10, 10, 10, c.wl, c.wt, c.wr, c.wb, c.scale);
    EXPECT_DOUBLE_EQ(s.PixPerUnitX, c.ppu) << c.wr;
    EXPECT_DOUBLE_EQ(s.PixPerUnitY, -c.ppu) << c.wr;
    // The window's centre lands on the centre of the drawing area.
    const double cx = (c.wl + c.wr) / 2, cy = (c.wt + c.wb) / 2;
    EXPECT_NEAR((cx - s.ViewLeft) * s.PixPerUnitX, 400, 1e-9);
    EXPECT_NEAR((cy - s.ViewTop) * s.PixPerUnitY, 520, 1e-9);
  }
  // The scale narrows a window of 1000 x 1040 to 400 x 520 about its centre.
  EXPECT_EQ(o.w, 798);
  EXPECT_EQ(o.h, 1038);
  EXPECT_EQ(o.cx, 400);
}

TEST_F(PlotTest, TooSmallPagesStartNoDocument) {
  EXPECT_EQ(plot(500, 10, 400, 10, 0, 10, 10, 0).result, -1);
  EXPECT_EQ(plot(10, 600, 10, 500, 0, 10, 10, 0).result, -2);
  // The caption strip counts against the height.
  s_.options[27] = 1;
  s_.options[75] = 100;
  EXPECT_EQ(plot(10, 530, 10, 560, 0, 10, 10, 0).result, -2);
  EXPECT_TRUE(paper_.calls_named("StartDocA").empty());
  EXPECT_TRUE(paper_.drawing().empty());
  EndPlot(&paper_);
  EXPECT_TRUE(paper_.calls_named("EndPage").empty());
  EXPECT_TRUE(paper_.calls_named("EndDoc").empty());
}

TEST_F(PlotTest, ScaleTexts) {
  // 100 units per inch of a unit of 12 inches.
  EXPECT_EQ(FormatPlotScale("Feet", 100), "1 in = 100 Feet");
  s_.options[48] = 1;
  EXPECT_EQ(FormatPlotScale("Feet", 100), "1:1200 ");
  s_.options[48] = 0;
  s_.decimals[23] = 1;
  EXPECT_EQ(FormatPlotScale("Feet", 100), "1 mm = 3.937 Feet");
}

TEST_F(PlotTest, ScaleCaption) {
  s_.options[27] = 1;
  s_.options[75] = 100;  // 10 points
  plot(10, 10, 10, 10, 0, 1025, 800, 0, 0, "Letter");  // the area less the caption's 15
  const auto t = paper_.calls_named("TextOutA");
  ASSERT_EQ(t.size(), 1u);
  // 100 dpi over 1 pixel per unit: 100 units per inch.
  EXPECT_EQ(t[0].text, "Main Street - Approximate Scale 1 in = 100 Feet @ Letter");
  EXPECT_EQ(t[0].log_font.height, -13);  // ceil(10 × 100 / 72)
  for (const auto& l : paper_.leftovers())
    if (l.find("brush") == std::string::npos) ADD_FAILURE() << l;
}

TEST_F(PlotTest, FrameWidthMetricAndNeverZero) {
  s_.options[2] = 20;
  EXPECT_EQ(plot_frame_width(100), 2);
  // Thousandths of a millimetre: 20 × 0.001 × 100 × 0.03937, not rounded to 0 first.
  s_.decimals[23] = 1;
  s_.options[2] = 1000;
  EXPECT_EQ(plot_frame_width(100), 3);
  s_.options[2] = 20;
  EXPECT_EQ(plot_frame_width(100), 1);
}

TEST_F(PlotTest, PrinterServices) {
  int32_t a = 0, b = 0, c = 0, d = 0;
  EXPECT_EQ(GetPlotMetrics(&paper_, &a, &b, &c, &d), -1);
  EXPECT_EQ(std::vector<int32_t>({a, b, c, d}), std::vector<int32_t>({100, 100, 25, 30}));
  paper_.SetBkMode(nv::platform::OPAQUE);
  EXPECT_EQ(PrinterTransparent(&paper_), nv::platform::OPAQUE);
  // A DEVNAMES block: offsets of driver, device and port, then the strings.
  unsigned char block[64] = {};
  const uint16_t offsets[4] = {8, 16, 32, 0};
  std::memcpy(block, offsets, sizeof offsets);
  std::strcpy(reinterpret_cast<char*>(block) + 8, "drv");
  std::strcpy(reinterpret_cast<char*>(block) + 16, "Office Laser");
  char name[32];
  GetPrinterName(block, name);
  EXPECT_STREQ(name, "Office Laser");
}

// The title block through its own entry: 100 dpi, a 10-point font of 14
// pixels (recorded lines of 17), margins of 50 and the block below them.
class TitleBlockTest : public draw_test::DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    hand_over(&dc_, 0, 1100, 850, 0, 850, 1100, 0, 0, 1);
    draw_state().PlotFontName = "Plot Face";
    s_.options[72] = 100;
    s_.options[2] = 10;
    a_.spacing = 100;
    a_.unit = "Feet";
  }
  void draw(int16_t position, int32_t bottom, const std::string& labels, const std::string& data) {
    labels_ = labels, data_ = data;
    a_.position = position;
    a_.labels = labels_.c_str();
    a_.labels_len = static_cast<int16_t>(labels_.size());
    a_.data = data_.c_str();
    a_.data_len = static_cast<int16_t>(data_.size());
    PlotPage page{50, 50, 50, bottom, 850, 1100, 1, 1, 100};
    DrawTitleBlock(&dc_, page, a_);
  }
  std::vector<nv::platform::DcCall> texts() { return dc_.calls_named("TextOutA"); }
  RecordingDc dc_{850, 1100, 100};
  TitleBlockArgs a_;
  std::string labels_, data_;
};

TEST_F(TitleBlockTest, ThreeSectionsAtTheBottom) {
  a_.height = 200;
  a_.sections = 3;
  a_.items = 3;
  draw(4, 250, "L1\tL2\tL3\t", "00A\t-1\t08\t-1\t00B\t-1\t");
  // Dividers at a third and two thirds of 750.
  const auto moves = dc_.calls_named("MoveToEx");
  ASSERT_GE(moves.size(), 2u);
  EXPECT_EQ(moves[0].points[0], (DcPoint{300, 850}));
  EXPECT_EQ(moves[1].points[0], (DcPoint{550, 850}));
  const auto t = texts();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].text, "L1 A");
  EXPECT_EQ(t[0].points[0], (DcPoint{58, 851}));
  EXPECT_EQ(t[1].text, "L3 B");
  EXPECT_EQ(t[1].points[0], (DcPoint{308, 851}));  // the top of the second section
  EXPECT_EQ(t[0].log_font.height, -14);
  for (const auto& l : dc_.leftovers()) ADD_FAILURE() << l;
}

TEST_F(TitleBlockTest, SideBlockOverflowDropsTheRest) {
  a_.width = 100;
  a_.items = 10;
  std::string labels, data;
  for (int k = 0; k < 10; ++k) labels += "I" + std::to_string(k) + "\t", data += "00\t-1\t";
  // 102 pixels high: the seventh slot starts on the bottom edge.
  draw(2, 1100 - 152, labels, data);
  EXPECT_EQ(texts().size(), 6u);
}

TEST_F(TitleBlockTest, MultiLineItemBlankLineAndScale) {
  a_.width = 300;
  a_.items = 4;
  a_.spacing = 120;  // lines 20 pixels apart
  int16_t seps[5] = {0, 1, 0, 0, 0};
  a_.separators = seps;
  a_.scale_value = 100;
  a_.paper = "Letter";
  draw(2, 50, "M\tX\tB\tS\t", "02003one two three four five six seven\t-1\t00x\t-1\t090000\t-1\t07\t-1\t");
  const auto t = texts();
  ASSERT_GE(t.size(), 3u);
  EXPECT_EQ(t[0].points[0].y, 51);  // the slot at 50, (20 - 17) / 2 below
  const int32_t after = t.back().points[0].y;
  // Three lines: the text by 3 × 20, the slot by 3 × 17; the blank line by 1.
  EXPECT_EQ(texts()[texts().size() - 2].points[0].y, 51 + 60);
  EXPECT_EQ(after, 51 + 60 + 20 + 1);
  EXPECT_EQ(t.back().text, "S 1 in = 100 Feet @ Letter");
  bool separator = false;
  for (const auto& m : dc_.calls_named("MoveToEx")) separator |= m.points[0] == DcPoint{800, 101};
  EXPECT_TRUE(separator);
}

TEST_F(TitleBlockTest, LegendsBlackOnAMonochromePlot) {
  a_.width = 300;
  a_.items = 2;
  s_.options[7] = 1;
  draw(2, 50, "Main\tValve\t", "040102\t255\t0600100200\t255\t");
  const auto lines = dc_.calls_named("LineTo");
  ASSERT_FALSE(lines.empty());
  for (const auto& l : lines) EXPECT_EQ(l.pen_color, 0u);
  // The sample line: from two thirds across to half a line short of the edge.
  bool sample = false;
  for (const auto& l : lines) sample |= l.points.back().x == 1100 - 8 && l.pen_width == 2;
  EXPECT_TRUE(sample);
  EXPECT_EQ(texts().size(), 2u);
  s_.options[7] = 0;
  dc_.clear();
  draw(2, 50, "Main\t", "040102\t255\t");
  bool red = false;
  for (const auto& l : dc_.calls_named("LineTo")) red |= l.pen_width == 2 && l.pen_color == 255u;
  EXPECT_TRUE(red);
}

TEST_F(TitleBlockTest, LogoAgainstTheFirstSectionsRightEdge) {
  RecordingDc logo(40, 20, 100);
  a_.height = 200;
  a_.sections = 3;
  a_.logo = &logo;
  a_.logo_w = 40;
  a_.logo_h = 20;
  a_.logo_max_w = 100;
  a_.logo_align = 2;
  draw(3, 50, "", "");
  auto blits = dc_.calls_named("StretchBlt");
  ASSERT_EQ(blits.size(), 1u);
  EXPECT_EQ(blits[0].points[0], (DcPoint{300 - 100, -150}));
  // A logo of no width is left out.
  a_.logo_w = 0;
  dc_.clear();
  draw(3, 50, "", "");
  EXPECT_TRUE(dc_.calls_named("StretchBlt").empty());
}

}  // namespace
