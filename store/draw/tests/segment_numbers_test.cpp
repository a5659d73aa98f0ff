#include "store/draw/segment_numbers.h"

#include "draw_model_util.h"
#include "store/draw/label_draw.h"
#include "store/model/exports_records.h"

using namespace nv::store;
using nv::platform::DcPoint;
using nv::platform::RecordingDc;

namespace {

class SegmentNumbersTest : public draw_test::DrawModelTest {
 protected:
  void SetUp() override {
    DrawModelTest::SetUp();
    hand_over(&dc_, 0, 400, 1000, 0, 1000, 400);  // one pixel a unit
    draw_state().PipeLabelHeight = 10;
    draw_state().LabelFontAngle = -1;
    font_.height = -10;
  }
  void TearDown() override {
    nv::store::release_label_fonts();  // as a pass ends
    EXPECT_TRUE(dc_.leftovers().empty());
    DrawModelTest::TearDown();
  }
  struct Text {
    std::string text;
    DcPoint at;
    bool operator==(const Text&) const = default;
  };
  std::vector<Text> texts() const {
    std::vector<Text> t;
    for (const auto& c : dc_.calls_named("TextOutA")) {
      EXPECT_EQ(c.text_align, nv::platform::TA_CENTER | nv::platform::TA_BASELINE);
      t.push_back({c.text, c.points[0]});
    }
    return t;
  }
  static DcPoint dev(double x, double y) { return {static_cast<int32_t>(x), static_cast<int32_t>(400 - y)}; }
  nv::platform::LogFont font_;
  RecordingDc dc_{1000, 400};
};

// Points sit half a unit off the pixel edges, so truncation does not hang on rounding.
TEST_F(SegmentNumbersTest, StraightPipeOneNumberBelowItsLabel) {
  const int32_t l = add_link(add_node("A", 100.5, 200.5), add_node("B", 300.5, 200.5));
  DrawPipeSegmentNumbers(0, l, 2, &font_, 2);
  // The middle, three lines (two label lines and one) to the right of +X.
  EXPECT_EQ(texts(), (std::vector<Text>{{"1", dev(200.5, 170.5)}}));
}

TEST_F(SegmentNumbersTest, EachSegmentOnItsLongestPiece) {
  const int32_t a = add_node("A", 100.5, 200.5), b = add_node("B", 500.5, 200.5);
  const int32_t l = add_polyline(a, b, {{200.5, 200.5}, {250.5, 200.5}, {450.5, 200.5}});
  const int32_t first = static_cast<int32_t>(GetPdtVal(l, nullptr, 106));
  SetVtxVal(first, 802, 2);
  SetVtxVal(first + 2, 802, 2);
  DrawPipeSegmentNumbers(0, l, 2, &font_, 2);
  EXPECT_EQ(texts(), (std::vector<Text>{{"1", dev(150.5, 190.5)}, {"2", dev(350.5, 190.5)}, {"3", dev(475.5, 190.5)}}));
  // The longest piece of segment 2 carries the label: its number goes below the label's lines.
  dc_.clear();
  DrawPipeSegmentNumbers(first + 2, l, 2, &font_, 2);
  EXPECT_EQ(texts(), (std::vector<Text>{{"1", dev(150.5, 190.5)}, {"2", dev(350.5, 170.5)}, {"3", dev(475.5, 190.5)}}));
}

TEST_F(SegmentNumbersTest, WestwardPieceReadsLeftToRightAndOutsideIsLeftOut) {
  DrawSegmentText("7", 300.5, 200.5, 100.5, 200.5, &font_, -1);
  EXPECT_EQ(texts(), (std::vector<Text>{{"7", dev(200.5, 190.5)}}));
  EXPECT_EQ(dc_.calls_named("TextOutA")[0].log_font.escapement, 0);
  dc_.clear();
  DrawSegmentText("8", 300.5, 5.5, 100.5, 5.5, &font_, -1);  // 10 below: under the view's bottom
  EXPECT_TRUE(texts().empty());
}

TEST_F(SegmentNumbersTest, ServiceLines) {
  const int32_t l = add_link(add_node("A", 0.5, 300.5), add_node("B", 500.5, 300.5));
  const int32_t c = add_customer(l, 300.5, 100.5);
  SetCdtVal(c, 416, "", 100.5);
  SetCdtVal(c, 417, "", 100.5);
  DrawCustSegmentNumbers(c, 2, &font_);
  EXPECT_EQ(texts(), (std::vector<Text>{{"1", dev(200.5, 90.5)}}));
  // Through vertices: a segment ends at a governor (5); a plain marker (1) does not end one.
  SetCdtVal(c, 418, "", 4);
  const int32_t id = static_cast<int32_t>(GetCdtVal(c, nullptr, 401));
  const int32_t v1 = add_vertex(id, 1, 150.5, 100.5), v2 = add_vertex(id, 5, 250.5, 100.5);
  UpdateCXY(c, v1, v2, 0, 0);
  dc_.clear();
  DrawCustSegmentNumbers(c, 2, &font_);
  EXPECT_EQ(texts(), (std::vector<Text>{{"1", dev(200.5, 90.5)}, {"2", dev(275.5, 90.5)}}));
}

}  // namespace
