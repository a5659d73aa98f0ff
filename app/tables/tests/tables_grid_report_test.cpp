// Grid reports and CSV output: pages and blocks over a whole Record_Index,
// footers, cut texts and alignments, deleted records, Cancel and printer
// failures, the facility colour rule, a PDF of a fixture table, and the
// CSV file read back field by field.
#include <poppler-qt6.h>

#include <QApplication>
#include <QPageSize>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "data/attributes/tests/att_fixture.h"
#include "editor/tests/past_range_cases.h"
#include "output/printing/grid_print.h"
#include "output/printing/print_state.h"
#include "platform/qt/report_printer.h"
#include "platform/ui_hooks.h"
#include "proptables/facility_types.h"
#include "shell/tests/window_test_support.h"
#include "tables/ViewCust.h"
#include "tables/ViewGtx.h"
#include "tables/ViewNode.h"
#include "tables/ViewPipe.h"
#include "tables/grid_report.h"
#include "tables/tests/tables_test_support.h"

namespace nv::tables::test {
namespace {

using nv::platform::RecordingReportPrinter;

// A record table of two tabs whose cells are "r<record>c<column>" unless
// a test sets them; its grids keep the captions and column widths.
class FakeTable : public QWidget, public TableView {
 public:
  explicit FakeTable(int32_t cols) {
    setObjectName("FakeTable");
    tb = new QTabWidget(this);
    for (int t = 0; t < 2; ++t) {
      grid[t] = new FlexGrid;
      tb->addTab(grid[t], t ? "Attribute Data" : "Model Data");
      grid[t]->setRows(3);
      grid[t]->setCols(cols);
      grid[t]->setFixedCols(1);
      for (int32_t c = 0; c < cols; ++c) {
        grid[t]->setTextMatrix(0, c, "Col " + std::to_string(c));
        grid[t]->setColWidth(c, 1440);
        grid[t]->setColData(c, c == 0 ? 78 : 100 + c);
      }
    }
    lst = new QComboBox(this);
    combo = new QComboBox(this);
    dat = new QLineEdit(this);
  }
  QWidget* form() override { return this; }
  QTabWidget* TB() override { return tb; }
  FlexGrid* GRD(int16_t t) override { return t == 1 ? grid[1] : grid[0]; }
  QComboBox* GRD_LST() override { return lst; }
  QComboBox* GRD_COMBO() override { return combo; }
  QLineEdit* GRD_DAT() override { return dat; }
  int16_t Save_Data(int16_t&) override { return 0; }
  void Paint_Rows() override {}
  std::string Set_Col_Text(int16_t& tab, int16_t& col, int32_t& record, int32_t& found, int16_t&, int16_t&,
                           int32_t&) override {
    ++asked;
    found_of[record] = found;
    auto it = texts.find({record, col});
    if (it != texts.end()) return it->second;
    return (tab ? "a" : "r") + std::to_string(record) + "c" + std::to_string(col);
  }
  const std::vector<int32_t>* Record_Index() override { return &index; }

