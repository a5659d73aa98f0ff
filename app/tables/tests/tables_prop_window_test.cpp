// The property-table window: loading, locking, closing and saving, the
// command list, cell editing, row operations, printing, product data
// sheets, and the model's choice of tables.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/file_locks.h"
#include "base/file_menu_seams.h"
#include "base/model_io.h"
#include "base/shell_globals.h"
#include "lists/pick_list_frame.h"
#include "output/printing/print_state.h"
#include "platform/desktop_hooks.h"
#include "tables/SetProp.h"
#include "tables/ViewProp.h"
#include "tables/tests/tables_test_support.h"

namespace nv::tables::test {
namespace {

using nv::platform::desktop_record;
using nv::platform::script_answers;

// Binary mode keeps CR LF pairs and NUL bytes as they are on disk, which the comparisons of whole
// files and of single byte positions need. A file that cannot be opened gives an empty string, not
// an error.
std::string read_all(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The extensions in tab order, so kExt[k] belongs to grid k. The header numbers run in another
// order: 65 is the pipe table, 66 the regulator and 68 the well.
const char* const kExt[] = {".ppf", ".rpf", ".cpf", ".vpf", ".wpf", ".fpf"};

// Fixture for one property window over a set of sample tables. SetUp prepares the files and the
// header but creates no window, so a test can first alter a file, a seam or Design_Method and then
// call open(). The helpers drive the window's handlers directly and read the results back from the
// grids, the recorded messages and the files.
class PropWindow : public TablesTest {
 protected:
  std::unique_ptr<ViewProp> view;
  // These two are the file chooser's scripted reply. The callback reads them when it is called, so
  // a test may set them after open(); a chooser_result of -1 stands for a cancelled chooser.
  std::string chosen;
  int16_t chooser_result = 0;

  void SetUp() override {
    TablesTest::SetUp();
    nv::platform::reset_desktop_hooks();
    nv::shell::settings_globals().Preferences[2] = 1;
    // The header holds bare names. Folder and extension are added on loading, so "Sample" under 65
    // becomes props + "Sample.ppf".
    write_header(
        {{63, "Sample"}, {64, "Sample"}, {65, "Sample"}, {66, "Sample"}, {67, "Sample"}, {68, "Sample"}});
    // The window works on copies of the samples, so the saves and .bak files the tests cause never
    // touch the source folder.
    for (const char* e : kExt)
      tree.write(std::string("props/Sample") + e,
                 read_all(std::string(NV_SOURCE_DIR) + "/samples/Sample" + e));
  }
  // The window goes first, while the hooks and global state it was opened with are still in place.
  // Design_Method is global and several tests set it, so it is put back to 0 here, or the next
  // test would see other commands and editors.
  void TearDown() override {
    view.reset();
    nv::model::reset_file_lock_state();
    nv::shell::model_values().Design_Method = 0;
    nv::platform::reset_desktop_hooks();
    TablesTest::TearDown();
  }
  // A second call builds the new window before the assignment destroys the old one; tests that
  // reopen therefore call view.reset() first.
  void open() {
    view = std::make_unique<ViewProp>();
    // The chooser is replaced before Form_Load, so that no real file dialog can come up and block
    // the run.
    view->choose_file = [this](std::string& path, const std::string&, const std::string&, int16_t,
                               int16_t& result) {
      path = chosen;
      result = chooser_result;
    };
    view->Form_Load();
    view->show();
    // Messages from loading are dropped here, so a later take_messages() returns only what the
    // test itself caused. A test about a damaged table relies on this too.
    take_messages();
  }
  FlexGrid* g(int16_t k) { return view->grid(k); }
  void tab(int16_t k) { view->TB()->setCurrentIndex(k); }
  // Imitates a mouse click: the current cell and the cell under the mouse are both set before the
  // handler runs. Row 0 is the heading row, and row 0 with column 0 is the top-left cell that
  // restores the record order.
  void click(int16_t k, int32_t r, int32_t c) {
    g(k)->setRow(r);
    g(k)->setCol(c);
    g(k)->set_mouse_cell(r, c);
    view->GRD_Click(k);
  }
  std::vector<std::string> commands() {
    std::vector<std::string> out;
    for (int i = 0; i < view->LST_CMD()->count(); ++i)
      out.push_back(view->LST_CMD()->itemText(i).toStdString());
    return out;
  }
  std::vector<std::string> column(int16_t k, int32_t c) {
    std::vector<std::string> out;
    // Starts at 1 because row 0 holds the headings.
    for (int32_t r = 1; r < g(k)->Rows(); ++r) out.push_back(g(k)->TextMatrix(r, c));
    return out;
  }
  // Joins column 2 of the data rows in grid order, for example "P1,P2,P3", so one string
  // comparison checks order and row count together. In the pipe grid column 2 is the code column
  // that pipe_rows fills.
  std::string codes(int16_t k) {
    std::string s;
    for (int32_t r = 1; r < g(k)->Rows(); ++r) s += (r > 1 ? "," : "") + g(k)->TextMatrix(r, 2);
    return s;
  }
  // n pipe rows, codes P1..Pn, outside diameter and wall given.
  void pipe_rows(int n) {
    FlexGrid* p = g(kPropPipe);
    // One more than n, for the heading row.
    p->setRows(n + 1);
    for (int r = 1; r <= n; ++r) {
      // The sample's own texts are cleared first, so a test sees only the values set here. The
      // inside diameter stays empty: 2.067 (2.375 less twice 0.154) appears only once the window's
      // diameter step has run.
      for (int32_t c = 1; c < p->Cols(); ++c) p->setTextMatrix(r, c, "");
      p->setTextMatrix(r, 0, std::to_string(r));
      p->setTextMatrix(r, view->pipe.code, "P" + std::to_string(r));
      p->setTextMatrix(r, view->pipe.od, "2.375");
      p->setTextMatrix(r, view->pipe.wall, "0.154");
      // Gives the inside diameter the locked shade, which the row tests look for to see that a new
      // row takes over shading as well as text.
      p->set_cell_back_color(r, view->pipe.id, kCellLocked);
    }
  }
  // A Qt widget counts as visible only while its window is shown, so this is meaningful only after
  // open().
  bool visible(const char* img) { return view->image(img)->isVisible(); }
};

// ---- loading ----

TEST_F(PropWindow, LoadsTheModelsSixTablesOnTheirTabs) {
  open();
  // An ASSERT, because the loop below indexes six tabs and grids.
  ASSERT_EQ(view->TB()->count(), 6);
  const char* captions[] = {"&Pipe", "&Regulator", "Co&mpressor", "&Valve", "&Well", "&Fitting"};
  for (int16_t k = 0; k < 6; ++k) {
    EXPECT_EQ(view->TB()->tabText(k).toStdString(), captions[k]);
    EXPECT_FALSE(g(k)->TextMatrix(1, 2).empty()) << k;
    EXPECT_EQ(view->Table_File_Names[k], props + "Sample" + kExt[k]);
  }
  EXPECT_EQ(view->windowTitle().toStdString(), "Property Table Report - " + props + "Sample.ppf");
  EXPECT_TRUE(visible("IMG_UNLOCKED"));
  EXPECT_FALSE(visible("IMG_LOCKED"));
  EXPECT_TRUE(visible("IMG_SET_CURRENT"));
  EXPECT_EQ(view->Tables_Changed, 0);
  EXPECT_EQ(view->Window_Loaded, 1);
  // The title names the file of the current tab, so changing the tab alone must change it from
  // .ppf to .cpf.
  tab(kPropComp);
  EXPECT_EQ(view->windowTitle().toStdString(), "Property Table Report - " + props + "Sample.cpf");
}

TEST_F(PropWindow, WithoutAModelTheNamesComeFromTheDefaultHeader) {
  // An empty Current_Model is what sends the window to the default header instead of a model's
  // header.
  nv::shell::settings_globals().Current_Model.clear();
  std::string s = "NV10.0\r\n";
  for (int i = 0; i < 201; ++i) s += (i >= 63 && i <= 68 ? "Sample" : "") + std::string("\r\n");
  tree.write("settings/dft_header.ini", s);
  open();
  EXPECT_EQ(view->Table_File_Names[kPropWell], props + "Sample.wpf");
  EXPECT_FALSE(g(kPropWell)->TextMatrix(1, 2).empty());
  // Without a model there is no header to set a table current in, so the image is hidden.
  EXPECT_FALSE(visible("IMG_SET_CURRENT"));
}

TEST_F(PropWindow, CommandListPerTab) {
  const std::vector<std::string> every = {"Select A Command...", "Set All Display To 'Yes'",
                                          "Set All Display To 'No'"};
  open();
  // The pipe tab is the one shown after loading, and it has sizing commands of its own. The
  // positions matter: the other tests pick commands by index, such as 5 for the sizing group and 6
  // for the group list.
  EXPECT_EQ(commands(), (std::vector<std::string>{
                            "Select A Command...", "Set All Display To 'Yes'", "Set All Display To 'No'",
                            "Set All Use When Sizing To 'Yes'", "Set All Use When Sizing To 'No'",
                            "Set All Sizing Group To 'None'", "Set Sizing Group List"}));
  for (int16_t k : {kPropReg, kPropComp, kPropValve, kPropWell}) {
    tab(k);
    EXPECT_EQ(commands(), every) << k;
    EXPECT_TRUE(view->LST_CMD()->isVisible());
  }
  tab(kPropFit);
  // Without a design method the fitting tab has no commands at all, so the list is hidden and not
  // just empty.
  EXPECT_FALSE(view->LST_CMD()->isVisible());
  EXPECT_TRUE(commands().empty());
  nv::shell::model_values().Design_Method = 101;
  // The list is rebuilt when the tab changes, so the new Design_Method shows only after leaving
  // the fitting tab and coming back. Selecting the tab that is already current would raise no
  // change signal in Qt.
  tab(kPropPipe);
  tab(kPropFit);
  auto fit = every;
  fit.push_back("Set All Sizing Group To 'None'");
  EXPECT_EQ(commands(), fit);
  EXPECT_EQ(view->LST_CMD()->currentIndex(), 0);
}

TEST_F(PropWindow, CommandsWriteTheirColumn) {
  open();
  view->LST_CMD()->setCurrentIndex(2);  // Display 'No'
  // The handler acts on the selected entry, writes the whole column, and then sets the list back
  // to its prompt at index 0, so the same command can be chosen again.
  view->LST_CMD_Click();
  for (const auto& t : column(kPropPipe, view->pipe.display)) EXPECT_EQ(t, "No");
  EXPECT_EQ(view->LST_CMD()->currentIndex(), 0);
  EXPECT_EQ(view->Tables_Changed, 1);
  view->LST_CMD()->setCurrentIndex(5);
  view->LST_CMD_Click();
  for (const auto& t : column(kPropPipe, view->pipe.group)) EXPECT_EQ(t, "None");
}

TEST_F(PropWindow, SetSizingGroupListRereadsThePipeTableOnlyWhenChosen) {
  int shown = 0;
  nv::shell::file_menu_seams().Show_SetProp = [&] {
    ++shown;
    nv::shell::settings_globals().Dialog_Result = -1;
  };
  open();
  // "EDITED" exists only in the grid, not in the file. If it is gone afterwards, the table was
  // read again from disk.
  g(kPropPipe)->setTextMatrix(1, view->pipe.code, "EDITED");
  const int list_index = 6;
  struct Case {
    std::vector<int32_t> answers;
    int16_t dialog_result;
    bool reread;
  };
  // The three ways through: No at the question never opens the dialog; Yes with the dialog
  // cancelled (-1) opens it but keeps the grid; only Yes with the result 0 rereads the table. The
  // dialog is thus shown twice in all.
  for (const Case& c :
       {Case{{NV_ID_NO}, 0, false}, Case{{NV_ID_YES}, -1, false}, Case{{NV_ID_YES}, 0, true}}) {
    nv::shell::file_menu_seams().Show_SetProp = [&] {
      ++shown;
      nv::shell::settings_globals().Dialog_Result = c.dialog_result;
    };
    script_answers(c.answers);
    view->LST_CMD()->setCurrentIndex(list_index);
    view->LST_CMD_Click();
    EXPECT_EQ(g(kPropPipe)->TextMatrix(1, view->pipe.code) != "EDITED", c.reread);
    // The list goes back to its prompt only after a reread; in the two abandoned cases it stays on
    // the command.
    EXPECT_EQ(view->LST_CMD()->currentIndex(), c.reread ? 0 : list_index);
    // Puts the marker back, since a reread has replaced it.
    g(kPropPipe)->setTextMatrix(1, view->pipe.code, "EDITED");
  }
  EXPECT_EQ(shown, 2);
}

TEST_F(PropWindow, ColumnLayoutFilesReadAndWritten) {
  // The digit in the file name is the tab's number: cl0 is the pipe table, cl3 the valve, cl4 the
  // well and cl5 the fitting. Each line is the width of one column, from column 0.
  tree.write("settings/ViewProp_cl4.ini", "300\r\n0\r\n2000\r\n");
  open();
  EXPECT_EQ(g(kPropWell)->ColWidth(0), 300);
  // A stored 0 is a hidden column and loads as width 1. On unload it is written as 0 again, which
  // the last check of this test confirms for the well's file.
  EXPECT_EQ(g(kPropWell)->ColWidth(1), 1);
  EXPECT_EQ(g(kPropWell)->ColWidth(2), 2000);
  g(kPropPipe)->setColWidth(3, 0);
  // Unloading is what writes the layout files, so they can be read only after it.
  view->Form_Unload();
  const std::string pipe = read_all(settings + "ViewProp_cl0.ini");
  std::vector<std::string> lines;
  std::stringstream in(pipe);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  ASSERT_EQ(static_cast<int32_t>(lines.size()), g(kPropPipe)->Cols());
  // getline splits at the line feed, so the carriage return of the CR LF stays at the end of each
  // piece.
  EXPECT_EQ(lines[3], "0\r");
  // Eleven characters: "300" and "0" with their line ends take eight, leaving the first three
  // digits of 2000.
  EXPECT_EQ(read_all(settings + "ViewProp_cl4.ini").substr(0, 11), "300\r\n0\r\n200");
}

TEST_F(PropWindow, ABadLayoutFileLeavesTheBuiltWidths) {
  open();
  const int32_t built = g(kPropValve)->ColWidth(2);
  // Unloading writes all layout files, so it has to happen before the damaged ones are put in
  // place, or it would overwrite them.
  view->Form_Unload();
  view.reset();
  // The length 12 is given because the text contains a NUL, at which a plain C string would end.
  // The good first line counts (500 for column 0), and the unreadable third line leaves column 2
  // at its built width.
  tree.write("settings/ViewProp_cl3.ini", std::string("500\r\nabc\r\n\0\xff", 12));
  tree.write("settings/ViewProp_cl5.ini", "");
  open();
  EXPECT_EQ(g(kPropValve)->ColWidth(0), 500);
  EXPECT_EQ(g(kPropValve)->ColWidth(2), built);
  EXPECT_GT(g(kPropFit)->ColWidth(2), 1);
}

// ---- locking ----

TEST_F(PropWindow, ALockedTableRefusesChangesButSavesCopiesAndPrints) {
  std::string ppf = read_all(props + "Sample.ppf");
  // Byte 10 of the file is the lock digit: '1' loads the table locked. The file is changed before
  // open(), as the lock is read on loading.
  ppf[10] = '1';
  tree.write("props/Sample.ppf", ppf);
  int prints = 0;
  table_seams().SetPrintGridReport = [&](int16_t) { ++prints; };
  open();
  EXPECT_TRUE(visible("IMG_LOCKED"));
  EXPECT_FALSE(visible("IMG_UNLOCKED"));
  const std::string before = codes(kPropPipe);
  const int32_t rows = g(kPropPipe)->Rows();
  g(kPropPipe)->setRow(2);
  // Beeps are counted one by one, so a change that is let through silently and a refusal that
  // beeps twice both fail at the action that caused them.
  int expected = 0;
  for (const char* img :
       {"IMG_ADD", "IMG_INSERT", "IMG_DEL", "IMG_MOVE", "IMG_AZ", "IMG_ZA", "IMG_MERGE", "IMG_PASTE"}) {
    view->IMG_Click(img);
    EXPECT_EQ(desktop_record().beeps, ++expected) << img;
  }
  // Starts at 1, because entry 0 is only the prompt.
  for (int i = 1; i < view->LST_CMD()->count(); ++i) {
    view->LST_CMD()->setCurrentIndex(i);
    view->LST_CMD_Click();
    EXPECT_EQ(desktop_record().beeps, ++expected);
  }
  // In an unlocked table this click would open the text editor on the code; here it beeps instead.
  click(kPropPipe, 1, view->pipe.code);
  EXPECT_EQ(desktop_record().beeps, ++expected);
  EXPECT_EQ(codes(kPropPipe), before);
  EXPECT_EQ(g(kPropPipe)->Rows(), rows);
  EXPECT_EQ(view->Tables_Changed, 0);
  // Copy, print and the top-left sort still work.
  view->IMG_Click("IMG_COPY");
  EXPECT_FALSE(desktop_record().clipboard.empty());
  view->IMG_Click("IMG_PRINT");
  EXPECT_EQ(prints, 1);
  EXPECT_EQ(nv::output::print_state().Print_Source, 24);
  // Sorting only rearranges the view, so it is allowed on a locked table. The click on the
  // top-left cell then brings the rows back into record order without a beep.
  view->Sort_Rows(kPropPipe, 0, view->pipe.code);
  click(kPropPipe, 0, 0);
  EXPECT_EQ(codes(kPropPipe), before);
  EXPECT_EQ(desktop_record().beeps, expected);
  // Save keeps the lock digit.
  chosen = props + "Sample.ppf";
  // The chooser returns the file's own name, so the locked table is written over itself.
  view->IMG_Click("IMG_SAVE");
  EXPECT_EQ(read_all(props + "Sample.ppf")[10], '1');
}

TEST_F(PropWindow, UnlockingAsksAndLockingMarksChanged) {
  open();
  // The image shows the present state, not the action: clicking IMG_UNLOCKED locks the table.
  // Locking asks nothing but counts as a change, because the lock is part of what is saved.
  view->IMG_Click("IMG_UNLOCKED");
  EXPECT_EQ(view->Table_Locked[kPropPipe], 1);
  EXPECT_TRUE(visible("IMG_LOCKED"));
  EXPECT_EQ(view->Tables_Changed, 1);
  EXPECT_TRUE(take_messages().empty());
  script_answers({NV_ID_NO});
  view->IMG_Click("IMG_LOCKED");
  EXPECT_EQ(take_messages(), std::vector<std::string>{"Really Unlock The Table For Editing..."});
  EXPECT_EQ(view->Table_Locked[kPropPipe], 1);
  script_answers({NV_ID_YES});
  view->IMG_Click("IMG_LOCKED");
  EXPECT_EQ(view->Table_Locked[kPropPipe], 0);
  EXPECT_TRUE(visible("IMG_UNLOCKED"));
  // Drops the question of the accepted unlock, so that only the read-only message is counted
  // below.
  take_messages();
  // A read-only table cannot be unlocked.
  view->Table_Locked[kPropPipe] = 1;
  view->Table_Read_Only[kPropPipe] = 1;
  // No answer is scripted here: a read-only table gives one message in place of the unlock
  // question, and the lock stays.
  view->IMG_Click("IMG_LOCKED");
  const auto m = take_messages();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_NE(m[0].find("Read Only Access"), std::string::npos);
  EXPECT_EQ(view->Table_Locked[kPropPipe], 1);
}

// ---- closing, saving, opening ----

TEST_F(PropWindow, ClosingWithoutChangesAsksAndSavesNothing) {
  open();
  // A marker in the lookup status. Reloading the property tables overwrites it, so a 9 that is
  // still there means no reload took place.
  Lut_Status().fill(9);
  EXPECT_EQ(view->Query_Close(), 0);
  EXPECT_TRUE(take_messages().empty());
  // Saving leaves a .bak beside each table it writes, so a missing .bak shows that the table was
  // not written.
  for (const char* e : kExt) EXPECT_FALSE(std::filesystem::exists(props + "Sample" + e + ".bak"));
  EXPECT_EQ(Lut_Status()[0], 9);
}

TEST_F(PropWindow, ClosingAnswers) {
  struct Case {
    int32_t answer;
    int16_t result;
    bool saved, reloaded;
  };
  // Yes saves, reloads and closes. No closes without either. Cancel returns 1 to keep the window
  // open and saves nothing, yet it does reload the lookup tables, and the changes stay counted.
  for (const Case& c : {Case{NV_ID_YES, 0, true, true}, Case{NV_ID_NO, 0, false, false},
                        Case{NV_ID_CANCEL, 1, false, true}}) {
    // Backups from the round before would make an unsaved case look saved.
    for (const char* e : kExt) std::filesystem::remove(props + "Sample" + e + ".bak");
    open();
    // One click on a Display cell toggles it, the shortest way to a changed table.
    click(kPropPipe, 1, view->pipe.display);
    Lut_Status().fill(9);
    script_answers({c.answer});
    EXPECT_EQ(view->Query_Close(), c.result);
    EXPECT_EQ(take_messages().front(), "Save Changes To Property Table Report...");
    // Only the pipe table was changed, but Yes writes all six tables, so the check covers each of
    // them.
    for (const char* e : kExt)
      EXPECT_EQ(std::filesystem::exists(props + "Sample" + e + ".bak"), c.saved) << e;
    EXPECT_EQ(Lut_Status()[0] != 9, c.reloaded) << c.answer;
    EXPECT_EQ(view->Tables_Changed, c.answer == NV_ID_CANCEL ? 1 : 0);
    view.reset();
  }
}

TEST_F(PropWindow, TheTitleBarCloseAsksTheSame) {
  open();
  view->IMG_Click("IMG_UNLOCKED");
  script_answers({NV_ID_CANCEL});
  // QWidget::close() returns false when the close event is refused, so the answer Cancel reaches
  // the title bar's close button as well.
  EXPECT_FALSE(view->close());
  EXPECT_TRUE(view->isVisible());
  script_answers({NV_ID_NO});
  EXPECT_TRUE(view->close());
}

TEST_F(PropWindow, YesOnCloseLeavesAnUnreadableTableAlone) {
  // These eight bytes are no readable table. As Yes on closing writes all tables, the regulator
  // must be skipped, or its file would be replaced by a grid that never held its data.
  tree.write("props/Sample.rpf", std::string("garbage!"));
  open();
  click(kPropPipe, 1, view->pipe.display);
  script_answers({NV_ID_YES});
  EXPECT_EQ(view->Query_Close(), 0);
  EXPECT_EQ(read_all(props + "Sample.rpf"), "garbage!");
  EXPECT_TRUE(std::filesystem::exists(props + "Sample.ppf.bak"));
}

TEST_F(PropWindow, SavingOneTabKeepsTheOtherTabsChanges) {
  open();
  click(kPropPipe, 1, view->pipe.display);
  tab(kPropReg);
  click(kPropReg, 1, view->reg.display);
  chosen = props + "Sample.rpf";
  view->IMG_Click("IMG_SAVE");
  // Tables_Changed stays 1 while any kind still has its own Kind_Changed flag. Saving the
  // regulator clears only its flag, and the sum drops to 0 once the pipe table is saved too.
  EXPECT_EQ(view->Tables_Changed, 1);
  EXPECT_EQ(view->Kind_Changed[kPropReg], 0);
  tab(kPropPipe);
  chosen = props + "Sample.ppf";
  view->IMG_Click("IMG_SAVE");
  EXPECT_EQ(view->Tables_Changed, 0);
}

TEST_F(PropWindow, ACancelledSaveLeavesTheTableCountedChanged) {
  open();
  click(kPropPipe, 1, view->pipe.display);
  // A cancelled chooser writes nothing, so the change must still be asked about on closing.
  chooser_result = -1;
  view->IMG_Click("IMG_SAVE");
  EXPECT_EQ(view->Tables_Changed, 1);
}

TEST_F(PropWindow, OpensSaveQuestion) {
  tree.write("props/Other.ppf", read_all(props + "Sample.ppf"));
  struct Case {
    int32_t answer;
    bool opened, saved;
    int16_t changed_after;
  };
  // Yes saves the old file under its own name, then opens the other. No opens without saving, and
  // the table still counts as changed. Cancel keeps the old table and its change.
  for (const Case& c : {Case{NV_ID_YES, true, true, 0}, Case{NV_ID_NO, true, false, 1},
                        Case{NV_ID_CANCEL, false, false, 1}}) {
    std::filesystem::remove(props + "Sample.ppf.bak");
    open();
    click(kPropPipe, 1, view->pipe.display);
    chosen = props + "Other.ppf";
    script_answers({c.answer});
    view->IMG_Click("IMG_OPEN");
    EXPECT_EQ(view->Table_File_Names[kPropPipe] == props + "Other.ppf", c.opened) << c.answer;
    EXPECT_EQ(std::filesystem::exists(props + "Sample.ppf.bak"), c.saved) << c.answer;
    EXPECT_EQ(view->Tables_Changed, c.changed_after) << c.answer;
    // Two of the cases end with a change still counted; it is cleared before the window is
    // dropped.
    view->clear_all_changed();
    view.reset();
  }
}

// ---- cell editing ----

TEST_F(PropWindow, EditorOfEachColumn) {
  // With a design method set, Use When Sizing opens a list. Without one the same cell toggles, so
  // this has to be set before the clicks.
  nv::shell::model_values().Design_Method = 102;
  open();
  struct Case {
    int16_t kind;
    const char* heading;
    const char* editor;  // "text", "list", "toggle", "beep"
  };
  const Case cases[] = {
      {kPropPipe, "Size/Type Code", "text"},   {kPropPipe, "Use When Sizing", "list"},
      {kPropPipe, "Sizing Group", "list"},     {kPropPipe, "Equation", "list"},
      {kPropPipe, "D, R, T Units", "list"},    {kPropPipe, "Pipe Line Color", "list"},
      {kPropPipe, "Pipe Line Style", "list"},  {kPropPipe, "Pipe Line Thickness", "list"},
      {kPropPipe, "Inside Diameter", "beep"},  {kPropPipe, "Display", "toggle"},
      {kPropPipe, "Outside Diameter", "text"}, {kPropReg, "Equation", "list"},
      {kPropReg, "Diff P Units", "list"},      {kPropComp, "Fuel Units", "list"},
      {kPropComp, "Power Units", "list"},      {kPropValve, "Equation", "list"},
      {kPropValve, "D Units", "list"},         {kPropWell, "Coefficient", "text"},
      {kPropWell, "Display", "toggle"},        {kPropFit, "Pressure Drop Method", "list"},
      {kPropFit, "Length Units", "list"},      {kPropFit, "Symbol Style", "list"},
      {kPropFit, "Sizing Group", "list"},      {kPropFit, "Specification", "list"},
  };
  for (const Case& c : cases) {
    tab(c.kind);
    int32_t col = -1;
    // Columns are looked up by heading, so the cases do not depend on column positions. Column 0
    // is the record number and is not a valid result.
    for (int32_t i = 0; i < g(c.kind)->Cols(); ++i)
      if (g(c.kind)->TextMatrix(0, i) == c.heading) col = i;
    ASSERT_GT(col, 0) << c.heading;
    // The beep counter runs on through the whole test, so the difference to this value is what
    // belongs to the click.
    const int beeps = desktop_record().beeps;
    const std::string before = g(c.kind)->TextMatrix(1, col);
    click(c.kind, 1, col);
    const std::string e = c.editor;
    EXPECT_EQ(view->DAT(c.kind)->isVisible(), e == "text") << c.heading;
    EXPECT_EQ(view->LST(c.kind)->isVisible(), e == "list") << c.heading;
    EXPECT_EQ(desktop_record().beeps - beeps, e == "beep" ? 1 : 0) << c.heading;
    if (e == "toggle") {
      EXPECT_EQ(g(c.kind)->TextMatrix(1, col), before == "Yes" ? "No" : "Yes");
    }
    if (e == "list") {
      EXPECT_GT(view->LST(c.kind)->count(), 0) << c.heading;
    }
    // The second argument 0 closes the editor without storing its text, and 1 stores it. Closing
    // here keeps one case's editor from being seen in the next.
    view->Hide_Edit(c.kind, 0);
  }
  // The row's cells in their highlighted shades; the fixed cell grey.
  tab(kPropPipe);
  // Highlighting changes the shade but keeps the kind of cell visible: a plain cell gets 0xFFDFDF,
  // while the locked inside diameter goes from its resting 0xC0FFFF to 0x80FFFF.
  click(kPropPipe, 2, view->pipe.code);
  EXPECT_EQ(g(kPropPipe)->cell_back_color(2, 0), 0xDFDFDF);
  EXPECT_EQ(g(kPropPipe)->cell_back_color(2, view->pipe.od), 0xFFDFDF);
  EXPECT_EQ(g(kPropPipe)->cell_back_color(2, view->pipe.id), 0x80FFFF);
  view->Hide_Edit(kPropPipe, 0);
  // A heading click highlights the column and clears the row.
  click(kPropPipe, 0, view->pipe.od);
  EXPECT_EQ(g(kPropPipe)->cell_back_color(2, 0), 0);
  EXPECT_EQ(g(kPropPipe)->cell_back_color(0, view->pipe.od), 0xDFDFDF);
  EXPECT_EQ(g(kPropPipe)->cell_back_color(3, view->pipe.od), 0xFFDFDF);
  EXPECT_EQ(g(kPropPipe)->cell_back_color(3, view->pipe.id), 0xC0FFFF);
  // Clicking a cell in a row takes the column's highlight away again; 0 means that the cell has no
  // colour of its own.
  click(kPropPipe, 3, view->pipe.code);
  EXPECT_EQ(g(kPropPipe)->cell_back_color(1, view->pipe.od), 0);
}

// A pipe row takes no value a pipe of its size could not be solved with,
// as the data panel refuses a pipe's own: the efficiency in per cent (0 to
// 200), a bore past 1,000 in, a roughness of 3.7 bores; the cell keeps its
// text and the table is not changed.
TEST_F(PropWindow, APipeRowTakesNoValueASolveCannot) {
  open();
  tab(kPropPipe);
  pipe_rows(1);
  FlexGrid* p = g(kPropPipe);
  // pipe_rows leaves these cells empty, but the checks need them: the roughness limit is a
  // multiple of the bore. With 2.067 it is about 7.65 (3.7 times 2.067), so 8 is refused and 0.002
  // is taken.
  p->setTextMatrix(1, view->pipe.units, "IN");
  p->setTextMatrix(1, view->pipe.id, "2.067");
  p->setTextMatrix(1, view->pipe.eff, "95");
  p->setTextMatrix(1, view->pipe.rough, "0.0006");
  struct Case {
    // 3e38 still fits a single, whose largest value is about 3.4e38, so it is the range check that
    // refuses it and not the number conversion. An efficiency of 0 is refused as well, so the
    // lower limit itself does not count as valid.
    int32_t col;
    const char *text, *what;  // what: null when taken
  } cases[] = {{view->pipe.eff, "3e38", "Efficiency"},      {view->pipe.eff, "-1", "Efficiency"},
               {view->pipe.eff, "0", "Efficiency"},         {view->pipe.eff, "250", "Efficiency"},
               {view->pipe.od, "3e38", "Outside Diameter"}, {view->pipe.rough, "8", "Roughness"},
               {view->pipe.rough, "-1", "Roughness"},       {view->pipe.eff, "100", nullptr},
               {view->pipe.rough, "0.002", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string before = p->TextMatrix(1, c.col);
    click(kPropPipe, 1, c.col);
    ASSERT_TRUE(view->DAT(kPropPipe)->isVisible());
    view->DAT(kPropPipe)->setText(c.text);
    view->Hide_Edit(kPropPipe, 1);
    const auto m = take_messages();
    if (c.what) {
      EXPECT_EQ(p->TextMatrix(1, c.col), before);
      ASSERT_EQ(m.size(), 1u);
      EXPECT_EQ(m[0], std::string(c.what) + " Out Of Range (" + c.text + ") - The Row Keeps Its " + c.what + "...");
    } else {
      EXPECT_EQ(p->TextMatrix(1, c.col), c.text);
      EXPECT_TRUE(m.empty());
    }
  }
}

// A number column of every kind: a text that is no number and a number
// past a single are said and not taken, the cell keeping its value (the
// file held 0 or the largest single); a number taken shows as the column
// shows what the file holds.
TEST_F(PropWindow, ANumberColumnOfEveryKindTakesOnlyWhatItsFileHolds) {
  // The window must be open before the case table is built, because the column numbers are read
  // through view.
  open();
  struct Case {
    int16_t kind;
    int32_t col;
    const char* shown;    // "330" typed
    // Cells are formatted by column, not by what was typed: 330 shows as "330.00" in a cost column
    // and as "330.0000" in the equivalent length.
    const char* heading;  // the column as its heading names it, in the refusal of letters
  } cases[] = {
      {kPropPipe, view->pipe.smys, "330", "SMYS"},
      {kPropPipe, view->pipe.cost, "330.00", "Cost Per Length"},
      {kPropReg, view->reg.factor, "330", "Valve Factor"},
      {kPropComp, view->comp.cost, "330.00", "Cost Per Power Unit"},
      {kPropValve, view->valve.param1, "330", "Parameter 1"},
      {kPropWell, view->well.exponent, "330", "Exponent"},
      {kPropFit, view->fit.eq_l, "330.0000", "Equivalent L"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.col));
    tab(c.kind);
    FlexGrid* k = g(c.kind);
    ASSERT_GT(k->Rows(), 1);
    const std::string before = k->TextMatrix(1, c.col);
    // Three ways to fail: no number at all, a number that fits a double but not a single, and a
    // negative one just past the single's limit of about -3.4e38.
    for (const char* bad : {"abc", "1E+300", "-4e38"}) {
      click(c.kind, 1, c.col);
      ASSERT_TRUE(view->DAT(c.kind)->isVisible());
      view->DAT(c.kind)->setText(bad);
      view->Hide_Edit(c.kind, 1);
      EXPECT_EQ(k->TextMatrix(1, c.col), before) << bad;
      const auto m = take_messages();
      ASSERT_EQ(m.size(), 1u) << bad;
      // Both kinds of refusal give one message, but only the one for letters names the column; a
      // number out of range is just called a value.
      if (std::string(bad) != "abc")
        EXPECT_EQ(m[0], std::string("Value Out Of Range (") + bad + ") - The Row Keeps Its Value...");
      else
        EXPECT_EQ(m[0], std::string("Invalid Number For The ") + c.heading + " - Enter A Numeric Value...");
    }
    click(c.kind, 1, c.col);
    view->DAT(c.kind)->setText("330");
    view->Hide_Edit(c.kind, 1);
    EXPECT_EQ(k->TextMatrix(1, c.col), c.shown);
    EXPECT_TRUE(take_messages().empty());
  }
}

TEST_F(PropWindow, UseWhenSizingListsWithADesignMethodAndTogglesWithout) {
  open();
  // Only the exact text "Yes" turns to "No"; any other text becomes "Yes". The lower-case "yes"
  // therefore needs two clicks to reach "No".
  g(kPropPipe)->setTextMatrix(1, view->pipe.display, "yes");
  click(kPropPipe, 1, view->pipe.display);
  EXPECT_EQ(g(kPropPipe)->TextMatrix(1, view->pipe.display), "Yes");
  click(kPropPipe, 1, view->pipe.display);
  EXPECT_EQ(g(kPropPipe)->TextMatrix(1, view->pipe.display), "No");
  g(kPropPipe)->setTextMatrix(1, view->pipe.use_sizing, "Yes");
  click(kPropPipe, 1, view->pipe.use_sizing);
  EXPECT_EQ(g(kPropPipe)->TextMatrix(1, view->pipe.use_sizing), "No");
  // The design method is looked at on the click itself, so the same cell changes from a toggle to
  // a list without the table being loaded again.
  nv::shell::model_values().Design_Method = 102;
  click(kPropPipe, 1, view->pipe.use_sizing);
  ASSERT_TRUE(view->LST(kPropPipe)->isVisible());
  std::vector<std::string> entries;
  for (int i = 0; i < view->LST(kPropPipe)->count(); ++i)
    entries.push_back(view->LST(kPropPipe)->itemText(i).toStdString());
  EXPECT_EQ(entries, (std::vector<std::string>{"No", "Mains", "Services", "Both"}));
}

TEST_F(PropWindow, TypedValueStoredAndEnterMovesOnSkippingHiddenAndShadedColumns) {
  open();
  auto& h = nv::shell::helper_globals();
  // Set to 1 so that the stored edit can be seen to mark the solution as out of date.
  h.Solution_Current = 1;
  // Hide the column after the code; the next one after it is shaded.
  FlexGrid* p = g(kPropPipe);
  // Width 0 is how a column is hidden. The hidden column and the shaded one lie between the code
  // and the outside diameter, so Enter has to pass both.
  p->setColWidth(view->pipe.use_sizing, 0);
  p->set_cell_back_color(1, view->pipe.group, kCellLocked);
  click(kPropPipe, 1, view->pipe.code);
  ASSERT_TRUE(view->DAT(kPropPipe)->isVisible());
  // The trailing blanks are there to be trimmed when the text is stored.
  view->DAT(kPropPipe)->setText("NEW CODE  ");
  int16_t key = 13;
  // The key is passed by reference, and the handler sets it to 0 to show that Enter was used up.
  view->DAT_KeyPress(kPropPipe, key);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(p->TextMatrix(1, view->pipe.code), "NEW CODE");
  EXPECT_EQ(view->Tables_Changed, 1);
  EXPECT_EQ(h.Solution_Current, 0);
  // The hidden and the shaded column were passed over.
  EXPECT_EQ(p->Col(), view->pipe.od);
  EXPECT_TRUE(view->DAT(kPropPipe)->isVisible());
  // Esc drops the edit; losing the focus keeps it.
  view->DAT(kPropPipe)->setText("9");
  key = 27;
  view->DAT_KeyPress(kPropPipe, key);
  EXPECT_EQ(p->TextMatrix(1, view->pipe.od),
            g(kPropPipe)->TextMatrix(2, view->pipe.od) == "" ? "" : p->TextMatrix(1, view->pipe.od));
  EXPECT_NE(p->TextMatrix(1, view->pipe.od), "9");
  click(kPropPipe, 1, view->pipe.rough);
  view->DAT(kPropPipe)->setText("0.5");
  view->Editor_LostFocus(kPropPipe);
  EXPECT_EQ(p->TextMatrix(1, view->pipe.rough), "0.5");
  click(kPropPipe, 1, view->pipe.rough);
  view->DAT(kPropPipe)->setText("0.7");
  // Scrolling moves the cells under the editor, so the editor is closed; as with losing the focus,
  // the typed text is stored.
  view->GRD_Scroll(kPropPipe);
  EXPECT_EQ(p->TextMatrix(1, view->pipe.rough), "0.7");
}

// A cell's editor closed on the text it showed changes nothing: the table
// is not counted changed and the solution stays current.
TEST_F(PropWindow, AnEditorClosedUnchangedChangesNothing) {
  open();
  // The inside diameter is left empty on purpose: if closing an unchanged editor ran the diameter
  // step, "2.067" would appear there and the comparison of id would fail.
  pipe_rows(2);
  auto& h = nv::shell::helper_globals();
  h.Solution_Current = 1;
  view->Tables_Changed = 0;
  FlexGrid* p = g(kPropPipe);
  const std::string od = p->TextMatrix(1, view->pipe.od), id = p->TextMatrix(1, view->pipe.id);
  for (int32_t col : {view->pipe.code, view->pipe.od, view->pipe.rough}) {
    click(kPropPipe, 1, col);
    ASSERT_TRUE(view->DAT(kPropPipe)->isVisible()) << col;
    view->Editor_LostFocus(kPropPipe);
  }
  EXPECT_EQ(view->Tables_Changed, 0);
  EXPECT_EQ(h.Solution_Current, 1);
  EXPECT_EQ(p->TextMatrix(1, view->pipe.od), od);
  EXPECT_EQ(p->TextMatrix(1, view->pipe.id), id);
  EXPECT_EQ(take_messages(), std::vector<std::string>{});
}

// Only refused values typed (keys, then Return on "abc" and on 1E+300 in a
// number column) are no change: the close asks nothing, and the keys stay
// on the cell the value was typed into.
TEST_F(PropWindow, RefusedValuesAloneAreNoChangeAndTheCellKeepsTheKeys) {
  open();
  view->Tables_Changed = 0;
  FlexGrid* p = g(kPropPipe);
  const std::string before = p->TextMatrix(1, view->pipe.smys);
  for (const char* bad : {"abc", "1E+300"}) {
    SCOPED_TRACE(bad);
    click(kPropPipe, 1, view->pipe.smys);
    ASSERT_TRUE(view->DAT(kPropPipe)->isVisible());
    view->DAT(kPropPipe)->setText(bad);
    // setText has already put the text in; the keys are sent as well because typing alone must not
    // mark the table as changed.
    for (const char c : std::string(bad)) {
      int16_t k = int16_t(c);
      view->DAT_KeyPress(kPropPipe, k);
    }
    int16_t key = 13;
    view->DAT_KeyPress(kPropPipe, key);
    EXPECT_EQ(take_messages().size(), 1u);
    EXPECT_EQ(p->TextMatrix(1, view->pipe.smys), before);
    EXPECT_EQ(p->Col(), view->pipe.smys) << "the refusal moved on to the next column";
    EXPECT_EQ(view->Tables_Changed, 0);
  }
  // With no change counted, closing goes through without a question, so no answer is scripted.
  EXPECT_EQ(view->Query_Close(), 0);
  EXPECT_EQ(take_messages(), std::vector<std::string>{});
}

TEST_F(PropWindow, EnterInTheLastEditableColumnStaysThere) {
  open();
  FlexGrid* p = g(kPropPipe);
  const int32_t last = p->Cols() - 1;
  click(kPropPipe, 1, view->pipe.ref);
  view->DAT(kPropPipe)->setText("R");
  // Hiding the last column leaves no editable column after this one. Enter then stores the value,
  // closes the editor and keeps the current cell.
  p->setColWidth(last, 0);
  int16_t key = 13;
  view->DAT_KeyPress(kPropPipe, key);
  EXPECT_EQ(p->Col(), view->pipe.ref);
  EXPECT_FALSE(view->DAT(kPropPipe)->isVisible());
  EXPECT_FALSE(view->LST(kPropPipe)->isVisible());
}

TEST_F(PropWindow, TypingTheInsideDiameterDerivesTheWall) {
  open();
  FlexGrid* p = g(kPropPipe);
  p->setTextMatrix(1, view->pipe.od, "4.5");
  p->setRow(1);
  p->setCol(view->pipe.id);
  // A single click on the inside diameter only beeps. A double click asks first, and Yes opens the
  // editor despite the locked shade.
  script_answers({NV_ID_YES});
  view->GRD_DblClick(kPropPipe);
  EXPECT_EQ(take_messages(), std::vector<std::string>{"Manually Enter The Inside Diamter..."});
  ASSERT_TRUE(view->DAT(kPropPipe)->isVisible());
  view->DAT(kPropPipe)->setText("4.026");
  int16_t key = 13;
  view->DAT_KeyPress(kPropPipe, key);
  // The wall is half the difference of the diameters: (4.5 - 4.026) / 2 = 0.237, written with four
  // decimals. The typed inside diameter is kept as typed and not calculated back from the wall.
  EXPECT_EQ(p->TextMatrix(1, view->pipe.wall), "0.2370");
  EXPECT_EQ(p->TextMatrix(1, view->pipe.id), "4.026");
}

TEST_F(PropWindow, ColourPickAndDefault) {
  open();
  FlexGrid* p = g(kPropPipe);
  // Scripts the answer of the colour dialog, which the list entry "Click To Select Color..."
  // opens.
  nv::platform::script_colors({0x0000FF});
  click(kPropPipe, 1, view->pipe.colour);
  ASSERT_TRUE(view->LST(kPropPipe)->isVisible());
  view->LST(kPropPipe)->setCurrentIndex(view->LST(kPropPipe)->findText("Click To Select Color..."));
  view->LST_Click(kPropPipe);
  // A picked colour is held in the cell's background alone and its text is emptied. "Default" is
  // the reverse: a text on the normal window background.
  EXPECT_EQ(p->TextMatrix(1, view->pipe.colour), "");
  EXPECT_EQ(p->cell_back_color(1, view->pipe.colour), 0x0000FF);
  click(kPropPipe, 1, view->pipe.colour);
  view->LST(kPropPipe)->setCurrentIndex(view->LST(kPropPipe)->findText("Default"));
  view->LST_Click(kPropPipe);
  EXPECT_EQ(p->TextMatrix(1, view->pipe.colour), "Default");
  EXPECT_EQ(p->cell_back_color(1, view->pipe.colour), nv::lists::kWindowBackgroundColor);
}

TEST_F(PropWindow, AMethodChangeReshadesTheRow) {
  open();
  tab(kPropComp);
  FlexGrid* c = g(kPropComp);
  click(kPropComp, 1, view->comp.eq);
  ASSERT_TRUE(view->LST(kPropComp)->isVisible());
  view->LST(kPropComp)->setCurrentIndex(view->LST(kPropComp)->findText("Empirical"));
  view->LST_Click(kPropComp);
  EXPECT_EQ(c->TextMatrix(1, view->comp.eq), "Empirical");
  // The shade under Empirical, kept for comparison: under Adiabatic the same parameter does not
  // apply, so the cell is reshaded and its text is cleared.
  const int32_t empirical = c->cell_back_color(1, view->comp.param1);
  click(kPropComp, 1, view->comp.eq);
  view->LST(kPropComp)->setCurrentIndex(view->LST(kPropComp)->findText("Adiabatic"));
  view->LST_Click(kPropComp);
  EXPECT_NE(c->cell_back_color(1, view->comp.param1), empirical);
  EXPECT_EQ(c->cell_back_color(1, view->comp.param1), kCellNotApplicable);
  EXPECT_EQ(c->TextMatrix(1, view->comp.param1), "");
}

TEST_F(PropWindow, DiameterStepRunsOnlyAfterAStoredEdit) {
  open();
  pipe_rows(3);
  FlexGrid* p = g(kPropPipe);
  click(kPropPipe, 2, view->pipe.wall);
  // A wall of 1.2 in a 2.375 pipe leaves 2.375 - 2.4 = -0.025 inside, so the step gives one
  // message and restores 0.154.
  view->DAT(kPropPipe)->setText("1.2");
  view->Editor_LostFocus(kPropPipe);
  EXPECT_EQ(take_messages().size(), 1u);
  EXPECT_EQ(p->TextMatrix(2, view->pipe.wall), "0.154");
  // After a delete put row 3 in row 2's place, a toolbar close touches nothing.
  p->setTextMatrix(3, view->pipe.wall, "5");
  p->setRow(2);
  view->Del_Record();
  // A toolbar click closes any open editor first. None is open here, so row 2, now holding the
  // former row 3, must stay as it is.
  view->IMG_Click("IMG_COPY");
  EXPECT_EQ(p->TextMatrix(2, view->pipe.wall), "5");
}

// ---- row operations ----

TEST_F(PropWindow, AddInsertDeleteMove) {
  open();
  FlexGrid* p = g(kPropPipe);
  struct Case {
    const char* op;
    int32_t row, target;
    const char* after;
  };
  // Add puts a copy of the selected row at the end. Insert puts a copy in the row's own place and
  // moves the rest down. With row 0, the heading, selected, insert and delete both act on row 1.
  const Case cases[] = {
      {"add", 3, 0, "P1,P2,P3,P3"},    {"insert", 3, 0, "P1,P2,P2,P3"}, {"insert", 1, 0, "P1,P1,P2,P3"},
      {"insert", 0, 0, "P1,P1,P2,P3"}, {"delete", 2, 0, "P1,P3"},       {"delete", 0, 0, "P2,P3"},
  };
  for (const Case& c : cases) {
    pipe_rows(3);
    p->setRow(c.row);
    const std::string op = c.op;
    if (op == "add") view->Add_Record(0);
    if (op == "insert") view->Add_Record(1);
    if (op == "delete") view->Del_Record();
    EXPECT_EQ(codes(kPropPipe), c.after) << op << c.row;
    // Record numbers are rewritten after each operation, so they run from 1 without gaps or
    // repeats.
    for (int32_t r = 1; r < p->Rows(); ++r) EXPECT_EQ(p->TextMatrix(r, 0), std::to_string(r));
    if (op != "delete") {
      // The new row is row 4 after an add to three rows. After an insert it is the selected row,
      // or row 1 when the heading was selected.
      EXPECT_EQ(p->cell_back_color(op == "add" ? 4 : std::max(c.row, 1), view->pipe.id), kCellLocked);
    }
  }
  // The only row deleted leaves one empty row numbered 1.
  pipe_rows(1);
  p->setRow(1);
  // The grid never falls to its heading alone: deleting the last record empties it instead.
  view->Del_Record();
  EXPECT_EQ(p->Rows(), 2);
  EXPECT_EQ(p->TextMatrix(1, 0), "1");
  EXPECT_EQ(p->TextMatrix(1, view->pipe.code), "");
  // Moves: row 2 to row 5's place, row 5 to row 2's.
  for (auto [s, t, order] : {std::tuple{2, 5, "P1,P3,P4,P5,P2,P6"}, std::tuple{5, 2, "P1,P5,P2,P3,P4,P6"}}) {
    pipe_rows(6);
    p->setRow(s);
    script_answers({NV_ID_OK});
    // Move_Record waits for the user to pick the target row while events keep running. The timer
    // makes that pick 30 ms later, so it must be started before the call. The row number is copied
    // into the lambda by name, because before C++20 a structured binding cannot be captured
    // directly.
    QTimer::singleShot(30, [&, t = t] { p->setRow(t); });
    view->Move_Record();
    // The moved row ends at exactly the target number in both directions: moving down shifts the
    // rows between up by one, and moving up shifts them down.
    EXPECT_EQ(codes(kPropPipe), order);
    EXPECT_EQ(p->TextMatrix(6, 0), "6");
  }
  // A cancelled dialog meanwhile abandons the move.
  pipe_rows(3);
  p->setRow(2);
  script_answers({NV_ID_OK});
  // While the move waits, a Dialog_Result of -1 ends it; without that the call would go on waiting
  // for a row.
  QTimer::singleShot(30, [] { nv::shell::settings_globals().Dialog_Result = -1; });
  view->Move_Record();
  EXPECT_EQ(codes(kPropPipe), "P1,P2,P3");
}

TEST_F(PropWindow, AnAddedRowKeepsItsPipeLineColour) {
  open();
  pipe_rows(2);
  FlexGrid* p = g(kPropPipe);
  // A picked line colour exists only as the cell's background, so copying a row's texts alone
  // would lose it.
  p->set_cell_back_color(2, view->pipe.colour, 0x00FF00);
  view->Add_Record(0);
  EXPECT_EQ(p->cell_back_color(3, view->pipe.colour), 0x00FF00);
}

TEST_F(PropWindow, SortsNumbersByValueAndTheTopLeftRestores) {
  open();
  pipe_rows(3);
  FlexGrid* p = g(kPropPipe);
  const char* values[] = {"10", "2", "33"};
  for (int r = 1; r <= 3; ++r) p->setTextMatrix(r, view->pipe.od, values[r - 1]);
  p->setCol(view->pipe.od);
  // The second argument is 1 for ascending and 0 for descending. Compared as text, "10" would come
  // before "2"; the expected order shows that the values are compared.
  view->Sort_Rows(kPropPipe, 1, view->pipe.od);
  EXPECT_EQ(column(kPropPipe, view->pipe.od), (std::vector<std::string>{"2", "10", "33"}));
  EXPECT_EQ(view->Tables_Changed, 0);
  p->setTextMatrix(1, view->pipe.desc, "b10");
  p->setTextMatrix(2, view->pipe.desc, "b2");
  p->setTextMatrix(3, view->pipe.desc, "a");
  p->setCol(view->pipe.desc);
  view->Sort_Rows(kPropPipe, 0, view->pipe.desc);
  // A text column is compared character by character: descending, "b2" comes before "b10" because
  // '2' is greater than '1'.
  EXPECT_EQ(column(kPropPipe, view->pipe.desc), (std::vector<std::string>{"b2", "b10", "a"}));
  click(kPropPipe, 0, 0);
  EXPECT_EQ(codes(kPropPipe), "P1,P2,P3");
}

TEST_F(PropWindow, MergeAnswers) {
  open();
  FlexGrid* p = g(kPropPipe);
  const int32_t rows = p->Rows();
  // The table is merged with its own file, so each merge adds exactly as many records as were
  // loaded.
  chosen = props + "Sample.ppf";
  script_answers({NV_ID_CANCEL});
  view->Merge_Table(kPropPipe);
  EXPECT_EQ(p->Rows(), rows);
  EXPECT_EQ(view->Tables_Changed, 0);
  const std::string first = p->TextMatrix(1, view->pipe.code);
  p->setTextMatrix(1, view->pipe.code, "TOP");
  p->setRow(0);
  script_answers({NV_ID_YES});
  view->Merge_Table(kPropPipe);
  // rows counts the heading, so each merge adds rows - 1. With rows = 11, ten records become
  // twenty and the grid has 21 rows, which is 2 * 11 - 1; a further merge gives 31, or 3 * 11 - 2.
  EXPECT_EQ(p->Rows(), 2 * rows - 1);
  EXPECT_EQ(p->TextMatrix(1, view->pipe.code), first);
  // Yes puts the file's rows ahead of the present ones, so the former first record moves down to
  // row number rows.
  EXPECT_EQ(p->TextMatrix(rows, view->pipe.code), "TOP");
  EXPECT_EQ(view->Tables_Changed, 1);
  script_answers({NV_ID_NO});
  view->Merge_Table(kPropPipe);
  EXPECT_EQ(p->TextMatrix(p->Rows() - 1, 0), std::to_string(p->Rows() - 1));
  EXPECT_EQ(p->Rows(), 3 * rows - 2);
}

TEST_F(PropWindow, CopyThenPasteReproducesTheRows) {
  open();
  pipe_rows(2);
  FlexGrid* p = g(kPropPipe);
  view->Save_To_Clipboard(kPropPipe);
  const std::string text = desktop_record().clipboard;
  EXPECT_EQ(text.substr(0, 20), "Record Number\tDispla");
  // One heading line and two records, each ended by CR LF, the last one included.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  EXPECT_EQ(take_messages(),
            std::vector<std::string>{"The Table Contents Have Been Saved To The Windows Clipboard..."});
  std::vector<std::string> row2;
  for (int32_t c = 1; c < p->Cols(); ++c) row2.push_back(p->TextMatrix(2, c));
  // Paste the two rows (without the heading line) behind row 2.
  nv::platform::set_clipboard_text(text.substr(text.find("\r\n") + 2));
  p->setRow(2);
  view->Paste_From_Clipboard(kPropPipe);
  EXPECT_TRUE(take_messages().empty());
  ASSERT_EQ(p->Rows(), 5);
  // Compared from column 1 on, because the record number in column 0 is given anew: the copy of
  // record 2 becomes record 4.
  for (int32_t c = 1; c < p->Cols(); ++c)
    EXPECT_EQ(p->TextMatrix(4, c), row2[static_cast<size_t>(c - 1)]) << c;
  EXPECT_EQ(codes(kPropPipe), "P1,P2,P1,P2");
  EXPECT_EQ(p->TextMatrix(4, 0), "4");
  EXPECT_EQ(p->cell_back_color(3, view->pipe.id), kCellLocked);
  EXPECT_EQ(view->Tables_Changed, 1);
}

TEST_F(PropWindow, PasteQuestionsAndStops) {
  open();
  FlexGrid* p = g(kPropPipe);
  // A line of other length asks, No preselected; No inserts nothing.
  pipe_rows(2);
  nv::platform::set_clipboard_text("a\tb\r\n");
  script_answers({NV_ID_NO});
  p->setRow(1);
  view->Paste_From_Clipboard(kPropPipe);
  // Read through the recorder, not take_messages(), because the message flags are needed to check
  // which button is preselected.
  auto& m = nv::platform::recorded_messages();
  ASSERT_EQ(m.size(), 1u);
  // "a", a TAB and "b" are counted as 1 item, and the grid's count is likewise one less than its
  // columns.
  EXPECT_EQ(m[0].text,
            "The Number Of Data Items (1) To Be Pasted (Inserted) Is Different Than The Number Of "
            "Data Items (" +
                std::to_string(p->Cols() - 1) + ") In The Current Property Table - Continue...");
  EXPECT_TRUE(m[0].flags & NV_MB_DEFBUTTON2);
  EXPECT_EQ(p->Rows(), 3);
  take_messages();
  // A third line without a TAB: two rows in, numbered, and counted changed.
  view->clear_all_changed();
  // The line without a TAB ends the paste: the two rows before it stay in, and X4 after it is
  // never reached. The differing length is asked about once for the whole paste, so one answer is
  // enough.
  nv::platform::set_clipboard_text("Yes\tX1\r\nYes\tX2\r\nnothing\r\nYes\tX4");
  script_answers({NV_ID_YES});
  view->Paste_From_Clipboard(kPropPipe);
  const auto msgs = take_messages();
  ASSERT_EQ(msgs.size(), 2u);
  EXPECT_EQ(msgs[1], "The Windows Clipboard Is Empty - Nothing To Paste (Insert)...");
  EXPECT_EQ(codes(kPropPipe), "P1,X1,X2,P2");
  for (int32_t r = 1; r < p->Rows(); ++r) EXPECT_EQ(p->TextMatrix(r, 0), std::to_string(r));
  EXPECT_EQ(view->Tables_Changed, 1);
  // An empty clipboard.
  nv::platform::set_clipboard_text("");
  view->Paste_From_Clipboard(kPropPipe);
  EXPECT_EQ(take_messages(),
            std::vector<std::string>{"The Windows Clipboard Is Empty - Nothing To Paste (Insert)..."});
}

TEST_F(PropWindow, DiameterChecks) {
  open();
  pipe_rows(1);
  FlexGrid* p = g(kPropPipe);
  view->Update_ID(1);
  EXPECT_EQ(p->TextMatrix(1, view->pipe.id), "2.067");
  // Update_ID uses these two to put back the cell that caused an impossible diameter. An editor
  // normally sets them; here no editor was opened, so the test does.
  view->Edit_Col = static_cast<int16_t>(view->pipe.wall);
  view->Edit_Old_Text = "0.154";
  p->setTextMatrix(1, view->pipe.wall, "1.2");
  view->Update_ID(1);
  EXPECT_EQ(take_messages(),
            std::vector<std::string>{
                "Invalid Dimensional Values Entered - Inside Diameter Is Less Than Or Equal To Zero..."});
  EXPECT_EQ(p->TextMatrix(1, view->pipe.wall), "0.154");
}

TEST_F(PropWindow, SetAsCurrent) {
  open();
  tab(kPropWell);
  const std::string other = tree.folder("other");
  tree.write("other/Deep.wpf", read_all(props + "Sample.wpf"));
  // The file lies outside the current property folder, so setting it current would change the
  // folder setting as well, and that is asked about first.
  view->Table_File_Names[kPropWell] = other + "Deep.wpf";
  Lut_Status().fill(9);
  script_answers({NV_ID_NO});
  view->Set_Current(kPropWell);
  // No leaves all three alone: the folder, the table name in the header and the loaded lookup
  // data.
  EXPECT_EQ(nv::shell::settings_globals().Property_Folder, props);
  EXPECT_EQ(nv::model::Get_Hdr_Text(68), "Sample");
  EXPECT_EQ(Lut_Status()[0], 9);
  take_messages();
  script_answers({NV_ID_YES});
  view->Set_Current(kPropWell);
  EXPECT_EQ(nv::shell::settings_globals().Property_Folder, other);
  // The header takes the bare name without folder or extension; the folder goes into
  // Property_Folder. The model now differs from its file, so Model_Saved becomes 0.
  EXPECT_EQ(nv::model::Get_Hdr_Text(68), "Deep");
  EXPECT_NE(Lut_Status()[0], 9);
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);
  const auto m = take_messages();
  EXPECT_EQ(m.back(), "The Property Table Path Was Changed To " + other +
                          "\r\n\r\nDeep Set As The Current Well Property Table...");
}

// ---- printing and data sheets ----

TEST_F(PropWindow, PrintTitleAndCopies) {
  std::vector<std::pair<std::string, int16_t>> calls;
  // Takes the place of the printing itself and records the title and the first-copy flag of each
  // call. Returning 0 lets the run of copies go on.
  table_seams().Print_Grid_Report = [&](TableView&, int16_t, const std::string& title, int16_t first,
                                        int16_t code) -> int16_t {
    EXPECT_EQ(code, 24);
    calls.emplace_back(title, first);
    return 0;
  };
  // The grid print dialog's rule: collated, once a copy; else once.
  int copies = 3;
  bool collate = true;
  // Captures copies and collate by reference, so changing collate later in the test changes the
  // next print without a new seam.
  table_seams().SetPrintGridReport = [&](int16_t) {
    int16_t result = 0;
    if (collate)
      for (int i = 0; i < copies; ++i) view->Print_Data(i == 0 ? 1 : 0, result);
    else
      view->Print_Data(1, result);
  };
  open();
  tab(kPropComp);
  view->IMG_Click("IMG_PRINT");
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].first, "Compressor Property Table - " + props + "Sample.cpf");
  EXPECT_EQ(calls[0].second, 1);
  EXPECT_EQ(calls[1].second, 0);
  calls.clear();
  collate = false;
  view->IMG_Click("IMG_PRINT");
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(PropWindow, SpecificationDocuments) {
  auto& g0 = nv::shell::settings_globals();
  g0.Specifications_Folder = tree.folder("spec");
  tree.folder("spec/fitting");
  tree.write("spec/fitting/elbow.pdf", "%PDF");
  // This file does exist one level above the fitting folder. "../secret.pdf" must still be
  // reported as not found, so the message comes from the name leading out of the folder and not
  // from a missing file.
  tree.write("spec/secret.pdf", "%PDF");
  open();
  struct Case {
    int16_t kind;
    std::string name;
    std::string message;  // empty: opened
  };
  const std::string fit = g0.Specifications_Folder + "fitting/elbow.pdf";
  const std::string pipe = g0.Specifications_Folder + "pipe/elbow.pdf";
  const Case cases[] = {
      {kPropFit, "elbow.pdf", ""},
      {kPropPipe, "elbow.pdf", "The Specification Named (" + pipe + ") Could Not Be Found..."},
      {kPropPipe, "   ", "No Specification File Assigned To The Selected Record..."},
      {kPropFit, "../secret.pdf",
       "The Specification Named (" + g0.Specifications_Folder +
           "fitting/../secret.pdf) Could Not Be Found..."},
      {kPropWell, "", "No Specification File Assigned To The Selected Record..."},
  };
  for (const Case& c : cases) {
    tab(c.kind);
    const int32_t col = view->spec_column(c.kind);
    // A kind without a specification column gives no positive number, and then there is no cell to
    // write.
    if (col > 0) g(c.kind)->setTextMatrix(1, col, c.name);
    // Makes row 1 the selected record, which is the one IMG_INFO acts on. The editor this may open
    // is closed again, so it plays no part.
    click(c.kind, 1, 1);
    view->Hide_Edit(c.kind, 0);
    desktop_record().opened.clear();
    view->IMG_Click("IMG_INFO");
    const auto m = take_messages();
    if (c.message.empty()) {
      EXPECT_TRUE(m.empty());
      EXPECT_EQ(desktop_record().opened, std::vector<std::string>{fit});
    } else {
      EXPECT_EQ(m, std::vector<std::string>{c.message}) << c.name;
      EXPECT_TRUE(desktop_record().opened.empty());
    }
  }
  // The desktop failing to open it.
  tab(kPropFit);
  g(kPropFit)->setTextMatrix(1, view->fit.spec, "elbow.pdf");
  click(kPropFit, 1, 1);
  nv::platform::script_open_result(false);
  view->IMG_Click("IMG_INFO");
  EXPECT_EQ(take_messages(),
            std::vector<std::string>{"An Error Occurred While Trying To Display The Specification (" + fit +
                                     ")..."});
  // The image follows the row: shown with a name, on every numbered well row.
  EXPECT_TRUE(visible("IMG_INFO"));
  g(kPropFit)->setTextMatrix(2, view->fit.spec, "");
  click(kPropFit, 2, 1);
  EXPECT_FALSE(visible("IMG_INFO"));
  tab(kPropWell);
  click(kPropWell, 1, 1);
  EXPECT_TRUE(visible("IMG_INFO"));
}

