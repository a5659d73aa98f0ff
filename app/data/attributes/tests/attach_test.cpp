// Attaching attribute tables through working copies: every file type, the
// user's file left as it was, missing linked tables, relocation to the
// model's folder, the seek index, closing, and saving without shadow rows.
#include "data/attributes/attach.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <tuple>

#include "base/model_io.h"
#include "base/work_folder.h"
#include "data/attributes/att_tables.h"
#include "data/attributes/csv_att.h"
#include "model/tests/model_test_support.h"
#include "platform/dbtable/table.h"
#include "platform/ui_hooks.h"

namespace nv::data::test {
namespace {

using nv::model::test::read_file;
using nv::model::test::TempFolder;
using nv::model::test::write_file;
namespace fs = std::filesystem;

// Fixture that gives each test a temporary folder holding settings/ and model/. The model string
// is a path without an extension: the linked tables stand beside it as model + ".cdb" for
// customers and model + ".pdb" for pipes. The attribute state is global, so it is reset both
// before and after each test.
class Attach : public ::testing::Test {
 protected:
  void SetUp() override {
    nv::model::test::reset_model_state();
    reset_att_state();
    reset_att_item_calls();
    // Every kind reports zero items, so the row counts checked below come from the tables alone.
    att_item_calls().item_count = [](int16_t) { return 0; };
    fs::create_directories(dir / "settings");
    fs::create_directories(dir / "model");
    nv::shell::settings_globals().Settings_Folder = dir / "settings/";
    // The folder none/ is not created, so no definition file can be found there and a new linked
    // table gets the default fields.
    nv::shell::settings_globals().Definitions_Folder = dir / "none/";
    model = dir / "model/m";
  }
  // Later tests of other rooms read the attribute state through start-up's hooks.
  void TearDown() override {
    reset_att_item_calls();
    reset_att_state();
  }
  AttKindState& kind(int16_t k) { return att_state().kinds[size_t(k)]; }
  // A small user table of pipes.
  std::string user_dbf(const std::string& path) {
    // Returns the bytes of the file just written, so that a test can compare the user's file byte
    // for byte after a close.
    nv::dbtable::Table t;
    t.name = "u";
    t.set_fields({{"PIPE_ID", nv::dbtable::kTypeText, 10}, {"LEN", nv::dbtable::kTypeDouble, 0}});
    t.add_row({"P1", "10.5"});
    t.add_row({"P2", "3"});
    EXPECT_TRUE(nv::dbtable::write_dbf(path, t));
    return read_file(path);
  }
  // The files of the program's scratch folder.
  static std::set<std::string> scratch_files() {
    // A set is ordered, so two snapshots compare equal whatever order the folder is listed in.
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(nv::shell::Work_Folder())) out.insert(e.path().string());
    return out;
  }
  TempFolder dir;
  std::string model;
};

TEST_F(Attach, ExternalTablesThroughWorkingCopies) {
  const std::string user = user_dbf(dir / "pipes.dbf");
  // Both passes compare with the bytes taken before the loop, so the second also fails if the
  // first one changed the file.
  for (int16_t type : {kAttDbase3, kAttDbase4}) {
    Att_Settings& s = kind(kAttPipe).settings;
    // The settings are a reference into the global state. Without this reset, Attached and
    // Work_File from the first pass would still stand in the second.
    s = Att_Settings{};
    s.File_Type = type;
    s.File_Name = dir / "pipes.dbf";
    s.Key_Field = "PIPE_ID";
    s.Field_Count = 7;  // a stale count: the definitions come from the table just opened
    Open_Att_DB(kAttPipe, 0, 1, model);
    ASSERT_EQ(s.Attached, 1) << type;
    // The copy is a scratch file of the program's own, not a setting.
    EXPECT_EQ(s.Work_File.rfind(nv::shell::Work_Folder(), 0), 0u);
    EXPECT_TRUE(fs::is_empty(dir / "settings"));
    EXPECT_TRUE(fs::exists(s.Work_File));
    EXPECT_EQ(s.Field_Count, 2);
    // Field_Defs counts from 1 and entry 0 is a blank, so a table of two fields has three entries.
    EXPECT_EQ(kind(kAttPipe).Field_Defs[1].Field_Name, "PIPE_ID");
    EXPECT_EQ(kind(kAttPipe).Field_Defs[2].Field_Type, 7);
    // Found through the key index.
    EXPECT_FALSE(s.Seek_Index.empty());
    // Table_Set and Dynaset each keep their own position. The seek moves only Table_Set, so
    // Dynaset has to be sent to the found record before Edit, or the wrong row would be changed.
    ASSERT_TRUE(kind(kAttPipe).Table_Set->Seek("P2"));
    auto& d = *kind(kAttPipe).Dynaset;
    d.go_to(kind(kAttPipe).Table_Set->record());
    d.Edit();
    d.set_value("LEN", "99");
    d.Update();
    // Taken before the close, because s refers to the live settings.
    const std::string copy = s.Work_File;
    Close_Att_DB(kAttPipe, 1);
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_EQ(read_file(dir / "pipes.dbf"), user);  // the user's file is never written
  }
}

// The working copy goes through a temporary of its own: a link left at the
// temporary's name is replaced, never written through.
TEST_F(Attach, AWorkingCopyIsNeverWrittenThroughALink) {
  user_dbf(dir / "pipes.dbf");
  const fs::path victim = dir / "victim";
  write_file(victim, "victim");
  Att_Settings& s = kind(kAttPipe).settings;
  s.File_Type = kAttDbase4;
  s.File_Name = dir / "pipes.dbf";
  s.Key_Field = "PIPE_ID";
  // A Work_File set beforehand makes the name of the temporary known, so that the link can be put
  // there before the open.
  s.Work_File = nv::shell::Work_Folder() + "1234P.dbf";
  fs::create_symlink(victim, s.Work_File + ".tmp");
  Open_Att_DB(kAttPipe, 0, 0, model);
  ASSERT_EQ(s.Attached, 1);
  EXPECT_EQ(read_file(victim), "victim");
  // Renaming a link moves the link itself, so a temporary that was still a link would show up here
  // as the working copy.
  EXPECT_FALSE(fs::is_symlink(s.Work_File));
  // symlink_status does not follow links, so a link left behind is noticed even if its target is
  // gone.
  EXPECT_FALSE(fs::exists(fs::symlink_status(s.Work_File + ".tmp")));
  ASSERT_TRUE(kind(kAttPipe).Table_Set->Seek("P2"));
  Close_Att_DB(kAttPipe, 1);
}

TEST_F(Attach, SeekIndexNamedFromTheTable) {
  user_dbf(dir / "pipes.dbf");
  Att_Settings& s = kind(kAttPipe).settings;
  s.File_Type = kAttDbase4;
  s.File_Name = dir / "pipes.dbf";
  s.Key_Field = "PIPE_ID";
  Open_Att_DB(kAttPipe, 0, 1, model);
  Create_Key_Index(kAttPipe, "4512345c");
  // The expected name has X in place of the first character and the rest in capitals: 4512345c
  // gives X512345C.
  EXPECT_EQ(s.Seek_Index, "X512345C");
  s.Key_Field.clear();
  Create_Key_Index(kAttPipe, "4512345c");
  // With no key field there is nothing to index, and the name from the call before must not stay.
  EXPECT_EQ(s.Seek_Index, "");
}

TEST_F(Attach, WorkbooksAndCsvFiles) {
  // The test works on a copy in its own folder, so the workbook in the source tree is not touched.
  fs::copy_file(std::string(NV_SOURCE_DIR) + "/platform/dbtable/tests/data/att.xls", dir / "w.xls");
  const std::string user = read_file(dir / "w.xls");
  Att_Settings& s = kind(kAttCust).settings;
  s.File_Type = kAttExcel8;
  s.File_Name = dir / "w.xls";
  s.Key_Field = "LINK_ID";
  Open_Att_DB(kAttCust, 0, 1, model);
  ASSERT_EQ(s.Attached, 1);
  EXPECT_EQ(fs::path(s.Work_File).extension(), ".xls");
  EXPECT_EQ(s.Field_Count, 4);
  EXPECT_EQ(kind(kAttCust).Dynaset->RecordCount(), 3);
  Close_Att_DB(kAttCust, 1);
  EXPECT_EQ(read_file(dir / "w.xls"), user);

  write_file(dir / "n.csv", "NAME,KEY\r\nA,007\r\nB,x1\r\n");
  Att_Settings& n = kind(kAttNode).settings;
  n.File_Type = kAttCsv;
  n.File_Name = dir / "n.csv";
  // Typed in small letters while the header says KEY: column names match whatever their case,
  // which gives column 2.
  n.Key_Field = "key";
  Open_Att_DB(kAttNode, 0, 1, model);
  ASSERT_EQ(n.Attached, 1);
  EXPECT_EQ(n.Field_Count, 2);
  EXPECT_EQ(n.CSV_Key_Col, 2);
  // The header line is counted too: one header and two records make 3.
  EXPECT_EQ(n.CSV_Row_Count, 3);
  // Entry 0 is the header, so A is entry 1 and B entry 2. The key x1 is found as X1 because case
  // does not matter.
  EXPECT_EQ(CSV_DB_Find_Key("X1", n.CSV_Row_Count, kind(kAttNode).CSV_Index), 2);
}

TEST_F(Attach, MissingLinkedTables) {
  Att_Settings& s = kind(kAttCust).settings;
  s.File_Type = kAttLinked;
  s.Key_Field = "LINK_ID";
  s.Field_Count = 0;
  // The second argument of 1 in the open below makes it ask before creating the table, and this No
  // answers that question. The refusal then leads to the second message.
  nv::platform::script_answers({NV_ID_NO});
  Open_Att_DB(kAttCust, 1, 1, model);
  EXPECT_EQ(s.Attached, 0);
  const auto& msgs = nv::platform::recorded_messages();
  ASSERT_EQ(msgs.size(), 2u);
  EXPECT_EQ(msgs[0].text, "Linked Customer Attribute File Not Found - Create It Now...");
  // The message names the model's table, not a copy that is gone again.
  EXPECT_EQ(msgs[1].text, "Unable To Open Customer Attribute Data File - " + model + ".cdb...");
  EXPECT_FALSE(fs::exists(model + ".cdb"));
  EXPECT_TRUE(s.Work_File.empty());

  // Emptied so that the check after the next open sees only the messages of that open.
  nv::platform::recorded_messages().clear();
  Open_Att_DB(kAttCust, 0, 1, model);  // without asking: made at once
  ASSERT_EQ(s.Attached, 1);
  EXPECT_TRUE(nv::platform::recorded_messages().empty());
  EXPECT_TRUE(fs::exists(model + ".cdb"));
  EXPECT_EQ(s.Field_Count, 4);  // the defaults, no definition file being there
  // The table's own fields count from 0, unlike Field_Defs, so this is the first field.
  EXPECT_EQ(kind(kAttCust).Dynaset->table().fields()[0].size, 40);
}

TEST_F(Attach, ATableThatCannotBeReadLeavesNoCopyAndNoDefinitionsOfTheOneBefore) {
  user_dbf(dir / "pipes.dbf");
  // The length is given as 22 to take in the zero that ends the literal after its 21 characters.
  write_file(dir / "broken.dbf", std::string("\x03garbage, not a table", 22));
  Att_Settings& s = kind(kAttPipe).settings;
  s.File_Type = kAttDbase4;
  s.File_Name = dir / "pipes.dbf";
  s.Key_Field = "PIPE_ID";
  Open_Att_DB(kAttPipe, 0, 1, model);
  // The first table has to leave two definitions behind, or the checks for none after the failed
  // open would prove nothing.
  ASSERT_EQ(s.Field_Count, 2);
  Close_Att_DB(kAttPipe, 1);
  s.Attached = 0;
  s.File_Name = dir / "broken.dbf";
  // Taken after the first copy is closed, so an equal listing later means that the failed open
  // left neither a copy nor a temporary.
  const auto before = scratch_files();
  Open_Att_DB(kAttPipe, 0, 1, model);
  EXPECT_EQ(s.Attached, 0);
  const auto& msgs = nv::platform::recorded_messages();
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_EQ(msgs[0].text,
            "Unable To Open Pipe Attribute Data File - " + std::string(dir / "broken.dbf") + "...");
  EXPECT_EQ(s.Field_Count, 0);
  EXPECT_EQ(kind(kAttPipe).Field_Defs.size(), 1u);
  EXPECT_TRUE(s.Work_File.empty());
  EXPECT_EQ(scratch_files(), before);
}

TEST_F(Attach, ResettingTheLinksClosesEveryTableAndForgetsItsSettings) {
  user_dbf(dir / "pipes.dbf");
  write_file(dir / "n.csv", "NAME,KEY\r\nA,1\r\n");
  std::vector<std::string> copies;
  for (auto [k, type, file] :
       {std::tuple{kAttPipe, kAttDbase4, "pipes.dbf"}, std::tuple{kAttNode, kAttCsv, "n.csv"}}) {
    Att_Settings& s = kind(k).settings;
    s.File_Type = type;
    s.File_Name = dir / file;
    // pipes.dbf has no field of this name, yet the open is still expected to attach it.
    s.Key_Field = "KEY";
    Open_Att_DB(k, 0, 1, model);
    ASSERT_EQ(s.Attached, 1) << k;
    copies.push_back(s.Work_File);
  }
  // This kind is given settings but never opened, so the reset also has to cope with a kind that
  // has no table. Link_On must come back as 1.
  kind(kAttCust).settings.File_Type = kAttLinked;
  kind(kAttCust).settings.Link_On = 0;
  Reset_Att_Links();
  for (int16_t k = 0; k < kAttKinds; ++k) {
    const AttKindState& st = kind(k);
    EXPECT_EQ(st.settings.File_Type, 0) << k;
    EXPECT_EQ(st.settings.Attached, 0) << k;
    EXPECT_EQ(st.settings.Link_On, 1) << k;
    EXPECT_TRUE(st.settings.File_Name.empty()) << k;
    // Only the blank entry 0 is left.
    EXPECT_EQ(st.Field_Defs.size(), 1u) << k;
    EXPECT_FALSE(st.Dynaset) << k;
  }
  for (const auto& c : copies) EXPECT_FALSE(fs::exists(c)) << c;
}

TEST_F(Attach, RelocationToTheModelFolder) {
  user_dbf(dir / "model/pipes.dbf");
  Att_Settings& s = kind(kAttPipe).settings;
  s.File_Type = kAttDbase4;
  // The folder does not exist; only the last part, pipes.dbf, matches the file in the model's
  // folder.
  s.File_Name = "C:\\gone\\pipes.dbf";
  // The Yes accepts the changed path and the No declines to use the model's folder always, so the
  // table attaches while Use_Model_Folder stays 0.
  nv::platform::script_answers({NV_ID_YES, NV_ID_NO});
  Open_Att_DB(kAttPipe, 0, 1, model);
  EXPECT_EQ(s.Attached, 1);
  EXPECT_EQ(s.Use_Model_Folder, 0);
  const auto& msgs = nv::platform::recorded_messages();
  ASSERT_EQ(msgs.size(), 2u);
  EXPECT_EQ(msgs[0].text,
            "The Pipe Attribute File (pipes.dbf) Cannot Be Found In Its Specified Path.\r\n\r\nA File With A "
            "Similar "
            "Name Has Been Detected In The Directory Containing The Model. Would You Like To Change The Path "
            "To That "
            "Directory.");
  EXPECT_EQ(msgs[1].text, "Always Use The Attribute File Found In The Model Directory...");

  nv::shell::Drop_Model_Changes();
  nv::platform::script_answers({NV_ID_YES, NV_ID_YES});
  Open_Att_DB(kAttPipe, 0, 0, model);
  EXPECT_EQ(s.Use_Model_Folder, 1);
  // Choosing the model's folder for good is a change to the model, so it must count as not yet
  // saved.
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);

