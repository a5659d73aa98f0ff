// The report window: the "[TABS]" rules, opening a report file (missing,
// empty, long, without line ends, with a huge line, binary), drawing at the
// stops after scrolling, the scroll mapping of long reports, copy, save as
// text, find, printing on the recording printer and to PDF, and the
// producers' one way of showing a report.
#include <poppler-qt6.h>

#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "analysis/analysis_seams.h"
#include "base/form_placement.h"
#include "base/menu_seams.h"
#include "base/shell_globals.h"
#include "choosers/GetFileShort.h"
#include "editing/edit_seams.h"
#include "editor/tests/editor_test_support.h"
#include "editor/tests/past_range_cases.h"
#include "output/printing/print_state.h"
#include "output/reports/ViewOtherPict.h"
#include "output/reports/report_lookup.h"
#include "output/reports/tests/report_test_support.h"
#include "platform/desktop_hooks.h"
#include "platform/qt/report_printer.h"
#include "proptables/table_seams.h"
#include "shell/tests/window_test_support.h"

namespace nv::output::test {
namespace {

using nv::shell::test::WindowTest;

// The print settings the print loop reads: page numbers, collation, copies.
void model_values_for_print(float page_numbers, float collate, float copies) {
  auto& d = nv::shell::model_values().Decimals_Table;
  d[18] = page_numbers;
  d[34] = collate;
  d[36] = copies;
}

class ReportWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    nv::tables::reset_table_seams();
    reset_report_lookup_seams();
    nv::shell::reset_menu_state();
    nv::shell::model_values().Decimals_Table = {};
    if (auto* m = nv::shell::main_window()) {
      m->resize(1400, 900);
      m->show();
    }
  }
  void TearDown() override {
    Unload_ViewOtherPict();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WindowTest::TearDown();
  }
  // Writes the bytes as a report and opens the window on it.
  ViewOtherPict& open(const std::string& bytes, const std::string& name = "report.slg") {
    const std::string path = models + name;
    std::ofstream(path, std::ios::binary) << bytes;
    Show_Report_File(path, "Solution Log Report - " + path + "...");
    ViewOtherPict* w = report_window();
    EXPECT_NE(w, nullptr);
    QCoreApplication::processEvents();
    return *w;
  }
  static std::string lines(int n, const std::string& prefix = "line ") {
    std::string s;
    for (int i = 0; i < n; ++i) s += prefix + std::to_string(i) + "\r\n";
    return s;
  }
  // The drawn line of a report line, or null.
  static const ViewOtherPict::DrawnLine* drawn(const ViewOtherPict& w, int32_t line) {
    for (const auto& d : w.drawn)
      if (d.line == line) return &d;
    return nullptr;
  }
  // A printer set-up of `per_page` lines a page, one inch margins, letter.
  static void bind_page_of(int16_t per_page) {
    nv::tables::table_seams().Setup_Report_Printer = [per_page](nv::platform::ReportPrinter& p,
                                                                nv::tables::PrintGeometry& g) {
      p.ScaleInches(0, 0);
      p.setFontSize(10);
      g.line_height = static_cast<float>(p.TextHeight());
      g.left = 1;
      g.top = 1;
      g.printable_height = 9;
      g.printable_width = 6.5;
      g.lines_per_page = per_page;
    };
  }
};

