// Placing customers: the router's entries and their arguments; a picked
// main with and without a picked tap; the automatic main and its fall-back
// to picking; a main that is not a pipe; customers on no main; the
// customer table's placement moving load and counts; each link-ID rule of
// the duplicates; pasted link IDs; one undo step per run, undone exactly.
#include <gtest/gtest.h>

#include "data/attributes/att_types.h"
#include "editing/undo_restore.h"
#include "editor/add_customers.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/command_table.h"
#include "editwin/edit_state.h"
#include "editwin/picking.h"
#include "store/nv10gdi.h"

namespace nv::editor::test {
namespace {

// Pipe 1 from (0,0) to (100,0), pipe 2 from (100,0) to (100,100).
class AddCustTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    make_model({{0, 0}, {100, 0}, {100, 100}}, {{1, 2}, {2, 3}});
    for (int32_t n = 1; n <= 3; ++n) set_nd(n, 332, 1);
    for (int32_t p = 1; p <= 2; ++p) set_pd(p, 32, 1), GetPXYAddress()[p].Active = 1;
    set_pictures(400, 400);
    set_view(0, -50, 150, 150, -50);
    // Each new customer: 2 units of 15, half on each end node.
    nv::model::defaults_state().Item_Default_Values[0] = "";
    start_undo();
  }
  int32_t newest() { return cdi(1, 448); }
  double L(int32_t c) { return cd(c, 421) * cd(c, 445); }
  void make_loaded(int32_t c) {
    set_cd(c, 421, 2);
    set_cd(c, 404, 15);
    set_cd(c, 444, 1);
  }
  void add(int16_t get_main, int16_t tap) {
    int16_t g = get_main, step = 1;
    CMD_Add_Cust(g, 0, 0, 1, step, tap, 0);
  }
};

TEST_F(AddCustTest, RouterEntriesCallWithTheirArguments) {
  struct Row {
    int16_t n;
    const char* method;
    std::vector<double> args;
  };
  const Row rows[] = {{53, "CMD_Add_Cust", {1, 1, 0, 1, 1, 0, 0}},
                      {114, "CMD_Add_Cust", {1, 1, 0, 1, 1, 1, 0}},
                      {143, "CMD_Add_Cust", {0, 1, 0, 1, 1, 0, 0}},
                      {94, "CMD_Add_Multi_C", {1}},
                      {144, "CMD_Add_Multi_C_Auto", {}},
                      {230, "CMD_Paste_CID", {1}},
                      {231, "CMD_Paste_CID", {0}},
                      {120, "CMD_Add_Dup_Cust", {0, 0}},
                      {234, "CMD_Add_Dup_Cust", {1, 3}},
                      {214, "CMD_Add_Unassigned_Cust", {}}};
  std::vector<MethodCall> calls;
  editor_seams().on_call = [&](const MethodCall& c) { calls.push_back(c); };
  for (const char* m : {"CMD_Add_Cust", "CMD_Add_Multi_C", "CMD_Add_Multi_C_Auto", "CMD_Paste_CID",
                        "CMD_Add_Dup_Cust", "CMD_Add_Unassigned_Cust"})
    editor_seams().methods[m] = [](MethodCall&) {};
  for (const Row& r : rows) {
    calls.clear();
    RouteContext ctx;
    run_row(*find_row(r.n), ctx);
    ASSERT_EQ(calls.size(), 1u) << r.n;
    EXPECT_EQ(calls[0].name, r.method) << r.n;
    EXPECT_EQ(calls[0].args, r.args) << r.n;
  }
  // A linked customer table refuses the paste commands.
  nv::data::att_state().kinds[0].settings.File_Type = 7;
  calls.clear();
  RouteContext ctx;
  run_row(*find_row(230), ctx);
  EXPECT_TRUE(calls.empty());
}

TEST_F(AddCustTest, PickedMainWithAndWithoutTap) {
  click(40, 30);   // the customer
  click(60, 0.5);  // the main, near the pipe
  add(1, 0);
  ASSERT_EQ(dialog_result(), 0);
  const int32_t c = newest();
  EXPECT_EQ(edit_state().Prompts,
            (std::vector<std::string>{"Select Customer Location...", "Select Supply Main..."}));
  EXPECT_EQ(cd(c, 406), 40);
  EXPECT_EQ(cd(c, 407), 30);
  EXPECT_NEAR(cd(c, 416), 40, 1e-6);  // the foot of the customer on the main
  EXPECT_NEAR(cd(c, 417), 0, 1e-6);
  EXPECT_EQ(cd(c, 433), 1);
  EXPECT_EQ(pd(1, 22), 1);
  EXPECT_DOUBLE_EQ(nd(1, 310) + nd(1, 341) + nd(2, 310) + nd(2, 341), L(c));
  // With a tap: the tap where the main was picked.
  click(40, 30);
  click(70, -0.5);
  add(1, 1);
  EXPECT_EQ(edit_state().Prompts.back(), "Select Supply Main Tap Location...");
  EXPECT_NEAR(cd(newest(), 416), 70, 1e-6);
  EXPECT_NEAR(cd(newest(), 417), 0, 1e-6);
  EXPECT_EQ(pd(1, 22), 2);
}

