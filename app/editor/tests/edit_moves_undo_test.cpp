// One undo gives back every record of a moving, joining, deleting or
// repairing command field by field, and redo gives back its result; the
// service lines follow a moved node and a moved pipe end, with the loads
// on the nodes against hand sums.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "base/chooser_lists.h"
#include "base/shell_helpers.h"
#include "editing/edit_fields.h"
#include "editing/undo_restore.h"
#include "editor/SetFuzzy.h"
#include "editor/delete_items.h"
#include "editor/join_pipes.h"
#include "editor/move_nodes.h"
#include "editor/pipe_repairs.h"
#include "editor/service_edits.h"
#include "editor/tests/edit_test_support.h"
#include "editor/valve_nodes.h"
#include "editwin/picking.h"
#include "editwin/store_counts.h"
#include "model/tests/model_test_support.h"

namespace nv::editor::test {
namespace {

// Nodes 1 (0,0), 2 (100,0), 3 (200,0), 4 (200,100) free; pipe 1 from 1 to
// 2 a polyline through (30,20) and (60,20), pipe 2 from 2 to 3; customers
// 1 and 2 on pipe 1, customer 3 on pipe 2, each with its load on the nodes.
class MovesUndoTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    make_model({{0, 0}, {100, 0}, {200, 0}, {200, 100}}, {{1, 2}, {2, 3}}, 3);
    for (int32_t n = 1; n <= 4; ++n) set_nd(n, 332, 1);
    for (int32_t p = 1; p <= 2; ++p) set_pd(p, 32, 1), set_pd(p, 94, 1), set_pd(p, 9, 100);
    ReallocVtx(2);
    set_vx(0, 807, 2);
    const double pts[][2] = {{30, 20}, {60, 20}};
    for (int32_t v = 1; v <= 2; ++v)
      set_vx(v, 801, pd(1, 1)), set_vx(v, 803, pts[v - 1][0]), set_vx(v, 804, pts[v - 1][1]);
    set_pd(1, 28, 4);
    UpdatePXY(1, 1, 2, 0);
    const int32_t mains[] = {1, 1, 2};
    const int16_t apps[] = {3, 2, 1};
    for (int32_t c = 1; c <= 3; ++c) {
      set_cd(c, 406, 40.0 * c), set_cd(c, 407, 30), set_cd(c, 416, 40.0 * c), set_cd(c, 417, 20);
      set_cd(c, 433, mains[c - 1]), set_cd(c, 421, 2), set_cd(c, 404, 5), set_cd(c, 444, 1);
      set_cd(c, 403, apps[c - 1]), set_cd(c, 426, 1), set_cd(c, 427, 0), set_cd(c, 443, 1);
    }
    set_pd(1, 22, 2), set_pd(2, 22, 1);
    // Customer 1: 5 on node 1, 5 on node 2; 2: 10 on node 2; 3: 10 on node 2.
    set_nd(1, 341, 5), set_nd(2, 341, 5 + 10 + 10);
    set_nd(2, 371, 1);  // a valve node
    set_nd(0, 370, 4);
    ResetPipeFacSettings(1, 3, 1, "PSIG", 0);
    set_view(0, 0, 100, 200, -100);
    start_undo();
  }
  void panel(int16_t kind, int32_t record) {
    pick_state().Panel_Item_Kind = kind;
    pick_state().Panel_Item_Record = record;
  }
};

struct Named {
  const char* name;
  std::function<void()> op;
  std::function<void()> prep{};  // the model a command needs, before the snapshot
};

