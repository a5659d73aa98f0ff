// Renumbering: the sequences up and down over four nodes, the selection
// only, relate-index rows following the names, the unique-name rule, one
// undo step; the dialog's defaults and Enter; stripping leading zeros with
// the attribute row renamed; and the window's picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <cstdlib>
#include <filesystem>

#include "base/model_io.h"
#include "data/attributes/record_access.h"
#include "data/attributes/tests/att_fixture.h"
#include "editing/undo_restore.h"
#include "editor/SetNodeNumber.h"
#include "editor/multi_edit_actions.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/picking.h"
#include "editwin/store_counts.h"
#include "model/tests/model_test_support.h"

namespace nv::editor::test {
namespace {

class RenumberTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    make_model({{0, 0}, {100, 0}, {200, 0}, {300, 0}}, {{1, 2}, {2, 3}, {3, 4}}, 4);
    start_undo();
  }
  static std::vector<std::string> names() {
    std::vector<std::string> out;
    for (int32_t n = 1; n <= node_count(); ++n) out.push_back(nd_text(n, 301));
    return out;
  }
  static void run(int32_t start, int32_t increment, bool selected = false) {
    Renumber_Nodes(start, increment, selected, nullptr);
  }
};

TEST_F(RenumberTest, SequencesUpAndDownInOneUndoStep) {
  const StoreSnapshot before = take_snapshot();
  run(10, 5);
  EXPECT_EQ(names(), (std::vector<std::string>{"10", "15", "20", "25"}));
  run(10, -5);
  EXPECT_EQ(names(), (std::vector<std::string>{"10", "5", "0", "-5"}));
  ASSERT_EQ(undo_state().Undo_Cursor, 2);
  Undo_Restore(-1, 0, 1);
  Undo_Restore(-1, 0, 1);
  EXPECT_SNAPSHOT_EQ(before, take_snapshot());
}

TEST_F(RenumberTest, SelectionOnlyInSelectionOrderAndTheUniqueNameRule) {
  nv::shell::settings_globals().Preferences[17] = 1;  // duplicates allowed
  pick_state().Selection_Set = {2, 4, 2};
  run(1, 1, true);
  EXPECT_EQ(names(), (std::vector<std::string>{"1", "2", "3", "1"}));
  // Names unique: a name another node keeps refuses the whole run.
  nv::shell::settings_globals().Preferences[17] = 0;
  pick_state().Selection_Set = {1, 4};
  run(3, 1, true);
  EXPECT_EQ(names(), (std::vector<std::string>{"1", "2", "3", "1"}));
  EXPECT_EQ(messages(), std::vector<std::string>{"Node Name 3 Would Not Be Unique - No Nodes Were Renumbered..."});
  run(7, 0);  // every node the same name
  EXPECT_EQ(names()[0], "1");
  run(100, 10);
  EXPECT_EQ(names(), (std::vector<std::string>{"100", "110", "120", "130"}));
}

TEST_F(RenumberTest, RelateIndexRowsFollowNodesWithProfileData) {
  set_nd_text(2, 301, "B");
  set_nd_text(3, 301, "C");
  set_nd(2, 331, 1);
  const nv::model::test::TempFolder folder;
  ReadRdx(3, (folder.dir() + "no_such_model").c_str());
  PutRdx(1, "B", "load.csv", "Q");
  PutRdx(2, "B", "again.csv", "P");
  PutRdx(3, "C", "c.csv", "Q");
  nv::shell::model_io_state().Relate_Count = 3;
  run(10, 5);
  char text[300] = {}, value[64] = {};
  EXPECT_EQ(FindRdx(3, "15", text, value), 1);
  EXPECT_STREQ(text, "load.csv");
  EXPECT_STREQ(value, "Q");
  EXPECT_EQ(FindRdx(3, "B", text, value), 2);  // only the first row of the name
  EXPECT_EQ(FindRdx(3, "C", text, value), 3);  // node 3 has no profile data
}

TEST_F(RenumberTest, DialogStartsAtTenByFiveAndEnterMovesOn) {
  SetNodeNumber d;
  EXPECT_EQ(d.DAT[0]->text(), "10");
  EXPECT_EQ(d.DAT[1]->text(), "5");
  EXPECT_EQ(d.windowTitle(), "Renumber Specifications...");
  d.DAT[0]->setText("1");
  d.DAT[1]->setText("2.5");  // halves to even: 2
  d.CMD_Click(1);
  EXPECT_EQ(names(), (std::vector<std::string>{"1", "3", "5", "7"}));
  EXPECT_EQ(d.PNL->text(), " Done");
  int16_t key = 13;
  d.DAT_KeyPress(0, key);
  EXPECT_EQ(key, 0);
  nv::shell::startup_globals().Model_Loaded = 0;
  CMD_Renumber();  // no model: no dialog
}

TEST_F(RenumberTest, StrippingLeadingZerosRenamesTheAttributeRow) {
  ASSERT_TRUE(nv::data::test::attach_att_table(nv::data::kAttCust, {{"LINK_ID", nv::dbtable::kTypeText, 40},
                                                                     {"NOTE", nv::dbtable::kTypeText, 20}},
                                               {{"0012", "twelve"}, {"0A01", "a01"}}));
  const std::vector<std::string> ids = {"0012", "000", "120", "0A01"};
  for (int32_t c = 1; c <= 4; ++c) set_cd_text(c, 422, ids[size_t(c - 1)]);
  CMD_Strip_Leading_Zeros();
  EXPECT_EQ(cd_text(1, 422), "12");
  EXPECT_EQ(cd_text(2, 422), "000");
  EXPECT_EQ(cd_text(3, 422), "120");
  EXPECT_EQ(cd_text(4, 422), "A01");
  EXPECT_EQ(messages(), std::vector<std::string>{"Processing Complete - Leading Zeros Removed From 2 Records..."});
  ASSERT_TRUE(nv::data::Find_Att_Record(nv::data::kAttCust, "12", 1));
  EXPECT_EQ(nv::data::Get_Att_Value(nv::data::kAttCust, "NOTE", -1), "twelve");
  ASSERT_TRUE(nv::data::Find_Att_Record(nv::data::kAttCust, "A01", 1));
  EXPECT_EQ(nv::data::Get_Att_Value(nv::data::kAttCust, "NOTE", -1), "a01");
  ASSERT_EQ(undo_state().Undo_Cursor, 1);
  Undo_Restore(-1, 0, 1);
  EXPECT_EQ(cd_text(1, 422), "0012");
}

}  // namespace
}  // namespace nv::editor::test

namespace nv::editor::test {
namespace {

// The window for a person to look at: <build>/test-output/SetNodeNumber.
// NV_SHOW_SECONDS keeps it on the screen that long (under a display).
TEST_F(RenumberTest, WindowPicture) {
  SetNodeNumber d;
  d.show();
  d.PNL->setText(" Node  12");
  QApplication::processEvents();
  if (const char* s = std::getenv("NV_SHOW_SECONDS")) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 1000 * std::atoi(s)) QApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  const std::string outdir = std::string(NV_BINARY_DIR) + "/test-output/SetNodeNumber";
  std::filesystem::create_directories(outdir);
  EXPECT_TRUE(d.grab().toImage().save(QString::fromStdString(outdir + "/window.png")));
  // Every caption fits its control.
  for (QLabel* l : d.LBL) EXPECT_GE(l->width(), l->sizeHint().width());
  for (QPushButton* b : d.CMD) EXPECT_GE(b->width(), b->sizeHint().width());
  d.CMD_Click(0);
}

}  // namespace
}  // namespace nv::editor::test
