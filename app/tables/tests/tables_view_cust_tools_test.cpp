// The customer table's toolbar: sorting by link ID, finding and going to a
// row (also in a list of more than 32,000 rows), the customer shown or
// placed in the editor, deletion with its undo, the listed rows as a
// selection set, the print as a PDF and the CSV file read back, and the
// size the window opens at.
#include <poppler-qt6.h>

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPageSize>
#include <QPrinter>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/form_placement.h"
#include "base/main_window_hooks.h"
#include "base/model_io.h"
#include "base/shell_globals.h"
#include "editing/cust_loads.h"
#include "editing/undo_journal.h"
#include "editwin/editor_seams.h"
#include "editwin/picking.h"
#include "platform/num_text.h"
#include "platform/qt/report_printer.h"
#include "platform/ui_hooks.h"
#include "proptables/facility_types.h"
#include "shell/tests/window_test_support.h"
#include "tables/ViewCust.h"
#include "tables/tests/tables_test_support.h"

namespace nv::tables::test {
namespace {

// A CSV line split the way the file's own rules give it: fields between
// commas, a quoted field taken whole with its doubled quotes made single.
std::vector<std::string> split_csv(const std::string& line) {
  std::vector<std::string> out(1);
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        out.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        out.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      out.emplace_back();
    } else if (c != '\r') {
      out.back() += c;
    }
  }
  return out;
}
std::vector<std::vector<std::string>> read_csv(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::vector<std::vector<std::string>> rows;
  std::string line;
  while (std::getline(f, line)) rows.push_back(split_csv(line));
  return rows;
}

class CustToolsTest : public TablesTest {
 protected:
  ViewCust* v = nullptr;
  void SetUp() override {
    TablesTest::SetUp();
    FacRow retired{"Retired", 6};
    retired.active = 0;
    tree.write("settings/f.fac", fac_file_10_1({{"UnSpecified", 0}, {"Mains", 5}, retired}));
    Load_Fac_Table(settings + "f.fac");
    build_network({"A", "B", "C"}, {{1, 2, 0, 5}, {2, 3, 0, 6}});
    Apply_Fac_Defaults();
    nv::shell::model_values().Decimals_Table[25] = 1;
    nv::shell::settings_globals().Preferences[4] = 1;
    nv::editor::reset_undo_state();
    nv::editor::Undo_Max_Steps() = 10;
    nv::editor::Undo_Init();
  }
  void TearDown() override {
    if (ViewCust* w = open_view_cust()) {
      w->CMD_CLOSE_Click();
      QApplication::processEvents();
    }
    nv::shell::form_placement_state().Form_Table[nv::shell::kFormGDI].open = 0;
    TablesTest::TearDown();
  }
  // n customers on main 1 (those listed in on_retired on main 2), link IDs
  // as given or C-<record>.
  static void customers(int32_t n, std::vector<std::string> links = {},
                        std::vector<int32_t> on_retired = {}) {
    ReallocCdt(n);
    ReallocCXY(n);
    for (int32_t i = 1; i <= n; ++i) {
      const int32_t c = GetNextCdtCnt();
      SetCdtVal(c, 401, "", GetNextCid());
      const bool retired = std::find(on_retired.begin(), on_retired.end(), c) != on_retired.end();
      SetCdtVal(c, 433, "", retired ? 2 : 1);
      SetCdtVal(c, 421, "", 1);
      SetCdtVal(c, 444, "", 1);
      SetCdtVal(c, 404, "", 4);
      SetCdtVal(c, 403, "", 1);
      SetCdtVal(c, 426, "", 1);
      const std::string link = size_t(i) <= links.size() ? links[size_t(i - 1)] : "C-" + std::to_string(c);
      SetCdtVal(c, 422, link.c_str(), 0);
    }
  }
  ViewCust* open() {
    v = Show_View_Cust();
    v->resize(1400, 500);
    QApplication::processEvents();
    v->Paint_Rows();
    return v;
  }
  std::vector<int32_t> shown(int16_t tab = 0) {
    std::vector<int32_t> out;
    FlexGrid* g = v->GRD(tab);
    for (int32_t r = 1; r < g->Rows(); ++r) {
      const std::string t = g->TextMatrix(r, 0);
      if (t.empty()) break;
      out.push_back(int32_t(nv::platform::vb_val(t)));
    }
    return out;
  }
  void highlight(int32_t grid_row) {
    FlexGrid* g = v->GRD(0);
    g->setRow(grid_row);
    g->setCol(1);
    g->set_mouse_cell(grid_row, 1);
    v->GRD_Click(0);
  }
  // A left click as a person gives it, on the widget that stands over the
  // cell (a fixed column's cells lie on an overlay of their own).
  void click(int32_t row, int32_t col) {
    FlexGrid* g = v->GRD(0);
    const QPoint at =
        g->viewport()->mapTo(g, QPoint(g->columnViewportPosition(col) + 4, g->rowViewportPosition(row) + 4));
    QWidget* target = g->childAt(at);
    ASSERT_TRUE(target);
    const QPointF local = target->mapFrom(g, at);
    for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(t, local, target->mapToGlobal(local), Qt::LeftButton,
                    t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(target, &e);
    }
  }
};

