// Where the picture puts its labels: clear of the symbols and lines beside
// their items where there is room, left out where there is none, never one
// over another; on paper at the plot's own scale. The text boxes are worked
// out here from the recording context's own metrics (a character half the
// font's pixel height wide, ascent the pixel height, descent a quarter of
// it), the items' boxes from the settings of the fixture.
#include "pass_fixture.h"
// clang-format off
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>
#include "store/draw/exports_draw.h"
#include "store/draw/main_picture.h"
#include "platform/tests/peak_memory.h"
// clang-format on

using namespace nv::store;
using nv::platform::RecordingDc;

namespace {

struct Rect {
  double l, t, r, b;  // device units, y down
  bool meets(const Rect& o) const { return l < o.r && o.l < r && t < o.b && o.t < b; }
};

// The box of a text as the recording context measures it, turned by its
// escapement (a quarter turn at most in these pictures).
Rect text_box(const nv::platform::DcCall& c) {
  const int32_t h = c.log_font.height;
  const double px = h < 0 ? -h : (h * 4) / 5;
  const double w = static_cast<double>(c.text.size()) * std::floor(px / 2);
  const bool centred = (c.text_align & nv::platform::TA_CENTER) == nv::platform::TA_CENTER;
  const bool baseline = (c.text_align & nv::platform::TA_BASELINE) == nv::platform::TA_BASELINE;
  // Along the text s, down from it t, from the anchor.
  const double s0 = centred ? -w / 2 : 0, s1 = s0 + w;
  const double t0 = baseline ? -px : 0, t1 = t0 + px + std::floor(px / 4);
  const double a = c.log_font.escapement * 3.14159265358979323846 / 1800;
  const double ux = std::cos(a), uy = -std::sin(a), nx = -uy, ny = ux;
  Rect r{1e300, 1e300, -1e300, -1e300};
  for (double s : {s0, s1})
    for (double t : {t0, t1}) {
      const double x = c.points[0].x + s * ux + t * nx, y = c.points[0].y + s * uy + t * ny;
      r.l = std::min(r.l, x), r.r = std::max(r.r, x), r.t = std::min(r.t, y), r.b = std::max(r.b, y);
    }
  return r;
}

class LabelLayoutTest : public draw_test::PassFixture {
 protected:
  void SetUp() override {
    PassFixture::SetUp();
    view(&dc_);
    s_.view[43] = 1;
    s_.view[49] = 1;  // pipes labelled with their ID
    s_.view[130] = 1;
    s_.view[44] = 1;
    s_.view[69] = 301;  // nodes with their name
    s_.view[39] = 1;
    s_.view[109] = 1;
    s_.view[35] = 300;  // link symbols 30 units
  }
  // Device point of a world point of the fixture's view (x across, y up
  // from the bottom of a 400 unit high picture).
  static Rect around(double x, double y, double half) {
    return {x - half, 400 - y - half, x + half, 400 - y + half};
  }
  int32_t link(double x1, double y1, double x2, double y2, int type = 0) {
    const int32_t a = add_node("", x1, y1), b = add_node("", x2, y2);
    const int32_t l = pipe(a, b, 0, 1, type);
    SetPdtVal(l, 26, "", 1);
    SetPdtVal(l, 25, "", -1);
    return l;
  }
  // An empty model again, as the fixture starts.
  void fresh() {
    FreeModel();
    ASSERT_EQ(ReadNdt(model_.c_str(), 1, 10.1f), 0);
    ASSERT_EQ(ReadVtx(model_.c_str(), 1), 0);
    ASSERT_EQ(ReadPdt(model_.c_str(), 1, "PSIG", 1), 0);
    ASSERT_EQ(ReadCdt(model_.c_str(), 1), 0);
  }
  // The text of a pipe's label, to tell its label among the others.
  std::string label_of(int32_t l) const {
    char buf[256] = {};
    SetTextP(l, s_.view[49], buf, s_.view[132], s_.view[133]);
    return buf;
  }
  int32_t customer(int32_t l, double x, double y, double tap_x, double tap_y) {
    const int32_t c = add_customer(l, x, y);
    SetCdtVal(c, 416, "", tap_x);
    SetCdtVal(c, 417, "", tap_y);
    return c;
  }
  void draw(int16_t target = 0) {
    SetPipeFacSettings(0, 0, 1);
    for (int32_t n = 1; n <= count_nodes(); ++n) UpdateNXY(n, 1);
    dc_.clear();
    view(&dc_, 0, target);
    int16_t a = 1, b = 1, c = 1;
    DrawPict(1, count_links(), 1, count_nodes(), 1, count_custs(), 0, 0, 0, 0, 0, &a, &b, &c, 0);
  }
  std::vector<nv::platform::DcCall> texts(const std::string& t) const {
    std::vector<nv::platform::DcCall> out;
    for (const auto& c : dc_.calls_named("TextOutA"))
      if (c.text == t) out.push_back(c);
    return out;
  }
  // A horizontal line of the picture as a box of its pen's width.
  static Rect hline(double x1, double x2, double y, double half = 1) {
    return {std::min(x1, x2), 400 - y - half, std::max(x1, x2), 400 - y + half};
  }
  static Rect vline(double x, double y1, double y2, double half = 1) {
    return {x - half, 400 - std::max(y1, y2), x + half, 400 - std::min(y1, y2)};
  }
  RecordingDc dc_{1000, 400};
};

// Each case: a labelled item and what stands in its label's way.
TEST_F(LabelLayoutTest, ALabelStandsClearOfWhatIsBesideItsItem) {
  struct Case {
    const char* what;
    // Builds the picture; gives the label's text.
    std::function<std::string()> build;
    Rect obstacle;
  };
  const Case cases[] = {
      {"a service line crossing the middle of a pipe",
       [this] {
         const int32_t l = link(100, 200, 500, 200);
         customer(l, 300, 260, 300, 200);
         return label_of(l);
       },
       vline(300, 200, 260)},
      {"a valve's symbol in the middle of its own link",
       [this] { return label_of(link(100, 200, 500, 200, 3)); }, around(300, 200, 15)},
      {"a pipe just above a node, where its label would go",
       [this] {
         const int32_t n = add_node("NODE-1", 600, 200);
         SetNdtVal(n, 325, "", -1);
         SetNdtVal(n, 326, "", 1);
         link(560, 208, 760, 208);
         return std::string("NODE-1");
       },
       hline(560, 760, 208)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    const std::string label = c.build();
    draw();
    const auto t = texts(label);
    ASSERT_EQ(t.size(), 1u) << "the label is drawn where there is room";
    EXPECT_FALSE(text_box(t[0]).meets(c.obstacle));
  }
}

// Three pipes a label's height apart: the middle one has no room on either
// side and goes without; the outer ones are labelled on their free side.
TEST_F(LabelLayoutTest, ALabelWithoutRoomIsLeftOut) {
  const int32_t upper = link(100, 212, 500, 212), middle = link(100, 200, 500, 200),
                lower = link(100, 188, 500, 188);
  draw();
  EXPECT_TRUE(texts(label_of(middle)).empty());
  ASSERT_EQ(texts(label_of(upper)).size(), 1u);
  ASSERT_EQ(texts(label_of(lower)).size(), 1u);
  // Each beside its own line (a gap of a tenth of a line from it) and off the others.
  for (const Rect& line : {hline(100, 500, 200), hline(100, 500, 188)})
    EXPECT_FALSE(text_box(texts(label_of(upper))[0]).meets(line));
  for (const Rect& line : {hline(100, 500, 212), hline(100, 500, 200)})
    EXPECT_FALSE(text_box(texts(label_of(lower))[0]).meets(line));
}

// A pipe drawn again alone (as a highlight draws it) writes its label where
// the whole picture put it, clear of the service line it does not see then.
TEST_F(LabelLayoutTest, AnItemDrawnAgainKeepsItsLabelsPlace) {
  const int32_t l = link(100, 200, 500, 200);
  customer(l, 300, 260, 300, 200);
  draw();
  const auto whole = texts(label_of(l));
  ASSERT_EQ(whole.size(), 1u);
  dc_.clear();
  int16_t a = 0, b = 0, c = 0;
  DrawPict(l, l, 0, 0, 0, 0, 0, 0, 0, 0, 0, &a, &b, &c, 0);
  const auto again = texts(label_of(l));
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].points[0], whole[0].points[0]);
}

