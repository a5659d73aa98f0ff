// The US method: named fittings found in the fitting table and scaled to
// the pipe, the US velocity and composite limits in the run sizing, and
// the calculate-all pass over the US linked table.
#include <cmath>

#include "analysis/design/tests/design_pipe_table.h"
#include "analysis/design/tests/design_test_support.h"
#include "analysis/design/uk_run_sizing.h"
#include "analysis/design/uk_service_sizing.h"
#include "data/attributes/tests/att_fixture.h"
#include "model/header_file.h"
#include "store/tests/tables_fixtures.h"

namespace nv::analysis::design::test {
namespace {

using tables_test::Rec;

struct Row {
  const char* type;
  int16_t group;
  float min_id, max_id, length, diameter;
};

// A fitting-table row as the file keeps it.
Rec fitting_row(const Row& r) {
  Rec rec(436);
  rec.text(0, 40, r.type).f32(40, r.length).f32(44, r.diameter).text(56, 10, "Inches").text(66, 10, "Feet");
  rec.text(136, 20, r.type).i16(156, r.group).f32(158, r.min_id).f32(162, r.max_id).i16(166, 1);
  return rec;
}

class USFittingTest : public DesignTest {
 public:
  void SetUp() override {
    DesignTest::SetUp();
    const std::vector<Row> rows = {
        {"TEE", 99, 0.5f, 2, 10, 1},  // 1: any group
        {"CONN", 98, 0, 10, 5, 2},    // 2: connection
        {"TERM", 97, 0, 10, 8, 1},    // 3: termination
        {"elbow", 3, 1, 1, 4, 1},     // 4: typed in small letters
        {"TEE", 99, 0, 10, 99, 1},    // 5: a later match
        {"ZERO", 99, 0, 10, 4, 0},    // 6: no equivalent diameter
        {"BEND", 5, 0, 10, 3, 1},     // 7: group code 5 only
        {"NONE", 96, 0, 10, 3, 1},    // 8: never listed
    };
    std::vector<Rec> recs;
    for (const Row& r : rows) recs.push_back(fitting_row(r));
    const std::string path = nv::data::test::att_fixture_folder() + "us.fpf";
    tables_test::write_table(path, 436, "NV.10.3", recs);
    ASSERT_GT(ReadFLut(path.c_str()), 0);
  }
};

TEST_F(USFittingTest, NamesKindsGroupsAndBoundsPickTheFirstRowThatAnswers) {
  const double e1 = 4.796763, e0 = 5;  // equations 1 and the default
  struct Case {
    const char* name;
    int16_t kind;
    float d;
    int16_t group, equation;
    double want;  // L x (d / D)^e of the row that answers
  } cases[] = {
      {"TEE", 0, 1, 1, 1, 10},
      {"tee", 0, 1.5f, 7, 1, 10 * std::pow(1.5, e1)},  // any group, name in capitals
      {"TEE", 0, 0.5f, 2, 1, 10 * std::pow(0.5, e1)},  // on the lower bound
      {"TEE", 0, 2, 2, 1, 10 * std::pow(2.0, e1)},     // on the upper bound
      {"TEE", 0, 2.5f, 2, 1, 99 * std::pow(2.5, e1)},  // past row 1: row 5
      {"TEE", 1, 1, 2, 1, 0},                          // "Any" is no connection
      {"CONN", 1, 1, 42, 1, 5 * std::pow(0.5, e1)},    // a connection whatever the group
      {"CONN", 0, 1, 1, 1, 0},
      {"TERM", 2, 3, 1, 0, 8 * std::pow(3.0, e0)},
      {"TERM", 0, 3, 1, 0, 0},
      {"ELBOW", 0, 1, 3, 1, 4},  // the table's small letters answer too
      {"ZERO", 0, 1, 1, 1, 0},   // a row without a diameter adds nothing
      {"BEND", 0, 2, 5, 0, 3 * std::pow(2.0, e0)},
      {"BEND", 0, 2, 4, 0, 0},
      {"NONE", 0, 1, 96, 0, 0},
      {"", 0, 1, 1, 1, 0},
      {"TEE", 3, 1, 1, 1, 0},
  };
  for (const Case& c : cases) {
    std::string name = c.name;
    int16_t kind = c.kind, group = c.group, eq = c.equation;
    float d = c.d;
    EXPECT_NEAR(US_Fitting_EqL(name, kind, d, group, eq), c.want, 1e-3 * std::max(1.0, c.want))
        << c.name << " kind " << c.kind << " d " << c.d << " group " << c.group;
  }
}

// One US service sized end to end: the regulator's REG_P, named
// connection, termination and listed fittings found by their kind and
// their group's code.
class USServiceTest : public USFittingTest {
 public:
  std::string table = nv::data::test::att_fixture_folder() + "us_sizing.ppf";
  void SetUp() override {
    USFittingTest::SetUp();
    auto& v = nv::shell::model_values();
    v.Unit_Names[0] = "IN", v.Unit_Names[2] = "FT", v.Unit_Names[6] = "PSIG";
    v.Base_Pressure_Psi = 14.73f, v.Base_Temperature_R = 519.67f;
    v.Design_Method = 102;
    nv::model::header_globals().Patm_Method = 1;
    nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}}, 1);
    SetBaseCond(14.73f, 519.67f, "PSIA", "F", "LB/FT-SEC", "");
    for (int32_t n = 1; n <= 2; ++n) {
      SetNdtVal(n, 302, "", 0.5), SetNdtVal(n, 362, "", 1), SetNdtVal(n, 314, "", 60);
      SetNdtVal(n, 345, "", float((14.55 * 56267 - 14.73 * 55545) / (14.55 + 14.73)));
      SetNdtVal(n, 318, "", 0.6), SetNdtVal(n, 317, "", 0.0000069);
    }
    SetPdtVal(1, 5, "", 4);  // Weymouth: fittings scale with the fifth power
    write_sizing_table(table, {{"HALF", 0.5f, 2, 5}, {"ONE", 1.0f, 2, 5}, {"TWO", 2.0f, 2, 5}});
    ASSERT_GT(ReadPLut(table.c_str()), 0);
  }
  void TearDown() override {
    FreePLut();
    nv::model::reset_header_globals();
    USFittingTest::TearDown();
  }
  static std::vector<nv::data::test::AttColumn> us_columns() {
    std::vector<nv::data::test::AttColumn> cols = cust_columns();
    for (auto& c : cols)
      if (c.name.rfind("FITTING_", 0) == 0 || c.name == "CONNECT" || c.name == "TERM")
        c.type = 10, c.width = 20;
    return cols;
  }
};

