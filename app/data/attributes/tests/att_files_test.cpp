// The attribute definition, data list and model attribute settings files,
// and the run-time data lists: byte layouts written, readers on cut,
// damaged and foreign files, lookups by code and text.
#include <gtest/gtest.h>

#include "data/attributes/aat_file.h"
#include "data/attributes/att_types.h"
#include "data/attributes/data_lists.h"
#include "data/attributes/ddf_file.h"
#include "lists/list_control.h"
#include "model/tests/model_test_support.h"

namespace nv::data::test {
namespace {

using nv::model::test::read_file;
using nv::model::test::TempFolder;
using nv::model::test::write_file;

// Joins lines with CR LF after each.
std::string crlf(std::initializer_list<std::string> lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

Att_Field_Def def(std::string name, int16_t type, int16_t width, std::string text, int16_t shown,
                  std::string list, int16_t edit) {
  return Att_Field_Def{std::move(name), type, width, std::move(text), shown, std::move(list), edit};
}

const Att_Field_Def kLinkId = def("LINK_ID", 10, 20, "Link ID Number", 0, "", 0);
const Att_Field_Def kAddress = def("ADDRESS", 10, 40, "Address", 1, "", 1);

class AttFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    nv::model::test::reset_model_state();
    reset_att_state();
    nv::shell::settings_globals().Datalists_Folder = dir.dir();
  }
  // Later tests of other rooms read the attribute state through start-up's hooks.
  void TearDown() override { reset_att_state(); }
  TempFolder dir;
};

TEST_F(AttFiles, DefinitionOfTheTwoConventionalFieldsIsTheSixteenLines) {
  std::vector<Att_Field_Def> defs{{}, kLinkId, kAddress};
  ASSERT_TRUE(write_ddf_file(dir / "two.ddf", defs, 2));
  EXPECT_EQ(read_file(dir / "two.ddf"), crlf({"9.0", " 2 ", "LINK_ID", "10", "20", "Link ID Number", "0", "0",
                                              "", "ADDRESS", "10", "40", "Address", "1", "1", ""}));
  std::vector<Att_Field_Def> back;
  ASSERT_EQ(Read_DDF_File(dir / "two.ddf", back), 2);
  EXPECT_EQ(back[1], kLinkId);
  EXPECT_EQ(back[2], kAddress);
}

TEST_F(AttFiles, DefinitionTextsSurviveAWriteAndARead) {
  std::vector<Att_Field_Def> defs{{},
                                  def("NAME  ", 10, 30, "Street, town", 1, "", 1),
                                  def("NOTE", 10, 12, "He said \"no\"", 1, " towns, old", 0),
                                  def("SIZE", 3, 0, "Size", 1, "sizes", 1)};
  ASSERT_TRUE(write_ddf_file(dir / "t.ddf", defs, 3));
  std::vector<Att_Field_Def> back;
  ASSERT_EQ(Read_DDF_File(dir / "t.ddf", back), 3);
  EXPECT_EQ(back[1].Field_Name, "NAME");
  EXPECT_EQ(back[1].Display_Text, "Street, town");
  EXPECT_EQ(back[2].Display_Text, "He said \"no\"");
  EXPECT_EQ(back[2].Data_List_Name, " towns, old");
  EXPECT_EQ(back[3].Field_Width, 0);  // written as an empty line
  EXPECT_EQ(back[3], defs[3]);
}

TEST_F(AttFiles, DefinitionReaderOnOddFiles) {
  const std::string block = crlf({"F", "19", "", "Shown twice", "2", "-1", ""});
  struct Case {
    const char* what;
    std::string bytes;
    int16_t count;
  } cases[] = {
      {"other version", crlf({"9.1", "1"}) + block, 0},
      {"empty file", "", 0},
      {"count zero", crlf({"9.0", "0"}) + block, 0},
      {"count with blanks", crlf({"9.0", "  1  "}) + block, 1},
      {"count without blanks", crlf({"9.0", "1"}) + block, 1},
      {"quoted version", crlf({"\"9.0\"", "1"}) + block, 1},
      {"no line end at the end", crlf({"9.0", "1"}) + block.substr(0, block.size() - 2), 1},
  };
  for (const Case& c : cases) {
    write_file(dir / "x.ddf", c.bytes);
    std::vector<Att_Field_Def> defs;
    EXPECT_EQ(Read_DDF_File(dir / "x.ddf", defs), c.count) << c.what;
    if (c.count == 1) {
      EXPECT_EQ(defs[1], def("F", 19, 0, "Shown twice", 1, "", 1)) << c.what;
    }
  }
  std::vector<Att_Field_Def> defs{{}, kLinkId};
  EXPECT_EQ(Read_DDF_File(dir / "missing.ddf", defs), 0);
  EXPECT_EQ(defs.size(), 1u);  // replaced, nothing left of the caller's
}

TEST_F(AttFiles, DefinitionFileCutShortLeavesTheRestEmpty) {
  write_file(dir / "cut.ddf",
             crlf({"9.0", "3", "LINK_ID", "10", "20", "Link ID Number", "0", "0", "", "ADDRESS", "10"}));
  std::vector<Att_Field_Def> defs;
  ASSERT_EQ(Read_DDF_File(dir / "cut.ddf", defs), 3);
  ASSERT_EQ(defs.size(), 4u);
  EXPECT_EQ(defs[1], kLinkId);
  EXPECT_EQ(defs[2].Field_Name, "ADDRESS");
  EXPECT_EQ(defs[2].Field_Type, 10);
  EXPECT_EQ(defs[2].Display_Text, "");  // not the previous field's
  EXPECT_EQ(defs[3], Att_Field_Def{});  // nothing from outside the file
}

// A list read from its file's text in either layout.
Data_List list_of(std::initializer_list<std::string> lines, bool layout_91 = true) {
  return read_data_list_text(crlf(lines), "l", layout_91);
}

void expect_entries(const Data_List& l, std::vector<std::tuple<std::string, int16_t, std::string>> want) {
  ASSERT_EQ(l.count, int16_t(want.size()));
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(l.texts[i + 1], std::get<0>(want[i])) << i + 1;
    EXPECT_EQ(l.codes[i + 1], std::get<1>(want[i])) << i + 1;
    EXPECT_EQ(l.values[i + 1], std::get<2>(want[i])) << i + 1;
  }
}