// ---- the model's choice of tables ----

class SetPropTest : public PropWindow {
 protected:
  // Runs after the base has written its files, and writes the header again to add entry 103, the
  // name of the sizing group list.
  void SetUp() override {
    PropWindow::SetUp();
    tree.write("props/Alt.ppf", read_all(props + "Sample.ppf"));
    tree.write("lists/Groups.lst", "x");
    write_header({{63, "Sample"},
                  {64, "Sample"},
                  {65, "Sample"},
                  {66, "Sample"},
                  {67, "Sample"},
                  {68, "Sample"},
                  {103, "Groups"}});
  }
  std::vector<std::string> entries(QComboBox* c) {
    std::vector<std::string> out;
    for (int i = 0; i < c->count(); ++i) out.push_back(c->itemText(i).toStdString());
    return out;
  }
};

TEST_F(SetPropTest, ListsTheFoldersFilesAndShowsTheModelsChoices) {
  SetProp d;
  EXPECT_EQ(d.windowTitle().toStdString(), " Property Table Selection...");
  EXPECT_EQ(d.LBL_PATH->text().toStdString(), props);
  // The lists show names without the extension, as the header stores them.
  EXPECT_EQ(entries(d.LST_PIPE), (std::vector<std::string>{"Alt", "Sample"}));
  // The empty first entry allows for having no sizing group list.
  EXPECT_EQ(entries(d.LST_SIZING_GRP), (std::vector<std::string>{"", "Groups"}));
  EXPECT_EQ(d.LST_WELL->currentText().toStdString(), "Sample");
  // The dialog is not shown in this test, so isVisible() would be false for any widget;
  // isVisibleTo asks whether it would show along with the dialog.
  EXPECT_FALSE(d.LST_SERVICE_SIZING->isVisibleTo(&d));
}

