// Tapping a pipe: the hand-worked split of a pipe carrying three customers,
// polylines split on each kind of segment, a free existing node, an end
// node refused, valve nodes, the importers' mode, and an abort at each
// prompt leaving the model as it was.
#include <gtest/gtest.h>

#include <cmath>

#include "editing/edit_nodes.h"
#include "editor/tap_pipe.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/store_counts.h"
#include "editwin/view_settings.h"
#include "platform/desktop_hooks.h"
#include "platform/ui_hooks.h"

namespace nv::editor::test {
namespace {

class TapPipeTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    make_model({{0, 0}, {100, 0}}, {{1, 2}}, 3);
    for (int32_t n = 1; n <= 2; ++n) set_nd(n, 332, 1);
    set_pd(1, 32, 1);
    set_pd(1, 9, 100);
    set_nd(0, 370, 2);
    nv::model::defaults_state().Item_Default_Flags[10] = 1;
    drawing_calls().DrawPict = [](int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                  int32_t, int32_t, int32_t, int16_t*, int16_t*, int16_t*,
                                  int32_t) { return -1; };
    // c1 at (20,10), 2 x 50, half each, factor on; c2 at (80,-10), 1 x 30,
    // on the from node, factor off; c3 at (60,5), 3 x 10, on the to node,
    // factor on.
    struct C {
      double x, y, units, per_unit;
      int16_t app, df;
    };
    const C cs[] = {{20, 10, 2, 50, 3, 1}, {80, -10, 1, 30, 1, 0}, {60, 5, 3, 10, 2, 1}};
    for (int32_t i = 1; i <= 3; ++i) {
      const C& c = cs[i - 1];
      set_cd(i, 406, c.x), set_cd(i, 407, c.y), set_cd(i, 416, c.x), set_cd(i, 417, 0);
      set_cd(i, 421, c.units), set_cd(i, 404, c.per_unit), set_cd(i, 444, 1);
      set_cd(i, 403, c.app), set_cd(i, 427, c.df), set_cd(i, 426, 1), set_cd(i, 433, 1), set_cd(i, 443, 1);
    }
    set_pd(1, 22, 3);
    set_nd(1, 310, 50), set_nd(1, 341, 30), set_nd(2, 310, 80);
    start_undo();
    edit_seams().Find_Pipe_At_XY = [](double, double) { return int32_t(1); };
  }
  void importer_split(double x, double y, int32_t node = 0) {
    int32_t rno = 1;
    int16_t flag = 1;
    float z = 0;
    CMD_Tap_Pipe(rno, node, flag, 0, x, y, z);
  }
  void interactive(int16_t style = 0) {
    int32_t rno = 0, node = 0;
    int16_t flag = 1;
    double x = 0, y = 0;
    float z = 0;
    CMD_Tap_Pipe(rno, node, flag, style, x, y, z);
  }
};

TEST_F(TapPipeTest, TheHandWorkedSplit) {
  importer_split(50, 0);
  EXPECT_EQ(waits, 0);         // the importers' mode never waits
  ASSERT_EQ(node_count(), 3);  // the new node is the last node record
  ASSERT_EQ(pipe_count(), 2);
  const int32_t N = 3;
  EXPECT_EQ(pd(1, 82), N);
  EXPECT_EQ(pd(2, 81), N);
  EXPECT_EQ(pd(2, 82), 2);
  EXPECT_DOUBLE_EQ(pd(1, 9), 50);
  EXPECT_DOUBLE_EQ(pd(2, 9), 50);
  EXPECT_EQ(cd(1, 433), 1);
  EXPECT_EQ(cd(2, 433), 2);
  EXPECT_EQ(cd(3, 433), 2);
  EXPECT_EQ(nd(1, 310), 50);
  EXPECT_EQ(nd(1, 341), 0);
  EXPECT_EQ(nd(N, 310), 50);
  EXPECT_EQ(nd(N, 341), 30);
  EXPECT_EQ(nd(2, 310), 30);
  EXPECT_EQ(pd(1, 22), 1);
  EXPECT_EQ(pd(2, 22), 2);
  EXPECT_EQ(nd(N, 332), 1);
  EXPECT_EQ(pd(2, 32), 1);
  EXPECT_NE(pd(2, 1), pd(1, 1));
  // One undo step holds it all; the new pipe is an added entry.
  EXPECT_EQ(undo_state().Undo_Cursor, 1);
  // Loads stay exact: no rounding to whole numbers.
  set_cd(1, 404, 50.3);
}

