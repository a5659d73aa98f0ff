// The pipe table on a fixture with all six link types, a deleted pipe and
// a link of an unreported facility: the row list and its sorts, the 45
// columns, the cell texts and colours, and closing and reopening.
#include <QApplication>
#include <QKeyEvent>
#include <QDir>
#include <QToolButton>
#include <cmath>
#include <cstdio>

#include "base/chooser_lists.h"
#include "base/form_placement.h"
#include "base/shell_globals.h"
#include "model/header_file.h"
#include "platform/num_text.h"
#include "proptables/facility_types.h"
#include "proptables/property_tables.h"
#include "tables/FindValue.h"
#include "tables/ViewPipe.h"
#include "tables/fnct_report.h"
#include "tables/tests/tables_test_support.h"

namespace nv::tables::test {
namespace {

double pdt(int32_t record, int32_t code) {
  char none[2] = {};
  return GetPdtVal(record, none, code);
}

class ViewPipeTest : public TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    tree.write("settings/f.fac",
               fac_file_10_1({{"UnSpecified", 0}, {"Mains", 5}, {"Hidden", 6, 1, 1, 0, 1}}));
    Load_Fac_Table(settings + "f.fac");
    // Links 1 to 9: six types, a deleted pipe (7), an unreported one (8).
    build_network({"10", "2", "B", "a", "1.5", "Z9"}, {{1, 2, 0, 5},
                                                       {2, 3, 1, 5},
                                                       {3, 4, 2, 0},
                                                       {4, 5, 3, 0},
                                                       {5, 6, 4, 0},
                                                       {6, 1, 5, 0},
                                                       {1, 3, 0, 5},
                                                       {2, 4, 0, 6},
                                                       {5, 1, 0, 5}});
    Apply_Fac_Defaults();
    SetPdtVal(7, 32, "", -1);  // deleted
    SetPdtVal(1, 7, "4 PE", 0);
    SetPdtVal(1, 9, "", 1234.5678);
    SetPdtVal(1, 10, "FT", 0);
    SetPdtVal(1, 94, "", 1);  // feet per length unit
    SetPdtVal(1, 12, "", 98.7654);
    SetPdtVal(1, 14, "", -3.21);
    SetPdtVal(1, 11, "", 95);  // percent
    SetPdtVal(1, 18, "", 2);
    SetPdtVal(1, 19, "", 0.003);
    SetPdtVal(1, 8, "", 1);
    SetPdtVal(1, 34, "", 2);
    SetPdtVal(3, 5, "", 2);  // compressor: upstream control
    SetPdtVal(3, 14, "", 5.5);
    SetPdtVal(3, 9, "", 150);
    SetPdtVal(5, 7, "Unique", 0);
    SetPdtVal(5, 9, "", 0.25);
    SetPdtVal(5, 11, "", 0.7);
    SetPdtVal(4, 9, "", 62.4);
    for (int32_t i = 1; i <= 9; ++i) SetPdtVal(i, 43, ("L-" + std::to_string(10 - i)).c_str(), 0);
    auto& v = nv::shell::model_values();
    v.Unit_Names[4] = "MCFH";
    v.Unit_Names[15] = "FT";
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 11}) v.Decimals_Table[i] = 2;
    v.Decimals_Table[2] = 1;  // lengths with one decimal
    nv::model::header_globals().Efficiency_Unit_Name = "%";
    v.Efficiency_Unit_Factor = 0.01f;
    nv::model::header_globals().Velocity_Unit_Name = "FPS";
  }
  void TearDown() override {
    if (ViewPipe* v = open_view_pipe()) {
      v->CMD_CLOSE_Click();
      QApplication::processEvents();
    }
    TablesTest::TearDown();
  }
  ViewPipe* open() {
    ViewPipe* v = Show_View_Pipe();
    v->resize(1200, 600);
    QApplication::processEvents();
    return v;
  }
  // A model of n pipes in a chain, pipe i from node i to node i + 1.
  void chain_of_links(int32_t n) {
    std::vector<std::string> names;
    std::vector<LinkSpec> links;
    for (int32_t i = 1; i <= n + 1; ++i) names.push_back(std::to_string(i));
    for (int32_t i = 1; i <= n; ++i) links.push_back({i, i + 1, 0, 5});
    build_network(names, links);
    Apply_Fac_Defaults();
  }
  std::vector<int32_t> listed() const {
    const auto& ix = pipe_record_index();
    return std::vector<int32_t>(ix.begin() + 1, ix.begin() + 1 + ix[0]);
  }
  // The text and colour of one cell of a record by the column's code.
  std::pair<std::string, int32_t> cell(ViewPipe* v, int32_t code, int32_t record) {
    FlexGrid* g = v->GRD(0);
    for (int16_t c = 0; c < g->Cols(); ++c) {
      if (g->ColData(c) != code) continue;
      int16_t tab = 0, seg = 0, hyd = 0;
      nv::platform::to_int16_half_even(pdt(record, 4), hyd);
      int32_t found = 1, colour = 99, rec = record;
      std::string t = v->Set_Col_Text(tab, c, rec, found, seg, hyd, colour);
      return {t, colour};
    }
    ADD_FAILURE() << "no column of code " << code;
    return {};
  }
};

