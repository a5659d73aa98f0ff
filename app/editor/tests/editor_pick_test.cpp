// Item picks through real waits: pre-selection taken once, prompt and
// hit, a miss's beep, an abort; the node snap radius; the multi-pick of
// pipes; the data panel's table question and stacked customers.
#include "base/model_io.h"
#include "editor/tests/editor_window_support.h"
#include "editwin/picking.h"
#include "model/graphic_settings_file.h"
#include "platform/ui_hooks.h"

namespace nv::editor::test {
namespace {

using A = ScriptedAnswer;

class PickTest : public EditorWindowTest {
 protected:
  GDI* g = nullptr;
  std::vector<std::string> calls;
  void SetUp() override {
    EditorWindowTest::SetUp();
    // The sample: nodes 1-6 at x = 100 .. 600 on y = 100, pipe k from
    // node k to node k + 1, three customers.
    open_sample();
    g = open_editor();
    ASSERT_NE(g, nullptr);
    g->Maximize_Window();
    QApplication::processEvents();
    set_view(view_state().View_Tab, 0, 600, 1000, -400);
    Paint_Image(0, 0);  // the pipe hit test counts what the last repaint drew
    editor_seams().on_call = [this](const MethodCall& c) { calls.push_back(c.name); };
    // The panel's settings page after each command would end every
    // pre-selection these tests set by hand.
    editor_seams().Grd_Show_Settings_Page = [](int16_t) { command_state().Panel_Entry_Lock = 0; };
  }
  // Runs `body` as the running command's method.
  void run(std::function<void()> body) {
    editor_seams().methods["CMD_Add_Pipe"] = [body](MethodCall&) { body(); };
    CMD__Router(1, 0);
  }
  void TearDown() override {
    nv::shell::Drop_Model_Changes();
    EditorWindowTest::TearDown();
  }
  bool called(const std::string& name) const {
    return std::find(calls.begin(), calls.end(), name) != calls.end();
  }
};

TEST_F(PickTest, PreselectionServesOnePickOfItsKind) {
  pick_state().Panel_Item_Kind = 3;
  pick_state().Panel_Item_Record = 4;
  int32_t first = -1, second = -1;
  push(A::click(250, 102));
  run([&] {
    int32_t p = 0;
    first = Pick_Pipe(1, p, "Select Pipe", "", 1, 0);
    p = 0;
    second = Pick_Pipe(1, p, "Select Pipe", "", 1, 0);
  });
  EXPECT_EQ(first, 4);
  EXPECT_EQ(second, 2);
  EXPECT_EQ(pick_state().Panel_Item_Record, 0);
  EXPECT_TRUE(called("Hilit_Pipe_On"));
  EXPECT_TRUE(called("Grd_Close_Pipe_Page"));
  // A node in the panel: a pipe pick prompts and the node stays.
  pick_state().Panel_Item_Kind = 2;
  pick_state().Panel_Item_Record = 3;
  push(A::click(550, 101));
  run([&] {
    int32_t p = 0;
    first = Pick_Pipe(1, p, "Select Pipe", "", 0, 0);
  });
  EXPECT_EQ(first, 5);
  EXPECT_EQ(pick_state().Panel_Item_Record, 3);
  int32_t n = 0;
  run([&] { first = Pick_Node(0, n, "Select Node", "", 0); });
  EXPECT_EQ(first, 3);
  EXPECT_EQ(pick_state().Panel_Item_Record, 0);
}

TEST_F(PickTest, NodePicksTheNearestAndAbortGivesNothing) {
  int32_t got = -1;
  push(A::click(390, 130));
  run([&] {
    int32_t n = 0;
    got = Pick_Node(0, n, "Select Node", "", 0);
  });
  EXPECT_EQ(got, 4);
  push(A::click(950, 580));  // far from every node
  run([&] {
    int32_t n = 0;
    got = Pick_Node(0, n, "Select Node", "", 0);
  });
  EXPECT_EQ(got, 6);
  push(A::esc());
  run([&] {
    int32_t n = 0;
    got = Pick_Node(1, n, "Select Node", "", 0);
  });
  EXPECT_EQ(got, 0);
  // An existing node only gets the panel and highlight steps.
  calls.clear();
  run([&] {
    int32_t n = 6;
    got = Pick_Node(0, n, "Select Node", "", 1);
  });
  EXPECT_EQ(got, 6);
  EXPECT_TRUE(called("Hilit_Node_On"));
}

TEST_F(PickTest, MissesOnAnEmptyModelBeep) {
  FreeModel();
  make_model({}, {}, 0);
  int32_t got = -1;
  const int before = beeps();
  push(A::click(100, 100));
  run([&] {
    int32_t n = 0;
    got = Pick_Node(0, n, "Select Node", "", 0);
  });
  EXPECT_EQ(got, 0);
  EXPECT_EQ(beeps(), before + 1);
  // Repeat prompts again until the wait is aborted.
  push(A::click(100, 100));
  push(A::click(120, 100));
  push(A::esc());
  run([&] {
    int32_t n = 0;
    got = Pick_Node(1, n, "Select Node", "", 0);
  });
  EXPECT_EQ(got, 0);
  EXPECT_EQ(beeps(), before + 3);
  // No customers: beep at once, no wait.
  run([&] { got = Pick_Cust("Select Customer", "", 0); });
  EXPECT_EQ(got, 0);
  EXPECT_EQ(beeps(), before + 4);
  EXPECT_EQ(ScriptedInput::instance().pending(), 0u);
}

TEST_F(PickTest, PipeListDropsAPipePickedAgain) {
  for (auto end : {A::key_press(Qt::Key_Return), A::right_click(700, 300)}) {
    int32_t n = -1;
    push(A::click(450, 101));  // pipe 4
    push(A::click(250, 99));   // pipe 2
    push(A::click(460, 100));  // pipe 4 again
    push(end);
    run([&] { n = Pick_Pipe_List(); });
    EXPECT_EQ(n, 2);
    EXPECT_EQ(pick_state().Selection_Set, (std::vector<int32_t>{1, 2}));
  }
  // Additions stop at twice the pipe count (5 pipes here): pipe 1 added
  // ten times with nine drops between, dropped, then refused.
  int32_t n = -1;
  for (int i = 0; i < 21; ++i) push(A::click(150, 100));
  push(A::key_press(Qt::Key_Return));
  const int before = beeps();
  run([&] { n = Pick_Pipe_List(); });
  EXPECT_EQ(n, 10);
  EXPECT_GE(beeps(), before + 1);  // the refused addition
  EXPECT_EQ(pick_state().Selection_Set, (std::vector<int32_t>{0}));
  push(A::click(450, 101));
  push(A::esc());
  run([&] { n = Pick_Pipe_List(); });
  EXPECT_EQ(n, 0);
}

TEST_F(PickTest, SnapRadius) {
  auto& opts = nv::model::graphic_settings().Drawing_Options;
  opts[17] = 4;
  Set_View_Setting(7, 0);
  Set_View_Setting(0, 10);
  Set_Node_Snap_Radius();
  EXPECT_EQ(wait_state().Node_Snap_Radius, 0);
  Set_View_Setting(7, 1);
  Set_Node_Snap_Radius();
  EXPECT_FLOAT_EQ(wait_state().Node_Snap_Radius, 2);  // 4 x 10 x 0.1 / 2
  Set_View_Setting(0, -10);
  Set_Node_Snap_Radius();
  const double w = 1000, h = 1000;
  EXPECT_NEAR(wait_state().Node_Snap_Radius, 4 * 0.005 * std::sqrt(w * w + h * h) / 2, 1e-3);
}

TEST_F(PickTest, TableItemsAskAndStackedCustomersChoose) {
  editor_seams().methods["Get_Item_Group_Type"] = [](MethodCall& c) { c.args[2] = 30002; };
  // Only the hand-over is looked at here, not the table editing itself.
  editor_seams().methods["CMD_Edit_CSV_Table"] = [](MethodCall&) {};
  struct Case {
    int32_t answer;
    bool table, item;
  };
  for (const Case& c :
       {Case{NV_ID_YES, true, false}, Case{NV_ID_NO, false, true}, Case{NV_ID_CANCEL, false, false}}) {
    calls.clear();
    nv::platform::script_answers({c.answer});
    int32_t r = 3;
    int16_t k = 9;
    Show_Item_In_Data_Panel(r, k, 1, 0, "", 0);
    EXPECT_EQ(called("CMD_Edit_CSV_Table"), c.table) << c.answer;
    EXPECT_EQ(called("Grd_Show_Item"), c.item) << c.answer;
  }
  ASSERT_EQ(take_messages().size(), 3u);
  // Three customers at one spot: the chooser lists the first and those
  // after it; one alone opens.
  for (int32_t c : {1, 2, 3}) {
    SetCdtVal(c, 406, "", 40);
    SetCdtVal(c, 407, "", 40);
  }
  calls.clear();
  int32_t r = -1;
  int16_t k = 4;
  Show_Item_In_Data_Panel(r, k, 1, 0, "", 0);
  ASSERT_EQ(pick_state().Stacked_Rows.size(), 3u);
  EXPECT_EQ(pick_state().Stacked_Rows[0].rfind("Record = ", 0), 0u);
  EXPECT_NE(std::find(pick_state().Stacked_Records.begin(), pick_state().Stacked_Records.end(), 1),
            pick_state().Stacked_Records.end());
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Hilit_Cust_On"), 3);
  EXPECT_TRUE(called("Pop_Cust_X"));
  SetCdtVal(2, 406, "", 90);
  SetCdtVal(3, 406, "", 900);
  calls.clear();
  pick_state().Stacked_Rows.clear();
  r = -1;
  k = 4;
  Show_Item_In_Data_Panel(r, k, 1, 0, "", 0);
  EXPECT_TRUE(pick_state().Stacked_Rows.empty());
  EXPECT_TRUE(called("Grd_Show_Item"));
  EXPECT_EQ(pick_state().Panel_Hilit_Record, 1);
  EXPECT_EQ(pick_state().Panel_Hilit_Kind, 4);
}

}  // namespace
}  // namespace nv::editor::test
