// UK service sizing of one customer: conditions from its main, segments
// and limits from its record, sizes from the pipe table's groups, the
// outcome message and the results written back.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "analysis/design/tests/design_pipe_table.h"
#include "analysis/design/tests/design_test_support.h"
#include "analysis/design/uk_fittings.h"
#include "analysis/design/uk_service_sizing.h"
#include "base/model_io.h"
#include "model/header_file.h"

namespace nv::analysis::design::test {
namespace {

// Gives the outlet gauge pressure from the Weymouth law, as the independent answer for the sizing
// results. The law works on squared absolute pressures, so pa is added first and taken off last.
// For 0.5 psig, 50 ft, 200 cfh and 1 in the squared drop is 0.291, and the outlet is 0.4904 psig.
// A drop larger than the squared inlet pressure gives NaN, which fails a comparison.
double weymouth_p2(double p1, double feet, double cfh, double d, double pa = 14.73) {
  // The diameter enters the squared drop to the power 16/3, so halving it multiplies the drop by
  // about 40.
  const double K = 433.5 * 519.67 / 14.73 * std::pow(d, 8.0 / 3.0);
  const double drop = std::pow(cfh * 24 / K, 2) * 0.6 * 519.67 * feet / 5280;
  return std::sqrt((p1 + pa) * (p1 + pa) - drop) - pa;
}

class UkServiceTest : public DesignTest {
 public:
  // About 17.3, solved so that the first atmosphere formula reads 14.73 psia, the default pa of
  // the hand calculation. Another elevation would shift every expected pressure.
  static constexpr float kElevation = float((14.55 * 56267 - 14.73 * 55545) / (14.55 + 14.73));
  std::string table = nv::data::test::att_fixture_folder() + "service_sizing.ppf";
  void SetUp() override {
    DesignTest::SetUp();
    auto& v = nv::shell::model_values();
    v.Unit_Names[0] = "IN", v.Unit_Names[2] = "FT", v.Unit_Names[6] = "PSIG";
    v.Base_Pressure_Psi = 14.73f, v.Base_Temperature_R = 519.67f;
    // This is a global setting, which is why TearDown resets the header globals.
    nv::model::header_globals().Patm_Method = 1;
    nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}}, 2);
    SetBaseCond(14.73f, 519.67f, "PSIA", "F", "LB/FT-SEC", "");
    // Both ends of the main get the same conditions, so it makes no difference which end feeds a
    // service until a test changes one node.
    for (int32_t n = 1; n <= 2; ++n) {
      SetNdtVal(n, 302, "", 0.5), SetNdtVal(n, 362, "", 1), SetNdtVal(n, 314, "", 60);
      SetNdtVal(n, 345, "", kElevation);
      SetNdtVal(n, 318, "", 0.6), SetNdtVal(n, 317, "", 0.0000069);
    }
    SetPdtVal(1, 5, "", 4);  // Weymouth
    // After the name and diameter come the use and the size group. Use 1 is for mains only, so a
    // service choosing from group 7 has SMALL, ONE and TWO; OTHER is in group 8.
    write_sizing_table(table, {{"SMALL", 0.5f, 2, 7}, {"MAINS", 0.8f, 1, 7}, {"ONE", 1.0f, 3, 7}, {"TWO", 2.0f, 2, 7},
                        {"OTHER", 1.5f, 2, 8}});
    ASSERT_GT(ReadPLut(table.c_str()), 0);
  }
  void TearDown() override {
    // The table read in SetUp is shared state, so it is released before the base class is torn
    // down.
    FreePLut();
    nv::model::reset_header_globals();
    DesignTest::TearDown();
  }
  // Returns the recorded message texts and empties the list, so a check sees only what came since
  // the last call. Tests call it without using the result to discard earlier messages.
  std::vector<std::string> boxes() {
    std::vector<std::string> out;
    for (const auto& m : nv::platform::recorded_messages()) out.push_back(m.text);
    nv::platform::recorded_messages().clear();
    return out;
  }
};