TEST_F(ViewPipeTest, RowListLeavesOutDeletedAndUnreportedLinksAndSorts) {
  const std::pair<const char*, std::vector<int32_t>> cases[] = {
      {"0", {1, 2, 3, 4, 5, 6, 9}},
      // From-node names: 1.5 (5, 9), 2 (2), 10 (1), then B, Z9, a in byte order.
      {"1", {5, 9, 2, 1, 3, 6, 4}},
      // Descending keeps numeric names first: 10, 2, 1.5, then a, Z9, B.
      {"2", {1, 2, 5, 9, 4, 6, 3}},
  };
  for (const auto& [option, order] : cases) {
    nv::shell::model_values().Report_Options[8] = option;
    ViewPipe* v = open();
    EXPECT_EQ(listed(), order) << option;
    v->CMD_CLOSE_Click();
    QApplication::processEvents();
  }
}

TEST_F(ViewPipeTest, SortsOfBothTabs) {
  ViewPipe* v = open();
  v->IMG_ZA_Click();  // tab 0: from-node name descending, numeric names first
  EXPECT_EQ(listed(), (std::vector<int32_t>{1, 2, 5, 9, 4, 6, 3}));
  v->TB()->setCurrentIndex(1);
  v->IMG_AZ_Click();  // tab 1: Link ID Number ascending, L-1 (9) first
  EXPECT_EQ(listed(), (std::vector<int32_t>{9, 6, 5, 4, 3, 2, 1}));
  EXPECT_EQ(v->GRD(1)->TextMatrix(1, 0), "9");
  EXPECT_EQ(v->GRD(1)->TextMatrix(1, 4), "L-1");
}

