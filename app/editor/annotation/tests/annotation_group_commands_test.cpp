// Making, changing, dissolving, moving, copying and deleting groups.
#include <gtest/gtest.h>

#include <algorithm>

#include "editing/edit_fields.h"
#include "editing/edit_nodes.h"
#include "editing/undo_restore.h"
#include "editor/annotation/annotation_support.h"
#include "editor/annotation/group_commands.h"
#include "editor/annotation/tests/annotation_test_support.h"
#include "proptables/table_seams.h"

namespace nv::editor::test {
namespace {

// Runs the group commands against a small model by queueing clicks, typed values and message-box
// answers, then reads the group ID and type back from the records. Drawn features, texts and pipes
// keep these in different fields, hence the separate readers u, g and p. The group counter is set
// to 0 before each test, so the first group made gets ID 1 and expected IDs can be counted by
// hand. Queued input is used up in order, which ties each script to the exact sequence of prompts.
// Undo is checked along with the commands, since one command must come back as one step.
class GroupCmdTest : public AnnotationCmdTest {
 protected:
  void SetUp() override {
    AnnotationCmdTest::SetUp();
    SetGrpId(0);
  }
  void TearDown() override {
    nv::platform::recorded_messages().clear();
    AnnotationCmdTest::TearDown();
  }
  static double u(int32_t r, int32_t code) { return GetUgdVal(r, code); }
  static double g(int32_t r, int32_t code) { return gtx_field(r, code); }
  static double p(int32_t r, int32_t code) { return pd(r, code); }
  void group_pipe(int32_t pipe, int32_t id, int32_t type = 0) {
    set_pd(pipe, 83, id);
    set_pd(pipe, 84, type);
  }
  bool said(const std::string& m) {
    const auto all = messages();
    return std::find(all.begin(), all.end(), m) != all.end();
  }
};

TEST_F(GroupCmdTest, CreateGroupTakesAnIdAndAType) {
  const int32_t s = add_symbol(300, 300);
  const int32_t t = add_text(200, 400, "note");
  click(300, 300);
  click(200, 400);
  end_picks();
  type("nothing");  // no entry: asked again
  type("Unspecified");
  // One OK closes the error about the unknown type, the other the closing count.
  nv::platform::script_answers({NV_ID_OK, NV_ID_OK});
  CMD_Add_To_Group(0);
  EXPECT_EQ(u(s, 714), 1);
  EXPECT_EQ(g(t, 610), 1);
  EXPECT_EQ(u(s, 715), 0);
  const auto m = messages();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0], "No Item Selected - Try Again...");
  EXPECT_EQ(m[1], "2 Feature(s) Added To Group ID 1...");
  EXPECT_EQ(current_undo_step()->Entry_Count, 2);
  CMD_Undo();
  EXPECT_EQ(u(s, 714), 0);
  EXPECT_EQ(g(t, 610), 0);
  // Cancelled at the type: nothing, but the ID is used up.
  click(300, 300);
  end_picks();
  // This attempt takes ID 2. The undo above did not give ID 1 back either, so the pipe grouped
  // next gets 3.
  cancel();
  CMD_Add_To_Group(0);
  EXPECT_EQ(u(s, 714), 0);
  click(50, 0);  // pipe 1
  end_picks();
  type("0");
  nv::platform::script_answers({NV_ID_OK});
  CMD_Add_To_Group(0);
  EXPECT_EQ(p(1, 83), 3);
  // A deleted group's ID is never handed out again.
  int16_t step = 1;
  // Passing the ID directly means no member has to be clicked.
  CMD_Del_Group(3, step, 0);
  click(300, 300);
  end_picks();
  type("0");
  nv::platform::script_answers({NV_ID_OK});
  CMD_Add_To_Group(0);
  EXPECT_EQ(u(s, 714), 4);
}

TEST_F(GroupCmdTest, FeaturesOfAnotherGroupMoveAfterTheQuestion) {
  const int32_t a = add_symbol(300, 300, 7, 0);
  const int32_t b = add_symbol(400, 300, 7, 0);
  SetGrpId(7);
  // With the counter at 7, the first pass takes ID 8 and is turned down, and the second takes 9.
  // The refused pass must leave no undo step, so one step remains after both.
  for (int answer : {NV_ID_NO, NV_ID_YES}) {
    click(300, 300);
    end_picks();
    type("0");
    nv::platform::script_answers({answer, NV_ID_OK});
    CMD_Add_To_Group(0);
  }
  EXPECT_EQ(u(a, 714), 9);  // 8 went with the No
  EXPECT_EQ(u(b, 714), 7);
  EXPECT_EQ(undo_steps(), 1);
}

