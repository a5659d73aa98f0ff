// The "Customer" sheet on a model built here: every column of an assigned
// and an unassigned customer against values worked out in the test, the
// load and status rules, the coordinates flag, and a new workbook each
// time.
#include <gtest/gtest.h>

#include "analysis/loads/ext_loads.h"
#include "base/shell_globals.h"
#include "data/results/cust_results.h"
#include "data/results/tests/sheet_test_support.h"
#include "editor/tests/edit_test_support.h"
#include "lists/list_seams.h"
#include "model/tests/model_test_support.h"
#include "platform/dbtable/xls_writer.h"
#include "store/nv10gdi.h"

namespace nv::data::test {
namespace {

using nv::dbtable::XlsCell;


class CustResults : public nv::editor::test::EditTest {
 protected:
  nv::model::test::TempFolder tmp;
  void SetUp() override {
    EditTest::SetUp();
    nv::lists::list_seams().Load_Application_Name = nv::analysis::Load_Application_Name;
    nv::shell::settings_globals().Dialog_Result = 0;
    nv::editor::test::make_model({{0, 0}, {1, 0}}, {{1, 2}}, 4);
    SetPdtVal(1, 17, "", -2);  // a facility that varies
    auto set = [](int32_t c, std::initializer_list<std::pair<int32_t, double>> nums,
                  std::initializer_list<std::pair<int32_t, const char*>> texts) {
      for (auto [k, v] : nums) SetCdtVal(c, k, "", v);
      for (auto [k, t] : texts) SetCdtVal(c, k, t, 0);
    };
    set(1, {{433, 1}, {403, -2}, {444, 1}, {404, 2.5}, {421, 3}, {426, 0}, {406, 10.5}, {407, 20.25}, {416, 11},
            {417, 21}, {425, 1}},
        {{422, "C1"}, {405, "CFH"}});
    set(2, {{433, 0}, {403, 14}, {444, 0}, {404, 9}, {421, 1}, {426, 2}, {425, 0}}, {{405, "MCFH"}});
    set(3, {{433, 0}, {403, 5}, {426, -1}}, {{422, "C3"}});
    DelCust(4);
  }
  std::vector<std::vector<std::string>> sheet(int16_t coordinates) {
    std::string target = tmp / "r";
    Export_Cust_DB(target, "", "", coordinates, 6, 1);
    EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
    return sheet_rows(tmp / "r.xls", "Customer");
  }
};

TEST_F(CustResults, EveryColumn) {
  const auto rows = sheet(1);
  ASSERT_EQ(rows.size(), 4u);  // the header and three live customers
  EXPECT_EQ(rows[0], (std::vector<std::string>{"NV_ID", "LINK_ID", "PIPE_ID", "PIPE_NO", "NODE_ASGN", "TOT_LOAD",
                                               "TQ_UNIT", "COUNT", "STATUS", "X_COORD", "Y_COORD", "SX_COORD",
                                               "SY_COORD", "FACILITY", "LINK_OK"}));
  char b[64] = {};
  const std::string pipe_id = std::to_string(int64_t(GetPdtVal(1, b, 1)));
  const std::string id1 = shown(XlsCell::of(GetCdtVal(1, b, 401)));
  // One unit's load, not times the count; a code taken by its magnitude.
  EXPECT_EQ(rows[1], (std::vector<std::string>{id1, "C1", pipe_id, "1", "To", "2.5", "CFH", "3", "OFF", "10.5",
                                               "20.25", "11", "21", "Varies", "YES"}));
  // Unassigned: the main's number and ID 0, no facility; no load without
  // a units factor; an empty link ID is an empty cell.
  const auto& r2 = rows[2];
  EXPECT_EQ(r2[1], "");
  EXPECT_EQ(r2[2], "0");
  EXPECT_EQ(r2[3], "0");
  EXPECT_EQ(r2[4], "Div-Non New");
  EXPECT_EQ(r2[5], "0");
  EXPECT_EQ(r2[8], "ON");
  EXPECT_EQ(r2[13], "");
  EXPECT_EQ(r2[14], "NO");
  EXPECT_EQ(rows[3][4], "");  // code 5 has no name
  EXPECT_EQ(rows[3][8], "ON");
  // Without coordinates: 11 columns, FACILITY after STATUS.
  const auto bare = sheet(0);
  ASSERT_EQ(bare[0].size(), 11u);
  EXPECT_EQ(bare[0][9], "FACILITY");
}

TEST_F(CustResults, StartsANewWorkbook) {
  {
    nv::dbtable::XlsWriter w;
    w.begin_sheet("Node");
    w.add_row(std::vector<XlsCell>{XlsCell::of("old")});
    ASSERT_TRUE(w.save(tmp / "r.xls"));
  }
  std::string target = tmp / "r";
  Export_Cust_DB(target, "", "", 1, 6, 1);
  std::vector<nv::dbtable::XlsSheetValues> s;
  ASSERT_TRUE(nv::dbtable::read_xls_workbook(tmp / "r.xls", s));
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].name, "Customer");
  EXPECT_EQ(s[0].rows[0].size(), 15u);  // no attribute columns
}

}  // namespace
}  // namespace nv::data::test
