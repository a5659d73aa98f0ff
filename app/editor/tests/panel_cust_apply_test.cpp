// Applying the customer page: edited values reach the store as one undo
// step that undo takes back; the load moves between the main's end nodes
// only when a load field changed (node loads worked out by hand); rows the
// page hid are passed over, folded rows are not; attribute cells and the
// UK service fittings are stored again slot by slot.
#include <QComboBox>
#include <functional>
#include <optional>
#include <set>

#include "data/attributes/tests/att_fixture.h"
#include "base/form_placement.h"
#include "editing/edit_fields.h"
#include "editing/edit_seams.h"
#include "editing/undo_journal.h"
#include "editing/undo_restore.h"
#include "editor/tests/panel_cust_test_support.h"
#include "editor/tests/store_snapshot.h"
#include "platform/desktop_hooks.h"

namespace nv::editor::test {
namespace {

class CustApplyTest : public CustPanelTest {
 protected:
  void SetUp() override {
    CustPanelTest::SetUp();
    nv::shell::settings_globals().Preferences[4] = 1;  // undo on
    Undo_Max_Steps() = 10;
    Undo_Init();
    // Customer 1 takes 3 x 150 CFH from node 1 (its main's from-node),
    // adjusted by the design factor: in field 310. The nodes carry other
    // load besides.
    SetPdtVal(1, 22, "", 1);
    SetNdtVal(1, 310, "", 1000 + 450);
    SetNdtVal(2, 310, "", 500);
    SetNdtVal(1, 341, "", 0);
    SetNdtVal(2, 341, "", 0);
  }
  void apply() { g->GRD_CMD->click(); }
  void combo(int32_t code, const std::string& text) {
    click(row_of(code));
    ASSERT_FALSE(g->GRD_COMBO->isHidden()) << code;
    g->GRD_COMBO->setEditText(QString::fromStdString(text));
    // Left as a scroll leaves it: the value waits for the page's Apply.
    editor_seams().Grd_Commit_Cell_Edit(0);
  }
  // The records of the newest undo step's entries of one type.
  static std::set<int32_t> journaled(int16_t type) {
    std::set<int32_t> out;
    const UndoStep* s = current_undo_step();
    for (int32_t i = 1; s && i <= s->Entry_Count; ++i)
      if (s->Entries[size_t(i)].UndoType == type) out.insert(s->Entries[size_t(i)].Record);
    return out;
  }
  double load(int32_t node, int32_t field = 310) const { return GetNdtVal(node, nullptr, field); }
};

TEST_F(CustApplyTest, EditedValuesAreOneUndoStep) {
  SetCdtVal(1, 412, "", 30);
  SetCdtVal(1, 413, "", -12.5);
  int paints = 0;
  nv::shell::form_placement_state().Form_Table[nv::shell::kFormViewCust].open = 1;
  panel_seams().ViewCust_Paint_Rows = [&paints] { ++paints; };
  const StoreSnapshot before = take_snapshot();
  show(4, 1);
  edit(421, "4");
  edit(404, "200");
  edit(406, "600");
  // Changed in the cell without its editor: the coordinate is not written.
  grid->setTextMatrix(row_of(407), 1, "999");
  pick(409, "% Of Display");
  EXPECT_FALSE(hidden(439));
  edit(439, "5");
  pick(408, "Selected Color");
  nv::platform::script_colors({0x00AA11});
  click(row_of(440));
  click(row_of(411));  // "Yes" -> "No"
  combo(414, "45");
  combo(412, "35.5");
  edit(422, "C-200");
  apply();
  EXPECT_EQ(GetCdtVal(1, nullptr, 421), 4);
  EXPECT_EQ(GetCdtVal(1, nullptr, 404), 200);
  EXPECT_EQ(GetCdtVal(1, nullptr, 406), 600);
  EXPECT_EQ(GetCdtVal(1, nullptr, 407), 20);
  EXPECT_EQ(GetCdtVal(1, nullptr, 409), -5);
  EXPECT_EQ(GetCdtVal(1, nullptr, 408), 0x00AA11);
  EXPECT_EQ(GetCdtVal(1, nullptr, 411), 0);
  EXPECT_FLOAT_EQ(float(GetCdtVal(1, nullptr, 414)), float(45 * kDegree));
  EXPECT_EQ(GetCdtVal(1, nullptr, 412), 35.5);
  EXPECT_EQ(GetCdtVal(1, nullptr, 413), -12.5);
  EXPECT_EQ(cd_text(1, 422), "C-200");
  EXPECT_EQ(GetCdtVal(1, nullptr, 443), 1);
  // 4 x 200 in place of 3 x 150 on node 1: 1000 + 800.
  EXPECT_FLOAT_EQ(float(load(1)), 1800.f);
  EXPECT_FLOAT_EQ(float(load(2)), 500.f);
  EXPECT_EQ(panel_page(), 99);
  EXPECT_EQ(paints, 1);
  const UndoStep* s = current_undo_step();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(current_undo_slot(), 1);
  EXPECT_EQ(s->Cust_Entries, 1);
  EXPECT_EQ(journaled(kUndoNode), (std::set<int32_t>{1, 2}));
  EXPECT_EQ(s->Pipe_Entries, 0);
  CMD_Undo();
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
}

TEST_F(CustApplyTest, LoadMovesOnlyWhenALoadFieldChanged) {
  // CFH is the model's flow unit; the unit table keeps Cfd as 0.041667 of
  // it (a 24th, to six places).
  ASSERT_DOUBLE_EQ(nv::shell::Get_Unit_Factor("QUS", "CFH"), 1);
  ASSERT_NEAR(nv::shell::Get_Unit_Factor("QUS", "Cfd"), 0.041667, 1e-7);
  struct Case {
    const char* what;
    std::function<void()> edit;
    float n1_310, n2_310, n1_341;
    std::set<int32_t> nodes;  // journaled
  };
  const Case cases[] = {
      {"display text only", [&] { click(row_of(411)); }, 1450, 500, 0, {}},
      {"colour only", [&] { pick(408, "Selected Color"); }, 1450, 500, 0, {}},
      // 5 x 150 = 750.
      {"unit count", [&] { edit(421, "5"); }, 1750, 500, 0, {1, 2}},
      // 3 x 100 = 300.
      {"load per unit", [&] { edit(404, "100"); }, 1300, 500, 0, {1, 2}},
      // 3 x 150 Cfd = 450 x 0.041667 = 18.75015 CFH.
      {"load units", [&] { pick(405, "Cfd"); }, 1018.75015f, 500, 0, {1, 2}},
      // Half of 450 on each end.
      {"both nodes", [&] { pick(403, "Both Nodes"); }, 1225, 725, 0, {1, 2}},
      {"to node", [&] { pick(403, "To Node"); }, 1000, 950, 0, {1, 2}},
      {"none", [&] { pick(403, "None"); }, 1000, 500, 0, {1, 2}},
      {"status off", [&] { click(row_of(426)); }, 1000, 500, 0, {1, 2}},
      // Not adjusted by the design factor: the load is kept in field 341.
      {"not adjusted", [&] { click(row_of(427)); }, 1000, 500, 450, {1, 2}},
  };
  for (const Case& c : cases) {
    SetCdtVal(1, 403, "", 1);
    SetCdtVal(1, 404, "", 150);
    SetCdtVal(1, 405, "CFH", 0);
    SetCdtVal(1, 444, "", nv::shell::Get_Unit_Factor("QUS", "CFH"));
    SetCdtVal(1, 421, "", 3);
    SetCdtVal(1, 426, "", 1);
    SetCdtVal(1, 427, "", 1);
    SetNdtVal(1, 310, "", 1450);
    SetNdtVal(2, 310, "", 500);
    SetNdtVal(1, 341, "", 0);
    show(4, 1);
    c.edit();
    apply();
    EXPECT_NEAR(load(1), c.n1_310, 1e-3) << c.what;
    EXPECT_FLOAT_EQ(float(load(2)), c.n2_310) << c.what;
    EXPECT_FLOAT_EQ(float(load(1, 341)), c.n1_341) << c.what;
    EXPECT_FLOAT_EQ(float(load(2, 341)), 0.f) << c.what;
    ASSERT_NE(current_undo_step(), nullptr) << c.what;
    EXPECT_EQ(current_undo_step()->Cust_Entries, 1) << c.what;
    EXPECT_EQ(journaled(kUndoNode), c.nodes) << c.what;
  }
}

TEST_F(CustApplyTest, HiddenRowsArePassedOverFoldedRowsAreNot) {
  // A change of application leaves the hidden heating-type row alone.
  show(4, 1);
  pick(403, "Both Nodes");
  apply();
  EXPECT_EQ(GetCdtVal(1, nullptr, 403), 3);

  // An edit made before its group was folded is applied.
  show(4, 1);
  edit(421, "5");
  click(row_of(kGrpHydraulic));
  ASSERT_TRUE(hidden(421));
  apply();
  EXPECT_EQ(GetCdtVal(1, nullptr, 421), 5);
  // The page keeps the fold: unfolded again for what follows.
  show(4, 1);
  ASSERT_TRUE(hidden(421));
  click(row_of(kGrpHydraulic));

  // "Default" stores 0 whatever the hidden size row holds.
  SetCdtVal(1, 409, "", 4);
  show(4, 1);
  pick(409, "Default");
  EXPECT_TRUE(hidden(439));
  EXPECT_EQ(value_of(439), "4");
  apply();
  EXPECT_EQ(GetCdtVal(1, nullptr, 409), 0);

  // A diversified customer: the heating type is the stored application;
  // the hidden "Adjust Load" row is not written.
  SetCdtVal(1, 403, "", 12);
  show(4, 1);
  grid->setTextMatrix(row_of(427), 1, "No");
  pick(434, "Non-Central Older Housing");
  apply();
  EXPECT_EQ(GetCdtVal(1, nullptr, 403), 13);
  EXPECT_EQ(GetCdtVal(1, nullptr, 427), 1);

  // Made diversified on the page: its heating type and energy load.
  SetCdtVal(1, 403, "", 1);
  SetCdtVal(1, 421, "", 3);
  SetNdtVal(1, 310, "", 1450);
  show(4, 1);
  pick(403, "Diversified");
  EXPECT_FALSE(hidden(434));
  apply();
  EXPECT_EQ(GetCdtVal(1, nullptr, 403), 12);
  EXPECT_EQ(GetCdtVal(1, nullptr, 404), -17500);
  EXPECT_EQ(cd_text(1, 405), "kWh");
  // The node load it had is taken off; a diversified load is not put on.
  EXPECT_FLOAT_EQ(float(load(1)), 1000.f);
}

TEST_F(CustApplyTest, LinkedAttributeCells) {
  ASSERT_TRUE(nv::data::test::attach_keyed(
      0, 6, {{"ADDRESS", 10, "Address", 1, "", 1}, {"METER", 3, "Meter Type", 1, "METERS", 1}},
      {{"C-99", {"1 Low Rd", "1"}}, {"C-100", {"12 High St", "2"}}}, {{"METERS", {{1, "G4"}, {2, "U6"}}}}));
  SetCdtVal(1, 425, "", 1);
  show(4, 1);
  edit(1001, "14 High St");
  pick(1002, "G4");
  apply();
  EXPECT_EQ(nv::data::test::keyed_values(0, "C-100"), (std::vector<std::string>{"14 High St", "1"}));
  EXPECT_EQ(nv::data::test::keyed_values(0, "C-99"), (std::vector<std::string>{"1 Low Rd", "1"}));
}

// A coded attribute whose data list file was not found opens no empty list
// (left, it wrote 0 over the record's code): the row says the list was not
// found, and an Apply of another value keeps the code.
TEST_F(CustApplyTest, AnAttributeWhoseListWasNotFoundKeepsItsCode) {
  ASSERT_TRUE(nv::data::test::attach_keyed(
      0, 6, {{"ADDRESS", 10, "Address", 1, "", 1}, {"CONN", 3, "Connection Size", 1, "CONN_SIZES", 1}},
      {{"C-100", {"12 High St", "3"}}}, {}));
  SetCdtVal(1, 425, "", 1);
  show(4, 1);
  messages();
  click(row_of(1002));
  EXPECT_TRUE(g->GRD_LST->isHidden());
  const std::vector<std::string> said = messages();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0],
            "Data List (CONN_SIZES) Could Not Be Found In The Specfied Support Files Path. Use The Preference "
            "Settings To Change The Path As Appropriate...");
  edit(1001, "14 High St");
  apply();
  EXPECT_EQ(nv::data::test::keyed_values(0, "C-100"), (std::vector<std::string>{"14 High St", "3"}));
}

