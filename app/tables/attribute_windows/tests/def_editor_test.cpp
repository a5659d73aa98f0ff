// The attribute definition editor: a new file from the menu, the locks of
// each kind, the cell editors, add, insert, delete and move with their
// limits, every check's message, the written .ddf, and Apply rebuilding an
// attached table (or keeping everything when the rebuild fails or the
// window is cancelled).
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <filesystem>

#include "base/chooser_lists.h"
#include "base/menu_seams.h"
#include "base/model_io.h"
#include "base/qt_platform_hooks.h"
#include "base/shell_globals.h"
#include "base/work_folder.h"
#include "data/attributes/att_tables.h"
#include "data/attributes/attach.h"
#include "data/attributes/record_access.h"
#include "platform/ui_hooks.h"
#include "shell/tests/window_test_support.h"
#include "tables/attribute_windows/ViewDBDef.h"
#include "tables/table_bindings.h"
#include "tables/tests/tables_test_support.h"

namespace nv::tables::test {
namespace {
using nv::shell::test::crlf_lines;
namespace fs = std::filesystem;

constexpr int32_t kLocked = 0xC0FFFF;

class DefEditorTest : public TablesTest {
 protected:
  std::unique_ptr<ViewDBDef> w;
  std::string defs;
  void SetUp() override {
    TablesTest::SetUp();
    defs = tree.folder("defs");
    nv::shell::settings_globals().Definitions_Folder = defs;
    nv::shell::modal_driver() = nullptr;
    nv::shell::reset_menu_state();
    nv::shell::startup_globals().Startup_Done = 1;
  }
  void TearDown() override {
    nv::shell::modal_driver() = nullptr;
    w.reset();
    nv::data::reset_att_state();
    // An applied definition would make the next attach ask about it.
    def_editor_globals() = {};
    TablesTest::TearDown();
  }
  void choose(const std::string& path) {
    nv::shell::modal_driver() = [path](QDialog& d) {
      auto& c = dynamic_cast<nv::shell::ChooserDialog&>(d);
      nv::shell::set_combo_text(c.DAT_FILENAME, path);
      c.Press_Continue();
    };
  }
  ViewDBDef& open(int16_t mode, int16_t kind) {
    nv::shell::menu_state().DB_Def_Mode = mode;
    nv::shell::menu_state().Att_Kind = kind;
    w = std::make_unique<ViewDBDef>();
    w->Form_Load();
    w->show();
    QApplication::processEvents();
    return *w;
  }
  FlexGrid* g() { return w->GRD(-1); }
  std::string cell(int32_t r, int16_t c) { return g()->TextMatrix(r, c); }
  bool locked(int32_t r, int16_t c) {
    const int32_t b = g()->cell_back_color(r, c);
    return b == kLocked || b == 0x80FFFF;
  }
  void click(int32_t r, int16_t c) {
    g()->setRow(r);
    g()->setCol(c);
    g()->set_mouse_cell(r, c);
    w->GRD_MouseDown(r);
    w->GRD_Click();
  }
  std::string last_message() {
    auto& m = nv::platform::recorded_messages();
    return m.empty() ? std::string() : m.back().text;
  }
};

TEST_F(DefEditorTest, NewFileFromTheMenuSavedAsTheSixteenLinesAndReadBack) {
  nv::shell::reset_menu_seams();
  bind_table_seams();
  nv::shell::menu_state().DB_Def_Mode = 1;
  nv::shell::menu_state().Att_Kind = -1;
  nv::platform::script_answers({NV_ID_YES});  // "Create It?"
  choose(defs + "two.txt");
  nv::shell::menu_seams().File_IO("ViewDBDef", 1, "");
  ASSERT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  nv::shell::modal_driver() = [this](QDialog& d) {
    auto& v = dynamic_cast<ViewDBDef&>(d);
    FlexGrid* grid = v.GRD(-1);
    EXPECT_EQ(v.CMD(1)->text().toStdString(), "&Close");
    ASSERT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->TextMatrix(1, kDefName), "LINK_ID");
    EXPECT_EQ(grid->TextMatrix(2, kDefWidth), "40");
    for (int16_t c = 1; c < 8; ++c) EXPECT_EQ(grid->cell_back_color(1, c), kLocked) << c;
    for (int16_t c = 1; c < 8; ++c) EXPECT_EQ(grid->cell_back_color(2, c) == kLocked, c <= kDefWidth) << c;
    EXPECT_EQ(v.Current_File, defs + "two.ddf");
    // Close with nothing changed writes nothing.
    v.CMD_Click(1);
  };
  nv::shell::menu_seams().Show_Form("ViewDBDef", true);
  EXPECT_FALSE(fs::exists(defs + "two.ddf"));

