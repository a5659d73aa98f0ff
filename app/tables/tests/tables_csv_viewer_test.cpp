// The CSV viewer: the dialect read and written (edge cases, files written
// by Python's csv module, bad input), editing, highlight, sorting, closing,
// rows, columns, the clipboard, find, printing and the spreadsheet hook.
#include <poppler-qt6.h>

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QPrinter>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <fstream>

#include "base/chooser_lists.h"
#include "base/shell_globals.h"
#include "platform/desktop_hooks.h"
#include "platform/qt/report_printer.h"
#include "shell/tests/window_test_support.h"
#include "tables/FindValue.h"
#include "tables/SetColumns.h"
#include "tables/SetGoto.h"
#include "tables/ViewCSV.h"
#include "tables/csv_messages.h"
#include "tables/fnct_csv_table.h"
#include "tables/grid_report.h"
#include "tables/tests/tables_test_support.h"

namespace nv::tables::test {
namespace {

std::string slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

using Rows = std::vector<std::vector<std::string>>;

Rows grid_rows(FlexGrid& g) {
  Rows out;
  for (int r = 0; r < g.Rows(); ++r) {
    out.emplace_back();
    for (int c = 0; c < g.Cols(); ++c) out.back().push_back(g.TextMatrix(r, c));
  }
  return out;
}

class CsvViewerTest : public TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    reset_find_globals();
    reset_csv_table_request();
    nv::platform::reset_desktop_hooks();
    nv::shell::settings_globals().Model_Folder = models;
  }
  void TearDown() override {
    nv::shell::modal_driver() = nullptr;
    TablesTest::TearDown();
  }
  // A viewer loaded on the text as a file.
  std::unique_ptr<ViewCSV> open(const std::string& text, const std::string& name = "t.csv") {
    tree.write("models/" + name, text);
    csv_table_request().Table_File = models + name;
    auto v = std::make_unique<ViewCSV>();
    v->Form_Load();
    return v;
  }
  Rows read(const std::string& text) { return grid_rows(*open(text)->GRD_); }
  void click(ViewCSV& v, int r, int c) {
    v.GRD_->setRow(r);
    v.GRD_->setCol(c);
    v.GRD_Click();
  }
  void type_and_enter(ViewCSV& v, const std::string& text) {
    v.DAT_ED->setText(QString::fromLatin1(text.c_str()));
    int16_t key = 13;
    v.DAT_ED_KeyPress(key);
    EXPECT_EQ(key, 0);
  }
  // Answers the next file chooser with the name.
  void choose(const std::string& path) {
    nv::shell::modal_driver() = [path](QDialog& d) {
      auto& c = dynamic_cast<nv::shell::ChooserDialog&>(d);
      nv::shell::set_combo_text(c.DAT_FILENAME, path);
      c.Press_Continue();
    };
  }
};

TEST_F(CsvViewerTest, DialectRoutines) {
  EXPECT_EQ(Count_CSV_Separators("a,b,c"), 2);
  EXPECT_EQ(Count_CSV_Separators("\"x,y\",z"), 1);
  EXPECT_EQ(Count_CSV_Separators("a,b,"), 2);
  EXPECT_EQ(Count_CSV_Separators(""), 0);
  EXPECT_EQ(Count_CSV_Separators("a,\"b,c\",d"), 2);
  EXPECT_EQ(Quote_Text("abc"), "\"abc\"");
  EXPECT_EQ(Quote_Text("5\" pipe"), "\"5\"\" pipe\"");
}

