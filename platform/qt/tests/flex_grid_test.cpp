// The grid: shape, texts and colours read back as set, frozen parts,
// geometry in twips, rows of height 0, merged cells and the sort.
#include "platform/qt/flex_grid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/qt/app_setup.h"
#include "platform/qt/key_codes.h"
#include "platform/qt/tests/test_app.h"
#include "platform/qt/twips.h"
#include "platform/qt/win_colour.h"

namespace nv::platform {
namespace {

class FlexGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_app();
    twips_source() = TwipsSource{};
    grid = std::make_unique<FlexGrid>();
    grid->resize(400, 200);
    grid->setRows(6);
    grid->setCols(5);
  }
  std::unique_ptr<FlexGrid> grid;
};

TEST_F(FlexGridTest, ShapeAndCurrentCellKeepFixedPartsOutOfTheCursor) {
  EXPECT_EQ(grid->Rows(), 6);
  EXPECT_EQ(grid->Cols(), 5);
  EXPECT_EQ(grid->FixedRows(), 1);
  EXPECT_EQ(grid->FixedCols(), 1);
  EXPECT_EQ(grid->Row(), 1);
  EXPECT_EQ(grid->Col(), 1);
  grid->setFixedCols(3);
  EXPECT_EQ(grid->Col(), 3);  // the cursor leaves the frozen columns
  grid->setRow(0);            // the program may still address the header
  EXPECT_EQ(grid->Row(), 0);
  grid->setRow(99);  // out of range: refused
  EXPECT_EQ(grid->Row(), 0);
  grid->setRows(3);
  EXPECT_EQ(grid->Rows(), 3);
  grid->setRows(0);  // never fewer rows than the frozen ones
  EXPECT_EQ(grid->Rows(), 1);
}

TEST_F(FlexGridTest, TextsAndColoursReadBackExactlyAsSet) {
  grid->setTextMatrix(2, 3, "caf\xE9");  // ANSI in, ANSI out
  EXPECT_EQ(grid->TextMatrix(2, 3), "caf\xE9");
  EXPECT_EQ(grid->text_q(2, 3), QString::fromUtf8("café"));
  grid->setRow(2);
  grid->setCol(3);
  EXPECT_EQ(grid->Text(), "caf\xE9");
  const int32_t colours[] = {0, 0xC0FFFF, 0xFFDFDF, 0x80FFFF, kSysWindow, kSysButtonFace, -1};
  for (int32_t c : colours) {
    grid->setCellBackColor(c);
    EXPECT_EQ(grid->CellBackColor(), c);
    EXPECT_EQ(grid->cell_back_color(2, 3), c);
  }
  // 0 shows the grid's background; a system colour shows the palette's.
  grid->setCellBackColor(0);
  const QVariant b = grid->model()->data(grid->model()->index(2, 3), Qt::BackgroundRole);
  EXPECT_EQ(b.value<QBrush>().color(), qcolor_from_win(kSysWindow));
  grid->setCellBackColor(0xC0FFFF);
  const QVariant y = grid->model()->data(grid->model()->index(2, 3), Qt::BackgroundRole);
  EXPECT_EQ(y.value<QBrush>().color(), QColor(255, 255, 192));
  // Out of range reads give nothing and writes do nothing.
  grid->setTextMatrix(50, 1, "x");
  EXPECT_EQ(grid->TextMatrix(50, 1), "");
  // Fill style 1 paints the whole selection.
  grid->setRow(1);
  grid->setCol(1);
  grid->setRowSel(3);
  grid->setColSel(2);
  grid->setFillStyle(1);
  grid->setCellBackColor(0xEFEFEF);
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 2; ++c) EXPECT_EQ(grid->cell_back_color(r, c), 0xEFEFEF);
  EXPECT_EQ(grid->cell_back_color(4, 1), 0);
}

TEST_F(FlexGridTest, ColumnAndRowDataAndWidthsInTwips) {
  twips_source().per_pixel_x = [] { return 12.0; };
  twips_source().per_pixel_y = [] { return 12.0; };
  EXPECT_EQ(grid->ColWidth(2), -1);  // the grid's default width
  grid->setColWidth(2, 1200);
  EXPECT_EQ(grid->ColWidth(2), 1200);
  EXPECT_EQ(grid->columnWidth(2), 100);  // through the twips per pixel
  grid->setColData(2, 2043);
  EXPECT_EQ(grid->ColData(2), 2043);
  grid->setRowData(3, -7);
  EXPECT_EQ(grid->RowData(3), -7);
  grid->setRowHeight(1, 480);
  EXPECT_EQ(grid->RowHeight(1), 480);
  EXPECT_EQ(grid->rowHeight(1), 40);
  // A row of height 0 takes no room and is not visible.
  grid->setRowHeight(2, 0);
  EXPECT_EQ(grid->RowHeight(2), 0);
  EXPECT_FALSE(grid->RowIsVisible(2));
  EXPECT_TRUE(grid->isRowHidden(2));
  grid->setRowHeight(2, -1);
  EXPECT_FALSE(grid->isRowHidden(2));
  // A column of width 0 is hidden.
  grid->setColWidth(4, 0);
  EXPECT_EQ(grid->ColWidth(4), 0);
  EXPECT_FALSE(grid->ColIsVisible(4));
  // The minimum raises every row.
  grid->setRowHeightMin(600);
  EXPECT_EQ(grid->RowHeight(3), 600);
}