  nv::platform::script_answers({NV_ID_NO});
  // With the lasting choice taken back the open asks again, and a No to the first question leaves
  // the table detached.
  s.Use_Model_Folder = 0;
  Open_Att_DB(kAttPipe, 0, 1, model);
  EXPECT_EQ(s.Attached, 0);
}

TEST_F(Attach, SavingLeavesShadowRowsOutOfTheSavedFileOnly) {
  Att_Settings& s = kind(kAttPipe).settings;
  s.File_Type = kAttLinked;
  s.Key_Field = "LINK_ID";
  Open_Att_DB(kAttPipe, 0, 1, model);
  ASSERT_EQ(s.Attached, 1);
  Add_Att_Record(kAttPipe, "P1");
  Add_Att_Record(kAttPipe, "P1_*");
  // Has an underscore but does not end in _* as P1_* does, so it is an ordinary row and must be
  // saved.
  Add_Att_Record(kAttPipe, "P_2");
  ASSERT_TRUE(Save_Att_DB_As(kAttPipe, model));
  nv::dbtable::Table saved;
  ASSERT_TRUE(nv::dbtable::read_dbf(model + ".pdb", saved));
  ASSERT_EQ(saved.live_count(), 2);
  EXPECT_EQ(saved.row(0).values[0], "P1");
  EXPECT_EQ(saved.row(1).values[0], "P_2");
  EXPECT_EQ(kind(kAttPipe).Dynaset->RecordCount(), 3);  // the shadow stays for undo

  // A save that cannot write keeps the old file and every edit.
  const std::string before = read_file(model + ".pdb");
  fs::create_directories(dir / "blocked.pdb");  // a folder where the file would go
  EXPECT_FALSE(Save_Att_DB_As(kAttPipe, dir / "blocked"));
  EXPECT_EQ(nv::platform::recorded_messages().back().title, "Norvanta Error...");
  // Still three rows: a failed save must not drop the shadow row from the working table either.
  EXPECT_EQ(kind(kAttPipe).Dynaset->RecordCount(), 3);
  EXPECT_EQ(read_file(model + ".pdb"), before);
}

}  // namespace
}  // namespace nv::data::test
