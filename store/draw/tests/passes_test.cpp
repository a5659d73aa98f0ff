// The store's record arrays first: Qt's headers define "slots".
#include "store/model/records_state.h"
// clang-format off
#include "store/draw/display_marks.h"
#include "pass_fixture.h"
#include "store/draw/link_symbols.h"
// clang-format on

using namespace nv::store;
using nv::platform::DcPoint;
using nv::platform::RecordingDc;

namespace {

class PassesTest : public draw_test::PassFixture {
 protected:
  void SetUp() override {
    PassFixture::SetUp();
    view(&dc_);
  }
  PXY& pxy(int32_t l) { return *records().pxy.at(l); }
  NXY& nxy(int32_t n) { return *records().nxy.at(n); }
  CXY& cxy(int32_t c) { return *records().cxy.at(c); }
  RecordingDc dc_{1000, 400};
};

TEST_F(PassesTest, MarksHandedFromPassToPass) {
  build();
  const int32_t lone = add_node("LONE", 950, 50);  // no link asks for it
  const int32_t hidden_a = add_node("HA", 900, 150), hidden_b = add_node("HB", 950, 150);
  const int32_t hidden = pipe(hidden_a, hidden_b, 0);
  SetPipeFacSettings(0, 0, 1);
  records().pxy.at(hidden)->Display = 0;
  const int32_t on_hidden = add_customer(hidden, 920, 120);
  DelPipe(lower3_);
  passes();
  EXPECT_TRUE(dc_.leftovers().empty());
  for (int32_t l : {straight_, dashed_, arc_, poly_, regulator_, fitting_, lower1_})
    EXPECT_EQ(pxy_drawn(pxy(l)), 1) << l;
  EXPECT_EQ(pxy_drawn(pxy(hidden)), 0);
  EXPECT_EQ(pxy_drawn(pxy(lower3_)), 0);
  for (int32_t n : {n_[1], n_[5], n_[13], n_[15]}) {
    EXPECT_EQ(nxy_drawn(nxy(n)), 1) << n;
    EXPECT_EQ(nxy_redraw(nxy(n)), 0) << n;  // the node pass took the request
  }
  EXPECT_EQ(nxy_drawn(nxy(n_[16])), 0);  // its only link is deleted
  EXPECT_EQ(nxy_drawn(nxy(lone)), 0);
  EXPECT_EQ(nxy_drawn(nxy(hidden_a)), 0);
  for (int32_t c : {c_[1], c_[2], c_[3]}) EXPECT_EQ(cxy_shown(cxy(c)), 1) << c;
  EXPECT_EQ(cxy_shown(cxy(on_hidden)), 0);
}

// World point of the fixture's view (one pixel a unit) on the device.
DcPoint dev(double x, double y) { return {static_cast<int32_t>(x), static_cast<int32_t>(400 - y)}; }

bool geometric(const nv::platform::DcCall& c) {
  return (c.pen_style & nv::platform::PS_TYPE_MASK) == nv::platform::PS_GEOMETRIC;
}
// The points where arrowheads start: a head's two barbs start at its tip,
// drawn with the plain solid pen the pass selects for arrows.
std::vector<DcPoint> arrow_tips(const RecordingDc& dc) {
  std::vector<DcPoint> tips;
  const auto& calls = dc.calls();
  for (size_t k = 0; k + 3 < calls.size(); ++k)
    if (calls[k].name == "MoveToEx" && !geometric(calls[k]) && calls[k + 1].name == "LineTo" &&
        calls[k + 2].name == "MoveToEx" && calls[k + 2].points == calls[k].points)
      tips.push_back(calls[k].points[0]), k += 2;
  return tips;
}

// The links polled at: how many links carried the drawn mark at each poll.
std::vector<int>& polls() {
  static std::vector<int> p;
  return p;
}
int32_t count_drawn_at_poll() {
  int n = 0;
  for (int32_t i = 1; i <= records().pdt.count; ++i) n += pxy_drawn(*records().pxy.at(i));
  polls().push_back(n);
  return 0;
}

TEST_F(PassesTest, PenMadeOnlyWhenWidthStyleOrColourChange) {
  s_.view[4] = s_.view[114] = 0;
  int32_t prev = add_node("A", 10, 200);
  struct Look {
    int width, style;
    int32_t colour;
  };
  const Look looks[] = {{2, 1, 0x10}, {2, 1, 0x10}, {2, 1, 0x20}, {3, 1, 0x20}, {3, 2, 0x20}, {3, 2, 0x20}};
  for (const Look& k : looks) {
    const int32_t next = add_node("B", prev * 100.0, 200);
    const int32_t l = pipe(prev, next, 0, k.style);
    SetPdtVal(l, 27, "", k.colour);
    SetPdtVal(l, 29, "", k.width);
    prev = next;
  }
  SetPipeFacSettings(0, 0, 1);
  passes();
  EXPECT_EQ(dc_.calls_named("ExtCreatePen").size(), 4u);
  const auto lines = dc_.calls_named("LineTo");
  ASSERT_EQ(lines.size(), 6u);
  for (size_t k = 0; k < 6; ++k) {
    EXPECT_EQ(lines[k].pen_width, looks[k].width) << k;
    EXPECT_EQ(lines[k].pen_color, static_cast<uint32_t>(looks[k].colour)) << k;
    EXPECT_EQ(lines[k].pen_style & nv::platform::PS_STYLE_MASK, static_cast<uint32_t>(looks[k].style - 1))
        << k;
  }
  EXPECT_TRUE(dc_.leftovers().empty());
}

TEST_F(PassesTest, ArrowByFlowSignAndSmallestFlow) {
  struct Case {
    float flow;
    std::vector<DcPoint> tips;
  };
  // The heads sit at the downstream end; |flow| of MinArrowFlow (0.5) still has one.
  const Case cases[] = {{10, {dev(300, 200)}},
                        {-10, {dev(100, 200)}},
                        {0.5f, {dev(300, 200)}},
                        {-0.5f, {dev(100, 200)}},
                        {0.49f, {}},
                        {0, {}}};
  for (const Case& c : cases) {
    FreeModel();
    ASSERT_EQ(ReadNdt(model_.c_str(), 1, 10.1f), 0);
    ASSERT_EQ(ReadPdt(model_.c_str(), 1, "PSIG", 1), 0);
    pipe(add_node("A", 100, 200), add_node("B", 300, 200), c.flow);
    SetPipeFacSettings(0, 0, 1);
    dc_.clear();
    passes();
    EXPECT_EQ(arrow_tips(dc_), c.tips) << c.flow;
  }
}

TEST_F(PassesTest, PolylineArrowOnEverySegmentOrAtTheMiddleOnly) {
  const int32_t a = add_node("A", 100, 200), b = add_node("B", 700, 200);
  const int32_t l = add_polyline(a, b, {{400, 250}, {450, 150}, {500, 250}, {550, 150}, {600, 250}});
  SetPdtVal(l, 12, "", 10);
  SetPipeFacSettings(0, 0, 1);
  passes();
  EXPECT_EQ(arrow_tips(dc_), (std::vector<DcPoint>{dev(400, 250), dev(450, 150), dev(500, 250), dev(550, 150),
                                                   dev(600, 250), dev(700, 200)}));
  // One arrow only: on the segment that ends at the middle vertex, the
  // third (304 + 111.8 of 863 units at the second, 527.6 at the third).
  s_.view[38] = 1;
  ASSERT_EQ(GetPolyMidVtx(l), records().pxy.at(l)->FirstVertex + 2);
  dc_.clear();
  passes();
  EXPECT_EQ(arrow_tips(dc_), (std::vector<DcPoint>{dev(500, 250)}));
}

TEST_F(PassesTest, HighlightDrawnThenErased) {
  s_.options[68] = s_.options[69] = 1;
  const int32_t a = add_node("A", 100, 200), b = add_node("B", 500, 200);
  const int32_t l = add_polyline(a, b, {{200, 300}, {300, 100}});
  SetPipeFacSettings(0, 0, 1);
  HilitPipe(l, 1);
  auto boxes = [&](nv::platform::COLORREF colour) {
    std::vector<std::pair<int, int>> pts;
    for (const auto& c : dc_.drawing())
      if (c.pen_width == 1 && c.pen_color == colour)
        for (DcPoint q : c.points) pts.emplace_back(q.x, q.y);
    std::sort(pts.begin(), pts.end());
    return pts;
  };
  passes(0);
  for (const auto& c : dc_.calls_named("LineTo"))
    if (geometric(c)) {
      EXPECT_EQ(c.pen_color, kHighlight);
    }
  const auto shown = boxes(kHighlight);
  EXPECT_FALSE(shown.empty());
  EXPECT_EQ(pxy_box_shown(pxy(l)), 1);
  for (int32_t v = pxy(l).FirstVertex; v <= pxy(l).LastVertex; ++v)
    EXPECT_EQ(vtx_box_shown(*records().vtx.at(v)), 1);
  // Boxes at both ends and at each vertex.
  for (DcPoint p : {dev(100, 200), dev(500, 200), dev(200, 300), dev(300, 100)}) {
    bool near = false;
    for (auto q : shown) near = near || (std::abs(q.first - p.x) <= 6 && std::abs(q.second - p.y) <= 6);
    EXPECT_TRUE(near) << p.x << "," << p.y;
  }
  dc_.clear();
  passes(1);
  EXPECT_EQ(boxes(kBackground), shown);  // the same boxes in the background
  EXPECT_TRUE(boxes(kHighlight).empty());
  EXPECT_EQ(pxy(l).Highlight, 0);
  EXPECT_EQ(pxy_box_shown(pxy(l)), 0);
  EXPECT_EQ(vtx_box_shown(*records().vtx.at(pxy(l).FirstVertex)), 0);
}

TEST_F(PassesTest, PumpRunsEveryIntervalAndEscStops) {
  s_.options[29] = 25;  // (10 - 1) x 25 / 100: every second link
  int32_t prev = add_node("A", 10, 200);
  for (int k = 1; k <= 10; ++k) {
    const int32_t next = add_node("B", 10 + k * 80.0, 200);
    pipe(prev, next, 0);
    prev = next;
  }
  SetPipeFacSettings(0, 0, 1);
  NvPlatformHooks h{};
  h.esc_poll = &count_drawn_at_poll;
  NvSetPlatformHooks(&h);
  polls().clear();
  int16_t flag = 1;
  EXPECT_EQ(DrawPipes(1, 10, 1, &flag, 0, 96, kBackground, 1000, 1, 1, 2, 0, 1, 0), 0);
  EXPECT_EQ(polls(), (std::vector<int>{2, 4, 6, 8, 10}));
  EXPECT_EQ(flag, 0);
  // Esc at the first poll: the pass ends after link 2 with its colour flag set.
  records_test::Hooks::bind();
  records_test::Hooks::esc_after() = 0;
  pxy_drawn(pxy(7)) = 9;
  flag = 1;
  EXPECT_EQ(DrawPipes(1, 10, 1, &flag, 0, 96, kBackground, 1000, 1, 1, 2, 0, 1, 0), -1);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(pxy_drawn(pxy(2)), 1);
  EXPECT_EQ(pxy_drawn(pxy(3)), 1);  // untouched since the first picture
  EXPECT_EQ(pxy_drawn(pxy(7)), 9);
  EXPECT_TRUE(dc_.leftovers().empty());
}

TEST_F(PassesTest, InvisibleStyleMarksButDrawsNothing) {
  const int32_t a = add_node("A", 100, 200), b = add_node("B", 300, 200);
  const int32_t l = pipe(a, b, 10, 6);
  SetPdtVal(l, 26, "", 1);
  SetPdtVal(l, 99, "", 1);
  SetPipeFacSettings(0, 0, 1);
  s_.view[43] = 1;
  s_.view[49] = 1;
  int16_t flag = 1;
  DrawPipes(1, 1, 1, &flag, 0, 96, kBackground, 1000, 1, 1, 2, 0, 1, 0);
  EXPECT_TRUE(dc_.drawing().empty());
  EXPECT_EQ(pxy_drawn(pxy(l)), 1);
  EXPECT_EQ(nxy_redraw(nxy(a)), 1);
  EXPECT_EQ(nxy_redraw(nxy(b)), 1);
}

TEST_F(PassesTest, OverviewDrawsEveryLinkAsALine) {
  build();
  SetPdtVal(lower3_, 99, "", 0);  // flags are not the overview's to leave out
  int16_t flag = 1;
  DrawPipes(1, count_links(), 0, &flag, 0, 96, kBackground, 1000, 1, 1, 2, 0, 1, 1);
  for (const auto& c : dc_.drawing()) EXPECT_EQ(c.name, "LineTo");
  EXPECT_TRUE(arrow_tips(dc_).empty());
  // The regulator's line joins its ends.
  const auto& d = dc_.calls();
  bool regulator_line = false;
  for (size_t k = 1; k < d.size(); ++k)
    regulator_line =
        regulator_line || (d[k].name == "LineTo" && d[k - 1].name == "MoveToEx" &&
                           d[k - 1].points[0] == dev(40, 220) && d[k].points.back() == dev(160, 220));
  EXPECT_TRUE(regulator_line);
}

TEST_F(PassesTest, PaperWidthsScaleByTheLineScale) {
  view(&dc_, 0, 1);
  const int32_t a = add_node("A", 100, 200), b = add_node("B", 300, 200), c = add_node("C", 500, 200);
  pipe(a, b, 0);
  pipe(b, c, 0, 2);
  SetPipeFacSettings(0, 0, 1);
  int16_t flag = 1;
  DrawPipes(1, 2, 1, &flag, 0, 600, kBackground, 1000, 1, 3, 6, 0, 1, 0);
  for (const auto& l : dc_.calls_named("LineTo")) EXPECT_EQ(l.pen_width, 6);
}

TEST_F(PassesTest, LinkSymbolsByKindAndTable) {
  build();
  s_.view[4] = 0;
  passes();
  // A valve of type 9 takes the fitting glyph, a fitting without a glyph is a plain pipe.
  RecordingDc want(1000, 400);
  view(&want);
  DrawFittingSymbol(1005, 280, 220, 400, 220);
  auto polygons = [](const RecordingDc& dc) {
    std::vector<std::vector<DcPoint>> out;
    for (const auto& c : dc.drawing())
      if (c.name == "Polygon" || c.name == "Polyline") out.push_back(c.points);
    return out;
  };
  const auto all = polygons(dc_);
  for (const auto& p : polygons(want)) EXPECT_NE(std::find(all.begin(), all.end(), p), all.end());
  view(&dc_);
  s_.view[4] = 1;
  dc_.clear();
  int16_t flag = 1;
  DrawPipes(plain_fitting_, plain_fitting_, 1, &flag, 0, 96, kBackground, 1000, 1, 1, 2, 0, 1, 0);
  EXPECT_EQ(arrow_tips(dc_), (std::vector<DcPoint>{dev(760, 220)}));
}

TEST_F(PassesTest, PipeFlagWithItsSlash) {
  build();
  SetPdtVal(lower3_, 27, "", 0x336699);
  int16_t flag = 1;
  DrawPipes(lower3_, lower3_, 1, &flag, 0, 96, kBackground, 1000, 1, 1, 2, 0, 1, 0);
  // The flag stands at the pipe's middle in the pipe's colour and dash; the
  // slash across it is in the background colour.
  const auto polygons = dc_.calls_named("Polygon");
  ASSERT_EQ(polygons.size(), 1u);
  EXPECT_EQ(polygons[0].brush_color, 0x336699u);
  EXPECT_EQ(polygons[0].pen_style & nv::platform::PS_STYLE_MASK, nv::platform::PS_DASH);
  const auto lines = dc_.calls_named("LineTo");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().pen_color, kBackground);
  bool staff = false;
  for (const auto& l : lines) staff = staff || (l.pen_color == 0x336699u && l.points[0] == dev(600, 100));
  EXPECT_TRUE(staff);
  EXPECT_TRUE(dc_.leftovers().empty());
}