TEST_F(FlexGridTest, FrozenColumnsStayWhileTheRestScrolls) {
  grid->setCols(30);
  grid->setRows(40);
  grid->setFixedCols(2);
  for (int c = 0; c < 30; ++c) grid->setColWidth(c, 1500);  // 100 px at 15
  grid->show();
  QApplication::processEvents();
  EXPECT_EQ(grid->LeftCol(), 2);
  const int32_t fixed_left = grid->ColPos(1);
  grid->setLeftCol(10);
  EXPECT_EQ(grid->LeftCol(), 10);
  EXPECT_EQ(grid->ColPos(1), fixed_left);  // frozen
  grid->setCol(10);
  EXPECT_EQ(grid->CellLeft(), grid->ColPos(1) + 1500);  // right after the frozen part
  EXPECT_EQ(grid->CellWidth(), 1500);
  EXPECT_TRUE(grid->ColIsVisible(10));
  EXPECT_FALSE(grid->ColIsVisible(5));
  grid->setTopRow(20);
  EXPECT_EQ(grid->TopRow(), 20);
  EXPECT_TRUE(grid->RowIsVisible(0));  // the header row stays
  EXPECT_FALSE(grid->RowIsVisible(5));
  // A click on a frozen cell tells the mouse cell but leaves the cursor.
  grid->setRow(21);
  QWidget* frozen_viewport = nullptr;
  for (QTableView* v : grid->findChildren<QTableView*>())
    if (v != grid.get() && v->isVisible() && v->width() < 300 && v->height() > 100)
      frozen_viewport = v->viewport();
  ASSERT_NE(frozen_viewport, nullptr);
  QSignalSpy clicks(grid.get(), &FlexGrid::Click);
  QTest::mouseClick(frozen_viewport, Qt::LeftButton, {}, QPoint(150, 30));
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_EQ(grid->MouseCol(), 1);
  EXPECT_EQ(grid->Row(), 21);
}

TEST_F(FlexGridTest, ClickOnADataCellMovesTheCursorThenClicks) {
  grid->show();
  QApplication::processEvents();
  QSignalSpy downs(grid.get(), &FlexGrid::MouseDown);
  QSignalSpy clicks(grid.get(), &FlexGrid::Click);
  const QRect r = grid->visualRect(grid->model()->index(3, 2));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
  EXPECT_EQ(downs.count(), 1);
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_EQ(grid->Row(), 3);
  EXPECT_EQ(grid->Col(), 2);
  EXPECT_EQ(grid->MouseRow(), 3);
  // The wheel tells its steps and leaves a grid without a vertical bar.
  grid->setScrollBars(flexScrollBarHorizontal);
  QSignalSpy wheel(grid.get(), &FlexGrid::Wheel);
  QWheelEvent w(QPointF(10, 10), grid->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, -240), Qt::NoButton, {},
                Qt::NoScrollPhase, false);
  QApplication::sendEvent(grid->viewport(), &w);
  ASSERT_EQ(wheel.count(), 1);
  EXPECT_EQ(wheel.at(0).at(0).toInt(), -2);
}

TEST_F(FlexGridTest, GenericSortPutsNumbersFirstByValueThenTexts) {
  const char* texts[] = {"10", "b", "2", "A", "1.5"};
  for (int r = 1; r <= 5; ++r) {
    grid->setTextMatrix(r, 1, texts[r - 1]);
    grid->setRowData(r, r);
  }
  grid->setRow(1);
  grid->setCol(1);
  grid->setSort(flexSortGenericAscending);
  const char* up[] = {"1.5", "2", "10", "A", "b"};
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(grid->TextMatrix(r, 1), up[r - 1]) << r;
  EXPECT_EQ(grid->RowData(1), 5);  // item data travels with its row
  grid->setSort(flexSortGenericDescending);
  const char* down[] = {"b", "A", "10", "2", "1.5"};
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(grid->TextMatrix(r, 1), down[r - 1]) << r;
  grid->setSort(flexSortStringAscending);  // byte order: upper case first
  const char* bytes[] = {"1.5", "10", "2", "A", "b"};
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(grid->TextMatrix(r, 1), bytes[r - 1]) << r;
}

