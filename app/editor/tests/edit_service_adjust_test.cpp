// Service-line adjustment: arcs reshaped against hand values (a shorter
// chord scales radius and sagitta, a longer one keeps the sagitta, a chord
// of 0 keeps the arc), lengths by kind, taps found again on the new line,
// loads moved with a moved end by their application.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "editing/service_adjust.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/edit_state.h"

namespace nv::editor::test {
namespace {

class AdjustTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    // 1 (0,0), 2 (100,0), 3 (100,50), 4 (300,0); pipe 1 from 1 to 2,
    // pipe 2 from 2 to 4.
    make_model({{0, 0}, {100, 0}, {100, 50}, {300, 0}}, {{1, 2}, {2, 4}}, 3);
    for (int32_t p = 1; p <= 2; ++p) set_pd(p, 94, 1), set_pd(p, 32, 0);
    start_undo();
  }
  // Pipe 1 as an arc of radius R and angle A.
  void make_arc(double R, double A) {
    ReallocVtx(1);
    set_vx(0, 807, 1);
    set_vx(1, 801, pd(1, 1));
    set_vx(1, 803, R);
    set_vx(1, 804, A);
    set_pd(1, 28, 1);
    UpdatePXY(1, 0, 1, 0);
  }
  void adjust(int16_t answer, double ox, double oy, int32_t old_node, int32_t new_node, int16_t move = 0,
              int32_t far = 0) {
    int16_t journal = 1, step = 1, att = -1;
    Adjust_Service_Lines(answer, ox, oy, old_node, new_node, move, far, journal, step, att);
  }
};

TEST_F(AdjustTest, ArcsAgainstHandValues) {
  const double pi = std::numbers::pi;
  // A semicircle on the chord of 100 (R 50); the moved end comes to 60:
  // R' = R x 60 / 100 = 30 and the angle stays.
  make_arc(50, pi);
  set_band_pipe(1);
  set_nd(2, 321, 60);
  adjust(6, 100, 0, 2, 2);
  EXPECT_NEAR(vx(1, 803), 30, 1e-4);
  EXPECT_NEAR(vx(1, 804), pi, 1e-4);
  EXPECT_NEAR(pd(1, 9), 30 * pi, 1e-2);  // R' x A'
  // The chord grows to 120: the sagitta 50 stays, R' = (4h^2 + c^2) / 8h
  // = 61, A' = 2 acos((61 - 50) / 61).
  SetUp();
  make_arc(50, pi);
  set_band_pipe(1);
  set_nd(2, 321, 120);
  adjust(0, 100, 0, 2, 2);
  EXPECT_NEAR(vx(1, 803), 61, 1e-4);
  EXPECT_NEAR(vx(1, 804), 2 * std::acos(11.0 / 61), 1e-5);
  EXPECT_EQ(pd(1, 9), 0);  // answer No: the length stays
  EXPECT_GT(pd(1, 119), 0);
  // The moved end lands on the far end: nothing to bend, the arc stays.
  SetUp();
  make_arc(50, pi);
  set_band_pipe(1);
  set_nd(2, 321, 0);
  adjust(0, 100, 0, 2, 2);
  EXPECT_EQ(vx(1, 803), 50);
  EXPECT_FLOAT_EQ(float(vx(1, 804)), float(pi));
  // Old node 0: no reshaping.
  SetUp();
  make_arc(50, pi);
  set_band_pipe(1);
  set_nd(2, 321, 60);
  adjust(0, 100, 0, 0, 2);
  EXPECT_EQ(vx(1, 803), 50);
}

TEST_F(AdjustTest, LengthsByKind) {
  // Node 2 moves to (100, 50): the plain pipe measures 111.80.
  const double L = std::hypot(100.0, 50.0);
  struct Case {
    int16_t kind;
    double length, after;
    double state;
  };
  const Case cases[] = {{0, 7, L, 1}, {3, 75, 75, 1}, {4, 1, 1, 1}, {1, 60, 60, 0}, {2, 60, 60, 0}};
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(c.kind);
    set_pd(1, 4, c.kind);
    set_pd(1, 9, c.length);
    set_band_pipe(1);
    set_nd(2, 322, 50);
    adjust(6, 100, 0, 2, 2);
    EXPECT_NEAR(pd(1, 9), c.after, 1e-3);
    EXPECT_EQ(pd(1, 32), c.state);  // regulators and compressors are left alone
  }
}

TEST_F(AdjustTest, TapsFollowAndLoadsMoveWithTheEnd) {
  // Three customers on pipe 1: at (30,10) on the to node, at (60,-10) half
  // and half, at (80,5) on the from node; 2 x 10, 1 x 8, 1 x 4.
  const double units[] = {2, 1, 1}, per[] = {10, 8, 4};
  const double xy[][2] = {{30, 10}, {60, -10}, {80, 5}};
  const int16_t app[] = {2, 3, 1};
  for (int32_t c = 1; c <= 3; ++c) {
    set_cd(c, 406, xy[c - 1][0]), set_cd(c, 407, xy[c - 1][1]);
    set_cd(c, 416, xy[c - 1][0]), set_cd(c, 417, 0);
    set_cd(c, 433, 1), set_cd(c, 421, units[c - 1]), set_cd(c, 404, per[c - 1]), set_cd(c, 444, 1);
    set_cd(c, 403, app[c - 1]), set_cd(c, 426, 1), set_cd(c, 427, 0), set_cd(c, 443, 1);
  }
  set_pd(1, 22, 3);
  set_nd(1, 341, 4 + 4), set_nd(2, 341, 20 + 4);
  // The to end of pipe 1 leaves node 2 for node 3 at (100,50).
  set_pd(1, 82, 3);
  set_band_pipe(1);
  adjust(0, 100, 0, 2, 3, 1);
  // Foot points on the line from (0,0) to (100,50): t = (x*100 + y*50) / 12500.
  for (int32_t c = 1; c <= 3; ++c) {
    const double t = (xy[c - 1][0] * 100 + xy[c - 1][1] * 50) / 12500;
    EXPECT_NEAR(cd(c, 416), 100 * t, 1e-6) << c;
    EXPECT_NEAR(cd(c, 417), 50 * t, 1e-6) << c;
  }
  // Node 2 loses the to-end customer's 20 and half of 8; node 3 gains them;
  // the from node keeps its own.
  EXPECT_NEAR(nd(2, 341), 0, 1e-9);
  EXPECT_NEAR(nd(3, 341), 24, 1e-9);
  EXPECT_NEAR(nd(1, 341), 8, 1e-9);
  // Everything changed is in one undo step.
  EXPECT_EQ(undo_state().Undo_Cursor, 1);
}

}  // namespace
}  // namespace nv::editor::test
