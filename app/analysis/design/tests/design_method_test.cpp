// The design-method framework: definition files, the calculate-all
// dispatch and UK pass, the bill of materials, the design status and the
// clearing of results.
#include <filesystem>
#include <fstream>

#include "analysis/design/tests/design_test_support.h"
#include "base/form_placement.h"
#include "lists/list_control.h"
#include "model/header_file.h"

namespace nv::analysis::design::test {
namespace {

using MethodTest = DesignTest;

// Drains the recorded messages: the list is returned and emptied, so a bare call with its result
// ignored is how the tests below discard earlier messages.
std::vector<std::string> texts() {
  std::vector<std::string> out;
  for (const auto& m : nv::platform::recorded_messages()) out.push_back(m.text);
  nv::platform::recorded_messages().clear();
  return out;
}

TEST_F(MethodTest, DefinitionFilesByMethodWithTheirFallbacks) {
  const std::string dir = nv::data::test::att_fixture_folder() + "defs/";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  nv::shell::settings_globals().Definitions_Folder = dir;
  auto touch = [&](const char* n) { std::ofstream(dir + n + ".ddf") << "9.0\n"; };
  // The customer and pipe files are looked up separately, so one may fall back while the other
  // does not: method 101 pairs wyl_def_c with uk_def_p. Method 100 prefers the ukdm names and then
  // takes the uk ones, 102 ignores uk_def_p, and 99 and 104 find nothing even with files present.
  struct Case {
    int16_t code;
    std::vector<const char*> present;
    std::string cust, pipe;
  } cases[] = {
      {99, {"ukdm_def_c", "ukdm_def_p"}, "", ""},
      {100, {"ukdm_def_c", "ukdm_def_p", "uk_def_c"}, "ukdm_def_c", "ukdm_def_p"},
      {100, {"uk_def_c", "uk_def_p"}, "uk_def_c", "uk_def_p"},
      {100, {"ukdm_def_c"}, "ukdm_def_c", ""},
      {101, {"wyl_def_c", "uk_def_p"}, "wyl_def_c", "uk_def_p"},
      {102, {"usdm_def_c", "uk_def_p"}, "usdm_def_c", ""},
      {104, {"ukdm_def_c", "usdm_def_p"}, "", ""},
  };
  for (const Case& c : cases) {
    // The folder is rebuilt for each case, since a file left from the row before could be picked
    // up as a fallback.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (const char* n : c.present) touch(n);
    nv::shell::model_values().Design_Method = c.code;
    for (int16_t warn : {0, 1}) {
      texts();
      auto [cust, pipe] = Find_DM_Def_Files(warn);
      EXPECT_EQ(cust, c.cust) << c.code;
      EXPECT_EQ(pipe, c.pipe) << c.code;
      // The result is also kept in the design state, which must agree with the returned name,
      // including when it is empty.
      EXPECT_EQ(design_state().DM_Cust_Def_File, c.cust);
      // One warning is due for each file not found, and none with warn 0. Method 99 with warn 1
      // therefore gives two, and 102 gives one for its pipe file.
      size_t warnings = warn ? size_t(c.cust.empty()) + size_t(c.pipe.empty()) : 0;
      EXPECT_EQ(texts().size(), warnings) << c.code << " warn " << warn;
    }
  }
  std::filesystem::remove_all(dir);
}

TEST_F(MethodTest, CalculateAllDispatchByMethod) {
  std::vector<std::string> log;
  design_seams().Calc_All_US_Services = [&] { log.push_back("us"); };
  nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}}, 1);
  service(1, 0, 40, 0, 0, 1, {}, "A");
  ASSERT_TRUE(attach_customers({cust_row("A", {})}));
  // A current solution keeps the UK pass from stopping to ask about an unsolved model.
  nv::shell::helper_globals().Solution_Current = 1;
  design_state().Size_UK_Service = [&](int32_t c, int16_t m) -> int16_t {
    log.push_back("uk" + std::to_string(c) + "/" + std::to_string(m));
    return 0;
  };
  for (int16_t code : {99, 100, 101, 102, 104}) {
    nv::shell::model_values().Design_Method = code;
    Calc_All_Services();
  }
  // Methods 100 and 101 both reach the UK pass and 102 the US one; 99 and 104 leave no entry.
  EXPECT_EQ(log, (std::vector<std::string>{"uk1/0", "uk1/0", "us"}));
}

