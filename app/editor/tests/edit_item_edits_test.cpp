// Editing single items: a customer, node or pipe opened in the data panel
// (customers stacked at the spot through the chooser), and the one-number
// edits of a node's external loads in its own load units and of a pipe's
// customer count, each one undo step, an abort leaving the model as it was.
#include <gtest/gtest.h>

#include "editing/command_support.h"
#include "editing/edit_fields.h"
#include "editing/item_edits.h"
#include "editing/undo_restore.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/picking.h"
#include "platform/ui_hooks.h"

namespace nv::editor::test {
namespace {

// Node 1 (0,0) in thousands of Cfh (factor 1000) with 2500 Cfh external
// and 1500 Cfh fixed external load, node 2 (100,0); pipe 1 between them.
class ItemEditTest : public EditTest {
 protected:
  std::vector<MethodCall> calls;
  std::string offered;  // the default text the last value prompt offered

  void SetUp() override {
    EditTest::SetUp();
    make_model({{0, 0}, {100, 0}}, {{1, 2}}, 4);
    for (int32_t n = 1; n <= 2; ++n) set_nd(n, 332, 1);
    set_pd(1, 32, 1);
    ResetPipeFacSettings(1, 1, 1, "PSIG", 0);
    set_nd_text(1, 309, "MCFH");
    set_nd(1, 363, 1000);
    set_nd(1, 310, 2500);
    set_nd(1, 341, 1500);
    // Customers 1 to 3 stacked at (50,20), customer 4 alone at (50,-40).
    for (int32_t c = 1; c <= 4; ++c) {
      set_cd(c, 406, 50), set_cd(c, 407, c == 4 ? -40 : 20), set_cd(c, 443, 1), set_cd(c, 409, 2);
      UpdateCXY(c, -1, -1, 1, 1);
    }
    set_pictures(600, 400);
    set_view(0, -100, 100, 200, -100);
    start_undo();
    editor_seams().on_call = [this](const MethodCall& c) { calls.push_back(c); };
  }
  void enter(const std::string& text) {
    answers.push_back([this, text] {
      offered = edit_state().Typed_Text;
      edit_state().Typed_Text = text;
      wait_state().Click_State = 2;
    });
  }
  // The pipe the data panel shows: a pipe pick takes it without a click.
  static void pipe_in_panel() {
    pick_state().Panel_Item_Kind = 3;
    pick_state().Panel_Item_Record = 1;
  }
  const MethodCall* last_call(const std::string& name) const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
      if (it->name == name) return &*it;
    return nullptr;
  }
  // One run of a command: the model as the command left it, and the one
  // undo step that gives the first back and the redo the second.
  void expect_one_step(const StoreSnapshot& before) {
    const StoreSnapshot after = take_snapshot();
    ASSERT_EQ(undo_state().Undo_Cursor, 1);
    Undo_Restore(-1, 0, 1);
    EXPECT_SNAPSHOT_EQ(before, take_snapshot());
    CMD_Redo();
    EXPECT_SNAPSHOT_EQ(after, take_snapshot());
  }
};

TEST_F(ItemEditTest, ExternalLoadsAreTypedInTheNodesLoadUnits) {
  struct Case {
    void (*command)();
    int16_t field;
    const char* prompt;
    const char* offer;
    const char* typed;
    double stored;
  } cases[] = {
      {CMD_Edit_Node_Load, 310, "New External Load Value, MCFH", "2.5", "4", 4000},
      {CMD_Edit_Node_Fixed_Load, 341, "New External Load (Fixed) Value, MCFH", "1.5", "4", 4000},
      {CMD_Edit_Node_Load, 310, "New External Load Value, MCFH", "2.5", "50%", 500},  // hundredths
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    SetUp();
    const StoreSnapshot before = take_snapshot();
    click(0, 0);
    enter(c.typed);
    c.command();
    EXPECT_TRUE(answers.empty());
    ASSERT_FALSE(edit_state().Prompts.empty());
    EXPECT_EQ(last_prompt(), c.prompt);
    EXPECT_EQ(offered, c.offer);
    EXPECT_DOUBLE_EQ(nd(1, c.field), c.stored);
    EXPECT_DOUBLE_EQ(nd(1, c.field == 310 ? 341 : 310), c.field == 310 ? 1500 : 2500);
    expect_one_step(before);
    TearDown();
  }
}

// A text that is no number is said and asked again: "abc" was stored as a
// load of 0.
TEST_F(ItemEditTest, AnAnswerThatIsNoNumberIsAskedAgain) {
  click(0, 0);
  enter("abc");
  enter("3");
  nv::platform::recorded_messages().clear();
  CMD_Edit_Node_Load();
  EXPECT_TRUE(answers.empty());
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text,
            "Invalid Number For The New External Load Value - Enter A Numeric Value...");
  EXPECT_DOUBLE_EQ(nd(1, 310), 3000);
}

