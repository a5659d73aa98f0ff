// The title-block definition editor: each cell's editor, commits and Esc,
// the dependent cells (item types, underline, orientation, logo text rows),
// the row highlight, the colour editor, adding, inserting, deleting and
// moving items, the Close and Cancel questions and printing either page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>
#include <cmath>
#include <filesystem>
#include <optional>

#include "base/chooser_lists.h"
#include "base/form_placement.h"
#include "base/menu_seams.h"
#include "base/neighbour_seams.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "lists/list_dispatcher.h"
#include "output/output_seams.h"
#include "output/printing/SetPrintShort.h"
#include "output/printing/tests/printing_test_support.h"
#include "output/titleblock/ViewTBDef.h"
#include "output/titleblock/tb_files.h"
#include "platform/desktop_hooks.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"
#include "proptables/table_seams.h"
#include "shell/tests/shell_test_support.h"

namespace nv::output {
namespace {

using nv::output::test::first_page_grey;
using nv::output::test::GreyPage;
using nv::output::test::NoPrinterInstalled;
using nv::shell::test::crlf_lines;
using nv::shell::test::TempTree;

constexpr int32_t kWindowBack = int32_t(0x80000005u);

// Three items: a fixed text, a single-line data item and a line.
const std::string kThree = crlf_lines({"9.3",    " 3 ", "3", "2",     "Inches", "0",   "1.5",
                                       "",       "0",   "0", "1",     "100",    "100", "None",  //
                                       "FIRST",  "0",   "",  "One",   "00Text", "-1 ",          //
                                       "SECOND", "1",   "2", "Two",   "03",     "-1 ",          //
                                       "THIRD",  "0",   "",  "Three", "040102", "-1 "});

class TdfEditorTest : public nv::output::test::PrintingTest {
 protected:
  TempTree tree;
  std::unique_ptr<ViewTBDef> w;
  std::string defs;
  void SetUp() override {
    PrintingTest::SetUp();
    nv::tables::reset_table_seams();  // the program's printer, whatever an earlier suite left
    defs = tree.folder("defs");
    auto& g = nv::shell::settings_globals();
    g.Definitions_Folder = defs;
    g.Settings_Folder = tree.folder("settings");
    g.Images_Folder = tree.folder("images");
    tree.write("images/logo.bmp", "");
    tree.write("images/photo.jpg", "");
    nv::shell::model_values().Unit_Names[0] = "Inches";
    nv::shell::startup_globals().Startup_Done = 1;
    tree.write("defs/three.tdf", kThree);
    w = std::make_unique<ViewTBDef>();
    w->Form_Load();
    w->File_IO(1, defs + "three.tdf");
    w->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    w.reset();
    nv::shell::modal_driver() = nullptr;
    PrintingTest::TearDown();
  }
  FlexGrid* gen() { return w->GRD[0]; }
  FlexGrid* items() { return w->GRD[1]; }
  int32_t gen_row(const std::string& caption) {
    for (int32_t r = 1; r < gen()->Rows(); ++r)
      if (gen()->TextMatrix(r, 0) == caption) return r;
    return -1;
  }
  std::string gen_value(const std::string& caption) { return gen()->TextMatrix(gen_row(caption), 1); }
  int32_t gen_back(const std::string& caption) { return gen()->cell_back_color(gen_row(caption), 1); }
  int16_t col(int16_t code) { return w->Get_Col_No(code); }
  std::string item(int32_t r, int16_t code) { return items()->TextMatrix(r, col(code)); }
  int32_t item_back(int32_t r, int16_t code) { return items()->cell_back_color(r, col(code)); }
  void click(int16_t grid, int32_t r, int32_t c) {
    if (w->page() != grid) w->TB->setCurrentIndex(grid);
    FlexGrid* g = w->GRD[size_t(grid)];
    g->setRow(r);
    g->setCol(c);
    g->set_mouse_cell(r, c);
    w->GRD_Click(grid);
  }
  QComboBox* ed(int16_t grid) { return w->LST_ED[size_t(grid)]; }
  // Types the text into the open editor and presses Enter.
  void enter(int16_t grid, const std::string& text) {
    ed(grid)->setEditText(QString::fromStdString(text));
    w->LST_ED_KeyPress(grid, 13);
  }
  // Chooses the entry of that caption in the open editor.
  void choose(int16_t grid, const std::string& caption) {
    const int i = ed(grid)->findText(QString::fromStdString(caption));
    ASSERT_GE(i, 0) << caption;
    ed(grid)->setCurrentIndex(i);
    w->Save_LST_ED(grid, 1);
  }
  std::vector<std::string> entries(int16_t grid) {
    std::vector<std::string> out;
    for (int i = 0; i < ed(grid)->count(); ++i) out.push_back(ed(grid)->itemText(i).toStdString());
    return out;
  }
  std::vector<std::string> ids() {
    std::vector<std::string> out;
    for (int32_t r = 1; r < items()->Rows(); ++r) out.push_back(item(r, 13));
    return out;
  }
  std::string last_message() {
    auto& m = nv::platform::recorded_messages();
    return m.empty() ? std::string() : m.back().text;
  }
};

TEST_F(TdfEditorTest, EachSettingAndColumnOpensItsEditor) {
  struct Case {
    int16_t grid;
    std::string where;  // a general caption, or an item column code
    int count;          // list entries; -1 refused (no editor)
    std::string first, start;
  };
  const std::vector<Case> cases = {
      {0, "Title Block Orientation:", 4, "", "Horizontal - Top"},
      {0, "Logo Position:", 3, "", "Center"},
      {0, "Number Of Sections:", 10, "1", "2"},
      {0, "Logo Text Line Count:", 11, "0", "None"},
      {0, "Dimensional Units:", 11, "", "Inches"},
      {0, "Logo Image Name:", 3, "", ""},
      {0, "Font Size:", 0, "", "10"},
      {0, "Title Block Width:", -1, "", ""},  // "Full" for a horizontal block
      {0, "Title Block Height:", 0, "", "1.5"},
      {1, "1", 0, "", "One"},
      {1, "2", 10, "", "Fixed Text Value"},
      {1, "5", 10, "1", ""},
      {1, "6", -2, "", ""},  // list of the line styles
      {1, "8", -2, "", ""},
      {1, "10", 360, "0", ""},
      {1, "11", 100, "1", ""},
      {1, "12", 2, "Default", "Default"},
      {1, "13", 0, "", "FIRST"},
  };
  for (const Case& c : cases) {
    int32_t r = 1, column = 1;
    if (c.grid == 0)
      r = gen_row(c.where);
    else
      column = col(static_cast<int16_t>(std::stoi(c.where)));
    click(c.grid, r, column);
    if (c.count == -1) {
      EXPECT_TRUE(ed(c.grid)->isHidden()) << c.where;
      continue;
    }
    EXPECT_FALSE(ed(c.grid)->isHidden()) << c.where;
    if (c.count >= 0) {
      EXPECT_EQ(ed(c.grid)->count(), c.count) << c.where;
    } else {
      EXPECT_GT(ed(c.grid)->count(), 5) << c.where;
    }
    if (!c.first.empty() && ed(c.grid)->count() > 0) {
      EXPECT_EQ(ed(c.grid)->itemText(0).toStdString(), c.first) << c.where;
    }
    if (!c.start.empty()) {
      EXPECT_EQ(ed(c.grid)->currentText().toStdString(), c.start) << c.where;
    }
    w->LST_ED_KeyPress(c.grid, 27);
  }
  // Opening the list keeps the editor open (its text box's focus leaves
  // for the list without a commit).
  click(0, gen_row("Title Block Orientation:"), 1);
  ed(0)->setFocus();
  ed(0)->showPopup();
  QApplication::processEvents();
  EXPECT_FALSE(ed(0)->isHidden());
  ed(0)->hidePopup();
  w->LST_ED_KeyPress(0, 27);
  // The logo image list: an empty entry, then the pictures of the folder.
  click(0, gen_row("Logo Image Name:"), 1);
  EXPECT_EQ(entries(0), (std::vector<std::string>{"", "logo.bmp", "photo.jpg"}));
  // The editor lies over its cell.
  click(1, 2, col(1));
  EXPECT_EQ(ed(1)->x(), items()->x() + nv::platform::px_from_twips_x(items()->CellLeft()));
  EXPECT_EQ(ed(1)->y(), items()->y() + nv::platform::px_from_twips_y(items()->CellTop()));
  EXPECT_EQ(ed(1)->width(), nv::platform::px_from_twips_x(items()->CellWidth()));
}

TEST_F(TdfEditorTest, CommitsEscAndScroll) {
  click(1, 1, col(1));
  enter(1, "Renamed");
  EXPECT_EQ(item(1, 1), "Renamed");
  EXPECT_TRUE(ed(1)->isHidden());
  // Esc stores nothing, and the click alone is no change.
  w->Definition_Changed = 0;
  click(1, 2, col(1));
  ed(1)->setEditText("Dropped");
  w->LST_ED_KeyPress(1, 27);
  EXPECT_EQ(item(2, 1), "Two");
  EXPECT_EQ(w->Definition_Changed, 0);
  // The next click commits the open editor into its own cell.
  click(1, 2, col(1));
  ed(1)->setEditText("By click");
  click(1, 3, col(1));
  EXPECT_EQ(item(2, 1), "By click");
  // A scroll commits.
  ed(1)->setEditText("By scroll");
  emit items()->Scroll();
  EXPECT_EQ(item(3, 1), "By scroll");
  // A type typed but not chosen is dropped.
  click(1, 1, col(2));
  enter(1, "Current Date");
  EXPECT_EQ(item(1, 2), "Fixed Text Value");
  EXPECT_EQ(items()->RowData(1), 0);
  // Esc in the grid answers a wait with -1.
  nv::shell::settings_globals().Dialog_Result = 0;
  w->GRD_KeyPress(1, 27);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  // A fixed cell opens nothing.
  click(1, 2, 0);
  EXPECT_TRUE(ed(1)->isHidden());
}

TEST_F(TdfEditorTest, ChoosingATypeResetsItsCells) {
  struct Case {
    const char* type;
    std::vector<std::pair<int16_t, std::string>> applicable;  // column code, value written
    bool label_emptied;
  };
  const std::vector<Case> cases = {
      {"Fixed Text Value", {{3, ""}}, false},
      {"Current Date", {}, false},
      {"Data Item - Multiline", {{11, "1"}}, false},
      {"Data Item - Single Line", {}, false},
      {"User Graphic Line", {{6, "Solid"}, {7, "1"}}, false},
      {"User Graphic Line & Symbol", {{6, "Solid"}, {7, "1"}, {8, ""}, {9, "1"}, {10, "0"}}, false},
      {"User Graphic Symbol", {{8, ""}, {9, "1"}, {10, "0"}}, false},
      {"Plot Scale Value", {}, false},
      {"Section Break", {}, true},
      {"Blank Line", {{7, "1.00"}}, true},
  };
  for (const Case& c : cases) {
    // Item 2 has its underline on: any type choice makes the width inactive.
    items()->setTextMatrix(2, col(1), "Two");
    click(1, 2, col(2));
    choose(1, c.type);
    EXPECT_EQ(item(2, 2), c.type);
    EXPECT_EQ(items()->RowData(2), nv::lists::List_Code_For_Text(0, "TB_DATA", c.type));
    for (int16_t code : {3, 5, 6, 7, 8, 9, 10, 11}) {
      bool used = false;
      std::string value;
      for (const auto& [k, v] : c.applicable)
        if (k == code) {
          used = true;
          value = v;
        }
      EXPECT_EQ(item_back(2, code), used ? 0 : kInactiveCellColor) << c.type << " " << code;
      EXPECT_EQ(item(2, code), value) << c.type << " " << code;
    }
    EXPECT_EQ(item(2, 1), c.label_emptied ? "" : "Two") << c.type;
    EXPECT_EQ(item_back(2, 1), c.label_emptied ? kInactiveCellColor : 0) << c.type;
  }
}

TEST_F(TdfEditorTest, TheUnderlineToggles) {
  EXPECT_EQ(item(1, 4), "No");
  click(1, 1, col(4));
  EXPECT_TRUE(ed(1)->isHidden());
  EXPECT_EQ(item(1, 4), "Yes");
  EXPECT_EQ(item(1, 5), "1");
  EXPECT_EQ(item_back(1, 5), 0);
  items()->setTextMatrix(1, col(5), "4");
  click(1, 1, col(4));
  EXPECT_EQ(item(1, 4), "No");
  EXPECT_EQ(item(1, 5), "");
  EXPECT_EQ(item_back(1, 5), kInactiveCellColor);
}

TEST_F(TdfEditorTest, OrientationsMarkTheSizeThatDoesNotApply) {
  const int32_t orient = gen_row("Title Block Orientation:");
  EXPECT_EQ(gen_value("Title Block Height:"), "1.5");
  // Committed again unchanged: the height keeps its value.
  click(0, orient, 1);
  choose(0, "Horizontal - Top");
  EXPECT_EQ(gen_value("Title Block Height:"), "1.5");
  EXPECT_EQ(gen_value("Title Block Width:"), "Full");
  EXPECT_EQ(gen_back("Title Block Width:"), kNotApplicableColor);
  click(0, orient, 1);
  choose(0, "Vertical - Left");
  EXPECT_EQ(gen_value("Title Block Height:"), "Full");
  EXPECT_EQ(gen_back("Title Block Height:"), kNotApplicableColor);
  EXPECT_EQ(gen_value("Title Block Width:"), "");
  EXPECT_NE(gen_back("Title Block Width:"), kNotApplicableColor);
  EXPECT_EQ(gen_value("Number Of Sections:"), "N/A");
  // The width cell takes an editor now; the height's does not.
  click(0, gen_row("Title Block Width:"), 1);
  enter(0, "2");
  EXPECT_EQ(gen_value("Title Block Width:"), "2");
  click(0, gen_row("Title Block Height:"), 1);
  EXPECT_TRUE(ed(0)->isHidden());
  click(0, orient, 1);
  choose(0, "Horizontal - Bottom");
  EXPECT_EQ(gen_value("Number Of Sections:"), "1");
  EXPECT_EQ(gen_value("Title Block Height:"), "");
}

TEST_F(TdfEditorTest, LogoTextCountsAddAndRemoveRows) {
  const int32_t count = gen_row("Logo Text Line Count:");
  const auto lines = [&] {
    int n = 0;
    for (int32_t r = 1; r < gen()->Rows(); ++r) n += gen()->RowData(r) == 10 ? 1 : 0;
    return n;
  };
  struct Case {
    const char* typed;
    int lines;
    const char* shown;
  };
  const Case cases[] = {{"5", 5, "5"},     {"3", 3, "3"},     {"7", 7, "7"},       {"-2", 0, "0"},
                        {"2.5", 2, "2.5"}, {"3.5", 4, "3.5"}, {"250", 100, "100"}, {"99999", 100, "100"}};
  for (const Case& c : cases) {
    click(0, count, 1);
    enter(0, c.typed);
    EXPECT_EQ(lines(), c.lines) << c.typed;
    EXPECT_EQ(gen()->TextMatrix(count, 1), c.shown) << c.typed;
  }
  // Added rows carry the caption of read rows.
  EXPECT_EQ(gen()->TextMatrix(gen()->Rows() - 1, 0), "Logo Text - Line 100:");
  EXPECT_GE(gen_row("Logo Text Position:"), 0);
  click(0, count, 1);
  enter(0, "3");
  gen()->setTextMatrix(gen_row("Logo Text - Line 2:"), 1, "Second");
  w->File_IO(0, defs + "logo.tdf");
  const TdfDefinition d = read_tdf(defs + "logo.tdf", "");
  EXPECT_EQ(d.logo_line_count, 3);
  EXPECT_EQ(d.logo_lines, (std::vector<std::string>{"", "Second", ""}));
}

// Every cell a number is typed into refuses, as it is committed, a text
// that is no number ("1,5" where the mark is ".", an emptied cell) or one
// past what its field of the file carries, naming the cell; the refused
// text stays in its editor and the cell keeps what it held (each was read
// by its leading number, a text with none as 0). A number at the field's
// end is taken and written as the file's layout gives it.
TEST_F(TdfEditorTest, EveryNumberCellRefusesWhatIsNoNumberOrPastItsField) {
  // Item 1 a line and symbol, item 3 a multiline data item, a fourth item a
  // blank line; item 2 is underlined.
  click(1, 1, col(2));
  choose(1, "User Graphic Line & Symbol");
  click(1, 3, col(2));
  choose(1, "Data Item - Multiline");
  w->Add_Record(0);
  w->LST_ED_KeyPress(1, 27);
  click(1, 4, col(2));
  choose(1, "Blank Line");
  struct Cell {
    int16_t grid;
    std::string caption;  // a general row's
    int32_t row;          // an item's
    int16_t code;
    std::string name, owner, edge, past;
    bool single = false;  // a size: what a single holds, 1e30 among it
  };
  const std::string tb = "Title Block Definition";
  const std::vector<Cell> cells = {
      {0, "Number Of Sections:", 0, 0, "Number Of Sections", tb, "32767", "32768"},
      {0, "Title Block Height:", 0, 0, "Title Block Height", tb, "3.4e38", "-1", true},
      {0, "Logo Image Width:", 0, 0, "Logo Image Width", tb, "0", "-0.5", true},
      {0, "Logo Image Height:", 0, 0, "Logo Image Height", tb, "3.4e38", "1E+300", true},
      {0, "Font Size:", 0, 0, "Font Size", tb, "3276.7", "3276.8"},  // tenths in 16 bits
      {0, "Line Spacing:", 0, 0, "Line Spacing", tb, "327.67", "327.68"},
      {1, "", 2, 5, "Underline Width", "Item", "32767", "32768"},
      {1, "", 1, 7, "User Graphic Line Width", "Item", "99", "100"},  // two places
      {1, "", 1, 9, "User Graphic Symbol Width", "Item", "99", "100"},
      {1, "", 1, 10, "User Graphic Symbol Rotation", "Item", "-99", "1000"},  // three places
      {1, "", 3, 11, "Multiline Count", "Item", "999", "1000"},
      {1, "", 4, 7, "Blank Line Height", "Item", "99.99", "100"},  // four places of hundredths
  };
  auto& said = nv::platform::recorded_messages();
  for (const Cell& c : cells) {
    const int32_t r = c.grid == 0 ? gen_row(c.caption) : c.row;
    const int32_t k = c.grid == 0 ? 1 : col(c.code);
    ASSERT_GT(r, 0) << c.name;
    FlexGrid* g = w->GRD[size_t(c.grid)];
    const std::string held = g->TextMatrix(r, k);
    for (const std::string typed : {"abc", "1,5", "", "12abc", "1e30", c.past.c_str()}) {
      if (c.single && typed == "1e30") continue;
      SCOPED_TRACE(c.name + " \"" + typed + "\"");
      click(c.grid, r, k);
      ASSERT_FALSE(ed(c.grid)->isHidden());
      said.clear();
      enter(c.grid, typed);
      const bool past = typed == "1e30" || typed == c.past;
      ASSERT_EQ(said.size(), 1u);
      EXPECT_EQ(said[0].text, past ? c.name + " Out Of Range (" + typed + ") - The " + c.owner +
                                         " Keeps Its " + c.name + "..."
                                   : "Invalid Number For The " + c.name + " - Enter A Numeric Value...");
      EXPECT_EQ(g->TextMatrix(r, k), held);
      EXPECT_FALSE(ed(c.grid)->isHidden());
      EXPECT_EQ(ed(c.grid)->currentText().toStdString(), typed);
      w->LST_ED_KeyPress(c.grid, 27);
    }
    click(c.grid, r, k);
    said.clear();
    enter(c.grid, c.edge);
    EXPECT_TRUE(said.empty()) << c.name;
    EXPECT_EQ(g->TextMatrix(r, k), c.edge) << c.name;
  }
  // A size's word for the whole sheet is taken.
  click(0, gen_row("Title Block Height:"), 1);
  enter(0, "full");
  EXPECT_EQ(gen_value("Title Block Height:"), "full");
  click(0, gen_row("Title Block Height:"), 1);
  enter(0, "3.4e38");
  // The file holds the numbers at their fields' ends.
  w->File_IO(0, defs + "edges.tdf");
  const TdfDefinition d = read_tdf(defs + "edges.tdf", "");
  EXPECT_EQ(d.sections, 32767);
  EXPECT_FLOAT_EQ(float(d.height), 3.4e38f);
  EXPECT_EQ(d.logo_width, 0);
  EXPECT_FLOAT_EQ(float(d.logo_height), 3.4e38f);
  EXPECT_EQ(d.font_size, 32767);
  EXPECT_EQ(d.line_spacing, 32767);
  ASSERT_EQ(d.items.size(), 4u);
  EXPECT_EQ(d.items[1].underline_width, 32767);
  // Line style 1 ("Solid"), width 99, no symbol, width 99, rotation -99.
  EXPECT_EQ(d.items[0].type_line, "050199000099-99");
  EXPECT_EQ(d.items[2].type_line, "02999");
  EXPECT_EQ(d.items[3].type_line, "099999");
  // The logo text count takes a number (held to 0 to 100) or "None".
  const int32_t count = gen_row("Logo Text Line Count:");
  for (const std::string typed : {"abc", "1,5", ""}) {
    click(0, count, 1);
    said.clear();
    enter(0, typed);
    ASSERT_EQ(said.size(), 1u) << typed;
    EXPECT_EQ(said[0].text, "Invalid Number For The Logo Text Line Count - Enter A Numeric Value...");
    EXPECT_EQ(gen()->TextMatrix(count, 1), "None");
    w->LST_ED_KeyPress(0, 27);
  }
  click(0, count, 1);
  enter(0, "1e30");
  EXPECT_EQ(gen()->TextMatrix(count, 1), "100");
  click(0, count, 1);
  said.clear();
  enter(0, "None");
  EXPECT_TRUE(said.empty());
  EXPECT_EQ(gen_row("Logo Text - Line 1:"), -1);
}

// The logo's sizes of the report: "abc" and "1E+300" were taken without a
// word and saved (read back as 0 and 1E+300). A number typed with the
// user's decimal comma is taken as that number and written with ".".
TEST_F(TdfEditorTest, TheLogoSizesAndTheUsersDecimalMark) {
  auto& said = nv::platform::recorded_messages();
  click(0, gen_row("Logo Image Width:"), 1);
  said.clear();
  enter(0, "abc");
  w->LST_ED_KeyPress(0, 27);
  click(0, gen_row("Logo Image Height:"), 1);
  enter(0, "1E+300");
  w->LST_ED_KeyPress(0, 27);
  ASSERT_EQ(said.size(), 2u);
  EXPECT_EQ(said[0].text, "Invalid Number For The Logo Image Width - Enter A Numeric Value...");
  EXPECT_EQ(
      said[1].text,
      "Logo Image Height Out Of Range (1E+300) - The Title Block Definition Keeps Its Logo Image Height...");
  w->File_IO(0, defs + "logo.tdf");
  TdfDefinition d = read_tdf(defs + "logo.tdf", "");
  EXPECT_EQ(d.logo_width, 0);
  EXPECT_EQ(d.logo_height, 0);
  // A size a single holds is taken, and written in the general form.
  click(0, gen_row("Logo Image Width:"), 1);
  said.clear();
  enter(0, "1e30");
  EXPECT_TRUE(said.empty());
  w->File_IO(0, defs + "logo.tdf");
  EXPECT_NE(tree.read("defs/logo.tdf").find("\r\n1E+30\r\n0\r\n"), std::string::npos);

  auto& tc = nv::shell::text_conversion_state();
  struct Restore {
    ~Restore() {
      nv::shell::text_conversion_state().locale_source = nullptr;
      nv::shell::Read_Locale_Separators();
    }
  } restore;
  tc.locale_source = [](char& thousands, char& decimal) {
    thousands = '.';
    decimal = ',';
  };
  nv::shell::Read_Locale_Separators();
  click(0, gen_row("Logo Image Width:"), 1);
  enter(0, "2,5");
  click(0, gen_row("Font Size:"), 1);
  enter(0, "10,5");
  click(1, 2, col(5));
  enter(1, "1,5");
  click(1, 3, col(2));
  choose(1, "Blank Line");
  click(1, 3, col(7));
  said.clear();
  enter(1, "1,25");
  EXPECT_TRUE(said.empty());
  w->File_IO(0, defs + "comma.tdf");
  std::vector<std::string> lines;
  const std::string text = tree.read("defs/comma.tdf");
  for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(text.substr(at, end - at));
  ASSERT_GT(lines.size(), 13u);
  EXPECT_EQ(lines[8], "2.5");   // the logo's width
  EXPECT_EQ(lines[11], "105");  // ten times the font size
  d = read_tdf(defs + "comma.tdf", "");
  EXPECT_EQ(d.logo_width, 2.5);
  EXPECT_EQ(d.items[1].underline_width, 1.5);
  EXPECT_EQ(d.items[2].type_line, "090125");
}

// A refused text keeps its editor over its own cell whatever committed it:
// a click on another cell opens nothing there, Close stays without asking;
// only a scroll, which the editor cannot follow, drops it.
TEST_F(TdfEditorTest, ARefusedTextKeepsItsEditorOverItsCell) {
  auto& said = nv::platform::recorded_messages();
  const int32_t font = gen_row("Font Size:"), spacing = gen_row("Line Spacing:");
  click(0, font, 1);
  ed(0)->setEditText("abc");
  said.clear();
  click(0, spacing, 1);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].text, "Invalid Number For The Font Size - Enter A Numeric Value...");
  EXPECT_FALSE(ed(0)->isHidden());
  EXPECT_EQ(w->Edit_Row, font);
  EXPECT_EQ(gen()->Row(), font);
  EXPECT_EQ(gen_value("Font Size:"), "10");
  said.clear();
  w->CMD_CLOSE_Click();
  EXPECT_FALSE(w->unloaded());
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].text, "Invalid Number For The Font Size - Enter A Numeric Value...");
  said.clear();
  emit gen()->Scroll();
  EXPECT_EQ(said.size(), 1u);
  EXPECT_TRUE(ed(0)->isHidden());
  EXPECT_EQ(gen_value("Font Size:"), "10");
}

