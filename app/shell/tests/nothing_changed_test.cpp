// Every window that asks before it drops edits or closes a model, opened
// on a sample model and worked as a user who changes nothing: each cell's
// editor opened and left with nothing typed (by Escape, or by clicking
// elsewhere), each list dropped and put away, each Yes/No cell flipped and
// flipped back; then the window closed by Escape or by its close box. A
// question is asked only when a value differs from what was loaded: none
// comes, the window goes, and closing the model asks nothing either.
#include <QApplication>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabWidget>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "analysis/specs/ViewQwkSize.h"
#include "analysis/specs/ViewRun.h"
#include "base/menu_seams.h"
#include "base/model_io.h"
#include "display/SetGraphics.h"
#include "output/settings/SetReport.h"
#include "output/titleblock/SetTBlock.h"
#include "output/titleblock/ViewTBDef.h"
#include "platform/qt/flex_grid.h"
#include "shell/tests/district_definitions_fixture.h"
#include "shell/tests/window_test_support.h"
#include "tables/ViewCust.h"
#include "tables/ViewFacility.h"
#include "tables/ViewGtx.h"
#include "tables/ViewNode.h"
#include "tables/ViewPipe.h"
#include "tables/ViewProp.h"
#include "tables/attribute_windows/ViewAttList.h"
#include "tables/attribute_windows/ViewDBDef.h"

