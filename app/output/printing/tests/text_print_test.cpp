// Paged text: the notes wrapped at spaces (or at the longest part that fits)
// and carried over pages in one print job, the text window's lines cut at
// the right margin and collated copies 1, 1, 2, 2, 3, 3 in one job, the page
// lines, retry and cancel after a printer failure, and the text window shown,
// replaced and printed from the selection summaries.
#include "output/printing/text_print.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "base/form_placement.h"
#include "base/menu_seams.h"
#include "editing/selection_summaries.h"
#include "editor/tests/edit_test_support.h"
#include "editwin/editor_seams.h"
#include "editwin/picking.h"
#include "output/printing/ViewText.h"
#include "output/printing/printer_setup.h"
#include "output/printing/tests/printing_test_support.h"
#include "platform/ansi.h"
#include "platform/qt/report_printer.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace nv::output::test {
namespace {

using nv::platform::PrintFault;
using nv::platform::RecordingReportPrinter;

std::string numbered_lines(int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += "line " + std::to_string(i) + (i < n ? "\r\n" : "");
  return s;
}

class TextPrintTest : public PrintingTest {
 protected:
  RecordingReportPrinter p{8.5, 11};
  ReportPageSetup page;
  void SetUp() override {
    PrintingTest::SetUp();
    RecordingReportPrinter probe(8.5, 11);
    ASSERT_TRUE(Setup_Report_Printer(probe, page));
  }
  std::vector<std::string> first_lines() const {
    std::vector<std::string> out;
    for (int32_t s = 1; s <= p.sheets(); ++s) out.push_back(p.sheet_texts(s).at(1));
    return out;
  }
  int count(const char* event) const {
    int n = 0;
    for (const auto& e : p.events) n += e.name == event;
    return n;
  }
};

TEST_F(TextPrintTest, CollatedCopiesRepeatEachPageInOneJob) {
  auto& d = nv::shell::model_values().Decimals_Table;
  d[34] = 1, d[36] = 2;
  const int L = page.Lines_Per_Page;
  Print_Text_Pages(p, "Summary - model", "Summary - ", numbered_lines(2 * L + 1));
  ASSERT_EQ(p.sheets(), 6);
  const std::string l1 = "line 1", l2 = "line " + std::to_string(L + 1),
                    l3 = "line " + std::to_string(2 * L + 1);
  EXPECT_EQ(first_lines(), (std::vector<std::string>{l1, l1, l2, l2, l3, l3}));
  EXPECT_EQ(count("NewPage"), 5);
  EXPECT_EQ(count("EndDoc"), 1);
  EXPECT_EQ(p.sheet_texts(2).back(), "Summary -  Page 1");
  // The first text line stands three lines below the top margin; the page
  // line ends at the right margin one line above the bottom margin.
  const auto& first = p.texts[1];
  EXPECT_NEAR(first.y, page.Top_Margin + 3 * page.Line_Height, 1e-5);
  EXPECT_NEAR(first.x, page.Left_Margin, 1e-6);
  const auto& label = p.texts.back();
  EXPECT_NEAR(label.x + p.TextWidth(label.text), page.Left_Margin + page.Printable_Width, 1e-4);
  EXPECT_NEAR(label.y, page.Top_Margin + page.Printable_Height - page.Line_Height, 1e-5);
}

TEST_F(TextPrintTest, CollateWithNoCopiesPrintsNothingAndEndsTheJob) {
  auto& d = nv::shell::model_values().Decimals_Table;
  d[34] = 1, d[36] = 0;
  Print_Text_Pages(p, "T", "L - ", numbered_lines(3));
  EXPECT_EQ(p.sheets(), 0);
  ASSERT_EQ(p.events.size(), 1u);
  EXPECT_EQ(p.events[0].name, "EndDoc");
}

// A line wider than the paper goes on to the lines below it: every
// character printed, nothing past the right margin.
TEST_F(TextPrintTest, LinesWiderThanThePaperGoOnBelowAndPageLinesCanBeOff) {
  nv::shell::model_values().Decimals_Table[18] = 0;
  std::string longest(400, 'W');
  const std::string finding = "Pipe 5 - " + std::string(40, 'A') + " To " + std::string(40, 'B') +
                              " - Elevation Difference Greater Than Length";
  Print_Text_Pages(p, "T", "L - ", "short\r\n" + longest + "\r\n" + finding + "\r\nz");
  const auto t = p.sheet_texts(1);
  ASSERT_GE(t.size(), 6u);
  EXPECT_EQ(t[0], "T");
  EXPECT_EQ(t[1], "short");
  EXPECT_EQ(t.back(), "z");
  const float right = page.Left_Margin + page.Printable_Width;
  std::string joined;
  for (size_t i = 2; i + 1 < t.size(); ++i) {
    EXPECT_LE(page.Left_Margin + p.TextWidth(t[i]), right + 1e-6) << t[i];
    joined += t[i];
  }
  EXPECT_EQ(joined, longest + finding);
  EXPECT_NE(t[t.size() - 2].find("Greater Than Length"), std::string::npos);
}

TEST_F(TextPrintTest, NotesWrapAtSpacesAndRunOnInOneJob) {
  const float w = page.Printable_Width;
  // Two words that do not fit together; a word with no space; a paragraph
  // ending the text after its carriage return.
  std::string fits = "alpha", spaceless;
  while (p.TextWidth(fits + " alpha") <= w) fits += " alpha";
  while (p.TextWidth(spaceless) <= w * 1.5) spaceless += "m";
  Print_Notes(p, "Model Notes - m", fits + " alpha\r\n" + spaceless + "\r\nend");
  const auto t = p.sheet_texts(1);
  ASSERT_GE(t.size(), 6u);
  EXPECT_EQ(t[0], "Model Notes - m");
  EXPECT_EQ(t[1], fits + " ");  // up to and including the space
  EXPECT_EQ(t[2], "alpha");
  EXPECT_LE(p.TextWidth(t[3]), w);
  EXPECT_GT(p.TextWidth(t[3] + "m"), w);
  EXPECT_EQ(t[3] + t[4], spaceless);
  EXPECT_EQ(t[5], "end");
  EXPECT_EQ(t.back(), "Notes - Page 1");
}

TEST_F(TextPrintTest, NotesLongerThanTheirCarriageReturnsSayStayInOneJob) {
  // 100 lines with 99 carriage returns on pages of L - 1 lines: more pages
  // than the returns would estimate, all in one job.
  const int per_page = page.Lines_Per_Page - 1;
  Print_Notes(p, "N", numbered_lines(2 * per_page + 5));
  EXPECT_EQ(p.sheets(), 3);
  EXPECT_EQ(count("EndDoc"), 1);
  EXPECT_EQ(count("NewPage"), 2);
  EXPECT_EQ(p.sheet_texts(3).at(1), "line " + std::to_string(2 * per_page + 1));
  EXPECT_EQ(p.sheet_texts(3).back(), "Notes - Page 3");
}

// Fails the first n texts it is asked to print.
class FailingPrinter : public RecordingReportPrinter {
 public:
  int failures = 1;

