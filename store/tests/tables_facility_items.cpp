// Facility settings of links, nodes and customers.
#include <string>

#include "store/tests/tables_fixtures.h"

using namespace tables_test;

namespace {

struct FacRow {
  const char* name;
  int32_t id;
  int display, solution, report, active, equation;
  const char* units;
};

// A facility file written by hand: version, count, eleven lines a row.
void load_facilities(const std::string& path, const std::vector<FacRow>& rows) {
  std::string s = "10.1\n" + std::to_string(rows.size()) + "\n";
  for (const FacRow& r : rows)
    s += std::string(r.name) + "\n" + std::to_string(r.id) + "\n" + std::to_string(r.display) + "\n" +
         std::to_string(r.solution) + "\n" + std::to_string(r.report) + "\n" + std::to_string(r.active) +
         "\n-1\n0\n0\n" + std::to_string(r.equation) + "\n" + r.units + "\n";
  write_text(path, s);
  ASSERT_GT(ReadFac(path.c_str()), 0);
}

class FacilityItemsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FreeModel();
    FreeFac();
  }
  void TearDown() override {
    FreeModel();
    FreeFac();
  }
  // nodes 1..n; links as (from, to, facility).
  void network(int nodes, const std::vector<std::array<int, 3>>& links) {
    ASSERT_EQ(ReallocNdt(nodes), 1);
    ASSERT_EQ(ReallocNXY(nodes), 1);
    for (int i = 0; i < nodes; ++i) GetNextNdtCnt();
    int n = static_cast<int>(links.size());
    ASSERT_EQ(ReallocPdt(n), 1);
    ASSERT_EQ(ReallocPXY(n), 1);
    for (int i = 0; i < n; ++i) GetNextPdtCnt();
    Pdt* p = GetPdtAddress();
    for (int i = 0; i < n; ++i) {
      p[i + 1].FromNode = links[i][0];
      p[i + 1].ToNode = links[i][1];
      p[i + 1].FacilityType = static_cast<int16_t>(links[i][2]);
      p[i + 1].Equation = 1;
    }
    Ndt* d = GetNdtAddress();
    for (int i = 1; i <= nodes; ++i) {
      d[i].PressureUnitsFactor = 1;
      std::strcpy(d[i].PressureUnits, "Psi");
    }
  }
  static int16_t solution_of_link(int32_t link) { return GetPXYAddress()[link].Solution; }
  static double node_solution(int32_t node) {
    char t[64] = "";
    return GetNdtVal(node, t, 384);
  }
  ScratchDir dir;
};

TEST_F(FacilityItemsTest, LinkTakesItsFacility) {
  load_facilities(dir.path("m.fac"),
                  {{"Main", 5, 1, 0, 1, 0, 7, "Default"}, {"Own eq", 6, 0, 1, 0, 1, -1, "KPa"}});
  network(3, {{1, 2, 5}, {2, 3, 6}, {1, 3, 77}});
  Pdt* p = GetPdtAddress();
  p[1].Equation = -1;
  p[2].Equation = -1;
  p[3].Equation = -3;
  for (int k = 1; k <= 3; ++k) ApplyLinkFacility(4, k);
  EXPECT_EQ(GetFacDisplayPipe(1), 1);
  EXPECT_EQ(solution_of_link(1), 0);
  EXPECT_EQ(GetFacReportPipe(1), 1);
  EXPECT_EQ(GetFacActivePipe(1), 0);
  EXPECT_EQ(p[1].Equation, -7);  // the facility's equation, kept negative
  EXPECT_EQ(p[2].Equation, -4);  // the facility defers to the default
  EXPECT_EQ(GetFacDisplayPipe(2), 0);
  // Not in the table: facility 0, every flag on, the default equation.
  EXPECT_EQ(p[3].FacilityType, 0);
  EXPECT_EQ(p[3].Equation, 4);
  EXPECT_EQ(GetFacDisplayPipe(3), 1);
  EXPECT_EQ(GetFacActivePipe(3), 1);
  EXPECT_EQ(GetFacReportPipe(3), 1);
  EXPECT_EQ(solution_of_link(3), 1);
  // A positive equation is the link's own.
  p[1].Equation = 2;
  ApplyLinkFacility(4, 1);
  EXPECT_EQ(p[1].Equation, 2);
}