TEST_F(AttFiles, DataListOfSixteenLinesHoldsFiveEntries) {
  write_file(dir / "classes.lst",
             crlf({"9.1", "1", "1", "1", "2", "2", "2", "3", "3", "3", "4", "4", "4", "Unknown", "0", "0"}));
  std::vector<Data_List> lists;
  int16_t count = 0;
  ASSERT_EQ(Load_Data_List(lists, count, "classes"), 1);
  EXPECT_EQ(lists[1].name, "classes");
  expect_entries(lists[1], {{"1", 1, "1"}, {"2", 2, "2"}, {"3", 3, "3"}, {"4", 4, "4"}, {"Unknown", 0, "0"}});
  EXPECT_EQ(Load_Data_List(lists, count, "absent"), 0);
  EXPECT_EQ(Load_Data_List(lists, count, ""), 0);
  EXPECT_EQ(count, 1);
}

TEST_F(AttFiles, DataListEntriesAndRemarks) {
  // Remarks dropped wherever they stand, also between an entry's lines.
  expect_entries(
      list_of({"9.1", "//head", "Steel ", "1", "2.5", "//mid", "Plastic", "//inner", " 7,x", "", "//end"}),
      {{"Steel ", 1, "2.5"}, {"Plastic", 7, "0"}});
  // Codes: outside 16 bits or not a number give 0; halves go to the even one.
  expect_entries(list_of({"9.1", "a", "40000", "1", "b", "2.5", "1", "c", "x", "1", "d", "-32768", "1"}),
                 {{"a", 0, "1"}, {"b", 2, "1"}, {"c", 0, "1"}, {"d", -32768, "1"}});
  // A file that ends between an entry's text and its code: the entry counts.
  expect_entries(list_of({"9.1", "a", "1", "1", "5"}), {{"a", 1, "1"}, {"5", 5, "5"}});
  // A key after the first entry is an ordinary entry; so is one after a remark.
  expect_entries(list_of({"9.1", "a", "1", "1", "NV_UNITS_LIST", "", "FLOW"}),
                 {{"a", 1, "1"}, {"NV_UNITS_LIST", 0, "0"}});
  expect_entries(list_of({"9.1", "//r", "NV_UNITS_LIST", "", "0"}), {{"NV_UNITS_LIST", 0, "0"}});
  // An empty file, or one with only its version: no entries.
  EXPECT_EQ(read_data_list_text("", "l", true).count, 0);
  EXPECT_EQ(list_of({"9.1"}).count, 0);
}

