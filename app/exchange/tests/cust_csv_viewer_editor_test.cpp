// The customer CSV viewer with the editor: a cell's text as the link ID of
// customers added by commands 230, 231 and 234, and of a picked customer
// (one undo step, the model no longer saved).
#include <gtest/gtest.h>

#include "base/form_placement.h"
#include "base/model_io.h"
#include "editing/undo_restore.h"
#include "editor/edit_commands.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/edit_state.h"
#include "editwin/picking.h"
#include "exchange/csv/ViewCustCSV.h"
#include "platform/desktop_hooks.h"
#include "platform/qt/flex_grid.h"
#include "platform/ui_hooks.h"
#include "shell/tests/shell_test_support.h"
#include "store/nv10gdi.h"

namespace nv::editor::test {
namespace {

// Runs the viewer against a small live model. The fixture loads a two-record CSV, each test makes
// a grid cell current and queues its map clicks, and IMG_Click then runs the command that uses
// both. Results are read back from the customer's stored text and the undo state.
class CustCsvEditorTest : public EditTest {
 protected:
  nv::shell::test::TempTree tree;
  std::unique_ptr<nv::exchange::ViewCustCSV> v;
  void SetUp() override {
    EditTest::SetUp();
    make_model({{0, 0}, {100, 0}, {100, 100}}, {{1, 2}, {2, 3}});
    for (int32_t n = 1; n <= 3; ++n) set_nd(n, 332, 1);
    for (int32_t p = 1; p <= 2; ++p) set_pd(p, 32, 1), GetPXYAddress()[p].Active = 1;
    set_pictures(400, 400);
    set_view(0, -50, 150, 150, -50);
    nv::model::defaults_state().Item_Default_Values[0] = "";
    start_undo();
    bind_drawing_methods(editor_seams().methods);
    nv::platform::reset_desktop_hooks();
    nv::shell::form_placement_state().Form_Table[nv::shell::kFormGDI].open = -1;
    tree.write("c.csv", "ACCOUNT,NAME\r\nAC-100,Smith\r\nAC-200,Jones\r\n");
    // Must come before Form_Load, which asks whether the first line is a header. Yes makes
    // ACCOUNT,NAME row 0, so AC-100 sits at row 1, column 1.
    nv::platform::script_answers({NV_ID_YES});
    v = std::make_unique<nv::exchange::ViewCustCSV>();
    v->Form_Load(tree.path("c.csv"));
  }
  void TearDown() override {
    // The viewer goes first, while the state set up by the base fixture still stands.
    v.reset();
    EditTest::TearDown();
  }
  void current(int r, int c) {
    v->GRD_->setRow(r);
    v->GRD_->setCol(c);
  }
  // Read from customer 1 whichever customer was added last: 1, 2, then 3 in the first test.
  int32_t newest() { return cdi(1, 448); }
};

TEST_F(CustCsvEditorTest, AddedCustomersTakeTheCellAsLinkId) {
  // 231 (auto main), 230 (picked main), 234 (duplicates of a picked one).
  current(1, 1);
  click(40, 30);
  v->IMG_Click(8);
  ASSERT_EQ(newest(), 1);
  EXPECT_EQ(cd_text(1, 422), "AC-100");
  current(2, 1);
  click(40, 30);
  // The second pick lies half a unit off the main running from (0, 0) to (100, 0).
  click(40, 0.5);
  v->IMG_Click(5);
  ASSERT_EQ(newest(), 2);
  EXPECT_EQ(cd_text(2, 422), "AC-200");
  // 234: a copy of the customer in the data panel.
  set_cd(1, 427, 0);
  pick_state().Panel_Item_Kind = 4;
  pick_state().Panel_Item_Record = 1;
  // Customer 1 holds AC-100, so Smith on the copy can only come from the cell.
  current(1, 2);
  v->IMG_Click(13);
  ASSERT_EQ(newest(), 3);
  EXPECT_EQ(cd_text(3, 422), "Smith");
  EXPECT_TRUE(answers.empty());
}

TEST_F(CustCsvEditorTest, AssignIsOneUndoStepAndMarksTheModelUnsaved) {
  current(1, 1);
  click(40, 30);
  click(40, 0.5);
  v->IMG_Click(5);
  ASSERT_EQ(newest(), 1);
  const StoreSnapshot before = take_snapshot();
  const int16_t steps = undo_state().Undo_Cursor;
  // Clears the unsaved state left by adding the customer, so the check below sees only the
  // assignment.
  nv::shell::Drop_Model_Changes();
  current(2, 2);
  click(40, 30);
  v->IMG_Click(14);
  EXPECT_EQ(cd_text(1, 422), "Jones");
  EXPECT_EQ(last_prompt(), "Select Customer...");
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);
  EXPECT_EQ(undo_state().Undo_Cursor, steps + 1);
  Undo_Restore(-1, 0, 0);
  EXPECT_EQ(undo_state().Undo_Cursor, steps);
  EXPECT_EQ(cd_text(1, 422), "AC-100");
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
  // A cancelled pick changes nothing.
  cancel();
  // The current cell is still Jones, so a wrongly applied assignment would show.
  v->IMG_Click(14);
  EXPECT_EQ(cd_text(1, 422), "AC-100");
  EXPECT_TRUE(answers.empty());
}

}  // namespace
}  // namespace nv::editor::test
