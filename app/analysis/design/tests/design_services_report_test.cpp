// The UK services reports: a hand-made model whose assumptions and
// results files equal, line by line, the text written here.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "analysis/design/tests/design_test_support.h"
#include "analysis/design/uk_reports.h"
#include "base/file_locks.h"
#include "model/header_file.h"

namespace nv::analysis::design::test {
namespace {

// Appends the columns the reports need to the shared customer columns. Rows must be built with
// this same list, since cust_row drops a name it finds no column for.
std::vector<nv::data::test::AttColumn> report_columns() {
  auto c = cust_columns();
  for (const char* f : {"ADD_NUMBER", "ALIAS", "ADDRESS", "SERV_TYPE", "HOUSING"}) c.push_back({f, 10, 20});
  c.push_back({"BOM_OK", 4});
  for (int n = 1; n <= 10; ++n)
    for (const char* f : {"JOINT", "ORIENT"}) c.push_back({family_field(f, n), 10, 10});
  return c;
}

// Field set n: segment number, size, length, P1, P2, velocity.
void set(std::vector<std::pair<std::string, std::string>>& v, int n, const std::string& size,
         const std::string& length, const std::string& p1, const std::string& p2) {
  // The set number doubles as the segment number, so set n describes segment n. It has to stay
  // within 1 to 10, the range report_columns makes columns for.
  const std::string s = std::to_string(n);
  v.insert(v.end(), {{"SEG_IDX_" + s, s},
                     {"SIZE_" + s, size},
                     {"LENGTH_" + s, length},
                     {"P1_" + s, p1},
                     {"P2_" + s, p2},
                     {"VEL_" + s, "5"},
                     {"SURFACE_" + s, "Verge"},
                     {"OWNER_" + s, "Public"},
                     {"JOINT_" + s, "Fusion"},
                     {"ORIENT_" + s, "H"}});
}

// Five customers on one main cover the cases the reports tell apart: a governor with a composite
// segment, a service without a number, one left out, and a trunk with its branch.
class ServicesReportTest : public DesignTest {
 public:
  std::string model = nv::data::test::att_fixture_folder() + "report_model";
  void SetUp() override {
    DesignTest::SetUp();
    auto& v = nv::shell::model_values();
    v.Unit_Names[2] = "FT", v.Unit_Names[6] = "PSIG";
    // The expected text depends on these places: lengths come out as 10.0, pressures as 0.500,
    // velocities as 5.00 and loads as 150.
    v.Decimals_Table[2] = 1, v.Decimals_Table[7] = 3, v.Decimals_Table[11] = 2, v.Decimals_Table[25] = 0;
    nv::model::header_globals().Velocity_Unit_Name = "FT/SEC";
    nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}}, 5);
    SetPdtVal(1, 7, "2 PE", 0);
    SetPdtVal(1, 22, "", 5);
    for (int32_t c = 1; c <= 5; ++c) SetCdtVal(c, 421, "", 1);
    // A: governor at 10, a marker at 20; its segment 2 is a composite.
    service(1, 0, 30, 0, 0, 1, {{0, 10, kVtxGovernor}, {0, 20, kVtxServiceAttr}}, "A");
    service(2, 10, 30, 10, 0, 1, {}, "B");
    service(3, 20, 30, 20, 0, 1, {}, "E");
    // C a trunk: a marker at 10, the branch tap at 20, a marker at 25.
    service(4, 30, 30, 30, 0, 1,
            {{30, 10, kVtxServiceAttr}, {30, 20, kVtxBranchTap}, {30, 25, kVtxServiceAttr}}, "C");
    service(5, 40, 20, 30, 20, 1, {}, "D");
    char t[8] = {};
    // Ties D to C as its branch: C's field 420 takes D's 401 value. The report then lists D right
    // after C's stubs, with its pipe as Stub 2.1.
    SetCdtVal(4, 419, "", 1), SetCdtVal(5, 419, "", 2), SetCdtVal(4, 420, "", GetCdtVal(5, t, 401));
    // The composite has size ONE for 4 of segment 2's 10 and HALF for the rest, so the reports
    // show 2.1 with 4.0 and 2.2 with 10 - 4 = 6.0.
    std::vector<std::pair<std::string, std::string>> a{
        {"ADD_NUMBER", "12"},  {"ALIAS", "Al"},      {"ADDRESS", "1 High St, Leeds"},
        {"SERV_TYPE", "New"},  {"BOM_OK", "1"},      {"HOURLY_Q", "-150"},
        {"HOURLY_QUS", "CFH"}, {"TERM", "10"},       {"HOUSING", "Box"},
        {"COMP_SEG_1", "2"},   {"COMP_D1_1", "ONE"}, {"COMP_D1_2", "HALF"},
        {"COMP_DEL_1", "4"},   {"GOVERNOR", "3"}};
    set(a, 1, "ONE", "10", "0.5", "0.49");
    set(a, 2, "ONE", "10", "0.3", "0.29");
    set(a, 3, "HALF", "10", "0.29", "0.2");
    // B has no number, alias or address, so the report heads it with Not Set and its ID. CONNECT
    // shows in the Conx row, and the main's size, 2 PE, in the Source row.
    std::vector<std::pair<std::string, std::string>> b{
        {"BOM_OK", "1"}, {"CONNECT", "1"}, {"HOURLY_Q", "-20"}};
    set(b, 1, "ONE", "30", "0.5", "0.1");
    // BOM_OK 0 keeps E out of both reports. Its end pressure, 0.01, is below all the others, so a
    // report that counted it would leave B unmarked.
    std::vector<std::pair<std::string, std::string>> e{{"ADD_NUMBER", "99"}, {"BOM_OK", "0"}};
    set(e, 1, "ONE", "30", "0.5", "0.01");
    std::vector<std::pair<std::string, std::string>> c{{"ADD_NUMBER", "14"}, {"BOM_OK", "1"}};
    // Two segments lead up to the branch tap and two follow it. The geometry gives 10, 10, 5 and
    // 5, so the 5.0 expected on the approach rows can only come from the table.
    for (int n = 1; n <= 4; ++n) set(c, n, "TWO", "5", "0.5", "0.45");
    std::vector<std::pair<std::string, std::string>> d{
        {"ADD_NUMBER", "14a"}, {"ALIAS", "Br"}, {"BOM_OK", "1"}, {"HOURLY_Q", "-30"}, {"HOURLY_QUS", "CFH"}};
    set(d, 1, "HALF", "10", "0.45", "0.4");
    const auto cols = report_columns();
    ASSERT_TRUE(nv::data::test::attach_att_table(
        nv::data::kAttCust, cols,
        {cust_row("A", a, cols), cust_row("B", b, cols), cust_row("E", e, cols), cust_row("C", c, cols),
         cust_row("D", d, cols)},
        nv::data::kAttLinkedUK));
  }
  // Splits a file at CR LF and returns the lines without their endings. A file that is empty or
  // can't be opened gives an empty list.
  std::vector<std::string> lines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const std::string all = s.str();
    std::vector<std::string> out;
    size_t at = 0;
    while (at < all.size()) {
      const size_t end = all.find("\r\n", at);
      EXPECT_NE(end, std::string::npos) << "every line ends in CR LF";
      // Without the break, npos + 2 would wrap round to 1 and the loop would start over near the
      // top of the file.
      if (end == std::string::npos) break;
      out.push_back(all.substr(at, end - at));
      at = end + 2;
    }
    return out;
  }
};

