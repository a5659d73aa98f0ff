/*
 * Runs DrawPict with its five drawing passes replaced by recorders, and checks which passes run,
 * in what order and with what sizes, scales and modes. Each recorder adds one entry to g_calls,
 * which the fixture empties before a test. Before the first draw a test calls SetDrawVars and then
 * SetNVGDIScale, which give DrawPict its target, settings and scale.
 */
#include "store/draw/main_picture.h"

#include <string>
#include <vector>

#include "draw_test_util.h"

using namespace nv::store;
using nv::platform::RecordingDc;

namespace {

// What each pass was handed.
struct PassCall {
  std::string pass;
  int32_t first = 0, last = 0;
  int16_t mode = 0, pen_width = 0, n = 0;
  float print_scale = 0, line_scale = 0;
  COLORREF background = 0;
};
std::vector<PassCall> g_calls;
// What the pipe recorder returns: -1 stands for Esc, 0 lets the picture go on.
int16_t g_pipe_result = 0;

int16_t pipes(int32_t first, int32_t last, int16_t, int16_t*, int16_t, int16_t, COLORREF bg, float, float ps,
              float ls, int16_t pw, DcObject, int16_t node_mode, int16_t) {
  g_calls.push_back({"pipes", first, last, node_mode, pw, 0, ps, ls, bg});
  return g_pipe_result;
}
int16_t nodes(DcObject, int32_t first, int32_t last, int16_t, int16_t*, int16_t, int16_t, COLORREF bg,
              float ps, int16_t pw, int16_t mode) {
  g_calls.push_back({"nodes", first, last, mode, pw, 0, ps, 0, bg});
  return 0;
}
int16_t custs(int32_t first, int32_t last, int16_t, int16_t*, int16_t, int16_t, int16_t, COLORREF bg,
              int16_t pw, DcObject, int16_t mode) {
  g_calls.push_back({"custs", first, last, mode, pw, 0, 0, 0, bg});
  return 0;
}
int16_t texts(int32_t first, int32_t last, int16_t, COLORREF bg, int32_t) {
  g_calls.push_back({"texts", first, last, 0, 0, 0, 0, 0, bg});
  return 0;
}
int16_t graphics(int32_t first, int32_t last, int32_t, int16_t, COLORREF bg, float ls, int16_t n) {
  g_calls.push_back({"graphics", first, last, 0, 0, n, 0, ls, bg});
  return 0;
}

class MainPictureTest : public draw_test::DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    g_calls.clear();
    g_pipe_result = 0;
    pict_passes() = PictPasses{pipes, nodes, custs, texts, graphics};
    auto& v = s_.view;
    v[0] = 25;
    v[5] = 0x112233;
    v[10] = 2;
    // 28 and 33 switch the texts and the graphics on, 32 and 109 the nodes and customers.
    v[28] = v[32] = v[33] = v[109] = 1;
  }
  void TearDown() override {
    // The table of passes outlives the fixture, so without this a later test in the same program
    // would draw with these recorders.
    reset_pict_passes();
    DrawTest::TearDown();
  }
  // A screen of one pixel a unit. found_node_ and found_cust_ are read here, so a test sets them
  // before calling.
  void screen(double diag = 0) {
    SetDrawVars(0, &dc_, nullptr, 1.0f, s_.options, s_.view, s_.decimals, nullptr, found_node_, found_cust_,
                0, 0, 0, diag);
    SetNVGDIScale(0, 400, 1000, 0, 1000, 400, 1.0f, 400);
  }
  // The five ranges end at 10, 20, 30, 40 and 50, so a pass handed another's range can be told
  // apart.
  int32_t draw() {
    int16_t a = 0, b = 0, c = 0;
    return DrawPict(1, 10, 1, 20, 1, 30, 1, 40, 1, 50, 1, &a, &b, &c, 0);
  }
  // Gives the first record of a pass since g_calls was last cleared, or null if it did not run.
  // The pointer goes stale when g_calls is cleared or grows.
  const PassCall* find(const std::string& p) {
    for (const auto& c : g_calls)
      if (c.pass == p) return &c;
    return nullptr;
  }
  std::vector<std::string> order() {
    std::vector<std::string> o;
    for (const auto& c : g_calls) o.push_back(c.pass);
    return o;
  }
  RecordingDc dc_{1000, 400, 96};
  int32_t found_node_ = 0, found_cust_ = 0;
};

TEST_F(MainPictureTest, SymbolSizeAndPenWidths) {
  screen();
  EXPECT_EQ(draw(), -1);
  EXPECT_FLOAT_EQ(draw_state().SymbolSize, 2.5f);  // 25 tenths of a unit
  EXPECT_FLOAT_EQ(draw_state().ViewHeight, 400);
  EXPECT_EQ(find("pipes")->pen_width, 2);
  EXPECT_EQ(find("pipes")->background, 0x112233u);
  s_.view[0] = -25;  // 2.5 % of 400
  s_.view[10] = 120;
  screen();
  draw();
  EXPECT_FLOAT_EQ(draw_state().SymbolSize, 10);
  EXPECT_EQ(find("graphics")->n, 2);  // above 97: 2
}

