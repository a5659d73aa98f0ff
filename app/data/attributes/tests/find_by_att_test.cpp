// Finding items by attribute: the search texts and their prefixes, quotes
// in names, conditions on display texts, CSV customer tables, failures,
// and the field lists of files and definitions.
#include "data/attributes/find_by_att.h"

#include <gtest/gtest.h>

#include "base/text_conversion.h"
#include "data/attributes/att_types.h"
#include "data/attributes/csv_att.h"
#include "lists/list_control.h"
#include "model/tests/model_test_support.h"

namespace nv::data::test {
namespace {

// Fixture that builds an attached customer table in memory, without opening a file. Its rows are
// numbered from 0, and the tests check a search by the row on which Dynaset comes to rest, read
// through at().
class FindByAtt : public ::testing::Test {
 protected:
  void SetUp() override {
    nv::model::test::reset_model_state();
    reset_att_state();
    table = std::make_shared<nv::dbtable::Table>();
    table->name = "t";
    table->set_fields({{"LINK_ID", nv::dbtable::kTypeText, 40},
                       {"DESCRIPT", nv::dbtable::kTypeText, 40},
                       {"LOAD", nv::dbtable::kTypeDouble, 0}});
    table->add_row({"C1", "Mill House", "12.5"});
    table->add_row({"C2", "O'Brien", "3"});
    table->add_row({"C3", "Old Mill", "40"});
    AttKindState& k = att_state().kinds[kAttCust];
    k.settings.File_Type = kAttLinked;
    k.settings.Attached = 1;
    k.settings.Key_Field = "LINK_ID";
    k.settings.Desc_Field = "DESCRIPT";
    k.settings.Field_Count = 3;
    // LOAD has the display text Total Load, which differs from its field name, so a condition
    // written with the display text works only if it is translated.
    k.Field_Defs = {{},
                    {"LINK_ID", 10, 40, "Link ID Number", 0, "", 0},
                    {"DESCRIPT", 10, 40, "Description", 1, "", 1},
                    {"LOAD", 7, 0, "Total Load", 1, "", 1}};
    // Both recordsets share one table but keep their own positions.
    k.Table_Set = std::make_shared<nv::dbtable::Recordset>(table);
    k.Dynaset = std::make_shared<nv::dbtable::Recordset>(table);
  }
  // Later tests of other rooms read the attribute state through start-up's hooks.
  void TearDown() override { reset_att_state(); }
  int32_t at() { return att_state().kinds[kAttCust].Dynaset->record(); }
  // The text is taken by value because the search changes the string it is given; tests that check
  // the changed text call the function directly.
  int32_t by_value(std::string text) { return Find_Item_By_Att_Value(text, kAttCust); }
  int32_t by_criteria(std::string text) { return Find_Item_By_Att_Criteria(text, kAttCust); }
  std::shared_ptr<nv::dbtable::Table> table;
};

TEST_F(FindByAtt, SearchTextsMoveToTheirRows) {
  // A plain text is compared with the description. The quote inside the name must not end the text
  // early.
  by_value("O'Brien");
  EXPECT_EQ(at(), 1);
  by_value("like mill");
  EXPECT_EQ(at(), 0);
  // NEXT goes on from row 0, passes O'Brien and stops at Old Mill in row 2. The prefixes are then
  // cut from the caller's text, leaving mill.
  std::string t = "NEXT LIKE mill";
  Find_Item_By_Att_Value(t, kAttCust);
  EXPECT_EQ(at(), 2);
  EXPECT_EQ(t, "mill");
  by_value("NOT LIKE mill");
  EXPECT_EQ(at(), 1);
  // A text that starts with an operator is used as a condition on the description. Mill House
  // sorts before N and O'Brien after it, so row 1 is the first match.
  by_value(" > 'N'");
  EXPECT_EQ(at(), 1);
  EXPECT_TRUE(nv::platform::recorded_messages().empty());
  by_value(" = 'unclosed");
  EXPECT_EQ(nv::platform::recorded_messages().back().text,
            "Find Statement Has Failed - Please Check The Statement Syntax...");
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
}

TEST_F(FindByAtt, ConditionsOnDisplayTexts) {
  by_criteria("total load >= 40");
  EXPECT_EQ(at(), 2);
  by_criteria("Total Load < 10");
  EXPECT_EQ(at(), 1);
  by_criteria("LOAD = 12.5");  // no display text: as typed
  EXPECT_EQ(at(), 0);
  // With these separators the comma in 3,5 is read as the decimal sign, and the caller's text
  // comes back with a point.
  nv::shell::text_conversion_state().Locale_Separators = {'.', ',', true};
  std::string t = "NEXT total load > 3,5";
  Find_Item_By_Att_Criteria(t, kAttCust);
  EXPECT_EQ(t, "total load > 3.5");
  // The search before stopped at row 0, so NEXT starts behind it: row 1 holds 3, which is not
  // above 3.5, and row 2 holds 40.
  EXPECT_EQ(at(), 2);
  nv::platform::recorded_messages().clear();
  by_criteria("NOPE > 1");
  EXPECT_TRUE(nv::platform::recorded_messages().empty());  // no message, a beep
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  // The node kind was never attached, so the search ends with a message and returns 0.
  std::string n = "x";
  EXPECT_EQ(Find_Item_By_Att_Criteria(n, kAttNode), 0);
  EXPECT_EQ(nv::platform::recorded_messages().back().text, "Database Not Attached Or Not Connected...");
}

TEST_F(FindByAtt, CustomerCsvTables) {
  AttKindState& k = att_state().kinds[kAttCust];
  k.settings.File_Type = kAttCsv;
  // Without a Dynaset the search can only use the CSV text, and CSV_Last_Row takes the place of
  // the record position.
  k.Dynaset.reset();
  k.CSV_File.bytes = "LINK_ID,DESCRIPT\r\nC1,Mill\r\nC2,Yard\r\nC3,Mall\r\n";
  k.settings.Field_Count = CSV_DB_Read_Fields(k.CSV_File, k.Field_Defs);
  k.settings.CSV_Row_Count = CSV_DB_Build_Index(k.CSV_File, 1, k.CSV_Index, k.settings.Field_Count);
  // Row 0 is the header, so Mill, Yard and Mall are rows 1 to 3, and Yard is the only one without
  // an m.
  by_value("NOT LIKE m");
  EXPECT_EQ(k.settings.CSV_Last_Row, 2);
  // Without NEXT the search starts from the top again, although the last hit was row 2.
  by_value("like M");
  EXPECT_EQ(k.settings.CSV_Last_Row, 1);
  by_value("NEXT like m");
  EXPECT_EQ(k.settings.CSV_Last_Row, 3);
  by_value("NEXT like m");  // after the last row: from the first again
  EXPECT_EQ(k.settings.CSV_Last_Row, 1);
}

TEST_F(FindByAtt, FieldLists) {
  nv::model::test::TempFolder dir;
  nv::model::test::write_file(dir / "a.csv", "ID,Name,Load\r\n1,x,2\r\n");
  nv::lists::MemoryList list;
  Fill_Att_DB_Fields(list, dir / "a.csv", 0, 1, kAttCsv);
  // One blank entry and the three columns.
  ASSERT_EQ(list.count(), 4);
  EXPECT_EQ(list.caption(0), "");
  EXPECT_EQ(list.caption(3), "Load");
  Fill_Att_DB_Fields(list, dir / "missing.csv", 0, 0, kAttCsv);
  // A file that is missing leaves the list as it was, not emptied.
  EXPECT_EQ(list.count(), 4);
  nv::dbtable::write_dbf(dir / "t.dbf", *table);
  Fill_Att_DB_Fields(list, dir / "t.dbf", 1, 0, kAttDbase4);
  EXPECT_EQ(list.count(), 3);  // texts count as numbers for files
  Fill_Att_DB_Fields(list, dir / "t.dbf", 2, 0, kAttLinked);
  EXPECT_EQ(list.count(), 0);  // a linked table's types are not read
  // Of the three definitions only LOAD has a number type. Unlike the list made from a file above,
  // the text fields are left out here, and the caption is the field name, not the display text.
  Fill_Att_Field_List(list, 1, 1, 0, kAttCust);
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(list.caption(0), "LOAD");
  Fill_Att_Field_List(list, 1, 2, 1, kAttCust);
  EXPECT_EQ(list.count(), 3);
}

}  // namespace
}  // namespace nv::data::test
