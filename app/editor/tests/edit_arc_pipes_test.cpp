// Arcs and polylines: the arc entry as one table (click sides, "S=", "R=",
// "D=", limits, messages) checked against the chord geometry worked by
// hand; adding and adjusting arcs with customers on them; polylines point
// by point; arcs converted into polylines, one and all.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "editing/undo_restore.h"
#include "editor/arc_pipes.h"
#include "editor/tap_pipe.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/edit_state.h"
#include "store/nv10gdi.h"

namespace nv::editor::test {
namespace {

constexpr double pi = std::numbers::pi;

class ArcTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    make_model({{0, 0}, {100, 0}}, {{1, 2}});
    for (int32_t n = 1; n <= 2; ++n) set_nd(n, 332, 1);
    set_pd(1, 32, 1), set_pd(1, 94, 1), set_pd(1, 9, 100);
    GetPXYAddress()[1].Active = 1;
    DefaultFac();
    set_pictures(400, 400);
    set_view(0, -100, 300, 500, -300);
    bind_edit_methods(editor_seams().methods);
    nv::shell::model_values().Decimals_Table[2] = 2;
    start_undo();
  }
  // An arc from (0,0) to (100,0): chord 100, half chord 50.
  int16_t parse(const std::string& text, float& R, float& A, int16_t& side) {
    float z = 0;
    return Parse_Arc_Adjustment(0, 0, 0, 100, 0, 0, z, R, A, side, text);
  }
  static void end_run() {
    // A right click in a run of picks.
    wait_state().Click_State = 2;
    nv::shell::settings_globals().Dialog_Result = 45;
  }
};

TEST_F(ArcTest, ParseArcAdjustmentTable) {
  struct Case {
    const char* text;  // nullptr: a click at (cx, cy)
    double cx, cy;
    int16_t side_in;
    int16_t result, side;
    double R, A;
    const char* message;
  };
  // Click: s from the chord's middle (50,0); R = (s + c^2/4s)/2, A = 2 acos((R - s)/R).
  const Case cases[] = {
      {nullptr, 50, 50, 0, 0, 1, 50, pi, nullptr},
      {nullptr, 50, -25, 0, 0, 2, 62.5, 2 * std::acos(0.6), nullptr},
      {nullptr, 50, 100, 0, 0, 1, 62.5, 2 * std::acos(-0.6), nullptr},  // beyond h: the major arc
      {nullptr, 50, 0, 0, -1, 0, 0, 0, nullptr},                        // on the middle: asked again
      {"S=5", 0, 0, 0, 0, 1, 50, pi, nullptr},
      {"s=-5", 0, 0, 0, 0, 2, 50, pi, nullptr},
      {"S=0", 0, 0, 2, 0, 2, 50, pi, nullptr},
      {"R=50", 0, 0, 0, 0, 1, 50, pi, nullptr},
      {"R=-62.5", 0, 0, 0, 0, 2, 62.5, 2 * std::asin(50 / 62.5), nullptr},
      {"R=49", 0, 0, 0, -1, 0, 0, 0, "Bad Radius Value. Minimum Radius Value = 50.00. Try Again..."},
      {"R=0", 0, 0, 0, -1, 0, 0, 0, "Bad Radius Value - Try Again..."},
      {"D=180", 0, 0, 0, 0, 1, 50, pi, nullptr},
      {"D=90", 0, 0, 0, 0, 1, 50 / std::sin(pi / 4), pi / 2, nullptr},
      {"D=-270", 0, 0, 0, 0, 2, 50 / std::sin(3 * pi / 4), 1.5 * pi, nullptr},
      {"D=0", 0, 0, 0, -1, 0, 0, 0, "Bad Delta Value. Valid Values Are 0 to 360 Degrees - Try Again..."},
      {"D=361", 0, 0, 0, -1, 0, 0, 0, "Bad Delta Value. Valid Values Are 0 to 360 Degrees - Try Again..."},
      {"D=360", 0, 0, 0, -1, 0, 0, 0, "Bad Delta Value. Valid Values Are 0 to 360 Degrees - Try Again..."},
      {"XY", 0, 0, 1, 0, 1, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : std::to_string(c.cy));
    wait_state().Click_State = c.text ? 2 : 1;
    wait_state().Click_Point.X = c.cx, wait_state().Click_Point.Y = c.cy;
    float R = 0, A = 0;
    int16_t side = c.side_in;
    EXPECT_EQ(parse(c.text ? c.text : "", R, A, side), c.result);
    const auto shown = messages();
    if (c.message) {
      EXPECT_EQ(shown, std::vector<std::string>{c.message});
    } else {
      EXPECT_TRUE(shown.empty());
    }
    if (c.result != 0) continue;
    EXPECT_EQ(side, c.side);
    EXPECT_NEAR(R, c.R, 1e-4);
    EXPECT_NEAR(A, c.A, 1e-5);
  }
  // A zero chord: nothing to bend, radius and angle 0.
  float z = 0, R = 9, A = 9;
  int16_t side = 1;
  EXPECT_EQ(Parse_Arc_Adjustment(5, 5, 2, 5, 5, 4, z, R, A, side, "S=1"), 0);
  EXPECT_EQ(R, 0);
  EXPECT_EQ(A, 0);
  EXPECT_EQ(z, 3);
}

