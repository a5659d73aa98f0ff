// Every window whose grid takes typing, opened on a sample model: a cell
// cut by the grid's lower edge, clicked where it shows, is scrolled whole
// into view before its editor stands over it, and the editor lies inside
// the grid, over its own cell (it stood over the Close button, over the
// scroll bar, or half under the grid's edge).
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTabWidget>
#include <fstream>
#include <functional>
#include <memory>

#include "analysis/specs/ViewQwkSize.h"
#include "analysis/specs/ViewRun.h"
#include "base/menu_seams.h"
#include "display/SetGraphics.h"
#include "output/settings/SetReport.h"
#include "output/titleblock/SetTBlock.h"
#include "output/titleblock/ViewTBDef.h"
#include "platform/qt/flex_grid.h"
#include "shell/tests/window_test_support.h"
#include "store/nv10gdi.h"
#include "tables/ViewCust.h"
#include "tables/ViewFacility.h"
#include "tables/ViewGtx.h"
#include "tables/ViewNode.h"
#include "tables/ViewPipe.h"
#include "tables/ViewProp.h"
#include "tables/attribute_windows/ViewAttList.h"
#include "tables/attribute_windows/ViewDBDef.h"

namespace nv::shell::test {
namespace in_sight {

using nv::platform::FlexGrid;

class GridEditorsInSight : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    main_window()->show();
  }
  // The District open with a title block of three values and three user
  // texts, so that every window's grid has rows to cut.
  void open_district_with_texts() {
    copy_samples({"District"});
    open_sample("District");
    nv::shell::menu_state().DB_Def_Mode = 1;
    nv::shell::menu_state().Att_Kind = -1;
    // A title block of three values, and three user texts.
    settings_globals().Definitions_Folder = models;
    std::ofstream(models + "sheet.tdf", std::ios::binary) << crlf_lines(
        {"9.3", " 2 ", "2", "N/A", "Inches", "2", "0", "", "1", "0.5", "1", "100", "100", "None", "TITLE", "0", "",
         "Drawing", "00Overview", "-1 ", "JOB", "0", "", "Job", "03", "-1 ", "SHEET", "0", "", "Sheet", "03",
         "-1 "});
    nv::model::graphic_settings().Title_Block_Definition = "sheet";
    for (int i = 0; i < 3; ++i) {
      ReallocTXY(int32_t(GetGtxVal(0, nullptr, 615)) + 1);
      UpdateTXY(GetNextGtxCnt(), GetNdtVal(1, nullptr, 320), GetNdtVal(1, nullptr, 321), 5, 0, 0, 0, 0, 0, 0,
                "Note");
    }
  }
};

void click_at(QWidget* w, QPoint p) { send_click(w, p); }

QWidget* shown_editor(QWidget& form, FlexGrid* g) { return shown_cell_editor(form, g); }

// A row the grid's lower edge cuts: one the window shows that way, else
// one made so by rows the window adds itself and a grid made shorter.
template <class W>
int cut_row(W& form, FlexGrid* g) {
  auto find = [g] { return row_cut_by_lower_edge(g); };
  if (const int r = find(); r >= 0) return r;
  if constexpr (requires { form.Add_Record(int16_t{0}); }) {
    for (int i = 0; i < 3 && g->Rows() - g->FixedRows() < 3; ++i) form.Add_Record(0);
    QApplication::processEvents();
  }
  if (g->Rows() - g->FixedRows() < 2) return -1;
  g->setTopRow(g->FixedRows());
  if (find() < 0) {
    const int r = g->FixedRows() + 1;
    g->setFixedHeight(g->height() - g->viewport()->height() + g->rowViewportPosition(r) + g->rowHeight(r) / 2);
  }
  QApplication::processEvents();
  return find();
}

