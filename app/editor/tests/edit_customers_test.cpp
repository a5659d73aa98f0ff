// Customer records: straight and polyline service lines, a customer without
// a main, the data prompt answered and cancelled, copies of the last
// customer, and deleting trunks, branches and customers without units.
#include "data/attributes/tests/att_fixture.h"
#include "editing/edit_customers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "editing/change_log.h"
#include "editor/tests/edit_test_support.h"

namespace nv::editor::test {
namespace {

class CustomerTest : public EditTest {
 protected:
  double service_length = -1;
  void SetUp() override {
    EditTest::SetUp();
    make_model({{0, 0}, {100, 0}, {0, 50}, {100, 50}}, {{1, 2}, {3, 4}});
    for (int32_t n = 1; n <= 4; ++n) set_nd(n, 332, 0);
    for (int32_t p = 1; p <= 2; ++p) set_pd(p, 32, 0);
    start_undo();
    ASSERT_TRUE(nv::data::test::attach_att_table(0, {{"LINK_ID", 10, 40}}, {}));
    edit_seams().Add_Cust_Service_Att = [this](int32_t, const std::string&, const std::string&,
                                               const std::vector<std::string>&,
                                               double l) { service_length = l; };
  }
  int32_t add(double x, double y, double tx, double ty, int16_t type, int32_t main, int16_t prompt = 0) {
    int16_t flag = 1;
    return Add_New_Cust(x, y, 0, tx, ty, type, main, prompt, 1, flag, 0, 0);
  }
  void points(std::vector<PolyPoint> p) {
    edit_state().Poly_Points = std::vector<PolyPoint>(1);
    edit_state().Poly_Points[0].Type = int16_t(p.size());
    for (auto& q : p) edit_state().Poly_Points.push_back(q);
  }
};

TEST_F(CustomerTest, AStraightCustomerOnItsMain) {
  const int32_t c = add(30, 40, 30, 0, 1, 1);  // type 1 but no points: straight
  ASSERT_EQ(c, 1);
  EXPECT_EQ(cd(c, 418), 0);
  EXPECT_EQ(cd(c, 443), 1);
  EXPECT_EQ(cd(c, 433), 1);
  EXPECT_EQ(cd(c, 403), 3);
  EXPECT_EQ(cd(c, 421), 1);
  EXPECT_EQ(cd(c, 414), -1);
  EXPECT_DOUBLE_EQ(service_length, 40);
  EXPECT_EQ(pd(1, 22), 1);
  EXPECT_EQ(pd(1, 32), 1);
  EXPECT_EQ(Get_Cust_Str(c, 422), std::to_string(cdi(c, 401)));
  std::vector<std::string> row;
  EXPECT_TRUE(read_att_record(0, Get_Cust_Str(c, 422), row));
  EXPECT_EQ(current_undo_step()->Entries[1].Added, 1);
}

TEST_F(CustomerTest, AThreePointServiceLineKeepsTwoVertices) {
  ReallocVtx(3);
  set_vx(0, 807, 3);
  for (int32_t v = 1; v <= 3; ++v) set_vx(v, 801, 999);
  points({{1, 0, 10, 0}, {1, 20, 10, 0}, {1, 20, 30, 0}});
  const int32_t c = add(20, 30, 0, 0, 4, 1);
  double x, y, tx, ty;
  int32_t first = 0, last = 0;
  GetCXY(c, &x, &y, &tx, &ty, &first, &last);
  EXPECT_EQ(first, 4);
  EXPECT_EQ(last, 5);
  EXPECT_EQ(GetVtxVal(0, 807), 5);
  EXPECT_EQ(GetVtxVal(4, 801), cd(c, 401));
  EXPECT_EQ(GetVtxVal(5, 803), 20);
  EXPECT_DOUBLE_EQ(service_length, 10 + 20 + 20);  // tap, (0,10), (20,10), customer (20,30)
}

TEST_F(CustomerTest, NoMainLeavesRecordZeroAlone) {
  const double count0 = pd(0, 22);
  const auto before = take_snapshot();
  const int32_t c = add(5, 5, 0, 0, 0, 0);
  EXPECT_EQ(cd(c, 433), 0);
  EXPECT_EQ(pd(0, 22), count0);
  auto after = take_snapshot();
  after.kinds["cust"].erase(c);
  EXPECT_SNAPSHOT_EQ(before, after);
}

TEST_F(CustomerTest, TheDataPromptAnsweredAndCancelled) {
  nv::model::graphic_settings().Drawing_Options[21] = 1;
  right_click();
  const int32_t c = add(30, 40, 30, 0, 0, 1, 1);
  EXPECT_EQ(c, 1);
  EXPECT_EQ(edit_state().Prompts.back(), "Enter The New Customer Data - Or Right-Click To Finish...");
  const auto before = take_snapshot();
  cancel();
  EXPECT_EQ(add(60, 40, 60, 0, 0, 1, 1), 0);
  EXPECT_EQ(dialog_result(), -1);
  EXPECT_EQ(cd(2, 443), -1);
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());  // load, count and attribute record withdrawn
  EXPECT_EQ(nv::data::test::att_rows(0).size(), 1u);
}

TEST_F(CustomerTest, UseLastRecordCopiesTheLastLiveCustomer) {
  nv::shell::settings_globals().Preferences[15] = 1;
  const int32_t a = add(30, 40, 30, 0, 0, 1);
  set_cd(a, 404, 12.5);
  set_cd(a, 410, 3);
  set_cd(a, 419, 1);
  set_cd(a, 412, 7);
  int16_t flag = 1, type = 0;
  const int32_t b = Add_New_Cust(0, 0, 0, 0, 0, type, 0, 0, 1, flag, -1, 0);
  EXPECT_EQ(cd(b, 404), 12.5);
  EXPECT_EQ(cd(b, 410), 3);
  EXPECT_EQ(cd(b, 419), 0);
  EXPECT_EQ(cd(b, 412), 0);
  EXPECT_NE(cd(b, 401), cd(a, 401));
  EXPECT_NE(Get_Cust_Str(b, 422), Get_Cust_Str(a, 422));
}

TEST_F(CustomerTest, DeletingTrunksBranchesAndCustomersWithoutUnits) {
  // Trunk on main 1 with a service line whose branch-tap vertex serves a
  // branch on main 2.
  points({{7, 50, 20, 0}, {1, 60, 20, 0}});
  const int32_t trunk = add(60, 30, 50, 0, 4, 1);
  ASSERT_EQ(edit_state().Poly_Points[0].Type, 1);
  double x, y, tx, ty;
  int32_t first = 0, last = 0;
  GetCXY(trunk, &x, &y, &tx, &ty, &first, &last);
  ASSERT_EQ(first, last);
  // Another customer's marker at the same point must stay as it is.
  edit_state().Poly_Points[0].Type = 2;
  const int32_t other = add(80, 30, 80, 0, 4, 1);
  const int32_t branch = add(50, 45, 50, 20, 0, 2);
  set_cd(trunk, 419, 1), set_cd(trunk, 420, cd(branch, 401));
  set_cd(branch, 419, 2), set_cd(branch, 420, cd(trunk, 401));
  int16_t flag = 1;
  const double other_vertex = GetVtxVal(first + 1, 802);
  Delete_Cust_Rec(branch, 1, flag);
  EXPECT_EQ(GetVtxVal(first, 802), 1);
  EXPECT_EQ(GetVtxVal(first + 1, 802), other_vertex);
  EXPECT_EQ(cd(trunk, 419), 0);
  EXPECT_EQ(cd(trunk, 420), 0);
  EXPECT_EQ(cd(branch, 443), -1);
  EXPECT_EQ(pd(2, 22), 0);
  (void)other;
  // Deleting the trunk re-taps its branch on the branch's own main.
  const int32_t b2 = add(30, 45, 60, 20, 0, 2);
  set_cd(trunk, 419, 1), set_cd(trunk, 420, cd(b2, 401));
  set_cd(b2, 419, 2), set_cd(b2, 420, cd(trunk, 401));
  flag = 1;
  Delete_Cust_Rec(trunk, 1, flag);
  EXPECT_NEAR(cd(b2, 416), 30, 1e-6);
  EXPECT_NEAR(cd(b2, 417), 50, 1e-6);
  EXPECT_EQ(cd(b2, 419), 0);
  // A customer without units was counted on its main when it was
  // attached: deleting it takes it off the count too.
  set_cd(other, 421, 0);
  const double count = pd(1, 22);
  Delete_Cust_Rec(other, 1, flag);
  EXPECT_EQ(pd(1, 22), count - 1);
  EXPECT_EQ(nv::data::test::att_rows(0).size(), 1u);  // only b2's left
}

TEST_F(CustomerTest, EveryDeletionIsLogged) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("nv_cdel_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  nv::shell::settings_globals().Current_Model = (dir / "M").string();
  reset_log_state();
  nv::platform::script_answers({NV_ID_NO});
  Log_Start_Session();
  const int32_t c = add(30, 40, 30, 0, 0, 1);
  int16_t flag = 1;
  Delete_Cust_Rec(c, 1, flag);
  Log_End_Session();
  std::ifstream f(change_log_path());
  std::stringstream s;
  s << f.rdbuf();
  EXPECT_NE(s.str().find("Deleted Customer -  Customer: " + std::to_string(cdi(c, 401))), std::string::npos);
  reset_log_state();
  fs::remove_all(dir);
}

}  // namespace
}  // namespace nv::editor::test