// Four services of which only two qualify: A and C. B is a branch, and the fourth is linked to
// NONE, for which the table has no record. The sizing function is replaced by one that notes the
// customer number and reports success, so the tests see which customers the pass chose and in what
// order.
struct PassTest : DesignTest {
  std::vector<int32_t> sized;
  void SetUp() override {
    DesignTest::SetUp();
    nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}}, 4);
    service(1, 0, 40, 0, 0, 1, {}, "A");
    service(2, 0, 40, 0, 0, 1, {}, "B");
    service(3, 0, 40, 0, 0, 1, {}, "C");
    service(4, 0, 40, 0, 0, 1, {}, "NONE");
    SetCdtVal(2, 419, "", 2);  // a branch: sized with its trunk
    ASSERT_TRUE(attach_customers({cust_row("A", {}), cust_row("B", {}), cust_row("C", {})}));
    nv::shell::model_values().Design_Method = 100;
    nv::shell::helper_globals().Solution_Current = 1;
    design_state().Size_UK_Service = [this](int32_t c, int16_t) -> int16_t {
      sized.push_back(c);
      return 0;
    };
  }
};

TEST_F(PassTest, SizesLiveLinkedNonBranchCustomers) {
  nv::shell::settings_globals().Preferences[1] = 1;
  // The status starts at 0 so that the 1 checked at the end can only come from the completed pass.
  Set_Design_Status_Icon(0);
  Calc_All_UK_Services();
  EXPECT_EQ(sized, (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(texts(), std::vector<std::string>{"Service Line Calculation Complete..."});
  EXPECT_EQ(nv::shell::model_values().Design_Results_Current, 1);
}

TEST_F(PassTest, UnsolvedModelAnsweredNoChangesNothing) {
  nv::shell::helper_globals().Solution_Current = 0;
  nv::platform::script_answers({NV_ID_NO});
  Calc_All_UK_Services();
  EXPECT_TRUE(sized.empty());
  EXPECT_EQ(texts().size(), 1u);
  EXPECT_EQ(nv::shell::model_values().Design_Results_Current, 0);
  // The solution is still out of date here; answering yes lets the pass go ahead with it, and both
  // eligible customers are sized.
  nv::platform::script_answers({NV_ID_YES});
  Calc_All_UK_Services();
  EXPECT_EQ(sized.size(), 2u);
}

TEST_F(PassTest, AStopEndsThePassLeavesResultsStaleAndReportsOnlyWithReminders) {
  // The replacement signals a stop in both ways at once, by its return value and through
  // Dialog_Result. Customer 3 must then not be reached.
  design_state().Size_UK_Service = [this](int32_t c, int16_t) -> int16_t {
    sized.push_back(c);
    nv::shell::settings_globals().Dialog_Result = -1;
    return -1;
  };
  // Dialog_Result is still -1 when the second round begins, yet customer 1 must be sized again: an
  // old stop may not block a new pass.
  for (int32_t reminders : {0, 1}) {
    sized.clear();
    texts();
    nv::shell::settings_globals().Preferences[1] = reminders;
    Calc_All_UK_Services();
    EXPECT_EQ(sized, std::vector<int32_t>{1});
    EXPECT_EQ(nv::shell::model_values().Design_Results_Current, 0);
    EXPECT_EQ(texts(), reminders ? std::vector<std::string>{"Service Line Calculation Failed..."}
                                 : std::vector<std::string>{});
  }
}

TEST_F(PassTest, OtherTableTypesAreLeftAlone) {
  nv::data::att_state().kinds[0].settings.File_Type = nv::data::kAttLinked;
  // An unsolved model would normally raise the question. The empty message list shows that the
  // table type is checked before the solution.
  nv::shell::helper_globals().Solution_Current = 0;
  Calc_All_UK_Services();
  EXPECT_TRUE(sized.empty());
  EXPECT_TRUE(texts().empty());
}

TEST_F(MethodTest, BillOfMaterialsByMethodAndAnswer) {
  const std::string model = nv::data::test::att_fixture_folder() + "bom_model";
  nv::shell::settings_globals().Current_Model = model;
  std::vector<std::string> log;
  design_seams().Create_UK_BOM = [&](const std::string& m) { log.push_back("uk:" + m); };
  design_seams().Create_US_BOM = [&](const std::string& m) { log.push_back("us:" + m); };
  design_seams().ViewBOM = [&] { log.push_back("view" + std::to_string(int(design_state().BOM_Viewer_Kind))); };
  // Without a file the list is made at once, by 100 and 102 only. With one, yes makes it anew and
  // no opens the viewer, as kind 1 for 100 and kind 2 for 101 and 102; 104 does neither, whatever
  // the answer.
  struct Case {
    int16_t code;
    bool exists;
    int32_t answer;
    std::vector<std::string> expect;
  } cases[] = {
      {100, false, 0, {"uk:" + model}},     {102, false, 0, {"us:" + model}}, {101, false, 0, {}},
      {104, false, 0, {}},                  {100, true, NV_ID_YES, {"uk:" + model}},
      {100, true, NV_ID_NO, {"view1"}},     {102, true, NV_ID_NO, {"view2"}},
      {101, true, NV_ID_NO, {"view2"}},     {104, true, NV_ID_NO, {}},
      {104, true, NV_ID_YES, {}},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(model + ".bom.csv");
    if (c.exists) std::ofstream(model + ".bom.csv") << "x\n";
    nv::shell::model_values().Design_Method = c.code;
    log.clear();
    texts();
    // An answer is scripted only where a question is expected, so none is left over for a later
    // case.
    if (c.exists) nv::platform::script_answers({c.answer});
    Create_DM_BOM();
    EXPECT_EQ(log, c.expect) << c.code << " " << c.exists << " " << c.answer;
    // The question depends on the file alone: it is asked once even for method 104, which then
    // does nothing.
    EXPECT_EQ(texts().size(), c.exists ? 1u : 0u);
  }
  std::filesystem::remove(model + ".bom.csv");
}

TEST_F(MethodTest, StatusFlagKeptWithTheEditorClosed) {
  // With the editor form closed there is no icon to update, but the flag must still follow both
  // calls.
  nv::shell::form_placement_state().Form_Table[nv::shell::kFormGDI].open = 0;
  Set_Design_Status_Icon(1);
  EXPECT_EQ(nv::shell::model_values().Design_Results_Current, 1);
  Set_Design_Status_Icon(0);
  EXPECT_EQ(nv::shell::model_values().Design_Results_Current, 0);
}

TEST_F(MethodTest, ClearingResultsKeepsTheFirstSizeOnRequest) {
  nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}}, 1);
  ASSERT_TRUE(attach_customers({cust_row("A", {{"SIZE_1", "25PE"}, {"SIZE_2", "20PE"}, {"P1_1", "2"},
                                               {"VEL_1", "3"}, {"P2_2", "1"}, {"COMP_SEG_1", "2"},
                                               {"COMP_D1_1", "25PE"}, {"COMP_L1_1", "4"}})}));
  SetCXYChange(1, 1, 2.0f, 0, 0);
  // The order matters: keeping comes first, while SIZE_1 still holds 25PE. The other way round,
  // the first round would erase the size and the second would have nothing to keep.
  for (int16_t keep : {1, 0}) {
    // The record must be found before the edit is begun, and the clearing happens between begin
    // and store; the fields are read only after the store.
    ASSERT_TRUE(nv::data::Find_Att_Record(nv::data::kAttCust, "A", 1));
    ASSERT_TRUE(begin_att_edit(kSegCust));
    Clear_Service_Results(keep, 1);
    store_att_edit(kSegCust);
    EXPECT_EQ(field("A", "SIZE_1"), keep ? "25PE" : "");
    EXPECT_EQ(field("A", "SIZE_2"), "");
    EXPECT_EQ(field("A", "P1_1"), "0");
    EXPECT_EQ(field("A", "VEL_1"), "0");
    EXPECT_EQ(field("A", "P2_2"), "0");
    // Composite segment numbers are cleared to -1, while lengths, pressures and velocities go to 0
    // and sizes to empty text. COMP_DEL_2 gets its -1 although the row never set it.
    EXPECT_EQ(field("A", "COMP_SEG_1"), "-1");
    EXPECT_EQ(field("A", "COMP_DEL_2"), "-1");
    EXPECT_EQ(field("A", "COMP_D1_1"), "");
    EXPECT_EQ(field("A", "COMP_L1_1"), "0");
  }
}

TEST_F(MethodTest, SizeOkListAndCaptionPrefix) {
  nv::lists::MemoryList l;
  l.add_item("old", 9);
  // Filling replaces what the list held, so the count is 4 and not 5. A field name it does not
  // know, as with OTHER below, leaves the list as it was.
  Fill_Size_OK_List(l, "size_ok", 1);
  ASSERT_EQ(l.count(), 4);
  EXPECT_EQ(l.caption(2), "Services");
  EXPECT_EQ(l.item_data(3), 3);
  Fill_Size_OK_List(l, "OTHER", 0);
  EXPECT_EQ(l.count(), 4);
  // The prefix runs through the separator and drops the number after it; a caption without a
  // separator comes back whole.
  EXPECT_EQ(Row_Caption_Prefix("Pipe Length - 3"), "Pipe Length - ");
  EXPECT_EQ(Row_Caption_Prefix("Surface"), "Surface");
}

}  // namespace
}  // namespace nv::analysis::design::test
