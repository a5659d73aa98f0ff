// Moving, copying, aligning, ungrouping and deleting the selected user
// texts and graphics: one undo step each, none when abandoned.
#include <gtest/gtest.h>

#include <array>

#include "editing/undo_restore.h"
#include "editor/annotation/annotation_support.h"
#include "editor/annotation/batch_annotation.h"
#include "editor/annotation/gtx_model_ops.h"
#include "editor/annotation/tests/annotation_test_support.h"
#include "editwin/editor_state.h"
#include "editwin/picking.h"
#include "proptables/table_seams.h"

namespace nv::editor::test {
namespace {

// Clicks and cancels are queued first and used up by the command that runs next, so each test sets
// up the selection and the answers before the call.
class BatchTest : public AnnotationCmdTest {
 protected:
  static void select(std::vector<int32_t> records) {
    // Element 0 of a selection set is its count: records 5 and 6 become {2, 5, 6}.
    records.insert(records.begin(), int32_t(records.size()));
    pick_state().Selection_Set = records;
  }
  static double u(int32_t r, int32_t code) { return GetUgdVal(r, code); }
  static double t(int32_t r, int32_t code) { return gtx_field(r, code); }
  static bool gone_text(int32_t r) { return GetGtxDeleted(r) != 0; }
  static bool gone_ugd(int32_t r) { return GetUgdDeleted(r) != 0; }
  // The two points of a move or copy, away from the nodes so that no
  // snap takes them.
  void offset(double dx, double dy) {
    click(300, 300);
    click(300 + dx, 300 + dy);
  }
  using Seg = std::array<double, 4>;
  // Fields 703 and 704 hold a segment's first end, 706 and 707 its second.
  static Seg seg(int32_t r) { return {u(r, 703), u(r, 704), u(r, 706), u(r, 707)}; }
};

TEST_F(BatchTest, AThreeSegmentLineMovesOnceAndCopiesAsOneNewLine) {
  const std::vector<Seg> pts = {{10, 10, 60, 10}, {60, 10, 60, 80}, {60, 80, 90, 80}};
  // In a table group: the copy must leave the group and its type.
  const int32_t line = add_line({{10, 10}, {60, 10}, {60, 80}, {90, 80}}, 5, 30002);
  const int32_t other = add_line({{200, 200}, {210, 210}});
  // All three segments of one line are selected. A command that moved the line once per selected
  // record would shift it by (15, -9) instead of (5, -3).
  select({line, line + 1, line + 2});

  offset(5, -3);
  Move_Selected_Features(0, kKindUgdLine);
  for (int32_t k = 0; k < 3; ++k)
    EXPECT_EQ(seg(line + k), (Seg{pts[k][0] + 5, pts[k][1] - 3, pts[k][2] + 5, pts[k][3] - 3})) << k;
  // An unselected line stays put, which shows that the walk keeps to the segments of the chosen
  // line.
  EXPECT_EQ(seg(other), (Seg{200, 200, 210, 210}));
  EXPECT_EQ(undo_steps(), 1);
  // One entry per segment, all in the same step.
  EXPECT_EQ(current_undo_step()->Entry_Count, 3);
  // The undo also restores the original points, from which the expected places of the copy are
  // worked out.
  CMD_Undo();
  for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(seg(line + k), pts[k]) << k;

  const int32_t before = ugd_count();
  offset(100, 50);
  Copy_Selected_Features(0, kKindUgdLine);
  ASSERT_EQ(ugd_count(), before + 3);
  const int32_t copy = before + 1;
  // Field 701 is shared by the segments of one line. The copy needs a value that no other line
  // has, or later moves would take both.
  const double id = u(copy, 701);
  EXPECT_NE(id, u(line, 701));
  EXPECT_NE(id, u(other, 701));
  for (int32_t k = 0; k < 3; ++k) {
    EXPECT_EQ(u(copy + k, 701), id);
    EXPECT_EQ(seg(copy + k), (Seg{pts[k][0] + 100, pts[k][1] + 50, pts[k][2] + 100, pts[k][3] + 50})) << k;
    // Fields 714 and 715 are the group and its type, cleared in the copy while the source keeps
    // group 5.
    EXPECT_EQ(u(copy + k, 714), 0);
    EXPECT_EQ(u(copy + k, 715), 0);
    EXPECT_EQ(seg(line + k), pts[k]);
    EXPECT_EQ(u(line + k, 714), 5);
  }
  // The move was undone, so the copy accounts for the only step.
  EXPECT_EQ(undo_steps(), 1);
  // The copy is in no group: nothing protects it.
  select({copy, copy + 1, copy + 2});
  Delete_Selected_Features(kKindUgdLine);
  for (int32_t k = 0; k < 3; ++k) EXPECT_TRUE(gone_ugd(copy + k));
  EXPECT_EQ(messages(), (std::vector<std::string>{"3 Features Selected - 3 Features Deleted..."}));
  // The table line itself is refused, one count per record of the set.
  select({line, line + 1, line + 2});
  Delete_Selected_Features(kKindUgdLine);
  EXPECT_FALSE(gone_ugd(line));
  EXPECT_EQ(messages(),
            (std::vector<std::string>{"3 Features Were Part Of A Group Or Table And Could Not Be Deleted.",
                                      "3 Features Selected - 0 Features Deleted..."}));
}

TEST_F(BatchTest, AMoveWalksPastDeletedRecordsOfTheLine) {
  const int32_t line = add_line({{10, 10}, {20, 10}, {30, 10}, {40, 10}});
  // Leaves a gap in the middle of the line, with live segments on both sides.
  DelUGDXY(line + 1, 0);
  // Only the first record is selected; the rest of the line has to be found from it.
  select({line});
  offset(1, 1);
  Move_Selected_Features(0, kKindUgdLine);
  EXPECT_EQ(u(line, 703), 11);
  EXPECT_EQ(u(line + 1, 703), 20);  // deleted: left as it was
  // The walk must go on after the gap: this segment goes from 30 to 31.
  EXPECT_EQ(u(line + 2, 703), 31);
}

// Unlike a copied line, a copied text or symbol keeps the group and type of its source.
TEST_F(BatchTest, CopiedTextsAndSymbolsJoinTheirGroup) {
  const int32_t a = add_text(300, 400, "a", 4, 7);
  const int32_t s = add_symbol(320, 420, 6, 9);
  select({a});
  offset(10, 20);
  Copy_Selected_Features(0, kKindGtx);
  ASSERT_EQ(gtx_count(), 2);
  EXPECT_EQ(gtx_value(2), "a");
  EXPECT_EQ(t(2, 617), 310);
  EXPECT_EQ(t(2, 618), 420);
  EXPECT_EQ(t(2, 610), 4);
  EXPECT_EQ(t(2, 611), 7);
  select({s});
  offset(-10, 0);
  Copy_Selected_Features(0, kKindUgdSymbol);
  ASSERT_EQ(ugd_count(), 2);
  EXPECT_EQ(u(2, 703), 310);
  EXPECT_EQ(u(2, 704), 420);
  EXPECT_EQ(u(2, 714), 6);
  EXPECT_EQ(u(2, 715), 9);
  EXPECT_NE(u(2, 701), u(s, 701));  // a symbol of its own
  // Two commands, two steps; the undo after this takes back the symbol's copy alone.
  EXPECT_EQ(undo_steps(), 2);
  CMD_Undo();
  EXPECT_TRUE(gone_ugd(2));
}

TEST_F(BatchTest, AlignStacksDownByOnePointTwoSizes) {
  const int32_t a = add_text(300, 300, "a"), b = add_text(350, 320, "b"), c = add_text(400, 340, "c");
  // Three different heights show which text's height sets each gap. The last one, 4, has no
  // influence.
  set_gtx_field(a, 603, 2);
  set_gtx_field(b, 603, 3);
  set_gtx_field(c, 603, 4);
  select({a, b, c});
  click(10, 100);
  Align_Selected_Features(0, kKindGtx);
  // y(k) = y(k-1) - 1.2 * height(k-1): 100, 100 - 2.4, 97.6 - 3.6.
  const double want[] = {100, 100 - 1.2 * 2, 100 - 1.2 * 2 - 1.2 * 3};
  for (int32_t k = 0; k < 3; ++k) {
    EXPECT_EQ(t(a + k, 617), 10);
    EXPECT_NEAR(t(a + k, 618), want[k], 1e-9) << k;
  }
  // Checks the expectation itself with plain numbers: 100 - 2.4 - 3.6 = 94.
  EXPECT_NEAR(want[2], 94.0, 1e-12);
  EXPECT_EQ(last_prompt(), "Vertical Alignment Location");
  EXPECT_EQ(undo_steps(), 1);
  CMD_Undo();
  EXPECT_EQ(t(c, 618), 340);

  // Symbols by their size; one item goes to the point.
  const int32_t s1 = add_symbol(300, 300), s2 = add_symbol(300, 350);
  // Field 712 is the symbol's size and plays the part of the text height: the second symbol lands
  // at 250 - 6 = 244.
  SetUgdVal(s1, 712, 5);
  select({s1, s2});
  click(250, 250);
  Align_Selected_Features(0, kKindUgdSymbol);
  EXPECT_EQ(u(s1, 704), 250);
  EXPECT_EQ(u(s2, 703), 250);
  EXPECT_EQ(u(s2, 704), 250 - 1.2 * 5);
  // With a single item nothing is stacked, so it lands on the clicked point itself.
  select({s2});
  click(260, 260);
  Align_Selected_Features(0, kKindUgdSymbol);
  EXPECT_EQ(u(s2, 703), 260);
  EXPECT_EQ(u(s2, 704), 260);
}

// Whether a record may be deleted depends on its group type together with its group number, and
// the found-text marker must not outlive the text it points at.
TEST_F(BatchTest, DeleteRefusesTablesTakesLeadersAndForgetsTheFoundText) {
  struct Case {
    int32_t group, type;
    bool deleted;
  };
  // Types 30001 and 30002 are refused, 30003 and an ordinary type 7 are not. The row with type
  // 30004 has group 0, so the type alone protects nothing. Two records share group 5 to show that
  // refusals are counted per record, not per group.
  const Case cases[] = {{5, 30002, false}, {5, 30002, false}, {6, 30001, false}, {8, 30003, true},
                        {3, 7, true},      {0, 30004, true},  {0, 0, true}};
  std::vector<int32_t> set;
  for (const Case& c : cases)
    set.push_back(add_text(300 + 10 * double(set.size()), 300, "x", c.group, c.type));
  const int32_t kept = add_text(450, 450, "not selected");
  FindMarker& found = paint_state().Gtx_Find_Marker;
  // Marks the last text of the set, which stands at 300 + 6 * 10 = 360 and is about to be deleted.
  found = FindMarker{set[6], 360, 300};
  select(set);
  Delete_Selected_Features(kKindGtx);
  for (size_t i = 0; i < set.size(); ++i) EXPECT_EQ(gone_text(set[i]), cases[i].deleted) << i;
  EXPECT_FALSE(gone_text(kept));
  // Deleting the marked text switches the marker off.
  EXPECT_EQ(found.on, 0);
  // Three of the seven are refused, which leaves four deleted.
  EXPECT_EQ(messages(),
            (std::vector<std::string>{"3 Features Were Part Of A Group Or Table And Could Not Be Deleted.",
                                      "7 Features Selected - 4 Features Deleted..."}));
  EXPECT_EQ(undo_steps(), 1);
  CMD_Undo();
  for (int32_t r : set) EXPECT_FALSE(gone_text(r));

  // A found text elsewhere stays found; graphics by the same rules.
  found = FindMarker{kept, 450, 450};
  const int32_t table = add_symbol(300, 300, 9, 30005), leader = add_symbol(310, 300, 10, 30003);
  select({table, leader});
  Delete_Selected_Features(kKindUgdSymbol);
  EXPECT_FALSE(gone_ugd(table));
  EXPECT_TRUE(gone_ugd(leader));
  EXPECT_EQ(found.on, kept);
}

TEST_F(BatchTest, UngroupCountsTheUngroupedAndRefusesTables) {
  // One text of each sort: in a table group, in a group that may be dissolved, and in no group.
  const int32_t table = add_text(300, 300, "t", 5, 30006), leader = add_text(310, 300, "l", 8, 30003),
                loose = add_text(320, 300, "n");
  select({table, leader, loose});
  Ungroup_Selected_Features(kKindGtx);
  EXPECT_EQ(t(table, 610), 5);
  EXPECT_EQ(t(leader, 610), 0);
  EXPECT_EQ(t(leader, 611), 0);
  // The text without a group counts as ungrouped too: three selected less one refused gives two.
  EXPECT_EQ(messages(),
            (std::vector<std::string>{"1 Features Were Part Of A Group Or Table And Could Not Be Ungrouped.",
                                      "3 Features Selected - 2 Features Ungrouped..."}));
  EXPECT_EQ(undo_steps(), 1);
  CMD_Undo();
  // The undo has to bring back the group type as well as the number.
  EXPECT_EQ(t(leader, 611), 30003);
}

TEST_F(BatchTest, EscapeAtAnyPromptChangesNothingAndAddsNoStep) {
  const int32_t a = add_text(300, 300, "a");
  select({a});
  // Cancels at the first prompt; the later cases click a base point and cancel at the second.
  cancel();
  Move_Selected_Features(0, kKindGtx);
  click(300, 300);
  cancel();
  Move_Selected_Features(0, kKindGtx);
  // The prompt text proves that the command got as far as its second question before it was
  // abandoned.
  EXPECT_EQ(last_prompt(), "Move To Location");
  click(300, 300);
  cancel();
  Copy_Selected_Features(0, kKindGtx);
  EXPECT_EQ(last_prompt(), "Copy To Location");
  cancel();
  Align_Selected_Features(0, kKindGtx);
  EXPECT_EQ(t(a, 617), 300);
  EXPECT_EQ(gtx_count(), 1);
  // Covers all four abandoned commands together: not even an empty undo step may be left.
  EXPECT_EQ(undo_steps(), 0);
}

TEST_F(BatchTest, EditMultipleReachesTheOperationsByName) {
  bind_batch_annotation_methods(editor_seams().methods);
  // Stands in for the selection question and writes its answer into the second argument.
  editor_seams().methods["Ask_Use_Previous_Selection"] = [](MethodCall& c) { c.args[1] = 6; };
  // The table seams are shared by the whole test program, so the dialog is kept here and put back
  // at the end. EXPECT checks do not leave the test early, so the last line is reached even when
  // one fails.
  const auto kept_dialog = nv::tables::table_seams().SetMultiEdit;
  // The replacement dialog only leaves a result. 10005 leads to the move, as the shift by (7, 8)
  // shows.
  nv::tables::table_seams().SetMultiEdit = [](int16_t) { dialog_result() = 10005; };
  const int32_t a = add_text(300, 300, "a");
  select({a});
  offset(7, 8);
  CMD_Edit_Multi_Gtx();
  EXPECT_EQ(t(a, 617), 307);
  EXPECT_EQ(t(a, 618), 308);
  EXPECT_EQ(undo_steps(), 1);
  nv::tables::table_seams().SetMultiEdit = kept_dialog;
}

}  // namespace
}  // namespace nv::editor::test