  QTabWidget* tb;
  FlexGrid* grid[2];
  QComboBox *lst, *combo;
  QLineEdit* dat;
  std::vector<int32_t> index{0};
  std::map<std::pair<int32_t, int32_t>, std::string> texts;
  int32_t asked = 0;
  std::map<int32_t, int32_t> found_of;  // the found flag each record's cells were asked with
};

class GridReportTest : public TablesTest {
 protected:
  RecordingReportPrinter printer{8.5, 11};
  int16_t lines = 50;
  float width = 7.5f;
  void SetUp() override {
    TablesTest::SetUp();
    auto& s = table_seams();
    s.Report_Printer = [this] { return &printer; };
    s.Setup_Report_Printer = [this](nv::platform::ReportPrinter&, PrintGeometry& g) {
      g.line_height = 0.15f;
      g.left = 0.5f;
      g.top = 0.5f;
      g.printable_height = 10;
      g.printable_width = width;
      g.lines_per_page = lines;
      g.line_offset = 0.01f;
    };
    s.Get_Print_Text_Scale = [](nv::platform::ReportPrinter&, QWidget*) { return 1.0f / 1440; };
    nv::shell::model_values().Decimals_Table[18] = 1;  // page numbers on
    NvLocalTime t{2026, 12, 17, 9, 0, 0};
    nv::platform::fix_clock(t);
  }
  // n pipes, all listed, in record order.
  void pipes(int32_t n) {
    std::vector<LinkSpec> links(n, LinkSpec{1, 2});
    build_network({"A", "B"}, links);
  }
  static std::vector<int32_t> all(int32_t n) {
    std::vector<int32_t> ix(n + 1);
    ix[0] = n;
    for (int32_t i = 1; i <= n; ++i) ix[i] = i;
    return ix;
  }
  std::vector<std::string> footers() const {
    std::vector<std::string> out;
    for (const auto& t : printer.texts)
      if (t.text.find(" - Page ") != std::string::npos) out.push_back(t.text);
    return out;
  }
  const RecordingReportPrinter::Text* find(const std::string& text, int32_t sheet = 0) const {
    for (const auto& t : printer.texts)
      if (t.text == text && (sheet == 0 || t.sheet == sheet)) return &t;
    return nullptr;
  }
  int events(const char* name) const {
    int n = 0;
    for (const auto& e : printer.events) n += e.name == name;
    return n;
  }
};

TEST_F(GridReportTest, AThousandRecordsAtFiftyLinesPrintTwentySheetsPerBlock) {
  pipes(1000);
  FakeTable v(12);  // 12 columns of a 1.065 in paper width: two blocks on 7.5 in
  v.index = all(1000);
  ASSERT_EQ(Print_Grid_Report(v, v.GRD(0), "Title", 0, 4, &v.index, 1), 1);
  EXPECT_EQ(printer.sheets(), 40);
  EXPECT_EQ(events("EndDoc"), 1);
  EXPECT_EQ(events("KillDoc"), 0);
  const auto f = footers();
  const std::string day = nv::shell::Format_Short_Date("2026-12-17");
  ASSERT_EQ(f.size(), 40u);
  EXPECT_EQ(f[0], day + " - Page 1.1");
  EXPECT_EQ(f[1], day + " - Page 1.2");
  EXPECT_EQ(f[2], day + " - Page 2.1");
  EXPECT_EQ(f[39], day + " - Page 20.2");
  // Every record's cells were asked for once per block it prints in (and
  // once to measure them), and
  // the number column stands in both blocks of a page.
  for (int32_t sheet : {1, 2}) {
    const auto* n = find("1", sheet);
    ASSERT_NE(n, nullptr) << sheet;
    EXPECT_NE(find("50", sheet), nullptr);
    EXPECT_EQ(find("51", sheet), nullptr);
  }
  EXPECT_NE(find("r1c1", 1), nullptr);
  EXPECT_EQ(find("r1c1", 2), nullptr);
  EXPECT_NE(find("r1c11", 2), nullptr);
  EXPECT_NE(find("r1000c11", 40), nullptr);
  // Asked once more to measure: a text wider than its column widens it.
  EXPECT_EQ(v.asked, 2 * 1000 * 11);
}

// A text wider than its column prints whole in a column widened to it (a
// name was cut on paper where the screen's column was narrower); only one
// wider than the page beside the number column is cut, and marked.
TEST_F(GridReportTest, CellsAreCutToTheirWidthAndAlignedAndDeletedRecordsLeaveEmptyLines) {
  pipes(3);
  FakeTable v(4);
  FlexGrid* g = v.GRD(0);
  g->setColAlignment(1, 7);
  g->setColAlignment(2, 4);
  v.index = all(3);
  std::string long_text = "A text far wider than the page";
  while (printer.TextWidth(long_text) < 2 * width) long_text += " and wider";
  v.texts[{1, 3}] = long_text;
  v.texts[{3, 3}] = "REG-WEST-OUT";
  g->setColWidth(3, 500);  // narrower than the name
  SetPdtVal(2, 32, "", -1);
  ASSERT_EQ(Print_Grid_Report(v, g, "T", 0, 4, &v.index, 1), 1);
  const double w = 1440 / 1440.0 + 0.025 + 0.014, gap = 0.025, left = 0.5;
  const auto* right = find("r1c1");
  const auto* centre = find("r1c2");
  ASSERT_TRUE(right && centre);
  const double x1 = left + w;  // after the number column
  EXPECT_NEAR(right->x, x1 + w - gap - printer.TextWidth("r1c1"), 1e-6);
  EXPECT_NEAR(centre->x, x1 + w + (w - printer.TextWidth("r1c2")) * 0.5, 1e-6);
  // The number column is centred in column 0's width.
  const auto* num = find("1");
  ASSERT_NE(num, nullptr);
  EXPECT_NEAR(num->x, left + (w - printer.TextWidth("1")) * 0.5, 1e-6);
  // The cut text: the longest beginning that fits in the width less the
  // gap with the cut mark after it.
  const std::string mark = nv::output::kCutMark;
  std::string cut;
  for (const auto& t : printer.texts)
    if (t.text.size() > 5 && t.text.substr(t.text.size() - mark.size()) == mark) cut = t.text;
  ASSERT_FALSE(cut.empty());
  const std::string kept = cut.substr(0, cut.size() - mark.size());
  EXPECT_EQ(long_text.rfind(kept, 0), 0u) << cut;
  const double room = width - w - gap;  // the page beside the number column, less the gap
  EXPECT_LE(printer.TextWidth(cut), room + 1e-9);
  EXPECT_GT(printer.TextWidth(long_text.substr(0, kept.size() + 1) + mark), room);
  EXPECT_NE(find("REG-WEST-OUT"), nullptr) << "a name narrower than the page is printed whole";
  // Record 2 is deleted: nothing on its line, record 3 on the third line.
  EXPECT_EQ(find("r2c1"), nullptr);
  EXPECT_EQ(find("2"), nullptr);
  const auto* third = find("r3c1");
  ASSERT_NE(third, nullptr);
  EXPECT_NEAR(third->y - right->y, 2 * 0.15, 1e-5);
}

// A number wider than its cell is printed with fewer figures, its
// exponent kept, so that it shows its value to the figures it shows; one
// no form of which fits is marked; never another number.
TEST_F(GridReportTest, ANumberTooWideIsPrintedWithFewerFiguresNeverAsAnother) {
  const std::vector<std::string> numbers = {
      "5.99999984842725E-05", "1.89723159174228E-05",
      "2.80664380241353E-13", "-1.23456789012345E+100",
      "123456789.123456",     "-0.000123456789012",
      "1,234,567.891",        "99999999.99",
      "1234567890123456789",  "0.5",
  };
  pipes(int32_t(numbers.size()));
  FakeTable v(2);
  v.GRD(0)->setColWidth(1, 900);  // about 0.6 in: room for eight or nine figures
  v.index = all(int32_t(numbers.size()));
  for (size_t i = 0; i < numbers.size(); ++i) v.texts[{int32_t(i + 1), 1}] = numbers[i];
  ASSERT_EQ(Print_Grid_Report(v, v.GRD(0), "T", 0, 4, &v.index, 1), 1);
  const double room = 900 / 1440.0 + 0.025 + 0.014 - 0.025;
  const double line = 0.15;
  const auto* first = find("1");
  ASSERT_NE(first, nullptr);
  for (size_t i = 0; i < numbers.size(); ++i) {
    SCOPED_TRACE(numbers[i]);
    // The cell on the record's line, right of the number column.
    const RecordingReportPrinter::Text* cell = nullptr;
    for (const auto& t : printer.texts)
      if (std::fabs(t.y - (first->y + double(i) * line)) < 1e-4 && t.x > first->x + 0.3) cell = &t;
    ASSERT_NE(cell, nullptr);
    EXPECT_LE(printer.TextWidth(cell->text), room + 1e-9) << cell->text;
    std::string want = numbers[i];
    want.erase(std::remove(want.begin(), want.end(), ','), want.end());
    const double value = std::strtod(want.c_str(), nullptr);
    if (cell->text.find_first_not_of('#') == std::string::npos) {
      EXPECT_FALSE(cell->text.empty());
      continue;
    }
    char* end = nullptr;
    const double shown = std::strtod(cell->text.c_str(), &end);
    ASSERT_TRUE(end && *end == '\0') << cell->text;
    // The place of its last figure: half of it is the most it may be off.
    const size_t e = cell->text.find('E');
    const std::string mantissa = cell->text.substr(0, e);
    const size_t point = mantissa.find('.');
    const int decimals = point == std::string::npos ? 0 : int(mantissa.size() - point - 1);
    const int exponent = e == std::string::npos ? 0 : std::atoi(cell->text.c_str() + e + 1);
    EXPECT_LE(std::fabs(shown - value), 0.5 * std::pow(10.0, exponent - decimals) * (1 + 1e-12))
        << cell->text;
    if (value != 0) {
      EXPECT_NE(shown, 0) << cell->text;
    }
  }
  EXPECT_NE(find("0.5"), nullptr);  // what fits stays as it is
}

// A number past a double either way has no value a double can show to its
// figures: it is printed as text, its beginning and the cut mark, never as
// 0 nor as the largest double. Numbers in a double's range still shorten.
TEST(GridCellText, ANumberPastADoubleEitherWayIsCutAndMarked) {
  const auto chars = [](const std::string& t) { return double(t.size()); };
  const std::string mark = nv::output::kCutMark;
  struct Case {
    const char* text;
    double room;
    const char* printed;
  };
  for (const Case& c : std::vector<Case>{{"1.5E-400", 5, "1.5E"},
                                         {"-2.5E-320", 6, "-2.5E"},
                                         {"1.5E+400", 5, "1.5E"},
                                         {"2.25E-300", 6, "2E-300"}}) {
    SCOPED_TRACE(c.text);
    const std::string printed = nv::output::Fit_Cell_Text(c.text, c.room, chars);
    const bool cut = std::string(c.printed).find("E") + 1 == std::strlen(c.printed);
    EXPECT_EQ(printed, cut ? std::string(c.printed) + mark : std::string(c.printed));
  }
}

TEST_F(GridReportTest, CancelStopsWithinOneRowAndDropsTheDocument) {
  pipes(200);
  FakeTable v(3);
  v.index = all(200);
  v.GRD(0)->setRow(2);
  v.GRD(0)->setCol(1);
  // The dialog's Cancel arrives while the 10th row's events are let through.
  static int polls;
  polls = 0;
  NvPlatformHooks h{};
  h.process_events = [] {
    if (++polls == 10) nv::output::print_state().Print_Cancel = -1;
  };
  nv::platform::set_hooks(&h);
  Print_Grid_Report(v, v.GRD(0), "T", 0, 4, &v.index, 1);
  EXPECT_EQ(events("KillDoc"), 1);
  EXPECT_EQ(events("EndDoc"), 0);
  // Events run once before the first row and after every row: the tenth
  // run follows row 9, and no further row is printed.
  EXPECT_NE(find("r9c1"), nullptr);
  EXPECT_EQ(find("r10c1"), nullptr);
  EXPECT_EQ(v.GRD(0)->Row(), 2);
  EXPECT_EQ(v.GRD(0)->Col(), 1);
}

// A printer that fails once at its n-th text.
class FailingPrinter : public RecordingReportPrinter {
 public:
  int fail_at = 0, printed = 0;

