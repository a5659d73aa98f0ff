// The field update and item search engine on a small model: the item
// classes, every search mode with and without a table's row order, Min and
// Max, all records with and without the facility preference, the value
// preparation by field, the refusals and questions, the count message, and
// one undo step putting back every record and node load a run moved.
#include <QDir>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "base/menu_seams.h"
#include "base/shell_messages.h"
#include "base/shell_globals.h"
#include "data/attributes/attach.h"
#include "data/attributes/tests/att_fixture.h"
#include "editing/cust_loads.h"
#include "editing/undo_journal.h"
#include "editing/undo_restore.h"
#include "editor/selection/query_engine.h"
#include "editor/tests/editor_test_support.h"
#include "editwin/picking.h"
#include "editor/selection/query_lists.h"
#include "lists/item_vocabulary.h"
#include "lists/list_control.h"
#include "tables/fnct_calc.h"

namespace nv::tables::test {
namespace {

using nv::editor::pick_state;
using Set = std::vector<int32_t>;

class FnctCalcTest : public nv::editor::test::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    nv::editor::reset_query_state();
    nv::editor::reset_query_seams();
    nv::editor::editor_seams().Query_Caller = 0;
    nv::shell::settings_globals().Preferences[4] = 1;  // undo on
    nv::shell::settings_globals().Preferences[8] = 0;
    nv::editor::Undo_Init();
    // Nodes 1-5 in a row joined by pipes 1-4; pipe 5 joins 1 and 3.
    // Customers 1 and 2 on pipe 1, 3 on pipe 2, 4 unattached.
    nv::editor::test::make_model({{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}},
                                 {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {1, 3}}, 4);
    const float lengths[] = {100, 200, 300, 400, 500};
    for (int32_t p = 1; p <= 5; ++p) {
      SetPdtVal(p, 9, "", lengths[p - 1]);
      SetPdtVal(p, 11, "", 1);
    }
    DefaultFac();
    ResetPipeFacSettings(1, 5, 0, "PSIG", 0);
    const float base[] = {10, 20, 30, 40, 50};
    for (int32_t n = 1; n <= 5; ++n) SetNdtVal(n, 305, "", base[n - 1]);
    const int32_t mains[] = {1, 1, 2, 0};
    int16_t step = 0;
    for (int32_t c = 1; c <= 4; ++c) {
      SetCdtVal(c, 403, "", 3);  // half the load to each end node
      SetCdtVal(c, 404, "", 100 * c);
      SetCdtVal(c, 444, "", 1);
      SetCdtVal(c, 421, "", 1);
      SetCdtVal(c, 426, "", 1);
      SetCdtVal(c, 422, ("C" + std::to_string(c)).c_str(), 0);
      if (mains[c - 1] != 0) {
        SetCdtVal(c, 433, "", mains[c - 1]);
        nv::editor::Attach_Cust_To_Pipe(c, mains[c - 1], step);
      }
    }
    nv::editor::Undo_Init();
    messages();
  }
  void TearDown() override {
    nv::editor::editor_seams().Query_Caller = 0;
    nv::editor::reset_query_seams();
    EditorTest::TearDown();
  }
  static Set found() {
    const Set& s = pick_state().Selection_Set;
    return Set(s.begin() + 1, s.begin() + 1 + s[0]);
  }
  static void select(const Set& records) {
    Set& s = pick_state().Selection_Set;
    s.assign(records.size() + 1, 0);
    s[0] = int32_t(records.size());
    std::copy(records.begin(), records.end(), s.begin() + 1);
  }
  static double node_load(int32_t n) { return GetNdtVal(n, nullptr, 341); }
};

TEST_F(FnctCalcTest, ItemClassRanges) {
  const struct {
    int16_t field, item_class;
  } cases[] = {{0, 3},   {199, 3},  {2000, 3}, {2999, 3}, {300, 2},  {399, 2},  {3000, 2}, {3999, 2},
               {400, 4}, {499, 4},  {1000, 4}, {1999, 4}, {600, 9},  {699, 9},  {700, 25}, {799, 25},
               {-1, -1}, {200, -1}, {299, -1}, {500, -1}, {599, -1}, {800, -1}, {999, -1}, {4000, -1}};
  for (const auto& c : cases) EXPECT_EQ(Field_Item_Class(c.field), c.item_class) << c.field;
}

TEST_F(FnctCalcTest, SearchModesTurnFoundRecordsIntoTheirKind) {
  // Pipe lengths 100..500; nodes' base loads 10..50; customers' load per unit 100..400.
  const struct {
    int16_t mode, field, relation;
    std::string value;
    Set expected;
  } cases[] = {
      {3, 9, 2, "250", {3, 4, 5}},
      {-1, 9, 1, "250", {1, 2}},
      {2, 305, 2, "25", {3, 4, 5}},
      {4, 421, 0, "1", {1, 2, 3, 4}},
      // End nodes of pipes 1 and 2: node 2 once, in first place.
      {14, 9, 1, "250", {1, 2, 3}},
      {14, 9, 2, "350", {4, 5, 1, 3}},
      // Links at nodes 1 and 3: pipe 5 joins both and is listed once.
      {15, 305, 0, "10", {1, 5}},
      {24, 305, 4, "30", {2, 3, 5, 4}},
      // Customers of pipes 1 and 2, by record.
      {16, 9, 1, "250", {1, 2, 3}},
      {23, 9, 0, "300", {}},
      {99, 9, 2, "0", {}},
  };
  for (auto c : cases) {
    int16_t relation = c.relation, mode = c.mode;
    Run_Item_Search(c.field, c.field, relation, c.value, -1, mode);
    EXPECT_EQ(found(), c.expected) << "mode " << c.mode;
  }
}

