// Node base loads from the node attribute table: keys against node names
// without regard to case, the four methods and the sum mode, unit
// conversion both ways, the unmatched-record report line by line, the
// summary and its question, the refusals, and one undo step.
#include <QApplication>
#include <filesystem>

#include "analysis/loads/SetExtQUpdate.h"
#include "analysis/loads/load_messages.h"
#include "analysis/loads/node_loads.h"
#include "analysis/tests/tools_test_support.h"
#include "base/chooser_lists.h"
#include "data/attributes/attach.h"
#include "data/attributes/tests/att_fixture.h"
#include "editing/undo_journal.h"
#include "editing/undo_restore.h"
#include "editor/tests/edit_test_support.h"
#include "output/reports/ViewOtherPict.h"
#include "output/reports/store_reads.h"
#include "platform/tests/file_size_limit.h"
#include "platform/ui_hooks.h"
#include "shell/tests/window_test_support.h"

namespace nv::analysis {
namespace {

using nv::output::ndt;
namespace fs = std::filesystem;
namespace msg = load_msg;
using nv::editor::test::EditTest;
using nv::editor::test::make_model;
using nv::shell::test::crlf_lines;
using test::read_bytes;
using test::write_bytes;

class NodeLoadsTest : public EditTest {
 protected:
  std::string dir;
  bool options_shown = false;
  // A line 1 the options dialog never writes, put back after it closed.
  int forced_method = -99;