 protected:
  void draw_text(double x, double y, const std::string& text) override {
    if (failures > 0) {
      --failures;
      throw PrintFault(482);
    }
    RecordingReportPrinter::draw_text(x, y, text);
  }
};

TEST_F(TextPrintTest, APrinterFailureAsksRetryOrCancel) {
  {
    FailingPrinter f;
    nv::platform::script_answers({NV_ID_RETRY});
    Print_Notes(f, "N", "one");
    ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
    EXPECT_EQ(nv::platform::recorded_messages()[0].text, "Print Error - Error Code: 482...");
    EXPECT_EQ(nv::platform::recorded_messages()[0].flags, NV_MB_RETRYCANCEL | NV_MB_EXCLAMATION);
    EXPECT_EQ(f.sheet_texts(1).at(0), "N");
    EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, 0);
  }
  nv::platform::reset_hooks();
  FailingPrinter f;
  nv::platform::script_answers({NV_ID_CANCEL});
  Print_Text_Pages(f, "T", "L - ", "one");
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].text, "Printer Not Ready...");
  EXPECT_EQ(nv::platform::recorded_messages()[0].title, "Norvanta Error...");
  EXPECT_EQ(nv::shell::settings_globals().Dialog_Result, -1);
  EXPECT_TRUE(f.texts.empty());
  ASSERT_EQ(f.events.size(), 1u);
  EXPECT_EQ(f.events[0].name, "EndDoc");
}

