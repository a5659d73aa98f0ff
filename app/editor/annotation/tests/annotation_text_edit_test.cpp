// Showing, moving, copying and matching placed user text.
#include <gtest/gtest.h>

#include "editing/edit_nodes.h"
#include "editing/highlight.h"
#include "editor/annotation/annotation_methods.h"
#include "editor/annotation/annotation_support.h"
#include "editor/annotation/gtx_edit.h"
#include "editor/annotation/tests/annotation_test_support.h"
#include "editor/grips.h"
#include "editwin/picking.h"
#include "model/defaults_file.h"
#include "model/graphic_settings_file.h"

namespace nv::editor::test {
namespace {

// Runs the commands that show, move, copy and match placed texts against a small model and checks
// the records, prompts, messages and undo journal they leave. A test first adds texts and lines,
// then queues its answers with click, type, cancel or end_picks, and then calls the command, which
// takes the answers in that order. The queue therefore has to follow the order of the command's
// prompts. The results are read back by field code, and undo_steps and entries show how the change
// was journaled.
class TextEditTest : public AnnotationCmdTest {
 protected:
  static double g(int32_t r, int32_t code) { return gtx_field(r, code); }
  // Before the first journaled change there is no current step, so the null case counts as 0
  // entries.
  int32_t entries() const { return current_undo_step() ? current_undo_step()->Entry_Count : 0; }
};

TEST_F(TextEditTest, EveryCommandWantsSomeText) {
  CMD_Move_Gtx(0);
  CMD_Copy_Gtx();
  CMD_Match_Gtx();
  CMD_Edit_User_Text(1, 0);
  // The four commands run on an empty model with no answers queued, so each has to give up before
  // its first prompt.
  EXPECT_EQ(messages(), std::vector<std::string>(4, "No User Text Features Were Found..."));
  EXPECT_EQ(undo_steps(), 0);
}

TEST_F(TextEditTest, EditShowsThePickedOrTheClickedText) {
  add_text(100, 100, "one");
  const int32_t two = add_text(300, 300, "two");
  // The click lies 2 right of and 1 above the insertion point of the second text, near enough to
  // pick it and far from the first.
  click(302, 301);
  CMD_Edit_User_Text(1, 0);
  EXPECT_EQ(pick_state().Panel_Hilit_Kind, 9);
  EXPECT_EQ(pick_state().Panel_Hilit_Record, two);
  EXPECT_EQ(edit_state().Prompts, std::vector<std::string>{"Select User Text..."});
  // A T+click: the text at the click, without a prompt.
  wait_state().Click_Point = {102, 101, 0, 0};
  CMD_Edit_User_Text(0, 0);
  // The first add_text made record 1, which is why its return value is not kept.
  EXPECT_EQ(pick_state().Panel_Hilit_Record, 1);
  // The prompt list still holds the one entry of the first call, which shows that the second call
  // asked nothing.
  EXPECT_EQ(edit_state().Prompts.size(), 1u);
  // A record given: that text.
  CMD_Edit_User_Text(1, two);
  EXPECT_EQ(pick_state().Panel_Hilit_Record, two);
}

TEST_F(TextEditTest, MovingALeaderTextOffersTheLeaderEnd) {
  struct Case {
    const char* answer;
    bool end_moves;
    double y;  // each case's text and leader lie at their own height
  };
  // Both cases run in one model, so the number of steps grows from case to case and is counted
  // along.
  int16_t steps = 0;
  for (const Case& c : {Case{"Yes", true, 200}, Case{"No", false, 400}}) {
    // The height doubles as the group number, 200 and then 400, so the two leaders do not share a
    // group.
    const int32_t group = int32_t(c.y);
    const int32_t t = add_text(200, c.y, "Meter", group, 30003);
    // Three points make two records, one for each segment. Fields 706 and 707 hold a segment's end
    // point, so the first record ends at 180 and the second at 195, the end next to the text.
    const int32_t first = add_line({{150, c.y - 50}, {180, c.y - 30}, {195, c.y - 5}}, group, 30003);
    click(202, c.y + 1);   // the text
    click(200, c.y);       // base
    click(230, c.y + 10);  // new place
    type(c.answer);
    CMD_Move_Gtx(0);
    EXPECT_EQ(g(t, 617), 230) << c.answer;
    EXPECT_EQ(g(t, 618), c.y + 10);
    const int32_t last = first + 1;
    // The text moves by (30, 10), from base 200 to 230. With Yes the end at 195 follows to 225 and
    // from y - 5 to y + 5; with No it stays.
    EXPECT_EQ(GetUgdVal(last, 706), c.end_moves ? 225 : 195) << c.answer;
    EXPECT_EQ(GetUgdVal(last, 707), c.end_moves ? c.y + 5 : c.y - 5);
    EXPECT_EQ(GetUgdVal(first, 706), 180);  // the rest of the line stays
    EXPECT_EQ(undo_steps(), ++steps);
    // With Yes the text and the last segment are journaled together, so one undo takes both back.
    EXPECT_EQ(entries(), c.end_moves ? 2 : 1);
    EXPECT_EQ(last_prompt(), "Move Leader End");
  }
}

// The group type here is 7 and not the leader's 30003, so no question about a leader end comes up
// and no answer is queued for it.
TEST_F(TextEditTest, AnOrdinaryGroupsGraphicsStayWhereTheyAre) {
  const int32_t t = add_text(200, 200, "Bank A", 4, 7);
  const int32_t line = add_line({{100, 100}, {120, 140}}, 4, 7);
  click(202, 201);
  click(200, 200);
  click(210, 190);
  CMD_Move_Gtx(0);
  EXPECT_EQ(g(t, 617), 210);
  EXPECT_EQ(g(t, 618), 190);
  EXPECT_EQ(GetUgdVal(line, 706), 120);
  EXPECT_EQ(GetUgdVal(line, 707), 140);
  EXPECT_EQ(entries(), 1);
}

TEST_F(TextEditTest, ALegendTextIsRefusedAndAnotherIsAskedFor) {
  const int32_t legend = add_text(300, 300, "Legend", 5, 30001);
  const int32_t note = add_text(100, 100, "note");
  // The panel item is tried before a click is taken. After the refusal the first click picks the
  // note, and the other two give the base and the new place, a shift of (50, 20).
  pick_state().Panel_Item_Kind = 9;  // the panel shows the legend text
  pick_state().Panel_Item_Record = legend;
  click(102, 101);
  click(100, 100);
  click(150, 120);
  CMD_Move_Gtx(0);
  EXPECT_EQ(messages(),
            std::vector<std::string>{"The Selected Text Is Part Of A Group That Cannot Be Individually "
                                     "Moved..."});
  EXPECT_EQ(g(legend, 617), 300);
  EXPECT_EQ(g(note, 617), 150);
  EXPECT_EQ(g(note, 618), 120);
  EXPECT_EQ(undo_steps(), 1);
}

TEST_F(TextEditTest, ACancelLeavesTheTextAndTheJournal) {
  const int32_t t = add_text(100, 100, "note");
  click(102, 101);
  click(100, 100);
  // The text and the base point are already given, so the cancel meets the prompt for the new
  // place.
  cancel();
  CMD_Move_Gtx(0);
  EXPECT_EQ(g(t, 617), 100);
  EXPECT_EQ(undo_steps(), 0);
  // The command has to leave the active state on a cancel too.
  EXPECT_EQ(Cmd_Active(), 0);
}

TEST_F(TextEditTest, ADragFromTheGripTakesThePressAsTheBasePoint) {
  // Start_Grip_Drag is called here in place of the move command, so the annotation methods are
  // first registered in the editor's method table.
  bind_annotation_methods(editor_seams().methods);
  auto& o = nv::model::graphic_settings().Drawing_Options;
  o[67] = 100, o[68] = 1, o[69] = 1;  // a grip tolerance of 5 on the 500 high view
  const int32_t t = add_text(200, 200, "drag me");
  Last_Hilit_Kind() = 600;
  Last_Hilit_Item() = t;
  wait_state().Click_Point = {203, 201, 0, 0};
  click(253, 261);  // where the button comes up
  EXPECT_EQ(Start_Grip_Drag(0, 203, 201), 1);
  // The shift is counted from the press, (253, 261) less (203, 201), which is (50, 60). The text
  // lands at 250, 260 and not under the pointer.
  EXPECT_EQ(g(t, 617), 250);
  EXPECT_EQ(g(t, 618), 260);
  EXPECT_EQ(undo_steps(), 1);
  EXPECT_EQ(edit_state().Prompts, std::vector<std::string>{"Select New Location..."});
}

TEST_F(TextEditTest, CopiesAreUngroupedPlainTextsInOneStep) {
  const int32_t src = add_text(100, 100, "Reg 4", 3, 7);
  SetGtxVal(src, 608, "", 0x0000FF);
  // These four fields are the ones an associated text uses for its link to a data item. They are
  // filled here so that the zeros in the copies mean something.
  SetGtxVal(src, 613, "", 199);
  SetGtxVal(src, 614, "", 11);
  SetGtxVal(src, 632, "", 5);
  SetGtxVal(src, 633, "", 1);
  click(102, 101);
  // The base is 10 left of the text, so each copy lands 10 right of its click: 190 gives 200 and
  // 290 gives 300.
  click(90, 100);  // base 10 left of the insertion point
  click(190, 300);
  click(290, 300);
  end_picks();
  CMD_Copy_Gtx();
  ASSERT_EQ(gtx_count(), 3);
  for (int32_t n : {2, 3}) {
    EXPECT_EQ(gtx_value(n), "Reg 4");
    EXPECT_EQ(g(n, 618), 300) << n;
    EXPECT_EQ(g(n, 608), 0x0000FF);
    for (int32_t code : {610, 611, 613, 614, 632, 633}) EXPECT_EQ(g(n, code), 0) << n << " " << code;
  }
  EXPECT_EQ(g(2, 617), 200);
  EXPECT_EQ(g(3, 617), 300);
  EXPECT_EQ(undo_steps(), 1);
  EXPECT_EQ(entries(), 2);
  EXPECT_EQ(last_prompt(), "Select New Location - Or Right-Click To End...");
}

TEST_F(TextEditTest, CopyEndsWithoutACopyOrWhenTheArrayCannotGrow) {
  add_text(100, 100, "note");
  click(102, 101);
  click(100, 100);
  // The picks end at the first new location, so there is nothing to journal.
  end_picks();
  CMD_Copy_Gtx();
  EXPECT_EQ(gtx_count(), 1);
  EXPECT_EQ(undo_steps(), 0);
  // No room for a copy: the error, and nothing written.
  auto& resize = Gtx_Array_Resize();
  auto* store_resize = resize;
  resize = [](int32_t) { return int32_t(-1); };
  click(102, 101);
  click(100, 100);
  click(200, 200);
  CMD_Copy_Gtx();
  resize = store_resize;
  EXPECT_EQ(messages(), std::vector<std::string>{"Error Creating User Text Array..."});
  EXPECT_EQ(gtx_count(), 1);
  EXPECT_EQ(undo_steps(), 0);
}

TEST_F(TextEditTest, ACopiedLegendTextLeavesTheLegendsLayer) {
  // This default layer is what the copy gets in place of the legend's reserved 30002.
  nv::model::defaults_state().Item_Default_Flags[9] = 4;
  const int32_t legend = add_text(300, 300, "Legend", 5, 30001);
  SetGtxVal(legend, 609, "", 30002);
  click(302, 301);
  click(300, 300);
  click(100, 100);
  end_picks();
  CMD_Copy_Gtx();
  ASSERT_EQ(gtx_count(), 2);
  EXPECT_EQ(g(2, 609), 4);
  EXPECT_EQ(g(2, 611), 0);
  // A copy that kept layer 30002 could be found as the legend, so the lookup has to give the
  // original record still.
  EXPECT_EQ(FindLegend(30002), legend);
}

TEST_F(TextEditTest, MatchCopiesTheStyleAndLeavesTheRest) {
  const int32_t base = add_text(100, 100, "base");
  for (auto [code, v] : std::vector<std::pair<int32_t, double>>{
           {603, 8}, {602, 450}, {608, 0x00FF00}, {605, 1}, {606, 1}, {607, 1}, {623, 1}, {624, 1}, {609, 6}})
    SetGtxVal(base, code, "", v);
  const int32_t a = add_text(200, 100, "two\r\nlines", 8, 7);
  SetGtxVal(a, 604, "", 30);
  const int32_t legend = add_text(300, 100, "legend", 5, 30001);
  SetGtxVal(legend, 609, "", 30002);
  // The first pick is the text whose style is taken, and the picks after it are the targets until
  // end_picks.
  click(102, 101);
  click(202, 101);
  click(302, 101);
  end_picks();
  CMD_Match_Gtx();
  for (int32_t t : {a, legend}) {
    for (int32_t code : {603, 602, 608, 605, 606, 607, 623, 624})
      EXPECT_EQ(g(t, code), g(base, code)) << code;
  }
  EXPECT_EQ(g(a, 609), 6);
  EXPECT_EQ(g(legend, 609), 30002);  // the legend keeps its layer
  EXPECT_EQ(gtx_value(a), "two\r\nlines");
  // The width, field 604, is not part of the style, so 30 stays, as do place and group.
  EXPECT_EQ(g(a, 604), 30);
  EXPECT_EQ(g(a, 617), 200);
  EXPECT_EQ(g(a, 610), 8);
  EXPECT_EQ(g(a, 611), 7);
  EXPECT_EQ(undo_steps(), 1);
  EXPECT_EQ(entries(), 2);
  // A reserved layer is not handed on either.
  SetGtxVal(base, 609, "", 30003);
  // The base text comes from the panel this time, so the one click is already a target.
  click(202, 101);
  end_picks();
  pick_state().Panel_Item_Kind = 9;
  pick_state().Panel_Item_Record = base;
  CMD_Match_Gtx();
  EXPECT_EQ(g(a, 609), 6);
  // The rest of the style is still applied, so the run makes its own step although the layer stays
  // at 6.
  EXPECT_EQ(undo_steps(), 2);
}

}  // namespace
}  // namespace nv::editor::test
