// Moving a node selection (inactive and deleted nodes left where they are,
// the report's counts, every link followed, the elevation rule, one undo
// step) and the multi-item edits of nodes and customers: each action the
// dialog hands back dispatched, the selection reused or made, and the
// selected nodes shown in the node table.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "editing/command_support.h"
#include "editing/edit_fields.h"
#include "editing/undo_restore.h"
#include "editor/multi_edit_actions.h"
#include "editor/node_selection_moves.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/command_table.h"
#include "editwin/picking.h"
#include "editwin/store_counts.h"
#include "model/defaults_file.h"
#include "proptables/table_seams.h"
#include "tables/ViewNode.h"

namespace nv::editor::test {
namespace {

// Nodes 1 (0,0), 2 (10,0), 3 (20,0), 4 (0,10), 5 (10,10), 6 (20,10);
// pipes 1-2, 2-3, 4-5, 5-6, 3-6, each of length 10 in feet. Pipe 3 is of
// an inactive facility type, and so are its nodes 4 and 5.
class MultiEditTest : public EditTest {
 protected:
  std::vector<MethodCall> calls;
  std::vector<std::tuple<std::string, int16_t, int16_t, int16_t, int16_t>> solves;
  int16_t action = 0;
  int16_t reuse = 7;

  void SetUp() override {
    EditTest::SetUp();
    reset_multi_edit_state();
    nv::tables::reset_table_seams();
    make_model({{0, 0}, {10, 0}, {20, 0}, {0, 10}, {10, 10}, {20, 10}},
               {{1, 2}, {2, 3}, {4, 5}, {5, 6}, {3, 6}}, 2);
    for (int32_t n = 1; n <= 6; ++n) set_nd(n, 332, 1);
    for (int32_t p = 1; p <= 5; ++p) set_pd(p, 32, 1), set_pd(p, 9, 10), set_pd(p, 94, 1);
    ResetPipeFacSettings(1, 5, 1, "PSIG", 0);
    set_pd(3, 17, 5);
    SetPipeFacSettings(5, 3, 0);
    SetFacNodePipe(3, 4);
    SetFacNodePipe(3, 5);
    set_pictures(400, 400);
    set_view(0, -50, 50, 50, -50);
    start_undo();
    auto& m = editor_seams().methods;
    m["Ask_Use_Previous_Selection"] = [this](MethodCall& c) { c.args[1] = reuse; };
    editor_seams().on_call = [this](const MethodCall& c) { calls.push_back(c); };
    nv::tables::table_seams().SetMultiEdit = [this](int16_t kind) {
      EXPECT_EQ(kind, multi_edit_state().Multi_Edit_Kind);
      EXPECT_EQ(wait_state().Modal_Dialog_Shown, 1);
      dialog_result() = action;
    };
    nv::tables::table_seams().Solve_Model = [this](const std::string& run, int16_t a, int16_t b, int16_t c,
                                                   int16_t d) { solves.emplace_back(run, a, b, c, d); };
  }
  void TearDown() override {
    if (nv::tables::ViewNode* v = nv::tables::open_view_node()) delete v;
    EditTest::TearDown();
  }
  // The interactive selection hands over these records.
  void select(std::vector<int32_t> records) {
    editor_seams().methods["Select_Features"] = [records](MethodCall& c) {
      auto& set = pick_state().Selection_Set;
      set.assign(1, int32_t(records.size()));
      set.insert(set.end(), records.begin(), records.end());
      c.args[3] = double(records.size());
    };
  }
  bool called(const std::string& name, std::vector<double> args = {}) const {
    for (const MethodCall& c : calls)
      if (c.name == name && (args.empty() || c.args == args)) return true;
    return false;
  }
};

TEST_F(MultiEditTest, FiveSelectedNodesTwoInactiveThreeMoveInOneUndoStep) {
  select({1, 2, 3, 4, 5});
  action = 10005;
  measure_drawn_lengths();
  const StoreSnapshot before = take_snapshot();
  click(0, 0);   // base node 1
  click(10, 0);  // 10 east
  nv::platform::script_answers({NV_ID_YES});
  CMD_Edit_Multi_Node();
  EXPECT_TRUE(answers.empty());
  const double x[] = {10, 20, 30, 0, 10, 20};
  for (int32_t n = 1; n <= 6; ++n) {
    EXPECT_EQ(nd(n, 321), x[n - 1]) << n;
    EXPECT_EQ(nd(n, 322), n <= 3 ? 0 : 10) << n;
  }
  const std::vector<std::string> shown = messages();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], "Update Pipe Length...");
  EXPECT_EQ(shown[1], "5 Nodes Selected - 3 Nodes Moved...");
  // Lengths on Yes: 1-2 and 2-3 moved whole; 3-6 now from (30,0) to
  // (20,10), sqrt(10² + 10²).
  EXPECT_NEAR(pd(1, 9), 10, 1e-9);
  EXPECT_NEAR(pd(2, 9), 10, 1e-9);
  EXPECT_NEAR(pd(5, 9), std::sqrt(200.0), 1e-6);
  EXPECT_EQ(pd(3, 9), 10);
  EXPECT_EQ(GetNdtChanged(4), 1);
  const StoreSnapshot after = take_snapshot();
  ASSERT_EQ(undo_state().Undo_Cursor, 1);
  Undo_Restore(-1, 0, 1);
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
  CMD_Redo();
  EXPECT_SNAPSHOT_EQ(after, take_snapshot());
}

