// Highlighting: the last-highlighted item, the ranges the drawing engine
// is handed per kind and redraw mode, a pipe with its customers, whole
// user-graphic lines and a background layer's flash.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "editing/highlight.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/paint_image.h"

namespace nv::editor::test {
namespace {

using Ranges = std::array<int32_t, 11>;  // five first/last pairs, then the removal flag

class HighlightTest : public EditTest {
 protected:
  std::vector<Ranges> drawn;
  void SetUp() override {
    EditTest::SetUp();
    reset_hilit_state();
    make_model({{0, 0}, {10, 0}, {20, 0}}, {{1, 2}, {2, 3}}, 3);
    drawing_calls().DrawPict = [this](int32_t p1, int32_t p2, int32_t n1, int32_t n2, int32_t c1, int32_t c2,
                                      int32_t t1, int32_t t2, int32_t g1, int32_t g2, int32_t mode, int16_t*,
                                      int16_t*, int16_t*, int32_t) {
      drawn.push_back({p1, p2, n1, n2, c1, c2, t1, t2, g1, g2, mode});
      return -1;
    };
    ReallocUgd(5);
    const int32_t ids[] = {1, 2, 2, 2, 3};
    const int types[] = {0, 1, 1, 1, 0};
    for (int i = 0; i < 5; ++i) {
      const int32_t r = GetNextUgdCnt();
      SetUgdVal(r, 701, ids[i]);
      SetUgdVal(r, 702, types[i]);
    }
    ReallocVtx(2);
    set_vx(0, 807, 2);
    set_vx(1, 801, pd(2, 1)), set_vx(1, 802, 2);
    set_vx(2, 801, cd(3, 401)), set_vx(2, 802, 7);
  }
  // A test's pause hook holds its own locals: the next test must not call it.
  void TearDown() override {
    reset_hilit_state();
    EditTest::TearDown();
  }
};

TEST_F(HighlightTest, TheLastHighlightedItem) {
  EXPECT_EQ(Last_Hilit_Kind(), -1);
  int32_t n = 2;
  Hilit_Node_On(n, 0);
  EXPECT_EQ(Last_Hilit_Kind(), 300);
  EXPECT_EQ(Last_Hilit_Item(), 2);
  int32_t zero = 0;
  Hilit_Item(400, zero, 0, 1);  // item 0: nothing remembered
  EXPECT_EQ(Last_Hilit_Kind(), 300);
  Hilit_Node_Off(zero, 1);  // node 0: nothing at all
  EXPECT_EQ(Last_Hilit_Kind(), 300);
  EXPECT_TRUE(drawn.empty());
  int32_t c = 1;
  Hilit_Cust_Off(c, 0);  // clearing any item forgets the last one
  EXPECT_EQ(Last_Hilit_Kind(), -1);
  EXPECT_EQ(Last_Hilit_Item(), 2);
}

TEST_F(HighlightTest, TheViewShowsTheMarksAtOnce) {
  // The marks are drawn into the view's picture; the window shows them
  // with the pick that made them, not with the next one.
  std::vector<std::string> order;
  auto draw = drawing_calls().DrawPict;
  drawing_calls().DrawPict = [&](int32_t p1, int32_t p2, int32_t n1, int32_t n2, int32_t c1, int32_t c2,
                                 int32_t t1, int32_t t2, int32_t g1, int32_t g2, int32_t mode, int16_t* a,
                                 int16_t* b, int16_t* c, int32_t x) {
    order.push_back("draw");
    return draw(p1, p2, n1, n2, c1, c2, t1, t2, g1, g2, mode, a, b, c, x);
  };
  paint_target().refresh_view = [&](int16_t) { order.push_back("refresh"); };
  for (int16_t redraw : {1, 2}) {
    order.clear();
    int32_t n = 2;
    Hilit_Node_On(n, redraw);
    EXPECT_EQ(order, (std::vector<std::string>{"draw", "refresh"})) << redraw;
    order.clear();
    Hilit_Node_Off(n, redraw);
    EXPECT_EQ(order, (std::vector<std::string>{"draw", "refresh"})) << redraw;
  }
  // A mark set without drawing leaves the picture alone.
  order.clear();
  int32_t p = 1;
  Hilit_Item(0, p, 0, 1);
  EXPECT_TRUE(order.empty());
}

TEST_F(HighlightTest, RangesPerKindAndRedrawMode) {
  const int32_t none[2] = {1, 0};
  (void)none;
  struct Case {
    int16_t kind;
    int32_t item;
    int16_t redraw;
    Ranges want;
  };
  const Case cases[] = {
      {0, 2, 1, {2, 2, 1, 0, 1, 0, 1, 0, 1, 0, 0}},   {0, 2, 2, {1, 2, 1, 0, 1, 0, 1, 0, 1, 0, 0}},
      {300, 3, 1, {1, 0, 3, 3, 1, 0, 1, 0, 1, 0, 0}}, {300, 3, 2, {1, 0, 1, 3, 1, 0, 1, 0, 1, 0, 0}},
      {400, 1, 1, {1, 0, 1, 0, 1, 1, 1, 0, 1, 0, 0}}, {400, 1, 2, {1, 0, 1, 0, 1, 3, 1, 0, 1, 0, 0}},
      {600, 4, 1, {1, 0, 1, 0, 1, 0, 4, 4, 1, 0, 0}}, {600, 4, 2, {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0}},
      {700, 5, 1, {1, 0, 1, 0, 1, 0, 1, 0, 5, 5, 0}}, {700, 5, 2, {1, 0, 1, 0, 1, 0, 1, 0, 1, 5, 0}},
      {799, 3, 1, {1, 0, 1, 0, 1, 0, 1, 0, 2, 4, 0}}, {799, 3, 2, {1, 0, 1, 0, 1, 0, 1, 0, 2, 5, 0}},
      {800, 1, 1, {2, 2, 1, 0, 1, 0, 1, 0, 1, 0, 0}}, {800, 1, 2, {1, 2, 1, 0, 1, 0, 1, 0, 1, 0, 0}},
      {800, 2, 1, {1, 0, 1, 0, 3, 3, 1, 0, 1, 0, 0}}, {800, 2, 2, {1, 0, 1, 0, 1, 3, 1, 0, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " mode " << c.redraw);
    drawn.clear();
    int32_t item = c.item;
    Hilit_Item(c.kind, item, c.redraw, 1);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0], c.want);
    drawn.clear();
    Hilit_Item(c.kind, item, c.redraw, 0);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0][10], 1);  // drawn as removed
  }
  // Any other mode only sets the flag; another kind draws nothing.
  drawn.clear();
  int32_t item = 1;
  Hilit_Item(300, item, 3, 1);
  Hilit_Item(500, item, 1, 1);
  EXPECT_TRUE(drawn.empty());
}