TEST_F(UkServiceTest, ConditionsAreThoseOfTheModel) {
  char t[64] = {};
  EXPECT_NEAR(GetNdtVal(1, t, 364), 0.5, 1e-6);
  // The 60 F set on the node comes back in degrees Rankine: 60 + 459.67. The hand formula uses the
  // same figure.
  EXPECT_NEAR(GetNdtVal(1, t, 366), 519.67, 0.01) << "the fixture's gas temperature";
}

TEST_F(UkServiceTest, SingleServiceTakesTheSmallestSizeThatMeetsTheDrop) {
  service(1, 0, 50, 0, 0, 1, {}, "A");
  // The load is entered as -200, yet the results below match 200 cfh: only its size counts. A
  // group number in SIZE_GP_1 asks for a search, where -1 would fix the size.
  ASSERT_TRUE(attach_customers({cust_row("A", {{"SEG_IDX_1", "1"}, {"LENGTH_1", "50"}, {"SIZE_GP_1", "7"},
                                               {"ALLOW_CALC", "1"}, {"DP_MAX_1", "0.01"}, {"HOURLY_Q", "-200"},
                                               {"HOURLY_QUS", "CFH"}})}));
  boxes();
  // The second argument turns the outcome message on; with 0 the outcome shows only in the
  // returned code and the record.
  EXPECT_EQ(Size_UK_Service(1, 1), 0);
  EXPECT_EQ(boxes(), std::vector<std::string>{"Non-Composite Service Calculated..."});
  // 0.5 in loses far more than 0.01 psi; 1 in (the services' next, the
  // mains-only row left out) loses 0.0096.
  EXPECT_EQ(field("A", "SIZE_1"), "ONE");
  EXPECT_NEAR(nv::shell::Text_To_Num(field("A", "P2_1")), weymouth_p2(0.5, 50, 200, 1), 2e-5);
  EXPECT_NEAR(nv::shell::Text_To_Num(field("A", "P1_1")), 0.5, 1e-6);
  EXPECT_NEAR(nv::shell::Text_To_Num(field("A", "VEL_1")), 9.858, 2e-3);
  EXPECT_EQ(field("A", "COMP_SEG_1"), "0");
  // Writing the results changes the model's data, so it must no longer count as saved.
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);
}

TEST_F(UkServiceTest, TheLowerEndAndTheCustomersOwnLoad) {
  service(1, 0, 50, 0, 0, 1, {}, "A");
  SetNdtVal(2, 302, "", 0.4);  // the to-node is lower
  SetCdtVal(1, 426, "", 1), SetCdtVal(1, 403, "", 2), SetCdtVal(1, 421, "", 1);
  SetCdtVal(1, 404, "", 150), SetCdtVal(1, 444, "", 1);
  char t[8] = {};
  // HOURLY_Q is 0 in the record, so the sizing has to fall back on the load the model holds for
  // the customer. Reading it here keeps the expected pressure tied to that load.
  const double own = std::fabs(GetCdtVal(1, t, 445));
  // With no load the outlet would equal the inlet, and the pressure check would prove nothing
  // about the load.
  ASSERT_GT(own, 0);
  // Group -1 fixes the size, and SIZE_1 is then a plain diameter of 1 in, not the name of a table
  // row.
  ASSERT_TRUE(attach_customers({cust_row("A", {{"SEG_IDX_1", "1"}, {"LENGTH_1", "50"}, {"SIZE_GP_1", "-1"},
                                               {"SIZE_1", "1"}, {"ALLOW_CALC", "1"}, {"DP_MAX_1", "0.3"},
                                               {"HOURLY_Q", "0"}})}));
  boxes();
  // Every size fixed: calculated only, the size left as it was.
  EXPECT_EQ(Size_UK_Service(1, 1), 100);
  EXPECT_EQ(boxes(), std::vector<std::string>{"Pressure & Velocity Calculated - No Sizing Performed..."});
  // The service taps the main at node 1, which is at 0.5, and still starts from the 0.4 of the far
  // node: the lower end counts, not the nearer one.
  EXPECT_NEAR(nv::shell::Text_To_Num(field("A", "P1")), 0.4, 1e-6);
  EXPECT_NEAR(nv::shell::Text_To_Num(field("A", "P2_1")), weymouth_p2(0.4, 50, own, 1), 2e-5);
  EXPECT_EQ(field("A", "SIZE_1"), "1");
}

