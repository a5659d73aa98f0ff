// The facility settings window: where it opens its table from, the cell
// editors and header presses, adding, inserting, deleting and moving rows,
// line colours that survive moves and highlights, Apply read back through
// the store with the pipes' flags, the .fac files of every version, bad
// files, Save As Default, and a screenshot.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/chooser_lists.h"
#include "base/form_placement.h"
#include "base/neighbour_seams.h"
#include "base/shell_globals.h"
#include "lists/enumerations.h"
#include "platform/desktop_hooks.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"
#include "proptables/facility_types.h"
#include "shell/tests/window_test_support.h"
#include "tables/ViewFacility.h"
#include "tables/fnct_report.h"
#include "tables/tests/tables_test_support.h"

namespace nv::tables::test {
namespace {

std::string read_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class ViewFacilityTest : public TablesTest {
 protected:
  std::unique_ptr<ViewFacility> w;
  void SetUp() override {
    TablesTest::SetUp();
    FreeFac();
    // Pipes 1 and 2 of facility 5, pipe 3 of 7.
    build_network({"A", "B"}, {{1, 2, 0, 5}, {2, 1, 0, 5}, {1, 2, 0, 7}});
  }
  void TearDown() override {
    w.reset();
    TablesTest::TearDown();
  }
  ViewFacility& open() {
    w = std::make_unique<ViewFacility>();
    w->Form_Load();
    w->show();
    QApplication::processEvents();
    return *w;
  }
  FlexGrid* g() { return w->GRD(-1); }
  std::string cell(int32_t r, int16_t c) { return g()->TextMatrix(r, c); }
  void click(int32_t r, int16_t c) {
    g()->setRow(r);
    g()->setCol(c);
    g()->set_mouse_cell(r, c);
    w->GRD_Click();
  }
  void enter() {
    int16_t key = 13;
    Grid_Edit_Key(*w, key, -1, w->st.Edit_Row, w->st.Edit_Col);
  }
  std::string editor() {
    if (!w->GRD_LST()->isHidden()) return "lst";
    if (!w->GRD_COMBO()->isHidden()) return "combo";
    if (!w->GRD_DAT()->isHidden()) return "dat";
    return "";
  }
  void load_store(const std::vector<FacRow>& rows) {
    tree.write("settings/m.fac", fac_file_10_1(rows));
    Load_Fac_Table(settings + "m.fac");
  }
};

TEST_F(ViewFacilityTest, OpensFromTheStoreTheDefaultFileOrTheBuiltInTable) {
  // Nothing in the store, no default file: the built-in five rows.
  open();
  ASSERT_EQ(g()->Rows(), 6);
  EXPECT_EQ(cell(1, kFacName), "Unspecified");
  EXPECT_EQ(cell(2, kFacName), "Enter A Name...");
  EXPECT_EQ(cell(5, kFacIndex), "30005");
  EXPECT_EQ(g()->cell_back_color(1, kFacIndex), kCellLocked);
  EXPECT_EQ(g()->cell_back_color(1, kFacName), kCellLocked);
  EXPECT_EQ(g()->cell_back_color(3, kFacSolve), kCellNotApplicable);
  EXPECT_EQ(cell(2, kFacColour), "Default");
  EXPECT_EQ(w->Id_Counter, 1);
  click(1, kFacName);
  EXPECT_EQ(editor(), "");
  // With no model open Apply is off and closing frees the store's rows.
  nv::shell::settings_globals().Current_Model.clear();
  w.reset();
  tree.write("settings/dft_facility.ini", fac_file_10_1({{"UnSpecified", 0}, {"Mains", 5, 1, 1, 1, 1, 255}}));
  open();
  EXPECT_FALSE(w->CMD_APPLY->isEnabled());
  ASSERT_GE(g()->Rows(), 3);  // with the special rows the store's reader adds
  EXPECT_EQ(cell(2, kFacName), "Mains");
  EXPECT_EQ(cell(2, kFacColour), "");
  EXPECT_EQ(g()->cell_back_color(2, kFacColour), 255);
  w->CMD_CANCEL_Click();
  char none[48] = {};
  EXPECT_EQ(GetFacVal(0, 0, none, 13), 0);
  // The store's own rows come first.
  nv::shell::settings_globals().Current_Model = model;
  FacRow special{"Color Legend", 30002};
  special.colour = 0x123456;
  FacRow units{"Hp", 9};
  units.units = "KPa";
  units.equation = 0;
  load_store({{"UnSpecified", 0}, units, special});
  w.reset();
  open();
  ASSERT_GE(g()->Rows(), 4);
  EXPECT_EQ(cell(2, kFacUnits), "KPa");
  EXPECT_EQ(cell(2, kFacEquation), "Equivalent Length");
  EXPECT_EQ(cell(3, kFacColour), "");  // a special row's colour is blank and locked
  EXPECT_EQ(g()->cell_back_color(3, kFacColour), kCellNotApplicable);
  EXPECT_EQ(w->Id_Counter, 9);
}

TEST_F(ViewFacilityTest, EditorsHeaderPressesAndTheDuplicateId) {
  load_store({{"UnSpecified", 0}, {"Mains", 5}, {"Services", 7}, {"Marked Pipe Crossings", 30006}});
  open();
  const std::pair<int16_t, const char*> kinds[] = {
      {kFacIndex, "dat"},       {kFacName, "dat"},     {kFacColour, "lst"}, {kFacStyle, "lst"},
      {kFacThickness, "combo"}, {kFacEquation, "lst"}, {kFacUnits, "lst"}};
  for (const auto& [c, kind] : kinds) {
    SCOPED_TRACE(c);
    click(2, c);
    EXPECT_EQ(editor(), kind);
    if (std::string(kind) == "lst" && c != kFacColour) {
      EXPECT_EQ(w->GRD_LST()->itemText(0), "Default");
    }
    int16_t esc = 27;
    Grid_Edit_Key(*w, esc, -1, w->st.Edit_Row, w->st.Edit_Col);
  }
  // Row 30006: only "Click To Select Color..."; its Solve is locked.
  click(4, kFacColour);
  ASSERT_EQ(w->GRD_LST()->count(), 1);
  EXPECT_EQ(w->GRD_LST()->itemText(0), "Click To Select Color...");
  int16_t esc = 27;
  Grid_Edit_Key(*w, esc, -1, w->st.Edit_Row, w->st.Edit_Col);
  click(4, kFacSolve);
  EXPECT_EQ(cell(4, kFacSolve), "");
  click(4, kFacDisplay);
  EXPECT_EQ(cell(4, kFacDisplay), "");
  // Header presses.
  w->GRD_MouseDown(0, kFacDisplay);
  for (int r = 1; r < g()->Rows(); ++r) EXPECT_EQ(cell(r, kFacDisplay), "") << r;
  w->GRD_MouseDown(0, kFacDisplay);
  EXPECT_EQ(cell(1, kFacDisplay), "X");
  // An Index No another row shows is refused; a new one becomes the id.
  click(3, kFacIndex);
  w->GRD_DAT()->setText("5");
  enter();
  EXPECT_EQ(cell(3, kFacIndex), "7");
  EXPECT_EQ(take_messages().back(), "The Entered ID Number Is Already In Use - Try Again...");
  click(3, kFacIndex);
  w->GRD_DAT()->setText("12");
  enter();
  EXPECT_EQ(cell(3, kFacIndex), "12");
  // Names are cut to the 40 the store keeps.
  click(2, kFacName);
  w->GRD_DAT()->setText(QString(50, 'N'));
  enter();
  EXPECT_EQ(cell(2, kFacName), std::string(40, 'N'));
  // Apply: the store reads back the grid, and the pipe of 7 follows to 12.
  w->CMD_APPLY_Click();
  char buf[48] = {};
  EXPECT_EQ(GetFacVal(0, 0, buf, 13), g()->Rows() - 1);
  EXPECT_EQ(GetFacVal(3, 0, buf, 2), 12);
  GetFacVal(2, 0, buf, 1);
  EXPECT_EQ(std::string(buf), std::string(40, 'N'));
  char none[2] = {};
  EXPECT_EQ(GetPdtVal(3, none, 17), 12);
  EXPECT_EQ(GetFacVal(1, 0, buf, 3), 1);
}

TEST_F(ViewFacilityTest, AddInsertDeleteAndMoveKeepingTheLineColour) {
  open();  // the built-in table
  w->Add_Record(0);
  ASSERT_EQ(g()->Rows(), 7);
  EXPECT_EQ(g()->RowData(6), 2);
  EXPECT_EQ(cell(6, kFacIndex), "2");
  EXPECT_EQ(cell(6, kFacName), "Enter New Facility Description Here...");
  EXPECT_EQ(editor(), "dat");
  int16_t esc = 27;
  Grid_Edit_Key(*w, esc, -1, w->st.Edit_Row, w->st.Edit_Col);
  g()->setRow(3);
  w->Add_Record(1);
  EXPECT_EQ(cell(3, kFacName), "Enter New Facility Description Here...");
  EXPECT_EQ(cell(4, kFacName), "Color Legend");
  for (int r = 1; r <= 7; ++r) EXPECT_EQ(cell(r, kFacRecord), std::to_string(r));
  Grid_Edit_Key(*w, esc, -1, w->st.Edit_Row, w->st.Edit_Col);
  g()->setRow(1);
  w->Del_Record();
  EXPECT_EQ(g()->Rows(), 8);
  g()->setRow(4);
  w->Del_Record();
  EXPECT_EQ(g()->Rows(), 7);
  EXPECT_EQ(cell(4, kFacName), "Bill-Of-Material");
  // Row 2 gets a colour equal to the highlight's own, then moves to row 5.
  g()->setTextMatrix(2, kFacColour, "");
  w->Line_Colour[2] = 0xFFDFDF;
  g()->setRow(2);
  w->Hilit_Row(1);
  Hilit_Grid_Row_NoTab(*w, w->st.Highlighted_Row, 0);
  w->Hilit_Row(1);
  EXPECT_EQ(g()->cell_back_color(2, kFacColour), 0xFFDFDF);
  // The move waits for the grid's row to change; the toolbar is off then.
  static ViewFacility* self;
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
  EXPECT_TRUE(w->image("IMG_DEL")->isEnabled());
  EXPECT_EQ(cell(5, kFacName), "Enter A Name...");
  EXPECT_EQ(g()->RowData(5), 1);
  EXPECT_EQ(w->Line_Colour[5], 0xFFDFDF);
  EXPECT_EQ(g()->cell_back_color(5, kFacColour), 0xFFDFDF);
  // Apply stores that colour.
  w->CMD_APPLY_Click();
  char buf[48] = {};
  EXPECT_EQ(GetFacVal(0, 1, buf, 7), 0xFFDFDF);
}

// The line thickness, the one number typed into a combo: "Default" or a
// width of the list is taken; any other text or number is refused with
// the cell keeping its width (1e30 read back as another width before).
TEST_F(ViewFacilityTest, AThicknessNoWidthCanBeIsRefusedAndTheCellKeepsItsOwn) {
  load_store({{"UnSpecified", 0}, {"Mains", 5}});
  open();
  const std::string kept = cell(2, kFacThickness);
  for (const char* bad : {"1e30", "-3", "0", "2.5", "101", "abc"}) {
    SCOPED_TRACE(bad);
    take_messages();
    click(2, kFacThickness);
    ASSERT_EQ(editor(), "combo");
    w->GRD_COMBO()->setEditText(bad);
    enter();
    EXPECT_EQ(cell(2, kFacThickness), kept);
    const auto said = take_messages();
    ASSERT_EQ(said.size(), 1u);
    if (std::string(bad) != "abc")
      EXPECT_EQ(said[0], std::string("Line Thickness Out Of Range (") + bad +
                             ") - The Facility Keeps Its Line Thickness...");
    else  // letters: the column named as its heading shows it
      EXPECT_EQ(said[0], "Invalid Number For The Pipe Line Thickness - Enter A Numeric Value...");
  }
  for (const auto& [typed, shown] : {std::pair{"7", "7"}, {"100", "100"}, {"default", "Default"}}) {
    click(2, kFacThickness);
    w->GRD_COMBO()->setEditText(typed);
    enter();
    EXPECT_EQ(cell(2, kFacThickness), shown);
  }
  EXPECT_TRUE(take_messages().empty());
}

// Return typed into a new row's description, as the keys give it: the
// edit ends and the row keeps the text; the window stays (it closed as
// Cancel and the row was lost without a word).
TEST_F(ViewFacilityTest, ReturnInANewRowsDescriptionEndsTheEditAndKeepsTheRow) {
  open();
  w->activateWindow();
  w->Add_Record(0);
  ASSERT_EQ(editor(), "dat");
  QLineEdit* box = w->GRD_DAT();
  box->setFocus();
  box->selectAll();
  for (QChar c : QString("North Mains")) {
    QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(box, &k);
  }
  // Sent through the application, as the window system's keys are: the box
  // leaves Return to its window after its own handling.
  QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  QApplication::sendEvent(box, &ret);
  QApplication::processEvents();
  EXPECT_TRUE(w->isVisible()) << "Return closed the window";
  EXPECT_EQ(editor(), "");
  EXPECT_EQ(cell(6, kFacName), "North Mains");
  EXPECT_EQ(g()->Rows(), 7);
}

// Escape (and the close box) asks before it drops edited rows, and only
// then: nothing typed, or only refused values, closes at once; Cancel,
// the choice to leave without saving, asks nothing.
TEST_F(ViewFacilityTest, EscapeAsksBeforeItDropsEditedRowsAndOnlyThen) {
  load_store({{"UnSpecified", 0}, {"Mains", 5}});
  constexpr const char* kAsk = "Changes Were Made To The Facility Settings - Close Without Saving...";
  // Nothing typed; a refused thickness; a cell left as it was.
  open();
  click(2, kFacThickness);
  w->GRD_COMBO()->setEditText("abc");
  enter();
  click(2, kFacName);
  enter();
  take_messages();
  w->reject();
  EXPECT_EQ(take_messages(), std::vector<std::string>{});
  EXPECT_FALSE(w->isVisible());
  // Two rows edited: No keeps the window and the rows, Yes closes.
  open();
  for (int32_t r : {1, 2}) {
    click(r, kFacName);
    w->GRD_DAT()->setText(QString("Edited %1").arg(r));
    enter();
  }
  nv::platform::script_answers({NV_ID_NO});
  w->reject();
  EXPECT_EQ(take_messages(), std::vector<std::string>{kAsk});
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(cell(2, kFacName), "Edited 2");
  nv::platform::script_answers({NV_ID_YES});
  w->reject();
  EXPECT_EQ(take_messages(), std::vector<std::string>{kAsk});
  EXPECT_FALSE(w->isVisible());
  open();
  click(2, kFacName);
  w->GRD_DAT()->setText("Edited");
  enter();
  w->CMD_CANCEL_Click();
  EXPECT_EQ(take_messages(), std::vector<std::string>{});
  EXPECT_FALSE(w->isVisible());
}

TEST_F(ViewFacilityTest, ApplyRenumbersDuplicatesAndSetsThePipesFlags) {
  FacRow off{"Retired", 5};
  off.active = 0;
  off.report = 0;
  load_store({{"UnSpecified", 0}, {"Mains", 5}, {"Services", 7}});
  Apply_Fac_Defaults();
  open();
  // Mains becomes inactive and unreported; Services takes id 5 too.
  click(2, kFacActive);
  click(2, kFacReport);
  g()->setRowData(3, 5);
  w->Id_Counter = 12;
  w->CMD_APPLY_Click();
  char buf[48] = {};
  EXPECT_EQ(GetFacVal(2, 0, buf, 2), 13);  // the earlier of two rows takes a new id
  EXPECT_EQ(GetFacVal(3, 0, buf, 2), 5);
  EXPECT_EQ(GetFacActivePipe(1), 1);  // facility 5 is now Services, active
  // The pipe of 7: its type is gone; it is counted in the message.
  EXPECT_EQ(take_messages().back(),
            "1 Pipes Have A Facility Type No Longer In The Table - They Take The Unspecified Facility Type "
            "Settings...");
}

TEST_F(ViewFacilityTest, FilesOfEveryVersionAndBadFiles) {
  open();
  const std::string head93 = "9.3\r\n2\r\n";
  tree.write("settings/a93.fac", head93 + "UnSpecified\r\n0\r\n1\r\n1\r\n1\r\n1\r\n-1\r\n" +
                                     "Mains\r\n5\r\n1\r\n0\r\n1\r\n1\r\n255\r\n");
  w->Fac_Read(settings + "a93.fac");
  ASSERT_EQ(g()->Rows(), 3);
  EXPECT_EQ(cell(2, kFacSolve), "");
  EXPECT_EQ(g()->cell_back_color(2, kFacColour), 255);
  for (int16_t c : {kFacStyle, kFacThickness, kFacEquation, kFacUnits}) EXPECT_EQ(cell(2, c), "Default");
  tree.write("settings/a94.fac", "9.4\r\n1\r\nMains\r\n5\r\n1\r\n1\r\n1\r\n1\r\n-1\r\n2\r\n3\r\n");
  w->Fac_Read(settings + "a94.fac");
  EXPECT_EQ(cell(1, kFacStyle), "Dashed");
  EXPECT_EQ(cell(1, kFacThickness), "3");
  tree.write("settings/a100.fac", "10.0\r\n1\r\nLegend\r\n30002\r\n1\r\n1\r\n1\r\n1\r\n-1\r\n0\r\n0\r\n");
  w->Fac_Read(settings + "a100.fac");
  EXPECT_EQ(g()->cell_back_color(1, kFacIndex), kCellLocked);
  EXPECT_EQ(g()->cell_back_color(1, kFacName), 0);
  // A 10.1 round trip: the written file reads back to the same rows.
  FacRow kpa{"Hp", 9, 1, 0, 1, 0, 0x00FF00, 4, 2, 0, "KPa"};
  tree.write("settings/b.fac", fac_file_10_1({{"UnSpecified", 0}, kpa, {"Color Legend", 30002}}));
  w->Fac_Read(settings + "b.fac");
  EXPECT_EQ(w->windowTitle().toStdString(), "Facility Settings - " + settings + "b...");
  std::vector<std::vector<std::string>> before;
  for (int r = 1; r < g()->Rows(); ++r) {
    before.emplace_back();
    for (int16_t c = 1; c < 12; ++c) before.back().push_back(cell(r, c));
  }
  ASSERT_TRUE(w->Fac_Write(settings + "c.fac"));
  EXPECT_EQ(read_file(settings + "c.fac").substr(0, 8), "10.1\r\n3\r");
  w->Fac_Read(settings + "c.fac");
  for (int r = 1; r < g()->Rows(); ++r)
    for (int16_t c = 1; c < 12; ++c) EXPECT_EQ(cell(r, c), before[r - 1][c - 1]) << r << "," << c;
  EXPECT_EQ(cell(2, kFacEquation), "Equivalent Length");  // 0 stays 0
  // Over-counted, truncated, garbage, too-large ids: no further than held.
  struct Bad {
    const char* text;
    int rows;
  } bad[] = {{"10.1\r\n500\r\nOne\r\n1\r\n1\r\n1\r\n1\r\n1\r\n-1\r\n0\r\n0\r\n-1\r\n-1\r\nTwo\r\n2\r\n", 1},
             {"10.1\r\n", 0},
             {"\x01\x02garbage\xff", 0},
             {"11.0\r\n1\r\n", 0},
             {"10.1\r\nabc\r\n", 0},
             {"10.1\r\n2\r\nBig\r\n40000\r\n1\r\n1\r\n1\r\n1\r\n-1\r\n0\r\n0\r\n-1\r\n-1\r\n"
              "Ok\r\n3\r\n1\r\n1\r\n1\r\n1\r\n-1\r\n0\r\n0\r\n-1\r\n-1\r\n",
              1}};
  for (const auto& b : bad) {
    tree.write("settings/bad.fac", b.text);
    w->Fac_Read(settings + "bad.fac");
    EXPECT_EQ(g()->Rows() - 1, b.rows) << b.text;
  }
  EXPECT_EQ(cell(1, kFacName), "Ok");
  EXPECT_EQ(take_messages().back(), "1 Facility Types With An ID Number Above 32767 Were Not Read...");
}

// Every style the style cell's list offers is written and read back as
// itself, its code in the file the list's own.
TEST_F(ViewFacilityTest, EveryOfferedLineStyleIsSavedAndReopenedAsItself) {
  open();
  double all = 0;
  std::vector<nv::lists::EnumRow> offered;
  ASSERT_TRUE(nv::lists::enum_rows("PIPE_LINE_TYPE", all, offered));
  offered.push_back({"Default", 0});
  std::vector<FacRow> rows;
  for (size_t i = 0; i < offered.size(); ++i) rows.push_back({"F" + std::to_string(i), int32_t(i) + 1});
  tree.write("settings/styles.fac", fac_file_10_1(rows));
  w->Fac_Read(settings + "styles.fac");
  ASSERT_EQ(g()->Rows(), int32_t(offered.size()) + 1);
  for (size_t i = 0; i < offered.size(); ++i) g()->setTextMatrix(int32_t(i) + 1, kFacStyle, offered[i].caption);
  ASSERT_TRUE(w->Fac_Write(settings + "styles2.fac"));
  // The style is the eighth line of each row's eleven, after the two heading lines.
  std::istringstream lines(read_file(settings + "styles2.fac"));
  std::vector<std::string> line;
  for (std::string l; std::getline(lines, l);) line.push_back(l.substr(0, l.find('\r')));
  w->Fac_Read(settings + "styles2.fac");
  for (size_t i = 0; i < offered.size(); ++i) {
    const size_t at = 2 + i * 11 + 7;
    ASSERT_LT(at, line.size());
    EXPECT_EQ(line[at], std::to_string(offered[i].code)) << offered[i].caption;
    EXPECT_EQ(cell(int32_t(i) + 1, kFacStyle), offered[i].caption);
  }
}

TEST_F(ViewFacilityTest, SaveAsDefaultKeepsABackupAndAFailedWriteSaysSo) {
  open();
  tree.write("settings/dft_facility.ini", "old");
  w->CMD_SAVE_Click();
  EXPECT_EQ(read_file(settings + "dft_facility.ini.bak"), "old");
  EXPECT_EQ(read_file(settings + "dft_facility.ini").substr(0, 6), "10.1\r\n");
  EXPECT_EQ(take_messages().back(), "Current Settings Saved As Default Values...");
  char none[48] = {};
  EXPECT_EQ(GetFacVal(0, 0, none, 13), 0);  // the store is not changed
  std::filesystem::create_directory(settings + "dft_facility.ini.tmp");
  tree.write("settings/dft_facility.ini", "kept");
  w->CMD_SAVE_Click();
  EXPECT_EQ(read_file(settings + "dft_facility.ini"), "kept");
  const auto m = take_messages();
  ASSERT_FALSE(m.empty());
  EXPECT_NE(m.back(), "Current Settings Saved As Default Values...");
}

TEST_F(ViewFacilityTest, MaximiseRestoreAndTheLayoutFollowTheMainWindow) {
  auto& sg = nv::shell::startup_globals();
  const auto saved = sg;
  sg.Sizing_Frame_X = sg.Sizing_Frame_Y = 60;
  sg.Border_Size_X = sg.Border_Size_Y = 15;
  sg.Menu_Height = 300;
  QWidget main;
  main.setGeometry(100, 80, 1200, 800);
  const auto saved_main = nv::shell::neighbour_seams().Main_Window;
  nv::shell::neighbour_seams().Main_Window = [&main]() -> QWidget* { return &main; };
  open();
  const auto m = nv::shell::outer_geometry_twips(&main);
  const auto near = [](double a, double b) { return std::abs(a - b) <= 30; };  // two pixels of rounding
  w->IMG_MAX_Click();
  auto r = nv::shell::outer_geometry_twips(w.get());
  EXPECT_TRUE(near(r.left, m.left + 120)) << r.left;
  EXPECT_TRUE(near(r.top, m.top + 600)) << r.top;
  EXPECT_TRUE(near(r.width, m.width - 150)) << r.width;
  EXPECT_TRUE(near(r.height, m.height - 750)) << r.height;
  w->IMG_MIN_Click();
  r = nv::shell::outer_geometry_twips(w.get());
  EXPECT_TRUE(near(r.left, m.left + m.width / 4)) << r.left;
  EXPECT_TRUE(near(r.top, m.top + m.height / 4)) << r.top;
  EXPECT_TRUE(near(r.width, m.width / 2)) << r.width;
  // The buttons share the grid's width: Cancel and Apply a third each, Apply
  // ending where the grid ends, Save between them, all under the grid.
  QWidget* grid = g();
  EXPECT_NEAR(w->CMD_CANCEL->width(), grid->width() / 3.0, 2);
  EXPECT_NEAR(w->CMD_APPLY->geometry().right(), grid->geometry().right(), 2);
  EXPECT_EQ(w->CMD_SAVE->x(), w->CMD_CANCEL->geometry().right() + 1);
  EXPECT_EQ(w->CMD_SAVE->geometry().right() + 1, w->CMD_APPLY->x());
  EXPECT_GT(w->CMD_CANCEL->y(), grid->geometry().bottom());
  // Too short a window is raised to two grid rows.
  w->resize(w->width(), 20);
  QApplication::processEvents();
  EXPECT_GE(grid->height() + 2, 2 * nv::platform::px_from_twips_y(g()->RowHeight(0)));
  EXPECT_GT(w->height(), 20);
  w.reset();
  nv::shell::neighbour_seams().Main_Window = saved_main;
  sg = saved;
}

TEST_F(ViewFacilityTest, Screenshot) {
  FacRow red{"Mains", 5};
  red.colour = 0x0000FF;
  red.style = 2;
  load_store(
      {{"UnSpecified", 0}, red, {"Services", 7}, {"Color Legend", 30002}, {"Marked Pipe Crossings", 30006}});
  open();
  g()->setRow(3);
  Hilit_Grid_Row_NoTab(*w, w->st.Highlighted_Row, 0);
  QApplication::processEvents();
  const auto dir = nv::shell::test::test_output("tables_view_facility");
  EXPECT_TRUE(w->grab().save(QString::fromStdString((dir / "facility_settings.png").string())));
}

}  // namespace
}  // namespace nv::tables::test
