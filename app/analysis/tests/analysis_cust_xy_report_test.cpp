// The customer coordinate report: its lines in feet and in degrees, two
// findings for one customer, deleted customers, none found, a read-only
// report refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "analysis/cust_xy_report.h"
#include "analysis/update_sizes.h"
#include "analysis/tests/tools_test_support.h"
#include "editor/tests/editor_test_support.h"
#include "editor/tests/past_range_cases.h"
#include "editwin/view_settings.h"
#include "model/header_file.h"
#include "output/reports/ViewOtherPict.h"
#include "platform/ui_hooks.h"
#include "shell/editor_window_commands.h"
#include "store/nv10gdi.h"
#include "tables/ViewCSV.h"
#include "tables/fnct_csv_table.h"

namespace nv::analysis {
namespace {

namespace fs = std::filesystem;

class CustXyReportTest : public nv::editor::test::EditorTest {
 protected:
  std::string dir;
  void SetUp() override {
    EditorTest::SetUp();
    dir = test::scratch_folder("nv_badcxy");
    nv::shell::settings_globals().Current_Model = dir + "/model";
    nv::editor::test::make_model({{0, 0}, {10, 0}}, {{1, 2}}, 4);
  }
  void TearDown() override {
    nv::output::Unload_ViewOtherPict();
    EditorTest::TearDown();
    fs::permissions(dir, fs::perms::owner_all);
    fs::remove_all(dir);
  }
  void at(int32_t c, double x, double y, const char* link) {
    SetCdtVal(c, 406, "", x);
    SetCdtVal(c, 407, "", y);
    SetCdtVal(c, 422, link, 0);
  }
  std::string report() const { return test::read_bytes(dir + "/model.bad.cxy"); }
};

TEST_F(CustXyReportTest, FeetAndDegrees) {
  at(1, -5, 10, "C1");
  at(2, -1e9 - 1, 10, "C2");
  at(3, 2e9, -2e9, "C3");  // both out: two lines
  at(4, -2e9, 0, "C4");
  DelCust(4);
  ASSERT_TRUE(Cust_XY_Error_Report());
  EXPECT_EQ(report(),
            "The Following Customer Records Were Found To Have Invalid Coordinate Values...\r\n\r\n"
            "Customer Record 2, Link ID Number C2 - Negative X-Coordinate\r\n"
            "Customer Record 3, Link ID Number C3 - Large X-Coordinate\r\n"
            "Customer Record 3, Link ID Number C3 - Negative Y-Coordinate\r\n");
  ASSERT_NE(nv::output::report_window(), nullptr);
  EXPECT_EQ(nv::output::report_window()->windowTitle().toStdString(),
            "Customer Coordinate Error Report - " + dir + "/model...");
  // Degrees: Y 89 is beyond 85.
  nv::editor::Set_Coordinate_Units("Degrees L/L");
  nv::model::Set_Coord_Limits();
  at(1, -80, 89, "C1");
  at(2, -80, 40, "C2");
  at(3, -80, 40, "C3");
  ASSERT_TRUE(Cust_XY_Error_Report());
  EXPECT_NE(report().find("Customer Record 1, Link ID Number C1 - Large Y-Coordinate\r\n"), std::string::npos);
  EXPECT_EQ(report().find("Record 2"), std::string::npos);
}

// The customer position report and the CSV viewer's save of a table the
// program made of the records write record values: with a record past its
// field's range each refuses as the exports do, the records named, and
// writes nothing. Once each wrote the file with no look.
TEST_F(CustXyReportTest, TheReportAndTheCsvViewersSaveRefuseARecordPastItsRange) {
  for (const auto& c : nv::editor::test::kPastRangeCases) {
    SCOPED_TRACE(c.what);
    nv::editor::test::make_model({{0, 0}, {10, 0}, {20, 0}}, {{1, 2}, {2, 3}}, 4);
    c.set();
    for (const auto& [what, tail] :
         {std::pair{"report", " - No Report Was Written:"}, std::pair{"table", " - The Table Was Not Saved:"}}) {
      SCOPED_TRACE(what);
      const std::string file = std::string(what) == "report" ? dir + "/model.bad.cxy" : dir + "/table.csv";
      fs::remove(file);
      nv::platform::recorded_messages().clear();
      if (std::string(what) == "report") {
        EXPECT_FALSE(Cust_XY_Error_Report());
      } else {
        auto& req = nv::tables::csv_table_request();
        req.Row_Count = 1;
        req.Col_Count = 2;
        req.Cells = {"Length", "100"};
        req.Table_Caption = "Pipes";
        nv::tables::ViewCSV v;
        v.File_IO(2, 0, "");
        v.File_IO(0, 0, file);
        EXPECT_TRUE(v.last_write_failed());
      }
      EXPECT_FALSE(fs::exists(file));
      const auto& said = nv::platform::recorded_messages();
      ASSERT_EQ(said.size(), 1u);
      EXPECT_EQ(said[0].text.rfind("1 Record Holds A Value Past Its Field's Range" + std::string(tail) + "\n", 0),
                0u)
          << said[0].text;
      EXPECT_NE(said[0].text.find(c.named), std::string::npos) << said[0].text;
    }
  }
  // A table read from a file is the user's, not the records': it saves.
  nv::platform::recorded_messages().clear();
  test::write_bytes(dir + "/theirs.csv", "a,b\r\n");
  nv::tables::ViewCSV v;
  v.File_IO(1, 0, dir + "/theirs.csv");
  v.File_IO(0, 0, dir + "/copy.csv");
  EXPECT_FALSE(v.last_write_failed());
  EXPECT_TRUE(fs::exists(dir + "/copy.csv"));
}

// The node error list and the size update's log write record values to a
// file too: a record past its range is said by the same look, and no file
// is written.
TEST_F(CustXyReportTest, TheNodeErrorListAndTheSizeLogRefuseARecordPastItsRange) {
  for (const auto& c : nv::editor::test::kPastRangeCases) {
    SCOPED_TRACE(c.what);
    nv::editor::test::make_model({{0, 0}, {10, 0}, {20, 0}}, {{1, 2}, {2, 3}}, 4);
    c.set();
    const struct {
      const char* file;
      const char* tail;
      void (*run)(const std::string& dir);
    } roads[] = {
        {"/model.ner.csv", " - The Node Error File Was Not Written:", [](const std::string&) {
           nv::shell::CMD_Node_Errors();
         }},
        {"/model.upmlog", " - No Log Report Was Written:", [](const std::string& d) {
           EXPECT_EQ(Update_Sizes_From_Base(d + "/base"), -1);
         }},
    };
    for (const auto& road : roads) {
      SCOPED_TRACE(road.file);
      fs::remove(dir + road.file);
      nv::platform::recorded_messages().clear();
      road.run(dir);
      EXPECT_FALSE(fs::exists(dir + road.file));
      const auto& said = nv::platform::recorded_messages();
      ASSERT_EQ(said.size(), 1u);
      EXPECT_EQ(said[0].text.rfind("1 Record Holds A Value Past Its Field's Range" + std::string(road.tail) + "\n", 0),
                0u)
          << said[0].text;
      EXPECT_NE(said[0].text.find(c.named), std::string::npos) << said[0].text;
    }
  }
}

TEST_F(CustXyReportTest, NoneFoundAndAReadOnlyReport) {
  for (int32_t c = 1; c <= 4; ++c) at(c, 10, 10, "C");
  ASSERT_TRUE(Cust_XY_Error_Report());
  EXPECT_EQ(report(),
            "The Following Customer Records Were Found To Have Invalid Coordinate Values...\r\n\r\n"
            "No Invalid Coordinates Found.\r\n");
  fs::permissions(dir + "/model.bad.cxy", fs::perms::owner_read);
  nv::platform::recorded_messages().clear();
  EXPECT_FALSE(Cust_XY_Error_Report());
  ASSERT_FALSE(nv::platform::recorded_messages().empty());
  EXPECT_EQ(nv::platform::recorded_messages().back().text,
            "The Temporary Report File " + dir + "/model.bad.cxy Is Read-only. The Report Cannot Be Created...");
}

}  // namespace
}  // namespace nv::analysis
