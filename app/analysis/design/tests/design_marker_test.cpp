// The attribute marker command: a vertex set or unset as a marker with
// the field sets split or merged and the lengths rewritten in one undo
// step; the refusals, the prompts and the answers given up on.
#include "analysis/design/att_marker_command.h"
#include "analysis/design/tests/design_test_support.h"
#include "editing/undo_restore.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/editor_seams.h"

namespace nv::analysis::design::test {
namespace {

class MarkerTest : public nv::editor::test::EditTest {
 public:
  std::vector<std::string> boxes;
  void SetUp() override {
    EditTest::SetUp();
    reset_design_seams();
    design_state() = DesignState{};
    design_state().Set_CXY_Change = [](int32_t, int32_t, float, int32_t, float) {};
    nv::editor::test::make_model({{0, 0}, {100, 0}}, {{1, 2}}, 2);
    // Customer A: tap (0,0), ordinary vertices at 10 and 20, a marker at
    // 30, the customer at 40: segments of 30 and 10.
    DesignTest::service(1, 0, 40, 0, 0, 1, {{0, 10, 1}, {0, 20, 1}, {0, 30, kVtxServiceAttr}}, "A");
    DesignTest::service(2, 50, 40, 50, 0, 1, {}, "B");
    ASSERT_TRUE(DesignTest::attach_customers({cust_row("A", {{"SEG_IDX_1", "1"},
                                                             {"LENGTH_1", "30"},
                                                             {"SURFACE_1", "Verge"},
                                                             {"SEG_IDX_2", "2"},
                                                             {"LENGTH_2", "10"},
                                                             {"SURFACE_2", "Garden"},
                                                             {"FTG_SEG_1", "2"}}),
                                              cust_row("B", {{"SEG_IDX_1", "1"}})}));
    start_undo();
    nv::platform::recorded_messages().clear();
  }
  std::vector<std::string> messages() {
    std::vector<std::string> out;
    for (const auto& m : nv::platform::recorded_messages()) out.push_back(m.text);
    nv::platform::recorded_messages().clear();
    return out;
  }
  static std::string f(const std::string& name) { return DesignTest::field("A", name); }
  static int kind_of(int32_t v) { return int(GetVtxVal(v, 802)); }
};

TEST_F(MarkerTest, SetSplitsTheSegmentInOneUndoStep) {
  int32_t cust = 1, vertex = 0;
  int16_t step = 1;
  click(0, 10);
  Set_Att_Marker(1, 0, cust, vertex, kVtxServiceAttr, step);
  EXPECT_EQ(vertex, 1);
  EXPECT_EQ(kind_of(1), kVtxServiceAttr);
  EXPECT_EQ(nv::editor::test::last_prompt(), "Select A Vertex To Set As An Attribute Marker...");
  // Segment 1 (30 ft) splits at 10 ft: its new half takes the free set 3
  // with its surface; the old segment 2 and its fitting become 3.
  EXPECT_EQ(f("SEG_IDX_1"), "1");
  EXPECT_EQ(f("LENGTH_1"), "10");
  EXPECT_EQ(f("SEG_IDX_3"), "2");
  EXPECT_EQ(f("LENGTH_3"), "20");
  EXPECT_EQ(f("SURFACE_3"), "Verge");
  EXPECT_EQ(f("SEG_IDX_2"), "3");
  EXPECT_EQ(f("LENGTH_2"), "10");
  EXPECT_EQ(f("FTG_SEG_1"), "3");
  EXPECT_EQ(f("COMP_SEG_1"), "-1");
  EXPECT_EQ(step, 0);
  // Undo takes back the kind and the record in one step.
  nv::editor::Undo_Restore(-1, 0, 1);
  EXPECT_EQ(kind_of(1), 1);
  EXPECT_EQ(f("SEG_IDX_3"), "0");
  EXPECT_EQ(f("LENGTH_1"), "30");
  EXPECT_EQ(f("FTG_SEG_1"), "2");
}

TEST_F(MarkerTest, UnsetMergesIntoTheSegmentBefore) {
  int32_t cust = 1, vertex = 3;
  int16_t step = 1;
  Set_Att_Marker(0, 0, cust, vertex, kVtxServiceAttr, step);
  EXPECT_EQ(kind_of(3), 1);
  EXPECT_EQ(f("SEG_IDX_1"), "1");
  EXPECT_EQ(f("LENGTH_1"), "40");
  EXPECT_EQ(f("SEG_IDX_2"), "0");
  EXPECT_EQ(f("FTG_SEG_1"), "1");
  EXPECT_TRUE(messages().empty());
}

TEST_F(MarkerTest, RefusedVerticesAndFeatures) {
  // A supplied governor or branch tap is refused and handed back as 0,
  // with no prompt for another.
  for (int16_t g : {kVtxGovernor, kVtxBranchTap}) {
    SetVtxVal(3, 802, g);
    int32_t cust = 1, vertex = 3;
    int16_t step = 1;
    Set_Att_Marker(0, 0, cust, vertex, kVtxServiceAttr, step);
    EXPECT_EQ(vertex, 0);
    EXPECT_EQ(kind_of(3), g);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(waits, 0);
  }
  SetVtxVal(3, 802, kVtxServiceAttr);
  // A clicked vertex already set: the message, then a new prompt.
  int32_t cust = 1, vertex = 0;
  int16_t step = 1;
  click(0, 30);
  cancel();
  Set_Att_Marker(1, 0, cust, vertex, kVtxServiceAttr, step);
  EXPECT_EQ(messages(), std::vector<std::string>{"The Selected Vertex Is Already Set - Try Again..."});
  EXPECT_EQ(step, 1) << "nothing journaled";
  // A vertex of another feature: a beep and a new prompt.
  SetVtxVal(2, 801, 999);
  click(0, 20);
  cancel();
  vertex = 0;
  Set_Att_Marker(1, 0, cust, vertex, kVtxServiceAttr, step);
  EXPECT_EQ(vertex, 0);
  // No vertices, or no marker to unset: the message and a new pick, here
  // cancelled: the record comes back 0.
  cancel();
  cust = 2, vertex = 0;
  Set_Att_Marker(1, 0, cust, vertex, kVtxServiceAttr, step);
  EXPECT_EQ(messages(), std::vector<std::string>{"Selected Feature Has No Vetices Assigned To It..."});
  EXPECT_EQ(cust, 0);
  SetVtxVal(3, 802, 1);
  cancel();
  cust = 1;
  Set_Att_Marker(0, 0, cust, vertex, kVtxServiceAttr, step);
  EXPECT_EQ(messages(), std::vector<std::string>{"The Selected Feature Has No Marked Vertices..."});
  EXPECT_EQ(step, 1);
}

TEST_F(MarkerTest, SegmentLimits) {
  // Nine service markers: no tenth, but an ordinary vertex is still added.
  std::vector<DesignTest::Vx> vs;
  for (int i = 1; i <= 10; ++i) vs.push_back({0, 3.0 * i, int16_t(i <= 9 ? kVtxServiceAttr : 1)});
  DesignTest::service(1, 0, 40, 0, 0, 1, vs, "A");
  const int32_t ordinary = int32_t(GetVtxVal(0, 807));
  int32_t cust = 1, vertex = ordinary;
  int16_t step = 1;
  cancel();
  Set_Att_Marker(1, 0, cust, vertex, kVtxServiceAttr, step);
  EXPECT_EQ(messages(),
            std::vector<std::string>{"The Selected Customer Contains 10 Attribute Segments. No More Than 10 "
                                     "Attribute Segments Can Be Set Per Customer..."});
  EXPECT_EQ(kind_of(ordinary), 1);
  cust = 1, vertex = ordinary;
  Set_Att_Marker(1, 0, cust, vertex, 1, step);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(vertex, ordinary);
  // A pipe of four markers refuses a fifth and unsets any of them; without
  // a design table only the kind changes.
  char t[8] = {};
  const int32_t first = DesignTest::add_vertices(
      GetPdtVal(1, t, 1), {{20, 0, 2}, {40, 0, 2}, {60, 0, 2}, {70, 0, 2}, {80, 0, 0}});
  SetPdtVal(1, 28, "", 4);
  UpdatePXY(1, first, first + 4, 0);
  int32_t pipe = 1, v = first + 4;
  cancel();
  Set_Att_Marker(1, 1, pipe, v, kVtxPipeAttr, step);
  EXPECT_EQ(messages(),
            std::vector<std::string>{"The Selected Pipe Contains 5 Attribute Segments. No More Than 5 "
                                     "Attribute Segments Can Be Set Per Pipe..."});
  pipe = 1, v = first + 1;
  Set_Att_Marker(0, 1, pipe, v, kVtxPipeAttr, step);
  EXPECT_EQ(kind_of(first + 1), 0);
  EXPECT_TRUE(messages().empty());
}

// The pipe marker commands ask for the pipe first, by its name: not for a
// vertex, which comes after.
TEST_F(MarkerTest, ThePipeCommandsAskForThePipe) {
  for (const int16_t action : {1, 0}) {
    int32_t pipe = 0, vertex = 0;
    int16_t step = 1;
    cancel();
    Set_Att_Marker(action, 1, pipe, vertex, 2, step);
    EXPECT_EQ(pipe, 0);
    EXPECT_EQ(nv::editor::test::last_prompt(), action == 1 ? "Select A Pipe To Set An Attribute Marker On..."
                                                           : "Select A Pipe To Unset An Attribute Marker On...");
  }
}

TEST_F(MarkerTest, TheCommandsReachIt) {
  // Command 263's route: by name, with the record and vertex read back.
  nv::editor::MethodCall c = nv::editor::call_method("Set_Att_Marker", {1, 0, 1, 1, 3, 1});
  ASSERT_EQ(c.args.size(), 6u);
  EXPECT_EQ(c.args[3], 1);
  EXPECT_EQ(kind_of(1), kVtxServiceAttr);
  int32_t cust = 1, vertex = 2;
  int16_t step = 1;
  nv::editor::edit_seams().Set_Att_Marker(1, 0, cust, vertex, kVtxServiceAttr, step);
  EXPECT_EQ(kind_of(2), kVtxServiceAttr);
  EXPECT_EQ(f("SEG_IDX_2"), "4");
}

}  // namespace
}  // namespace nv::analysis::design::test
