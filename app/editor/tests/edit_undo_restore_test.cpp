// Undo and redo: for each editing operation, undo gives back every record
// field by field and redo the state after it; eleven commands and ten
// undos; redo after undo and undo after redo; the three messages; the
// type filters; the view brought back.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "data/attributes/attach.h"
#include "data/attributes/record_access.h"
#include "data/attributes/tests/att_fixture.h"
#include "editing/cust_loads.h"
#include "editing/delete_pipes.h"
#include "editing/edit_customers.h"
#include "editing/edit_nodes.h"
#include "editing/edit_pipes.h"
#include "editing/service_adjust.h"
#include "editing/undo_restore.h"
#include "editor/pipe_vertices.h"
#include "editor/tap_pipe.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/edit_state.h"
#include "platform/dbtable/table.h"

namespace nv::editor::test {
namespace {

// Nodes 1 (0,0), 2 (100,0), 3 (200,0); pipe 1 from 1 to 2 a polyline
// through (30,20) and (60,20), pipe 2 from 2 to 3; customers 1 and 2 on
// pipe 1, customer 3 on pipe 2, each with its load on the nodes.
class UndoRestoreTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    make_model({{0, 0}, {100, 0}, {200, 0}}, {{1, 2}, {2, 3}}, 3);
    for (int32_t n = 1; n <= 3; ++n) set_nd(n, 332, 1);
    for (int32_t p = 1; p <= 2; ++p) set_pd(p, 32, 1), set_pd(p, 94, 1), set_pd(p, 9, 100);
    ReallocVtx(2);
    set_vx(0, 807, 2);
    const double pts[][2] = {{30, 20}, {60, 20}};
    for (int32_t v = 1; v <= 2; ++v)
      set_vx(v, 801, pd(1, 1)), set_vx(v, 803, pts[v - 1][0]), set_vx(v, 804, pts[v - 1][1]);
    set_pd(1, 28, 4);
    UpdatePXY(1, 1, 2, 0);
    const int32_t mains[] = {1, 1, 2};
    const int16_t apps[] = {3, 2, 1};
    for (int32_t c = 1; c <= 3; ++c) {
      set_cd(c, 406, 40.0 * c), set_cd(c, 407, 30), set_cd(c, 416, 40.0 * c), set_cd(c, 417, 20);
      set_cd(c, 433, mains[c - 1]), set_cd(c, 421, 2), set_cd(c, 404, 5), set_cd(c, 444, 1);
      set_cd(c, 403, apps[c - 1]), set_cd(c, 426, 1), set_cd(c, 427, 0), set_cd(c, 443, 1);
    }
    set_pd(1, 22, 2), set_pd(2, 22, 1);
    set_nd(1, 341, 5), set_nd(2, 341, 5 + 10 + 10);
    set_nd(0, 370, 3);
    set_view(0, 0, 100, 200, -100);
    start_undo();
  }
  void undo() { Undo_Restore(-1, 0, 1); }
  void redo() { CMD_Redo(); }
};

using Op = std::function<void()>;
struct Named {
  const char* name;
  Op op;
};

TEST_F(UndoRestoreTest, EveryOperationUndoesFieldByFieldAndRedoes) {
  const Named ops[] = {
      {"add node",
       [] {
         int16_t f = 1;
         Add_New_Node(50, 50, 0, f);
       }},
      {"add pipe",
       [] {
         int16_t f = 1;
         Undo_Save_Node(1, f, 0);
         Undo_Save_Node(3, f, 0);
         const int32_t p = Add_New_Pipe(1, 3, 0, 0);
         Undo_Save_Pipe(p, f, 1);
       }},
      {"add customer",
       [] {
         int16_t f = 1, type = 0;
         Add_New_Cust(150, 20, 0, 150, 0, type, 2, 0, 1, f, 0, 0);
       }},
      {"delete customer",
       [] {
         int16_t f = 1;
         Delete_Cust_Rec(1, 1, f);
       }},
      {"unassign customer",
       [] {
         int16_t f = 1;
         Undo_Save_Cust(2, f, 0);
         Unassign_Cust(2, f);
       }},
      {"tap pipe 2",
       [] {
         int32_t rno = 2, node = 0;
         int16_t f = 1;
         double x = 150, y = 0;
         float z = 0;
         CMD_Tap_Pipe(rno, node, f, 0, x, y, z);
       }},
      {"delete pipe with customers",
       [] {
         int32_t p = 1;
         int16_t j = 1, o = 1, d = 1, f = 1, t = 1;
         Delete_Pipe_Rec(p, j, o, d, f, t);
       }},
      {"delete pipe, customers taken off",
       [] {
         int32_t p = 1;
         int16_t j = 2, o = 1, d = 0, f = 1, t = 1;
         Delete_Pipe_Rec(p, j, o, d, f, t);
       }},
      {"delete vertex",
       [] {
         int32_t p = 1, v = 1;
         int16_t f = 1;
         Delete_Pipe_Vertex(p, v, 1, f);
       }},
      {"straighten",
       [] {
         int32_t p = 1;
         int16_t f = 1;
         Delete_Pipe_Vertices(p, {2, 1, 2}, 2, 0, f);
       }},
      {"move end with loads",
       [] {
         set_band_pipe(1);
         int16_t f = 1, a = 6, m = 1, j = 1, att = -1;
         double ox = 100, oy = 0;
         int32_t o = 2, n = 3, far = 0;
         Undo_Save_Pipe(1, f, 0);
         set_pd(1, 82, 3);
         Adjust_Service_Lines(a, ox, oy, o, n, m, far, j, f, att);
       }},
  };
  for (const Named& o : ops) {
    SetUp();
    SCOPED_TRACE(o.name);
    const StoreSnapshot before = take_snapshot();
    o.op();
    const StoreSnapshot after = take_snapshot();
    ASSERT_EQ(undo_state().Undo_Cursor, 1);
    undo();
    EXPECT_SNAPSHOT_EQ(before, take_snapshot());
    redo();
    EXPECT_SNAPSHOT_EQ(after, take_snapshot());
    // The redone step is back on the ring: undo takes it back again.
    undo();
    EXPECT_SNAPSHOT_EQ(before, take_snapshot());
    EXPECT_TRUE(messages().empty());
  }
}