TEST_F(ServicesReportTest, SpecificationFile) {
  ASSERT_EQ(Write_UK_Services_Report(model, 0), 0);
  // Text with a comma is quoted, and so are lengths and loads. Load, units, termination and
  // housing stand on a service's last pipe row: Segment 3 for A, Segment 1 for B, Stub 1.1 for C
  // and Stub 2.1 for D.
  const std::vector<std::string> want{
      "No,Alias,Address,Service Type,Conx/Pipe/Gov Spec,Length,Length Units,Surface Category,Ownership,"
      "Jointing Type,Load,Load Units,Termination,Housing,Branch ID",
      "12,Al,\"1 High St, Leeds\",New,,,,,,,,,,,",
      ",,,Segment 1,ONE,\"10.0\",FT,Verge,Public,Fusion,,,,,",
      ",,,Governor,3,,,,,,,,,,",
      ",,,Segment 2.1,ONE,\"4.0\",FT,Verge,Public,Fusion,,,,,",
      ",,,Segment 2.2,HALF,\"6.0\",FT,Verge,Public,Fusion,,,,,",
      ",,,Segment 3,HALF,\"10.0\",FT,Verge,Public,Fusion,\"-150\",CFH,10,Box,",
      ",,Not Set - ID = " + std::to_string(int(GetCdtVal(2, nullptr, 401))) + ",,,,,,,,,,,,",
      ",,,Conx,1,,,,,,,,,,",
      ",,,Source,2 PE,,,,,,,,,,",
      ",,,Segment 1,ONE,\"30.0\",FT,Verge,Public,Fusion,\"-20\",,0,,",
      "14,,,,,,,,,,,,,,",
      ",,,Approach 1,TWO,\"5.0\",FT,Verge,Public,Fusion,,,,,Header",
      ",,,Approach 2,TWO,\"5.0\",FT,Verge,Public,Fusion,,,,,Header",
      ",,,Stub 1.0,TWO,\"5.0\",FT,Verge,Public,Fusion,,,,,Branch",
      ",,,Stub 1.1,TWO,\"5.0\",FT,Verge,Public,Fusion,\"0\",,0,,Branch",
      "14a,Br,,Stub 2.1,HALF,\"10.0\",FT,Verge,Public,Fusion,\"-30\",CFH,0,,Branch",
  };
  EXPECT_EQ(lines(model + ".cas.csv"), want);
}