TEST_F(ArcTest, TheRadiusIsCheckedInCoordinateUnits) {
  // Coordinates in metres, lengths in feet: the chord of 100 m needs a
  // radius of at least 50 m = 164.04 ft; 100 ft (30.48 m) is refused.
  Set_Coordinate_Units("Metres");
  nv::shell::model_values().Length_Units = "Feet";
  wait_state().Click_State = 2;
  float R = 0, A = 0;
  int16_t side = 0;
  EXPECT_EQ(parse("R=100", R, A, side), -1);
  EXPECT_EQ(messages(),
            std::vector<std::string>{"Bad Radius Value. Minimum Radius Value = 164.04. Try Again..."});
  EXPECT_EQ(parse("R=200", R, A, side), 0);
  EXPECT_NEAR(R, 200 * 0.3048, 1e-3);
}

TEST_F(ArcTest, AddingAnArcAndAStraightFallBack) {
  const StoreSnapshot before = take_snapshot();
  click(300, 0);
  click(400, 0);
  type("S=5");
  CMD_Add_Arc_Pipe();
  ASSERT_EQ(dialog_result(), 0);
  EXPECT_EQ(edit_state().Prompts.back(),
            "Adjust Curve - Either Enter Radius (R=), Enter Delta Angle (D=), Or Enter Semicircle (S=)");
  EXPECT_EQ(pd(2, 28), 1);
  int32_t f = 0, l = 0;
  GetPXY(2, &f, &l);
  EXPECT_EQ(f, 0);
  EXPECT_NEAR(vx(l, 803), 50, 1e-4);
  EXPECT_NEAR(vx(l, 804), pi, 1e-5);
  EXPECT_NEAR(pd(2, 9), 50 * pi, 1e-3);
  EXPECT_EQ(undo_state().Undo_Cursor, 1);
  Undo_Restore(-1, 0, 0);
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
  // Text of no known form before any side: a straight pipe.
  click(300, 0);
  click(400, 0);
  type("Q");
  CMD_Add_Arc_Pipe();
  EXPECT_EQ(pd(pdi(0, 100), 28), 0);
  // The same point twice: refused, the To point asked again; a cancel at
  // the adjust prompt leaves the model.
  SetUp();
  const StoreSnapshot start = take_snapshot();
  click(300, 0);
  click(300, 0);
  click(400, 50);
  cancel();
  CMD_Add_Arc_Pipe();
  EXPECT_EQ(messages(), std::vector<std::string>{"Cannot Create Curve Along A Vertical Axis"});
  EXPECT_EQ(dialog_result(), -1);
  EXPECT_SNAPSHOT_EQ(start, take_snapshot());
}