TEST_F(CsvViewerTest, ReadingEdgeCases) {
  struct Case {
    const char* what;
    std::string text;
    Rows want;
  } cases[] = {
      {"header only", "\"A\",\"B\"\r\n", {{"A", "B"}, {"1", ""}}},
      {"empty file", "", {{""}, {"1"}}},
      // A record's fields stay in its row: a short one leaves its last
      // cells empty, a long one widens the table.
      {"short line keeps its row",
       "h1,h2,h3\r\na,b\r\nc,d,e\r\n",
       {{"h1", "h2", "h3"}, {"a", "b", ""}, {"c", "d", "e"}}},
      {"long line keeps its row",
       "h1,h2\r\na,b,c\r\nd\r\n",
       {{"h1", "h2", ""}, {"a", "b", "c"}, {"d", "", ""}}},
      {"long line with a line end in a cell",
       "h\r\n\"x\r\ny\",2\r\n3\r\n",
       {{"h", ""}, {"x\r\ny", "2"}, {"3", ""}}},
      {"quoted comma", "\"x,y\",z\r\n1,2\r\n", {{"x,y", "z"}, {"1", "2"}}},
      // A bare field's blanks are its own, as the file holds them.
      {"blanks before a field", "a,   b\r\n  \"c\",d \r\n", {{"a", "   b"}, {"c", "d "}}},
      {"cut inside a quoted field", "a,b\r\n\"1\",\"tw", {{"a", "b"}, {"1", "tw"}}},
      {"LF and no last line end", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
      {"lone quote of an older file", "a,b\r\n\"5\" pipe\",x\r\n", {{"a", "b"}, {"5\" pipe", "x"}}},
      {"Windows-1252 letters",
       "Caf\xe9,\xb0"
       "F\r\n\xfc,\x80\r\n",
       {{"Caf\xe9",
         "\xb0"
         "F"},
        {"\xfc", "\x80"}}},
      // Valid UTF-8, with or without its mark, is read as UTF-8 (the grid's
      // ANSI face shows the same letters).
      {"UTF-8", "Caf\xC3\xA9,\xE2\x82\xAC\r\n\xC3\xBC,x\r\n", {{"Caf\xe9", "\x80"}, {"\xfc", "x"}}},
      {"UTF-8 with its mark",
       "\xEF\xBB\xBF"
       "A,B\r\n1,2\r\n",
       {{"A", "B"}, {"1", "2"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(read(c.text), c.want) << c.what;
}

// The cells Python's csv module read back from its own file.
Rows python_cells(const std::string& path) {
  Rows out(1);
  std::ifstream f(path, std::ios::binary);
  std::string line;
  while (std::getline(f, line)) {
    if (line == "\f") {
      out.emplace_back();
      continue;
    }
    std::string cell;
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == 'r' || line[i + 1] == 'n')) {
        cell += line[i + 1] == 'r' ? '\r' : '\n';
        ++i;
      } else {
        cell += line[i];
      }
    }
    out.back().push_back(cell);
  }
  out.pop_back();
  return out;
}

TEST_F(CsvViewerTest, ReadsFilesWrittenByPythonAsPythonReadsThem) {
  for (const char* name : {"quote_all.csv", "quote_minimal.csv"}) {
    const std::string file = std::string(NV_SOURCE_DIR) + "/app/tables/tests/data/" + name;
    EXPECT_EQ(read(slurp(file)), python_cells(file + ".cells")) << name;
  }
}

TEST_F(CsvViewerTest, BadInputLeavesTheGridAsItWas) {
  auto v = open("a,b\r\n1,2\r\n");
  const Rows before = grid_rows(*v->GRD_);
  std::string garbage(4096, '\0');
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 7919) % 256);
  tree.write("models/bad.bin", garbage);
  tree.write("models/long.csv", std::string(50u << 20, 'x') + "\r\n");
  for (const char* bad : {"bad.bin", "long.csv"}) {
    nv::platform::recorded_messages().clear();
    v->File_IO(1, 0, models + bad);
    EXPECT_EQ(grid_rows(*v->GRD_), before) << bad;
    ASSERT_EQ(nv::platform::recorded_messages().size(), 1u) << bad;
    EXPECT_EQ(nv::platform::recorded_messages()[0].text, csvmsg::not_a_table(models + bad));
  }
  // A file that is not there is not read and not reported.
  nv::platform::recorded_messages().clear();
  v->File_IO(1, 0, models + "none.csv");
  EXPECT_EQ(grid_rows(*v->GRD_), before);
  EXPECT_TRUE(nv::platform::recorded_messages().empty());
}

TEST_F(CsvViewerTest, WritingQuotesEveryCellAndReadsBackByteIdentical) {
  auto v = open("h,\"w,x\",y\r\n1,2,3\r\n");
  v->GRD_->setTextMatrix(1, 1, "trail   ");
  v->GRD_->setTextMatrix(1, 2, "two\r\nlines");
  v->GRD_->setColWidth(2, 0);  // hidden columns are written too
  v->File_IO(0, 0, models + "out.csv");
  const std::string written = slurp(models + "out.csv");
  // Every cell whole: its blanks and its line end kept.
  EXPECT_EQ(written, "\"h\",\"w,x\",\"y\"\r\n\"1\",\"trail   \",\"two\r\nlines\"\r\n");
  // A quote in a cell is doubled, so it reads back whole.
  v->GRD_->setTextMatrix(1, 0, "5\" pipe");
  v->File_IO(0, 0, models + "out.csv");
  auto w = open(slurp(models + "out.csv"), "again.csv");
  EXPECT_EQ(grid_rows(*w->GRD_), (Rows{{"h", "w,x", "y"}, {"5\" pipe", "trail   ", "two\r\nlines"}}));
  w->File_IO(0, 0, models + "again2.csv");
  EXPECT_EQ(slurp(models + "again2.csv"), slurp(models + "out.csv"));
}

