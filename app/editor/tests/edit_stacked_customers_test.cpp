// Stacked customers: the selection stacked at one point or shifted, with
// and without their taps (a branch leaves its service only with them); the
// chooser's two lists sorted apart, a double click opening the customer,
// Delete removing it from both; pipes with none, one and three customers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include "editing/edit_fields.h"
#include "editing/undo_restore.h"
#include "editor/stacked_customers.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/picking.h"
#include "shell/tests/window_test_support.h"

namespace nv::editor::test {
namespace {

// Main 1 from (0,0) to (100,0), main 2 from (0,100) to (100,100).
// Customer 1 at (10,10) on main 1, the trunk of customer 3 at (20,20)
// tapped at its vertex (10,5); customer 2 at (90,90) on main 2; customer
// 4 at (60,60) on no main.
class StackTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    make_model({{0, 0}, {100, 0}, {0, 100}, {100, 100}}, {{1, 2}, {3, 4}}, 4);
    for (int32_t n = 1; n <= 4; ++n) set_nd(n, 332, 1);
    for (int32_t p = 1; p <= 2; ++p) set_pd(p, 32, 1), set_pd(p, 9, 100), set_pd(p, 94, 1);
    cust(1, 10, 10, 10, 0, 1, "C");
    cust(2, 90, 90, 90, 100, 2, "A");
    cust(3, 20, 20, 10, 5, 1, "B");
    cust(4, 60, 60, 0, 0, 0, "D");
    ReallocVtx(1);
    set_vx(1, 801, cd(1, 401)), set_vx(1, 802, 7), set_vx(1, 803, 10), set_vx(1, 804, 5);
    set_vx(0, 807, 1);
    set_cd(1, 418, 4);
    UpdateCXY(1, 1, 1, 0, 1);
    set_cd(1, 419, 1), set_cd(1, 420, cd(3, 401));
    set_cd(3, 419, 2), set_cd(3, 420, cd(1, 401));
    set_pd(1, 22, 2), set_pd(2, 22, 1);
    ResetPipeFacSettings(1, 3, 1, "PSIG", 0);
    pick_state().Selection_Set = {4, 1, 2, 3, 4};
    start_undo();
  }
  static void cust(int32_t c, double x, double y, double tx, double ty, int32_t main, const char* link) {
    set_cd(c, 406, x), set_cd(c, 407, y), set_cd(c, 416, tx), set_cd(c, 417, ty), set_cd(c, 433, main);
    set_cd(c, 421, 1), set_cd(c, 404, 10), set_cd(c, 444, 1), set_cd(c, 426, 1), set_cd(c, 427, 0);
    set_cd(c, 403, 3), set_cd(c, 443, 1);
    set_cd_text(c, 422, link);
    UpdateCXY(c, 0, 0, 1, 1);
  }
  void tap(int32_t c, double x, double y) {
    EXPECT_NEAR(cd(c, 416), x, 1e-6) << c;
    EXPECT_NEAR(cd(c, 417), y, 1e-6) << c;
  }
};

TEST_F(StackTest, StackingWithAndWithoutTaps) {
  const StoreSnapshot before = take_snapshot();
  click(50, 50);
  nv::platform::script_answers({NV_ID_YES});
  int16_t cmd = 0;
  Stack_X_Cust(cmd);
  for (int32_t c = 1; c <= 4; ++c) {
    EXPECT_EQ(cd(c, 406), 50) << c;
    EXPECT_EQ(cd(c, 407), 50) << c;
  }
  tap(1, 50, 0);
  tap(2, 50, 100);
  tap(3, 50, 0);
  tap(4, 0, 0);  // no main: its tap stays
  // The branch left its service on both sides.
  EXPECT_EQ(cd(3, 419), 0);
  EXPECT_EQ(cd(3, 420), 0);
  EXPECT_EQ(cd(1, 419), 0);
  EXPECT_EQ(vx(1, 802), 1);
  EXPECT_EQ(cd(1, 433), 1);
  EXPECT_EQ(undo_state().Undo_Cursor, 1);
  const StoreSnapshot after = take_snapshot();
  CMD_Undo();
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
  CMD_Redo();
  EXPECT_SNAPSHOT_EQ(after, take_snapshot());

  SetUp();
  click(50, 50);
  nv::platform::script_answers({NV_ID_NO});
  Stack_X_Cust(cmd);
  EXPECT_EQ(cd(3, 406), 50);
  tap(1, 10, 0);
  tap(3, 10, 5);
  EXPECT_EQ(cd(3, 419), 2);
  EXPECT_EQ(cd(1, 419), 1);
}

