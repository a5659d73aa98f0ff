// The whole-model load operations against hand sums: proration with its
// node sums rebuilt, header total and zero total; the multiplications with
// their zero question; reassignment over active and inactive links with a
// cancel; the two customer counts; and the purge of misplaced customers.
#include <gtest/gtest.h>

#include "base/model_io.h"
#include "editing/cust_loads.h"
#include "editing/undo_restore.h"
#include "editor/load_operations.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/paint_image.h"
#include "editwin/store_counts.h"
#include "model/header_file.h"
#include "model/tests/model_test_support.h"
#include "proptables/table_codes.h"

namespace nv::editor::test {
namespace {

class LoadOpsTest : public EditTest {
 protected:
  nv::model::test::TempFolder folder;
  void SetUp() override {
    EditTest::SetUp();
    nv::shell::settings_globals().Preferences[1] = 1;
    // Nodes 1 (0,0), 2 (100,0), 3 (200,0), 4 (300,0); pipe 1 is 1-2, pipe 2 is 3-4.
    make_model({{0, 0}, {100, 0}, {200, 0}, {300, 0}}, {{1, 2}, {3, 4}}, 5);
    const std::string header = folder.dir() + "load_ops";
    nv::model::Load_Default_Header("", header + ".hdr");
    nv::model::Hdr_File_IO(4, header);
    for (int32_t n = 1; n <= node_count(); ++n) SetFacNodeDflt(n);
    for (int32_t p = 1; p <= pipe_count(); ++p) set_pd(p, 32, 1);
    ResetPipeFacSettings(1, pipe_count(), 1, "PSIG", 0);
    for (int32_t p = 1; p <= pipe_count(); ++p) GetPXYAddress()[p].Active = 1;
    set_pictures(600, 400);
    set_view(0, -10, 60, 310, -60);
    start_undo();
  }
  // A customer on a main, its load put on the main's nodes as an attach does.
  void customer(int32_t c, int32_t main, int16_t app, int16_t status, int16_t df, double units, double per_unit) {
    set_cd(c, 403, app);
    set_cd(c, 426, status);
    set_cd(c, 427, df);
    set_cd(c, 421, units);
    set_cd(c, 404, per_unit);
    set_cd(c, 444, 1);
    set_cd(c, 443, 1);
    int16_t step = 0;
    set_cd(c, 433, main);
    if (main > 0) Attach_Cust_To_Pipe(c, main, step);
  }
  static std::string last_message() {
    const auto& m = nv::platform::recorded_messages();
    return m.empty() ? std::string() : m.back().text;
  }
};

TEST_F(LoadOpsTest, ProrationScalesActiveCustomersAndRebuildsTheNodeSums) {
  customer(1, 1, 1, 1, 1, 1, -10);  // external, at node 1
  customer(2, 1, 2, 1, 0, 1, -20);  // fixed, at node 2
  customer(3, 2, 3, 1, 1, 1, -70);  // half external at nodes 3 and 4
  customer(4, 1, 1, 0, 1, 1, -50);  // status 0: left out, carries nothing
  customer(5, 0, 1, 1, 1, 0, 0);    // no units, no main
  // The fixed sum already holds customer 2's load from its attach.
  ASSERT_DOUBLE_EQ(nd(2, 341), -20);
  start_undo();
  const StoreSnapshot before = take_snapshot();
  type("1");
  CMD_Prorate_Cust_Q();
  EXPECT_NEAR(cd(1, 404), -0.1, 1e-6);
  EXPECT_NEAR(cd(2, 404), -0.2, 1e-6);
  EXPECT_NEAR(cd(3, 404), -0.7, 1e-6);
  EXPECT_DOUBLE_EQ(cd(4, 404), -50);
  // By hand: node 1 external -0.1; node 2 fixed -0.2 (not -20.2); nodes 3
  // and 4 half of -0.7 each.
  EXPECT_NEAR(nd(1, 310), -0.1, 1e-6);
  EXPECT_NEAR(nd(1, 341), 0, 1e-9);
  EXPECT_NEAR(nd(2, 310), 0, 1e-9);
  EXPECT_NEAR(nd(2, 341), -0.2, 1e-6);
  EXPECT_NEAR(nd(3, 310), -0.35, 1e-6);
  EXPECT_NEAR(nd(4, 310), -0.35, 1e-6);
  EXPECT_EQ(nv::model::Get_Hdr_Text(60), "100");
  EXPECT_EQ(nv::model::Get_Hdr_Text(61), "Cfh");
  EXPECT_EQ(last_message(), "Customer Load Proration Complete...\r\n   Total Prorated Load = " +
                                nv::tables::format_number(-100, nv::shell::Get_Num_Format(25)) +
                                "\r\n   Sum Of Proration Values = -1.000");
  // A second run prorates again to the same total, and the fixed sum does
  // not grow.
  type("1");
  CMD_Prorate_Cust_Q();
  EXPECT_NEAR(nd(2, 341), -0.2, 1e-6);
  ASSERT_EQ(undo_state().Undo_Cursor, 2);
  Undo_Restore(-1, 0, 1);
  Undo_Restore(-1, 0, 1);
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
}

TEST_F(LoadOpsTest, ProrationRefusesZeroFactorAndZeroTotalAndEndsOnCancel) {
  customer(1, 1, 1, 0, 1, 1, -10);  // every customer inactive: the total is 0
  nv::model::set_hdr_text(60, "25");
  int16_t& saved = nv::shell::model_io_state().Model_Saved;
  saved = 1;
  type("0");
  type("abc");  // reads as 0 too
  type("2");
  CMD_Prorate_Cust_Q();
  // The header holds the total written: a change to save.
  EXPECT_EQ(saved, 0) << "the header's total written left the model marked saved";
  const auto m = messages();
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0], "Invalid Multiplication Factor...");
  EXPECT_EQ(m[1], "Invalid Number For The Multiplication Factor - Enter A Numeric Value...");
  EXPECT_EQ(m[2], "Total Load Equals Zero - Cannot Prorate Customer Load Values...");
  EXPECT_EQ(nv::model::Get_Hdr_Text(60), "0");
  EXPECT_EQ(nv::model::Get_Hdr_Text(61), "Cfh");
  EXPECT_DOUBLE_EQ(cd(1, 404), -10);
  cancel();
  CMD_Prorate_Cust_Q();
  EXPECT_EQ(undo_state().Undo_Cursor, 0);
}

