// Copied customers: by location with a picked main, by tap with the
// service line's offset and shape, branch pairs copied as pairs or a
// branch alone; every copy's load on its main, one undo step per run.
#include <gtest/gtest.h>

#include "editing/edit_fields.h"
#include "editing/undo_restore.h"
#include "editor/copy_customers.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/picking.h"

namespace nv::editor::test {
namespace {

// Main 1 from node 1 (0,0) to node 2 (100,0), main 2 from node 3 (0,100)
// to node 4 (100,100); the picked main is main 1 below y 50, else main 2.
// Customer 1 at (30,40) tapped at (30,0) through (20,20) and (25,30) (an
// attribute marker at Z 5), 2 x 10 on its main's from node. Customer 2 at
// (60,40), tapped at (60,0) through (60,20), the trunk of customer 3 at
// (80,30) tapped at (60,20); each 1 x 10 halved.
class CopyTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    make_model({{0, 0}, {100, 0}, {0, 100}, {100, 100}}, {{1, 2}, {3, 4}}, 3);
    for (int32_t n = 1; n <= 4; ++n) set_nd(n, 332, 1);
    for (int32_t p = 1; p <= 2; ++p) set_pd(p, 32, 1), set_pd(p, 9, 100), set_pd(p, 94, 1);
    cust(1, 30, 40, 30, 0, 2, 1);
    cust(2, 60, 40, 60, 0, 1, 3);
    cust(3, 80, 30, 60, 20, 1, 3);
    const double pts[][4] = {{20, 20, 1, 0}, {25, 30, 3, 5}, {60, 20, 7, 0}};
    ReallocVtx(3);
    for (int32_t v = 1; v <= 3; ++v)
      set_vx(v, 801, cd(v < 3 ? 1 : 2, 401)), set_vx(v, 803, pts[v - 1][0]), set_vx(v, 804, pts[v - 1][1]),
          set_vx(v, 802, pts[v - 1][2]), set_vx(v, 805, pts[v - 1][3]);
    set_vx(0, 807, 3);
    set_cd(1, 418, 4), set_cd(2, 418, 4);
    UpdateCXY(1, 1, 2, 0, 1);
    UpdateCXY(2, 3, 3, 0, 1);
    set_cd(2, 419, 1), set_cd(2, 420, cd(3, 401));
    set_cd(3, 419, 2), set_cd(3, 420, cd(2, 401));
    set_pd(1, 22, 3);
    set_nd(1, 341, 20 + 5 + 5), set_nd(2, 341, 5 + 5);
    ResetPipeFacSettings(1, 3, 1, "PSIG", 0);
    edit_seams().Find_Pipe_At_XY = [](double, double y) { return int32_t(y < 50 ? 1 : 2); };
    start_undo();
  }
  static void cust(int32_t c, double x, double y, double tx, double ty, double units, int16_t app) {
    set_cd(c, 406, x), set_cd(c, 407, y), set_cd(c, 416, tx), set_cd(c, 417, ty), set_cd(c, 433, 1);
    set_cd(c, 421, units), set_cd(c, 404, 10), set_cd(c, 444, 1), set_cd(c, 426, 1), set_cd(c, 427, 0);
    set_cd(c, 403, app), set_cd(c, 443, 1);
    UpdateCXY(c, 0, 0, 1, 1);
  }
  void source(int32_t c) {
    pick_state().Panel_Item_Kind = 4;
    pick_state().Panel_Item_Record = c;
  }
  void end_run() {
    answers.push_back([] {
      dialog_result() = 45;
      wait_state().Click_State = 1;
    });
  }
  void run(int16_t mode) {
    int16_t m = mode;
    CMD_Copy_Cust(m);
  }
  void undo_redo(const StoreSnapshot& before) {
    const StoreSnapshot after = take_snapshot();
    EXPECT_EQ(undo_state().Undo_Cursor, 1);
    CMD_Undo();
    EXPECT_SNAPSHOT_EQ(before, take_snapshot());
    CMD_Redo();
    EXPECT_SNAPSHOT_EQ(after, take_snapshot());
  }
};