 protected:
  void draw_text(double x, double y, const std::string& t) override {
    if (++printed == fail_at) throw PrintFault(482);
    RecordingReportPrinter::draw_text(x, y, t);
  }
};

TEST_F(GridReportTest, APrinterFailureAsksRetryOrCancel) {
  pipes(5);
  FakeTable v(3);
  v.index = all(5);
  for (int32_t answer : {NV_ID_RETRY, NV_ID_CANCEL}) {
    SCOPED_TRACE(answer);
    FailingPrinter fp;
    fp.fail_at = 6;
    table_seams().Report_Printer = [&] { return &fp; };
    nv::platform::script_answers({answer});
    Print_Grid_Report(v, v.GRD(0), "T", 0, 4, &v.index, 1);
    const auto m = take_messages();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0], "Print Error - Error Code:482...");
    bool all_rows = true;
    for (int32_t r = 1; r <= 5; ++r) {
      bool found = false;
      for (const auto& t : fp.texts) found |= t.text == "r" + std::to_string(r) + "c2";
      all_rows &= found;
    }
    int kills = 0;
    for (const auto& e : fp.events) kills += e.name == "KillDoc";
    EXPECT_EQ(all_rows, answer == NV_ID_RETRY);
    EXPECT_EQ(kills, answer == NV_ID_CANCEL ? 1 : 0);
  }
}