// Only refused values typed, or cells opened and left as they were, are no
// change: Cancel closes without asking; a value taken is one, and asks.
TEST_F(TdfEditorTest, RefusedValuesAloneAreNoChangeToTheDefinition) {
  auto& said = nv::platform::recorded_messages();
  w->Definition_Changed = 0;
  const int32_t font = gen_row("Font Size:");
  for (const char* bad : {"abc", "1E+300", "\xCE\x94"}) {
    click(0, font, 1);
    ed(0)->setEditText(QString::fromUtf8(bad));
    said.clear();
    w->LST_ED_KeyPress(0, 13);
    EXPECT_EQ(said.size(), 1u) << bad;
    w->LST_ED_KeyPress(0, 27);
  }
  EXPECT_EQ(said.back().text,
            "The Text Holds A Character The Model's Files Cannot Hold (U+0394) - Try Again...");
  click(0, font, 1);
  w->LST_ED_KeyPress(0, 13);
  click(1, 1, col(1));
  w->LST_ED_KeyPress(1, 13);
  EXPECT_EQ(gen_value("Font Size:"), "10");
  EXPECT_EQ(w->Definition_Changed, 0);
  said.clear();
  w->CMD_CANCEL_Click();
  EXPECT_TRUE(said.empty()) << said[0].text;
}

