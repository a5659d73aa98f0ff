// The database update dialog: its settings file (first opening, the
// "DBUP_10" layout, texts with commas, a foreign layout, choosing by text),
// "All", Apply copying attribute values into a model field and Restore
// giving them back, a typed value, and saved settings touching only
// the search part.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <filesystem>

#include "base/chooser_lists.h"
#include "base/menu_seams.h"
#include "base/model_io.h"
#include "base/shell_globals.h"
#include "data/attributes/attach.h"
#include "data/attributes/tests/att_fixture.h"
#include "editing/undo_journal.h"
#include "editor/selection/query_engine.h"
#include "editor/selection/query_memory.h"
#include "editor/tests/editor_test_support.h"
#include "lists/list_control.h"
#include "lists/list_seams.h"
#include "lists/pick_list_frame.h"
#include "platform/ui_hooks.h"
#include "shell/tests/window_test_support.h"
#include "tables/attribute_windows/SetDBUpdate.h"
#include "tables/tests/tables_test_support.h"

namespace nv::tables::test {
namespace {
using nv::lists::ComboBoxList;
using nv::shell::test::crlf_lines;
namespace fs = std::filesystem;

constexpr int16_t kCount = 22;  // a pipe's customer count

class DbUpdateDialogTest : public TablesTest {
 protected:
  std::unique_ptr<SetDBUpdate> w;
  void SetUp() override {
    TablesTest::SetUp();
    nv::editor::reset_query_memory();
    nv::editor::reset_query_seams();
    nv::editor::test::make_model({{0, 0}, {10, 0}, {20, 0}, {30, 0}}, {{1, 2}, {2, 3}, {3, 4}});
    ResetPipeFacSettings(1, 3, 1, "PSIG", 0);
    for (int p = 1; p <= 3; ++p) SetPdtVal(p, 43, ("P" + std::to_string(p)).c_str(), 0);
    nv::data::test::bind_att_list_settings();
    ASSERT_TRUE(nv::data::test::attach_keyed(nv::data::kAttPipe, nv::data::kAttLinked,
                                             {{"SERVED", 4, "Served"}, {"ZONE", 10, "Zone"}},
                                             {{"P1", {"5", "A"}}, {"P2", {"7", "B"}}, {"P3", {"9", "A"}}}));
    nv::editor::Undo_Max_Steps() = 10;
    nv::editor::Undo_Init();
    nv::shell::settings_globals().Preferences[4] = 1;
  }
  void TearDown() override {
    w.reset();
    if (nv::data::att_state().kinds[1].settings.Attached) nv::data::Close_Att_DB(1, 1);
    nv::data::reset_att_state();
    nv::platform::script_answers({});
    TablesTest::TearDown();
  }
  SetDBUpdate& open(int16_t kind) {
    w.reset();
    nv::shell::menu_state().Att_Kind = kind;
    w = std::make_unique<SetDBUpdate>();
    w->Form_Load();
    w->show();
    QApplication::processEvents();
    return *w;
  }
  void close() {
    w->CMD_Click(1);
    w.reset();
  }
  ComboBoxList box(int i) { return ComboBoxList(w->LST[i]); }
  void choose_code(int i, int32_t code) {
    ComboBoxList b = box(i);
    nv::lists::Select_List_Code(b, int16_t(code));
    if (i == 2 || i == 3) w->LST_Click(int16_t(i));
  }
  // Every pipe's customer count opened, set from the Served field where
  // the field `where` is equal to the text typed.
  void copy_served_where(int32_t where, const std::string& typed) {
    for (int p = 1; p <= 3; ++p) SetPdtVal(p, kCount, "", 1);
    open(1);
    choose_code(0, kCount);
    choose_code(1, 2001);
    choose_code(2, where);
    ComboBoxList to = box(4);
    to.set_list_index(-1);
    to.set_text(typed);
    choose_code(3, nv::editor::kRelEqual);
  }
  std::string text(int i) { return box(i).text(); }
  std::string last_message() { return nv::platform::recorded_messages().back().text; }
  std::string file() { return dbupdate_settings_path(1); }
  std::string settings_file() { return tree.read("settings/SetDBUpdate_pat.ini"); }
};

TEST_F(DbUpdateDialogTest, FirstOpeningShowsFirstEntriesAndCloseWritesTheLayout) {
  EXPECT_FALSE(fs::exists(file()));
  open(1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(box(i).list_index(), 0) << i;
  EXPECT_EQ(box(1).caption(0), "Served");
  // "All" once, at the end.
  ComboBoxList is = box(3);
  EXPECT_EQ(is.caption(is.count() - 1), "All");
  int alls = 0;
  for (int i = 0; i < is.count(); ++i) alls += is.item_data(i) == 12;
  EXPECT_EQ(alls, 1);
  std::vector<std::string> lines = {"DBUP_10"};
  for (int i = 0; i < 5; ++i) {
    lines.push_back(text(i));
    lines.push_back(std::to_string(box(i).list_index()));
  }
  EXPECT_EQ(lines[2], "0");
  close();
  std::string expected;
  for (const auto& l : lines) expected += l + "\r\n";
  EXPECT_EQ(settings_file(), expected);
}

TEST_F(DbUpdateDialogTest, ReturnDoesNotApply) {
  open(1);
  nv::platform::reset_hooks();
  QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(w.get(), &key);
  QApplication::processEvents();
  EXPECT_FALSE(w->applied());
  EXPECT_TRUE(nv::platform::recorded_messages().empty());
  EXPECT_EQ(GetPdtVal(1, nullptr, kCount), 0);
}

TEST_F(DbUpdateDialogTest, TheFileIsReadByTextCommasAndAllAndAForeignLayoutIsReplaced) {
  // Positions that no longer match: the texts decide.
  tree.write("settings/SetDBUpdate_pat.ini",
             crlf_lines({"dbup_10", "  Pipe Customer Count ", "7", "Zone", "0", "Pipe Customer Count", "3",
                         "All", "1", "1,000", "5"}));
  open(1);
  EXPECT_EQ(text(0), "Pipe Customer Count");
  EXPECT_EQ(text(1), "Zone");
  EXPECT_EQ(box(1).list_index(), 1);
  EXPECT_EQ(text(3), "All");
  EXPECT_EQ(text(4), "1,000");
  EXPECT_FALSE(w->LST[2]->isVisible());
  EXPECT_FALSE(w->LST[4]->isVisible());
  EXPECT_FALSE(w->LBL[0]->isVisible());
  EXPECT_FALSE(w->LBL[4]->isVisible());
  close();
  const auto read = read_dbupdate_settings(settings_file());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->texts[4], "1,000");
  EXPECT_EQ(read->texts[1], "Zone");
  // Another layout is not read, and Close writes this one.
  tree.write("settings/SetDBUpdate_pat.ini", "DBUP_09\r\nZone\r\n");
  EXPECT_FALSE(read_dbupdate_settings(settings_file()));
  open(1);
  close();
  EXPECT_EQ(settings_file().substr(0, 9), "DBUP_10\r\n");
}

TEST_F(DbUpdateDialogTest, ApplyCopiesTheFieldAndRestoreGivesEveryValueBack) {
  copy_served_where(2002, "A");  // Zone
  nv::shell::Drop_Model_Changes();
  w->CMD_APPLY_Click();
  EXPECT_EQ(last_message(), "2 Records Were Updated...");
  EXPECT_EQ(GetPdtVal(1, nullptr, kCount), 5);
  EXPECT_EQ(GetPdtVal(2, nullptr, kCount), 1);
  EXPECT_EQ(GetPdtVal(3, nullptr, kCount), 9);
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);
  EXPECT_TRUE(w->applied());
  // All: every pipe; pipes 1 and 3 hold their values already and are not
  // counted.
  choose_code(3, 12);
  EXPECT_FALSE(w->LST[2]->isVisible());
  w->CMD_APPLY_Click();
  EXPECT_EQ(last_message(), "1 Records Were Updated...");
  EXPECT_EQ(GetPdtVal(2, nullptr, kCount), 7);
  // Restore after a save puts values back: a change to save again.
  nv::shell::Drop_Model_Changes();
  w->CMD_Click(4);
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);
  EXPECT_EQ(GetPdtVal(2, nullptr, kCount), 1);
  EXPECT_EQ(GetPdtVal(1, nullptr, kCount), 5);
  w->CMD_Click(4);
  for (int p = 1; p <= 3; ++p) EXPECT_EQ(GetPdtVal(p, nullptr, kCount), 1) << p;
  // A typed value names no attribute field: nothing changes.
  ComboBoxList equal = box(1);
  equal.set_list_index(-1);
  equal.set_text("4");
  w->CMD_APPLY_Click();
  EXPECT_EQ(last_message(), "0 Records Were Updated...");
  for (int p = 1; p <= 3; ++p) EXPECT_EQ(GetPdtVal(p, nullptr, kCount), 1) << p;
  close();
  // With undo off there is nothing to restore.
  nv::shell::settings_globals().Preferences[4] = 0;
  open(1);
  EXPECT_FALSE(w->CMD[4]->isEnabled());
}