TEST_F(UkServiceTest, GovernorRunsAfterTheSetPressure) {
  // The governor halfway cuts the service into two segments, which are sized as two separate runs.
  service(1, 0, 100, 0, 0, 1, {{0, 50, kVtxGovernor}}, "A");
  ASSERT_TRUE(attach_customers({cust_row("A", {{"SEG_IDX_1", "1"}, {"LENGTH_1", "50"}, {"SIZE_GP_1", "7"},
                                               {"SEG_IDX_2", "2"}, {"LENGTH_2", "50"}, {"SIZE_GP_2", "7"},
                                               {"ALLOW_CALC", "1"}, {"DP_MAX_1", "0.01"}, {"DP_MAX_2", "0.2"},
                                               {"GOV_SET_P", "0.3"}, {"HOURLY_Q", "200"}, {"HOURLY_QUS", "CFH"},
                                               {"CONNECT", "1"}, {"TERM", "10"}})}));
  // The first run carries the connection, the second the termination and
  // starts from the set pressure.
  EXPECT_EQ(Size_UK_Service(1, 0), 0);
  EXPECT_NEAR(nv::shell::Text_To_Num(field("A", "P1_2")), 0.3, 1e-6);
  const std::string first = field("A", "SIZE_1");
  // The expected pressure follows whichever size was chosen. A size other than ONE is worked as 2
  // in, so a wrong pick such as SMALL fails the pressure check.
  const double d1 = first == "ONE" ? 1.0 : 2.0;
  EXPECT_NEAR(nv::shell::Text_To_Num(field("A", "P2_1")),
              weymouth_p2(0.5, 50 + UK_Fitting_EqL(1, float(d1)), 200, d1), 2e-5);
  // 0.5 in cannot hold 0.1 psi after the governor; 1 in does.
  EXPECT_EQ(field("A", "SIZE_2"), "ONE");
  EXPECT_NEAR(nv::shell::Text_To_Num(field("A", "P2_2")),
              weymouth_p2(0.3, 50 + UK_Fitting_EqL(10, 1.0f), 200, 1.0), 2e-5);
  // No set pressure: -7, its message, and nothing calculated.
  ASSERT_TRUE(nv::data::Find_Att_Record(nv::data::kAttCust, "A", 1));
  // The update goes to the record found just before, so the two calls belong together.
  nv::data::Update_Att_Value(nv::data::kAttCust, "", "GOV_SET_P", 0, "0");
  boxes();
  EXPECT_EQ(Size_UK_Service(1, 1), -7);
  EXPECT_EQ(boxes(), std::vector<std::string>{"Calculation Terminated - Governor Present - Set Pressure Not Entered..."});
  // The successful run above left pressures and velocities in the record. The refusal overwrites
  // them with 0, so old results cannot pass for new ones.
  EXPECT_EQ(field("A", "P2_1"), "0");
  EXPECT_EQ(field("A", "VEL_2"), "0");
}