TEST_F(TdfEditorTest, AValueTakenIsAChangeAndCancelAsks) {
  w->Definition_Changed = 0;
  click(0, gen_row("Font Size:"), 1);
  ed(0)->setEditText("12");
  w->LST_ED_KeyPress(0, 13);
  EXPECT_EQ(w->Definition_Changed, 1);
  nv::platform::script_answers({NV_ID_NO});
  w->CMD_CANCEL_Click();
  EXPECT_FALSE(w->unloaded());
  EXPECT_EQ(nv::platform::recorded_messages().back().text,
            "Changes Were Made To The Definition - Close Without Saving...");
}

// The save chooser offers the open definition's own name; the open one the
// folder's definitions.
TEST_F(TdfEditorTest, TheSaveChooserOffersTheOpenDefinition) {
  std::string offered;
  nv::shell::modal_driver() = [&](QDialog& d) {
    auto& c = dynamic_cast<nv::shell::ChooserDialog&>(d);
    offered = nv::shell::combo_text(c.DAT_FILENAME);
    c.Press_Cancel();
  };
  w->IMG_Click("IMG(6)");
  EXPECT_EQ(offered, defs + "three.tdf");
  w->IMG_Click("IMG(7)");
  EXPECT_EQ(offered, defs + "*.tdf");
}

