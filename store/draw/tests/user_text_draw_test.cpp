#include "annotation_fixture.h"
// clang-format off
#include "store/draw/user_text_draw.h"
// clang-format on
#include "store/draw/exports_draw.h"

using namespace nv::store;
using nv::platform::RecordingDc;

namespace {

// The recording context writes every character 7 pixels wide in a font of
// 14 pixels (a text 10 units high at one pixel per unit), lines 17 high.
class UserTextTest : public draw_test::AnnotationFixture {
 protected:
  void SetUp() override {
    AnnotationFixture::SetUp();
    view(&dc_);
    font_.height = -14;
    font_obj_ = dc_.CreateFontIndirectA(font_);
    old_ = dc_.SelectObject(font_obj_);
  }
  void TearDown() override {
    if (font_obj_) {
      dc_.SelectObject(old_);
      dc_.DeleteObject(font_obj_);
    }
    AnnotationFixture::TearDown();
  }
  std::vector<std::string> written() {
    std::vector<std::string> out;
    for (const auto& c : dc_.calls_named("TextOutA")) out.push_back(c.text);
    return out;
  }
  RecordingDc dc_{1000, 400};
  nv::platform::LogFont font_;
  DcObject font_obj_ = 0, old_ = 0;
};

TEST_F(UserTextTest, WrappedTextLines) {
  struct Case {
    const char* text;
    float width;  // pixels = world units here
    int16_t result;
    std::vector<std::string> lines;
  } cases[] = {
      // The first word and part of the second fit: the break is after the space.
      {"abc def ghi", 35, 0, {"abc ", "def ", "ghi"}},
      // No break character: the hyphen replaces the character carried on.
      {"abcdefghij", 20, 0, {"ab-", "cd-", "ef-", "gh-", "ij"}},
      // A line break ends a line; a carriage return is passed over.
      {"ab\r\ncd", 100, 0, {"ab", "cd"}},
      // Codes above 127 count as break characters.
      {"ab\xE9xyz", 30, 0, {"ab\xE9", "xyz"}},
      // A line exactly as wide as the wrap still takes the next character.
      {"abcde fgh", 35, 0, {"abcde ", "fgh"}},
      // A carriage return inside a word is passed over as well.
      {"ab\rcdefgh", 20, 0, {"ab-", "cd-", "ef-", "gh"}},
      // After a line break the next line is cut afresh.
      {"abc\ndefghij", 20, 0, {"abc", "de-", "fg-", "hij"}},
      // Narrower than the first character.
      {"abc", 5, -1, {}},
      // More lines than characters.
      {"\n\n", 100, -1, {}},
  };
  for (const Case& c : cases) {
    dc_.clear();
    EXPECT_EQ(DrawWrappedText(nullptr, nullptr, c.text, 1, c.width, 0, nullptr, 1, 100, 300), c.result)
        << c.text;
    EXPECT_EQ(written(), c.lines) << c.text;
  }
}

TEST_F(UserTextTest, WrappedLineStepAndPlacement) {
  float widest = 0, step = 0;
  int16_t lines = 0;
  ASSERT_EQ(DrawWrappedText(&widest, &lines, "abc def ghi", 1.5f, 35, 0, &step, 0, 0, 0), 0);
  EXPECT_EQ(lines, 3);
  EXPECT_FLOAT_EQ(step, 17 * 1.5f);
  EXPECT_FLOAT_EQ(widest, 28);  // "abc " and "def "
  EXPECT_TRUE(dc_.calls_named("TextOutA").empty());
  for (float angle : {900.f, 1800.f, 2700.f}) {
    DrawWrappedText(&widest, &lines, "abc", 1, 35, angle, &step, 0, 0, 0);
    EXPECT_FLOAT_EQ(step, 17) << angle;
  }
  // Off the axes the step is 0.809 of the line height.
  DrawWrappedText(&widest, &lines, "abc", 1, 35, 450, &step, 0, 0, 0);
  EXPECT_FLOAT_EQ(step, 17 * 0.809f);
  // Lines go down the page one step apart, across the turned baseline.
  dc_.clear();
  DrawWrappedText(nullptr, nullptr, "abc def ghi", 1, 35, 0, nullptr, 1, 100, 300);
  auto t = dc_.calls_named("TextOutA");
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0].points[0], (nv::platform::DcPoint{100, 100}));
  EXPECT_EQ(t[2].points[0], (nv::platform::DcPoint{100, 134}));
  dc_.clear();
  DrawWrappedText(nullptr, nullptr, "abc def ghi", 1, 35, 900, nullptr, 1, 100, 300);
  t = dc_.calls_named("TextOutA");
  EXPECT_EQ(t[1].points[0], (nv::platform::DcPoint{117, 100}));
}

