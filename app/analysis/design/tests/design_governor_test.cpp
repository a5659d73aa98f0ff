// Service governors: added on a straight or bent line, replacing one that
// is there, assigned to a vertex, deleted; the device's type and set
// pressure in the record, the US regulator's own fields, and one undo step.
#include "analysis/design/service_governors.h"
#include "analysis/design/tests/design_test_support.h"
#include "editing/undo_restore.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/picking.h"

namespace nv::analysis::design::test {
namespace {

class GovernorTest : public nv::editor::test::EditTest {
 public:
  void SetUp() override {
    EditTest::SetUp();
    reset_design_seams();
    design_state() = DesignState{};
    design_state().Set_CXY_Change = [](int32_t, int32_t, float, int32_t, float) {};
    nv::shell::model_values().Design_Method = 100;
    nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}}, 1);
    start_undo();
    nv::platform::recorded_messages().clear();
  }
  void line(const std::vector<DesignTest::Vx>& vs,
            const std::vector<std::pair<std::string, std::string>>& values = {{"SEG_IDX_1", "1"}}) {
    DesignTest::service(1, 0, 40, 0, 0, 1, vs, "A");
    ASSERT_TRUE(DesignTest::attach_customers({cust_row("A", values)}));
  }
  static void preselect() {
    nv::editor::pick_state().Panel_Item_Kind = 4;
    nv::editor::pick_state().Panel_Item_Record = 1;
  }
  static std::string f(const std::string& name) { return DesignTest::field("A", name); }
  // Y and kind of each vertex of the line, tap first.
  static std::vector<std::pair<double, int>> run() {
    double x, y, tx, ty;
    int32_t first = 0, last = 0;
    GetCXY(1, &x, &y, &tx, &ty, &first, &last);
    std::vector<std::pair<double, int>> out;
    for (int32_t v = first; first > 0 && v <= last; ++v)
      out.push_back({GetVtxVal(v, 804), int(GetVtxVal(v, 802))});
    return out;
  }
  std::vector<std::string> messages() {
    std::vector<std::string> out;
    for (const auto& m : nv::platform::recorded_messages()) out.push_back(m.text);
    nv::platform::recorded_messages().clear();
    return out;
  }
};

using Points = std::vector<std::pair<double, int>>;

TEST_F(GovernorTest, AddedToAStraightLine) {
  line({});
  preselect();
  click(0, 25);
  type("1");
  type("0.3");
  Add_Service_Governor();
  EXPECT_EQ(run(), (Points{{25, kVtxGovernor}}));
  char t[8] = {};
  EXPECT_EQ(GetCdtVal(1, t, 418), 4);
  EXPECT_EQ(Governor_Segment(1), 1);
  EXPECT_EQ(f("LENGTH_1"), "25");
  EXPECT_EQ(f("SEG_IDX_2"), "2");
  EXPECT_EQ(f("LENGTH_2"), "15");
  EXPECT_EQ(f("GOVERNOR"), "1");
  EXPECT_EQ(f("GOV_SET_P"), "0.3");
  EXPECT_EQ(nv::editor::test::last_prompt(), "Governor Set Pressure, PSIG");
  // One undo step takes it all back.
  nv::editor::Undo_Restore(-1, 0, 1);
  EXPECT_EQ(GetCdtVal(1, t, 418), 0);
  EXPECT_EQ(f("SEG_IDX_2"), "0");
  EXPECT_EQ(f("GOVERNOR"), "0");
}