TEST_F(FnctCalcTest, SearchFromATableWalksItsRowsInOrder) {
  static Set rows;
  nv::editor::query_seams().Table_Rows = [](int16_t) -> const Set* { return &rows; };
  const struct {
    int16_t origin, mode, field;
    Set rows, expected;
  } cases[] = {
      {4, 3, 9, {3, 5, 1, 4}, {5, 1, 4}},       // pipes, 300 excluded by "<>"
      {3, 2, 305, {4, 2, 3}, {4, 2}},           // nodes
      {64, 4, 401, {3, 1}, {1}},                // customers
      {4, 2, 305, {3, 5, 1, 4}, {1, 2, 4, 5}},  // a pipe table's rows do not order nodes
  };
  const std::string values[] = {"300", "30", "3", "30"};
  int i = 0;
  for (const auto& c : cases) {
    rows = c.rows;
    rows.insert(rows.begin(), int32_t(c.rows.size()));
    nv::editor::editor_seams().Query_Caller = c.origin;
    int16_t relation = 7, mode = c.mode;
    Run_Item_Search(c.field, c.field, relation, values[i++], -1, mode);
    EXPECT_EQ(found(), c.expected) << "origin " << c.origin;
  }
}

TEST_F(FnctCalcTest, MinMaxKeepNExtremesCutToTheCandidates) {
  int16_t relation = 5, mode = 3;
  Run_Item_Search(9, 9, relation, "3", -1, mode);
  EXPECT_EQ(found(), (Set{1, 2, 3}));
  relation = 6;
  Run_Item_Search(9, 9, relation, "20", -1, mode);
  EXPECT_EQ(found(), (Set{5, 4, 3, 2, 1}));
  relation = 5;
  Run_Item_Search(9, 9, relation, "-1", -1, mode);
  EXPECT_EQ(found(), Set{});
}

TEST_F(FnctCalcTest, AllRecordsWithAndWithoutTheFacilityPreference) {
  DelNode(4);
  nv::shell::settings_globals().Preferences[8] = 1;
  int16_t relation = 12, mode = 14;
  Run_Item_Search(305, 9, relation, "", -1, mode);
  EXPECT_EQ(relation, 12);
  EXPECT_EQ(found(), (Set{1, 2, 3, 5}));
  nv::shell::settings_globals().Preferences[8] = 0;
  // Customers through a link search: the customers themselves, unconverted.
  relation = 12, mode = 16;
  Run_Item_Search(421, 9, relation, "", -1, mode);
  EXPECT_EQ(relation, -12);
  EXPECT_EQ(found(), (Set{1, 2, 3, 4}));
}

TEST_F(FnctCalcTest, UnknownModeLeavesNothingOfThePreviousSelection) {
  select({1, 2});
  int16_t relation = 0, mode = 77;
  Run_Item_Search(9, 9, relation, "100", -1, mode);
  EXPECT_EQ(pick_state().Selection_Set[0], 0);
}

TEST_F(FnctCalcTest, ValuePreparationByField) {
  struct Case {
    int16_t field;
    std::string value;
    int32_t code;
    double before, expected;
  };
  // Node 1's base load and pipe 1's length, efficiency and symbol size.
  const Case nodes[] = {{305, "-5", 0, 10, -5}, {305, "+5", 0, 10, 5}, {305, "*1.1", 0, 10, 11},
                        {305, "/2", 0, 10, 5},  {305, "-", 0, 10, 10},  {329, "50%", 0, 0, -50},
                        {329, "7", 0, 0, 7}};
  for (const auto& c : nodes) {
    SetNdtVal(1, c.field, "", c.before);
    select({1});
    Apply_Field_Update(c.field, c.value, 0, c.code, "");
    EXPECT_NEAR(GetNdtVal(1, nullptr, c.field), c.expected, 1e-4) << c.field << " " << c.value;
  }
  const Case links[] = {{9, "+10", 0, 100, 110}, {9, "10", 0, 100, 10}, {11, "*0.9", 0, 1, 0.9}};
  for (const auto& c : links) {
    SetPdtVal(1, c.field, "", c.before);
    select({1});
    Apply_Field_Update(c.field, c.value, 0, c.code, "");
    EXPECT_NEAR(GetPdtVal(1, nullptr, c.field), c.expected, 1e-4) << c.field << " " << c.value;
  }
  const Case custs[] = {{404, "*1.5", 0, 100, 150}, {404, "-5", 0, 100, -5}, {409, "50%", 0, 0, -50}};
  for (const auto& c : custs) {
    SetCdtVal(4, c.field, "", c.before);
    select({4});
    Apply_Field_Update(c.field, c.value, 0, c.code, "");
    EXPECT_NEAR(GetCdtVal(4, nullptr, c.field), c.expected, 1e-4) << c.field << " " << c.value;
  }
}