// A node moved by the store's field writer, nothing read since, then a
// step journalled as a command journals: its node, then its link, then its
// change. Undone, the link's drawn length is the one its points give, not
// the one from before the move (100 where they give 90.55).
TEST_F(UndoRestoreTest, AStepAfterAnUnreadMoveUndoesToTheMeasuredDrawnLength) {
  set_pd(2, 119, 0);  // measured
  ASSERT_DOUBLE_EQ(pd(2, 119), 100);
  SetNdtVal(3, 321, "", 190);
  SetNdtVal(3, 322, "", 10);
  int16_t step = 1;
  Undo_Save_Node(3, step, 0);
  Undo_Save_Pipe(2, step, 0);
  set_pd(2, 27, 255);
  undo();
  EXPECT_NEAR(pd(2, 119), std::hypot(90.0, 10.0), 1e-3);
  EXPECT_EQ(nd(3, 321), 190);
  redo();
  EXPECT_NEAR(pd(2, 119), std::hypot(90.0, 10.0), 1e-3);
  EXPECT_EQ(pd(2, 27), 255);
}

TEST_F(UndoRestoreTest, TenUndosGiveTheStartAndTheEleventhHasNothing) {
  std::vector<StoreSnapshot> states{take_snapshot()};
  for (int i = 0; i < 11; ++i) {
    int16_t f = 1;
    Undo_Save_Node(2, f, 0);
    Undo_Save_Cust(3, f, 0);
    set_nd(2, 321, 100 + i + 1);
    set_cd(3, 421, 3 + i);
    states.push_back(take_snapshot());
  }
  for (int i = 10; i >= 1; --i) {
    undo();
    EXPECT_SNAPSHOT_EQ(states[size_t(i)], take_snapshot());
  }
  undo();
  EXPECT_EQ(messages(), std::vector<std::string>{"Nothing To Restore..."});
  EXPECT_SNAPSHOT_EQ(states[1], take_snapshot());
}

TEST_F(UndoRestoreTest, RedoAfterUndoAndTheMessages) {
  // Two commands on the same customer: raise its units, then move it.
  int16_t f = 1;
  Undo_Save_Cust(1, f, 0);
  set_cd(1, 421, 7);
  f = 1;
  Undo_Save_Cust(1, f, 0);
  set_cd(1, 406, 99);
  undo();
  EXPECT_EQ(cd(1, 406), 40);
  EXPECT_EQ(cd(1, 421), 7);
  redo();
  EXPECT_EQ(cd(1, 406), 99);
  undo();  // the redone step, not the one before it
  EXPECT_EQ(cd(1, 406), 40);
  EXPECT_EQ(cd(1, 421), 7);
  EXPECT_TRUE(messages().empty());
  // A new command after an undo clears redo.
  f = 1;
  Undo_Save_Node(3, f, 0);
  nv::platform::recorded_messages().clear();
  redo();
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].title, "Norvanta Warning...");  // as Nothing To Restore
  EXPECT_EQ(messages(), std::vector<std::string>{"Nothing To Redo..."});
  nv::shell::settings_globals().Preferences[4] = 0;
  undo();
  EXPECT_EQ(messages(), std::vector<std::string>{"Nothing To Restore - Undo Is Turned 'Off'..."});
  EXPECT_EQ(nv::platform::recorded_messages().size(), 0u);
}

