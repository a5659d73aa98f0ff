// The store's record arrays first: Qt's headers define "slots".
#include "store/model/records_state.h"
// clang-format off
#include "store/draw/label_draw.h"
#include "store/draw/display_marks.h"
#include "store/draw/labels.h"
#include "draw_model_util.h"
// clang-format on
#include <cmath>
#include <limits>

#include "store/model/exports_records.h"

using namespace nv::store;
using nv::platform::RecordingDc;

namespace {

class LabelDrawTest : public draw_test::DrawModelTest {
 protected:
  void SetUp() override {
    DrawModelTest::SetUp();
    hand_over(&dc_, 0, 400, 1000, 0, 1000, 400);
    auto& s = draw_state();
    s.NodeLabelHeight = s.CustLabelHeight = s.PipeLabelHeight =
        10;  // the font height -10 over PixPerUnitY -1
    s.PipeLabelGap = 1;
    s.PipeLabelStep = 11;
    s.LabelFontAngle = -1;
    font_.height = -10;
  }
  void TearDown() override {
    release_label_fonts();  // as a pass ends
    EXPECT_TRUE(dc_.leftovers().empty());
    DrawModelTest::TearDown();
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> t;
    for (const auto& c : dc_.calls_named("TextOutA")) t.push_back(c.text);
    return t;
  }
  nv::platform::LogFont font_;
  RecordingDc dc_{1000, 400};
};

TEST_F(LabelDrawTest, NodeLinesUntilTheFirstZero) {
  const int32_t n = add_node("N1", 500, 200);
  SetNdtVal(n, 325, "", -1);
  s_.view[69] = 301;
  s_.view[70] = 303;  // gives no line and does not move the anchor
  s_.view[71] = 347;
  s_.view[72] = 0;
  s_.view[73] = 301;
  s_.view[41] = 1;
  DrawNodeLabel(n, &font_, 20, 2, 0, 0);
  EXPECT_EQ(texts(), (std::vector<std::string>{"N1", "Rec No = 1"}));
  const auto t = dc_.calls_named("TextOutA");
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[1].points[0].y - t[0].points[0].y, 10);  // one line height down
}

TEST_F(LabelDrawTest, PipeLabelAroundTheLineAndOffMarker) {
  const int32_t a = add_node("A", 400, 200), b = add_node("B", 600, 200);
  const int32_t l = add_link(a, b);
  SetPdtVal(l, 25, "", -1);
  SetPdtVal(l, 6, "", 1);
  s_.view[49] = 1;
  s_.view[50] = 78;
  s_.view[51] = 78;
  DrawPipeLabel(0, l, 0, &font_, 0, 1, 1);
  const auto t = dc_.calls_named("TextOutA");
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0].text.substr(t[0].text.size() - 6), " (Off)");
  // Line 1 above the pipe (y 200 is device row 200), lines 2 and 3 below it.
  EXPECT_LT(t[0].points[0].y, 200);
  EXPECT_GT(t[1].points[0].y, 200);
  EXPECT_EQ(t[2].points[0].y - t[1].points[0].y, 10);
}

