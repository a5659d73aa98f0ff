// Moving, turning and resetting item labels by prompt, by a run of picks
// and by dragging the label's grip. Where a label lands is checked against
// the move written out here from the anchor and text height the drawing
// engine reports.
#include <gtest/gtest.h>

#include <cmath>

#include "base/form_placement.h"
#include "editing/edit_fields.h"
#include "editing/highlight.h"
#include "editor/annotation/annotation_methods.h"
#include "editor/annotation/label_moves.h"
#include "editor/annotation/tests/annotation_test_support.h"
#include "editor/grips.h"
#include "editwin/picking.h"
#include "editwin/rubber_band.h"
#include "model/graphic_settings_file.h"
#include "platform/qt/recording_dc.h"

namespace nv::editor::test {
namespace {

constexpr double kDegree = 0.017453292519444445;

enum K { kNode = 2, kPipe = 3, kCust = 4 };

struct Anchor {
  double x = 0, y = 0;
  float h = 0;
};

class LabelMoveTest : public AnnotationCmdTest {
 protected:
  nv::platform::RecordingDc rec{500, 500, 96};
  int32_t cust = 0;
  int16_t location_band = -1;

  void SetUp() override {
    AnnotationCmdTest::SetUp();
    ReallocCdt(1);
    ReallocCXY(1);
    cust = GetNextCdtCnt();
    SetCdtVal(cust, 401, "", GetNextCid());
    set_cd(cust, 406, 200), set_cd(cust, 407, 300);
    InitCXY(cust);
    nv::shell::form_placement_state().twips_per_pixel_y = 15;
    paint_target().view_dc = [this](int16_t) -> nv::platform::DrawDC* { return &rec; };
    // Nodes and customers drawn; one label line each, the default rotations
    // horizontal, sizes in points.
    Set_View_Setting(109, 1);
    Set_View_Setting(32, 1);
    Set_View_Setting(69, 301);
    Set_View_Setting(49, 1);
    Set_View_Setting(89, 401);
    Set_View_Setting(120, 900);
    Set_View_Setting(121, 900);
    for (int16_t s : {6, 115, 116}) Set_View_Setting(s, 10);
    for (int32_t n = 1; n <= 4; ++n) set_nd(n, 326, 1), set_nd(n, 325, -1);
    for (int32_t p = 1; p <= 3; ++p) set_pd(p, 26, 1), set_pd(p, 25, -1);
    set_cd(cust, 411, 1), set_cd(cust, 414, -1);
    // The engine's label heights come from a paint.
    Paint_Image(1, 0);
  }
  void preselect(int16_t kind, int32_t record) {
    editor_seams().Get_Panel_Item = [kind, record](int16_t k) { return k == kind ? record : 0; };
  }
  // A click at the new-location wait that also notes the band it showed.
  void location_click(double x, double y) {
    answers.push_back([this, x, y] {
      location_band = wait_state().Band_Type;
      wait_state().Click_Point.X = x;
      wait_state().Click_Point.Y = y;
      wait_state().Click_State = 1;
    });
  }
  Anchor anchor(K k, int32_t r) {
    Anchor a;
    float F = 0, step = 0;
    double dx = 0, dy = 0;
    if (k == kNode) CalcTextNXY(r, CalcNodeSize(r), &F, &dx, &dy, &a.x, &a.y, &step);
    if (k == kCust) CalcTextCXY(r, &F, &dx, &dy, &a.x, &a.y, &step);
    if (k == kPipe) {
      double mx = 0, my = 0, ox = 0, oy = 0;
      float z = 0;
      int16_t e = 0;
      CalcTextPXY(r, 0, GetPolyMidVtx(r), &F, &e, &dx, &dy, &a.x, &a.y, &mx, &my, &z, &step, &ox, &oy);
    }
    a.h = step;
    return a;
  }
  void run(K k, int16_t keep = 0, double gx = 0, double gy = 0) {
    int16_t repeat = 0;
    if (k == kNode) CMD_Move_Node_Text(keep, repeat, gx, gy);
    if (k == kPipe) CMD_Move_Pipe_Text(keep, repeat, gx, gy);
    if (k == kCust) CMD_Move_Cust_Text(keep, repeat, gx, gy);
  }
  static double f(K k, int32_t r, int32_t node_code) {
    const int32_t off = node_code - 323;  // 323 x, 324 y, 325 rotation
    if (k == kNode) return nd(r, node_code);
    if (k == kPipe) return pd(r, 23 + off);
    return cd(r, 412 + off);
  }
  static void set_place(K k, int32_t r, double x, double y, double rotation) {
    if (k == kNode) set_nd(r, 323, x), set_nd(r, 324, y), set_nd(r, 325, rotation);
    if (k == kPipe) set_pd(r, 23, x), set_pd(r, 24, y), set_pd(r, 25, rotation);
    if (k == kCust) set_cd(r, 412, x), set_cd(r, 413, y), set_cd(r, 414, rotation);
  }
};

TEST_F(LabelMoveTest, MoveByBaseAndNewPointEachKindOneUndoStep) {
  struct Case {
    K kind;
    int32_t record;
    double stored_x, stored_y;
    const char* rotation;  // typed at the rotation prompt
    double want_rotation;
  } cases[] = {
      {kNode, 2, 0, 0, "45", 45 * kDegree}, {kNode, 3, 120, 130, "d", -1},
      {kPipe, 1, 0, 0, "30", 30 * kDegree}, {kPipe, 2, 150, 60, "A", -1},
      {kCust, 1, 0, 0, "Default", -1},      {kCust, 1, 230, 320, "12.5", 12.5 * kDegree},
  };
  int16_t steps = 0;
  for (const Case& c : cases) {
    set_place(c.kind, c.record, c.stored_x, c.stored_y, -1);
    const Anchor A = anchor(c.kind, c.record);
    ASSERT_GT(A.h, 0);
    const double bx = A.x + 3, by = A.y - 2, nx = A.x + 40, ny = A.y + 25;
    preselect(int16_t(c.kind), c.record);
    click(bx, by);
    location_click(nx, ny);
    type(c.rotation);
    run(c.kind);
    // N - B + G: G the anchor for nodes; for customers the anchor raised by
    // the text height, which the new place gives back; for pipes the stored
    // place, or the anchor less the height.
    double gx = A.x, gy = A.y;
    if (c.kind == kPipe) {
      const bool stored = c.stored_x != 0 || c.stored_y != 0;
      gx = stored ? c.stored_x : A.x;
      gy = stored ? c.stored_y : A.y - A.h;
    }
    const std::string what = std::to_string(int(c.kind)) + "/" + std::to_string(c.record);
    EXPECT_NEAR(f(c.kind, c.record, 323), nx - bx + gx, 1e-6) << what;
    EXPECT_NEAR(f(c.kind, c.record, 324), ny - by + gy, 1e-6) << what;
    EXPECT_NEAR(f(c.kind, c.record, 325), c.want_rotation, 1e-6) << what;
    EXPECT_EQ(location_band, 16) << what;
    EXPECT_EQ(undo_steps(), ++steps) << what;
    EXPECT_EQ(current_undo_step()->Entry_Count, 1) << what;
    EXPECT_EQ(pick_state().Panel_Item_Record, 0);
  }
  EXPECT_TRUE(messages().empty());
}

TEST_F(LabelMoveTest, AcceptingTheOfferedPointLeavesAStoredPlace) {
  // The base point is offered back as the new location; a customer label
  // stays where it is too (it does not jump to the customer's own point).
  for (K k : {kNode, kPipe, kCust}) {
    set_place(k, 1, 60, 70, 0.25);
    preselect(int16_t(k), 1);
    click(61, 71);
    location_click(61, 71);
    type(k == kPipe ? "A" : "D");
    run(k);
    EXPECT_NEAR(f(k, 1, 323), 60, 1e-6) << k;
    EXPECT_NEAR(f(k, 1, 324), 70, 1e-6) << k;
    EXPECT_EQ(f(k, 1, 325), -1) << k;
  }
  EXPECT_EQ(undo_steps(), 3);
}

TEST_F(LabelMoveTest, TheLetterAResetsAtEitherPrompt) {
  const auto& prompts = edit_state().Prompts;
  for (K k : {kNode, kPipe, kCust}) {
    for (int at = 0; at < 3; ++at) {
      set_place(k, 1, 60, 70, 0.5);
      preselect(int16_t(k), 1);
      const int16_t before = undo_steps();
      if (at == 0) {
        type("a");  // at the base point
      } else if (at == 1) {
        click(61, 71);
        type("A");  // at the new location
      } else {
        // Enter while "Automatic" is offered (no stored place).
        set_place(k, 1, 0, 0, 0.5);
        click(61, 71);
        right_click();
      }
      run(k);
      EXPECT_EQ(f(k, 1, 323), 0) << k << " " << at;
      EXPECT_EQ(f(k, 1, 324), 0) << k << " " << at;
      EXPECT_NEAR(f(k, 1, 325), 0.5, 1e-6) << "the rotation stays " << k << " " << at;
      EXPECT_EQ(undo_steps(), before + 1) << k << " " << at;
      EXPECT_EQ(current_undo_step()->Entry_Count, 1);
      EXPECT_EQ(prompts.back(), at == 0 ? std::string("Select Base Point On ") +
                                              (k == kNode   ? "Node"
                                               : k == kPipe ? "Pipe"
                                                            : "Customer") +
                                              " Text Or Type 'A' For Automatic"
                                        : "New Text Location Or Type 'A' For Automatic");
    }
  }
}

TEST_F(LabelMoveTest, ANewLocationAtTheOriginTakesTheDefaultRotationUnasked) {
  set_nd(1, 325, 0.75);
  preselect(kNode, 1);
  const Anchor A = anchor(kNode, 1);
  click(A.x, A.y);
  location_click(0, 0);  // no rotation answer follows
  run(kNode);
  EXPECT_EQ(nd(1, 325), -1);
  EXPECT_NEAR(nd(1, 323), 0, 1e-6);
  EXPECT_NEAR(nd(1, 324), 0, 1e-6);
  EXPECT_EQ(undo_steps(), 1);
}

TEST_F(LabelMoveTest, ADragKeepsTheRotationOfNodesAndCustomersAndTurnsPipes) {
  struct Case {
    K kind;
    int32_t record;
    double stored_rotation, want;
  } cases[] = {
      {kNode, 2, 0.6, 0.6}, {kNode, 2, -3, -1},          {kCust, 1, 1.2, 1.2},
      {kCust, 1, -1, -1},   {kPipe, 2, 0.6, 1.5707964f},
  };
  for (const Case& c : cases) {
    set_place(c.kind, c.record, 0, 0, c.stored_rotation);
    const Anchor A = anchor(c.kind, c.record);
    // The grip the drag hands over: the anchor, a customer's raised by the
    // text height.
    const double gx = A.x, gy = c.kind == kCust ? A.y + A.h : A.y;
    ASSERT_TRUE(gx != 0 && gy != 0);
    preselect(int16_t(c.kind), c.record);
    location_click(gx + 30, gy + 20);
    run(c.kind, 1, gx, gy);
    EXPECT_NEAR(f(c.kind, c.record, 325), c.want, 1e-6) << c.kind;
    // The grabbed point goes where the pointer lets go; a customer's and an
    // unplaced pipe's label hang one line below it.
    double wx = gx + 30, wy = gy + 20;
    if (c.kind != kNode) wy -= A.h;
    EXPECT_NEAR(f(c.kind, c.record, 323), wx, 1e-6) << c.kind;
    EXPECT_NEAR(f(c.kind, c.record, 324), wy, 1e-6) << c.kind;
  }
  EXPECT_EQ(undo_steps(), 5);
}

TEST_F(LabelMoveTest, RotationByAClickIsTheBearingFromTheLocationClick) {
  preselect(kNode, 2);
  click(101, 1);
  location_click(150, 50);
  click(160, 50);  // due east: a quarter turn
  run(kNode);
  EXPECT_NEAR(nd(2, 325), 1.57079632675, 1e-6);
  preselect(kNode, 2);
  click(101, 1);
  location_click(150, 50);
  click(150, 40);  // due south
  run(kNode);
  EXPECT_NEAR(nd(2, 325), 3.1415926535, 1e-6);
  preselect(kNode, 2);
  click(101, 1);
  location_click(150, 50);
  click(140, 50);  // due west: -90 degrees comes round to 270
  run(kNode);
  EXPECT_NEAR(nd(2, 325), 3 * 1.57079632675, 1e-6);
}

TEST_F(LabelMoveTest, TheRotationPromptOffersWhatIsStored) {
  const auto& p = edit_state().Prompts;
  set_nd(2, 325, 0.5);
  preselect(kNode, 2);
  click(101, 1);
  location_click(150, 50);
  answers.push_back([] {
    EXPECT_EQ(edit_state().Typed_Text, "28.648");  // 0.5 rad in degrees
    wait_state().Click_State = 2;
  });
  run(kNode);
  EXPECT_EQ(p.back(), "New Text Rotation Or Type 'D' For Default");
  EXPECT_NEAR(nd(2, 325), 28.648 * kDegree, 1e-6);
  preselect(kPipe, 1);
  click(50, 1);
  location_click(60, 40);
  answers.push_back([] {
    EXPECT_EQ(edit_state().Typed_Text, "90.000");
    wait_state().Click_State = 2;
  });
  run(kPipe);
  EXPECT_EQ(p.back(), "New Text Rotation Or Type 'A' For Aligned");
  EXPECT_NEAR(pd(1, 25), 1.57079632675, 1e-6);
}

TEST_F(LabelMoveTest, CancelsChangeNothing) {
  for (K k : {kNode, kPipe, kCust}) {
    for (int at = 0; at < 3; ++at) {
      set_place(k, 1, 60, 70, 0.5);
      preselect(int16_t(k), 1);
      if (at >= 1) click(61, 71);
      if (at >= 2) location_click(80, 90);
      cancel();
      run(k);
      EXPECT_EQ(f(k, 1, 323), 60) << k << " " << at;
      EXPECT_EQ(f(k, 1, 324), 70) << k << " " << at;
      EXPECT_NEAR(f(k, 1, 325), 0.5, 1e-6) << k << " " << at;
    }
  }
  EXPECT_EQ(undo_steps(), 0);
}

TEST_F(LabelMoveTest, ALabelLessItemWarnsAndOffersTheRunOfPicks) {
  set_nd(2, 326, 0);
  preselect(kNode, 2);
  end_picks();
  run(kNode);
  EXPECT_EQ(messages(), (std::vector<std::string>{"No Text Displayed For This Node - Try Again..."}));
  EXPECT_EQ(last_prompt(), "Select Node To Move Text For - Or Right Click To End...");
  EXPECT_EQ(undo_steps(), 0);
  // The run goes on to a node that has a label.
  set_pd(1, 26, 0);
  set_pd(2, 25, 0.3);
  preselect(kPipe, 1);
  click(100, 50);  // pipe 2
  click(101, 50);
  location_click(120, 60);
  type("A");
  run(kPipe);
  EXPECT_EQ(messages(), (std::vector<std::string>{"No Text Displayed For This Pipe - Try Again..."}));
  EXPECT_EQ(pd(2, 25), -1);
  EXPECT_EQ(undo_steps(), 1);
}

TEST_F(LabelMoveTest, LineCountsOfTheOutlineStopAtEachKindsLastSetting) {
  // Every label item setting filled, the one after the last counted too:
  // the outline holds 19 node lines, 19 pipe lines and 20 customer lines.
  struct Case {
    K kind;
    int16_t first, after_last;
    int32_t code;
    int lines;
  } cases[] = {{kNode, 69, 88, 301, 19}, {kPipe, 49, 68, 1, 19}, {kCust, 89, 108, 401, 20}};
  // (The customers' settings end at 108, the last one counted.)
  for (const Case& c : cases) {
    auto outline_height = [&] {
      preselect(int16_t(c.kind), 1);
      click(50, 1);
      double height = 0;
      answers.push_back([&height] {
        const auto& o = band_state().Band_Outline_Offsets;
        height = o[3] - o[1];  // corner 2 below corner 1, at angle 0
        nv::shell::settings_globals().Dialog_Result = -1;
      });
      run(c.kind);
      return height;
    };
    const double one = outline_height();
    ASSERT_GT(one, 0) << c.kind;
    for (int16_t s = c.first; s <= c.after_last; ++s) Set_View_Setting(s, c.code);
    EXPECT_NEAR(outline_height() / one, c.lines, 1e-9) << c.kind;
  }
}

TEST_F(LabelMoveTest, RunsOfMovesUntilARightClick) {
  preselect(kNode, 3);  // the run picks; the panel's item is not taken
  click(100, 0);        // node 2
  click(101, 1);
  location_click(150, 50);
  type("D");
  click(0, 100);  // node 4
  click(1, 101);
  location_click(30, 130);
  type("D");
  end_picks();
  CMD_Move_Node_Text_Multi();
  EXPECT_EQ(undo_steps(), 2);
  EXPECT_NE(nd(2, 323), 0);
  EXPECT_NE(nd(4, 323), 0);
  EXPECT_EQ(nd(3, 323), 0);
  EXPECT_EQ(last_prompt(), "Select Node To Move Text For - Or Right Click To End...");
  EXPECT_EQ(command_state().Multi_Pick_Loop, 0);
  click(50, 0);  // pipe 1
  click(51, 1);
  location_click(70, 30);
  type("A");
  cancel();
  CMD_Move_Pipe_Text_Multi();
  EXPECT_EQ(undo_steps(), 3);
  EXPECT_EQ(last_prompt(), "Select Pipe To Move Text For - Or Right-Click To End...");
}

TEST_F(LabelMoveTest, TheMethodTableAndTheGripDragRunTheCommands) {
  bind_annotation_methods(editor_seams().methods);
  preselect(kNode, 2);
  click(101, 1);
  location_click(150, 50);
  type("D");
  call_method("CMD_Move_Node_Text", {0, 0, 0, 0});
  EXPECT_EQ(undo_steps(), 1);
  // Dragging the customer's label by its grip: the label's raised anchor
  // goes where the pointer lets go.
  auto& o = nv::model::graphic_settings().Drawing_Options;
  o[67] = 100, o[68] = 1, o[69] = 1;
  const Anchor A = anchor(kCust, cust);
  Last_Hilit_Kind() = 400;
  Last_Hilit_Item() = cust;
  preselect(kCust, cust);  // the dragged item is the one the panel shows
  location_click(A.x + 50, A.y + A.h + 40);
  ASSERT_EQ(Start_Grip_Drag(0, A.x, A.y + A.h), 1);
  EXPECT_NEAR(cd(cust, 412), A.x + 50, 1e-6);
  EXPECT_NEAR(cd(cust, 413), A.y + 40, 1e-6);
  EXPECT_EQ(undo_steps(), 2);
}

}  // namespace
}  // namespace nv::editor::test