  open(1, -1);
  choose(defs + "two.ddf");
  w->File_IO(0, "");
  EXPECT_EQ(tree.read("defs/two.ddf"), crlf_lines({"9.0", " 2 ", "LINK_ID", "10", "20", "Link ID Number", "0",
                                                   "0", "", "ADDRESS", "10", "40", "Address", "1", "1", ""}));
  EXPECT_EQ(w->windowTitle().toStdString(), "Attribute Database Definition - " + defs + "two.ddf...");
  // Read back: now both rows have name, type, width, edit and list locked.
  open(1, -1);
  choose(defs + "two.ddf");
  w->File_IO(1, "");
  ASSERT_EQ(g()->Rows(), 3);
  EXPECT_TRUE(locked(2, kDefEdit));
  EXPECT_TRUE(locked(2, kDefList));
  EXPECT_FALSE(locked(2, kDefText));
  EXPECT_EQ(cell(2, kDefDisplay), "Yes");
  // A failed write is reported and keeps the old file.
  fs::create_directories(defs + "dir.ddf");
  take_messages();
  choose(defs + "dir.ddf");
  nv::platform::script_answers({NV_ID_YES});
  w->File_IO(0, "");
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  EXPECT_EQ(last_message(), "Error Writing " + defs + "dir.ddf - The Definition Was Not Saved...");
}

TEST_F(DefEditorTest, LocksPerKindAndTheCellEditors) {
  auto& k = nv::data::att_state().kinds[0];
  k.Field_Defs = {{},
                  {"LINK_ID", 10, 40, "Link", 0, "L", 0},
                  {"ADDRESS", 10, 40, "Addr", 1, "L", 1},
                  {"LOAD", 7, 0, "Load", 1, "L", 1},
                  {"ZONE", 10, 4, "Zone", 1, "Z", 1}};
  k.settings.Field_Count = 4;
  open(0, 0);
  EXPECT_EQ(w->CMD(1)->text().toStdString(), "&Apply");
  for (int32_t r = 1; r <= 4; ++r) {
    EXPECT_TRUE(locked(r, kDefName));
    EXPECT_TRUE(locked(r, kDefType));
    EXPECT_EQ(locked(r, kDefWidth), r <= 3) << r;
    EXPECT_EQ(locked(r, kDefList), r <= 3) << r;
    EXPECT_EQ(cell(r, kDefList), r <= 3 ? "" : "Z");
    EXPECT_FALSE(locked(r, kDefText));
  }
  EXPECT_EQ(cell(3, kDefType), "Float - Double");
  EXPECT_EQ(cell(3, kDefWidth), "");
  // Pipes: only the first row.
  auto& p = nv::data::att_state().kinds[1];
  p.Field_Defs = k.Field_Defs;
  p.settings.Field_Count = 4;
  open(0, 1);
  EXPECT_TRUE(locked(1, kDefList));
  EXPECT_FALSE(locked(2, kDefList));
  // Editors: a toggle, the type list, a typed type, a header press.
  click(4, kDefDisplay);
  EXPECT_EQ(cell(4, kDefDisplay), "No");
  EXPECT_TRUE(w->Edited);
  EXPECT_FALSE(w->Structure);
  click(1, kDefWidth);
  EXPECT_TRUE(w->LST_ED()->isHidden());  // locked
  open(1, -1);
  w->Add_Record(0);
  w->LST_ED_Key(27);
  click(3, kDefType);
  EXPECT_TRUE(w->Structure);
  ASSERT_FALSE(w->LST_ED()->isHidden());
  EXPECT_EQ(w->LST_ED()->count(), 5);
  w->LST_ED()->setCurrentIndex(w->LST_ED()->findText("Integer - Long"));
  w->LST_ED_Key(13);
  EXPECT_EQ(cell(3, kDefType), "Integer - Long");
  EXPECT_EQ(g()->RowData(3), 4);
  EXPECT_EQ(cell(3, kDefWidth), "");
  click(3, kDefType);
  w->LST_ED()->setCurrentIndex(w->LST_ED()->findText("Text"));
  w->LST_ED_Key(13);
  EXPECT_EQ(cell(3, kDefWidth), "10");
  click(3, kDefType);
  w->LST_ED()->setEditText("Blob");
  w->LST_ED_Key(13);
  EXPECT_EQ(g()->RowData(3), -1);
  // Escape in the editor keeps the cell.
  click(3, kDefText);
  w->LST_ED()->setEditText("changed");
  w->LST_ED_Key(27);
  EXPECT_EQ(cell(3, kDefText), "FIELD_3");
  // A press on a caption opens nothing.
  g()->setCol(kDefText);
  w->GRD_MouseDown(0);
  w->GRD_Click();
  EXPECT_TRUE(w->LST_ED()->isHidden());
}

// Cells opened and left as they were, a locked cell clicked, and a width
// that is no number (refused where typed, naming the row the grid shows)
// are no change: Escape closes without a question. A new field takes the
// type of the field above, not its data list.
TEST_F(DefEditorTest, NothingChangedIsNoChangeAndAWidthThatIsNoNumberIsRefusedWhereTyped) {
  auto& k = nv::data::att_state().kinds[1];
  k.Field_Defs = {{},
                  {"LINK_ID", 10, 40, "Link", 0, "", 0},
                  {"SIZE", 10, 8, "Size", 1, "", 1},
                  {"ZONE", 10, 4, "Zone", 1, "RESTATE", 1}};
  k.settings.Field_Count = 3;
  open(0, 1);
  click(1, kDefName);  // locked
  EXPECT_TRUE(w->LST_ED()->isHidden());
  for (int16_t c : {kDefText, kDefWidth, kDefList}) {
    click(3, c);
    ASSERT_FALSE(w->LST_ED()->isHidden()) << c;
    w->LST_ED_Key(13);
  }
  click(3, kDefText);
  w->LST_ED_Key(27);
  EXPECT_FALSE(w->Edited);
  EXPECT_FALSE(w->Structure);
  take_messages();
  click(3, kDefWidth);
  w->LST_ED()->setEditText("abc");
  w->LST_ED_Key(13);
  EXPECT_EQ(last_message(), "Field No 3: Invalid Field Width - Correct Before Continuing...");
  EXPECT_EQ(cell(3, kDefWidth), "4");
  EXPECT_FALSE(w->Edited);
  take_messages();
  w->reject();
  EXPECT_EQ(take_messages(), std::vector<std::string>{});
  EXPECT_FALSE(w->isVisible());
  // A value taken is a change, and Escape asks before it drops it.
  open(0, 1);
  click(3, kDefText);
  w->LST_ED()->setEditText("Area");
  w->LST_ED_Key(13);
  EXPECT_TRUE(w->Edited);
  nv::platform::script_answers({NV_ID_NO});
  w->reject();
  EXPECT_EQ(last_message(), "Changes Were Made To The Database Defintion - Close Without Saving...");
  EXPECT_TRUE(w->isVisible());
  w->Add_Record(0);
  w->LST_ED_Key(27);
  EXPECT_EQ(cell(4, kDefType), "Text");
  EXPECT_EQ(cell(4, kDefList), "");
}

TEST_F(DefEditorTest, AddInsertDeleteMoveAndTheLimit) {
  open(1, -1);
  w->Add_Record(0);
  w->LST_ED_Key(27);
  ASSERT_EQ(g()->Rows(), 4);
  EXPECT_EQ(cell(3, kDefName), "FIELD_3");
  EXPECT_EQ(cell(3, kDefText), "FIELD_3");
  EXPECT_EQ(cell(3, kDefType), "Text");
  EXPECT_EQ(cell(3, kDefWidth), "40");
  EXPECT_FALSE(locked(3, kDefName));
  g()->setRow(2);
  w->Add_Record(1);
  w->LST_ED_Key(27);
  EXPECT_EQ(cell(2, kDefName), "FIELD_4");
  EXPECT_EQ(cell(3, kDefName), "ADDRESS");
  EXPECT_EQ(cell(4, kDefNumber), "4");
  g()->setRow(1);
  w->Add_Record(1);  // nothing before the first
  EXPECT_EQ(g()->Rows(), 5);
  // Delete asks; the first row is never removed.
  nv::platform::script_answers({NV_ID_YES});
  g()->setRow(1);
  w->IMG_DEL_Click();
  EXPECT_EQ(g()->Rows(), 5);
  nv::platform::script_answers({NV_ID_NO});
  g()->setRow(2);
  w->IMG_DEL_Click();
  EXPECT_EQ(g()->Rows(), 5);
  // Move row 2 (FIELD_4) to row 4: after the field that was there; locks travel.
  static ViewDBDef* self;
  self = w.get();
  NvPlatformHooks h{};
  h.process_events = [] { self->GRD(-1)->setRow(4); };
  nv::platform::set_hooks(&h);
  nv::platform::script_answers({NV_ID_OK});
  g()->setRow(3);  // ADDRESS, with its locks
  w->Move_Record();
  nv::platform::reset_hooks();
  EXPECT_EQ(cell(4, kDefName), "ADDRESS");
  EXPECT_TRUE(locked(4, kDefName));
  EXPECT_EQ(cell(3, kDefName), "FIELD_3");
  EXPECT_TRUE(w->Loaded);
  // Onto the first row: refused.
  h.process_events = [] { self->GRD(-1)->setRow(1); };
  nv::platform::set_hooks(&h);
  nv::platform::script_answers({NV_ID_OK});
  g()->setRow(4);
  w->Move_Record();
  nv::platform::reset_hooks();
  // (the message box of these hooks records nothing; the grid shows the refusal)
  EXPECT_EQ(cell(4, kDefName), "ADDRESS");
  EXPECT_EQ(cell(1, kDefName), "LINK_ID");
  EXPECT_TRUE(w->Loaded);
  // 256 fields at most.
  while (g()->Rows() < 257) {
    w->Add_Record(0);
    w->LST_ED_Key(27);
  }
  take_messages();
  w->Add_Record(0);
  EXPECT_EQ(g()->Rows(), 257);
  EXPECT_EQ(last_message(), "No More Fields May Be Added...");
  // Back to the required two.
  w->IMG_Required_Click();
  EXPECT_EQ(g()->Rows(), 3);
}

// A new field's name typed, Tab, then Return, as the keys come: the name
// is taken, the focus stays in the grid and the window stays (it closed as
// Cancel and the new field was gone).
TEST_F(DefEditorTest, TabThenReturnInANewFieldsNameKeepsTheWindowAndTheField) {
  open(1, -1);
  w->activateWindow();
  w->Add_Record(0);
  ASSERT_FALSE(w->LST_ED()->isHidden());
  const int32_t row = g()->Rows() - 1;
  w->LST_ED()->setFocus();
  w->LST_ED()->lineEdit()->selectAll();
  for (QChar c : QString("MAIN_SIZE")) {
    QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w->LST_ED(), &k);
  }
  auto press = [&](Qt::Key key, const char* text) {
    QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : w.get();
    QKeyEvent k(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &k);
    QApplication::processEvents();
  };
  press(Qt::Key_Tab, "\t");
  EXPECT_EQ(cell(row, kDefName), "MAIN_SIZE");
  press(Qt::Key_Return, "\r");
  EXPECT_TRUE(w->isVisible()) << "Return closed the window";
  EXPECT_EQ(g()->Rows(), row + 1);
  EXPECT_EQ(cell(row, kDefName), "MAIN_SIZE");
}