TEST_F(FlexGridTest, MergedCellsJoinEqualNeighbours) {
  grid->setMergeCells(flexMergeFree);
  grid->setMergeRow(0, true);
  grid->setTextMatrix(0, 1, "Pressure");
  grid->setTextMatrix(0, 2, "Pressure");
  grid->setTextMatrix(0, 3, "Flow");
  grid->show();
  QApplication::processEvents();
  grid->repaint();
  EXPECT_EQ(grid->columnSpan(0, 1), 2);
  EXPECT_EQ(grid->columnSpan(0, 3), 1);
  grid->setMergeCells(flexMergeNever);
  grid->repaint();
  EXPECT_EQ(grid->columnSpan(0, 1), 1);
}

// A number too wide for its cell is shown with fewer figures and its
// exponent, never as other digits ("...8855040.0" was a base load of
// 1e30 cut to its tail), in every column mode, with the cell's decimal mark;
// "#" when not even one figure fits.
TEST_F(FlexGridTest, ANumberTooWideForItsCellKeepsItsValue) {
  const QFontMetrics fm(grid->font());
  const int room = fm.horizontalAdvance("1234567890");
  struct {
    const char* text;
    double value;
    char mark;
  } cases[] = {
      {"1000000015047466219876688855040.0", 1.000000015e30, '.'},
      {"-1,234,567,891.50", -1234567891.5, '.'},
      {"0.0000189723159", 1.89723159e-5, '.'},
      {"1.234.567.891,25", 1234567891.25, ','},
  };
  for (FlexElide mode : {flexElideEnd, flexElideKeepLastWord}) {
    for (const auto& c : cases) {
      const QString shown = FlexGrid::elided(QString::fromLatin1(c.text), mode, fm, room);
      const std::string s = shown.toStdString();
      SCOPED_TRACE(std::string(c.text) + " -> " + s);
      EXPECT_LE(fm.horizontalAdvance(shown), room);
      EXPECT_FALSE(shown.contains(QChar(0x2026)));
      EXPECT_TRUE(shown.contains(QLatin1Char('E')));
      std::string plain = s;
      std::replace(plain.begin(), plain.end(), c.mark, '.');
      EXPECT_NEAR(std::stod(plain), c.value, std::fabs(c.value) * 0.01);
      if (c.mark == ',') {
        EXPECT_TRUE(shown.contains(QLatin1Char(',')));
      }
    }
  }
  EXPECT_EQ(FlexGrid::elided("12345678901234", flexElideEnd, fm, fm.horizontalAdvance("##")).left(1),
            QString("#"));
}

// A column that cuts its texts keeps what tells them apart: the beginning,
// or the beginning and the last word; a cut cell shows its whole text as
// its tooltip and a whole one shows none.
TEST_F(FlexGridTest, CutTextsKeepTheirEndsAndTheirTooltips) {
  const QFontMetrics fm(grid->font());
  const QString ellipsis(QChar(0x2026));
  const int room = fm.horizontalAdvance("   Pressure Un");
  struct {
    const char* text;
    FlexElide mode;
    const char* starts;
    const char* ends;
  } cases[] = {
      {"   Pressure Units", flexElideKeepLastWord, "   P", " Units"},
      {"   Pressure Known", flexElideKeepLastWord, "   P", " Known"},
      {"   Pressure Units", flexElideEnd, "   Pressure", ""},
      {"   Temperature", flexElideKeepLastWord, "   Temp", ""},  // one word: cut at its end
      {"   Base Load Known", flexElideWrap, "   Base Load Known", "   Base Load Known"},
  };
  for (const auto& c : cases) {
    const QString shown = FlexGrid::elided(QString::fromLatin1(c.text), c.mode, fm, room);
    const std::string s = shown.toStdString();
    EXPECT_TRUE(shown.startsWith(QString::fromLatin1(c.starts))) << c.text << " -> " << s;
    EXPECT_TRUE(shown.endsWith(QString::fromLatin1(c.ends))) << c.text << " -> " << s;
    if (c.mode == flexElideWrap) continue;
    EXPECT_TRUE(shown.contains(ellipsis)) << s;
    EXPECT_LE(fm.horizontalAdvance(shown), room) << s;
  }
  // A text with room is left alone.
  EXPECT_EQ(FlexGrid::elided("   Name", flexElideKeepLastWord, fm, room), QString("   Name"));

  grid->setColElide(1, flexElideKeepLastWord);
  grid->setColWidth(1, twips_from_px_x(room));
  grid->setTextMatrix(0, 1, "   Assigned Pressure Units");
  grid->setTextMatrix(1, 1, "   Name");
  const auto tip = [&](int r) { return grid->model()->index(r, 1).data(Qt::ToolTipRole).toString(); };
  EXPECT_EQ(tip(0), QString("   Assigned Pressure Units"));
  EXPECT_TRUE(tip(1).isEmpty());
  EXPECT_GT(grid->text_width_twips(0, 1), grid->ColWidth(1));
  EXPECT_LE(grid->text_width_twips(1, 1), grid->ColWidth(1));
}

