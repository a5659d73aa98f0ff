// UK service sizing of one customer: conditions from its main, segments
// and limits from its record, sizes from the pipe table's groups, the
// outcome message and the results written back.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "analysis/design/tests/design_pipe_table.h"
#include "analysis/design/tests/design_test_support.h"
#include "analysis/design/uk_fittings.h"
#include "analysis/design/uk_service_sizing.h"
#include "base/model_io.h"
#include "model/header_file.h"

namespace nv::analysis::design::test {
namespace {

double weymouth_p2(double p1, double feet, double cfh, double d, double pa = 14.73) {
  const double K = 433.5 * 519.67 / 14.73 * std::pow(d, 8.0 / 3.0);
  const double drop = std::pow(cfh * 24 / K, 2) * 0.6 * 519.67 * feet / 5280;
  return std::sqrt((p1 + pa) * (p1 + pa) - drop) - pa;
}

class UkServiceTest : public DesignTest {
 public:
  static constexpr float kElevation = float((14.55 * 56267 - 14.73 * 55545) / (14.55 + 14.73));
  std::string table = nv::data::test::att_fixture_folder() + "service_sizing.ppf";
  void SetUp() override {
    DesignTest::SetUp();
    auto& v = nv::shell::model_values();
    v.Unit_Names[0] = "IN", v.Unit_Names[2] = "FT", v.Unit_Names[6] = "PSIG";
    v.Base_Pressure_Psi = 14.73f, v.Base_Temperature_R = 519.67f;
    nv::model::header_globals().Patm_Method = 1;
    nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}}, 1);
    SetBaseCond(14.73f, 519.67f, "PSIA", "F", "LB/FT-SEC", "");
    for (int32_t n = 1; n <= 2; ++n) {
      SetNdtVal(n, 302, "", 0.5), SetNdtVal(n, 362, "", 1), SetNdtVal(n, 314, "", 60);
      SetNdtVal(n, 345, "", kElevation);
      SetNdtVal(n, 318, "", 0.6), SetNdtVal(n, 317, "", 0.0000069);
    }
    SetPdtVal(1, 5, "", 4);  // Weymouth
    write_sizing_table(table, {{"SMALL", 0.5f, 2, 7}, {"MAINS", 0.8f, 1, 7}, {"ONE", 1.0f, 3, 7}, {"TWO", 2.0f, 2, 7},
                        {"OTHER", 1.5f, 2, 8}});
    ASSERT_GT(ReadPLut(table.c_str()), 0);
  }
  void TearDown() override {
    FreePLut();
    nv::model::reset_header_globals();
    DesignTest::TearDown();
  }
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
  EXPECT_NEAR(GetNdtVal(1, t, 366), 519.67, 0.01) << "the fixture's gas temperature";
}

TEST_F(UkServiceTest, SingleServiceTakesTheSmallestSizeThatMeetsTheDrop) {
  service(1, 0, 50, 0, 0, 1, {}, "A");
  ASSERT_TRUE(attach_customers({cust_row("A", {{"SEG_IDX_1", "1"}, {"LENGTH_1", "50"}, {"SIZE_GP_1", "7"},
                                               {"ALLOW_CALC", "1"}, {"DP_MAX_1", "0.01"}, {"HOURLY_Q", "-200"},
                                               {"HOURLY_QUS", "CFH"}})}));
  boxes();
  EXPECT_EQ(Size_UK_Service(1, 1), 0);
  EXPECT_EQ(boxes(), std::vector<std::string>{"Non-Composite Service Calculated..."});
  // 0.5 in loses far more than 0.01 psi; 1 in (the services' next, the
  // mains-only row left out) loses 0.0096.
  EXPECT_EQ(field("A", "SIZE_1"), "ONE");
  EXPECT_NEAR(nv::shell::Text_To_Num(field("A", "P2_1")), weymouth_p2(0.5, 50, 200, 1), 2e-5);
  EXPECT_NEAR(nv::shell::Text_To_Num(field("A", "P1_1")), 0.5, 1e-6);
  EXPECT_NEAR(nv::shell::Text_To_Num(field("A", "VEL_1")), 9.858, 2e-3);
  EXPECT_EQ(field("A", "COMP_SEG_1"), "0");
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);
}

TEST_F(UkServiceTest, TheLowerEndAndTheCustomersOwnLoad) {
  service(1, 0, 50, 0, 0, 1, {}, "A");
  SetNdtVal(2, 302, "", 0.4);  // the to-node is lower
  SetCdtVal(1, 426, "", 1), SetCdtVal(1, 403, "", 2), SetCdtVal(1, 421, "", 1);
  SetCdtVal(1, 404, "", 150), SetCdtVal(1, 444, "", 1);
  char t[8] = {};
  const double own = std::fabs(GetCdtVal(1, t, 445));
  ASSERT_GT(own, 0);
  ASSERT_TRUE(attach_customers({cust_row("A", {{"SEG_IDX_1", "1"}, {"LENGTH_1", "50"}, {"SIZE_GP_1", "-1"},
                                               {"SIZE_1", "1"}, {"ALLOW_CALC", "1"}, {"DP_MAX_1", "0.3"},
                                               {"HOURLY_Q", "0"}})}));
  boxes();
  // Every size fixed: calculated only, the size left as it was.
  EXPECT_EQ(Size_UK_Service(1, 1), 100);
  EXPECT_EQ(boxes(), std::vector<std::string>{"Pressure & Velocity Calculated - No Sizing Performed..."});
  EXPECT_NEAR(nv::shell::Text_To_Num(field("A", "P1")), 0.4, 1e-6);
  EXPECT_NEAR(nv::shell::Text_To_Num(field("A", "P2_1")), weymouth_p2(0.4, 50, own, 1), 2e-5);
  EXPECT_EQ(field("A", "SIZE_1"), "1");
}

