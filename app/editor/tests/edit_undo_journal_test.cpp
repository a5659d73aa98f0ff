// The undo journal: steps, the ring, positions, user-graphic lines, the
// fitting table, undo switched off, large steps, and the images the store
// keeps for each entry.
#include <gtest/gtest.h>

#include <set>

#include "base/shell_globals.h"
#include "data/attributes/record_access.h"
#include "data/attributes/tests/att_fixture.h"
#include "editing/edit_fields.h"
#include "editing/edit_seams.h"
#include "editing/undo_journal.h"
#include "editing/undo_restore.h"
#include "editor/tests/editor_test_support.h"
#include "editor/tests/store_snapshot.h"

namespace nv::editor::test {
namespace {

class UndoJournalTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    reset_undo_state();
    reset_edit_seams();
    nv::shell::settings_globals().Preferences[4] = 1;
    make_model({{0, 0}, {100, 0}, {200, 0}}, {{1, 2}, {2, 3}}, 3);
    Undo_Max_Steps() = 10;
    Undo_Init();
  }
  // One editing command that saves node n and changes its X.
  void command_on_node(int32_t n) {
    int16_t flag = 1;
    Undo_Save_Node(n, flag, 0);
    set_nd(n, 321, nd(n, 321) + 1);
  }
};

TEST_F(UndoJournalTest, OneCommandIsOneStepAndTheRingKeepsTenSlots) {
  int16_t flag = 1;
  Undo_Save_Node(1, flag, 0);
  EXPECT_EQ(flag, 0);
  Undo_Save_Pipe(1, flag, 0);
  ASSERT_NE(current_undo_step(), nullptr);
  EXPECT_EQ(undo_state().Undo_Cursor, 1);
  EXPECT_EQ(current_undo_step()->Entry_Count, 2);
  EXPECT_EQ(current_undo_step()->Node_Entries, 1);
  EXPECT_EQ(current_undo_step()->Pipe_Entries, 1);
  // Ten more commands: the first is dropped and its slot takes the eleventh.
  for (int i = 0; i < 10; ++i) command_on_node(2);
  EXPECT_EQ(undo_state().Undo_Cursor, 10);
  std::set<int16_t> named(undo_state().Undo_Step_Map.begin() + 1, undo_state().Undo_Step_Map.end());
  const std::set<int16_t> all = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  EXPECT_EQ(named, all);
  EXPECT_EQ(current_undo_slot(), 1);
  EXPECT_EQ(undo_state().Undo_Step_Map[1], 2);
  EXPECT_EQ(current_undo_step()->Entry_Count, 1);
  EXPECT_EQ(current_undo_step()->Pipe_Entries, 0);
}

TEST_F(UndoJournalTest, AStepAfterUndosReusesTheNextPosition) {
  for (int i = 0; i < 4; ++i) command_on_node(1);
  undo_state().Undo_Cursor = 2;  // two steps taken back
  undo_state().Undo_Redo_Ready = 1;
  command_on_node(3);
  EXPECT_EQ(undo_state().Undo_Cursor, 3);
  EXPECT_EQ(current_undo_slot(), 3);
  EXPECT_EQ(undo_state().Undo_Redo_Ready, 0);
  EXPECT_EQ(current_undo_step()->Entries[1].Record, 3);
}

TEST_F(UndoJournalTest, EachImageRestoresTheRecordAsItWasBefore) {
  measure_drawn_lengths();
  const StoreSnapshot before = take_snapshot();
  int16_t flag = 1;
  Undo_Save_Node(2, flag, 0);
  Undo_Save_Pipe(1, flag, 0);
  Undo_Save_Cust(2, flag, 0);
  set_nd(2, 321, 55);
  set_nd(2, 305, 12.5);
  set_pd(1, 9, 432);
  set_cd(2, 406, 77);
  set_cd_text(2, 422, "X9");
  EXPECT_FALSE(snapshot_differences(before, take_snapshot()).empty());
  const int16_t slot = current_undo_slot();
  RestoreUndoNode(2, 1, slot);
  RestoreUndoPipe(1, 1, slot);
  RestoreUndoCust(2, 1, slot);
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
}

TEST_F(UndoJournalTest, AddedRecordsTakePositionsWithoutImages) {
  int16_t flag = 1;
  Undo_Save_Pipe(2, flag, 1);
  Undo_Save_Pipe(1, flag, 0);
  set_pd(1, 9, 5);
  const UndoStep* s = current_undo_step();
  EXPECT_EQ(s->Pipe_Entries, 2);
  EXPECT_EQ(s->Entries[1].Added, 1);
  // The changed pipe's image is at position 2.
  const StoreSnapshot now = take_snapshot();
  RestoreUndoPipe(1, 2, current_undo_slot());
  EXPECT_EQ(pd(1, 9), 0);
  (void)now;
}

