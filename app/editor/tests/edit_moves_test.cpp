// Moving nodes and pipe ends (what the service-line adjustment is handed,
// the orphaned end node, the refused own end), swapping ends of two-point,
// arc and polyline pipes; service-line vertices added, moved and deleted;
// taps moved along a main and onto another; customers moved and
// reassigned with the mains' counts and node loads against hand sums.
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QStatusBar>
#include <cmath>

#include "base/main_window_hooks.h"
#include "editing/command_support.h"
#include "editing/edit_fields.h"
#include "editor/move_nodes.h"
#include "editor/service_edits.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/picking.h"
#include "editwin/store_counts.h"

namespace nv::editor::test {
namespace {

struct AdjustCall {
  std::vector<int32_t> pipes;
  int16_t answer;
  double old_x, old_y;
  int32_t old_node, new_node;
  int16_t move_loads;
  int32_t far_node;
};

class MoveTest : public EditTest {
 protected:
  std::vector<AdjustCall> adjusted;
  void SetUp() override {
    EditTest::SetUp();
    edit_seams().Adjust_Service_Lines = [this](const std::vector<int32_t>& p, int16_t a, double x, double y,
                                               int32_t o, int32_t n, int16_t m, int32_t f, int16_t, int16_t&,
                                               int16_t&) {
      adjusted.push_back({p, a, x, y, o, n, m, f});
    };
  }
  void live_all() {
    for (int32_t n = 1; n <= node_count(); ++n) set_nd(n, 332, 1);
    for (int32_t p = 1; p <= pipe_count(); ++p) set_pd(p, 32, 1), set_pd(p, 9, 10), set_pd(p, 94, 1);
  }
};

TEST_F(MoveTest, ANodeMovesWithAllItsPipes) {
  // Node 1 at the centre of seven pipes: the store lists six.
  make_model({{0, 0}, {10, 0}, {0, 10}, {-10, 0}, {0, -10}, {7, 7}, {-7, 7}, {7, -7}},
             {{1, 2}, {3, 1}, {1, 4}, {1, 5}, {6, 1}, {1, 7}, {1, 8}});
  live_all();
  start_undo();
  pick_state().Panel_Item_Kind = 2;
  pick_state().Panel_Item_Record = 1;
  const StoreSnapshot before = take_snapshot();
  cancel();
  int32_t node = 0;
  CMD_Move_Node(node);
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
  EXPECT_TRUE(adjusted.empty());
  pick_state().Panel_Item_Record = 1;
  click(3, 4);
  nv::platform::script_answers({NV_ID_YES});
  node = 0;
  CMD_Move_Node(node);
  EXPECT_EQ(nd(1, 321), 3);
  EXPECT_EQ(nd(1, 322), 4);
  ASSERT_EQ(adjusted.size(), 1u);
  EXPECT_EQ(adjusted[0].pipes, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(adjusted[0].answer, 6);
  EXPECT_EQ(adjusted[0].old_x, 0);
  EXPECT_EQ(adjusted[0].move_loads, 0);
  EXPECT_EQ(messages().back(), "Update Pipe Lengths...");
  EXPECT_EQ(wait_state().Ask_Z_On_Click, 0);
}

TEST_F(MoveTest, ANodeIsNotMovedOntoTheFarEndOfItsOwnPipe) {
  // Node 1 ends pipe 1 to node 2 (10,0); node 3 (20,0) ends only pipe 2.
  // Onto node 2 is refused with a beep and the location asked again, as a
  // pipe's end moved there is; typed onto it as well. A free place is
  // taken.
  make_model({{0, 0}, {10, 0}, {20, 0}}, {{1, 2}, {2, 3}});
  live_all();
  set_pictures(400, 400);
  set_view(0, -10, 210, 410, -190);
  start_undo();
  pick_state().Panel_Item_Kind = 2;
  pick_state().Panel_Item_Record = 1;
  nv::platform::desktop_record().beeps = 0;
  click(10, 0);
  type("10,0");
  click(5, 60);
  nv::platform::script_answers({NV_ID_NO});
  int32_t node = 0;
  CMD_Move_Node(node);
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(nv::platform::desktop_record().beeps, 2);
  EXPECT_EQ(nd(1, 321), 5);
  EXPECT_EQ(nd(1, 322), 60);
  ASSERT_EQ(adjusted.size(), 1u);
}

TEST_F(MoveTest, ANodeWithoutPipesIsNotMoved) {
  make_model({{0, 0}, {10, 0}, {50, 50}}, {{1, 2}});
  live_all();
  pick_state().Panel_Item_Kind = 2;
  pick_state().Panel_Item_Record = 3;
  const StoreSnapshot before = take_snapshot();
  int32_t node = 0;
  CMD_Move_Node(node);
  EXPECT_EQ(waits, 0);
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
}

TEST_F(MoveTest, APipeEndOntoANodeDeletesTheOrphanAndHandsOverItsPosition) {
  // Pipe 1 from 1 (0,0) to 2 (10,0); node 3 (20,5) free; pipe 2 from 3 to 4.
  make_model({{0, 0}, {10, 0}, {20, 5}, {30, 5}}, {{1, 2}, {3, 4}});
  live_all();
  start_undo();
  pick_state().Panel_Item_Kind = 3;
  pick_state().Panel_Item_Record = 1;
  click(9, 1);   // nearer the to end
  click(0, 0);   // onto its own from end: refused
  click(20, 5);  // node 3
  nv::platform::script_answers({NV_ID_NO});
  int32_t pipe = 0;
  int16_t end = 0;
  CMD_Move_Pipe_End(pipe, end);
  EXPECT_EQ(end, 2);
  EXPECT_EQ(pd(1, 82), 3);
  EXPECT_EQ(GetNdtChanged(2), -1);
  ASSERT_EQ(adjusted.size(), 1u);
  // The old chord runs from the fixed end to where the moved end was, and
  // the loads go with the end.
  EXPECT_EQ(adjusted[0].old_x, 10);
  EXPECT_EQ(adjusted[0].old_y, 0);
  EXPECT_EQ(adjusted[0].old_node, 2);
  EXPECT_EQ(adjusted[0].new_node, 3);
  EXPECT_EQ(adjusted[0].far_node, 1);
  EXPECT_EQ(adjusted[0].move_loads, 1);
  EXPECT_EQ(adjusted[0].answer, 7);
}

TEST_F(MoveTest, APipeEndOntoEmptyGroundMakesANode) {
  make_model({{0, 0}, {10, 0}, {20, 0}}, {{1, 2}, {2, 3}});
  live_all();
  start_undo();
  click(40, 40);
  nv::platform::script_answers({NV_ID_YES});
  int32_t pipe = 2;
  int16_t end = 2;
  wait_state().Click_Point = {19, 0, 0, 0};
  CMD_Move_Pipe_End(pipe, end);
  ASSERT_EQ(node_count(), 4);
  EXPECT_EQ(pd(2, 82), 4);
  EXPECT_EQ(nd(4, 321), 40);
  EXPECT_EQ(GetNdtChanged(3), -1);  // node 3 served this pipe alone
  EXPECT_GE(GetNdtChanged(2), 0);
}

TEST_F(MoveTest, SwappingEnds) {
  make_model({{0, 0}, {10, 0}}, {{1, 2}}, 2);
  live_all();
  set_pd(1, 12, 50), set_pd(1, 14, 2), set_pd(1, 22, 2);
  for (int32_t c = 1; c <= 2; ++c) set_cd(c, 433, 1), set_cd(c, 443, 1), set_cd(c, 403, c == 1 ? 1 : 3);
  pick_state().Panel_Item_Kind = 3;
  pick_state().Panel_Item_Record = 1;
  int16_t repaint = 0;
  CMD_Swap_Pipe_Ends(repaint);
  EXPECT_EQ(pd(1, 81), 2);
  EXPECT_EQ(pd(1, 82), 1);
  EXPECT_EQ(pd(1, 12), -50);
  EXPECT_EQ(pd(1, 14), -2);
  EXPECT_EQ(cd(1, 403), 2);
  EXPECT_EQ(cd(2, 403), 3);
  EXPECT_EQ(repaint, 0);
  // An arc changes sides.
  set_pd(1, 28, 1);
  pick_state().Panel_Item_Record = 1;
  CMD_Swap_Pipe_Ends(repaint);
  EXPECT_EQ(pd(1, 28), 2);
}

TEST_F(MoveTest, SwappingAPolylineReversesItsPointsWithTheirTypes) {
  make_model({{0, 0}, {40, 0}}, {{1, 2}});
  live_all();
  ReallocVtx(3);
  const double pts[3][3] = {{10, 1, 0}, {20, 2, 2}, {30, 3, 0}};  // x, y, type
  for (int32_t v = 1; v <= 3; ++v)
    set_vx(v, 801, pd(1, 1)), set_vx(v, 803, pts[v - 1][0]), set_vx(v, 804, pts[v - 1][1]),
        set_vx(v, 802, pts[v - 1][2]);
  set_vx(0, 807, 3);
  set_pd(1, 28, 4);
  UpdatePXY(1, 1, 3, 0);
  set_vx(1, 802, 2);  // a marker at the first point
  int16_t repaint = 0;
  pick_state().Panel_Item_Kind = 3;
  pick_state().Panel_Item_Record = 1;
  CMD_Swap_Pipe_Ends(repaint);
  EXPECT_EQ(vx(1, 803), 30);
  EXPECT_EQ(vx(3, 803), 10);
  EXPECT_EQ(vx(3, 802), 2);  // the marker went with its point
  EXPECT_EQ(vx(1, 802), 0);
  pick_state().Panel_Item_Record = 1;
  CMD_Swap_Pipe_Ends(repaint);
  EXPECT_EQ(vx(1, 803), 10);
  EXPECT_EQ(vx(1, 802), 2);
}

class ServiceTest : public EditTest {
 protected:
  // Main 1 from (0,0) to (100,0), main 2 from (0,50) to (100,50).
  // Customer 1 at (30,20) tapped at (30,0) on main 1, 2 x 10, half each.
  void SetUp() override {
    EditTest::SetUp();
    make_model({{0, 0}, {100, 0}, {0, 50}, {100, 50}}, {{1, 2}, {3, 4}}, 3);
    for (int32_t n = 1; n <= 4; ++n) set_nd(n, 332, 1);
    for (int32_t p = 1; p <= 2; ++p) set_pd(p, 32, 1), set_pd(p, 9, 100), set_pd(p, 94, 1);
    for (int32_t c = 1; c <= 3; ++c) {
      set_cd(c, 406, 10.0 * c + 20), set_cd(c, 407, 20), set_cd(c, 416, 10.0 * c + 20), set_cd(c, 417, 0);
      set_cd(c, 433, 1), set_cd(c, 421, 2), set_cd(c, 404, 10), set_cd(c, 426, 1), set_cd(c, 427, 1);
      set_cd(c, 403, 3), set_cd(c, 443, 1), set_cd(c, 444, 1);
    }
    set_pd(1, 22, 3);
    set_nd(1, 310, 30), set_nd(2, 310, 30);
    ResetPipeFacSettings(1, 3, 1, "PSIG", 0);  // every pipe's facility active
    start_undo();
  }
  void panel_cust(int32_t c) {
    pick_state().Panel_Item_Kind = 4;
    pick_state().Panel_Item_Record = c;
  }
  // Customer 1 moved to (x, y), the tap question answered.
  void move_first_cust(double x, double y, int32_t answer) {
    panel_cust(1);
    click(x, y);
    nv::platform::script_answers({answer});
    int32_t cust = 0;
    CMD_Move_Cust(cust);
  }
};

TEST_F(ServiceTest, AFirstVertexMakesAPolylineAndDeletingItMakesItStraight) {
  const int32_t n0 = int32_t(vx(0, 807));
  panel_cust(1);
  click(0, 5);   // X of 0: refused
  click(30, 0);  // the tap: refused
  click(40, 10);
  // The status bar says what was done.
  QMainWindow main;
  nv::shell::main_window_hooks().Main_Window = [&main] { return static_cast<QWidget*>(&main); };
  set_cd_text(1, 422, "SVC-1");
  int16_t style = 0;
  CMD_Add_Service_Vtx(style);
  EXPECT_EQ(main.statusBar()->currentMessage().toStdString(), "Service Line Vertex Added - SVC-1");
  nv::shell::reset_main_window_hooks();
  EXPECT_EQ(messages(), (std::vector<std::string>{"Bad Vertex Location - Try Again...",
                                                  "Bad Vertex Location - Try Again..."}));
  EXPECT_EQ(vx(0, 807), n0 + 1);
  EXPECT_EQ(cd(1, 418), 4);
  EXPECT_EQ(cd(1, 451), n0 + 1);
  EXPECT_EQ(cd(1, 452), n0 + 1);
  EXPECT_EQ(vx(n0 + 1, 801), cd(1, 401));
  EXPECT_EQ(vx(n0 + 1, 802), 1);
  panel_cust(1);
  click(40, 10);
  CMD_Del_Service_Vtx();
  EXPECT_EQ(cd(1, 418), 0);
  EXPECT_EQ(cd(1, 451), 0);
  EXPECT_EQ(cd(1, 452), 0);
  EXPECT_EQ(vx(n0 + 1, 801), 0);
}

TEST_F(ServiceTest, TheBranchTapVertexTakesTheBranchsTap) {
  // Customer 1 a trunk with vertices at (30,10) (branch tap) and (30,15);
  // customer 2 its branch, tapped on the first.
  ReallocVtx(2);
  set_vx(1, 801, cd(1, 401)), set_vx(1, 802, 7), set_vx(1, 803, 30), set_vx(1, 804, 10);
  set_vx(2, 801, cd(1, 401)), set_vx(2, 802, 1), set_vx(2, 803, 30), set_vx(2, 804, 15);
  set_vx(0, 807, 2);
  set_cd(1, 418, 4);
  UpdateCXY(1, 1, 2, 0, 0);
  set_cd(1, 419, 1), set_cd(1, 420, cd(2, 401));
  set_cd(2, 419, 2), set_cd(2, 420, cd(1, 401));
  set_cd(2, 416, 30.5), set_cd(2, 417, 10.5);  // within a unit of both vertices' old places
  click(35, 12);
  int32_t cust = 1, vertex = 2;
  CMD_Move_Service_Vtx(cust, vertex);
  EXPECT_EQ(vx(2, 803), 35);
  EXPECT_EQ(cd(2, 416), 30.5);  // an ordinary vertex leaves the branch
  click(33, 9);
  vertex = 1;
  CMD_Move_Service_Vtx(cust, vertex);
  EXPECT_EQ(cd(2, 416), 33);
  EXPECT_EQ(cd(2, 417), 9);
  // The branch tap cannot be deleted.
  panel_cust(1);
  click(33, 9);
  click(35, 12);
  CMD_Del_Service_Vtx();
  EXPECT_EQ(messages().front(), "The Selected Vertex Is A Branch Tap - It Cannot Be Deleted...");
  EXPECT_EQ(cd(1, 452) - cd(1, 451), 0);
}

// Deleting a marker vertex goes through the marker routine first. Its
// stand-in here does what the routine does with a service line's unset: a
// governor (5) or branch-tap (7) marker is refused and the routine asks for
// another vertex, handing back the one it then unsets, or 0 when the user
// gives up; an attribute marker (3) becomes an ordinary vertex (1).
TEST_F(ServiceTest, AVertexTheMarkerRoutineRefusesStays) {
  struct Case {
    const char* name;
    int16_t type;     // of the vertex picked for deletion, at (30, 5)
    int32_t instead;  // what the routine hands back after a refusal
    // Y and type of the run's vertices afterwards.
    std::vector<std::pair<double, int16_t>> kept;
  };
  const Case cases[] = {
      {"attribute marker unset and deleted", 3, 0, {{15, 3}}},
      {"governor refused, user gives up", 5, 0, {{5, 5}, {15, 3}}},
      {"branch tap refused, user gives up", 7, 0, {{5, 7}, {15, 3}}},
      {"governor refused, the other marker taken", 5, 2, {{5, 5}}},
  };
  for (const Case& c : cases) {
    SetUp();
    ReallocVtx(2);
    set_vx(1, 801, cd(1, 401)), set_vx(1, 802, c.type), set_vx(1, 803, 30), set_vx(1, 804, 5);
    set_vx(2, 801, cd(1, 401)), set_vx(2, 802, 3), set_vx(2, 803, 30), set_vx(2, 804, 15);
    set_vx(0, 807, 2);
    set_cd(1, 418, 4);
    UpdateCXY(1, 1, 2, 0, 0);
    std::vector<int32_t> asked;
    edit_seams().Set_Att_Marker = [&](int16_t set, int16_t kind, int32_t& item, int32_t& v, int16_t type,
                                      int16_t& step) {
      asked.push_back(v);
      if (set == 0 && kind == 0 && (type == 5 || type == 7)) v = c.instead;
      if (item == 0 || v == 0) return;
      Undo_Save_Vtx(v, step, 0);
      set_vx(v, 802, 1);
    };
    const StoreSnapshot before = take_snapshot();
    panel_cust(1);
    click(30, 5);
    CMD_Del_Service_Vtx();
    EXPECT_EQ(asked, (std::vector<int32_t>{1})) << c.name;
    std::vector<std::pair<double, int16_t>> run;
    for (int32_t v = int32_t(cd(1, 451)); v > 0 && v <= cd(1, 452); ++v)
      run.push_back({vx(v, 804), int16_t(vx(v, 802))});
    EXPECT_EQ(run, c.kept) << c.name;
    if (c.kept.size() == 2) {
      EXPECT_SNAPSHOT_EQ(before, take_snapshot());
    }
  }
}

TEST_F(ServiceTest, ATapSlidesAlongItsMainOrMovesToAnother) {
  panel_cust(1);
  click(60, 30);
  int32_t cust = 0;
  int16_t change = 0;
  CMD_Move_Tap(cust, change);
  EXPECT_NEAR(cd(1, 416), 60, 1e-4);
  EXPECT_NEAR(cd(1, 417), 0, 1e-4);
  EXPECT_EQ(cd(1, 433), 1);
  // Dropped on main 2: 20 leaves nodes 1 and 2 (10 each) for 3 and 4.
  edit_seams().Find_Pipe_At_XY = [](double, double y) { return int32_t(y > 25 ? 2 : 1); };
  click(70, 45);
  cust = 1, change = 1;
  CMD_Move_Tap(cust, change);
  EXPECT_EQ(cd(1, 433), 2);
  EXPECT_NEAR(cd(1, 416), 70, 1e-4);
  EXPECT_NEAR(cd(1, 417), 50, 1e-4);
  EXPECT_DOUBLE_EQ(nd(1, 310), 20);
  EXPECT_DOUBLE_EQ(nd(2, 310), 20);
  EXPECT_DOUBLE_EQ(nd(3, 310), 10);
  EXPECT_DOUBLE_EQ(nd(4, 310), 10);
  EXPECT_EQ(pd(1, 22), 2);
  EXPECT_EQ(pd(2, 22), 1);
}

TEST_F(ServiceTest, ReassignedCustomersAreCountedOnce) {
  // Customer 3 is already on main 2; customers 1 and 2 come from main 1.
  set_cd(3, 433, 2);
  set_pd(1, 22, 2), set_pd(2, 22, 5);
  set_nd(1, 310, 20), set_nd(2, 310, 20), set_nd(3, 310, 10), set_nd(4, 310, 10);
  edit_seams().Find_Pipe_At_XY = [](double, double) { return int32_t(2); };
  pick_state().Selection_Set = {3, 1, 2, 3};
  click(50, 50);
  int32_t report = 1;
  Reassign_Selected_Cust(report);
  EXPECT_EQ(pd(2, 22), 7);
  EXPECT_EQ(pd(1, 22), 0);
  EXPECT_DOUBLE_EQ(nd(1, 310), 0);
  EXPECT_DOUBLE_EQ(nd(3, 310), 30);
  EXPECT_DOUBLE_EQ(nd(4, 310), 30);
  for (int32_t c = 1; c <= 3; ++c) {
    EXPECT_EQ(cd(c, 433), 2);
    EXPECT_NEAR(cd(c, 417), 50, 1e-4);
    EXPECT_NEAR(cd(c, 416), cd(c, 406), 1e-4);
  }
  EXPECT_EQ(messages().back(), "3 Customers Reassigned...");
}

TEST_F(ServiceTest, ACustomerWithoutAMainMovedWithItsTapGetsOne) {
  // Customer 1 off every main: none named, or one that is not there (a
  // record past the links, one below 1, a deleted pipe, as a file edited by
  // hand holds), moved with its tap to (80,40). Near main 2 it is tapped on
  // main 2 and served from it; with no pipe left to tap, a main that is
  // not there is not kept.
  struct Case {
    const char* name;
    int32_t main;
    bool pipes_live;
  };
  const Case cases[] = {{"none", 0, true},    {"past the links", 99, true}, {"below 1", -3, true},
                        {"deleted", 3, true}, {"nothing to tap", 99, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    if (c.main == 3) {
      // A third pipe, deleted, over main 2.
      ReallocPdt(3);
      ReallocPXY(3);
      const int32_t p = GetNextPdtCnt();
      InitPXY(p);
      set_pd(p, 1, GetNextPid()), set_pd(p, 81, 3), set_pd(p, 82, 4), set_pd(p, 32, -1);
    }
    if (!c.pipes_live) set_pd(1, 32, -1), set_pd(2, 32, -1);
    set_cd(1, 433, c.main), set_cd(1, 416, 0), set_cd(1, 417, 0);
    set_pd(1, 22, 2);
    set_nd(1, 310, 20), set_nd(2, 310, 20);
    move_first_cust(80, 40, NV_ID_YES);
    EXPECT_EQ(cd(1, 406), 80);
    if (!c.pipes_live) {
      EXPECT_EQ(cd(1, 433), 0);
      EXPECT_EQ(cd(1, 416), 0);
      EXPECT_EQ(cd(1, 417), 0);
      EXPECT_EQ(messages().back(),
                "Cannot Move Tap Location - Use 'Reassign Customer Supply Main' To Create A New Location...");
      continue;
    }
    EXPECT_EQ(cd(1, 433), 2);
    EXPECT_NEAR(cd(1, 416), 80, 1e-4);
    EXPECT_NEAR(cd(1, 417), 50, 1e-4);
    EXPECT_EQ(pd(2, 22), 1);
    EXPECT_DOUBLE_EQ(nd(3, 310), 10);
    EXPECT_DOUBLE_EQ(nd(4, 310), 10);
  }
}

TEST_F(ServiceTest, AbortsLeaveTheModel) {
  const StoreSnapshot before = take_snapshot();
  panel_cust(1);
  cancel();
  int32_t cust = 0;
  CMD_Move_Cust(cust);
  panel_cust(1);
  cancel();
  int16_t style = 0;
  CMD_Add_Service_Vtx(style);
  panel_cust(1);
  cancel();
  int16_t change = 0;
  CMD_Move_Tap(cust = 0, change);
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
}

TEST_F(ServiceTest, AMovedCustomerKeepsItsTapOnNoAndAPolylineIsNeverAsked) {
  move_first_cust(35, 40, NV_ID_NO);
  EXPECT_EQ(cd(1, 406), 35);
  EXPECT_EQ(cd(1, 407), 40);
  EXPECT_EQ(cd(1, 416), 30);
  EXPECT_EQ(messages(), (std::vector<std::string>{"Move Tap Location..."}));
  // Yes slides the tap along the same main.
  move_first_cust(45, 40, NV_ID_YES);
  EXPECT_NEAR(cd(1, 416), 45, 1e-4);
  EXPECT_EQ(cd(1, 433), 1);
  messages();
  // A polyline service line keeps its tap and vertices, without a question.
  set_cd(2, 418, 4);
  panel_cust(2);
  click(70, 40);
  int32_t cust = 0;
  CMD_Move_Cust(cust);
  EXPECT_EQ(cd(2, 406), 70);
  EXPECT_EQ(cd(2, 416), 40);
  EXPECT_TRUE(messages().empty());
}
}  // namespace
}  // namespace nv::editor::test