  void SetUp() override {
    EditTest::SetUp();
    dir = test::scratch_folder("nv_node_loads");
    auto& g = nv::shell::settings_globals();
    g.Settings_Folder = dir + "/";
    g.Current_Model = dir + "/m";
    nv::shell::model_values().Decimals_Table[25] = 2;
    start_undo();
    nv::shell::modal_driver() = [this](QDialog& d) {
      options_shown = true;
      if (auto* o = dynamic_cast<SetExtQUpdate*>(&d)) o->CMD_CONTINUE_Click();
      if (forced_method != -99) options(forced_method, 0);
    };
  }
  void TearDown() override {
    nv::shell::modal_driver() = nullptr;
    nv::output::Unload_ViewOtherPict();
    if (nv::data::att_state().kinds[2].settings.Attached) nv::data::Close_Att_DB(2, 1);
    nv::data::reset_att_state();
    nv::platform::script_answers({});
    EditTest::TearDown();
    fs::remove_all(dir);
  }
  // Nodes named as given, linked to the table, load units factor 1.
  void nodes(const std::vector<std::string>& names, const std::vector<double>& loads = {}) {
    std::vector<std::pair<double, double>> at;
    std::vector<nv::editor::test::Pipe> pipes;
    for (size_t i = 0; i < names.size(); ++i) at.push_back({double(i) * 10, 0});
    for (size_t i = 1; i < names.size(); ++i) pipes.push_back({int32_t(i), int32_t(i + 1)});
    make_model(at, pipes);
    for (size_t i = 0; i < names.size(); ++i) {
      const int32_t n = int32_t(i + 1);
      SetNdtVal(n, 301, names[i].c_str(), 0);
      SetNdtVal(n, 348, "", 1);
      SetNdtVal(n, 363, "", 1);
      SetFacNodeDflt(n);
      SetNdtVal(n, 305, "", i < loads.size() ? loads[i] : 0);
    }
  }
  // The node table keyed on NAME with LOAD and DESC; rows {key, load, desc}.
  void table(int16_t type, const std::vector<std::vector<std::string>>& rows,
             const std::string& units = "CFH") {
    ASSERT_TRUE(nv::data::test::attach_att_table(nv::data::kAttNode,
                                                 {{"NAME", 10, 20}, {"LOAD", 10, 20}, {"DESC", 10, 20}}, rows,
                                                 type, "NAME", dir + "/t"));
    auto& s = nv::data::att_state().kinds[2].settings;
    s.Load_Field = "LOAD";
    s.Load_Units = units;
  }
  void options(int method, int report) {
    Write_Xqup_Ini(dir + "/xqup.ini", XqupOptions{method, int16_t(report), 0, 0});
  }
  std::string last_message() { return nv::platform::recorded_messages().back().text; }
  double load(int32_t n) { return GetNdtVal(n, nullptr, 305); }
};

TEST_F(NodeLoadsTest, KeysMatchNamesWithoutCaseInEveryTableKind) {
  for (int16_t type : {nv::data::kAttDbase4, nv::data::kAttCsv}) {
    SCOPED_TRACE(type);
    nodes({"Hill", "Dale", "0"});
    table(type, {{"hill", "10", ""}, {"DALE", "4", ""}});
    options(1, 0);
    EXPECT_EQ(Update_Node_Loads_From_Att(1), 0);
    EXPECT_TRUE(options_shown);
    EXPECT_DOUBLE_EQ(load(1), -10);
    EXPECT_DOUBLE_EQ(load(2), -4);
    EXPECT_EQ(GetNdtVal(1, nullptr, 332), 1);
    EXPECT_EQ(last_message(), "Nodes In Database =  2\rNodes Assigned = 2\rNodes Not Assigned = 0");
    nv::data::Close_Att_DB(2, 1);
  }
}

TEST_F(NodeLoadsTest, TheMethodsAndTheSumMode) {
  struct Case {
    int method;
    std::vector<double> start;
    std::vector<double> expected;
  } cases[] = {
      // Replace: the first record of each name.
      {1, {-1, -2, -3}, {-8, -2, -3}},
      // Add to the current load.
      {0, {-1, -2, -3}, {-9, -2, -3}},
      // The larger (more negative) of record and load: -8 against -5 and -10.
      {2, {-5, -10, -8}, {-8, -10, -8}},
      // Sum of every record of the name.
      {3, {-5, 0, 0}, {-8 - 2 - 1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    nodes({"A", "B", "C"}, c.start);
    if (c.method == 2) {
      // Each node meets a record of -8.
      table(nv::data::kAttDbase4, {{"A", "8", ""}, {"B", "8", ""}, {"C", "8", ""}});
    } else {
      table(nv::data::kAttDbase4, {{"A", "8", ""}, {"A", "2", ""}, {"A", "1", ""}});
    }
    options(c.method, 0);
    forced_method = c.method == 3 ? 3 : -99;
    Update_Node_Loads_From_Att(1);
    for (int n = 1; n <= 3; ++n) EXPECT_DOUBLE_EQ(load(n), c.expected[size_t(n - 1)]) << n;
    const std::string used = c.method == 3 ? "3" : "1";
    EXPECT_NE(last_message().find("Nodes Assigned = " + used), std::string::npos) << last_message();
    nv::data::Close_Att_DB(2, 1);
  }
}

TEST_F(NodeLoadsTest, IgnoreDuplicateGivesEachNodeOfOneNameTheNextUnusedRecord) {
  nodes({"X", "X", "X"}, {-1, -1, -1});
  table(nv::data::kAttDbase4, {{"X", "5", ""}, {"X", "7", ""}});
  options(-1, 0);
  Update_Node_Loads_From_Att(0);
  EXPECT_DOUBLE_EQ(load(1), -5);
  EXPECT_DOUBLE_EQ(load(2), -7);
  // No record left: the third keeps its load.
  EXPECT_DOUBLE_EQ(load(3), -1);
}

// The report lists the keys as the table holds them (matched without
// regard to case).
TEST_F(NodeLoadsTest, UnmatchedRecordsAreListedLineByLineAndTheTotalsInTableUnits) {
  // 10 MCFH is 10000 cfh on a node of factor 1.
  nodes({"N1", "Gone", "Off"});
  SetNdtVal(3, 348, "", 0);
  DelNode(2);
  table(nv::data::kAttDbase4,
        {{"N1", "10", "first"}, {"gone", "2", "deleted"}, {"OFF", "3", "unlinked"}, {"none", "1.5", "x"}},
        "MCFH");
  nv::data::att_state().kinds[2].settings.Desc_Field = "DESC";
  options(1, 1);
  nv::platform::script_answers({NV_ID_NO});
  EXPECT_EQ(Update_Node_Loads_From_Att(1), 0);
  EXPECT_DOUBLE_EQ(load(1), -10000);
  EXPECT_EQ(read_bytes(dir + "/m.unq.txt"),
            crlf_lines({"The Following Nodes Were Not Found In The Model...", "",
                        "Record\tID Number\tDescription\tLoad", "2\tgone\tdeleted\t-2000",
                        "3\tOFF\tunlinked\t-3000", "4\tnone\tx\t-1500", "", "Total Nodes In Database = 4",
                        "Total Assigned Nodes = 1", "Total Unassigned Nodes = 3 - 75.00%", "",
                        "Total Database Load = 16.50", "Total Assigned Load = 10.00",
                        "Total Unassigned Load = 6.50 - 39.39%"}));
  EXPECT_EQ(last_message(),
            "Nodes In Database =  4\rNodes Assigned = 1\rNodes Not Assigned = 3\rTotal Load = "
            "16.50\rUnassigned Load = 6.50\r\rThe Unassigned Nodes Are Listed In " +
                dir + "/m.unq.txt\r\rOpen The File Now...");
  // One run, one undo step, taken back whole.
  EXPECT_EQ(nv::editor::current_undo_step()->Entry_Count, 1);
  nv::editor::Undo_Restore(-1, 0, 0);
  EXPECT_DOUBLE_EQ(load(1), 0);

  // Yes opens the report; a single-record table totals 10.
  nodes({"N1"});
  nv::data::Close_Att_DB(2, 1);
  table(nv::data::kAttDbase4, {{"other", "10", ""}}, "MCFH");
  nv::platform::script_answers({NV_ID_YES});
  EXPECT_EQ(Update_Node_Loads_From_Att(1), 1);
  EXPECT_NE(read_bytes(dir + "/m.unq.txt").find("1\tother\t-10000\r\n"), std::string::npos);
  EXPECT_NE(read_bytes(dir + "/m.unq.txt").find("Total Database Load = 10.00\r\n"), std::string::npos);
  EXPECT_NE(nv::output::report_window(), nullptr);
}

// The unmatched-record report cut part way by a file-size limit (a full
// disk): the report of the name before stays as it was, the failure is
// said, and the report is neither offered nor shown.
TEST_F(NodeLoadsTest, AReportCutPartWayKeepsTheEarlierOneAndIsSaid) {
  nodes({"N1"});
  table(nv::data::kAttDbase4, {{"N1", "10", ""}, {"other", "2", ""}});
  options(1, 1);
  const std::string report = dir + "/m.unq.txt";
  write_bytes(report, "an earlier report");
  nv::platform::recorded_messages().clear();
  {
    nv::test::FileSizeLimit cap{40};
    EXPECT_EQ(Update_Node_Loads_From_Att(1), 0);
  }
  EXPECT_EQ(read_bytes(report), "an earlier report");
  const auto& m = nv::platform::recorded_messages();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].text, "The File " + report + " Could Not Be Written Whole - Nothing Was Written To It...");
  EXPECT_EQ(m[1].text.find("Open The File Now"), std::string::npos) << m[1].text;
  EXPECT_EQ(nv::output::report_window(), nullptr);
}

TEST_F(NodeLoadsTest, CsvEdgesHeaderOnlyLeadingZerosAndAnEmptyDbaseKey) {
  nodes({"007", "7"});
  table(nv::data::kAttCsv, {});
  options(1, 1);
  Update_Node_Loads_From_Att(0);
  const std::string report = read_bytes(dir + "/m.unq.txt");
  EXPECT_NE(report.find("Total Unassigned Nodes = 0\r\n"), std::string::npos) << report;
  nv::data::Close_Att_DB(2, 1);
  // A name keeps its zeros, and so does the key it is matched with.
  table(nv::data::kAttCsv, {{"007", "3", ""}});
  Update_Node_Loads_From_Att(0);
  EXPECT_DOUBLE_EQ(load(1), -3);
  EXPECT_DOUBLE_EQ(load(2), 0);
  nv::data::Close_Att_DB(2, 1);
  nodes({"0"});
  table(nv::data::kAttDbase4, {{"", "6", ""}});
  options(1, 0);
  Update_Node_Loads_From_Att(1);
  EXPECT_DOUBLE_EQ(load(1), -6);
}

TEST_F(NodeLoadsTest, RefusalsAndTheLinkedAndNoneKinds) {
  nodes({"A"}, {-1});
  // A switched-off or detached table is never read.
  table(nv::data::kAttDbase4, {{"A", "5", ""}});
  auto& s = nv::data::att_state().kinds[2].settings;
  s.Link_On = 0;
  EXPECT_EQ(Update_Node_Loads_From_Att(1), -1);
  EXPECT_EQ(last_message(), msg::kNodeAccessError);
  EXPECT_FALSE(options_shown);
  s.Link_On = 1;
  s.Load_Field.clear();
  EXPECT_EQ(Update_Node_Loads_From_Att(1), 0);
  EXPECT_EQ(last_message(), msg::kNoLoadField);
  nv::data::Close_Att_DB(2, 1);
  s.Attached = 0;
  EXPECT_EQ(Update_Node_Loads_From_Att(1), -1);
  EXPECT_EQ(last_message(), msg::kNodeAccessError);
  // Cancelled options: nothing, no message.
  table(nv::data::kAttDbase4, {{"A", "5", ""}});
  nv::shell::modal_driver() = [](QDialog& d) { dynamic_cast<SetExtQUpdate&>(d).CMD_CANCEL_Click(); };
  const size_t before = nv::platform::recorded_messages().size();
  EXPECT_EQ(Update_Node_Loads_From_Att(1), 0);
  EXPECT_EQ(nv::platform::recorded_messages().size(), before);
  EXPECT_DOUBLE_EQ(load(1), -1);
  nv::data::Close_Att_DB(2, 1);
  // A kind of no table changes no load.
  nv::data::reset_att_state();
  EXPECT_EQ(Update_Node_Loads_From_Att(1), 0);
  EXPECT_EQ(last_message(), msg::kNodeLoadsUpdated);
  EXPECT_DOUBLE_EQ(load(1), -1);
  // A linked table without a load field.
  nv::data::att_state().kinds[2].settings.File_Type = nv::data::kAttLinked;
  EXPECT_EQ(Update_Node_Loads_From_Att(1), -1);
  // A model without nodes.
  make_model({}, {});
  EXPECT_EQ(Update_Node_Loads_From_Att(1), 0);
  EXPECT_EQ(last_message(), msg::kNoNodes);
}

}  // namespace
}  // namespace nv::analysis