TEST_F(GridReportTest, NothingToPrintDropsTheDocumentAndNoWidthGivesZero) {
  FakeTable v(3);
  v.index = {0};
  EXPECT_EQ(Print_Grid_Report(v, v.GRD(0), "T", 0, 4, &v.index, 1), 1);
  EXPECT_EQ(events("KillDoc"), 1);
  for (int c = 0; c < 3; ++c) v.GRD(0)->setColWidth(c, 100);  // below 120 twips: no paper width
  v.index = {1, 1};
  EXPECT_EQ(Print_Grid_Report(v, v.GRD(0), "T", 0, 4, &v.index, 1), 0);
  EXPECT_EQ(events("KillDoc"), 2);
}

TEST_F(GridReportTest, FacilityColoursPrintAsSelectedColor) {
  FakeTable v(3);
  FlexGrid* g = v.GRD(0);
  g->setColData(2, 7);
  g->setRows(4);
  g->setTextMatrix(1, 1, "Mains");
  g->set_cell_back_color(1, 2, 0x0000FF);
  g->setTextMatrix(2, 1, "Services");
  g->setTextMatrix(2, 2, "Default");
  g->set_cell_back_color(2, 2, 0x00FF00);
  g->setTextMatrix(3, 1, "Other");
  g->setTextMatrix(3, 2, "n/a");
  g->set_cell_back_color(3, 2, 0xFFFFC0);
  g->setRow(1);
  g->setCol(1);
  ASSERT_EQ(Print_Grid_Report(v, g, "Facility Settings", 0, 80, nullptr, 1), 1);
  const auto* sel = find("Selected Color");
  ASSERT_NE(sel, nullptr);
  EXPECT_EQ(sel->colour, 0x0000FF);
  ASSERT_NE(find("Default"), nullptr);
  EXPECT_EQ(find("Default")->colour, 0);
  ASSERT_NE(find("n/a"), nullptr);
  EXPECT_EQ(find("n/a")->colour, 0);
  EXPECT_EQ(find("Mains")->colour, 0);
  EXPECT_EQ(g->Row(), 1);
  EXPECT_EQ(g->Col(), 1);
}