TEST(ReportText, TabStopLines) {
  const TabStops open = opening_tab_stops();
  EXPECT_FLOAT_EQ(open[0], 0.25f);
  EXPECT_FLOAT_EQ(open[100], 100.25f);
  struct Case {
    const char* line;
    const char* after;         // the line as it leaves
    std::vector<float> stops;  // stops 0.. as set
    int kept_from;             // the first stop that keeps its opening value
  };
  const Case cases[] = {
      {"[TABS] .25 2.0 1.5", "", {0.25f, 2.25f, 3.75f}, 3},
      {"[TABS] .25 ", "", {0.25f, 0.25f}, 2},
      {"[TABS]  1", "", {0.0f, 1.0f}, 2},
      {"[TABS]", "[TABS]", {}, 0},
      {"[Header] some text", "", {}, 0},
      {"[", "", {}, 0},
      {"plain [TABS] 1 2", "plain [TABS] 1 2", {}, 0},
      {"", "", {}, 0},
  };
  for (const Case& c : cases) {
    TabStops s = opening_tab_stops();
    std::string line = c.line;
    Get_Tabs(line, s);
    EXPECT_EQ(line, c.after) << c.line;
    for (size_t k = 0; k < c.stops.size(); ++k) EXPECT_FLOAT_EQ(s[k], c.stops[k]) << c.line << " stop " << k;
    for (int k = std::max<int>(c.kept_from, static_cast<int>(c.stops.size())); k < kTabStopCount; ++k)
      EXPECT_FLOAT_EQ(s[k], open[k]) << c.line << " stop " << k;
  }
  // Values beyond the 101st are ignored: 1 + 2 + ... + 101 at stop 100.
  std::string many = "[TABS]";
  for (int v = 1; v <= 105; ++v) many += " " + std::to_string(v);
  TabStops s = opening_tab_stops();
  Get_Tabs(many, s);
  EXPECT_FLOAT_EQ(s[100], 101.0f * 102.0f / 2.0f);
  // Columns at their stops, the margin added; past stop 100 at stop 100.
  const auto cols = tab_columns("a\tbb\t\tc", s, 1.0f);
  ASSERT_EQ(cols.size(), 4u);
  EXPECT_FLOAT_EQ(cols[0].x, 2.0f);
  EXPECT_FLOAT_EQ(cols[1].x, 4.0f);
  EXPECT_EQ(cols[2].text, "");
  EXPECT_FLOAT_EQ(cols[3].x, 11.0f);
  EXPECT_EQ(tab_columns(std::string(120, '\t'), s, 0).back().x, s[100]);
}

TEST(ReportText, LinesFromBytes) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"one\r\ntwo\r\n", {"one", "two"}},
      {"one\ntwo\n\n", {"one", "two", ""}},
      {"\r\n", {""}},
      {std::string("a\0b\r\n\xff\xfe", 7), {std::string("a\0b", 3), "\xff\xfe"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> out;
    split_report_lines(c.bytes, out);
    EXPECT_EQ(out, c.lines);
  }
}

TEST_F(ReportWindowTest, OpensTheFileWithItsCaption) {
  ViewOtherPict& w = open(lines(2500));
  EXPECT_EQ(w.Last_Line, 2499);
  EXPECT_EQ(w.Report_Lines[2499], "line 2499");
  EXPECT_EQ(w.windowTitle().toStdString(), "Solution Log Report - " + models + "report.slg...");
  EXPECT_NE(nv::shell::form_placement_state().Form_Table[nv::shell::kFormViewOtherPict].open, 0);
  // Half the main window high and half as wide again as high.
  const auto frame = nv::shell::outer_geometry_twips(w.parentWidget());
  const auto main = nv::shell::outer_geometry_twips(nv::shell::main_window());
  EXPECT_NEAR(frame.height, main.height / 2, 30);
  EXPECT_NEAR(frame.width, 1.5 * frame.height, 30);
  // Only the lines that fit are drawn, the first at the top.
  ASSERT_FALSE(w.drawn.empty());
  EXPECT_EQ(w.drawn.front().line, 0);
  EXPECT_LT(w.drawn.size(), 200u);
  EXPECT_LE(w.drawn.back().top, w.PICT->height() / w.PICT->dpi_y());
  EXPECT_NEAR(w.drawn[1].top - w.drawn[0].top, w.line_height(), 1e-6);
  EXPECT_TRUE(take_messages().empty());
  // Closing leaves the table and the hooks see it closed.
  w.CMD_Click(1);
  EXPECT_EQ(report_window(), nullptr);
  EXPECT_EQ(nv::shell::form_placement_state().Form_Table[nv::shell::kFormViewOtherPict].open, 0);
}