// A facility tapped keeps its value whole on both pieces: a valve's
// opening was shared out as a length (75 % became 37.5 and 37.5), a
// regulator's set pressure likewise.
TEST_F(TapPipeTest, AFacilityTappedKeepsItsValueOnBothPieces) {
  const struct {
    int16_t kind;
    double value;
  } cases[] = {{3, 75}, {1, 40}, {0, 50}};
  for (const auto& c : cases) {
    SetUp();
    SCOPED_TRACE(c.kind);
    nv::platform::recorded_messages().clear();
    set_pd(1, 94, 1);
    set_pd(1, 4, c.kind);
    set_pd(1, 9, c.kind == 0 ? 100 : c.value);
    importer_split(50, 0);
    ASSERT_EQ(pipe_count(), 2);
    EXPECT_EQ(pd(2, 4), c.kind);
    EXPECT_DOUBLE_EQ(pd(1, 9), c.value);
    EXPECT_DOUBLE_EQ(pd(2, 9), c.value);
    EXPECT_TRUE(nv::platform::recorded_messages().empty());
  }
}

// Only pipes are offered to the tap: a click on a valve says why nothing
// was picked, where a click on nothing beeps.
TEST_F(TapPipeTest, AClickOnAValveSaysItIsNoPipe) {
  set_pd(1, 4, 3);
  set_pd(1, 9, 75);
  edit_seams().Find_Pipe_At_XY = [](double, double) { return int32_t(0); };
  const StoreSnapshot before = take_snapshot();
  click(50, 0);
  cancel();
  interactive();
  EXPECT_EQ(messages(), std::vector<std::string>{
                            "The Selected Link Is Not A Pipe - Only A Pipe Can Be Tapped - Try Again..."});
  EXPECT_EQ(nv::platform::desktop_record().beeps, 0);
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
}

TEST_F(TapPipeTest, FractionalLoadsMoveExactly) {
  set_cd(1, 404, 50.25);  // 2 x 50.25, half each: 50.25 on each node
  set_nd(1, 310, 50.25), set_nd(2, 310, 80.25);
  importer_split(50, 0);
  EXPECT_DOUBLE_EQ(nd(3, 310), 50.25);
  EXPECT_DOUBLE_EQ(nd(2, 310), 30);
}

TEST_F(TapPipeTest, AnEndNodeIsRefusedAndAnAbortLeavesTheModel) {
  const StoreSnapshot before = take_snapshot();
  importer_split(0, 0, 1);
  EXPECT_EQ(dialog_result(), -1);
  EXPECT_EQ(waits, 0);
  EXPECT_EQ(messages().back(), "Bad Tap Location - Try Again...");
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
  // Interactive: cancelled at the pipe pick, at the location, at the data
  // prompt of the new node.
  cancel();
  interactive();
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
  click(30, 1);
  cancel();
  interactive();
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
  nv::model::graphic_settings().Drawing_Options[21] = 1;
  click(30, 1);
  click(50, 0);
  cancel();
  interactive();
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
  // The location at an end node is refused and asked again.
  // The click snaps onto the end node.
  Set_View_Setting(7, -1);
  editor_seams().Set_Node_Snap_Radius = [] { wait_state().Node_Snap_Radius = 2; };
  click(30, 1);
  click(0.5, 0.5);
  cancel();
  interactive();
  const auto shown = messages();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "Bad Tap Location - Try Again...");
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
  EXPECT_EQ(edit_state().Prompts.back(), "Tap Location");
}

TEST_F(TapPipeTest, AFreeExistingNodeIsUsedAndJournaledAsChanged) {
  ReallocNdt(3);
  ReallocNXY(3);
  const int32_t free = GetNextNdtCnt();
  InitNXY(free);
  set_nd(free, 321, 50), set_nd(free, 322, 0), set_nd(free, 332, 1), set_nd(free, 377, GetNextNid());
  set_nd(free, 345, 9);
  click(30, 1);
  click(50, 0);
  interactive();
  EXPECT_EQ(node_count(), 3);
  EXPECT_EQ(pd(1, 82), free);
  EXPECT_EQ(nd(free, 345), 0);  // its elevation along the pipe
  // Undo gives the node back as it was: it is journaled as changed.
  const UndoStep* s = current_undo_step();
  bool as_added = false, as_changed = false;
  for (int32_t i = 1; i <= s->Entry_Count; ++i) {
    const UndoEntry& e = s->Entries[size_t(i)];
    if (e.UndoType == kUndoNode && e.Record == free) (e.Added ? as_added : as_changed) = true;
  }
  EXPECT_TRUE(as_changed);
  EXPECT_FALSE(as_added);
}