TEST_F(UserTextTest, GtxRectCorners) {
  const int32_t a = text("Hello", 100, 300);
  int32_t c[8];
  ASSERT_EQ(GetGtxRect(a, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7]), 0);
  // 5 characters of 7 pixels, one line of 17.
  EXPECT_EQ(std::vector<int32_t>(c, c + 8), (std::vector<int32_t>{0, -17, 0, 0, 35, 0, 35, -17}));
  // A wrapped text: the widest line and the line count by the step.
  gtx(a).Width = 35;
  SetGtxVal(a, 601, "abc def ghi", 0);
  ASSERT_EQ(GetGtxRect(a, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7]), 0);
  EXPECT_EQ(std::vector<int32_t>(c, c + 8), (std::vector<int32_t>{0, -17, 0, 34, 28, 34, 28, -17}));
  // No text: -1 and zeros.
  SetGtxVal(a, 601, "", 0);
  c[0] = 5;
  EXPECT_EQ(GetGtxRect(a, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7]), -1);
  EXPECT_EQ(std::vector<int32_t>(c, c + 8), std::vector<int32_t>(8, 0));
}

TEST_F(UserTextTest, PassDrawsWhatIsInViewAndLargeEnough) {
  text("shown", 100, 300);
  text("tiny", 100, 200, 0.5f);    // 0.7 pixel
  text("outside", 1000.001, 200);  // insertion point just right of the view
  const int32_t del = text("deleted", 100, 100);
  gtx(del).Deleted = 1;
  dc_.clear();
  EXPECT_EQ(DrawUserText(1, texts(), 0, 0xFFFFFF, 1), 0);
  EXPECT_EQ(written(), (std::vector<std::string>{"shown"}));
  const auto f = dc_.calls_named("CreateFont");
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0].values[0], -14);
  EXPECT_EQ(f[0].text, "");  // the font mapper's face
  EXPECT_EQ(dc_.calls_named("TextOutA")[0].text_align, nv::platform::TA_BASELINE);
  dc_.SelectObject(old_);
  dc_.DeleteObject(font_obj_);
  font_obj_ = 0;
  for (const auto& l : dc_.leftovers()) ADD_FAILURE() << l;
}

TEST_F(UserTextTest, SingleLineKeepsWindowsCharacters) {
  text("Caf\xE9 25\xB0\r\n\x81!", 100, 300);
  std::string longest(10000, 'x');
  text(longest.c_str(), 100, 200);
  SetGtxVal(2, 601, longest.c_str(), 0);
  DrawUserText(1, texts(), 0, 0xFFFFFF, 1);
  const auto w = written();
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0], "Caf\xE9 25\xB0!");
  EXPECT_LE(w[1].size(), kTextLineMax);
}

TEST_F(UserTextTest, BoundTextRecomposedBeforeEachSingleLineDraw) {
  build();
  const int32_t t = text("stale", 100, 300);
  gtx(t).LinkedItemKind = 399;
  gtx(t).LinkedItemRecord = n_[1];
  gtx(t).LinkedFieldCode = 301;  // the node's name
  char want[44] = "";
  ASSERT_EQ(SetTextN(n_[1], 301, want, 0, 0), 1);
  DrawUserText(1, texts(), 0, 0xFFFFFF, 1);
  EXPECT_EQ(written(), (std::vector<std::string>{want}));
  char now[64];
  GetGtxVal(t, now, 601);
  EXPECT_STREQ(now, want);
  // Wrapped, it is drawn as stored.
  SetGtxVal(t, 601, "stale", 0);
  gtx(t).Width = 200;
  dc_.clear();
  DrawUserText(1, texts(), 0, 0xFFFFFF, 1);
  EXPECT_EQ(written(), (std::vector<std::string>{"stale"}));
}