TEST_F(ReportWindowTest, ADifficultFileStillOpens) {
  struct Case {
    const char* name;
    std::string bytes;
    int32_t last_line;
  };
  const Case cases[] = {
      {"empty", "", -1},
      {"no line end", "just one line", 0},
      {"10 MB line", std::string(10 << 20, 'x') + "\r\nafter\r\n", 1},
      {"binary", std::string("\0\x01\x02\r\n\xff\x80\x9f\n\0", 10), 2},
  };
  for (const Case& c : cases) {
    ViewOtherPict& w = open(c.bytes);
    EXPECT_EQ(w.Last_Line, c.last_line) << c.name;
    w.Draw_Pict();
    EXPECT_EQ(static_cast<int32_t>(w.drawn.size()), c.last_line + 1) << c.name;
  }
  EXPECT_EQ(open(cases[2].bytes).Report_Lines[0].size(), size_t(10 << 20));
  EXPECT_TRUE(take_messages().empty());
}

TEST_F(ReportWindowTest, AMissingFileSaysSoAndOpensEmpty) {
  const std::string path = models + "gone.dck";
  Show_Report_File(path, "Data Check Report - ");
  ASSERT_NE(report_window(), nullptr);
  EXPECT_EQ(report_window()->Last_Line, -1);
  EXPECT_EQ(take_messages(), std::vector<std::string>{"Error Opening Report File - " + path + "..."});
  EXPECT_EQ(nv::platform::recorded_messages().size(), 0u);
  // Every command works on the empty report.
  report_window()->Copy_Clipboard();
  EXPECT_EQ(nv::platform::clipboard_text(), "");
  int32_t found = -5;
  report_window()->Find_Val("X", 1, 0, found);
  EXPECT_EQ(found, 0);
}

TEST_F(ReportWindowTest, DrawsAtTheStopsOfTheTabLineAboveThePage) {
  std::string text = "Title\r\n[TABS] .5 2.0 1.5\r\n";
  for (int i = 0; i < 300; ++i) text += "N" + std::to_string(i) + "\t10.5\tpsig\r\n";
  text += "[TABS] .25 1 1\r\n";
  for (int i = 0; i < 300; ++i) text += "P" + std::to_string(i) + "\t20\tft\r\n";
  ViewOtherPict& w = open(text);
  // Line 0 stands at the opening stops; the tab line is an empty line.
  const auto* title = drawn(w, 0);
  ASSERT_NE(title, nullptr);
  EXPECT_FLOAT_EQ(title->columns[0].x, 0.25f);
  ASSERT_NE(drawn(w, 1), nullptr);
  EXPECT_EQ(drawn(w, 1)->columns.size(), 1u);
  EXPECT_EQ(drawn(w, 1)->columns[0].text, "");
  const auto* row = drawn(w, 2);
  ASSERT_EQ(row->columns.size(), 3u);
  EXPECT_FLOAT_EQ(row->columns[0].x, 0.5f);
  EXPECT_FLOAT_EQ(row->columns[1].x, 2.5f);
  EXPECT_FLOAT_EQ(row->columns[2].x, 4.0f);
  // Scrolled past the first tab line: its stops still hold.
  w.VSCRL->setValue(150);
  EXPECT_EQ(w.drawn.front().line, 150);
  EXPECT_FLOAT_EQ(w.drawn.front().columns[1].x, 2.5f);
  // Below the second tab line: the second stops.
  w.VSCRL->setValue(400);
  EXPECT_FLOAT_EQ(w.drawn.front().columns[0].x, 0.25f);
  EXPECT_FLOAT_EQ(w.drawn.front().columns[1].x, 1.25f);
  EXPECT_FLOAT_EQ(w.drawn.front().columns[2].x, 2.25f);
  // Back to the top: the lines above the first tab line keep the stops
  // last applied, as the window keeps one stop table.
  w.VSCRL->setValue(0);
  EXPECT_FLOAT_EQ(drawn(w, 0)->columns[0].x, 0.25f);
  EXPECT_FLOAT_EQ(drawn(w, 2)->columns[1].x, 2.5f);
}