// One value changed and Apply pressed: only that value is written. A
// value nobody typed is not written back from its shown text (0.00002,
// shown "2e-05", was written as 0), on the linked table and the UK one.
TEST_F(CustApplyTest, ApplyWritesOnlyTheValuesTyped) {
  for (int16_t type : {6, 7}) {
    SCOPED_TRACE(type);
    ASSERT_TRUE(nv::data::test::attach_keyed(
        0, type, {{"ADDRESS", 10, "Address", 1, "", 1}, {"DP_MAX_1", 7, "Max Drop", 1, "", 1}},
        {{"C-100", {"12 High St", "0.00002"}}}));
    SetCdtVal(1, 425, "", 1);
    show(4, 1);
    const int32_t drop = row_of(1002);
    ASSERT_GT(drop, 0);
    const std::string shown = grid->TextMatrix(drop, 1);
    const std::string kept = nv::data::test::keyed_values(0, "C-100")[1];
    edit(1001, "14 High St");
    apply();
    EXPECT_EQ(nv::data::test::keyed_values(0, "C-100"), (std::vector<std::string>{"14 High St", kept}))
        << "shown " << shown;
    EXPECT_DOUBLE_EQ(std::stod(kept), 0.00002);
  }
}

// A number the store's table refuses for its field, or a place past the
// model's coordinate limits, is said, the page stays and nothing of the
// customer changes: a unit count below none once made the customer a
// source of its load per unit times the count.
TEST_F(CustApplyTest, ANumberTheStoreRefusesIsSaidAndNothingIsWritten) {
  const struct {
    int32_t code;
    const char* typed;
    const char* words;
  } cases[] = {
      {421, "-5", "Unit Count Out Of Range (-5) - The Customer Keeps Its Unit Count..."},
      {421, "32768", "Unit Count Out Of Range (32768) - The Customer Keeps Its Unit Count..."},
      {404, "1e30", "Load Out Of Range (1e30) - The Customer Keeps Its Load..."},
      // A place past the model's coordinate limits (Zoom Fit then drew the
      // network as one dot).
      {406, "1e30", "X-Coordinate Out Of Range (1e30) - The Customer Keeps Its X-Coordinate..."},
      {407, "-1e30", "Y-Coordinate Out Of Range (-1e30) - The Customer Keeps Its Y-Coordinate..."},
  };
  // The places again before any model set its limits: the store's own
  // range of a place still holds (1e30 was taken).
  for (const bool limits_set : {true, false}) {
    if (limits_set)
      nv::model::Set_Coord_Limits();
    else
      nv::model::header_globals().Coord_Limits = {};
    for (const auto& c : cases) {
      if (!limits_set && c.code != 406 && c.code != 407) continue;
      SCOPED_TRACE(std::string(c.typed) + (limits_set ? "" : " (no limits)"));
      const StoreSnapshot before = take_snapshot();
      show(4, 1);
      const std::string shown = value_of(c.code);
      edit(422, "C-200");  // a value taken with it were the apply to go on
      edit(c.code, c.typed);
      messages();
      apply();
      EXPECT_EQ(messages(), (std::vector<std::string>{c.words}));
      EXPECT_SNAPSHOT_EQ(before, take_snapshot());
      EXPECT_EQ(panel_page(), 4);
      EXPECT_EQ(value_of(c.code), shown);
      EXPECT_EQ(current_undo_step(), nullptr);
      Grd_Show_Settings_Page(1);  // the page given up
    }
  }
  nv::model::Set_Coord_Limits();
  // A symbol size typed below none on a "% Of Display" symbol (stored as
  // the share's negative) once turned it into a size in model units.
  {
    const StoreSnapshot before = take_snapshot();
    show(4, 1);
    pick(409, "% Of Display");
    edit(439, "-5");
    messages();
    apply();
    EXPECT_EQ(messages(),
              (std::vector<std::string>{"Symbol Size Out Of Range (-5) - The Customer Keeps Its Symbol Size..."}));
    EXPECT_SNAPSHOT_EQ(before, take_snapshot());
    Grd_Show_Settings_Page(1);
  }
  // None and the most the field holds are counts.
  for (const char* typed : {"0", "32767"}) {
    show(4, 1);
    edit(421, typed);
    apply();
    EXPECT_EQ(GetCdtVal(1, nullptr, 421), std::stod(typed));
    EXPECT_TRUE(messages().empty());
  }
}

