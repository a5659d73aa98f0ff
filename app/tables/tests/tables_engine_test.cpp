// The table-view engine on a fake view that counts its calls: the row
// highlight, cell locks, the overlay editors and their keys, scroll bars,
// layout and the layout files.
#include <QApplication>

#include "base/form_placement.h"
#include "platform/qt/twips.h"
#include "tables/fnct_report.h"
#include "tables/tests/tables_test_support.h"

namespace nv::tables::test {
namespace {

using nv::platform::FlexGrid;

// A tabbed view has two grids with scroll bars; a single one has just one grid, and its tab
// widget, bars and close button stay null. The counters record which callbacks the engine made, so
// the tests can tell a stored edit from a dropped one.
class FakeView : public QWidget, public TableView {
 public:
  explicit FakeView(bool tabbed = true) : tabbed_(tabbed) {
    // The layout files take their names from this object name, so the paths in the layout tests
    // depend on it.
    setObjectName("ViewFake");
    resize(800, 500);
    if (tabbed) {
      tb = new QTabWidget(this);
      tb->setObjectName("TB");
      tb->setGeometry(6, 30, 700, 400);
      for (int t = 0; t < 2; ++t) {
        // Created without a parent because addTab hands the page to the tab widget, which then
        // deletes it.
        auto* page = new QWidget;
        tb->addTab(page, t == 0 ? "Model" : "Attribute");
        grids[t] = new FlexGrid(page);
        grids[t]->setGeometry(4, 4, 600, 300);
        bars[t] = new QScrollBar(Qt::Vertical, page);
        bars[t]->setGeometry(604, 4, 17, 300);
      }
      close_button = new QPushButton("&Close", this);
      close_button->setGeometry(6, 440, 700, 26);
    } else {
      grids[0] = new FlexGrid(this);
      grids[0]->setGeometry(4, 4, 600, 300);
    }
    list = new QComboBox(this);
    combo = new QComboBox(this);
    combo->setEditable(true);
    text = new QLineEdit(this);
    // The editors start hidden, and the tests tell an open editor by its visibility. The casts
    // give the list one element type.
    for (QWidget* w :
         {static_cast<QWidget*>(list), static_cast<QWidget*>(combo), static_cast<QWidget*>(text)})
      w->hide();
    for (FlexGrid* g : grids)
      if (g) {
        // Rows 1 to 9 carry a number in column 0. A blank there marks a row below the records,
        // which one test uses.
        g->setRows(10);
        g->setCols(5);
        for (int r = 1; r < 10; ++r) g->setTextMatrix(r, 0, std::to_string(r));
      }
  }
  QWidget* form() override { return this; }
  QTabWidget* TB() override { return tb; }
  FlexGrid* GRD(int16_t tab) override {
    // The single grid answers only to a negative tab, the tabbed ones only to 0 and 1; other
    // values give null.
    if (!tabbed_) return tab < 0 ? grids[0] : nullptr;
    return tab == 0 || tab == 1 ? grids[tab] : nullptr;
  }
  QScrollBar* VSCRL(int16_t tab) override { return tab == 0 || tab == 1 ? bars[tab] : nullptr; }
  QPushButton* CMD_CLOSE() override { return close_button; }
  QComboBox* GRD_LST() override { return list; }
  QComboBox* GRD_COMBO() override { return combo; }
  QLineEdit* GRD_DAT() override { return text; }
  int16_t Save_Data(int16_t& tab) override {
    ++saves;
    saved_tab = tab;
    // Any value but 0 would do: it differs from what Close_Grid_Edit returns when nothing is
    // stored.
    return 7;
  }
  void Paint_Rows() override { ++paints; }
  void Make_Header() override { ++headers; }
  void Make_Header_Att() override { ++att_headers; }
  std::string Set_Col_Text(int16_t&, int16_t&, int32_t&, int32_t&, int16_t&, int16_t&,
                           int32_t& colour) override {
    colour = 0;
    return "";
  }
  void IMG_MIN_Click() override { ++restores; }