TEST_F(MultiEditTest, AnAbortAtEachPromptChangesNothing) {
  select({1, 2});
  action = 10005;
  const StoreSnapshot before = take_snapshot();
  const std::vector<std::function<void()>> runs = {
      [this] { cancel(); },                 // at the base node
      [this] { click(40, 40), cancel(); },  // a miss ends the one try
      [this] { click(0, 0), cancel(); },    // at the new location
  };
  for (const auto& r : runs) {
    r();
    CMD_Edit_Multi_Node();
    EXPECT_TRUE(answers.empty());
    EXPECT_SNAPSHOT_EQ(before, take_snapshot());
  }
  // The previous selection refused, none made, the dialog cancelled.
  reuse = 2;
  CMD_Edit_Multi_Node();
  reuse = 7;
  editor_seams().methods.erase("Select_Features");
  CMD_Edit_Multi_Node();
  select({1, 2});
  action = -1;
  CMD_Edit_Multi_Node();
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
  EXPECT_EQ(undo_state().Undo_Cursor, 0);
  EXPECT_TRUE(messages().empty());
}

TEST_F(MultiEditTest, APreviousSelectionIsUsedWithoutSelectingAgain) {
  pick_state().Selection_Set = {1, 6};
  reuse = 6;
  editor_seams().methods["Select_Features"] = [](MethodCall&) { ADD_FAILURE() << "selected again"; };
  action = 10010;
  CMD_Edit_Multi_Node();
  EXPECT_TRUE(called("Ask_Use_Previous_Selection", {2, 7}));  // asked for nodes
  EXPECT_EQ(nv::tables::Node_Table_Rows(), (std::vector<int32_t>{1, 6}));
}

TEST_F(MultiEditTest, ADeletedNodeStaysDeletedAndEveryLinkFollows) {
  // Node 1 gets five more pipes: seven links in all, one more than the
  // store lists.
  make_model({{0, 0}, {10, 0}, {0, 10}, {-10, 0}, {0, -10}, {7, 7}, {-7, 7}, {7, -7}, {50, 50}},
             {{1, 2}, {3, 1}, {1, 4}, {1, 5}, {6, 1}, {1, 7}, {1, 8}});
  for (int32_t n = 1; n <= 9; ++n) set_nd(n, 332, 1);
  set_nd(9, 332, -1);  // deleted after the selection was made
  ResetPipeFacSettings(1, 7, 1, "PSIG", 0);
  std::vector<int32_t> adjusted;
  edit_seams().Adjust_Service_Lines = [&](const std::vector<int32_t>& p, int16_t answer, double x, double y,
                                          int32_t o, int32_t n, int16_t loads, int32_t far, int16_t, int16_t&,
                                          int16_t&) {
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(answer, 7);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, -5);
    EXPECT_EQ(o, 1);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(loads, 0);
    // The far end: the to node where the node is the from end, else the
    // node itself.
    EXPECT_EQ(far, pdi(p[0], 81) == 1 ? pdi(p[0], 82) : 1);
    adjusted.push_back(p[0]);
  };
  pick_state().Selection_Set = {2, 1, 9};
  double dx = 5, dy = -5;
  float dz = 0;
  int16_t step = 1;
  Move_Node_Selection(0, 1, dx, dy, dz, step);
  EXPECT_EQ(adjusted, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(GetNdtChanged(9), -1);
  EXPECT_EQ(nd(9, 321), 50);
  EXPECT_EQ(messages(), (std::vector<std::string>{"2 Nodes Selected - 1 Nodes Moved..."}));
  EXPECT_EQ(step, 0);
}

