// User graphic lines and leaders: entry, move, copy and match.
#include <gtest/gtest.h>

#include "editor/annotation/tests/annotation_test_support.h"
#include "editor/annotation/ugd_lines.h"

namespace nv::editor::test {
namespace {

// Runs the user graphic line commands on answers queued beforehand, in the order the command will
// ask for them, then reads the stored records back by field code. A line is stored as one record a
// segment, and its segments share the id in field 701, so moving or matching one picked segment
// has to reach its neighbours too. The undo journal is checked alongside: a command that succeeds
// leaves one step with an entry for each record it wrote, and an abandoned one leaves none.
class LineTest : public AnnotationCmdTest {
 protected:
  double u(int32_t r, int32_t code) { return GetUgdVal(r, code); }
  // A nonzero leader asks for a leader line, and arrow is then the length offered as default at
  // the arrowhead prompt.
  void add(int16_t leader, float arrow = 0) {
    int16_t step = 1;
    CMD_Add_UGD_Line(leader, step, arrow);
  }
};

TEST_F(LineTest, ALineOfThreeVerticesIsThreeSegmentsOfOneId) {
  type("Dashed");
  type("3");
  click(10, 10);
  click(60, 10);
  click(60, 80);
  click(90, 80);
  end_picks();
  add(0);
  EXPECT_EQ(dialog_result(), 0);
  ASSERT_EQ(ugd_count(), 3);
  const double ends[3][4] = {{10, 10, 60, 10}, {60, 10, 60, 80}, {60, 80, 90, 80}};
  for (int32_t r = 1; r <= 3; ++r) {
    EXPECT_EQ(u(r, 702), 1);
    EXPECT_EQ(u(r, 710), 2);
    EXPECT_EQ(u(r, 712), 3);
    EXPECT_EQ(u(r, 701), u(1, 701));
    // Start X and Y are in 703 and 704, end X and Y in 706 and 707. The extra 1 jumps over the
    // third coordinate in 705: k = 2 reads 703 + 2 + 1 = 706.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(u(r, 703 + k + (k >= 2 ? 1 : 0)), ends[r - 1][k]) << r << " " << k;
  }
  // The last vertex stays in the shared edit state after the command has ended.
  EXPECT_EQ(edit_state().Last_End_Point_Set, 1);
  EXPECT_EQ(edit_state().Last_End_Point.X, 90);
  EXPECT_EQ(edit_state().Last_End_Point.Y, 80);
  EXPECT_EQ(undo_steps(), 1);
  EXPECT_EQ(current_undo_step()->Entry_Count, 3);
}

TEST_F(LineTest, NoVertexOrACancelLeavesNoRecord) {
  type("Solid");
  type("1");
  click(10, 10);
  end_picks();
  add(0);
  // One vertex makes no segment, so there is nothing to store.
  EXPECT_EQ(ugd_count(), 0);
  // A cancel at the arrowhead prompt, after the vertices.
  type("2");
  // A leader has no style prompt, so the "2" above answered the width.
  click(10, 10);
  click(60, 10);
  end_picks();
  cancel();
  add(1);
  EXPECT_NE(dialog_result(), 0);
  EXPECT_EQ(ugd_count(), 0);
  // Neither run may leave an empty step behind, or the next undo would appear to do nothing.
  EXPECT_EQ(undo_steps(), 0);
}

TEST_F(LineTest, LeaderAndPatternPromptsAndWidthRules) {
  // A leader: style 10, the caller's default offered, a typed length; width
  // 0 becomes 1.
  type("0");
  click(10, 10);
  click(60, 10);
  end_picks();
  type("0");    // refused
  type("2.5");  // feet; coordinate units are feet here
  add(1, 4);
  ASSERT_EQ(ugd_count(), 1);
  EXPECT_EQ(u(1, 710), 10);
  EXPECT_EQ(u(1, 712), 1);
  EXPECT_FLOAT_EQ(float(u(1, 709)), 2.5f);
  EXPECT_EQ(messages(), (std::vector<std::string>{"Invalid Arrowhead Length Value - Try Again..."}));
  const auto& p = edit_state().Prompts;
  EXPECT_NE(std::find(p.begin(), p.end(), "Start Location (Arrowhead End)"), p.end());
  EXPECT_NE(std::find(p.begin(), p.end(), "Leader Line Width"), p.end());
  // A patterned line: spacing asked; a width typed as text is refused and
  // asked again, 0 is 1.
  type("Zig-Zaged");
  // The queue follows the prompts: style, width (refused, then taken), two vertices, then spacing
  // (refused, then taken).
  type("wide");
  type("0");
  click(10, 100);
  click(80, 100);
  end_picks();
  type("-1");
  type("7");
  add(0);
  ASSERT_EQ(ugd_count(), 2);
  EXPECT_EQ(u(2, 710), 13);
  EXPECT_EQ(u(2, 712), 1);
  EXPECT_FLOAT_EQ(float(u(2, 709)), 7);
  // The list holds this command's messages alone; the arrowhead refusal from the leader is no
  // longer in it.
  EXPECT_EQ(messages(), (std::vector<std::string>{"Invalid User Graphic Line Width Value - Try Again...",
                                                    "Invalid Pattern Spacing Value - Try Again..."}));
  EXPECT_EQ(last_prompt(), "Pattern Spacing (Feet)");
  // A solid line keeps the template's 709 without a prompt.
  SetUgdVal(2, 710, 1);
  // An empty answer takes the style of the newest line, record 2, which was just set to 1. That
  // style has no spacing prompt, so record 3 inherits the 7 in field 709.
  type("");
  type("2");
  click(10, 200);
  click(30, 200);
  end_picks();
  add(0);
  ASSERT_EQ(ugd_count(), 3);
  EXPECT_FLOAT_EQ(float(u(3, 709)), 7);
  // The vertex prompt being last proves that no spacing was asked after the picks.
  EXPECT_EQ(last_prompt(),
            "Next End Location - Or Right-Click Or Press 'E' To End, Or Press 'U' To Undo Last Vertex");
}

TEST_F(LineTest, MoveShiftsEverySegment) {
  const int32_t l = add_line({{100, 200}, {150, 200}, {150, 250}});
  // The pick is halfway along the second segment, yet the first one must move as well. Base to
  // target is (20, -10), so (100, 200) goes to (120, 190) and (150, 250) to (170, 240).
  click(150, 225);  // the line
  click(150, 200);  // base
  click(170, 190);
  CMD_Move_UGD_Line();
  EXPECT_EQ(u(l, 703), 120);
  EXPECT_EQ(u(l, 704), 190);
  EXPECT_EQ(u(l + 1, 706), 170);
  EXPECT_EQ(u(l + 1, 707), 240);
  EXPECT_EQ(undo_steps(), 1);
}

TEST_F(LineTest, CopySkipsDeletedSegmentsAndClearsTheGroup) {
  const int32_t l = add_line({{100, 200}, {150, 200}, {150, 250}, {200, 250}}, 7, 30005);
  // Field 724 marks the middle segment as deleted. Each copy then has two records, and the total
  // is 3 + 2 * 2 = 7.
  SetUgdVal(l + 1, 724, 1);
  // The first click picks the line and the second, at the same place, is the base point. The
  // copies are shifted by (10, 100) and (20, 200).
  click(100, 200);
  click(100, 200);
  click(110, 300);
  click(120, 400);
  end_picks();
  CMD_Copy_UGD_Line();
  ASSERT_EQ(ugd_count(), 7);
  for (int32_t r : {4, 5}) EXPECT_EQ(u(r, 701), u(4, 701));
  EXPECT_NE(u(4, 701), u(l, 701));
  EXPECT_NE(u(6, 701), u(4, 701));
  EXPECT_EQ(u(4, 703), 110);
  EXPECT_EQ(u(4, 704), 300);
  // The source segment starts at (150, 250), which the first shift takes to (160, 350).
  EXPECT_EQ(u(5, 703), 160);  // the segment after the deleted one
  EXPECT_EQ(u(5, 704), 350);
  EXPECT_EQ(u(7, 706), 220);
  EXPECT_EQ(u(7, 707), 450);
  // The source is in group 7 of type 30005. A copy that kept these fields would be treated as a
  // member of that group.
  for (int32_t r = 4; r <= 7; ++r) {
    EXPECT_EQ(u(r, 714), 0);
    EXPECT_EQ(u(r, 715), 0);
  }
  EXPECT_EQ(undo_steps(), 1);
  EXPECT_EQ(current_undo_step()->Entry_Count, 4);
}

TEST_F(LineTest, MatchChangesEverySegmentOfTheTarget) {
  const int32_t base = add_line({{0, 300}, {50, 300}, {50, 350}});
  // Changed on the second segment alone, so the match passes only if it reads the segment that was
  // clicked and not the first of the line.
  SetUgdVal(base + 1, 709, 3);
  SetUgdVal(base + 1, 710, 13);
  SetUgdVal(base + 1, 711, 0x00FF00);
  SetUgdVal(base + 1, 712, 4);
  const int32_t t = add_line({{300, 300}, {350, 300}, {350, 350}, {400, 350}});
  click(50, 330);  // the second segment of the base
  // This is the far end of the target's last segment; the other two segments are never clicked.
  click(400, 350);
  end_picks();
  CMD_Match_UGD_Line();
  for (int32_t r = t; r < t + 3; ++r) {
    EXPECT_EQ(u(r, 709), 3) << r;
    EXPECT_EQ(u(r, 710), 13) << r;
    EXPECT_EQ(u(r, 711), 0x00FF00) << r;
    EXPECT_EQ(u(r, 712), 4) << r;
  }
  EXPECT_EQ(undo_steps(), 1);
  EXPECT_EQ(current_undo_step()->Entry_Count, 3);
}

}  // namespace
}  // namespace nv::editor::test