TEST_F(MainPictureTest, PaperScales) {
  RecordingDc printer(4800, 3600, 600);
  s_.options[8] = 10;
  s_.options[6] = 100;
  SetDrawVars(1, &printer, nullptr, 1.0f, s_.options, s_.view, s_.decimals, nullptr, 0, 0, 0, 0, 0, 0);
  // The sheet holds 4800 / 1000 = 4.8 pixels a unit across and 3600 / 400 = 9 down; the symbol
  // sums below use the 9.
  SetNVGDIScale(0, 400, 1000, 0, 4800, 3600, 1.0f, 400);
  int16_t a = 0, b = 0, c = 0;
  DrawPict(1, 10, 1, 20, 1, 30, 1, 40, 1, 50, 1, &a, &b, &c, 0);
  const PassCall* p = find("pipes");
  EXPECT_FLOAT_EQ(p->line_scale, 3);  // 10 × 0.001 × 600 / 2
  EXPECT_EQ(p->pen_width, 6);
  EXPECT_EQ(p->background, 0xFFFFFFu);
  // 100 × 0.001 × 600 / (9 pixels per unit × 2.5 units) is 2.67: past the
  // share of the picture the symbols have on the screen, which it keeps.
  EXPECT_FLOAT_EQ(p->print_scale, 1);
  // 20 × 0.001 × 600 / (9 × 2.5), below that share.
  s_.options[6] = 20;
  SetDrawVars(1, &printer, nullptr, 1.0f, s_.options, s_.view, s_.decimals, nullptr, 0, 0, 0, 0, 0, 0);
  SetNVGDIScale(0, 400, 1000, 0, 4800, 3600, 1.0f, 400);
  g_calls.clear();
  DrawPict(1, 10, 1, 20, 1, 30, 1, 40, 1, 50, 1, &a, &b, &c, 0);
  EXPECT_NEAR(find("pipes")->print_scale, 12.0 / (9 * 2.5), 1e-5);
  // Without a line width for paper the scale falls back to 1 and the pen keeps the view's 2
  // pixels.
  s_.options[8] = 0;
  g_calls.clear();
  DrawPict(1, 10, 1, 20, 1, 30, 1, 40, 1, 50, 1, &a, &b, &c, 0);
  EXPECT_FLOAT_EQ(find("pipes")->line_scale, 1);
  EXPECT_EQ(find("pipes")->pen_width, 2);
}

TEST_F(MainPictureTest, NodeAndCustomerModes) {
  // A threshold of 0 sets no limit. Otherwise a view diagonal above it (8000 against 5000) drops
  // the pass, or with keep set runs it in mode -1. A found record is drawn even when its kind is
  // switched off, and alone: 17 gives the node range 17 to 17.
  struct Case {
    int32_t shown, threshold, keep;
    double diag;
    int32_t found;
    int16_t mode;  // 0: pass not run
    int32_t first;
  } cases[] = {
      {1, 0, 0, 8000, 0, 1, 1},    {1, 5000, 0, 8000, 0, 0, 0}, {1, 5000, 1, 8000, 0, -1, 1},
      {1, 9000, 0, 8000, 0, 1, 1}, {0, 0, 0, 0, 17, 1, 17},     {0, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    s_.view[109] = s_.view[32] = c.shown;
    s_.view[149] = s_.view[126] = c.threshold;
    s_.view[16] = c.keep;
    found_node_ = found_cust_ = c.found;
    screen(c.diag);
    g_calls.clear();
    draw();
    for (const char* pass : {"nodes", "custs"}) {
      const PassCall* p = find(pass);
      if (c.mode == 0) {
        EXPECT_EQ(p, nullptr) << pass << " " << c.threshold << " " << c.keep;
      } else {
        ASSERT_NE(p, nullptr) << pass;
        EXPECT_EQ(p->mode, c.mode) << pass;
        EXPECT_EQ(p->first, c.first) << pass;
      }
    }
    // The pipe pass hears the node mode too.
    EXPECT_EQ(find("pipes")->mode, c.mode);
    if (c.mode == 0 || c.found == 0) continue;
    EXPECT_EQ(find("nodes")->last, c.found);
  }
}

TEST_F(MainPictureTest, PassOrderAndEsc) {
  screen();
  draw();
  EXPECT_EQ(order(), (std::vector<std::string>{"pipes", "nodes", "custs", "texts", "graphics"}));
  EXPECT_EQ(find("texts")->last, 40);
  g_calls.clear();
  g_pipe_result = -1;
  // A full draw returns -1 as well, so the list of passes is what shows the stop.
  EXPECT_EQ(draw(), -1);
  EXPECT_EQ(order(), (std::vector<std::string>{"pipes"}));
  // Texts and graphics off, and empty ranges.
  g_pipe_result = 0;
  s_.view[28] = s_.view[33] = 0;
  g_calls.clear();
  draw();
  EXPECT_EQ(order(), (std::vector<std::string>{"pipes", "nodes", "custs"}));
  g_calls.clear();
  dc_.clear();
  int16_t a = 0, b = 0, c = 0;
  // Set to something else first, so that the reset to 0 can be seen.
  draw_state().LabelFontAngle = 900;
  DrawPict(1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, &a, &b, &c, 0);
  EXPECT_EQ(order(), (std::vector<std::string>{"pipes"}));  // the pipe pass loops over nothing
  EXPECT_EQ(draw_state().LabelFontAngle, 0);
  EXPECT_EQ(dc_.calls_named("CreatePen").size(), 1u);  // the leader pen
  // Whatever DrawPict creates must be deleted again by its end, the leader pen included.
  for (const auto& l : dc_.leftovers()) ADD_FAILURE() << l;
}

}  // namespace