TEST_F(MultiEditTest, ElevationFollowsZOnlyWithZInUseInA3DView) {
  auto& flags = nv::model::defaults_state().Item_Default_Flags;
  struct Case {
    int16_t use_z, three_d;
    double elevation;
  } cases[] = {{1, 1, 102}, {1, 0, 100}, {0, 1, 100}};
  for (const Case& c : cases) {
    set_nd(1, 345, 100);
    set_nd(1, 313, 0);
    set_nd(1, 367, 3);
    flags[6] = c.use_z;
    paint_state().Tab_Settings_Copy[20] = c.three_d;
    pick_state().Selection_Set = {1, 1};
    double dx = 0, dy = 0;
    float dz = 2;
    int16_t step = 1;
    Move_Node_Selection(0, 0, dx, dy, dz, step);
    EXPECT_EQ(nd(1, 345), c.elevation);
    EXPECT_EQ(nd(1, 313), 2);
    EXPECT_EQ(nd(1, 367), 0);  // the mark flag cleared
  }
  EXPECT_TRUE(messages().empty());
  // With the option set the lengths are updated without asking.
  nv::model::graphic_settings().Drawing_Options[38] = 1;
  select({3});
  action = 10005;
  click(20, 0);
  click(20, -10);
  CMD_Edit_Multi_Node();
  EXPECT_NEAR(pd(5, 9), 20, 1e-9);
  EXPECT_EQ(messages(), (std::vector<std::string>{"1 Nodes Selected - 1 Nodes Moved..."}));
}

TEST_F(MultiEditTest, EveryNodeActionIsDispatched) {
  select({1, 3, 5});
  set_nd(1, 367, 3), set_nd(3, 367, 1), set_nd(5, 367, 3);
  int16_t renumber_selected = -1;
  editor_seams().methods["CMD_Renumber"] = [&](MethodCall&) {
    renumber_selected = multi_edit_state().Renumber_Selected_Only;
  };
  struct Case {
    int16_t code;
    const char* method;
    std::vector<double> args;
  } cases[] = {{10016, "Apply_Field_Update", {367, 0}},
               {10014, "CMD_Flag_Intersections", {1}},
               {10017, "CMD_Renumber", {}},
               {10006, "Summarize_Selected_Nodes", {}}};
  for (const Case& c : cases) {
    calls.clear();
    action = c.code;
    CMD_Edit_Multi_Node();
    EXPECT_TRUE(called(c.method, c.args)) << c.code;
    EXPECT_EQ(command_state().Multi_Pick_Loop, 1);
  }
  EXPECT_EQ(renumber_selected, 1);
  EXPECT_EQ(multi_edit_state().Renumber_Selected_Only, 0);
  // The clear-flags action (10016) cleared every flag: set them again.
  EXPECT_EQ(nd(3, 367), 0);
  set_nd(1, 367, 3), set_nd(3, 367, 1), set_nd(5, 367, 3);
  // Intersection flags (3) of the selected nodes cleared, other flags kept.
  action = 10008;
  CMD_Edit_Multi_Node();
  EXPECT_EQ(nd(1, 367), 0);
  EXPECT_EQ(nd(3, 367), 1);
  EXPECT_EQ(nd(5, 367), 0);
  action = -2;
  CMD_Edit_Multi_Node();
  ASSERT_EQ(solves.size(), 1u);
  EXPECT_EQ(solves[0], std::make_tuple(std::string(), int16_t(0), int16_t(1), int16_t(1), int16_t(1)));
  EXPECT_EQ(dialog_result(), -2);
  // An entry of another kind runs nothing.
  calls.clear();
  action = 10013;
  CMD_Edit_Multi_Node();
  for (const MethodCall& c : calls)
    EXPECT_TRUE(c.name == "Ask_Use_Previous_Selection" || c.name == "Select_Features");
}

TEST_F(MultiEditTest, ReportSelectedNodesShowsExactlyThoseRowsInFront) {
  nv::tables::ViewNode* open = nv::tables::Show_View_Node();
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(nv::tables::Node_Table_Rows()[0], 6);
  select({2, 4, 6});
  action = 10010;
  CMD_Edit_Multi_Node();
  EXPECT_EQ(nv::tables::open_view_node(), open);  // the open table is reused
  EXPECT_EQ(nv::tables::Node_Table_Rows(), (std::vector<int32_t>{3, 2, 4, 6}));
  EXPECT_TRUE(open->isVisible());
  // Without an open table one is opened.
  delete open;
  CMD_Edit_Multi_Node();
  ASSERT_NE(nv::tables::open_view_node(), nullptr);
  EXPECT_EQ(nv::tables::Node_Table_Rows(), (std::vector<int32_t>{3, 2, 4, 6}));
  if (const char* dir = std::getenv("NV_SHOT_DIR"))
    nv::tables::open_view_node()->grab().save(QString(dir) + "/nodes.png");
}