TEST_F(AddCustTest, AutomaticMainAndItsFallBack) {
  click(90, 60);  // nearest main: pipe 2, 10 away
  add(0, 0);
  EXPECT_EQ(cd(newest(), 433), 2);
  EXPECT_NEAR(cd(newest(), 416), 100, 1e-6);
  EXPECT_NEAR(cd(newest(), 417), 60, 1e-6);
  // A main that is not a pipe: refused, and picked again.
  set_pd(1, 4, 3);
  int16_t g = 1, step = 1;
  int picks = 0;
  edit_seams().Find_Pipe_At_XY = [&picks](double, double) { return ++picks == 1 ? 1 : 2; };
  click(50, 5);
  click(50, 0.5);  // the valve
  click(100, 50);  // pipe 2
  CMD_Add_Cust(g, 0, 0, 1, step, 0, 0);
  EXPECT_EQ(messages(), std::vector<std::string>{"Cannot Attach Customer To This Pipe Type..."});
  EXPECT_EQ(cd(newest(), 433), 2);
  // Nothing found automatically: the run goes on by picking the main.
  FreeModel();
  make_model({{0, 0}, {100, 0}}, {});
  g = 0;
  click(50, 5);
  cancel();
  CMD_Add_Cust(g, 0, 0, 1, step, 0, 0);
  EXPECT_EQ(g, 1);
  EXPECT_EQ(edit_state().Prompts.back(), "Select Supply Main...");
  // A customer point at (0, 0) is refused with a beep.
  const int beeps = nv::platform::desktop_record().beeps;
  click(0, 0);
  cancel();
  add(1, 0);
  EXPECT_EQ(nv::platform::desktop_record().beeps, beeps + 1);
}

TEST_F(AddCustTest, CancelsStoreNothingAndUnassignedHaveNoMain) {
  const StoreSnapshot before = take_snapshot();
  cancel();
  add(1, 0);
  click(40, 30);
  cancel();
  add(1, 0);
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
  EXPECT_EQ(dialog_result(), -1);
  click(40, 30);
  CMD_Add_Unassigned_Cust();
  const int32_t c = newest();
  EXPECT_EQ(cd(c, 433), 0);
  EXPECT_EQ(cd(c, 416), 0);
  EXPECT_EQ(cd(c, 406), 40);
  EXPECT_EQ(pd(1, 22), 0);
  Undo_Restore(-1, 0, 0);
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
}

TEST_F(AddCustTest, TheCustomerTablesPlacementMovesLoadAndCounts) {
  // A customer on pipe 1, its 30 split on nodes 1 and 2, placed on pipe 2.
  ReallocCdt(1);
  ReallocCXY(1);
  const int32_t c = GetNextCdtCnt();
  InitCXY(c);
  make_loaded(c);
  set_cd(c, 403, 3), set_cd(c, 426, 1), set_cd(c, 427, 0), set_cd(c, 443, 1), set_cd(c, 433, 1);
  set_pd(1, 22, 1);
  set_nd(1, 341, 15), set_nd(2, 341, 15);
  const StoreSnapshot before = take_snapshot();
  click(90, 50);
  click(100, 50);
  int16_t g = 1, step = 1;
  CMD_Add_Cust(g, 0, c, 0, step, 0, 0);
  EXPECT_EQ(cd(c, 433), 2);
  EXPECT_EQ(pd(1, 22), 0);
  EXPECT_EQ(pd(2, 22), 1);
  EXPECT_NEAR(nd(1, 341), 0, 1e-6);
  EXPECT_NEAR(nd(2, 341), 15, 1e-6);
  EXPECT_NEAR(nd(3, 341), 15, 1e-6);
  EXPECT_EQ(command_state().Running_Cmd, 0);
  Undo_Restore(-1, 0, 0);
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
}