TEST_F(GroupCmdTest, AddingToABillOfMaterialsGivesItsType) {
  add_text(200, 400, "BOM", 5, 30004);
  const int32_t s = add_symbol(300, 300);
  click(200, 400);  // the table
  click(300, 300);
  end_picks();
  // No type is queued: the first pick supplies both the ID and the type, and the symbol picked
  // after it receives them.
  nv::platform::script_answers({NV_ID_OK});
  CMD_Add_To_Group(1);
  EXPECT_EQ(u(s, 714), 5);
  EXPECT_EQ(u(s, 715), 30004);
}

TEST_F(GroupCmdTest, RemoveCountsByTheFirstGroupMet) {
  const int32_t a = add_symbol(300, 300, 7, 0);
  const int32_t b = add_symbol(400, 300);
  click(300, 300);
  click(400, 300);
  end_picks();
  // The first pick belongs to group 7 and the second to none, which counts as a different group,
  // so the command asks first and then reports several groups.
  nv::platform::script_answers({NV_ID_YES, NV_ID_OK});
  CMD_Remove_From_Group();
  EXPECT_EQ(messages().back(), "2 Features Removed From Multiple Groups...");
  EXPECT_EQ(u(a, 714), 0);
  CMD_Undo();
  EXPECT_EQ(u(a, 714), 7);
  // The same two picks in reverse order: the ungrouped symbol does not fix the group, 7 is the
  // first real ID met, and no question comes up. The count is still 2, as it includes the feature
  // that had no group.
  click(400, 300);
  click(300, 300);
  end_picks();
  nv::platform::script_answers({NV_ID_OK});
  CMD_Remove_From_Group();
  EXPECT_EQ(messages(), std::vector<std::string>{"2 Features Removed From Group ID 7..."});
  EXPECT_EQ(u(b, 714), 0);
  // Nothing grouped: the error and another choice.
  click(400, 300);
  end_picks();
  cancel();
  CMD_Remove_From_Group();
  EXPECT_TRUE(said("No Selected Features Were Part Of A Group - Try Again..."));
}

// A line's group is written into all its segments: the undo of the command
// takes it back from all of them, whichever segment was picked.
TEST_F(GroupCmdTest, AnUndoTakesBackTheGroupOfEverySegmentOfALine) {
  // Four points give three segments in consecutive records, so x = 150 hits first + 1 and x = 250
  // hits first + 2.
  const int32_t first = add_line({{0, 300}, {100, 300}, {200, 300}, {300, 300}});
  auto groups = [&] { return std::vector<double>{u(first, 714), u(first + 1, 714), u(first + 2, 714)}; };
  click(150, 300);  // the middle segment
  end_picks();
  type("Unspecified");
  nv::platform::script_answers({NV_ID_OK});
  CMD_Add_To_Group(0);
  EXPECT_EQ(groups(), std::vector<double>(3, 1));
  CMD_Undo();
  EXPECT_EQ(groups(), std::vector<double>(3, 0));
  CMD_Redo();
  EXPECT_EQ(groups(), std::vector<double>(3, 1));

  click(250, 300);  // the last segment
  end_picks();
  nv::platform::script_answers({NV_ID_OK});
  CMD_Remove_From_Group();
  EXPECT_EQ(groups(), std::vector<double>(3, 0));
  CMD_Undo();
  EXPECT_EQ(groups(), std::vector<double>(3, 1));
}