TEST_F(HighlightTest, AWholeLineIsFlaggedAndHandsBackItsLastRecord) {
  int32_t g = 2;
  Hilit_Ugd_Group_On(g, 1);
  EXPECT_EQ(g, 4);
  EXPECT_EQ(Last_Hilit_Item(), 4);
  for (int32_t r = 2; r <= 4; ++r) EXPECT_EQ(GetUgdVal(r, 730), 1) << r;
  EXPECT_EQ(GetUgdVal(5, 730), 0);
  // On a symbol it is the single record.
  int32_t s = 5;
  drawn.clear();
  Hilit_Ugd_Group_On(s, 1);
  EXPECT_EQ(s, 5);
  EXPECT_EQ(drawn.at(0)[8], 5);
  EXPECT_EQ(drawn.at(0)[9], 5);
}

TEST_F(HighlightTest, APipeWithItsCustomersRedrawsEveryPipeOnly) {
  for (int32_t c = 1; c <= 2; ++c) {
    set_cd(c, 433, 1);
    set_cd(c, 421, 1);
    set_cd(c, 443, 1);
  }
  set_pd(1, 22, 2);
  Hilit_Pipe_On(1, 1, 1, 1);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0], (Ranges{1, 2, 1, 0, 1, 0, 1, 0, 1, 0, 0}));
  EXPECT_EQ(Last_Hilit_Kind(), 0);
  double x, y, tx, ty;
  int32_t f, l;
  (void)x, (void)y, (void)tx, (void)ty, (void)f, (void)l;
  drawn.clear();
  Hilit_Pipe_Off(1, 0);
  EXPECT_TRUE(drawn.empty());
  EXPECT_EQ(Last_Hilit_Kind(), -1);
}

TEST_F(HighlightTest, AFlashPausesOnceAndLeavesTheFlagCleared) {
  std::vector<int> pauses;
  std::vector<int> backgrounds;
  hilit_state().Flash_Pause = [&](int ms) { pauses.push_back(ms); };
  drawing_calls().DrawBackGround = [](void*, void*, int16_t, int16_t) { return int32_t(0); };
  int16_t redraw = 1;
  Hilit_Image(1, -1, redraw);
  EXPECT_EQ(pauses, (std::vector<int>{200}));
  EXPECT_EQ(redraw, 0);
}

}  // namespace
}  // namespace nv::editor::test