// A link made a facility by the update is drawn straight: the vertices of
// each such link go in the run's one step, their count said, and the undo
// gives them back; a link left a pipe keeps its own.
TEST_F(FnctCalcTest, ALinkMadeAFacilityLosesItsVertices) {
  ReallocVtx(3);
  SetVtxVal(0, 807, 3);
  const int32_t owner[] = {1, 1, 2};
  for (int32_t v = 1; v <= 3; ++v) {
    SetVtxVal(v, 801, GetPdtVal(owner[v - 1], nullptr, 1));
    SetVtxVal(v, 803, 10.0 * v);
    SetVtxVal(v, 804, 5);
  }
  for (int32_t p : {1, 2}) SetPdtVal(p, 28, "", 4);
  UpdatePXY(1, 1, 2, 0);
  UpdatePXY(2, 3, 3, 0);
  auto run = [](int32_t p) {
    int32_t f = 0, l = 0;
    GetPXY(p, &f, &l);
    return f >= 1 && l >= f ? l - f + 1 : 0;
  };
  select({1});
  Apply_Field_Update(4, "Regulator", 0, 1, "");
  EXPECT_EQ(GetPdtVal(1, nullptr, 4), 1);
  EXPECT_EQ(run(1), 0);
  EXPECT_EQ(GetPdtVal(1, nullptr, 28), 0);
  EXPECT_EQ(GetVtxVal(1, 801), 0);
  EXPECT_EQ(run(2), 1);
  const std::vector<std::string> said = messages();
  ASSERT_EQ(said.size(), 2u);
  EXPECT_EQ(said[1], "2 Vertices Were Dropped From The Link Made A Facility - A Facility Takes No Vertex...");
  nv::editor::Undo_Restore(-1, 0, 0);
  EXPECT_EQ(GetPdtVal(1, nullptr, 4), 0);
  EXPECT_EQ(run(1), 2);
  EXPECT_EQ(GetPdtVal(1, nullptr, 28), 4);
  EXPECT_EQ(GetVtxVal(1, 801), GetPdtVal(1, nullptr, 1));
  // Made a pipe again, nothing is dropped or said.
  select({2});
  Apply_Field_Update(4, "Pipe", 0, 0, "");
  EXPECT_EQ(run(2), 1);
  EXPECT_EQ(messages().size(), 1u);
}

TEST_F(FnctCalcTest, LinksAtNodesAreUpdatedOnce) {
  int16_t relation = 0, mode = 15;
  Run_Item_Search(11, 305, relation, "10", -1, mode);
  Apply_Field_Update(11, "*0.9", 0, 0, "");
  EXPECT_NEAR(GetPdtVal(5, nullptr, 11), 0.9, 1e-6);
  EXPECT_EQ(messages(), (std::vector<std::string>{"2 Records Were Updated..."}));
}

TEST_F(FnctCalcTest, RefusalsAndQuestions) {
  const struct {
    int16_t field;
    std::string value;
    int32_t code;
    std::vector<int32_t> answers;
    std::vector<std::string> shown;
  } cases[] = {
      {250, "1", 0, {}, {"0 Records Were Updated..."}},
      {305, "/0", 0, {}, {"Invalid 'Equal To' Value - Try Again..."}},
      {1,
       "99",
       0,
       {NV_ID_NO},
       {"Changing The Internal ID Number Could Corrupt The Internal Model Links - Really Proceed..."}},
      {310,
       "5",
       0,
       {NV_ID_NO},
       {"The External Load Is Automatically Managed By Norvanta. Changing The Value Could Corrupt The "
        "Customer/Node Load Relationship - Are You Sure That You Want To Continue...",
        "0 Records Were Updated..."}},
      {423, "Assigned", 1, {}, {"Invalid Value - Try Again..."}},
      {603, "*2", 0, {}, {"Invalid 'Equal To' Value - Try Again...", "0 Records Were Updated..."}},
      // An operator form or a percentage whose number only begins the text
      // (it was read by its leading digits: "+1,5" added 1, "+abc" 0, and
      // every record was counted updated).
      {9, "+abc", 0, {}, {"Invalid 'Equal To' Value - Try Again..."}},
      {9, "+1,5", 0, {}, {"Invalid 'Equal To' Value - Try Again..."}},
      {9, "1,5", 0, {}, {"Invalid 'Equal To' Value - Try Again..."}},
      {11, "*", 0, {}, {"Invalid 'Equal To' Value - Try Again..."}},
      {11, "*2x", 0, {}, {"Invalid 'Equal To' Value - Try Again..."}},
      {305, "*abc", 0, {}, {"Invalid 'Equal To' Value - Try Again..."}},
      {404, "/1,5", 0, {}, {"Invalid 'Equal To' Value - Try Again..."}},
      {409, "abc%", 0, {}, {"Invalid 'Equal To' Value - Try Again..."}},
      {329, "", 0, {}, {"Invalid 'Equal To' Value - Try Again..."}},
  };
  for (const auto& c : cases) {
    select({1, 2});
    SetNdtVal(1, 305, "", 10);
    nv::platform::script_answers(c.answers);
    Apply_Field_Update(c.field, c.value, 0, c.code, "");
    EXPECT_EQ(messages(), c.shown) << c.field;
    EXPECT_FALSE(last_field_update().walked) << c.field;
  }
  EXPECT_EQ(GetNdtVal(1, nullptr, 305), 10);
  EXPECT_EQ(GetPdtVal(1, nullptr, 1), 1);
  EXPECT_EQ(GetCdtVal(1, nullptr, 433), 1);
  // An empty selection walks nothing and says so.
  select({});
  Apply_Field_Update(305, "5", 0, 0, "");
  EXPECT_EQ(messages(), (std::vector<std::string>{"0 Records Were Updated..."}));
}

