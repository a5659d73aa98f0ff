// Undo copies of attribute rows: saved before a change, swapped by undo and
// redo, kept apart for link ids that share a start, never rows of the
// table, and off with undo.
#include "data/attributes/undo_copies.h"

#include <gtest/gtest.h>

#include "data/attributes/att_tables.h"
#include "data/attributes/att_types.h"
#include "data/attributes/record_access.h"
#include "model/tests/model_test_support.h"

namespace nv::data::test {
namespace {

class UndoCopies : public ::testing::Test {
 protected:
  void SetUp() override {
    nv::model::test::reset_model_state();
    reset_att_state();
    reset_att_item_calls();
    att_item_calls().link_id = [](int16_t, int32_t i) {
      return i == 1 ? std::string("P1") : std::string("P12");
    };
    nv::shell::settings_globals().Preferences[4] = 1;
    table = std::make_shared<nv::dbtable::Table>();
    table->set_fields({{"LINK_ID", nv::dbtable::kTypeText, 40}, {"NOTE", nv::dbtable::kTypeText, 20}});
    table->add_row({"P1", "old"});
    table->add_row({"P12", "other"});
    table->set_key_field(0);
    AttKindState& k = att_state().kinds[kAttPipe];
    k.settings.File_Type = kAttLinked;
    k.settings.Attached = 1;
    k.settings.Key_Field = "LINK_ID";
    k.settings.Field_Count = 2;
    k.Table_Set = std::make_shared<nv::dbtable::Recordset>(table);
    k.Dynaset = std::make_shared<nv::dbtable::Recordset>(table);
  }
  // Later tests of other rooms read the attribute state through start-up's hooks.
  void TearDown() override {
    reset_att_item_calls();
    reset_att_state();
  }
  std::string note(const std::string& link) {
    return Find_Att_Record(kAttPipe, link, 3) ? Get_Att_Value(kAttPipe, "NOTE", 0) : "<none>";
  }
  std::shared_ptr<nv::dbtable::Table> table;
};

TEST_F(UndoCopies, ChangeUndoRedo) {
  Save_Att_Undo_Copy(1, kAttPipe);
  Update_Att_Value(kAttPipe, "P1", "NOTE", 0, "new");
  Restore_Att_Undo_Copy(1, kAttPipe);  // undo
  EXPECT_EQ(note("P1"), "old");
  Restore_Att_Undo_Copy(1, kAttPipe);  // redo
  EXPECT_EQ(note("P1"), "new");
  // The link id that starts the same keeps its row, and no copy is a row.
  EXPECT_EQ(note("P12"), "other");
  EXPECT_EQ(table->live_count(), 2);
  EXPECT_EQ(note("P1_*"), "<none>");

  // A second change overwrites the copy: undo gives back what it found.
  Save_Att_Undo_Copy(1, kAttPipe);
  Update_Att_Value(kAttPipe, "P1", "NOTE", 0, "newer");
  Restore_Att_Undo_Copy(1, kAttPipe);
  EXPECT_EQ(note("P1"), "new");
  EXPECT_EQ(table->live_count(), 2);
}

TEST_F(UndoCopies, ItemsWithoutRowsAndUndoOff) {
  nv::shell::settings_globals().Preferences[4] = 0;
  Save_Att_Undo_Copy(1, kAttPipe);
  Update_Att_Value(kAttPipe, "P1", "NOTE", 0, "new");
  Restore_Att_Undo_Copy(1, kAttPipe);
  EXPECT_EQ(note("P1"), "new");  // nothing was copied
  nv::shell::settings_globals().Preferences[4] = 1;
  Save_Att_Undo_Copy(1, kAttPipe);
  Delete_Att_Record(kAttPipe, "P1");
  Restore_Att_Undo_Copy(1, kAttPipe);  // the copy becomes the row
  EXPECT_EQ(note("P1"), "new");
  EXPECT_EQ(table->live_count(), 2);
}

// A table opened anew has no copies of the one before it.
TEST_F(UndoCopies, CopiesBelongToTheirTable) {
  Save_Att_Undo_Copy(1, kAttPipe);
  auto fresh = std::make_shared<nv::dbtable::Table>(*table);
  AttKindState& k = att_state().kinds[kAttPipe];
  k.Table_Set = std::make_shared<nv::dbtable::Recordset>(fresh);
  k.Dynaset = std::make_shared<nv::dbtable::Recordset>(fresh);
  Update_Att_Value(kAttPipe, "P1", "NOTE", 0, "new");
  Restore_Att_Undo_Copy(1, kAttPipe);
  EXPECT_EQ(note("P1"), "new");
}

}  // namespace
}  // namespace nv::data::test
