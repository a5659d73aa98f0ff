// The attribute layer as the rest of the program reaches it: model open,
// save and close through the window hooks on a real linked table, a new
// pipe's row filled from its template (Init_Pipe_Att_Record, Set_Att_Value),
// the design methods' checks when a type 7 or 9 customer table attaches,
// and a query condition on an attribute field over a small linked table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/shell_globals.h"
#include "base/window_seams.h"
#include "data/attributes/attach.h"
#include "data/attributes/att_types.h"
#include "data/attributes/record_access.h"
#include "data/attributes/tests/att_fixture.h"
#include "data/data_hooks.h"
#include "editor/selection/query_engine.h"
#include "editor/tests/editor_test_support.h"
#include "editwin/picking.h"
#include "platform/dbtable/table.h"

namespace nv::data::test {
namespace {

namespace fs = std::filesystem;

std::string read_bytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

class AttWiring : public nv::editor::test::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    reset_att_state();
    reset_att_design_calls();
    folder = att_fixture_folder() + "wiring/";
    fs::remove_all(folder);
    fs::create_directories(folder);
    model = folder + "m";
    nv::shell::settings_globals().Settings_Folder = folder;
    nv::shell::settings_globals().Preferences[4] = 1;
  }
  void TearDown() override {
    for (int16_t k = 0; k < kAttKinds; ++k) Close_Att_DB(k, 1);
    reset_att_state();
    reset_att_design_calls();
    EditorTest::TearDown();
  }
  std::string folder, model;
};

TEST_F(AttWiring, OpenSaveAndCloseThroughTheWindowHooks) {
  // <model>.pdb written by the layer: the model's linked pipe table.
  ASSERT_TRUE(attach_att_table(kAttPipe, {{"LINK_ID", 10, 40}, {"OWNER", 10, 20, "Owner"}},
                               {{"P1", "Gas Co"}, {"P2", "Water"}}, kAttLinked, "LINK_ID", model));
  const std::string user_file = model + ".pdb";
  const std::string before = read_bytes(user_file);
  Close_Att_DB(kAttPipe, 1);
  att_state().kinds[kAttPipe].settings.Attached = 0;
  nv::shell::settings_globals().Current_Model = model;
  nv::shell::WindowSeams w;
  fill_attribute_window_hooks(w);
  w.Attach_Attribute_Tables(0);
  AttKindState& k = att_state().kinds[kAttPipe];
  ASSERT_EQ(k.settings.Attached, 1);
  const std::string copy = k.settings.Work_File;
  EXPECT_NE(copy, user_file);
  EXPECT_TRUE(fs::exists(copy));
  // An edit reaches the working copy only until the save.
  ASSERT_EQ(Update_Att_Value(kAttPipe, "P2", "OWNER", 0, "Town"), 1);
  EXPECT_EQ(read_bytes(user_file), before);
  w.Save_Attribute_Tables(model);
  nv::dbtable::Table saved;
  ASSERT_TRUE(nv::dbtable::read_dbf(user_file, saved));
  ASSERT_EQ(saved.row_count(), 2);
  EXPECT_EQ(saved.row(1).values[1], "Town");
  // Save As names the linked file after the new model.
  w.Name_Attribute_Files(folder + "n");
  EXPECT_EQ(k.settings.File_Name, folder + "n.pdb");
  // Close: detached, the working copy gone, the definitions dropped.
  w.Detach_Attribute_Tables();
  EXPECT_EQ(k.settings.Attached, 0);
  EXPECT_FALSE(fs::exists(copy));
  EXPECT_EQ(k.Field_Defs.size(), 1u);
  // Reopened: the saved value is there.
  w.Attach_Attribute_Tables(0);
  ASSERT_EQ(k.settings.Attached, 1);
  ASSERT_TRUE(Find_Att_Record(kAttPipe, "P2", 0));
  EXPECT_EQ(Get_Att_Value(kAttPipe, "OWNER", 0), "Town");
  // A kind without a link is marked not attached.
  att_state().kinds[kAttNode].settings.Attached = 1;
  w.Attach_Attribute_Tables(0);
  EXPECT_EQ(att_state().kinds[kAttNode].settings.Attached, 0);
}

