// The bill-of-materials window: main and service records on their tabs
// with one record a line (a quoted comma, a short record, a lower-case
// code), the sort, the row highlight, hidden columns kept in the width
// files, the spreadsheet program, the table placed by a pick, printing,
// bad files; and the bill of materials' option dialog.
#include <QListWidget>
#include <QTabWidget>
#include <filesystem>
#include <fstream>
#include <optional>

#include "base/form_placement.h"
#include "base/shell_globals.h"
#include "editor/tests/edit_test_support.h"
#include "output/output_hooks.h"
#include "output/printing/tests/printing_test_support.h"
#include "output/settings/SetBOM.h"
#include "platform/desktop_hooks.h"
#include "platform/qt/flex_grid.h"
#include "platform/qt/report_printer.h"
#include "proptables/table_seams.h"
#include "shell/tests/shell_test_support.h"
#include "tables/ViewBOM.h"
#include "tables/fnct_csv_table.h"
#include "tables/grid_report.h"

namespace nv::tables::test {
namespace {

void write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

const char* const kBom =
    "ITEM_CODE,ITEM_TYPE,SIZE,FACILITY,QUANTITY,DESCRIPTION,UOM\r\n"
    "M_PIPE,Pipe,4 PE,Mains,120,\"Pipe, 4 inch\",Feet\r\n"
    "S_TEE,Tee,2,Services,3,Tee,Each\r\n"
    "M_PIPE,Pipe,10 PE,Mains,40,Pipe,Feet\r\n"
    "M_PIPE,Pipe,2 PE,Mains,15\r\n"  // short: the rest empty, the next line its own record
    "m_lower,Pipe,1,Mains,1,lower,Each\r\n"
    "M_FIT,Fitting,2,Mains,6,Elbow,Each\r\n"
    "S_PIPE,Pipe,1 PE,Services,80,Pipe,Feet\r\n";

class BomWindowTest : public nv::editor::test::EditTest {
 protected:
  QPointer<ViewBOM> w;
  std::string model;
  nv::shell::test::TempTree tree;  // the model and the settings files of the window
  void SetUp() override {
    EditTest::SetUp();
    nv::shell::settings_globals().Settings_Folder = tree.folder("settings");
    nv::editor::test::make_model({{0, 0}}, {});
    ReadUserText(1, 0, "", 0);
    ReadUGData(1, 0, "", 0);
    model = nv::shell::settings_globals().Settings_Folder + "plan";
    nv::shell::settings_globals().Current_Model = model;
    std::filesystem::remove(ViewBOM::width_file(0));
    std::filesystem::remove(ViewBOM::width_file(1));
    nv::platform::reset_desktop_hooks();
  }
  void TearDown() override {
    if (w) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    nv::platform::reset_desktop_hooks();
    EditTest::TearDown();
  }
  ViewBOM& open(const std::string& text = kBom) {
    write(model + ".bom.csv", text);
    if (w) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Show_ViewBOM();
    w = open_view_bom();
    EXPECT_TRUE(w);
    return *w;
  }
  std::vector<std::string> column(int tab, int col) {
    std::vector<std::string> out;
    FlexGrid* g = w->GRD(int16_t(tab));
    for (int r = 1; r < g->Rows(); ++r) out.push_back(g->TextMatrix(r, col));
    return out;
  }
};

TEST_F(BomWindowTest, RecordsOnTheirTabsOneALineAndSorted) {
  ViewBOM& v = open();
  EXPECT_EQ(v.windowTitle().toStdString(), "Bill Of Materials Report - " + model + ".bom.csv");
  FlexGrid* main = v.GRD(0);
  ASSERT_EQ(main->Cols(), 7);
  EXPECT_EQ(main->TextMatrix(0, 6), "UOM");
  // By code, then type, then size (numbers by value: 2 before 4 before 10).
  EXPECT_EQ(column(0, 0), (std::vector<std::string>{"M_FIT", "M_PIPE", "M_PIPE", "M_PIPE"}));
  EXPECT_EQ(column(0, 2), (std::vector<std::string>{"2", "10 PE", "2 PE", "4 PE"}));
  EXPECT_EQ(column(0, 5), (std::vector<std::string>{"Elbow", "Pipe", "", "Pipe, 4 inch"}));
  EXPECT_EQ(column(1, 0), (std::vector<std::string>{"S_PIPE", "S_TEE"}));
  EXPECT_TRUE(v.TB_->isTabEnabled(0) && v.TB_->isTabEnabled(1));

  // A row highlighted, then another, then a row whose first cell is empty.
  v.TB_->setCurrentIndex(0);
  main->setRow(2);
  v.GRD_Click();
  EXPECT_EQ(main->cell_back_color(2, 1), kCellPlainHilit);
  main->setRow(3);
  v.GRD_Click();
  EXPECT_EQ(main->cell_back_color(2, 1), kCellPlain);
  EXPECT_EQ(main->cell_back_color(3, 1), kCellPlainHilit);
  main->setTextMatrix(4, 0, "");
  main->setRow(4);
  v.GRD_Click();
  EXPECT_EQ(main->cell_back_color(3, 1), kCellPlain);
  EXPECT_EQ(v.Highlighted_Row, -1);
}

TEST_F(BomWindowTest, MainItemsOnlyEmptyAndBadFiles) {
  ViewBOM& v = open("ITEM_CODE,ITEM_TYPE,SIZE\r\nM_A,Pipe,4\r\n");
  EXPECT_EQ(v.GRD(1)->Rows(), 2);  // the header and an empty row
  EXPECT_EQ(v.GRD(1)->TextMatrix(1, 0), "");
  EXPECT_TRUE(v.TB_->isTabEnabled(1));  // still offered when it opens
  v.TB_->setCurrentIndex(1);
  v.IMG_Click(7);  // read again: a tab without rows is no longer offered
  EXPECT_FALSE(v.TB_->isTabEnabled(1));
  for (const std::string& bad : {std::string(), std::string("\0\1\2garbage", 10),
                                 std::string("A,B\r\n\"open quote"), std::string(3 << 20, 'x')}) {
    ViewBOM& b = open(bad);
    EXPECT_TRUE(b.TB_->isTabEnabled(0));
  }
}

TEST_F(BomWindowTest, HiddenColumnsStayHiddenUntilAllAreShown) {
  ViewBOM& v = open();
  const int32_t shown = v.GRD(0)->ColWidth(5);
  ASSERT_GT(shown, 1);
  v.GRD(0)->setColWidth(5, 0);
  v.close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  std::ifstream f(ViewBOM::width_file(0));
  std::vector<std::string> lines;
  for (std::string l; std::getline(f, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[5], "0\r");
  ViewBOM& again = open();
  EXPECT_LE(again.GRD(0)->ColWidth(5), 1);
  again.IMG_Click(7);
  EXPECT_EQ(again.GRD(0)->ColWidth(5), shown);
  // A short width file: the columns beyond it take its last width.
  again.close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  write(ViewBOM::width_file(0), "900\r\n700\r\n");
  write(ViewBOM::width_file(1), "garbage\r\n");
  ViewBOM& third = open();
  EXPECT_EQ(third.GRD(0)->ColWidth(1), 700);
  EXPECT_EQ(third.GRD(0)->ColWidth(6), 700);
  EXPECT_GT(third.GRD(1)->ColWidth(0), 1);
}

TEST_F(BomWindowTest, TheSpreadsheetAndATablePlacedByAPick) {
  ViewBOM& v = open();
  v.IMG_Click(2);
  ASSERT_EQ(nv::platform::desktop_record().opened.size(), 1u);
  EXPECT_EQ(nv::platform::desktop_record().opened[0], model + ".bom.csv");
  click(100, 500);
  click(100, 490);
  v.IMG_GTX_Click();
  EXPECT_EQ(dialog_result(), 0);
  char buf[4097] = {};
  // The title, the header and every cell of the main tab as user texts.
  EXPECT_EQ(int32_t(GetGtxVal(0, buf, 615)), 1 + 7 + 4 * 7);
  GetGtxVal(1, buf, 601);
  EXPECT_EQ(std::string(buf), "Main Materials");
  EXPECT_EQ(int32_t(GetGtxVal(1, buf, 609)), 30003);  // the bill of materials' facility type
  EXPECT_EQ(int32_t(GetGtxVal(1, buf, 611)), kBillOfMaterials);
}

TEST_F(BomWindowTest, TheCurrentTabPrintsWithItsTitle) {
  nv::platform::RecordingReportPrinter printer{8.5, 11};
  auto& s = table_seams();
  s.Report_Printer = [&printer] { return &printer; };
  s.Setup_Report_Printer = [](nv::platform::ReportPrinter&, PrintGeometry& g) {
    g.line_height = 0.15f;
    g.left = g.top = 0.5f;
    g.printable_height = 10;
    g.printable_width = 7.5f;
    g.lines_per_page = 50;
    g.line_offset = 0.01f;
  };
  s.Get_Print_Text_Scale = [](nv::platform::ReportPrinter&, QWidget*) { return 1.0f / 1440; };
  ViewBOM& v = open();
  v.TB_->setCurrentIndex(1);
  int16_t result = 0;
  v.Print_Data(1, result);
  EXPECT_EQ(result, 1);
  auto printed = [&](const std::string& text) {
    for (const auto& t : printer.texts)
      if (t.text == text) return true;
    return false;
  };
  EXPECT_TRUE(printed("Service Materials - " + model));
  EXPECT_TRUE(printed("S_TEE"));
  EXPECT_FALSE(printed("M_FIT"));
}

// With no printer installed the main tab prints to the printer to a PDF
// file: read back with poppler and pdftoppm, the first record's code inked
// with the grid's frame rule beside it.
TEST_F(BomWindowTest, TheMainTabPrintsToAFileWithNoPrinterInstalled) {
  nv::output::bind_output_hooks();
  reset_table_seams();
  nv::output::test::report_print_defaults();
  nv::shell::model_values().Decimals_Table[24] = 1;  // the grid ruled
  const auto dir = nv::output::test::out_dir(::testing::UnitTest::GetInstance()->current_test_info()->name());
  nv::output::test::NoPrinterInstalled none(dir);
  ViewBOM& v = open();
  v.TB_->setCurrentIndex(0);
  int16_t result = 0;
  v.Print_Data(1, result);
  EXPECT_EQ(result, 1);
  ASSERT_EQ(none.asked.size(), 1u);
  const auto pdf = none.file(1);
  nv::output::test::save_pngs(pdf);
  int pages = 0;
  const auto words = nv::output::test::pdf_words(pdf, &pages);
  EXPECT_EQ(pages, 1);
  // The first record: the highest item code on the page, below the header.
  std::optional<QRectF> header, first;
  for (const auto& w : words) {
    if (w.text == "ITEM_CODE" && !header) header = w.box;
    if ((w.text.rfind("M_", 0) == 0 || w.text.rfind("m_", 0) == 0) && (!first || w.box.top() < first->top()))
      first = w.box;
  }
  ASSERT_TRUE(header.has_value());
  ASSERT_TRUE(first.has_value());
  EXPECT_GT(first->top(), header->top());
  EXPECT_TRUE(nv::output::test::framed_row(nv::output::test::first_page_grey(pdf), *first));
  reset_table_seams();
}

TEST_F(BomWindowTest, OptionsShownAndStored) {
  auto& options = nv::shell::model_values().Report_Options;
  for (int i = 38; i <= 50; ++i) options[size_t(i)] = "";
  options[47] = "1";
  options[40] = "x";
  {
    nv::output::SetBOM d;
    d.Form_Load();
    ASSERT_EQ(d.LST->count(), 13);
    EXPECT_EQ(d.LST->item(9)->text().toStdString(), "Include Pipe Sizes & Lengths");
    for (int i = 0; i < 13; ++i)
      EXPECT_EQ(d.LST->item(i)->checkState() == Qt::Checked,
                d.LST->item(i)->data(Qt::UserRole).toInt() == 47);
    d.LST->item(7)->setCheckState(Qt::Checked);  // the part number column, item 38
    d.CMD_Click(1);
    EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
    EXPECT_EQ(options[38], "");
  }
  nv::output::SetBOM d;
  d.Form_Load();
  d.LST->item(7)->setCheckState(Qt::Checked);
  d.CMD_Click(0);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  for (int i = 38; i <= 50; ++i) EXPECT_EQ(options[size_t(i)], i == 38 || i == 47 ? "1" : "0") << i;
}

}  // namespace
}  // namespace nv::tables::test