// An attribute tab finds its rows with its own kind's link settings: a
// linked customer table finds them while the pipes' link is off, and a
// linked pipe table does not make the customer tab find any.
TEST_F(GridReportTest, EachAttributeTabReadsItsOwnKindsLinkSettings) {
  pipes(2);  // nodes A and B
  for (int32_t p = 1; p <= 2; ++p) SetPdtVal(p, 43, ("P-" + std::to_string(p)).c_str(), 0);
  ReallocCdt(2);
  for (int32_t c = 1; c <= 2; ++c) {
    GetNextCdtCnt();
    SetCdtVal(c, 401, "", GetNextCid());
    SetCdtVal(c, 422, ("C-" + std::to_string(c)).c_str(), 0);
  }
  // A real dBase table of the kind linked, holding the keys the report
  // looks up; a record of another kind finds nothing.
  struct Case {
    const char* name;
    int16_t kind;
    int16_t linked;  // the attribute kind with a table
    std::vector<std::string> keys;
    int32_t found;
  };
  const Case cases[] = {
      {"customers", 82, 0, {"C-1", "C-2"}, 1}, {"customers, only the pipes linked", 82, 1, {"C-1", "C-2"}, 0},
      {"nodes", 122, 2, {"A", "B"}, 1},        {"nodes, only the customers linked", 122, 0, {"A", "B"}, 0},
      {"pipes", 124, 1, {"P-1", "P-2"}, 1},
  };
  for (const Case& c : cases) {
    nv::data::reset_att_state();
    std::vector<std::vector<std::string>> rows;
    for (const std::string& k : c.keys) rows.push_back({k});
    ASSERT_TRUE(nv::data::test::attach_att_table(c.linked, {{"LINK_ID", 10, 40}}, rows, 2)) << c.name;
    FakeTable v(3);
    v.index = all(2);
    v.TB()->setCurrentIndex(1);
    ASSERT_EQ(Print_Grid_Report(v, v.GRD(1), "T", 0, c.kind, &v.index, 1), 1) << c.name;
    EXPECT_EQ(v.found_of, (std::map<int32_t, int32_t>{{1, c.found}, {2, c.found}})) << c.name;
  }
}