TEST_F(FnctCalcTest, UnassignTakesCustomersOffTheirMains) {
  select({1, 3});
  Apply_Field_Update(423, "Unassigned", 0, 0, "");
  EXPECT_EQ(GetCdtVal(1, nullptr, 433), 0);
  EXPECT_EQ(GetCdtVal(3, nullptr, 433), 0);
  EXPECT_EQ(GetCdtVal(2, nullptr, 433), 1);
}

TEST_F(FnctCalcTest, LoadFieldsMoveNodeLoadsInOneUndoStep) {
  // Before: pipe 1 (nodes 1-2) carries customers 1 and 2 (100 + 200), pipe 2
  // (nodes 2-3) customer 3 (300), half to each end.
  const double before[] = {150, 150 + 150, 150, 0, 0};
  for (int32_t n = 1; n <= 5; ++n) EXPECT_NEAR(node_load(n), before[n - 1], 1e-3) << n;
  select({1, 3, 4});
  Apply_Field_Update(404, "*2", 0, 0, "");
  EXPECT_EQ(messages(), (std::vector<std::string>{"3 Records Were Updated..."}));
  const double after[] = {(200 + 200) / 2.0, (200 + 200) / 2.0 + 600 / 2.0, 300, 0, 0};
  for (int32_t n = 1; n <= 5; ++n) EXPECT_NEAR(node_load(n), after[n - 1], 1e-3) << n;
  EXPECT_EQ(GetCdtVal(4, nullptr, 404), 800);
  nv::editor::Undo_Restore(-1, 0, 0);
  for (int32_t n = 1; n <= 5; ++n) EXPECT_NEAR(node_load(n), before[n - 1], 1e-3) << n;
  EXPECT_EQ(GetCdtVal(1, nullptr, 404), 100);
  EXPECT_EQ(GetCdtVal(3, nullptr, 404), 300);
  EXPECT_EQ(GetCdtVal(4, nullptr, 404), 400);
}

TEST_F(FnctCalcTest, BranchTypeAsksAboutExternalLoadsAfterTheCount) {
  int calls = 0;
  nv::shell::menu_seams().Update_External_Loads = [&](int16_t a, int16_t b, int16_t c) {
    EXPECT_EQ((std::vector<int16_t>{a, b, c}), (std::vector<int16_t>{1, 0, 1}));
    ++calls;
  };
  select({1, 2});
  nv::platform::script_answers({NV_ID_YES});
  Apply_Field_Update(419, "Trunk", 0, 1, "");
  EXPECT_EQ(messages(),
            (std::vector<std::string>{"2 Records Were Updated...",
                                      "A Pipe Assignment Was Changed - Update External Loads Now..."}));
  EXPECT_EQ(calls, 1);
  // A load field moves loads but asks nothing.
  select({1});
  Apply_Field_Update(421, "3", 0, 0, "");
  EXPECT_EQ(messages(), (std::vector<std::string>{"1 Records Were Updated..."}));
  EXPECT_NEAR(node_load(1), (300 + 200) / 2.0, 1e-3);
}

TEST_F(FnctCalcTest, EditorClearFlagCommandReachesTheEngine) {
  select({1, 2});
  SetCdtVal(1, 446, "", 1);
  nv::editor::call_method("Apply_Field_Update", {446, 0});
  EXPECT_EQ(GetCdtVal(1, nullptr, 446), 0);
  // Customer 2 had no flag: only the one it changed is counted.
  EXPECT_EQ(messages(), (std::vector<std::string>{"1 Records Were Updated..."}));
}

// Attribute fields go into the rows of the linked table (text, a number
// kept to its digits, a coded field's list code), skip items without a row,
// reach the saved table file, and one undo takes a whole run back.
TEST_F(FnctCalcTest, AttributeFieldsAreWrittenIntoTheLinkedTable) {
  using nv::data::kAttPipe;
  const std::string model = nv::data::test::att_fixture_folder() + "mass_update";
  for (int32_t p = 1; p <= 3; ++p) SetPdtVal(p, 43, ("P" + std::to_string(p)).c_str(), 0);
  // Definitions 1 LINK_ID, 2 NOTE, 3 RATING, 4 CLASS: codes 2001-2004.
  ASSERT_TRUE(nv::data::test::attach_att_table(
      kAttPipe, {{"LINK_ID", 10, 20}, {"NOTE", 10, 20}, {"RATING", 7, 0}, {"CLASS", 3, 0, "", "CLASSES"}},
      {{"P1", "old", "1.5", "1"}, {"P2", "old", "2.5", "1"}}, nv::data::kAttLinked, "LINK_ID", model));
  select({1, 2, 3});
  Apply_Field_Update(2002, "new note", 0, 0, "");
  Apply_Field_Update(2003, "4.25", 0, 0, "");
  Apply_Field_Update(2004, "Class B", 0, 2, "");
  // Pipe 3 has no row: skipped and not counted.
  EXPECT_EQ(messages(), std::vector<std::string>(3, "2 Records Were Updated..."));
  ASSERT_TRUE(nv::data::Save_Att_DB_As(kAttPipe, model));
  nv::dbtable::Table file;
  ASSERT_TRUE(nv::dbtable::read_dbf(model + ".pdb", file));
  ASSERT_EQ(file.row_count(), 2);
  for (int32_t r = 0; r < 2; ++r) {
    const std::vector<std::string>& v = file.row(r).values;
    EXPECT_EQ(v[size_t(file.field_index("NOTE"))], "new note") << r;
    EXPECT_DOUBLE_EQ(std::stod(v[size_t(file.field_index("RATING"))]), 4.25) << r;
    EXPECT_EQ(std::stoi(v[size_t(file.field_index("CLASS"))]), 2) << r;
  }
  nv::editor::Undo_Restore(-1, 0, 0);  // the class run
  EXPECT_EQ(nv::data::test::att_rows(kAttPipe),
            (std::vector<std::vector<std::string>>{{"P1", "new note", "4.25", "1"},
                                                   {"P2", "new note", "4.25", "1"}}));
  nv::data::reset_att_state();
}

