// Service lines assigned in one run: every customer, only untapped ones,
// a selection; the maximum length in length units; the mains' counts equal
// to the customers attached and the loads moved between mains' nodes by
// hand sums; a cancel part way is one step that undo reverts. Customers
// added with bent service lines: bends, 'U', 'E', a single point, and the
// length along the bends.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "data/attributes/tests/att_fixture.h"
#include "editing/edit_fields.h"
#include "editing/undo_restore.h"
#include "editor/service_runs.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/paint_image.h"
#include "editwin/picking.h"

namespace nv::editor::test {
namespace {

// Main 1 from node 1 (0,0) to node 2 (1000,0); main 2 from node 3 (0,500)
// to node 4 (1000,500). Loads of 10 per unit:
//   1 at (100,150), no tap, no main, halved;
//   2 at (300,100) on main 2 (tap (300,500)), 2 units halved;
//   3 at (600,450) on main 2, on its from node;
//   4 at (400,50) on main 2 with the tap (0,250), on its to node;
//   5 at (500,250) on main 2 (250 from either main), halved;
//   6 at (0,0) on main 2, on its from node.
class AssignTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    make_model({{0, 0}, {1000, 0}, {0, 500}, {1000, 500}}, {{1, 2}, {3, 4}}, 6);
    for (int32_t n = 1; n <= 4; ++n) set_nd(n, 332, 1);
    for (int32_t p = 1; p <= 2; ++p) set_pd(p, 32, 1), set_pd(p, 9, 1000), set_pd(p, 94, 1);
    cust(1, 100, 150, 0, 0, 0, 1, 3);
    cust(2, 300, 100, 300, 500, 2, 2, 3);
    cust(3, 600, 450, 600, 500, 2, 1, 1);
    cust(4, 400, 50, 0, 250, 2, 1, 2);
    cust(5, 500, 250, 500, 500, 2, 1, 3);
    cust(6, 0, 0, 0, 500, 2, 1, 1);
    set_pd(2, 22, 5);
    set_nd(3, 341, 10 + 10 + 5 + 10);
    set_nd(4, 341, 10 + 10 + 5);
    ResetPipeFacSettings(1, 3, 1, "PSIG", 0);
    start_undo();
  }
  static void cust(int32_t c, double x, double y, double tx, double ty, int32_t main, double units,
                   int16_t app) {
    set_cd(c, 406, x), set_cd(c, 407, y), set_cd(c, 416, tx), set_cd(c, 417, ty), set_cd(c, 433, main);
    set_cd(c, 421, units), set_cd(c, 404, 10), set_cd(c, 444, 1), set_cd(c, 426, 1), set_cd(c, 427, 0);
    set_cd(c, 403, app), set_cd(c, 443, 1);
    UpdateCXY(c, 0, 0, 1, 1);
  }
  // An empty length takes the prompt's default.
  void run(int32_t answer, const std::string& length, int16_t selection = 0) {
    nv::platform::script_answers({answer});
    if (length.empty())
      click(0, 0);
    else
      type(length);
    int16_t s = selection;
    CMD_Assign_Services(s);
  }
  static int32_t attached(int32_t pipe) {
    std::vector<int32_t> list(16, 0);
    return GetAttachedCustomers(pipe, list.data());
  }
  void expect_loads(double n1, double n2, double n3, double n4) {
    EXPECT_DOUBLE_EQ(nd(1, 341), n1);
    EXPECT_DOUBLE_EQ(nd(2, 341), n2);
    EXPECT_DOUBLE_EQ(nd(3, 341), n3);
    EXPECT_DOUBLE_EQ(nd(4, 341), n4);
  }
};