TEST_F(GridReportTest, TwoSheetsOfAFixtureTableAsPdfAndPng) {
  pipes(30);
  FakeTable v(5);
  v.index = all(30);
  v.texts[{1, 1}] = "First";
  lines = 20;
  const auto out = nv::shell::test::test_output("tables_grid_report") / "grid_report.pdf";
  std::filesystem::remove(out);
  {
    QPrinter qp(QPrinter::HighResolution);
    qp.setOutputFormat(QPrinter::PdfFormat);
    qp.setOutputFileName(QString::fromStdString(out.string()));
    qp.setPageSize(QPageSize(QPageSize::Letter));
    nv::platform::QtReportPrinter p(&qp);
    table_seams().Report_Printer = [&] { return &p; };
    ASSERT_EQ(Print_Grid_Report(v, v.GRD(0), "Pipe Model Data Report - m", 0, 4, &v.index, 1), 1);
  }
  auto doc = Poppler::Document::load(QString::fromStdString(out.string()));
  ASSERT_TRUE(doc);
  ASSERT_EQ(doc->numPages(), 2);
  const QString one = doc->page(0)->text(QRectF()), two = doc->page(1)->text(QRectF());
  EXPECT_TRUE(one.contains("Pipe Model Data Report - m"));
  EXPECT_TRUE(one.contains("First"));
  EXPECT_TRUE(one.contains("Page 1"));
  EXPECT_TRUE(two.contains("r30c4"));
  EXPECT_TRUE(two.contains("Page 2"));
  for (int i = 0; i < 2; ++i)
    doc->page(i)->renderToImage(60, 60).save(QString::fromStdString(
        (out.parent_path() / ("grid_report_" + std::to_string(i + 1) + ".png")).string()));
}

// ---- CSV ----

std::string read_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The file's rows as Python's csv module reads them, one field a line
// (fields as hex so any byte comes back exactly), rows ended by "--".
std::string python_fields(const std::string& path) {
  const std::string cmd =
      "python3 -c \"import csv,sys\n"
      "with open(sys.argv[1], newline='', encoding='latin-1') as f:\n"
      "  for row in csv.reader(f):\n"
      "    for x in row: print(x.encode('latin-1').hex())\n"
      "    print('--')\" '" +
      path + "' 2>/dev/null";
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}
std::string hex_rows(const std::vector<std::vector<std::string>>& rows) {
  std::string out;
  for (const auto& r : rows) {
    for (const auto& f : r) {
      static const char* d = "0123456789abcdef";
      for (unsigned char c : f) {
        out += d[c >> 4];
        out += d[c & 15];
      }
      out += "\n";
    }
    out += "--\n";
  }
  return out;
}

class GridCsvTest : public TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    tree.write("settings/f.fac", fac_file_10_1({{"UnSpecified", 0}}));
    Load_Fac_Table(settings + "f.fac");
    build_network({"A", "B"}, {{1, 2}, {2, 1}, {1, 2}});
    Apply_Fac_Defaults();
  }
};