TEST_F(FacilityItemsTest, EndNodesCollectTheFlagsOfTheirLinks) {
  load_facilities(dir.path("m.fac"),
                  {{"Off", 5, 0, 0, 0, 0, -1, "Default"}, {"On", 6, 1, 1, 1, 1, -1, "KPa"}});
  network(3, {{1, 2, 5}, {2, 3, 6}});
  Ndt* d = GetNdtAddress();
  d[1].PressureUnitsFactor = -1;
  d[3].PressureUnitsFactor = -1;
  for (int k = 1; k <= 2; ++k) {
    ApplyLinkFacility(1, k);
    Pdt* p = GetPdtAddress();
    ApplyLinkFacilityToNodes(p[k].FromNode, p[k].ToNode, k, "Inches-WC");
  }
  EXPECT_EQ(GetFacActiveNode(1), 0);
  EXPECT_EQ(GetFacActiveNode(2), 1);  // one link on is enough
  EXPECT_EQ(GetFacDisplayNode(2), 1);
  EXPECT_EQ(GetFacReportNode(3), 1);
  // Pressure units from the facility: "Default" gives the caller's units.
  EXPECT_STREQ(d[1].PressureUnits, "Inches-WC");
  EXPECT_STREQ(d[3].PressureUnits, "KPa");
  EXPECT_STREQ(d[2].PressureUnits, "Psi");  // a positive factor keeps its own
}

TEST_F(FacilityItemsTest, RecomputingUsesTheFirstSixLinksOfANode) {
  load_facilities(dir.path("m.fac"),
                  {{"Inactive", 5, 1, 1, 1, 0, -1, "Default"}, {"Active", 6, 1, 1, 1, 1, -1, "Default"}});
  // Node 1 meets seven links; only the seventh is active.
  network(8, {{1, 2, 5}, {1, 3, 5}, {4, 1, 5}, {1, 5, 5}, {1, 6, 5}, {7, 1, 5}, {1, 8, 6}});
  ResetPipeFacSettings(1, 7, 1, "Psi", 1);
  EXPECT_EQ(GetFacActiveNode(1), 0);
  EXPECT_EQ(GetFacActiveNode(8), 1);
  EXPECT_EQ(GetFacActiveNode(2), 0);
  // A deleted link no longer counts.
  DelPipe(1);
  ResetPipeFacSettings(1, 7, 1, "Psi", 1);
  EXPECT_EQ(GetFacActiveNode(1), 1);
  EXPECT_EQ(GetFacActiveNode(2), 0);  // no live link: every flag off
  EXPECT_EQ(GetFacDisplayNode(2), 0);
}

// A link ending twice at a node is two of its six; nodes only the links
// outside the range reach keep their flags.
TEST_F(FacilityItemsTest, RecomputingARangeCountsBothEndsOfALoop) {
  load_facilities(dir.path("m.fac"),
                  {{"Inactive", 5, 1, 1, 1, 0, -1, "Default"}, {"Active", 6, 1, 1, 1, 1, -1, "Default"}});
  // Node 1: a loop (two ends), four inactive links, then an active one.
  network(8, {{1, 1, 5}, {1, 2, 5}, {3, 1, 5}, {1, 4, 5}, {1, 5, 5}, {1, 6, 6}, {7, 8, 6}});
  ResetPipeFacSettings(1, 7, 1, "Psi", 1);
  EXPECT_EQ(GetFacActiveNode(1), 0);
  EXPECT_EQ(GetFacActiveNode(6), 1);
  EXPECT_EQ(GetFacActiveNode(8), 1);
  // Link 7 turned inactive, but left out of the range: node 8 keeps its flag.
  GetPdtAddress()[7].FacilityType = 5;
  ResetPipeFacSettings(1, 6, 1, "Psi", 1);
  EXPECT_EQ(GetFacActiveNode(8), 1);
  ResetPipeFacSettings(6, 7, 1, "Psi", 1);
  EXPECT_EQ(GetFacActiveNode(8), 0);
  EXPECT_EQ(GetFacActiveNode(6), 1);
}

