// The attribute row of an item: finds by key in every mode, reads with
// their empty values, writes, copies, deletions, the template row test and
// the cells of the data panel.
#include "data/attributes/record_access.h"

#include <gtest/gtest.h>

#include "data/attributes/att_types.h"
#include "model/tests/model_test_support.h"

namespace nv::data::test {
namespace {

using nv::dbtable::Table;

class RecordAccess : public ::testing::Test {
 protected:
  void SetUp() override {
    nv::model::test::reset_model_state();
    reset_att_state();
    table = std::make_shared<Table>();
    table->name = "t";
    table->set_fields({{"NAME", nv::dbtable::kTypeText, 20},
                       {"LINK_ID", nv::dbtable::kTypeText, 40},
                       {"ROOMS", nv::dbtable::kTypeLong, 0},
                       {"COST", nv::dbtable::kTypeDouble, 0},
                       {"CLASS", nv::dbtable::kTypeShort, 0}});
    table->add_row({"first", "A1", "3", "12.5", "2"});
    table->add_row({"O'Brien", "B'2", "", "", "9"});
    table->add_row({"third", "A1", "4", "1", ""});
    table->add_row({"shadow", "A1_*", "5", "", ""});
    attach(kAttCust, "LINK_ID", true);
  }
  // Later tests of other rooms read the attribute state through start-up's hooks.
  void TearDown() override { reset_att_state(); }
  void attach(int16_t kind, const std::string& key, bool indexed) {
    AttKindState& k = att_state().kinds[size_t(kind)];
    k.settings.File_Type = kAttLinked;
    k.settings.Attached = 1;
    k.settings.Key_Field = key;
    k.Table_Set = std::make_shared<nv::dbtable::Recordset>(table);
    k.Dynaset = std::make_shared<nv::dbtable::Recordset>(table);
    table->set_key_field(indexed ? table->field_index(key) : -1);
    k.settings.Field_Count = 5;
    k.Field_Defs = {{},
                    {"NAME", 10, 20, "Name", 1, "", 1},
                    {"LINK_ID", 10, 40, "Link", 0, "", 0},
                    {"ROOMS", 4, 0, "Rooms", 1, "", 1},
                    {"COST", 7, 0, "Cost", 1, "", 1},
                    {"CLASS", 3, 0, "Class", 1, "classes", 1}};
    k.settings.List_Count = 1;
    Data_List l;
    l.name = "classes";
    l.add("Two", 2, "0");
    l.add("Seven", 7, "0");
    k.Data_Lists = {{}, l};
  }
  int32_t at() { return att_state().kinds[kAttCust].Dynaset->record(); }
  std::shared_ptr<Table> table;
};

TEST_F(RecordAccess, FindsInEveryModeByIndexAndByCriteria) {
  for (bool indexed : {true, false}) {
    attach(kAttCust, "LINK_ID", indexed);
    EXPECT_FALSE(Find_Att_Record(kAttCust, "", 1));
    EXPECT_FALSE(Find_Att_Record(kAttCust, "  ", 1));
    EXPECT_TRUE(Find_Att_Record(kAttCust, "A1", 3));
    EXPECT_EQ(at(), 2);
    EXPECT_TRUE(Find_Att_Record(kAttCust, "A1", 0));
    EXPECT_EQ(at(), 0);
    att_state().kinds[kAttCust].Dynaset->go_to(1);
    EXPECT_TRUE(Find_Att_Record(kAttCust, "A1", 1));  // onward first
    EXPECT_EQ(at(), 2);
    att_state().kinds[kAttCust].Dynaset->go_to(3);
    EXPECT_TRUE(Find_Att_Record(kAttCust, "A1 ", 1));  // then backward
    EXPECT_EQ(at(), 2);
    EXPECT_TRUE(Find_Att_Record(kAttCust, "B'2", 1));
    EXPECT_EQ(at(), 1);
    EXPECT_FALSE(Find_Att_Record(kAttCust, "A1' OR '1'='1", 1)) << indexed;
  }
  // A numeric key: the number read is sought, never the text as typed.
  attach(kAttCust, "CLASS", false);
  EXPECT_TRUE(Find_Att_Record(kAttCust, "9 OR 1=1", 0));
  EXPECT_EQ(at(), 1);
  EXPECT_FALSE(Find_Att_Record(kAttCust, "5 OR 1=1", 0));
  att_state().kinds[kAttCust].settings.Attached = 0;
  EXPECT_FALSE(Find_Att_Record(kAttCust, "9", 0));
}

TEST_F(RecordAccess, ReadsAndWrites) {
  ASSERT_TRUE(Find_Att_Record(kAttCust, "B'2", 1));
  EXPECT_EQ(Get_Att_Value(kAttCust, "rooms", 0), "0");  // no value in a number field
  EXPECT_EQ(Get_Att_Value(kAttCust, "", 0), "O'Brien");
  EXPECT_EQ(Get_Att_Value(kAttCust, "NOPE", 0), "");
  ASSERT_TRUE(Find_Att_Record(kAttCust, "A1", 0));
  EXPECT_EQ(Get_Att_Value(kAttCust, "COST", 0), "12.5");

  // A text that only begins with a number is none: refused, said.
  EXPECT_EQ(Update_Att_Value(kAttCust, "B'2", "COST", 0, "7.25 each"), 0);
  EXPECT_EQ(Update_Att_Value(kAttCust, "B'2", "COST", 0, "7.25"), 1);
  EXPECT_EQ(table->row(1).values[3], "7.25");
  EXPECT_EQ(Update_Att_Value(kAttCust, "", "NAME", 0, std::string(21, 'x')), 0);
  EXPECT_EQ(table->row(1).values[0], "O'Brien");  // too long: refused, never cut
  EXPECT_EQ(Update_Att_Value(kAttCust, "ZZ", "NAME", 0, "x"), 0);
  att_state().kinds[kAttCust].settings.Link_On = 0;
  EXPECT_EQ(Update_Att_Value(kAttCust, "A1", "NAME", 0, "x"), 0);
}

// A value its field cannot hold is refused, by every write, with the
// reason, and the old value stays; a number the field keeps otherwise (the
// 8 decimals of a double, a whole number) is stored as the file keeps it and
// said so.
TEST_F(RecordAccess, AValueThatDoesNotFitIsRefusedWithItsReasonAndACutIsSaid) {
  table->set_fields({{"LINK_ID", nv::dbtable::kTypeText, 40},
                     {"C250", nv::dbtable::kTypeText, 250},
                     {"C40", nv::dbtable::kTypeText, 40},
                     {"SHORT", nv::dbtable::kTypeShort, 0},
                     {"LONG", nv::dbtable::kTypeLong, 0},
                     {"DBL", nv::dbtable::kTypeDouble, 0}});
  const std::vector<std::string> old = {"A1", "old", "old", "7", "7", "7"};
  table->add_row(old);
  attach(kAttCust, "LINK_ID", true);
  AttKindState& k = att_state().kinds[kAttCust];
  k.Field_Defs = {{},
                  {"LINK_ID", 10, 40, "Link", 0, "", 0},
                  {"C250", 10, 250, "C250", 1, "", 1},
                  {"C40", 10, 40, "C40", 1, "", 1},
                  {"SHORT", 3, 0, "Short", 1, "", 1},
                  {"LONG", 4, 0, "Long", 1, "", 1},
                  {"DBL", 7, 0, "Dbl", 1, "", 1}};
  k.settings.Field_Count = 6;
  struct Case {
    const char* field;
    int16_t definition;
    std::string typed;
    const char* note;
  } refused[] = {
      {"C250", 2, std::string(251, 'x'),
       "The Value Of C250 Was Not Stored - The Field Holds At Most 250 Characters..."},
      {"C40", 3, std::string(41, 'x'),
       "The Value Of C40 Was Not Stored - The Field Holds At Most 40 Characters..."},
      {"SHORT", 4, "40000",
       "The Value Of SHORT Was Not Stored - The Field Holds Whole Numbers From -32768 To 32767..."},
      {"LONG", 5, "1e12",
       "The Value Of LONG Was Not Stored - The Field Holds Whole Numbers From -2147483648 To 2147483647..."},
      {"DBL", 6, "1e30",
       "The Value Of DBL Was Not Stored - The Field Holds Numbers Of At Most 20 Characters With 8 "
       "Decimals..."},
      {"DBL", 6, "1e999", "The Value Of DBL Was Not Stored - The Field Holds Finite Numbers Only..."},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(std::string(c.field) + " " + c.typed.substr(0, 8));
    std::string note;
    EXPECT_EQ(Update_Att_Value(kAttCust, "A1", c.field, 0, c.typed, &note), 0);
    EXPECT_EQ(note, c.note);
    EXPECT_EQ(table->row(0).values, old);
    // The data panel's cell and the mass update's write say the same.
    note.clear();
    EXPECT_EQ(Save_Att_Cell(c.typed, kAttCust, 0, c.definition, &note), 0);
    EXPECT_EQ(note, c.note);
    note.clear();
    ASSERT_TRUE(Find_Att_Record(kAttCust, "A1", 0));
    EXPECT_EQ(Write_Att_Definition(kAttCust, c.definition, c.typed, 0, &note), 0);
    EXPECT_EQ(note, c.note);
    EXPECT_EQ(table->row(0).values, old);
    // A design result written inside its caller's edit was set with no
    // answer (a size lost while the service counted as sized): refused the
    // same way, told to the tally, and said once. A result that is no number
    // is written as none.
    if (c.typed == "1e999") continue;
    att_write_tally() = {};
    ASSERT_TRUE(Find_Att_Record(kAttCust, "A1", 0));
    k.Dynaset->Edit();
    EXPECT_FALSE(Set_Att_Value(kAttCust, c.field, c.typed, 0));
    EXPECT_FALSE(Set_Att_Text(kAttCust, c.definition - 1, c.typed));
    k.Dynaset->Update();
    EXPECT_EQ(table->row(0).values, old);
    EXPECT_EQ(att_write_tally().refused, 2);
    EXPECT_EQ(att_write_tally().refusal, c.note);
    nv::platform::recorded_messages().clear();
    EXPECT_TRUE(Say_Att_Refusals("Design Records Initialised"));
    ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
    EXPECT_EQ(nv::platform::recorded_messages()[0].text,
              std::string("Design Records Initialised - 2 Attribute Values Were Not Stored...\n\n") + c.note);
  }
  att_write_tally() = {};
  EXPECT_FALSE(Say_Att_Refusals("Nothing Refused"));
  // Stored, but otherwise than typed: the field's decimals, a whole number.
  struct Cut {
    const char* field;
    const char* typed;
    const char* held;
    const char* note;
  } cuts[] = {
      {"DBL", "-1e-9", "0", "The Value Of DBL Is Stored As 0 - The Field Keeps 8 Decimals..."},
      {"DBL", "0.123456789", "0.12345679",
       "The Value Of DBL Is Stored As 0.12345679 - The Field Keeps 8 Decimals..."},
      {"LONG", "2.75", "3", "The Value Of LONG Is Stored As 3 - The Field Holds Whole Numbers..."},
      {"DBL", "0.125", "0.125", ""},
      {"C40", "fits", "fits", ""},
  };
  for (const Cut& c : cuts) {
    SCOPED_TRACE(std::string(c.field) + " " + c.typed);
    std::string note = "stale";
    EXPECT_EQ(Update_Att_Value(kAttCust, "A1", c.field, 0, c.typed, &note), 1);
    EXPECT_EQ(note, c.note);
    EXPECT_EQ(table->row(0).values[size_t(table->field_index(c.field))], c.held);
  }
  // A batch reads what its writes refused and cut from the tally.
  att_write_tally() = {};
  Update_Att_Value(kAttCust, "A1", "DBL", 0, "-1e-9");
  Update_Att_Value(kAttCust, "A1", "C40", 0, std::string(41, 'y'));
  EXPECT_EQ(att_write_tally().refused, 1);
  EXPECT_EQ(att_write_tally().cut, 1);
  EXPECT_EQ(att_write_tally().cut_note, cuts[0].note);
}

TEST_F(RecordAccess, CopiesKeepTheTargetKeyWhereverItStands) {
  Copy_Att_Record(kAttCust, "A1", "B'2");
  EXPECT_EQ(table->row(1).values, (std::vector<std::string>{"first", "B'2", "3", "12.5", "2"}));
  Delete_Att_Record(kAttCust, "B'2 ");
  EXPECT_TRUE(table->row(1).deleted);
}

TEST_F(RecordAccess, TemplateRowIsTheLastRowThatIsNotAShadow) {
  EXPECT_EQ(Att_Has_Records(kAttCust), 1);
  EXPECT_EQ(at(), 2);
  table->delete_row(0);
  table->delete_row(1);
  table->delete_row(2);
  EXPECT_EQ(Att_Has_Records(kAttCust), 0);  // only a shadow is left
  table->delete_row(3);
  EXPECT_EQ(Att_Has_Records(kAttCust), 0);
}

TEST_F(RecordAccess, DisplayTextsAndPanelCells) {
  ASSERT_TRUE(Find_Att_Record(kAttCust, "A1", 0));
  EXPECT_EQ(Get_Att_Field_Text(kAttCust, "class"), "Two");
  std::string name;
  EXPECT_EQ(Get_Att_Column_Text(5, kAttCust, name), "Two");
  EXPECT_EQ(name, "CLASS");
  ASSERT_TRUE(Find_Att_Record(kAttCust, "B'2", 0));
  EXPECT_EQ(Get_Att_Field_Text(kAttCust, "CLASS"), "0");  // 9 is not in the list
  att_state().kinds[kAttCust].settings.List_Count = 0;
  EXPECT_EQ(Get_Att_Field_Text(kAttCust, "CLASS"), "9");  // the list is not loaded
  att_state().kinds[kAttCust].settings.List_Count = 1;
  EXPECT_EQ(Get_Att_Field_Text(kAttCust, "COST"), "0");
  EXPECT_EQ(Get_Att_Field_Text(kAttCust, "GONE"), "");

  // A single-precision field shows the digits a single holds, not the
  // double it widens to.
  att_state().kinds[kAttCust].Field_Defs[4].Field_Type = 6;
  ASSERT_TRUE(Find_Att_Record(kAttCust, "A1", 0));
  ASSERT_TRUE(table->set_row(0, {"first", "A1", "3", "0.029999999329", "2"}));
  EXPECT_EQ(Get_Att_Field_Text(kAttCust, "COST"), "0.03");
  ASSERT_TRUE(table->set_row(0, {"first", "A1", "3", "12.5", "2"}));
  name.clear();
  EXPECT_EQ(Get_Att_Column_Text(4, kAttCust, name), "12.5");
  att_state().kinds[kAttCust].Field_Defs[4].Field_Type = 7;

  Save_Att_Cell("Seven", kAttCust, 2, 5);
  EXPECT_EQ(table->row(2).values[4], "7");
  Save_Att_Cell(" 3.5 ", kAttCust, 2, 4);
  EXPECT_EQ(table->row(2).values[3], "3.5");
  att_state().kinds[kAttCust].settings.File_Type = kAttDbase4;
  Save_Att_Cell("Two", kAttCust, 2, 5);
  EXPECT_EQ(table->row(2).values[4], "7");  // not a linked table: unchanged
}

}  // namespace
}  // namespace nv::data::test