TEST_F(AssignTest, AllCustomersRebuildTheCountsAndMoveTheLoads) {
  const StoreSnapshot before = take_snapshot();
  run(NV_ID_YES, "200");
  EXPECT_EQ(edit_state().Prompts.back(), "Maximum Service Line Length, Feet");
  const int32_t mains[] = {1, 1, 2, 1, 2, 2};
  for (int32_t c = 1; c <= 6; ++c) EXPECT_EQ(cd(c, 433), mains[c - 1]) << c;
  EXPECT_NEAR(cd(1, 416), 100, 1e-6);
  EXPECT_NEAR(cd(1, 417), 0, 1e-6);
  EXPECT_NEAR(cd(2, 416), 300, 1e-6);
  EXPECT_NEAR(cd(2, 417), 0, 1e-6);
  EXPECT_NEAR(cd(3, 417), 500, 1e-6);
  EXPECT_NEAR(cd(5, 417), 500, 1e-6);  // none in reach: kept
  // Main 1: 1 (5, 5), 2 (10, 10), 4 (0, 10); main 2: 3 (10, 0), 5 (5, 5),
  // 6 (10, 0).
  expect_loads(15, 25, 25, 5);
  EXPECT_EQ(pd(1, 22), 3);
  EXPECT_EQ(pd(2, 22), 3);
  EXPECT_EQ(attached(1), 3);
  EXPECT_EQ(attached(2), 3);
  EXPECT_EQ(undo_state().Undo_Cursor, 1);
  const StoreSnapshot after = take_snapshot();
  CMD_Undo();
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
  CMD_Redo();
  EXPECT_SNAPSHOT_EQ(after, take_snapshot());
}

TEST_F(AssignTest, OnlyUntappedCustomersWithinTheLength) {
  // 1 is 150 from main 1: left at 100. 4's tap (0,250) counts as none.
  run(NV_ID_NO, "100");
  EXPECT_EQ(cd(1, 433), 0);
  EXPECT_NEAR(cd(1, 416), 0, 1e-6);
  EXPECT_EQ(cd(4, 433), 1);
  EXPECT_NEAR(cd(4, 416), 400, 1e-6);
  EXPECT_NEAR(cd(4, 417), 0, 1e-6);
  EXPECT_EQ(cd(2, 433), 2);  // a full tap is skipped
  expect_loads(0, 10, 35, 15);
  EXPECT_EQ(pd(1, 22), 1);
  EXPECT_EQ(pd(2, 22), 4);
  EXPECT_EQ(attached(2), 4);

  SetUp();
  run(NV_ID_NO, "");  // the default 200
  EXPECT_EQ(cd(1, 433), 1);
  EXPECT_NEAR(cd(1, 416), 100, 1e-6);
  expect_loads(5, 15, 35, 15);
  EXPECT_EQ(pd(1, 22), 2);
}

TEST_F(AssignTest, TheLengthIsInLengthUnits) {
  nv::shell::model_values().Length_Units = "Metres";
  run(NV_ID_NO, "40");  // 131 feet
  EXPECT_EQ(edit_state().Prompts.back(), "Maximum Service Line Length, Metres");
  EXPECT_EQ(cd(1, 433), 0);
  SetUp();
  nv::shell::model_values().Length_Units = "Metres";
  run(NV_ID_NO, "50");  // 164 feet
  EXPECT_EQ(cd(1, 433), 1);
}

TEST_F(AssignTest, ASelectionKeepsTheOtherCounts) {
  pick_state().Selection_Set = {1, 2};
  run(NV_ID_YES, "200", 1);
  EXPECT_EQ(cd(2, 433), 1);
  EXPECT_EQ(cd(1, 433), 0);
  EXPECT_EQ(pd(1, 22), 1);
  EXPECT_EQ(pd(2, 22), 4);
  expect_loads(10, 10, 25, 15);
}