TEST_F(PassesTest, DashedGapsStayClearUnderOpaqueLabels) {
  s_.view[5] = 0xE0F0FF;  // the view's background
  s_.view[43] = 1;
  s_.view[49] = 86;
  s_.view[130] = 0;  // opaque label text
  const int32_t l = pipe(add_node("A", 100, 200), add_node("B", 300, 200), 0, 2);
  SetPdtVal(l, 26, "", 1);
  SetPdtVal(l, 25, "", -1);
  SetPipeFacSettings(0, 0, 1);
  int16_t flag = 1;
  DrawPipes(1, 1, 1, &flag, 0, 96, 0xE0F0FF, 1000, 1, 1, 2, 0, 1, 0);
  const auto lines = dc_.calls_named("LineTo");
  ASSERT_FALSE(lines.empty());
  for (const auto& c : lines) EXPECT_EQ(c.bk_mode, nv::platform::TRANSPARENT);
  const auto texts = dc_.calls_named("TextOutA");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].bk_mode, nv::platform::OPAQUE);
  EXPECT_EQ(texts[0].bk_color, 0xE0F0FFu);
  EXPECT_TRUE(dc_.leftovers().empty());
}

// A default-placed pipe label keeps its gap from the chevron in the middle
// of its pipe, on both sides, as it does from the line; without an arrow it
// stays where the line alone puts it.
TEST_F(PassesTest, LabelsStandClearOfTheMiddleChevron) {
  s_.view[36] = 0;     // chevrons in the middle
  s_.view[117] = 200;  // heads 60 units long: barbs of 15 reaching 7.5 either side
  s_.view[43] = 2;
  s_.view[49] = 12;  // the flow above the pipe
  s_.view[50] = 86;  // the size and length below it
  s_.view[130] = 1;
  const int32_t l = pipe(add_node("A", 100, 200), add_node("B", 500, 200), 10);
  SetPdtVal(l, 26, "", 1);
  SetPdtVal(l, 25, "", -1);
  SetPipeFacSettings(0, 0, 1);
  struct Box {
    int32_t left, top, right, bottom;
  };
  auto label_boxes = [&] {
    std::vector<Box> boxes;
    for (const auto& t : dc_.calls_named("TextOutA")) {
      // The recording's metrics: characters half the pixel size wide, a line
      // 1.25 pixel sizes tall; the pass writes centre-top.
      const int32_t h = t.log_font.height, px = h < 0 ? -h : h * 4 / 5;
      const int32_t w = static_cast<int32_t>(t.text.size()) * (px / 2);
      const DcPoint a = t.points[0];
      boxes.push_back({a.x - w / 2, a.y, a.x + w / 2, a.y + px * 5 / 4});
    }
    return boxes;
  };
  auto crosses = [](const nv::platform::DcCall& line, const Box& b) {
    // Both ends of a barb lie on one side of the box or it enters it; the
    // barbs are short, so their ends and midpoint stand for them.
    const DcPoint p = line.points[0], q = line.points[1];
    for (const double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
      const double x = p.x + (q.x - p.x) * t, y = p.y + (q.y - p.y) * t;
      if (x > b.left && x < b.right && y > b.top && y < b.bottom) return true;
    }
    return false;
  };
  for (const float flow : {10.0f, 0.0f}) {
    SetPdtVal(l, 12, "", flow);
    dc_.clear();
    int16_t flag = 1;
    DrawPipes(1, 1, 1, &flag, 0, 96, kBackground, 1000, 1, 1, 1, 0, 1, 0);
    const std::vector<Box> boxes = label_boxes();
    ASSERT_EQ(boxes.size(), 2u) << flow;
    const auto& st = draw_state();
    std::vector<nv::platform::DcCall> barbs;
    for (const auto& c : dc_.calls_named("LineTo"))
      if (!geometric(c)) barbs.push_back(c);
    EXPECT_EQ(barbs.size(), flow != 0 ? 2u : 0u);
    for (const auto& b : barbs)
      for (const Box& box : boxes) EXPECT_FALSE(crosses(b, box)) << box.top << ".." << box.bottom;
    // The line above ends its gap from the barbs' reach, the line below
    // starts it there; with no arrow both keep to the line.
    const double reach = flow != 0 ? 60 * 0.25 * std::sin(0.5237035) : 0.0;
    EXPECT_NEAR(boxes[0].bottom, 200 - (st.PipeLabelStep - st.PipeLabelHeight) - reach, 2) << flow;
    EXPECT_GT(boxes[1].top, 200 + reach) << flow;
  }
}