TEST_F(ReportWindowTest, LongReportsMapOntoTheScrollBar) {
  struct Case {
    int lines;
    int maximum;
    double scale;
  };
  // One unit a line at every length: an arrow moves one line.
  for (const Case& c :
       {Case{32001, 32000, 1.0}, Case{32002, 32001, 1.0}, Case{100001, 100000, 1.0}, Case{1, 0, 1.0}}) {
    ViewOtherPict& w = open(lines(c.lines));
    EXPECT_EQ(w.VSCRL->maximum(), c.maximum) << c.lines;
    EXPECT_DOUBLE_EQ(w.VS_Scale, c.scale) << c.lines;
    EXPECT_EQ(w.VSCRL->pageStep(), 10);
    EXPECT_EQ(w.VSCRL->singleStep(), 1);
    // The last step shows the last line at the top.
    w.VSCRL->setValue(w.VSCRL->maximum());
    EXPECT_EQ(w.drawn.front().line, c.lines - 1) << c.lines;
    if (c.maximum < 2) continue;
    w.VSCRL->setValue(c.maximum / 2);
    w.VSCRL->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(w.drawn.front().line, c.maximum / 2 + 1) << c.lines;
  }
}

TEST_F(ReportWindowTest, CopiesEveryLine) {
  nv::shell::settings_globals().Preferences[1] = 1;
  ViewOtherPict& w = open("Report\r\n[TABS] 1 2\r\nab\r\n\r\n[Note] kept\r\nName\tValue\r\n");
  w.IMG_Click(4);
  // Short and empty lines stay; a tab line becomes an empty line.
  EXPECT_EQ(nv::platform::clipboard_text(), "Report\r\n\r\nab\r\n\r\n[Note] kept\r\nName\tValue\r\n");
  EXPECT_EQ(take_messages(), std::vector<std::string>{"Report Contents Copied To The Windows Clipboard..."});
  nv::shell::settings_globals().Preferences[1] = 0;
  w.Copy_Clipboard();
  EXPECT_TRUE(take_messages().empty());
}

// The report's lines carry record values: with a record past its field's
// range the Save As Text refuses before its chooser, as the exports do, the
// records named, and writes nothing.
TEST_F(ReportWindowTest, SaveAsTextRefusesARecordPastItsRange) {
  ViewOtherPict& w = open("Report\r\nab\r\n");
  nv::shell::settings_globals().Current_Model = models + "town";
  for (const auto& c : nv::editor::test::kPastRangeCases) {
    SCOPED_TRACE(c.what);
    nv::editor::test::make_model({{0, 0}, {10, 0}, {20, 0}}, {{1, 2}, {2, 3}});
    c.set();
    take_messages();
    drive();
    bool asked = false;
    steps.push_back([&](QDialog& d) {
      asked = true;
      auto& f = dynamic_cast<nv::shell::GetFileShort&>(d);
      nv::shell::set_combo_text(f.DAT_FILENAME, models + "saved.txt");
      f.Press_Continue();
    });
    w.Text_Out();
    EXPECT_FALSE(asked);
    steps.clear();
    EXPECT_FALSE(std::filesystem::exists(models + "saved.txt"));
    const auto said = take_messages();
    ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(said);
    EXPECT_EQ(said[0].rfind("1 Record Holds A Value Past Its Field's Range - The Report Was Not Saved:\n", 0), 0u)
        << said[0];
    EXPECT_NE(said[0].find(c.named), std::string::npos) << said[0];
  }
  FreeModel();
}

