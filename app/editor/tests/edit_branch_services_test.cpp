// Branch services: a branch made from a two-point trunk and from a trunk
// with vertices (the segment rule by hand), onto an existing vertex, the
// refusals, a branch moved to another trunk, a new branch customer, and
// every relation cleared; the loads on the mains' nodes against hand sums,
// one undo step per run.
#include <gtest/gtest.h>

#include "data/attributes/att_types.h"
#include "editing/edit_fields.h"
#include "editing/undo_restore.h"
#include "editor/branch_services.h"
#include "editor/tests/edit_test_support.h"

namespace nv::editor::test {
namespace {

// Main 1 from node 1 (0,0) to node 2 (100,0), main 2 from node 3 (0,100)
// to node 4 (100,100). Customer 1 at (50,40) tapped at (50,0) on main 1,
// 1 x 10 on its to node; customer 2 at (70,80) tapped at (70,100) on main
// 2, 2 x 10 on its from node; customer 3 at (20,60) tapped at (20,100) on
// main 2, 1 x 10 halved.
class BranchTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    make_model({{0, 0}, {100, 0}, {0, 100}, {100, 100}}, {{1, 2}, {3, 4}}, 3);
    for (int32_t n = 1; n <= 4; ++n) set_nd(n, 332, 1);
    for (int32_t p = 1; p <= 2; ++p) set_pd(p, 32, 1), set_pd(p, 9, 100), set_pd(p, 94, 1);
    cust(1, 50, 40, 50, 0, 1, 1, 2);
    cust(2, 70, 80, 70, 100, 2, 2, 1);
    cust(3, 20, 60, 20, 100, 2, 1, 3);
    set_pd(1, 22, 1), set_pd(2, 22, 2);
    set_nd(2, 341, 10), set_nd(3, 341, 20 + 5), set_nd(4, 341, 5);
    ResetPipeFacSettings(1, 3, 1, "PSIG", 0);
    edit_seams().Set_Att_Marker = [this](int16_t set, int16_t kind, int32_t item, int32_t v, int16_t type,
                                         int16_t&) {
      markers.push_back({set, kind, item, v, type});
    };
    start_undo();
  }
  static void cust(int32_t c, double x, double y, double tx, double ty, int32_t main, double units,
                   int16_t app) {
    set_cd(c, 406, x), set_cd(c, 407, y), set_cd(c, 416, tx), set_cd(c, 417, ty), set_cd(c, 433, main);
    set_cd(c, 421, units), set_cd(c, 404, 10), set_cd(c, 444, 1), set_cd(c, 426, 1), set_cd(c, 427, 0);
    set_cd(c, 403, app), set_cd(c, 443, 1);
    UpdateCXY(c, 0, 0, 1, 1);
  }
  // Trunk 1 with vertices (50,20), (80,20), (80,40) to its location (80,60).
  static void bent_trunk() {
    const double pts[][2] = {{50, 20}, {80, 20}, {80, 40}};
    ReallocVtx(3);
    for (int32_t v = 1; v <= 3; ++v)
      set_vx(v, 801, cd(1, 401)), set_vx(v, 802, 1), set_vx(v, 803, pts[v - 1][0]),
          set_vx(v, 804, pts[v - 1][1]);
    set_vx(0, 807, 3);
    set_cd(1, 406, 80), set_cd(1, 407, 60), set_cd(1, 418, 4);
    UpdateCXY(1, 1, 3, 0, 1);
  }
  void run(int16_t mode) {
    int16_t m = mode;
    CMD_Branch_Service(m);
  }
  // One undo gives back the snapshot, redo the result.
  void undo_redo(const StoreSnapshot& before) {
    const StoreSnapshot after = take_snapshot();
    CMD_Undo();
    EXPECT_SNAPSHOT_EQ(before, take_snapshot());
    CMD_Redo();
    EXPECT_SNAPSHOT_EQ(after, take_snapshot());
  }
  struct Marker {
    int16_t set, kind;
    int32_t item, vertex;
    int16_t type;
  };
  std::vector<Marker> markers;
};