// A width that is no number, Return: the refusal comes up as a real box,
// answered with Return as a user answers it. The Return that answered the
// box is the box's alone: the window and its new field stay (the cell's own
// Return then pressed the window's button and closed it with no question).
TEST_F(DefEditorTest, ARefusalAnsweredWithReturnKeepsTheWindowAndItsEdits) {
  open(1, -1);
  w->activateWindow();
  w->Add_Record(0);
  w->LST_ED_Key(13);
  const int32_t row = g()->Rows() - 1;
  static std::vector<std::string> shown;
  shown.clear();
  NvPlatformHooks h{};
  h.msg_box = [](const char* text, const char* title, int32_t flags) {
    shown.emplace_back(text);
    QTimer::singleShot(0, [] {
      QWidget* box = QApplication::activeModalWidget();
      if (!box) return;
      QWidget* to = box->focusWidget() ? box->focusWidget() : box;
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
      QApplication::sendEvent(to, &press);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
      QApplication::sendEvent(to, &release);
    });
    return nv::shell::qt_message_box(text, title, flags);
  };
  nv::platform::set_hooks(&h);
  g()->setRow(row);
  g()->setCol(kDefType);
  click(row, kDefType);
  w->LST_ED()->setEditText("Text");
  w->LST_ED_Key(13);
  click(row, kDefWidth);
  ASSERT_FALSE(w->LST_ED()->isHidden());
  w->LST_ED()->setFocus();
  w->LST_ED()->setEditText("abc");
  QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  QApplication::sendEvent(w->LST_ED()->lineEdit(), &ret);
  QApplication::processEvents();
  nv::platform::reset_hooks();
  EXPECT_EQ(shown, std::vector<std::string>{"Field No " + std::to_string(row) +
                                            ": Invalid Field Width - Correct Before Continuing..."});
  EXPECT_TRUE(w->isVisible()) << "the box's Return closed the definition window too";
  EXPECT_EQ(g()->Rows(), row + 1) << "the new field is gone";
  EXPECT_EQ(cell(row, kDefNumber), std::to_string(row));
}