TEST_F(SetPropTest, CloseStoresTheChoicesAndReloads) {
  SetProp d;
  // The trailing blanks must be trimmed before the name is checked and stored, as the header is
  // expected to hold "Alt".
  d.LST_PIPE->setCurrentText("Alt   ");
  Lut_Status().fill(9);
  d.CMD_CLOSE_Click();
  EXPECT_EQ(nv::model::Get_Hdr_Text(65), "Alt");
  EXPECT_EQ(nv::model::Get_Hdr_Text(103), "Groups");
  EXPECT_EQ(nv::model::header_globals().Size_Group_List_Name, "Groups");
  EXPECT_NE(Lut_Status()[0], 9);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);
}

TEST_F(SetPropTest, MissingFilesAsk) {
  // Pipe changed to a file that exists, regulator to one that does not.
  struct Case {
    int32_t answer;
    const char* pipe_after;
    int16_t result;
  };
  for (const Case& c : {Case{NV_ID_NO, "Sample", 5}, Case{NV_ID_YES, "Alt", 0}}) {
    write_header({{63, "Sample"},
                  {64, "Sample"},
                  {65, "Sample"},
                  {66, "Sample"},
                  {67, "Sample"},
                  {68, "Sample"},
                  {103, "Groups"}});
    // 5 is a value the dialog does not set itself: after No it must still be there, and after Yes
    // it must have become 0.
    nv::shell::settings_globals().Dialog_Result = 5;
    SetProp d;
    d.LST_PIPE->setCurrentText("Alt");
    d.LST_REG->setCurrentText("Missing");
    script_answers({c.answer});
    d.CMD_CLOSE_Click();
    EXPECT_EQ(take_messages(),
              std::vector<std::string>{"Selected Regulator Property Table Does Not Exist - Continue..."});
    // No stops before anything is written.
    EXPECT_EQ(nv::model::Get_Hdr_Text(65), c.pipe_after);
    // Even after Yes the missing regulator table is not stored: the header keeps "Sample", while
    // the valid pipe choice made in the same dialog is taken.
    EXPECT_EQ(nv::model::Get_Hdr_Text(66), "Sample");
    EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, c.result);
  }
}

