// Copying and moving pipe selections: shared ends staying shared, copies
// landing on existing nodes, splits and moved nodes, the snap rules, the
// label and elevation rules, fitting rows, attribute records and customers
// with their loads against hand sums; the one-pipe commands driven by
// clicks and answers, with a cancel at each prompt, undo and redo; every
// action of the multiple edit of pipes.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "data/attributes/tests/att_fixture.h"
#include "editing/command_support.h"
#include "editing/edit_fields.h"
#include "editing/undo_restore.h"
#include "editor/pipe_selection_moves.h"
#include "editor/tap_pipe.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/picking.h"
#include "editwin/store_counts.h"
#include "model/defaults_file.h"
#include "model/graphic_settings_file.h"
#include "store/nv10gdi.h"

namespace nv::editor::test {
namespace {

// Nodes 1 (0,0), 2 (100,0), 3 (200,0), 4 (100,100); pipe 1 from 1 to 2,
// pipe 2 from 2 to 3, pipe 3 from 2 up to 4. Customer 1 on pipe 1 puts
// 5 + 5 on nodes 1 and 2; on pipe 3 customer 2 puts 10 on node 4 and
// customer 3 puts 8 on node 2. Node 2 also carries an external load of 7.
class PipeSelectionTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    make_model({{0, 0}, {100, 0}, {200, 0}, {100, 100}}, {{1, 2}, {2, 3}, {2, 4}}, 3);
    for (int32_t n = 1; n <= 4; ++n) set_nd(n, 332, 1), set_nd(n, 345, 100);
    for (int32_t p = 1; p <= 3; ++p) {
      set_pd(p, 32, 1), set_pd(p, 94, 1), set_pd(p, 9, 100);
      GetPXYAddress()[p].Active = 1;
    }
    struct C {
      int32_t main;
      int16_t app;
      double units, load, x, y, tx, ty;
    };
    const C cs[] = {
        {1, 3, 1, 10, 50, 20, 50, 0}, {3, 2, 2, 5, 120, 70, 100, 70}, {3, 1, 1, 8, 80, 30, 100, 30}};
    for (int32_t c = 1; c <= 3; ++c) {
      const C& k = cs[c - 1];
      set_cd(c, 433, k.main), set_cd(c, 403, k.app), set_cd(c, 421, k.units), set_cd(c, 404, k.load);
      set_cd(c, 406, k.x), set_cd(c, 407, k.y), set_cd(c, 416, k.tx), set_cd(c, 417, k.ty);
      set_cd(c, 426, 1), set_cd(c, 427, 0), set_cd(c, 443, 1), set_cd(c, 444, 1);
    }
    set_pd(1, 22, 1), set_pd(3, 22, 2);
    set_nd(1, 341, 5), set_nd(2, 341, 5 + 8), set_nd(4, 341, 10);
    set_nd(2, 310, 7);
    ResetPipeFacSettings(1, 3, 1, "PSIG", 0);  // links and nodes active
    set_nd(0, 370, 4);                         // the running node-name counter
    nv::model::defaults_state().Item_Default_Flags[10] = 10;
    set_pictures(400, 400);
    set_view(0, -100, 250, 300, -150);
    start_undo();
  }
  static void select(std::vector<int32_t> pipes) {
    std::vector<int32_t> set{int32_t(pipes.size())};
    set.insert(set.end(), pipes.begin(), pipes.end());
    pick_state().Selection_Set = set;
  }
  static void copy(double dx, double dy, float dz = 0, int16_t report = 0, int32_t group = 0) {
    int16_t interactive = 0, step = 1;
    Copy_Pipe_Selection(interactive, report, dx, dy, dz, group, step);
  }
  static void move(double dx, double dy, float dz = 0, int16_t report = 0) {
    int16_t interactive = 0, step = 1;
    Move_Pipe_Selection(interactive, report, dx, dy, dz, step);
  }
  static void expect_at(int32_t n, double x, double y) {
    EXPECT_EQ(nd(n, 321), x) << "node " << n;
    EXPECT_EQ(nd(n, 322), y) << "node " << n;
  }
};

