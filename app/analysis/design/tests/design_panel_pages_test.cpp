// The UK design pages of the data panel: the customer's service page and
// the main's page as rows (caption with its indent, value, code, style),
// the storing of the applied service page with its fittings, the hourly
// demand and the measured segment lengths.
#include <QApplication>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>

#include "analysis/design/tests/design_test_support.h"
#include "analysis/design/uk_diversity.h"
#include "analysis/design/uk_panel_pages.h"
#include "data/attributes/data_lists.h"
#include "data/attributes/tests/att_fixture.h"
#include "editor/tests/panel_cust_test_support.h"
#include "lists/enumerations.h"
#include "model/header_file.h"
#include "proptables/table_codes.h"

namespace nv::analysis::design::test {
namespace {

using nv::data::test::KeyedField;
using nv::editor::kStyleEdit;
using nv::editor::kStyleReadOnly;
using nv::editor::test::Row;
// Short names for the style column of the expected rows: E is a row that can be edited, R one that
// is read-only.
constexpr int32_t E = kStyleEdit, R = kStyleReadOnly;

// A UK customer definition in the order the shipped one keeps: general
// fields to ALLOW_CALC, ten field sets, fittings, connection fields,
// composites, governor and limits.
std::vector<KeyedField> uk_cust_fields() {
  // After the caption come three optional values: whether the field is shown, the list it picks
  // from, and whether it can be edited. BOM_OK with 0 in the first stays off the main's page, and
  // TERM with 0 in the last comes out as R. The order of the pushes matters, because the row codes
  // and the stored values are found by a field's place in this list.
  std::vector<KeyedField> f{{"ADDRESS", 10, "Address"},
                            {"HOURLY_Q", 7, "Hourly Demand"},
                            {"HOURLY_QUS", 10, "Hourly Demand Units"},
                            {"ALLOW_CALC", 10, "Allow Calculation"}};
  // Set n is storage, not the segment's number. SEG_IDX_n says which segment the set belongs to,
  // and the tests with sets out of order depend on that difference.
  for (int n = 1; n <= 10; ++n) {
    const std::string s = " - " + std::to_string(n);
    f.push_back({family_field("SEG_IDX", n), 4, "Segment" + s, 0});
    f.push_back({family_field("SIZE", n), 10, "Size" + s});
    // Marked as not editable on purpose: the page is expected to offer the length for editing all
    // the same. P1 below is the reverse case, marked editable and expected read-only.
    f.push_back({family_field("LENGTH", n), 7, "Length" + s, 1, "", 0});
    f.push_back({family_field("SIZE_GP", n), 4, "Size Group" + s});
    for (const char* fam : {"SURFACE", "OWNER", "ORIENT", "JOINT", "PACKAGE", "RESTATE"})
      f.push_back({family_field(fam, n), 10, std::string(fam) + s});
    f.push_back({family_field("P1", n), 7, "Inlet Pressure" + s, 1, "", 1});
    f.push_back({family_field("P2", n), 7, "Outlet Pressure" + s});
    f.push_back({family_field("VEL", n), 7, "Velocity" + s});
    f.push_back({family_field("FTG_CNT", n), 4, "Fittings" + s, 0});
  }
  // Ten fitting slots shared by the whole service, not ten for a segment. FTG_SEG_k ties slot k to
  // a segment by the segment's number, not by its field set.
  for (int k = 1; k <= 10; ++k) {
    f.push_back({family_field("FITTING", k), 3, "Fitting", 0, "UK_FITTING"});
    f.push_back({family_field("FTG_SEG", k), 4, "Fitting Segment", 0});
  }
  f.push_back({"CONNECT", 10, "Connection"});
  f.push_back({"TERM", 10, "Termination", 1, "", 0});
  f.push_back({"METER", 10, "Meter", 0});
  f.push_back({"HOUSING", 10, "Housing"});
  // The composite fields are hidden by definition, so they never appear under their own codes. The
  // page shows them through its calculated rows with code -10018.
  for (const char* n : {"COMP_SEG_1", "COMP_SEG_2"}) f.push_back({n, 4, n, 0});
  for (const char* n : {"COMP_D1_1", "COMP_D1_2", "COMP_D2_1", "COMP_D2_2"}) f.push_back({n, 10, n, 0});
  for (const char* n : {"COMP_L1_1", "COMP_L1_2", "COMP_L2_1", "COMP_L2_2", "COMP_DEL_1", "COMP_DEL_2"})
    f.push_back({n, 7, n, 0});
  f.push_back({"GOVERNOR", 10, "Governor Type", 0});
  f.push_back({"GOV_SET_P", 7, "Governor Set Pressure", 0});
  for (const char* n : {"DP_MAX_1", "P_MIN_1", "DP_MAX_2"}) f.push_back({n, 7, n, 0});
  return f;
}

// A model header with these items, read into the store.
void header_items(const std::map<int, std::string>& items) {
  // Item i is the line i places after the version line, so the empty items have to be written too:
  // leaving one out would shift the items behind it.
  const std::string base = nv::data::test::att_fixture_folder() + "panel_pages";
  std::ofstream f(base + ".hdr", std::ios::binary);
  f << "NV10.0\r\n";
  for (int i = 0; i < 201; ++i) f << (items.count(i) ? items.at(i) : std::string()) << "\r\n";
  // Closed before the read, as text still in the stream's buffer would be missing from the file
  // that Hdr_File_IO opens.
  f.close();
  ASSERT_EQ(nv::model::Hdr_File_IO(4, base), 0);
}

// Shared ground for the page tests. A test stores a record with attach, opens it with show, and
// compares what page or rows_from return; stored reads the record back to tell what an apply wrote
// from what the grid merely displays. Tests that need a governor or measured lengths also draw a
// line with service_line before showing the page.
class PanelPagesTest : public nv::editor::test::CustPanelTest {
 protected:
  // The base fixture goes first; the design state is then replaced by a fresh one so that nothing
  // a former test left there reaches this page.
  void SetUp() override {
    CustPanelTest::SetUp();
    reset_design_seams();
    design_state() = DesignState{};
    auto& mv = nv::shell::model_values();
    mv.Design_Method = 100;
    // These names end the captions, as in "Length - 1, M" and "Inlet Pressure - 1, MBAR". A test
    // that wants another unit changes the name before it shows the page.
    mv.Unit_Names[2] = "M";
    mv.Unit_Names[6] = "MBAR";
    // The decimals explain the expected texts: a length stored as 12.25 shows as 12.3 with one
    // decimal, and a pressure of 20.5 as 20.50 with two.
    mv.Decimals_Table[2] = 1;
    mv.Decimals_Table[7] = 2;
    mv.Decimals_Table[11] = 2;
    mv.Decimals_Table[25] = 1;
    // Item 46 supplies the velocity unit in the captions and item 110 the allowable velocity,
    // which the summary shows as 10.00.
    header_items({{42, "1"}, {46, "M/S"}, {110, "10"}});
    SetCdtVal(1, 425, "", 1);
  }
  // The customer's record: name=value pairs, the rest empty.
  void attach(const std::vector<std::pair<std::string, std::string>>& values) {
    // Values are placed by name into a row as long as the definition. A name that the definition
    // lacks is passed over without a failure, and if a name comes twice the later value stays.
    const std::vector<KeyedField> defs = uk_cust_fields();
    std::vector<std::string> row(defs.size());
    for (const auto& [name, v] : values)
      for (size_t i = 0; i < defs.size(); ++i)
        if (defs[i].Name == name) row[i] = v;
    ASSERT_TRUE(nv::data::test::attach_keyed(0, 7, defs, {{"C-100", row}},
                                             {{"UK_FITTING", {{1, "ELBOW"}, {2, "REDUCER"}, {90, "TEE"}}}}));
  }
  // The rows of the attribute group, after the link rows.
  std::vector<Row> page() const {
    // Takes the rows strictly between row 425 and the actions group. If row 425 is not found, r
    // starts at 0 and the r >= 1 test ends the loop at once, so the result is empty instead of
    // holding rows from other groups.
    const std::vector<Row> all = rows();
    std::vector<Row> out;
    const int32_t from = row_of(425), to = row_of(nv::editor::kGrpActions);
    for (int32_t r = from + 1; r >= 1 && r < to; ++r) out.push_back(all[size_t(r)]);
    return out;
  }
  // Returns the rows from the first exact match of the caption, indent included, to the end of the
  // group. The matching row is index 0, so the fixed indexes in the tests count from a segment's
  // heading. Without a match the result is empty.
  std::vector<Row> rows_from(const std::string& caption) const {
    std::vector<Row> p = page(), out;
    bool on = false;
    for (const Row& r : p) {
      if (r.caption == caption) on = true;
      if (on) out.push_back(r);
    }
    return out;
  }
  // A customer field's row code is 1000 plus its place in the definition, counted from 1. The
  // main's page does the same from 2000.
  static int32_t code(const std::string& name) { return 1000 + nv::editor::Find_Att_Field(0, name); }
  // Reads the record, not the grid. Field places count from 1 and the vector from 0, hence the 1
  // taken off.
  std::string stored(const std::string& name) const {
    const std::vector<std::string> v = nv::data::test::keyed_values(0, "C-100");
    return v[size_t(nv::editor::Find_Att_Field(0, name) - 1)];
  }
  // The service line of customer 1 from its tap (500, 0) to (500, 20)
  // through points with marker kinds.
  static void service_line(const std::vector<DesignTest::Vx>& vs) {
    // The customer's end is passed before the tap. The markers cut the line into segments numbered
    // from the tap: markers at 5, 10 and 15 on this line of 20 give four segments of 5.
    DesignTest::service(1, 500, 20, 500, 0, 1, vs, "C-100");
  }
};

// With SEG_IDX empty throughout, the page falls back to field set 1 as segment 1 and still shows
// the full set of rows.
TEST_F(PanelPagesTest, ARecordWithNoFieldSetInUseShowsSegmentOne) {
  attach({{"ADDRESS", "1 High St"},
          {"SIZE_1", "32mm"},
          {"LENGTH_1", "12.25"},
          {"SURFACE_1", "Verge"},
          {"P1_1", "21"},
          {"P2_1", "20.5"},
          {"VEL_1", "3.456"},
          {"DP_MAX_1", "2.5"},
          {"P_MIN_1", "17"},
          {"CONNECT", "Tee"},
          {"TERM", "Meter Box"},
          {"METER", "G4"},
          {"HOUSING", "Box"},
          {"HOURLY_QUS", "M3H"}});
  show(4, 1);
  // Three things are easy to miss here. An empty number such as HOURLY_Q shows as 0 while an empty
  // text stays empty; METER has a value but is hidden, so no row appears for it; and the summary
  // is worked out from the segment, the drop being 21 - 20.5 = 0.50. The codes tell the special
  // rows apart: -10015 a heading, -10016 the prompt for a new fitting, -10018 a calculated value.
  const std::vector<Row> want = {
      {"   Address", "1 High St", code("ADDRESS"), E},
      {"   Hourly Demand", "0", code("HOURLY_Q"), E},
      {"   Hourly Demand Units", "M3H", code("HOURLY_QUS"), E},
      {"   Allow Calculation", "", code("ALLOW_CALC"), E},
      {"   Segment 1...", "   Segment 1...", -10015, E},
      {"      Size - 1", "32mm", code("SIZE_1"), E},
      {"      Length - 1, M", "12.3", code("LENGTH_1"), E},  // editable whatever its definition says
      {"      Size Group - 1", "0", code("SIZE_GP_1"), E},
      {"      SURFACE - 1", "Verge", code("SURFACE_1"), E},
      {"      OWNER - 1", "", code("OWNER_1"), E},
      {"      ORIENT - 1", "", code("ORIENT_1"), E},
      {"      JOINT - 1", "", code("JOINT_1"), E},
      {"      PACKAGE - 1", "", code("PACKAGE_1"), E},
      {"      RESTATE - 1", "", code("RESTATE_1"), E},
      {"      Attached Fitting", "Click To Add...", -10016, E},
      {"      Inlet Pressure - 1, MBAR", "21.00", code("P1_1"), R},  // read-only whatever it says
      {"      Outlet Pressure - 1, MBAR", "20.50", code("P2_1"), R},
      {"      Velocity - 1, M/S", "3.46", code("VEL_1"), R},
      {"   Connection", "Tee", code("CONNECT"), E},
      {"   Termination", "Meter Box", code("TERM"), R},
      {"   Housing", "Box", code("HOUSING"), E},
      {"   Allowable Pressure Drop, MBAR", "2.50", code("DP_MAX_1"), E},
      {"   Allowable Minimum Pressure, MBAR", "17.00", code("P_MIN_1"), E},
      {"   Calculated Values...", "   Calculated Values...", -10015, E},
      {"   Inlet Pressure, MBAR", "21.00", -10018, R},
      {"   Outlet Pressure, MBAR", "20.50", -10018, R},
      {"   Pressure Drop, MBAR", "0.50", -10018, R},
      {"   Maximum Velocity, M/S", "3.46", -10018, R},
      {"   Allowable Velocity, M/S", "10.00", -10018, R},
  };
  const std::vector<Row> got = page();
  // Stops the test on a different length, so that the loop below cannot index past the end of got.
  // Comparing row by row then names the index that differs.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << i;
}

// Captions carry the segment's number while the codes carry the field set's: segment 2 reads "Size
// - 2" but edits SIZE_3. Mixing the two up would store a value in another segment's fields.
TEST_F(PanelPagesTest, SegmentsOutOfOrderShowTheirOwnFieldSets) {
  // Field set 1 is segment 1, set 3 segment 2, set 2 segment 3; the
  // composite changes in segment 2 and two fittings sit on it.
  attach({{"SEG_IDX_1", "1"},  {"SEG_IDX_2", "3"},    {"SEG_IDX_3", "2"},    {"SIZE_1", "a"},
          {"SIZE_2", "c"},     {"SIZE_3", "b"},       {"LENGTH_1", "1"},     {"LENGTH_2", "3"},
          {"LENGTH_3", "20"},  {"VEL_1", "-1"},       {"VEL_2", "0.5"},      {"VEL_3", "4"},
          {"P1_1", "30"},      {"P2_2", "21"},        {"FITTING_1", "2"},    {"FTG_SEG_1", "2"},
          {"FITTING_2", "1"},  {"FTG_SEG_2", "2"},    {"FITTING_3", "90"},   {"FTG_SEG_3", "1"},
          {"COMP_SEG_1", "2"}, {"COMP_D1_1", "63mm"}, {"COMP_D1_2", "32mm"}, {"COMP_L1_1", "9"},
          {"COMP_L1_2", "12"}, {"COMP_DEL_1", "8"}});
  show(4, 1);
  const std::vector<Row> seg2 = rows_from("   Segment 2...");
  const std::vector<Row> want = {
      {"   Segment 2...", "   Segment 2...", -10015, E},
      {"      Size - 2 (Composite)", "b", code("SIZE_3"), E},
      {"      Length - 2, M", "20.0", code("LENGTH_3"), E},
  };
  // Just the heading, the size and the length are compared here; the later rows are picked by
  // index. Behind the heading come size, length, size group and six more fields, which puts the
  // first fitting at 10.
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(seg2[i], want[i]) << i;
  // Fittings follow their slot order, not their key: slot 1 holds key 2, REDUCER, and slot 2 holds
  // key 1, ELBOW. The prompt stays last, and two fittings push the velocity from index 13 to 15.
  EXPECT_EQ(seg2[10], (Row{"      Attached Fitting", "REDUCER", -10017, E}));
  EXPECT_EQ(seg2[11], (Row{"      Attached Fitting", "ELBOW", -10017, E}));
  EXPECT_EQ(seg2[12], (Row{"      Attached Fitting", "Click To Add...", -10016, E}));
  EXPECT_EQ(seg2[15], (Row{"      Velocity - 2, M/S", "4.00", code("VEL_3"), R}));
  // Composite 1 without a governor: the second part is the rest of the
  // segment behind the change point (20 - 8), not 20 less the first
  // part's whole length.
  const std::vector<Row> comp = {
      {"      Composite Size - 1", "63mm", -10018, R},   {"      Composite Length - 1, M", "9.0", -10018, R},
      {"      Composite Size - 2", "32mm", -10018, R},   {"      Composite Length - 2, M", "12.0", -10018, R},
      {"   Segment 3...", "   Segment 3...", -10015, E}, {"      Size - 3", "c", code("SIZE_2"), E},
  };
  for (size_t i = 0; i < comp.size(); ++i) EXPECT_EQ(seg2[16 + i], comp[i]) << i;
  EXPECT_EQ(rows_from("   Segment 1...")[10], (Row{"      Attached Fitting", "TEE", -10017, E}));
  // Summary: pressures of segment 1 in and segment 3 out; the totals.
  const std::vector<Row> calc = rows_from("   Calculated Values...");
  // Without a governor both parts of composite 1 carry the same caption ending in "- 1"; with one
  // they become 1.1 and 1.2. The maximum velocity is the highest of -1, 0.5 and 4.
  const std::vector<Row> sum = {
      {"   Calculated Values...", "   Calculated Values...", -10015, E},
      {"   Inlet Pressure, MBAR", "30.00", -10018, R},
      {"   Outlet Pressure, MBAR", "21.00", -10018, R},
      {"   Pressure Drop, MBAR", "9.00", -10018, R},
      {"   Total Composite Size - 1", "63mm", -10018, R},
      {"   Total Composite Length - 1, M", "9.0", -10018, R},
      {"   Total Composite Size - 1", "32mm", -10018, R},
      {"   Total Composite Length - 1, M", "12.0", -10018, R},
      {"   Maximum Velocity, M/S", "4.00", -10018, R},
      {"   Allowable Velocity, M/S", "10.00", -10018, R},
  };
  // The whole tail is compared, so a further row behind the allowable velocity would fail as well.
  EXPECT_EQ(calc, sum);
}

// The governor is the second of three markers, so segments 1 and 2 lie upstream and 3 and 4
// downstream. Limits and summary are given once for each side.
TEST_F(PanelPagesTest, AGovernorAfterTwoOfFourSplitsTheLimitsAndTheSummary) {
  service_line({{500, 5, kVtxServiceAttr}, {500, 10, kVtxGovernor}, {500, 15, kVtxServiceAttr}});
  std::vector<std::pair<std::string, std::string>> v = {
      {"GOVERNOR", "Meter Reg"}, {"GOV_SET_P", "21"},   {"DP_MAX_1", "50"},    {"P_MIN_1", "30"},
      {"DP_MAX_2", "2"},         {"COMP_SEG_2", "4"},   {"COMP_D2_1", "25mm"}, {"COMP_L2_1", "3"},
      {"COMP_SEG_1", "1"},       {"COMP_D1_1", "63mm"}, {"COMP_L1_1", "2"},    {"COMP_D1_2", "32mm"},
      {"COMP_DEL_1", "2"}};
  // One value per segment. Upstream the pressure goes from 100 to 80, a drop of 20, with a top
  // velocity of 6; downstream it goes from 21 to 19, a drop of 2, with a top velocity of 3. A
  // maximum taken over the whole service would give 6 on both sides.
  const double vel[] = {1, 6, 2.5, 3}, p1[] = {100, 90, 21, 20}, p2[] = {90, 80, 20, 19};
  for (int n = 1; n <= 4; ++n) {
    const std::string k = std::to_string(n);
    // Here set k is segment k, so captions and codes agree. std::to_string writes six decimals,
    // such as 2.500000, which the page cuts to its own two.
    v.insert(v.end(), {{"SEG_IDX_" + k, k},
                       {"LENGTH_" + k, "5"},
                       {"VEL_" + k, std::to_string(vel[n - 1])},
                       {"P1_" + k, std::to_string(p1[n - 1])},
                       {"P2_" + k, std::to_string(p2[n - 1])}});
  }
  attach(v);
  show(4, 1);
  // The governor rows follow segment 2's rows, the type storing the type.
  const std::vector<Row> seg2 = rows_from("   Segment 2...");
  // Segment 2 has no fitting, so its own rows end at index 13 and the governor's two rows take 14
  // and 15, ahead of the next heading.
  EXPECT_EQ(seg2[14], (Row{"   Governor Type", "Meter Reg", code("GOVERNOR"), E}));
  EXPECT_EQ(seg2[15], (Row{"   Governor Set Pressure, MBAR", "21.00", code("GOV_SET_P"), E}));
  EXPECT_EQ(seg2[16].caption, "   Segment 3...");
  // Composite 1 in segment 1 with the governor's captions; composite 2's
  // rows in segment 4.
  const std::vector<Row> seg1 = rows_from("   Segment 1...");
  // COMP_L1_2 is left empty in the record. The 3.0 for part 1.2 is worked out as the segment's
  // length less the change point, 5 - 2.
  const std::vector<Row> comp1 = {{"      Composite Size - 1.1", "63mm", -10018, R},
                                  {"      Composite Length - 1.1, M", "2.0", -10018, R},
                                  {"      Composite Size - 1.2", "32mm", -10018, R},
                                  {"      Composite Length - 1.2, M", "3.0", -10018, R}};
  for (size_t i = 0; i < comp1.size(); ++i) EXPECT_EQ(seg1[14 + i], comp1[i]) << i;
  const std::vector<Row> seg4 = rows_from("   Segment 4...");
  EXPECT_EQ(seg4[14], (Row{"      Composite Size - 2.1", "25mm", -10018, R}));
  EXPECT_EQ(seg4[15], (Row{"      Composite Length - 2.1, M", "3.0", -10018, R}));
  const std::vector<Row> limits = {
      {"   Allowable Pressure Drop - Up, MBAR", "50.00", code("DP_MAX_1"), E},
      {"   Allowable Minimum Pressure, MBAR", "30.00", code("P_MIN_1"), E},
      {"   Allowable Pressure Drop - Dn, MBAR", "2.00", code("DP_MAX_2"), E},
  };
  const std::vector<Row> tail = rows_from("   Allowable Pressure Drop - Up, MBAR");
  for (size_t i = 0; i < limits.size(); ++i) EXPECT_EQ(tail[i], limits[i]) << i;
  // The totals use the stored composite lengths, so part 1.2 shows 0.0 here although its segment
  // row shows 3.0. A part with no size stored has no size row but keeps its length row, as 2.2
  // does.
  const std::vector<Row> sum = {
      {"   Calculated Values...", "   Calculated Values...", -10015, E},
      {"   Inlet Pressure - Up, MBAR", "100.00", -10018, R},
      {"   Outlet Pressure - Up, MBAR", "80.00", -10018, R},
      {"   Pressure Drop - Up, MBAR", "20.00", -10018, R},
      {"   Total Composite Size - 1.1", "63mm", -10018, R},
      {"   Total Composite Length - 1.1, M", "2.0", -10018, R},
      {"   Total Composite Size - 1.2", "32mm", -10018, R},
      {"   Total Composite Length - 1.2, M", "0.0", -10018, R},
      {"   Total Composite Size - 2.1", "25mm", -10018, R},
      {"   Total Composite Length - 2.1, M", "3.0", -10018, R},
      {"   Total Composite Length - 2.2, M", "0.0", -10018, R},
      {"   Maximum Velocity - Up, M/S", "6.00", -10018, R},
      {"   Maximum Velocity - Dn, M/S", "3.00", -10018, R},
      {"   Allowable Velocity, M/S", "10.00", -10018, R},
      {"   Inlet Pressure - Dn, MBAR", "21.00", -10018, R},
      {"   Outlet Pressure - Dn, MBAR", "19.00", -10018, R},
      {"   Pressure Drop - Dn, MBAR", "2.00", -10018, R},
  };
  EXPECT_EQ(rows_from("   Calculated Values..."), sum);
}

TEST_F(PanelPagesTest, TrunksAndBranchesNameTheirComposite) {
  const std::vector<std::pair<std::string, std::string>> v = {{"SEG_IDX_1", "1"},
                                                              {"COMP_SEG_1", "1"},
                                                              {"COMP_D1_1", "63mm"},
                                                              {"COMP_L1_1", "4"},
                                                              {"COMP_D1_2", "32mm"}};
  // The value set in item 419 picks the wording: 1 gives the trunk captions, 2 the branch ones. A
  // branch also loses its Allow Calculation row, which is what allow_calc records.
  struct Case {
    int branch;
    const char *size, *length;
    bool allow_calc;
  } cases[] = {{1, "      Trunk Size", "      Trunk Length, M", true},
               {2, "      Branch Size", "      Branch Length, M", false}};
  for (const Case& c : cases) {
    // The item is set after the record is attached and before the page is shown, since the
    // captions are chosen when the page is built.
    attach(v);
    SetCdtVal(1, 419, "", c.branch);
    show(4, 1);
    EXPECT_EQ(row_of(code("ALLOW_CALC")) >= 0, c.allow_calc) << c.branch;
    const std::vector<Row> seg1 = rows_from("   Segment 1...");
    // The segment has no fitting, so its own rows end at 13. The one composite part takes 14 and
    // 15, and index 16 is already the next general field.
    EXPECT_EQ(seg1[14], (Row{c.size, "63mm", -10018, R})) << c.branch;
    EXPECT_EQ(seg1[15], (Row{c.length, "4.0", -10018, R})) << c.branch;
    // Its second part is the other service's: not shown.
    EXPECT_EQ(seg1[16].caption, "   Connection") << c.branch;
  }
}

// Apply rewrites the fitting slots from the page: filled rows are packed from slot 1 in segment
// order, and the old slot numbers are not kept. The TEE stored in slot 5 therefore moves to slot
// 2. The test runs twice, with the attribute group open and folded, because folding must not
// change what is stored.
TEST_F(PanelPagesTest, ApplyNumbersTheFittingsBySegmentAndKeepsTheResults) {
  // Set 3 is segment 2: its count goes to FTG_CNT_3.
  for (bool folded : {false, true}) {
    attach({{"SEG_IDX_1", "1"},
            {"SEG_IDX_3", "2"},
            {"P1_1", "21.123456"},
            {"VEL_3", "2.345678"},
            {"FITTING_1", "1"},
            {"FTG_SEG_1", "1"},
            {"FTG_CNT_1", "1"},
            {"FITTING_5", "90"},
            {"FTG_SEG_5", "2"},
            {"GOV_SET_P", "19"}});
    show(4, 1);
    // One fitting added on segment 2 above the old one's place, one
    // opened and left empty on segment 1.
    const auto add = [&](const std::string& segment, const std::string& entry) {
      const std::vector<Row> all = rows();
      // row_captioned is given the caption without its indent, so the three leading spaces are cut
      // off.
      int32_t head = row_captioned(segment.substr(3)), prompt = -1;
      for (int32_t r = head; r < int32_t(all.size()); ++r)
        if (all[size_t(r)].code == -10016) {
          prompt = r;
          break;
        }
      ASSERT_GT(prompt, 0);
      if (entry.empty()) {
        // Opened and closed with nothing chosen: the panel's new row stays empty.
        int16_t above = int16_t(prompt - 1);
        // Code -10017 marks the new row as a fitting like the filled ones, so apply meets it and
        // has to skip it for its empty text.
        nv::editor::Grd_Add_Row(above, "Attached Fitting", "", -10017, 6, kStyleEdit);
        return;
      }
      click(prompt);
      choose(entry);
    };
    add("   Segment 2...", "REDUCER");
    add("   Segment 1...", "");
    edit(code("LENGTH_3"), "7.5");
    // Folds the attribute group after the edits, so apply has to find the fittings and the new
    // length while their rows are folded away.
    if (folded) click(row_of(nv::editor::kGrpAttribute));
    g->GRD_CMD->click();  // Apply Data Values
    // Pairs of fitting key and segment by slot: ELBOW on segment 1, then TEE and the added REDUCER
    // on segment 2. The row left empty on segment 1 takes no slot.
    const std::vector<std::pair<std::string, std::string>> want = {{"1", "1"}, {"90", "2"}, {"2", "2"}};
    for (int k = 1; k <= 10; ++k) {
      const std::string s = std::to_string(k);
      // Slots 4 to 10 must read 0. Without that clearing, slot 5 would still hold the TEE that now
      // also stands in slot 2.
      EXPECT_EQ(stored("FITTING_" + s), k <= 3 ? want[size_t(k - 1)].first : "0") << folded << k;
      EXPECT_EQ(stored("FTG_SEG_" + s), k <= 3 ? want[size_t(k - 1)].second : "0") << folded << k;
    }
    EXPECT_EQ(stored("FTG_CNT_1"), "1") << folded;
    // The count runs on from segment to segment: segment 1 ends at 1, and segment 2 adds its two
    // fittings to reach 3. It lands in set 3 because that set belongs to segment 2.
    EXPECT_EQ(stored("FTG_CNT_3"), "3") << folded;
    EXPECT_EQ(stored("LENGTH_3"), "7.5") << folded;
    // The results are the sizing's, not the page's rounding of them.
    EXPECT_EQ(stored("P1_1"), "21.123456") << folded;
    EXPECT_EQ(stored("VEL_3"), "2.345678") << folded;
    EXPECT_EQ(stored("GOV_SET_P"), "19") << folded;
  }
}

// The demand is computed from the texts in the page's rows and put in the HOURLY_Q row as a
// negative number. With the status on, a count other than 1 brings up one question: yes multiplies
// by the count, no works with a single dwelling.
TEST_F(PanelPagesTest, HourlyDemandFromThePageRows) {
  attach({{"HOURLY_QUS", "CFH"}});
  struct Case {
    const char* status;
    const char* application;
    double count;
    std::vector<int32_t> answers;
    size_t asked;
    double want;
  };
  // The diversity itself is tested on its own; here the page's annual
  // figure, estate and total.
  int16_t method = 1;
  const float ten = 10, one = 1;
  // The same 17500 kWh that the loop types into row 404, converted by the unit factor, so that the
  // expected figures start from the same annual load as the page.
  const double annual = 17500 * nv::shell::Get_Unit_Factor("ENERGY", "kWh");
  // The function gives the load of one dwelling within a group of the given size, which is why the
  // case below multiplies it by 10. Answering no uses the figure for a group of one, not a tenth
  // of the group's total.
  const double per_dwelling_10 = Calc_UK_Diversity(12, annual, ten, method);
  const double per_dwelling_1 = Calc_UK_Diversity(12, annual, one, method);
  // Peak loads scale plainly: 150 with a count of 3 gives -450 on yes and -150 on no. A count of 0
  // is still asked about and gives 0 on yes. With the status off nothing is asked and the demand
  // is 0.
  const Case cases[] = {
      {"Off", "Peak", 3, {}, 0, 0},
      {"On", "Peak", 1, {}, 0, -150},
      {"On", "Peak", 3, {NV_ID_YES}, 1, -450},
      {"On", "Peak", 3, {NV_ID_NO}, 1, -150},
      {"On", "Peak", 0, {NV_ID_YES}, 1, 0},
      {"On", "Diversified", 10, {NV_ID_YES}, 1, -10 * per_dwelling_10},
      {"On", "Diversified", 10, {NV_ID_NO}, 1, -per_dwelling_1},
  };
  for (const Case& c : cases) {
    show(4, 1);
    nv::editor::Grd_Set_Row_Text(426, c.status);
    nv::editor::Grd_Set_Row_Text(421, nv::tables::format_number(c.count, "0"));
    nv::editor::Grd_Set_Row_Text(403, c.application);
    nv::editor::Grd_Set_Row_Text(434, nv::lists::Enum_Text_For_Code("LOAD_DIV_TYPE", 12));
    nv::editor::Grd_Set_Row_Text(404, std::string(c.application) == "Peak" ? "150" : "17500");
    nv::editor::Grd_Set_Row_Text(405, std::string(c.application) == "Peak" ? "CFH" : "kWh");
    // Set to 1 before each run so that the check for 0 at the end shows that the calculation
    // itself marked the results as out of date, even when the status is off.
    nv::shell::model_values().Design_Results_Current = 1;
    // Empties the list of messages, so that the count read after the calculation holds just the
    // questions of this case.
    messages();
    // The answers have to be in place before the calculation, which asks its question while it
    // runs.
    nv::platform::script_answers(c.answers);
    Calc_Service_Hourly_Load();
    EXPECT_EQ(messages().size(), c.asked) << c.status << c.count;
    // A figure rounded to one decimal can be off by up to 0.05; the tolerance leaves just a little
    // more than that.
    EXPECT_NEAR(nv::shell::Text_To_Num(value_of(code("HOURLY_Q"))), c.want, 0.051)
        << c.application << c.count;
    EXPECT_EQ(nv::shell::model_values().Design_Results_Current, 0);
  }
}

// The markers at 8 split the line of 20 into 8, 0 and 12. If the empty segment were dropped, the
// 12 would move up to segment 2 and land in set 3 instead of set 2.
TEST_F(PanelPagesTest, MeasuredLengthsPassAZeroLengthSegment) {
  // Two markers on one point: segment 2 is 0 long, segment 3 is 12.
  service_line({{500, 8, kVtxServiceAttr}, {500, 8, kVtxServiceAttr}});
  // The lengths start at 1, so a measured 0.0 can be told from a row that was never refreshed.
  attach({{"SEG_IDX_1", "1"},
          {"SEG_IDX_2", "3"},
          {"SEG_IDX_3", "2"},
          {"LENGTH_1", "1"},
          {"LENGTH_2", "1"},
          {"LENGTH_3", "1"}});
  // Changed before the page is shown, as the fixture set metres. In feet the expected lengths
  // equal the differences between the coordinates.
  nv::shell::model_values().Unit_Names[2] = "FT";
  show(4, 1);
  Refresh_Service_Seg_Lengths();
  EXPECT_EQ(value_of(code("LENGTH_1")), "8.0");
  EXPECT_EQ(value_of(code("LENGTH_3")), "0.0");  // segment 2
  EXPECT_EQ(value_of(code("LENGTH_2")), "12.0");
  // The refresh changes the rows in the grid alone; the record keeps its old length until the
  // values are applied.
  EXPECT_EQ(stored("LENGTH_2"), "1");  // nothing stored before the apply
}

// Pictures of the service page for a person to look at (run with
// NV_SHOT_DIR set, under a display; NV_SHOT_ROOT names a screenshot of the
// whole screen).
TEST_F(PanelPagesTest, ServicePagePictures) {
  // Without the folder in the environment the test is skipped, so ordinary runs need no display
  // and write no pictures.
  const char* dir = std::getenv("NV_SHOT_DIR");
  if (!dir) GTEST_SKIP();
  service_line({{500, 5, kVtxServiceAttr}, {500, 10, kVtxGovernor}, {500, 15, kVtxServiceAttr}});
  attach({{"ADDRESS", "14 Long Acre Gardens"},
          {"GOVERNOR", "Meter Regulator"},
          {"GOV_SET_P", "21"},
          {"SEG_IDX_1", "1"},
          {"SEG_IDX_2", "2"},
          {"SEG_IDX_3", "3"},
          {"SEG_IDX_4", "4"},
          {"SIZE_1", "63mm PE"},
          {"LENGTH_1", "5"},
          {"P1_1", "75"},
          {"P2_1", "74.2"},
          {"VEL_1", "3.1"},
          {"COMP_SEG_1", "1"},
          {"COMP_D1_1", "63mm PE"},
          {"COMP_L1_1", "2"},
          {"COMP_D1_2", "32mm PE"},
          {"COMP_DEL_1", "2"},
          {"FITTING_1", "90"},
          {"FTG_SEG_1", "2"},
          {"DP_MAX_1", "50"},
          {"P_MIN_1", "30"},
          {"DP_MAX_2", "2"}});
  // A panel wide enough for the captions with their units.
  nv::shell::settings_globals().Panel_Width = 45;
  g->Maximize_Window();
  // Sizing, layout and painting are handled through queued events, and handling one can queue
  // another. Several rounds let the window come to rest before it is scrolled or grabbed.
  const auto settle = [] {
    for (int i = 0; i < 8; ++i) QApplication::processEvents();
  };
  settle();
  show(4, 1);
  settle();
  // Scrolls to three rows above the segment's heading, so that the end of the general fields is in
  // the picture too.
  grid->setTopRow(row_captioned("Segment 1...") - 3);
  settle();
  g->grab().save(QString("%1/uk_service_page.png").arg(dir));
  grid->setTopRow(row_captioned("Calculated Values...") - 8);
  settle();
  g->grab().save(QString("%1/uk_service_page_calculated.png").arg(dir));
  // The picture of the whole screen comes from an outside program. Its result is not looked at, so
  // a machine without it does not fail the test.
  if (const char* root = std::getenv("NV_SHOT_ROOT"))
    std::system((std::string("import -window root ") + root).c_str());
}

// The main's page.
std::vector<KeyedField> uk_pipe_fields() {
  // The mains' counterpart of uk_cust_fields, with five field sets and no sizes, results or
  // fittings. ADDRESS is marked as not editable and shows read-only, while the segment fields
  // carry the same mark and are expected to be editable.
  std::vector<KeyedField> f{{"ALIAS", 10, "Alias"},
                            {"MATERIAL", 10, "Material"},
                            {"ADDRESS", 10, "Address", 1, "", 0},
                            {"BOM_OK", 10, "Bill Of Materials", 0}};
  for (int n = 1; n <= 5; ++n) {
    const std::string s = " - " + std::to_string(n);
    f.push_back({family_field("SEG_IDX", n), 4, "Segment" + s, 0});
    f.push_back({family_field("LENGTH", n), 7, "Pipe Length" + s, 1, "", 0});
    for (const char* fam : {"SURFACE", "OWNER", "ORIENT", "JOINT", "PACKAGE", "RESTATE"})
      f.push_back({family_field(fam, n), 10, std::string(fam) + s, 1, "", 0});
  }
  return f;
}

TEST_F(PanelPagesTest, TheMainPageShowsItsSegmentsInOrder) {
  nv::shell::model_values().Unit_Names[2] = "M";
  // Mains fields are looked up in table 1 and numbered from 2000, where the customer's use table 0
  // and 1000.
  const auto c2 = [](const char* name) { return 2000 + nv::data::Find_Att_Field(1, name); };
  const std::vector<KeyedField> defs = uk_pipe_fields();
  // Builds the record, links main 1 to it by the key P-1 and then shows the page. The order
  // counts: the page is built from the record that the main is linked to at that moment.
  const auto show_pipe = [&](const std::vector<std::pair<std::string, std::string>>& values) {
    std::vector<std::string> row(defs.size());
    for (const auto& [name, v] : values)
      for (size_t i = 0; i < defs.size(); ++i)
        if (defs[i].Name == name) row[i] = v;
    ASSERT_TRUE(nv::data::test::attach_keyed(1, 7, defs, {{"P-1", row}}));
    SetPdtVal(1, 43, "P-1", 0);
    SetPdtVal(1, 58, "", 1);
    show(3, 1);
  };
  // Returns the rows from the one with this code to the end of the grid, later groups included, or
  // nothing if the code is not found.
  const auto from_first_row = [&](int32_t code) {
    const std::vector<Row> all = rows();
    const int32_t r = row_of(code);
    return r < 0 ? std::vector<Row>{} : std::vector<Row>(all.begin() + r, all.end());
  };
  // No field set in use: segment 1 of set 1. Only the general names are
  // shown, in definition order, and not when hidden.
  show_pipe({{"ALIAS", "M1"},
             {"MATERIAL", "PE"},
             {"ADDRESS", "High St"},
             {"LENGTH_1", "12"},
             {"SURFACE_1", "Road"}});
  // MATERIAL has a value and is not hidden, yet it gets no row, as it is not among the general
  // names this page picks. The length appears as stored, 12 and not 12.0, unlike on the service
  // page.
  const std::vector<Row> want = {
      {"   Alias", "M1", c2("ALIAS"), E},
      {"   Address", "High St", c2("ADDRESS"), R},
      {"   Segment 1...", "   Segment 1...", -10015, E},
      {"      Pipe Length - 1, M", "12", c2("LENGTH_1"), E},
      {"      SURFACE - 1", "Road", c2("SURFACE_1"), E},
      {"      OWNER - 1", "", c2("OWNER_1"), E},
      {"      ORIENT - 1", "", c2("ORIENT_1"), E},
      {"      JOINT - 1", "", c2("JOINT_1"), E},
      {"      PACKAGE - 1", "", c2("PACKAGE_1"), E},
      {"      RESTATE - 1", "", c2("RESTATE_1"), E},
  };
  std::vector<Row> got = from_first_row(c2("ALIAS"));
  // Makes sure that there is a row beyond the expected ones. The range copied below and the look
  // at the following caption both depend on it.
  ASSERT_GT(got.size(), want.size());
  EXPECT_EQ(std::vector<Row>(got.begin(), got.begin() + long(want.size())), want);
  EXPECT_EQ(got[want.size()].caption, "[-] Calculated Values...");
  // Sets 1, 3 and 2 as segments 1, 2 and 3.
  show_pipe({{"SEG_IDX_1", "1"},
             {"SEG_IDX_2", "3"},
             {"SEG_IDX_3", "2"},
             {"LENGTH_3", "12.5"},
             {"SURFACE_3", "Verge"}});
  // Starts at the first heading, which is segment 1's. One heading, one length and six further
  // fields fill 0 to 7, so segment 2's heading stands at 8 and its length, from set 3, at 9.
  got = from_first_row(-10015);
  ASSERT_GE(got.size(), 10u);
  EXPECT_EQ(got[8], (Row{"   Segment 2...", "   Segment 2...", -10015, E}));
  EXPECT_EQ(got[9], (Row{"      Pipe Length - 2, M", "12.5", c2("LENGTH_3"), E}));
  EXPECT_EQ(got[10], (Row{"      SURFACE - 2", "Verge", c2("SURFACE_3"), E}));
}

// Pictures of the main's page under the same switch as the service page's; nothing is compared, so
// it fails just when the record cannot be attached.
TEST_F(PanelPagesTest, MainPagePicture) {
  const char* dir = std::getenv("NV_SHOT_DIR");
  if (!dir) GTEST_SKIP();
  const std::vector<KeyedField> defs = uk_pipe_fields();
  std::vector<std::string> row(defs.size());
  const std::vector<std::pair<std::string, std::string>> values = {
      {"ALIAS", "Mill Lane Main"},  {"ADDRESS", "Mill Lane"}, {"SEG_IDX_1", "1"},
      {"SEG_IDX_2", "2"},           {"LENGTH_1", "112.5"},    {"LENGTH_2", "40"},
      {"SURFACE_1", "Carriageway"}, {"SURFACE_2", "Verge"}};
  for (const auto& [name, v] : values)
    for (size_t i = 0; i < defs.size(); ++i)
      if (defs[i].Name == name) row[i] = v;
  ASSERT_TRUE(nv::data::test::attach_keyed(1, 7, defs, {{"P-1", row}}));
  SetPdtVal(1, 43, "P-1", 0);
  SetPdtVal(1, 58, "", 1);
  // Set before the window is maximized and the page shown, so that both take up the wider panel.
  nv::shell::settings_globals().Panel_Width = 45;
  g->Maximize_Window();
  const auto settle = [] {
    for (int i = 0; i < 8; ++i) QApplication::processEvents();
  };
  settle();
  show(3, 1);
  settle();
  // Three rows above the first general field, which leaves the end of the rows before it in view.
  grid->setTopRow(row_captioned("Alias") - 3);
  settle();
  g->grab().save(QString("%1/uk_main_page.png").arg(dir));
}

}  // namespace
}  // namespace nv::analysis::design::test