// Files Python's csv module writes (quotes, commas, line ends and blanks in
// cells, UTF-8 with and without its mark, Latin-1, 200,000 rows), opened and
// saved with no edit: Python reads the saved file cell for cell as it read
// the file opened; one written every cell quoted comes back byte for byte.
TEST_F(CsvViewerTest, FilesSavedWithNoEditReadBackAsTheyWere) {
  const std::string script = models + "files.py";
  tree.write(
      "models/files.py",
      "import csv, io, sys\n"
      "d = sys.argv[2]\n"
      "def put(name, rows, enc='latin-1', **kw):\n"
      "  with open(d + name, 'w', newline='', encoding=enc) as f:\n"
      "    csv.writer(f, **kw).writerows(rows)\n"
      "def cells(path):\n"
      "  raw = open(path, 'rb').read()\n"
      "  enc = 'utf-8-sig' if 'utf8' in path else 'latin-1'\n"
      "  return raw.startswith(b'\\xef\\xbb\\xbf'), list(csv.reader(io.StringIO(raw.decode(enc), "
      "newline='')))\n"
      "names = ['quotes', 'commas', 'line_ends', 'blanks', 'utf8', 'utf8_mark', 'latin1', 'all_quoted', "
      "'rows']\n"
      "if sys.argv[1] == 'write':\n"
      "  put('quotes.csv', [['Code', 'Text'], ['A1', 'He said \"hi\"'], ['B2', '5\" pipe'], ['\"', "
      "'\"\"']])\n"
      "  put('commas.csv', [['Code', 'Text'], ['a,b', ',,'], [',', 'x,']])\n"
      "  put('line_ends.csv', [['Code', 'Text'], ['two\\r\\nlines', 'one\\nline'], ['cr\\rcell', "
      "'end\\r\\n']])\n"
      "  put('blanks.csv', [['Code', 'Text', 'Qty'], ['trail   ', '   lead', '  both  '], ['', '   ', "
      "'x']])\n"
      "  u = [['Name', 'Unit'], ['Caf\\u00e9', '\\u00b0F'], ['\\u4e2d\\u6587', '\\u20ac \\U0001F600']]\n"
      "  put('utf8.csv', u, 'utf-8')\n"
      "  put('utf8_mark.csv', u, 'utf-8-sig')\n"
      "  put('latin1.csv', [['Name', 'Unit'], ['Caf\\u00e9', '\\u00b0F'], ['\\u00fc\\u00df', '\\u00bd']])\n"
      "  put('all_quoted.csv', [['Code', 'Text'], ['a', 'b \"c\"'], ['', ' x ']], quoting=csv.QUOTE_ALL)\n"
      "  put('rows.csv', [['N', 'Name', 'Note']] + [[str(i), 'P-%d' % i, 'n, %d' % i] for i in range(1, "
      "200001)])\n"
      "else:\n"
      "  for n in names:\n"
      "    a, b = d + n + '.csv', d + 'saved_' + n + '.csv'\n"
      "    same = open(a, 'rb').read() == open(b, 'rb').read()\n"
      "    print(n, 'bytes' if same else 'cells' if cells(a) == cells(b) else 'differs', "
      "len(cells(a)[1]))\n");
  const auto python = [&](const std::string& what) {
    std::string out;
    if (FILE* p = popen(("python3 '" + script + "' " + what + " '" + models + "' 2>&1").c_str(), "r")) {
      char buf[4096];
      for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
      pclose(p);
    }
    return out;
  };
  ASSERT_EQ(python("write"), "");
  for (const char* name :
       {"quotes", "commas", "line_ends", "blanks", "utf8", "utf8_mark", "latin1", "all_quoted", "rows"}) {
    csv_table_request().Table_File = models + name + ".csv";
    ViewCSV v;
    v.Form_Load();
    v.File_IO(0, 0, models + "saved_" + name + ".csv");
    EXPECT_FALSE(v.last_write_failed()) << name;
  }
  EXPECT_EQ(python("compare"),
            "quotes cells 4\ncommas cells 3\nline_ends cells 3\nblanks cells 3\nutf8 cells 3\n"
            "utf8_mark cells 3\nlatin1 cells 3\nall_quoted bytes 3\nrows cells 200001\n");
}

// A save with no edit writes what the file held: no row, field or byte it
// did not hold (a lone header, a record longer than the header, an empty
// record of a one-column table, the UTF-8 mark over bytes that are not
// UTF-8, cells that begin with U+FEFF); Python's csv module reads the same
// cells, and a file in the viewer's own form (every field quoted) comes
// back byte for byte.
TEST_F(CsvViewerTest, ASaveWithNoEditWritesWhatTheFileHeld) {
  const std::string script = std::string(NV_SOURCE_DIR) + "/app/tables/tests/data/csv_no_edit.py";
  const auto python = [&](const std::string& what) {
    std::string out;
    if (FILE* p = popen(("python3 '" + script + "' " + what + " 2>&1").c_str(), "r")) {
      char buf[4096];
      for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
      pclose(p);
    }
    return out;
  };
  ASSERT_EQ(python("write '" + models + "'"), "");
  for (const char* name :
       {"header_only", "extra_field", "one_column", "blank_line", "mark_latin1", "feff_cell", "spreadsheet"}) {
    csv_table_request().Table_File = models + name + ".csv";
    ViewCSV v;
    v.Form_Load();
    // Clicking cells and leaving them as they were is no edit.
    click(v, 1, 0);
    click(v, 0, 1);
    click(v, 1, 1);
    v.Save_DAT_ED(true);
    EXPECT_EQ(v.File_State, -1) << name;
    v.File_IO(0, 0, models + "viewer_" + name + ".csv");
    EXPECT_FALSE(v.last_write_failed()) << name;
  }
  EXPECT_EQ(python("compare '" + models + "' viewer"),
            "header_only bytes\nextra_field cells\none_column cells\nblank_line cells\nmark_latin1 cells\n"
            "feff_cell cells\nspreadsheet cells\n");
  // The grid still shows a lone header's data row; filled, it is written.
  {
    csv_table_request().Table_File = models + "header_only.csv";
    ViewCSV v;
    v.Form_Load();
    EXPECT_EQ(grid_rows(*v.GRD_), (Rows{{"Code", "Text"}, {"1", ""}}));
    v.File_IO(0, 0, models + "lone.csv");
    EXPECT_EQ(slurp(models + "lone.csv"), "\"Code\",\"Text\"\r\n");
    click(v, 1, 1);
    type_and_enter(v, "new");
    v.File_IO(0, 0, models + "lone.csv");
    EXPECT_EQ(slurp(models + "lone.csv"), "\"Code\",\"Text\"\r\n\"1\",\"new\"\r\n");
  }
  // A short record filled past its end is written as far as it was filled.
  {
    auto v = open("A,B,C\r\n1\r\n2,3,4,5\r\n");
    v->GRD_->setTextMatrix(1, 2, "z");
    v->File_IO(0, 0, models + "filled.csv");
    EXPECT_EQ(slurp(models + "filled.csv"),
              "\"A\",\"B\",\"C\"\r\n\"1\",\"\",\"z\"\r\n\"2\",\"3\",\"4\",\"5\"\r\n");
  }
  // A moved row of a UTF-8 file keeps its letters past the ANSI code page
  // and its own field count.
  {
    auto v = open("N,T\r\n1,\xE4\xB8\xAD\r\n2\r\n");
    v->GRD_->setRow(2);
    nv::platform::script_answers({NV_ID_OK});
    QTimer::singleShot(0, [&] { v->GRD_->setRow(1); });
    v->Move_Record();
    v->File_IO(0, 0, models + "moved.csv");
    EXPECT_EQ(slurp(models + "moved.csv"), "\"N\",\"T\"\r\n\"1\"\r\n\"2\",\"\xE4\xB8\xAD\"\r\n");
  }
}