TEST_F(UkServiceTest, CompositeWritesItsFieldsAndMark) {
  std::vector<int32_t> legs;
  // Keeps only the second argument of each call, which is 1 once a composite has been made and 0
  // after a trunk and branch.
  design_state().Set_CXY_Change = [&](int32_t, int32_t a, float, int32_t, float) { legs.push_back(a); };
  service(1, 0, 300, 0, 0, 1, {}, "A");
  // Rewriting the file alone changes nothing in memory; the table has to be freed and read again.
  // The new rows put 0.75 in directly below 1 in, and those two sizes share the run.
  write_sizing_table(table, {{"HALF", 0.5f, 2, 7}, {"THREE", 0.75f, 2, 7}, {"ONE", 1.0f, 2, 7}, {"BIG", 1.25f, 2, 7}});
  FreePLut();
  ASSERT_GT(ReadPLut(table.c_str()), 0);
  // ALLOW_CALC 2 permits a composite; the other tests use 1, which gives one size per segment.
  ASSERT_TRUE(attach_customers({cust_row("A", {{"SEG_IDX_1", "1"}, {"LENGTH_1", "300"}, {"SIZE_GP_1", "7"},
                                               {"ALLOW_CALC", "2"}, {"DP_MAX_1", "0.4"}, {"HOURLY_Q", "300"},
                                               {"HOURLY_QUS", "CFH"}, {"TERM", "10"}})}));
  for (int32_t& n : std::vector<int32_t>{1, 2}) SetNdtVal(n, 302, "", 1);
  // Building the service and its record may already have reported changes, and only those of the
  // sizing are wanted.
  legs.clear();
  boxes();
  EXPECT_EQ(Size_UK_Service(1, 1), 0);
  EXPECT_EQ(boxes(), std::vector<std::string>{"Composite Service Calculated..."});
  EXPECT_EQ(field("A", "COMP_SEG_1"), "1");
  // The larger size comes first, on the main's side, and the smaller one ends at the customer.
  EXPECT_EQ(field("A", "COMP_D1_1"), "ONE");
  EXPECT_EQ(field("A", "COMP_D1_2"), "THREE");
  const double smaller = nv::shell::Text_To_Num(field("A", "COMP_L1_2"));
  EXPECT_NEAR(smaller, 164.75, 0.5);
  // The two parts make up the whole service: about 135.25 ft of 1 in and 164.75 ft of 0.75 in give
  // 300 ft.
  EXPECT_NEAR(nv::shell::Text_To_Num(field("A", "COMP_L1_1")), 300 - smaller, 1e-3);
  EXPECT_NEAR(nv::shell::Text_To_Num(field("A", "COMP_DEL_1")), 300 - smaller, 1e-3);
  ASSERT_FALSE(legs.empty());
  EXPECT_EQ(legs.back(), 1);
}

TEST_F(UkServiceTest, RefusalsAndBadRecords) {
  service(1, 0, 50, 0, 0, 1, {}, "A");
  // Segment number 15 lies beyond the ten field sets of a record, and the record also carries a
  // fitting on segment 30 and a size text of 40 characters. The expected outcome is an orderly
  // -21.
  ASSERT_TRUE(attach_customers({cust_row("A", {{"SEG_IDX_1", "15"}, {"LENGTH_1", "50"}, {"SIZE_GP_1", "7"},
                                               {"FTG_SEG_1", "30"}, {"ALLOW_CALC", "1"}, {"DP_MAX_1", "0.01"},
                                               {"HOURLY_Q", "200"}, {"SIZE_2", std::string(40, 'X')}})}));
  boxes();
  EXPECT_EQ(Size_UK_Service(1, 1), -21);
  EXPECT_EQ(boxes(), std::vector<std::string>{"Calculation Terminated - Invalid Service Segment Data..."});
  // Messages off: silent.
  EXPECT_EQ(Size_UK_Service(1, 0), -21);
  EXPECT_TRUE(boxes().empty());
  // Not linked, or no main: nothing, silently.
  SetCdtVal(1, 425, "", 0);
  // This 0 is also the code of a sized service; only the absence of a message tells the two apart.
  EXPECT_EQ(Size_UK_Service(1, 1), 0);
  // The link is restored so that the next refusal depends on the missing main alone.
  SetCdtVal(1, 425, "", 1);
  SetCdtVal(1, 433, "", 0);
  EXPECT_EQ(Size_UK_Service(1, 1), 0);
  EXPECT_TRUE(boxes().empty());
  // An empty pipe table stops with its error whatever the messages flag.
  FreePLut();
  // Cleared first, so that the -1 checked at the end can only come from this call.
  nv::shell::settings_globals().Dialog_Result = 0;
  EXPECT_EQ(Size_UK_Service(1, 0), -1);
  EXPECT_EQ(boxes(), std::vector<std::string>{"Pipe Property Table Empty..."});
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
}