TEST_F(ArcTest, AdjustingAnArcCarryingCustomers) {
  // Pipe 1 made a semicircle bulging left; a customer at (50, 80) tapped.
  ReallocVtx(1);
  set_vx(0, 807, 1);
  set_vx(1, 801, pd(1, 1)), set_vx(1, 803, 50), set_vx(1, 804, pi);
  set_pd(1, 28, 1);
  UpdatePXY(1, 0, 1, 0);
  ReallocCdt(1);
  ReallocCXY(1);
  const int32_t c = GetNextCdtCnt();
  InitCXY(c);
  set_cd(c, 406, 50), set_cd(c, 407, 80), set_cd(c, 433, 1), set_cd(c, 421, 1), set_cd(c, 443, 1);
  set_pd(1, 22, 1);
  const StoreSnapshot before = take_snapshot();
  nv::platform::script_answers({NV_ID_YES});
  type("D=90");
  int32_t pipe = 1;
  CMD_Adjust_Arc(pipe);
  const double R = 50 / std::sin(pi / 4);
  EXPECT_NEAR(vx(1, 803), R, 1e-3);
  EXPECT_NEAR(vx(1, 804), pi / 2, 1e-5);
  EXPECT_NEAR(pd(1, 9), R * pi / 2, 1e-2);
  // The tap lies on the new arc: at R from its centre (50, 50 - 50) below
  // the chord's middle for a left bulge of 90 degrees.
  const double cx = 50, cy = -50;
  EXPECT_NEAR(std::hypot(cd(c, 416) - cx, cd(c, 417) - cy), R, 1e-2);
  EXPECT_EQ(undo_state().Undo_Cursor, 1);
  Undo_Restore(-1, 0, 0);
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
}

TEST_F(ArcTest, PolylinesPointByPoint) {
  const StoreSnapshot before = take_snapshot();
  int16_t step = 1, paint = 1;
  click(300, 0);
  click(350, 50);
  click(400, 0);
  answers.push_back(end_run);
  CMD_Add_Poly_Pipe(step, paint);
  ASSERT_EQ(dialog_result(), 0);
  const int32_t p = pdi(0, 100);
  EXPECT_EQ(pd(p, 28), 4);
  int32_t f = 0, l = 0;
  GetPXY(p, &f, &l);
  ASSERT_EQ(l - f, 0);
  EXPECT_EQ(vx(f, 803), 350);
  EXPECT_NEAR(pd(p, 9), 2 * std::hypot(50.0, 50.0), 1e-3);
  EXPECT_EQ(nd(pdi(p, 82), 321), 400);
  EXPECT_EQ(edit_state().Prompts[1],
            "Next Vertex - Or Right-Click Or Press 'E' To End, Or Press 'U' To Undo Last Vertex");
  EXPECT_EQ(undo_state().Undo_Cursor, 1);
  Undo_Restore(-1, 0, 0);
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
  // One point: a two-point pipe. Ended with no point: a beep and the
  // prompt again.
  const int beeps = nv::platform::desktop_record().beeps;
  step = 1;
  click(300, 0);
  answers.push_back(end_run);
  click(300, 100);
  answers.push_back(end_run);
  CMD_Add_Poly_Pipe(step, paint);
  EXPECT_EQ(nv::platform::desktop_record().beeps, beeps + 1);
  EXPECT_EQ(pd(pdi(0, 100), 28), 0);
  EXPECT_EQ(command_state().Multi_Pick_Loop, 0);
  EXPECT_EQ(wait_state().Ask_Z_On_Click, 0);
}