// A linked attribute number field given a typed or pasted text takes it only
// when the whole text is one number: "+abc", "12abc", "+-1", two pasted lines
// and a number past a double are refused before any row is written, in one
// box naming the value; " 12 " is 12.
TEST_F(FnctCalcTest, ALinkedNumberFieldTakesATextOnlyWhenItIsOneNumberWhole) {
  using nv::data::kAttPipe;
  const std::string model = nv::data::test::att_fixture_folder() + "typed_numbers";
  for (int32_t p = 1; p <= 2; ++p) SetPdtVal(p, 43, ("P" + std::to_string(p)).c_str(), 0);
  ASSERT_TRUE(nv::data::test::attach_att_table(kAttPipe, {{"LINK_ID", 10, 20}, {"RATING", 7, 0}},
                                               {{"P1", "1.5"}, {"P2", "2.5"}}, nv::data::kAttLinked, "LINK_ID",
                                               model));
  const std::vector<std::vector<std::string>> before = nv::data::test::att_rows(kAttPipe);
  for (const std::string bad : {"+abc", "12abc", "+-1", "5\n7", "1e400", "1,5", "abc"}) {
    SCOPED_TRACE(::testing::PrintToString(bad));
    select({1, 2});
    Apply_Field_Update(2002, bad, 0, 0, "");
    const std::vector<std::string> said = messages();
    ASSERT_EQ(said.size(), 1u);
    // Two lines are refused whole, in the one-line words, for every caller
    // (the engine's words once named the first line, "5", as the value).
    if (bad == "5\n7")
      EXPECT_EQ(said[0], nv::shell::msg::kMoreThanOneLine);
    else
      EXPECT_NE(said[0].find("No Records Were Updated..."), std::string::npos) << said[0];
    EXPECT_EQ(nv::data::test::att_rows(kAttPipe), before);
  }
  select({1, 2});
  Apply_Field_Update(2002, " 12 ", 0, 0, "");
  EXPECT_EQ(messages(), std::vector<std::string>{"2 Records Were Updated..."});
  EXPECT_EQ(nv::data::test::att_rows(kAttPipe),
            (std::vector<std::vector<std::string>>{{"P1", "12"}, {"P2", "12"}}));
  nv::data::reset_att_state();
}

// Every linked type the mass update offers (the plain linked table, the UK
// and US methods' and method 104's) takes each selected pipe's value into
// that pipe's own row.
TEST_F(FnctCalcTest, EveryLinkedTypeWritesEachSelectedPipesOwnRow) {
  using nv::data::kAttPipe;
  for (int32_t p = 1; p <= 4; ++p) SetPdtVal(p, 43, ("P" + std::to_string(p)).c_str(), 0);
  for (int16_t type :
       {nv::data::kAttLinked, nv::data::kAttLinkedUK, nv::data::kAttLinkedUS, nv::data::kAttLinked104}) {
    const std::string model = nv::data::test::att_fixture_folder() + "type" + std::to_string(type);
    ASSERT_TRUE(nv::data::test::attach_att_table(kAttPipe, {{"LINK_ID", 10, 20}, {"NOTE", 10, 20}},
                                                 {{"P1", "old"}, {"P2", "old"}, {"P3", "old"}, {"P4", "old"}},
                                                 type, "LINK_ID", model))
        << type;
    ASSERT_TRUE(nv::data::att_linked_table_open(kAttPipe)) << type;
    select({2, 3, 4});
    Apply_Field_Update(2002, "new", 0, 0, "");
    EXPECT_EQ(messages(), std::vector<std::string>{"3 Records Were Updated..."}) << type;
    EXPECT_EQ(
        nv::data::test::att_rows(kAttPipe),
        (std::vector<std::vector<std::string>>{{"P1", "old"}, {"P2", "new"}, {"P3", "new"}, {"P4", "new"}}))
        << type;
  }
  nv::data::reset_att_state();
}


// What each record of a kind holds, field by field, to tell which records
// a run changed.
struct KindFields {
  int16_t item_class;
  double (*get)(int32_t, char*, int32_t);
  int32_t records;
  std::vector<int32_t> codes;
  std::vector<int32_t> texts;
};
const KindFields kKinds[] = {
    {2, GetNdtVal, 5,
     {302, 303, 305, 306, 307, 308, 310, 311, 312, 313, 314, 315, 317, 318, 319, 320, 321, 322, 323, 324,
      325, 326, 328, 329, 330, 341, 345, 348, 360, 362, 363, 367, 371, 381},
     {301, 304, 309}},
    {3, GetPdtVal, 5,
     {4, 5, 6, 8, 9, 11, 12, 17, 18, 19, 22, 23, 24, 25, 26, 27, 29, 30, 34, 38, 58, 76, 84, 92, 94, 97, 99},
     {7, 10, 13, 43, 49}},
    {4, GetCdtVal, 4,
     {403, 404, 408, 409, 410, 411, 412, 413, 414, 416, 417, 418, 419, 420, 421, 425, 426, 427, 433, 444},
     {405, 422}},
};
using Snapshot = std::vector<std::map<int32_t, std::string>>;
Snapshot snapshot(const KindFields& k) {
  Snapshot s(size_t(k.records) + 1);
  for (int32_t r = 1; r <= k.records; ++r) {
    for (int32_t c : k.codes) {
      std::ostringstream o;
      const double v = k.get(r, nullptr, c);
      o << (v == 0 ? 0.0 : v);  // -0 is 0
      s[size_t(r)][c] = o.str();
    }
    for (int32_t c : k.texts) {
      char b[257] = {};
      k.get(r, b, c);
      s[size_t(r)][c] = b;
    }
  }
  return s;
}
// Records that differ, and the fields of them that do.
int32_t changed_records(const Snapshot& a, const Snapshot& b, std::set<int32_t>& fields) {
  int32_t n = 0;
  for (size_t r = 1; r < a.size(); ++r) {
    bool any = false;
    for (const auto& [code, v] : a[r])
      if (b[r].at(code) != v) {
        any = true;
        fields.insert(code);
      }
    n += any ? 1 : 0;
  }
  return n;
}