TEST_F(TextPrintTest, ACancelBetweenPagesEndsTheJobQuietly) {
  print_state().Print_Cancel = -1;
  Print_Text_Pages(p, "T", "L - ", "one");
  EXPECT_TRUE(p.texts.empty());
  EXPECT_EQ(count("EndDoc"), 1);
  EXPECT_TRUE(nv::platform::recorded_messages().empty());
}

class ViewTextTest : public nv::editor::test::EditTest {
 protected:
  RecordingReportPrinter printer{8.5, 11};
  void SetUp() override {
    EditTest::SetUp();
    reset_print_state();
    print_state().Printer_Override = &printer;
    auto& d = nv::shell::model_values().Decimals_Table;
    d[13] = d[14] = d[17] = d[19] = 1;
    d[18] = 1;
    d[22] = 10;
    nv::shell::settings_globals().Current_Model = "/m/town";
    held_show_form = nv::shell::menu_seams().Show_Form;
  }
  void TearDown() override {
    if (ViewText* w = open_view_text()) w->CMD_CLOSE_Click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    reset_print_state();
    // A test's recorder of shown forms dies with the test.
    nv::shell::menu_seams().Show_Form = held_show_form;
    EditTest::TearDown();
  }
  decltype(nv::shell::MenuSeams::Show_Form) held_show_form;
  static void select(std::vector<int32_t> records) {
    records.insert(records.begin(), int32_t(records.size()));
    nv::editor::pick_state().Selection_Set = records;
  }
};

TEST_F(ViewTextTest, SummariesShowReplaceAndPrint) {
  nv::editor::test::make_model({{0, 0}, {10, 0}, {20, 0}}, {{1, 2}, {2, 3}});
  select({1, 2});
  nv::editor::Summarize_Selected_Nodes();
  ViewText* first = open_view_text();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->caption(), "Summary Of 2 Selected Nodes...");
  std::string lf = nv::editor::editor_seams().Viewer_Text;
  for (size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.erase(at, 1);
  EXPECT_EQ(first->NOTES->toPlainText().toStdString(), nv::platform::ansi_to_utf8(lf));
  EXPECT_TRUE(first->NOTES->isReadOnly());
  EXPECT_NE(nv::shell::form_placement_state().Form_Table[nv::shell::kFormViewText].open, 0);
  first->grab().save(QString::fromStdString((out_dir("ViewText") / "view_text.png").string()));
  // A new summary replaces the window.
  select({1, 2, 3});
  nv::editor::Summarize_Selected_Nodes();
  ViewText* second = open_view_text();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->caption(), "Summary Of 3 Selected Nodes...");
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Print asks for the short print dialog on the window's behalf; its Print
  // then calls Print_Data.
  std::vector<std::string> shown;
  nv::shell::menu_seams().Show_Form = [&](const std::string& form, bool) { shown.push_back(form); };
  second->CMD_PRINT->click();
  EXPECT_EQ(shown, (std::vector<std::string>{"SetPrintShort"}));
  EXPECT_EQ(print_state().Print_Source, 79);
  second->Print_Data();
  ASSERT_GE(printer.sheets(), 1);
  const auto t = printer.sheet_texts(1);
  EXPECT_EQ(t.front(), "Summary Of 3 Selected Nodes - /m/town");
  EXPECT_EQ(t.back(), "Summary Of 3 Selected Nodes -  Page 1");
  const std::string body = nv::editor::editor_seams().Viewer_Text;
  EXPECT_EQ(t.at(1), body.substr(0, body.find('\r')));
  // Esc closes the read-only window rather than printing it.
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(second, &esc);
  EXPECT_EQ(open_view_text(), nullptr);
  EXPECT_EQ(shown.size(), 1u);
}

}  // namespace
}  // namespace nv::output::test
