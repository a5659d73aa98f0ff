// The load summary of method 104: the file as a whole, written in the
// test; the order by character code, quoting, the total's unit, the node
// attribute columns with LSM_OK, and a held or read-only file refused.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "analysis/design/load_summary.h"
#include "analysis/design/tests/design_test_support.h"
#include "editor/tests/past_range_cases.h"
#include "base/file_locks.h"
#include "editwin/editor_seams.h"

namespace nv::analysis::design::test {
namespace {

class LoadSummaryTest : public DesignTest {
 public:
  std::string model;
  std::vector<std::string> shown;
  void SetUp() override {
    DesignTest::SetUp();
    model = nv::data::test::att_fixture_folder() + "lsm_model";
    std::filesystem::remove(model + ".lsm.csv");
    auto& mv = nv::shell::model_values();
    mv.Decimals_Table[8] = 1;
    mv.Decimals_Table[7] = 2;
    nv::editor::test::make_model({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}, {});
    struct N {
      const char* name;
      double load;
      const char* units;
      double pressure;
    } nodes[] = {{"bakery", -100, "CFH", 5}, {"Mill, North", -1500, "SCFH", 20.126},
                 {"Bakery", -200, "CFH", 6}, {"Plant", 50, "CFH", 7},
                 {"Zero", 0, "CFH", 8},      {"Gone", -999, "CFH", 9},
                 {"Hidden", -50, "CFH", 1}};
    for (int i = 0; i < 7; ++i) {
      const int32_t n = i + 1;
      SetNdtVal(n, 301, nodes[i].name, 0);
      SetNdtVal(n, 305, "", nodes[i].load);
      SetNdtVal(n, 309, nodes[i].units, 0);
      SetNdtVal(n, 363, "", 1);
      SetNdtVal(n, 302, "", nodes[i].pressure);
      SetNdtVal(n, 304, "PSIG", 0);
      // The last node's facility type is not reported.
      if (n < 7) SetFacNodeDflt(n);
    }
    GetNdtAddress()[6].DataChanged = -1;
    design_seams().Show_Load_Summary = [this](const std::string& path) { shown.push_back(path); };
    nv::platform::recorded_messages().clear();
  }
  std::string file() const {
    std::ifstream f(model + ".lsm.csv", std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
};

TEST_F(LoadSummaryTest, NodesDrawingALoadSortedByCharacterCodeWithTheirTotal) {
  ASSERT_EQ(Write_Load_Summary(model), 0);
  // Capitals before small letters; a name with a comma quoted; units
  // mixed, so the total is in the base flow unit.
  EXPECT_EQ(file(),
            "Location,Rating,Pressure\r\n"
            "Bakery,200.0 CFH,6.00 PSIG\r\n"
            "\"Mill, North\",1500.0 SCFH,20.13 PSIG\r\n"
            "bakery,100.0 CFH,5.00 PSIG\r\n"
            "Total,1800.0 CFH,\r\n");
  EXPECT_EQ(shown, std::vector<std::string>{model + ".lsm.csv"});
  // One unit throughout: the total in it.
  SetNdtVal(2, 309, "CFH", 0);
  SetNdtVal(2, 363, "", 2);
  ASSERT_EQ(Write_Load_Summary(model), 0);
  EXPECT_NE(file().find("Total,1800.0 CFH,\r\n"), std::string::npos);
  // Nothing listed.
  for (int32_t n = 1; n <= 3; ++n) SetNdtVal(n, 305, "", 10);
  ASSERT_EQ(Write_Load_Summary(model), 0);
  EXPECT_EQ(file(), "Location,Rating,Pressure\r\nTotal,0.0 ,\r\n");
}

TEST_F(LoadSummaryTest, TheNodeTableAddsColumnsAndLeavesOutWhatLsmOkRefuses) {
  // Method 104's node table, keyed by internal ID.
  const auto id = [](int32_t n) { return std::to_string(int32_t(GetNdtVal(n, nullptr, 377))); };
  using C = nv::data::test::AttColumn;
  ASSERT_TRUE(nv::data::test::attach_att_table(
      nv::data::kAttNode,
      {C{"LINK_ID", 10, 20, "Link"}, C{"OWNER", 10, 20, "Owner"}, C{"LSM_OK", 4, 0, "Listed"}},
      {{id(1), "Smith, J", "1"}, {id(2), "Mill Co", "0"}}, nv::data::kAttLinked104));
  nv::data::att_state().kinds[size_t(nv::data::kAttNode)].settings.Attached = 1;
  ASSERT_EQ(Write_Load_Summary(model), 0);
  // Node 2 is left out of rows and total; node 3 has no record: its
  // attribute cells are empty, as wide as the header.
  EXPECT_EQ(file(),
            "Location,Rating,Pressure,Owner,Listed\r\n"
            "Bakery,200.0 CFH,6.00 PSIG,,\r\n"
            "bakery,100.0 CFH,5.00 PSIG,\"Smith, J\",1\r\n"
            "Total,300.0 CFH,,,\r\n");
}

TEST_F(LoadSummaryTest, AHeldOrReadOnlyFileIsRefused) {
  ASSERT_EQ(Write_Load_Summary(model), 0);
  const std::string before = file();
  SetNdtVal(1, 305, "", -1);
  const std::string held =
      "The Output File, " + model + ".lsm.csv, Is Open Or Set As Read Only - Cannot Continue...";
  // Read-only (a root run ignores the bit, so the probe says so too).
  nv::model::file_lock_state().read_only_probe = [](const std::string&) { return true; };
  EXPECT_EQ(Write_Load_Summary(model), -1);
  nv::model::reset_file_lock_state();
  // Held: another program's advisory lock.
  const int fd = ::open((model + ".lsm.csv").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  EXPECT_EQ(Write_Load_Summary(model), -1);
  ::flock(fd, LOCK_UN);
  ::close(fd);
  std::vector<std::string> got;
  for (const auto& m : nv::platform::recorded_messages()) got.push_back(m.text);
  EXPECT_EQ(got, (std::vector<std::string>{held, held}));
  EXPECT_EQ(file(), before);
  EXPECT_EQ(shown.size(), 1u);  // the refused runs open no viewer
}

// A record holding a value past its field's range (a NaN length, a load
// of 1e30, a Status byte of 256) would be listed as another value: the
// summary is refused with the records named, as the exports refuse it, and
// neither written nor shown.
TEST_F(LoadSummaryTest, ARecordPastItsRangeIsNamedAndNoSummaryIsWritten) {
  for (const auto& c : nv::editor::test::kPastRangeCases) {
    SCOPED_TRACE(c.what);
    nv::editor::test::make_model({{0, 0}, {10, 0}}, {{1, 2}}, 1);
    SetNdtVal(2, 305, "", -10);
    c.set();
    nv::platform::recorded_messages().clear();
    EXPECT_EQ(Write_Load_Summary(model), -1);
    const auto& m = nv::platform::recorded_messages();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].text.rfind("1 Record Holds A Value Past Its Field's Range - No Load Summary Was Written:\n", 0),
              0u)
        << m[0].text;
    EXPECT_NE(m[0].text.find(c.named), std::string::npos) << m[0].text;
    EXPECT_FALSE(std::filesystem::exists(model + ".lsm.csv"));
  }
  EXPECT_TRUE(shown.empty());
}

TEST_F(LoadSummaryTest, TheCommandReachesIt) {
  nv::editor::call_method("Write_Load_Summary", {}, model);
  EXPECT_NE(file().find("Total,"), std::string::npos);
}

}  // namespace
}  // namespace nv::analysis::design::test