TEST_F(UndoRestoreTest, TypeFilters) {
  // One step: customer 3 edited, pipe 1 deleted with its customers.
  auto step = [] {
    int16_t f = 1;
    Undo_Save_Cust(3, f, 0);
    set_cd(3, 421, 9);
    int32_t p = 1;
    int16_t j = 1, o = 1, d = 1, t = 1;
    Delete_Pipe_Rec(p, j, o, d, f, t);
  };
  // The pipe table (0): the pipe and the customers deleted with it, not
  // the customer only edited.
  step();
  Undo_Restore(0, 0, 0);
  EXPECT_EQ(pd(1, 32), 1);
  EXPECT_EQ(cd(1, 443), 1);
  EXPECT_EQ(cd(2, 443), 1);
  EXPECT_EQ(cd(3, 421), 9);
  EXPECT_DOUBLE_EQ(nd(2, 341), 25);
  // The node table (300): nodes only.
  SetUp();
  step();
  Undo_Restore(300, 0, 0);
  EXPECT_EQ(pd(1, 32), -1);
  EXPECT_EQ(nd(1, 332), 1);
  EXPECT_EQ(cd(1, 443), -1);
  // The customer table (400): customers, with the node loads they carry.
  SetUp();
  const StoreSnapshot before = take_snapshot();
  int16_t f = 1;
  Undo_Save_Cust(3, f, 0);
  Undo_Save_Node(2, f, 0);
  set_cd(3, 421, 4);
  set_nd(2, 341, nd(2, 341) + 10);
  Undo_Restore(400, 0, 0);
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
}

TEST_F(UndoRestoreTest, AttributeRecordsComeBackAndGoAgain) {
  ASSERT_TRUE(nv::data::test::attach_att_table(1, {{"LINK_ID", 10, 40}, {"SIZE"}}, {{"P1", "8 IN"}}));
  set_pd_text(1, 43, "P1");
  int16_t f = 1;
  Undo_Save_Pipe(1, f, 0);
  ASSERT_EQ(nv::data::Update_Att_Value(1, "P1", "SIZE", 0, "12 IN"), 1);
  std::vector<std::string> row;
  Undo_Restore(-1, 0, 0);
  ASSERT_TRUE(read_att_record(1, "P1", row));
  EXPECT_EQ(row, (std::vector<std::string>{"P1", "8 IN"}));
  CMD_Redo();
  ASSERT_TRUE(read_att_record(1, "P1", row));
  EXPECT_EQ(row, (std::vector<std::string>{"P1", "12 IN"}));
}

// One row edited in three steps: each undo gives back the value before
// its step, and the redo of each (redo takes back the last undo once) the
// value after it.
TEST_F(UndoRestoreTest, EveryEditOfOneAttributeRowUndoesAndRedoesInTurn) {
  ASSERT_TRUE(nv::data::test::attach_att_table(1, {{"LINK_ID", 10, 40}, {"SIZE"}}, {{"P1", "2 IN"}}));
  set_pd_text(1, 43, "P1");
  for (const char* size : {"4 IN", "6 IN", "8 IN"}) {
    int16_t f = 1;
    Undo_Save_Pipe(1, f, 0);
    ASSERT_EQ(nv::data::Update_Att_Value(1, "P1", "SIZE", 0, size), 1);
  }
  auto size = [] {
    std::vector<std::string> row;
    return read_att_record(1, "P1", row) ? row[1] : std::string("<none>");
  };
  // Each step undone, redone and undone again, then the one before it.
  const char* const before[] = {"6 IN", "4 IN", "2 IN"};
  const char* const after[] = {"8 IN", "6 IN", "4 IN"};
  for (int k = 0; k < 3; ++k) {
    Undo_Restore(-1, 0, 0);
    EXPECT_EQ(size(), before[k]) << "undo " << k;
    CMD_Redo();
    EXPECT_EQ(size(), after[k]) << "redo " << k;
    Undo_Restore(-1, 0, 0);
    EXPECT_EQ(size(), before[k]) << "undo again " << k;
  }
  // Three undos in a row, then the redo of the last.
  for (const char* size_now : {"4 IN", "6 IN", "8 IN"}) {
    int16_t f = 1;
    Undo_Save_Pipe(1, f, 0);
    ASSERT_EQ(nv::data::Update_Att_Value(1, "P1", "SIZE", 0, size_now), 1);
  }
  for (const char* want : {"6 IN", "4 IN", "2 IN"}) {
    Undo_Restore(-1, 0, 0);
    EXPECT_EQ(size(), want);
  }
  messages();
  CMD_Redo();
  EXPECT_EQ(size(), "4 IN");
  // Redo takes back the last undo once: the two undone before it stay
  // undone, and a second redo has nothing.
  CMD_Redo();
  EXPECT_EQ(size(), "4 IN");
  EXPECT_EQ(messages(), std::vector<std::string>{"Nothing To Redo..."});
}