TEST_F(GroupCmdTest, GetIdHighlightAndDissolve) {
  const int32_t s = add_symbol(300, 300, 7, 0);
  const int32_t frame = add_line({{200, 200}, {300, 200}}, 8, 30002);
  // Fields 705 and 708 start at 3 and 4, so the zeros expected after the dissolve show that it
  // clears them along with the group.
  UpdateUGDXY(frame, 4, 200, 200, 3, 300, 200, 4, 0, 1, 0, 1, 0);
  SetUgdVal(frame, 714, 8);
  SetUgdVal(frame, 715, 30002);
  group_pipe(2, 7);
  click(300, 300);
  click(300, 300);
  // Yes asks for another pick and No ends the command, so two clicks give two messages.
  nv::platform::script_answers({NV_ID_YES, NV_ID_NO});
  CMD_Get_Group_ID();
  EXPECT_EQ(messages(), std::vector<std::string>(2, "Selected Group ID = 7 - Select Another..."));
  click(300, 300);
  CMD_Hilit_Group();
  EXPECT_EQ(u(s, 730), 1);
  EXPECT_NE(p(2, 35) + p(2, 36), -2);  // the pipe's highlight is the store's business
  click(250, 200);
  nv::platform::script_answers({NV_ID_YES});
  CMD_Dissolve_Group();
  EXPECT_EQ(u(frame, 714), 0);
  EXPECT_EQ(u(frame, 715), 0);
  EXPECT_EQ(u(frame, 705), 0);
  EXPECT_EQ(u(frame, 708), 0);
  nv::platform::script_answers({NV_ID_YES, NV_ID_OK});
  CMD_Dissolve_All_Groups();
  // The two items are the symbol and pipe 2. The frame was already released by the single dissolve
  // above and is not counted again.
  EXPECT_EQ(messages().back(), "All Groups Dissolved - 2 Items Removed From Groups...");
  EXPECT_EQ(p(2, 83), 0);
  EXPECT_EQ(u(s, 714), 0);
  CMD_Undo();
  EXPECT_EQ(p(2, 83), 7);
  EXPECT_EQ(u(s, 714), 7);
  nv::platform::script_answers({NV_ID_YES, NV_ID_OK});
  CMD_Dissolve_All_Groups();
  // The previous call left nothing grouped; the command still completes and reports 0.
  nv::platform::script_answers({NV_ID_YES, NV_ID_OK});
  CMD_Dissolve_All_Groups();
  EXPECT_EQ(messages().back(), "All Groups Dissolved - 0 Items Removed From Groups...");
}

TEST_F(GroupCmdTest, MoveGroupMovesPipesAndAnImagesCornerOnly) {
  const int32_t s = add_symbol(300, 300, 7, 0);
  // Room for one more record is made before its number is taken.
  ReallocUgd(ugd_count() + 1);
  const int32_t im = GetNextUgdCnt();
  UpdateUGDXY(im, 5, 400, 400, 0, 3, 0, 0, 0, 5, 0, 20, 0);
  SetUgdVal(im, 714, 7);
  const int32_t t = add_text(200, 400, "member", 7, 0);
  group_pipe(1, 7);
  // Kept from before the move, so the shift and its undo are measured against the real starting
  // value.
  const double x1 = nd(1, 321);
  click(300, 300);  // member
  type("0,0");      // base
  type("10,5");     // new location
  nv::platform::script_answers({NV_ID_OK});
  CMD_Move_Group(0, 0);
  EXPECT_EQ(u(s, 703), 310);
  EXPECT_EQ(u(s, 704), 305);
  EXPECT_EQ(u(im, 703), 410);
  // Field 706 is the second x of a line, but for this image record it must not shift with the
  // group: 703 goes from 400 to 410 while 706 stays 3.
  EXPECT_EQ(u(im, 706), 3);
  EXPECT_EQ(g(t, 617), 210);
  EXPECT_EQ(nd(1, 321), x1 + 10);
  const auto m = messages();
  ASSERT_FALSE(m.empty());
  EXPECT_NE(m.back().find(" Pipes Moved..."), std::string::npos);
  CMD_Undo();
  EXPECT_EQ(u(s, 703), 300);
  EXPECT_EQ(g(t, 617), 200);
  EXPECT_EQ(nd(1, 321), x1);
}

TEST_F(GroupCmdTest, CopyGroupOfALegendBecomesATextTable) {
  const int32_t t = add_text(200, 400, "Legend", 3, 30001);
  SetGtxVal(t, 609, "", 30002);
  const int32_t line = add_line({{200, 300}, {250, 300}, {300, 300}}, 3, 30001);
  click(200, 400);
  // No rejects the first pick and returns to picking, so the same text is clicked once more before
  // the base point is typed.
  nv::platform::script_answers({NV_ID_NO, NV_ID_YES});
  click(200, 400);  // again after No
  type("0,0");
  type("0,-100");
  end_picks();
  CMD_Copy_Group(0, 0);
  ASSERT_EQ(gtx_count(), 2);
  ASSERT_EQ(ugd_count(), 4);
  // The copy changes from type 30001 to 30002 and its layer field goes to the default, while the
  // source keeps both of its values. The offset of -100 takes the text from y 400 to 300 and the
  // line from 300 to 200.
  EXPECT_EQ(g(2, 611), 30002);
  EXPECT_EQ(g(2, 609), default_code(9));
  EXPECT_EQ(g(2, 618), 300);
  EXPECT_EQ(g(t, 611), 30001);
  EXPECT_EQ(g(t, 609), 30002);
  EXPECT_EQ(u(3, 715), 30002);
  // The copied line stays one line, apart from its source.
  EXPECT_EQ(u(3, 701), u(4, 701));
  EXPECT_NE(u(3, 701), u(line, 701));
  EXPECT_EQ(u(3, 704), 200);
  EXPECT_EQ(u(3, 714), g(2, 610));
  EXPECT_NE(g(2, 610), 3);
  EXPECT_EQ(undo_steps(), 1);
  CMD_Undo();
  EXPECT_EQ(GetGtxDeleted(2) != 0 || gtx_count() == 1, true);
}