TEST_F(LoadOpsTest, MultiplicationsScaleLiveRecordsAndAskBeforeAZeroFactor) {
  customer(1, 1, 1, 1, 1, 2, -10);
  customer(2, 1, 2, 1, 0, 1, -5);
  DelCust(2);
  set_nd(3, 305, 40);
  set_nd(4, 305, 7);
  DelNode(4);
  type("3");
  CMD_Multiply_Cust_Q();
  EXPECT_DOUBLE_EQ(cd(1, 404), -30);
  EXPECT_DOUBLE_EQ(cd(2, 404), -5);
  EXPECT_DOUBLE_EQ(nd(1, 310), -60);  // the node sum follows the customer
  EXPECT_EQ(last_message(), "Customer Load Multiplication Complete...");
  // Zero: No asks for the factor again, Yes takes it.
  nv::platform::script_answers({NV_ID_NO, NV_ID_YES});
  type("0");
  type("0");
  CMD_Multiply_Node_Q();
  EXPECT_EQ(waits, 3);
  EXPECT_DOUBLE_EQ(nd(3, 305), 0);
  EXPECT_DOUBLE_EQ(nd(4, 305), 7);
  EXPECT_EQ(nd(3, 332), 1);
  EXPECT_EQ(last_message(), "Node (Base) Load Multiplication Complete...");
}

TEST_F(LoadOpsTest, ReassignmentFollowsTheTapsCountsAndCancels) {
  for (int32_t c = 1; c <= 5; ++c) customer(c, 1, 1, 1, 1, 1, -1);
  set_cd(5, 421, 0);  // no units: counted by the reassignment, not by the update
  auto tap = [](int32_t c, double x, double y) {
    set_cd(c, 416, x);
    set_cd(c, 417, y);
  };
  tap(1, 50, 0);   // on pipe 1: unchanged
  tap(2, 250, 0);  // on pipe 2: reassigned
  tap(3, 150, 3);  // nearest to pipe 1: unchanged
  tap(4, 250, 0);
  tap(5, 250, 0);
  CMD_Reassign_Pno();
  EXPECT_EQ(last_message(),
            "Reassignment Complete...\r\r   Unchanged Customers = 2\r   Reassigned Customers = 3\r   "
            "Unassigned Customers = 0");
  EXPECT_EQ(cdi(2, 433), 2);
  EXPECT_EQ(pd(1, 22), 2);
  EXPECT_EQ(pd(2, 22), 3);
  CMD_Update_Customer_Count();
  EXPECT_EQ(pd(2, 22), 2);
  EXPECT_EQ(last_message(), "Updating Complete...");

  // No active link under any tap: every customer unassigned, its tap cleared.
  GetPXYAddress()[1].Active = 0;
  GetPXYAddress()[2].Active = 0;
  CMD_Reassign_Pno();
  EXPECT_EQ(last_message(),
            "Reassignment Complete...\r\r   Unchanged Customers = 0\r   Reassigned Customers = 0\r   "
            "Unassigned Customers = 5");
  EXPECT_EQ(cdi(4, 433), 0);
  EXPECT_EQ(cd(4, 416), 0);
  EXPECT_EQ(cd(4, 417), 0);
  EXPECT_EQ(pd(2, 22), 0);
}