// A trunk T (segments 40 ft and 30 ft, the branch tapping at the end of
// the first) and its branch B (20 ft), both sized from group 7.
class TrunkServiceTest : public UkServiceTest {
 public:
  // Customer, second and fourth argument of each change call, in the order received.
  std::vector<std::tuple<int32_t, int32_t, int32_t>> marks;
  void SetUp() override {
    UkServiceTest::SetUp();
    design_state().Set_CXY_Change = [this](int32_t c, int32_t a, float, int32_t b, float) {
      marks.push_back({c, a, b});
    };
  }
  void make(const std::vector<Vx>& trunk_vertices, bool branch_record = true) {
    // Two markers make three segments. With one marker, field set 3 gets segment number 0 and
    // stays unused although it has a length and a group.
    const bool three = trunk_vertices.size() == 2;
    // The trunk is drawn from (0,0) to (0,100) and the branch leaves it at (0,50). The drawn
    // pieces of 50 ft differ on purpose from the 40 and 30 ft in the record, and the expected
    // pressures use the record's lengths.
    service(1, 0, 100, 0, 0, 1, trunk_vertices, "T");
    service(2, 30, 50, 0, 50, 1, {}, "B");
    char t[8] = {};
    // Item 419 marks customer 1 as a trunk and customer 2 as a branch. Item 420 of the trunk then
    // names its branch by the branch's item 401, so the branch must be built first.
    SetCdtVal(1, 419, "", 1), SetCdtVal(2, 419, "", 2);
    SetCdtVal(1, 420, "", GetCdtVal(2, t, 401));
    std::vector<std::vector<std::string>> rows{
        cust_row("T", {{"SEG_IDX_1", "1"}, {"LENGTH_1", "40"}, {"SIZE_GP_1", "7"}, {"SEG_IDX_2", "2"},
                       {"LENGTH_2", "30"}, {"SIZE_GP_2", "7"}, {"SEG_IDX_3", three ? "3" : "0"},
                       {"LENGTH_3", "10"}, {"SIZE_GP_3", "7"}, {"ALLOW_CALC", "1"}, {"DP_MAX_1", "0.05"}, {"DP_MAX_2", "0.05"},
                       {"GOV_SET_P", "0.3"}, {"HOURLY_Q", "150"}, {"HOURLY_QUS", "CFH"}})};
    // P1 of 9 is a sentinel: a sizing replaces it with the main's 0.5, and a refused trunk must
    // leave it alone. ALLOW_CALC 0 does not keep the branch from being sized with its trunk.
    if (branch_record)
      rows.push_back(cust_row("B", {{"SEG_IDX_1", "1"}, {"LENGTH_1", "20"}, {"SIZE_GP_1", "7"}, {"TERM", "10"},
                                    {"HOURLY_Q", "-100"}, {"HOURLY_QUS", "CFH"}, {"ALLOW_CALC", "0"}, {"P1", "9"}}));
    // A failed assertion here leaves only this helper; the calling test carries on.
    ASSERT_TRUE(attach_customers(rows));
    boxes();
    marks.clear();
  }
  static double num(const std::string& link, const std::string& name) {
    return nv::shell::Text_To_Num(field(link, name));
  }
  static double inches(const std::string& size) {
    // A row that no service should get, such as MAINS, reads as 0, so the product check in the
    // test below catches it.
    return size == "SMALL" ? 0.5 : size == "ONE" ? 1.0 : size == "TWO" ? 2.0 : 0.0;
  }
};