TEST_F(DefEditorTest, EachCheckAndItsMessage) {
  open(1, -1);
  struct Case {
    std::string name3, name4, type4, width4, reason;
    int32_t row;
  } cases[] = {
      {"A", "A", "Text", "10", ": Redundant Field Name", 3},
      {"", "B", "Text", "10", ": Invalid Field Name", 3},
      {"ABCDEFGHIJK", "B", "Text", "10", ": Field Name Too Long. Maximum Is 10", 3},
      {"AB CD", "B", "Text", "10", ": Field Name Cannot Contain Spaces", 3},
      {"A", "B", "text", "0", ": Invalid Field Width", 4},
      {"A", "B", "Text", "300", ": Field Width Too Large. Maximum Is 255", 4},
      // A width is the whole cell's number, by the user's decimal mark: one
      // that only begins with a number was read by it, "abc" as 0.
      {"A", "B", "Text", "abc", ": Invalid Field Width", 4},
      {"A", "B", "Text", "12abc", ": Invalid Field Width", 4},
      {"A", "B", "Text", "1,5", ": Invalid Field Width", 4},
      {"A", "B", "Text", "1e30", ": Field Width Too Large. Maximum Is 255", 4},
      {"A", "B", "Integer - Long", "abc", ": Invalid Field Width", 4},
      {"A", "B", "Text", "1.5", "", 0},
      {"A", "B", "Integer - Long", "1e30", "", 0},
      {"ABCDEFGHIJ", "b", "Integer - Long", "", "", 0},
      {"A  ", "a", "Text", "255", "", 0},
  };
  w->Add_Record(0);
  w->Add_Record(0);
  w->LST_ED_Key(27);
  for (const auto& c : cases) {
    take_messages();
    g()->setTextMatrix(3, kDefName, c.name3);
    g()->setTextMatrix(4, kDefName, c.name4);
    g()->setTextMatrix(4, kDefType, c.type4);
    g()->setTextMatrix(4, kDefWidth, c.width4);
    const int16_t n = w->Ck_Att_Flds();
    if (c.row == 0) {
      EXPECT_EQ(n, 4) << c.name3;
      EXPECT_EQ(last_message(), "") << c.name3;
    } else {
      EXPECT_EQ(n, -1);
      EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
      EXPECT_EQ(last_message(),
                "Field No " + std::to_string(c.row) + c.reason + " - Correct Before Continuing...");
    }
  }
}