// Clicks the row where it shows, in each column until one opens an editor,
// and checks the cell and its editor stand whole in the grid.
template <class W>
void click_row(W& form, FlexGrid* g, int row, const std::string& shot) {
  for (int c = g->FixedCols(); c < g->Cols(); ++c) {
    if (g->isColumnHidden(c) || g->columnWidth(c) <= 0) continue;
    const int x = g->columnViewportPosition(c);
    if (x < 0 || x + 4 >= g->viewport()->width()) continue;
    click_at(g->viewport(), QPoint(x + 4, g->rowViewportPosition(row) + 2));
    QWidget* e = shown_editor(form, g);
    if (!e) continue;
    const QRect er(g->viewport()->mapFromGlobal(e->mapToGlobal(QPoint(0, 0))), e->size());
    const QRect cell(g->columnViewportPosition(c), g->rowViewportPosition(row), g->columnWidth(c), g->rowHeight(row));
    const QRect view = g->viewport()->rect();
    EXPECT_EQ(g->Row(), row);
    EXPECT_TRUE(view.contains(cell)) << "the cell stands at " << cell.y() << " to " << cell.bottom()
                                     << " in a view of " << view.height();
    EXPECT_TRUE(view.contains(er)) << "the editor stands at " << er.y() << " to " << er.bottom()
                                   << " in a view of " << view.height();
    EXPECT_TRUE(cell.contains(er.center())) << "the editor is not over its cell";
    // For a person to look at: the editor over its cell, whole.
    form.window()->grab().save(QString::fromStdString((test_output("GridEditorsInSight") / (shot + ".png")).string()));
    return;
  }
  ADD_FAILURE() << "no cell of row " << row << " opened an editor";
}

template <class W>
void click_cut_row(W& form, FlexGrid* g, const char* name) {
  SCOPED_TRACE(name);
  QApplication::processEvents();
  ASSERT_NE(g, nullptr);
  const int cut = cut_row(form, g);
  ASSERT_GE(cut, 0) << "no row cut by the grid's edge";
  click_row(form, g, cut, name);
}

// The dialog's grid: its one grid, or the one a tab shows.
template <class W>
void try_dialog(const char* name, std::function<FlexGrid*(W&)> grid = nullptr) {
  W d;
  if constexpr (requires { d.Form_Load(); }) d.Form_Load();
  d.show();
  click_cut_row(d, grid ? grid(d) : d.template findChild<FlexGrid*>(), name);
}

// A record table pages its records with a scroll bar of its own: at any
// height it shows only rows it shows whole (one cut by its edge, and rows
// below the edge, held records), and its last row edits in sight.
template <class W>
void try_table(W* v, const char* name) {
  SCOPED_TRACE(name);
  FlexGrid* g = v->GRD(0);
  for (const int height : {520, 531, 547, 566}) {
    SCOPED_TRACE(height);
    v->resize(v->width(), height);
    QApplication::processEvents();
    for (int r = g->FixedRows(); r < g->Rows(); ++r) EXPECT_TRUE(g->RowIsVisible(r)) << "row " << r;
    EXPECT_LT(g->viewport()->height() - g->rowViewportPosition(g->Rows() - 1) - g->rowHeight(g->Rows() - 1),
              g->rowHeight(1))
        << "a whole row more would fit";
    click_row(*v, g, g->Rows() - 1, std::string(name) + " " + std::to_string(height));
    int16_t key = 27;
    v->Editor_KeyPress(key);
  }
  v->CMD_CLOSE_Click();
  QApplication::processEvents();
}

template <class W>
void try_window(W* v, const char* name) {
  click_cut_row(*v, v->GRD(0), name);
  v->CMD_CLOSE_Click();
  QApplication::processEvents();
}

// Double-clicks the cut row in the given order, in the first column whose
// click opens an editor: the editor stands over the row begun on, and the
// grid's row is that row.
template <class W>
void double_click_cut_row(W& form, FlexGrid* g, const std::vector<Ev>& order) {
  QApplication::processEvents();
  ASSERT_NE(g, nullptr);
  const int cut = cut_row(form, g);
  ASSERT_GE(cut, 0) << "no row cut by the grid's edge";
  quint64 time = 100000;
  for (int c = g->FixedCols(); c < g->Cols(); ++c) {
    if (g->isColumnHidden(c) || g->columnWidth(c) <= 0) continue;
    const int x = g->columnViewportPosition(c);
    if (x < 0 || x + 4 >= g->viewport()->width()) continue;
    g->setTopRow(g->FixedRows());
    QApplication::processEvents();
    const int y = std::min(g->rowViewportPosition(cut) + 2, g->viewport()->height() - 1);
    time += 10000;
    double_click_at(form.window(), g->viewport()->mapToGlobal(QPoint(x + 4, y)), order, time);
    QWidget* e = shown_editor(form, g);
    if (!e) continue;
    const QPoint centre = g->viewport()->mapFromGlobal(e->mapToGlobal(e->rect().center()));
    EXPECT_EQ(g->Row(), cut) << "column " << c;
    EXPECT_EQ(g->rowAt(centre.y()), cut) << "the editor stands over row " << g->rowAt(centre.y());
    return;
  }
  ADD_FAILURE() << "no cell of row " << cut << " opened an editor";
}