TEST_F(TrunkServiceTest, TrunkAndBranchWrittenFieldByField) {
  make({{0, 50, kVtxBranchTap}});
  // A sized trunk and branch returns 10, where a single service returns 0.
  EXPECT_EQ(Size_UK_Service(1, 1), 10);
  EXPECT_EQ(boxes(), std::vector<std::string>{"Trunk & Branch Services Calculated..."});
  const double d1 = inches(field("T", "SIZE_1")), d2 = inches(field("T", "SIZE_2")), d3 = inches(field("B", "SIZE_1"));
  ASSERT_GT(d1 * d2 * d3, 0);
  // The common run carries both loads; each leg its own, with its tee.
  const double tap = weymouth_p2(0.5, 40, 250, d1);
  EXPECT_NEAR(num("T", "P1"), 0.5, 1e-6);
  // P1 is the pressure at the main for both customers, while P1_1 of the branch is the pressure at
  // the tap.
  EXPECT_NEAR(num("B", "P1"), 0.5, 1e-6);
  EXPECT_NEAR(num("T", "P1_1"), 0.5, 1e-6);
  EXPECT_NEAR(num("T", "P2_1"), tap, 2e-5);
  EXPECT_NEAR(num("T", "P1_2"), tap, 2e-5);
  // Each leg adds its tee at its own diameter: fitting 90 straight through for the trunk, 91 for
  // the branch. Only the branch has a termination in its record.
  EXPECT_NEAR(num("T", "P2_2"), weymouth_p2(tap, 30 + UK_Fitting_EqL(90, float(d2)), 150, d2), 2e-5);
  EXPECT_NEAR(num("B", "P1_1"), tap, 2e-5);
  EXPECT_NEAR(num("B", "P2_1"),
              weymouth_p2(tap, 20 + UK_Fitting_EqL(91, float(d3)) + UK_Fitting_EqL(10, float(d3)), 100, d3), 2e-5);
  // The limit is 0.5 - 0.05 psi, and both legs have to stay above it.
  EXPECT_GT(num("T", "P2_2"), 0.45);
  EXPECT_GT(num("B", "P2_1"), 0.45);
  EXPECT_GT(num("B", "VEL_1"), 0);
  EXPECT_EQ(field("T", "COMP_SEG_1"), "0");
  EXPECT_EQ(field("B", "COMP_SEG_1"), "0");
  EXPECT_EQ(field("T", "COMP_D1_1"), "");
  // Both customers lose their change marks: the branch first.
  using Mark = std::tuple<int32_t, int32_t, int32_t>;
  EXPECT_EQ(marks, (std::vector<Mark>{{2, 0, 0}, {1, 0, 0}}));
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);
}

TEST_F(TrunkServiceTest, BranchEnergyLoadTakesTheMainsHeatingValue) {
  make({{0, 50, kVtxBranchTap}});
  // Item 320 is the heating value, set at both ends of the main so that either gives 500: 50,000
  // Btu/hr / 500 Btu/cf = 100 cfh.
  for (int32_t n : {1, 2}) SetNdtVal(n, 320, "", 500);
  // 50 MBtu/hr of 500 Btu/cf gas is the 100 cfh of the other fixtures.
  ASSERT_TRUE(nv::data::Find_Att_Record(nv::data::kAttCust, "B", 1));
  nv::data::Update_Att_Value(nv::data::kAttCust, "", "HOURLY_Q", 0, "50");
  nv::data::Update_Att_Value(nv::data::kAttCust, "", "HOURLY_QUS", 0, "MBTU/HR");
  EXPECT_EQ(Size_UK_Service(1, 0), 10);
  const double d3 = inches(field("B", "SIZE_1"));
  // Starting from the inlet that was written for the branch limits the check to the branch's own
  // load.
  EXPECT_NEAR(num("B", "P2_1"),
              weymouth_p2(num("B", "P1_1"), 20 + UK_Fitting_EqL(91, float(d3)) + UK_Fitting_EqL(10, float(d3)), 100,
                          d3),
              2e-5);
}