TEST_F(ViewPipeTest, FortyFiveColumnsWithTheirCaptions) {
  nv::shell::model_values().Decimals_Table[12] = 100;
  ViewPipe* v = open();
  FlexGrid* g = v->GRD(0);
  EXPECT_EQ(g->Cols(), 45);
  EXPECT_EQ(g->FixedCols(), 3);
  EXPECT_EQ(v->Hyd_Type_Col, 5);
  const std::pair<int, const char*> captions[] = {
      {0, "Record Number"},     {3, "Internal ID Number"}, {5, "Hydraulic Type"},
      {12, "Allow Sizing"},     {18, "Efficiency, %"},     {19, "Total Eff, %"},
      {22, "Velocity, FPS"},    {24, "Volume, Mcf"},       {35, "Average Compressibility"},
      {40, "Number  Of Wells"}, {44, "Edit Date"},
  };
  for (auto [c, text] : captions) EXPECT_EQ(g->TextMatrix(0, c), text) << c;
  // Built before the first paint: the basis in the general form.
  EXPECT_EQ(g->TextMatrix(0, 28), "Drop Per 100 FT");
  const int32_t codes[45] = {78, 2,  3,  1,  17, 4,  6,  5,  7,  35,  38,  49,  8,   34, 9,
                             18, 19, 10, 11, 63, 12, 13, 33, 65, 39,  50,  51,  14,  44, 40,
                             68, 69, 76, 15, 70, 16, 88, 20, 21, 111, 112, 113, 114, 22, 87};
  for (int c = 0; c < 45; ++c) EXPECT_EQ(g->ColData(c), codes[c]) << c;
  // Widths by their text and factor, in the window's font.
  const QFontMetrics fm(v->font());
  auto tw = [&](const char* s) {
    return nv::platform::twips_from_px_x(fm.horizontalAdvance(QString(s) + "  "));
  };
  EXPECT_EQ(g->ColWidth(4), tw("Facility Type") * 2);
  EXPECT_EQ(g->ColWidth(33), static_cast<int32_t>(nv::platform::round_half_even(tw("Atmosphere") * 1.5)));
  EXPECT_EQ(g->ColWidth(0), tw("Record "));
  // The drop-per-length basis at 0 gives the total drop.
  nv::shell::model_values().Decimals_Table[12] = 0;
  v->IMG_COL_RESET_Click();
  EXPECT_EQ(g->TextMatrix(0, 28), "Total Drop");
  EXPECT_EQ(g->Cols(), 45);
  // Tab 1: its five fixed columns.
  FlexGrid* a = v->GRD(1);
  EXPECT_EQ(a->Cols(), 5);
  EXPECT_EQ(a->TextMatrix(0, 4), "Link ID Number");
  EXPECT_EQ(a->ColData(4), 43);
}

