// The UK mains reports: a hand-made model whose assumptions and results
// files equal, line by line, the text written here (pressures falling
// linearly along the segments, velocities scaled by the absolute pressure).
#include <filesystem>
#include <fstream>
#include <sstream>

#include "analysis/design/tests/design_test_support.h"
#include "analysis/design/ViewUKReport.h"
#include "analysis/design/uk_reports.h"
#include "model/header_file.h"

namespace nv::analysis::design::test {
namespace {

// The columns of the pipe design table: four for the pipe as a whole and six for each of five
// segment slots, 34 in all. The names built here must match the keys that segment() writes,
// SEG_IDX_1 to ORIENT_5, because pipe_row() builds each record against this list.
std::vector<nv::data::test::AttColumn> pipe_columns() {
  std::vector<nv::data::test::AttColumn> c{
      {"LINK_ID", 10, 20}, {"BOM_OK", 4}, {"CON_TYPE", 10, 10}, {"CON_SIZE", 10, 10}};
  for (int n = 1; n <= 5; ++n) {
    c.push_back({family_field("SEG_IDX", n), 4});
    c.push_back({family_field("LENGTH", n), 7});
    for (const char* f : {"SURFACE", "OWNER", "JOINT", "ORIENT"}) c.push_back({family_field(f, n), 10, 10});
  }
  return c;
}

std::vector<std::string> pipe_row(const std::string& link,
                                  const std::vector<std::pair<std::string, std::string>>& v) {
  return cust_row(link, v, pipe_columns());
}

// Appends one segment to a record under construction. The number n serves both as the slot suffix
// and as the stored SEG_IDX, so segments lie in slot order here; n must stay within 1 to 5, the
// slots pipe_columns() declares.
void segment(std::vector<std::pair<std::string, std::string>>& v, int n, const std::string& length) {
  const std::string s = std::to_string(n);
  v.insert(v.end(), {{"SEG_IDX_" + s, s},
                     {"LENGTH_" + s, length},
                     {"SURFACE_" + s, "Verge"},
                     {"OWNER_" + s, "Public"},
                     {"JOINT_" + s, "Fusion"},
                     {"ORIENT_" + s, "H"}});
}

// Reads in binary so that the CRLF line ends reach the search unchanged. Text after the last CRLF
// is dropped, so a report whose last line is unterminated compares one line short; a missing file
// gives an empty list.
std::vector<std::string> lines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  std::vector<std::string> out;
  const std::string all = s.str();
  for (size_t at = 0, end; at < all.size() && (end = all.find("\r\n", at)) != std::string::npos; at = end + 2)
    out.push_back(all.substr(at, end - at));
  return out;
}

class MainsReportTest : public DesignTest {
 public:
  std::string model = nv::data::test::att_fixture_folder() + "mains_model";
  void SetUp() override {
    DesignTest::SetUp();
    auto& v = nv::shell::model_values();
    v.Unit_Names[2] = "FT";
    // The expected text depends on these settings: lengths and flows print with one decimal,
    // pressures with three and velocities with two.
    v.Decimals_Table[2] = 1, v.Decimals_Table[4] = 1, v.Decimals_Table[5] = 3, v.Decimals_Table[7] = 3;
    v.Decimals_Table[11] = 2;
    auto& h = nv::model::header_globals();
    h.Velocity_Unit_Name = "FT/SEC", h.Pressure_Unit_Name = "PSIG";
    nv::editor::test::make_model({{0, 0}, {100, 0}, {200, 0}}, {{1, 2}, {2, 3}, {1, 3}});
    // Node pressures for nodes 1 to 3. Node 3 lies above node 2, which makes the to-node the inlet
    // of P2.
    const double pressures[] = {0.5, 0.4, 0.45};
    for (int32_t n = 1; n <= 3; ++n) {
      SetNdtVal(n, 302, "", pressures[n - 1]), SetNdtVal(n, 362, "", 1), SetNdtVal(n, 316, "", 14.73);
      SetNdtVal(n, 304, "PSIG", 0);
    }
    const char* links[] = {"P1", "P2", "P3"};
    for (int32_t p = 1; p <= 3; ++p) {
      SetPdtVal(p, 43, links[p - 1], 0), SetPdtVal(p, 7, "4 PE", 0), SetPdtVal(p, 10, "FT", 0);
      SetPdtVal(p, 13, "CFH", 0), SetPdtVal(p, 9, "", 100), SetPdtVal(p, 12, "", 100),
          SetPdtVal(p, 33, "", 10);
      SetPdtVal(p, 22, "", 2);
    }
    // P2 runs from node 2 (0.4) to node 3 (0.45), bent at a marker.
    char t[8] = {};
    // The marker stands halfway along P2, at x = 150, while the record gives its segments 60 and
    // 40 ft. The expected rows carry 60 and 40, so the lengths come from the record and not from
    // the drawing.
    const int32_t first = add_vertices(GetPdtVal(2, t, 1), {{150, 0, kVtxPipeAttr}});
    SetPdtVal(2, 28, "", 4);
    UpdatePXY(2, first, first, 0);
    // The three records cover the row shapes: P1 is a plain one-segment main, P2 has a connection
    // and two segments, and P3 has BOM_OK 0, which keeps it out of both reports although its
    // segment is complete.
    std::vector<std::pair<std::string, std::string>> p1{{"BOM_OK", "1"}},
        p2{{"BOM_OK", "1"}, {"CON_TYPE", "Tee"}, {"CON_SIZE", "Large"}}, p3{{"BOM_OK", "0"}};
    segment(p1, 1, "100");
    segment(p2, 1, "60");
    segment(p2, 2, "40");
    segment(p3, 1, "100");
    ASSERT_TRUE(nv::data::test::attach_att_table(nv::data::kAttPipe, pipe_columns(),
                                                 {pipe_row("P1", p1), pipe_row("P2", p2), pipe_row("P3", p3)},
                                                 nv::data::kAttLinkedUK));
  }
};

TEST_F(MainsReportTest, SpecificationAndResults) {
  ASSERT_EQ(Write_UK_Mains_Report(model, 0), 0);
  // P1's only segment shares the Main row. P2 opens with its connection, so the node numbers stand
  // on the Conx row, followed by the source size, the whole main of 100.0 and one row for each
  // segment; surface, owner and joint then appear on the segment rows only.
  EXPECT_EQ(
      lines(model + ".mas.csv"),
      (std::vector<std::string>{
          "From Node,To Node,Facility Type,Pipe/Conx/Gov Specification,Length,Length Unit,Pressure Tier,"
          "Surface Category,Public or Private,Jointing Method",
          "1,2,Main,4 PE,\"100.0\",FT,,Verge,Public,Fusion",
          "2,3,Conx,Tee,,,,,,",
          ",,Source,Large,,,,,,",
          ",,Main,4 PE,\"100.0\",FT,,,,",
          ",Segment 1,,4 PE,\"60.0\",FT,,Verge,Public,Fusion",
          ",Segment 2,,4 PE,\"40.0\",FT,,Verge,Public,Fusion",
      }));
  ASSERT_EQ(Write_UK_Mains_Report(model, 1), 0);
  // P1 falls 0.1 over its one segment; P2's flow runs from its to-node
  // (0.45) and falls 0.03 and 0.02 over 60 and 40 ft. The velocity of a
  // segment is the pipe's 10 ft/s times 15.13 psia over its own outlet's.
  const double a2 = 0.4 + 14.73, at_60 = 0.45 + 14.73 - 0.03;
  char v60[16];
  // With these numbers 10 * 15.13 / 15.15 gives 9.99 for the first segment. The second ends at the
  // pipe's own outlet pressure, so it keeps 10.00.
  std::snprintf(v60, sizeof v60, "%.2f", 10 * a2 / at_60);
  EXPECT_EQ(
      lines(model + ".mar.csv"),
      (std::vector<std::string>{
          "From Node,To Node,Facility Type,Main/Gov Specification,Length,Length Unit,Flow Rate,Flow Units,"
          "Velocity,Velocity Units,Inlet Pressure,Outlet Pressure,Pressure Drop,Pressure Units,Customer "
          "Count,"
          "Orientation",
          "1,2,Main,4 PE,\"100.0\",FT,\"100.0\",CFH,\"10.00\",FT/SEC,\"0.500\",\"0.400\",\"0.100\",PSIG,2,H",
          "2,3,Conx,Tee,,,,,,,,,,,,",
          ",,Source,Large,,,,,,,,,,,,",
          ",,Main,4 PE,\"100.0\",FT,\"100.0\",CFH,\"10.00\",FT/SEC,\"0.450\",\"0.400\",\"0.050\",PSIG,2,",
          ",Segment 1,,4 PE,\"60.0\",FT,\"100.0\",CFH,\"" + std::string(v60) +
              "\",FT/SEC,\"0.450\",\"0.420\",\"0.030\",PSIG,2,H",
          ",Segment 2,,4 "
          "PE,\"40.0\",FT,\"100.0\",CFH,\"10.00\",FT/SEC,\"0.420\",\"0.400\",\"0.020\",PSIG,2,H",
      }));
}

TEST_F(MainsReportTest, AllFourOnlyWithLinkedUkTables) {
  nv::shell::settings_globals().Current_Model = model;
  // Files left by an earlier run would satisfy the existence checks below, so they go first.
  for (const char* ext : {".mas.csv", ".mar.csv", ".cas.csv", ".car.csv"})
    std::filesystem::remove(model + ext);
  // SetUp attached the pipe table alone, and that is not enough: neither a window nor the
  // specification file may appear.
  Make_UK_Reports();  // no customer table
  EXPECT_EQ(uk_report_window(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(model + ".mas.csv"));
  ASSERT_TRUE(attach_customers({cust_row("A", {{"SEG_IDX_1", "1"}})}));
  Make_UK_Reports();
  for (const char* ext : {".mas.csv", ".mar.csv", ".cas.csv", ".car.csv"})
    EXPECT_TRUE(std::filesystem::exists(model + ext)) << ext;
  // The window shows them; a second run refreshes it.
  ViewUKReport* w = uk_report_window();
  ASSERT_NE(w, nullptr);
  // Row 0 holds the headings, so row 1 starts with the first data row's from-node.
  EXPECT_EQ(w->GRD_[0]->TextMatrix(1, 0), "1");
  Make_UK_Reports();
  EXPECT_EQ(uk_report_window(), w);
  // Deleting the window must also clear the pointer behind uk_report_window(), or the next run
  // would refresh a dead window.
  delete w;
  EXPECT_EQ(uk_report_window(), nullptr);
}

}  // namespace
}  // namespace nv::analysis::design::test