// A pass makes a label font once per escapement and keeps it for the pass:
// pipes at one angle share one, another angle has its own, and a changed
// description is made anew; at the pass's end the context has its own
// font back and none of the label fonts is left.
TEST_F(LabelDrawTest, LabelFontsOncePerEscapementAndPass) {
  const nv::platform::DcObject own = dc_.GetCurrentObject(6);
  const int32_t a = add_node("A", 100, 100), b = add_node("B", 300, 100);
  const int32_t c = add_node("C", 100, 300), d = add_node("D", 300, 300);
  const int32_t e = add_node("E", 600, 100), f = add_node("F", 600, 300);
  const int32_t pipes[] = {add_link(a, b), add_link(c, d), add_link(e, f)};
  for (const int32_t p : pipes) SetPdtVal(p, 25, "", -1);  // along the pipe
  s_.view[49] = 1;
  for (int repeat = 0; repeat < 2; ++repeat)
    for (const int32_t p : pipes) DrawPipeLabel(0, p, 0, &font_, 0, 1, 1);
  EXPECT_EQ(dc_.calls_named("CreateFont").size(), 2u);
  const auto t = dc_.calls_named("TextOutA");
  ASSERT_EQ(t.size(), 6u);
  for (int i : {1, 3, 4}) EXPECT_EQ(t[i].log_font.escapement, t[0].log_font.escapement) << i;
  EXPECT_EQ(t[5].log_font.escapement, t[2].log_font.escapement);
  EXPECT_NEAR(std::abs(t[2].log_font.escapement - t[0].log_font.escapement), 900, 1);
  for (int i : {1, 3, 4}) EXPECT_EQ(t[i].font, t[0].font) << i;
  EXPECT_EQ(t[5].font, t[2].font);
  EXPECT_NE(t[2].font, t[0].font);
  font_.height = -12;
  DrawPipeLabel(0, pipes[0], 0, &font_, 0, 1, 1);
  EXPECT_EQ(dc_.calls_named("TextOutA").back().log_font.height, -12);
  release_label_fonts();
  EXPECT_EQ(dc_.GetCurrentObject(6), own);
  EXPECT_TRUE(dc_.leftovers().empty());
}

// Label rotations as a hostile file may hold them: node, pipe and customer
// labels draw, with a defined font angle.
TEST_F(LabelDrawTest, HostileRotationsDrawDefined) {
  const double inf = std::numeric_limits<double>::infinity();
  const int32_t a = add_node("A", 400, 200), b = add_node("B", 600, 200);
  const int32_t l = add_link(a, b);
  SetPdtVal(l, 6, "", 1);
  s_.view[49] = 1;
  s_.view[50] = 78;
  s_.view[69] = 301;
  s_.view[41] = 1;
  for (const double v : {std::nan(""), inf, -inf, 1e30, -1e30}) {
    SetNdtVal(a, 325, "", v);
    SetPdtVal(l, 25, "", v);
    dc_.clear();
    DrawNodeLabel(a, &font_, 20, 2, 0, 0);
    DrawPipeLabel(0, l, 0, &font_, 0, 1, 1);
    const auto t = dc_.calls_named("TextOutA");
    EXPECT_GE(t.size(), 2u) << v;
    for (const auto& c : t) EXPECT_LE(std::abs(int64_t{c.log_font.escapement}), int64_t{1} << 30) << v;
  }
}

TEST_F(LabelDrawTest, CustomerTriesAllTwentyCodes) {
  const int32_t a = add_node("A", 0, 0), b = add_node("B", 10, 0);
  const int32_t c = add_customer(add_link(a, b), 500, 200);
  SetCdtVal(c, 414, "", -1);
  s_.view[89] = 438;
  s_.view[90] = 0;
  s_.view[108] = 401;
  DrawCustLabel(c, &font_, 10, 0, 0);
  EXPECT_EQ(texts().size(), 2u);
}

// The drawers' own 44-byte buffers with the longest lines there are (the
// sanitizer build checks the writes): coordinates of many digits, the
// widest size code with " (Off)" after it, a customer's longest texts.
TEST_F(LabelDrawTest, LongestLinesThroughTheDrawers) {
  s_.decimals[15] = 6;
  SetGlobalUnits("ft/s", "ft", "survey feet", 1, 1, 1, 0.001f);
  const int32_t n = add_node("N", -1234567.123, -7654321.5, -1234567);
  SetNdtVal(n, 325, "", -1);
  SetNdtVal(n, 323, "", 500);  // a stored place in view
  SetNdtVal(n, 324, "", 200);
  s_.view[69] = 378;
  s_.view[70] = 379;
  s_.view[41] = 1;
  DrawNodeLabel(n, &font_, 20, 2, 0, 0);
  const int32_t a = add_node("A", 400, 200), b = add_node("B", 600, 200);
  const int32_t l = add_link(a, b);
  SetPdtVal(l, 7, "12345678901234567890", 0);
  GetPdtAddress()[l].Length = -123456789.0f;  // past what the setter takes, as an old file may hold
  SetPdtVal(l, 10, "survey ft", 0);
  SetPdtVal(l, 6, "", 1);
  SetPdtVal(l, 25, "", -1);
  s_.view[49] = 86;
  s_.view[132] = 1;
  DrawPipeLabel(0, l, 0, &font_, 0, 1, 1);
  const int32_t c = add_customer(l, 500, 100);
  SetCdtVal(c, 414, "", -1);
  SetCdtVal(c, 422, std::string(40, 'L').c_str(), 0);
  s_.view[89] = 422;
  s_.view[90] = 403;
  s_.view[142] = 1;
  DrawCustLabel(c, &font_, 10, 0, 0);
  const auto t = texts();
  ASSERT_GE(t.size(), 4u);
  for (const auto& line : t) EXPECT_LE(line.size(), kLabelBufferSize - 1) << line;
  EXPECT_EQ(t[2].size(), kLabelBufferSize - 1);  // the size code line fills the buffer with " (Off)"
}

