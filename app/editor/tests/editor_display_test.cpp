// The display toggles and colour commands, the style names, going to a
// typed location, regenerating the model and the fuzzy-tolerance question.
#include <gtest/gtest.h>

#include "base/model_io.h"
#include "data/attributes/tests/att_fixture.h"
#include "display/colour_by_value.h"
#include "display/display_commands.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/picking.h"
#include "editwin/store_counts.h"
#include "editwin/style_names.h"
#include "editwin/view_settings.h"
#include "model/graphic_settings_file.h"
#include "shell/tests/shell_test_support.h"

namespace nv::editor::test {
namespace {

// Runs display and colour commands by name through the bound method table and checks what they
// leave in the colour stores, the view settings, the undo steps and the prompt line. The fixture
// builds a small model of three nodes, two pipes and one customer, then starts the undo and binds
// the display methods, which must happen before a test calls a command. GotoTest adds a picture
// and a view of known size on top of it. The style-name test needs no model.
class DisplayTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    make_model({{0, 0}, {100, 0}, {200, 0}}, {{1, 2}, {2, 3}}, 1);
    set_pd(2, 4, 1);  // a regulator
    start_undo();
    bind_display_methods(editor_seams().methods);
  }
  // Counts only undo steps that hold entries, so an opened but empty step does not show. Tests
  // compare it with an earlier count: a rise of one means that a command put all its changes into
  // a single step.
  static int steps() {
    int n = 0;
    for (const UndoStep& s : undo_state().Undo_Steps) n += s.Entry_Count > 0 ? 1 : 0;
    return n;
  }
  static auto& options() { return nv::model::graphic_settings().Drawing_Options; }
};

TEST_F(DisplayTest, TogglesAsATable) {
  // The switches do not share one rule. Crosshairs turn off only from 1, so 2 becomes 1; the
  // background turns off from any non-zero value tested, so 5 becomes 0; customers and feature
  // snap use -1 for on.
  struct Case {
    const char* command;
    bool option;  // Drawing_Options, else View_Settings
    int16_t setting;
    int32_t before, after;
  } cases[] = {
      {"CMD_Display_Crosshairs", true, 59, 1, 0},  {"CMD_Display_Crosshairs", true, 59, 2, 1},
      {"CMD_Display_Crosshairs", true, 59, 0, 1},  {"CMD_Display_Background", false, 27, 1, 0},
      {"CMD_Display_Background", false, 27, 5, 0}, {"CMD_Display_Background", false, 27, 0, 1},
      {"CMD_Display_Customers", false, 32, 0, -1}, {"CMD_Display_Customers", false, 32, -1, 0},
      {"CMD_Display_Customers", false, 32, 3, 0},  {"CMD_Feature_Snap", false, 7, 0, -1},
      {"CMD_Feature_Snap", false, 7, -1, 0},
  };
  // A background layer for the background switch to show.
  ReallocImg(1);
  SetImgVal(1, 2, "", 2);
  for (const Case& c : cases) {
    if (c.option)
      options()[size_t(c.setting)] = c.before;
    else
      Set_View_Setting(c.setting, c.before);
    call_method(c.command);
    const double now = c.option ? options()[size_t(c.setting)] : Get_View_Setting(c.setting);
    EXPECT_EQ(now, c.after) << c.command << " " << c.before;
  }
}

// Showing the background with no image attached says so on the prompt line.
TEST_F(DisplayTest, TheBackgroundWithNoImageSaysSo) {
  ASSERT_EQ(layer_count(), 0);
  PromptLineRecord line;
  // A reference, not a copy, so it shows what the command says after this line.
  std::string& status = line.said;
  call_method("CMD_Display_Background");
  EXPECT_EQ(status, " No Background Image Is Attached");
}