TEST_F(CsvViewerTest, SaveAsTxtWritesCsvAndAFailedWriteKeepsTheOldFile) {
  auto v = open("a\r\nb\r\n");
  nv::shell::settings_globals().Reminders_On = 1;
  choose(models + "named.txt");
  v->Save_File();
  EXPECT_EQ(v->File_Name, models + "named.csv");
  EXPECT_EQ(slurp(models + "named.csv"), "\"a\"\r\n\"b\"\r\n");
  EXPECT_FALSE(std::filesystem::exists(models + "named.txt"));
  EXPECT_EQ(nv::platform::recorded_messages().back().text, "File Saved...");
  // The temporary file cannot be made: a message, no "File Saved...", the
  // old file as it was.
  std::filesystem::create_directory(models + "named.csv.tmp~");
  v->GRD_->setTextMatrix(1, 0, "changed");
  nv::platform::recorded_messages().clear();
  v->File_IO(0, 0, models + "named.csv");
  EXPECT_TRUE(v->last_write_failed());
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text, csvmsg::not_saved(models + "named.csv"));
  EXPECT_EQ(slurp(models + "named.csv"), "\"a\"\r\n\"b\"\r\n");
}

TEST_F(CsvViewerTest, EditingAndHighlight) {
  auto v = open("N,Name,Qty\r\n1,a,5\r\n2,b,7\r\n");
  FlexGrid& g = *v->GRD_;
  g.set_cell_back_color(2, 2, kCellLocked);  // a marked cell
  click(*v, 0, 2);                           // header: column highlight
  EXPECT_EQ(v->Hilit_Col_No, 2);
  EXPECT_EQ(g.cell_back_color(0, 2), kCellFixedHilit);
  EXPECT_EQ(g.cell_back_color(1, 2), kCellPlainHilit);
  EXPECT_EQ(g.cell_back_color(2, 2), kCellLockedHilit);
  EXPECT_TRUE(v->DAT_ED->isVisibleTo(v.get()));
  EXPECT_EQ(v->DAT_ED->text(), "Qty");
  type_and_enter(*v, "Count");
  EXPECT_EQ(g.TextMatrix(0, 2), "Count");
  EXPECT_TRUE(v->Model_Changed);
  EXPECT_EQ(v->File_State, -1);  // not opened through the viewer's own chooser
  click(*v, 1, 1);               // data row: row highlight, column cleared
  EXPECT_EQ(v->Hilit_Col_No, -1);
  EXPECT_EQ(v->Hilit_Row_No, 1);
  EXPECT_EQ(g.cell_back_color(2, 2), kCellLocked);
  EXPECT_EQ(g.cell_back_color(1, 0), kCellPlainHilit);
  // Escape hides without storing; a toolbar click loses an open edit.
  v->DAT_ED->setText("lost");
  int16_t esc = 27;
  v->DAT_ED_KeyPress(esc);
  EXPECT_EQ(g.TextMatrix(1, 1), "a");
  click(*v, 2, 1);
  v->DAT_ED->setText("lost too");
  v->IMG_Click(7);
  EXPECT_EQ(g.TextMatrix(2, 1), "b");
  // A row whose column 0 is empty is not highlighted.
  g.setTextMatrix(2, 0, "");
  click(*v, 2, 1);
  EXPECT_EQ(v->Hilit_Row_No, -1);
}