// Every field the mass update and the multiple edit offer for nodes, pipes
// and customers, typed a value its field cannot take: no number where one
// is read, a number past the field's range, a text longer than the field
// keeps. Each run says one thing: a refusal naming the field and the value
// as typed with nothing changed, or a count that equals the records it
// changed. The table of what each run stored and said is written for the
// reader beside the test's other output.
TEST_F(FnctCalcTest, EveryOfferedFieldRefusesWhatItCannotHoldBeforeAnyRecordChanges) {
  nv::shell::settings_globals().Preferences[17] = 0;  // unique node names
  const std::string too_long(41, 'X');
  const std::vector<std::string> typed = {"+abc", "12abc", "1,5", "1e39", "40000", too_long};
  using Filler = void (*)(nv::lists::ListControl&, const std::string&, int16_t);
  struct Key {
    int16_t item_class;
    const char* prefix;
    Filler fill;
    std::vector<std::string> keys;
  };
  const Key keys[] = {{2, "Node ", nv::lists::Make_Node_List, {"NDT_MUP", "NDT_MUP_GRPH"}},
                      {3, "Pipe ", nv::lists::Make_Pipe_List, {"PDT_MUP", "PDT_MUP_GRPH"}},
                      {4, "Customer ", nv::lists::Make_Cust_List, {"CDT_ITEM", "CDT_GRPH"}}};
  std::ostringstream table;
  table << "| Field | Code | Typed | Stored | Said |\n|---|---|---|---|---|\n";
  int32_t runs = 0;
  for (const Key& key : keys) {
    const KindFields& kind = *std::find_if(std::begin(kKinds), std::end(kKinds),
                                           [&](const KindFields& k) { return k.item_class == key.item_class; });
    std::vector<std::pair<std::string, int16_t>> fields;
    for (const std::string& list : key.keys) {
      nv::lists::MemoryList w;
      key.fill(w, list, 1);
      for (int i = 0; i < w.count(); ++i) fields.push_back({w.caption(i), int16_t(w.item_data(i))});
    }
    if (key.item_class == 4) {
      fields.push_back({"Customer Link ID Number Prefix", 429});
      fields.push_back({"Customer Link ID Number Suffix", 430});
    }
    for (const auto& [caption, field] : fields) {
      // The internal ID and the external load ask first; 423 takes a code only.
      if (field == 1 || field == 401 || field == 310 || field == 423 || field == 438 || field == 455) continue;
      nv::lists::MemoryList box(nv::lists::MemoryList::Kind::Editable);
      nv::editor::Fill_Value_List(field, box, 1);
      const bool free_text = box.tag() == nv::editor::kValueFree || box.tag() == nv::editor::kValueNamed;
      for (const std::string& value : typed) {
        std::vector<int32_t> all;
        for (int32_t r = 1; r <= kind.records; ++r) all.push_back(r);
        select(all);
        const Snapshot before = snapshot(kind);
        messages();
        Apply_Field_Update(field, value, 0, free_text ? 0 : -1, "");
        const std::vector<std::string> said = messages();
        std::set<int32_t> codes;
        const int32_t changed = changed_records(before, snapshot(kind), codes);
        const std::string where = caption + " (" + std::to_string(field) + ") given \"" + value + "\"";
        ASSERT_FALSE(said.empty()) << where;
        const std::string& last = said.front();
        if (last == "Invalid 'Equal To' Value - Try Again...") {
          // The box of the fields read before the walk (a length, a size).
          EXPECT_EQ(said.size(), 1u) << where;
          EXPECT_EQ(changed, 0) << where;
        } else if (last.find("No Records Were Updated...") != std::string::npos) {
          EXPECT_EQ(said.size(), 1u) << where;
          EXPECT_EQ(changed, 0) << where;
          if (last.find("Is Already In Use") == std::string::npos) {
            EXPECT_NE(last.find(caption), std::string::npos) << where << ": " << last;
          }
          EXPECT_NE(last.find(value), std::string::npos) << where << ": " << last;
        } else if (free_text) {
          // A list's field typed takes the code -1 the mass update gives it,
          // which its facility or colour follow-up may set back.
          EXPECT_EQ(last, std::to_string(changed) + " Records Were Updated...") << where;
        }
        // No text that is not one number whole is stored as a number: a
        // run that takes it writes a text (and a unit's factor with it).
        const bool number = value == "1e39" || value == "40000";
        const bool text_written = std::any_of(codes.begin(), codes.end(), [&](int32_t c) {
          return std::find(kind.texts.begin(), kind.texts.end(), c) != kind.texts.end();
        });
        if (free_text && !number && !codes.empty()) {
          EXPECT_TRUE(text_written) << where << " changed field " << *codes.begin();
        }
        // A text is stored whole or not at all.
        for (int32_t c : codes) {
          for (int32_t r = 1; r <= kind.records; ++r) {
            char b[257] = {};
            kind.get(r, b, c);
            EXPECT_EQ(std::string(b).find(std::string(20, 'X')) == std::string::npos ||
                          std::string(b).find(too_long) != std::string::npos,
                      true)
                << where;
          }
        }
        std::string stored = changed == 0 ? "nothing" : std::to_string(changed) + " records:";
        for (int32_t c : codes) {
          char b[257] = {};
          const double v = kind.get(1, b, c);
          std::ostringstream o;
          o << " " << c << "=" << (std::find(kind.texts.begin(), kind.texts.end(), c) != kind.texts.end()
                                        ? "\"" + std::string(b) + "\""
                                        : std::to_string(v));
          stored += o.str();
        }
        std::string words;
        for (const std::string& m : said) words += (words.empty() ? "" : " / ") + m;
        table << "| " << caption << " | " << field << " | `" << value << "` | " << stored << " | "
              << words << " |\n";
        ++runs;
        // Undo what a run changed, so every run starts from the same model.
        if (changed > 0) nv::editor::CMD_Undo();
        messages();
      }
    }
  }
  EXPECT_GT(runs, 300);
  const QString dir = QString(NV_SOURCE_DIR) + "/build/test-output/tables_fnct_calc";
  QDir().mkpath(dir);
  std::ofstream((dir + "/field_refusals.md").toStdString()) << table.str();
}

