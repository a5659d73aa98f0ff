// The data list editor: its menu route and choosers, new and read lists,
// the overlay editors and the cells they refuse, add, insert, delete and
// move, the written file, the "Save Changes..." answers and a screenshot.
#include <QApplication>
#include <filesystem>

#include "base/chooser_lists.h"
#include "base/menu_seams.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"
#include "shell/tests/window_test_support.h"
#include "tables/attribute_windows/ViewAttList.h"
#include "tables/fnct_report.h"
#include "tables/table_bindings.h"
#include "tables/tests/tables_test_support.h"

namespace nv::tables::test {
namespace {
using nv::shell::test::crlf_lines;

class AttListEditorTest : public TablesTest {
 protected:
  std::unique_ptr<ViewAttList> w;
  std::string lists;
  void SetUp() override {
    TablesTest::SetUp();
    lists = nv::shell::settings_globals().Datalists_Folder;
    nv::shell::modal_driver() = nullptr;
  }
  void TearDown() override {
    nv::shell::modal_driver() = nullptr;
    w.reset();
    TablesTest::TearDown();
  }
  ViewAttList& load(const std::string& rel, const std::string& text) {
    tree.write("lists/" + rel, text);
    w = std::make_unique<ViewAttList>();
    w->Form_Load();
    choose(lists + rel);
    w->File_IO(1, "");
    w->show();
    QApplication::processEvents();
    return *w;
  }
  void choose(const std::string& path) {
    nv::shell::modal_driver() = [path](QDialog& d) {
      auto& c = dynamic_cast<nv::shell::ChooserDialog&>(d);
      nv::shell::set_combo_text(c.DAT_FILENAME, path);
      c.Press_Continue();
    };
  }
  FlexGrid* g() { return w->GRD(-1); }
  std::string cell(int32_t r, int16_t c) { return g()->TextMatrix(r, c); }
  std::vector<std::string> column(int16_t c) {
    std::vector<std::string> v;
    for (int32_t r = 1; r < g()->Rows(); ++r) v.push_back(cell(r, c));
    return v;
  }
  void click(int32_t r, int16_t c) {
    g()->setRow(r);
    g()->setCol(c);
    g()->set_mouse_cell(r, c);
    w->GRD_Click();
  }
  void key(int16_t k) { Grid_Edit_Key(*w, k, -1, w->st.Edit_Row, w->st.Edit_Col); }
  void type(const std::string& t) {
    if (!w->GRD_COMBO()->isHidden())
      w->GRD_COMBO()->setEditText(QString::fromStdString(t));
    else
      w->GRD_DAT()->setText(QString::fromStdString(t));
    key(13);
  }
  std::string editor() {
    if (!w->GRD_LST()->isHidden()) return "lst";
    if (!w->GRD_COMBO()->isHidden()) return "combo";
    if (!w->GRD_DAT()->isHidden()) return "dat";
    return "";
  }
};

const std::string kExample =
    crlf_lines({"9.1", "1", "1", "1", "2", "2", "2", "3", "3", "3", "4", "4", "4", "Unknown", "0", "0"});

TEST_F(AttListEditorTest, MenuRouteChooserNewListAndCancel) {
  bind_table_seams();
  auto& m = nv::shell::menu_seams();
  // Cancel: Dialog_Result -1, nothing to show.
  std::string preset;
  nv::shell::modal_driver() = [&](QDialog& d) {
    auto& c = dynamic_cast<nv::shell::ChooserDialog&>(d);
    preset = nv::shell::chooser_globals().Chooser_Path;
    c.Press_Cancel();
  };
  m.File_IO("ViewAttList", 3, "");
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  // A new name after "Create It?" Yes: one row, no file yet.
  nv::platform::script_answers({NV_ID_YES});
  choose(lists + "fresh.txt");
  ViewAttList_File_IO(3, "");
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  EXPECT_FALSE(std::filesystem::exists(lists + "fresh.lst"));
  EXPECT_FALSE(std::filesystem::exists(lists + "fresh.txt"));
  // The menu shows it: Close (no change) records the file for next time.
  nv::shell::modal_driver() = [](QDialog& d) {
    auto& v = dynamic_cast<ViewAttList&>(d);
    EXPECT_EQ(v.GRD(-1)->Rows(), 2);
    EXPECT_EQ(v.GRD(-1)->TextMatrix(1, kListNumber), "1");
    EXPECT_EQ(v.GRD(-1)->TextMatrix(1, kListText), "Enter An Item Description...");
    EXPECT_EQ(v.GRD(-1)->TextMatrix(1, kListIndex), "1");
    EXPECT_EQ(v.GRD(-1)->TextMatrix(1, kListValue), "");
    EXPECT_EQ(v.windowTitle().toStdString(), "Data List Definition - " + v.Current_File + "...");
    v.CMD_CLOSE_Click();
  };
  m.Show_Form("ViewAttList", true);
  EXPECT_EQ(nv::shell::menu_state().Data_List_File, lists + "fresh.lst");
}

TEST_F(AttListEditorTest, ReadsBothLayoutsWithRemarksAndSpecialRows) {
  load("ex.lst", kExample);
  EXPECT_EQ(column(kListNumber), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(column(kListText), (std::vector<std::string>{"1", "2", "3", "4", "Unknown"}));
  EXPECT_EQ(column(kListIndex), (std::vector<std::string>{"1", "2", "3", "4", "0"}));
  EXPECT_EQ(column(kListValue), (std::vector<std::string>{"1", "2", "3", "4", "0"}));
  EXPECT_FALSE(w->Changed);
  // Remarks keep their place; a special key ends the list (two-line form too).
  load("sp.lst", crlf_lines({"9.1", "//first", "A", "7", "x", "nv_units_list", "TEMPERATURE"}));
  EXPECT_EQ(column(kListText), (std::vector<std::string>{"first", "A", "nv_units_list"}));
  EXPECT_EQ(column(kListIndex), (std::vector<std::string>{"Remark", "7", ""}));
  EXPECT_EQ(column(kListValue), (std::vector<std::string>{"", "0", "TEMPERATURE"}));
  load("sp3.lst", crlf_lines({"9.1", "NV_PROPERTY_TABLE", "", "VALVE", "B", "1", "1"}));
  EXPECT_EQ(column(kListValue), (std::vector<std::string>{"VALVE"}));
  // Layout 9.0: no version line, no value line, blank lines skipped.
  load("old.lst", crlf_lines({"9.0", "3", "", "Low", "1", "NV_PROPERTY_TABLE", "PIPE"}));
  EXPECT_EQ(column(kListText), (std::vector<std::string>{"9.0", "Low", "NV_PROPERTY_TABLE"}));
  EXPECT_EQ(column(kListIndex), (std::vector<std::string>{"3", "1", ""}));
  EXPECT_EQ(column(kListValue), (std::vector<std::string>{"", "", "PIPE"}));
}

TEST_F(AttListEditorTest, AddInsertDeleteMoveAndTheFileWritten) {
  load("ex.lst", kExample);
  g()->setRow(2);
  g()->setCol(kListText);
  w->Add_Record(0);  // largest index 4: the new one is 5
  EXPECT_EQ(g()->Rows(), 7);
  EXPECT_EQ(cell(6, kListIndex), "5");
  EXPECT_EQ(cell(6, kListText), "Enter An Item Description...");
  EXPECT_EQ(editor(), "dat");
  EXPECT_TRUE(w->Changed);
  key(27);
  g()->setRow(3);
  w->Add_Record(1);  // insert before row 3
  EXPECT_EQ(cell(3, kListIndex), "6");
  EXPECT_EQ(cell(4, kListText), "3");
  EXPECT_EQ(column(kListNumber), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
  key(27);
  g()->setRow(3);
  w->Del_Record();
  EXPECT_EQ(cell(3, kListText), "3");
  // Move row 2 to row 5: it ends fifth; Cancel at the question moves nothing.
  nv::platform::script_answers({NV_ID_CANCEL});
  g()->setRow(2);
  w->Move_Record();
  EXPECT_EQ(cell(2, kListText), "2");
  static ViewAttList* self;
  self = w.get();
  NvPlatformHooks h{};
  h.process_events = [] {
    EXPECT_FALSE(self->image("IMG_DEL")->isEnabled());
    self->GRD(-1)->setRow(5);
  };
  nv::platform::set_hooks(&h);
  nv::platform::script_answers({NV_ID_OK});
  g()->setRow(2);
  w->Move_Record();
  nv::platform::reset_hooks();
  EXPECT_EQ(column(kListText),
            (std::vector<std::string>{"1", "3", "4", "Unknown", "2", "Enter An Item Description..."}));
  // A remark row is one line; the others three; "Item #" is not written.
  click(1, kListIndex);
  EXPECT_EQ(editor(), "combo");
  type("remark");
  w->File_IO(0, lists + "out.lst");
  EXPECT_EQ(tree.read("lists/out.lst"),
            crlf_lines({"9.1", "//1", "3", "3", "3", "4", "4", "4", "Unknown", "0", "0", "2", "2", "2",
                        "Enter An Item Description...", "5", ""}));
  EXPECT_FALSE(w->Changed);
  // Deleting down to one row: the last row stays.
  while (g()->Rows() > 2) {
    g()->setRow(1);
    w->Del_Record();
  }
  g()->setRow(1);
  w->Del_Record();
  EXPECT_EQ(g()->Rows(), 2);
  // A list of remarks only: the next index is 1.
  load("rem.lst", crlf_lines({"9.1", "//a", "//b"}));
  g()->setRow(1);
  w->Add_Record(0);
  EXPECT_EQ(cell(3, kListIndex), "1");
}

TEST_F(AttListEditorTest, EditorsByColumnAndRowAndTheCellsRefused) {
  load("sp.lst", crlf_lines({"9.1", "A", "1", "1", "B", "2", "2"}));
  g()->setTextMatrix(2, kListText, "NV_UNITS_LIST");
  click(2, kListIndex);
  EXPECT_EQ(editor(), "");  // a units list has no index
  click(2, kListValue);
  EXPECT_EQ(editor(), "lst");
  EXPECT_GT(w->GRD_LST()->findText("TEMPERATURE"), -1);
  key(27);
  g()->setTextMatrix(2, kListText, "NV_PROPERTY_TABLE");
  click(2, kListIndex);
  EXPECT_EQ(editor(), "combo");
  EXPECT_EQ(w->GRD_COMBO()->itemText(0).toStdString(), "Remark");
  EXPECT_EQ(w->GRD_COMBO()->count(), 101);
  key(27);
  click(2, kListText);
  EXPECT_EQ(editor(), "lst");
  EXPECT_GT(w->GRD_LST()->findText("VALVE"), -1);
  key(27);
  click(1, kListNumber);
  EXPECT_EQ(editor(), "");
  // Enter stores, Escape keeps the cell and the flag.
  click(1, kListText);
  w->GRD_DAT()->setText("Cast Iron");
  key(27);
  EXPECT_EQ(cell(1, kListText), "A");
  EXPECT_FALSE(w->Changed);
  // A cell taken with the text it showed is no change.
  click(1, kListText);
  type("A");
  EXPECT_FALSE(w->Changed);
  click(1, kListText);
  type("Cast Iron");
  EXPECT_EQ(cell(1, kListText), "Cast Iron");
  EXPECT_TRUE(w->Changed);
  // Words in number cells would read back as 0: refused with a message.
  struct Case {
    int16_t col;
    std::string typed, stored;
    bool refused;
  } cases[] = {{kListIndex, "seven", "1", true}, {kListIndex, "2.5", "1", true},
               {kListIndex, "40000", "1", true}, {kListIndex, "12", "12", false},
               {kListValue, "abc", "1", true},   {kListValue, "2.5", "2.5", false},
               {kListValue, "", "", false},      {kListText, "//x", "Cast Iron", true}};
  for (const auto& c : cases) {
    take_messages();
    g()->setTextMatrix(1, kListIndex, "1");
    g()->setTextMatrix(1, kListValue, "1");
    g()->setTextMatrix(1, kListText, "Cast Iron");
    click(1, c.col);
    type(c.typed);
    key(27);
    EXPECT_EQ(cell(1, c.col), c.stored) << c.typed;
    EXPECT_EQ(!take_messages().empty(), c.refused) << c.typed;
  }
  // Under a comma mark a value reads as the user types it and is stored with ".".
  auto& sep = nv::shell::text_conversion_state().Locale_Separators;
  sep.decimal = ',';
  sep.thousands = '.';
  sep.mapped = true;
  click(1, kListValue);
  type("1,5");
  EXPECT_EQ(cell(1, kListValue), "1.5");
  nv::shell::reset_text_conversion_state();
}

TEST_F(AttListEditorTest, SaveAsAndTheSaveChangesAnswers) {
  load("ex.lst", kExample);
  // Save as a new name: the extension becomes .lst.
  choose(lists + "copy.txt");
  w->IMG_SAVE_Click();
  EXPECT_TRUE(std::filesystem::exists(lists + "copy.lst"));
  EXPECT_EQ(w->Current_File, lists + "copy.lst");
  // An existing file: "Overwrite It?" Yes writes that file by its own name.
  tree.write("lists/keep.dat", "x");
  nv::platform::script_answers({NV_ID_YES});
  choose(lists + "keep.dat");
  w->IMG_SAVE_Click();
  EXPECT_EQ(tree.read("lists/keep.dat"), kExample);
  // Changed, then Close: Cancel keeps it open, No closes without writing.
  w->show();
  click(1, kListText);
  type("One");
  nv::platform::script_answers({NV_ID_CANCEL});
  w->CMD_CLOSE_Click();
  EXPECT_TRUE(w->isVisible());
  nv::platform::script_answers({NV_ID_NO});
  w->CMD_CLOSE_Click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(tree.read("lists/keep.dat"), kExample);
  // Yes writes before closing.
  load("ex.lst", kExample);
  click(1, kListText);
  type("One");
  nv::platform::script_answers({NV_ID_YES});
  w->CMD_CLOSE_Click();
  EXPECT_EQ(tree.read("lists/ex.lst").substr(0, 10), "9.1\r\nOne\r\n");
}

TEST_F(AttListEditorTest, ShrinksNoSmallerThanTwoRowsAndScreenshot) {
  load("ex.lst", kExample);
  w->resize(w->width(), 40);
  QApplication::processEvents();
  EXPECT_GE(nv::platform::control_height(w->GRD(-1)), 2 * w->GRD(-1)->RowHeight(0));
  w->resize(760, 420);
  QApplication::processEvents();
  const auto dir = nv::shell::test::test_output("AttListEditor");
  EXPECT_TRUE(w->grab().save(QString::fromStdString((dir / "data_list_editor.png").string())));
}

}  // namespace
}  // namespace nv::tables::test