TEST_F(ViewPipeTest, CellTextsAndColoursByCodeAndLinkType) {
  nv::shell::model_values().Decimals_Table[12] = 100;
  ViewPipe* v = open();
  const int32_t L = kCellLocked, N = kCellNotApplicable, K = kCellKeep;
  ASSERT_GT(pdt(1, 95), 0);
  struct Case {
    int32_t code, record;
    std::string text;
    int32_t colour;
  };
  const std::vector<Case> cases = {
      {78, 1, "1", K},
      {2, 1, "10", K},
      {3, 1, "2", K},
      {1, 1, platform::vb_cstr(pdt(1, 1)), L},
      {17, 1, "Mains", 0},
      {17, 3, "UnSpecified", 0},
      {4, 1, "Pipe", 0},
      {4, 2, "Regulator", 0},
      {4, 3, "Compressor", 0},
      {4, 4, "Valve", 0},
      {4, 5, "Well", 0},
      {4, 6, "Fitting", 0},
      {6, 1, "On", 0},
      {7, 1, "4 PE", 0},
      {9, 1, fixed(pdt(1, 9), 1), 0},
      {9, 2, "", N},  // a regulator has no length
      {10, 2, "", N},
      {11, 1, fixed(pdt(1, 11), 2), 0},
      {11, 3, fixed(pdt(3, 11), 2), 0},  // compressors show theirs
      {11, 2, "", N},
      {63, 1, fixed(pdt(1, 63), 2), L},  // in the efficiency unit, as field 11
      {12, 1, fixed(pdt(1, 12), 2), L},
      {12, 4, fixed(pdt(4, 12), 2), L},
      {14, 1, fixed(std::fabs(pdt(1, 14)), 2), L},
      {14, 3, fixed(-std::fabs(pdt(3, 14)), 2), L},  // a compressor's drop is negative
      {44, 1, fixed(std::fabs(pdt(1, 14)) * 100 / pdt(1, 95), 2), L},
      {44, 2, "", N},
      {8, 1, "Yes", 0},
      {8, 2, "", N},
      {34, 1, "Group-3", 0},
      {34, 9, "", N},  // not to be sized
      {18, 1, "2", 0},
      {19, 1, "0.1", L},  // too short for one decimal: the smallest step
      {19, 9, "", N},     // no fittings
      {35, 9, "", N},     // no inside diameter
      {69, 1, "", N},
      {70, 1, "", N},
      {88, 3, "Upstream", 0},
      {88, 1, "", N},
      {20, 3, fixed(pdt(3, 9), 2), 0},
      {20, 2, fixed(pdt(2, 9), 2), 0},
      {20, 1, "", N},
      {111, 4, "62", 0},
      {112, 5, "1", L},  // a "Unique" well
      {113, 5, "0.250", 0},
      {114, 5, "0.700", 0},
      {113, 1, "", N},
      {16, 6, fixed(pdt(6, 16), 2), L},
      {22, 1, "0", L},
      {87, 1, "", L},  // never changed: no date
  };
  for (const Case& c : cases) {
    auto [text, colour] = cell(v, c.code, c.record);
    EXPECT_EQ(text, c.text) << "code " << c.code << " record " << c.record;
    EXPECT_EQ(colour, c.colour) << "code " << c.code << " record " << c.record;
  }
  // A changed record's number carries the asterisk; a table well without a
  // listed size shows locked, empty coefficients.
  SetPdtVal(2, 32, "", 1);
  EXPECT_EQ(cell(v, 78, 2).first, "2*");
  SetPdtVal(5, 7, "W-9", 0);
  EXPECT_EQ(cell(v, 113, 5), (std::pair<std::string, int32_t>{"", L}));
  EXPECT_EQ(cell(v, 112, 5).second, 0);
  // "Governor" under the UK design methods.
  nv::shell::model_values().Design_Method = 101;
  EXPECT_EQ(cell(v, 4, 2).first, "Governor");
}

// A code of no table row is solved with its own number as the bore while
// the pipe table can be used; while it cannot (refused on opening) no solve
// runs, and Pipe Data shows no bore it would not take.
// A 60 psia source feeding a gauge node: the row's pressures are all gauge
// and say so, so that inlet less outlet is the drop beside them (the inlet
// was shown as the absolute 60 under "PSIA" beside a gauge outlet).
TEST_F(ViewPipeTest, PressuresOfOneKindBesideTheDrop) {
  const double atm = 14.73, inlet_psia = 60, outlet_psig = 44.991;
  SetNdtVal(1, 304, "PSIA", 0);
  SetNdtVal(2, 304, "PSIG", 0);
  for (int32_t n : {1, 2}) SetNdtVal(n, 362, "", 1), SetNdtVal(n, 316, "", atm);
  SetNdtVal(1, 302, "", inlet_psia);
  SetNdtVal(2, 302, "", outlet_psig);
  SetPdtVal(1, 15, "PSIA", 0);  // the solve names the drop by an end's unit
  SetPdtVal(1, 96, "", 1);
  ViewPipe* v = open();
  EXPECT_EQ(cell(v, 50, 1).first, fixed(inlet_psia - atm, 2));  // 45.27
  EXPECT_EQ(cell(v, 51, 1).first, fixed(outlet_psig, 2));
  EXPECT_EQ(cell(v, 15, 1).first, "PSIG");
  // The average gauge pressure: 2/3 (P1 + P2 - P1 P2 / (P1 + P2)) of the
  // absolute ends, less the atmosphere.
  const double p1 = inlet_psia, p2 = outlet_psig + atm;
  const double average = 2.0 / 3.0 * (p1 + p2 - p1 * p2 / (p1 + p2)) - atm;
  EXPECT_NEAR(std::stod(cell(v, 40, 1).first), average, 0.006);
  // The drop and the stresses are differences, labelled by their own kind;
  // the pressures beside them stay under the gauge unit.
  FlexGrid* g = v->GRD(0);
  auto caption = [&](int32_t code) {
    for (int16_t c = 0; c < g->Cols(); ++c)
      if (g->ColData(c) == code) return g->TextMatrix(0, c);
    return std::string("no column");
  };
  for (int32_t r = 2; r <= static_cast<int32_t>(pdt(0, 100)); ++r) SetPdtVal(r, 15, "PSIG", 0);
  v->Make_Header();
  EXPECT_EQ(caption(14), "Pressure Drop, PSI");
  EXPECT_EQ(caption(68), "Hoop Stress, PSI");
  EXPECT_EQ(caption(69), "SMYS, PSI");
  EXPECT_EQ(caption(40), "Average Pressure");
  EXPECT_EQ(caption(15), "Pressure Units");
  // Pipes in two units: no one unit to name in a caption.
  SetPdtVal(2, 15, "IN-WC", 0);
  v->Make_Header();
  EXPECT_EQ(caption(14), "Pressure Drop");
}