  bool tabbed_;
  QTabWidget* tb = nullptr;
  std::array<FlexGrid*, 2> grids{};
  std::array<QScrollBar*, 2> bars{};
  QPushButton* close_button = nullptr;
  QComboBox *list = nullptr, *combo = nullptr;
  QLineEdit* text = nullptr;
  int saves = 0, paints = 0, headers = 0, att_headers = 0, restores = 0;
  // Starts at a value that no test passes as a tab, so a match proves that Save_Data was called.
  int16_t saved_tab = -9;
};

class EngineTest : public TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    view = std::make_unique<FakeView>();
    // Widgets count as visible, and can take the focus, only once their window is shown, so the
    // events are processed before a test begins.
    view->show();
    QApplication::processEvents();
  }
  std::unique_ptr<FakeView> view;
  // The engine takes this by reference and keeps the highlighted row in it; -1 means that none is.
  int32_t hilit = -1;

  // Row 5 of a grid: a fixed cell, a plain, a locked, a not-applicable
  // cell and one in a facility's own colour.
  static void colour_row(FlexGrid* g, int r) {
    // The fixed and the plain cell both hold 0, yet they light up differently, so the colour alone
    // doesn't decide the result. The last colour is in no mapping and must pass through unchanged.
    const int32_t c[5] = {0, 0, kCellLocked, kCellNotApplicable, 0x123456};
    for (int i = 0; i < 5; ++i) g->set_cell_back_color(r, i, c[i]);
  }
  static std::vector<int32_t> colours(FlexGrid* g, int r) {
    std::vector<int32_t> v;
    for (int c = 0; c < g->Cols(); ++c) v.push_back(g->cell_back_color(r, c));
    return v;
  }
};

TEST_F(EngineTest, HighlightMapsTheColoursAndRestoresThem) {
  FlexGrid* g = view->grids[0];
  colour_row(g, 5);
  colour_row(g, 8);
  g->setRow(5);
  Hilit_Grid_Row(*view, hilit, 0, 0, 0);
  EXPECT_EQ(hilit, 5);
  const std::vector<int32_t> lit = {kCellFixedHilit, kCellPlainHilit, kCellLockedHilit,
                                    kCellNotApplicableHilit, 0x123456};
  const std::vector<int32_t> plain = {0, 0, kCellLocked, kCellNotApplicable, 0x123456};
  EXPECT_EQ(colours(g, 5), lit);
  // Moving on has to restore row 5 before row 8 is lit, and the grid must still be on row 8 when
  // the call returns.
  g->setRow(8);
  Hilit_Grid_Row(*view, hilit, 0, 0, 0);
  EXPECT_EQ(hilit, 8);
  EXPECT_EQ(colours(g, 5), plain);
  EXPECT_EQ(colours(g, 8), lit);
  EXPECT_EQ(g->Row(), 8);
  // Clear only.
  Hilit_Grid_Row(*view, hilit, 1, 0, 0);
  EXPECT_EQ(hilit, -1);
  EXPECT_EQ(colours(g, 8), plain);
  // Re-apply colours the row again without clearing any other.
  hilit = 8;
  Hilit_Grid_Row(*view, hilit, -1, 0, 0);
  EXPECT_EQ(colours(g, 8), lit);
  // Clear-only with nothing highlighted, or a row past the grid.
  hilit = -1;
  Hilit_Grid_Row(*view, hilit, 1, 0, 0);
  EXPECT_EQ(hilit, -1);
  // The grid has 10 rows, so row 50 can't be cleared; the number is only reset to -1.
  hilit = 50;
  Hilit_Grid_Row(*view, hilit, 1, 0, 0);
  EXPECT_EQ(hilit, -1);
  EXPECT_EQ(colours(g, 8), lit);  // untouched
  // The new-row argument moves the grid there first.
  hilit = -1;
  // With 0 as the last argument the grid's current row is taken; 3 overrides it.
  Hilit_Grid_Row(*view, hilit, 0, 0, 3);
  EXPECT_EQ(hilit, 3);
}

