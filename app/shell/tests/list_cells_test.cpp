// The cells of two entries (Yes/No) that a click flips, in every grid that
// has them, from the keyboard and the mouse as a user works them: the
// letters typed on one choose the entry they begin (the Return after them
// keeps it), letters beginning neither are refused naming the column, and a
// double-click is one change whatever order the toolkit sends its events
// in (its second press flipped the cell back). A cell whose click opens a
// list of more entries takes the letters typed on it the same way, against
// the entries of that list.
#include <QApplication>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "base/menu_seams.h"
#include "output/titleblock/ViewTBDef.h"
#include "platform/qt/flex_grid.h"
#include "shell/tests/district_definitions_fixture.h"
#include "shell/tests/window_test_support.h"
#include "store/nv10gdi.h"
#include "editing/undo_journal.h"
#include "platform/ansi.h"
#include "tables/ViewNode.h"
#include "tables/ViewPipe.h"
#include "tables/ViewProp.h"
#include "tables/attribute_windows/ViewDBDef.h"

namespace nv::shell::test {
namespace {

using nv::platform::ascii_upper;
using nv::platform::FlexGrid;

class ListCells : public DistrictDefinitionsTest {
 protected:
  void TearDown() override {
    nv::platform::script_answers({});
    WindowTest::TearDown();
  }
};

// A column of a grid by its heading.
int column_headed(const FlexGrid* g, const std::string& heading) {
  for (int c = 0; c < g->Cols(); ++c)
    if (g->TextMatrix(0, c) == heading) return c;
  return -1;
}

// One Yes/No cell of a window: where it stands and the words refusing it.
struct YesNoCell {
  const char* window;
  std::function<FlexGrid*()> grid;
  std::string heading;
  int32_t row;
  std::string refusal;
};

// The window cases, each opened by `open` and closed by `close`.
struct Windows {
  std::unique_ptr<nv::tables::ViewDBDef> db;
  std::unique_ptr<nv::output::ViewTBDef> tb;
  nv::tables::ViewProp* prop = nullptr;
  nv::tables::ViewNode* node = nullptr;