TEST_F(FlexGridTest, AddAndRemoveItems) {
  grid->setRows(1);
  grid->AddItem("a\tb\tc");
  grid->AddItem("x\ty", 1);
  ASSERT_EQ(grid->Rows(), 3);
  EXPECT_EQ(grid->TextMatrix(1, 0), "x");
  EXPECT_EQ(grid->TextMatrix(2, 2), "c");
  grid->RemoveItem(1);
  EXPECT_EQ(grid->Rows(), 2);
  EXPECT_EQ(grid->TextMatrix(1, 1), "b");
}

TEST_F(FlexGridTest, RowDataFlagsAndHeightMoveWithTheirRow) {
  // A form's marks of a row stay with it when rows go in or out above it.
  grid->setFixedRows(0);
  grid->setRows(3);
  for (int r = 0; r < 3; ++r) {
    grid->setRowData(r, 100 + r);
    grid->setRowFlags(r, r);
  }
  grid->setRowHeight(2, 0);
  grid->AddItem("new", 1);
  EXPECT_EQ(grid->RowData(1), 0);
  EXPECT_EQ(grid->RowFlags(1), 0);
  EXPECT_EQ(grid->RowData(3), 102);
  EXPECT_EQ(grid->RowFlags(3), 2);
  EXPECT_EQ(grid->RowHeight(3), 0);
  grid->RemoveItem(0);
  EXPECT_EQ(grid->RowData(2), 102);
  EXPECT_EQ(grid->RowFlags(2), 2);
  EXPECT_EQ(grid->RowFlags(-1), 0);
  EXPECT_EQ(grid->RowFlags(9), 0);
}

// Texts are kept row by row: a cell changed in the middle of a row, a whole
// row set at once, columns added and removed, rows moved by insertions,
// removals and sorts keep every cell's text and formats where they belong.
TEST_F(FlexGridTest, RowTextsStayWithTheirCellsThroughEveryChange) {
  auto row = [&](int r) {
    std::string s;
    for (int c = 0; c < grid->Cols(); ++c) s += grid->TextMatrix(r, c) + "|";
    return s;
  };
  grid->set_row_texts(1, {"a", "bb", "", "\xe9t\xe9", "ccc"});
  EXPECT_EQ(row(1), "a|bb||\xe9t\xe9|ccc|");
  EXPECT_EQ(grid->text_q(1, 3), QString::fromUtf8("\xc3\xa9t\xc3\xa9"));
  grid->setTextMatrix(1, 1, "longer text");
  grid->setTextMatrix(1, 0, "");
  EXPECT_EQ(row(1), "|longer text||\xe9t\xe9|ccc|");
  grid->set_row_texts(2, {"x", "y"});  // fewer cells empty the rest
  EXPECT_EQ(row(2), "x|y||||");
  grid->set_cell_back_color(2, 1, 0xC0FFFF);
  grid->setCols(3);
  EXPECT_EQ(row(1), "|longer text||");
  grid->setCols(4);
  EXPECT_EQ(row(1), "|longer text|||");
  EXPECT_EQ(grid->cell_back_color(2, 1), 0xC0FFFF);
  grid->AddItem("new\trow", 1);
  EXPECT_EQ(row(1), "new|row|||");
  EXPECT_EQ(row(2), "|longer text|||");
  EXPECT_EQ(row(3), "x|y|||");
  EXPECT_EQ(grid->cell_back_color(3, 1), 0xC0FFFF);
  grid->RemoveItem(1);
  EXPECT_EQ(grid->cell_back_color(2, 1), 0xC0FFFF);
  // A sort moves texts, formats and item data together.
  grid->setRowData(2, 42);
  grid->setRow(1);
  grid->setCol(1);
  grid->setSort(flexSortGenericDescending);
  EXPECT_EQ(row(1), "x|y|||");
  EXPECT_EQ(grid->cell_back_color(1, 1), 0xC0FFFF);
  EXPECT_EQ(grid->RowData(1), 42);
  grid->Clear();
  EXPECT_EQ(row(1), "||||");
  EXPECT_EQ(grid->cell_back_color(1, 1), 0);
}