TEST_F(TdfEditorTest, TheRowHighlightAndItsColours) {
  click(0, gen_row("Title Block Width:"), 1);  // not applicable: refused, but highlighted
  const int32_t r = gen_row("Title Block Width:");
  EXPECT_EQ(gen()->cell_back_color(r, 0), kHilitFixed);
  EXPECT_EQ(gen()->cell_back_color(r, 1), kHilitNotApplicable);
  click(0, gen_row("Font Size:"), 1);
  EXPECT_EQ(gen()->cell_back_color(r, 0), 0);
  EXPECT_EQ(gen()->cell_back_color(r, 1), kNotApplicableColor);
  click(1, 3, col(1));
  EXPECT_EQ(items()->cell_back_color(3, 0), kHilitFixed);
  EXPECT_EQ(item_back(3, 1), kHilitPlain);
  EXPECT_EQ(item_back(3, 3), kInactiveCellColor);  // other colours stay
  click(1, 1, col(1));
  EXPECT_EQ(item_back(3, 1), 0);
  EXPECT_EQ(items()->cell_back_color(3, 0), 0);
}

TEST_F(TdfEditorTest, TheColourEditor) {
  click(1, 1, col(12));
  EXPECT_EQ(entries(1), (std::vector<std::string>{"Default", "Click To Select Color..."}));
  nv::platform::script_colors({0x00FF00});
  choose(1, "Click To Select Color...");
  EXPECT_EQ(item(1, 12), "");
  EXPECT_EQ(item_back(1, 12), 0x00FF00);
  // Opened again over a chosen colour and left with Enter: the colour stays.
  click(1, 1, col(12));
  EXPECT_EQ(ed(1)->currentText().toStdString(), "");
  w->LST_ED_KeyPress(1, 13);
  EXPECT_EQ(item_back(1, 12), 0x00FF00);
  // A cancelled dialog leaves it too; "Default" gives the window colour.
  click(1, 1, col(12));
  nv::platform::script_colors({std::nullopt});
  choose(1, "Click To Select Color...");
  EXPECT_EQ(item_back(1, 12), 0x00FF00);
  click(1, 1, col(12));
  choose(1, "Default");
  EXPECT_EQ(item(1, 12), "Default");
  EXPECT_EQ(item_back(1, 12), kWindowBack);
  w->File_IO(0, defs + "c.tdf");
  EXPECT_EQ(read_tdf(defs + "c.tdf", "").items[0].color, -1);
}