TEST_F(EngineTest, EveryTabTakesTheSameRowAndTheSelectedTabTheFocus) {
  view->tb->setCurrentIndex(1);
  view->grids[1]->setRow(4);
  // Tab -1 stands for the selected tab: row 4 is read from the second grid, then lit in both.
  Hilit_Grid_Row(*view, hilit, 0, -1, 0);
  EXPECT_EQ(hilit, 4);
  for (FlexGrid* g : view->grids) EXPECT_EQ(g->cell_back_color(4, 0), kCellFixedHilit);
  EXPECT_TRUE(view->grids[1]->hasFocus());
}

TEST_F(EngineTest, ARowBelowTheRecordsClosesTheEditorWithoutStoringIt) {
  FlexGrid* g = view->grids[0];
  // A blank first column makes row 9 a row without a record, so the open edit has nothing to be
  // stored in and is dropped.
  g->setTextMatrix(9, 0, "");
  view->text->show();
  g->setRow(9);
  Hilit_Grid_Row(*view, hilit, 0, 0, 0);
  EXPECT_EQ(hilit, -1);
  EXPECT_EQ(view->saves, 0);
  EXPECT_TRUE(view->text->isHidden());
}

TEST_F(EngineTest, LockedCells) {
  FlexGrid* g = view->grids[0];
  int32_t edit_row = 0;
  g->setRow(2);
  g->setCol(2);
  // The current cell is the plain (2, 2), so it is the cell under the mouse that locks here. The
  // mouse is moved off the fixed column before the colours are tried.
  g->set_mouse_cell(2, 0);  // a fixed column
  EXPECT_TRUE(Grid_Cell_Locked(*view, 0, edit_row));
  g->set_mouse_cell(2, 2);
  EXPECT_FALSE(Grid_Cell_Locked(*view, 0, edit_row));
  for (int32_t c : {kCellLocked, kCellLockedHilit, kCellNotApplicable, kCellNotApplicableHilit, kCellLabel}) {
    g->setCellBackColor(c);
    // Reset each time, so that the 2 checked below must have been written by this call.
    edit_row = 0;
    EXPECT_TRUE(Grid_Cell_Locked(*view, 0, edit_row)) << c;
    EXPECT_EQ(edit_row, 2);
  }
  g->setCellBackColor(0x123456);  // a facility colour does not lock
  EXPECT_FALSE(Grid_Cell_Locked(*view, 0, edit_row));
  g->setRow(0);
  // Colour 0 doesn't lock elsewhere, which shows that the header is locked by its row.
  g->setCellBackColor(0);
  EXPECT_TRUE(Grid_Cell_Locked(*view, 0, edit_row));  // the header row
}

TEST_F(EngineTest, AnEditorOverACutCellIsNoWiderThanWhatShows) {
  FlexGrid* g = view->grids[0];
  // Two columns take 500 of the 600 pixels, so only about 100 of the third column's 250 show.
  for (int c = 0; c < 5; ++c) g->setColWidth(c, 3750);  // 250 px each, the grid 600 px wide
  // The column's number must reach the editor as its Tag, in text form.
  g->setColData(2, 2043);
  g->setTextMatrix(2, 2, "4 PE");
  g->setRow(2);
  g->setCol(2);
  int32_t er = 0;
  int16_t ec = 0;
  Place_Grid_Editor(*view, 0, kEditorText, er, ec, 0);
  EXPECT_EQ(er, 2);
  EXPECT_EQ(ec, 2);
  EXPECT_TRUE(view->text->isVisible());
  EXPECT_EQ(view->text->text(), "4 PE");
  EXPECT_EQ(view->text->property("Tag").toString(), "2043");
  const int32_t visible = g->Width() - g->CellLeft();
  // Makes sure the cell really is cut off; otherwise the width check below would prove nothing.
  EXPECT_LT(visible, g->CellWidth());
  EXPECT_EQ(nv::platform::control_width(view->text), visible);
  // Its left edge is the cell's, on the form.
  const QPoint cell = g->mapTo(view.get(), QPoint(nv::platform::px_from_twips_x(g->CellLeft()), 0));
  EXPECT_EQ(view->text->x(), cell.x());
  Place_Grid_Editor(*view, 0, kEditorText, er, ec, 1);
  // The last argument of 1 takes 275 twips off the width. The tolerance of 15 is one pixel of
  // rounding.
  EXPECT_NEAR(nv::platform::control_width(view->text), visible - 275, 15);
  // A fixed list selects the cell's entry.
  view->list->addItems({"2 PE", "4 PE"});
  Place_Grid_Editor(*view, 0, kEditorList, er, ec, 0);
  EXPECT_EQ(view->list->currentIndex(), 1);
}