TEST_F(AddCustTest, DuplicatesByEachLinkRule) {
  // The source on pipe 1 with link "S-1".
  click(40, 30);
  click(40, 0.5);
  add(1, 0);
  const int32_t src = newest();
  make_loaded(src);
  set_cd(src, 427, 0);
  set_cd_text(src, 422, "S-1");
  set_nd(1, 310, 0), set_nd(2, 310, 0);
  set_nd(1, 341, 15), set_nd(2, 341, 15);
  set_pd(1, 22, 1);
  struct Case {
    int16_t rule;
    int32_t answer;  // to "Duplicate Link ID Number..."
    const char* clipboard;
    int16_t att;
    std::string link;  // "#" the copy's own ID
  };
  const Case cases[] = {{0, NV_ID_NO, "", 0, ""},
                        {0, NV_ID_YES, "", 0, "S-1"},
                        {0, 0, "", 6, "#"},
                        {3, 0, "CLIP-7  \r\nmore", 0, "CLIP-7"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.rule * 10 + k.att);
    undo_state().Undo_Cursor = 0;
    nv::data::att_state().kinds[0].settings.File_Type = k.att;
    nv::platform::set_clipboard_text(k.clipboard);
    if (k.answer) nv::platform::script_answers({k.answer});
    const StoreSnapshot before = take_snapshot();
    const int32_t first = newest() + 1;
    pick_state().Panel_Item_Kind = 4;
    pick_state().Panel_Item_Record = src;
    if (k.rule == 0) type("3");
    CMD_Add_Dup_Cust(k.rule == 3 ? 1 : 0, k.rule);
    const int32_t made = newest() - first + 1;
    ASSERT_EQ(made, k.rule == 3 ? 1 : 3);
    for (int32_t r = first; r <= newest(); ++r) {
      EXPECT_EQ(cd(r, 433), 1);
      EXPECT_EQ(cd(r, 416), cd(src, 416));
      EXPECT_EQ(cd_text(r, 422), k.link == "#" ? std::to_string(cdi(r, 401)) : k.link);
      EXPECT_NE(cd(r, 401), cd(src, 401));
    }
    // Each copy's 30 goes on the nodes; the count rises by the copies.
    EXPECT_NEAR(nd(1, 341) + nd(2, 341), 30.0 * (made + 1), 1e-6);
    EXPECT_EQ(pd(1, 22), 1 + made);
    EXPECT_EQ(undo_state().Undo_Cursor, 1);
    Undo_Restore(-1, 0, 0);
    EXPECT_SNAPSHOT_EQ(before, take_snapshot());
  }
  // A polyline service line or a branch customer cannot be copied.
  set_cd(src, 419, 1);
  pick_state().Panel_Item_Kind = 4;
  pick_state().Panel_Item_Record = src;
  cancel();
  CMD_Add_Dup_Cust(1, 0);
  EXPECT_EQ(messages().back(), "Cannot Duplicate A Trunk Or Branch Style Customer...");
}

TEST_F(AddCustTest, PastedLinkIds) {
  struct Case {
    std::string clip, link;
  };
  const Case cases[] = {{"AB-12   \r\nsecond line", "AB-12"},
                        {std::string("X1\0Y2", 5), "X1"},
                        {std::string(50, 'L'), std::string(40, 'L')},
                        {"", ""}};
  int shown = 0;
  editor_seams().Show_Item_In_Data_Panel = [&](int32_t, int16_t kind, int16_t) { shown += kind == 4; };
  for (const Case& c : cases) {
    nv::platform::set_clipboard_text(c.clip);
    click(40, 30);
    click(40, 0.5);
    CMD_Paste_CID(1);
    EXPECT_EQ(cd_text(newest(), 422), c.link);
  }
  EXPECT_EQ(shown, 1);  // the empty clipboard opens the customer instead
}

TEST_F(AddCustTest, ARunIsOneUndoStep) {
  const StoreSnapshot before = take_snapshot();
  click(20, 10), click(20, 0.5);
  click(60, 10), click(60, 0.5);
  click(90, 50), click(100, 50);
  answers.push_back([] {
    wait_state().Click_State = 2;
    nv::shell::settings_globals().Dialog_Result = 45;  // right click in a run
  });
  nv::model::graphic_settings().Drawing_Options[30] = 1;
  CMD_Add_Multi_C(1);
  EXPECT_EQ(cdi(1, 448), 3);
  EXPECT_EQ(pd(1, 22), 2);
  EXPECT_EQ(pd(2, 22), 1);
  EXPECT_EQ(edit_state().Prompts[2], "Select Customer Location - Or Right-Click To Finish...");
  EXPECT_EQ(nv::model::graphic_settings().Drawing_Options[30], 1);
  EXPECT_EQ(undo_state().Undo_Cursor, 1);
  Undo_Restore(-1, 0, 0);
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
}

}  // namespace
}  // namespace nv::editor::test