TEST_F(FacilityItemsTest, ResetWithoutRecomputeCopiesTheLinkFlags) {
  load_facilities(dir.path("m.fac"), {{"Hidden", 5, 0, 1, 0, 1, -1, "KPa"}});
  network(2, {{1, 2, 5}});
  GetNdtAddress()[1].PressureUnitsFactor = -1;
  EXPECT_EQ(ResetPipeFacSettings(1, 1, 1, "Psi", 0), 0);
  EXPECT_EQ(GetFacDisplayNode(1), 0);
  EXPECT_EQ(GetFacReportNode(2), 0);
  EXPECT_EQ(GetFacActiveNode(2), 1);
  EXPECT_STREQ(GetNdtAddress()[1].PressureUnits, "Psi");    // units untouched
  EXPECT_EQ(ResetPipeFacSettings(2, 1, 1, "Psi", 0), 0);    // empty range
  EXPECT_EQ(ResetPipeFacSettings(-5, 99, 1, "Psi", 1), 0);  // clipped to the links
}

TEST_F(FacilityItemsTest, FlagsByFacilityAndBetweenItems) {
  load_facilities(dir.path("m.fac"),
                  {{"A", 5, 1, 1, 1, 1, -1, "Default"}, {"B", 6, 0, 1, 1, 0, -1, "Default"}});
  network(3, {{1, 2, 5}, {2, 3, 5}, {1, 3, 6}});
  ResetPipeFacSettings(1, 3, 1, "Psi", 1);
  SetPipeFacSettings(5, 3, 0);
  EXPECT_EQ(GetFacActivePipe(1), 0);
  EXPECT_EQ(GetFacActivePipe(2), 0);
  SetPipeFacSettings(6, 0, 1);
  EXPECT_EQ(GetFacDisplayPipe(3), 1);
  SetPipeFacSettings(5, 1, 0);
  EXPECT_EQ(GetFacReportPipe(1), 0);
  SetPipeFacSettings(5, 2, 0);
  EXPECT_EQ(solution_of_link(2), 0);
  CopyFacPipe(3, 1);
  EXPECT_EQ(GetFacReportPipe(1), 1);
  SetFacNodePipe(2, 1);
  EXPECT_EQ(GetFacReportNode(1), 0);
  EXPECT_EQ(node_solution(1), 0);
  int32_t display = GetFacDisplayNode(1);
  SetFacNodeDflt(1);
  EXPECT_EQ(GetFacReportNode(1), 1);
  EXPECT_EQ(GetFacActiveNode(1), 1);
  EXPECT_EQ(node_solution(1), 1);
  EXPECT_EQ(GetFacDisplayNode(1), display);
  EXPECT_EQ(GetFacFlagById(6, 3), 0);
  EXPECT_EQ(GetFacFlagById(6, 6), 0);
  EXPECT_EQ(GetFacFlagById(6, 4), 1);
  EXPECT_EQ(GetFacFlagById(99, 3), 1);
}

TEST_F(FacilityItemsTest, CustomersFollowTheirSupplyMain) {
  load_facilities(dir.path("m.fac"), {{"Off", 5, 0, 0, 0, 0, -1, "Default"}});
  network(2, {{1, 2, 5}});
  ApplyLinkFacility(1, 1);
  ASSERT_EQ(ReallocCdt(2), 1);
  GetNextCdtCnt();
  GetNextCdtCnt();
  GetCdtAddress()[1].PipeRecord = 1;
  GetCdtAddress()[2].PipeRecord = 0;
  EXPECT_EQ(GetFacActiveCust(1), 0);
  EXPECT_EQ(GetFacReportCust(1), 0);
  EXPECT_EQ(GetFacDisplayCust(1), 0);
  EXPECT_EQ(GetFacActiveCust(2), 1);
  EXPECT_EQ(GetFacReportCust(2), 1);
  EXPECT_EQ(GetFacDisplayCust(2), 1);
}

TEST_F(FacilityItemsTest, SmallHelpers) {
  char f[21];
  std::memset(f, ' ', 20);
  f[20] = 'Z';  // beyond the field: never touched
  EXPECT_EQ(TrimRight20(f), 0);
  EXPECT_STREQ(f, "");
  EXPECT_EQ(f[20], 'Z');
  std::memcpy(f, "CODE 1    \t      \r ", 20);
  TrimRight20(f);
  EXPECT_STREQ(f, "CODE 1");
  EXPECT_EQ(cnull(), 0);
  // Indexes outside the arrays read as the defaults and change nothing.
  EXPECT_EQ(GetFacActivePipe(99), 1);
  EXPECT_EQ(GetFacReportNode(-1), 1);
  EXPECT_EQ(ApplyLinkFacility(1, 99), 0);
  EXPECT_EQ(ApplyLinkFacilityToNodes(1, 2, 99, "Psi"), 0);
  EXPECT_EQ(SetFacNodePipe(99, 99), 0);
}

}  // namespace