TEST_F(EngineTest, EscapeNeverSavesEnterOnce) {
  int32_t er = 0;
  int16_t ec = 0;
  view->grids[0]->setRow(2);
  view->grids[0]->setCol(2);
  Place_Grid_Editor(*view, 0, kEditorText, er, ec, 0);
  // The key is passed by reference: Escape comes back as 0, so nothing else acts on it, and the
  // edit is dropped.
  int16_t key = 27;
  Grid_Edit_Key(*view, key, 0, er, ec);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(view->saves, 0);
  EXPECT_TRUE(view->text->isHidden());
  Place_Grid_Editor(*view, 0, kEditorText, er, ec, 0);
  key = 13;
  // The editor was placed for tab 0 but 1 is passed, so the saved tab shows that the argument
  // reaches Save_Data.
  Grid_Edit_Key(*view, key, 1, er, ec);
  EXPECT_EQ(view->saves, 1);
  EXPECT_EQ(view->saved_tab, 1);
  // A key that is neither Enter nor Escape comes back unchanged, so typing still works.
  key = 65;
  Grid_Edit_Key(*view, key, 0, er, ec);
  EXPECT_EQ(key, 65);
  // Save on but no editor shown: nothing is stored and the flag drops.
  int16_t save = 1;
  EXPECT_EQ(Close_Grid_Edit(*view, 0, save, er, ec), 0);
  EXPECT_EQ(save, 0);
  EXPECT_EQ(view->saves, 1);
}

TEST_F(EngineTest, SingleGridTwinStoresAnOpenEditFirst) {
  FakeView single(false);
  single.show();
  int32_t er = 0, h = -1;
  int16_t ec = 0;
  single.grids[0]->setRow(3);
  // The editor has to be open before the highlight moves: the single save shows that the edit was
  // stored and not dropped, unlike on a row without a record.
  Place_Grid_Editor(single, -1, kEditorText, er, ec, 0);
  Hilit_Grid_Row_NoTab(single, h, 0);
  EXPECT_EQ(single.saves, 1);
  EXPECT_EQ(h, 3);
}

TEST_F(EngineTest, ScrollBarsAndTheirFactor) {
  struct Case {
    int32_t count, max;
    float factor;
    int small;
  };
  // One unit a record at every size: a bar scaled past 32,000 records passed
  // over records by its arrows and pages.
  const Case cases[] = {{0, 0, 1, 1}, {32000, 32000, 1, 1}, {40000, 40000, 1, 1}, {100000, 100000, 1, 1}};
  for (const Case& c : cases) {
    // Starts at 0, so the expected 1 proves that the call set it.
    float factor = 0;
    Set_View_Scroll(*view, c.count, factor, hilit);
    EXPECT_FLOAT_EQ(factor, c.factor) << c.count;
    for (QScrollBar* b : view->bars) {
      // Read from a property because a QScrollBar with a minimum of 1 can't keep a maximum of 0,
      // the value expected for an empty view.
      EXPECT_EQ(b->property("Max").toInt(), c.max);
      EXPECT_EQ(b->minimum(), 1);
      EXPECT_EQ(b->singleStep(), c.small);
    }
  }
  EXPECT_EQ(scroll_start_position(2, 2), 4);
  // The value times the factor, rounded to a whole record: 2 * 1.25 = 2.5 gives 2, 3 * 1.25 = 3.75
  // gives 4, and 32000 * 1.25 reaches the last record, 40000.
  const std::pair<int32_t, int32_t> at40000[] = {{1, 1}, {2, 2}, {3, 4}, {32000, 40000}};
  for (auto [value, position] : at40000) EXPECT_EQ(scroll_start_position(value, 1.25f), position) << value;
  // Going to a position: its scroll value, never 0 and never past Max.
  EXPECT_EQ(scroll_value_for_position(1, 1.25f, 32000), 1);
  EXPECT_EQ(scroll_value_for_position(40000, 1.25f, 32000), 32000);
  EXPECT_EQ(scroll_value_for_position(500, 2, 32000), 250);
}