// A leader pen of the picture's kind, and the calls drawn with it.
class LeaderTest : public LabelDrawTest {
 protected:
  void SetUp() override {
    LabelDrawTest::SetUp();
    leader_ = dc_.CreatePen(nv::platform::PS_SOLID, 1, 0);
  }
  void TearDown() override {
    dc_.DeleteObject(leader_);
    LabelDrawTest::TearDown();
  }
  std::vector<std::vector<nv::platform::DcPoint>> leader_lines() const {
    std::vector<std::vector<nv::platform::DcPoint>> out;
    for (const auto& c : dc_.calls_named("LineTo"))
      if (c.pen == leader_) out.push_back(c.points);
    return out;
  }
  // Centres of the highlight boxes drawn in the colour (one-pixel pens).
  std::vector<std::pair<double, double>> boxes(nv::platform::COLORREF colour) const {
    std::vector<std::pair<double, double>> out;
    for (const auto& c : dc_.drawing()) {
      if (c.pen_width != 1 || c.pen_color != colour || c.points.empty() || c.name == "TextOutA") continue;
      double x = 0, y = 0;
      for (auto p : c.points) x += p.x, y += p.y;
      out.emplace_back(x / c.points.size(), y / c.points.size());
    }
    return out;
  }
  static nv::platform::DcPoint dev(double x, double y) {
    return {static_cast<int32_t>(x), static_cast<int32_t>((y - 400) * -1)};
  }
  nv::platform::DcObject leader_ = 0;
};

TEST_F(LeaderTest, NodeLeaderFromTheSymbolToTheBlockMiddle) {
  const int32_t n = add_node("N1", 500, 200);
  SetNdtVal(n, 325, "", -1);
  s_.view[69] = 301;
  s_.view[70] = 301;
  s_.view[148] = 1;
  DrawNodeLabel(n, &font_, 20, 2, leader_, 0);
  EXPECT_TRUE(leader_lines().empty());  // the label is in its default place
  SetNdtVal(n, 323, "", 600);
  SetNdtVal(n, 324, "", 300);
  dc_.clear();
  DrawNodeLabel(n, &font_, 20, 2, leader_, 0);
  // Horizontal text (F = 0): the block's middle is a line below the anchor;
  // the leader starts 0.6 x 20 from the node towards it.
  const double ex = 600, ey = 300 - 2 * 10 * 0.5, b = std::atan2(ey - 200, ex - 500);
  const auto l = leader_lines();
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0], (std::vector<nv::platform::DcPoint>{dev(500 + 12 * std::cos(b), 200 + 12 * std::sin(b)),
                                                      dev(ex, ey)}));
  for (const auto& t : dc_.calls_named("TextOutA")) EXPECT_EQ(t.bk_mode, nv::platform::OPAQUE);
}