TEST_F(UndoJournalTest, AUserGraphicLineJournalsEveryRecordOfItsId) {
  // Records 1-2 a symbol and another line, 3-5 one line, 6 a symbol.
  ReallocUgd(6);
  const int32_t ids[] = {1, 2, 3, 3, 3, 4};
  const int types[] = {0, 1, 1, 1, 1, 0};
  for (int i = 0; i < 6; ++i) {
    const int32_t r = GetNextUgdCnt();
    SetUgdVal(r, 701, ids[i]);
    SetUgdVal(r, 702, types[i]);
  }
  int16_t flag = 1;
  Undo_Save_Ugd(4, flag, 0, 0, 1);
  const UndoStep* s = current_undo_step();
  ASSERT_EQ(s->Ugd_Entries, 3);
  std::set<int32_t> recs;
  for (int i = 1; i <= s->Entry_Count; ++i) recs.insert(s->Entries[size_t(i)].Record);
  const std::set<int32_t> line = {3, 4, 5};
  EXPECT_EQ(recs, line);
  // Without the whole-line flag only the record; a symbol alone.
  flag = 1;
  Undo_Save_Ugd(4, flag, 0, 0, 0);
  Undo_Save_Ugd(6, flag, 0, 0, 1);
  EXPECT_EQ(current_undo_step()->Ugd_Entries, 2);
  // A line reaching record 1 and the last record stops there.
  for (int32_t r = 1; r <= 6; ++r) SetUgdVal(r, 701, 9), SetUgdVal(r, 702, 1);
  flag = 1;
  Undo_Save_Ugd(1, flag, 0, 0, 1);
  EXPECT_EQ(current_undo_step()->Ugd_Entries, 6);
}

// Undo off records nothing, not even the attribute copy; with undo on
// the row is copied aside, never into the table.
TEST_F(UndoJournalTest, UndoOffRecordsNothingAndTakesNoShadowCopy) {
  nv::shell::settings_globals().Preferences[4] = 0;
  ASSERT_TRUE(nv::data::test::attach_att_table(1, {{"LINK_ID", 10, 40}, {"MAT"}}, {}));
  set_pd_text(1, 43, "L1");
  Add_Att_Record(1, "L1");
  nv::data::Update_Att_Value(1, "L1", "MAT", 0, "a");
  int16_t flag = 1;
  Undo_Save_Pipe(1, flag, 0);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(undo_state().Undo_Cursor, 0);
  EXPECT_EQ(nv::data::test::att_rows(1, true).size(), 1u);
  nv::shell::settings_globals().Preferences[4] = 1;
  Undo_Save_Pipe(1, flag, 0);
  nv::data::Update_Att_Value(1, "L1", "MAT", 0, "b");
  const auto rows = nv::data::test::att_rows(1, true);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"L1", "b"}));
  Undo_Restore(-1, 0, 0);
  EXPECT_EQ(nv::data::test::att_rows(1, true), (std::vector<std::vector<std::string>>{{"L1", "a"}}));
}

TEST_F(UndoJournalTest, TheFittingTableKeepsTheCopyOfTheFirstEntry) {
  ReallocFdt(2);
  SetFdtVal(0, 907, "", 2);
  SetPdtVal(1, 1, "", 11);
  for (int32_t r = 1; r <= 2; ++r) {
    SetFdtVal(r, 903, "", 11);
    SetFdtVal(r, 902, "", r);
  }
  const StoreSnapshot before = take_snapshot();
  int16_t flag = 1;
  Move_Pipe_Fittings(11, 0, 22, flag);
  char b[32] = {};
  EXPECT_EQ(GetFdtVal(1, b, 903), 22);
  EXPECT_EQ(GetFdtVal(2, b, 903), 22);
  EXPECT_EQ(current_undo_step()->Fitting_Entries, 2);
  // The one copy is the table before the first row moved, not between.
  RestoreUndoFdt(2, current_undo_slot());
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
}

TEST_F(UndoJournalTest, AFailedSnapshotMarksTheStepUnusable) {
  int16_t flag = 1;
  Undo_Save_Node(1, flag, 0);
  EXPECT_EQ(current_undo_step()->Unusable, 0);
  Undo_Save_Node(9999, flag, 0);  // no such record: the store takes no image
  EXPECT_EQ(current_undo_step()->Unusable, 1);
  flag = 1;
  Undo_Save_Node(1, flag, 0);
  EXPECT_EQ(current_undo_step()->Unusable, 0);  // a fresh step starts sound
}

TEST_F(UndoJournalTest, AStepOfFiftyThousandEntries) {
  const int32_t n = 50000;
  ReallocCdt(n);
  ReallocCXY(n);
  while (cdi(1, 448) < n) {
    const int32_t c = GetNextCdtCnt();
    SetCdtVal(c, 401, "", GetNextCid());
  }
  int16_t flag = 1;
  for (int32_t c = 1; c <= n; ++c) Undo_Save_Cust(c, flag, 0);
  const UndoStep* s = current_undo_step();
  EXPECT_EQ(s->Entry_Count, n);
  EXPECT_EQ(s->Cust_Entries, n);
  EXPECT_GE(s->Entry_Capacity, n);
  EXPECT_EQ(s->Entry_Capacity % 100, 0);
  EXPECT_EQ(s->Unusable, 0);
  EXPECT_GE(GetUndoCapacity(current_undo_slot(), 3), n);
  set_cd(n, 406, 5);
  RestoreUndoCust(n, n, current_undo_slot());
  EXPECT_EQ(cd(n, 406), 0);
}

}  // namespace
}  // namespace nv::editor::test