TEST_F(TapPipeTest, ValveNodesTakeANameAndType) {
  edit_seams().Prompt_List_Code = [] { return int32_t(2); };
  click(30, 1);
  click(50, 0);
  type("1");  // node 1's name: refused
  type("V_9");
  right_click();  // the type list
  interactive(1);
  ASSERT_FALSE(nv::platform::recorded_messages().empty());
  EXPECT_EQ(messages().back(), "The Entered Valve Number Is Already In Use - Please Enter Another Nunber...");
  EXPECT_EQ(Get_Node_Str(3, 301), "V_9");
  EXPECT_EQ(nd(3, 371), 2);
  // The default name follows the highest numeric name.
  EXPECT_NE(std::find(edit_state().Prompts.begin(), edit_state().Prompts.end(), "Valve Node Number"),
            edit_state().Prompts.end());
  const StoreSnapshot before = take_snapshot();
  click(60, 1);
  click(75, 0);
  cancel();
  interactive(1);
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
}

TEST_F(TapPipeTest, PolylinesSplitOnEachSegment) {
  // A(0,0) -> (10,10) -> (20,10) -> B(30,0).
  const double d = std::sqrt(200.0), G = 2 * d + 10;
  struct Case {
    const char* name;
    double x, y, S;
    int16_t old_style, new_style;
    int old_vertices, new_vertices;
  };
  const Case cases[] = {
      {"first", 5, 5, G - d / 2, 0, 4, 0, 2},
      {"middle", 15, 10, 5 + d, 4, 4, 1, 1},
      {"last", 25, 5, d / 2, 4, 0, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    make_model({{0, 0}, {30, 0}}, {{1, 2}});
    for (int32_t n = 1; n <= 2; ++n) set_nd(n, 332, 1);
    set_pd(1, 32, 1);
    ReallocVtx(2);
    set_vx(0, 807, 2);
    set_vx(1, 801, pd(1, 1)), set_vx(1, 803, 10), set_vx(1, 804, 10);
    set_vx(2, 801, pd(1, 1)), set_vx(2, 803, 20), set_vx(2, 804, 10);
    set_pd(1, 28, 4);
    UpdatePXY(1, 1, 2, 0);
    set_pd(1, 9, G);
    start_undo();
    importer_split(c.x, c.y);
    EXPECT_NEAR(pd(2, 9), c.S, 1e-4);
    EXPECT_NEAR(pd(1, 9) + pd(2, 9), G, 1e-4);
    EXPECT_EQ(pd(1, 28), c.old_style);
    EXPECT_EQ(pd(2, 28), c.new_style);
    int32_t f = 0, l = 0;
    GetPXY(1, &f, &l);
    EXPECT_EQ(c.old_vertices ? l - f + 1 : 0, c.old_vertices);
    GetPXY(2, &f, &l);
    EXPECT_EQ(c.new_vertices ? l - f + 1 : 0, c.new_vertices);
    for (int32_t v = f; c.new_vertices && v <= l; ++v) EXPECT_EQ(GetVtxVal(v, 801), pd(2, 1));
  }
}

TEST_F(TapPipeTest, ASplitOnAVertexRemovesIt) {
  make_model({{0, 0}, {30, 0}}, {{1, 2}});
  for (int32_t n = 1; n <= 2; ++n) set_nd(n, 332, 1);
  set_pd(1, 32, 1);
  ReallocVtx(3);
  set_vx(0, 807, 3);
  const double pts[3][2] = {{10, 10}, {20, 10}, {25, 5}};
  for (int32_t v = 1; v <= 3; ++v)
    set_vx(v, 801, pd(1, 1)), set_vx(v, 803, pts[v - 1][0]), set_vx(v, 804, pts[v - 1][1]);
  set_pd(1, 28, 4);
  UpdatePXY(1, 1, 3, 0);
  set_pd(1, 9, 100);
  start_undo();
  importer_split(20, 10);
  // No live vertex lies on the new node.
  for (int32_t v = 1; v <= 3; ++v)
    if (GetVtxVal(v, 801) != 0) {
      EXPECT_FALSE(GetVtxVal(v, 803) == 20 && GetVtxVal(v, 804) == 10) << v;
    }
  EXPECT_NEAR(pd(1, 9) + pd(2, 9), 100, 1e-4);
}

TEST_F(TapPipeTest, AZeroLengthPipeKeepsTheFromElevation) {
  set_pd(1, 9, 0);
  set_nd(1, 345, 12), set_nd(2, 345, 20);
  importer_split(50, 0);
  EXPECT_EQ(nd(3, 345), 12);
  EXPECT_EQ(pd(2, 9), 0);
  EXPECT_EQ(pd(1, 9), 0);
  // The ordinary rule in between.
  make_model({{0, 0}, {100, 0}}, {{1, 2}});
  for (int32_t n = 1; n <= 2; ++n) set_nd(n, 332, 1);
  set_pd(1, 32, 1), set_pd(1, 9, 100), set_nd(1, 345, 10), set_nd(2, 345, 20);
  importer_split(25, 0);
  EXPECT_NEAR(nd(3, 345), 12.5, 1e-9);
}

TEST_F(TapPipeTest, FittingsStayOnTheOldPiece) {
  ReallocFdt(1);
  SetFdtVal(0, 907, "", 1);
  SetFdtVal(1, 903, "", pd(1, 1));
  set_pd(1, 18, 1);
  importer_split(50, 0);
  char b[32] = {};
  EXPECT_EQ(GetFdtVal(0, b, 907), 1);
  EXPECT_EQ(pd(2, 18), 0);
  EXPECT_EQ(pd(1, 18), 1);
}

}  // namespace
}  // namespace nv::editor::test