// Rows past 32,767 and 65,536 are edited and highlighted where they are,
// and the edits reach the saved file.
TEST_F(CsvViewerTest, RowsPastSixteenBitsAreEditedInPlace) {
  std::string text = "N,Name\r\n";
  constexpr int kLines = 70000;
  for (int i = 1; i <= kLines; ++i) text += std::to_string(i) + ",t" + std::to_string(i) + "\r\n";
  auto v = open(text);
  FlexGrid& g = *v->GRD_;
  ASSERT_EQ(g.Rows(), kLines + 1);
  for (int row : {40000, 65537}) {
    click(*v, row, 1);
    EXPECT_EQ(v->Hilit_Row_No, row);
    EXPECT_EQ(g.cell_back_color(row, 1), kCellPlainHilit) << row;
    EXPECT_EQ(v->DAT_ED->text().toStdString(), "t" + std::to_string(row));
    type_and_enter(*v, "edited " + std::to_string(row));
    EXPECT_EQ(g.TextMatrix(row, 1), "edited " + std::to_string(row));
  }
  EXPECT_EQ(g.TextMatrix(1, 1), "t1");
  EXPECT_EQ(g.cell_back_color(40000, 1), kCellPlain);
  v->File_IO(0, 0, models + "long.csv");
  std::ifstream f(models + "long.csv", std::ios::binary);
  std::vector<std::string> lines;
  for (std::string l; std::getline(f, l);) lines.push_back(l.substr(0, l.find('\r')));
  ASSERT_EQ(lines.size(), size_t(kLines + 1));
  EXPECT_EQ(lines[1], "\"1\",\"t1\"");
  EXPECT_EQ(lines[40000], "\"40000\",\"edited 40000\"");
  EXPECT_EQ(lines[65537], "\"65537\",\"edited 65537\"");
}

// The grid's bar steps by rows: an arrow one row, a page the rows shown less
// one. Its own pixel page, the frozen header row included, passed over a
// row a page.
TEST_F(CsvViewerTest, ArrowsAndPagesReachEveryRowOfAHundredThousand) {
  std::string text = "N,Name\r\n";
  constexpr int kLines = 100000;
  for (int i = 1; i <= kLines; ++i) text += std::to_string(i) + ",t\r\n";
  auto v = open(text);
  v->resize(600, 400);
  v->show();
  QApplication::processEvents();
  FlexGrid& g = *v->GRD_;
  QScrollBar* bar = g.verticalScrollBar();
  const StepsSeen paged = records_seen(bar, &g, QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(paged.records, size_t(kLines));
  // Every page starts at the row last shown whole before it.
  bar->setValue(0);
  int32_t last = 0;
  for (int32_t r = 1; r < g.Rows() && g.RowIsVisible(r); ++r) last = r;
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(g.TopRow(), last);
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(g.TopRow(), last + 1);
  bar->triggerAction(QAbstractSlider::SliderPageStepSub);
  EXPECT_TRUE(g.RowIsVisible(last + 1));
  EXPECT_FALSE(g.RowIsVisible(last + 2));
  const int32_t top = g.TopRow();
  ASSERT_GT(top, 1);
  bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(g.TopRow(), top - 1);
  EXPECT_EQ(records_seen(bar, &g, QAbstractSlider::SliderSingleStepAdd).records, size_t(kLines));
}

TEST_F(CsvViewerTest, SortingIsOneStableOrderNumbersBeforeTexts) {
  auto v =
      open("N,Key,Tag\r\n1,10,a\r\n2,9,b\r\n3,1a,c\r\n4,abc,d\r\n5,-2,e\r\n6,9,f\r\n7,B,g\r\n8,9.0,h\r\n");
  FlexGrid& g = *v->GRD_;
  nv::platform::recorded_messages().clear();
  v->Sort_Rows(2);
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text, csvmsg::kSortNeedsColumn);
  EXPECT_EQ(nv::platform::recorded_messages()[0].title, "Norvanta Error...");
  click(*v, 0, 1);
  v->Save_DAT_ED(false);
  auto tags = [&] {
    std::string s;
    for (int r = 1; r < g.Rows(); ++r) s += g.TextMatrix(r, 2);
    return s;
  };
  v->Sort_Rows(1);
  // -2 < 9 = 9 = 9.0 < 10, then the texts 1a < abc < B without regard to case.
  EXPECT_EQ(tags(), "ebfhacdg");
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.Col(), 1);
  v->Sort_Rows(2);
  EXPECT_EQ(tags(), "gdcabfhe");  // equal keys keep their order
  v->Sort_Rows(3);                // by column 0
  EXPECT_EQ(tags(), "abcdefgh");
}