namespace nv::shell::test {
namespace {

using nv::platform::FlexGrid;

class NothingChanged : public DistrictDefinitionsTest {};

enum class Leave { escape, click_elsewhere };

bool is_question(const std::string& text) {
  for (const char* q : {"Save Changes", "Changes Were Made", "Close Without Saving"})
    if (text.find(q) != std::string::npos) return true;
  return false;
}

// The cells of a grid worked as a user who changes nothing, its first
// `rows` rows: a click on each; an editor that opens is left with nothing
// typed (a list dropped and put away first), by Escape or by the next
// click; a cell the click flips is clicked once more to flip it back.
// The table windows go when closed (deleted later): a window a key closed
// is watched by a guarded pointer, never touched after it went.
bool shown(const QPointer<QWidget>& form) { return form && form->isVisible(); }

int work_cells(const QPointer<QWidget>& form, FlexGrid* g, Leave how, int rows, bool skip_toggles) {
  int opened = 0;
  struct Left {
    int32_t r, c;
    std::string before;
  };
  std::vector<Left> left;
  for (int32_t r = g->FixedRows(); r < g->Rows() && r < g->FixedRows() + rows; ++r) {
    for (int32_t c = g->FixedCols(); c < g->Cols(); ++c) {
      if (!shown(form)) return opened;
      if (g->isRowHidden(r) || g->isColumnHidden(c) || g->columnWidth(c) <= 2) continue;
      if (!g->RowIsVisible(r)) g->setTopRow(r);
      if (!g->ColIsVisible(c)) g->setLeftCol(c);
      QApplication::processEvents();
      const QPoint at(g->columnViewportPosition(c) + 4, g->rowViewportPosition(r) + 3);
      if (!g->viewport()->rect().contains(at)) continue;
      const std::string before = g->TextMatrix(r, c);
      if (skip_toggles && (before == "Yes" || before == "No" || before == "On" || before == "Off")) continue;
      send_click(g->viewport(), at);
      if (!shown(form)) return opened;
      QWidget* e = shown_cell_editor(*form, g);
      if (!e) {
        if (g->TextMatrix(r, c) != before) send_click(g->viewport(), at);
        EXPECT_EQ(g->TextMatrix(r, c), before) << "row " << r << " column " << c << " not flipped back";
        continue;
      }
      ++opened;
      if (auto* list = qobject_cast<QComboBox*>(e); list && list->count() > 0) {
        list->showPopup();
        QApplication::processEvents();
        list->hidePopup();
        QApplication::processEvents();
      }
      if (how == Leave::escape) {
        send_key(e->focusWidget() ? e->focusWidget() : e, Qt::Key_Escape);
        EXPECT_TRUE(shown(form)) << "Escape in the cell closed the window, row " << r << " column " << c;
        if (!shown(form)) return opened;
      }
      left.push_back({r, c, before});
    }
  }
  // The last editor left by a click on the first row's fixed cell, on
  // whichever part of the grid shows it.
  if (how == Leave::click_elsewhere && shown(form) && g->FixedCols() > 0 && g->Rows() > g->FixedRows()) {
    g->setTopRow(g->FixedRows());
    g->setLeftCol(g->FixedCols());
    QApplication::processEvents();
    const QPoint global = g->viewport()->mapToGlobal(QPoint(2, g->rowViewportPosition(g->FixedRows()) + 3));
    QWidget* to = g->window()->childAt(g->window()->mapFromGlobal(global));
    if (to) send_click(to, to->mapFromGlobal(global));
  }
  if (!shown(form)) return opened;
  // Every cell holds what it held.
  for (const auto& [r, c, before] : left)
    EXPECT_EQ(g->TextMatrix(r, c), before) << "row " << r << " column " << c << " left with nothing typed";
  return opened;
}

// A window closed by Escape, or by its close box: a dialog takes Escape as
// any dialog does; a table window on its grid, where it has the key.
void close_window(const QPointer<QWidget>& form, FlexGrid* g, Leave how) {
  if (!shown(form)) return;
  QPointer<QMdiSubWindow> sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
  if (how == Leave::escape) {
    QWidget* to = sub ? static_cast<QWidget*>(g) : form.data();
    to->setFocus();
    send_key(to, Qt::Key_Escape);
  }
  if (shown(form) && (how == Leave::click_elsewhere || sub)) {
    if (sub)
      sub->close();
    else
      form->close();
  }
  QApplication::processEvents();
}

struct Window {
  const char* name;
  // Opens the window; hands back its form and its grids.
  std::function<std::pair<QWidget*, std::vector<FlexGrid*>>()> open;
  int rows = 3;
  bool has_rows = true;  // a window that opens with no rows has no cell to open
  // A record table's Yes/No cell is a journaled edit of the model at a
  // click: flipped and flipped back, it is two edits, left alone here.
  bool skip_toggles = false;
};

template <class W>
Window dialog(const char* name, std::function<void(W&)> prepare = nullptr) {
  auto held = std::make_shared<QPointer<W>>();
  return {name, [held, prepare]() -> std::pair<QWidget*, std::vector<FlexGrid*>> {
            delete held->data();
            *held = new W();
            W& d = **held;
            if constexpr (requires { d.Form_Load(); }) d.Form_Load();
            d.show();
            if (prepare) prepare(d);
            QApplication::processEvents();
            std::vector<FlexGrid*> grids;
            for (FlexGrid* g : d.template findChildren<FlexGrid*>()) grids.push_back(g);
            return {&d, grids};
          }};
}

template <class W>
Window table(const char* name, std::function<W*()> show) {
  return {name, [show]() -> std::pair<QWidget*, std::vector<FlexGrid*>> {
            W* v = show();
            QApplication::processEvents();
            std::vector<FlexGrid*> grids;
            for (int16_t t = 0; t < 6; ++t)
              if (FlexGrid* g = v->GRD(t); g && std::find(grids.begin(), grids.end(), g) == grids.end())
                grids.push_back(g);
            return {v, grids};
          }};
}

Window without_rows(Window w) {
  w.has_rows = false;
  return w;
}

Window records(Window w) {
  w.skip_toggles = true;
  return w;
}

TEST_F(NothingChanged, EveryWindowWorkedWithNothingChangedClosesWithoutAQuestion) {
  const std::vector<Window> windows = {
      dialog<nv::editor::SetGraphics>("Graphic Settings"),
      dialog<nv::output::SetReport>("Report Options"),
      dialog<nv::tables::ViewFacility>("Facility Settings"),
      dialog<nv::tables::ViewDBDef>("Linked Attribute Database Definition"),
      dialog<nv::tables::ViewAttList>("Data List Definition",
                                      [](nv::tables::ViewAttList& d) {
                                        // Two entries typed and saved: the list as loaded.
                                        d.GRD(0)->setRows(3);
                                        d.GRD(0)->setTextMatrix(1, 1, "Steel");
                                        d.GRD(0)->setTextMatrix(2, 1, "Plastic");
                                      }),
      dialog<nv::output::ViewTBDef>("Title Block Definition",
                                    [](nv::output::ViewTBDef& d) {
                                      d.File_IO(1, settings_globals().Definitions_Folder + "sheet.tdf");
                                    }),
      // These two open with no rows: their Escape and close box are tried.
      without_rows(dialog<nv::analysis::ViewRun>("Run File Specification")),
      without_rows(dialog<nv::analysis::ViewQwkSize>("Quick Pipe Sizing Specification")),
      table<nv::tables::ViewProp>("property table", [] { return nv::tables::Show_View_Prop(); }),
      records(table<nv::tables::ViewPipe>("Pipe Data", [] { return nv::tables::Show_View_Pipe(); })),
      records(table<nv::tables::ViewNode>("Node Data", [] { return nv::tables::Show_View_Node(); })),
      records(table<nv::tables::ViewCust>("Customer Data", [] { return nv::tables::Show_View_Cust(); })),
  };
  for (const Leave how : {Leave::escape, Leave::click_elsewhere}) {
    SCOPED_TRACE(how == Leave::escape ? "left by Escape, closed by Escape"
                                      : "left by clicks, closed by its box");
    for (const Window& w : windows) {
      SCOPED_TRACE(w.name);
      Take_Saved_Digest();
      auto [opened_form, grids] = w.open();
      ASSERT_NE(opened_form, nullptr);
      const QPointer<QWidget> form = opened_form;
      take_messages();
      auto* tabs = form->findChild<QTabWidget*>();
      int opened = 0;
      for (size_t i = 0; i < grids.size(); ++i) {
        // The page that holds the grid shown.
        if (tabs)
          for (int t = 0; t < tabs->count(); ++t)
            if (tabs->widget(t)->isAncestorOf(grids[i])) tabs->setCurrentIndex(t);
        QApplication::processEvents();
        if (!grids[i]->isVisible()) continue;
        if (!shown(form)) break;
        opened += work_cells(form, grids[i], how, w.rows, w.skip_toggles);
      }
      if (w.has_rows) {
        EXPECT_GT(opened, 0) << "no cell opened an editor";
      }
      EXPECT_TRUE(shown(form)) << "a cell left with nothing typed closed the window";
      std::vector<std::string> questions;
      for (const std::string& m : take_messages())
        if (is_question(m)) questions.push_back(m);
      EXPECT_EQ(questions, std::vector<std::string>{}) << "while its cells were worked";
      close_window(form, grids.front(), how);
      questions.clear();
      for (const std::string& m : take_messages())
        if (is_question(m)) questions.push_back(m);
      EXPECT_EQ(questions, std::vector<std::string>{}) << "a question with nothing changed";
      EXPECT_FALSE(shown(form)) << "the window stayed";
      EXPECT_FALSE(Model_Changed()) << "the window changed the model";
      QApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // The model was only looked at: closing it asks nothing.
  take_messages();
  Close_Model(1, 0);
  EXPECT_EQ(take_messages(), std::vector<std::string>{});
}

}  // namespace
}  // namespace nv::shell::test