TEST_F(PipeSelectionTest, TwoPipesSharingANodeCopyOntoOneNewNode) {
  select({1, 2});
  copy(0, -50, 0, 1);
  ASSERT_EQ(node_count(), 7);
  ASSERT_EQ(pipe_count(), 5);
  expect_at(5, 0, -50), expect_at(6, 100, -50), expect_at(7, 200, -50);
  EXPECT_EQ(pdi(4, 81), 5);
  EXPECT_EQ(pdi(4, 82), 6);
  EXPECT_EQ(pdi(5, 81), 6);  // the shared end stays shared
  EXPECT_EQ(pdi(5, 82), 7);
  // Names from the counter by the defaults' increment.
  EXPECT_EQ(nd_text(5, 301), "14");
  EXPECT_EQ(nd_text(6, 301), "24");
  EXPECT_EQ(nd_text(7, 301), "34");
  std::set<int32_t> ids;
  for (int32_t n = 1; n <= 7; ++n) ids.insert(ndi(n, 377));
  for (int32_t p = 1; p <= 5; ++p) EXPECT_EQ(pd(p, 32), 1);
  EXPECT_EQ(ids.size(), 7u);
  EXPECT_NE(pdi(4, 1), pdi(1, 1));
  // Customer 1 came along (a caller's copy includes customers): 5 + 5 on
  // the copies of nodes 1 and 2, which carry nothing of their sources'
  // customer or external loads.
  ASSERT_EQ(cust_count(), 4);
  EXPECT_EQ(cdi(4, 433), 4);
  EXPECT_EQ(cd(4, 406), 50);
  EXPECT_EQ(cd(4, 407), -30);
  EXPECT_EQ(cd(4, 417), -50);
  EXPECT_EQ(nd(5, 341), 5);
  EXPECT_EQ(nd(6, 341), 5);
  EXPECT_EQ(nd(7, 341), 0);
  EXPECT_EQ(nd(6, 310), 0);
  EXPECT_EQ(pd(4, 22), 1);
  EXPECT_EQ(pd(5, 22), 0);
  // The originals are untouched.
  EXPECT_EQ(nd(2, 341), 13);
  EXPECT_EQ(nd(1, 341), 5);
  EXPECT_EQ(messages(), std::vector<std::string>{"2 Pipes Selected - 2 Pipes And 1 Customers Copied..."});
}

TEST_F(PipeSelectionTest, ACopyLandsOnANodeWithFewerThanSixLinksOnly) {
  // Pipe 3 by (100, 0): its From end lands on node 3 (one link).
  select({3});
  copy(100, 0);
  EXPECT_EQ(node_count(), 5);
  EXPECT_EQ(pdi(4, 81), 3);
  EXPECT_EQ(pdi(4, 82), 5);
  expect_at(5, 200, 100);
  // Customer 3 (from end) loads node 3 with 8, customer 2 (to end) node 5
  // with 10.
  EXPECT_EQ(nd(3, 341), 8);
  EXPECT_EQ(nd(5, 341), 10);
  Undo_Restore(-1, 0, 1);
  EXPECT_EQ(nd(3, 341), 0);
  EXPECT_EQ(GetCdtChanged(4), -1);

  // With six links at node 3 a new node is made on top of it.
  SetUp();
  const int32_t extra = 5;
  ReallocNdt(4 + extra);
  ReallocNXY(4 + extra);
  ReallocPdt(3 + extra);
  ReallocPXY(3 + extra);
  for (int32_t k = 0; k < extra; ++k) {
    const int32_t n = GetNextNdtCnt();
    set_nd(n, 377, GetNextNid()), set_nd(n, 332, 1), set_nd(n, 321, 300), set_nd(n, 322, 50.0 * k);
    InitNXY(n);
    const int32_t p = GetNextPdtCnt();
    set_pd(p, 1, GetNextPid()), set_pd(p, 81, 3), set_pd(p, 82, n), set_pd(p, 32, 1);
    InitPXY(p);
  }
  select({3});
  copy(100, 0);
  const int32_t r = pipe_count();
  EXPECT_NE(pdi(r, 81), 3);
  expect_at(pdi(r, 81), 200, 0);
  EXPECT_EQ(node_count(), 4 + extra + 2);
}