// A grid of short streets with labelled pipes and nodes: every label that
// is written stands clear of every other, on the screen and on paper.
TEST_F(LabelLayoutTest, NoLabelIsWrittenOverAnother) {
  for (int16_t target : {int16_t(0), int16_t(1)}) {
    SCOPED_TRACE(target);
    fresh();
    s_.options[10] = s_.options[79] = 1;  // labels on paper too
    std::vector<std::vector<int32_t>> grid(4, std::vector<int32_t>(6));
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 6; ++c) {
        grid[size_t(r)][size_t(c)] =
            add_node(("N" + std::to_string(r * 6 + c)).c_str(), 100 + 60 * c, 80 + 60 * r);
        SetNdtVal(grid[size_t(r)][size_t(c)], 325, "", -1);
        SetNdtVal(grid[size_t(r)][size_t(c)], 326, "", 1);
      }
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 6; ++c) {
        if (c < 5) pipe(grid[size_t(r)][size_t(c)], grid[size_t(r)][size_t(c) + 1], 0);
        if (r < 3) pipe(grid[size_t(r)][size_t(c)], grid[size_t(r) + 1][size_t(c)], 0);
      }
    for (int32_t l = 1; l <= count_links(); ++l) {
      SetPdtVal(l, 26, "", 1);
      SetPdtVal(l, 25, "", -1);
    }
    draw(target);
    const auto all = dc_.calls_named("TextOutA");
    EXPECT_GT(all.size(), 20u) << "most items keep their labels";
    for (size_t i = 0; i < all.size(); ++i)
      for (size_t j = i + 1; j < all.size(); ++j)
        EXPECT_FALSE(text_box(all[i]).meets(text_box(all[j]))) << all[i].text << " over " << all[j].text;
  }
}