TEST_F(UkServiceTest, GovernorRunsAfterTheSetPressure) {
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
  const double d1 = first == "ONE" ? 1.0 : 2.0;
  EXPECT_NEAR(nv::shell::Text_To_Num(field("A", "P2_1")),
              weymouth_p2(0.5, 50 + UK_Fitting_EqL(1, float(d1)), 200, d1), 2e-5);
  // 0.5 in cannot hold 0.1 psi after the governor; 1 in does.
  EXPECT_EQ(field("A", "SIZE_2"), "ONE");
  EXPECT_NEAR(nv::shell::Text_To_Num(field("A", "P2_2")),
              weymouth_p2(0.3, 50 + UK_Fitting_EqL(10, 1.0f), 200, 1.0), 2e-5);
  // No set pressure: -7, its message, and nothing calculated.
  ASSERT_TRUE(nv::data::Find_Att_Record(nv::data::kAttCust, "A", 1));
  nv::data::Update_Att_Value(nv::data::kAttCust, "", "GOV_SET_P", 0, "0");
  boxes();
  EXPECT_EQ(Size_UK_Service(1, 1), -7);
  EXPECT_EQ(boxes(), std::vector<std::string>{"Calculation Terminated - Governor Present - Set Pressure Not Entered..."});
  EXPECT_EQ(field("A", "P2_1"), "0");
  EXPECT_EQ(field("A", "VEL_2"), "0");
}

TEST_F(UkServiceTest, CompositeWritesItsFieldsAndMark) {
  std::vector<int32_t> legs;
  design_state().Set_CXY_Change = [&](int32_t, int32_t a, float, int32_t, float) { legs.push_back(a); };
  service(1, 0, 300, 0, 0, 1, {}, "A");
  write_sizing_table(table, {{"HALF", 0.5f, 2, 7}, {"THREE", 0.75f, 2, 7}, {"ONE", 1.0f, 2, 7}, {"BIG", 1.25f, 2, 7}});
  FreePLut();
  ASSERT_GT(ReadPLut(table.c_str()), 0);
  ASSERT_TRUE(attach_customers({cust_row("A", {{"SEG_IDX_1", "1"}, {"LENGTH_1", "300"}, {"SIZE_GP_1", "7"},
                                               {"ALLOW_CALC", "2"}, {"DP_MAX_1", "0.4"}, {"HOURLY_Q", "300"},
                                               {"HOURLY_QUS", "CFH"}, {"TERM", "10"}})}));
  for (int32_t& n : std::vector<int32_t>{1, 2}) SetNdtVal(n, 302, "", 1);
  legs.clear();
  boxes();
  EXPECT_EQ(Size_UK_Service(1, 1), 0);
  EXPECT_EQ(boxes(), std::vector<std::string>{"Composite Service Calculated..."});
  EXPECT_EQ(field("A", "COMP_SEG_1"), "1");
  EXPECT_EQ(field("A", "COMP_D1_1"), "ONE");
  EXPECT_EQ(field("A", "COMP_D1_2"), "THREE");
  const double smaller = nv::shell::Text_To_Num(field("A", "COMP_L1_2"));
  EXPECT_NEAR(smaller, 164.75, 0.5);
  EXPECT_NEAR(nv::shell::Text_To_Num(field("A", "COMP_L1_1")), 300 - smaller, 1e-3);
  EXPECT_NEAR(nv::shell::Text_To_Num(field("A", "COMP_DEL_1")), 300 - smaller, 1e-3);
  ASSERT_FALSE(legs.empty());
  EXPECT_EQ(legs.back(), 1);
}

TEST_F(UkServiceTest, RefusalsAndBadRecords) {
  service(1, 0, 50, 0, 0, 1, {}, "A");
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
  EXPECT_EQ(Size_UK_Service(1, 1), 0);
  SetCdtVal(1, 425, "", 1);
  SetCdtVal(1, 433, "", 0);
  EXPECT_EQ(Size_UK_Service(1, 1), 0);
  EXPECT_TRUE(boxes().empty());
  // An empty pipe table stops with its error whatever the messages flag.
  FreePLut();
  nv::shell::settings_globals().Dialog_Result = 0;
  EXPECT_EQ(Size_UK_Service(1, 0), -1);
  EXPECT_EQ(boxes(), std::vector<std::string>{"Pipe Property Table Empty..."});
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
}

}  // namespace
}  // namespace nv::analysis::design::test