TEST_F(TdfEditorTest, AddInsertAndDelete) {
  w->TB->setCurrentIndex(1);
  EXPECT_FALSE(w->IMG["IMG(1)"]->isHidden());
  w->Definition_Changed = 0;
  w->IMG_Click("IMG(1)");
  ASSERT_EQ(items()->Rows(), 5);
  EXPECT_EQ(item(4, 13), "ITEM_4");
  EXPECT_EQ(item(4, 1), "Three");
  EXPECT_EQ(item(4, 6), "Solid");
  EXPECT_EQ(items()->RowData(4), 4);
  EXPECT_EQ(item(4, 12), "Default");
  EXPECT_EQ(w->Definition_Changed, 1);
  EXPECT_FALSE(ed(1)->isHidden());  // the new identifier's editor
  EXPECT_EQ(items()->Col(), 1);
  w->LST_ED_KeyPress(1, 27);
  // Delete row 2 (asked, Yes); numbers close up.
  items()->setRow(2);
  nv::platform::script_answers({NV_ID_YES});
  w->IMG_Click("IMG_DEL");
  EXPECT_EQ(ids(), (std::vector<std::string>{"FIRST", "THIRD", "ITEM_4"}));
  EXPECT_EQ(items()->TextMatrix(3, 0), "3");
  // The next identifier skips the one still in use.
  w->IMG_Click("IMG(1)");
  w->LST_ED_KeyPress(1, 27);
  EXPECT_EQ(item(4, 13), "ITEM_5");
  // Insert before item 2, renumbered; before the first, nothing.
  items()->setRow(2);
  w->IMG_Click("IMG(2)");
  w->LST_ED_KeyPress(1, 27);
  EXPECT_EQ(ids(), (std::vector<std::string>{"FIRST", "ITEM_6", "THIRD", "ITEM_4", "ITEM_5"}));
  for (int32_t r = 1; r <= 5; ++r) EXPECT_EQ(items()->TextMatrix(r, 0), std::to_string(r));
  items()->setRow(1);
  w->IMG_Click("IMG(2)");
  EXPECT_EQ(items()->Rows(), 6);
  // No on the question keeps the item; the last item cannot go.
  items()->setRow(2);
  nv::platform::script_answers({NV_ID_NO});
  w->IMG_Click("IMG_DEL");
  EXPECT_EQ(items()->Rows(), 6);
  w->File_IO(0, defs + "added.tdf");
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  nv::shell::startup_globals().Startup_Done = 0;
  for (int k = 0; k < 6; ++k) {
    items()->setRow(1);
    w->Del_Record();
  }
  EXPECT_EQ(items()->Rows(), 2);
  EXPECT_EQ(items()->TextMatrix(1, 0), "1");
  // On the general page the item commands are hidden.
  w->TB->setCurrentIndex(0);
  EXPECT_TRUE(w->IMG["IMG(1)"]->isHidden());
  EXPECT_TRUE(w->IMG["IMG_MOVE"]->isHidden());
}