using nv::test::PeakMemory;

// An A2 sheet of labelled nodes with large symbols, drawn at the screen's
// resolution and at 2,400 dpi: the same labels are written, and the grid
// the placement keeps on the large page holds about what it does on the
// small one, not cells of a screen's size for every symbol that covers
// them (52 MB of cells before anything is entered).
TEST_F(LabelLayoutTest, APageAtAPrintersResolutionHoldsWhatTheScreensDoes) {
  s_.view[0] = 1000;  // node symbols 100 units
  std::vector<std::vector<int32_t>> at(7, std::vector<int32_t>(5));
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 5; ++c) {
      const int32_t n = add_node(("N" + std::to_string(r * 5 + c)).c_str(), 100 + 200 * c, 100 + 200 * r);
      SetNdtVal(n, 325, "", -1);
      SetNdtVal(n, 326, "", 1);
      at[size_t(r)][size_t(c)] = n;
      if (c > 0) pipe(at[size_t(r)][size_t(c) - 1], n, 0);
    }
  SetPipeFacSettings(0, 0, 1);
  for (int32_t n = 1; n <= count_nodes(); ++n) UpdateNXY(n, 1);
  std::vector<std::vector<nv::platform::DcCall>> written;
  std::vector<std::size_t> held;
  for (const int dpi : {96, 2400}) {
    SCOPED_TRACE(dpi);
    // 16.54 x 23.39 in; the model's 1,000 x 1,414 units across it.
    const int w = int(16.54 * dpi), h = int(23.39 * dpi);
    RecordingDc page(w, h, dpi);
    hand_over(&page, 0, 1414, 1000, 0, w, h);
    const PeakMemory peak;
    int16_t a = 1, b = 1, c = 1;
    DrawPict(1, count_links(), 1, count_nodes(), 1, count_custs(), 0, 0, 0, 0, 0, &a, &b, &c, 0);
    held.push_back(peak.added());
    written.push_back(page.calls_named("TextOutA"));
  }
  ASSERT_EQ(written[0].size(), 35u) << "every node keeps its label";
  ASSERT_EQ(written[1].size(), written[0].size());
  for (size_t i = 0; i < written[0].size(); ++i) {
    EXPECT_EQ(written[1][i].text, written[0][i].text);
    EXPECT_NEAR(written[1][i].points[0].x * 96.0 / 2400, written[0][i].points[0].x, 2) << written[0][i].text;
    EXPECT_NEAR(written[1][i].points[0].y * 96.0 / 2400, written[0][i].points[0].y, 2) << written[0][i].text;
  }
  EXPECT_LT(held[1], held[0] + (std::size_t(8) << 20)) << held[0] << " at 96 dpi";
}

}  // namespace