TEST_F(AttWiring, ANewPipesRowFromItsTemplate) {
  // Type 6: positions 1 to Field_Count from the template, LINK_ID trimmed.
  ASSERT_TRUE(attach_att_table(kAttPipe, {{"LINK_ID", 10, 40}, {"OWNER", 10, 20}, {"DEPTH", 7, 8}},
                               {{"P1", "Gas Co", "1.5"}}));
  Add_Att_Record(kAttPipe, "P9");
  Init_Pipe_Att_Record(" P9  ", 12.5f, {"P1", "Gas Co", "1.5"});
  auto rows = att_rows(kAttPipe);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1], (std::vector<std::string>{"P9", "Gas Co", "1.5"}));
  // A link without a row: nothing written.
  Init_Pipe_Att_Record("P404", 1, {"", "x", "2"});
  EXPECT_EQ(att_rows(kAttPipe).size(), 2u);

  // Types 7 and 9: the segment fields reset, the first segment the pipe's.
  for (int16_t type : {kAttLinkedUK, kAttLinkedUS}) {
    SCOPED_TRACE(type);
    ASSERT_TRUE(attach_att_table(kAttPipe,
                                 {{"LINK_ID", 10, 40},
                                  {"ADD_NUMBER", 10, 10},
                                  {"SEG_IDX_1", 3, 0},
                                  {"SEG_IDX_2", 3, 0},
                                  {"LENGTH_1", 7, 0},
                                  {"BOM_OK", 10, 2},
                                  {"OWNER", 10, 20}},
                                 {{"T1", "12", "2", "3", "99", "0", "Gas Co"}}, type));
    Add_Att_Record(kAttPipe, "N1");
    Init_Pipe_Att_Record("N1", 42.25f, {"T1", "12", "2", "3", "99", "0", "Gas Co"});
    rows = att_rows(kAttPipe);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], (std::vector<std::string>{"N1", "", "1", "0", "42.25", "1", "Gas Co"}));
    EXPECT_EQ(rows[0][0], "T1");  // the template row as it was
  }

  // Set_Att_Value: inside the caller's edit, by name or position; a value
  // its field cannot hold is skipped.
  ASSERT_TRUE(attach_att_table(kAttPipe, {{"LINK_ID", 10, 40}, {"OWNER", 10, 4}}, {{"P1", "Gas"}}));
  ASSERT_TRUE(Find_Att_Record(kAttPipe, "P1", 0));
  nv::dbtable::Recordset& d = *att_state().kinds[kAttPipe].Dynaset;
  d.Edit();
  Set_Att_Value(kAttPipe, "OWNER", "Town", 0);
  d.Update();
  EXPECT_EQ(att_rows(kAttPipe)[0][1], "Town");
  d.Edit();
  Set_Att_Value(kAttPipe, "", "Longer", 1);
  Set_Att_Value(kAttPipe, "NO_SUCH", "x", 0);
  d.Update();
  EXPECT_EQ(att_rows(kAttPipe)[0][1], "Town");
}