TEST_F(AssignTest, CancelsChangeNothingOrOneStep) {
  const StoreSnapshot before = take_snapshot();
  nv::platform::script_answers({NV_ID_CANCEL});
  int16_t s = 0;
  CMD_Assign_Services(s);
  nv::platform::script_answers({NV_ID_YES});
  cancel();
  CMD_Assign_Services(s);
  EXPECT_EQ(dialog_result(), -1);
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
  EXPECT_EQ(undo_state().Undo_Cursor, 0);

  // Thirty more untapped customers along main 1; the user cancels at the
  // 22nd: the first 22 are tapped, the rest not, all in one step.
  ReallocCdt(36);
  ReallocCXY(36);
  for (int32_t i = 7; i <= 36; ++i) {
    const int32_t c = GetNextCdtCnt();
    SetCdtVal(c, 401, "", GetNextCid());
    InitCXY(c);
    cust(c, 20.0 * i, 30, 0, 0, 0, 1, 3);
  }
  start_undo();
  const StoreSnapshot more = take_snapshot();
  nv::shell::settings_globals().Preferences[1] = 1;
  std::vector<std::string> shown;
  paint_target().set_status = [&](const std::string& t) {
    shown.push_back(t);
    if (t == " Processing Customer - 22 of 36") dialog_result() = -1;
  };
  run(NV_ID_NO, "200");
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown[0], " Processing Customer - 11 of 36");
  EXPECT_EQ(shown.back(), " Processing Complete...");
  EXPECT_EQ(cd(22, 433), 1);
  EXPECT_EQ(cd(23, 433), 0);
  EXPECT_EQ(messages().back(), "Service Line Assignment Not Complete - Command Canceled...");
  EXPECT_EQ(undo_state().Undo_Cursor, 1);
  CMD_Undo();
  EXPECT_SNAPSHOT_EQ(more, take_snapshot());
}

TEST_F(AssignTest, TheMainsFoundAreTheStoresOwnSearch) {
  // Sixty pipes between random nodes, every third a polyline through two
  // random points, two arcs of a radius of their chord; three hundred
  // customers at random places. Each must end on the pipe the store's own
  // search of every pipe names (or keep its main when it names none).
  std::mt19937 rng(36);
  std::uniform_real_distribution<double> u(0, 1000);
  std::vector<std::pair<double, double>> nodes;
  for (int i = 0; i < 80; ++i) nodes.push_back({u(rng), u(rng)});
  std::vector<Pipe> pipes;
  for (int i = 0; i < 60; ++i) pipes.push_back({1 + i, 1 + (i * 7 + 11) % 80});
  make_model(nodes, pipes, 300);
  for (int32_t n = 1; n <= 80; ++n) set_nd(n, 332, 1);
  ReallocVtx(60);
  int32_t v = 0;
  for (int32_t p = 1; p <= 60; ++p) {
    set_pd(p, 32, 1), set_pd(p, 94, 1), set_pd(p, 9, 100);
    if (p % 3 == 0) {
      for (int k = 0; k < 2; ++k) set_vx(++v, 801, pd(p, 1)), set_vx(v, 803, u(rng)), set_vx(v, 804, u(rng));
      set_vx(0, 807, v);
      set_pd(p, 28, 4);
      UpdatePXY(p, v - 1, v, 0);
    } else if (p == 10 || p == 20) {
      const int32_t a = pdi(p, 81), b = pdi(p, 82);
      set_vx(++v, 801, pd(p, 1)),
          set_vx(v, 803, std::hypot(nd(a, 321) - nd(b, 321), nd(a, 322) - nd(b, 322)));
      set_vx(v, 804, 1.0);
      set_vx(0, 807, v);
      set_pd(p, 28, p == 10 ? 1 : 2);
      UpdatePXY(p, 0, v, 0);
    }
  }
  ResetPipeFacSettings(1, 3, 1, "PSIG", 0);
  std::vector<int32_t> want(301, 0);
  for (int32_t c = 1; c <= 300; ++c) {
    cust(c, u(rng), u(rng), 0, 0, 0, 1, 3);
    want[size_t(c)] = FindPipeClosePno(cd(c, 406), cd(c, 407), 80);
  }
  start_undo();
  run(NV_ID_YES, "80");
  int found = 0;
  for (int32_t c = 1; c <= 300; ++c) {
    EXPECT_EQ(cdi(c, 433), want[size_t(c)]) << c;
    found += want[size_t(c)] != 0 ? 1 : 0;
  }
  EXPECT_GT(found, 50);
  EXPECT_LT(found, 300);
}

