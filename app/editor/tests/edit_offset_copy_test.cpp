// Offset copies of a pipe: the side rule of straight segments worked by
// hand, arcs clicked inside and outside their circle, a polyline by its
// nearest segment, typed 3D offsets, the distance prompt's refusals and
// remembered defaults, a drawing type with no side, and undo.
#include <gtest/gtest.h>

#include <cmath>

#include "editing/undo_restore.h"
#include "editor/offset_copy.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/picking.h"
#include "editwin/store_counts.h"
#include "editwin/view_settings.h"
#include "platform/desktop_hooks.h"
#include "store/nv10gdi.h"

namespace nv::editor::test {
namespace {

constexpr double kDeg = M_PI / 180;

class OffsetCopyTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    reset_offset_copy_state();
    line({0, 0}, {10, 0});
    set_pictures(400, 400);
    set_view(0, -50, 50, 50, -50);
    start_undo();
  }
  // One pipe between two nodes.
  static void line(std::pair<double, double> a, std::pair<double, double> b) {
    make_model({a, b}, {{1, 2}});
    for (int32_t n = 1; n <= 2; ++n) set_nd(n, 332, 1);
    set_pd(1, 32, 1);
    GetPXYAddress()[1].Active = 1;
  }
  static std::pair<double, double> offset(float d, double x, double y) {
    double X = x, Y = y;
    EXPECT_EQ(Calc_Pipe_Offset(1, d, X, Y), 0);
    return {X, Y};
  }
  void panel_pipe() {
    pick_state().Panel_Item_Kind = 3;
    pick_state().Panel_Item_Record = 1;
  }
  void keep_default() {
    answers.push_back([] { wait_state().Click_State = 2; });
  }
};

#define EXPECT_VEC(v, x, y)           \
  do {                                \
    EXPECT_NEAR((v).first, x, 1e-6);  \
    EXPECT_NEAR((v).second, y, 1e-6); \
  } while (0)

TEST_F(OffsetCopyTest, StraightPipesTakeTheClickedSide) {
  EXPECT_VEC(offset(2, 5, 3), 0, 2);
  EXPECT_VEC(offset(2, 5, -3), 0, -2);
  // On the line itself: the right.
  EXPECT_VEC(offset(2, 5, 0), 0, -2);
  // Bearing 100 degrees, a point at 300 degrees from the From node: on
  // the right, the copy goes 2 units in direction 10 degrees.
  line({0, 0}, {10 * std::cos(100 * kDeg), 10 * std::sin(100 * kDeg)});
  EXPECT_VEC(offset(2, 4 * std::cos(300 * kDeg), 4 * std::sin(300 * kDeg)), 2 * std::cos(10 * kDeg),
             2 * std::sin(10 * kDeg));
}

TEST_F(OffsetCopyTest, ThePlanCommandCopiesToTheClickedSide) {
  panel_pipe();
  type("2");
  click(5, 3);
  CMD_Offset_Pipe();
  EXPECT_TRUE(answers.empty());
  ASSERT_EQ(pipe_count(), 2);
  const int32_t f = pdi(2, 81), t = pdi(2, 82);
  EXPECT_NEAR(nd(f, 321), 0, 1e-9);
  EXPECT_NEAR(nd(f, 322), 2, 1e-9);
  EXPECT_NEAR(nd(t, 321), 10, 1e-9);
  EXPECT_NEAR(nd(t, 322), 2, 1e-9);
  EXPECT_EQ(pick_state().Selection_Set, (std::vector<int32_t>{1, 1}));
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(offset_copy_state().Last_Offset_Distance, 2.0f);
  // The second run offers the last distance.
  panel_pipe();
  keep_default();
  click(5, -3);
  CMD_Offset_Pipe();
  ASSERT_EQ(pipe_count(), 3);
  EXPECT_NEAR(nd(pdi(3, 81), 322), -2, 1e-9);
  // One undo takes the last copy away with its nodes.
  const int32_t nodes = node_count();
  Undo_Restore(-1, 0, 1);
  EXPECT_EQ(pd(3, 32), -1);
  EXPECT_EQ(nd(nodes, 332), -1);
}

TEST_F(OffsetCopyTest, ADistanceNotAboveZeroIsAskedAgain) {
  panel_pipe();
  type("0");
  type("abc");
  type("-1");
  type("1.5");
  click(5, 3);
  nv::platform::desktop_record().beeps = 0;
  CMD_Offset_Pipe();
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(nv::platform::desktop_record().beeps, 3);
  EXPECT_NEAR(nd(pdi(2, 81), 322), 1.5, 1e-6);
  // A cancel at either prompt makes no copy.
  for (int k = 0; k < 2; ++k) {
    const StoreSnapshot before = take_snapshot();
    nv::shell::helper_globals().Solution_Current = 1;
    panel_pipe();
    if (k == 1) type("1");
    cancel();
    CMD_Offset_Pipe();
    EXPECT_TRUE(answers.empty());
    EXPECT_SNAPSHOT_EQ(before, take_snapshot());
    EXPECT_EQ(nv::shell::helper_globals().Solution_Current, 0);
  }
}