TEST_F(BranchTest, FromATwoPointTrunk) {
  const StoreSnapshot before = take_snapshot();
  click(70, 80);  // the branch
  click(50, 40);  // the trunk
  click(50, 20);  // on the trunk's straight line
  run(0);
  ASSERT_TRUE(answers.empty());
  ASSERT_EQ(vx(0, 807), 1);
  EXPECT_EQ(vx(1, 801), cd(1, 401));
  EXPECT_EQ(vx(1, 802), 7);
  EXPECT_NEAR(vx(1, 803), 50, 1e-6);
  EXPECT_NEAR(vx(1, 804), 20, 1e-6);
  EXPECT_EQ(cd(1, 418), 4);
  EXPECT_EQ(cd(1, 451), 1);
  EXPECT_EQ(cd(1, 452), 1);
  EXPECT_EQ(cd(1, 419), 1);
  EXPECT_EQ(cd(1, 420), cd(2, 401));
  EXPECT_EQ(cd(2, 419), 2);
  EXPECT_EQ(cd(2, 420), cd(1, 401));
  EXPECT_NEAR(cd(2, 416), 50, 1e-6);
  EXPECT_NEAR(cd(2, 417), 20, 1e-6);
  EXPECT_EQ(cd(2, 433), 1);
  EXPECT_EQ(cd(2, 403), 2);  // the trunk's
  // Customer 2's 20 leaves node 3 and lands on main 1's to node with the
  // trunk's application: node 2 = 10 + 20, node 3 = 25 - 20.
  EXPECT_DOUBLE_EQ(nd(2, 341), 30);
  EXPECT_DOUBLE_EQ(nd(1, 341), 0);
  EXPECT_DOUBLE_EQ(nd(3, 341), 5);
  EXPECT_DOUBLE_EQ(nd(4, 341), 5);
  EXPECT_EQ(pd(1, 22), 2);
  EXPECT_EQ(pd(2, 22), 1);
  undo_redo(before);
}

TEST_F(BranchTest, FromATrunkWithVerticesBySegmentRule) {
  bent_trunk();
  start_undo();
  const StoreSnapshot before = take_snapshot();
  // (80,30) on the third segment. From T (50,0): |TP| = 42.4 > |T V1| = 20;
  // from V1: |V1 P| = 31.6 > |V1 V2| = 30; from V2: |V2 P| = 10 < 20 and
  // the bearings agree (0): segment 3; from V3 toward C the bearing is
  // opposite (pi), no better. The new vertex goes between V2 and V3.
  click(70, 80);
  click(80, 60);
  click(80, 30);
  run(0);
  ASSERT_EQ(vx(0, 807), 7);  // three dead, four new
  for (int32_t v = 1; v <= 3; ++v) EXPECT_EQ(vx(v, 801), 0) << v;
  const double want[][3] = {{50, 20, 1}, {80, 20, 1}, {80, 30, 7}, {80, 40, 1}};
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(vx(4 + i, 803), want[i][0], 1e-6) << i;
    EXPECT_NEAR(vx(4 + i, 804), want[i][1], 1e-6) << i;
    EXPECT_EQ(vx(4 + i, 802), want[i][2]) << i;
    EXPECT_EQ(vx(4 + i, 801), cd(1, 401)) << i;
  }
  EXPECT_EQ(cd(1, 451), 4);
  EXPECT_EQ(cd(1, 452), 7);
  EXPECT_NEAR(cd(2, 416), 80, 1e-6);
  EXPECT_NEAR(cd(2, 417), 30, 1e-6);
  undo_redo(before);
}