TEST_F(TdfEditorTest, MovesWaitForTheTargetRow) {
  for (int k = 0; k < 2; ++k) {
    w->TB->setCurrentIndex(1);
    w->IMG_Click("IMG(1)");
    w->LST_ED_KeyPress(1, 27);
  }
  const std::vector<std::string> start = {"FIRST", "SECOND", "THIRD", "ITEM_4", "ITEM_5"};
  ASSERT_EQ(ids(), start);
  const auto move = [&](int32_t from, int32_t to, int32_t answer = NV_ID_OK, bool esc = false) {
    items()->setRow(from);
    nv::platform::script_answers({answer});
    if (answer == NV_ID_OK)
      QTimer::singleShot(0, [&, to, esc] {
        EXPECT_TRUE(w->moving());
        // Nothing else runs while it waits.
        w->CMD_CLOSE_Click();
        EXPECT_TRUE(w->isVisible());
        if (esc)
          w->GRD_KeyPress(1, 27);
        else
          items()->setRow(to);
      });
    w->Definition_Changed = 0;
    w->IMG_Click("IMG_MOVE");
    EXPECT_FALSE(w->moving());
    EXPECT_EQ(w->Editing_Enabled, 1);
  };
  move(2, 4);
  EXPECT_EQ(ids(), (std::vector<std::string>{"FIRST", "THIRD", "ITEM_4", "SECOND", "ITEM_5"}));
  EXPECT_EQ(items()->RowData(4), 3);
  EXPECT_EQ(w->Definition_Changed, 1);
  for (int32_t r = 1; r <= 5; ++r) EXPECT_EQ(items()->TextMatrix(r, 0), std::to_string(r));
  move(4, 2);
  EXPECT_EQ(ids(), (std::vector<std::string>{"FIRST", "SECOND", "THIRD", "ITEM_4", "ITEM_5"}));
  move(3, 1);
  EXPECT_EQ(last_message(), "Invalid Row Location...");
  EXPECT_EQ(ids(), start);
  move(3, 5, NV_ID_OK, true);
  EXPECT_EQ(ids(), start);
  move(3, 5, NV_ID_CANCEL);
  EXPECT_EQ(ids(), start);
  // The first item stays where it is; no question is asked.
  nv::platform::recorded_messages().clear();
  items()->setRow(1);
  w->IMG_Click("IMG_MOVE");
  EXPECT_TRUE(nv::platform::recorded_messages().empty());
  // Cells open their editors again afterwards.
  click(1, 2, col(1));
  EXPECT_FALSE(ed(1)->isHidden());
}

