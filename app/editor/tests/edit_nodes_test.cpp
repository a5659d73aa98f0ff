// Node creation: defaults, names, a copy of the last node, the journal
// entry, the elevation rule and the prompted variant.
#include "editing/edit_nodes.h"

#include <gtest/gtest.h>

#include "data/attributes/tests/att_fixture.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"

namespace nv::editor::test {
namespace {

class NodeCreationTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    make_model({{0, 0}, {100, 0}}, {{1, 2}});
    start_undo();
    auto& v = nv::model::defaults_state().Item_Default_Values;
    v[1] = "0.0069 CP";
    v[2] = "1000.5";
    v[4] = "25.5 psig";
    v[5] = "3";
    v[6] = "120";
    v[7] = "60";
    v[9] = "0.6";
    v[10] = "1.31";
    auto& c = nv::model::defaults_state().Item_Default_Flags;
    c[2] = 1, c[3] = 0, c[4] = 1, c[5] = 1, c[10] = 1;
    nv::shell::model_values().Unit_Names[6] = "KPA";
    nv::shell::model_values().Unit_Names[8] = "MCFH";
  }
};

TEST_F(NodeCreationTest, ANewNodeTakesTheDefaults) {
  int16_t flag = 1;
  const int32_t n = Add_New_Node(10, 20, 5, flag);
  ASSERT_EQ(n, 3);
  struct Case {
    int code;
    double value;
  };
  const Case cases[] = {{302, 25.5},   {362, 0.145}, {303, 1},  {305, 3},      {363, 1000}, {307, 1},
                        {308, 0},      {306, 0},     {311, 1},  {312, 0},      {314, 60},   {315, 1},
                        {345, 120},    {328, -1},    {325, -1}, {317, 0.0069}, {318, -0.6}, {319, 1.31},
                        {320, 1000.5}, {326, 1},     {332, 1},  {321, 10},     {322, 20},   {313, 5},
                        {310, 0},      {341, 0},     {371, 0},  {348, 0}};
  for (const Case& k : cases) EXPECT_NEAR(nd(n, k.code), k.value, 1e-5) << k.code;
  EXPECT_EQ(nd_text(n, 304), "KPA");
  EXPECT_EQ(nd_text(n, 309), "MCFH");
  EXPECT_GT(nd(n, 377), std::max(nd(1, 377), nd(2, 377)));
  // The temperature's "Value Is Unknown" marks the temperature, the gas
  // page's "Values Are Unknown" the gas (a negative gravity), each alone.
  auto& c = nv::model::defaults_state().Item_Default_Flags;
  struct Flags {
    int16_t temperature, gas;
    double t_unknown, gravity;
  } const flags[] = {{1, 0, 1, 0.6}, {0, 1, 0, -0.6}, {0, 0, 0, 0.6}};
  for (const Flags& f : flags) {
    c[4] = f.temperature, c[5] = f.gas;
    const int32_t m = Add_New_Node(1, 1, 0, flag);
    EXPECT_EQ(nd(m, 315), f.t_unknown) << f.temperature << f.gas;
    EXPECT_NEAR(nd(m, 318), f.gravity, 1e-6) << f.temperature << f.gas;
  }
}

TEST_F(NodeCreationTest, NamesFollowTheCounterAndIncrement) {
  set_nd(0, 370, 57);
  int16_t flag = 1;
  std::vector<std::string> names;
  for (int i = 0; i < 3; ++i) names.push_back(Get_Node_Str(Add_New_Node(i, 0, 0, flag), 301));
  EXPECT_EQ(names, (std::vector<std::string>{"58", "59", "60"}));
  EXPECT_EQ(Get_Node_Str(3, 302), "");
}

// A number a node bears already (a name typed since the counter was set)
// is passed over: the new node takes the next free one.
TEST_F(NodeCreationTest, ANumberANodeBearsIsNotGivenAgain) {
  set_nd(0, 370, 57);
  set_nd_text(1, 301, "58");
  set_nd_text(2, 301, "59");
  int16_t flag = 1;
  EXPECT_EQ(Get_Node_Str(Add_New_Node(0, 0, 0, flag), 301), "60");
}

// Near the end of the 32-bit numbers the counter starts again from 0 rather
// than overflow, past the numbers nodes bear ("1" and "2").
TEST_F(NodeCreationTest, NumbersNearTheCountersEndNeitherOverflowNorRepeat) {
  set_nd(0, 370, 2147483646);
  int16_t flag = 1;
  std::vector<std::string> names;
  for (int i = 0; i < 2; ++i) names.push_back(Get_Node_Str(Add_New_Node(i, 5, 0, flag), 301));
  EXPECT_EQ(names, (std::vector<std::string>{"2147483647", "3"}));
}

// Every road that names a node compares the name as the record keeps it:
// its first line, blanks trimmed, 40 characters.
TEST_F(NodeCreationTest, NamesAreComparedAsTheRecordKeepsThem) {
  const std::string forty(40, 'N');
  set_nd_text(1, 301, forty);
  EXPECT_EQ(Stored_Node_Name(forty + "X"), forty);
  EXPECT_EQ(Stored_Node_Name("AB  \r\nCD"), "AB");
  struct Case {
    int32_t node;
    std::string given;
    bool refused;
  } cases[] = {{2, forty + "X", true}, {1, forty + "X", false}, {0, forty, true},
               {2, "2  ", false},      {0, "2  ", true},        {2, "M", false}};
  for (const Case& c : cases) EXPECT_EQ(Node_Name_Refused(c.node, c.given), c.refused) << c.node << c.given;
  nv::shell::settings_globals().Preferences[17] = 1;  // duplicates allowed
  EXPECT_FALSE(Node_Name_Refused(2, forty));
  nv::shell::settings_globals().Preferences[17] = 0;
}

