// The flag commands: the pick loop with its pre-selection and prompts,
// the clears by value on every kind, Clear All's reach, the unassigned
// check, the query flags as one undo step, the intersection search with
// its large-count warning and allow-option question, and the crossing
// search on a hand-worked fixture.
#include <gtest/gtest.h>

#include <set>

#include "editing/edit_fields.h"
#include "editing/undo_restore.h"
#include "editor/SetFuzzy.h"
#include "editor/item_flags.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/picking.h"
#include "editwin/store_counts.h"
#include "editwin/view_settings.h"
#include "model/tests/model_test_support.h"

namespace nv::editor::test {
namespace {

using nv::shell::modal_driver;

class FlagTest : public EditTest {
 protected:
  nv::model::test::TempFolder settings;
  void SetUp() override {
    EditTest::SetUp();
    nv::shell::settings_globals().Settings_Folder = settings.dir();
    nv::shell::settings_globals().Preferences[1] = 1;
    // Nodes 1 (0,0), 2 (100,0), 3 (50,-50), 4 (50,50); pipes 1-2 and 3-4;
    // customer 1 on pipe 1, customer 2 on none.
    make_model({{0, 0}, {100, 0}, {50, -50}, {50, 50}}, {{1, 2}, {3, 4}}, 2);
    shown_everywhere();
    set_cd(1, 433, 1);
    set_pictures(600, 400);
    set_view(0, -10, 60, 110, -60);
    start_undo();
  }
  void TearDown() override {
    modal_driver() = nullptr;
    editor_seams().SetQuery = nullptr;
    EditTest::TearDown();
  }
  static void shown_everywhere() {
    for (int32_t n = 1; n <= node_count(); ++n) SetFacNodeDflt(n);
    for (int32_t p = 1; p <= pipe_count(); ++p) set_pd(p, 32, 1);
    ResetPipeFacSettings(1, pipe_count(), 1, "PSIG", 0);
  }
  void end_run() {
    answers.push_back([] {
      dialog_result() = 45;
      wait_state().Click_State = 1;
    });
  }
  void tolerance(const std::string& t) {
    modal_driver() = [t](QDialog& d) {
      auto& f = static_cast<SetFuzzy&>(d);
      f.DAT->setText(QString::fromStdString(t));
      f.CMD_CONTINUE->click();
    };
  }
  static std::string last_message() {
    const auto& m = nv::platform::recorded_messages();
    return m.empty() ? std::string() : m.back().text;
  }
  static std::vector<std::pair<double, double>> live_markers() {
    std::vector<std::pair<double, double>> out;
    for (int32_t g = 1; g <= ugd_count(); ++g)
      if (GetUgdDeleted(g) == 0 && GetUgdVal(g, 713) == 30006)
        out.push_back({GetUgdVal(g, 703), GetUgdVal(g, 704)});
    return out;
  }
  // The step the command left, undone, gives back the store before it.
  void expect_one_step(const StoreSnapshot& before) {
    ASSERT_EQ(undo_state().Undo_Cursor, 1);
    Undo_Restore(-1, 0, 1);
    EXPECT_SNAPSHOT_EQ(before, take_snapshot());
  }
};

TEST_F(FlagTest, PickLoopPromptsByKindAndWordAndUsesThePanelItemOnce) {
  struct Case {
    int16_t kind;
    void (*run)(int16_t);
    int16_t value;
    const char* prompt;
  };
  const Case cases[] = {
      {2, CMD_Flag_Node, 2, "Select Node To Flag - Or Right-Click Or Type 'E' To End..."},
      {2, CMD_Flag_Node, 0, "Select Node To Clear - Or Right-Click Or Type 'E' To End..."},
      {3, CMD_Flag_Pipe, 2, "Select Pipe To Flag - Or Right-Click Or Type 'E' To End..."},
      {3, CMD_Flag_Pipe, 0, "Select Pipe To Clear - Or Right-Click Or Type 'E' To End..."},
      {4, CMD_Flag_Cust, 2, "Select Customer To Flag - Or Right-Click Or Type 'E' To End..."},
  };
  for (const Case& c : cases) {
    end_run();
    c.run(c.value);
    EXPECT_EQ(last_prompt(), c.prompt);
  }
  // A node in the data panel takes the flag at once; the next run prompts.
  pick_state().Panel_Item_Kind = 2;
  pick_state().Panel_Item_Record = 3;
  const int before = waits;
  CMD_Flag_Node(2);
  EXPECT_EQ(waits, before);
  EXPECT_EQ(nd(3, 367), 2);
  EXPECT_EQ(pick_state().Panel_Item_Record, 0);
  end_run();
  CMD_Flag_Node(2);
  EXPECT_EQ(waits, before + 1);
}

TEST_F(FlagTest, PickLoopFlagsEachHitInOneStepAndBeepsOnNothing) {
  const StoreSnapshot before = take_snapshot();
  click(100, 0);
  click(30, 30);  // nothing there
  click(0, 0);
  end_run();
  CMD_Flag_Node(2);
  EXPECT_EQ(nd(1, 367), 2);
  EXPECT_EQ(nd(2, 367), 2);
  EXPECT_EQ(nd(3, 367), 0);
  EXPECT_EQ(waits, 4);
  expect_one_step(before);
  // A cancel before any pick leaves nothing to undo.
  cancel();
  CMD_Flag_Node(2);
  EXPECT_EQ(undo_state().Undo_Cursor, 0);
}

TEST_F(FlagTest, ClearsByValueTouchOnlyTheirFlags) {
  // Four nodes flagged 1, 2, 3, 4; the pipes 2 and 4; customers 2 and 4.
  for (int32_t n = 1; n <= 4; ++n) set_nd(n, 367, n);
  FlagPipe(1, 2), FlagPipe(2, 4);
  FlagCust(1, 2), FlagCust(2, 4);
  CMD_Clear_Node_Item_Flags();
  EXPECT_EQ(std::vector<double>({nd(1, 367), nd(2, 367), nd(3, 367), nd(4, 367)}),
            std::vector<double>({1, 0, 3, 4}));
  int16_t scope = 1;
  CMD_Clear_Error_Flags(scope);
  EXPECT_EQ(cd(2, 446), 0);
  EXPECT_EQ(nd(4, 367), 4);  // customers only
  EXPECT_EQ(pd(2, 99), 4);
  scope = 4;
  CMD_Clear_Error_Flags(scope);
  EXPECT_EQ(nd(4, 367), 0);
  EXPECT_EQ(pd(2, 99), 0);
  EXPECT_EQ(pd(1, 99), 2);
  CMD_Clear_Pipe_Item_Flags();
  CMD_Clear_Cust_Item_Flags();
  EXPECT_EQ(pd(1, 99), 0);
  EXPECT_EQ(cd(1, 446), 0);
  // Clear All Node Flags takes every non-zero value and the supply flags.
  set_nd(2, 367, 2);
  Set_View_Setting(113, 1);
  CMD_Clear_Node_Flags(0);
  for (int32_t n = 1; n <= 4; ++n) EXPECT_EQ(nd(n, 367), 0) << n;
  EXPECT_EQ(Get_View_Setting(113), 0);
  // One record given: only that one.
  FlagPipe(1, 1), FlagPipe(2, 1);
  CMD_Clear_Pipe_Flags(2);
  EXPECT_EQ(pd(1, 99), 1);
  EXPECT_EQ(pd(2, 99), 0);
}

TEST_F(FlagTest, ClearAllNeverAsksAndClearsTheAllowOptionAndMarkers) {
  set_nd(1, 367, -1), set_nd(2, 367, -3), set_nd(3, 367, 3), set_nd(4, 367, 2);
  FlagPipe(1, 4), FlagCust(1, 1);
  paint_state().Gtx_Find_Marker = {1, 5, 5};
  paint_state().Entity_Find_Marker = {1, 6, 6};
  paint_state().GeoFind_Marker = {1, 7, 7};
  const StoreSnapshot before = take_snapshot();
  const size_t shown = nv::platform::recorded_messages().size();
  CMD_Clear_All_Flags();
  EXPECT_EQ(nv::platform::recorded_messages().size(), shown);
  for (int32_t n = 1; n <= 4; ++n) EXPECT_EQ(nd(n, 367), 0) << n;
  EXPECT_EQ(pd(1, 99), 0);
  EXPECT_EQ(cd(1, 446), 0);
  EXPECT_EQ(paint_state().Gtx_Find_Marker.on, 0);
  EXPECT_EQ(paint_state().Entity_Find_Marker.X, 0);
  EXPECT_EQ(paint_state().GeoFind_Marker.Y, 0);
  expect_one_step(before);
}

// The clears of every flag of a kind say on the prompt line what they did;
// a clear of one record's flag (a find flag's) leaves the line to its caller.
TEST_F(FlagTest, ClearsOfEveryFlagSayWhatTheyDid) {
  PromptLineRecord line;
  std::string& status = line.said;
  const std::vector<std::pair<std::function<void()>, std::string>> cases = {
      // Nothing is flagged here: each says so.
      {[] { CMD_Clear_Node_Flags(0); }, " No Node Flag Is Set"},
      {[] { CMD_Clear_Pipe_Flags(0); }, " No Pipe Flag Is Set"},
      {[] { CMD_Clear_Cust_Flags(0); }, " No Customer Flag Is Set"},
      {[] { CMD_Clear_All_Flags(); }, " No Flag Is Set"},
      {[] { CMD_Clear_Node_Flags(2); }, ""},
  };
  for (const auto& [run, said] : cases) {
    status.clear();
    run();
    EXPECT_EQ(status, said);
  }
}

TEST_F(FlagTest, UnassignedCustomersAreFlaggedAndTheOthersCleared) {
  FlagCust(1, 4), FlagCust(2, 2);
  CMD_Flag_BadPID();
  EXPECT_EQ(cd(1, 446), 0);
  EXPECT_EQ(cd(2, 446), 1);
  EXPECT_EQ(last_message(), "Flagging Complete...\r\n\r\n   Customers With Bad Pipe Assignments = 1");
}

TEST_F(FlagTest, QueryFlagsAreOneUndoStepForEveryKind) {
  struct Case {
    void (*run)();
    int16_t caller;
    int32_t code;
    double (*get)(int32_t, int32_t);
  };
  const Case cases[] = {{CMD_Flag_Node_Item, 1000, 367, nd},
                        {CMD_Flag_Cust_Item, 1001, 446, cd},
                        {CMD_Flag_Pipe_Item, 1002, 99, pd}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caller);
    start_undo();
    int16_t seen = 0;
    editor_seams().SetQuery = [&seen] {
      seen = editor_seams().Query_Caller;
      pick_state().Selection_Set = {2, 2, 1, 99};
    };
    const StoreSnapshot before = take_snapshot();
    c.run();
    EXPECT_EQ(seen, c.caller);
    EXPECT_EQ(c.get(1, c.code), 2);
    EXPECT_EQ(c.get(2, c.code), 2);
    expect_one_step(before);
  }
  // No match: nothing changes and nothing is journalled.
  start_undo();
  editor_seams().SetQuery = [] { pick_state().Selection_Set = {0}; };
  CMD_Flag_Pipe_Item();
  EXPECT_EQ(undo_state().Undo_Cursor, 0);
}

TEST_F(FlagTest, IntersectionsAskTheAllowOptionAndSkipAllowedNodes) {
  // Node 5 lies on pipe 1 and node 6 near it; node 6 is allowed there.
  make_model({{0, 0}, {100, 0}, {40, 0}, {60, 0.4}}, {{1, 2}});
  shown_everywhere();
  set_nd(4, 367, -1);
  tolerance("1");
  nv::platform::script_answers({NV_ID_NO, NV_ID_OK});
  CMD_Flag_Intersections(0);
  EXPECT_EQ(nd(3, 367), 3);
  EXPECT_EQ(nd(4, 367), -1);
  EXPECT_EQ(last_message(), "1 Unbroken Intersections Found - They Will Be Flagged...");
  EXPECT_EQ(Get_View_Setting(23), 1);
  EXPECT_EQ(Get_View_Setting(109), 1);
  // Yes resets the allow option, so the node is flagged the next time.
  nv::platform::script_answers({NV_ID_YES, NV_ID_OK});
  CMD_Flag_Intersections(0);
  EXPECT_EQ(nd(4, 367), 3);
  EXPECT_EQ(last_message(), "2 Unbroken Intersections Found - They Will Be Flagged...");
  // Cancel at the question ends the command with the flags as they were.
  nv::platform::script_answers({NV_ID_CANCEL});
  CMD_Flag_Intersections(0);
  EXPECT_EQ(nd(3, 367), 3);
  EXPECT_EQ(dialog_result(), 0);
  // Only the selected nodes: none of them lies on a pipe.
  pick_state().Selection_Set = {1, 1};
  nv::platform::script_answers({NV_ID_YES, NV_ID_OK});
  CMD_Flag_Intersections(1);
  EXPECT_EQ(last_message(), "No Unbroken Intersections Found...");
}

TEST_F(FlagTest, LargeCountsAskFirstAboveTenThousand) {
  for (int32_t n : {10000, 10001}) {
    SCOPED_TRACE(n);
    std::vector<std::pair<double, double>> nodes;
    for (int32_t i = 0; i < n; ++i) nodes.push_back({double(i % 100), double(i / 100)});
    make_model(nodes, {});
    nv::platform::recorded_messages().clear();
    // A cancelled tolerance ends the run right after the warning, if any.
    modal_driver() = [](QDialog& d) { static_cast<SetFuzzy&>(d).CMD_CANCEL->click(); };
    if (n > 10000) nv::platform::script_answers({NV_ID_YES});
    CMD_Flag_Intersections(0);
    const auto& m = nv::platform::recorded_messages();
    if (n == 10000) {
      EXPECT_TRUE(m.empty());
    } else {
      ASSERT_EQ(m.size(), 1u);
      EXPECT_EQ(m[0].text,
                "This Command Will Process A Large Number Of Nodes. The Command May Take An Extended Time To "
                "Complete. Consider Using the Edit Multiple Nodes Command To Reduce The Selection Before "
                "Executing This Command - Continue With The Command...");
    }
  }
}

TEST_F(FlagTest, CrossingsOnAHandWorkedFixture) {
  // Pipe 1 (0,0)-(100,0). Pipe 2 crosses it at (50,0) and pipe 5 at
  // (20,0); pipe 3 crosses at (0.5,0), within the tolerance of pipe 1's
  // start node; pipe 4 crosses at (80,0) but is of another facility.
  make_model({{0, 0},
              {100, 0},
              {50, -50},
              {50, 50},
              {0.5, -10},
              {0.5, 10},
              {80, -50},
              {80, 50},
              {20, -50},
              {20, 50}},
             {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}});
  shown_everywhere();
  for (int32_t p = 1; p <= 5; ++p) set_pd(p, 17, p == 4 ? 2 : 1);
  tolerance("1");
  nv::platform::script_answers({NV_ID_NO, NV_ID_OK});
  CMD_Flag_Crossings(0);
  EXPECT_EQ(last_message(), "2 Crossings Found - They Will Be Marked...");
  std::set<std::pair<double, double>> got;
  for (const auto& m : live_markers()) got.insert(m);
  EXPECT_EQ(got, (std::set<std::pair<double, double>>{{20, 0}, {50, 0}}));
  // Only pipes 1 and 2, keeping the old markers: three in all.
  pick_state().Selection_Set = {2, 1, 2};
  nv::platform::script_answers({NV_ID_NO, NV_ID_OK});
  CMD_Flag_Crossings(1);
  EXPECT_EQ(last_message(), "1 Crossing Found - It Will Be Marked...");
  EXPECT_EQ(live_markers().size(), 3u);
  // Yes deletes the old ones first: only this run's stay.
  pick_state().Selection_Set = {2, 1, 2};
  nv::platform::script_answers({NV_ID_YES, NV_ID_OK});
  CMD_Flag_Crossings(1);
  EXPECT_EQ(live_markers().size(), 1u);
  pick_state().Selection_Set = {1, 4};
  nv::platform::script_answers({NV_ID_NO, NV_ID_OK});
  CMD_Flag_Crossings(1);
  EXPECT_EQ(last_message(), "No Crossings Found...");
  // Cancel at the question adds nothing.
  nv::platform::script_answers({NV_ID_CANCEL});
  CMD_Flag_Crossings(0);
  EXPECT_EQ(live_markers().size(), 1u);
  // Deleting them all: No keeps them, Yes takes them.
  nv::platform::script_answers({NV_ID_NO});
  CMD_Del_Crossings();
  EXPECT_EQ(live_markers().size(), 1u);
  nv::platform::script_answers({NV_ID_YES, NV_ID_OK});
  CMD_Del_Crossings();
  EXPECT_TRUE(live_markers().empty());
  EXPECT_EQ(last_message(), "All Crossing Markers Deleted...");
}

TEST_F(FlagTest, TheRouterReachesTheCommands) {
  bind_flag_methods(editor_seams().methods);
  set_nd(2, 367, 2);
  paint_state().Found_Node = 2;
  call_method("CMD_Clear_Node_Flags", {double(paint_state().Found_Node)});
  EXPECT_EQ(nd(2, 367), 0);
  FlagPipe(1, 2);
  call_method("CMD_Clear_Pipe_Item_Flags");
  EXPECT_EQ(pd(1, 99), 0);
}

}  // namespace
}  // namespace nv::editor::test