TEST_F(CsvViewerTest, ClosingQuestions) {
  struct Case {
    int16_t file_state;
    bool model_changed;
    std::vector<int32_t> answers;
    std::vector<std::string> asked;
    bool closes;
  } cases[] = {
      {-1, false, {}, {}, true},
      {1, false, {}, {}, true},
      {0, false, {NV_ID_NO}, {csvmsg::kAskSaveFile}, true},
      {0, false, {NV_ID_CANCEL}, {csvmsg::kAskSaveFile}, false},
      {-1, true, {NV_ID_NO}, {csvmsg::kAskSaveModel}, true},
      {-1, true, {NV_ID_CANCEL}, {csvmsg::kAskSaveModel}, false},
      {0, true, {NV_ID_NO, NV_ID_NO}, {csvmsg::kAskSaveFile, csvmsg::kAskSaveModel}, true},
      {0, true, {NV_ID_NO, NV_ID_CANCEL}, {csvmsg::kAskSaveFile, csvmsg::kAskSaveModel}, false},
  };
  for (const auto& c : cases) {
    auto v = open("a\r\n1\r\n");
    v->File_State = c.file_state;
    v->Model_Changed = c.model_changed;
    nv::platform::recorded_messages().clear();
    nv::platform::script_answers(c.answers);
    v->CMD_CLOSE_Click();
    std::vector<std::string> asked;
    for (auto& m : nv::platform::recorded_messages()) asked.push_back(m.text);
    EXPECT_EQ(asked, c.asked) << c.file_state << " " << c.model_changed;
    EXPECT_EQ(v->unloaded(), c.closes) << c.file_state << " " << c.model_changed;
  }
  // Yes to the file question with a cancelled chooser keeps the window open.
  auto v = open("a\r\n1\r\n");
  v->File_State = 0;
  nv::platform::script_answers({NV_ID_YES});
  nv::shell::modal_driver() = [](QDialog& d) { dynamic_cast<nv::shell::ChooserDialog&>(d).Press_Cancel(); };
  v->CMD_CLOSE_Click();
  EXPECT_FALSE(v->unloaded());
  // Editing a file opened through Open_File asks the file question; the
  // unload resets the shared find row.
  choose(models + "t.csv");
  v->Open_File();
  EXPECT_EQ(v->File_State, 1);
  EXPECT_FALSE(v->Model_Changed);
  click(*v, 1, 0);
  type_and_enter(*v, "2");
  EXPECT_EQ(v->File_State, 0);
  table_seams().Find_Last_Record = 4;
  nv::platform::recorded_messages().clear();
  nv::platform::script_answers({NV_ID_NO, NV_ID_NO});
  v->CMD_CLOSE_Click();
  EXPECT_TRUE(v->unloaded());
  EXPECT_EQ(nv::platform::recorded_messages().size(), 2u);
  EXPECT_EQ(table_seams().Find_Last_Record, 0);
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
}

TEST_F(CsvViewerTest, RowsAreAddedInsertedDeletedAndMoved) {
  auto v = open("N,A,B\r\n1,a,x\r\n2,b,y\r\n3,c,z\r\n");
  FlexGrid& g = *v->GRD_;
  auto col = [&](int c) {
    std::string s;
    for (int r = 0; r < g.Rows(); ++r) s += g.TextMatrix(r, c) + "|";
    return s;
  };
  g.setRow(1);
  v->Add_Record(1);  // no row before the first data row
  EXPECT_EQ(g.Rows(), 4);
  v->Add_Record(0);
  EXPECT_EQ(col(0), "N|1|2|3|4|");
  EXPECT_EQ(col(1), "A|a|b|c|Enter Data...|");
  EXPECT_EQ(g.Row(), 4);
  g.setRow(2);
  v->Save_DAT_ED(false);
  v->Add_Record(1);
  EXPECT_EQ(col(1), "A|a|Enter Data...|b|c|Enter Data...|");
  EXPECT_EQ(col(0), "N|1|2|3|4|5|");
  g.setRow(2);
  v->Save_DAT_ED(false);
  v->Del_Record();
  v->Del_Record();
  EXPECT_EQ(col(1), "A|a|c|Enter Data...|");
  // Move row 3 down onto row... it lands at the clicked row's index.
  g.setRow(3);
  v->Save_DAT_ED(false);
  QTimer::singleShot(0, [&] {
    // The toolbar is off while the move waits.
    EXPECT_FALSE(v->IMG[17]->isEnabled());
    EXPECT_FALSE(v->Editor_Enabled);
    g.setRow(1);
    v->GRD_Click();
    EXPECT_FALSE(v->DAT_ED->isVisibleTo(v.get()));
  });
  v->Move_Record();
  EXPECT_TRUE(v->IMG[17]->isEnabled());
  EXPECT_TRUE(v->Editor_Enabled);
  EXPECT_EQ(col(1), "A|Enter Data...|a|c|");
  EXPECT_EQ(col(0), "N|1|2|3|");
  // Cancel at the question moves nothing; only one data row is never deleted.
  g.setRow(2);
  nv::platform::script_answers({NV_ID_CANCEL});
  v->Move_Record();
  EXPECT_EQ(col(1), "A|Enter Data...|a|c|");
  for (int i = 0; i < 5; ++i) {
    g.setRow(1);
    v->Del_Record();
  }
  EXPECT_EQ(g.Rows(), 2);
}