// Every coded field of the nodes, pipes, customers, user text and user
// graphics, given a text that names none of its entries (the code -1 the
// dialogs give it) or a code no entry gives (one the trace update reads from
// its settings file, through the editor's method): refused in one box naming
// the field and the text, and no record changed. The table of each field
// and what was said is written beside the test's other output.
TEST_F(FnctCalcTest, EveryCodedFieldRefusesACodeNoEntryGivesForEveryCaller) {
  std::vector<int16_t> fields;
  for (int16_t f = 0; f <= 199; ++f) fields.push_back(f);
  for (int16_t f = 300; f <= 499; ++f) fields.push_back(f);
  for (int16_t f = 600; f <= 799; ++f) fields.push_back(f);
  std::ostringstream table;
  table << "| Field | Entries | Caller | Said |\n|---|---|---|---|\n";
  int32_t coded = 0;
  for (const int16_t field : fields) {
    // 423 takes no code but 0, refused in its own words before.
    if (Field_Item_Class(field) < 0 || field == 423) continue;
    nv::lists::MemoryList box(nv::lists::MemoryList::Kind::Editable);
    nv::editor::Fill_Value_List(field, box, 1);
    const std::string tag = box.tag();
    if (box.count() == 0 || tag == nv::editor::kValueFree || tag == nv::editor::kValueNamed ||
        tag == nv::editor::kValueColour)
      continue;
    ++coded;
    const std::vector<int32_t> codes = box.codes();
    const int32_t none = *std::max_element(codes.begin(), codes.end()) + 9999;
    const KindFields* kind = nullptr;
    for (const KindFields& k : kKinds)
      if (k.item_class == Field_Item_Class(field)) kind = &k;
    const struct {
      const char* caller;
      std::optional<int32_t> code;
      bool method;
    } roads[] = {{"dialog (code -1)", -1, false},
                 {"dialog (no entry)", std::nullopt, false},
                 {"trace update (no entry's code)", none, true},
                 {"trace update (no entry)", std::nullopt, true}};
    for (const auto& road : roads) {
      // A list with an entry of code -1 ("Yes" of a Y-1 list, "Facility
      // Table") names it by -1; no entry is none of its codes.
      if (road.code && std::find(codes.begin(), codes.end(), *road.code) != codes.end()) continue;
      std::vector<int32_t> all;
      for (int32_t r = 1; r <= (kind ? kind->records : 1); ++r) all.push_back(r);
      select(all);
      const Snapshot before = kind ? snapshot(*kind) : Snapshot{};
      messages();
      if (road.method)
        nv::editor::call_method(
            "Apply_Field_Update",
            {double(field), 0, road.code ? double(*road.code) : std::numeric_limits<double>::quiet_NaN()},
            "No Such Entry");
      else
        Apply_Field_Update(field, "No Such Entry", 0, road.code, "");
      const std::vector<std::string> said = messages();
      const std::string where = std::to_string(field) + " by the " + road.caller;
      ASSERT_EQ(said.size(), 1u) << where;
      EXPECT_NE(said[0].find("Value \"No Such Entry\" Is Not An Entry Of Its List - No Records Were Updated..."),
                std::string::npos)
          << where << ": " << said[0];
      if (kind) {
        std::set<int32_t> changed;
        EXPECT_EQ(changed_records(before, snapshot(*kind), changed), 0) << where;
      }
      EXPECT_FALSE(last_field_update().walked) << where;
      table << "| " << field << " | " << codes.size() << " | " << road.caller << " | " << said[0] << " |\n";
    }
  }
  EXPECT_GT(coded, 60);
  const QString dir = QString(NV_SOURCE_DIR) + "/build/test-output/tables_fnct_calc";
  QDir().mkpath(dir);
  std::ofstream((dir + "/coded_field_refusals.md").toStdString()) << table.str();
}