TEST_F(NodeCreationTest, UseLastRecordCopiesTheLastLiveNode) {
  nv::shell::settings_globals().Preferences[15] = 1;
  set_nd(2, 303, 1);  // pressure computed: not copied
  set_nd(2, 302, 99);
  set_nd(2, 306, 0);  // load given: copied
  set_nd(2, 305, 7);
  set_nd(2, 310, 4);
  set_nd(2, 323, 5);
  set_nd(2, 317, 0.5);
  set_nd(2, 332, 1);
  int16_t flag = 1;
  const int32_t n = Add_New_Node(30, 40, 0, flag);
  EXPECT_EQ(nd(n, 302), 0);
  EXPECT_EQ(nd(n, 305), 7);
  EXPECT_EQ(nd(n, 310), 0);
  EXPECT_EQ(nd(n, 323), 0);
  EXPECT_EQ(nd(n, 325), -1);
  EXPECT_NEAR(nd(n, 317), 0.5, 1e-7);
  EXPECT_EQ(nd(n, 321), 30);
  EXPECT_NE(nd(n, 377), nd(2, 377));
  EXPECT_NE(Get_Node_Str(n, 301), Get_Node_Str(2, 301));
  // A computed load is zeroed too.
  set_nd(n, 306, 1);
  set_nd(n, 332, 1);
  EXPECT_EQ(nd(Add_New_Node(1, 1, 0, flag), 305), 0);
  // No other live node: the defaults.
  for (int32_t r = 1; r <= ndi(0, 368); ++r) set_nd(r, 332, -1);
  EXPECT_NEAR(nd(Add_New_Node(2, 2, 0, flag), 317), 0.0069, 1e-6);
}

TEST_F(NodeCreationTest, TheJournalHoldsTheNodeDeleted) {
  int16_t flag = 1;
  const int32_t n = Add_New_Node(10, 20, 5, flag);
  EXPECT_EQ(nd(n, 332), 1);
  ASSERT_NE(current_undo_step(), nullptr);
  EXPECT_EQ(current_undo_step()->Entries[1].Record, n);
  EXPECT_EQ(current_undo_step()->Entries[1].Added, 0);
  RestoreUndoNode(n, 1, current_undo_slot());
  EXPECT_EQ(nd(n, 332), -1);
}

TEST_F(NodeCreationTest, TheElevationTakesZOnlyWithThreeDAndTheFlag) {
  nv::model::defaults_state().Item_Default_Flags[6] = 1;
  int16_t flag = 1;
  EXPECT_EQ(nd(Add_New_Node(1, 1, 55, flag), 345), 120);
  paint_state().Tab_Settings_Copy[20] = 1;
  EXPECT_EQ(nd(Add_New_Node(1, 1, 55, flag), 345), 55);
  nv::model::defaults_state().Item_Default_Flags[6] = 0;
  EXPECT_EQ(nd(Add_New_Node(1, 1, 55, flag), 345), 120);
}

TEST_F(NodeCreationTest, AttributeRecordsAreKeyedByTheInternalId) {
  ASSERT_TRUE(nv::data::test::attach_att_table(2, {{"LINK_ID", 10, 40}, {"A"}}, {}));
  int16_t flag = 1;
  const int32_t n = Add_New_Node(1, 1, 0, flag);
  EXPECT_EQ(nd(n, 348), 1);
  std::vector<std::string> row;
  EXPECT_TRUE(read_att_record(2, std::to_string(ndi(n, 377)), row));
}

TEST_F(NodeCreationTest, ThePromptedVariantTakesAGivenNodeOrMakesOne) {
  int32_t node = 2;
  double x = 0, y = 0;
  float z = 0;
  int16_t created = 9, flag = 1;
  Add_Node_Prompted(node, 0, x, y, z, created, 1, flag);
  EXPECT_EQ(created, 0);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(ndi(0, 368), 2);
  EXPECT_EQ(flag, 1);  // nothing journaled
  // A new node; with data entry on, the prompt waits for the right click.
  nv::model::graphic_settings().Drawing_Options[21] = 1;
  node = 0, x = 50, y = 5;
  right_click();
  Add_Node_Prompted(node, 0, x, y, z, created, 1, flag);
  EXPECT_EQ(node, 3);
  EXPECT_EQ(created, 1);
  EXPECT_EQ(dialog_result(), 0);
  EXPECT_EQ(Temp_Node(), 3);
  EXPECT_EQ(edit_state().Prompts.back(), "Enter The New Node Data - Or Right-Click To Continue...");
  EXPECT_EQ(edit_state().New_Feature_Entry, 0);
  EXPECT_EQ(nd(3, 332), 1);
  // Cancelled at the data prompt: the new node is deleted again.
  node = 0;
  cancel();
  Add_Node_Prompted(node, 0, x, y, z, created, 1, flag);
  EXPECT_EQ(dialog_result(), -1);
  EXPECT_EQ(nd(node, 332), -1);
  // Without the prompt flag no wait.
  node = 0;
  Add_Node_Prompted(node, 0, x, y, z, created, 0, flag);
  EXPECT_EQ(waits, 2);
}

}  // namespace
}  // namespace nv::editor::test