// Main 1 from (0,0) to (100,0).
class PolyServiceTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    make_model({{0, 0}, {100, 0}}, {{1, 2}});
    for (int32_t n = 1; n <= 2; ++n) set_nd(n, 332, 1);
    set_pd(1, 32, 1), set_pd(1, 9, 100), set_pd(1, 94, 1);
    ResetPipeFacSettings(1, 3, 1, "PSIG", 0);
    edit_seams().Find_Pipe_At_XY = [](double, double y) { return int32_t(std::fabs(y) < 5 ? 1 : 0); };
    start_undo();
  }
  void end_line() {
    answers.push_back([] {
      dialog_result() = 45;
      wait_state().Click_State = 1;
    });
  }
};

TEST_F(PolyServiceTest, BendsMakeTheServiceLineAndItsLength) {
  ASSERT_TRUE(nv::data::test::attach_att_table(0, {{"LINK_ID", 10, 40}}, {}));
  double service_length = 0;
  edit_seams().Add_Cust_Service_Att = [&](int32_t, const std::string&, const std::string&,
                                          const std::vector<std::string>&, double l) { service_length = l; };
  const StoreSnapshot before = take_snapshot();
  click(30, 2);   // the tap, onto the main at (30,0)
  click(30, 40);  // a bend
  click(70, 40);  // a bend
  click(70, 70);  // the customer
  end_line();
  CMD_Add_Poly_Service_Cust();
  ASSERT_TRUE(answers.empty());
  ASSERT_EQ(cdi(1, 448), 1);
  EXPECT_EQ(cd(1, 443), 1);
  EXPECT_EQ(cd(1, 406), 70);
  EXPECT_EQ(cd(1, 407), 70);
  EXPECT_NEAR(cd(1, 416), 30, 1e-6);
  EXPECT_NEAR(cd(1, 417), 0, 1e-6);
  EXPECT_EQ(cd(1, 418), 4);
  EXPECT_EQ(cd(1, 433), 1);
  ASSERT_EQ(cd(1, 451), 1);
  ASSERT_EQ(cd(1, 452), 2);
  EXPECT_EQ(vx(1, 803), 30);
  EXPECT_EQ(vx(1, 804), 40);
  EXPECT_EQ(vx(2, 803), 70);
  EXPECT_EQ(vx(2, 802), 1);
  EXPECT_EQ(pd(1, 22), 1);
  // Along the bends: 40 + 40 + 30, not the straight 40 + 70 hypotenuse.
  EXPECT_DOUBLE_EQ(service_length, 40 + 40 + 30);
  EXPECT_EQ(undo_state().Undo_Cursor, 1);
  const StoreSnapshot after = take_snapshot();
  CMD_Undo();
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
  CMD_Redo();
  EXPECT_SNAPSHOT_EQ(after, take_snapshot());
}

TEST_F(PolyServiceTest, EndBeforeABendAndASinglePoint) {
  click(30, 2);
  end_line();  // no bend yet: a beep, asked again
  click(30, 40);
  click(60, 40);
  end_line();
  CMD_Add_Poly_Service_Cust();
  ASSERT_TRUE(answers.empty());
  ASSERT_EQ(cdi(1, 448), 1);
  EXPECT_EQ(cd(1, 406), 60);
  EXPECT_EQ(cd(1, 407), 40);
  ASSERT_EQ(cd(1, 451), cd(1, 452));
  EXPECT_EQ(vx(int32_t(cd(1, 451)), 803), 30);

  // One point: the customer there on a straight line.
  SetUp();
  click(30, 2);
  click(50, 60);
  end_line();
  CMD_Add_Poly_Service_Cust();
  EXPECT_EQ(cd(1, 406), 50);
  EXPECT_EQ(cd(1, 418), 0);
  EXPECT_EQ(cd(1, 451), 0);

  // An abort stores nothing.
  SetUp();
  const StoreSnapshot before = take_snapshot();
  click(30, 2);
  click(30, 40);
  cancel();
  CMD_Add_Poly_Service_Cust();
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
}

}  // namespace
}  // namespace nv::editor::test
