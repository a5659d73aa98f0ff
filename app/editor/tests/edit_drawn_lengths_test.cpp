// The drawn length every editing road stores, between nodes that carry Z:
// a new link, the two pieces of a tap, a node's pipes after a move, a
// joined pipe; measured in plan in a plan view and, where the road
// follows the view, with Z in a view that uses 3D coordinates. A pipe too
// long for a 16-bit number is drawn without a word.
#include <gtest/gtest.h>

#include <cmath>

#include "editing/edit_pipes.h"
#include "editing/service_adjust.h"
#include "editor/join_pipes.h"
#include "editor/tap_pipe.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/store_counts.h"
#include "editwin/view_settings.h"

namespace nv::editor::test {
namespace {

// Node 1 at (0,0) Z 0, node 2 at (30,40) Z 120, node 3 at (60,80) Z 0:
// 50 apart in plan, 130 with Z.
class DrawnLengthTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    make_model({{0, 0}, {30, 40}, {60, 80}}, {});
    for (int32_t n = 1; n <= 3; ++n) set_nd(n, 332, 1);
    set_nd(2, 313, 120);
    start_undo();
  }
  static void view_in_3d(bool on) {
    paint_state().Tab_Settings_Copy[20] = on ? 1 : 0;
    Set_View_Setting(20, on ? 1 : 0);
  }
  static int32_t new_pipe(int32_t from, int32_t to) {
    edit_state().Poly_Points = std::vector<PolyPoint>(1);
    const int32_t r = Add_New_Pipe(from, to, 0, 0);
    set_pd(r, 32, 1);
    set_pd(r, 94, 1);
    return r;
  }
  static double drawn(int32_t link) { return pd(link, 119); }
  static double apart(int32_t a, int32_t b, bool with_z) {
    const double dz = with_z ? nd(a, 313) - nd(b, 313) : 0;
    return std::sqrt(std::pow(nd(a, 321) - nd(b, 321), 2) + std::pow(nd(a, 322) - nd(b, 322), 2) + dz * dz);
  }
};

TEST_F(DrawnLengthTest, ANewLinkFollowsTheView) {
  for (bool three_d : {false, true}) {
    SCOPED_TRACE(three_d ? "3D view" : "plan view");
    SetUp();
    view_in_3d(three_d);
    const int32_t r = new_pipe(1, 2);
    EXPECT_NEAR(pd(r, 9), three_d ? 130 : 50, 1e-3);
    EXPECT_NEAR(drawn(r), three_d ? 130 : 50, 1e-3);
  }
}

TEST_F(DrawnLengthTest, BothPiecesOfATapFollowTheView) {
  // Pipe 1 from node 1 (Z 0) to node 3 (Z 240), tapped at its middle: the
  // new node stands half way up.
  for (bool three_d : {false, true}) {
    SCOPED_TRACE(three_d ? "3D view" : "plan view");
    SetUp();
    set_nd(3, 313, 240);
    view_in_3d(three_d);
    const int32_t p = new_pipe(1, 3);
    int32_t rno = p, node = 0;
    int16_t step = 1;
    double x = 30, y = 40;
    float z = 0;
    CMD_Tap_Pipe(rno, node, step, 0, x, y, z);
    ASSERT_EQ(pipe_count(), 2);
    const int32_t tap = node_count();
    EXPECT_NEAR(drawn(p), apart(1, tap, three_d), 1e-3);
    EXPECT_NEAR(drawn(2), apart(tap, 3, three_d), 1e-3);
    if (!three_d) {
      EXPECT_NEAR(drawn(p) + drawn(2), 100, 1e-3);
    }
  }
}

TEST_F(DrawnLengthTest, AMovedNodesPipesAreDrawnInPlanInEitherView) {
  // The service-line pass measures the length by the view and the drawn
  // length in plan.
  for (bool three_d : {false, true}) {
    SCOPED_TRACE(three_d ? "3D view" : "plan view");
    SetUp();
    view_in_3d(three_d);
    const int32_t p = new_pipe(1, 2);
    set_nd(2, 321, 60), set_nd(2, 322, 80);  // moved: 100 in plan
    set_band_pipe(p);
    int16_t answer = 6, move = 0, journal = 1, step = 1, att = -1;
    double ox = 30, oy = 40;
    int32_t old_node = 2, new_node = 2, far = 0;
    Adjust_Service_Lines(answer, ox, oy, old_node, new_node, move, far, journal, step, att);
    EXPECT_NEAR(pd(p, 9), three_d ? std::hypot(100.0, 120.0) : 100, 1e-3);
    EXPECT_NEAR(drawn(p), 100, 1e-3);
  }
}

TEST_F(DrawnLengthTest, AJoinedPipeIsDrawnInPlanInEitherView) {
  for (bool three_d : {false, true}) {
    SCOPED_TRACE(three_d ? "3D view" : "plan view");
    SetUp();
    view_in_3d(three_d);
    int32_t p1 = new_pipe(1, 2), p2 = new_pipe(2, 3);
    int16_t step = 1;
    CMD_Join_Pipe(p1, p2, step);
    ASSERT_EQ(pd(p1, 28), 4);
    EXPECT_NEAR(drawn(p1), 100, 1e-3);
  }
}

TEST_F(DrawnLengthTest, APipeLongerThanASixteenBitNumberIsDrawnWithoutAWord) {
  // Two-point and tapped, as drawn at @40000,0.
  make_model({{0, 0}, {40000, 0}}, {});
  for (int32_t n = 1; n <= 2; ++n) set_nd(n, 332, 1);
  view_in_3d(false);
  const int32_t p = new_pipe(1, 2);
  EXPECT_NEAR(drawn(p), 40000, 1e-2);
  int32_t rno = p, node = 0;
  int16_t step = 1;
  double x = 35000, y = 0;
  float z = 0;
  CMD_Tap_Pipe(rno, node, step, 0, x, y, z);
  EXPECT_NEAR(drawn(p), 35000, 1e-2);
  EXPECT_NEAR(drawn(2), 5000, 1e-2);
  EXPECT_TRUE(messages().empty());
}

}  // namespace
}  // namespace nv::editor::test
