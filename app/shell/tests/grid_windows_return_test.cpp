// Every dialog whose grid takes typing, opened on a sample model: a cell's
// editor over its grid (the form's own box or list, as its click lays it
// over a cell) takes Return, and no button of the window is pressed by it,
// nor by a Return on the grid after the edit. Qt makes a dialog's first
// button its default, which closed these windows as Cancel.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <functional>
#include <memory>

#include "base/menu_seams.h"
#include "display/SetGraphics.h"
#include "output/settings/SetReport.h"
#include "output/titleblock/SetTBlock.h"
#include "output/titleblock/ViewTBDef.h"
#include "platform/qt/flex_grid.h"
#include "shell/tests/window_test_support.h"
#include "tables/ViewFacility.h"
#include "tables/ViewGtx.h"
#include "analysis/specs/ViewQwkSize.h"
#include "analysis/specs/ViewRun.h"
#include "tables/attribute_windows/ViewAttList.h"
#include "tables/attribute_windows/ViewDBDef.h"

namespace nv::shell::test {
namespace {

using nv::platform::FlexGrid;

class GridWindowsReturn : public WindowTest {
 public:
  using WindowTest::take_messages;
};

// The window's grid and the hidden editors beside it; each editor is laid
// over cell (1, 1) as a click lays it, then takes Return.
void return_presses_no_button(FormDialog& d, const char* name) {
  SCOPED_TRACE(name);
  d.show();
  QApplication::processEvents();
  FlexGrid* g = d.findChild<FlexGrid*>();
  ASSERT_NE(g, nullptr);
  // A window that opens empty (no title block, no list yet) gets a row to
  // lay the editor over.
  if (g->Rows() <= 1) g->setRows(2);
  int pressed = 0;
  for (QAbstractButton* b : d.findChildren<QAbstractButton*>())
    QObject::connect(b, &QAbstractButton::clicked, [&pressed] { ++pressed; });
  // Return on the grid before any cell was edited (a locked cell clicked,
  // nothing changed) is the grid's too: it closed the window as its Cancel.
  {
    g->setFocus();
    QApplication::processEvents();
    QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(g, &ret);
    QApplication::processEvents();
    EXPECT_EQ(pressed, 0) << "Return on the grid before an edit pressed a button";
    EXPECT_TRUE(d.isVisible());
    if (!d.isVisible()) return;
  }
  std::vector<QWidget*> editors;
  // The editors stand beside the grid or inside it (a combo box's own
  // text box is no editor of its own).
  auto beside = [g](QWidget* w) {
    return w->isHidden() && (w->parentWidget() == g->parentWidget() || g->isAncestorOf(w)) &&
           !qobject_cast<QComboBox*>(w->parentWidget());
  };
  for (QLineEdit* e : d.findChildren<QLineEdit*>())
    if (beside(e)) editors.push_back(e);
  for (QComboBox* c : d.findChildren<QComboBox*>())
    if (beside(c)) editors.push_back(c);
  ASSERT_FALSE(editors.empty());
  for (QWidget* e : editors) {
    const QPoint origin = e->parentWidget()->mapFrom(g->window(), QPoint(0, 0));
    g->setRow(1);
    g->setCol(1);
    const QRect cell(g->viewport()->mapTo(g->window(), QPoint(g->columnViewportPosition(1),
                                                              g->rowViewportPosition(1))) + origin,
                     QSize(g->columnWidth(1), g->rowHeight(1)));
    e->setGeometry(cell.x(), cell.y(), cell.width(), std::max(cell.height(), e->sizeHint().height()));
    // Named to the grid as the form's placement names the editor it lays.
    g->add_cell_editor(e);
    e->show();
    e->setFocus();
    QApplication::processEvents();
    QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : e;
    QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(to, &ret);
    QApplication::processEvents();
    EXPECT_EQ(pressed, 0) << e->metaObject()->className() << " " << e->objectName().toStdString();
    EXPECT_TRUE(d.isVisible()) << "Return in the cell closed the window";
    if (!d.isVisible()) return;
    e->hide();
  }
  g->setFocus();
  QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  QApplication::sendEvent(g, &ret);
  QApplication::processEvents();
  EXPECT_EQ(pressed, 0) << "Return on the grid pressed a button";
  EXPECT_TRUE(d.isVisible());
}

// A window made and loaded as its menu loads it (the settings grids
// build themselves), then tried.
template <class W>
void try_window(const char* name) {
  W d;
  if constexpr (requires { d.Form_Load(); }) d.Form_Load();
  return_presses_no_button(d, name);
}

TEST_F(GridWindowsReturn, ReturnInACellPressesNoButtonInAnyWindowWithAnEditableGrid) {
  copy_samples({"District"});
  open_sample("District");
  nv::shell::menu_state().DB_Def_Mode = 1;
  nv::shell::menu_state().Att_Kind = -1;
  try_window<nv::editor::SetGraphics>("Graphic Settings");
  try_window<nv::output::SetReport>("Report Options");
  try_window<nv::output::SetTBlock>("Title Block Values");
  try_window<nv::output::ViewTBDef>("Title Block Definition");
  try_window<nv::tables::ViewFacility>("Facility Settings");
  try_window<nv::tables::ViewDBDef>("Linked Attribute Database Definition");
  try_window<nv::tables::ViewAttList>("Data List Definition");
  try_window<nv::tables::ViewGtx>("User Text Report");
  try_window<nv::analysis::ViewRun>("Run File Specification");
  try_window<nv::analysis::ViewQwkSize>("Quick Pipe Sizing Specification");
  Drop_Model_Changes();
}

// The window loaded and shown; its grid.
template <class W>
FlexGrid* loaded_and_shown(W& d) {
  d.Form_Load();
  d.show();
  QApplication::processEvents();
  return d.template findChild<FlexGrid*>();
}

// A settings window asks before Escape (or its close box) drops what was
// typed into it, as the definition windows ask: No keeps the window and the
// edit, Yes drops them; with nothing changed, or a cell put back as it was,
// it closes without a question. Both windows closed on Escape with two
// values changed, no question, both changes dropped.
template <class W>
void escape_asks(GridWindowsReturn& t, const char* name, const std::string& question) {
  SCOPED_TRACE(name);
  // 0: nothing changed; 1: a cell changed and put back; 2: a cell changed.
  for (int edit = 0; edit < 3; ++edit) {
    W d;
    FlexGrid* g = loaded_and_shown(d);
    ASSERT_NE(g, nullptr);
    const std::string was = g->TextMatrix(2, 1);
    if (edit > 0) g->setTextMatrix(2, 1, was + "7");
    if (edit == 1) g->setTextMatrix(2, 1, was);
    t.take_messages();
    if (edit < 2) {
      d.reject();
      EXPECT_FALSE(d.isVisible()) << "no change, yet the window stayed: " << edit;
      EXPECT_TRUE(t.take_messages().empty()) << edit;
      continue;
    }
    nv::platform::script_answers({NV_ID_NO});
    d.reject();
    EXPECT_EQ(t.take_messages(), std::vector<std::string>{question});
    EXPECT_TRUE(d.isVisible()) << "No dropped the edits";
    EXPECT_EQ(g->TextMatrix(2, 1), was + "7");
    nv::platform::script_answers({NV_ID_YES});
    d.reject();
    EXPECT_FALSE(d.isVisible());
    nv::platform::script_answers({});
  }
}

TEST_F(GridWindowsReturn, EscapeAsksBeforeASettingsWindowDropsItsEdits) {
  copy_samples({"District"});
  open_sample("District");
  escape_asks<nv::editor::SetGraphics>(*this, "Graphic Settings",
                                       "Changes Were Made To The Graphic Settings - Close Without Saving...");
  escape_asks<nv::output::SetReport>(*this, "Report Options",
                                     "Changes Were Made To The Report Options - Close Without Saving...");
  Drop_Model_Changes();
}

// Every cell of a window's grid opened by a click as a user opens it, its
// list dropped and put away where it is a list, and left by Escape with
// nothing typed; then the window closed by Escape: nothing changed, so no
// question (the editors, first laid over a cell after the window noted its
// controls, counted as changed controls), and the cells are as loaded.
template <class W>
void every_cell_left_untouched(GridWindowsReturn& t, const char* name) {
  SCOPED_TRACE(name);
  W d;
  FlexGrid* g = loaded_and_shown(d);
  ASSERT_NE(g, nullptr);
  std::vector<std::string> loaded;
  for (int32_t r = 0; r < g->Rows(); ++r)
    for (int32_t c = 0; c < g->Cols(); ++c) loaded.push_back(g->TextMatrix(r, c));
  t.take_messages();
  int opened = 0;
  for (int32_t r = g->FixedRows(); r < g->Rows(); ++r) {
    for (int32_t c = g->FixedCols(); c < g->Cols(); ++c) {
      if (g->isRowHidden(r) || g->isColumnHidden(c) || g->columnWidth(c) <= 0) continue;
      g->setTopRow(r);
      QApplication::processEvents();
      const QPoint at(g->columnViewportPosition(c) + 4, g->rowViewportPosition(r) + 2);
      if (!g->viewport()->rect().contains(at)) continue;
      send_click(g->viewport(), at);
      QApplication::processEvents();
      QWidget* e = shown_cell_editor(d, g);
      if (!e) continue;
      ++opened;
      if (auto* list = qobject_cast<QComboBox*>(e)) {
        list->showPopup();
        QApplication::processEvents();
        list->hidePopup();
        QApplication::processEvents();
      }
      send_key(e->focusWidget() ? e->focusWidget() : e, Qt::Key_Escape);
      QApplication::processEvents();
      EXPECT_TRUE(t.take_messages().empty()) << "row " << r << " column " << c;
      EXPECT_TRUE(d.isVisible()) << "Escape in the cell closed the window, row " << r << " column " << c;
      if (!d.isVisible()) return;
    }
  }
  EXPECT_GT(opened, 3);
  std::vector<std::string> now;
  for (int32_t r = 0; r < g->Rows(); ++r)
    for (int32_t c = 0; c < g->Cols(); ++c) now.push_back(g->TextMatrix(r, c));
  EXPECT_EQ(now, loaded) << "a cell left with nothing typed changed";
  d.reject();
  EXPECT_EQ(t.take_messages(), std::vector<std::string>{}) << "a question with nothing changed";
  EXPECT_FALSE(d.isVisible());
}

TEST_F(GridWindowsReturn, ASettingsWindowWhoseCellsWereOpenedAndLeftClosesWithoutAQuestion) {
  copy_samples({"District"});
  open_sample("District");
  every_cell_left_untouched<nv::editor::SetGraphics>(*this, "Graphic Settings");
  every_cell_left_untouched<nv::output::SetReport>(*this, "Report Options");
  Drop_Model_Changes();
}

}  // namespace
}  // namespace nv::shell::test
