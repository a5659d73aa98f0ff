// Making linked attribute tables: type names, default definitions, empty
// tables from definitions, tables written to a target and tables filled
// with the model's items, with and without new link ids.
#include "data/attributes/att_tables.h"

#include <gtest/gtest.h>

#include "base/model_io.h"
#include "data/attributes/ddf_file.h"
#include "model/tests/model_test_support.h"
#include "platform/dbtable/table.h"

namespace nv::data::test {
namespace {

using nv::model::test::TempFolder;

// Runs the attribute table makers against a temporary folder and checks mostly the .dbf content
// they leave on disk, read back through read(), along with the messages and global results. Each
// test starts from reset model state, attribute state and item calls, with the settings and
// definitions folders both pointing at that folder. Code that needs model items reaches them
// through att_item_calls(), which FakeItems fills with lambdas over its own vectors, so its
// install() must run before Create_Att_DB. Answers to questions have to be scripted before the
// call that asks them.
class AttTables : public ::testing::Test {
 protected:
  void SetUp() override {
    nv::model::test::reset_model_state();
    reset_att_state();
    reset_att_item_calls();
    nv::shell::settings_globals().Settings_Folder = dir.dir();
    nv::shell::settings_globals().Definitions_Folder = dir.dir();
  }
  // Later tests of other rooms read the attribute state through start-up's hooks.
  void TearDown() override {
    // The installed item calls hold a pointer to a FakeItems local to the test body, which is gone
    // by now; left in place, a later call would use a dead object.
    reset_att_item_calls();
    reset_att_state();
  }
  nv::dbtable::Table read(const std::string& path) {
    nv::dbtable::Table t;
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value; after a failed read the caller's own checks run on whatever t holds.
    EXPECT_TRUE(nv::dbtable::read_dbf(path, t)) << path;
    return t;
  }
  TempFolder dir;
};

TEST_F(AttTables, TypeNames) {
  // Codes 19 to 21 share the name of 7, but 18, just before them, has none; unnamed codes give an
  // empty string.
  const std::vector<std::pair<int16_t, std::string>> names{{3, "Integer - Short"},
                                                           {4, "Integer - Long"},
                                                           {6, "Float - Single"},
                                                           {7, "Float - Double"},
                                                           {19, "Float - Double"},
                                                           {20, "Float - Double"},
                                                           {21, "Float - Double"},
                                                           {10, "Text"},
                                                           {18, ""},
                                                           {-1, ""},
                                                           {8, ""}};
  for (auto& [code, name] : names) EXPECT_EQ(Get_Att_Type_Name(code), name) << code;
}

TEST_F(AttTables, DefaultDefinitions) {
  std::vector<Att_Field_Def> defs;
  // Definitions are 1-based: the result 3 is the index of the last one, and slot 0 is not a field.
  ASSERT_EQ(Make_Default_Att_Defs(defs, kAttNode, AttKindState{}), 3);
  EXPECT_EQ(defs[1], (Att_Field_Def{"LINK_ID", 10, 40, "Link ID Number", 0, "", 0}));
  EXPECT_EQ(defs[3], (Att_Field_Def{"COMMENT", 10, 250, "Comments", 1, "", 1}));
  // The vector still holds the node definitions. LOAD at index 4 shows that they are replaced;
  // appended ones would have put it further on.
  ASSERT_EQ(Make_Default_Att_Defs(defs, kAttCust, AttKindState{}), 4);
  EXPECT_EQ(defs[4], (Att_Field_Def{"LOAD", 7, 0, "Total Load", 1, "", 1}));

  // From an open table: its names as well, since lookups go by name.
  auto t = std::make_shared<nv::dbtable::Table>();
  t->set_fields({{"KEY", nv::dbtable::kTypeText, 30}, {"LEN", nv::dbtable::kTypeDouble, 0}});
  AttKindState k;
  // With Table_Set present the definitions come from its columns, so the result is 2 and not the
  // built-in set.
  k.Table_Set = std::make_shared<nv::dbtable::Recordset>(t);
  ASSERT_EQ(Make_Default_Att_Defs(defs, kAttPipe, k), 2);
  EXPECT_EQ(defs[1].Field_Name, "KEY");
  EXPECT_EQ(defs[1].Display_Text, "KEY");
  EXPECT_EQ(defs[1].Field_Width, 30);
  EXPECT_EQ(defs[2].Field_Type, 7);
}

TEST_F(AttTables, TablesWrittenToATarget) {
  std::vector<Att_Field_Def> defs;
  int16_t n = Make_Default_Att_Defs(defs, kAttCust, AttKindState{});
  // Lands at index 5, after the four customer definitions, hence n + 1 below. Table fields count
  // from 0, so this one is read back as fields()[4] and LOAD as fields()[3].
  defs.push_back(Att_Field_Def{"SIZE", -1, 8, "Size", 1, "", 1});  // no type chosen: text
  Make_Att_DB_File(dir / "model", kAttPipe, defs, int16_t(n + 1));
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  nv::dbtable::Table t = read(dir / "model.pdb");
  ASSERT_EQ(t.fields().size(), 5u);
  EXPECT_EQ(t.fields()[0].name, "LINK_ID");
  EXPECT_EQ(t.fields()[0].size, 40);
  EXPECT_EQ(t.fields()[3].type, nv::dbtable::kTypeDouble);
  EXPECT_EQ(t.fields()[4].type, nv::dbtable::kTypeText);
  EXPECT_EQ(t.live_count(), 0);
  EXPECT_FALSE(nv::model::test::exists(dir / "tempatt.dbf"));
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);