// Each order on a window of its own, opened by `open` and closed by `close`.
template <class W>
void double_click_each_order(const char* name, const std::function<W*()>& open,
                             const std::function<FlexGrid*(W&)>& grid, const std::function<void(W&)>& close) {
  SCOPED_TRACE(name);
  for (const auto& [order_name, order] : kDoubleClickOrders) {
    SCOPED_TRACE(order_name);
    W* w = open();
    double_click_cut_row(*w, grid(*w), order);
    close(*w);
    // Gone before the next one opens where it stood.
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

template <class W>
void double_click_dialog(const char* name, std::function<FlexGrid*(W&)> grid = nullptr) {
  std::unique_ptr<W> d;
  double_click_each_order<W>(
      name,
      [&] {
        d = std::make_unique<W>();
        if constexpr (requires { d->Form_Load(); }) d->Form_Load();
        d->show();
        return d.get();
      },
      [&](W& w) { return grid ? grid(w) : w.template findChild<FlexGrid*>(); }, [&](W&) { d.reset(); });
}

template <class W>
void double_click_window(const char* name, const std::function<W*()>& open) {
  double_click_each_order<W>(name, open, [](W& w) { return w.GRD(0); }, [](W& w) { w.CMD_CLOSE_Click(); });
}

TEST_F(GridEditorsInSight, ACellCutByTheGridsEdgeStandsWholeUnderItsEditor) {
  open_district_with_texts();
  try_dialog<nv::editor::SetGraphics>("Graphic Settings");
  try_dialog<nv::output::SetReport>("Report Options");
  try_dialog<nv::output::SetTBlock>("Title Block Values");
  try_dialog<nv::output::ViewTBDef>("Title Block Definition", [](nv::output::ViewTBDef& d) {
    d.TB->setCurrentIndex(1);
    return d.GRD[1];
  });
  try_dialog<nv::tables::ViewFacility>("Facility Settings");
  try_dialog<nv::tables::ViewDBDef>("Linked Attribute Database Definition");
  try_dialog<nv::tables::ViewAttList>("Data List Definition");
  try_dialog<nv::analysis::ViewRun>("Run File Specification");
  try_dialog<nv::analysis::ViewQwkSize>("Quick Pipe Sizing Specification");
  try_table(nv::tables::Show_View_Pipe(), "Pipe Data");
  try_table(nv::tables::Show_View_Node(), "Node Data");
  try_table(nv::tables::Show_View_Cust(), "Customer Data");
  try_window(nv::tables::Show_View_Gtx(), "User Text Report");
  try_window(nv::tables::Show_View_Prop(), "property table");
  Drop_Model_Changes();
}

// A double-click on a row the grid's edge cuts, in every order the toolkit
// sends its events: the first press or the click scrolls the row whole into
// view, under the pointer, and the events after it still belong to the row
// begun on (the release or second press over the row below opened its
// editor there).
TEST_F(GridEditorsInSight, ADoubleClickOnACutRowEditsTheRowItBeganOnInEveryOrder) {
  open_district_with_texts();
  double_click_dialog<nv::editor::SetGraphics>("Graphic Settings");
  double_click_dialog<nv::output::SetReport>("Report Options");
  double_click_dialog<nv::output::SetTBlock>("Title Block Values");
  double_click_dialog<nv::output::ViewTBDef>("Title Block Definition", [](nv::output::ViewTBDef& d) {
    d.TB->setCurrentIndex(1);
    return d.GRD[1];
  });
  double_click_dialog<nv::tables::ViewFacility>("Facility Settings");
  double_click_dialog<nv::tables::ViewDBDef>("Linked Attribute Database Definition");
  double_click_dialog<nv::tables::ViewAttList>("Data List Definition");
  double_click_dialog<nv::analysis::ViewRun>("Run File Specification");
  double_click_dialog<nv::analysis::ViewQwkSize>("Quick Pipe Sizing Specification");
  double_click_window<std::remove_pointer_t<decltype(nv::tables::Show_View_Gtx())>>(
      "User Text Report", [] { return nv::tables::Show_View_Gtx(); });
  double_click_window<std::remove_pointer_t<decltype(nv::tables::Show_View_Prop())>>(
      "property table", [] { return nv::tables::Show_View_Prop(); });
  Drop_Model_Changes();
}

}  // namespace in_sight
}  // namespace nv::shell::test
