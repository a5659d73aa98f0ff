// The header view: its rows for the header cases that change them, editing
// through the grid's handlers and the packing of item 23, clicks that open
// nothing, the solution cell, the largest-error node, the quick solve,
// closing, and printing on the recording printer and to PDF.
#include <poppler-qt6.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <filesystem>
#include <fstream>

#include "analysis/ViewHdr.h"
#include "analysis/tests/analysis_test_support.h"
#include "base/chooser_lists.h"
#include "base/form_placement.h"
#include "base/model_io.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "model/default_printer.h"
#include "model/defaults_file.h"
#include "model/header_file.h"
#include "output/printing/SetPrintShort.h"
#include "output/printing/print_state.h"
#include "platform/qt/flex_grid.h"
#include "platform/qt/printer.h"
#include "platform/qt/report_printer.h"
#include "platform/tests/file_size_limit.h"

namespace nv::analysis::test {
namespace {

using nv::model::Get_Hdr_Text;
using nv::model::set_hdr_text;

class ViewHdrTest : public SolveTest {
 protected:
  void SetUp() override {
    SolveTest::SetUp();
    make_network("hdr", {{"S", 60, 0, true}, {"A", 0, -5000, false}, {"B", 0, -3000, false}},
                 {{1, 2, 1000}, {2, 3, 500}});
    nv::model::Load_Header_Globals();
    // Print settings: margins of an inch, page numbers on, 10-point type.
    auto& d = nv::shell::model_values().Decimals_Table;
    d[13] = d[14] = d[17] = d[19] = 1;
    d[18] = 1;
    d[22] = 10;
  }
  void TearDown() override {
    if (ViewHdr* v = ViewHdr::instance()) v->unload_now();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SolveTest::TearDown();
  }
  ViewHdr& open() {
    if (auto* m = nv::shell::main_window()) m->show();
    ViewHdr* v = Show_View_Hdr();
    EXPECT_NE(v, nullptr);
    EXPECT_TRUE(v->isVisible());
    return *v;
  }
  // The row whose caption cell holds "   " + caption, -1 when none.
  static int row_of(ViewHdr& v, const std::string& caption) {
    for (int r = 0; r < v.GRD_->Rows(); ++r)
      if (v.GRD_->TextMatrix(r, 0) == "   " + caption || v.GRD_->TextMatrix(r, 0) == caption) return r;
    return -1;
  }
  static std::string value(ViewHdr& v, const std::string& caption) {
    const int r = row_of(v, caption);
    return r < 0 ? "<no row>" : v.GRD_->TextMatrix(r, 1);
  }
  static bool editor_open(ViewHdr& v) { return v.GRD_LST_->isVisible() || v.GRD_DAT_->isVisible(); }
  // Types into the open text editor and presses Enter.
  static void type_enter(ViewHdr& v, const std::string& text) {
    ASSERT_TRUE(v.GRD_DAT_->isVisible());
    v.GRD_DAT_->setText(QString::fromStdString(text));
    int16_t key = 13;
    v.Editor_KeyPress(key);
  }
  // Chooses the entry of the open list and lets its click store it.
  static void choose(ViewHdr& v, const std::string& caption) {
    ASSERT_TRUE(v.GRD_LST_->isVisible());
    const int k = v.GRD_LST_->findText(QString::fromStdString(caption));
    ASSERT_GE(k, 0) << caption;
    v.GRD_LST_->setCurrentIndex(k);
    v.Editor_Click();
  }
};

TEST_F(ViewHdrTest, RowsFollowTheHeaderCases) {
  struct Case {
    const char* name;
    std::vector<std::pair<int16_t, const char*>> items;
    std::vector<std::pair<const char*, const char*>> rows;  // caption, value ("<no row>": absent)
    std::vector<std::pair<int16_t, const char*>> written;
  };
  const Case cases[] = {
      {"never solved",
       {{98, ""}, {100, ""}, {23, "0"}},
       {{"Last Solved:", "*** Not Solved Yet ***"},
        {"Largest Node Error:", "*** Not Solved Yet ***"},
        {"System Pressures Are:", "Minimums"},
        {"Optimize By:", "None"},
        {"Reset Diameters To Minimum Size:", "No"}},
       {{104, ""}, {105, ""}, {106, ""}, {23, "0"}}},
      {"item 23 at -12",
       {{23, "-12"}},
       {{"System Pressures Are:", "Maximums"},
        {"Optimize By:", "Cost"},
        {"Reset Diameters To Minimum Size:", "Yes"}},
       {{104, ""}, {105, ""}, {106, ""}, {23, "-12"}}},
      {"item 23 at 1",
       {{23, "1"}},
       {{"System Pressures Are:", "Minimums"},
        {"Optimize By:", "Size"},
        {"Reset Diameters To Minimum Size:", "No"}},
       {{104, ""}, {105, ""}, {106, ""}, {23, "1"}}},
      {"item 32 at 11",
       {{32, "11"}},
       {{"Temperature Calculation Method:", "None"}, {"Joule-Thomson Effect Considered:", "Yes"}},
       {}},
      {"item 32 at 10",
       {{32, "10"}},
       {{"Temperature Calculation Method:", "None"}, {"Joule-Thomson Effect Considered:", "No"}},
       {}},
      {"item 32 at 1",
       {{32, "1"}},
       {{"Temperature Calculation Method:", "Inner Wall Convection"},
        {"Joule-Thomson Effect Considered:", "No"}},
       {}},
      {"item 21 at 0", {{21, "0"}}, {{"Condition Node (1):", "<no row>"}}, {}},
      {"item 21 at 3",
       {{21, "3"}, {19, "Psig"}, {70, "N1"}, {71, "N2"}, {72, "N3"}, {80, "20"}, {81, "25.5"}, {82, "30"}},
       {{"Condition Node (1):", "N1"},
        {"Condition Pressure (1), Psig:", "20"},
        {"Condition Node (3):", "N3"},
        {"Condition Pressure (2), Psig:", "25.5"},
        {"Condition Pressure (3), Psig:", "30"},
        {"Condition Node (4):", "<no row>"}},
       {}},
      // Only ten condition items exist; a larger count reads no further.
      {"item 21 at 50",
       {{21, "50"}},
       {{"Condition Node (10):", ""}, {"Condition Node (11):", "<no row>"}},
       {}},
      {"solved",
       {{98, "12/17/2026 06:00"}, {99, "0.0123"}, {100, "N7"}, {12, "Cfh"}},
       {{"Last Solved:", "12/17/2026 06:00"}, {"Largest Node Error:", "0.012 Cfh At Node N7"}},
       {}},
      // A solve that balances every node exactly names no node: its
      // largest error is still the solve's, 0.
      {"solved, every node balanced",
       {{98, "On 12/28/26 At 10:28:11"}, {99, "0"}, {100, ""}, {12, "CFH"}},
       {{"Last Solved:", "On 12/28/26 At 10:28:11"}, {"Largest Node Error:", "0.000 CFH"}},
       {}},
      {"stale, no node",
       {{98, "* Solution Out Of Date *"}, {99, "0"}, {100, ""}},
       {{"Largest Node Error:", "*** Not Solved Yet ***"}},
       {}},
      {"numbers",
       {{10, "0.72abc"}, {14, "x"}, {22, "40.6"}},
       {{"Design Factor:", "0.72"}, {"Maximum Iterations:", "0"}, {"Pass Limit:", "41"}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Showing writes nothing into the header: items 104 to 106, once the
    // view's spelling out of item 23, stay as they were (a save wrote them,
    // so a model only looked at asked to be saved).
    for (const int16_t i : {104, 105, 106}) set_hdr_text(i, "");
    for (const auto& [i, t] : c.items) set_hdr_text(i, t);
    nv::shell::model_values().Decimals_Table[8] = 3;
    ViewHdr& v = open();
    for (const auto& [caption, expected] : c.rows) EXPECT_EQ(value(v, caption), expected) << caption;
    for (const auto& [i, t] : c.written) EXPECT_EQ(Get_Hdr_Text(i), t) << i;
    // Rows 8 and 9 keep their places whatever the header holds.
    EXPECT_EQ(v.GRD_->TextMatrix(8, 0), "   Last Solved:");
    EXPECT_EQ(v.GRD_->TextMatrix(9, 0), "   Largest Node Error:");
    v.unload_now();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// A unit name the unit table does not know is named among the rows.
TEST_F(ViewHdrTest, AnUnknownUnitIsNamed) {
  set_hdr_text(19, "PSIG");
  EXPECT_EQ(value(open(), "Sizing Pressures Unit:"), "<no row>");
  ViewHdr::instance()->unload_now();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  set_hdr_text(19, "Pascal");
  EXPECT_EQ(value(open(), "Sizing Pressures Unit:"), "\"PASCAL\" Unknown - Read As psi");
  set_hdr_text(19, "PSIG");
}

TEST_F(ViewHdrTest, RowKindsCarryTheirColoursAndData) {
  set_hdr_text(28, "1");
  set_hdr_text(41, "1");
  ViewHdr& v = open();
  auto* g = v.GRD_;
  ASSERT_EQ(g->Cols(), 3);
  EXPECT_EQ(g->TextMatrix(0, 0), "Solution Data...");
  EXPECT_EQ(g->TextMatrix(0, 1), "Solution Data...");
  EXPECT_EQ(g->RowData(0), kHdrRowHeading);
  const int df = row_of(v, "Design Factor:");
  EXPECT_EQ(g->RowData(df), 10);
  EXPECT_EQ(g->cell_back_color(df, 0), kHdrCaptionColour);
  const int calc = row_of(v, "Solved With Program Revision:");
  EXPECT_EQ(g->RowData(calc), kHdrRowCalc);
  EXPECT_EQ(g->cell_back_color(calc, 1), kHdrCalcColour);
  // Options in their order, each with an empty caption.
  const int opts = row_of(v, "Selected Solution Options...");
  EXPECT_EQ(g->TextMatrix(opts + 1, 1), "Calculate Temperature Values");
  EXPECT_EQ(g->TextMatrix(opts + 2, 1), "Update Color Coding");
  EXPECT_EQ(g->TextMatrix(opts + 1, 0), "");
  for (int r = 0; r < g->Rows(); ++r) EXPECT_TRUE(g->MergeRow(r)) << r;
  EXPECT_EQ(g->TextMatrix(g->Rows() - 1, 0), "   User Text File Version:");
}

TEST_F(ViewHdrTest, EditsAreStoredThroughTheHandlersAndPackItem23) {
  set_hdr_text(23, "11");  // maximums, size, no reset
  set_hdr_text(21, "1");   // one condition node
  ViewHdr& v = open();
  v.click_cell(row_of(v, "Design Factor:"), 1);
  type_enter(v, "0.72");
  EXPECT_EQ(Get_Hdr_Text(10), "0.72");
  EXPECT_DOUBLE_EQ(nv::model::header_globals().Design_Factor, 0.72);
  EXPECT_EQ(Get_Hdr_Text(23), "11");
  EXPECT_FALSE(editor_open(v));

  // The base pressure row stores item 0 like the others, and the base
  // conditions follow it at once.
  v.click_cell(row_of(v, "Base Pressure, Psia:"), 1);
  type_enter(v, "14.9");
  EXPECT_EQ(Get_Hdr_Text(0), "14.9");
  EXPECT_NEAR(nv::shell::model_values().Base_Pressure_Psi, 14.9, 1e-5);

  v.click_cell(row_of(v, "Atmospheric Pressure Method:"), 1);
  ASSERT_TRUE(v.GRD_LST_->isVisible());
  choose(v, v.GRD_LST_->itemText(1).toStdString());
  EXPECT_EQ(Get_Hdr_Text(95), std::to_string(v.GRD_LST_->itemData(1).toInt()));
  EXPECT_EQ(nv::model::header_globals().Patm_Method, v.GRD_LST_->itemData(1).toInt());

  // Item 23's packing: each row of the three, then "None".
  const struct {
    const char* caption;
    const char* entry;
    const char* packed;
  } steps[] = {{"Optimize By:", "Cost", "12"},
               {"System Pressures Are:", "Minimums", "2"},
               {"Reset Diameters To Minimum Size:", "Yes", "-2"},
               {"Optimize By:", "Size", "-1"},
               {"System Pressures Are:", "Maximums", "-11"},
               {"Reset Diameters To Minimum Size:", "No", "11"},
               {"Optimize By:", "None", "0"}};
  for (const auto& s : steps) {
    SCOPED_TRACE(std::string(s.caption) + " " + s.entry);
    v.click_cell(row_of(v, s.caption), 1);
    choose(v, s.entry);
    EXPECT_EQ(Get_Hdr_Text(23), s.packed);
    EXPECT_EQ(value(v, s.caption), s.entry);
  }
  // A typed name over the item's 256 characters is cut there.
  v.click_cell(row_of(v, "Condition Node (1):"), 1);
  type_enter(v, std::string(300, '7'));
  EXPECT_EQ(Get_Hdr_Text(70), std::string(256, '7'));
  // Escape leaves the item as it was.
  v.click_cell(row_of(v, "Divergence Limit:"), 1);
  const std::string before = Get_Hdr_Text(13);
  v.GRD_DAT_->setText("99");
  int16_t esc = 27;
  v.Editor_KeyPress(esc);
  EXPECT_EQ(Get_Hdr_Text(13), before);
  EXPECT_FALSE(editor_open(v));
}

// A number typed into a number item is checked as every table's cells are,
// and the base conditions by the ranges the solve takes: a refused one is
// said and leaves the item and its cell as they were; a taken one is kept
// in the form files keep numbers.
TEST_F(ViewHdrTest, TypedNumbersAreCheckedAndTheBaseConditionsKeptInRange) {
  set_hdr_text(1, "PSIA");
  set_hdr_text(3, "Fahrenheit");
  nv::model::Load_Header_Globals();
  ViewHdr& v = open();
  const struct {
    const char* caption;
    int16_t item;
    const char* typed;
    const char* stored;  // nullptr: refused
    const char* said;
  } cases[] = {
      {"Design Factor:", 10, "abc", nullptr,
       "Invalid Number For The Design Factor - Enter A Numeric Value..."},
      {"Design Factor:", 10, "", nullptr, "Invalid Number For The Design Factor - Enter A Numeric Value..."},
      {"Design Factor:", 10, "1,5", nullptr,
       "Invalid Number For The Design Factor - Enter A Numeric Value..."},
      {"Design Factor:", 10, "1.25", "1.25", nullptr},
      // The solve options dialog's ranges, one table for both windows.
      {"Design Factor:", 10, "-1", nullptr,
       "Design Factor Out Of Range (-1) - The Model Keeps Its Design Factor..."},
      {"Maximum Iterations:", 14, "0", nullptr,
       "Maximum Iterations Out Of Range (0) - The Model Keeps Its Maximum Iterations..."},
      {"Base Pressure, PSIA:", 0, "3e38", nullptr,
       "Base Pressure Out Of Range (3e38) - The Model Keeps Its Base Pressure..."},
      {"Base Pressure, PSIA:", 0, "-14.73", nullptr,
       "Base Pressure Out Of Range (-14.73) - The Model Keeps Its Base Pressure..."},
      {"Base Pressure, PSIA:", 0, "0", nullptr,
       "Base Pressure Out Of Range (0) - The Model Keeps Its Base Pressure..."},
      {"Base Pressure, PSIA:", 0, "1e-50", nullptr,
       "Base Pressure Out Of Range (1e-50) - The Model Keeps Its Base Pressure..."},
      {"Base Pressure, PSIA:", 0, "14.65", "14.65", nullptr},
      {"Base Temperature, Fahrenheit:", 2, "-500", nullptr,
       "Base Temperature Out Of Range (-500) - The Model Keeps Its Base Temperature..."},
      {"Base Temperature, Fahrenheit:", 2, "3e38", nullptr,
       "Base Temperature Out Of Range (3e38) - The Model Keeps Its Base Temperature..."},
      {"Base Temperature, Fahrenheit:", 2, "-5", "-5", nullptr},
      // Counts are whole numbers: a fraction is refused in words, where it
      // was rounded ("0.5" passes the solve read as pipes times rows).
      {"Maximum Iterations:", 14, "1.5", nullptr,
       "Maximum Iterations Out Of Range (1.5) - The Model Keeps Its Maximum Iterations..."},
      {"Maximum Iterations:", 14, "2.5", nullptr,
       "Maximum Iterations Out Of Range (2.5) - The Model Keeps Its Maximum Iterations..."},
      {"Divergence Limit:", 13, "3.7", nullptr,
       "Divergence Limit Out Of Range (3.7) - The Model Keeps Its Divergence Limit..."},
      {"Pass Limit:", 22, "90.4", nullptr,
       "Pass Limit Out Of Range (90.4) - The Model Keeps Its Pass Limit..."},
      {"Pass Limit:", 22, "0.5", nullptr,
       "Pass Limit Out Of Range (0.5) - The Model Keeps Its Pass Limit..."},
      {"Pass Limit:", 22, "2.5", nullptr,
       "Pass Limit Out Of Range (2.5) - The Model Keeps Its Pass Limit..."},
      {"Pass Limit:", 22, "90", "90", nullptr},
      {"Maximum Iterations:", 14, "2", "2", nullptr},
      {"Maximum Iterations:", 14, "0.4", nullptr,
       "Maximum Iterations Out Of Range (0.4) - The Model Keeps Its Maximum Iterations..."},
      // Past what the solve can use: no row reduced, no node ever balanced.
      {"Row Reduction Limit:", 15, "1e30", nullptr,
       "Row Reduction Limit Out Of Range (1e30) - The Model Keeps Its Row Reduction Limit..."},
      {"Row Reduction Limit:", 15, "0.5", "0.5", nullptr},
      {"Convergence Tolerance, Cfh:", 11, "1e-30", nullptr,
       "Convergence Tolerance Out Of Range (1e-30) - The Model Keeps Its Convergence Tolerance..."},
      {"Convergence Tolerance, Cfh:", 11, "0.001", "0.001", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.caption) + " \"" + c.typed + "\"");
    const std::string before = Get_Hdr_Text(c.item), shown = value(v, c.caption);
    nv::platform::recorded_messages().clear();
    v.click_cell(row_of(v, c.caption), 1);
    type_enter(v, c.typed);
    std::vector<std::string> said;
    for (const auto& m : nv::platform::recorded_messages()) said.push_back(m.text);
    if (c.stored) {
      EXPECT_EQ(Get_Hdr_Text(c.item), c.stored);
      EXPECT_TRUE(said.empty());
    } else {
      EXPECT_EQ(Get_Hdr_Text(c.item), before);
      EXPECT_EQ(value(v, c.caption), shown);
      EXPECT_EQ(said, std::vector<std::string>{c.said});
    }
  }
}

TEST_F(ViewHdrTest, PackingTable) {
  const struct {
    double m, o, r;
    int32_t packed;
  } cases[] = {{1, 1, 0, 1}, {2, 1, 0, 11}, {1, 2, 0, 2},  {2, 2, 0, 12},  {2, 2, 1, -12},
               {1, 0, 1, 0}, {0, 2, 0, 0},  {-1, 1, 0, 0}, {2, 1, 1, -11}, {3, 1, 0, 0}};
  for (const auto& c : cases) EXPECT_EQ(Pack_Optimize_Item(c.m, c.o, c.r), c.packed) << c.m << c.o << c.r;
}

TEST_F(ViewHdrTest, ClicksOutsideValueCellsOpenNothing) {
  set_hdr_text(41, "1");
  ViewHdr& v = open();
  const int opts = row_of(v, "Selected Solution Options...");
  const std::pair<int, int> cells[] = {
      {row_of(v, "Design Factor:"), 0}, {0, 1}, {opts, 1}, {opts + 1, 1}, {row_of(v, "Last Solved:"), 1},
      {row_of(v, "Design Factor:"), 2}};
  for (const auto& [r, c] : cells) {
    v.click_cell(r, c);
    EXPECT_FALSE(editor_open(v)) << r << "," << c;
  }
}

TEST_F(ViewHdrTest, SolutionStateRewritesRow8AndDoubleClickFindsTheNode) {
  std::vector<std::string> found;
  analysis_seams().CMD_Find_Node = [&](int16_t style, int32_t record, const std::string& name) {
    EXPECT_EQ(style, 0);
    EXPECT_EQ(record, 0);
    found.push_back(name);
  };
  auto& gdi = nv::shell::form_placement_state().Form_Table[nv::shell::kFormGDI];
  gdi.open = 1;
  set_hdr_text(100, "");
  {
    ViewHdr& v = open();
    v.GRD_->setRow(9);
    v.GRD_DblClick();
    EXPECT_TRUE(found.empty());
    v.unload_now();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  set_hdr_text(99, "0.5");
  set_hdr_text(100, "N7");
  ViewHdr& v = open();
  v.GRD_->setRow(9);
  v.GRD_DblClick();
  EXPECT_EQ(found, std::vector<std::string>{"N7"});
  gdi.open = 0;
  v.GRD_DblClick();
  EXPECT_EQ(found.size(), 1u);

  set_hdr_text(98, "Solved 06:00");
  nv::shell::Set_Solution_State(-1);
  EXPECT_EQ(v.GRD_->TextMatrix(8, 1), "Solved 06:00");
  // A solve that named no node: both rows say the model is solved, and
  // both say so no longer once it is stale.
  set_hdr_text(99, "0");
  set_hdr_text(100, "");
  nv::shell::Set_Solution_State(-1);
  EXPECT_EQ(v.GRD_->TextMatrix(9, 1).rfind('*', 0), std::string::npos) << v.GRD_->TextMatrix(9, 1);
  // Its row names no node to find.
  gdi.open = 1;
  v.GRD_->setRow(9);
  v.GRD_DblClick();
  EXPECT_EQ(found.size(), 1u);
  gdi.open = 0;
  set_hdr_text(98, "* Solution Out Of Date *");
  nv::shell::Set_Solution_State(-1);
  EXPECT_EQ(v.GRD_->TextMatrix(9, 1), "*** Not Solved Yet ***");
}

// An item changed while the window is open makes the solution stale at
// once: the Last Solved row follows it (it went on naming the last solve
// while the saved header said the data had changed). A cell left as it was
// changes nothing; a text the header's file cannot hold is refused whole.
TEST_F(ViewHdrTest, AnEditMakesTheSolutionStaleWhereTheWindowShowsIt) {
  set_hdr_text(98, "On 12/31/26 At 23:50:55");
  set_hdr_text(14, "100");
  set_hdr_text(21, "1");  // one condition node, a text row
  nv::shell::helper_globals().Solution_Current = 1;
  auto& io = nv::shell::model_io_state();
  io.Model_Saved = 1;
  ViewHdr& v = open();
  EXPECT_EQ(value(v, "Last Solved:"), "On 12/31/26 At 23:50:55");
  v.click_cell(row_of(v, "Maximum Iterations:"), 1);
  type_enter(v, "100");
  EXPECT_EQ(value(v, "Last Solved:"), "On 12/31/26 At 23:50:55") << "a value left as it was";
  EXPECT_EQ(nv::shell::helper_globals().Solution_Current, 1);
  v.click_cell(row_of(v, "Maximum Iterations:"), 1);
  type_enter(v, "77");
  EXPECT_EQ(Get_Hdr_Text(14), "77");
  EXPECT_EQ(nv::shell::helper_globals().Solution_Current, 0);
  EXPECT_EQ(io.Model_Saved, 0);
  EXPECT_EQ(value(v, "Last Solved:"), Get_Hdr_Text(98));
  EXPECT_EQ(Get_Hdr_Text(98).rfind('*', 0), 0u) << Get_Hdr_Text(98);

  const int row = row_of(v, "Condition Node (1):");
  const std::string before = Get_Hdr_Text(70);
  take_messages();
  v.click_cell(row, 1);
  type_enter(v, "North\u0394Main");
  EXPECT_EQ(Get_Hdr_Text(70), before) << "stored with the character turned into '?'";
  EXPECT_EQ(take_messages().size(), 1u);
}

TEST_F(ViewHdrTest, QuickSolveReopensTheViewWithTheNewResult) {
  set_hdr_text(98, "");
  ViewHdr& v = open();
  EXPECT_EQ(value(v, "Last Solved:"), "*** Not Solved Yet ***");
  v.IMG_SOLVE_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ViewHdr* now = ViewHdr::instance();
  ASSERT_NE(now, nullptr);
  EXPECT_FALSE(Get_Hdr_Text(98).empty());
  EXPECT_EQ(value(*now, "Last Solved:"), Get_Hdr_Text(98));
  EXPECT_EQ(value(*now, "Last Solved:").rfind("On ", 0), 0u);
  // Whatever node the solve names, it has a largest error.
  EXPECT_NE(value(*now, "Largest Node Error:").rfind('*', 0), 0u) << value(*now, "Largest Node Error:");
}

TEST_F(ViewHdrTest, ClosingWritesThePlacementAndMarksEditsOnly) {
  const std::string ini = settings + "viewhdr.ini";
  auto& io = nv::shell::model_io_state();
  io.Model_Saved = 1;
  nv::shell::helper_globals().Solution_Current = -1;
  {
    ViewHdr& v = open();
    v.unload_now();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  EXPECT_EQ(io.Model_Saved, 1);
  EXPECT_EQ(nv::shell::helper_globals().Solution_Current, -1);
  EXPECT_EQ(nv::shell::form_placement_state().Form_Table[nv::shell::kFormViewHdr].open, 0);
  std::vector<std::string> lines;
  {
    std::ifstream in(ini);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
  }
  ASSERT_EQ(lines.size(), 4u);
  // The next opening takes its place from the file.
  std::ofstream(ini) << "600\r\n450\r\n4500\r\n7500\r\n";
  ViewHdr& v = open();
  const auto r = nv::shell::outer_geometry_twips(&v);
  EXPECT_NEAR(r.width, 7500, 30);
  EXPECT_NEAR(r.height, 4500, 30);
  v.click_cell(row_of(v, "Maximum Iterations:"), 1);
  type_enter(v, "55");
  // Minimised, the file is left as it was.
  v.showMinimized();
  QCoreApplication::processEvents();
  std::ofstream(ini) << "1\r\n2\r\n3\r\n4\r\n";
  v.unload_now();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(io.Model_Saved, 0);
  EXPECT_EQ(nv::shell::helper_globals().Solution_Current, 0);
  const auto first_line = [&] {
    std::ifstream in(ini);
    std::string first;
    std::getline(in, first);
    return first;
  };
  EXPECT_EQ(first_line(), "1\r");
  // Maximised too: its next opening would fill the main window unmaximised.
  ViewHdr& big = open();
  big.showMaximized();
  QCoreApplication::processEvents();
  ASSERT_TRUE(big.isMaximized());
  big.unload_now();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(first_line(), "1\r");
}

// The recording printer with a set-up of L lines a page.
void bind_lines_per_page(int32_t lines) {
  analysis_seams().Setup_Report_Printer = [lines](nv::platform::ReportPrinter& p, ReportLayout& lay) {
    p.ScaleInches(0, 0);
    p.setFontSize(10);
    lay.x0 = 1;
    lay.y0 = 1;
    lay.line_height = p.TextHeight();
    lay.printable_height = 9;
    lay.printable_width = 6.5;
    lay.lines_per_page = lines;
  };
}

TEST_F(ViewHdrTest, PrintsPagesWithHeadingAndPageNumbers) {
  ViewHdr& v = open();
  const int rows = v.GRD_->Rows();
  ASSERT_GT(rows, 20);
  // Even row counts print one row short of 2L + 1; take L so the rows are
  // 2L + 1 or 2L + 2 with the last row alone on page three.
  const int32_t lines = (rows - 1) / 2;
  bind_lines_per_page(lines);
  nv::platform::RecordingReportPrinter p;
  v.Print_Data(p);
  ASSERT_EQ(p.sheets(), 3);
  const std::string model = nv::shell::settings_globals().Current_Model;
  for (int s = 1; s <= 3; ++s) {
    const auto texts = p.sheet_texts(s);
    EXPECT_EQ(texts.front(), "Header Data Report - " + model);
    EXPECT_EQ(texts.back(), "Header Data - Page " + std::to_string(s));
    // Row lines and the empty lines before headings stay within L.
    int body = 0;
    for (const auto& t : p.texts)
      if (t.sheet == s && t.y > 1 + 1.5 * p.TextHeight() && t.y < 9) ++body;
    EXPECT_LE(body, lines) << s;
  }
  const auto last = p.sheet_texts(3);
  EXPECT_EQ(last[last.size() - 2], "   User Text File Version:  " + v.GRD_->TextMatrix(rows - 1, 1));
  // The page number ends at the right margin.
  const auto& number = p.texts.back();
  EXPECT_NEAR(number.x + p.TextWidth(number.text), 7.5, 1e-9);
  EXPECT_EQ(p.events.back().name, "EndDoc");

  // Page numbers off; a cancelled set-up prints nothing.
  analysis_seams().Report_Print_Setting = [](int16_t e) -> double { return e == 18 ? 0 : 1; };
  nv::platform::RecordingReportPrinter quiet;
  v.Print_Data(quiet);
  for (const auto& t : quiet.texts) EXPECT_EQ(t.text.find("Header Data - Page"), std::string::npos);
  nv::output::print_state().Print_Cancel = -1;
  nv::platform::RecordingReportPrinter none;
  v.Print_Data(none);
  EXPECT_TRUE(none.texts.empty());
  EXPECT_EQ(none.events.size(), 1u);
}

TEST_F(ViewHdrTest, HeadingsCountAgainstThePage) {
  ViewHdr& v = open();
  bind_lines_per_page(6);
  nv::platform::RecordingReportPrinter p;
  v.Print_Data(p);
  for (int s = 1; s <= p.sheets(); ++s) {
    int body = 0;
    for (const auto& t : p.texts)
      if (t.sheet == s && t.text.rfind("Header Data", 0) != 0) ++body;
    // Blank lines are not recorded: count them from the headings.
    for (const auto& t : p.texts)
      if (t.sheet == s && t.text.size() > 3 && t.text.substr(t.text.size() - 3) == "...") ++body;
    EXPECT_LE(body, 6) << s;
  }
  // Every row printed once.
  int printed = 0;
  for (const auto& t : p.texts)
    if (t.text.rfind("Header Data", 0) != 0) ++printed;
  EXPECT_EQ(printed, v.GRD_->Rows());
}

TEST_F(ViewHdrTest, PrintsToPdf) {
  ViewHdr& v = open();
  const int rows = v.GRD_->Rows();
  bind_lines_per_page((rows - 1) / 2);
  const auto out = nv::shell::test::test_output("viewhdr") / "header_report.pdf";
  std::filesystem::remove(out);
  {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(out.string()));
    printer.setPageSize(QPageSize(QPageSize::Letter));
    nv::platform::QtReportPrinter p(&printer);
    v.Print_Data(p);
  }
  auto doc = Poppler::Document::load(QString::fromStdString(out.string()));
  ASSERT_TRUE(doc);
  ASSERT_EQ(doc->numPages(), 3);
  for (int i = 0; i < 3; ++i) {
    const QString text = doc->page(i)->text(QRectF());
    EXPECT_TRUE(text.contains("Header Data Report - ")) << i;
    EXPECT_TRUE(text.contains(QString("Header Data - Page %1").arg(i + 1))) << i;
    doc->page(i)->renderToImage(60, 60).save(QString::fromStdString(
        (out.parent_path() / ("header_report_" + std::to_string(i + 1) + ".png")).string()));
  }
  EXPECT_TRUE(doc->page(0)->text(QRectF()).contains("Design Factor:"));
  EXPECT_TRUE(doc->page(2)->text(QRectF()).contains("User Text File Version:"));
  // The view itself for a person to look at.
  v.resize(900, 700);
  v.Form_Resize();
  v.grab().save(QString::fromStdString((out.parent_path() / "header_view.png").string()));
}

// The print image opens the print settings; the report comes out on the
// chosen printer with the left margin typed there.
TEST_F(ViewHdrTest, PrintsThroughThePrintSettingsAtTheirLeftMargin) {
  ViewHdr& v = open();
  const auto out = nv::shell::test::test_output("viewhdr") / "through_settings.pdf";
  std::filesystem::remove(out);
  nv::platform::clear_pdf_printers();
  nv::platform::add_pdf_printer("PDF Letter", out.string(), 0.25);
  nv::model::printer_source().printer_names = [] { return std::vector<std::string>{"PDF Letter"}; };
  nv::model::defaults_state().Printer_Name = "PDF Letter";
  nv::model::defaults_state().Print_Font_Name = "Arial";
  auto& cur = nv::platform::current_printer();
  cur.DeviceName = "PDF Letter";
  cur.PaperSize = 1;
  cur.PrintQuality = 600;
  auto& d = nv::shell::model_values().Decimals_Table;
  d[13] = d[14] = d[17] = d[19] = 1;
  d[22] = 10;
  d[23] = 0;
  d[36] = 1;
  d[38] = 1;
  nv::shell::modal_driver() = [](QDialog& dialog) {
    auto& s = static_cast<nv::output::SetPrintShort&>(dialog);
    s.DAT[2]->setText("1.5");
    s.CMD_Click(1);
  };
  v.IMG_Click(2);
  nv::shell::modal_driver() = nullptr;
  auto doc = Poppler::Document::load(QString::fromStdString(out.string()));
  ASSERT_TRUE(doc);
  double left = 1e9;
  for (const auto& box : doc->page(0)->textList()) left = std::min(left, box->boundingBox().left());
  EXPECT_NEAR(left, 1.5 * 72, 2.0);
  EXPECT_TRUE(doc->page(0)->text(QRectF()).contains("Header Data Report - "));

  // On a file system that fills part way (a file-size limit, SIGXFSZ
  // ignored) the report is said not printed and the earlier file stays.
  std::ofstream(out, std::ios::binary) << "previous";
  nv::platform::recorded_messages().clear();
  nv::shell::modal_driver() = [](QDialog& dialog) {
    static_cast<nv::output::SetPrintShort&>(dialog).CMD_Click(1);
  };
  {
    nv::test::FileSizeLimit limit(100);
    v.IMG_Click(2);
  }
  nv::shell::modal_driver() = nullptr;
  std::vector<std::string> said;
  for (const auto& m : nv::platform::recorded_messages()) said.push_back(m.text);
  EXPECT_EQ(said, std::vector<std::string>{"Printer Not Ready..."});
  std::ifstream in(out, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "previous");
  nv::platform::clear_pdf_printers();
  nv::model::reset_printer_source();
  nv::platform::reset_current_printer();
}

// A settings folder that refuses the placement file is said, with why.
TEST_F(ViewHdrTest, APlacementTheFolderRefusesIsSaid) {
  ViewHdr& v = open();
  const std::string kept = nv::shell::settings_globals().Settings_Folder;
  nv::shell::settings_globals().Settings_Folder = settings + "none/";
  take_messages();
  v.unload_now();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const auto said = take_messages();
  nv::shell::settings_globals().Settings_Folder = kept;
  ASSERT_GE(said.size(), 1u);
  EXPECT_EQ(said[0].rfind("Error Reading Or Writing " + settings + "none/viewhdr.ini - ", 0), 0u) << said[0];
}

}  // namespace
}  // namespace nv::analysis::test