TEST_F(GovernorTest, ReplacingTheOneThereMergesItsSegment) {
  struct Case {
    int32_t second_answer;
    Points after;
  };
  const Case cases[] = {
      {NV_ID_YES, {{10, 1}, {30, 1}, {35, kVtxGovernor}}},
      {NV_ID_NO, {{10, 1}, {20, 1}, {30, 1}, {35, kVtxGovernor}}},
  };
  for (const Case& c : cases) {
    SetUp();
    line({{0, 10, 1}, {0, 20, kVtxGovernor}, {0, 30, 1}}, {{"SEG_IDX_1", "1"},
                                                           {"LENGTH_1", "20"},
                                                           {"SEG_IDX_2", "2"},
                                                           {"LENGTH_2", "20"},
                                                           {"SURFACE_2", "Verge"},
                                                           {"GOVERNOR", "2"}});
    nv::platform::script_answers({NV_ID_YES, c.second_answer});
    preselect();
    click(0, 33);  // the segment
    click(0, 35);  // the location
    cancel();      // no type: -1
    cancel();      // no pressure: 0
    Add_Service_Governor();
    EXPECT_EQ(run(), c.after) << c.second_answer;
    // The old governor's segment went back into the first, then the new
    // one split it at 35 ft.
    EXPECT_EQ(f("SEG_IDX_1"), "1");
    EXPECT_EQ(f("LENGTH_1"), "35");
    EXPECT_EQ(f("SEG_IDX_2"), "2");
    EXPECT_EQ(f("LENGTH_2"), "5");
    EXPECT_EQ(f("GOVERNOR"), "-1");
    EXPECT_EQ(f("GOV_SET_P"), "0");
  }
  // Any answer but Yes to the first question: nothing changes.
  SetUp();
  line({{0, 20, kVtxGovernor}});
  nv::platform::script_answers({NV_ID_NO});
  preselect();
  Add_Service_Governor();
  EXPECT_EQ(run(), (Points{{20, kVtxGovernor}}));
}

TEST_F(GovernorTest, BadLocations) {
  line({{0, 20, 1}});
  preselect();
  click(0, 30);  // the segment
  click(0, 0);   // the tap
  click(0, 20);  // an existing vertex
  click(0, 40);  // the customer
  click(0, 30);
  type("0");
  type("");
  Add_Service_Governor();
  EXPECT_EQ(messages(), std::vector<std::string>(3, "Bad Vertex Location - Try Again..."));
  EXPECT_EQ(run(), (Points{{20, 1}, {30, kVtxGovernor}}));
  EXPECT_EQ(f("GOV_SET_P"), "0");
}

TEST_F(GovernorTest, AssignedMovedAndDeleted) {
  line({{0, 10, 1}, {0, 20, kVtxServiceAttr}, {0, 30, kVtxGovernor}},
       {{"SEG_IDX_1", "1"}, {"SEG_IDX_2", "2"}, {"SEG_IDX_3", "3"}});
  // Moving it onto the attribute marker: the old one stays a boundary.
  nv::platform::script_answers({NV_ID_YES});
  preselect();
  click(0, 20);
  type("2");
  type("0.5");
  Assign_Service_Governor();
  EXPECT_EQ(run(), (Points{{10, 1}, {20, kVtxGovernor}, {30, kVtxServiceAttr}}));
  EXPECT_EQ(Governor_Segment(1), 1);
  EXPECT_EQ(f("SEG_IDX_3"), "3");
  EXPECT_EQ(f("GOVERNOR"), "2");
  EXPECT_EQ(messages(),
            std::vector<std::string>{
                "The Selected Customer Already Has A Governor Attached - Move The Existing Governor "
                "Location..."});
  // Deleting it leaves an attribute marker and no device to count.
  preselect();
  Delete_Service_Governor();
  EXPECT_EQ(run(), (Points{{10, 1}, {20, kVtxServiceAttr}, {30, kVtxServiceAttr}}));
  EXPECT_EQ(Governor_Segment(1), 0);
  EXPECT_EQ(f("GOVERNOR"), "0");
  EXPECT_EQ(f("SEG_IDX_3"), "3");
  // Nothing left to delete: the message and a new pick.
  preselect();
  cancel();
  Delete_Service_Governor();
  EXPECT_EQ(messages(), std::vector<std::string>{"The Selected Customer Contains No Service Governor..."});
}

TEST_F(GovernorTest, TheUsRegulatorUsesItsOwnFields) {
  nv::shell::model_values().Design_Method = 102;
  EXPECT_EQ(Device_Word(), "Regulator");
  line({});
  preselect();
  click(0, 25);
  type("1");
  type("0.25");
  Add_Service_Governor();
  EXPECT_EQ(f("REG"), "1");
  EXPECT_EQ(f("REG_P"), "0.25");
  EXPECT_EQ(f("REG_PUS"), "PSIG");
  EXPECT_EQ(f("GOV_SET_P"), "0");
  nv::shell::model_values().Design_Method = 104;
  EXPECT_EQ(Device_Word(), "");
}

}  // namespace
}  // namespace nv::analysis::design::test
