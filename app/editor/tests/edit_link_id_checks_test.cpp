// The customer link-ID checks: shared IDs paired with the next holder, case
// and trailing blanks, empty and deleted customers, the report files and
// window, the refusals, a cancel midway; and the pipe link-ID reset with a
// linked table whose rows are not in pipe order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/file_locks.h"
#include "base/menu_seams.h"
#include "data/attributes/record_access.h"
#include "data/attributes/tests/att_fixture.h"
#include "editor/link_id_checks.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/paint_image.h"
#include "editwin/store_counts.h"
#include "model/tests/model_test_support.h"

namespace nv::editor::test {
namespace {

namespace fs = std::filesystem;

// The fixture works on a chain of two pipes with seven customers and keeps its model path in a
// temporary folder. The report window is replaced by a recorder, so a test can tell whether a
// check opened it and with which file and caption.
class LinkIdTest : public EditTest {
 protected:
  nv::model::test::TempFolder folder;
  std::string model;
  std::vector<std::string> shown;
  std::function<void(bool)> kept_viewer;

  void SetUp() override {
    EditTest::SetUp();
    model = folder.dir() + "linkids";
    nv::shell::settings_globals().Current_Model = model;
    // Both report files are removed first, so text read back later comes from the run under test.
    for (const char* ext : {".2x.cid", ".bad.cid"}) fs::remove(model + ext);
    make_model({{0, 0}, {100, 0}, {200, 0}}, {{1, 2}, {2, 3}}, 7);
    // The form table is shared beyond this fixture, and the replacement captures this object.
    // TearDown must therefore put the kept entry back, or a later call would reach a destroyed
    // fixture.
    kept_viewer = nv::shell::menu_seams().forms["ViewOtherPict"];
    nv::shell::menu_seams().forms["ViewOtherPict"] = [this](bool) {
      shown.push_back(nv::shell::menu_state().Report_View_File + "|" + nv::shell::menu_state().Report_View_Caption);
    };
    start_undo();
  }
  void TearDown() override {
    nv::shell::menu_seams().forms["ViewOtherPict"] = kept_viewer;
    EditTest::TearDown();
  }
  // Entry 0 goes to customer 1. Customers past the end of the list are left untouched, so six
  // entries give customer 7 no ID.
  void ids(const std::vector<std::string>& v) {
    for (size_t i = 0; i < v.size(); ++i) set_cd_text(int32_t(i + 1), 422, v[i]);
  }
  // Builds a customer table with one LINK_ID column and a row for each key. A failed assertion
  // here returns from this helper alone; the calling test runs on.
  void attach(const std::vector<std::string>& keys) {
    std::vector<std::vector<std::string>> rows;
    for (const auto& k : keys) rows.push_back({k});
    ASSERT_TRUE(nv::data::test::attach_att_table(nv::data::kAttCust, {{"LINK_ID", nv::dbtable::kTypeText, 40}},
                                                 rows));
  }
  // Binary mode keeps the \r\n endings, which the expected texts spell out. A file that does not
  // exist reads as an empty string.
  std::string report(const char* ext) {
    std::ifstream in(model + ext, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
  static std::string last_message() {
    const auto& m = nv::platform::recorded_messages();
    return m.empty() ? std::string() : m.back().text;
  }
};

// A record is paired with the nearest later holder of the same ID, not with all of them: the "A"
// at 1, 3 and 6 gives (1,3) and (3,6), never (1,6). The last holder opens no pair, "B" does not
// match "b", and empty IDs are passed over.
TEST(RedundantPairs, EachRecordPairsWithTheNextHolder) {
  // Index 0 unused; "" no ID.
  const std::vector<std::string> ids = {"", "A", "b", "A", "", "B", "A", "b", ""};
  const std::vector<std::pair<int32_t, int32_t>> want = {{1, 3}, {2, 7}, {3, 6}};
  EXPECT_EQ(redundant_id_pairs(ids), want);
}

TEST_F(LinkIdTest, RedundantIdsFlagPairsAndWriteTheReport) {
  // No customer holds "X": this check compares customers with one another, but it refuses to run
  // without an attached table.
  attach({"X"});
  // 1, 3 and 6 share "A" (6 with trailing blanks); 2 and 4 differ in case;
  // 5 is empty; 7 is deleted though its ID is "A" as well.
  ids({"A", "b", "A", "B", "", "A   ", "A"});
  DelCust(7);
  set_cd(2, 446, 4);  // an error flag from before: cleared at the start
  CMD_Flag_Cust_2X_LinkID();
  EXPECT_EQ(report(".2x.cid"),
            "The Following Customer Records Were Found To Have Redundant Link ID Numbers...\r\n\r\n"
            "1 Customer Record 1 Has A Redundant Link ID Number With Record 3\r\n"
            "2 Customer Record 3 Has A Redundant Link ID Number With Record 6\r\n");
  // Both ends of a pair get flag 4, so customer 6 is flagged although it has no report line of its
  // own. Three customers are flagged while the message counts the two pairs.
  for (int32_t c = 1; c <= 6; ++c) EXPECT_EQ(cdi(c, 446), c == 1 || c == 3 || c == 6 ? 4 : 0) << c;
  EXPECT_EQ(last_message(), "2 Customers Found With Redundant Link ID Number...");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], model + ".2x.cid|Customer Link ID Number Report - " + model + "...");
  // No pair: the report window is not shown.
  ids({"A", "B", "C", "D", "E", "F"});
  CMD_Flag_Cust_2X_LinkID();
  EXPECT_EQ(last_message(), "0 Customers Found With Redundant Link ID Number...");
  EXPECT_EQ(shown.size(), 1u);
}

TEST_F(LinkIdTest, InvalidIdsAreThoseWithoutARowAndTheReportAlwaysShows) {
  attach({"A", "C"});
  // Customer 3 is empty, 5 differs from "C" in case, and 7 gets no ID from this list. All three
  // count as invalid beside "B"; the "A" shared by 1 and 6 does not matter here.
  ids({"A", "B", "", "C", "c", "A"});
  CMD_Flag_Cust_Bad_LinkID();
  EXPECT_EQ(report(".bad.cid"),
            "The Following Customer Records Were Found To Have Invalid Link ID Numbers...\r\n\r\n"
            "1 Customer Record 2 Has An Invalid Link ID Number\r\n"
            "2 Customer Record 3 Has An Invalid Link ID Number\r\n"
            "3 Customer Record 5 Has An Invalid Link ID Number\r\n"
            "4 Customer Record 7 Has An Invalid Link ID Number\r\n");
  EXPECT_EQ(last_message(), "4 Customers Found With Invalid Link ID Numbers...");
  EXPECT_EQ(shown.size(), 1u);
}

TEST_F(LinkIdTest, RefusedWithoutATableOffOrReadOnly) {
  CMD_Flag_Cust_2X_LinkID();
  EXPECT_EQ(last_message(), "Customer Attribute File Not Attached - Unable To Process...");
  attach({"A"});
  // The table stays attached with its link off, which has a refusal message of its own.
  nv::data::att_state().kinds[0].settings.Link_On = 0;
  CMD_Flag_Cust_Bad_LinkID();
  EXPECT_EQ(last_message(), "Customer Attribute File Connection Turned 'Off' - Unable To Process...");
  nv::data::att_state().kinds[0].settings.Link_On = 1;
  { std::ofstream(model + ".2x.cid") << "old"; }
  // The probe answers yes for any path, so the refusal does not depend on the file's real
  // permissions.
  nv::model::file_lock_state().read_only_probe = [](const std::string&) { return true; };
  set_cd(1, 446, 4);
  CMD_Flag_Cust_2X_LinkID();
  nv::model::file_lock_state().read_only_probe = nullptr;
  EXPECT_EQ(last_message(), "The Temporary Report File " + model +
                                ".2x.cid Is Read-only. The Report Cannot Be Created...");
  // The old flag and the old report text both survive: the refusal comes before the flags are
  // cleared and before the file is opened for writing.
  EXPECT_EQ(cdi(1, 446), 4);
  EXPECT_EQ(report(".2x.cid"), "old");
}

TEST_F(LinkIdTest, ACancelMidwayKeepsTheLinesWrittenSoFar) {
  // No customer matches this key, so a full run would report all 30.
  attach({"none"});
  make_model({{0, 0}, {100, 0}}, {{1, 2}}, 30);
  for (int32_t c = 1; c <= 30; ++c) set_cd_text(c, 422, "ID" + std::to_string(c));
  // The progress text serves as the moment to cancel. It appears before record 20 is judged, so 19
  // are counted and customer 20 stays unflagged.
  paint_target().set_status = [](const std::string& t) {
    if (t == "Processing Record 20...") nv::shell::settings_globals().Dialog_Result = -1;
  };
  CMD_Flag_Cust_Bad_LinkID();
  paint_target().set_status = nullptr;
  EXPECT_EQ(last_message(), "19 Customers Found With Invalid Link ID Numbers...");
  EXPECT_EQ(cdi(19, 446), 4);
  EXPECT_EQ(cdi(20, 446), 0);
}

TEST_F(LinkIdTest, PipeLinkIdsResetWithTheirOwnRowsInALinkedTable) {
  // Rows in the order P2, P1: each pipe's row is found by its old ID.
  ASSERT_TRUE(nv::data::test::attach_att_table(nv::data::kAttPipe,
                                               {{"LINK_ID", nv::dbtable::kTypeText, 20},
                                                {"NOTE", nv::dbtable::kTypeText, 20}},
                                               {{"P2", "second"}, {"P1", "first"}}));
  set_pd_text(1, 43, "P1");
  set_pd_text(2, 43, "P2");
  nv::shell::startup_globals().Startup_Done = 1;
  nv::platform::script_answers({NV_ID_YES});
  CMD_Reset_Pipe_Link_ID();
  // The new link ID is the pipe's field 1 written as decimal text.
  const std::string id1 = std::to_string(pdi(1, 1)), id2 = std::to_string(pdi(2, 1));
  EXPECT_EQ(pd_text(1, 43), id1);
  EXPECT_EQ(pd_text(2, 43), id2);
  // Find_Att_Record has to come first, as it selects the row that the next call reads. Had the
  // rows been renumbered in table order, the two notes would be swapped.
  ASSERT_TRUE(nv::data::Find_Att_Record(nv::data::kAttPipe, id1, 1));
  EXPECT_EQ(nv::data::Get_Att_Value(nv::data::kAttPipe, "NOTE", -1), "first");
  ASSERT_TRUE(nv::data::Find_Att_Record(nv::data::kAttPipe, id2, 1));
  EXPECT_EQ(nv::data::Get_Att_Value(nv::data::kAttPipe, "NOTE", -1), "second");
  EXPECT_EQ(last_message(), "Pipe Link ID Numbers Changed...");
  EXPECT_EQ(undo_state().Undo_Cursor, 1);
}

// A row whose key field cannot hold the new ID once kept the old one while
// its pipe took the new: the pipe lost its row, with no word. It keeps the
// old ID too, and the refusal is said.
TEST_F(LinkIdTest, APipeWhoseRowCannotTakeItsNewIdKeepsTheOldOne) {
  ASSERT_TRUE(nv::data::test::attach_att_table(nv::data::kAttPipe,
                                               {{"LINK_ID", nv::dbtable::kTypeText, 3},
                                                {"NOTE", nv::dbtable::kTypeText, 20}},
                                               {{"P1", "first"}, {"P2", "second"}}));
  set_pd_text(1, 43, "P1");
  set_pd_text(2, 43, "P2");
  ASSERT_EQ(SetPdtVal(1, 1, "", 12345), 0);  // "12345" is past the key's three characters
  // "7" fits the key, so one run holds both a refused pipe and an accepted one; the refusal must
  // not stop the other pipe's change.
  ASSERT_EQ(SetPdtVal(2, 1, "", 7), 0);
  nv::shell::startup_globals().Startup_Done = 1;
  nv::platform::script_answers({NV_ID_YES});
  CMD_Reset_Pipe_Link_ID();
  EXPECT_EQ(pd_text(1, 43), "P1");
  ASSERT_TRUE(nv::data::Find_Att_Record(nv::data::kAttPipe, "P1", 1));
  EXPECT_EQ(nv::data::Get_Att_Value(nv::data::kAttPipe, "NOTE", -1), "first");
  EXPECT_EQ(pd_text(2, 43), "7");
  ASSERT_TRUE(nv::data::Find_Att_Record(nv::data::kAttPipe, "7", 1));
  EXPECT_EQ(nv::data::Get_Att_Value(nv::data::kAttPipe, "NOTE", -1), "second");
  // Searching backwards from position 0 can match only at the start, so this checks the message's
  // beginning and leaves the reason after the dash open.
  EXPECT_EQ(last_message().rfind("Pipe Link ID Numbers Changed - Pipes Whose Row Could Not Take Theirs Keep The "
                                 "Old One - 1 Attribute Value Was Not Stored...\n\nThe Value Of LINK_ID Was Not "
                                 "Stored - ",
                                 0),
            0u)
      << last_message();
}

}  // namespace
}  // namespace nv::editor::test