// A dialog as the forms with a grid are: the grid, an editor the form
// places over a cell and names to the grid, whose own Return puts its text
// into the current cell and hides it, and buttons the first of which Qt
// makes the dialog's default.
struct CellDialog {
  QDialog d;
  FlexGrid* g = new FlexGrid(&d);
  QLineEdit* editor = new QLineEdit(&d);
  QPushButton* cancel = new QPushButton("Cancel", &d);
  int pressed = 0, taken = 0;
  explicit CellDialog(int32_t rows) {
    d.resize(420, 260);
    g->setGeometry(10, 10, 400, 160);
    g->setRows(rows);
    g->setCols(3);
    cancel->setGeometry(10, 220, 90, 30);
    QObject::connect(cancel, &QPushButton::clicked, [this] { ++pressed; });
    QObject::connect(editor, &QLineEdit::returnPressed, [this] {
      ++taken;
      g->setTextMatrix(g->Row(), g->Col(), editor->text().toStdString());
      hide_cell_editor(editor, g);
    });
    g->add_cell_editor(editor);
    d.show();
    QApplication::setActiveWindow(&d);
    QApplication::processEvents();
  }
  // Over row r's cell of column 1, shifted down by `down` pixels.
  void open_on(int32_t r, const char* text, int down = 0) {
    g->setRow(r);
    g->setCol(1);
    const QPoint at =
        g->viewport()->mapTo(&d, QPoint(g->columnViewportPosition(1), g->rowViewportPosition(r)));
    editor->setGeometry(at.x(), at.y() + down, g->columnWidth(1), g->rowHeight(r));
    editor->setText(text);
    editor->show();
    editor->setFocus();
    QApplication::processEvents();
  }
  static void key(QWidget* to, Qt::Key k) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, k == Qt::Key_Tab ? "\t" : "\r");
    QApplication::sendEvent(to, &press);
    QApplication::processEvents();
  }
};

// Return and Tab in a cell's editor reach the editor's own handling and
// press no button; Tab moves to the next cell, the focus in the grid, where
// a Return presses none either. A box elsewhere in the dialog keeps the
// dialog's default.
TEST(FlexGridCellKeys, ReturnAndTabInACellEditorPressNoButton) {
  test_app();
  CellDialog c(4);
  auto* other = new QLineEdit(&c.d);
  other->setGeometry(10, 180, 100, 24);
  other->show();
  c.open_on(1, "North");
  c.key(c.editor, Qt::Key_Return);
  EXPECT_EQ(c.taken, 1);
  EXPECT_EQ(c.g->TextMatrix(1, 1), "North");
  EXPECT_EQ(c.pressed, 0) << "Return in the cell pressed a button";
  EXPECT_TRUE(c.d.isVisible());

  c.open_on(1, "South");
  c.key(c.editor, Qt::Key_Tab);
  EXPECT_EQ(c.taken, 2) << "Tab left the cell without its value";
  EXPECT_EQ(c.g->TextMatrix(1, 1), "South");
  EXPECT_TRUE(c.g->hasFocus()) << "Tab gave the focus to another control";
  EXPECT_EQ(c.g->Row(), 1);
  EXPECT_EQ(c.g->Col(), 2) << "Tab left the cursor on the cell it ended";
  c.key(c.g, Qt::Key_Return);
  EXPECT_EQ(c.pressed, 0) << "Return on the grid pressed a button";
  EXPECT_TRUE(c.d.isVisible());

  // Not over the grid: the dialog's default button, as before.
  other->setFocus();
  QApplication::processEvents();
  c.key(other, Qt::Key_Return);
  EXPECT_EQ(c.pressed, 1);
}

// An editor over a row that the grid's lower edge cuts stands half below
// the cells: it is the grid's all the same, by what it is, and a control
// over the cells that no form named is none.
TEST(FlexGridCellKeys, AnEditorIsKnownByWhatItIsNotWhereItStands) {
  test_app();
  CellDialog c(30);
  // The first row the grid's edge cuts.
  int32_t cut = -1;
  for (int32_t r = 1; r < c.g->Rows() && cut < 0; ++r)
    if (c.g->rowViewportPosition(r) + c.g->rowHeight(r) > c.g->viewport()->height()) cut = r;
  ASSERT_GT(cut, 0);
  c.open_on(cut, "East", c.g->rowHeight(cut) / 2);
  const QPoint middle = c.g->viewport()->mapFromGlobal(c.editor->mapToGlobal(c.editor->rect().center()));
  ASSERT_GT(middle.y(), c.g->viewport()->height()) << "the editor's middle stands over the cells";
  c.key(c.editor, Qt::Key_Return);
  EXPECT_EQ(c.taken, 1);
  EXPECT_EQ(c.pressed, 0) << "Return in the editor over the cut row pressed the dialog's button";
  EXPECT_TRUE(c.d.isVisible());
  c.open_on(cut, "West", c.g->rowHeight(cut) / 2);
  c.key(c.editor, Qt::Key_Tab);
  EXPECT_EQ(c.taken, 2) << "Tab left the cell over the cut row without its value";
  EXPECT_EQ(c.g->TextMatrix(cut, 1), "West");
  EXPECT_TRUE(c.g->hasFocus());
  EXPECT_EQ(c.g->Col(), 2);
  // A control that is no editor of the grid, over its cells: Return is the
  // dialog's.
  auto* stray = new QLineEdit(&c.d);
  stray->setGeometry(c.g->geometry().center().x(), c.g->geometry().center().y(), 80, 24);
  stray->show();
  stray->setFocus();
  QApplication::processEvents();
  c.key(stray, Qt::Key_Return);
  EXPECT_EQ(c.pressed, 1);
}