TEST_F(ReportWindowTest, SavesAsText) {
  ViewOtherPict& w = open("Report  \r\n[TABS] 1 2\r\nab\r\n\r\n[Note] kept\r\nName\tValue \r\n");
  nv::shell::settings_globals().Current_Model = models + "town";
  drive();
  std::string caption, start, pattern;
  steps.push_back([&](QDialog& d) {
    auto& c = dynamic_cast<nv::shell::GetFileShort&>(d);
    caption = c.windowTitle().toStdString();
    start = c.FILE_LST->path();
    pattern = c.FILE_LST->pattern();
    nv::shell::set_combo_text(c.DAT_FILENAME, models + "saved.log");
    c.Press_Continue();
  });
  w.IMG_TXT_Click();
  ASSERT_TRUE(steps.empty());
  EXPECT_EQ(caption, "Text Filename...");
  // The model's own folder, its text files listed.
  EXPECT_EQ(std::filesystem::path(start).lexically_normal(), std::filesystem::path(models).lexically_normal());
  EXPECT_EQ(pattern, "*.txt");
  EXPECT_EQ(read_all(models + "saved.txt"), "Report\r\nab\r\n\r\n[Note] kept\r\nName\tValue\r\n");
  EXPECT_EQ(take_messages(), std::vector<std::string>{"Report Saved As Text File..."});
  // Cancelled: nothing written, nothing said.
  steps.push_back([](QDialog& d) { dynamic_cast<nv::shell::GetFileShort&>(d).Press_Cancel(); });
  w.Text_Out();
  EXPECT_TRUE(take_messages().empty());
  // A folder that cannot be written: said so, not reported saved.
  const std::string locked = tree.folder("locked");
  std::filesystem::permissions(locked,
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const bool can_write = std::ofstream(locked + "probe").good();
  if (!can_write) {
    EXPECT_FALSE(write_report_text(locked + "r.txt", w.Report_Lines));
  }
  std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
  EXPECT_FALSE(write_report_text(models + "no/such/folder/r.txt", w.Report_Lines));
  // An empty report saves an empty file.
  EXPECT_TRUE(write_report_text(models + "empty.txt", {}));
  EXPECT_EQ(read_all(models + "empty.txt"), "");
}

TEST_F(ReportWindowTest, FindsTextFromTheStartLine) {
  std::string text = "HEADER only here\r\n";
  for (int i = 1; i < 500; ++i) text += "row " + std::to_string(i) + "\r\n";
  text += "Exception: Low Flow Element - A to B\r\n";
  ViewOtherPict& w = open(text);
  auto& s = nv::tables::table_seams();
  int32_t found = -1;
  // Text only on line 0 is not found from line 1.
  w.Find_Val("HEADER", 1, 0, found);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(s.Find_Last_Record, 1);
  // Found by any letter case, and shown at the top of the page.
  w.Find_Val("LOW FLOW", 1, 0, found);
  EXPECT_EQ(found, 500);
  EXPECT_EQ(s.Find_Last_Record, 500);
  EXPECT_EQ(w.VSCRL->value(), 500);
  EXPECT_EQ(w.drawn.front().line, 500);
  // The find dialog reaches the open window through its hook.
  int32_t via = 0;
  s.Find_Val_Text_Report("ROW 42", 1, 0, via);
  EXPECT_EQ(via, 42);
  s.Find_Val_Text_Report("ROW 42", 43, 0, via);
  EXPECT_EQ(via, 420);
}

TEST_F(ReportWindowTest, PrintsPagesOfLLines) {
  model_values_for_print(0, 0, 0);
  struct Case {
    int lines, per_page, sheets;
  };
  for (const Case& c : {Case{20, 20, 1}, Case{21, 20, 2}, Case{0, 20, 0}}) {
    ViewOtherPict& w = open(lines(c.lines));
    bind_page_of(static_cast<int16_t>(c.per_page));
    nv::platform::RecordingReportPrinter p;
    w.Print_Pict(p, "Title", "");
    EXPECT_EQ(p.sheets(), c.sheets) << c.lines;
    ASSERT_FALSE(p.events.empty());
    EXPECT_EQ(p.events.back().name, "EndDoc");
    if (c.sheets == 2) {
      const auto second = p.sheet_texts(2);
      EXPECT_EQ(second, (std::vector<std::string>{"Title", "line 20"}));
    }
  }
}

// A report wider than its paper goes on below: a column at a stop past the
// right edge (the Fitting Summary's "Cost Each" at 10.25 in on a letter
// page) is printed on a row of its own, and a finding longer than the line
// wraps, so two findings that differ at their ends differ on paper.
TEST_F(ReportWindowTest, WhatStandsPastThePapersEdgeGoesOnBelow) {
  model_values_for_print(0, 0, 0);
  const std::string end_a(40, 'A'), end_b(40, 'B');
  const std::string zero = "Pipe 5 (" + end_a + " To " + end_b + ") - Zero Length";
  const std::string elevation =
      "Pipe 5 (" + end_a + " To " + end_b + ") - Elevation Difference Greater Than Length";
  const std::string text =
      "[TABS] .25 1 1.5 1.25 1.75 2.5 2\r\n"
      " Pipe ID No\tPipe Type\tFitting Type\tEq Length, ft\tPart Number\tDescription\tCost Each\r\n"
      " 7\t4\" PE\tELL90\t2.5\tP-100\tElbow\t12.50\r\n"
      "[TABS] .25\r\n" +
      zero + "\r\n" + elevation + "\r\n";
  ViewOtherPict& w = open(text);
  bind_page_of(50);
  nv::platform::RecordingReportPrinter p;
  w.Print_Pict(p, "Title", "");
  const double right = 1 + 6.5;
  std::vector<std::string> printed;
  for (const auto& t : p.texts) {
    EXPECT_LE(t.x + p.TextWidth(t.text), right + 1e-6) << t.text;
    printed.push_back(t.text);
  }
  auto has = [&](const std::string& x) { return std::find(printed.begin(), printed.end(), x) != printed.end(); };
  EXPECT_TRUE(has("Cost Each"));
  EXPECT_TRUE(has("12.50"));
  EXPECT_TRUE(has("Description"));
  // Each finding whole, over the rows it takes.
  std::string all;
  for (const auto& t : printed) all += t;
  EXPECT_NE(all.find(zero), std::string::npos);
  EXPECT_NE(all.find(elevation), std::string::npos);
  // The carried column stands below its line, set in from the margin.
  const auto* cost = [&]() -> const nv::platform::RecordingReportPrinter::Text* {
    for (const auto& t : p.texts)
      if (t.text == "Cost Each") return &t;
    return nullptr;
  }();
  ASSERT_NE(cost, nullptr);
  const auto* part = [&]() -> const nv::platform::RecordingReportPrinter::Text* {
    for (const auto& t : p.texts)
      if (t.text == "Part Number") return &t;
    return nullptr;
  }();
  ASSERT_NE(part, nullptr);
  EXPECT_NEAR(part->x, 1.5, 1e-6);
  EXPECT_NEAR(cost->y, part->y, 1e-6);
  EXPECT_NEAR(cost->x - part->x, 10.25 - 5.75, 1e-5);  // the stops' distance kept
  // A record carries the same columns as its heading: its cost under
  // "Cost Each", its part number under "Part Number".
  for (const char* cell : {"12.50", "P-100"}) {
    const nv::platform::RecordingReportPrinter::Text* c = nullptr;
    for (const auto& t : p.texts)
      if (t.text == cell) c = &t;
    ASSERT_NE(c, nullptr) << cell;
    EXPECT_NEAR(c->x, std::string(cell) == "12.50" ? cost->x : part->x, 1e-6) << cell;
    EXPECT_GT(c->y, cost->y) << cell;
  }

  // The same on a letter page in a PDF file, to be looked at.
  const auto out = nv::shell::test::test_output("report_window") / "wide_report.pdf";
  std::filesystem::remove(out);
  {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(out.string()));
    printer.setPageSize(QPageSize(QPageSize::Letter));
    nv::platform::QtReportPrinter qt(&printer);
    w.Print_Pict(qt, "Title", "");
  }
  auto doc = Poppler::Document::load(QString::fromStdString(out.string()));
  ASSERT_TRUE(doc);
  const QString t = doc->page(0)->text(QRectF()).simplified();
  EXPECT_TRUE(t.contains("Cost Each"));
  EXPECT_TRUE(t.contains("12.50"));
  EXPECT_TRUE(t.contains("Zero Length"));
  EXPECT_TRUE(t.contains("Greater Than Length")) << t.toStdString();
  doc->page(0)->renderToImage(100, 100).save(
      QString::fromStdString((out.parent_path() / "wide_report_1.png").string()));
}