TEST_F(ArcTest, ConvertingArcsToPolylines) {
  // A 90-degree arc on the chord (0,0)-(100,0): 90 vertices, all on the
  // circle, none on an end, each with the arc's elevation; the length kept.
  const double R = 50 / std::sin(pi / 4);
  ReallocVtx(1);
  set_vx(0, 807, 1);
  set_vx(1, 801, pd(1, 1)), set_vx(1, 803, R), set_vx(1, 804, pi / 2), set_vx(1, 805, 4);
  set_pd(1, 28, 2);
  UpdatePXY(1, 0, 1, 0);
  const StoreSnapshot before = take_snapshot();
  int32_t pipe = 1;
  int16_t step = 1;
  Convert_Arc_To_Polyline(pipe, step);
  EXPECT_EQ(pd(1, 28), 4);
  int32_t f = 0, l = 0;
  GetPXY(1, &f, &l);
  ASSERT_EQ(l - f + 1, 90);
  EXPECT_EQ(vx(1, 801), 0);
  const double cx = 50, cy = 50;  // side 2: the centre to the left, bulging right
  for (int32_t v = f; v <= l; ++v) {
    EXPECT_NEAR(std::hypot(vx(v, 803) - cx, vx(v, 804) - cy), R, 1e-3) << v;
    EXPECT_GT(std::hypot(vx(v, 803), vx(v, 804)), 0.5) << v;
    EXPECT_GT(std::hypot(vx(v, 803) - 100, vx(v, 804)), 0.5) << v;
    EXPECT_FLOAT_EQ(float(vx(v, 805)), 4) << v;
    EXPECT_LT(vx(v, 804), 0) << v;  // below the chord
  }
  EXPECT_EQ(pd(1, 9), 100);
  // The drawn length is along the new points: from (0,0) through each to
  // (100,0), a little short of the arc's R * pi / 2.
  double along = 0, px = 0, py = 0;
  for (int32_t v = f; v <= l + 1; ++v) {
    const double x = v <= l ? vx(v, 803) : 100, y = v <= l ? vx(v, 804) : 0;
    along += std::hypot(x - px, y - py), px = x, py = y;
  }
  EXPECT_NEAR(pd(1, 119), along, 1e-3);
  EXPECT_LT(along, R * pi / 2);
  EXPECT_GT(along, 100.5);
  Undo_Restore(-1, 0, 0);
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
  // Under one degree: a straight line, no empty run.
  set_vx(1, 804, 0.01);
  set_vx(1, 803, 50 / std::sin(0.005));
  Convert_Arc_To_Polyline(pipe, step);
  EXPECT_EQ(pd(1, 28), 0);
  GetPXY(1, &f, &l);
  EXPECT_EQ(f, 0);
  EXPECT_EQ(l, 0);
}

TEST_F(ArcTest, CommandConvertsEveryLiveArcInOneStep) {
  // Three arcs, one of them deleted.
  make_model({{0, 0}, {100, 0}, {200, 0}, {300, 0}}, {{1, 2}, {2, 3}, {3, 4}});
  ReallocVtx(3);
  set_vx(0, 807, 3);
  for (int32_t p = 1; p <= 3; ++p) {
    set_vx(p, 801, pd(p, 1)), set_vx(p, 803, 50), set_vx(p, 804, pi);
    set_pd(p, 28, 1), set_pd(p, 32, 1);
    UpdatePXY(p, 0, p, 0);
  }
  set_pd(3, 32, -1);
  nv::shell::settings_globals().Preferences[1] = 1;
  int16_t show = 0;
  CMD_ArcsToPolys(show);
  EXPECT_EQ(messages(), std::vector<std::string>{"Arc Processing Complete - 2 Arcs Processed..."});
  EXPECT_EQ(pd(1, 28), 4);
  EXPECT_EQ(pd(2, 28), 4);
  EXPECT_EQ(pd(3, 28), 1);
  EXPECT_EQ(undo_state().Undo_Cursor, 1);
  nv::shell::settings_globals().Preferences[1] = 0;
  CMD_ArcsToPolys(show);
  EXPECT_TRUE(messages().empty());
}

}  // namespace
}  // namespace nv::editor::test