TEST_F(CsvViewerTest, ColumnsResetToTheirWidestTextAndHiddenOnesReturn) {
  auto v = open("N,Short,Much longer header\r\n1,aaaaaaaaaaaaaaaaaaaa,b\r\n");
  FlexGrid& g = *v->GRD_;
  EXPECT_EQ(g.ColWidth(1), v->text_width_twips("aaaaaaaaaaaaaaaaaaaa"));
  EXPECT_EQ(g.ColWidth(2), v->text_width_twips("Much longer header"));
  g.setColWidth(1, 0);
  g.setColWidth(2, 99);
  v->IMG_Click(7);
  EXPECT_EQ(g.ColWidth(1), v->text_width_twips("aaaaaaaaaaaaaaaaaaaa"));
  EXPECT_EQ(g.ColWidth(2), v->text_width_twips("Much longer header"));
  EXPECT_GT(v->text_width_twips("x"), v->text_width_twips(""));
  // Wide enough for the text as the grid draws it, whatever the window's
  // font: the template's cells are not cut to "Your Text ...".
  auto t = open("\"Header_1\",\"Header_2\"\r\n\"Your Text Here\",\"Your Text Here\"\r\n");
  const QFontMetrics grid_font(t->GRD_->font());
  for (int32_t c = 0; c < 2; ++c)
    EXPECT_GE(t->GRD_->ColWidth(c),
              nv::platform::twips_from_px_x(grid_font.horizontalAdvance("Your Text Here") + 8))
        << c;
}

TEST_F(CsvViewerTest, ClipboardCopyAndPaste) {
  auto v = open("A,B,C\r\n1,b1,c1\r\n2,b2,c2\r\n");
  FlexGrid& g = *v->GRD_;
  v->Save_To_Clipboard();
  EXPECT_EQ(nv::platform::desktop_record().clipboard, "B\tC\r\nb1\tc1\r\nb2\tc2\r\n");
  EXPECT_EQ(nv::platform::recorded_messages().back().text, csvmsg::kCopied);
  // Replace: three columns, column 0's header kept, rows numbered from 1.
  nv::platform::set_clipboard_text("X\tY\r\nx1\ty1\r\nx2\ty2\ty-extra\r\nx3");
  nv::platform::script_answers({NV_ID_YES});
  v->Model_Changed = false;
  v->Paste_From_Clipboard();
  EXPECT_EQ(grid_rows(g), (Rows{{"A", "X", "Y"}, {"1", "x1", "y1"}, {"2", "x2", "y2"}, {"3", "x3", ""}}));
  EXPECT_TRUE(v->Model_Changed);
  EXPECT_EQ(v->File_State, -1);
  // Insert after the current row; a different field count asks first.
  g.setRow(1);
  nv::platform::set_clipboard_text("p\tq\tr\r\n");
  nv::platform::recorded_messages().clear();
  nv::platform::script_answers({NV_ID_NO, NV_ID_NO});
  v->Paste_From_Clipboard();
  ASSERT_EQ(nv::platform::recorded_messages().size(), 2u);
  EXPECT_EQ(nv::platform::recorded_messages()[1].text,
            "The Number Of Data Items (3) To Be Pasted (Inserted) Is Different Than The Number Of Data Items "
            "(2) In The Current Property Table - Continue...");
  EXPECT_EQ(nv::platform::recorded_messages()[1].flags, NV_MB_QUESTION | NV_MB_YESNO | NV_MB_DEFBUTTON2);
  EXPECT_EQ(g.Rows(), 4);
  nv::platform::set_clipboard_text("i1\tj1\r\n\r\ni3\tj3\r\n");
  nv::platform::script_answers({NV_ID_NO});
  v->Paste_From_Clipboard();
  EXPECT_EQ(grid_rows(g), (Rows{{"A", "X", "Y"},
                                {"1", "x1", "y1"},
                                {"2", "i1", "j1"},
                                {"3", "", ""},
                                {"4", "i3", "j3"},
                                {"5", "x2", "y2"},
                                {"6", "x3", ""}}));
  // An empty clipboard changes nothing.
  nv::platform::set_clipboard_text("");
  nv::platform::script_answers({NV_ID_YES});
  v->Paste_From_Clipboard();
  EXPECT_EQ(nv::platform::recorded_messages().back().text, csvmsg::kClipboardEmpty);
  EXPECT_EQ(g.Rows(), 7);
  // A table of column 0 alone copies empty lines.
  auto w = open("only\r\n1\r\n", "one.csv");
  w->Save_To_Clipboard();
  EXPECT_EQ(nv::platform::desktop_record().clipboard, "\r\n\r\n");
}

TEST_F(CsvViewerTest, FindScrollsToTheCellAndOpensItsEditor) {
  auto v = open("N,A,B\r\n1,x,pump\r\n2,valve,y\r\n");
  nv::shell::modal_driver() = [](QDialog& d) {
    auto& f = dynamic_cast<FindValue&>(d);
    EXPECT_EQ(f.FRM->title(), "Value To Find...");
    f.TXT->setText("VALVE");
    f.CMD_Click(0);
  };
  v->IMG_Click(2);
  EXPECT_EQ(v->GRD_->Row(), 2);
  EXPECT_EQ(v->GRD_->Col(), 1);
  EXPECT_EQ(v->Edit_Row, 2);
  EXPECT_EQ(v->Edit_Col, 1);
  EXPECT_TRUE(v->DAT_ED->isVisibleTo(v.get()));
}