TEST_F(EngineTest, LayoutFitsTheRowsAndNeverNests) {
  // A nonzero busy blocks the layout, which keeps a resize from starting another inside itself. It
  // must be 0 again after each run or later resizes would be ignored.
  int16_t busy = -1, visible = 0;
  Resize_View(*view, busy, visible);
  EXPECT_EQ(view->paints, 0);  // busy: nothing
  busy = 0;
  view->resize(800, 600);
  Resize_View(*view, busy, visible);
  EXPECT_EQ(view->paints, 1);
  EXPECT_EQ(busy, 0);
  // The grid gets more rows than can be seen in full, so visible stays below the row count. Both
  // tabs get the same number of rows.
  const int rows_tall = view->grids[0]->Rows();
  EXPECT_GT(visible, 5);
  EXPECT_LT(visible, rows_tall);
  EXPECT_EQ(view->grids[1]->Rows(), rows_tall);
  EXPECT_EQ(view->bars[0]->pageStep(), rows_tall - 2);
  view->resize(800, 400);
  Resize_View(*view, busy, visible);
  EXPECT_LT(view->grids[0]->Rows(), rows_tall);
  EXPECT_EQ(view->paints, 2);
  // Too short for the layout: the restore-size action instead.
  view->resize(800, 60);
  Resize_View(*view, busy, visible);
  EXPECT_EQ(view->restores, 1);
  // The flag is released on this early way out too.
  EXPECT_EQ(busy, 0);
}

TEST_F(EngineTest, LayoutFilesReadBack) {
  FlexGrid* g = view->grids[0];
  g->setRowHeight(0, 600);
  g->setColWidth(1, 1500);
  g->setColWidth(2, 0);  // hidden
  g->setColWidth(3, 1);  // narrower than 2 twips
  view->grids[1]->setColWidth(4, 2100);
  // Five placement lines exist before the save. They take 15 characters with their line ends, and
  // saving the layout must leave them as they are.
  tree.write("settings/viewfake.ini", "1\r\n2\r\n3\r\n4\r\n0\r\n");
  Save_View_Layout(*view);
  const std::string placement = tree.read("settings/viewfake.ini");
  EXPECT_EQ(placement.substr(0, 15), "1\r\n2\r\n3\r\n4\r\n0\r\n");
  // Column 3, with a width of 1, is saved as 0, so it comes back hidden just like column 2.
  EXPECT_NE(tree.read("settings/ViewFake_cl0.ini").find("1500\r\n 0\r\n 0\r\n"), std::string::npos)
      << tree.read("settings/ViewFake_cl0.ini");
  // A second view with the same object name, so it reads the files the first one wrote.
  FakeView fresh;
  fresh.show();
  Load_View_Layout(fresh, 100, 40);
  EXPECT_EQ(fresh.grids[0]->RowHeight(0), 600);
  EXPECT_EQ(fresh.grids[1]->RowHeight(0), 600);  // line 8 is not used
  EXPECT_EQ(fresh.grids[0]->ColWidth(1), 1500);
  EXPECT_EQ(fresh.grids[0]->ColWidth(2), 0);
  EXPECT_EQ(fresh.grids[0]->ColWidth(3), 0);
  EXPECT_EQ(fresh.grids[1]->ColWidth(4), 2100);
  EXPECT_GT(fresh.grids[0]->ColWidth(0), 0);  // a default width comes back shown
  EXPECT_EQ(fresh.bars[0]->value(), 40);
}