  std::vector<YesNoCell> open() {
    db = std::make_unique<nv::tables::ViewDBDef>();
    db->Form_Load();
    db->show();
    tb = std::make_unique<nv::output::ViewTBDef>();
    tb->Form_Load();
    tb->File_IO(1, settings_globals().Definitions_Folder + "sheet.tdf");
    tb->show();
    tb->TB->setCurrentIndex(1);
    prop = nv::tables::Show_View_Prop();
    node = nv::tables::Show_View_Node();
    QApplication::processEvents();
    auto* d = db.get();
    auto* t = tb.get();
    auto* p = prop;
    auto* n = node;
    return {
        {"Linked Attribute Database Definition", [d] { return d->GRD(0); }, "Display", 2,
         "Invalid Entry For The Display - Enter Yes Or No..."},
        {"Linked Attribute Database Definition", [d] { return d->GRD(0); }, "Allow Edit", 2,
         "Invalid Entry For The Allow Edit - Enter Yes Or No..."},
        {"Title Block Definition", [t] { return t->GRD[1]; }, "Underline Item", 1,
         "Invalid Entry For The Underline Item - Enter Yes Or No..."},
        {"Pipe property table", [p] { return p->GRD(0); }, "Display", 1,
         "Invalid Entry For The Display - Enter Yes Or No..."},
        {"Node Data", [n] { return n->GRD(0); }, "Pressure Known", 1,
         "Invalid Entry For The Pressure Known - Enter Yes Or No..."},
    };
  }
  void close() {
    // What the cases changed is dropped.
    nv::platform::script_answers({NV_ID_NO, NV_ID_NO, NV_ID_NO});
    if (node) node->CMD_CLOSE_Click();
    if (prop) prop->CMD_CLOSE_Click();
    db.reset();
    tb.reset();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    nv::platform::script_answers({});
  }
};

TEST_F(ListCells, AYesNoCellOfEveryGridTakesATypedEntryOrRefusesItWithWords) {
  Windows w;
  for (const YesNoCell& cell : w.open()) {
    SCOPED_TRACE(cell.window);
    SCOPED_TRACE(cell.heading);
    FlexGrid* g = cell.grid();
    ASSERT_NE(g, nullptr);
    const int c = column_headed(g, cell.heading);
    ASSERT_GE(c, 0);
    ASSERT_LT(cell.row, g->Rows());
    take_messages();
    // Each entry typed, begun or whole and in any case, then Return: the
    // cell shows it (where the grid's Return is its click, it flipped the
    // cell back).
    for (const auto& [typed, shown] : std::vector<std::pair<std::string, std::string>>{
             {"n", "No"}, {"YES", "Yes"}, {"no", "No"}, {"y", "Yes"}}) {
      SCOPED_TRACE(typed);
      g->setRow(cell.row);
      g->setCol(c);
      g->setFocus();
      type_on(g, typed);
      EXPECT_EQ(g->TextMatrix(cell.row, c), shown);
      send_key(g, Qt::Key_Return, Qt::NoModifier, "\r");
      EXPECT_EQ(g->TextMatrix(cell.row, c), shown) << "after Return";
      EXPECT_EQ(shown_cell_editor(*g->window(), g), nullptr);
    }
    EXPECT_EQ(take_messages(), std::vector<std::string>{});
    // Letters that begin neither are refused with words; the cell is kept.
    g->setRow(cell.row);
    g->setCol(c);
    type_on(g, "x");
    EXPECT_EQ(take_messages(), std::vector<std::string>{cell.refusal});
    EXPECT_EQ(g->TextMatrix(cell.row, c), "Yes");
  }
  // For a person to look at: each window after its entries were typed.
  const auto out = test_output("ListCells");
  w.db->grab().save(QString::fromStdString((out / "database_definition.png").string()));
  w.tb->grab().save(QString::fromStdString((out / "title_block_definition.png").string()));
  main_window()->grab().save(QString::fromStdString((out / "tables.png").string()));
  w.close();
}

// A cell whose click opens a list of more entries (units, types), with no
// editor open: the letters typed choose the first entry of its list they
// begin, in any case and running on, as if chosen from the list (one
// change, one undo step, the model holding it); letters beginning none are
// refused with words naming the column, nothing changed.
TEST_F(ListCells, AListCellTakesTheEntryItsTypedLettersBeginOrRefusesThemWithWords) {
  // Undo on, as the program starts.
  settings_globals().Preferences[4] = 1;
  nv::editor::Undo_Init();
  auto* pipe = nv::tables::Show_View_Pipe();
  auto* node = nv::tables::Show_View_Node();
  auto* prop = nv::tables::Show_View_Prop();
  QApplication::processEvents();
  ASSERT_NE(pipe, nullptr);
  ASSERT_NE(node, nullptr);
  ASSERT_NE(prop, nullptr);
  auto pipe_value = [](int32_t code) { return [code] { return GetPdtVal(1, nullptr, code); }; };
  const int32_t node_record = std::atoi(node->GRD(0)->TextMatrix(1, 0).c_str());
  auto node_value = [node_record](int32_t code) {
    return [node_record, code] { return GetNdtVal(node_record, nullptr, code); };
  };
  struct Case {
    const char* window;
    FlexGrid* grid;
    std::string heading;
    std::string typed;
    std::string shown;  // the cell after, any case (a unit as its records spell it)
    std::function<double()> model;
    double value;  // what the model holds after, from the units' and kinds' own tables
  };
  const std::vector<Case> cases = {
      // Feet per kilometre; "mi" runs on past "m" (metres) to miles.
      {"Pipe Data", pipe->GRD(0), "Length Units", "k", "KM", pipe_value(94), 3280.8399},
      {"Pipe Data", pipe->GRD(0), "Length Units", "Mi", "MI", pipe_value(94), 5280.0},
      // The hydraulic kinds: pipe 0, regulator 1, compressor 2, valve 3.
      {"Pipe Data", pipe->GRD(0), "Hydraulic Type", "val", "VALVE", pipe_value(4), 3.0},
      // Psi per kilopascal.
      {"Node Data", node->GRD(0), "Pressure Units", "kPa", "KPA", node_value(362), 0.1450377},
      {"Node Data", node->GRD(0), "Load Units", "mB", "MBTU/HR", nullptr, 0},
      // The property table's lists, kept in its file when it is saved.
      {"Pipe property table", prop->GRD(0), "Stress Units", "kp", "KPA", nullptr, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.window);
    SCOPED_TRACE(k.heading);
    SCOPED_TRACE(k.typed);
    FlexGrid* g = k.grid;
    const int c = column_headed(g, k.heading);
    ASSERT_GE(c, 0);
    take_messages();
    const std::string before = g->TextMatrix(1, c);
    const double model_before = k.model ? k.model() : 0;
    g->setRow(1);
    g->setCol(c);
    g->setFocus();
    type_on(g, k.typed);
    EXPECT_EQ(ascii_upper(g->TextMatrix(1, c)), k.shown);
    if (k.model) {
      EXPECT_NEAR(k.model(), k.value, 1e-3);
    }
    send_key(g, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(ascii_upper(g->TextMatrix(1, c)), k.shown) << "after Return";
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(shown_cell_editor(*g->window(), g), nullptr);
    EXPECT_EQ(take_messages(), std::vector<std::string>{});
    // Letters beginning no entry of the list: refused with words, nothing
    // changed.
    g->setRow(1);
    g->setCol(c);
    type_on(g, "x");
    EXPECT_EQ(take_messages(),
              std::vector<std::string>{"Invalid Entry For The " + k.heading + " - Choose An Entry Of Its List..."});
    EXPECT_EQ(ascii_upper(g->TextMatrix(1, c)), k.shown);
    if (k.model) {
      EXPECT_NEAR(k.model(), k.value, 1e-3);
    }
    EXPECT_EQ(shown_cell_editor(*g->window(), g), nullptr);
    // A choice of one letter is one undo step: the window's undo takes it
    // back whole.
    if (k.typed.size() == 1) {
      if (g == pipe->GRD(0))
        pipe->IMG_UNDO_Click();
      else
        node->IMG_UNDO_Click();
      EXPECT_EQ(g->TextMatrix(1, c), before) << "after the undo";
      if (k.model) {
        EXPECT_NEAR(k.model(), model_before, 1e-3) << "after the undo";
      }
      take_messages();
    }
  }
  // A locked list cell stays locked: the letters open nothing, change
  // nothing and are not refused (the click's own answer stands).
  {
    FlexGrid* g = pipe->GRD(0);
    // A pipe's Sizing Group, where it may not be sized.
    const int c = column_headed(g, "Sizing Group");
    ASSERT_GE(c, 0);
    g->setRow(2);
    g->setCol(c);
    ASSERT_EQ(g->CellBackColor(), nv::tables::kCellNotApplicable);
    const std::string before = g->TextMatrix(2, c);
    g->setFocus();
    type_on(g, "s");
    EXPECT_EQ(g->TextMatrix(2, c), before);
    EXPECT_EQ(shown_cell_editor(*g->window(), g), nullptr);
    EXPECT_EQ(take_messages(), std::vector<std::string>{});
  }
  main_window()->grab().save(QString::fromStdString((test_output("ListCells") / "list_cells.png").string()));
  nv::platform::script_answers({NV_ID_NO, NV_ID_NO, NV_ID_NO});
  prop->CMD_CLOSE_Click();
  node->CMD_CLOSE_Click();
  pipe->CMD_CLOSE_Click();
}

// A double-click on a Yes/No cell, in each order of events: one flip, and
// the node's flag in the model changed.
TEST_F(ListCells, ADoubleClickOnAYesNoCellIsOneChange) {
  quint64 time = 100000;
  for (const auto& [order_name, order] : kDoubleClickOrders) {
    SCOPED_TRACE(order_name);
    Windows w;
    for (const YesNoCell& cell : w.open()) {
      SCOPED_TRACE(cell.window);
      SCOPED_TRACE(cell.heading);
      FlexGrid* g = cell.grid();
      ASSERT_NE(g, nullptr);
      const int c = column_headed(g, cell.heading);
      ASSERT_GE(c, 0);
      // The window in front, as a user brings it before clicking in it.
      for (QWidget* w = g; w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) sub->raise();
      g->setTopRow(g->FixedRows());
      if (!g->ColIsVisible(c)) g->setLeftCol(c);
      QApplication::processEvents();
      const QPoint at(g->columnViewportPosition(c) + 4, g->rowViewportPosition(cell.row) + 3);
      ASSERT_TRUE(g->viewport()->rect().contains(at));
      const std::string before = g->TextMatrix(cell.row, c);
      const int32_t record = std::atoi(g->TextMatrix(cell.row, 0).c_str());
      const double flag = GetNdtVal(record, nullptr, 303);
      time += 10000;
      double_click_at(g->window(), g->viewport()->mapToGlobal(at), order, time);
      EXPECT_NE(g->TextMatrix(cell.row, c), before) << "flipped twice";
      if (g == w.node->GRD(0)) {
        EXPECT_NE(GetNdtVal(record, nullptr, 303), flag);
      }
    }
    w.close();
  }
}

}  // namespace
}  // namespace nv::shell::test