// A click on a row's record number moves the highlight to that row, and
// the delete tool then takes the customer clicked, no other.
TEST_F(CustToolsTest, AClickOnARecordNumberPicksTheRowTheDeleteTakes) {
  customers(5);
  open();
  click(2, 3);  // a cell of row 2: highlighted
  EXPECT_EQ(v->GRD(0)->Row(), 2);
  click(4, 0);  // row 4's record number
  EXPECT_EQ(v->GRD(0)->Row(), 4);
  EXPECT_EQ(v->GRD(1)->Row(), 4);
  // For a person to look at: the highlight on the row clicked; under a
  // display NV_SHOW_SECONDS keeps the window up that long.
  const QString dir = QString(NV_SOURCE_DIR) + "/build/test-output/tables_view_cust";
  QDir().mkpath(dir);
  EXPECT_TRUE(v->grab().save(dir + "/record_number_clicked.png"));
  if (const char* seconds = std::getenv("NV_SHOW_SECONDS")) {
    QTimer::singleShot(std::atoi(seconds) * 1000, qApp, &QCoreApplication::quit);
    QApplication::exec();
  }
  v->IMG_DEL_Click();
  EXPECT_LT(GetCdtChanged(4), 0);
  EXPECT_GE(GetCdtChanged(2), 0);
  EXPECT_EQ(shown(), (std::vector<int32_t>{1, 2, 3, 5}));
}