TEST_F(MultiEditTest, EveryCustomerActionIsDispatched) {
  // Customers 1 and 2 on pipe 1, 2 x 10 each, the loads half on each end.
  for (int32_t c = 1; c <= 2; ++c) {
    set_cd(c, 406, 2.0 + c), set_cd(c, 407, 3), set_cd(c, 416, 2.0 + c), set_cd(c, 417, 0);
    set_cd(c, 433, 1), set_cd(c, 421, 2), set_cd(c, 404, 10), set_cd(c, 444, 1), set_cd(c, 426, 1);
    set_cd(c, 403, 3), set_cd(c, 443, 1);
  }
  set_pd(1, 22, 2);
  set_nd(1, 341, 20), set_nd(2, 341, 20);
  command_state().Running_Cmd = 87;
  select({1, 2});
  struct Case {
    int16_t code;
    const char* method;
    std::vector<double> args;
  } cases[] = {{10013, "CMD_Assign_Services", {1}},
               {10016, "Apply_Field_Update", {446, 0}},
               {10005, "Move_X_Cust", {87}},
               {10003, "Stack_X_Cust", {87}},
               {10006, "Summarize_Selected_Cust", {}}};
  for (const Case& c : cases) {
    calls.clear();
    action = c.code;
    CMD_Edit_Multi_Cust();
    EXPECT_TRUE(called(c.method, c.args)) << c.code;
  }
  EXPECT_TRUE(called("Select_Features", {0, 4, 0, 0}));
  // Reassign asks for the new main.
  action = 10004;
  cancel();
  CMD_Edit_Multi_Cust();
  EXPECT_EQ(last_prompt(), "Select New Supply Main...");
  // Unassign: off the main, the loads off its nodes.
  action = 10007;
  CMD_Edit_Multi_Cust();
  EXPECT_EQ(cdi(1, 433), 0);
  EXPECT_EQ(cdi(2, 433), 0);
  EXPECT_NEAR(nd(1, 341), 0, 1e-9);
  EXPECT_NEAR(nd(2, 341), 0, 1e-9);
  action = -2;
  CMD_Edit_Multi_Cust();
  EXPECT_EQ(solves.size(), 1u);
  EXPECT_EQ(dialog_result(), -2);
  // Delete leaves no selection to offer again.
  editor_seams().Selection_Kind = 4;
  action = 10001;
  messages();
  CMD_Edit_Multi_Cust();
  EXPECT_EQ(GetCdtChanged(1), -1);
  EXPECT_EQ(GetCdtChanged(2), -1);
  EXPECT_EQ(editor_seams().Selection_Kind, 0);
  EXPECT_EQ(messages(), (std::vector<std::string>{"2 Customers Selected - 2 Customers Deleted..."}));
}

}  // namespace
}  // namespace nv::editor::test

namespace nv::editor::test {
namespace {

// The command table's rows reach these commands by name.
TEST(ItemEditBinding, EveryRowOfTheseCommandsFindsItsMethod) {
  std::map<std::string, std::function<void(MethodCall&)>> m;
  bind_item_edit_methods(m);
  for (int16_t n : {8, 9, 70, 76, 77, 225, 79, 87, 180, 181, 182, 183, 184, 185, 189, 203, 204, 205}) {
    const CommandRow* row = find_row(n);
    ASSERT_NE(row, nullptr) << n;
    ASSERT_NE(row->method, nullptr) << n;
    EXPECT_EQ(m.count(row->method), 1u) << n << " " << row->method;
  }
  // The attribute matches run through the router's own step.
  EXPECT_EQ(m.count("CMD_Match_Cust"), 1u);
  EXPECT_EQ(m.count("CMD_Match_Pipe"), 1u);
  // A body already bound stays.
  bool kept = false;
  m["CMD_Edit_Node"] = [&](MethodCall&) { kept = true; };
  bind_item_edit_methods(m);
  MethodCall c{"CMD_Edit_Node", {0, 0}, ""};
  m["CMD_Edit_Node"](c);
  EXPECT_TRUE(kept);
}

}  // namespace
}  // namespace nv::editor::test