TEST_F(GridCsvTest, BothTabsReadBackFieldByField) {
  FakeTable v(5);
  v.GRD(0)->setColWidth(3, 0);  // hidden: left out
  v.GRD(1)->setColWidth(3, 0);
  v.index = {2, 3, 1};
  v.texts[{3, 1}] = "2\" PE, coated";
  v.texts[{3, 2}] = "";
  v.texts[{3, 4}] = "Caf\xE9  ";
  v.texts[{1, 2}] = " lead ";
  const std::string file = model + "_p.csv";
  for (int16_t tab : {0, 1}) {
    SCOPED_TRACE(tab);
    v.TB()->setCurrentIndex(tab);
    std::filesystem::remove(file);
    ASSERT_EQ(Save_Grid_CSV(v, 4, "_p.csv", v.index, 78, 1, AttSettings{}), 0);
    const std::string t = tab ? "a" : "r";
    std::vector<std::vector<std::string>> want = {
        {"Col 0", "Col 1", "Col 2", "Col 4"},
        {"3", "2\" PE, coated", "", "Caf\xE9  "},
        {"1", t + "1c1", " lead ", t + "1c4"},
    };
    if (tab == 1) want[1] = {"3", "2\" PE, coated", "", "Caf\xE9  "};
    // The bytes: every field quoted, inner quotes doubled, CR LF.
    std::string bytes;
    for (const auto& row : want) {
      for (size_t i = 0; i < row.size(); ++i)
        bytes += Quote_Text(row[i]) + (i + 1 < row.size() ? "," : "\r\n");
    }
    EXPECT_EQ(read_file(file), bytes);
    const std::string py = python_fields(file);
    if (py.empty()) GTEST_FAIL() << "python3 not found";
    EXPECT_EQ(py, hex_rows(want));
  }
  EXPECT_EQ(take_messages().back(), "CSV File Created - Data Saved To " + model + "_p.csv...");
}

TEST_F(GridCsvTest, ThePipeTablesFileHoldsEveryListedPipe) {
  for (int32_t r = 1; r <= 3; ++r) SetPdtVal(r, 43, ("ID, " + std::to_string(r)).c_str(), 0);
  ViewPipe* v = Show_View_Pipe();
  QApplication::processEvents();
  v->IMG_CSV_Click();
  const std::string text = read_file(model + "_p.csv");
  size_t lines = 0;
  for (size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", p + 2)) ++lines;
  EXPECT_EQ(lines, 4u);
  EXPECT_EQ(text.rfind("\"Record Number\",", 0), 0u) << text.substr(0, 40);
  EXPECT_NE(text.find("\r\n\"1\","), std::string::npos);
  EXPECT_NE(text.find("\r\n\"3\","), std::string::npos);
  v->TB()->setCurrentIndex(1);
  QApplication::processEvents();
  nv::platform::script_answers({NV_ID_YES});
  v->IMG_CSV_Click();
  EXPECT_NE(read_file(model + "_p.csv").find("\"ID, 2\""), std::string::npos);
  v->CMD_CLOSE_Click();
  QApplication::processEvents();
}

// The node table's own export: a line for every listed node, with the
// flow error of each from the balance of its links.
TEST_F(GridCsvTest, TheNodeTablesFileHoldsEveryListedNodeWithItsFlowError) {
  const double flows[] = {5, 2, 1};  // A to B, B to A, A to B
  for (int32_t r = 1; r <= 3; ++r) {
    SetPdtVal(r, 12, "", flows[r - 1]);
    SetPdtVal(r, 97, "", 1);
  }
  for (int32_t n = 1; n <= 2; ++n) SetNdtVal(n, 363, "", 1);
  SetNdtVal(1, 305, "", 1);
  ViewNode* v = Show_View_Node();
  QApplication::processEvents();
  v->IMG_CSV_Click();
  std::istringstream text(read_file(model + "_n.csv"));
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(text, line);) {
    ASSERT_FALSE(line.empty() || line.back() != '\r') << line;
    line.pop_back();
    std::vector<std::string> cells;
    std::stringstream cs(line);
    for (std::string c; std::getline(cs, c, ',');)
      cells.push_back(c.size() >= 2 ? c.substr(1, c.size() - 2) : c);
    rows.push_back(cells);
  }
  ASSERT_EQ(rows.size(), 3u) << "the header and both nodes";
  const auto col = std::find(rows[0].begin(), rows[0].end(), "Flow Error") - rows[0].begin();
  ASSERT_LT(size_t(col), rows[0].size());
  // A: out 5 + 1, in 2, base load 1: |1 + (2 - 6)| = 3. B: |0 + (6 - 2)| = 4.
  EXPECT_NEAR(nv::shell::Text_To_Num(rows[1][size_t(col)]), 3, 1e-3);
  EXPECT_NEAR(nv::shell::Text_To_Num(rows[2][size_t(col)]), 4, 1e-3);
  v->CMD_CLOSE_Click();
  QApplication::processEvents();
}