class DefEditorApplyTest : public DefEditorTest {
 protected:
  void SetUp() override {
    DefEditorTest::SetUp();
    nv::data::reset_att_item_calls();
    nv::data::att_item_calls().item_count = [](int16_t) { return 0; };
    auto& s = nv::data::att_state().kinds[1].settings;
    s.File_Type = 6;
    s.Key_Field = "LINK_ID";
    auto& k = nv::data::att_state().kinds[1];
    k.Field_Defs = {{}, {"LINK_ID", 10, 40, "Link", 0, "", 0}, {"SIZE", 10, 8, "Size", 1, "", 1}};
    s.Field_Count = 2;
    nv::data::Open_Att_DB(1, 0, 1, model);
    ASSERT_EQ(s.Attached, 1);
    nv::data::Add_Att_Record(1, "P1");
    nv::data::Update_Att_Value(1, "P1", "SIZE", 0, "12");
    nv::shell::startup_globals().Startup_Done = 1;
  }
  void TearDown() override {
    nv::data::reset_att_item_calls();
    DefEditorTest::TearDown();
  }
  // Existing rows keep their types: a retype comes from a definition file,
  // which also marks the change as one that rebuilds the table.
  void retype_size() {
    tree.write("defs/int.ddf", crlf_lines({"9.0", " 2 ", "LINK_ID", "10", "40", "Link", "0", "0", "", "SIZE",
                                           "4", "0", "Size", "1", "1", ""}));
    choose(defs + "int.ddf");
    w->image("IMG(7)")->click();
    EXPECT_TRUE(w->Structure);
    EXPECT_EQ(g()->RowData(2), 4);
  }
};

