// Rebuilding a linked table under new definitions: data carried by name,
// retyped values kept when they convert, dropped fields, a left-over
// temporary, and a failed rebuild that keeps every row attached.
#include "data/attributes/recreate.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/work_folder.h"
#include "data/attributes/att_tables.h"
#include "data/attributes/attach.h"
#include "data/attributes/record_access.h"
#include "model/tests/model_test_support.h"

namespace nv::data::test {
namespace {

namespace fs = std::filesystem;
using nv::model::test::TempFolder;

class Recreate : public ::testing::Test {
 protected:
  void SetUp() override {
    nv::model::test::reset_model_state();
    reset_att_state();
    reset_att_item_calls();
    att_item_calls().item_count = [](int16_t) { return 0; };
    nv::shell::settings_globals().Settings_Folder = dir.dir();
    nv::shell::settings_globals().Definitions_Folder = dir / "none/";
    Att_Settings& s = att_state().kinds[kAttPipe].settings;
    s.File_Type = kAttLinked;
    s.Key_Field = "LINK_ID";
    AttKindState& k = att_state().kinds[kAttPipe];
    k.Field_Defs = {{},
                    {"LINK_ID", 10, 40, "Link", 0, "", 0},
                    {"NOTE", 10, 20, "Note", 1, "", 1},
                    {"SIZE", 10, 8, "Size", 1, "", 1}};
    s.Field_Count = 3;
    Open_Att_DB(kAttPipe, 0, 1, dir / "m");
    ASSERT_EQ(s.Attached, 1);
    Add_Att_Record(kAttPipe, "P1");
    Update_Att_Value(kAttPipe, "P1", "NOTE", 0, "kept");
    Update_Att_Value(kAttPipe, "P1", "SIZE", 0, "12");
    Add_Att_Record(kAttPipe, "P2");
    Update_Att_Value(kAttPipe, "P2", "SIZE", 0, "big");
  }
  // Later tests of other rooms read the attribute state through start-up's hooks.
  void TearDown() override {
    reset_att_item_calls();
    reset_att_state();
  }
  TempFolder dir;
};

TEST_F(Recreate, DataCarriedAcrossByName) {
  nv::model::test::write_file(nv::shell::Work_Folder() + "temp9999.dbf", "left over");
  const std::string old_copy = att_state().kinds[kAttPipe].settings.Work_File;
  std::vector<Att_Field_Def> defs{{},
                                  {"LINK_ID", 10, 40, "Link", 0, "", 0},
                                  {"REMARK", 10, 20, "Remark", 1, "", 1},
                                  {"SIZE", 4, 0, "Size", 1, "", 1},
                                  {"GONE", -1, 0, "", 1, "", 1}};
  Recreate_Att_DB(kAttPipe, defs, 4);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  const AttKindState& k = att_state().kinds[kAttPipe];
  ASSERT_EQ(k.settings.Attached, 1);
  EXPECT_EQ(k.settings.Field_Count, 3);
  EXPECT_EQ(k.Dynaset->table().fields().size(), 3u);
  EXPECT_FALSE(fs::exists(old_copy));
  EXPECT_TRUE(fs::exists(k.settings.Work_File));
  EXPECT_FALSE(fs::exists(nv::shell::Work_Folder() + "temp9999.pdb"));
  ASSERT_TRUE(Find_Att_Record(kAttPipe, "P1", 0));
  EXPECT_EQ(Get_Att_Value(kAttPipe, "SIZE", 0), "12");
  EXPECT_EQ(Get_Att_Value(kAttPipe, "REMARK", 0), "");  // renamed: its data is gone
  ASSERT_TRUE(Find_Att_Record(kAttPipe, "P2", 0));
  EXPECT_EQ(Get_Att_Value(kAttPipe, "SIZE", 0), "0");  // "big" is no number
}

TEST_F(Recreate, AFailedRebuildKeepsTheOldTable) {
  const std::string old_copy = att_state().kinds[kAttPipe].settings.Work_File;
  // The rebuilt table cannot be written (the scratch folder is the
  // program's: the blocker goes again at the end).
  const std::string blocker = nv::shell::Work_Folder() + "temp9999.pdb";
  fs::create_directories(blocker);
  Recreate_Att_DB(kAttPipe, {{}, {"LINK_ID", 10, 40, "Link", 0, "", 0}}, 1);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  EXPECT_EQ(
      nv::platform::recorded_messages().back().text,
      "An Error Occured While Recreating The Database. Data May Have Been Lost. Check Data Changes Before "
      "Saving The Model...");
  const AttKindState& k = att_state().kinds[kAttPipe];
  EXPECT_EQ(k.settings.Attached, 1);
  EXPECT_EQ(k.settings.Work_File, old_copy);
  EXPECT_EQ(k.Dynaset->RecordCount(), 2);
  EXPECT_EQ(k.settings.Field_Count, 3);
  fs::remove_all(blocker);
}

}  // namespace
}  // namespace nv::data::test
