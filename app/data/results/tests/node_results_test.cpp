// The "Node" sheet on a model built here: the loads adjusted by the
// design factor worked out in the test, the flag columns, a node without a
// load-units factor, the coordinates flag, and the sheet replaced in a kept
// workbook.
#include <gtest/gtest.h>

#include "base/shell_globals.h"
#include "data/results/node_results.h"
#include "data/results/sheet_export.h"
#include "data/results/tests/sheet_test_support.h"
#include "editor/tests/edit_test_support.h"
#include "model/header_file.h"
#include "model/library_calls.h"
#include "model/tests/model_test_support.h"
#include "store/nv10gdi.h"

namespace nv::data::test {
namespace {

using nv::dbtable::XlsCell;

class NodeResults : public nv::editor::test::EditTest {
 protected:
  nv::model::test::TempFolder tmp;
  std::vector<std::string> status;
  ResultsHooks saved_hooks;  // the program's, put back after
  void SetUp() override {
    EditTest::SetUp();
    saved_hooks = results_hooks();
    nv::model::test::FakeHeader::install();
    auto& h = nv::model::test::FakeHeader::get();
    h.items[1] = "PSIG";  // gauge pressures: the atmosphere is still absolute
    h.items[3] = "DEG F";
    h.items[5] = "CP";
    h.items[9] = "BTU/CF";
    nv::model::header_globals().Design_Factor = 1.5;
    nv::model::header_globals().Elevation_Unit_Name = "FT";
    nv::shell::settings_globals().Dialog_Result = 0;
    results_hooks().Record_Status = [this](int32_t n) { status.push_back(std::to_string(n)); };
    nv::editor::test::make_model({{0, 0}, {1, 2}, {2, 0}, {3, 0}}, {{1, 2}});
    auto set = [](int32_t n, std::initializer_list<std::pair<int32_t, double>> nums) {
      for (auto [c, v] : nums) SetNdtVal(n, c, "", v);
    };
    // The worked case: 100 x 1.5 + 50 / 2 x 1.5 + 10 / 2 = 192.5.
    set(1, {{305, 100}, {308, 0}, {307, 1}, {363, 2}, {310, 50}, {312, 0}, {311, 1}, {341, 10}, {303, 0}, {306, 1},
            {315, 0}, {318, 0.6}, {319, -1.3}, {360, 0}, {371, 1}, {302, 12.5}, {313, 7}});
    // The same with the base load off: 37.5 + 5.
    set(2, {{305, 100}, {308, 1}, {307, 1}, {363, 2}, {310, 50}, {312, 0}, {311, 1}, {341, 10}, {318, -0.6},
            {360, 2}, {371, 2}});
    // External loads off, and no load-units factor.
    set(3, {{305, 4}, {308, 0}, {307, 0}, {363, 0}, {310, 50}, {312, 1}, {341, 10}, {318, 0}});
    DelNode(4);
  }
  void TearDown() override {
    results_hooks() = saved_hooks;
    nv::model::bind_library_calls();
    EditTest::TearDown();
  }
  std::vector<std::vector<std::string>> sheet(int16_t coordinates, int16_t keep = 1) {
    std::string target = tmp / "r";
    Export_Node_DB(target, "", "", coordinates, keep, 6);
    EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
    return sheet_rows(tmp / "r.xls", "Node");
  }
};

TEST_F(NodeResults, LoadsFlagsAndUnits) {
  const auto rows = sheet(1);
  ASSERT_EQ(rows.size(), 4u);  // the header and three live nodes
  ASSERT_EQ(rows[0].size(), 34u);
  auto col = [&](const char* name) {
    return std::size_t(std::find(rows[0].begin(), rows[0].end(), name) - rows[0].begin());
  };
  const auto& a = rows[1];
  EXPECT_EQ(a[col("NODENAME")], "1");
  EXPECT_EQ(a[col("PRESSURE")], "12.5");
  EXPECT_EQ(a[col("P_KNOWN")], "YES");
  EXPECT_EQ(a[col("BASE_KNOWN")], "NO");
  EXPECT_EQ(a[col("BASE_DF")], "YES");
  EXPECT_EQ(a[col("EXT_LOAD")], "25");
  EXPECT_EQ(a[col("EXT_FIXED")], "5");
  EXPECT_EQ(a[col("TOT_ADJ_Q")], "192.5");
  EXPECT_EQ(a[col("T_UNIT")], "DEG F");
  EXPECT_EQ(a[col("Z_UNIT")], "FT");
  EXPECT_EQ(a[col("PA_UNIT")], "PSIA");
  EXPECT_EQ(a[col("HV_UNIT")], "BTU/CF");
  EXPECT_EQ(a[col("SG")], "0.6");
  EXPECT_EQ(a[col("GP_KNOWN")], "YES");
  EXPECT_EQ(a[col("S_HEAT")], "1.3");
  EXPECT_EQ(a[col("HYD_STATUS")], "ON");
  EXPECT_EQ(a[col("HYD_TYPE")], "VALVE");
  EXPECT_EQ(a[col("Z_COORD")], "7");
  const auto& b = rows[2];
  EXPECT_EQ(b[col("BASE_STAT")], "OFF");
  EXPECT_EQ(b[col("BASE_LOAD")], "100");
  EXPECT_EQ(b[col("TOT_ADJ_Q")], "42.5");
  EXPECT_EQ(b[col("SG")], "0.6");
  EXPECT_EQ(b[col("GP_KNOWN")], "NO");
  EXPECT_EQ(b[col("HYD_STATUS")], "OFF");
  EXPECT_EQ(b[col("HYD_TYPE")], "CONNECTION");
  EXPECT_EQ(b[col("X_COORD")] + "," + b[col("Y_COORD")], "1,2");
  // Without a units factor the external loads have no value; off, they add
  // nothing.
  const auto& c = rows[3];
  EXPECT_EQ(c[col("EXT_STAT")], "OFF");
  EXPECT_EQ(c[col("EXT_LOAD")] + c[col("EXT_FIXED")], "");
  EXPECT_EQ(c[col("TOT_ADJ_Q")], "4");
  EXPECT_EQ(status.back(), "4");  // the box ends on every record, deleted ones too
  // Without coordinates: 31 columns.
  EXPECT_EQ(sheet(0)[0].size(), 31u);
}

TEST_F(NodeResults, DesignFactorOfTheModel) {
  // No factor anywhere: loads are not adjusted, not made zero.
  nv::model::header_globals().Design_Factor = 0;
  auto rows = sheet(0);
  EXPECT_EQ(rows[1][13], "130");  // 100 + 25 + 5
  // The header's own item when the model holds none.
  nv::model::test::FakeHeader::get().items[10] = "2";
  rows = sheet(0);
  EXPECT_EQ(rows[1][13], "255");  // 200 + 50 + 5
}

TEST_F(NodeResults, ReplacesItsSheetInAKeptWorkbook) {
  {
    nv::dbtable::XlsWriter w;
    w.begin_sheet("Customer");
    w.add_row(std::vector<XlsCell>{XlsCell::of("kept")});
    w.begin_sheet("NODE");
    w.add_row(std::vector<XlsCell>{XlsCell::of("old")});
    ASSERT_TRUE(w.save(tmp / "r.xls"));
  }
  sheet(1);
  std::vector<nv::dbtable::XlsSheetValues> s;
  ASSERT_TRUE(nv::dbtable::read_xls_workbook(tmp / "r.xls", s));
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].name, "Customer");
  EXPECT_EQ(s[1].name, "Node");
  EXPECT_EQ(s[1].rows.size(), 4u);
}

}  // namespace
}  // namespace nv::data::test