TEST_F(BranchTest, OntoAnExistingVertexWithMarkersJournaled) {
  bent_trunk();
  start_undo();
  const StoreSnapshot before = take_snapshot();
  click(70, 80);
  click(80, 60);
  click(80, 20);  // exactly on V2
  run(0);
  EXPECT_EQ(vx(0, 807), 3);  // the run is unchanged
  EXPECT_EQ(vx(2, 802), 7);
  EXPECT_NEAR(cd(2, 416), 80, 1e-6);
  EXPECT_NEAR(cd(2, 417), 20, 1e-6);
  undo_redo(before);

  // With attribute segments the vertex stays ordinary and is made a marker.
  SetUp();
  bent_trunk();
  nv::data::att_state().kinds[0].settings.File_Type = 7;
  start_undo();
  click(70, 80);
  click(80, 60);
  click(80, 20);
  run(0);
  EXPECT_EQ(vx(2, 802), 1);
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_EQ(markers[0].set, 1);
  EXPECT_EQ(markers[0].item, 1);
  EXPECT_EQ(markers[0].vertex, 2);
  EXPECT_EQ(markers[0].type, 7);
}

TEST_F(BranchTest, RefusalsAskAgainAndACancelChangesNothing) {
  struct Case {
    const char* name;
    std::function<void()> prep;
    std::vector<std::pair<double, double>> clicks;
    int16_t mode;
    const char* message;
  };
  const Case cases[] = {
      {"already a branch",
       [] { set_cd(2, 419, 2); },
       {{70, 80}},
       0,
       "This Customer Is Already A Part Of A Branch Service - Cannot Create New Tap For This Customer..."},
      {"moving a trunk",
       [] { set_cd(2, 419, 1); },
       {{70, 80}},
       1,
       "This Customer Is A Trunk Portion Of A Branch Service - Cannot Create New Tap For This Customer..."},
      {"moving no branch",
       [] {},
       {{70, 80}},
       1,
       "This Customer Is Not A Branch Service - Cannot Move Branch Tap For This Customer..."},
      {"trunk with a branch",
       [] { set_cd(1, 419, 1), set_cd(1, 420, 999); },
       {{70, 80}, {50, 40}},
       0,
       "Selected Trunk Customer Already Contains A Branch - Only One Branch Allowed Per Trunk Customer..."},
      {"trunk is a branch",
       [] { set_cd(1, 419, 2); },
       {{70, 80}, {50, 40}},
       0,
       "Selected Trunk Customer Is A Branch And Cannot Be Branched From..."},
      {"governor vertex",
       [] { bent_trunk(), set_vx(2, 802, 5); },
       {{70, 80}, {80, 60}, {80, 20}},
       0,
       "The Selected Vertex Is Associated With A Governor/Regulator Location - Try Again..."},
      {"branch-tap vertex",
       [] { bent_trunk(), set_vx(2, 802, 7); },
       {{70, 80}, {80, 60}, {80, 20}},
       0,
       "The Selected Vertex Is Already Associated With A Branch Tap Connection - Try Again..."},
      {"nine markers",
       [] {
         const int32_t id = cdi(1, 401);
         ReallocVtx(10);
         for (int32_t v = 1; v <= 10; ++v)
           set_vx(v, 801, id), set_vx(v, 802, v == 10 ? 1 : 3), set_vx(v, 803, 50), set_vx(v, 804, 2.0 * v);
         set_vx(0, 807, 10);
         set_cd(1, 418, 4);
         UpdateCXY(1, 1, 10, 0, 1);
       },
       {{70, 80}, {50, 40}, {50, 30}},
       0,
       "Cannot Add Another Attribute Marker To The Selected Trunk Customer..."},
      {"on the trunk's tap",
       [] { bent_trunk(); },
       {{70, 80}, {80, 60}, {50, 0}},
       0,
       "Bad Segment Selection - Try Again..."},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    k.prep();
    start_undo();
    const StoreSnapshot before = take_snapshot();
    for (const auto& [x, y] : k.clicks) click(x, y);
    cancel();
    messages();
    run(k.mode);
    const auto shown = messages();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), k.message);
    EXPECT_SNAPSHOT_EQ(before, take_snapshot());
    EXPECT_EQ(undo_state().Undo_Cursor, 0);
    TearDown();
  }
}