TEST_F(MovesUndoTest, EachCommandUndoesFieldByFieldAndRedoes) {
  const nv::model::test::TempFolder settings;
  const Named ops[] = {
      {"move node",
       [this] {
         panel(2, 3);
         click(210, 10);
         nv::platform::script_answers({NV_ID_YES});
         int32_t n = 0;
         CMD_Move_Node(n);
       }},
      {"move pipe end onto a node",
       [this] {
         panel(3, 2);
         click(199, 0);
         click(200, 100);
         nv::platform::script_answers({NV_ID_YES});
         int32_t p = 0;
         int16_t e = 0;
         CMD_Move_Pipe_End(p, e);
       }},
      {"swap polyline ends",
       [this] {
         panel(3, 1);
         int16_t r = 0;
         CMD_Swap_Pipe_Ends(r);
       }},
      {"join",
       [] {
         int32_t a = 1, b = 2;
         int16_t f = 1;
         CMD_Join_Pipe(a, b, f);
       }},
      {"join onto an arc",
       [] {
         int32_t a = 1, b = 2;
         int16_t f = 1;
         CMD_Join_Pipe(a, b, f);
       },
       [] {
         ReallocVtx(3);
         set_vx(3, 801, pd(2, 1)), set_vx(3, 803, 50), set_vx(3, 804, M_PI);
         set_vx(0, 807, 3);
         set_pd(2, 28, 2);
         UpdatePXY(2, 0, 3, 0);
       }},
      {"delete node",
       [this] {
         panel(2, 2);
         nv::platform::script_answers({NV_ID_YES});
         CMD_Del_Node();
       }},
      {"delete all customers",
       [] {
         nv::platform::script_answers({NV_ID_YES});
         CMD_Del_All_Cust();
       }},
      {"delete all valve nodes",
       [] {
         nv::platform::script_answers({NV_ID_YES, NV_ID_YES});
         CMD_Del_Valve_Nodes();
       }},
      {"delete pipe keeping its customers",
       [this] {
         panel(3, 1);
         nv::platform::script_answers({NV_ID_YES, NV_ID_NO});
         CMD_Del_Pipe();
       }},
      {"segment",
       [this] {
         panel(3, 2);
         type("4");
         int16_t r = 1;
         CMD_Segment_Pipe(r);
       }},
      {"move tap onto another main",
       [this] {
         edit_seams().Find_Pipe_At_XY = [](double x, double) { return int32_t(x > 100 ? 2 : 1); };
         click(150, 5);
         int32_t c = 1;
         int16_t change = 1;
         CMD_Move_Tap(c, change);
       }},
      {"add a service vertex",
       [this] {
         panel(4, 2);
         click(75, 25);
         int16_t s = 0;
         CMD_Add_Service_Vtx(s);
       }},
      {"reassign",
       [this] {
         edit_seams().Find_Pipe_At_XY = [](double, double) { return int32_t(2); };
         pick_state().Selection_Set = {2, 1, 2};
         click(150, 0);
         int32_t r = 0;
         Reassign_Selected_Cust(r);
       }},
      {"connect two ends on empty ground",
       [this] {
         edit_seams().Find_Pipe_At_XY = [](double x, double) { return int32_t(x > 150 ? 2 : 1); };
         click(5, 0);
         click(195, 0);
         answers.push_back([] {
           dialog_result() = 45;
           wait_state().Click_State = 1;
         });
         click(100, -50);
         nv::platform::script_answers({NV_ID_YES});
         CMD_Connect_Pipe_Ends();
       }},
      {"snap a loose end",
       [this, &settings] {
         nv::shell::settings_globals().Settings_Folder = settings.dir();
         nv::shell::modal_driver() = [](QDialog& d) {
           static_cast<SetFuzzy&>(d).DAT->setText("1");
           static_cast<SetFuzzy&>(d).CMD_CONTINUE->click();
         };
         nv::platform::script_answers({NV_ID_YES});
         CMD_Snap_Pipes();
         nv::shell::modal_driver() = nullptr;
       },
       [this] {
         set_nd(4, 321, 200.5), set_nd(4, 322, 0);
         ReallocPdt(3);
         ReallocPXY(3);
         const int32_t p = GetNextPdtCnt();
         set_pd(p, 1, GetNextPid()), set_pd(p, 81, 4), set_pd(p, 82, 1), set_pd(p, 32, 1), set_pd(p, 94, 1);
         InitPXY(p);
         UpdatePXY(p, 0, 0, 0);
       }},
      {"delete a service vertex",
       [this] {
         panel(4, 2);
         click(75, 25);
         CMD_Del_Service_Vtx();
       },
       [this] {
         panel(4, 2);
         click(75, 25);
         int16_t s = 0;
         CMD_Add_Service_Vtx(s);
         start_undo();
       }},
      {"move a customer with its tap",
       [this] {
         panel(4, 1);
         click(90, 40);
         nv::platform::script_answers({NV_ID_YES});
         int32_t c = 0;
         CMD_Move_Cust(c);
       }},
      {"unassign",
       [this] {
         panel(4, 3);
         CMD_Unassign_Cust();
       }},
  };
  for (const Named& n : ops) {
    SCOPED_TRACE(n.name);
    SetUp();
    if (n.prep) n.prep();
    measure_drawn_lengths();
    const StoreSnapshot before = take_snapshot();
    n.op();
    EXPECT_TRUE(answers.empty());
    const StoreSnapshot after = take_snapshot();
    EXPECT_NE(undo_state().Undo_Cursor, 0);
    Undo_Restore(-1, 0, 1);
    EXPECT_SNAPSHOT_EQ(before, take_snapshot());
    CMD_Redo();
    EXPECT_SNAPSHOT_EQ(after, take_snapshot());
    TearDown();
  }
}