TEST_F(PipeSelectionTest, ACopyLandsOnANodeWithinTheSymbolSizeOfTheView) {
  // The store's close-node search reaches the node symbol size: 10 is ten
  // tenths of a length unit, -10 half a per cent of the view height (1.25
  // in a view 250 high).
  struct Case {
    int32_t size;
    double dx;
    bool lands;
  } cases[] = {{10, 100.5, true}, {10, 101.5, false}, {-10, 101.2, true}, {-10, 101.4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    SetUp();
    auto& settings = paint_state().Tab_Settings_Copy;
    settings[0] = c.size;
    SetDrawVars(0, nullptr, nullptr, 1.0f, nv::model::graphic_settings().Drawing_Options.data(),
                settings.data(), nv::shell::model_values().Decimals_Table.data(), nullptr, 0, 0, 0, 0, 0, 0);
    SetNVGDIScale(-100, 250, 300, 0, 400, 250, 1.0f, 250);
    select({3});
    copy(c.dx, 0);
    EXPECT_EQ(pdi(4, 81) == 3, c.lands);
    settings[0] = 0;
  }
}

TEST_F(PipeSelectionTest, MovingOnePipeOfThreeSplitsTheNode) {
  select({3});
  move(50, 0);
  ASSERT_EQ(node_count(), 5);
  // Node 2 stays for pipes 1 and 2; pipe 3 has a new node 5 with node 2's
  // data but none of its external or customer loads.
  expect_at(2, 100, 0);
  expect_at(5, 150, 0);
  EXPECT_EQ(pdi(3, 81), 5);
  EXPECT_EQ(nd_text(5, 301), "14");
  EXPECT_EQ(nd(5, 345), 100);
  EXPECT_EQ(nd(5, 310), 0);
  // Node 4 had only pipe 3: it moves itself, keeping record and name.
  EXPECT_EQ(pdi(3, 82), 4);
  expect_at(4, 150, 100);
  EXPECT_EQ(nd_text(4, 301), "4");
  // Hand sums: customer 3's 8 leaves node 2 for node 5; customer 2's 10
  // stays with node 4.
  EXPECT_EQ(nd(2, 341), 5);
  EXPECT_EQ(nd(2, 310), 7);
  EXPECT_EQ(nd(5, 341), 8);
  EXPECT_EQ(nd(4, 341), 10);
  EXPECT_EQ(cd(2, 406), 170);
  EXPECT_EQ(cd(2, 416), 150);
  EXPECT_EQ(cdi(2, 433), 3);
}

TEST_F(PipeSelectionTest, MovingEveryPipeAtANodeMovesTheNode) {
  select({1, 2, 3});
  move(10, 20, 0, 1);
  EXPECT_EQ(node_count(), 4);
  expect_at(1, 10, 20), expect_at(2, 110, 20), expect_at(3, 210, 20), expect_at(4, 110, 120);
  EXPECT_EQ(nd_text(2, 301), "2");
  EXPECT_EQ(nd(2, 341), 13);
  EXPECT_EQ(nd(4, 341), 10);
  EXPECT_EQ(cd(1, 407), 40);
  EXPECT_EQ(messages(), std::vector<std::string>{"3 Pipes Selected - 3 Pipes And 3 Customers Moved..."});
}

// A pipe shorter than the snap distance, copied or moved so that both its
// ends land by one node: the first end joins it, the other keeps a node of
// its own. No pipe from a node to itself.
TEST_F(PipeSelectionTest, NoCopyOrMoveJoinsBothEndsOfAPipeToOneNode) {
  for (const bool copying : {true, false}) {
    SCOPED_TRACE(copying ? "copy" : "move");
    SetUp();
    auto& settings = paint_state().Tab_Settings_Copy;
    settings[0] = 10;  // one length unit
    SetDrawVars(0, nullptr, nullptr, 1.0f, nv::model::graphic_settings().Drawing_Options.data(),
                settings.data(), nv::shell::model_values().Decimals_Table.data(), nullptr, 0, 0, 0, 0, 0, 0);
    SetNVGDIScale(-100, 250, 300, 0, 400, 250, 1.0f, 250);
    // Pipe 4 from node 3 (200, 0) to node 5 (200.5, 0).
    ReallocNdt(5), ReallocNXY(5), ReallocPdt(4), ReallocPXY(4);
    const int32_t n = GetNextNdtCnt();
    set_nd(n, 377, GetNextNid()), set_nd(n, 332, 1), set_nd(n, 321, 200.5), set_nd(n, 322, 0);
    InitNXY(n);
    const int32_t p = GetNextPdtCnt();
    set_pd(p, 1, GetNextPid()), set_pd(p, 81, 3), set_pd(p, 82, n), set_pd(p, 32, 1), set_pd(p, 9, 0.5);
    InitPXY(p);
    GetPXYAddress()[p].Active = 1;
    select({p});
    if (copying)
      copy(-100.2, 0);
    else
      move(-100.2, 0);
    const int32_t r = pipe_count();
    EXPECT_EQ(pdi(r, 81), 2);
    EXPECT_NE(pdi(r, 82), 2);
    expect_at(pdi(r, 82), 100.3, 0);
    settings[0] = 0;
  }
}

TEST_F(PipeSelectionTest, AMoveDoesNotSnapOntoItsOwnOtherEndAndTakesTheLoadsAlong) {
  // Pipe 1 by (100, 0): its From end would land on node 2, its own To end,
  // so node 1 moves there itself; its To end lands on node 3 and snaps.
  // Customer 1's service line bends at (45, 10).
  ReallocVtx(1);
  set_vx(0, 807, 1);
  set_vx(1, 801, cd(1, 401)), set_vx(1, 802, 1), set_vx(1, 803, 45), set_vx(1, 804, 10);
  set_cd(1, 418, 4);
  UpdateCXY(1, 1, 1, 0, 0);
  const StoreSnapshot before = take_snapshot();
  select({1});
  move(100, 0);
  EXPECT_EQ(node_count(), 4);
  EXPECT_EQ(pdi(1, 81), 1);
  expect_at(1, 100, 0);
  EXPECT_EQ(pdi(1, 82), 3);
  expect_at(2, 100, 0);
  // Customer 1's half leaves node 2 for node 3 with the pipe's end.
  EXPECT_EQ(nd(1, 341), 5);
  EXPECT_EQ(nd(2, 341), 8);
  EXPECT_EQ(nd(3, 341), 5);
  EXPECT_EQ(vx(1, 803), 145);
  EXPECT_EQ(vx(1, 801), cd(1, 401));
  const StoreSnapshot after = take_snapshot();
  Undo_Restore(-1, 0, 1);
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
  CMD_Redo();
  EXPECT_SNAPSHOT_EQ(after, take_snapshot());
  // A copy takes the service line along as a run of its own.
  select({1});
  copy(0, -50);
  const int32_t q = cust_count();
  double x = 0, y = 0, tx = 0, ty = 0;
  int32_t f = 0, l = 0;
  GetCXY(q, &x, &y, &tx, &ty, &f, &l);
  ASSERT_EQ(f, 2);
  ASSERT_EQ(l, 2);
  EXPECT_EQ(vx(2, 803), 145);
  EXPECT_EQ(vx(2, 804), -40);
  EXPECT_EQ(vx(2, 801), cd(q, 401));
  EXPECT_EQ(vx(1, 804), 10);
}

TEST_F(PipeSelectionTest, LabelAndElevationRules) {
  set_nd(1, 323, 5), set_nd(1, 324, 0);  // one value set: shifted
  set_pd(1, 23, 40), set_pd(1, 24, 0);   // pipe rule wants both
  set_pd(2, 23, 150), set_pd(2, 24, 10);
  set_cd(1, 412, 0), set_cd(1, 413, 25);
  select({1, 2});
  copy(0, -50, 3);
  EXPECT_EQ(nd(5, 323), 5);
  EXPECT_EQ(nd(5, 324), -50);
  EXPECT_EQ(nd(6, 323), 0);  // default place stays
  EXPECT_EQ(nd(6, 324), 0);
  EXPECT_EQ(pd(4, 23), 40);
  EXPECT_EQ(pd(4, 24), 0);
  EXPECT_EQ(pd(5, 23), 150);
  EXPECT_EQ(pd(5, 24), -40);
  EXPECT_EQ(cd(4, 413), -25);
  EXPECT_EQ(cd(4, 435), 3);
  EXPECT_EQ(nd(5, 313), 3);
  EXPECT_EQ(nd(5, 345), 100);  // the elevation rule is off

  SetUp();
  paint_state().Tab_Settings_Copy[20] = 1;
  nv::model::defaults_state().Item_Default_Flags[6] = 1;
  select({1});
  copy(0, -50, 3);
  EXPECT_EQ(nd(5, 345), 103);
  select({2});
  move(0, 0, -4);
  EXPECT_EQ(nd(3, 345), 96);
}

TEST_F(PipeSelectionTest, FittingsAttributesAndBranchCustomersComeWithTheCopy) {
  const int32_t id = pdi(1, 1);
  ReallocFdt(3);
  const int32_t owners[] = {id, pdi(2, 1), id};
  for (int32_t k = 1; k <= 3; ++k) SetFdtVal(k, 903, "", owners[k - 1]), SetFdtVal(k, 902, "", k);
  set_pd(1, 18, 2);
  ASSERT_TRUE(
      nv::data::test::attach_att_table(1, {{"LINK_ID", 10, 40}, {"MAT"}}, {{std::to_string(id), "steel"}}));
  set_pd_text(1, 43, std::to_string(id));
  // Customer 4, a branch of customer 1, on the same main.
  ReallocCdt(4);
  ReallocCXY(4);
  const int32_t b = GetNextCdtCnt();
  set_cd(b, 401, GetNextCid()), set_cd(b, 433, 1), set_cd(b, 443, 1), set_cd(b, 421, 1);
  set_cd(b, 406, 60), set_cd(b, 407, 40), set_cd(b, 416, 50), set_cd(b, 417, 20);
  set_cd(b, 419, 2), set_cd(b, 420, cdi(1, 401));
  set_cd(1, 419, 1), set_cd(1, 420, cdi(b, 401));
  set_pd(1, 22, 2);
  start_undo();
  select({1});
  copy(0, -50);
  const int32_t r = pipe_count(), nid = pdi(r, 1);
  char t[32] = {};
  ASSERT_EQ(int32_t(GetFdtVal(0, t, 907)), 5);
  EXPECT_EQ(int32_t(GetFdtVal(4, t, 903)), nid);
  EXPECT_EQ(int32_t(GetFdtVal(4, t, 902)), 1);
  EXPECT_EQ(int32_t(GetFdtVal(5, t, 903)), nid);
  EXPECT_EQ(int32_t(GetFdtVal(5, t, 902)), 3);
  EXPECT_EQ(pd_text(r, 43), std::to_string(nid));
  std::vector<std::string> a;
  ASSERT_TRUE(read_att_record(1, std::to_string(nid), a));
  EXPECT_EQ(a, (std::vector<std::string>{std::to_string(nid), "steel"}));
  // The copies name each other, not the originals.
  const int32_t c1 = cust_count() - 1, c2 = cust_count();
  EXPECT_EQ(cdi(c1, 419), 1);
  EXPECT_EQ(cdi(c1, 420), cdi(c2, 401));
  EXPECT_EQ(cdi(c2, 419), 2);
  EXPECT_EQ(cdi(c2, 420), cdi(c1, 401));
  EXPECT_EQ(cdi(1, 420), cdi(b, 401));
  // The fitting rows go with the undo.
  Undo_Restore(-1, 0, 1);
  EXPECT_EQ(int32_t(GetFdtVal(0, t, 907)), 3);
  CMD_Redo();
  EXPECT_EQ(int32_t(GetFdtVal(0, t, 907)), 5);
  EXPECT_EQ(int32_t(GetFdtVal(5, t, 903)), nid);
}

TEST_F(PipeSelectionTest, LinksNotActiveOrDeletedAreSkippedAndNotCounted) {
  GetPXYAddress()[2].Active = 0;
  set_pd(3, 32, -1);
  select({1, 2, 3});
  copy(0, -50, 0, 1);
  EXPECT_EQ(pipe_count(), 4);
  EXPECT_EQ(messages(), std::vector<std::string>{"3 Pipes Selected - 1 Pipes And 1 Customers Copied..."});
}

// The one-pipe commands: pipe 3 from the data panel, the base node and
// the new location clicked.
class PipeCommandsTest : public PipeSelectionTest {
 protected:
  void SetUp() override {
    PipeSelectionTest::SetUp();
    pick_state().Panel_Item_Kind = 3;
    pick_state().Panel_Item_Record = 3;
  }
};

TEST_F(PipeCommandsTest, CopyAndMoveRunByClicksAndAnswersUndoAndRedo) {
  struct Case {
    const char* name;
    bool copy;
    int32_t answer;  // customers question, 0 none
    int32_t nodes, pipes, custs;
  };
  const Case cases[] = {{"copy with customers", true, NV_ID_YES, 6, 4, 5},
                        {"copy without", true, NV_ID_NO, 6, 4, 3},
                        {"move", false, 0, 5, 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    measure_drawn_lengths();
    const StoreSnapshot before = take_snapshot();
    click(100, 0);   // base node 2
    click(140, 30);  // new location
    if (c.answer != 0) nv::platform::script_answers({c.answer});
    c.copy ? CMD_Copy_Pipe() : CMD_Move_Pipe();
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(node_count(), c.nodes);
    EXPECT_EQ(pipe_count(), c.pipes);
    EXPECT_EQ(cust_count(), c.custs);
    const int32_t r = c.copy ? 4 : 3;
    expect_at(pdi(r, 81), 140, 30);
    expect_at(pdi(r, 82), 140, 130);
    EXPECT_EQ(pick_state().Selection_Set, (std::vector<int32_t>{1, 3}));
    EXPECT_TRUE(messages().empty() || c.answer != 0);
    if (c.copy && c.answer == NV_ID_NO) {
      EXPECT_EQ(pd(4, 22), 0);
      EXPECT_EQ(nd(pdi(4, 81), 341), 0);
      EXPECT_EQ(nd(pdi(4, 82), 341), 0);
    }
    const StoreSnapshot after = take_snapshot();
    Undo_Restore(-1, 0, 1);
    EXPECT_SNAPSHOT_EQ(before, take_snapshot());
    CMD_Redo();
    EXPECT_SNAPSHOT_EQ(after, take_snapshot());
  }
}

TEST_F(PipeCommandsTest, ACancelAtEachPromptChangesNothing) {
  struct Case {
    const char* name;
    bool copy;
    std::function<void()> script;
  };
  const Case cases[] = {
      {"copy: base node", true, [this] { cancel(); }},
      {"copy: location", true,
       [this] {
         click(100, 0);
         cancel();
       }},
      {"copy: customers", true,
       [this] {
         click(100, 0);
         click(140, 30);
         nv::platform::script_answers({NV_ID_CANCEL});
       }},
      {"move: base node", false, [this] { cancel(); }},
      {"move: location", false,
       [this] {
         click(100, 0);
         cancel();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    const StoreSnapshot before = take_snapshot();
    c.script();
    c.copy ? CMD_Copy_Pipe() : CMD_Move_Pipe();
    EXPECT_TRUE(answers.empty());
    EXPECT_SNAPSHOT_EQ(before, take_snapshot());
    EXPECT_EQ(current_undo_step(), nullptr);
    for (const auto& m : messages()) EXPECT_EQ(m, "Include Attached Customers In Copy...");
  }
}

TEST_F(PipeSelectionTest, TheMultipleEditRunsTheActionItsDialogLeaves) {
  struct Case {
    int16_t code;
    const char* call;  // the neighbour's method called, or a prompt shown
  };
  const Case cases[] = {{10002, "Extract_Selected_Pipes"},
                        {10006, "Summarize_Pipe_Selection"},
                        {10011, "CMD_Convert_Service_Lines_2"},
                        {10012, "CMD_DXF_Out"},
                        {10016, "Apply_Field_Update"},
                        {10019, "CMD_Flag_Crossings"},
                        {-2, "Solve_Model"},
                        {10005, "New Location"},
                        {10009, "Select New Location"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    SetUp();
    std::vector<MethodCall> calls;
    editor_seams().on_call = [&](const MethodCall& m) { calls.push_back(m); };
    editor_seams().methods["Ask_Use_Previous_Selection"] = [](MethodCall& m) { m.args[1] = 6; };
    nv::tables::table_seams().SetMultiEdit = [code = c.code](int16_t kind) {
      EXPECT_EQ(kind, 3);
      dialog_result() = code;
    };
    select({1});
    if (c.code == 10005 || c.code == 10009) click(100, 0), cancel();
    CMD_Edit_Multi_Pipe();
    EXPECT_TRUE(answers.empty());
    std::vector<std::string> names;
    for (const auto& m : calls) names.push_back(m.name);
    const auto& p = edit_state().Prompts;
    EXPECT_TRUE(std::count(names.begin(), names.end(), c.call) == 1 ||
                std::count(p.begin(), p.end(), c.call) == 1)
        << testing::PrintToString(names);
    const std::map<std::string, std::vector<double>> args = {{"Apply_Field_Update", {99, 0}},
                                                             {"CMD_DXF_Out", {2}},
                                                             {"CMD_Flag_Crossings", {1}},
                                                             {"CMD_Convert_Service_Lines_2", {1}},
                                                             {"Solve_Model", {0, 1, 1, 1}}};
    for (const auto& m : calls) {
      auto it = args.find(m.name);
      if (it != args.end()) {
        EXPECT_EQ(m.args, it->second) << m.name;
      }
    }
    if (c.code == -2) {
      EXPECT_EQ(dialog_result(), -2);
    }
    EXPECT_EQ(command_state().Multi_Pick_Loop, 1);
  }

  // Delete: the selected pipe goes, the selection kind is cleared.
  SetUp();
  editor_seams().methods["Ask_Use_Previous_Selection"] = [](MethodCall& m) { m.args[1] = 6; };
  nv::tables::table_seams().SetMultiEdit = [](int16_t) { dialog_result() = 10001; };
  editor_seams().Selection_Kind = 3;
  select({2});
  nv::platform::script_answers({NV_ID_YES});
  CMD_Edit_Multi_Pipe();
  EXPECT_LT(pd(2, 32), 0);
  EXPECT_EQ(editor_seams().Selection_Kind, 0);

  // Join: the selection's join reports what it processed.
  SetUp();
  editor_seams().methods["Ask_Use_Previous_Selection"] = [](MethodCall& m) { m.args[1] = 6; };
  nv::tables::table_seams().SetMultiEdit = [](int16_t) { dialog_result() = 10018; };
  select({1, 2});
  CMD_Edit_Multi_Pipe();
  bool reported = false;
  for (const auto& m : messages()) reported |= m.rfind("Processing Complete...", 0) == 0;
  EXPECT_TRUE(reported);

  // A new selection: none made ends the command before the dialog.
  SetUp();
  bool shown = false;
  editor_seams().methods["Select_Features"] = [](MethodCall& m) {
    EXPECT_EQ(m.args, (std::vector<double>{0, 3, 0, 0}));
    m.args[3] = 0;
  };
  nv::tables::table_seams().SetMultiEdit = [&](int16_t) { shown = true; };
  CMD_Edit_Multi_Pipe();
  EXPECT_FALSE(shown);
  editor_seams().methods["Ask_Use_Previous_Selection"] = [](MethodCall& m) { m.args[1] = 2; };
  CMD_Edit_Multi_Pipe();
  EXPECT_FALSE(shown);
}

}  // namespace
}  // namespace nv::editor::test
