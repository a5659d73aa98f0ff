// The "Pipe" sheet on a model built here: every column of a pipe, a
// regulator and a fitting against values worked out in the test, an
// unknown hydraulic type, a link without a pressure-drop factor or a link
// ID, deleted links left out.
#include <gtest/gtest.h>

#include "base/shell_globals.h"
#include "data/results/pipe_results.h"
#include "data/results/tests/sheet_test_support.h"
#include "editor/tests/edit_test_support.h"
#include "lists/code_conversions.h"
#include "model/library_calls.h"
#include "model/tests/model_test_support.h"
#include "proptables/facility_types.h"
#include "store/nv10gdi.h"

namespace nv::data::test {
namespace {

using nv::dbtable::XlsCell;

class PipeResults : public nv::editor::test::EditTest {
 protected:
  nv::model::test::TempFolder tmp;
  void SetUp() override {
    EditTest::SetUp();
    nv::model::test::FakeHeader::install();
    auto& h = nv::model::test::FakeHeader::get();
    h.items[7] = "DECIMAL";
    h.items[46] = "MPH";
    nv::shell::model_values().Decimals_Table[11] = 2;
    nv::shell::settings_globals().Dialog_Result = 0;
    nv::editor::test::make_model({{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {{1, 2}, {2, 3}, {3, 4}, {1, 3}, {2, 4}});
    // Pressures in base units: the pressure times its units factor.
    const double pressures[] = {0, 192.5, 42.5, 10, 4};
    for (int n = 1; n <= 4; ++n) SetNdtVal(n, 362, "", 1), SetNdtVal(n, 302, "", pressures[n]);
    auto set = [](int32_t p, std::initializer_list<std::pair<int32_t, double>> nums,
                  std::initializer_list<std::pair<int32_t, const char*>> texts) {
      for (auto [c, v] : nums) SetPdtVal(p, c, "", v);
      for (auto [c, t] : texts) SetPdtVal(p, c, t, 0);
    };
    set(1, {{4, 0}, {6, 1}, {12, -12.5}, {33, 10}, {14, -3.25}, {96, 1}, {16, 0.98}, {17, 0}, {58, 1}, {5, -2},
            {35, 4.026}, {38, 0.0006}, {9, 100}, {11, 0.95}, {8, 1}, {18, 1}, {19, 12.5}, {22, 3}},
        {{43, "L1"}, {2, "N1"}, {3, "N2"}, {13, "CFH"}, {15, "PSIG"}, {7, "4 PE"}, {49, "IN"}, {10, "FT"}});
    set(2, {{4, 1}, {6, 0}, {96, 2}, {35, 2}, {38, 0.1}, {9, 1}, {11, 0.5}, {8, 1}, {18, 1}, {19, 3}, {22, 4}},
        {{43, "R1"}, {7, "REG1"}, {10, "FT"}, {49, "IN"}});
    set(3, {{4, 5}, {96, 0}, {5, 2}, {35, 2}, {9, 5}, {11, 1}, {8, 1}, {18, 1}, {22, 2}}, {{7, "ELL"}, {49, "IN"}});
    set(4, {{4, 9}, {96, 1}, {8, 0}}, {{43, "X"}});
    set(5, {{4, 3}, {96, 1}}, {{43, "V"}, {10, "FT"}});
    DelPipe(5);
  }
  void TearDown() override {
    nv::model::bind_library_calls();
    EditTest::TearDown();
  }
  std::vector<std::vector<XlsCell>> sheet() {
    std::string target = tmp / "r";
    Export_Pipe_DB(target, "", "", 1, 6, 1);
    EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
    std::vector<nv::dbtable::XlsSheetValues> s;
    EXPECT_TRUE(nv::dbtable::read_xls_workbook(tmp / "r.xls", s));
    return s.empty() ? std::vector<std::vector<XlsCell>>{} : s[0].rows;
  }
};


TEST_F(PipeResults, EveryColumnByKind) {
  const auto rows = sheet();
  ASSERT_EQ(rows.size(), 5u);  // the header and four live links
  std::vector<std::string> head;
  for (const auto& c : rows[0]) head.push_back(c.text);
  EXPECT_EQ(head, (std::vector<std::string>{"NV_ID", "LINK_ID", "FROM_NODE", "TO_NODE", "HYD_TYPE", "STATUS", "FLOW",
                                            "Q_UNIT", "VELOCITY", "VEL_UNIT", "DP", "FROM_P", "TO_P", "P_UNIT",
                                            "Z_FACTOR", "FACILITY", "LINK_OK", "EQUATION", "SIZE_TYPE", "DIAMETER",
                                            "ROUGHNESS", "D_UNIT", "LENGTH", "L_UNIT", "EFFICIENCY", "E_UNIT",
                                            "SIZE_OK", "FITTINGS", "EQ_LENGTH", "CUSTOMERS"}));
  auto row = [&](int r) {
    std::vector<std::string> v;
    for (std::size_t c = 1; c < rows[size_t(r)].size(); ++c) v.push_back(shown(rows[size_t(r)][c]));
    v.resize(29);
    return v;
  };
  const std::string fac = nv::tables::Fac_Name(0).substr(0, 40);
  const std::string eq2 = nv::shell::Buffer_To_Text(nv::lists::Flow_Eq_Name(2));
  // 10 ft/s in miles an hour (5280 / 3600 ft/s each), to two places: 6.82.
  // Node names come from the nodes; the diameter from the pipe table,
  // none loaded here.
  EXPECT_EQ(row(1), (std::vector<std::string>{"L1", "1", "2", "P", "OFF", "-12.5", "CFH", "6.82", "MPH", "3.25",
                                              "192.5", "42.5", "PSIG", "0.98", fac, "1", eq2, "4 PE", "0",
                                              "0.0006", "IN", "100", "FT", "0.95", "DECIMAL", "Yes", "1", "12.5",
                                              "3"}));
  // A regulator: no equation, diameter, efficiency, fittings or customers;
  // node pressures over its factor of 2.
  const auto r = row(2);
  EXPECT_EQ(r[3], "R");
  EXPECT_EQ(r[4], "ON");
  EXPECT_EQ(r[10], "21.25");
  EXPECT_EQ(r[11], "5");
  EXPECT_EQ(std::vector<std::string>(r.begin() + 16, r.end()),
            (std::vector<std::string>{"", "REG1", "0", "0", "", "1", "FT", "0", "", "", "0", "0", "0"}));
  // A fitting: the pipe values to E_UNIT, nothing after; no factor, no
  // pressures; no link ID, an empty cell rather than a number.
  const auto f = row(3);
  EXPECT_EQ(f[0], "");
  EXPECT_EQ(f[3], "F");
  EXPECT_EQ(f[10] + f[11], "");
  EXPECT_EQ(std::vector<std::string>(f.begin() + 16, f.end()),
            (std::vector<std::string>{eq2, "ELL", "0", "0", "IN", "5", "", "1", "DECIMAL", "", "0", "0", "0"}));
  // An unknown hydraulic type is written as a pipe.
  EXPECT_EQ(row(4)[3], "P");
  EXPECT_EQ(row(4)[25], "No");
}

}  // namespace
}  // namespace nv::data::test