TEST_F(EngineTest, MissingShortAndGarbageLayoutFilesAreIgnored) {
  const int32_t row1 = view->grids[0]->RowHeight(1);
  // No placement file: the header is twice a data row.
  FakeView a;
  // The position of 5 is not applied when there is no placement file: the bar stays at 0.
  Load_View_Layout(a, 10, 5);
  EXPECT_EQ(a.grids[0]->RowHeight(0), 2 * row1);
  EXPECT_EQ(a.grids[1]->RowHeight(0), 2 * row1);
  EXPECT_EQ(a.bars[0]->value(), 0);
  // A lower saved header is not taken; short and garbage width files.
  tree.write("settings/viewfake.ini", "1\r\n2\r\n3\r\n4\r\n0\r\n10\r\n3\r\n9999\r\nxyz\r\n");
  tree.write("settings/ViewFake_cl0.ini", "1200\r\n");
  // The length of 11 counts the literal's closing zero byte, so the file also holds a zero.
  tree.write("settings/ViewFake_cl1.ini", std::string("\x01\x02garbage\xff", 11));
  FakeView b;
  // Set before loading, so that a width surviving the garbage file can be told from a default.
  b.grids[1]->setColWidth(2, 777);
  b.show();
  // Position 50 lies past the 10 records, so the bar goes to 1 and not to the last record.
  Load_View_Layout(b, 10, 50);  // a position past the records
  EXPECT_EQ(b.grids[0]->RowHeight(0), 2 * row1);
  EXPECT_EQ(b.grids[1]->RowHeight(0), 2 * row1);
  EXPECT_EQ(b.grids[0]->ColWidth(0), 1200);
  // The file has one line, so only column 0 changes; -1 is the width of a column that was never
  // set.
  EXPECT_EQ(b.grids[0]->ColWidth(1), -1);  // the rest keep the view's widths
  EXPECT_EQ(b.grids[1]->ColWidth(2), 777);
  EXPECT_EQ(b.bars[0]->value(), 1);
  // An empty placement file.
  tree.write("settings/viewfake.ini", "");
  FakeView c;
  Load_View_Layout(c, 10, 5);
  EXPECT_EQ(c.grids[0]->RowHeight(0), 2 * row1);
}

TEST_F(EngineTest, ResetRebuildsTheTabsColumnsAndTabSwitchCarriesTheRow) {
  // Tab 0 rebuilds the model header and tab 1 the attribute header, with one paint for each call.
  Reset_View_Columns(*view, hilit, 0);
  Reset_View_Columns(*view, hilit, 1);
  EXPECT_EQ(view->headers, 1);
  EXPECT_EQ(view->att_headers, 1);
  EXPECT_EQ(view->paints, 2);
  view->grids[0]->setRow(6);
  Hilit_Grid_Row(*view, hilit, 0, 0, 0);
  view->bars[0]->setMaximum(100);
  view->bars[1]->setMaximum(100);
  view->bars[0]->setValue(33);
  // The tab widget moves first; the call then clears the row on the first grid, lights it on the
  // second and copies the scroll position.
  view->tb->setCurrentIndex(1);
  Switch_View_Tab_Hilit(*view, 33, 0, hilit);
  EXPECT_EQ(view->bars[1]->value(), 33);
  EXPECT_EQ(view->grids[0]->cell_back_color(6, 0), 0);
  EXPECT_EQ(view->grids[1]->cell_back_color(6, 0), kCellFixedHilit);
  // Only the grid of the selected tab stays enabled.
  EXPECT_FALSE(view->grids[0]->isEnabled());
  EXPECT_TRUE(view->grids[1]->isEnabled());
}

}  // namespace
}  // namespace nv::tables::test
