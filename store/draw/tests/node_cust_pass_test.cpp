// The store's record arrays first: Qt's headers define "slots".
#include "store/model/records_state.h"
// clang-format off
#include "store/draw/display_marks.h"
#include "store/draw/symbols.h"
#include "pass_fixture.h"
// clang-format on

using namespace nv::store;
using nv::platform::DcPoint;
using nv::platform::RecordingDc;

namespace {

using Shape = std::vector<DcPoint>;

// The point lists of every drawing call, in order.
std::vector<Shape> shapes(const RecordingDc& dc) {
  std::vector<Shape> out;
  for (const auto& c : dc.drawing()) out.push_back(c.points);
  return out;
}
// Whether the calls of `part` appear in `all`, in order and one after another.
bool contains(const std::vector<Shape>& all, const std::vector<Shape>& part) {
  if (part.empty()) return false;
  return std::search(all.begin(), all.end(), part.begin(), part.end()) != all.end();
}

class NodePassTest : public draw_test::PassFixture {
 protected:
  void SetUp() override {
    PassFixture::SetUp();
    view(&dc_);
  }
  NXY& nxy(int32_t n) { return *records().nxy.at(n); }
  CXY& cxy(int32_t c) { return *records().cxy.at(c); }
  int16_t nodes(int32_t first, int32_t last, int16_t mode = 1, int16_t highlight_pass = 1) {
    return DrawNodes(leader_, first, last, highlight_pass, &flag_, 0, 96, kBackground, 1, 2, mode);
  }
  int16_t custs(int32_t first, int32_t last, int16_t mode = 1, int16_t highlight_pass = 1) {
    return DrawCusts(first, last, highlight_pass, &flag_, 0, 96, 96, kBackground, 2, leader_, mode);
  }
  // A shape drawn by itself, as the pass should have drawn it.
  template <class F>
  std::vector<Shape> alone(F draw) {
    RecordingDc want(1000, 400);
    nv::platform::DrawDC* was = draw_state().DrawDC;
    draw_state().DrawDC = &want;
    draw();
    draw_state().DrawDC = was;
    return shapes(want);
  }
  int16_t flag_ = 1;
  RecordingDc dc_{1000, 400};
};

TEST_F(NodePassTest, NodeSizeByStoredSize) {
  hand_over(&dc_, 0, 500, 1000, 0, 1000, 500);
  draw_state().SymbolSize = 7;
  struct Case {
    float stored;
    int type;
    float size;
  };
  // Negative: per cent of the view's 500 units; positive: length units (one unit each).
  const Case cases[] = {{-2, 0, 10}, {-2, 1, 15}, {-2, 2, 15}, {0, 0, 7}, {0, 2, 10.5f}, {3, 0, 3}};
  for (const Case& c : cases) {
    const int32_t n = add_node("N", 10, 10);
    SetNdtVal(n, 329, "", c.stored);
    SetNdtVal(n, 371, "", c.type);
    EXPECT_FLOAT_EQ(CalcNodeSize(n), c.size) << c.stored << " " << c.type;
  }
  EXPECT_EQ(CalcNodeSize(999), 0);
}

TEST_F(NodePassTest, SymbolsByKind) {
  const int32_t plain = add_node("P", 100, 200), valve = add_node("V", 300, 200),
                off = add_node("O", 500, 200);
  SetNdtVal(valve, 371, "", 1);
  SetNdtVal(off, 371, "", 1);
  SetNdtVal(off, 360, "", 1);
  for (int32_t n : {plain, valve, off}) UpdateNXY(n, 1);
  nodes(1, 3);
  const auto all = shapes(dc_);
  EXPECT_TRUE(contains(all, alone([] { DrawSymbolFlat(2, 10, 0, 100, 200); })));
  EXPECT_TRUE(contains(all, alone([] { DrawSymbol(-110, 15, 0, 0, 0, 300, 200); })));
  // Out of service and a valve node: the slashed circle at 1.5 x 1.5 the base size, hollow.
  EXPECT_TRUE(contains(all, alone([] { DrawSymbolFlat(16, 22.5f, 0, 500, 200); })));
  const auto ellipses = dc_.calls_named("Ellipse");
  ASSERT_FALSE(ellipses.empty());
  EXPECT_EQ(ellipses.back().brush_style, nv::platform::BS_HOLLOW);
  EXPECT_TRUE(dc_.leftovers().empty());
}

// A node under five pixels is drawn only when flagged or asked for; on paper
// the rule holds at the plot's scale: five screen pixels of the sheet (here
// one unit a printer pixel at 96 dots an inch, five units).
TEST_F(NodePassTest, SmallNodesOnlyWhenFlaggedOrAskedForOnScreenAndPaper) {
  struct Case {
    int flag, every, target;
    float size;
    bool drawn;
  };
  const Case cases[] = {{0, 0, 0, 4, false}, {1, 0, 0, 4, true}, {0, 1, 0, 4, true},
                        {0, 0, 1, 4, false}, {1, 0, 1, 4, true}, {0, 0, 1, 8, true}};
  for (const Case& c : cases) {
    view(&dc_, 0, static_cast<int16_t>(c.target));
    s_.view[16] = c.every;
    const int32_t n = add_node("S", 100, 200);
    SetNdtVal(n, 329, "", c.size);  // 4 units: under five pixels
    SetNdtVal(n, 367, "", c.flag);
    UpdateNXY(n, 1);
    dc_.clear();
    nodes(n, n);
    EXPECT_EQ(!dc_.drawing().empty(), c.drawn) << c.flag << c.every << c.target << " " << c.size;
    EXPECT_EQ(nxy_drawn(nxy(n)), 1);
    EXPECT_EQ(nxy_redraw(nxy(n)), 0);
  }
}

// Nodes or customers coloured by value are drawn however small their
// symbols, at five pixels at least (one unit a pixel here): the legend
// names their colours. Another kind coded leaves the rule as it was.
TEST_F(NodePassTest, CodedSymbolsAtLeastFivePixels) {
  struct Case {
    int16_t coded;
    float size;
    float node_drawn, cust_drawn;  // 0: not drawn
  };
  const Case cases[] = {{300, 2, 5, 0}, {400, 2, 0, 5}, {0, 2, 0, 0}, {-1, 2, 0, 0}, {300, 8, 8, 0}};
  for (const Case& c : cases) {
    SetCodedKind(c.coded);
    const int32_t n = add_node("S", 100, 200);
    SetNdtVal(n, 329, "", c.size);
    UpdateNXY(n, 1);
    dc_.clear();
    nodes(n, n);
    if (c.node_drawn == 0)
      EXPECT_TRUE(dc_.drawing().empty()) << c.coded << " " << c.size;
    else
      EXPECT_TRUE(contains(shapes(dc_),
                           alone([&] { DrawSymbolFlat(int16_t(s_.view[21]), c.node_drawn, 0, 100, 200); })))
          << c.coded << " " << c.size;
    const int32_t k = add_customer(0, 300, 200);
    SetCdtVal(k, 409, "", c.size);
    SetCdtVal(k, 410, "", 3);
    dc_.clear();
    custs(k, k);
    const bool symbol = contains(shapes(dc_), alone([&] { DrawSymbolFlat(3, c.cust_drawn, 0, 300, 200); }));
    EXPECT_EQ(symbol, c.cust_drawn != 0) << c.coded << " " << c.size;
  }
  SetCodedKind(-1);
}

TEST_F(NodePassTest, LoadFlagsAndTheReducedMode) {
  s_.view[113] = 1;
  s_.view[16] = 1;  // the reduced mode comes only with it
  struct Case {
    float base, external;
    int external_off;
    bool red;
  };
  const Case cases[] = {{0, 5, 1, false}, {0, 5, 0, true}, {2, 0, 0, true}, {0, 0, 0, false}};
  for (const Case& c : cases) {
    const int32_t n = add_node("L", 100, 200);
    SetNdtVal(n, 305, "", c.base);
    SetNdtVal(n, 310, "", c.external);
    SetNdtVal(n, 312, "", c.external_off);
    UpdateNXY(n, 1);
    dc_.clear();
    nodes(n, n, -1);
    bool red = false;
    for (const auto& p : dc_.calls_named("Polygon")) red = red || p.brush_color == 0x0000FF;
    EXPECT_EQ(red, c.red) << c.base << " " << c.external << " " << c.external_off;
    EXPECT_TRUE(dc_.calls_named("Ellipse").empty());  // no symbols in the reduced mode
  }
}

TEST_F(NodePassTest, ColoursRefreshedForEveryLiveNodeAndEscKeepsTheFlag) {
  const int32_t outside = add_node("O", 5000, 200), unasked = add_node("U", 100, 200);
  const int32_t a = add_node("A", 300, 200), b = add_node("B", 500, 200);
  for (int32_t n : {outside, unasked, a}) SetNdtVal(n, 328, "", -1);
  SetNdtVal(b, 328, "", 0x123456);
  for (int32_t n : {outside, a, b}) UpdateNXY(n, 0);
  nxy_redraw(nxy(unasked)) = 0;
  nodes(1, 4);
  for (int32_t n : {outside, unasked, a}) EXPECT_EQ(nxy(n).Color, kNodeColour) << n;
  EXPECT_EQ(nxy(b).Color, 0x123456);
  EXPECT_EQ(flag_, 0);
  // Esc at the first poll stops after the first node drawn; the rest keep their request.
  for (int32_t n : {outside, unasked, a, b}) UpdateNXY(n, 0);
  records_test::Hooks::esc_after() = 0;
  s_.options[29] = 1;
  flag_ = 1;
  EXPECT_NE(nodes(1, 4), 0);
  EXPECT_EQ(flag_, 1);
  EXPECT_EQ(nxy_redraw(nxy(outside)), 0);
  EXPECT_EQ(nxy_redraw(nxy(b)), -1);
  EXPECT_TRUE(dc_.leftovers().empty());
}

TEST_F(NodePassTest, HighlightThenErasedWithItsLabelBox) {
  s_.options[68] = s_.options[69] = 1;
  s_.view[44] = 1;
  s_.view[69] = 301;
  const int32_t n = add_node("H", 300, 200);
  SetNdtVal(n, 326, "", 1);
  HilitNode(n, 1);
  nodes(n, n, 1, 0);
  std::vector<DcPoint> shown;
  for (const auto& c : dc_.drawing())
    if (c.pen_width == 1 && c.pen_color == kHighlight)
      shown.insert(shown.end(), c.points.begin(), c.points.end());
  const auto ellipses = dc_.calls_named("Ellipse");
  ASSERT_EQ(ellipses.size(), 1u);
  EXPECT_EQ(ellipses[0].pen_color, kHighlight);  // the symbol in the highlight colour
  EXPECT_EQ(nxy_box_shown(nxy(n)), 1);
  UpdateNXY(n, 0);
  dc_.clear();
  nodes(n, n);
  std::vector<DcPoint> erased;
  for (const auto& c : dc_.drawing())
    if (c.pen_width == 1 && c.pen_color == kBackground)
      erased.insert(erased.end(), c.points.begin(), c.points.end());
  // The node's box and the label's box, drawn again in the background.
  EXPECT_EQ(erased.size(), shown.size());
  EXPECT_EQ(nxy(n).Highlight, 0);
  EXPECT_EQ(nxy_box_shown(nxy(n)), 0);
}

using CustPassTest = NodePassTest;

TEST_F(CustPassTest, NoTapNoServiceLineInEveryView) {
  for (int16_t iso : {0, 1}) {
    view(&dc_, iso);
    const int32_t c = add_customer(0, 300, 200);
    SetCdtVal(c, 435, "", 50);  // its tap would project to (0, 50)
    dc_.clear();
    custs(c, c);
    EXPECT_TRUE(dc_.calls_named("LineTo").empty()) << iso;
    EXPECT_FALSE(dc_.drawing().empty()) << iso;  // the symbol
  }
}

TEST_F(CustPassTest, ServiceLineThroughItsVertices) {
  s_.view[114] = 1;
  s_.view[13] = 1;
  s_.view[35] = -20;  // governors and size changes 2 % of the view height: 8 units
  const int32_t c = add_customer(0, 300, 100);
  SetCdtVal(c, 416, "", 100);
  SetCdtVal(c, 417, "", 200);
  SetCdtVal(c, 418, "", 4);
  const int32_t id = static_cast<int32_t>(GetCdtVal(c, nullptr, 401));
  const int32_t v1 = add_vertex(id, 3, 200, 200), v2 = add_vertex(id, 5, 300, 200);
  UpdateCXY(c, v1, v2, 0, 0);
  SetCXYChange(c, 2, 30, 0, 0);  // 30 units along the second piece
  custs(c, c);
  const auto all = shapes(dc_);
  // A box turned 45 degrees at the first vertex, the governor at the second
  // turned towards the customer (south), the size change across the second piece.
  EXPECT_TRUE(contains(all, alone([] { DrawSymbolFlat(3, 7.5f, 0.7853982f, 200, 200); })));
  EXPECT_TRUE(
      contains(all, alone([] { DrawSymbolFlat(15, 8, static_cast<float>(3 * M_PI / 2), 300, 200); })));
  EXPECT_TRUE(contains(all, alone([] { DrawSymbolFlat(106, 8, static_cast<float>(-M_PI / 2), 230, 200); })));
  // Tap, vertices, customer: three pieces.
  std::vector<Shape> pieces;
  for (const auto& l : dc_.calls_named("LineTo"))
    if (l.pen_width == 2) pieces.push_back(l.points);
  EXPECT_TRUE(contains(pieces, {{{100, 200}, {200, 200}}}));
  EXPECT_TRUE(contains(pieces, {{{200, 200}, {300, 200}}}));
  EXPECT_TRUE(contains(pieces, {{{300, 200}, {300, 300}}}));
  EXPECT_TRUE(dc_.leftovers().empty());
}

TEST_F(CustPassTest, InvisibleAndReducedCustomersKeepFlagAndLabel) {
  s_.view[45] = 1;
  s_.view[89] = 401;  // a line of the customer's number
  struct Case {
    int style, flag;
    int16_t mode;
    bool symbol, flagged;
  };
  const Case cases[] = {{1, 1, 1, false, true},
                        {0, 0, 1, true, false},
                        {0, 4, -1, false, true},
                        {0, 0, -1, false, false},
                        {0, -1, 1, true, false}};
  for (const Case& c : cases) {
    const int32_t k = add_customer(0, 300, 200);
    SetCdtVal(k, 416, "", 300);
    SetCdtVal(k, 417, "", 100);
    SetCdtVal(k, 410, "", c.style);
    SetCdtVal(k, 411, "", 1);
    FlagCust(k, c.flag);
    dc_.clear();
    custs(k, k, c.mode);
    const bool symbol = contains(shapes(dc_), alone([] { DrawSymbolFlat(3, 8, 0, 300, 200); }));
    EXPECT_EQ(symbol, c.symbol) << c.style << " " << c.flag << " " << c.mode;
    bool service = false;
    for (const auto& l : dc_.calls_named("LineTo"))
      service = service || l.points == Shape{{300, 300}, {300, 200}};
    EXPECT_EQ(service, c.symbol) << c.style << " " << c.flag;
    const bool shown = c.flagged || c.symbol;
    EXPECT_EQ(dc_.calls_named("TextOutA").size(), shown ? 1u : 0u)
        << c.style << " " << c.flag << " " << c.mode;
  }
}

TEST_F(CustPassTest, NoStyleAnywhereDrawsTheDefaultSymbol) {
  // Neither the customer nor the view names a style: a solid circle, not
  // the service line alone.
  s_.view[112] = 0;
  const int32_t k = add_customer(0, 300, 200);
  SetCdtVal(k, 410, "", 0);
  SetCdtVal(k, 411, "", 1);
  custs(k, k);
  EXPECT_TRUE(contains(shapes(dc_), alone([] { DrawSymbolFlat(kDefaultCustomerSymbol, 8, 0, 300, 200); })));
  EXPECT_EQ(kDefaultCustomerSymbol, 2);  // "Circle - Solid"
}

TEST_F(CustPassTest, PaperWithoutADefaultSizeKeepsSizesAsGiven) {
  view(&dc_, 0, 1);
  s_.view[30] = 0;  // no default customer size to scale from
  s_.options[4] = 50;
  const int32_t c = add_customer(0, 300, 200);
  SetCdtVal(c, 409, "", 6);
  custs(c, c);
  EXPECT_TRUE(contains(shapes(dc_), alone([] { DrawSymbolFlat(3, 6, 0, 300, 200); })));
}

}  // namespace