TEST_F(ServicesReportTest, ResultsFileMarksTheLowestPressure) {
  ASSERT_EQ(Write_UK_Services_Report(model, 1), 0);
  const auto got = lines(model + ".car.csv");
  ASSERT_GE(got.size(), 8u);
  EXPECT_EQ(
      got[0],
      "No,Alias,Address,Service Type,Conx/Pipe/Gov Spec,Length,Length Units,Hourly Load,Hourly Load Units,"
      "Heating Type,Inlet Pressure,Outlet Pressure,Pressure Drop,Pressure Units,Velocity,Velocity Units,"
      "Orientation");
  // B ends at 0.1 psig, the lowest of the customers reported (E is left out).
  EXPECT_EQ(got[7].substr(0, 19), "* ,,Not Set - ID = ");
  EXPECT_EQ(got[1].find("* "), std::string::npos);
  EXPECT_EQ(got[1], "12,Al,\"1 High St, Leeds\",New,,,,,,,,,,,,,");
  EXPECT_EQ(got[2], ",,,Segment 1,ONE,\"10.0\",FT,,,,\"0.500\",\"0.490\",\"0.010\",PSIG,\"5.00\",FT/SEC,H");
  // The governor row: in at segment 1's outlet, out at segment 2's inlet.
  EXPECT_EQ(got[3], ",,,Governor,3,,,,,,\"0.490\",\"0.300\",\"0.190\",PSIG,,,");
  // The first part of a composite carries no pressures; the last part has those of the whole
  // segment, 0.3 - 0.29 = 0.010.
  EXPECT_EQ(got[4], ",,,Segment 2.1,ONE,\"4.0\",FT,,,,,,,,,,H");
  EXPECT_EQ(got[5], ",,,Segment 2.2,HALF,\"6.0\",FT,,,,\"0.300\",\"0.290\",\"0.010\",PSIG,\"5.00\",FT/SEC,H");
  // The table holds -150; this report drops the sign, while the specification file keeps it.
  EXPECT_EQ(got[6].substr(0, 37), ",,,Segment 3,HALF,\"10.0\",FT,\"150\",CFH");
  // With B's lowest pressure raised, A (0.2) is marked.
  ASSERT_TRUE(nv::data::Find_Att_Record(nv::data::kAttCust, "B", 1));
  // B's end pressure goes from 0.1 to 0.3, which leaves A's 0.2 below B, C at 0.45 and D at 0.4.
  nv::data::Update_Att_Value(nv::data::kAttCust, "", "P2_1", 0, "0.3");
  ASSERT_EQ(Write_UK_Services_Report(model, 1), 0);
  EXPECT_EQ(lines(model + ".car.csv")[1].substr(0, 5), "* 12,");
}

TEST_F(ServicesReportTest, AHeldFileIsKept) {
  ASSERT_EQ(Write_UK_Services_Report(model, 0), 0);
  const auto before = lines(model + ".cas.csv");
  // The file is made read-only on disk, and the probe below says the same of every path, so the
  // second write has to give up with the contents untouched.
  std::filesystem::permissions(model + ".cas.csv", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  nv::shell::settings_globals().Preferences[2] = 1;
  nv::platform::recorded_messages().clear();
  nv::model::file_lock_state().read_only_probe = [](const std::string&) { return true; };
  EXPECT_EQ(Write_UK_Services_Report(model, 0), -1);
  nv::model::reset_file_lock_state();
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text,
            "Unable To Create report_model.cas.csv - The File May Already Open By Another Application...");
  EXPECT_EQ(lines(model + ".cas.csv"), before);
  // The other tests of this fixture use the same model path, so the file must become writable
  // again.
  std::filesystem::permissions(model + ".cas.csv", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
  nv::shell::settings_globals().Preferences[2] = 0;
}

}  // namespace
}  // namespace nv::analysis::design::test