// The table windows' own CSV buttons check the records as the Export menu
// does: a value past its field's range (a NaN length, a load of 1e30, a
// Status byte of 256) would be written as another value, so each window
// that writes records refuses with the records named and writes nothing.
// Back in range, the pipe table writes its file.
TEST_F(GridCsvTest, EveryTablesCsvButtonRefusesARecordPastItsRange) {
  struct Road {
    const char* window;
    const char* suffix;
    void (*click)();
  };
  const Road roads[] = {
      {"Pipe Data", "_p.csv",
       [] {
         ViewPipe* v = Show_View_Pipe();
         QApplication::processEvents();
         v->IMG_CSV_Click();
         v->CMD_CLOSE_Click();
       }},
      {"Node Data", "_n.csv",
       [] {
         ViewNode* v = Show_View_Node();
         QApplication::processEvents();
         v->IMG_CSV_Click();
         v->CMD_CLOSE_Click();
       }},
      {"Customer Data", "_c.csv",
       [] {
         ViewCust* v = Show_View_Cust();
         QApplication::processEvents();
         v->IMG_CSV_Click();
         v->CMD_CLOSE_Click();
       }},
      {"User Text Data", "_n.csv",
       [] {
         ViewGtx* v = Show_View_Gtx();
         QApplication::processEvents();
         v->image_click("IMG_CSV");
         v->CMD_CLOSE_Click();
       }},
  };
  for (const auto& c : nv::editor::test::kPastRangeCases) {
    SCOPED_TRACE(c.what);
    for (const Road& r : roads) {
      SCOPED_TRACE(r.window);
      build_network({"A", "B"}, {{1, 2}});
      Apply_Fac_Defaults();
      c.set();
      std::filesystem::remove(model + r.suffix);
      nv::shell::settings_globals().Dialog_Result = 0;
      r.click();
      QApplication::processEvents();
      const auto boxes = take_messages();
      ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
      EXPECT_EQ(boxes[0].rfind("1 Record Holds A Value Past Its Field's Range - Nothing Was Exported:\n", 0),
                0u)
          << boxes[0];
      EXPECT_NE(boxes[0].find(c.named), std::string::npos) << boxes[0];
      EXPECT_FALSE(std::filesystem::exists(model + r.suffix));
      EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
    }
  }
  build_network({"A", "B"}, {{1, 2}});
  Apply_Fac_Defaults();
  nv::shell::settings_globals().Dialog_Result = 0;
  roads[0].click();
  EXPECT_TRUE(std::filesystem::exists(model + "_p.csv"));
  EXPECT_EQ(take_messages(),
            std::vector<std::string>{"CSV File Created - Data Saved To " + model + "_p.csv..."});
}

TEST_F(GridCsvTest, OverwriteDeclinedOrAFailedWriteKeepsThePreviousFile) {
  FakeTable v(2);
  v.index = {1, 1};
  const std::string file = model + "_p.csv";
  tree.write("models/m_p.csv", "old");
  nv::platform::script_answers({NV_ID_NO});
  EXPECT_EQ(Save_Grid_CSV(v, 4, "_p.csv", v.index, 78, 1, AttSettings{}), -1);
  auto m = nv::platform::recorded_messages();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].text, "The Output File " + file + " Exists - Overwrite It...");
  EXPECT_EQ(m[0].title, "Norvanta Warning...");
  EXPECT_EQ(m[1].text, "Error Creating CSV File...");
  EXPECT_EQ(read_file(file), "old");
  // The new file cannot be made: the old one stays.
  std::filesystem::create_directory(file + ".tmp");
  nv::platform::recorded_messages().clear();
  nv::platform::script_answers({NV_ID_YES});
  EXPECT_EQ(Save_Grid_CSV(v, 4, "_p.csv", v.index, 78, 1, AttSettings{}), -1);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  EXPECT_EQ(read_file(file), "old");
  EXPECT_EQ(nv::platform::recorded_messages().back().text, "Error Creating CSV File...");
}

}  // namespace
}  // namespace nv::tables::test