  // With 9 as the kind the path is taken as it stands, with no extension added. Passing n, which
  // is 4, leaves SIZE out although it is still in the vector.
  Make_Att_DB_File(dir / "exact.name", 9, defs, n);
  EXPECT_EQ(read(dir / "exact.name").fields().size(), 4u);

  Make_Att_DB_File(dir / "no/such/folder/m", kAttCust, defs, n);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  // Nothing clears the messages within this test, so a count of one also shows that the two
  // successful calls were silent.
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text, "An Error Occured While Creating The Database...");
  EXPECT_FALSE(nv::model::test::exists(dir / "tempatt.dbf"));
}

TEST_F(AttTables, TableFromAMissingDefinition) {
  EXPECT_EQ(Build_Att_Table_From_DDF(kAttPipe, "t", dir / "t.dbf", "def_none", 1), 0);
  EXPECT_EQ(nv::platform::recorded_messages().at(0).text, "Attribute Data Defition Not Found Or Empty...");
  EXPECT_FALSE(nv::model::test::exists(dir / "t.dbf"));
  // The last argument decides what a missing definition does: 1 gives a message, 0 fields and no
  // file, while 0 falls back to the three default fields and stores them in the kind's state.
  EXPECT_EQ(Build_Att_Table_From_DDF(kAttPipe, "t", dir / "t.dbf", "def_none", 0), 3);
  EXPECT_EQ(read(dir / "t.dbf").fields().size(), 3u);
  EXPECT_EQ(att_state().kinds[kAttPipe].Field_Defs[2].Field_Name, "DESCRIPT");
}

struct FakeItems {
  std::vector<std::string> links;  // 1-based by item
  std::vector<std::pair<int32_t, int16_t>> journal;
  void install(int16_t kind) {
    AttItemCalls& c = att_item_calls();
    // Slot 0 is a placeholder, so {""} means no items and four entries mean three; other kinds
    // report none.
    c.item_count = [this, kind](int16_t k) { return k == kind ? int32_t(links.size()) - 1 : 0; };
    c.link_id = [this](int16_t, int32_t i) { return links[size_t(i)]; };
    c.set_link_id = [this](int16_t, int32_t i, const std::string& l) { links[size_t(i)] = l; };
    // step is the caller's own variable: it is recorded first and then zeroed, so a caller passing
    // the same variable on shows 1 for the first item and 0 afterwards.
    c.journal = [this](int16_t, int32_t i, int16_t& step) {
      journal.emplace_back(i, step);
      step = 0;
    };
  }
};