// A load past what the store holds (10^10 cfh: 1e30 MCFH, and past 1e7
// MCFH) is said and asked again, as "abc" is: it ended the command with the
// node's load kept.
TEST_F(ItemEditTest, ALoadPastItsRangeIsAskedAgain) {
  struct Case {
    const char* typed;
    bool refused;
  } cases[] = {{"1e30", true}, {"-1e30", true}, {"1.00001e7", true}, {"1e4", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    SetUp();
    click(0, 0);
    enter(c.typed);
    if (c.refused) enter("3");
    nv::platform::recorded_messages().clear();
    CMD_Edit_Node_Load();
    EXPECT_TRUE(answers.empty());
    const auto& m = nv::platform::recorded_messages();
    if (c.refused) {
      ASSERT_EQ(m.size(), 1u);
      EXPECT_EQ(m[0].text.rfind("Load Out Of Range (", 0), 0u) << m[0].text;
      EXPECT_DOUBLE_EQ(nd(1, 310), 3000);
      EXPECT_EQ(std::count(edit_state().Prompts.begin(), edit_state().Prompts.end(),
                           "New External Load Value, MCFH"),
                2);
    } else {
      EXPECT_TRUE(m.empty());
      EXPECT_DOUBLE_EQ(nd(1, 310), 1e7);
    }
    TearDown();
  }
}

TEST_F(ItemEditTest, AnAbortAtEitherPromptLeavesTheNode) {
  const StoreSnapshot before = take_snapshot();
  click(0, 0);
  cancel();
  CMD_Edit_Node_Load();
  cancel();
  CMD_Edit_Node_Load();
  EXPECT_TRUE(answers.empty());
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
  EXPECT_EQ(undo_state().Undo_Cursor, 0);
}

TEST_F(ItemEditTest, CustomerCountsOutsideTheRangeStoreZero) {
  struct Case {
    const char* typed;
    int32_t stored;
  } cases[] = {{"31999", 31999}, {"32000", 0}, {"-1", 0},   {"2.5", 2},
               {"3.5", 4},       {"70000", 0}, {"1e30", 0}, {"7", 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    SetUp();
    set_pd(1, 22, 3);
    const StoreSnapshot before = take_snapshot();
    pipe_in_panel();
    enter(c.typed);
    CMD_Edit_Pipe_Cust_Count();
    EXPECT_TRUE(answers.empty());
    ASSERT_FALSE(edit_state().Prompts.empty());
    EXPECT_EQ(last_prompt(), "New Customer Count");
    EXPECT_EQ(offered, "3");
    EXPECT_EQ(pdi(1, 22), c.stored);
    expect_one_step(before);
    TearDown();
  }
}

TEST_F(ItemEditTest, ACountBelowTheAttachedCustomersIsRefused) {
  // Customers 1 and 2 on pipe 1 with units: the store finds a pipe's
  // customers by its count.
  for (int32_t c = 1; c <= 2; ++c) set_cd(c, 433, 1), set_cd(c, 421, 1);
  set_pd(1, 22, 2);
  const StoreSnapshot before = take_snapshot();
  const int32_t beeps = nv::platform::desktop_record().beeps;
  pipe_in_panel();
  enter("1");
  CMD_Edit_Pipe_Cust_Count();
  EXPECT_EQ(nv::platform::desktop_record().beeps, beeps + 1);
  cancel();  // at the pipe
  CMD_Edit_Pipe_Cust_Count();
  pipe_in_panel();
  cancel();  // at the count
  CMD_Edit_Pipe_Cust_Count();
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
  EXPECT_EQ(undo_state().Undo_Cursor, 0);
  int32_t attached[8] = {};
  EXPECT_EQ(GetAttachedCustomers(1, attached), 2);
  pipe_in_panel();
  enter("5");
  CMD_Edit_Pipe_Cust_Count();
  EXPECT_EQ(pdi(1, 22), 5);
}

TEST_F(ItemEditTest, StackedCustomersOpenTheChooserAndOneOpensDirectly) {
  int16_t select = 1;
  int32_t cust = 0;
  click(50, 20);
  CMD_Edit_Cust(select, cust);
  const PickState& p = pick_state();
  ASSERT_EQ(p.Stacked_Records, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(p.Stacked_Rows[0], "Record = 1, ID = " + std::to_string(cdi(1, 401)));
  EXPECT_NE(last_call("Pop_Cust_X"), nullptr);
  EXPECT_EQ(last_call("Grd_Show_Item"), nullptr);
  // The single customer opens on its page.
  calls.clear();
  click(50, -38);
  CMD_Edit_Cust(select, cust);
  const MethodCall* shown = last_call("Grd_Show_Item");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->args[0], 4);
  EXPECT_EQ(shown->args[1], 4);
  EXPECT_EQ(last_call("Pop_Cust_X"), nullptr);
  // From the view's mouse handler: the click point once, no prompt.
  calls.clear();
  select = 0;
  wait_state().Click_Point = {52, 21, 0, 0};
  const int32_t w = waits;
  CMD_Edit_Cust(select, cust);
  EXPECT_EQ(waits, w);
  EXPECT_EQ(pick_state().Stacked_Records.size(), 3u);
  // No customers at all: a beep and nothing else.
  make_model({{0, 0}, {100, 0}}, {{1, 2}});
  select = 1;
  CMD_Edit_Cust(select, cust);
  EXPECT_EQ(waits, w);
}

TEST_F(ItemEditTest, NodesAndPipesOpenOnTheirPages) {
  // The node the panel shows is taken without a prompt.
  pick_state().Panel_Item_Kind = 2;
  pick_state().Panel_Item_Record = 2;
  int16_t select = 1;
  int32_t node = 0;
  CMD_Edit_Node(select, node);
  EXPECT_EQ(node, 2);
  EXPECT_EQ(waits, 0);
  const MethodCall* shown = last_call("Grd_Show_Item");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->args[0], 2);
  EXPECT_EQ(shown->args[1], 2);
  // A pipe: the one the panel shows.
  calls.clear();
  pipe_in_panel();
  int32_t pipe = 0;
  CMD_Edit_Pipe(select, pipe);
  EXPECT_EQ(pipe, 1);
  shown = last_call("Grd_Show_Item");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->args[0], 3);
  EXPECT_EQ(shown->args[1], 1);
  // Select flag 0: the pipe under the click point, without a prompt.
  calls.clear();
  select = 0;
  pipe = 0;
  wait_state().Click_Point = {50, 2, 0, 0};
  const int32_t w = waits;
  CMD_Edit_Pipe(select, pipe);
  EXPECT_EQ(pipe, 1);
  EXPECT_EQ(waits, w);
  EXPECT_NE(last_call("Grd_Show_Item"), nullptr);
  EXPECT_TRUE(answers.empty());
}

}  // namespace
}  // namespace nv::editor::test