TEST_F(TdfEditorTest, CloseAndCancelAskBeforeChangesGo) {
  // Unchanged: Close closes at once.
  w->CMD_CLOSE_Click();
  EXPECT_TRUE(w->unloaded());
  w = std::make_unique<ViewTBDef>();
  w->Form_Load();
  w->File_IO(1, defs + "three.tdf");
  w->show();
  // A value taken is a change; No closes without saving.
  click(1, 1, col(1));
  ed(1)->setEditText("Changed");
  w->LST_ED_KeyPress(1, 13);
  nv::platform::script_answers({NV_ID_NO});
  w->CMD_CLOSE_Click();
  EXPECT_EQ(last_message(), "Save Changes To The Definition...");
  EXPECT_TRUE(w->unloaded());
  EXPECT_EQ(tree.read("defs/three.tdf"), kThree);
  w = std::make_unique<ViewTBDef>();
  w->Form_Load();
  w->File_IO(1, defs + "three.tdf");
  w->show();
  // Cancel over a value typed and not yet taken asks; No keeps the window.
  click(1, 1, col(1));
  ed(1)->setEditText("Typed");
  nv::platform::script_answers({NV_ID_NO});
  w->CMD_CANCEL_Click();
  EXPECT_EQ(last_message(), "Changes Were Made To The Definition - Close Without Saving...");
  EXPECT_FALSE(w->unloaded());
  // Close, Yes and a cancelled chooser: the window stays.
  nv::shell::modal_driver() = [](QDialog& d) { dynamic_cast<nv::shell::ChooserDialog&>(d).Press_Cancel(); };
  nv::platform::script_answers({NV_ID_YES});
  w->CMD_CLOSE_Click();
  EXPECT_FALSE(w->unloaded());
  // Close, Yes and a name: the open edit is saved with the rest.
  click(1, 1, col(1));
  ed(1)->setEditText("Saved edit");
  nv::shell::modal_driver() = [this](QDialog& d) {
    auto& c = dynamic_cast<nv::shell::ChooserDialog&>(d);
    nv::shell::set_combo_text(c.DAT_FILENAME, defs + "closed.tdf");
    c.Press_Continue();
  };
  nv::platform::script_answers({NV_ID_YES});
  w->CMD_CLOSE_Click();
  EXPECT_TRUE(w->unloaded());
  EXPECT_EQ(read_tdf(defs + "closed.tdf", "").items[0].label, "Saved edit");
}

TEST_F(TdfEditorTest, EachPagePrintsThroughThePrintDialog) {
  int copies = 2;
  nv::shell::modal_driver() = [&](QDialog& dialog) {
    auto& d = dynamic_cast<SetPrintShort&>(dialog);
    d.DAT[6]->setText(QString::number(copies));
    d.CK[0]->setChecked(true);
    d.CMD_Click(copies > 0 ? 1 : 0);
  };
  int printed = 0;
  auto& seam = output_seams().Print_Grid_Report;
  seam = [&printed, real = seam](QWidget* form, FlexGrid* grid, const std::string& title, int16_t check,
                                 int16_t kind, int16_t number) {
    ++printed;
    return real(form, grid, title, check, kind, number);
  };
  w->TB->setCurrentIndex(1);
  w->IMG_PRINT_Click();
  int pages = 0;
  auto words = nv::output::test::pdf_words(letter_pdf, &pages);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 2);
  EXPECT_EQ(printed, 2);  // two copies of the item list
  EXPECT_EQ(print_state().Print_Source, 131);
  std::string text;
  int seconds = 0;
  for (const auto& word : words) {
    text += word.text + " ";
    seconds += word.text == "SECOND" ? 1 : 0;
  }
  EXPECT_EQ(seconds, 1) << text;
  EXPECT_NE(text.find("Title Block Definition"), std::string::npos);
  nv::output::test::save_pngs(letter_pdf);
  std::filesystem::rename(letter_pdf, dir / "items.pdf");
  copies = 1;
  w->TB->setCurrentIndex(0);
  w->IMG_PRINT_Click();
  words = nv::output::test::pdf_words(letter_pdf);
  text.clear();
  for (const auto& word : words) text += word.text + " ";
  EXPECT_NE(text.find("Orientation:"), std::string::npos) << text;
  EXPECT_EQ(print_state().Print_Source, 102);
  nv::output::test::save_pngs(letter_pdf);
  // Cancelled: nothing printed.
  std::filesystem::remove(letter_pdf);
  copies = 0;
  w->IMG_PRINT_Click();
  EXPECT_FALSE(std::filesystem::exists(letter_pdf));
  EXPECT_EQ(printed, 3);
  reset_output_seams();
}