TEST_F(AttFiles, SpecialDataLists) {
  const std::vector<std::tuple<std::string, int16_t, std::string>> temperature{{"NV_UNITS_LIST", 0, ""},
                                                                               {"TEMPERATURE", 0, ""}};
  expect_entries(list_of({"9.1", "nv_units_list", "", "TEMPERATURE"}), temperature);
  expect_entries(list_of({"9.1", "NV_UNITS_LIST", "TEMPERATURE"}), temperature);  // two-line form
  expect_entries(list_of({"9.1", "NV_UNITS_LIST", "x", "//r", "y", "TEMPERATURE", "extra", "1", "1"}),
                 temperature);
  expect_entries(list_of({"9.1", "NV_UNITS_LIST", "x", "//r"}), {{"NV_UNITS_LIST", 0, ""}, {"", 0, ""}});
  // The older layout: the kind is the first line after the key that is not a remark.
  expect_entries(list_of({"NV_PROPERTY_TABLE", "//r", "PIPE"}, false),
                 {{"NV_PROPERTY_TABLE", 0, ""}, {"PIPE", 0, ""}});
}

TEST_F(AttFiles, OlderDataListLayout) {
  write_file(dir / "old.lst", crlf({"9.0", "5", "Gravel", "2.5", "Last"}));
  std::vector<Data_List> lists;
  int16_t count = 0;
  ASSERT_EQ(Load_Data_List(lists, count, "old"), 1);
  expect_entries(lists[1], {{"9.0", 5, "0"}, {"Gravel", 2, "0"}, {"Last", 0, "0"}});
}

void set_defs(int16_t kind, std::vector<Att_Field_Def> defs) {
  AttKindState& k = att_state().kinds[size_t(kind)];
  k.settings.File_Type = kAttLinked;
  k.settings.Field_Count = int16_t(defs.size());
  k.Field_Defs = {Att_Field_Def{}};
  k.Field_Defs.insert(k.Field_Defs.end(), defs.begin(), defs.end());
}