// The linked UK table with two service segments and three fittings.
class CustUKApplyTest : public CustApplyTest {
 protected:
  std::vector<std::string> names, values;
  void SetUp() override {
    CustApplyTest::SetUp();
    names = {"HOURLY_Q", "ALLOW_CALC", "SEG_IDX_1", "LENGTH_1", "SEG_IDX_2", "LENGTH_2"};
    values = {"1.4", "Y", "1", "12.5", "2", "3"};
    const std::vector<std::pair<std::string, std::string>> fittings = {
        {"ELBOW", "1"}, {"TEE", "2"}, {"VALVE", "2"}};
    for (int i = 1; i <= 10; ++i) {
      names.push_back("FITTING_" + std::to_string(i));
      values.push_back(i <= 3 ? fittings[size_t(i - 1)].first : "0");
    }
    for (int i = 1; i <= 10; ++i) {
      names.push_back("FTG_SEG_" + std::to_string(i));
      values.push_back(i <= 3 ? fittings[size_t(i - 1)].second : "0");
    }
    names.insert(names.end(), {"FTG_CNT_1", "FTG_CNT_2"});
    values.insert(values.end(), {"1", "3"});
    attach();
    SetCdtVal(1, 425, "", 1);
  }
  // One real table: the panel's cells and the journal's copies are its rows.
  void attach() {
    std::vector<nv::data::test::KeyedField> fields;
    for (const std::string& n : names) fields.push_back({n, 10, n, 1, "", 1});
    ASSERT_TRUE(nv::data::test::attach_keyed(0, 7, fields, {{"C-100", values}}));
  }
  std::vector<std::string> record() const { return nv::data::test::keyed_values(0, "C-100"); }
  std::string field(const std::string& name) const { return record()[size_t(Find_Att_Field(0, name) - 1)]; }
};