TEST_F(LeaderTest, PipeAndCustomerLeaders) {
  const int32_t a = add_node("A", 400, 200), b = add_node("B", 600, 200);
  const int32_t l = add_link(a, b);
  SetPdtVal(l, 25, "", -1);
  SetPdtVal(l, 23, "", 700.5);  // off the pixel edge: dx is not exactly 0
  SetPdtVal(l, 24, "", 300);
  s_.view[49] = 1;
  s_.view[137] = 1;
  s_.view[130] = 1;  // transparent text, but opaque after a leader
  DrawPipeLabel(leader_, l, 0, &font_, 0, 1, 1);
  // From the pipe's middle to the middle of a one-line block whose first
  // line is one line above the stored point.
  ASSERT_EQ(leader_lines().size(), 1u);
  EXPECT_EQ(leader_lines()[0], (std::vector<nv::platform::DcPoint>{dev(500, 200), dev(700.5, 305)}));
  EXPECT_EQ(dc_.calls_named("TextOutA").at(0).bk_mode, nv::platform::OPAQUE);

  const int32_t c = add_customer(l, 500, 100);
  SetCdtVal(c, 414, "", -1);
  SetCdtVal(c, 412, "", 600);
  SetCdtVal(c, 413, "", 200);
  s_.view[89] = 401;
  s_.view[139] = 1;
  dc_.clear();
  DrawCustLabel(c, &font_, 10, leader_, 0);
  // From 0.6 x 10 off the customer towards the stored point, to that point.
  const double k = 6 / std::sqrt(2.0);
  ASSERT_EQ(leader_lines().size(), 1u);
  EXPECT_EQ(leader_lines()[0], (std::vector<nv::platform::DcPoint>{dev(500 + k, 100 + k), dev(600, 200)}));
}

TEST_F(LeaderTest, HighlightBoxesAtTheLabels) {
  s_.options[68] = s_.options[69] = 1;
  s_.options[66] = 0x00FFFF;
  s_.options[67] = 250;  // 2.5 % of the view height
  s_.view[5] = 0xFFFFFF;
  s_.view[69] = 301;
  s_.view[49] = 1;
  s_.view[89] = 401;
  const int32_t n = add_node("N1", 500, 200);
  SetNdtVal(n, 325, "", -1);
  HilitNode(n, 1);
  DrawNodeLabel(n, &font_, 20, 1, leader_, 0);
  // At the first line's anchor: 12 right of the node, a line up.
  auto near = [](std::pair<double, double> p, nv::platform::DcPoint q) {
    return std::abs(p.first - q.x) <= 1 && std::abs(p.second - q.y) <= 1;
  };
  ASSERT_EQ(boxes(0x00FFFF).size(), 1u);
  EXPECT_TRUE(near(boxes(0x00FFFF)[0], dev(512, 210)));
  // Erased in the background when the pass has just erased the node's box.
  HilitNode(n, 0);
  nxy_box_shown(*records().nxy.at(n)) = 1;
  dc_.clear();
  DrawNodeLabel(n, &font_, 20, 1, leader_, 1);
  ASSERT_EQ(boxes(0xFFFFFF).size(), 1u);
  EXPECT_TRUE(near(boxes(0xFFFFFF)[0], dev(512, 210)));
  EXPECT_TRUE(boxes(0x00FFFF).empty());

  const int32_t a = add_node("A", 400, 200), b = add_node("B", 600, 100);
  const int32_t l = add_link(a, b);
  SetPdtVal(l, 25, "", -1);
  HilitPipe(l, 1);
  dc_.clear();
  DrawPipeLabel(leader_, l, 0, &font_, 0, 1, 0);
  ASSERT_EQ(boxes(0x00FFFF).size(), 1u);  // at the pipe's middle
  EXPECT_TRUE(near(boxes(0x00FFFF)[0], dev(500, 150)));

  const int32_t c = add_customer(l, 300, 100);
  SetCdtVal(c, 414, "", -1);
  HilitCust(c, 1);
  dc_.clear();
  DrawCustLabel(c, &font_, 10, leader_, 0);
  // A line above the anchor, which is a line above the customer: on it.
  ASSERT_EQ(boxes(0x00FFFF).size(), 1u);
  EXPECT_TRUE(near(boxes(0x00FFFF)[0], dev(300, 120)));
}

}  // namespace
