// Composite change marks: a distance from the tap as a leg of the service
// line and a distance into it, and the marks set from the records.
#include "analysis/design/composite_marks.h"
#include "analysis/design/tests/design_test_support.h"

namespace nv::analysis::design::test {
namespace {

struct MarksTest : DesignTest {
  struct Mark {
    int32_t c, l1;
    float d1;
    int32_t l2;
    float d2;
  };
  std::vector<Mark> marks;
  void SetUp() override {
    DesignTest::SetUp();
    design_state().Set_CXY_Change = [this](int32_t c, int32_t a, float b, int32_t d, float e) {
      marks.push_back({c, a, b, d, e});
    };
    nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}}, 3);
    // Tap (0,0), vertices (0,30) and (40,30), customer (40,0): legs 30, 40, 30.
    service(1, 40, 0, 0, 0, 1, {{0, 30, 1}, {40, 30, 1}}, "A");
    service(2, 0, 50, 0, 0, 1, {}, "B");
    service(3, 0, 50, 0, 0, 1, {}, "C");
    nv::shell::model_values().Unit_Names[2] = "FT";
  }
};

TEST_F(MarksTest, DistanceAlongThePolyline) {
  struct Case {
    int32_t c;
    double at;
    int16_t leg;
    float into;
  } cases[] = {{1, 10, 1, 10}, {1, 30, 1, 30}, {1, 45, 2, 15}, {1, 70, 2, 40},
               {1, 80, 3, 10}, {1, 120, 3, 50}, {1, -5, 0, 0}, {2, 20, 1, 20}};
  for (const Case& c : cases) {
    float into = -1;
    EXPECT_EQ(Locate_Service_Distance(c.c, c.at, into), c.leg) << c.at;
    EXPECT_FLOAT_EQ(into, c.into) << c.at;
  }
}

TEST_F(MarksTest, MarksFollowTheCompositeFields) {
  ASSERT_TRUE(attach_customers({cust_row("A", {{"COMP_SEG_1", "1"}, {"COMP_L1_1", "45"}, {"COMP_SEG_2", "2"},
                                               {"COMP_L2_1", "80"}}),
                                cust_row("B", {{"COMP_SEG_1", "-1"}, {"COMP_L1_1", "20"}})}));
  // Attaching the table marks every service; so does a later call.
  EXPECT_EQ(marks.size(), 2u);
  marks.clear();
  Mark_All_Composite_Changes();
  ASSERT_EQ(marks.size(), 2u);  // C has no record: its marks are kept
  EXPECT_EQ(marks[0].c, 1);
  EXPECT_EQ(marks[0].l1, 2);
  EXPECT_FLOAT_EQ(marks[0].d1, 15);
  EXPECT_EQ(marks[0].l2, 3);
  EXPECT_FLOAT_EQ(marks[0].d2, 10);
  EXPECT_EQ(marks[1].l1, 0);  // no composite: no mark, whatever the length
  marks.clear();
  Mark_Composite_Change(2, 1);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].l1, 0);
  Mark_Composite_Change(3, 1);
  EXPECT_EQ(marks.size(), 1u);
  // Other table types get none.
  marks.clear();
  auto& k = nv::data::att_state().kinds[0];
  k.settings.File_Type = nv::data::kAttLinked;
  Mark_All_Composite_Changes();
  EXPECT_TRUE(marks.empty());
  // Nor does a UK table of the US layout (fittings by name, a regulator).
  k.settings.File_Type = nv::data::kAttLinkedUK;
  ASSERT_EQ(Cust_Layout_Version(), "9.1");
  for (auto& d : k.Field_Defs)
    if (d.Field_Name == "FITTING_1") d.Field_Type = 10;
  nv::data::Att_Field_Def reg;
  reg.Field_Name = "REG_P", reg.Field_Type = 7;
  k.Field_Defs.push_back(reg);
  ++k.settings.Field_Count;
  ASSERT_EQ(Cust_Layout_Version(), "9.0");
  Mark_All_Composite_Changes();
  EXPECT_TRUE(marks.empty());
  k.settings.File_Type = nv::data::kAttLinkedUS;
  Mark_All_Composite_Changes();
  EXPECT_EQ(marks.size(), 2u);
}

}  // namespace
}  // namespace nv::analysis::design::test