TEST_F(CustUKApplyTest, FittingSlotsAreStoredAgainWithTheirSegments) {
  for (bool folded : {false, true}) {
    attach();
    show(4, 1);
    ASSERT_EQ(panel_state().Panel_Att_Position, 1);
    // A fitting added to segment 1, segment 2's length changed.
    int32_t prompt = row_of(-10016);
    ASSERT_GT(prompt, 0);
    click(prompt);
    type("REDUCER");
    EXPECT_EQ(grid->RowData(prompt), -10017);
    edit(1000 + Find_Att_Field(0, "LENGTH_2"), "4.5");
    if (folded) {
      click(row_of(kGrpAttribute));
      ASSERT_TRUE(hidden(-10017));
    }
    std::vector<std::string> stored;
    auto add = panel_seams().Add_UK_Service_Fitting;
    panel_seams().Add_UK_Service_Fitting = [&](int32_t row, const std::string& text, int32_t pos,
                                               int32_t code, int16_t& slot) {
      if (code == -10017) stored.push_back(text);
      add(row, text, pos, code, slot);
    };
    apply();
    panel_seams().Add_UK_Service_Fitting = add;
    EXPECT_EQ(stored, (std::vector<std::string>{"ELBOW", "REDUCER", "TEE", "VALVE"})) << folded;
    const std::vector<std::pair<std::string, std::string>> want = {
        {"ELBOW", "1"}, {"REDUCER", "1"}, {"TEE", "2"}, {"VALVE", "2"}};
    for (int i = 1; i <= 10; ++i) {
      const std::string k = std::to_string(i);
      EXPECT_EQ(field("FITTING_" + k), i <= 4 ? want[size_t(i - 1)].first : "0") << folded << i;
      EXPECT_EQ(field("FTG_SEG_" + k), i <= 4 ? want[size_t(i - 1)].second : "0") << folded << i;
    }
    // Each segment's count is the last slot its fittings use.
    EXPECT_EQ(field("FTG_CNT_1"), "2") << folded;
    EXPECT_EQ(field("FTG_CNT_2"), "4") << folded;
    EXPECT_EQ(field("LENGTH_2"), "4.5") << folded;
    EXPECT_EQ(field("HOURLY_Q"), "1.4") << folded;
  }
}