// Tab goes where the form says the next cell is, or by default to the next
// shown column and then the next shown row, and Shift+Tab back.
TEST(FlexGrid, TheNextCellOfTab) {
  test_app();
  FlexGrid g;
  g.resize(400, 300);
  g.setRows(5);
  g.setCols(4);
  g.setColWidth(2, 0);  // a column of no width is passed over
  g.setRowHeight(3, 0);
  g.setRow(1);
  g.setCol(1);
  ASSERT_TRUE(g.move_to_next_cell(false));
  EXPECT_EQ(std::make_pair(g.Row(), g.Col()), std::make_pair(1, 3));
  ASSERT_TRUE(g.move_to_next_cell(false));
  EXPECT_EQ(std::make_pair(g.Row(), g.Col()), std::make_pair(2, 1));
  ASSERT_TRUE(g.move_to_next_cell(false));
  ASSERT_TRUE(g.move_to_next_cell(false));
  EXPECT_EQ(std::make_pair(g.Row(), g.Col()), std::make_pair(4, 1)) << "a row of no height is passed over";
  ASSERT_TRUE(g.move_to_next_cell(true));
  EXPECT_EQ(std::make_pair(g.Row(), g.Col()), std::make_pair(2, 3));
  g.set_next_cell([](const FlexGrid&, int32_t& row, int32_t& col, bool) {
    row = 4;
    col = 0;
    return true;
  });
  ASSERT_TRUE(g.move_to_next_cell(false));
  EXPECT_EQ(std::make_pair(g.Row(), g.Col()), std::make_pair(4, 0));
}

// A row added at the end is brought whole into view at once, before the
// view has laid itself out again (its scroll range then ended a row short).
TEST(FlexGrid, ARowJustAddedComesWholeIntoView) {
  test_app();
  QWidget w;
  w.resize(400, 200);
  auto* g = new FlexGrid(&w);
  g->setGeometry(0, 0, 400, 160);
  g->setCols(3);
  g->setRows(40);
  w.show();
  QApplication::processEvents();
  for (int k = 0; k < 3; ++k) {
    const int32_t last = g->Rows();
    g->setRows(last + 1);
    g->setTextMatrix(last, 1, "new");
    g->show_row_whole(last);
    EXPECT_TRUE(g->RowIsVisible(last)) << "row " << last << " not whole in view";
    EXPECT_EQ(g->rowViewportPosition(last) + g->rowHeight(last), g->viewport()->height())
        << "the view scrolled further than the row";
  }
  // A row above the view comes in at the top.
  g->show_row_whole(5);
  EXPECT_EQ(g->TopRow(), 5);
  EXPECT_TRUE(g->RowIsVisible(5));
}

// A grid of 40 rows with a frozen row and column, shown in a window.
FlexGrid* shown_grid(QWidget& w, int32_t cols) {
  w.resize(420, 220);
  auto* g = new FlexGrid(&w);
  g->setGeometry(0, 0, 410, 171);
  g->setCols(cols);
  g->setRows(40);
  g->setFixedRows(1);
  g->setFixedCols(1);
  w.show();
  QApplication::processEvents();
  return g;
}

// The row of the cell a window edits comes whole into view, past the
// frozen rows, with room for an editor taller than the row. The grid
// scrolls by whole rows, so a scroll by the few pixels cut was snapped back
// and the cell stayed cut. A column cut at the right keeps its place (its
// editor is as wide as what shows); one left of the view comes in.
TEST(FlexGrid, ACellCutByTheGridsEdgeComesIntoView) {
  test_app();
  QWidget w;
  FlexGrid* g = shown_grid(w, 20);
  // Row 6 cut by a few pixels.
  g->resize(g->width(), g->height() - g->viewport()->height() + g->rowViewportPosition(6) + g->rowHeight(6) - 3);
  QApplication::processEvents();
  ASSERT_FALSE(g->RowIsVisible(6));
  ASSERT_LT(g->rowViewportPosition(6), g->viewport()->height());
  g->setRow(6);
  g->setCol(3);
  g->show_cell_whole();
  QApplication::processEvents();
  EXPECT_TRUE(g->RowIsVisible(6)) << "row 6 at " << g->rowViewportPosition(6);
  EXPECT_EQ(g->rowViewportPosition(g->TopRow()), g->rowHeight(0)) << "the first row shown is cut";
  EXPECT_EQ(g->TopRow(), 2) << "scrolled further than the row";
  // An editor as tall as two rows stands whole below the cell's top.
  g->setRow(7);
  g->show_cell_whole(2 * g->rowHeight(7));
  QApplication::processEvents();
  EXPECT_LE(g->rowViewportPosition(7) + 2 * g->rowHeight(7), g->viewport()->height());
  // A cell above and left of the view comes in at the top left; one cut at
  // the right keeps the view where it is.
  g->setLeftCol(5);
  g->setRow(3);
  g->setCol(2);
  g->show_cell_whole();
  EXPECT_EQ(g->TopRow(), 3);
  EXPECT_EQ(g->LeftCol(), 2);
  int right = -1;
  for (int c = 2; c < g->Cols() && right < 0; ++c)
    if (!g->ColIsVisible(c)) right = c;
  ASSERT_GT(right, 2);
  g->setCol(right);
  g->show_cell_whole();
  EXPECT_EQ(g->LeftCol(), 2);
}