TEST_F(MovesUndoTest, AMovedNodeRetapsItsCustomers) {
  // Node 2 to (100,40): pipe 2 now runs from (100,40) to (200,0); customer
  // 3 at (120,30) taps it at the foot of its perpendicular.
  panel(2, 2);
  click(100, 40);
  nv::platform::script_answers({NV_ID_YES});
  int32_t n = 0;
  CMD_Move_Node(n);
  // Foot of (120,30) on the line (100,40)-(200,0): t = ((20)(100) + (-10)(-40)) / (100² + 40²).
  const double t = (20.0 * 100 + (-10.0) * (-40)) / (100.0 * 100 + 40 * 40);
  EXPECT_NEAR(cd(3, 416), 100 + t * 100, 1e-3);
  EXPECT_NEAR(cd(3, 417), 40 - t * 40, 1e-3);
  EXPECT_NEAR(pd(2, 9), std::hypot(100.0, 40.0), 1e-3);
  // The node kept its loads: it moved, no end left it.
  EXPECT_DOUBLE_EQ(nd(2, 341), 25);
}

TEST_F(MovesUndoTest, AMovedPipeEndTakesItsLoads) {
  // Pipe 2's from end (node 2) onto free node 4: customer 3 (10 on the
  // from end) goes with it; node 2 keeps the 15 of pipe 1's customers.
  panel(3, 2);
  click(101, 0);
  click(200, 100);
  nv::platform::script_answers({NV_ID_NO});
  int32_t p = 0;
  int16_t e = 0;
  CMD_Move_Pipe_End(p, e);
  EXPECT_EQ(pd(2, 81), 4);
  EXPECT_DOUBLE_EQ(nd(2, 341), 15);
  EXPECT_DOUBLE_EQ(nd(4, 341), 10);
  EXPECT_DOUBLE_EQ(pd(2, 9), 100);  // No keeps the length
  EXPECT_GE(GetNdtChanged(2), 0);   // pipe 1 still uses node 2
}

TEST_F(MovesUndoTest, AnArcEndMovedReshapesFromWhereTheEndWas) {
  // Pipe 2 a half circle of radius 50 from (100,0) to (200,0); its to end
  // moves to (150,0). Old chord 100, new 50: the sagitta 50 scales to 25,
  // R' = (4 h² + c²) / (8 h) = (2500 + 2500) / 200 = 25 and
  // A' = 2 acos((R' - h) / R') = pi.
  ReallocVtx(3);
  set_vx(3, 801, pd(2, 1)), set_vx(3, 803, 50), set_vx(3, 804, M_PI);
  set_vx(0, 807, 3);
  set_pd(2, 28, 2);
  UpdatePXY(2, 0, 3, 0);
  panel(3, 2);
  click(199, 0);
  click(150, 0);
  nv::platform::script_answers({NV_ID_NO});
  int32_t p = 0;
  int16_t e = 0;
  CMD_Move_Pipe_End(p, e);
  ASSERT_EQ(pd(2, 82), 5);
  EXPECT_NEAR(vx(3, 803), 25, 1e-4);
  EXPECT_NEAR(vx(3, 804), M_PI, 1e-4);
  EXPECT_EQ(GetNdtChanged(3), -1);
}

TEST_F(MovesUndoTest, AVertexInTheFirstSegmentOfThree) {
  // Customer 1 at (40,30) tapped at (40,20), vertices at (40,22), (40,25)
  // and (40,28).
  const int32_t n0 = int32_t(vx(0, 807));
  ReallocVtx(n0 + 3);
  for (int32_t k = 1; k <= 3; ++k)
    set_vx(n0 + k, 801, cd(1, 401)), set_vx(n0 + k, 802, 1), set_vx(n0 + k, 803, 40),
        set_vx(n0 + k, 804, 19 + 3 * k);
  set_vx(0, 807, n0 + 3);
  set_cd(1, 418, 4);
  UpdateCXY(1, n0 + 1, n0 + 3, 0, 0);
  panel(4, 1);
  click(40, 21);  // segment 1, between the tap and the first vertex
  click(45, 21);
  int16_t style = 0;
  CMD_Add_Service_Vtx(style);
  EXPECT_EQ(vx(0, 807), n0 + 3 + 4);
  EXPECT_EQ(cd(1, 451), n0 + 4);
  EXPECT_EQ(cd(1, 452), n0 + 7);
  EXPECT_EQ(vx(n0 + 4, 803), 45);
  for (int32_t k = 1; k <= 3; ++k) {
    EXPECT_EQ(vx(n0 + k, 801), 0) << k;
    EXPECT_EQ(vx(n0 + 4 + k, 804), 19 + 3 * k) << k;
  }
}