TEST_F(CustUKApplyTest, AnUnlinkedCustomerWritesNoOtherRecord) {
  // Customer 2 is not linked: its apply leaves customer 1's record alone.
  show(4, 1);
  SetCdtVal(2, 425, "", 0);
  show(4, 2);
  edit(421, "2");
  apply();
  EXPECT_EQ(GetCdtVal(2, nullptr, 421), 2);
  EXPECT_EQ(record(), values);
}

TEST_F(CustUKApplyTest, SizingAppliesThePageOnce) {
  nv::shell::model_values().Design_Method = 100;
  nv::shell::model_values().Decimals_Table[2] = 1;  // lengths with one decimal
  // The sizing stores its result in the customer's record.
  int sized = 0;
  editor_seams().methods["Size_UK_Service"] = [&](MethodCall& c) {
    ++sized;
    EXPECT_EQ(c.args.at(0), 1);
    Grd_Save_Att_Cell("9.5", 0, 1, int16_t(Find_Att_Field(0, "LENGTH_1")));
  };
  show(4, 1);
  edit(421, "4");
  click(row_of(432 + 10000));
  EXPECT_EQ(sized, 1);
  EXPECT_EQ(GetCdtVal(1, nullptr, 421), 4);
  // The rebuilt page shows the stored result, and the apply was one step.
  EXPECT_EQ(field("LENGTH_1"), "9.5");
  EXPECT_EQ(value_of(1000 + Find_Att_Field(0, "LENGTH_1")), "9.5");
  EXPECT_EQ(current_undo_slot(), 1);
  EXPECT_EQ(panel_page(), 4);
}

TEST_F(CustUKApplyTest, UndoBringsTheFittingsBack) {
  show(4, 1);
  edit(421, "4");
  click(row_of(-10016));
  type("REDUCER");
  apply();
  EXPECT_EQ(field("FITTING_2"), "REDUCER");
  CMD_Undo();
  EXPECT_EQ(record(), values);
  EXPECT_EQ(GetCdtVal(1, nullptr, 421), 3);
}

}  // namespace
}  // namespace nv::editor::test
