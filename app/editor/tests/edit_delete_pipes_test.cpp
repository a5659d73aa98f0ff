// Pipe deletion: a table of flag combinations over one small network with
// customers, fittings and an attribute record; a stale customer count; the
// selection with its question and report texts; inactive links skipped.
#include <gtest/gtest.h>

#include "data/attributes/tests/att_fixture.h"
#include "editing/delete_pipes.h"
#include "editing/edit_customers.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/picking.h"

namespace nv::editor::test {
namespace {

// Nodes 1 (0,0), 2 (100,0), 3 (200,0); pipe 1 from 1 to 2, pipe 2 from 2
// to 3. Customers 1 and 2 on pipe 1: 2 x 10 split half and half, 1 x 6 on
// the to node; customer 3 on pipe 2, 1 x 4 on its from node (node 2).
// Node 1 carries 10, node 2 10 + 6 + 4.
class DeletePipeTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    make_model({{0, 0}, {100, 0}, {200, 0}}, {{1, 2}, {2, 3}}, 3);
    for (int32_t n = 1; n <= 3; ++n) set_nd(n, 332, 1);
    for (int32_t p = 1; p <= 2; ++p) set_pd(p, 32, 1);
    struct C {
      int32_t main;
      double units, per_unit;
      int16_t app;
    };
    const C cs[] = {{1, 2, 10, 3}, {1, 1, 6, 2}, {2, 1, 4, 1}};
    for (int32_t i = 1; i <= 3; ++i) {
      const C& c = cs[i - 1];
      set_cd(i, 433, c.main), set_cd(i, 421, c.units), set_cd(i, 404, c.per_unit), set_cd(i, 444, 1);
      set_cd(i, 403, c.app), set_cd(i, 427, 0), set_cd(i, 426, 1), set_cd(i, 443, 1);
      set_cd(i, 416, 50), set_cd(i, 417, 0);
    }
    set_pd(1, 22, 2), set_pd(2, 22, 1);
    for (int32_t p = 1; p <= 2; ++p) GetPXYAddress()[p].Active = 1;
    // Node loads (field 341, no design factor): node 1 10, node 2 10 + 6 + 4.
    set_nd(1, 341, 10), set_nd(2, 341, 20);
    // Two fitting rows on pipe 1, one on pipe 2.
    ReallocFdt(3);
    for (int32_t row = 1; row <= 3; ++row) SetFdtVal(row, 903, "", row < 3 ? pd(1, 1) : pd(2, 1));
    SetFdtVal(0, 907, "", 3);
    set_pd(1, 18, 2);
    ASSERT_TRUE(nv::data::test::attach_att_table(1, {{"LINK_ID", 10, 40}}, {{"P1"}, {"P2"}}));
    set_pd_text(1, 43, "P1");
    start_undo();
  }
  void del(int32_t pipe, int16_t journal, int16_t orphans, int16_t customers, int16_t take_off) {
    int16_t step = 1;
    Delete_Pipe_Rec(pipe, journal, orphans, customers, step, take_off);
  }
};

TEST_F(DeletePipeTest, FlagCombinations) {
  struct Case {
    int16_t journal, orphans, customers, take_off;
    double pipe_state, node1_state;
    double cust_state, cust_main;  // customers 1 and 2
    double node2_load;             // 20, less the two customers' 10 + 6 when they leave
    int16_t steps;
  };
  const Case cases[] = {
      {1, 1, 1, 0, -1, -1, -1, 1, 4, 1},  // deleted with their load
      {1, 0, 0, 1, -1, 1, 1, 0, 4, 1},    // taken off, load leaves with them
      {1, 0, 0, 0, -1, 1, 1, 1, 20, 1},   // left alone
      {2, 1, 0, 1, -2, -1, 1, 0, 4, 1},   // state -2
      {0, 0, 0, 0, -1, 1, 1, 1, 20, 1},   // only the fitting rows journaled
  };
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(testing::Message() << "journal " << c.journal << " orphans " << c.orphans << " customers "
                                    << c.customers << " take-off " << c.take_off);
    del(1, c.journal, c.orphans, c.customers, c.take_off);
    EXPECT_EQ(pd(1, 32), c.pipe_state);
    EXPECT_EQ(nd(1, 332), c.node1_state);
    EXPECT_EQ(nd(2, 332), 1);  // still used by pipe 2
    for (int32_t k : {1, 2}) {
      EXPECT_EQ(cd(k, 443), c.cust_state);
      EXPECT_EQ(cd(k, 433), c.cust_main);
      if (c.cust_main == 0) {
        EXPECT_EQ(cd(k, 416), 0);
      }
    }
    EXPECT_DOUBLE_EQ(nd(2, 341), c.node2_load);
    EXPECT_EQ(cd(3, 433), 2);
    // The link's fitting rows and attribute record go in every case.
    EXPECT_EQ(GetFdtVal(1, nullptr, 903), 0);
    EXPECT_EQ(GetFdtVal(2, nullptr, 903), 0);
    EXPECT_EQ(GetFdtVal(3, nullptr, 903), pd(2, 1));
    ASSERT_EQ(nv::data::test::att_rows(1).size(), 1u);
    EXPECT_EQ(nv::data::test::att_rows(1)[0][0], "P2");
    EXPECT_EQ(undo_state().Undo_Cursor, c.steps);
  }
}

TEST_F(DeletePipeTest, AStaleCountStillReachesEveryCustomerButZeroLeavesThem) {
  set_pd(1, 22, 1);  // two customers name it
  del(1, 1, 0, 0, 1);
  EXPECT_EQ(cd(1, 433), 0);
  EXPECT_EQ(cd(2, 433), 0);
  SetUp();
  set_pd(1, 22, 0);
  del(1, 1, 0, 0, 1);
  EXPECT_EQ(cd(1, 433), 1);
  EXPECT_EQ(cd(2, 433), 1);
}

TEST_F(DeletePipeTest, SelectionQuestionAndReport) {
  pick_state().Selection_Set = {2, 1, 2};
  nv::platform::script_answers({NV_ID_CANCEL});
  int16_t ask = 1, journal = 0, step = 1;
  const StoreSnapshot before = take_snapshot();
  Delete_Pipe_Selection(ask, journal, step);
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
  EXPECT_EQ(messages(), std::vector<std::string>{"Delete Any Attached Customers..."});

  nv::platform::script_answers({NV_ID_YES});
  Delete_Pipe_Selection(ask, journal, step);
  EXPECT_EQ(messages().back(), "2 Pipes Selected - 2 Pipes And 3 Customers Deleted...");
  EXPECT_EQ(pd(1, 32), -1);
  EXPECT_EQ(pd(2, 32), -1);
  for (int32_t n = 1; n <= 3; ++n) EXPECT_EQ(nd(n, 332), -1);
  EXPECT_EQ(undo_state().Undo_Cursor, 1);

  SetUp();
  GetPXYAddress()[1].Active = 0;
  pick_state().Selection_Set = {2, 1, 2};
  nv::platform::script_answers({NV_ID_NO});
  journal = 1, step = 1;
  Delete_Pipe_Selection(ask, journal, step);
  EXPECT_EQ(messages().back(), "2 Pipes Selected - 1 Pipes Deleted...");
  EXPECT_EQ(pd(1, 32), 1);
  EXPECT_EQ(cd(3, 433), 0);

  // No question and no report without the ask flag; customers deleted.
  SetUp();
  pick_state().Selection_Set = {1, 1};
  ask = 0, step = 1;
  Delete_Pipe_Selection(ask, journal, step);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(cd(1, 443), -1);
}

}  // namespace
}  // namespace nv::editor::test