// The fixture network painted: the golden image has no text (fonts differ
// between machines); the labelled picture is written for a person to look at.
class FixturePictureTest : public draw_test::PassFixture {
 protected:
  QImage paint(bool labels) {
    QImage img(1000, 400, QImage::Format_RGB32);
    img.fill(Qt::white);
    nv::platform::QtDc q(&img);
    view(&q);
    build();
    if (labels) {
      auto& v = s_.view;
      v[43] = v[44] = v[45] = 1;
      v[69] = 301;          // node name
      v[49] = 86;           // size code and length
      v[50] = 12;           // flow
      v[51] = 71;           // segment numbers
      v[89] = 401;          // customer number
      v[132] = v[142] = 1;  // with captions
      v[39] = v[130] = v[140] = 1;
      // Shown, in their default directions: along the links, east for the others.
      for (int32_t n = 1; n <= count_nodes(); ++n) SetNdtVal(n, 326, "", 1), SetNdtVal(n, 325, "", -1);
      for (int32_t l = 1; l <= count_links(); ++l) SetPdtVal(l, 26, "", 1), SetPdtVal(l, 25, "", -1);
      for (int32_t c = 1; c <= count_custs(); ++c) SetCdtVal(c, 411, "", 1), SetCdtVal(c, 414, "", -1);
    }
    passes(1, labels ? 1 : 0);
    EXPECT_TRUE(q.leftovers().empty());
    return img;
  }
};

TEST_F(FixturePictureTest, GoldenWithoutText) {
  EXPECT_TRUE(draw_test::matches_golden(paint(false), "passes_fixture"));
}

TEST_F(FixturePictureTest, WithLabelsForAPersonToLookAt) {
  const QImage img = paint(true);
  const auto out = std::filesystem::path(NV_TEST_OUTPUT_DIR) / "draw_tests";
  std::filesystem::create_directories(out);
  EXPECT_TRUE(img.save(QString::fromStdString((out / "passes_fixture_labels.png").string())));
}

}  // namespace
