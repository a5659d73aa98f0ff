// Customer load bookkeeping against hand sums: every node load application,
// status and design-factor flag; repeated attach and detach; counts; large
// loads moved between nodes; load edits and a changed main.
#include <gtest/gtest.h>

#include "data/attributes/att_types.h"
#include "editing/cust_loads.h"
#include "editor/tests/edit_test_support.h"

namespace nv::editor::test {
namespace {

class CustLoadTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    make_model({{0, 0}, {100, 0}, {200, 0}, {300, 0}}, {{1, 2}, {3, 4}}, 2);
    for (int32_t n = 1; n <= 4; ++n) set_nd(n, 332, 0);
    start_undo();
  }
  void customer(int32_t c, int16_t app, int16_t status, int16_t df, double units, double per_unit) {
    set_cd(c, 403, app);
    set_cd(c, 426, status);
    set_cd(c, 427, df);
    set_cd(c, 421, units);
    set_cd(c, 404, per_unit);
    set_cd(c, 444, 1);
    set_cd(c, 443, 1);
  }
  std::array<double, 4> loads(int32_t a = 1, int32_t b = 2) {
    return {nd(a, 310), nd(a, 341), nd(b, 310), nd(b, 341)};
  }
};

TEST_F(CustLoadTest, AttachAndDetachByApplicationStatusAndFactor) {
  const double L = 4 * 2.5;
  for (int16_t app : {1, 2, 3, 0, 11, 12, 13, 14})
    for (int16_t status : {0, 1})
      for (int16_t df : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "application " << app << " status " << status << " factor " << df);
        customer(1, app, status, df, 4, 2.5);
        const double on = status != 0 ? L : 0;
        const double from = app == 1 ? on : app == 3 ? on / 2 : 0;
        const double to = app == 2 ? on : app == 3 ? on / 2 : 0;
        const std::array<double, 4> want = {df ? from : 0, df ? 0 : from, df ? to : 0, df ? 0 : to};
        int16_t flag = 1;
        set_cd(1, 433, 1);
        Attach_Cust_To_Pipe(1, 1, flag);
        EXPECT_EQ(loads(), want);
        EXPECT_EQ(pd(1, 22), 1);
        EXPECT_EQ(pd(1, 32), 1);
        Detach_Cust_From_Pipe(1, 1, 1, flag);
        EXPECT_EQ(loads(), (std::array<double, 4>{0, 0, 0, 0}));
        EXPECT_EQ(pd(1, 22), 0);
        EXPECT_EQ(nd(1, 332), app == 1 || app == 3 ? 1 : 0);  // the from node was touched
        for (int32_t n : {1, 2}) set_nd(n, 332, 0);
      }
}

TEST_F(CustLoadTest, AThousandCyclesLeaveExactlyZeroAndCountsStayAtOrAboveZero) {
  customer(1, 3, 1, 1, 3, 0.1);  // 0.3 in halves: not exact in binary
  set_cd(1, 433, 1);
  set_nd(1, 310, 0);
  int16_t flag = 1;
  for (int i = 0; i < 1000; ++i) {
    Attach_Cust_To_Pipe(1, 1, flag);
    Detach_Cust_From_Pipe(1, 1, 1, flag);
  }
  EXPECT_EQ(nd(1, 310), 0.0);
  EXPECT_EQ(nd(2, 310), 0.0);
  Detach_Cust_From_Pipe(1, 1, 1, flag);
  EXPECT_EQ(pd(1, 22), 0);
  // A customer without units, counted when attached, leaves the count
  // when unassigned.
  set_pd(1, 22, 2);
  customer(2, 3, 1, 1, 0, 5);
  set_cd(2, 433, 1);
  Unassign_Cust(2, flag);
  EXPECT_EQ(pd(1, 22), 1);
  EXPECT_EQ(cd(2, 433), 0);
  EXPECT_EQ(cd(2, 416), 0);
}

TEST_F(CustLoadTest, AStatusOtherThanOneCountsOnceBothWays) {
  customer(1, 1, 2, 1, 2, 10);
  set_cd(1, 433, 1);
  int16_t flag = 1;
  Attach_Cust_To_Pipe(1, 1, flag);
  EXPECT_EQ(nd(1, 310), 20);
  Detach_Cust_From_Pipe(1, 1, 1, flag);
  EXPECT_EQ(nd(1, 310), 0);
}

TEST_F(CustLoadTest, LargeLoadsMoveWithoutResidue) {
  const double big = 123456789.123;  // base units: far beyond single precision
  set_nd(1, 341, big);
  set_nd(2, 341, 1.5);
  int16_t flag = 1;
  Move_Node_Load(big, 0, 1, 2, 1, flag);
  EXPECT_EQ(nd(1, 341), 0.0);
  EXPECT_FLOAT_EQ(float(nd(2, 341)), float(big + 1.5));
  // A half load of an odd large customer load, taken twice, leaves nothing.
  set_nd(3, 310, big);
  Move_Node_Load(big / 2, 1, 3, 4, 1, flag);
  Move_Node_Load(big / 2, 1, 3, 4, 1, flag);
  EXPECT_EQ(nd(3, 310), 0.0);
  EXPECT_EQ(nd(1, 332), 1);
  EXPECT_EQ(current_undo_step()->Node_Entries, 6);
}

TEST_F(CustLoadTest, LoadEditsAndAChangedMain) {
  customer(1, 3, 1, 1, 2, 4);
  set_cd(1, 433, 1);
  int16_t flag = 1;
  Attach_Cust_To_Pipe(1, 1, flag);
  // The scratch record holds the customer as it was.
  CopyCdt(1, 2);
  set_cd(1, 421, 3);
  for (int32_t n : {1, 2}) set_nd(n, 332, 0);
  Update_Cust_Load_Change(1, 2, flag);
  EXPECT_EQ(loads(), (std::array<double, 4>{6, 0, 6, 0}));
  EXPECT_EQ(nd(1, 332), 1);
  EXPECT_EQ(nd(2, 332), 1);
  // Moved to main 2 and its factor flag off: the old load leaves main 1.
  CopyCdt(1, 2);
  set_cd(1, 433, 2);
  set_cd(1, 427, 0);
  Update_Cust_Load_Change(1, 2, flag);
  EXPECT_EQ(loads(), (std::array<double, 4>{0, 0, 0, 0}));
  EXPECT_EQ(loads(3, 4), (std::array<double, 4>{0, 6, 0, 6}));
}

TEST_F(CustLoadTest, ServiceLengthsAreAskedOncePerCommand) {
  int calls = 0;
  edit_seams().Update_Service_Seg_Lengths = [&](int32_t, const std::string&, int16_t, int16_t) { ++calls; };
  int16_t ask = 1, update = 1;
  Ask_Update_Service_Lengths(1, "1", ask, update);
  EXPECT_EQ(update, 0);  // no service-line table
  nv::data::att_state().kinds[0].settings.File_Type = 7;
  ask = 1, update = 1;
  nv::platform::script_answers({NV_ID_YES});
  for (int i = 0; i < 20; ++i) Ask_Update_Service_Lengths(1, "1", ask, update);
  EXPECT_EQ(calls, 20);
  EXPECT_EQ(messages(), (std::vector<std::string>{"Update Service Lengths..."}));
  ask = 1, update = 1;
  nv::platform::script_answers({NV_ID_NO});
  Ask_Update_Service_Lengths(1, "1", ask, update);
  EXPECT_EQ(calls, 20);
}

}  // namespace
}  // namespace nv::editor::test