TEST_F(CopyTest, ByLocationOnAPickedMain) {
  // The preference that copies the last record is off: the copy is still
  // the source's data.
  const StoreSnapshot before = take_snapshot();
  source(1);
  click(50, 150);  // the new location
  click(50, 100);  // main 2
  click(10, 60);   // a second copy; its main 2 at (10,100)
  click(10, 100);
  end_run();
  run(0);
  ASSERT_TRUE(answers.empty());
  ASSERT_EQ(cdi(1, 448), 5);
  EXPECT_NEAR(cd(4, 406), 50, 1e-6);
  EXPECT_NEAR(cd(4, 407), 150, 1e-6);
  EXPECT_NEAR(cd(4, 416), 50, 1e-6);
  EXPECT_NEAR(cd(4, 417), 100, 1e-6);
  EXPECT_EQ(cd(4, 433), 2);
  EXPECT_EQ(cd(4, 418), 0);  // a straight service line
  EXPECT_EQ(cd(4, 451), 0);
  EXPECT_EQ(cd(4, 421), 2);
  EXPECT_EQ(cd(4, 403), 1);
  EXPECT_NE(cd(4, 401), cd(1, 401));
  EXPECT_NEAR(cd(5, 416), 10, 1e-6);
  // Two copies of 2 x 10 on main 2's from node.
  EXPECT_DOUBLE_EQ(nd(3, 341), 40);
  EXPECT_DOUBLE_EQ(nd(4, 341), 0);
  EXPECT_EQ(pd(2, 22), 2);
  undo_redo(before);

  // An abort at the main prompt ends the command with what it made.
  source(1);
  click(50, 150);
  cancel();
  run(0);
  EXPECT_EQ(cdi(1, 448), 5);
}

TEST_F(CopyTest, ByTapKeepingTheServiceLine) {
  const StoreSnapshot before = take_snapshot();
  source(1);
  click(70, 98);  // tap (70,100): offset (40,100) from the source's tap
  end_run();
  run(1);
  ASSERT_EQ(cdi(1, 448), 4);
  EXPECT_NEAR(cd(4, 416), 70, 1e-6);
  EXPECT_NEAR(cd(4, 417), 100, 1e-6);
  EXPECT_NEAR(cd(4, 406), 70, 1e-6);
  EXPECT_NEAR(cd(4, 407), 140, 1e-6);
  EXPECT_EQ(cd(4, 433), 2);
  EXPECT_EQ(cd(4, 418), 4);
  ASSERT_EQ(cd(4, 451), 4);
  ASSERT_EQ(cd(4, 452), 5);
  const double want[][4] = {{60, 120, 1, 0}, {65, 130, 3, 5}};
  for (int32_t i = 0; i < 2; ++i) {
    EXPECT_EQ(vx(4 + i, 801), cd(4, 401));
    EXPECT_NEAR(vx(4 + i, 803), want[i][0], 1e-6);
    EXPECT_NEAR(vx(4 + i, 804), want[i][1], 1e-6);
    EXPECT_EQ(vx(4 + i, 802), want[i][2]);
    EXPECT_EQ(vx(4 + i, 805), want[i][3]);  // the elevation stays
  }
  EXPECT_DOUBLE_EQ(nd(3, 341), 20);
  undo_redo(before);
}

TEST_F(CopyTest, BranchPairsAndABranchAlone) {
  const StoreSnapshot before = take_snapshot();
  source(3);  // the branch: its trunk is copied first
  nv::platform::script_answers({NV_ID_YES});
  click(40, 98);  // trunk copy's tap (40,100): offset (-20,100)
  end_run();
  run(1);
  ASSERT_EQ(cdi(1, 448), 5);
  EXPECT_NEAR(cd(4, 406), 40, 1e-6);
  EXPECT_NEAR(cd(4, 407), 140, 1e-6);
  EXPECT_NEAR(cd(5, 406), 60, 1e-6);
  EXPECT_NEAR(cd(5, 407), 130, 1e-6);
  EXPECT_NEAR(cd(5, 416), 40, 1e-6);
  EXPECT_NEAR(cd(5, 417), 120, 1e-6);
  EXPECT_EQ(cd(4, 419), 1);
  EXPECT_EQ(cd(4, 420), cd(5, 401));
  EXPECT_EQ(cd(5, 419), 2);
  EXPECT_EQ(cd(5, 420), cd(4, 401));
  EXPECT_EQ(cd(5, 433), 2);
  EXPECT_EQ(vx(int32_t(cd(4, 451)), 802), 7);
  // Two halved 10s on main 2.
  EXPECT_DOUBLE_EQ(nd(3, 341), 10);
  EXPECT_DOUBLE_EQ(nd(4, 341), 10);
  // The originals keep each other.
  EXPECT_EQ(cd(2, 420), cd(3, 401));
  undo_redo(before);

  // A branch alone is an ordinary customer: a copy naming the old trunk
  // would be a branch its trunk does not know.
  source(3);
  nv::platform::script_answers({NV_ID_NO});
  click(40, 98);
  end_run();
  run(1);
  ASSERT_EQ(cdi(1, 448), 6);
  EXPECT_EQ(cd(6, 419), 0);
  EXPECT_EQ(cd(6, 420), 0);

  // Cancel at the question copies nothing.
  const StoreSnapshot now = take_snapshot();
  source(3);
  nv::platform::script_answers({NV_ID_CANCEL});
  run(1);
  EXPECT_SNAPSHOT_EQ(now, take_snapshot());
}

}  // namespace
}  // namespace nv::editor::test