// The results run in sequence on one model, each starting from the colours the last one left, and
// the step count is compared with the same starting value throughout. Each setting has a colour of
// its own, so a wrong source shows up in the checks.
TEST_F(DisplayTest, ColourSettingsResultsEachOneUndoStep) {
  Set_View_Setting(2, 0x111111);
  Set_View_Setting(9, 0x222222);
  Set_View_Setting(1, 0x333333);
  Set_View_Setting(31, 0x444444);
  Set_View_Setting(11, 0x555555);
  SetColorNXY(2, 7);

  // 0, Close: nothing.
  int before = steps();
  Apply_Color_Settings_Result(0);
  EXPECT_EQ(steps(), before);
  EXPECT_EQ(GetColorNXY(2), 7);

  // 1, default colours: links drawn as symbols take the second colour.
  paint_state().Color_Reset_Flags = {0, 0, 0};
  Apply_Color_Settings_Result(1);
  EXPECT_EQ(steps(), before + 1);
  EXPECT_EQ(GetColorPXY(1), 0x111111);
  EXPECT_EQ(GetColorPXY(2), 0x222222);
  EXPECT_EQ(GetColorNXY(2), 0x333333);
  EXPECT_EQ(GetColorCXY(1), 0x444444);
  const UndoStep* s = current_undo_step();
  EXPECT_EQ(s->Pipe_Entries + s->Node_Entries + s->Cust_Entries, 2 + 3 + 1);

  // 2, query colours: only the queried nodes; the selection is used up.
  editor_seams().Query_Item_Kind = 2;
  editor_seams().Selection_Kind = 2;
  // The first element is the count, the rest are the item numbers: two nodes, 1 and 3. Node 2 and
  // the pipes must keep their colours from the step before.
  pick_state().Selection_Set = {2, 1, 3};
  Apply_Color_Settings_Result(2);
  EXPECT_EQ(steps(), before + 2);
  EXPECT_EQ(GetColorNXY(1), 0x555555);
  EXPECT_EQ(GetColorNXY(2), 0x333333);
  EXPECT_EQ(GetColorNXY(3), 0x555555);
  EXPECT_EQ(GetColorPXY(1), 0x111111);
  EXPECT_EQ(editor_seams().Selection_Kind, 0);

  // 3, range colours, with the legend texts in the same step.
  ReadUserText(1, 0, "", 0);
  for (int k = 0; k < 9; ++k) {
    ReallocTXY(k + 1);
    GetNextGtxCnt();
    // Nine legend rows with falling values in 618, from 100 to 92, all carrying the legend mark;
    // the undo step must later hold all nine.
    SetGtxVal(k + 1, 617, "", 10);
    SetGtxVal(k + 1, 618, "", 100 - k);
    SetGtxVal(k + 1, 609, "", Color_Legend_Mark);
  }
  for (int n = 1; n <= 3; ++n) set_nd(n, 362, 1);
  set_nd(1, 302, 50);
  Set_View_Setting_Text(kRangeCodeText, "302");
  Set_View_Setting_Text(kRangeLimitText, "10");
  // The first limit is 10 and the other six are 100. Node 1 at 50 is above 10 and within 100, so
  // it takes the second colour; nodes 2 and 3 fall in the first range. No node reaches a later
  // range, so two colours are enough.
  for (int16_t k = 1; k < 7; ++k) Set_View_Setting_Text(int16_t(kRangeLimitText + k), "100");
  Set_View_Setting_Text(kRangeColourText, "1");
  Set_View_Setting_Text(kRangeColourText + 1, "2");
  Set_View_Setting_Text(kRangeTitleText, "Node Pressure, PSIG");
  // Node symbols off: coding them by value shows them (the legend showed
  // eight ranges over a picture with no node drawn).
  Set_View_Setting(109, 0);
  Apply_Color_Settings_Result(3);
  EXPECT_EQ(steps(), before + 3);
  EXPECT_NE(Get_View_Setting(109), 0) << "nodes coded, yet not drawn";
  EXPECT_EQ(GetColorNXY(1), 2);
  EXPECT_EQ(GetColorNXY(2), 1);
  EXPECT_EQ(current_undo_step()->Node_Entries, 3);
  EXPECT_EQ(current_undo_step()->Gtx_Entries, 9);

  // 4, save colours.
  Apply_Color_Settings_Result(4);
  EXPECT_EQ(steps(), before + 4);
  // Saving copies the drawn colours into the stored fields: node 1 has its range colour, while
  // pipe 2 still has the symbol colour from the default reset, as the query and range steps
  // touched only nodes.
  EXPECT_EQ(ndi(1, 328), 2);
  EXPECT_EQ(pdi(2, 27), 0x222222);
}