TEST_F(ViewPipeTest, InsideDiameterAsASolveWouldTakeIt) {
  ViewPipe* v = open();
  SetPdtVal(1, 7, "2 PE", 0);
  SetPdtVal(1, 92, "", 1);
  auto& status = property_table_state().Lut_Status[kLutPipe];
  status = 1;
  EXPECT_NE(cell(v, 35, 1).first, "");
  EXPECT_EQ(std::stod(cell(v, 35, 1).first), 2.0);
  EXPECT_NE(cell(v, 39, 1).first, "");
  status = 0;
  EXPECT_EQ(cell(v, 35, 1), (std::pair<std::string, int32_t>{"", kCellNotApplicable}));
  // Nor the volume measured on it.
  EXPECT_EQ(cell(v, 39, 1), (std::pair<std::string, int32_t>{"", kCellNotApplicable}));
}

TEST_F(ViewPipeTest, PaintingFillsTheVisibleRowsAndBlanksTheRest) {
  ViewPipe* v = open();
  FlexGrid* g = v->GRD(0);
  ASSERT_GT(g->Rows(), 8);
  EXPECT_EQ(g->TextMatrix(1, 0), "1");
  EXPECT_EQ(g->TextMatrix(7, 0), "9");  // 7 and 8 take no row
  EXPECT_EQ(g->TextMatrix(8, 0), "");
  EXPECT_EQ(g->cell_back_color(8, 3), 0);
  // A pipe deleted while the table is open keeps its place but no row.
  SetPdtVal(2, 32, "", -1);
  v->Paint_Rows();
  EXPECT_EQ(g->TextMatrix(2, 0), "3");
  // The highlight follows a click and is coloured.
  g->setRow(3);
  g->set_mouse_cell(3, 8);
  v->GRD_Click(0);
  EXPECT_EQ(v->st.Highlighted_Row, 3);
  EXPECT_EQ(g->cell_back_color(3, 0), kCellFixedHilit);
}