TEST_F(ReportWindowTest, CollatedCopiesRepeatEachPage) {
  model_values_for_print(1, 1, 2);
  ViewOtherPict& w = open("[TABS] .5 2\r\n" + lines(15, "a\t"));
  bind_page_of(10);
  nv::platform::RecordingReportPrinter p;
  w.Print_Pict(p, "Report", "Footer");
  ASSERT_EQ(p.sheets(), 4);
  EXPECT_EQ(p.sheet_texts(1), p.sheet_texts(2));
  EXPECT_EQ(p.sheet_texts(3), p.sheet_texts(4));
  EXPECT_EQ(p.sheet_texts(1).back(), "Footer Page 1");
  EXPECT_EQ(p.sheet_texts(4).back(), "Footer Page 2");
  // Lines at the stops plus the margin, one line apart below title and gap.
  const double h = p.TextHeight();
  for (const auto& t : p.texts) {
    if (t.sheet != 1 || t.text != "0") continue;
    EXPECT_NEAR(t.x, 1 + 2.5, 1e-6);
    EXPECT_NEAR(t.y, 1 + 2 * h + 2 * h, 1e-6);  // line 1 of the page (the tab line is line 0)
  }
  // The page number ends at the right margin.
  const auto& number = p.texts.back();
  EXPECT_NEAR(number.x + p.TextWidth(number.text), 7.5, 1e-9);
  EXPECT_NEAR(number.y, 1 + 9 - h, 1e-6);
  // One document end, after the last copy.
  int ends = 0;
  for (const auto& e : p.events) ends += e.name == "EndDoc";
  EXPECT_EQ(ends, 1);
}