TEST_F(DisplayTest, ResettingPipesSkipsDeletedOnes) {
  set_pd(1, 27, 0x0A0A0A);
  set_pd(2, 27, 0x0B0B0B);
  SetColorPXY(1, 1, 1, 0);
  SetColorPXY(2, 2, 2, 0);
  DelPipe(2);
  call_method("CMD_ResetColor", {0, 1, 1});
  // One pipe, number 1: the deleted pipe is not counted, and its drawn colour stays at 2 below.
  EXPECT_EQ(pick_state().Selection_Set, (std::vector<int32_t>{1, 1}));
  EXPECT_EQ(GetColorPXY(1), 0x0A0A0A);
  EXPECT_EQ(GetColorPXY(2), 2);
  // Every kind at once is one step.
  const int before = steps();
  set_nd(1, 328, 0x0C0C0C);
  call_method("CMD_ResetColorAll");
  EXPECT_EQ(steps(), before + 1);
  EXPECT_EQ(GetColorNXY(1), 0x0C0C0C);
}

class GotoTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    set_pictures(400, 300);
    // The view is 400 by 300, the same as the picture, so a change of scale would show in the
    // width and height checks.
    set_view(0, 0, 300, 400, 0);
  }
  static const ViewExtents& view() { return view_state().View_Extents[0]; }
};

TEST_F(GotoTest, ThePointBecomesTheUpperLeftCorner) {
  click(1000, 2000);
  call_method("CMD_Goto_XY");
  EXPECT_EQ(edit_state().Prompts.back(), "X,Y Coordinates");
  EXPECT_DOUBLE_EQ(view().Left, 1000);
  EXPECT_DOUBLE_EQ(view().Top, 2000);
  EXPECT_DOUBLE_EQ(view().Right - view().Left, 400);
  EXPECT_DOUBLE_EQ(view().Top - view().Bottom, 300);
  // Near the upper limit the view is kept inside.
  click(999999990, 100);
  // A view 400 wide starting at 999999990 would end at 1000000390, past the limit, so it has to
  // shift left rather than shrink.
  call_method("CMD_Goto_XY");
  EXPECT_LE(view().Right, 999999999);
  EXPECT_DOUBLE_EQ(view().Right - view().Left, 400);
}

TEST_F(DisplayTest, RegenerateDeclinedOrFailing) {
  // A real linked pipe table: regenerating closes it and removes its
  // working copy.
  ASSERT_TRUE(nv::data::test::attach_att_table(1, {{"LINK_ID", 10, 40}}, {{"P1"}}));
  // The path is copied now because it is still needed after the table has been closed.
  const std::string copy = nv::data::att_state().kinds[1].settings.Work_File;
  ASSERT_TRUE(std::filesystem::exists(copy));
  nv::shell::test::TempTree tree;
  // The model named here does not exist, so answering Yes makes the reload fail. The table must be
  // closed and the model name emptied even then, while answering No must leave both alone.
  nv::shell::settings_globals().Current_Model = tree.folder("m") + "Gone";
  nv::platform::script_answers({NV_ID_NO});
  call_method("CMD_Regenerate");
  EXPECT_EQ(dialog_result(), -1);
  EXPECT_TRUE(nv::data::att_state().kinds[1].Dynaset != nullptr);
  EXPECT_EQ(nv::shell::settings_globals().Current_Model, tree.folder("m") + "Gone");

  nv::platform::script_answers({NV_ID_YES});
  call_method("CMD_Regenerate");
  EXPECT_EQ(nv::data::att_state().kinds[1].Dynaset, nullptr);
  EXPECT_FALSE(std::filesystem::exists(copy));
  EXPECT_TRUE(nv::shell::settings_globals().Current_Model.empty());
  messages();
}

// Hollow symbols have the negative of the solid code, as with -2 and 2 for the circle. Names must
// match exactly, including case and trailing blanks; an unknown symbol gives 0, but an unknown
// arrow gives 1, the arrow head.
TEST(StyleNames, AsTables) {
  const std::pair<const char*, int16_t> symbols[] = {
      {"Invisible", 1},        {"Circle - Hollow", -2}, {"Circle - Solid", 2},  {"Star - Hollow", -6},
      {"Triangle - Solid", 5}, {"circle - solid", 0},   {"Circle - Solid ", 0}, {"", 0},
  };
  for (auto [name, code] : symbols) EXPECT_EQ(Symbol_Style_Code(name), code) << name;
  EXPECT_EQ(Arrow_Style_Name(0), "Chevron");
  EXPECT_EQ(Arrow_Style_Name(-1), "Arrow Head");
  EXPECT_EQ(Arrow_Style_Name(1), "Arrow Head");
  EXPECT_EQ(Arrow_Style_Code("Chevron"), 0);
  EXPECT_EQ(Arrow_Style_Code(""), 1);
  EXPECT_EQ(Arrow_Style_Code("chevron"), 1);
}

}  // namespace
}  // namespace nv::editor::test