// A double-click on a row the grid's edge cuts: its first press brings the
// row into view (as a window does before it lays an editor over it), which
// scrolls the grid under the pointer; the second press, at the same point,
// is still on the row begun on (it opened the editor of another row). A
// press after the double-click time is where it stands.
TEST(FlexGrid, ADoubleClickOnACutRowEditsTheRowItBeganOn) {
  test_app();
  QWidget w;
  FlexGrid* g = shown_grid(w, 3);
  g->resize(g->width(), g->height() - g->viewport()->height() + g->rowViewportPosition(6) + 4);
  QApplication::processEvents();
  ASSERT_FALSE(g->RowIsVisible(6));
  std::vector<int32_t> downs;
  QObject::connect(g, &FlexGrid::MouseDown, [&](int, int, float, float) {
    downs.push_back(g->Row());
    g->show_cell_whole(2 * g->rowHeight(g->Row()));
  });
  const QPoint at(g->columnViewportPosition(1) + 5, g->rowViewportPosition(6) + 2);
  const QPointF global = g->viewport()->mapToGlobal(QPointF(at));
  auto send = [&](QEvent::Type type, quint64 time) {
    QMouseEvent e(type, QPointF(at), global, Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    e.setTimestamp(time);
    QApplication::sendEvent(g->viewport(), &e);
  };
  send(QEvent::MouseButtonPress, 1000);
  send(QEvent::MouseButtonRelease, 1040);
  ASSERT_NE(g->rowAt(at.y()), 6) << "the first press did not scroll the row under the pointer";
  send(QEvent::MouseButtonPress, 1100);
  send(QEvent::MouseButtonDblClick, 1100);
  send(QEvent::MouseButtonRelease, 1140);
  EXPECT_EQ(downs, (std::vector<int32_t>{6, 6})) << "the double-click's second press took another row";
  EXPECT_EQ(g->Row(), 6);
  const int32_t under = g->rowAt(at.y());
  send(QEvent::MouseButtonPress, 1140 + 5000);
  EXPECT_EQ(g->Row(), under) << "a later press is where it stands";
}

// A double-click is one Click and one DblClick in every order the toolkit
// sends its events, as the old grid raised them (a cell a click flips
// flipped back on the second release). Clicks apart by more than the
// double-click time, or far apart, are two.
TEST(FlexGrid, ADoubleClickClicksOnceInEveryOrder) {
  test_app();
  QWidget w;
  FlexGrid* g = shown_grid(w, 3);
  int clicks = 0, doubles = 0;
  QObject::connect(g, &FlexGrid::Click, [&] { ++clicks; });
  QObject::connect(g, &FlexGrid::DblClick, [&] { ++doubles; });
  const QPoint at(g->columnViewportPosition(1) + 5, g->rowViewportPosition(2) + 2);
  const QPoint far(g->columnViewportPosition(2) + 5, g->rowViewportPosition(4) + 2);
  enum Ev { press, release, dbl };
  struct Case {
    const char* name;
    std::vector<std::pair<Ev, QPoint>> events;
    quint64 gap;  // between the events, ms
    int clicks, doubles;
  };
  const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
  const Case cases[] = {
      {"press, release, press, double-click, release",
       {{press, at}, {release, at}, {press, at}, {dbl, at}, {release, at}},
       40,
       1,
       1},
      {"press, release, double-click, release",
       {{press, at}, {release, at}, {dbl, at}, {release, at}},
       40,
       1,
       1},
      {"press, release, double-click, press, release",
       {{press, at}, {release, at}, {dbl, at}, {press, at}, {release, at}},
       40,
       1,
       1},
      {"two clicks slower than a double-click",
       {{press, at}, {release, at}, {press, at}, {release, at}},
       quint64(interval),
       2,
       0},
      {"two quick clicks on cells apart",
       {{press, at}, {release, at}, {press, far}, {release, far}},
       40,
       2,
       0},
  };
  quint64 time = 100000;
  // The case's events sent as the toolkit sends them, `after` each one.
  auto send = [&](const Case& c, const std::function<void(Ev)>& after) {
    clicks = doubles = 0;
    time += 10000;
    for (const auto& [ev, p] : c.events) {
      const QEvent::Type type = ev == press     ? QEvent::MouseButtonPress
                                : ev == release ? QEvent::MouseButtonRelease
                                                : QEvent::MouseButtonDblClick;
      QMouseEvent e(type, QPointF(p), g->viewport()->mapToGlobal(QPointF(p)), Qt::LeftButton,
                    ev == release ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
      e.setTimestamp(time);
      if (ev != dbl) time += c.gap;
      QApplication::sendEvent(g->viewport(), &e);
      after(ev);
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    send(c, [](Ev) {});
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(doubles, c.doubles);
  }
  // A click that lays a cell's editor: the second release clicks too, so
  // the window lays it again over the cell begun on (the second press may
  // have fallen on the grid, the first having scrolled the cell from under
  // the pointer, and closed it).
  auto* editor = new QLineEdit(&w);
  editor->hide();
  g->add_cell_editor(editor);
  QObject::connect(g, &FlexGrid::Click, [&] { editor->show(); });
  for (const Case& c : cases) {
    if (c.doubles == 0) continue;
    SCOPED_TRACE(c.name);
    send(c, [&](Ev ev) {
      if (ev == press) editor->hide();  // the press took the focus from it
    });
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(doubles, 1);
  }
}

// A cell's handler that refuses the typed value with a box, the editor
// hidden and the keys left on a button: the Return that answers the box is
// the box's alone, and the one typed into the cell still presses no button
// of its window once the box has gone (it closed the window with its edits).
TEST(FlexGridCellKeys, AReturnThatAnswersARefusalIsTheBoxsAlone) {
  test_app();
  CellDialog c(4);
  QObject::disconnect(c.editor, &QLineEdit::returnPressed, nullptr, nullptr);
  int answered = 0;
  QObject::connect(c.editor, &QLineEdit::returnPressed, [&] {
    QMessageBox box(QMessageBox::Warning, "", "Invalid Field Width", QMessageBox::Ok, &c.d);
    QTimer::singleShot(0, &box, [&box] {
      QWidget* to = box.focusWidget() ? box.focusWidget() : &box;
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
      QApplication::sendEvent(to, &press);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
      QApplication::sendEvent(to, &release);
    });
    if (box.exec() == QMessageBox::Ok) ++answered;
    c.editor->hide();
    c.cancel->setFocus();
  });
  c.open_on(1, "abc");
  c.key(c.editor, Qt::Key_Return);
  EXPECT_EQ(answered, 1) << "the box's Return did not answer it";
  EXPECT_EQ(c.pressed, 0) << "the cell's Return pressed the window's button after the box";
  EXPECT_TRUE(c.d.isVisible());
}

// A box or window over the editor's own window takes the focus for a while:
// no leaving of the cell. Going to another control of the window is.
TEST(FlexGridCellKeys, AFocusTakenByABoxLeavesNoCell) {
  test_app();
  QDialog d;
  d.resize(300, 200);
  auto* editor = new QLineEdit(&d);
  auto* other = new QLineEdit(&d);
  other->move(0, 60);
  d.show();
  QApplication::setActiveWindow(&d);
  editor->setFocus();
  QApplication::processEvents();
  std::vector<bool> leaves;
  struct Watch : QObject {
    std::vector<bool>* out;
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::FocusOut) out->push_back(focus_leaves_cell(o, e));
      return false;
    }
  } watch;
  watch.out = &leaves;
  editor->installEventFilter(&watch);
  QDialog box(&d);
  box.setModal(true);
  box.show();
  QApplication::setActiveWindow(&box);
  QApplication::processEvents();
  box.hide();
  QApplication::setActiveWindow(&d);
  QApplication::processEvents();
  ASSERT_TRUE(editor->hasFocus());
  other->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(leaves, (std::vector<bool>{false, true}));
}

TEST(KeyCodes, EnterAndEscapeComeAsTheOldCodesAndAZeroStopsTheKey) {
  test_app();
  QLineEdit edit;
  auto* f = KeyCodeFilter::install(&edit);
  std::vector<int> seen;
  f->KeyPress = [&](int16_t& k) {
    seen.push_back(k);
    if (k == 27) k = 0;
  };
  QTest::keyClick(&edit, Qt::Key_Return);
  QTest::keyClick(&edit, Qt::Key_Escape);
  QTest::keyClick(&edit, Qt::Key_A);
  EXPECT_EQ(seen, (std::vector<int>{13, 27, 'a'}));
  EXPECT_EQ(edit.text(), "a");
}

}  // namespace
}  // namespace nv::platform