TEST_F(ReportWindowTest, ACancelledGridPrintDoesNotStopTheNextReportPrint) {
  ViewOtherPict& w = open(lines(30));
  bind_page_of(10);
  auto& s = nv::tables::table_seams();
  nv::platform::RecordingReportPrinter p;
  s.Report_Printer = [&] { return static_cast<nv::platform::ReportPrinter*>(&p); };
  int16_t requester = 0;
  nv::shell::menu_seams().forms["SetPrintShort"] = [&](bool modal) {
    EXPECT_TRUE(modal);
    requester = nv::output::print_state().Print_Source;
    report_window()->Print_Data();
  };
  nv::output::print_state().Print_Cancel = -1;  // left so by a cancelled grid print
  w.IMG_Click(0);
  EXPECT_EQ(requester, nv::shell::kFormViewOtherPict);
  EXPECT_EQ(p.sheets(), 3);
  // A cancel already set when the print itself starts prints nothing.
  nv::platform::RecordingReportPrinter q;
  s.Report_Printer = [&] { return static_cast<nv::platform::ReportPrinter*>(&q); };
  int calls = 0;
  s.Setup_Report_Printer = [&, base = s.Setup_Report_Printer](nv::platform::ReportPrinter& pr,
                                                              nv::tables::PrintGeometry& g) {
    base(pr, g);
    ++calls;
  };
  nv::output::print_state().Print_Cancel = -1;
  w.Print_Data();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(q.sheets(), 0);
  nv::shell::menu_seams().forms.erase("SetPrintShort");
}

TEST_F(ReportWindowTest, PrintsToPdfThroughTheShortPrintDialog) {
  model_values_for_print(1, 0, 1);
  std::string text = "[TABS] .25 1.5 1\r\nNode\tPressure\tUnits\r\n";
  for (int i = 0; i < 70; ++i)
    text += "N" + std::to_string(i) + "\t" + std::to_string(50 + i) + ".0\tpsig\r\n";
  ViewOtherPict& w = open(text);
  const auto out = nv::shell::test::test_output("report_window") / "report.pdf";
  std::filesystem::remove(out);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(out.string()));
  printer.setPageSize(QPageSize(QPageSize::Letter));
  auto qt = std::make_unique<nv::platform::QtReportPrinter>(&printer);
  // The landed printer set-up of the print settings, as the program wires it.
  nv::tables::table_seams().Report_Printer = [&] {
    return static_cast<nv::platform::ReportPrinter*>(qt.get());
  };
  nv::shell::menu_seams().forms["SetPrintShort"] = [](bool) { report_window()->Print_Data(); };
  nv::tables::PrintGeometry g;
  {
    nv::platform::RecordingReportPrinter probe;
    nv::tables::table_seams().Setup_Report_Printer(probe, g);
  }
  ASSERT_GT(g.lines_per_page, 0);
  w.IMG_Click(0);
  qt.reset();
  nv::shell::menu_seams().forms.erase("SetPrintShort");
  auto doc = Poppler::Document::load(QString::fromStdString(out.string()));
  ASSERT_TRUE(doc);
  const int pages = (72 + g.lines_per_page - 1) / g.lines_per_page;
  ASSERT_EQ(doc->numPages(), pages);
  for (int i = 0; i < pages; ++i) {
    const QString t = doc->page(i)->text(QRectF());
    EXPECT_TRUE(t.contains("Solution Log Report - ")) << i;
    EXPECT_TRUE(t.contains(QString(" Page %1").arg(i + 1))) << i;
    doc->page(i)->renderToImage(60, 60).save(
        QString::fromStdString((out.parent_path() / ("report_" + std::to_string(i + 1) + ".png")).string()));
  }
  // The columns stand at their stops: the pressure of N0 1.5 in right of its name.
  auto page = doc->page(0);
  QRectF name, value;
  for (const auto& box : page->textList()) {
    if (box->text() == "N0") name = box->boundingBox();
    if (box->text() == "50.0") value = box->boundingBox();
  }
  ASSERT_FALSE(name.isNull());
  ASSERT_FALSE(value.isNull());
  EXPECT_NEAR((value.left() - name.left()) / 72.0, 1.5, 0.03);
}