TEST_F(DefEditorApplyTest, ApplyRebuildsTheTableKeepingNumericTexts) {
  open(0, 1);
  retype_size();
  click(2, kDefText);
  w->LST_ED()->setEditText("Diameter");
  w->LST_ED_Key(13);
  nv::shell::Drop_Model_Changes();
  nv::platform::script_answers({NV_ID_YES, NV_ID_OK});
  w->CMD_Click(1);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(def_editor_globals().Def_Applied, 1);
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);
  auto& k = nv::data::att_state().kinds[1];
  EXPECT_EQ(k.Field_Defs[2].Field_Type, 4);
  EXPECT_EQ(k.Field_Defs[2].Display_Text, "Diameter");
  ASSERT_TRUE(nv::data::Find_Att_Record(1, "P1", 0));
  EXPECT_EQ(nv::data::Get_Att_Value(1, "SIZE", 0), "12");
  EXPECT_EQ(last_message(), "Database Changes Applied And Database Recreated...");
}

TEST_F(DefEditorApplyTest, NoToTheQuestionAFailedRebuildAndCancelKeepEverything) {
  auto& k = nv::data::att_state().kinds[1];
  const auto before = k.Field_Defs;
  open(0, 1);
  retype_size();
  nv::platform::script_answers({NV_ID_NO});
  w->CMD_Click(1);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(k.Field_Defs, before);
  // The rebuild fails: the kind keeps the definitions of the table it has.
  const std::string blocker = nv::shell::Work_Folder() + "temp9999.pdb";
  fs::create_directories(blocker);
  nv::platform::script_answers({NV_ID_YES});
  w->CMD_Click(1);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(k.Field_Defs, before);
  EXPECT_EQ(k.settings.Field_Count, 2);
  EXPECT_EQ(k.settings.Attached, 1);
  w->CMD_Click(0);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(k.Field_Defs, before);
  ASSERT_TRUE(nv::data::Find_Att_Record(1, "P1", 0));
  EXPECT_EQ(nv::data::Get_Att_Value(1, "SIZE", 0), "12");
  fs::remove_all(blocker);
}

// The grid is checked before any question: a width that is no number is
// said first, and the rebuild is not asked about nor the file chosen (the
// rebuild question came first, its Yes only then met the fault).
TEST_F(DefEditorApplyTest, TheGridIsCheckedBeforeAnyQuestion) {
  auto& k = nv::data::att_state().kinds[1];
  const auto before = k.Field_Defs;
  open(0, 1);
  retype_size();
  g()->setTextMatrix(2, kDefType, "Text");
  for (const char* typed : {"abc", "1,5", ""}) {
    g()->setTextMatrix(2, kDefWidth, typed);
    take_messages();
    w->CMD_Click(1);
    EXPECT_EQ(take_messages(),
              std::vector<std::string>{"Field No 2: Invalid Field Width - Correct Before Continuing..."})
        << typed;
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(k.Field_Defs, before);
  }
  bool chooser = false;
  nv::shell::modal_driver() = [&](QDialog& d) {
    chooser = true;
    dynamic_cast<nv::shell::ChooserDialog&>(d).Press_Cancel();
  };
  w->File_IO(0, "");
  EXPECT_FALSE(chooser);
  EXPECT_EQ(take_messages(),
            std::vector<std::string>{"Field No 2: Invalid Field Width - Correct Before Continuing..."});
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
}

TEST_F(DefEditorTest, Screenshot) {
  open(1, -1);
  w->Add_Record(0);
  w->LST_ED_Key(27);
  const auto dir = nv::shell::test::test_output("DefEditor");
  EXPECT_TRUE(w->grab().save(QString::fromStdString((dir / "definition_editor.png").string())));
}

}  // namespace
}  // namespace nv::tables::test