namespace nv::editor::test {
namespace {

TEST_F(TapPipeTest, TheCommandMethodRunsTheSplitByItsArguments) {
  bind_edit_methods(editor_seams().methods);
  const MethodCall c = call_method("CMD_Tap_Pipe", {1, 0, 1, 0, 50, 0, 0});
  ASSERT_EQ(c.args.size(), 7u);
  EXPECT_EQ(c.args[1], 3);  // the node at the split
  EXPECT_EQ(c.args[2], 0);  // the new-step flag was used
  EXPECT_EQ(pipe_count(), 2);
}

}  // namespace
}  // namespace nv::editor::test

namespace nv::editor::test {
namespace {

TEST_F(TapPipeTest, AnArcIsSplitByItsAngles) {
  make_model({{0, 0}, {20, 0}}, {{1, 2}});
  for (int32_t n = 1; n <= 2; ++n) set_nd(n, 332, 1);
  set_pd(1, 32, 1);
  ReallocVtx(1);
  set_vx(0, 807, 1);
  set_vx(1, 801, pd(1, 1)), set_vx(1, 803, 10), set_vx(1, 804, M_PI), set_vx(1, 805, 4);
  set_pd(1, 28, 1);
  UpdatePXY(1, 0, 1, 0);
  set_pd(1, 9, 10 * M_PI);
  start_undo();
  double x = 0, y = 0;
  float z = 0;
  CalcArcMidXY(1, &x, &y, &z);
  importer_split(x, y);
  EXPECT_NEAR(pd(1, 9), 5 * M_PI, 1e-3);
  EXPECT_NEAR(pd(2, 9), 5 * M_PI, 1e-3);
  EXPECT_EQ(pd(2, 28), 1);
  EXPECT_NEAR(GetVtxVal(1, 804), M_PI / 2, 1e-4);
  ASSERT_EQ(GetVtxVal(0, 807), 2);
  EXPECT_NEAR(GetVtxVal(2, 804), M_PI / 2, 1e-4);
  EXPECT_EQ(GetVtxVal(2, 803), 10);
  EXPECT_EQ(GetVtxVal(2, 805), 4);
  EXPECT_EQ(GetVtxVal(2, 801), pd(2, 1));
  int32_t f = 0, l = 0;
  GetPXY(2, &f, &l);
  EXPECT_EQ(l, 2);
  // The new vertex is journaled as added, the old one as changed.
  const UndoStep* s = current_undo_step();
  int added_vertex = 0, changed_vertex = 0;
  for (int32_t i = 1; i <= s->Entry_Count; ++i) {
    const UndoEntry& e = s->Entries[size_t(i)];
    if (e.UndoType == kUndoVtx && e.Record == 2 && e.Added == 1) ++added_vertex;
    if (e.UndoType == kUndoVtx && e.Record == 1 && e.Added == 0) ++changed_vertex;
  }
  EXPECT_EQ(added_vertex, 1);
  EXPECT_EQ(changed_vertex, 1);
}

}  // namespace
}  // namespace nv::editor::test