// A fraction given to a whole-number field is refused in words, nothing
// written: a unit count of 0.5 was stored as 0 in every record under "2
// Records Were Updated...", a count times 1.5 cut to a whole one; a whole
// number is written.
TEST_F(FnctCalcTest, AFractionGivenToAWholeNumberFieldIsRefused) {
  nv::shell::settings_globals().Preferences[17] = 0;
  const struct {
    int16_t field;
    const char* value;
    std::vector<int32_t> records;
    const char* said;  // null: written
  } cases[] = {
      {421, "0.5", {1, 2}, "Customer Unit Count Out Of Range (0.5) - No Records Were Updated..."},
      {421, "2.5", {1, 2}, "Customer Unit Count Out Of Range (2.5) - No Records Were Updated..."},
      {22, "1.5", {1, 2}, "Pipe Customer Count Out Of Range (1.5) - No Records Were Updated..."},
      {421, "3", {1, 2}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.field) + " " + c.value);
    select(c.records);
    const int32_t writes = GetRecordWrites();
    messages();
    Apply_Field_Update(c.field, c.value, 0, 0, "");
    const std::vector<std::string> said = messages();
    if (c.said) {
      EXPECT_EQ(said, std::vector<std::string>{c.said});
      EXPECT_EQ(GetRecordWrites(), writes);
      EXPECT_EQ(last_field_update().updated, 0);
    } else {
      EXPECT_EQ(said, std::vector<std::string>{"2 Records Were Updated..."});
      EXPECT_EQ(GetCdtVal(1, nullptr, c.field), 3);
    }
  }
}

// The faults seen in a run, one by one: the loads given "+abc" and a value
// past their range, a customer count past its width, link IDs cut, one name
// given to many nodes, a length times 0.
TEST_F(FnctCalcTest, RefusedValuesChangeNothingAndAreSaidOnce) {
  nv::shell::settings_globals().Preferences[17] = 0;
  const struct {
    int16_t field;
    std::string value;
    std::vector<int32_t> records;
    std::string said;
  } cases[] = {
      {404, "+abc", {1, 2, 3, 4},
       "The Customer Load Per Unit Value \"+abc\" Is Not A Number - No Records Were Updated..."},
      {305, "+abc", {1, 2, 3, 4, 5},
       "The Node Load - Base Value \"+abc\" Is Not A Number - No Records Were Updated..."},
      {314, "12abc", {1, 2}, "The Node Temperature Value \"12abc\" Is Not A Number - No Records Were Updated..."},
      {404, "2e10", {1, 2, 3, 4}, "Customer Load Per Unit Out Of Range (2e10) - No Records Were Updated..."},
      {305, "-2e10", {1, 2, 3, 4, 5}, "Node Load - Base Out Of Range (-2e10) - No Records Were Updated..."},
      {22, "40000", {1, 2, 3, 4, 5}, "Pipe Customer Count Out Of Range (40000) - No Records Were Updated..."},
      // A unit count below none would make each customer a source.
      {421, "-5", {1, 2, 3, 4}, "Customer Unit Count Out Of Range (-5) - No Records Were Updated..."},
      {421, "32768", {1, 2, 3, 4}, "Customer Unit Count Out Of Range (32768) - No Records Were Updated..."},
      {124, std::string(21, 'S'), {1, 2},
       "The Pipe Link ID Number Suffix \"" + std::string(21, 'S') +
           "\" Gives A Text Longer Than The Field Holds (20 Characters) - No Records Were Updated..."},
      {430, std::string(39, 'S'), {1, 2},
       "The Customer Link ID Number Suffix \"" + std::string(39, 'S') +
           "\" Gives A Text Longer Than The Field Holds (40 Characters) - No Records Were Updated..."},
      {301, "SAME", {1, 2, 3}, "The Node Name \"SAME\" Is Already In Use - No Records Were Updated..."},
      {9, "*0", {1, 2, 3, 4}, "Pipe Length Out Of Range (*0) - No Records Were Updated..."},
  };
  for (const auto& c : cases) {
    select(c.records);
    const int32_t writes = GetRecordWrites();
    const int16_t steps = nv::editor::undo_state().Undo_Cursor;
    messages();
    Apply_Field_Update(c.field, c.value, 0, 0, "");
    EXPECT_EQ(messages(), std::vector<std::string>{c.said}) << c.field << " " << c.value;
    EXPECT_EQ(GetRecordWrites(), writes) << c.field << " " << c.value;
    EXPECT_EQ(nv::editor::undo_state().Undo_Cursor, steps) << c.field << " " << c.value;
    EXPECT_EQ(last_field_update().updated, 0);
  }
  // What fits is written and counted: the link IDs joined whole, one name
  // to one node, a length that changes only the records it can.
  select({1, 2});
  Apply_Field_Update(124, "-N", 0, 0, "");
  EXPECT_EQ(messages(), std::vector<std::string>{"2 Records Were Updated..."});
  char b[64] = {};
  GetPdtVal(2, b, 43);
  EXPECT_EQ(std::string(b).substr(std::string(b).size() - 2), "-N");
  select({4});
  Apply_Field_Update(301, "SAME", 0, 0, "");
  EXPECT_EQ(messages(), std::vector<std::string>{"1 Records Were Updated..."});
  select({4});
  Apply_Field_Update(301, "SAME", 0, 0, "");  // its own name again: nothing changes
  EXPECT_EQ(messages(), std::vector<std::string>{"0 Records Were Updated..."});
}

}  // namespace
}  // namespace nv::tables::test