TEST_F(SetPropTest, EscapeIsCancel) {
  int paths = 0;
  table_seams().SetPath = [&] { ++paths; };
  SetProp d;
  // Shown so that the later check for invisibility proves the dialog was closed and not merely
  // never opened.
  d.show();
  d.LST_PIPE->setCurrentText("Alt");
  // Starts from 0, the value of an accepted dialog, so that the -1 can only come from the cancel.
  nv::shell::settings_globals().Dialog_Result = 0;
  // Esc where a person presses it, in the pipe table's list: the dialog
  // ends as Cancel, without the path chooser, and keeps the header's table.
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(d.LST_PIPE, &esc);
  EXPECT_EQ(paths, 0);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  EXPECT_EQ(nv::model::Get_Hdr_Text(65), "Sample");
}

}  // namespace
}  // namespace nv::tables::test

namespace nv::tables::test {
namespace {

// Pictures of each tab with the shipped samples, for a person to look at:
// only when NV_SHOT_DIR names a folder (run under a real display).
TEST_F(PropWindow, ScreenshotsOfEachTab) {
  const char* dir = std::getenv("NV_SHOT_DIR");
  // Without the variable the pointer is null and the test is reported as skipped, so a normal run
  // writes no pictures.
  if (!dir) GTEST_SKIP();
  nv::shell::model_values().Design_Method = 102;
  open();
  view->resize(1500, 640);
  // Called directly so that the layout follows the new size before the first picture is taken.
  view->Form_Resize();
  for (int16_t k = 0; k < 6; ++k) {
    tab(k);
    click(k, 1, 2);
    // The click highlights row 1 but may also open an editor; it is closed so that the picture
    // shows the bare table.
    view->Hide_Edit(k, 0);
    // Handling some events can post others, such as layout and then painting, so several rounds
    // are run before the window is grabbed.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    view->grab().save(QString("%1/prop_tab%2.png").arg(dir).arg(k));
  }
  // The editors laid over their cells.
  tab(kPropPipe);
  click(kPropPipe, 2, view->pipe.units);
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  view->grab().save(QString("%1/prop_list.png").arg(dir));
  click(kPropPipe, 3, view->pipe.od);
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  view->grab().save(QString("%1/prop_text.png").arg(dir));
  SetProp d;
  d.adjustSize();
  d.show();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  d.grab().save(QString("%1/setprop.png").arg(dir));
}

}  // namespace
}  // namespace nv::tables::test
