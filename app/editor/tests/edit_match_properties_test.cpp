// Matching properties: each kind's field lists copied exactly per mode,
// the label offset and elevation rules, the attribute rule of segments,
// customer loads moved on the target's main's end nodes against hand
// sums, the fittings step, the length question once per command, and one
// undo step for the whole run.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "base/shell_helpers.h"
#include "data/attributes/tests/att_fixture.h"
#include "editing/command_support.h"
#include "editing/edit_fields.h"
#include "editing/undo_restore.h"
#include "editor/match_properties.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/picking.h"
#include "model/defaults_file.h"
#include "proptables/property_tables.h"

namespace nv::editor::test {
namespace {

// Nodes 1 (0,0), 2 (100,0), 3 (0,50), 4 (100,50), 5 (0,-50), 6 (100,-50);
// pipes 1: 1-2, 2: 3-4, 3: 5-6. Customer 1 at (30,20) on pipe 1 with
// 2 x 10 Cfh, customer 2 at (60,70) on pipe 2 with 1 x 10 Cfh, both split
// over their main's ends (field 341, no design factor); customer 3 at
// (60,-70) unattached.
class MatchTest : public EditTest {
 protected:
  std::vector<MethodCall> calls;
  void SetUp() override {
    EditTest::SetUp();
    make_model({{0, 0}, {100, 0}, {0, 50}, {100, 50}, {0, -50}, {100, -50}}, {{1, 2}, {3, 4}, {5, 6}}, 3);
    for (int32_t n = 1; n <= 6; ++n) set_nd(n, 332, 1);
    for (int32_t p = 1; p <= 3; ++p) set_pd(p, 32, 1), set_pd(p, 9, 100), set_pd(p, 94, 1), set_pd(p, 11, 1);
    const double at[3][2] = {{30, 20}, {60, 70}, {60, -70}};
    for (int32_t c = 1; c <= 3; ++c) {
      set_cd(c, 406, at[c - 1][0]), set_cd(c, 407, at[c - 1][1]), set_cd(c, 409, 2), set_cd(c, 443, 1);
      set_cd(c, 433, c < 3 ? c : 0), set_cd(c, 421, c == 1 ? 2 : 1), set_cd(c, 404, 10), set_cd(c, 444, 1);
      set_cd(c, 426, 1), set_cd(c, 403, 3), set_cd(c, 427, 0);
      set_cd(c, 416, at[c - 1][0]), set_cd(c, 417, c == 1 ? 0 : c == 2 ? 50 : 0);
      set_cd_text(c, 422, "C" + std::to_string(c));
      UpdateCXY(c, -1, -1, 1, 1);
    }
    set_pd(1, 22, 1), set_pd(2, 22, 1);
    set_nd(1, 341, 10), set_nd(2, 341, 10), set_nd(3, 341, 5), set_nd(4, 341, 5);
    for (int32_t p = 1; p <= 3; ++p) set_pd_text(p, 43, "P" + std::to_string(p));
    ResetPipeFacSettings(1, 3, 1, "PSIG", 0);
    set_pictures(600, 400);
    set_view(0, -100, 100, 200, -100);
    start_undo();
    editor_seams().on_call = [this](const MethodCall& c) { calls.push_back(c); };
  }
  // The right-click (or "E") that ends a run.
  void end_run() {
    answers.push_back([] {
      dialog_result() = 45;
      wait_state().Click_State = 1;
    });
  }
  static void base_cust_in_panel() {
    pick_state().Panel_Item_Kind = 4;
    pick_state().Panel_Item_Record = 1;
  }
  static void base_pipe_in_panel() {
    pick_state().Panel_Item_Kind = 3;
    pick_state().Panel_Item_Record = 1;
  }
  void expect_one_step(const StoreSnapshot& before) {
    const StoreSnapshot after = take_snapshot();
    ASSERT_EQ(undo_state().Undo_Cursor, 1);
    Undo_Restore(-1, 0, 1);
    EXPECT_SNAPSHOT_EQ(before, take_snapshot());
    CMD_Redo();
    EXPECT_SNAPSHOT_EQ(after, take_snapshot());
  }
};

// A distinct value for each field code, within what every field holds.
double value_for(int32_t code) { return 1 + code % 7; }

template <class Get>
std::map<int32_t, double> read(Get get, int32_t r, const std::vector<int32_t>& codes) {
  std::map<int32_t, double> m;
  for (int32_t c : codes) m[c] = get(r, c);
  return m;
}

TEST_F(MatchTest, NodeListsPerMode) {
  const std::vector<int32_t> graphic = {328, 329, 330, 367, 326, 325};
  const std::vector<int32_t> hydraulic = {360, 371, 302, 303, 362, 305, 306, 307, 308, 363,
                                          311, 312, 345, 314, 315, 317, 318, 319, 320};
  const std::vector<int32_t> never = {310, 341, 313, 321, 322};
  std::vector<int32_t> all = graphic;
  all.insert(all.end(), hydraulic.begin(), hydraulic.end());
  all.insert(all.end(), never.begin(), never.end());
  for (int16_t mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    SetUp();
    for (int32_t c : graphic) set_nd(1, c, value_for(c));
    for (int32_t c : hydraulic) set_nd(1, c, value_for(c) + 0.5);
    set_nd(1, 313, 7);
    set_nd_text(1, 304, "INWC");
    set_nd_text(1, 309, "MCFH");
    const auto target_before = read(nd, 3, all);
    const StoreSnapshot before = take_snapshot();
    click(0, 0);
    click(0, 50);
    end_run();
    int16_t m = mode;
    CMD_Match_Node(m);
    EXPECT_TRUE(answers.empty());
    const bool g = mode != 2, h = mode != 1;
    for (int32_t c : graphic) EXPECT_EQ(nd(3, c), g ? nd(1, c) : target_before.at(c)) << c;
    for (int32_t c : hydraulic) EXPECT_EQ(nd(3, c), h ? nd(1, c) : target_before.at(c)) << c;
    for (int32_t c : never) EXPECT_EQ(nd(3, c), target_before.at(c)) << c;
    EXPECT_EQ(nd_text(3, 304), h ? "INWC" : "");
    EXPECT_EQ(nd_text(3, 309), h ? "MCFH" : "");
    EXPECT_EQ(last_prompt(), "Select Node To Change - Or Right-Click Or Type 'E' To End...");
    expect_one_step(before);
    TearDown();
  }
}

TEST_F(MatchTest, LabelOffsetsFollowTheTargetAndElevationFollowsZ) {
  // The base's label 10 right of it: the target's goes 10 right of the
  // target; a default place stays the default.
  set_nd(1, 323, 10), set_nd(1, 324, 0);
  set_nd(3, 323, 3), set_nd(3, 324, 4);
  set_nd(1, 345, 80), set_nd(3, 345, 20), set_nd(4, 345, 20);
  click(0, 0);
  click(0, 50);
  end_run();
  int16_t mode = 0;
  CMD_Match_Node(mode);
  EXPECT_EQ(nd(3, 323), 10);
  EXPECT_EQ(nd(3, 324), 50);
  EXPECT_EQ(nd(3, 345), 80);
  set_nd(1, 323, 0);
  nv::model::defaults_state().Item_Default_Flags[6] = 1;
  paint_state().Tab_Settings_Copy[20] = 1;
  click(0, 0);
  click(100, 50);
  end_run();
  CMD_Match_Node(mode);
  EXPECT_EQ(nd(4, 323), 0);
  EXPECT_EQ(nd(4, 324), 0);
  EXPECT_EQ(nd(4, 345), 20);  // Z in use in a 3D view: the elevation stays
}

TEST_F(MatchTest, CustomerListsAndLoadsOnTheTargetsMain) {
  set_cd(1, 408, 3), set_cd(1, 409, 4), set_cd(1, 410, 5), set_cd(1, 411, 1), set_cd(1, 414, 45);
  set_cd(1, 412, 40), set_cd(1, 413, 20);  // the label 10 right of the customer
  set_cd(1, 431, 2);
  set_cd_text(1, 405, "CFH");
  const StoreSnapshot before = take_snapshot();
  base_cust_in_panel();
  click(60, 70);  // customer 2
  end_run();
  int16_t mode = 0;
  nv::shell::helper_globals().Solution_Current = 1;
  CMD_Match_Cust(mode);
  EXPECT_TRUE(answers.empty());
  for (int32_t c : {408, 409, 410, 411, 414, 403, 404, 426, 444, 421, 431, 427})
    EXPECT_EQ(cd(2, c), cd(1, c)) << c;
  EXPECT_EQ(cd_text(2, 405), "CFH");
  EXPECT_EQ(cd(2, 412), 70);
  EXPECT_EQ(cd(2, 413), 70);
  // Customer 2 now 2 x 10 split over nodes 3 and 4: 5 - 5 + 10 on each;
  // pipe 1's nodes keep theirs.
  EXPECT_NEAR(nd(3, 341), 10, 1e-9);
  EXPECT_NEAR(nd(4, 341), 10, 1e-9);
  EXPECT_NEAR(nd(1, 341), 10, 1e-9);
  EXPECT_EQ(nv::shell::helper_globals().Solution_Current, 0);
  expect_one_step(before);
  // Equal load fields: no node is touched.
  base_cust_in_panel();
  click(60, 70);
  end_run();
  const size_t entries = size_t(current_undo_step()->Entry_Count);
  CMD_Match_Cust(mode);
  EXPECT_EQ(size_t(current_undo_step()->Entry_Count), 1u);
  EXPECT_NE(entries, 0u);
  // Graphic only: the loads stay; an abort leaves the solution alone.
  set_cd(1, 421, 5);
  base_cust_in_panel();
  click(60, 70);
  cancel();
  mode = 1;
  nv::shell::helper_globals().Solution_Current = 1;
  CMD_Match_Cust(mode);
  EXPECT_EQ(cd(2, 421), 2);
  EXPECT_EQ(nv::shell::helper_globals().Solution_Current, 1);
}

TEST_F(MatchTest, CustomerListsPerMode) {
  const std::vector<int32_t> graphic = {408, 409, 410, 411, 414};
  const std::vector<int32_t> hydraulic = {403, 404, 426, 444, 421, 431, 427};
  const std::vector<int32_t> never = {406, 407, 416, 417, 433, 422};
  for (int16_t mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    SetUp();
    for (int32_t c : graphic) set_cd(1, c, value_for(c) + 1);
    set_cd(1, 403, 1), set_cd(1, 404, 7), set_cd(1, 426, 1), set_cd(1, 444, 2), set_cd(1, 421, 3),
        set_cd(1, 431, 4), set_cd(1, 427, 1);
    set_cd_text(1, 405, "MCFH");
    std::vector<int32_t> all = graphic;
    for (auto* l : {&hydraulic, &never}) all.insert(all.end(), l->begin(), l->end());
    const auto target_before = read(cd, 2, all);
    const StoreSnapshot before = take_snapshot();
    base_cust_in_panel();
    click(60, 70);
    end_run();
    int16_t m = mode;
    CMD_Match_Cust(m);
    EXPECT_TRUE(answers.empty());
    const bool g = mode != 2, h = mode != 1;
    for (int32_t c : graphic) EXPECT_EQ(cd(2, c), g ? cd(1, c) : target_before.at(c)) << c;
    for (int32_t c : hydraulic) EXPECT_EQ(cd(2, c), h ? cd(1, c) : target_before.at(c)) << c;
    for (int32_t c : never) EXPECT_EQ(cd(2, c), target_before.at(c)) << c;
    EXPECT_EQ(cd_text(2, 405), h ? "MCFH" : "");
    // The hydraulic copy moves customer 2's load on pipe 2's nodes: its 5
    // on each end off, 3 x 7 x 2 = 42 Cfh on the from node only (load
    // application 1), with the design factor (field 310).
    EXPECT_NEAR(nd(3, 341), h ? 0 : 5, 1e-9);
    EXPECT_NEAR(nd(4, 341), h ? 0 : 5, 1e-9);
    EXPECT_NEAR(nd(3, 310), h ? 42 : 0, 1e-9);
    EXPECT_NEAR(nd(4, 310), 0, 1e-9);
    expect_one_step(before);
    TearDown();
  }
}

TEST_F(MatchTest, TheAttributeRuleCopiesTheFirstSegmentMarkedOne) {
  const std::vector<std::string> names = {"ADDRESS",   "NOTE",      "SEG_IDX_1", "SIZE_1",   "LENGTH_1",
                                          "RESTATE_1", "seg_idx_2", "SIZE_2",    "LENGTH_2", "restate_2",
                                          "SEG_IDX_3", "SIZE_3",    "ALIAS"};
  const std::vector<std::string> base = {"1 High St", "n", "0", "25", "3",  "A", "1",
                                         "32",        "4", "B", "1",  "40", "x"};
  const std::vector<bool> expect_cust = {true, false, false, false, false, false, false,
                                         true, true,  true,  false, false, true};
  EXPECT_EQ(att_match_fields(0, names, base), expect_cust);
  // Pipes have no SIZE segment field.
  std::vector<bool> expect_pipe = expect_cust;
  expect_pipe[7] = false;
  EXPECT_EQ(att_match_fields(1, names, base), expect_pipe);
  // No segment marked: only the general fields.
  std::vector<std::string> none = base;
  none[6] = "0", none[10] = "0";
  const std::vector<bool> general = {true,  false, false, false, false, false, false,
                                     false, false, false, false, false, true};
  EXPECT_EQ(att_match_fields(0, names, none), general);

  // The command: the target's record takes those fields, one undo gives
  // the old ones back; a target without a record is skipped.
  // A real linked table: the fields, then LINK_ID last.
  std::vector<nv::data::test::AttColumn> columns;
  for (const std::string& n : names) columns.push_back({n});
  columns.push_back({"LINK_ID", 10, 40});
  auto with_link = [](std::vector<std::string> v, const std::string& link) {
    v.push_back(link);
    return v;
  };
  ASSERT_TRUE(nv::data::test::attach_att_table(
      0, columns, {with_link(base, "C1"), with_link(std::vector<std::string>(names.size(), "-"), "C2")}));
  auto row = [](int16_t kind, const std::string& link) {
    std::vector<std::string> v;
    read_att_record(kind, link, v);
    if (!v.empty()) v.pop_back();
    return v;
  };
  base_cust_in_panel();
  click(60, 70);
  click(60, -70);  // customer 3: no record
  end_run();
  editor_seams().methods["Clear_Service_Results"] = [this](MethodCall& c) { calls.push_back(c); };
  int16_t mode = 3;
  CMD_Match_Cust(mode);
  const std::vector<std::string> want = {"1 High St", "-", "-", "-", "-", "-", "-",
                                         "32",        "4", "B", "-", "-", "x"};
  EXPECT_EQ(row(0, "C2"), want);
  EXPECT_EQ(messages(), (std::vector<std::string>{"Attribute Record For Target Customer Not Found..."}));
  bool cleared = false;
  for (const MethodCall& c : calls)
    cleared |= c.name == "Clear_Service_Results" && c.args == std::vector<double>{1, 2};
  EXPECT_TRUE(cleared);
  Undo_Restore(-1, 0, 1);
  EXPECT_EQ(row(0, "C2"), std::vector<std::string>(names.size(), "-"));
  // A base without a record: the error, and another base is asked for.
  Delete_Att_Record(0, "C1");
  base_cust_in_panel();
  cancel();
  CMD_Match_Cust(mode);
  EXPECT_EQ(messages(), (std::vector<std::string>{"Attribute Record For Base Customer Not Found..."}));
  EXPECT_TRUE(answers.empty());  // another base was asked for
}

class PipeMatchTest : public MatchTest {
 protected:
  void SetUp() override {
    MatchTest::SetUp();
    // No fitting table in use (an earlier test may have opened one): the
    // stored length goes with the fittings as it stands.
    nv::tables::Lut_Status()[nv::tables::kLutFitting] = 0;
    // Two fitting rows on pipe 1, one on pipe 3.
    ReallocFdt(3);
    for (int32_t row = 1; row <= 3; ++row) SetFdtVal(row, 903, "", row < 3 ? pd(1, 1) : pd(3, 1));
    SetFdtVal(0, 907, "", 3);
    set_pd(1, 18, 2), set_pd(1, 19, 12.5);
    set_pd(3, 18, 1), set_pd(3, 19, 4);
  }
  std::vector<int32_t> owners() {
    std::vector<int32_t> o;
    char b[64] = {};
    for (int32_t row = 1; row <= int32_t(GetFdtVal(0, b, 907)); ++row)
      o.push_back(int32_t(GetFdtVal(row, b, 903)));
    return o;
  }
};

TEST_F(PipeMatchTest, PipeListsPerModeWithTheFittingsStep) {
  const std::vector<int32_t> graphic = {27, 29, 30, 26, 25, 23, 24};
  const std::vector<int32_t> hydraulic = {5, 6, 8, 34, 11, 97, 96, 92, 18, 19};
  const std::vector<int32_t> length = {9, 94};
  const std::vector<int32_t> never = {81, 82, 22, 17};
  for (int16_t mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    SetUp();
    for (int32_t c : graphic) set_pd(1, c, value_for(c));
    for (int32_t c : {5, 6, 8, 34, 11, 97, 96, 92}) set_pd(1, c, value_for(c) + 0.5);
    set_pd(1, 11, 0.95);  // an efficiency a law takes: the match copies it
    set_pd(1, 9, 250), set_pd(1, 94, 3);
    set_pd_text(1, 7, "4 PE"), set_pd_text(1, 10, "M"), set_pd_text(1, 13, "MCFH"),
        set_pd_text(1, 15, "INWC"), set_pd_text(1, 49, "MM");
    std::vector<int32_t> all = graphic;
    for (auto* l : {&hydraulic, &length, &never}) all.insert(all.end(), l->begin(), l->end());
    const auto target_before = read(pd, 3, all);
    const StoreSnapshot before = take_snapshot();
    const int32_t p1 = pdi(1, 1), p3 = pdi(3, 1);
    base_pipe_in_panel();
    click(50, -50);
    end_run();
    nv::platform::script_answers({NV_ID_YES});
    int16_t m = mode;
    CMD_Match_Pipe(m);
    EXPECT_TRUE(answers.empty());
    const bool g = mode != 2, h = mode != 1;
    for (int32_t c : graphic) EXPECT_EQ(pd(3, c), g ? pd(1, c) : target_before.at(c)) << c;
    for (int32_t c : hydraulic) EXPECT_EQ(pd(3, c), h ? pd(1, c) : target_before.at(c)) << c;
    for (int32_t c : length) EXPECT_EQ(pd(3, c), h ? pd(1, c) : target_before.at(c)) << c;
    for (int32_t c : never) EXPECT_EQ(pd(3, c), target_before.at(c)) << c;
    EXPECT_EQ(pd_text(3, 7), h ? "4 PE" : "");
    EXPECT_EQ(pd_text(3, 10), h ? "M" : "");
    EXPECT_EQ(pd_text(3, 49), h ? "MM" : "");
    EXPECT_EQ(messages(),
              h ? std::vector<std::string>{"Match Hydrualic Length & Units..."} : std::vector<std::string>{});
    // The target's row marked deleted, the base's two copied to it.
    EXPECT_EQ(owners(), h ? (std::vector<int32_t>{p1, p1, -p3, p3, p3}) : (std::vector<int32_t>{p1, p1, p3}));
    EXPECT_EQ(pdi(3, 32), 1);
    expect_one_step(before);
    EXPECT_EQ(owners(), h ? (std::vector<int32_t>{p1, p1, -p3, p3, p3}) : (std::vector<int32_t>{p1, p1, p3}));
    Undo_Restore(-1, 0, 1);
    EXPECT_EQ(owners(), (std::vector<int32_t>{p1, p1, p3}));  // the copies go with the undo
    TearDown();
  }
}

// A base efficiency no law can take (one read from a file, never typed) is
// not copied: the base is refused as the data panel refuses the value, and
// every pipe keeps its own.
TEST_F(PipeMatchTest, ABaseEfficiencyPastItsRangeIsNotCopied) {
  set_pd(1, 11, 3e38);
  set_pd(2, 22, 0);
  set_cd(2, 433, 0);
  base_pipe_in_panel();
  click(50, 50);
  end_run();
  nv::platform::script_answers({NV_ID_NO});
  int16_t mode = 2;
  CMD_Match_Pipe(mode);
  EXPECT_EQ(pd(2, 11), 1);
  EXPECT_EQ(pd(3, 11), 1);
  const auto m = messages();
  ASSERT_FALSE(m.empty());
  EXPECT_EQ(m.back(), "Efficiency Out Of Range (" + nv::shell::invariant_number_text(float(3e38)) +
                          ") - The Pipe Keeps Its Efficiency...");
}

TEST_F(PipeMatchTest, TheLengthQuestionByTheBasesType) {
  struct Case {
    int16_t type;
    bool asked, copied;
  } cases[] = {{0, true, false}, {1, false, true}, {3, false, true}, {5, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    SetUp();
    set_pd(1, 4, c.type);
    set_pd(1, 9, 50);  // a length, a set pressure, a valve's opening
    set_pd(2, 22, 0);
    set_cd(2, 433, 0);
    base_pipe_in_panel();
    click(50, 50);
    click(50, -50);
    end_run();
    nv::platform::script_answers({NV_ID_NO});
    int16_t mode = 2;
    CMD_Match_Pipe(mode);
    EXPECT_EQ(messages().size(), c.asked ? 1u : 0u);  // once per command, not per target
    EXPECT_EQ(pd(2, 9), c.copied ? 50 : 100);
    EXPECT_EQ(pd(3, 9), c.copied ? 50 : 100);
    EXPECT_EQ(pdi(3, 4), c.type);
    TearDown();
  }
}

TEST_F(PipeMatchTest, APipeWithCustomersDoesNotBecomeAFacilityNorTheBaseItself) {
  set_pd(1, 4, 1);  // a regulator base
  set_pd(1, 22, 0);
  set_cd(1, 433, 0);
  const StoreSnapshot before = take_snapshot();
  const int32_t beeps = nv::platform::desktop_record().beeps;
  base_pipe_in_panel();
  click(50, 50);  // pipe 2 carries customer 2
  click(50, 0);   // the base itself
  end_run();
  int16_t mode = 0;
  CMD_Match_Pipe(mode);
  EXPECT_EQ(nv::platform::desktop_record().beeps, beeps + 2);
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
  EXPECT_EQ(owners()[0], pdi(1, 1));
}

TEST_F(PipeMatchTest, APipesAttributeRecordTakesTheRuledFieldsAndUndoes) {
  ASSERT_TRUE(nv::data::test::attach_att_table(
      1, {{"CON_TYPE"}, {"SIZE"}, {"SEG_IDX_1"}, {"LENGTH_1"}, {"RESTATE_1"}, {"LINK_ID", 10, 40}},
      {{"T", "4", "1", "30", "R", "P1"}, {"-", "-", "-", "-", "-", "P3"}}));
  auto row = [](const std::string& link) {
    std::vector<std::string> v;
    read_att_record(1, link, v);
    if (!v.empty()) v.pop_back();
    return v;
  };
  const auto base_pipe = row("P1");
  base_pipe_in_panel();
  click(50, -50);
  click(50, 50);  // pipe 2: no record
  end_run();
  int16_t mode = 3;
  CMD_Match_Pipe(mode);
  EXPECT_EQ(row("P3"), (std::vector<std::string>{"T", "-", "-", "30", "R"}));
  EXPECT_EQ(row("P1"), base_pipe);
  EXPECT_EQ(messages(), (std::vector<std::string>{"Attribute Record For Target Pipe Not Found..."}));
  Undo_Restore(-1, 0, 1);
  EXPECT_EQ(row("P3"), (std::vector<std::string>{"-", "-", "-", "-", "-"}));
  CMD_Redo();
  EXPECT_EQ(row("P3"), (std::vector<std::string>{"T", "-", "-", "30", "R"}));
}

TEST_F(PipeMatchTest, TheFacilityTypeAlone) {
  FreeFac();
  ASSERT_EQ(ReallocFac(1), 1);
  SetFacVal(1, 1, "Mains", 0);
  SetFacVal(1, 2, "", 7);
  set_pd(1, 17, 7);
  set_pd(1, 27, 5);
  set_pd(3, 32, 0);
  const StoreSnapshot before = take_snapshot();
  base_pipe_in_panel();
  click(50, 80);  // a miss beeps and the run goes on
  click(50, -50);
  end_run();
  nv::shell::helper_globals().Solution_Current = 1;
  CMD_Match_Pipe_Facility();
  EXPECT_EQ(pdi(3, 17), 7);
  EXPECT_EQ(pdi(3, 32), 1);
  EXPECT_NE(pdi(3, 27), 5);
  EXPECT_EQ(nv::shell::helper_globals().Solution_Current, 0);
  EXPECT_EQ(last_prompt(), "Select Pipe To Change - Or Right-Click Or Type 'E' To End...");
  expect_one_step(before);
}

TEST_F(PipeMatchTest, AnAbortAtTheBaseChangesNothing) {
  const StoreSnapshot before = take_snapshot();
  cancel();
  int16_t mode = 0;
  CMD_Match_Pipe(mode);
  cancel();
  CMD_Match_Cust(mode);
  cancel();
  CMD_Match_Node(mode);
  cancel();
  CMD_Match_Pipe_Facility();
  EXPECT_TRUE(answers.empty());
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
  EXPECT_EQ(undo_state().Undo_Cursor, 0);
}

}  // namespace
}  // namespace nv::editor::test