TEST_F(TrunkServiceTest, GovernorBeforeTheTap) {
  // The markers give three segments: 40 ft up to the governor, 30 ft on to the tap, and 10 ft of
  // trunk beyond it.
  make({{0, 30, kVtxGovernor}, {0, 60, kVtxBranchTap}});
  EXPECT_EQ(Size_UK_Service(1, 0), 10);
  // Up to the governor both loads; after it the set pressure feeds the
  // common run of the trunk and branch.
  const double d1 = inches(field("T", "SIZE_1"));
  EXPECT_NEAR(num("T", "P2_1"), weymouth_p2(0.5, 40, 250, d1), 2e-5);
  EXPECT_NEAR(num("T", "P1_2"), 0.3, 1e-6);
  const double d2 = inches(field("T", "SIZE_2"));
  EXPECT_NEAR(num("T", "P2_2"), weymouth_p2(0.3, 30, 250, d2), 2e-5);
  // The tap is at the end of segment 2 here, so the branch starts from that segment's outlet and
  // not from segment 1's.
  EXPECT_NEAR(num("B", "P1_1"), num("T", "P2_2"), 2e-5);
  EXPECT_EQ(field("T", "COMP_SEG_1"), "0");
}

TEST_F(TrunkServiceTest, RefusedTrunks) {
  struct Case {
    std::vector<Vx> vertices;
    bool branch_record, branch_linked;
    int16_t code;
    std::string message;
  };
  const Case cases[] = {
      {{{0, 50, kVtxBranchTap}}, false, true, -20, "Calculation Terminated - Branch Attribute Data Not Found..."},
      {{{0, 50, kVtxBranchTap}}, true, false, -20, "Calculation Terminated - Branch Attribute Data Not Found..."},
      {{{0, 50, kVtxServiceAttr}}, true, true, -22, "Calculation Terminated - Branch Tap Marker Not Found..."},
      {{{0, 30, kVtxBranchTap}, {0, 60, kVtxGovernor}},
       true,
       true,
       -23,
       "Calculation Terminated - Branch Tap Must Follow The Governor..."},
  };
  for (const Case& c : cases) {
    make(c.vertices, c.branch_record);
    // Record B exists in this case, but the branch customer is no longer linked, which gives the
    // same -20 as a missing record.
    if (!c.branch_linked) SetCdtVal(2, 425, "", 0);
    EXPECT_EQ(Size_UK_Service(1, 1), c.code);
    EXPECT_EQ(boxes(), std::vector<std::string>{c.message});
    // The trunk alone is written, with nothing calculated.
    EXPECT_EQ(field("T", "P2_1"), "0");
    // The mark tells the outcomes apart: -1 for a refused calculation, 0 for single sizes and 1
    // for a composite.
    EXPECT_EQ(field("T", "COMP_SEG_1"), "-1");
    // Without a record for B there is no sentinel to read back.
    if (c.branch_record) {
      EXPECT_EQ(field("B", "P1"), "9");
    }
  }
  // A branch asked for on its own keeps what its trunk's sizing wrote.
  make({{0, 50, kVtxBranchTap}});
  ASSERT_EQ(Size_UK_Service(1, 0), 10);
  // Kept for comparison, because this refusal must not zero the results as the others do: they
  // belong to the trunk's calculation.
  const std::string p2 = field("B", "P2_1");
  EXPECT_EQ(Size_UK_Service(2, 1), -24);
  EXPECT_EQ(boxes(), std::vector<std::string>{"Calculation Terminated - A Branch Service Is Calculated With Its Trunk..."});
  EXPECT_EQ(field("B", "P2_1"), p2);
  EXPECT_EQ(Size_UK_Service(2, 0), -24);
  EXPECT_TRUE(boxes().empty());
}

}  // namespace
}  // namespace nv::analysis::design::test