TEST_F(AttFiles, AttributeDataListsLoadOnceAndWarnOnce) {
  write_file(dir / "mat.lst",
             crlf({"9.1", "Steel", "1", "0", "Iron", "2", "0", "Steel", "3", "0", "Iron", "2", "9"}));
  write_file(dir / "MAT.lst", crlf({"9.1", "Upper", "1", "0"}));
  set_defs(kAttPipe, {def("A", 3, 0, "A", 1, "mat", 1), def("B", 3, 0, "B", 1, "gone", 1),
                      def("C", 3, 0, "C", 1, "mat", 1), def("D", 3, 0, "D", 1, "gone", 1),
                      def("E", 3, 0, "E", 1, "MAT", 1), def("F", 3, 0, "F", 1, "gone", 1)});
  Load_Att_Data_Lists(kAttPipe);
  const AttKindState& k = att_state().kinds[kAttPipe];
  ASSERT_EQ(k.settings.List_Count, 2);
  EXPECT_EQ(k.Data_Lists[1].name, "mat");
  EXPECT_EQ(k.Data_Lists[2].name, "MAT");
  const auto& msgs = nv::platform::recorded_messages();
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_EQ(msgs[0].text,
            "Data List (gone) Could Not Be Found In The Specfied Support Files Path. Use The Preference "
            "Settings To "
            "Change The Path As Appropriate...");
  EXPECT_EQ(msgs[0].title, "Norvanta Warning...");

  EXPECT_EQ(Get_List_Text("mat", 2, kAttPipe), "Iron");  // first of two
  EXPECT_EQ(Get_List_Text("mat", 9, kAttPipe), "");
  EXPECT_EQ(Get_List_Text("gone", 9, kAttPipe), "9");
  EXPECT_EQ(Get_List_Text("", -4, kAttPipe), "-4");
  EXPECT_EQ(Get_List_Text("mat", 2, kAttCust), "2");           // another kind's lists
  EXPECT_EQ(Get_Data_List_Code("mat", "Steel", kAttPipe), 3);  // last of two
  EXPECT_EQ(Get_Data_List_Code("mat", "steel", kAttPipe), 0);
  EXPECT_EQ(Get_Data_List_Code("", "Steel", kAttPipe), 0);
  EXPECT_EQ(Find_Att_Field(kAttPipe, "c"), 3);
  EXPECT_EQ(Find_Att_Field(kAttPipe, "Z"), 0);

  nv::lists::MemoryList combo;
  combo.add_item("old", 0);
  Fill_Att_List_Combo(combo, "mat", 0, kAttPipe);
  ASSERT_EQ(combo.count(), 5);
  EXPECT_EQ(combo.item_data(4), 2);
  Fill_Att_List_Combo(combo, "", 1, kAttPipe);
  EXPECT_EQ(combo.count(), 0);
}

// The twelve values and the definition count of a section without tables.
std::initializer_list<std::string> kEmptySection = {" 0 ", "", "",    "", "",    "",   " 0 ",
                                                    "",    "", " 0 ", "", " 1 ", "-1 "};

TEST_F(AttFiles, ModelAttributeFileWithoutTables) {
  Att_Settings_IO(dir / "m", 0);
  std::string section = crlf(kEmptySection);
  EXPECT_EQ(read_file(dir / "m.aat"), crlf({"10.0", " 3 "}) + section + section + section);
}

// A write that cannot be made (its folder gone, or the file system full)
// says so, and the model's save counts it: a model saved without its
// settings reopens with no tables attached.
TEST_F(AttFiles, ModelAttributeFileThatCannotBeWrittenSaysSo) {
  nv::platform::recorded_messages().clear();
  EXPECT_FALSE(Att_Settings_IO(dir / "missing/m", 0));
  const auto& msgs = nv::platform::recorded_messages();
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_EQ(msgs[0].text, "The Attribute Settings Could Not Be Saved - " + (dir / "missing/m.aat") + "...");
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
  EXPECT_TRUE(Att_Settings_IO(dir / "m", 0));
}