TEST_F(MovesUndoTest, NineMarkersTakeNoMore) {
  const int32_t n0 = int32_t(vx(0, 807));
  ReallocVtx(n0 + 9);
  for (int32_t k = 1; k <= 9; ++k)
    set_vx(n0 + k, 801, cd(1, 401)), set_vx(n0 + k, 802, k % 2 ? 3 : 5), set_vx(n0 + k, 803, 40 + k),
        set_vx(n0 + k, 804, 25);
  set_vx(0, 807, n0 + 9);
  set_cd(1, 418, 4);
  UpdateCXY(1, n0 + 1, n0 + 9, 0, 0);
  panel(4, 1);
  int16_t style = 1;
  CMD_Add_Service_Vtx(style);
  EXPECT_EQ(waits, 0);
  EXPECT_EQ(messages().back(), "No More Segments Can Be Added To This Service...");
}

TEST_F(MovesUndoTest, AReassignedBranchLeavesItsTrunk) {
  // Customer 1 a trunk with its branch tap vertex at (40,25); customer 2
  // its branch, tapped there.
  const int32_t v = int32_t(vx(0, 807)) + 1;
  ReallocVtx(v);
  set_vx(v, 801, cd(1, 401)), set_vx(v, 802, 7), set_vx(v, 803, 40), set_vx(v, 804, 25);
  set_vx(0, 807, v);
  set_cd(1, 418, 4);
  UpdateCXY(1, v, v, 0, 0);
  set_cd(1, 419, 1), set_cd(1, 420, cd(2, 401));
  set_cd(2, 419, 2), set_cd(2, 420, cd(1, 401)), set_cd(2, 416, 40), set_cd(2, 417, 25);
  edit_seams().Find_Pipe_At_XY = [](double, double) { return int32_t(2); };
  pick_state().Selection_Set = {1, 2};
  click(150, 0);
  int32_t report = 0;
  const StoreSnapshot before = take_snapshot();
  Reassign_Selected_Cust(report);
  EXPECT_EQ(cd(2, 419), 0);
  EXPECT_EQ(cd(1, 419), 0);
  EXPECT_EQ(cd(1, 420), 0);
  EXPECT_EQ(vx(v, 802), 1);
  EXPECT_EQ(cd(2, 433), 2);
  // The trunk's vertex comes back with the rest.
  Undo_Restore(-1, 0, 1);
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
}

TEST_F(MovesUndoTest, MoveAndReassignMarksTheSolutionStale) {
  nv::shell::helper_globals().Solution_Current = 1;
  panel(4, 1);
  edit_seams().Find_Pipe_At_XY = [](double, double) { return int32_t(2); };
  click(150, 30);
  click(150, 0);
  CMD_Move_Cust_Reassign();
  EXPECT_EQ(cd(1, 433), 2);
  EXPECT_EQ(cd(1, 403), 3);
  EXPECT_EQ(nv::shell::helper_globals().Solution_Current, 0);
  // Its 10 went from nodes 1 and 2 to nodes 2 and 3, half each.
  EXPECT_DOUBLE_EQ(nd(1, 341), 0);
  EXPECT_DOUBLE_EQ(nd(2, 341), 25);
  EXPECT_DOUBLE_EQ(nd(3, 341), 5);
}

TEST_F(MovesUndoTest, UnassignKeepsTheLoadOnTheMain) {
  panel(4, 3);
  CMD_Unassign_Cust();
  EXPECT_EQ(cd(3, 416), 0);
  EXPECT_EQ(cd(3, 417), 0);
  EXPECT_EQ(cd(3, 433), 2);
  EXPECT_EQ(pd(2, 22), 1);
  EXPECT_DOUBLE_EQ(nd(2, 341), 25);
}
}  // namespace
}  // namespace nv::editor::test