TEST_F(LoadOpsTest, ReassignmentCancelledMidwayKeepsWhatItDidAndSkipsTheCounts) {
  make_model({{0, 0}, {100, 0}, {200, 0}, {300, 0}}, {{1, 2}, {3, 4}}, 25);
  for (int32_t p = 1; p <= pipe_count(); ++p) set_pd(p, 32, 1);
  ResetPipeFacSettings(1, pipe_count(), 1, "PSIG", 0);
  for (int32_t p = 1; p <= pipe_count(); ++p) GetPXYAddress()[p].Active = 1;
  for (int32_t c = 1; c <= 25; ++c) {
    set_cd(c, 433, 1);
    set_cd(c, 416, 250);
    set_cd(c, 417, 0);
  }
  set_pd(2, 22, 9);
  paint_target().set_status = [](const std::string& t) {
    if (t == "Processing 20...") nv::shell::settings_globals().Dialog_Result = -1;
  };
  CMD_Reassign_Pno();
  paint_target().set_status = nullptr;
  // Customer 20 is where the cancel was seen: it and those after stay.
  EXPECT_EQ(cdi(19, 433), 2);
  EXPECT_EQ(cdi(20, 433), 1);
  EXPECT_EQ(pd(2, 22), 9);
  EXPECT_EQ(last_message(),
            "Reassignment Complete...\r\r   Unchanged Customers = 0\r   Reassigned Customers = 19\r   "
            "Unassigned Customers = 0");
}

TEST_F(LoadOpsTest, PurgeDeletesSymbolsAtTheOriginOrOutOfRangeAsADeletionDoes) {
  for (int32_t c = 1; c <= 4; ++c) customer(c, 1, 1, 1, 1, 1, -10);
  auto place = [](int32_t c, double x, double y, double tx, double ty) {
    set_cd(c, 406, x);
    set_cd(c, 407, y);
    set_cd(c, 416, tx);
    set_cd(c, 417, ty);
  };
  auto& limits = nv::model::header_globals().Coord_Limits;
  limits = {-1000, 1000, -1000, 1000};
  place(1, 0, 0, 10, 0);      // symbol at the origin: purged
  place(2, 5, 5, 0, 0);       // tap alone at the origin: kept
  place(3, 5, 5, 5000, 0);    // tap out of range: purged
  place(4, 5, 5, 50, 0);      // kept
  nv::platform::script_answers({NV_ID_NO});
  CMD_Purge_C();
  EXPECT_EQ(GetCdtChanged(1), 1);
  nv::platform::script_answers({NV_ID_YES});
  CMD_Purge_C();
  EXPECT_EQ(GetCdtChanged(1), -1);
  EXPECT_NE(GetCdtChanged(2), -1);
  EXPECT_EQ(GetCdtChanged(3), -1);
  EXPECT_NE(GetCdtChanged(4), -1);
  EXPECT_EQ(pd(1, 22), 2);
  EXPECT_DOUBLE_EQ(nd(1, 310), -20);  // the two deleted customers' loads are off node 1
  EXPECT_EQ(last_message(), "2 Customer Records Were Deleted...");
}

TEST_F(LoadOpsTest, ProrateValuesExplainsTheLastTotal) {
  nv::model::set_hdr_text(60, "100");
  nv::model::set_hdr_text(61, "Cfh");
  CMD_Prorate_Values();
  EXPECT_EQ(last_message(),
            "Total Load = 100 Cfh\r\n\r\nNew Customer Loads Can Be Normalized To The Existing Prorated "
            "Values By Dividing The New Load By The Total Load Value.");
}

}  // namespace
}  // namespace nv::editor::test