TEST_F(AttFiles, ModelAttributeFileRoundTrip) {
  std::vector<Att_Field_Def> five{kLinkId, kAddress, def("SIZE", 3, 0, "Size", 1, "sizes", 1),
                                  def("COST", 7, 0, "Cost, each", 1, "", 1),
                                  def("NOTE", 10, 60, "Note", 0, "", 0)};
  set_defs(kAttCust, five);
  Att_Settings& c = att_state().kinds[kAttCust].settings;
  c.Key_Field = "LINK_ID";
  c.SQL_Text = "SET A = 1\r\nWHERE B = 2";
  c.Load_Units = "CFH";
  Att_Settings& p = att_state().kinds[kAttPipe].settings;
  p.File_Type = kAttDbase4;
  p.Use_Model_Folder = 1;
  p.File_Name = "C:\\data\\old\\pipes.dbf";
  p.Field_Count = 4;
  set_defs(kAttNode, five);
  att_state().kinds[kAttNode].settings.File_Type = kAttLinked104;
  Att_Settings_IO(dir / "m", 0);

  std::string text = read_file(dir / "m.aat");
  std::string cust_head = crlf({"10.0", " 3 ", " 6 ", "", "LINK_ID", "", "CFH", "SET A = 1 WHERE B = 2",
                                " 0 ", "", "", " 0 ", "", " 1 ", " 5 "});
  EXPECT_EQ(text.substr(0, cust_head.size()), cust_head);
  std::string pipe_head = crlf({"-3 ", dir.dir().substr(0, dir.dir().size() - 1) + "\\pipes.dbf"});
  size_t at = text.find(pipe_head);
  ASSERT_NE(at, std::string::npos);
  // 35 definition lines between the customer count and the pipe section.
  EXPECT_EQ(std::count(text.begin() + long(cust_head.size()), text.begin() + long(at), '\n'), 35);
  // The type-10 node section keeps no definitions.
  std::string tail = crlf({" 10 ", "", "", "", "", "", " 0 ", "", "", " 0 ", "", " 1 ", "-1 "});
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);

  reset_att_state();
  Att_Settings_IO(dir / "m", 1);
  const AttKindState& ck = att_state().kinds[kAttCust];
  EXPECT_EQ(ck.settings.Field_Count, 5);
  for (size_t i = 0; i < five.size(); ++i) EXPECT_EQ(ck.Field_Defs[i + 1], five[i]) << i;
  EXPECT_EQ(ck.settings.SQL_Text, "SET A = 1 WHERE B = 2");
  EXPECT_EQ(ck.settings.Link_On, 1);
  const Att_Settings& pr = att_state().kinds[kAttPipe].settings;
  EXPECT_EQ(pr.File_Type, kAttDbase4);
  EXPECT_EQ(pr.Use_Model_Folder, 1);
  EXPECT_EQ(pr.Field_Count, -1);
  EXPECT_EQ(att_state().kinds[kAttNode].settings.Field_Count, -1);
}

TEST_F(AttFiles, ModelAttributeFileReaderOnOddFiles) {
  // Another version, a unit with a comma, two sections only.
  write_file(dir / "m.aat", crlf({"9.1", " 2 ", " 11 ", "a.csv", "KEY", "LOAD", "CFH, old", "", " 1 ",
                                  "N1, x", "N2", " 1 ", "DESC", " 0 ", "-1 "}) +
                                crlf(kEmptySection));
  att_state().kinds[kAttNode].settings.Key_Field = "kept";
  Att_Settings_IO(dir / "m", 1);
  const Att_Settings& c = att_state().kinds[kAttCust].settings;
  EXPECT_EQ(c.File_Type, kAttCsv);
  EXPECT_EQ(c.Load_Units, "CFH");
  EXPECT_EQ(c.Update_Field_1, "N1");
  EXPECT_EQ(c.Update_Field_2, "N2");
  EXPECT_EQ(c.Desc_Field, "DESC");
  EXPECT_EQ(c.Link_On, 0);
  EXPECT_EQ(att_state().kinds[kAttNode].settings.Key_Field, "kept");

  // A file cut inside the first section: the counted sections are all assigned.
  write_file(dir / "m.aat", crlf({"10.0", " 3 ", " 6 ", "x"}));
  Att_Settings_IO(dir / "m", 1);
  EXPECT_EQ(att_state().kinds[kAttCust].settings.File_Type, kAttLinked);
  EXPECT_EQ(att_state().kinds[kAttNode].settings.Key_Field, "");

  // No file: the defaults.
  Att_Settings_IO(dir / "none", 1);
  EXPECT_EQ(att_state().kinds[kAttCust].settings.File_Type, 0);
  EXPECT_EQ(att_state().kinds[kAttCust].settings.Link_On, 1);
  EXPECT_EQ(att_state().kinds[kAttCust].settings.Field_Count, 0);

  // A huge definition count over a short file reads what is there.
  write_file(dir / "m.aat", crlf({"10.0", " 1 ", " 6 ", "", "", "", "", "", " 0 ", "", "", " 0 ", "", " 1 ",
                                  " 32000 ", "LINK_ID"}));
  Att_Settings_IO(dir / "m", 1);
  EXPECT_EQ(att_state().kinds[kAttCust].Field_Defs[1].Field_Name, "LINK_ID");
}

}  // namespace
}  // namespace nv::data::test