TEST_F(CustToolsTest, SortingOrdersNumericLinkIdsFirstThenTexts) {
  customers(5, {"10", "9", "B2", "A7", ""});
  open();
  v->IMG_AZ_Click();
  EXPECT_EQ(shown(), (std::vector<int32_t>{2, 1, 5, 4, 3}));  // 9, 10, "", A7, B2
  v->IMG_ZA_Click();
  EXPECT_EQ(shown(), (std::vector<int32_t>{1, 2, 3, 4, 5}));  // 10, 9, B2, A7, ""
  // The order lasts until the rows are rebuilt.
  v->IMG_SEL_RESET_Click();
  EXPECT_EQ(shown(), (std::vector<int32_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(nv::shell::model_values().Report_Options[8], "");
}

TEST_F(CustToolsTest, FindAndGoToBringTheRowToTheTopOfALongList) {
  customers(40000);
  open();
  ASSERT_FLOAT_EQ(v->st.Scroll_Factor, 1);
  auto& s = table_seams();
  int16_t origin = 0;
  int32_t found = 0;
  s.FindValue = [&](int16_t o, const std::string& caption, QWidget*) {
    origin = o;
    EXPECT_EQ(caption, "Link ID Number...");
    s.Find_Last_Record = found;
    nv::shell::settings_globals().Dialog_Result = 0;
  };
  found = 30001;
  v->IMG_FIND_Click();
  EXPECT_EQ(origin, 64);
  EXPECT_EQ(v->VSCRL(0)->value(), 30001);
  EXPECT_EQ(v->VSCRL(1)->value(), 30001);
  EXPECT_EQ(shown().front(), 30001);
  found = 1;
  v->IMG_FIND_Click();
  EXPECT_EQ(v->VSCRL(0)->value(), 1);
  EXPECT_EQ(shown().front(), 1);
  int32_t go = 0;
  s.SetGoto = [&](QWidget*) {
    s.Goto_Record = go;
    nv::shell::settings_globals().Dialog_Result = 0;
  };
  go = 1000000;  // "L": the last page, the last record on its last row
  v->IMG_GOTO_Click();
  EXPECT_EQ(v->VSCRL(0)->value(), v->VSCRL(0)->maximum());
  EXPECT_EQ(shown().back(), 40000);
  EXPECT_EQ(v->GRD(0)->Row(), v->GRD(0)->Rows() - 1) << "the last record's row is not marked";
  go = 5000;
  v->IMG_GOTO_Click();
  EXPECT_EQ(v->VSCRL(0)->value(), 5000);
  // A record not among the rows moves nothing.
  DelCust(7);
  v->IMG_SEL_RESET_Click();
  v->VSCRL(0)->setValue(100);
  go = 7;
  v->IMG_GOTO_Click();
  EXPECT_EQ(v->VSCRL(0)->value(), 100);
  EXPECT_TRUE(take_messages().empty());
}

TEST_F(CustToolsTest, TheEditorImagesActOnlyWhileTheEditorIsOpen) {
  customers(3);
  SetCdtVal(2, 419, "", 1);
  SetCdtVal(3, 406, "", 5);
  SetCdtVal(3, 407, "", 5);
  SetCdtVal(3, 416, "", 6);
  SetCdtVal(3, 417, "", 6);
  std::vector<double> finds;
  nv::editor::editor_seams().methods["CMD_Find_Cust"] = [&](nv::editor::MethodCall& c) { finds = c.args; };
  open();
  EXPECT_FALSE(v->image("IMG_FIND")->isVisibleTo(v));
  EXPECT_FALSE(v->image("IMG_XY")->isVisibleTo(v));
  v->GRD(0)->setRow(1);
  v->IMG_FIND_XY_Click();
  EXPECT_TRUE(finds.empty());
  v->CMD_CLOSE_Click();
  QApplication::processEvents();
  nv::shell::form_placement_state().Form_Table[nv::shell::kFormGDI].open = 1;
  open();
  EXPECT_TRUE(v->image("IMG_FIND")->isVisibleTo(v));
  EXPECT_TRUE(v->image("IMG_XY")->isVisibleTo(v));
  v->GRD(0)->setRow(2);
  v->IMG_FIND_XY_Click();
  EXPECT_EQ(finds, (std::vector<double>{4, 2}));
  // Placing refuses trunk/branch customers and those already placed.
  nv::platform::recorded_messages().clear();
  v->GRD(0)->setRow(2);
  v->IMG_XY_Click();
  v->GRD(0)->setRow(3);
  v->IMG_XY_Click();
  EXPECT_EQ(take_messages(),
            (std::vector<std::string>{
                "This Command Cannot Be Used On Trunk/Branch Customers...",
                "This Command Cannot Be Used On Customers That Are Already Located And Assigned...",
            }));
}

TEST_F(CustToolsTest, DeletingTheHighlightedCustomerAndTheSelectionWithUndo) {
  customers(5, {}, {4});
  int16_t none = 0;
  for (int32_t c = 1; c <= 5; ++c)
    nv::editor::Add_Cust_Load_To_Nodes(c, c == 4 ? 2 : 1, c == 4 ? 3 : 2, 0, none);
  char n[2] = {};
  const double a = GetNdtVal(1, n, 341);
  ASSERT_NEAR(a, 16, 1e-6);
  open();
  nv::shell::Drop_Model_Changes();
  // No highlighted row: nothing.
  v->IMG_DEL_Click();
  EXPECT_EQ(shown().size(), 5u);
  highlight(2);
  v->IMG_DEL_Click();
  EXPECT_LT(GetCdtChanged(2), 0);
  EXPECT_EQ(shown(), (std::vector<int32_t>{1, 3, 4, 5}));
  EXPECT_NEAR(GetNdtVal(1, n, 341), 12, 1e-6);
  EXPECT_EQ(nv::shell::model_io_state().Model_Saved, 0);
  v->IMG_UNDO_Click();
  EXPECT_GE(GetCdtChanged(2), 0);
  EXPECT_EQ(shown(), (std::vector<int32_t>{1, 2, 3, 4, 5}));
  EXPECT_NEAR(GetNdtVal(1, n, 341), 16, 1e-6);
  // The selection: No keeps everything; Yes deletes all but the customer
  // of the inactive facility.
  nv::platform::script_answers({NV_ID_NO});
  v->IMG_SEL_DEL_Click();
  EXPECT_EQ(shown().size(), 5u);
  nv::platform::recorded_messages().clear();
  nv::platform::script_answers({NV_ID_YES});
  v->IMG_SEL_DEL_Click();
  EXPECT_EQ(shown(), (std::vector<int32_t>{4}));
  const std::vector<std::string> m = take_messages();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0], "Really Delete All Selected Records...");
  EXPECT_EQ(m[1], "5 Customers Selected - 4 Customers Deleted...");
  EXPECT_NEAR(GetNdtVal(1, n, 341), 0, 1e-6);
  v->IMG_UNDO_Click();
  EXPECT_EQ(shown().size(), 5u);
  EXPECT_NEAR(GetNdtVal(1, n, 341), 16, 1e-6);
}