// With no printer installed the item list prints to the printer to a PDF
// file: read back with poppler and pdftoppm, the first item's row inked
// and the grid's frame rule beside it.
TEST_F(TdfEditorTest, TheItemListPrintsToAFileWithNoPrinterInstalled) {
  NoPrinterInstalled none(dir);
  nv::shell::model_values().Decimals_Table[24] = 1;  // the grid ruled
  nv::shell::modal_driver() = [](QDialog& dialog) {
    auto& d = dynamic_cast<SetPrintShort&>(dialog);
    EXPECT_EQ(d.LST0->currentText().toStdString(), nv::platform::kFilePrinterName);
    d.DAT[6]->setText("1");
    d.CMD_Click(1);
  };
  w->TB->setCurrentIndex(1);
  w->IMG_PRINT_Click();
  ASSERT_EQ(none.asked.size(), 1u);
  const std::filesystem::path pdf = none.file(1);
  nv::output::test::save_pngs(pdf);
  // The columns run on over pages of their own: the first has the ID, and
  // the row's number in the first column, beside the frame.
  const auto words = nv::output::test::pdf_words(pdf);
  std::optional<QRectF> first, number;
  for (const auto& word : words)
    if (word.text == "FIRST" && word.page == 0 && !first) first = word.box;
  ASSERT_TRUE(first.has_value());
  for (const auto& word : words)
    if (word.text == "1" && word.page == 0 && std::abs(word.box.center().y() - first->center().y()) < 3)
      number = word.box;
  ASSERT_TRUE(number.has_value());
  EXPECT_LT(number->right(), first->left());
  const GreyPage page = first_page_grey(pdf);
  ASSERT_GT(page.width, 0);
  EXPECT_TRUE(page.inked_near(first->center().x() / 72, first->center().y() / 72, 2));
  EXPECT_TRUE(nv::output::test::framed_row(page, *number));
}

// The Edit menu's opening: the chooser first (a cancel loads nothing),
// then the window shown modally over the definition, closed by its buttons.
TEST_F(TdfEditorTest, TheMenuOpensTheWindowOnTheChosenDefinition) {
  w.reset();
  auto& m = nv::shell::menu_seams();
  nv::shell::modal_driver() = [](QDialog& d) { dynamic_cast<nv::shell::ChooserDialog&>(d).Press_Cancel(); };
  m.File_IO("ViewTBDef", 1, "");
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  EXPECT_EQ(pending_view_tbdef(), nullptr);
  int shown = 0;
  nv::shell::modal_driver() = [&](QDialog& d) {
    if (auto* c = dynamic_cast<nv::shell::ChooserDialog*>(&d)) {
      nv::shell::set_combo_text(c->DAT_FILENAME, defs + "three.tdf");
      c->Press_Continue();
      return;
    }
    auto& v = dynamic_cast<ViewTBDef&>(d);
    ++shown;
    EXPECT_EQ(v.GRD[1]->Rows(), 4);
    EXPECT_EQ(v.windowTitle().toStdString(), "Title Block Definition - " + defs + "three.tdf");
    v.CMD_CLOSE_Click();
  };
  m.File_IO("ViewTBDef", 1, "");
  ASSERT_NE(pending_view_tbdef(), nullptr);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  m.forms["ViewTBDef"](true);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(pending_view_tbdef(), nullptr);
}

TEST_F(TdfEditorTest, ResetSizeIsHalfTheMainWindow) {
  QWidget main;
  main.setGeometry(100, 100, 1200, 800);
  main.show();
  nv::shell::neighbour_seams().Main_Window = [&main] { return &main; };
  const nv::shell::TwipsRect m = nv::shell::outer_geometry_twips(&main);
  w->IMG_Click("IMG(0)");
  const nv::shell::TwipsRect r = nv::shell::outer_geometry_twips(w.get());
  EXPECT_NEAR(r.width, m.width / 2, 30);
  EXPECT_NEAR(r.height, m.height / 2, 30);
  // The grids and buttons follow the window.
  EXPECT_LE(w->CMD_CLOSE->geometry().right(), w->width());
  EXPECT_LE(w->TB->geometry().bottom(), w->CMD_CLOSE->y());
  nv::shell::neighbour_seams().Main_Window = nullptr;
}

// Both pages, for a person to look at (test-output/<test>/).
TEST_F(TdfEditorTest, Screenshots) {
  tree.write("defs/three.tdf", kThree);
  w->resize(nv::platform::px_from_twips_x(12000), nv::platform::px_from_twips_y(6500));
  QApplication::processEvents();
  click(0, gen_row("Title Block Orientation:"), 1);
  w->grab().save(QString::fromStdString((dir / "general.png").string()));
  w->LST_ED_KeyPress(0, 27);
  click(1, 2, col(2));
  QApplication::processEvents();
  w->grab().save(QString::fromStdString((dir / "items.png").string()));
  EXPECT_TRUE(std::filesystem::exists(dir / "items.png"));
}

}  // namespace
}  // namespace nv::output
