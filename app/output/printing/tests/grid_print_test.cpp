// Grid reports on paper: a three-page report read back from the PDF (title,
// captions, footers), the ruling and its absence, the column that crosses
// the right margin, widths at 119 and 120 twips, the wider-report question
// in inches and millimetres, the tall header and its wrapped captions, and
// the page count's rounding.
#include "output/printing/grid_print.h"

#include <QFontMetricsF>

#include "output/printing/printer_setup.h"
#include "output/printing/tests/printing_test_support.h"
#include "platform/qt/flex_grid.h"
#include "platform/qt/report_printer.h"
#include "platform/ui_hooks.h"

namespace nv::output::test {
namespace {

using nv::platform::FlexGrid;
using nv::platform::RecordingReportPrinter;
using nv::platform::ReportPrinter;

TEST(RoundUpValue, IsTheSmallestWholeNumberNotBelow) {
  const std::pair<double, int32_t> cases[] = {{0, 0},     {0.001, 1}, {2.0, 2},
                                              {2.001, 3}, {2.996, 3}, {44.5, 45}};
  for (const auto& [x, want] : cases) EXPECT_EQ(Round_Up_Value(x), want) << x;
}

class GridPrintTest : public PrintingTest {
 protected:
  std::unique_ptr<FlexGrid> grid;
  void SetUp() override {
    PrintingTest::SetUp();
    grid = std::make_unique<FlexGrid>();
    nv::shell::startup_globals().Caption_Base = "Norvanta 10.0";
    nv::shell::startup_globals().Revision_Text = "Rev 7";
    grid->setCols(4);
    grid->setRows(1);
    const char* captions[] = {"No.", "Pipe Name", "Outside Diameter Of Pipe", "Hidden"};
    const int32_t widths[] = {900, 2000, 1300, 119};
    for (int c = 0; c < 4; ++c) {
      grid->setTextMatrix(0, c, captions[c]);
      grid->setColWidth(c, widths[c]);
    }
  }
  void rows(int32_t n) {
    grid->setRows(n + 1);
    for (int32_t r = 1; r <= n; ++r) {
      grid->setTextMatrix(r, 0, std::to_string(r));
      grid->setTextMatrix(r, 1, "P-" + std::to_string(r));
      grid->setTextMatrix(r, 2, "6.625");
    }
  }
  // A grid report printer as the report windows are built: set-up, widths,
  // and per page the title, ruling, captions, rows and footer.
  int32_t print(ReportPrinter& p, int16_t check_width = 1) {
    ReportPageSetup g;
    if (!Setup_Report_Printer(p, g)) return -1;
    std::vector<float> widths;
    int16_t per_page = 0, tall = 0;
    const float total = Calc_Print_Col_Widths(0, *grid, 3, g.Lines_Per_Page, per_page, 1.0f / 1440,
                                              g.Printable_Width, g.Cell_Inset, tall, check_width, widths);
    if (total == 0) return 0;
    const int32_t last = grid->Rows() - 1;
    const int32_t pages = Round_Up_Value(static_cast<double>(last) / per_page);
    int32_t r = 1;
    for (int32_t page = 1; page <= pages; ++page) {
      Print_Report_Title(p, "Pipe Report", 1);
      float top = static_cast<float>(p.CurrentY), header_y = 0;
      Draw_Grid_Lines(p, g.Text_Offset, g.Line_Height, g.Left_Margin, g.Printable_Width, top, per_page, 0, 3,
                      tall, header_y, widths, 0);
      Print_Grid_Header(p, *grid, top, g.Line_Height, g.Left_Margin, g.Cell_Inset, 3, tall, widths, 0, 0, 0);
      for (int16_t n = 1; n <= per_page && r <= last; ++n, ++r) {
        float x = g.Left_Margin;
        for (int c = 0; c <= 3; ++c) {
          if (widths[c] == 0) continue;
          p.CurrentX = x + g.Cell_Inset;
          p.CurrentY = header_y + n * g.Line_Height;
          p.Print(grid->TextMatrix(r, c), false);
          x += widths[c];
        }
      }
      Print_Page_Footer(p, "12/17/2026 - Page " + std::to_string(page));
      if (page == pages)
        p.EndDoc();
      else
        p.NewPage();
    }
    return pages;
  }
};

TEST_F(GridPrintTest, ThreePagesReadBackFromThePdf) {
  nv::shell::model_values().Decimals_Table[24] = 1;
  {
    std::unique_ptr<ReportPrinter> probe = nv::platform::make_report_printer(nv::platform::current_printer());
    ReportPageSetup g;
    ASSERT_TRUE(Setup_Report_Printer(*probe, g));
    probe->KillDoc();
    rows(2 * g.Lines_Per_Page + 3);
    std::unique_ptr<ReportPrinter> p = nv::platform::make_report_printer(nv::platform::current_printer());
    EXPECT_EQ(print(*p), 3);
  }
  int pages = 0;
  const auto words = pdf_words(letter_pdf, &pages);
  ASSERT_EQ(pages, 3);
  int titles = 0, footers = 0, hidden = 0;
  for (const Word& w : words) {
    if (w.text == "Pipe" && w.box.top() < 90) {
      ++titles;
      EXPECT_NEAR(w.box.left(), 72, 1.5);
    }
    if (w.text == "Rev") ++footers;
    if (w.text == "Hidden") ++hidden;
    // The page text ends at the right margin, 7.5 in from the paper's edge.
    if (w.text == std::to_string(w.page + 1) && w.box.top() > 700) {
      EXPECT_NEAR(w.box.right(), 7.5 * 72, 1.5);
    }
  }
  EXPECT_EQ(titles, 3);
  EXPECT_EQ(footers, 3);
  EXPECT_EQ(hidden, 0);  // 119 twips: not printed
  save_pngs(letter_pdf);
}

TEST_F(GridPrintTest, RulesOnlyWhenGridLinesAreExactlyOne) {
  rows(3);
  for (float setting : {1.0f, 0.5f}) {
    nv::shell::model_values().Decimals_Table[24] = setting;
    RecordingReportPrinter p(8.5, 11);
    ASSERT_EQ(print(p), 1);
    if (setting != 1) {
      EXPECT_TRUE(p.rules.empty());
      continue;
    }
    // Horizontal rules: the top, under the header, and under each of the
    // page's rows; verticals: after columns 0, 1 and 2 (the hidden last
    // column has none), then the left, last and right edges.
    ReportPageSetup g;
    RecordingReportPrinter q(8.5, 11);
    Setup_Report_Printer(q, g);
    int across = 0, down = 0;
    for (const auto& r : p.rules) (r.y1 == r.y2 ? across : down) += 1;
    EXPECT_EQ(across, g.Lines_Per_Page + 2);
    EXPECT_EQ(down, 3 + 3);
    for (const auto& r : p.rules) EXPECT_EQ(r.colour, 0);
  }
}

TEST_F(GridPrintTest, FooterWithAndWithoutPageNumbers) {
  rows(1);
  for (float on : {1.0f, 0.0f}) {
    nv::shell::model_values().Decimals_Table[18] = on;
    RecordingReportPrinter p(8.5, 11);
    ASSERT_EQ(print(p), 1);
    const PageFrame& f = print_state().Page_Frame;
    const auto& last = p.texts.back();
    if (on != 0) {
      EXPECT_EQ(last.text, "12/17/2026 - Page 1");
      EXPECT_NEAR(last.x + p.TextWidth(last.text), f.Left + f.Width, 1e-4);
      EXPECT_NEAR(last.y, f.Top + f.Height - f.Line_Height, 1e-5);
    } else {
      EXPECT_EQ(last.text, "Norvanta 10.0 Rev 7");
      EXPECT_NEAR(last.x, f.Left, 1e-6);
    }
  }
}

TEST_F(GridPrintTest, WidthsHideColumnsBelow120Twips) {
  grid->setColWidth(3, 120);
  std::vector<float> w;
  int16_t per_page = 0, tall = 0;
  const float scale = 1.0f / 1440;
  Calc_Print_Col_Widths(0, *grid, 3, 40, per_page, scale, 100, 0.025f, tall, 1, w);
  EXPECT_FLOAT_EQ(w[3], 120 * scale + 0.025f + 0.014f);
  grid->setColWidth(3, 119);
  Calc_Print_Col_Widths(0, *grid, 3, 40, per_page, scale, 100, 0.025f, tall, 1, w);
  EXPECT_EQ(w[3], 0);
  EXPECT_EQ(per_page, 40);
  EXPECT_EQ(tall, 0);
}

TEST_F(GridPrintTest, TheWiderReportQuestionInInchesAndMillimetres) {
  FlexGrid wide;
  wide.setCols(1);
  wide.setRows(2);
  wide.setColWidth(0, 14344);  // 9.961 in + inset + 0.014: 10.00 in
  struct Case {
    int16_t unit;
    int32_t answer;
    const char* text;
    bool prints;
  };
  const Case cases[] = {
      {0, NV_ID_NO, "Report Is Wider (10.00 in) Than Available Page Width (8.00 in) - Continue Printing?",
       false},
      {1, NV_ID_YES, "Report Is Wider (254 mm) Than Available Page Width (203 mm) - Continue Printing?",
       true}};
  for (const Case& c : cases) {
    nv::platform::reset_hooks();
    nv::shell::model_values().Decimals_Table[23] = c.unit;
    nv::platform::script_answers({c.answer});
    std::vector<float> w;
    int16_t per_page = 0, tall = 0;
    const float total = Calc_Print_Col_Widths(0, wide, 0, 40, per_page, 1.0f / 1440, 8, 0.025f, tall, 1, w);
    ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
    EXPECT_EQ(nv::platform::recorded_messages()[0].text, c.text);
    EXPECT_EQ(nv::platform::recorded_messages()[0].title, "Norvanta Error...");
    EXPECT_EQ(nv::platform::recorded_messages()[0].flags, NV_MB_YESNO | NV_MB_QUESTION);
    if (c.prints)
      EXPECT_NEAR(total, 10, 0.001);
    else
      EXPECT_EQ(total, 0);
  }
  nv::platform::reset_hooks();
  std::vector<float> w;
  int16_t per_page = 0, tall = 0;
  EXPECT_NEAR(Calc_Print_Col_Widths(0, wide, 0, 40, per_page, 1.0f / 1440, 8, 0.025f, tall, 0, w), 10, 0.001);
  EXPECT_TRUE(nv::platform::recorded_messages().empty());
}

TEST_F(GridPrintTest, ATallHeaderWrapsCaptionsAtASpace) {
  rows(2);
  grid->setRowHeight(0, 480);
  grid->setRowHeight(1, 240);
  std::vector<float> w;
  int16_t per_page = 0, tall = 0;
  Calc_Print_Col_Widths(0, *grid, 3, 40, per_page, 1.0f / 1440, 100, 0.025f, tall, 1, w);
  EXPECT_EQ(tall, -1);
  EXPECT_EQ(per_page, 39);
  // Four words of which three fit the room.
  RecordingReportPrinter p(8.5, 11);
  p.setFontName("Arial");
  p.setFontSize(10);
  grid->setTextMatrix(0, 1, "Alpha Beta Gamma Delta");
  const float inset = 0.025f;
  // Captions print in bold: measured so.
  p.setFontBold(true);
  const double room = p.TextWidth("Alpha Beta Gamma ") + 0.001;
  p.setFontBold(false);
  std::vector<float> widths = {0, static_cast<float>(room) + inset, 0, 0};
  Print_Grid_Header(p, *grid, 2, 0.2f, 1, inset, 3, -1, widths, 0, 0, 0);
  ASSERT_EQ(p.texts.size(), 2u);
  EXPECT_EQ(p.texts[0].text, "Alpha Beta Gamma ");
  EXPECT_EQ(p.texts[1].text, "Delta");
  EXPECT_FLOAT_EQ(static_cast<float>(p.texts[1].y), 2.2f);
  EXPECT_FLOAT_EQ(static_cast<float>(p.texts[1].x), 1 + inset);
  EXPECT_TRUE(p.texts[0].bold);
  // Without a tall header: as many leading characters as fit with the cut
  // mark after them.
  p.texts.clear();
  Print_Grid_Header(p, *grid, 2, 0.2f, 1, inset, 3, 0, widths, 0, 0, 0);
  ASSERT_EQ(p.texts.size(), 1u);
  const std::string mark = kCutMark, cut = p.texts[0].text;
  ASSERT_GT(cut.size(), mark.size());
  EXPECT_EQ(cut.substr(cut.size() - mark.size()), mark);
  EXPECT_EQ(std::string("Alpha Beta Gamma Delta").rfind(cut.substr(0, cut.size() - mark.size()), 0), 0u);
  p.setFontBold(true);
  EXPECT_LE(p.TextWidth(cut), room);
  p.setFontBold(false);
  // One long word: the first line empty, the cut word on it.
  p.texts.clear();
  grid->setTextMatrix(0, 1, "AlphaBetaGammaDelta");
  Print_Grid_Header(p, *grid, 2, 0.2f, 1, inset, 3, -1, widths, 0, 0, 0);
  ASSERT_EQ(p.texts.size(), 1u);
  EXPECT_EQ(p.texts[0].y, 2);
  p.setFontBold(true);
  EXPECT_LE(p.TextWidth(p.texts[0].text), room);
  EXPECT_GT(p.TextWidth(p.texts[0].text + "D"), room - p.TextWidth("D"));
}

TEST_F(GridPrintTest, AColumnCrossingTheRightMarginIsCutThere) {
  nv::shell::model_values().Decimals_Table[24] = 1;
  RecordingReportPrinter p(8.5, 11);
  std::vector<float> widths = {1, 3, 3, 3};
  float top = 1, header_y = 0;
  Draw_Grid_Lines(p, 0.01f, 0.2f, 0.5f, 5, top, 2, 0, 3, 0, header_y, widths, 0);
  EXPECT_FLOAT_EQ(widths[2], 1);
  EXPECT_FLOAT_EQ(widths[3], 3);
  std::vector<double> xs;
  for (const auto& r : p.rules)
    if (r.x1 == r.x2) xs.push_back(r.x1);
  EXPECT_EQ(xs, (std::vector<double>{1.5, 4.5, 0.5, 5.5, 5.5}));
  EXPECT_FLOAT_EQ(top, 1.01f);
  EXPECT_FLOAT_EQ(header_y, 1.01f);
}

}  // namespace
}  // namespace nv::output::test