TEST_F(CustToolsTest, QueryAndMultipleEditWorkOnTheListedRows) {
  customers(6);
  auto& s = table_seams();
  s.SetQuery = [](int16_t target) {
    EXPECT_EQ(target, 64);
    EXPECT_EQ(nv::editor::editor_seams().Query_Caller, 64);
    // The dialog narrows the rows to its matches.
    auto& rows = Cust_Row_Index();
    std::vector<int32_t> kept{0};
    for (int32_t p = 1; p <= rows[0]; ++p)
      if (rows[size_t(p)] % 2 == 0) kept.push_back(rows[size_t(p)]);
    kept[0] = int32_t(kept.size()) - 1;
    std::copy(kept.begin(), kept.end(), rows.begin());
    nv::shell::settings_globals().Dialog_Result = 0;
  };
  std::vector<int32_t> handed;
  int solves = 0;
  s.SetMultiEdit = [&](int16_t kind) {
    EXPECT_EQ(kind, -4);
    handed = nv::editor::pick_state().Selection_Set;
    nv::shell::settings_globals().Dialog_Result = -2;
  };
  s.Solve_Model = [&](const std::string& run, int16_t show_log, int16_t a, int16_t b, int16_t post) {
    EXPECT_EQ(run, "");
    EXPECT_EQ((std::vector<int16_t>{show_log, a, b, post}), (std::vector<int16_t>{0, 1, 1, 1}));
    ++solves;
  };
  open();
  v->IMG_SEL_SET_Click();
  EXPECT_EQ(shown(), (std::vector<int32_t>{2, 4, 6}));
  EXPECT_EQ(v->VSCRL(0)->property("Max").toInt(), 3);
  EXPECT_EQ(v->VSCRL(0)->maximum(), 1) << "three records fill less than a page";
  v->IMG_SEL_MUP_Click();
  EXPECT_EQ(handed, (std::vector<int32_t>{3, 2, 4, 6}));
  EXPECT_EQ(solves, 1);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -2);
  v->IMG_SEL_RESET_Click();
  EXPECT_EQ(shown().size(), 6u);
}