// The design methods' tables keep LINK_ID in 20 characters: link IDs that
// fill the field undo and redo like short ones, and the saved table holds
// the user's rows and nothing else.
TEST_F(UndoRestoreTest, LinkIdsFillingTheFieldUndoAndSaveNoCopies) {
  const std::string id1 = "ABCDEFGHIJKLMNOPQRS1", id2 = "ABCDEFGHIJKLMNOPQRS2";
  ASSERT_EQ(id1.size(), 20u);
  ASSERT_TRUE(nv::data::test::attach_att_table(1, {{"LINK_ID", 10, 20}, {"SIZE"}},
                                               {{id1, "2 IN"}, {id2, "3 IN"}}, nv::data::kAttLinkedUK));
  set_pd_text(1, 43, id1);
  set_pd_text(2, 43, id2);
  for (const char* size : {"4 IN", "6 IN", "8 IN"}) {
    int16_t f = 1;
    Undo_Save_Pipe(1, f, 0);
    ASSERT_EQ(nv::data::Update_Att_Value(1, id1, "SIZE", 0, size), 1);
  }
  const std::string folder = nv::data::test::att_fixture_folder();
  auto saved = [&](const std::string& name) {
    EXPECT_TRUE(nv::data::Save_Att_DB_As(1, folder + name));
    nv::dbtable::Table t;
    EXPECT_TRUE(nv::dbtable::read_dbf(folder + name + ".pdb", t));
    std::vector<std::vector<std::string>> rows;
    for (int32_t r = 0; r < t.row_count(); ++r)
      if (!t.row(r).deleted) rows.push_back(t.row(r).values);
    return rows;
  };
  using Rows = std::vector<std::vector<std::string>>;
  EXPECT_EQ(saved("edited"), (Rows{{id1, "8 IN"}, {id2, "3 IN"}}));
  auto size = [&] {
    std::vector<std::string> row;
    return read_att_record(1, id1, row) ? row[1] : std::string("<none>");
  };
  for (const char* want : {"6 IN", "4 IN", "2 IN"}) {
    Undo_Restore(-1, 0, 0);
    EXPECT_EQ(size(), want);
  }
  EXPECT_EQ(saved("undone"), (Rows{{id1, "2 IN"}, {id2, "3 IN"}}));
  CMD_Redo();
  EXPECT_EQ(size(), "4 IN");
  EXPECT_EQ(nv::data::test::att_rows(1, true), (Rows{{id1, "4 IN"}, {id2, "3 IN"}}));
}

TEST_F(UndoRestoreTest, TheFittingTableAndItsCount) {
  ReallocFdt(2);
  for (int32_t row = 1; row <= 2; ++row) SetFdtVal(row, 903, "", pd(1, 1)), SetFdtVal(row, 902, "", row);
  SetFdtVal(0, 907, "", 2);
  set_pd(1, 18, 2);
  int32_t p = 1;
  int16_t j = 1, o = 0, d = 0, f = 1, t = 1;
  Delete_Pipe_Rec(p, j, o, d, f, t);
  EXPECT_EQ(GetFdtVal(1, nullptr, 903), 0);
  SetFdtVal(0, 907, "", 1);  // a later count the restore must not keep
  Undo_Restore(-1, 0, 0);
  EXPECT_EQ(GetFdtVal(0, nullptr, 907), 2);
  EXPECT_EQ(GetFdtVal(1, nullptr, 903), pd(1, 1));
  EXPECT_EQ(GetFdtVal(2, nullptr, 902), 2);
  // Redone: the table as the undo found it, its count with it.
  CMD_Redo();
  EXPECT_EQ(GetFdtVal(0, nullptr, 907), 1);
  EXPECT_EQ(GetFdtVal(1, nullptr, 903), 0);
}

TEST_F(UndoRestoreTest, TheViewComesBack) {
  int16_t f = 1;
  Undo_Save_Node(1, f, 0);  // journaled with view 0 at (0,100)-(200,-100)
  view_state().View_Tab = 1;
  set_view(1, 500, 600, 700, 400);
  const int16_t pos = view_state().Zoom_History_Position[0];
  undo();
  EXPECT_EQ(view_state().View_Tab, 0);
  const ViewExtents& e = view_state().View_Extents[0];
  EXPECT_EQ(e.Left, 0);
  EXPECT_EQ(e.Top, 100);
  EXPECT_EQ(e.Right, 200);
  EXPECT_EQ(e.Bottom, -100);
  EXPECT_EQ(view_state().Zoom_History_Position[0], pos + 1);
}

}  // namespace
}  // namespace nv::editor::test
