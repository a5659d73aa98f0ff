// The cells of two entries (Yes/No) that a click flips, in every grid that
// has them, from the keyboard and the mouse as a user works them: the
// letters typed on one choose the entry they begin (the Return after them
// keeps it), letters beginning neither are refused naming the column, and a
// double-click is one change whatever order the toolkit sends its events
// in (its second press flipped the cell back).
#include <QApplication>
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
#include "shell/tests/window_test_support.h"
#include "store/nv10gdi.h"
#include "tables/ViewNode.h"
#include "tables/ViewProp.h"
#include "tables/attribute_windows/ViewDBDef.h"

namespace nv::shell::test {
namespace {

using nv::platform::FlexGrid;

class ListCells : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    main_window()->show();
    copy_samples({"District"});
    open_sample("District");
    // The District's property tables, the shipped ones under its names.
    for (const auto& [name, ext] : std::vector<std::pair<std::string, std::string>>{{"pipe", ".ppf"},
                                                                                    {"regulator", ".rpf"},
                                                                                    {"compressor", ".cpf"},
                                                                                    {"valve", ".vpf"},
                                                                                    {"well", ".wpf"},
                                                                                    {"fitting", ".fpf"}})
      std::filesystem::copy_file(std::filesystem::path(NV_SOURCE_DIR) / "samples" / ("Sample" + ext),
                                 settings + name + ext);
    nv::shell::menu_state().DB_Def_Mode = 1;
    nv::shell::menu_state().Att_Kind = -1;
    // A title block definition of two items.
    settings_globals().Definitions_Folder = models;
    std::ofstream(models + "sheet.tdf", std::ios::binary)
        << crlf_lines({"9.3",        " 2 ", "2",   "N/A", "Inches", "2",     "0",  "",   "1",
                       "0.5",        "1",   "100", "100", "None",   "TITLE", "0",  "",   "Drawing",
                       "00Overview", "-1 ", "JOB", "0",   "",       "Job",   "03", "-1 "});
  }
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