double weymouth_p2(double p1, double feet, double cfh, double d, double pa = 14.73) {
  const double K = 433.5 * 519.67 / 14.73 * std::pow(d, 8.0 / 3.0);
  const double drop = std::pow(cfh * 24 / K, 2) * 0.6 * 519.67 * feet / 5280;
  return std::sqrt((p1 + pa) * (p1 + pa) - drop) - pa;
}

TEST_F(USServiceTest, TheRegulatorAndTheNamedFittingsTakePart) {
  service(1, 0, 100, 0, 0, 1, {{0, 50, kVtxGovernor}}, "A");
  const auto cols = us_columns();
  const auto row = cust_row("A",
                            {{"SEG_IDX_1", "1"},
                             {"LENGTH_1", "50"},
                             {"SIZE_GP_1", "5"},
                             {"SEG_IDX_2", "2"},
                             {"LENGTH_2", "50"},
                             {"SIZE_GP_2", "5"},
                             {"ALLOW_CALC", "1"},
                             {"DP_MAX_1", "0.2"},
                             {"DP_MAX_2", "0.2"},
                             {"REG_P", "0.3"},
                             {"GOV_SET_P", "0"},
                             {"HOURLY_Q", "200"},
                             {"HOURLY_QUS", "CFH"},
                             {"CONNECT", "conn"},
                             {"TERM", "TERM"},
                             {"FITTING_1", "BEND"},
                             {"FTG_SEG_1", "1"}},
                            cols);
  ASSERT_TRUE(nv::data::test::attach_att_table(nv::data::kAttCust, cols, {row}, nv::data::kAttLinkedUS));
  int32_t c = 1;
  int16_t show = 0;
  EXPECT_EQ(Size_US_Service(c, show), 0);
  // After the regulator the line starts from REG_P, not GOV_SET_P.
  EXPECT_NEAR(nv::shell::Text_To_Num(field("A", "P1_2")), 0.3, 1e-6);
  // Segment 1: 50 ft, the connection (5 ft at 2 in) and the bend of group
  // code 5 (3 ft at 1 in), each scaled by (d / D)^5.
  const std::string s1 = field("A", "SIZE_1");
  const double d1 = s1 == "HALF" ? 0.5 : s1 == "ONE" ? 1.0 : 2.0;
  const double extra1 = 5 * std::pow(d1 / 2, 5) + 3 * std::pow(d1, 5);
  EXPECT_NEAR(nv::shell::Text_To_Num(field("A", "P2_1")), weymouth_p2(0.5, 50 + extra1, 200, d1), 3e-5) << s1;
  // Segment 2 ends at the termination (8 ft at 1 in).
  const std::string s2 = field("A", "SIZE_2");
  const double d2 = s2 == "HALF" ? 0.5 : s2 == "ONE" ? 1.0 : 2.0;
  EXPECT_NEAR(nv::shell::Text_To_Num(field("A", "P2_2")), weymouth_p2(0.3, 50 + 8 * std::pow(d2, 5), 200, d2),
              3e-5)
      << s2;
  // Without REG_P: -7, nothing calculated.
  ASSERT_TRUE(nv::data::Find_Att_Record(nv::data::kAttCust, "A", 1));
  nv::data::Update_Att_Value(nv::data::kAttCust, "", "REG_P", 0, "0");
  nv::data::Update_Att_Value(nv::data::kAttCust, "", "GOV_SET_P", 0, "0.3");
  EXPECT_EQ(Size_US_Service(c, show), -7);
  EXPECT_EQ(field("A", "P2_1"), "0");
}