TEST_F(AttTables, FilledTablesWithAndWithoutNewLinkIds) {
  // After the version and the count, each field takes seven lines, the last one empty here. The
  // count is padded with blanks, which the reader must accept.
  nv::model::test::write_file(dir / "def_patt.ddf",
                              "9.0\r\n 2 \r\nLINK_ID\r\n10\r\n20\r\nLink ID Number\r\n0\r\n0\r\n\r\n"
                              "NOTE\r\n10\r\n40\r\nNote\r\n1\r\n1\r\n\r\n");
  // The explicit length 7 keeps the text after the null character, which a plain literal would
  // lose. The ids must come out as PX-1 without its trailing blanks and P3 cut at the null.
  FakeItems items{{"", "PX-1  ", "PX-2", std::string("P3\0junk", 7)}, {}};
  items.install(kAttPipe);

  nv::platform::script_answers({NV_ID_NO});
  Create_Att_DB(kAttPipe, "work", dir / "work.dbf", "def_patt", 1);
  nv::dbtable::Table t = read(dir / "work.dbf");
  ASSERT_EQ(t.live_count(), 3);
  EXPECT_EQ(t.row(0).values[0], "PX-1");
  EXPECT_EQ(t.row(2).values[0], "P3");
  EXPECT_EQ(att_state().kinds[kAttPipe].settings.Field_Count, 2);
  EXPECT_TRUE(items.journal.empty());
  EXPECT_EQ(nv::platform::recorded_messages().at(0).text, "Create New Link ID Number For Each Record...");

  nv::platform::script_answers({NV_ID_YES});
  // Same target as before: three live rows, not six, show that the table is written afresh. The
  // new numbers go to the rows and back into the items, so both still match.
  Create_Att_DB(kAttPipe, "work", dir / "work.dbf", "def_patt", 1);
  t = read(dir / "work.dbf");
  ASSERT_EQ(t.live_count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(t.row(i).values[0], std::to_string(i + 1));
  EXPECT_EQ(items.links[3], "3");
  // One undo step: only the first journal call starts it.
  EXPECT_EQ(items.journal, (std::vector<std::pair<int32_t, int16_t>>{{1, 1}, {2, 0}, {3, 0}}));

  // No items: an empty table and no question.
  FakeItems none{{""}, {}};
  none.install(kAttPipe);
  // Drops the questions of the two earlier runs; otherwise the check for no message could not
  // hold.
  nv::platform::recorded_messages().clear();
  Create_Att_DB(kAttPipe, "work", dir / "work.dbf", "def_patt", 1);
  EXPECT_EQ(read(dir / "work.dbf").live_count(), 0);
  EXPECT_TRUE(nv::platform::recorded_messages().empty());
}

TEST_F(AttTables, RecordsAddedOnlyToAttachedTables) {
  auto t = std::make_shared<nv::dbtable::Table>();
  t->set_fields({{"LINK_ID", nv::dbtable::kTypeText, 40}});
  AttKindState& k = att_state().kinds[kAttCust];
  k.Dynaset = std::make_shared<nv::dbtable::Recordset>(t);
  // A recordset alone is not enough: Attached is still 0, so no row is added.
  Add_Att_Record(kAttCust, "C1");
  EXPECT_EQ(t->live_count(), 0);
  k.settings.Attached = 1;
  Add_Att_Record(kAttCust, "C1   ");
  ASSERT_EQ(t->live_count(), 1);
  EXPECT_EQ(t->row(0).values[0], "C1");
  // A link ID the key field cannot hold once added a row of no key, which
  // no item finds: none is added, and that is said.
  nv::platform::recorded_messages().clear();
  // One character more than the 40 that LINK_ID holds.
  Add_Att_Record(kAttCust, std::string(41, 'C'));
  EXPECT_EQ(t->live_count(), 1);
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text,
            "The Attribute Record Of " + std::string(41, 'C') +
                " Was Not Added - The Link ID Does Not Fit The Table's LINK_ID Field...");
}

}  // namespace
}  // namespace nv::data::test
