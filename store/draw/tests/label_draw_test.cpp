#include "store/draw/label_draw.h"

#include "draw_model_util.h"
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
    // The pass's end: its font selected back and deleted.
    auto& s = draw_state();
    if (s.LabelFont) {
      dc_.SelectObject(s.LabelFontPrev);
      dc_.DeleteObject(s.LabelFont);
      s.LabelFont = 0;
    }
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

}  // namespace