// The run sizing under the US limits: 650 ft/s and 10 ft.
class USRunTest : public DesignTest {
 public:
  void SetUp() override {
    DesignTest::SetUp();
    auto& v = nv::shell::model_values();
    v.Unit_Names[0] = "IN";
    v.Base_Pressure_Psi = 14.73f;
    v.Base_Temperature_R = 519.67f;
    nv::model::header_globals().Patm_Method = 1;
  }
  void TearDown() override {
    nv::model::reset_header_globals();
    DesignTest::TearDown();
  }
  UkRun run(int16_t segments, float each) {
    UkRun r;
    r.elevation = float((14.55 * 56267 - 14.73 * 55545) / (14.55 + 14.73));
    r.equation = 4;
    r.p1[1] = 1, r.dp_max = 0.2f, r.flow = 300;
    r.first = 1, r.last = segments;
    r.velocity_limit = kUSVelocityLimit, r.composite_min_length = kUSCompositeMinLength;
    for (int16_t k = 1; k <= segments; ++k) r.length[size_t(k)] = each, r.group[size_t(k)] = 1;
    r.groups = {{}, {4, 1, 2, 3, 4}};
    r.rows = [](int16_t row) {
      const float d[] = {0, 0.5f, 0.75f, 1.0f, 1.25f};
      PipeRow p;
      if (row < 1 || row > 4) return p;
      p.diameter = d[row], p.efficiency = 1, p.roughness = 0.0007f, p.name = "R" + std::to_string(row);
      return p;
    };
    return r;
  }
};

TEST_F(USRunTest, TheCompositeNeedsMoreThanTenFeet) {
  EXPECT_FLOAT_EQ(kUSVelocityLimit, 650.0f);
  EXPECT_FLOAT_EQ(kUSCompositeMinLength, 10.0f);
  UkRun r = run(2, 5);
  r.mode = 2;
  EXPECT_EQ(Size_UK_Run(r), -15);
  r = run(2, 5.125f);
  r.mode = 2;
  EXPECT_NE(Size_UK_Run(r), -15);
}

TEST_F(USRunTest, OnlyAVelocityAboveTheLimitStepsUp) {
  // 4000 cfh at 50 psig through 0.5 in is well above the UK limit and
  // below 650 ft/s: the US run keeps the smallest size that holds the
  // pressure; a limit just under the segment's velocity steps it up.
  UkRun r = run(1, 10);
  r.p1[1] = 50, r.dp_max = 50, r.flow = 4000;
  ASSERT_EQ(Size_UK_Run(r), 0);
  EXPECT_EQ(r.size[1], "R1");
  const float v = r.velocity[1];
  EXPECT_GT(v, kVelocityLimit);
  EXPECT_LT(v, kUSVelocityLimit);
  UkRun at = run(1, 10);
  at.p1[1] = 50, at.dp_max = 50, at.flow = 4000, at.velocity_limit = v;  // exactly at the limit passes
  EXPECT_EQ(Size_UK_Run(at), 0);
  EXPECT_EQ(at.size[1], "R1");
  at.velocity_limit = std::nextafter(v, 0.0f);
  EXPECT_EQ(Size_UK_Run(at), -11);
  EXPECT_NE(at.size[1], "R1");
}

TEST_F(DesignTest, TheUSPassRunsOnTheUSTableOnly) {
  nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}}, 2);
  DesignTest::service(1, 0, 40, 0, 0, 1, {}, "A");
  DesignTest::service(2, 50, 40, 50, 0, 1, {}, "B");
  nv::shell::model_values().Design_Method = 102;
  nv::shell::helper_globals().Solution_Current = 1;
  // On the UK table the US pass does nothing and shows nothing.
  ASSERT_TRUE(attach_customers({cust_row("A", {{"P1", "7"}}), cust_row("B", {{"P1", "7"}})}));
  nv::platform::recorded_messages().clear();
  Calc_All_Services();
  EXPECT_EQ(field("A", "P1"), "7");
  EXPECT_TRUE(nv::platform::recorded_messages().empty());
  // On the US table every live linked customer is visited (its inlet
  // pressure written); a deleted one is not.
  ASSERT_TRUE(nv::data::test::attach_att_table(nv::data::kAttCust, cust_columns(),
                                               {cust_row("A", {{"P1", "7"}}), cust_row("B", {{"P1", "7"}})},
                                               nv::data::kAttLinkedUS));
  SetNdtVal(1, 364, "", 2), SetNdtVal(2, 364, "", 2);
  const std::string table = nv::data::test::att_fixture_folder() + "us.ppf";
  write_sizing_table(table, {{"HALF", 0.5f, 2, 7}, {"ONE", 1.0f, 2, 7}});
  ASSERT_GT(ReadPLut(table.c_str()), 0);
  GetCdtAddress()[2].DataChanged = -1;
  Calc_All_Services();
  EXPECT_NE(field("A", "P1"), "7");
  EXPECT_EQ(field("B", "P1"), "7");
  FreePLut();
}

}  // namespace
}  // namespace nv::analysis::design::test
