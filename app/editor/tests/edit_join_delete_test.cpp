// Joining pipes in the four end-to-end cases (vertex order, length,
// fittings, every customer's load on the joined pipe's end nodes against
// hand sums), the batch join of a chain, the refused pairs, and the
// deleting and valve-node commands with their reports.
#include <gtest/gtest.h>

#include <cmath>

#include "editing/edit_fields.h"
#include "editing/undo_restore.h"
#include "editor/delete_items.h"
#include "editor/join_pipes.h"
#include "editor/tests/edit_test_support.h"
#include "editor/valve_nodes.h"
#include "editwin/picking.h"
#include "editwin/store_counts.h"

namespace nv::editor::test {
namespace {

// A polyline's vertices after the pipe's run is set.
void give_run(int32_t pipe, const std::vector<std::pair<double, double>>& pts) {
  const int32_t v0 = int32_t(vx(0, 807));
  ReallocVtx(v0 + int32_t(pts.size()));
  for (size_t i = 0; i < pts.size(); ++i) {
    const int32_t v = v0 + 1 + int32_t(i);
    set_vx(v, 801, pd(pipe, 1));
    set_vx(v, 802, 0);
    set_vx(v, 803, pts[i].first);
    set_vx(v, 804, pts[i].second);
  }
  set_vx(0, 807, v0 + int32_t(pts.size()));
  set_pd(pipe, 28, 4);
  UpdatePXY(pipe, v0 + 1, v0 + int32_t(pts.size()), 0);
}

std::vector<double> run_xs(int32_t pipe) {
  int32_t first = 0, last = 0;
  GetPXY(pipe, &first, &last);
  std::vector<double> xs;
  for (int32_t v = first; first > 0 && v <= last; ++v) xs.push_back(vx(v, 803));
  return xs;
}

class JoinTest : public EditTest {
 protected:
  // A (0,0), B (100,0), C (200,0). Customers, each by the node it loads:
  // on P1 x at B (1), y at A (2), h half (4); on P2 u at B (8), v at C
  // (16), k half (32).
  void build(bool p1_forward, bool p2_forward) {
    make_model({{0, 0}, {100, 0}, {200, 0}},
               {p1_forward ? Pipe{1, 2} : Pipe{2, 1}, p2_forward ? Pipe{2, 3} : Pipe{3, 2}}, 6);
    for (int32_t n = 1; n <= 3; ++n) set_nd(n, 332, 1);
    for (int32_t p = 1; p <= 2; ++p) {
      set_pd(p, 32, 1), set_pd(p, 9, 100), set_pd(p, 94, 1), set_pd(p, 22, 3);
    }
    set_pd(1, 18, 1), set_pd(2, 18, 2), set_pd(1, 19, 5), set_pd(2, 19, 7);
    give_run(1, p1_forward ? std::vector<std::pair<double, double>>{{30, 10}, {70, 10}}
                           : std::vector<std::pair<double, double>>{{70, 10}, {30, 10}});
    give_run(2, p2_forward ? std::vector<std::pair<double, double>>{{130, 10}, {170, 10}}
                           : std::vector<std::pair<double, double>>{{170, 10}, {130, 10}});
    struct C {
      int32_t pipe, node;  // node 0: half on each end
      double load;
    };
    const C cs[] = {{1, 2, 1}, {1, 1, 2}, {1, 0, 4}, {2, 2, 8}, {2, 3, 16}, {2, 0, 32}};
    for (int32_t i = 1; i <= 6; ++i) {
      const C& c = cs[i - 1];
      set_cd(i, 433, c.pipe), set_cd(i, 421, 1), set_cd(i, 404, c.load), set_cd(i, 426, 1), set_cd(i, 427, 1);
      set_cd(i, 443, 1), set_cd(i, 444, 1);
      set_cd(i, 403, c.node == 0 ? 3 : c.node == pdi(c.pipe, 81) ? 1 : 2);
    }
    set_nd(1, 310, 2 + 2), set_nd(2, 310, 1 + 2 + 8 + 16), set_nd(3, 310, 16 + 16);
  }
};

struct JoinCaseRow {
  bool p1_forward, p2_forward;
};

class JoinCases : public JoinTest, public ::testing::WithParamInterface<JoinCaseRow> {};

TEST_P(JoinCases, OnePipeFromAToCWithEveryLoadOnItsEnds) {
  build(GetParam().p1_forward, GetParam().p2_forward);
  ASSERT_DOUBLE_EQ(cd(1, 445), 1);  // the load per unit in base units
  // A solved flow from A toward C, and its drop, signed by P1's direction.
  const double sign = GetParam().p1_forward ? 1 : -1;
  set_pd(1, 12, 300 * sign);
  set_pd(1, 14, 2 * sign);
  int32_t p1 = 1, p2 = 2;
  int16_t step = 1;
  CMD_Join_Pipe(p1, p2, step);
  // The joined pipe runs from A to C: the flow and the drop point that way.
  EXPECT_DOUBLE_EQ(pd(1, 12), 300);
  EXPECT_DOUBLE_EQ(pd(1, 14), 2);
  EXPECT_EQ(waits, 0);
  EXPECT_LT(GetPdtChanged(2), 0);
  EXPECT_EQ(GetNdtChanged(2), -1);  // the common node had two pipes
  EXPECT_EQ(pd(1, 81), 1);
  EXPECT_EQ(pd(1, 82), 3);
  EXPECT_EQ(pd(1, 28), 4);
  EXPECT_EQ(run_xs(1), (std::vector<double>{30, 70, 100, 130, 170}));
  EXPECT_DOUBLE_EQ(pd(1, 9), 200);
  EXPECT_EQ(pd(1, 18), 3);
  EXPECT_DOUBLE_EQ(pd(1, 19), 12);
  EXPECT_EQ(pd(1, 22), 6);
  // Hand sums: A = y 2 + h/2 2 + u 8 + k/2 16; C = x 1 + h/2 2 + v 16 +
  // k/2 16.
  EXPECT_DOUBLE_EQ(nd(1, 310), 28);
  EXPECT_DOUBLE_EQ(nd(3, 310), 35);
  for (int32_t c = 1; c <= 6; ++c) EXPECT_EQ(cd(c, 433), 1) << c;
  // Each customer's application now names the end that carries it.
  EXPECT_EQ(cd(1, 403), 2);
  EXPECT_EQ(cd(2, 403), 1);
  EXPECT_EQ(cd(4, 403), 1);
  EXPECT_EQ(cd(5, 403), 2);
  EXPECT_EQ(cd(3, 403), 3);
  EXPECT_EQ(cd(6, 403), 3);
  // The old runs are dead, the new one is live and P1's.
  int32_t first = 0, last = 0;
  GetPXY(1, &first, &last);
  EXPECT_EQ(vx(0, 807), last);
  for (int32_t v = 1; v < first; ++v) EXPECT_EQ(vx(v, 801), 0) << v;
}

INSTANTIATE_TEST_SUITE_P(FourCases, JoinCases,
                         ::testing::Values(JoinCaseRow{true, true}, JoinCaseRow{true, false},
                                           JoinCaseRow{false, false}, JoinCaseRow{false, true}));

TEST_F(JoinTest, EquivalentLengthsWithoutFittingsAreSummedInTheFirstPipesUnit) {
  // No fitting rows, lengths a file gave: 10 ft on P1, 8.2 on P2 in a unit
  // of 2 ft; the joined pipe holds (1 x 10 + 2 x 8.2) / 1 = 26.4 ft.
  build(true, true);
  set_pd(1, 18, 0), set_pd(2, 18, 0);
  set_pd(1, 19, 10), set_pd(2, 19, 8.2), set_pd(2, 94, 2);
  int32_t p1 = 1, p2 = 2;
  int16_t step = 1;
  CMD_Join_Pipe(p1, p2, step);
  EXPECT_EQ(pd(1, 18), 0);
  EXPECT_NEAR(pd(1, 19), 26.4, 1e-5);
}

TEST_F(JoinTest, PairsThatCannotBeJoined) {
  // Two pipes between the same two nodes, a facility, pipes apart.
  make_model({{0, 0}, {100, 0}, {200, 0}, {300, 0}}, {{1, 2}, {2, 1}, {2, 3}, {3, 4}});
  for (int32_t p = 1; p <= 4; ++p) set_pd(p, 32, 1), set_pd(p, 94, 1);
  set_pd(3, 4, 1);  // a regulator
  const StoreSnapshot before = take_snapshot();
  int16_t step = 1;
  for (auto [a, b] : {std::pair{1, 2}, std::pair{2, 3}, std::pair{1, 4}}) {
    int32_t p1 = a, p2 = b;
    CMD_Join_Pipe(p1, p2, step);
  }
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
}

TEST_F(JoinTest, TheDataPanelsPipeDoesNotOverrideTheNamedPair) {
  make_model({{0, 0}, {100, 0}, {200, 0}, {300, 0}}, {{1, 2}, {2, 3}, {3, 4}});
  for (int32_t p = 1; p <= 3; ++p) set_pd(p, 32, 1), set_pd(p, 9, 10), set_pd(p, 94, 1);
  pick_state().Panel_Item_Kind = 3;
  pick_state().Panel_Item_Record = 3;
  int32_t p1 = 1, p2 = 2;
  int16_t step = 1;
  CMD_Join_Pipe(p1, p2, step);
  EXPECT_LT(GetPdtChanged(2), 0);
  EXPECT_GE(GetPdtChanged(3), 0);
  EXPECT_EQ(pd(1, 82), 3);
}

TEST_F(JoinTest, ASelectedChainCollapsesIntoOnePipe) {
  make_model({{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}}, {{1, 2}, {3, 2}, {3, 4}, {5, 4}, {5, 6}});
  for (int32_t p = 1; p <= 5; ++p) set_pd(p, 32, 1), set_pd(p, 9, 10), set_pd(p, 94, 1);
  pick_state().Selection_Set = {5, 3, 1, 5, 2, 4};
  Join_Pipe_Selection();
  int32_t live = 0, survivor = 0;
  for (int32_t p = 1; p <= 5; ++p)
    if (GetPdtChanged(p) >= 0) ++live, survivor = p;
  ASSERT_EQ(live, 1);
  EXPECT_DOUBLE_EQ(pd(survivor, 9), 50);
  EXPECT_EQ(std::min(pd(survivor, 81), pd(survivor, 82)), 1);
  EXPECT_EQ(std::max(pd(survivor, 81), pd(survivor, 82)), 6);
  const std::vector<double> xs = run_xs(survivor);
  EXPECT_TRUE(xs == (std::vector<double>{10, 20, 30, 40}) || xs == (std::vector<double>{40, 30, 20, 10}));
  EXPECT_EQ(messages().back(),
            "Processing Complete...\r\n\r\n   Pipes Processed =  5\r\n   Nodes Removed =  4\r\n");
  EXPECT_EQ(pick_state().Selection_Set[0], 0);
}

TEST_F(JoinTest, AForwardChainGrowsItsRunInPlace) {
  make_model({{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}}, {{1, 2}, {2, 3}, {3, 4}, {4, 5}});
  for (int32_t p = 1; p <= 4; ++p) set_pd(p, 32, 1), set_pd(p, 9, 10), set_pd(p, 94, 1);
  start_undo();
  const StoreSnapshot before = take_snapshot();
  pick_state().Selection_Set = {4, 1, 2, 3, 4};
  Join_Pipe_Selection();
  EXPECT_EQ(run_xs(1), (std::vector<double>{10, 20, 30}));
  // Each join appends after the run that ends the array: three records.
  EXPECT_EQ(vx(0, 807), 3);
  Undo_Restore(-1, 0, 1);
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
}

TEST_F(JoinTest, AnArcJoinsAsAPolylineOnItsCircle) {
  // P1 a half circle of radius 50 about (50,0) from (0,0) to (100,0); P2
  // straight on to (200,0).
  make_model({{0, 0}, {100, 0}, {200, 0}}, {{1, 2}, {2, 3}});
  for (int32_t p = 1; p <= 2; ++p) set_pd(p, 32, 1), set_pd(p, 9, 100), set_pd(p, 94, 1);
  for (int32_t n = 1; n <= 3; ++n) set_nd(n, 332, 1);
  ReallocVtx(1);
  set_vx(1, 801, pd(1, 1)), set_vx(1, 803, 50), set_vx(1, 804, M_PI);
  set_vx(0, 807, 1);
  set_pd(1, 28, 2);
  UpdatePXY(1, 0, 1, 0);
  start_undo();
  int32_t p1 = 1, p2 = 2;
  int16_t step = 1;
  CMD_Join_Pipe(p1, p2, step);
  ASSERT_EQ(pd(1, 28), 4);
  int32_t first = 0, last = 0;
  GetPXY(1, &first, &last);
  ASSERT_GT(last, first);
  for (int32_t v = first; v < last; ++v) EXPECT_NEAR(std::hypot(vx(v, 803) - 50, vx(v, 804)), 50, 1e-3) << v;
  EXPECT_EQ(vx(last, 803), 100);
  EXPECT_EQ(vx(last, 804), 0);
  // No live vertex is left outside the run.
  for (int32_t v = 1; v < first; ++v) EXPECT_EQ(vx(v, 801), 0) << v;
  EXPECT_EQ(pd(1, 82), 3);
}

class DeleteTest : public EditTest {};

TEST_F(DeleteTest, DeleteAllCustomersZeroesEveryLiveNodesLoads) {
  make_model({{0, 0}, {10, 0}, {20, 0}}, {{1, 2}, {2, 3}}, 2);
  for (int32_t n = 1; n <= 3; ++n) set_nd(n, 332, 1), set_nd(n, 310, 5 * n), set_nd(n, 341, n);
  for (int32_t p = 1; p <= 2; ++p) set_pd(p, 32, 1), set_pd(p, 22, 1);
  for (int32_t c = 1; c <= 2; ++c) set_cd(c, 433, c);
  nv::platform::script_answers({NV_ID_YES});
  CMD_Del_All_Cust();
  for (int32_t n = 1; n <= 3; ++n) {
    EXPECT_EQ(nd(n, 310), 0);
    EXPECT_EQ(nd(n, 341), 0);
  }
  EXPECT_EQ(pd(1, 22), 0);
  EXPECT_EQ(GetCdtChanged(1), -1);
  EXPECT_EQ(undo_state().Undo_Cursor, 1);  // one step holds it all
  // No, the default, deletes nothing.
  set_nd(1, 310, 7);
  nv::platform::script_answers({NV_ID_NO});
  CMD_Del_All_Cust();
  EXPECT_EQ(nd(1, 310), 7);
}

TEST_F(DeleteTest, DeleteNodeJoinsTwoPipesAndBeepsAtOne) {
  make_model({{0, 0}, {10, 0}, {20, 0}}, {{1, 2}, {2, 3}});
  for (int32_t p = 1; p <= 2; ++p) set_pd(p, 32, 1), set_pd(p, 9, 10), set_pd(p, 94, 1);
  for (int32_t n = 1; n <= 3; ++n) set_nd(n, 332, 1);
  pick_state().Panel_Item_Kind = 2;
  pick_state().Panel_Item_Record = 1;
  const StoreSnapshot before = take_snapshot();
  nv::platform::script_answers({NV_ID_YES});
  CMD_Del_Node();  // one pipe
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
  pick_state().Panel_Item_Record = 2;
  nv::platform::script_answers({NV_ID_YES});
  CMD_Del_Node();
  EXPECT_EQ(GetNdtChanged(2), -1);
  EXPECT_EQ(pd(1, 81), 1);
  EXPECT_EQ(pd(1, 82), 3);
  EXPECT_DOUBLE_EQ(pd(1, 9), 20);
}

TEST_F(DeleteTest, ZeroLengthSweepCountsExactZerosInOneStep) {
  make_model({{0, 0}, {10, 0}, {20, 0}, {30, 0}}, {{1, 2}, {2, 3}, {3, 4}});
  for (int32_t p = 1; p <= 3; ++p) set_pd(p, 32, 1);
  set_pd(1, 9, 0), set_pd(2, 9, 0.001), set_pd(3, 9, 0);
  start_undo();
  nv::platform::script_answers({NV_ID_YES});
  CMD_Del_Zero_Pipes();
  EXPECT_EQ(messages().back(), "2 Pipes Deleted...");
  EXPECT_LT(GetPdtChanged(1), 0);
  EXPECT_GE(GetPdtChanged(2), 0);
  EXPECT_LT(GetPdtChanged(3), 0);
  EXPECT_EQ(undo_state().Undo_Cursor, 1);
}

TEST_F(DeleteTest, FourValveNodesProcessedSetAndJoined) {
  // 2 and 3 each between two pipes, 5 at a pipe end, 4 a junction of three.
  make_model({{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {30, 10}},
             {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {4, 6}});
  for (int32_t p = 1; p <= 5; ++p) set_pd(p, 32, 1), set_pd(p, 9, 10), set_pd(p, 94, 1);
  for (int32_t n = 1; n <= 6; ++n) set_nd(n, 332, 1);
  for (int32_t n : {2, 3, 4, 5}) set_nd(n, 371, n == 3 ? 2 : 1);
  start_undo();
  nv::platform::script_answers({NV_ID_YES, NV_ID_YES});
  CMD_Del_Valve_Nodes();
  EXPECT_EQ(messages().back(),
            "(4) Valve Nodes Were Processed\r\n(1) Valve Nodes Were Set As Connection Nodes\r\n(2) Valve "
            "Nodes Were "
            "Deleted And The Connected Pipes Joined");
  EXPECT_EQ(GetNdtChanged(2), -1);
  EXPECT_EQ(GetNdtChanged(3), -1);
  EXPECT_EQ(nd(4, 371), 0);
  EXPECT_EQ(nd(5, 371), 1);
  EXPECT_EQ(pd(1, 82), 4);
  EXPECT_DOUBLE_EQ(pd(1, 9), 30);
  EXPECT_EQ(undo_state().Undo_Cursor, 1);
}

TEST_F(DeleteTest, RemovedFittingsAreNotBroughtBackByAJoin) {
  make_model({{0, 0}, {10, 0}, {20, 0}}, {{1, 2}, {2, 3}});
  for (int32_t p = 1; p <= 2; ++p) set_pd(p, 32, 1), set_pd(p, 9, 10), set_pd(p, 94, 1);
  ReallocFdt(1);
  SetFdtVal(0, 907, "", 1);
  SetFdtVal(1, 903, "", pd(2, 1));
  set_pd(2, 18, 1);
  pick_state().Panel_Item_Kind = 3;
  pick_state().Panel_Item_Record = 2;
  CMD_Remove_Fittings();
  EXPECT_EQ(pd(2, 18), 0);
  char b[64] = {};
  EXPECT_EQ(GetFdtVal(1, b, 903), 0);
  int32_t p1 = 1, p2 = 2;
  int16_t step = 1;
  CMD_Join_Pipe(p1, p2, step);
  EXPECT_EQ(pd(1, 18), 0);
  EXPECT_NE(GetFdtVal(1, b, 903), pd(1, 1));
}

}  // namespace
}  // namespace nv::editor::test