TEST_F(GroupCmdTest, CopyUserTableRefusesLegendsAndLeaders) {
  add_symbol(300, 300, 5, 30005);
  add_text(200, 400, "lead", 6, 30003);
  click(300, 300);
  click(200, 400);
  // Both picks are refused and the command keeps asking, so a cancel is needed to end it.
  cancel();
  CMD_Copy_Group(0, 1);
  EXPECT_EQ(messages(),
            std::vector<std::string>(2, "The Selected Item Is Not Part Of A User Table - Try Again..."));
  // Copy Group takes a symbol legend and keeps its type; ending at once copies nothing.
  click(300, 300);
  type("0,0");
  end_picks();
  CMD_Copy_Group(0, 0);
  EXPECT_EQ(ugd_count(), 1);
  click(300, 300);
  type("0,0");
  type("10,0");
  end_picks();
  CMD_Copy_Group(0, 0);
  ASSERT_EQ(ugd_count(), 2);
  EXPECT_EQ(u(2, 715), 30005);
}

TEST_F(GroupCmdTest, DeleteGroupKeepsPipesAndDeleteUserTableTakesThem) {
  const int32_t s = add_symbol(300, 300, 7, 0);
  group_pipe(1, 7);
  click(300, 300);
  nv::platform::script_answers({NV_ID_YES});
  // The delete takes step by reference and can set it to 0, so it is set to 1 again before the
  // next call.
  int16_t step = 1;
  CMD_Del_Group(0, step, 0);
  EXPECT_EQ(GetUgdDeleted(s), 1);
  EXPECT_GE(p(1, 32), 0);
  // With a last argument of 0 the pipe survives and even keeps its group ID. With 1, as below,
  // pipe 2 goes with its table, seen as a negative field 32.
  EXPECT_EQ(p(1, 83), 7);
  const int32_t t = add_text(200, 400, "table", 8, 30002);
  const int32_t bom = add_text(200, 450, "bom", 9, 30004);
  // Layer 30003 is what lets the bill-of-materials commands further down find this text without a
  // click.
  SetGtxVal(bom, 609, "", 30003);
  group_pipe(2, 8, 30002);
  click(200, 450);  // a bill of materials is refused
  click(200, 400);
  // The first OK closes the refusal of the bill of materials, Yes confirms the delete and the last
  // OK closes its report.
  nv::platform::script_answers({NV_ID_OK, NV_ID_YES, NV_ID_OK});
  step = 1;
  CMD_Del_Group(0, step, 1);
  EXPECT_TRUE(GetGtxDeleted(t) != 0);
  EXPECT_LT(p(2, 32), 0);
  EXPECT_EQ(GetGtxDeleted(bom), 0);
  CMD_Undo();
  EXPECT_EQ(GetGtxDeleted(t), 0);
  EXPECT_GE(p(2, 32), 0);
  // The bill-of-materials commands find their table by its layer.
  type("0,0");
  type("0,10");
  CMD_Move_BOM_Table();
  EXPECT_EQ(g(bom, 618), 460);
  CMD_Del_BOM_Table();
  EXPECT_NE(GetGtxDeleted(bom), 0);
  // The table is already deleted, so the second call finds none and says so.
  CMD_Del_BOM_Table();
  EXPECT_TRUE(said("No Bill Of Materials Table Present..."));
}

TEST_F(GroupCmdTest, TheTableBuilderDeletesThroughTheGroupDelete) {
  const int32_t t = add_text(200, 400, "table", 8, 30002);
  group_pipe(2, 8, 30002);
  int16_t step = 1;
  // Called through the table seam with the group ID given, so neither clicks nor answers are
  // queued. Passing 1 must take the pipe as well, and step must come back as 0.
  nv::tables::table_seams().CMD_Del_Group(8, step, 1);
  EXPECT_NE(GetGtxDeleted(t), 0);
  EXPECT_LT(p(2, 32), 0);
  EXPECT_EQ(step, 0);
}

}  // namespace
}  // namespace nv::editor::test