TEST_F(CustToolsTest, PrintingGivesAPdfOfEveryListedRow) {
  customers(60);
  SetCdtVal(5, 433, "", 0);
  auto& s = table_seams();
  s.Setup_Report_Printer = [](nv::platform::ReportPrinter&, PrintGeometry& g) {
    g.line_height = 0.15f;
    g.left = 0.5f;
    g.top = 0.5f;
    g.printable_height = 10;
    g.printable_width = 7.5f;
    g.lines_per_page = 25;
    g.line_offset = 0.01f;
  };
  nv::shell::model_values().Decimals_Table[18] = 1;
  int16_t kind = 0;
  s.SetPrintGridReport = [&](int16_t k) { kind = k; };
  const auto out = nv::shell::test::test_output("tables_view_cust") / "cust_table.pdf";
  std::filesystem::remove(out);
  open();
  v->IMG_PRINT_Click();
  EXPECT_EQ(kind, 64);
  {
    QPrinter qp(QPrinter::HighResolution);
    qp.setOutputFormat(QPrinter::PdfFormat);
    qp.setOutputFileName(QString::fromStdString(out.string()));
    qp.setPageSize(QPageSize(QPageSize::Letter));
    nv::platform::QtReportPrinter p(&qp);
    s.Report_Printer = [&] { return &p; };
    int16_t result = 0;
    v->Print_Data(-1, result);
    EXPECT_EQ(result, 1);
  }
  auto doc = Poppler::Document::load(QString::fromStdString(out.string()));
  ASSERT_TRUE(doc);
  ASSERT_GE(doc->numPages(), 3);  // 60 rows at 25 a page, in column blocks
  QString all;
  for (int i = 0; i < doc->numPages(); ++i) all += doc->page(i)->text(QRectF());
  EXPECT_TRUE(all.contains(QString::fromStdString("Customer Model Data Report - " + model)));
  EXPECT_TRUE(all.contains("C-60"));
  EXPECT_TRUE(all.contains("Unassigned"));
  EXPECT_TRUE(all.contains("Page 3"));
  doc->page(0)->renderToImage(60, 60).save(
      QString::fromStdString((out.parent_path() / "cust_table_1.png").string()));
}

TEST_F(CustToolsTest, TheCsvFileHoldsEveryListedRowAsTheCellsShowIt) {
  customers(40, {"Quote \"A\"", "Comma, B"});
  SetCdtVal(3, 421, "", 0);
  open();
  // The file holds every listed row, not only the painted ones.
  v->IMG_CSV_Click();
  const std::string file = model + "_c.csv";
  ASSERT_TRUE(std::filesystem::exists(file));
  const auto rows = read_csv(file);
  ASSERT_EQ(rows.size(), 41u);
  EXPECT_EQ(rows[0][0], "Record Number");
  EXPECT_EQ(rows[0][3], "Link ID Number");
  EXPECT_EQ(rows[0].size(), 20u);
  EXPECT_EQ(rows[1][3], "Quote \"A\"");
  EXPECT_EQ(rows[2][3], "Comma, B");
  EXPECT_EQ(rows[3][5], "Unused");
  EXPECT_EQ(rows[40][0], "40");
  EXPECT_EQ(rows[40][6], "4.0");
  EXPECT_EQ(rows[40][9], "On");
  EXPECT_EQ(take_messages(), std::vector<std::string>{"CSV File Created - Data Saved To " + file + "..."});
  // An existing file is kept when the overwrite is declined.
  nv::platform::script_answers({NV_ID_NO});
  SetCdtVal(1, 422, "Changed", 0);
  v->IMG_CSV_Click();
  EXPECT_EQ(read_csv(file)[1][3], "Quote \"A\"");
}

TEST_F(CustToolsTest, TheWindowOpensWideEnoughForItsColumnsAndSizesBothWays) {
  customers(3);
  // In the main window's area, as the program shows it.
  QMdiArea area;
  area.resize(1500, 900);
  area.show();
  nv::shell::main_window_hooks().Mdi_Area = [&area] { return &area; };
  v = Show_View_Cust();
  QApplication::processEvents();
  // Without a saved place it opens at a size that shows the row of images
  // and several columns, as the other record tables do.
  EXPECT_GE(v->width(), 900);
  int32_t visible = 0, x = 0;
  FlexGrid* g = v->GRD(0);
  for (int16_t c = 0; c < g->Cols(); ++c) {
    x += nv::platform::px_from_twips_x(g->ColWidth(c));
    if (x <= g->width()) ++visible;
  }
  EXPECT_GE(visible, 6);
  const QRect image = v->image("IMG_XY")->geometry();
  EXPECT_LE(image.right(), v->width());
  v->CMD_CLOSE_Click();
  QApplication::processEvents();
  nv::shell::main_window_hooks().Mdi_Area = [] { return static_cast<QMdiArea*>(nullptr); };
}

}  // namespace
}  // namespace nv::tables::test