TEST_F(OffsetCopyTest, ArcsMoveAlongTheRadiusThroughTheirMidpoint) {
  // A quarter circle of radius 10 between (10, 0) and (0, 10); one side
  // has its centre at (0, 0), the other at (10, 10).
  line({10, 0}, {0, 10});
  ReallocVtx(1);
  set_vx(0, 807, 1);
  set_vx(1, 801, pd(1, 1)), set_vx(1, 803, 10), set_vx(1, 804, M_PI / 2);
  const double h = 2 / std::sqrt(2.0);
  for (int16_t style : {1, 2}) {
    SCOPED_TRACE(style);
    set_pd(1, 28, style);
    UpdatePXY(1, 0, 1, 0);
    int32_t v = 0, deg = 0;
    double cx = 0, cy = 0;
    float z = 0, s = 0, e = 0, r = 0, a = 0;
    GetArc(1, &v, &cx, &cy, &z, &s, &e, &r, &a, &deg);
    ASSERT_NEAR(std::fabs(cx - 5), 5, 1e-4);
    ASSERT_NEAR(cx, cy, 1e-4);
    // Unit vector from the centre through the arc's midpoint.
    const double u = cx < 5 ? 1 : -1;
    const double ix = cx < 5 ? 1 : 9;     // inside, beyond the chord from the arc
    const double ox = cx < 5 ? 20 : -10;  // outside
    EXPECT_VEC(offset(2, ix, ix), -u * h, -u * h);
    EXPECT_VEC(offset(2, ox, ox), u * h, u * h);
    // Outside the circle beyond an end of the arc: away as well.
    EXPECT_VEC(offset(2, cx + 15 * u, cy - 5 * u), u * h, u * h);
  }
}

TEST_F(OffsetCopyTest, APolylineMovesWholeByItsNearestSegment) {
  // (0,0) -> (10,0) -> (10,10) -> (20,10).
  line({0, 0}, {20, 10});
  ReallocVtx(2);
  set_vx(0, 807, 2);
  const double pts[][2] = {{10, 0}, {10, 10}};
  for (int32_t k = 1; k <= 2; ++k)
    set_vx(k, 801, pd(1, 1)), set_vx(k, 803, pts[k - 1][0]), set_vx(k, 804, pts[k - 1][1]);
  set_pd(1, 28, 4);
  UpdatePXY(1, 1, 2, 0);
  // Nearest the middle segment (bearing 90 degrees), on its right.
  EXPECT_VEC(offset(2, 11, 5), 2, 0);
  // Nearest the first segment, from the From node to the first vertex.
  EXPECT_VEC(offset(2, 5, -1), 0, -2);
  // Nearest the last one, from the last vertex to the To node: left.
  EXPECT_VEC(offset(2, 15, 12), 0, 2);
  // The command shifts every vertex by that vector.
  panel_pipe();
  type("2");
  click(11, 5);
  CMD_Offset_Pipe();
  ASSERT_EQ(pipe_count(), 2);
  const int32_t f = pdi(2, 106);
  ASSERT_GT(f, 2);
  EXPECT_EQ(vx(f, 803), 12);
  EXPECT_EQ(vx(f, 804), 0);
  EXPECT_EQ(vx(f + 1, 803), 12);
  EXPECT_EQ(vx(f + 1, 804), 10);
  EXPECT_EQ(vx(f, 801), pd(2, 1));
}

TEST_F(OffsetCopyTest, OneUndoTakesTheCopyAwayAndRedoGivesItBack) {
  line({0, 0}, {20, 10});
  ReallocVtx(1);
  set_vx(0, 807, 1);
  set_vx(1, 801, pd(1, 1)), set_vx(1, 803, 10), set_vx(1, 804, 0);
  set_pd(1, 28, 4);
  UpdatePXY(1, 1, 1, 0);
  start_undo();
  const StoreSnapshot before = take_snapshot();
  panel_pipe();
  type("3");
  click(5, 5);
  CMD_Offset_Pipe();
  ASSERT_EQ(pipe_count(), 2);
  const StoreSnapshot after = take_snapshot();
  Undo_Restore(-1, 0, 1);
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
  CMD_Redo();
  EXPECT_SNAPSHOT_EQ(after, take_snapshot());
}

TEST_F(OffsetCopyTest, TheThreeDViewTakesTypedOffsets) {
  Set_View_Setting(122, 1);
  panel_pipe();
  type("0");
  type("0");
  type("5");
  CMD_Offset_Pipe();
  EXPECT_TRUE(answers.empty());
  ASSERT_EQ(pipe_count(), 2);
  for (int32_t code : {81, 82}) EXPECT_EQ(nd(pdi(2, code), 313), 5);
  EXPECT_EQ(nd(pdi(2, 82), 321), 10);
  EXPECT_EQ(offset_copy_state().Last_Offset_Z_Text, "5");
  // 0, 0, 0 is taken: a copy on top of the pipe, ending on its nodes.
  panel_pipe();
  type("0");
  type("0");
  type("0");
  CMD_Offset_Pipe();
  ASSERT_EQ(pipe_count(), 3);
  EXPECT_EQ(pdi(3, 81), 1);
  EXPECT_EQ(pdi(3, 82), 2);
}

TEST_F(OffsetCopyTest, ADrawingTypeWithNoSideMakesNoCopy) {
  set_pd(1, 28, 3);
  double X = 5, Y = 3;
  EXPECT_EQ(Calc_Pipe_Offset(1, 2, X, Y), -1);
  EXPECT_EQ(X, 0);
  EXPECT_EQ(Y, 0);
  panel_pipe();
  type("2");
  click(5, 3);
  nv::platform::desktop_record().beeps = 0;
  CMD_Offset_Pipe();
  EXPECT_EQ(pipe_count(), 1);
  EXPECT_EQ(nv::platform::desktop_record().beeps, 1);
}

}  // namespace
}  // namespace nv::editor::test