// A search value typed for a numeric attribute field is one number or
// refused in words, nothing updated: "5abc" updated the pipe served 5 by its
// leading digit.
TEST_F(DbUpdateDialogTest, ASearchValueThatIsNoNumberIsRefusedAndNothingUpdated) {
  const struct {
    const char* typed;
    const char* said;
  } cases[] = {{"+-1", nullptr},   {"5\n7", nullptr}, {"5abc", nullptr},
               {"1e400", nullptr}, {"1,5", nullptr},  {" 5 ", "1 Records Were Updated..."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    copy_served_where(2001, c.typed);  // Served itself
    nv::platform::recorded_messages().clear();
    w->CMD_APPLY_Click();
    EXPECT_EQ(last_message(),
              c.said ? c.said : "Invalid Number For The Search Value - Enter A Numeric Value...");
    EXPECT_EQ(nv::platform::recorded_messages().size(), 1u);
    EXPECT_EQ(GetPdtVal(1, nullptr, kCount), c.said ? 5 : 1);
    for (int p = 2; p <= 3; ++p) EXPECT_EQ(GetPdtVal(p, nullptr, kCount), 1) << p;
    close();
  }
}

TEST_F(DbUpdateDialogTest, ASpecificationChangesOnlyTheSearchAndCustomersNeedCustomers) {
  open(1);
  choose_code(2, 2002);
  choose_code(3, nv::editor::kRelEqual);
  ComboBoxList to = box(4);
  to.set_list_index(-1);
  to.set_text("B");
  w->CMD_Click(2);
  ASSERT_EQ(w->LST[5]->count(), 1);
  choose_code(0, kCount);
  choose_code(1, 2002);
  choose_code(2, kCount);
  w->LST[5]->setCurrentIndex(0);
  w->LST_Click(5);
  EXPECT_EQ(nv::lists::Get_List_Code(box(2)), 2002);
  EXPECT_EQ(text(4), "B");
  EXPECT_EQ(nv::lists::Get_List_Code(box(0)), kCount);
  EXPECT_EQ(nv::lists::Get_List_Code(box(1)), 2002);
  close();
  open(0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(box(i).count(), 0) << i;
  w->CMD_APPLY_Click();  // nothing to set, and nothing fails
}

TEST_F(DbUpdateDialogTest, EachNodeTakesItsOwnAttributeValue) {
  auto id = [](int32_t n) { return std::to_string(int32_t(GetNdtVal(n, nullptr, 377))); };
  for (int n = 1; n <= 4; ++n) {
    SetNdtVal(n, 348, "", n == 4 ? 0 : 1);  // the last is not linked to the table
    SetNdtVal(n, 345, "", 1);
  }
  ASSERT_TRUE(nv::data::test::attach_keyed(nv::data::kAttNode, nv::data::kAttLinked,
                                           {{"HEIGHT", 7, "Height"}},
                                           {{id(1), {"110"}}, {id(2), {"120"}}, {id(4), {"140"}}}));
  open(2);
  choose_code(0, 345);
  choose_code(1, 3001);
  choose_code(3, 12);
  w->CMD_APPLY_Click();
  EXPECT_EQ(last_message(), "2 Records Were Updated...");
  EXPECT_EQ(GetNdtVal(1, nullptr, 345), 110);
  EXPECT_EQ(GetNdtVal(2, nullptr, 345), 120);
  EXPECT_EQ(GetNdtVal(3, nullptr, 345), 1);  // no record
  EXPECT_EQ(GetNdtVal(4, nullptr, 345), 1);  // not linked
  nv::data::Close_Att_DB(nv::data::kAttNode, 1);
}

}  // namespace
}  // namespace nv::tables::test