TEST_F(UserTextTest, HighlightMarkerByGroupType) {
  s_.options[68] = s_.options[69] = 1;
  struct Case {
    int16_t group_type;
    bool marker;
  } cases[] = {{0, true},      {30003, true},  {30001, false}, {30002, false},
               {30004, false}, {30005, false}, {30006, false}};
  for (const Case& c : cases) {
    const int32_t t = text("x", 500, 200);
    gtx(t).GroupID = 40000 + t;
    gtx(t).GroupType = c.group_type;
    gtx(t).Highlight = 1;
  }
  DrawUserText(1, texts(), 0, 0xFFFFFF, 0);
  for (int32_t i = 1; i <= texts(); ++i)
    EXPECT_EQ(gtx(i).MarkerDrawn != 0, cases[i - 1].marker) << cases[i - 1].group_type;
  // A normal picture clears both flags.
  DrawUserText(1, texts(), 0, 0xFFFFFF, 1);
  for (int32_t i = 1; i <= texts(); ++i) {
    EXPECT_EQ(gtx(i).Highlight, 0);
    EXPECT_EQ(gtx(i).MarkerDrawn, 0);
  }
}

TEST_F(UserTextTest, FontFromTheRecord) {
  const int32_t t = text("r", 100, 300);
  gtx(t).Rotation = 450;
  gtx(t).Bold = 1;
  gtx(t).Italic = 1;
  gtx(t).OpaqueBackground = 1;
  gtx(t).Highlight = 1;
  s_.options[49] = 0x00FF00;
  nv::platform::LogFont f{};
  float angle = 0;
  ASSERT_EQ(MakeGtxFont(t, &f, 0, 0, 0xFFFFFF, &angle), 0);
  EXPECT_EQ(f.escapement, 450);
  EXPECT_EQ(f.weight, 700);
  EXPECT_EQ(f.italic, 1);
  EXPECT_EQ(f.underline, 0);
  dc_.TextOutA(0, 0, "q", 1);
  const auto q = dc_.calls_named("TextOutA").back();
  EXPECT_EQ(q.bk_mode, nv::platform::OPAQUE);
  EXPECT_EQ(q.text_color, 0x00FF00u);
  // In the isometric view an aligned text turns with it.
  draw_state().IsoView = 1;
  MakeGtxFont(t, &f, 0, 0, 0xFFFFFF, &angle);
  EXPECT_EQ(f.escapement, CalcIsoDeg(450));
  gtx(t).TextOption = 1;
  MakeGtxFont(t, &f, 0, 0, 0xFFFFFF, &angle);
  EXPECT_EQ(f.escapement, 450);
  // On paper in black.
  gtx(t).Highlight = 0;
  MakeGtxFont(t, &f, 1, 1, 0xFFFFFF, &angle);
  dc_.TextOutA(0, 0, "q", 1);
  EXPECT_EQ(dc_.calls_named("TextOutA").back().text_color, 0u);
}

TEST_F(UserTextTest, FlagMarkers) {
  const int32_t a = text("a", 100, 300), b = text("b", 300, 300);
  gtx(a).TextFlag = 1;
  gtx(b).TextFlag = 2;
  DrawUserText(1, texts(), 0, 0xFFFFFF, 1);
  // The first flag makes its own pen in the text colour; the second uses the current one.
  const auto pens = dc_.calls_named("CreatePen");
  ASSERT_EQ(pens.size(), 1u);
  EXPECT_EQ(pens[0].values[2], 0x102030);
  EXPECT_EQ(dc_.calls_named("Polygon").size(), 2u);
}

}  // namespace