// Find Record as the user meets it: the name typed into the find box and
// Search: the found pipe's row is highlighted and current, in view, on
// either tab, wherever in the list it stands.
TEST_F(ViewPipeTest, FindRecordMarksTheRowOfThePipeItFinds) {
  ViewPipe* v = open();
  struct Case {
    const char* typed;
    int16_t tab;
    const char* record;  // the first listed pipe with a node of that name
  };
  const Case cases[] = {{"z9", 0, "5"}, {"a", 0, "3"}, {"10", 0, "1"}, {"1.5", 1, "4"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    v->TB()->setCurrentIndex(c.tab);
    QApplication::processEvents();
    nv::shell::modal_driver() = [&](QDialog& d) {
      auto& f = dynamic_cast<FindValue&>(d);
      f.TXT->setText(c.typed);
      f.CMD_Click(0);
    };
    v->IMG_FIND_Click();
    nv::shell::modal_driver() = nullptr;
    FlexGrid* g = v->GRD(c.tab);
    const int32_t row = v->st.Highlighted_Row;
    ASSERT_GE(row, 1);
    EXPECT_EQ(g->TextMatrix(row, 0), c.record);
    EXPECT_EQ(g->Row(), row);
    EXPECT_EQ(g->cell_back_color(row, 0), kCellFixedHilit);
    const QRect shown = g->viewport()->rect();
    EXPECT_TRUE(shown.contains(QPoint(shown.center().x(), g->rowViewportPosition(row) + 1)));
  }
}

// A bar unit a pipe at every list size: past 32,000 pipes the arrows and
// pages of a bar scaled to 32,000 units passed over two pipes in three.
TEST_F(ViewPipeTest, ArrowsAndPagesReachEveryPipeOfAHundredThousand) {
  constexpr int32_t kLinks = 100000;
  chain_of_links(kLinks);
  ViewPipe* v = open();
  QScrollBar* bar = v->VSCRL(0);
  FlexGrid* g = v->GRD(0);
  ASSERT_EQ(pipe_record_index()[0], kLinks);
  const int shown = g->Rows() - 1;
  // The last place shows the last page whole.
  EXPECT_EQ(bar->maximum(), kLinks - shown + 1);
  EXPECT_EQ(bar->pageStep(), shown - 1);
  EXPECT_EQ(records_seen(bar, g, QAbstractSlider::SliderPageStepAdd).records, size_t(kLinks));
  // Arrowed past 32,000 pipes (from first to last every one is seen; a
  // stretch keeps the test short): one pipe an arrow.
  const StepsSeen arrowed = records_seen(bar, g, QAbstractSlider::SliderSingleStepAdd, 50000, 1000);
  EXPECT_EQ(arrowed.records, size_t(1000 + shown));
  EXPECT_EQ(g->TextMatrix(1, 0), "51000");
  // The position kept at closing is the top pipe's.
  bar->setValue(77777);
  EXPECT_EQ(g->TextMatrix(1, 0), "77777");
  v->CMD_CLOSE_Click();
  QApplication::processEvents();
  EXPECT_EQ(nv::shell::model_values().Report_Options[1], "77777");
  EXPECT_EQ(open()->VSCRL(0)->value(), 77777);
}

// The keys page a long table as its bar does, a cell clicked: Page Down and
// Page Up by the bar's page, Down on the last row and Up on the first by a
// record, Ctrl+End and Ctrl+Home to the ends; at the end the last page is
// full of records (the keys left the view where it stood, and the bar's
// end showed the last record alone over empty rows).
TEST_F(ViewPipeTest, TheKeysPageALongTableAsItsBarDoesAndTheLastPageIsFull) {
  constexpr int32_t kLinks = 500;
  chain_of_links(kLinks);
  ViewPipe* v = open();
  FlexGrid* g = v->GRD(0);
  const int shown = g->Rows() - 1;
  ASSERT_GT(shown, 5);
  g->setRow(1);
  g->set_mouse_cell(1, 0);
  v->GRD_Click(0);
  auto key = [g](Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, k, mods);
    QApplication::sendEvent(g, &press);
    QKeyEvent release(QEvent::KeyRelease, k, mods);
    QApplication::sendEvent(g, &release);
    QApplication::processEvents();
  };
  auto top = [g] { return g->TextMatrix(1, 0); };
  key(Qt::Key_Up);
  EXPECT_EQ(top(), "1") << "Up on the first record went nowhere";
  key(Qt::Key_PageDown);
  EXPECT_EQ(top(), std::to_string(shown)) << "a page keeps the last row of the one before";
  key(Qt::Key_Up);
  EXPECT_EQ(top(), std::to_string(shown - 1));
  key(Qt::Key_PageUp);
  EXPECT_EQ(top(), "1");
  g->setRow(shown);
  key(Qt::Key_Down);
  EXPECT_EQ(top(), "2");
  EXPECT_EQ(g->TextMatrix(shown, 0), std::to_string(shown + 1));
  key(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(g->TextMatrix(shown, 0), std::to_string(kLinks)) << "the last row is not the last record";
  EXPECT_EQ(top(), std::to_string(kLinks - shown + 1)) << "the last page is not full";
  for (int r = 1; r <= shown; ++r) EXPECT_FALSE(g->TextMatrix(r, 0).empty()) << "row " << r;
  key(Qt::Key_PageDown);
  EXPECT_EQ(g->TextMatrix(shown, 0), std::to_string(kLinks));
  // The bar dragged to its end shows the same full page.
  v->VSCRL(0)->setValue(1);
  v->VSCRL(0)->setValue(v->VSCRL(0)->maximum());
  EXPECT_EQ(top(), std::to_string(kLinks - shown + 1));
  key(Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(top(), "1");
}

TEST_F(ViewPipeTest, CloseAndReopenKeepLayoutAndPosition) {
  // More links than a page, so that the bar has places to keep.
  chain_of_links(200);
  ViewPipe* v = open();
  v->GRD(0)->setColWidth(7, 2222);
  v->GRD(0)->setColWidth(9, 0);
  v->VSCRL(0)->setValue(3);
  v->CMD_CLOSE_Click();
  QApplication::processEvents();
  EXPECT_EQ(nv::shell::model_values().Report_Options[1], "3");
  EXPECT_EQ(nv::shell::form_placement_state().Form_Table[nv::shell::kFormViewPipe].open, 0);
  ViewPipe* again = open();
  EXPECT_EQ(again->GRD(0)->ColWidth(7), 2222);
  EXPECT_EQ(again->GRD(0)->ColWidth(9), 0);
  EXPECT_EQ(again->VSCRL(0)->value(), 3);
  EXPECT_EQ(again->GRD(0)->TextMatrix(1, 0), "3");  // painted from the third listed link
}

TEST_F(ViewPipeTest, FirstOpeningShowsTheWholeToolbarInPictures) {
  nv::shell::settings_globals().Preferences[2] = 1;  // tooltips on
  ViewPipe* v = Show_View_Pipe();
  QApplication::processEvents();
  int shown = 0;
  for (QToolButton* b : v->findChildren<QToolButton*>()) {
    if (!b->objectName().startsWith("IMG") || b->isHidden()) continue;
    ++shown;
    SCOPED_TRACE(b->objectName().toStdString());
    // A picture in place of the text, its tooltip kept.
    EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_FALSE(b->toolTip().isEmpty());
    const QImage pic = b->icon().pixmap(b->iconSize()).toImage();
    ASSERT_FALSE(pic.isNull());
    int inked = 0;
    for (int y = 0; y < pic.height(); ++y)
      for (int x = 0; x < pic.width(); ++x) inked += qAlpha(pic.pixel(x, y)) > 0;
    EXPECT_GT(inked, pic.width() * pic.height() / 10);
    // Whole inside the window as it first opens.
    EXPECT_LE(b->geometry().right(), v->width() - 1);
  }
  EXPECT_GE(shown, 19);
}

TEST_F(ViewPipeTest, ScreenshotWithAHighlightedRow) {
  nv::shell::model_values().Decimals_Table[12] = 100;
  ViewPipe* v = open();
  v->resize(1100, 420);
  QApplication::processEvents();
  FlexGrid* g = v->GRD(0);
  g->setRow(2);
  v->GRD_Click(0);
  QApplication::processEvents();
  const QString dir = QString(NV_SOURCE_DIR) + "/build/test-output/tables_view_pipe";
  QDir().mkpath(dir);
  EXPECT_TRUE(v->grab().save(dir + "/pipe_table.png"));
}

}  // namespace
}  // namespace nv::tables::test