TEST_F(CsvViewerTest, PrintingAndTheSpreadsheetHook) {
  auto v = open("Item,Qty,Note\r\nTee,4,Caf\xe9\r\nElbow,12,x\r\n");
  v->setWindowTitle("Load Summary...");
  nv::shell::settings_globals().Current_Model = "C:\\m\\net";
  nv::platform::RecordingReportPrinter printer{8.5, 11};
  auto& s = table_seams();
  s.Report_Printer = [&] { return &printer; };
  s.Setup_Report_Printer = [](nv::platform::ReportPrinter&, PrintGeometry& g) {
    g.line_height = 0.15f;
    g.left = 0.5f;
    g.top = 0.5f;
    g.printable_height = 10;
    g.printable_width = 7.5f;
    g.lines_per_page = 50;
  };
  s.Get_Print_Text_Scale = [](nv::platform::ReportPrinter&, QWidget*) { return 1.0f / 1440; };
  // The print settings give two copies for this viewer.
  s.SetPrintGridReport = [](int16_t caller) {
    EXPECT_EQ(caller, 111);
    nv::shell::settings_globals().Dialog_Result = 2;
  };
  v->IMG_Click(4);
  int titles = 0, tees = 0, headers = 0;
  for (const auto& t : printer.texts) {
    titles += t.text.find("Load Summary... - C:\\m\\net") != std::string::npos;
    tees += t.text == "Tee";
    headers += t.text == "Item";
  }
  EXPECT_EQ(titles, 2);
  EXPECT_EQ(tees, 2);     // the data rows, once a copy
  EXPECT_EQ(headers, 2);  // the grid's row 0 heads each copy's columns
  // One sheet as a PDF, looked at as a picture.
  const auto out = nv::shell::test::test_output("tables_csv_viewer") / "csv_print.pdf";
  std::filesystem::remove(out);
  {
    QPrinter qp(QPrinter::HighResolution);
    qp.setOutputFormat(QPrinter::PdfFormat);
    qp.setOutputFileName(QString::fromStdString(out.string()));
    qp.setPageSize(QPageSize(QPageSize::Letter));
    nv::platform::QtReportPrinter p(&qp);
    s.Report_Printer = [&] { return &p; };
    v->Print_Data();
  }
  auto doc = Poppler::Document::load(QString::fromStdString(out.string()));
  ASSERT_TRUE(doc);
  ASSERT_EQ(doc->numPages(), 1);
  const QString page = doc->page(0)->text(QRectF());
  EXPECT_TRUE(page.contains("Load Summary..."));
  EXPECT_TRUE(page.contains("Elbow"));
  EXPECT_TRUE(page.contains(QString::fromUtf8("Caf\xc3\xa9")));
  doc->page(0)->renderToImage(60, 60).save(
      QString::fromStdString((out.parent_path() / "csv_print.png").string()));
  // The spreadsheet program gets the file; a drawing table has none.
  v->IMG_Click(5);
  EXPECT_EQ(nv::platform::desktop_record().opened, std::vector<std::string>{models + "t.csv"});
  v->File_Name.clear();
  v->IMG_Click(5);
  EXPECT_EQ(nv::platform::desktop_record().opened.size(), 1u);
}

}  // namespace
}  // namespace nv::tables::test

namespace nv::tables::test {
namespace {

// Pictures of the viewer and the dialogs for a person to look at.
TEST_F(CsvViewerTest, Screenshots) {
  const char* dir = std::getenv("NV_SHOT_DIR");
  if (!dir) GTEST_SKIP();
  std::string text = "\"No.\",\"Size/Type Code\",\"Length\",\"From Node\",\"To Node\",\"Description\"\r\n";
  for (int i = 1; i <= 30; ++i)
    text += "\"" + std::to_string(i) + "\",\"4 PE SDR 11\",\"" + std::to_string(i * 12.5) + "\",\"N" +
            std::to_string(i) + "\",\"N" + std::to_string(i + 1) + "\",\"Main on Caf\xe9 Street\"\r\n";
  auto v = open(text);
  v->setWindowTitle("Bill Of Materials...");
  v->resize(900, 420);
  v->show();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  click(*v, 0, 2);
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  v->grab().save(QString("%1/csv_viewer.png").arg(dir));
  click(*v, 3, 5);
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  v->grab().save(QString("%1/csv_viewer_edit.png").arg(dir));
  {
    // A UTF-8 file with a row longer than its header: the row's fields in
    // their own row, the letters as the file holds them.
    auto u = open(
        "Name,Unit\r\nCaf\xC3\xA9,\xC2\xB0"
        "F,extra\r\n\xE4\xB8\xAD\xE6\x96\x87,\xE2\x82\xAC\r\n",
        "utf8.csv");
    u->resize(600, 240);
    u->show();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    u->grab().save(QString("%1/csv_viewer_utf8.png").arg(dir));
  }
  FindValue f;
  f.FRM->setTitle("Value To Find...");
  f.TXT->setText("like n2");
  f.show();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  f.grab().save(QString("%1/find_value.png").arg(dir));
  SetGoto g;
  g.DAT->setText("last");
  g.show();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  g.grab().save(QString("%1/set_goto.png").arg(dir));
  find_globals().Columns_Target_Form = v.get();
  find_globals().Columns_Target_Grid = v->GRD_;
  v->GRD_->setColWidth(3, 0);
  SetColumns c;
  c.Form_Load();
  c.show();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  c.grab().save(QString("%1/set_columns.png").arg(dir));
}

}  // namespace
}  // namespace nv::tables::test