TEST_F(BranchTest, MovedToAnotherTrunkReleasesTheOldOne) {
  click(70, 80), click(50, 40), click(50, 20);
  run(0);
  start_undo();
  const StoreSnapshot before = take_snapshot();
  click(70, 80);  // the branch
  click(20, 60);  // trunk 3
  click(20, 80);  // on its line
  run(1);
  EXPECT_EQ(cd(1, 419), 0);
  EXPECT_EQ(cd(1, 420), 0);
  EXPECT_EQ(vx(1, 802), 1);  // the old tap vertex is ordinary again
  EXPECT_EQ(cd(3, 419), 1);
  EXPECT_EQ(cd(3, 420), cd(2, 401));
  EXPECT_EQ(cd(2, 420), cd(3, 401));
  EXPECT_EQ(cd(2, 433), 2);
  EXPECT_EQ(cd(2, 403), 3);
  ASSERT_EQ(vx(0, 807), 2);
  EXPECT_EQ(vx(2, 802), 7);
  // Customer 2's 20 leaves node 2 (30 - 20) and goes halved onto main 2:
  // node 3 = 5 + 10, node 4 = 5 + 10.
  EXPECT_DOUBLE_EQ(nd(2, 341), 10);
  EXPECT_DOUBLE_EQ(nd(3, 341), 15);
  EXPECT_DOUBLE_EQ(nd(4, 341), 15);
  EXPECT_EQ(pd(1, 22), 1);
  EXPECT_EQ(pd(2, 22), 2);
  undo_redo(before);

  // Along the same trunk the previous tap vertex becomes ordinary too.
  click(70, 80), click(20, 60), click(20, 70);
  run(1);
  ASSERT_EQ(vx(0, 807), 4);
  EXPECT_EQ(vx(3, 802), 1);  // the old tap, carried into the new run
  EXPECT_EQ(vx(4, 802), 7);
  EXPECT_NEAR(cd(2, 417), 70, 1e-6);
}

TEST_F(BranchTest, ANewBranchCustomerTakesTheTrunksApplication) {
  nv::shell::settings_globals().Preferences[15] = 1;  // copies customer 3: 1 x 10, halved
  const StoreSnapshot before = take_snapshot();
  click(30, 30);  // the new customer's place
  click(50, 40);  // trunk 1
  click(50, 20);
  run(2);
  ASSERT_EQ(cdi(1, 448), 4);
  EXPECT_EQ(cd(4, 443), 1);
  EXPECT_EQ(cd(4, 406), 30);
  EXPECT_EQ(cd(4, 419), 2);
  EXPECT_EQ(cd(4, 420), cd(1, 401));
  EXPECT_EQ(cd(1, 420), cd(4, 401));
  EXPECT_EQ(cd(4, 403), 2);
  // All of its 10 on node 2, none on node 1.
  EXPECT_DOUBLE_EQ(nd(1, 341), 0);
  EXPECT_DOUBLE_EQ(nd(2, 341), 20);
  EXPECT_EQ(pd(1, 22), 2);
  EXPECT_EQ(undo_state().Undo_Cursor, 1);  // one step
  undo_redo(before);

  // Against an existing trunk it is always refused.
  SetUp();
  set_cd(1, 419, 1), set_cd(1, 420, cd(2, 401));
  click(30, 30), click(50, 40);
  cancel();
  messages();
  run(2);
  EXPECT_EQ(
      messages().front(),
      "Selected Trunk Customer Already Contains A Branch - Only One Branch Allowed Per Trunk Customer...");
}

TEST_F(BranchTest, ResetClearsEveryRelationInOneStep) {
  click(70, 80), click(50, 40), click(50, 20);
  run(0);
  start_undo();
  const StoreSnapshot before = take_snapshot();
  CMD_Reset_Branch();
  for (int32_t c = 1; c <= 3; ++c) {
    EXPECT_EQ(cd(c, 419), 0) << c;
    EXPECT_EQ(cd(c, 420), 0) << c;
  }
  // The tap vertex no longer refuses a new branch tap there.
  EXPECT_EQ(vx(1, 802), 1);
  EXPECT_EQ(undo_state().Undo_Cursor, 1);
  undo_redo(before);
  click(70, 80), click(50, 40), click(50, 20);
  run(0);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(cd(2, 419), 2);
  EXPECT_EQ(vx(1, 802), 7);
}

}  // namespace
}  // namespace nv::editor::test