TEST_F(ReportWindowTest, ProducersShowOneWindow) {
  const std::string log = models + "town.chg";
  std::ofstream(log) << "Change Log\r\n";
  ViewOtherPict& first = open("first\r\n");
  QPointer<ViewOtherPict> old(&first);
  // The change log's hooks reach this window.
  auto& e = nv::editor::edit_seams();
  EXPECT_TRUE(e.Viewer_Open());
  e.Show_Viewer_File(log, "Change Log - " + log + "...");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(old.isNull());
  ASSERT_NE(report_window(), nullptr);
  EXPECT_EQ(report_window()->Report_Lines, std::vector<std::string>{"Change Log"});
  EXPECT_EQ(nv::shell::menu_state().Report_View_File, log);
  // The solve entry closes it before it solves.
  nv::analysis::analysis_seams().Unload_Form(nv::shell::kFormViewOtherPict);
  EXPECT_EQ(report_window(), nullptr);
  EXPECT_FALSE(e.Viewer_Open());
}

// For a person to look at: a solution log and a summary block in the main
// window's frame; with NV_SCREENSHOT set, the whole screen goes to that file.
TEST_F(ReportWindowTest, ASolutionLogForAPersonToLookAt) {
  std::string text =
      "Solution Log - Town\r\n"
      "\r\n"
      "Solution Started: 12:00:01\r\n"
      "[TABS] .25 1.25 1.5\r\n"
      "   Iteration\tMax Node Error\tMax Pipe Error\r\n"
      "   1\t0.4312\t0.0921\r\n"
      "   2\t0.0213\t0.0040\r\n"
      "   3\t0.0001\t0.0000\r\n"
      "\r\n"
      "   Exception: Large Error At Node - North Main, 2.5 psig\r\n"
      "   Exception: Low Flow Element - Mill to Town\r\n"
      "[TABS] .25 2.0 1.5 1.5\r\n"
      "\r\n"
      "Supply Nodes...\r\n"
      "\r\n"
      " Node Name\t% Of Total\tFlow Rate\tPressure\r\n"
      " Gate Station North\t75.00\t30.00 MCFH\t60.00 PSIG\r\n"
      " Gate Station South\t25.00\t10.00 MCFH\t58.50 PSIG\r\n"
      "\r\n"
      " Total All Flows =\t\t40.00 MCFH\r\n";
  ViewOtherPict& w = open(text, "town.slg");
  const auto* row = drawn(w, 16);
  ASSERT_NE(row, nullptr);
  EXPECT_FLOAT_EQ(row->columns[1].x, 2.25f);
  EXPECT_FLOAT_EQ(row->columns[2].x, 3.75f);
  EXPECT_FLOAT_EQ(row->columns[3].x, 5.25f);
  // The widest column text fits before the next stop.
  const QFontMetricsF fm(w.font());
  EXPECT_LT(fm.horizontalAdvance(" Gate Station North") / w.PICT->dpi_x() + 0.25, 2.25);
  const auto out = nv::shell::test::test_output("report_window");
  w.parentWidget()->grab().save(QString::fromStdString((out / "solution_log.png").string()));
  if (const char* shot = std::getenv("NV_SCREENSHOT")) {
    QCoreApplication::processEvents();
    if (QScreen* screen = QGuiApplication::primaryScreen()) screen->grabWindow(0).save(shot);
  }
}

}  // namespace
}  // namespace nv::output::test