TEST_F(StackTest, ShiftingKeepsRelativePlacesAndMains) {
  click(0, 0);   // base
  click(10, 5);  // to
  nv::platform::script_answers({NV_ID_YES});
  int16_t cmd = 0;
  Move_X_Cust(cmd);
  EXPECT_EQ(cd(1, 406), 20);
  EXPECT_EQ(cd(1, 407), 15);
  EXPECT_EQ(cd(2, 406), 100);
  EXPECT_EQ(cd(2, 407), 95);
  tap(1, 20, 0);
  tap(2, 100, 100);
  EXPECT_EQ(cd(2, 433), 2);
  EXPECT_EQ(cd(3, 419), 0);

  // A cancel at either prompt changes nothing.
  for (int second = 0; second < 2; ++second) {
    SetUp();
    const StoreSnapshot before = take_snapshot();
    if (second) click(0, 0);
    cancel();
    Move_X_Cust(cmd);
    EXPECT_SNAPSHOT_EQ(before, take_snapshot());
  }
  SetUp();
  const StoreSnapshot before = take_snapshot();
  cancel();
  Stack_X_Cust(cmd);
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
}

TEST_F(StackTest, CustomersOfAPipe) {
  std::vector<std::string> shown;
  editor_seams().on_call = [&](const MethodCall& c) {
    if (c.name == "Grd_Show_Item")
      shown.push_back(std::to_string(int(c.args[0])) + ":" + std::to_string(int(c.args[1])));
  };
  auto pick_pipe = [](int32_t p) {
    pick_state().Panel_Item_Kind = 3;
    pick_state().Panel_Item_Record = p;
  };
  // None.
  set_pd(2, 22, 0);
  set_cd(2, 433, 0);
  pick_pipe(2);
  CMD_Edit_Cust_By_Pipe();
  EXPECT_EQ(messages().back(), "No Customers Attached To The Selected Pipe...");

  // One: opened in the data panel, waiting for "Continue...".
  set_pd(2, 22, 1);
  set_cd(2, 433, 2);
  pick_pipe(2);
  click(0, 0);
  CMD_Edit_Cust_By_Pipe();
  EXPECT_EQ(edit_state().Prompts.back(), "Enter The New Customer Data...");
  EXPECT_EQ(shown, (std::vector<std::string>{"4:2"}));
  EXPECT_EQ(customer_chooser(), nullptr);

  // Three: the chooser, its lists sorted apart.
  set_cd(4, 433, 1);
  set_pd(1, 22, 3);
  pick_pipe(1);
  CMD_Edit_Cust_By_Pipe();
  Pop_Cust_X* f = customer_chooser();
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(f->LST[0]->count(), 3);
  ASSERT_EQ(f->LST[1]->count(), 3);
  auto texts = [&](int i) {
    std::vector<std::string> t;
    for (int r = 0; r < f->LST[i]->count(); ++r) t.push_back(f->LST[i]->item(r)->text().toStdString());
    return t;
  };
  const std::string id1 = std::to_string(cdi(1, 401)), id3 = std::to_string(cdi(3, 401)),
                    id4 = std::to_string(cdi(4, 401));
  EXPECT_EQ(texts(0), (std::vector<std::string>{id1, id3, id4}));
  EXPECT_EQ(texts(1), (std::vector<std::string>{"B", "C", "D"}));
  EXPECT_EQ(f->LST[1]->item(0)->data(Qt::UserRole).toInt(), 3);
  EXPECT_EQ(nv::shell::form_placement_state().Form_Table[nv::shell::kFormPop_Cust_X].open, -1);
  // A double click opens that customer itself.
  shown.clear();
  f->TB->setCurrentIndex(1);
  EXPECT_FALSE(f->LST[0]->isEnabled());
  f->LST[1]->setCurrentRow(1);
  f->LST_DblClick(1);
  EXPECT_EQ(shown, (std::vector<std::string>{"4:1"}));
  // Delete takes customer 1 out of the model and out of both lists.
  f->LST[1]->setCurrentRow(1);
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(f->LST[1], &del);
  EXPECT_LT(GetCdtChanged(1), 0);
  EXPECT_EQ(texts(1), (std::vector<std::string>{"B", "D"}));
  EXPECT_EQ(texts(0), (std::vector<std::string>{id3, id4}));
  const auto dir = nv::shell::test::test_output("edit_stacked_customers");
  f->show();
  f->grab().save(QString::fromStdString((dir / "chooser.png").string()));
  f->CMD_CLOSE->click();
  EXPECT_EQ(customer_chooser(), nullptr);
  EXPECT_EQ(nv::shell::form_placement_state().Form_Table[nv::shell::kFormPop_Cust_X].open, 0);
}

}  // namespace
}  // namespace nv::editor::test