TEST_F(AttWiring, DesignMethodChecksOfTypeSevenAndNineCustomerTables) {
  std::vector<std::string> versions;
  int marks = 0;
  att_design_calls().Check_UK_Cust_Att_Version = [&](const std::string& f) { versions.push_back(f); };
  att_design_calls().Mark_All_Composite_Changes = [&] { ++marks; };
  ASSERT_TRUE(attach_att_table(kAttCust, {{"LINK_ID", 10, 40}}, {{"C1"}}, kAttLinkedUK, "LINK_ID", model));
  ASSERT_EQ(versions.size(), 1u);
  EXPECT_EQ(versions[0], model + ".cdb");
  EXPECT_EQ(marks, 1);
  ASSERT_TRUE(attach_att_table(kAttCust, {{"LINK_ID", 10, 40}}, {{"C1"}}, kAttLinkedUS, "LINK_ID", model));
  EXPECT_EQ(versions.size(), 1u);
  EXPECT_EQ(marks, 2);
  // Not for type 6, nor for pipes.
  ASSERT_TRUE(attach_att_table(kAttCust, {{"LINK_ID", 10, 40}}, {{"C1"}}, kAttLinked, "LINK_ID", model));
  ASSERT_TRUE(attach_att_table(kAttPipe, {{"LINK_ID", 10, 40}}, {{"P1"}}, kAttLinkedUK, "LINK_ID", model));
  EXPECT_EQ(versions.size(), 1u);
  EXPECT_EQ(marks, 2);
}

TEST_F(AttWiring, AQueryConditionOnAnAttributeField) {
  using nv::editor::test::make_model;
  make_model({{0, 0}, {100, 0}, {200, 0}, {300, 0}}, {{1, 2}, {2, 3}, {3, 4}});
  const char* links[] = {"P1", "P2", "P3"};
  for (int32_t p = 1; p <= 3; ++p) {
    SetPdtVal(p, 43, links[p - 1], 0);
    SetPdtVal(p, 58, "", p == 3 ? 0 : 1);  // pipe 3 not linked
  }
  DefaultFac();
  ASSERT_TRUE(attach_att_table(
      kAttPipe,
      {{"LINK_ID", 10, 40}, {"OWNER", 10, 20, "Owner"}, {"YEAR", 4, 0, "Year"}, {"CLASS", 3, 0, "Class", "CL"}},
      {{"P1", "Gas Co", "1990", "2"}, {"P2", "Water", "2001", "1"}, {"P3", "Gas Co", "2005", "2"}}));
  nv::editor::reset_query_seams();
  auto& q = nv::editor::query_seams();
  EXPECT_EQ(q.Att_File_Type(1), kAttLinked);
  EXPECT_EQ(q.Att_Field_Type(1, 2), nv::dbtable::kTypeText);
  EXPECT_EQ(q.Att_Field_Type(1, 3), nv::dbtable::kTypeLong);
  EXPECT_EQ(q.Att_Field_Type(1, 9), -1);
  EXPECT_TRUE(q.Att_Coded(1, 4));
  EXPECT_FALSE(q.Att_Coded(1, 3));
  std::string v;
  int16_t t = 0;
  ASSERT_TRUE(q.Att_Value(1, "P2", 2, v, t));
  EXPECT_EQ(v, "Water");
  EXPECT_EQ(t, nv::dbtable::kTypeText);
  EXPECT_FALSE(q.Att_Value(1, "P404", 2, v, t));
  auto search = [](int16_t field, int16_t relation, const std::string& value, int32_t code = -1) {
    nv::editor::Run_Item_Search(field, field, relation, value, code, 3);
    const std::vector<int32_t>& s = nv::editor::pick_state().Selection_Set;
    return std::vector<int32_t>(s.begin() + 1, s.begin() + 1 + s[0]);
  };
  // Owner = "Gas Co": pipe 1, not pipe 2.
  const std::vector<int32_t> owners = search(2002, 0, "Gas Co");
  EXPECT_NE(std::find(owners.begin(), owners.end(), 1), owners.end());
  EXPECT_EQ(std::find(owners.begin(), owners.end(), 2), owners.end());
  // Year > 2000: pipe 2 (and 3).
  const std::vector<int32_t> years = search(2003, 2, "2000");
  EXPECT_NE(std::find(years.begin(), years.end(), 2), years.end());
  EXPECT_EQ(std::find(years.begin(), years.end(), 1), years.end());
  // A coded field compares the code chosen.
  const std::vector<int32_t> classes = search(2004, 0, "One", 1);
  EXPECT_EQ(classes, std::vector<int32_t>{2});
}

}  // namespace
}  // namespace nv::data::test
