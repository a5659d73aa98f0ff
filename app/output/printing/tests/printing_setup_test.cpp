// The printer choice and the report page: margins in inches and
// millimetres from the paper's edge on Letter and A4, the line height and
// lines a page holds, text read back from the PDF where the margin put it,
// the text offset from the font's internal leading, the Print Setup
// dialog's choices stored back, an unknown printer name, pages without room,
// and the plot settings' defaults.
#include <QFontMetricsF>
#include <QPrinter>
#include <cmath>

#include "output/plotting/plot_settings.h"
#include "output/printing/grid_print.h"
#include "output/printing/printer_setup.h"
#include "output/printing/tests/printing_test_support.h"
#include "platform/qt/report_printer.h"
#include "platform/ui_hooks.h"

namespace nv::output::test {
namespace {

using nv::platform::PrinterChoice;
using nv::platform::ReportPrinter;

TEST(WholePartValue, KeepsTheWholePartUnlessTheFractionReachesNinetyFiveHundredths) {
  const std::pair<double, int16_t> cases[] = {{47.94, 47},         {47.96, 48}, {10 / 0.2 - 5, 45},
                                              {9.9 / 0.2 - 5, 44}, {0, 0},      {0.949, 0},
                                              {-0.3, 0},           {-2.5, -2}};
  for (const auto& [x, want] : cases) EXPECT_EQ(Whole_Part_Value(x), want) << x;
}

TEST(TextOffset, FromTheInternalLeadingNeverAboveItsRule) {
  // 5 pixels below 5, none at 5, 5 - d/2 above, held at 0 where that turns
  // negative (14 would give -2).
  const std::pair<double, double> cases[] = {{2, 5}, {5, 0}, {6, 2}, {10, 0}, {14, 0}};
  for (const auto& [d, px] : cases)
    EXPECT_FLOAT_EQ(Text_Offset_Inches(d, 600), static_cast<float>(px / 600)) << d;
}

class PageSetupTest : public PrintingTest {};

TEST_F(PageSetupTest, MarginsFromThePapersEdgeInInchesAndMillimetres) {
  struct Case {
    const char* printer;
    int32_t paper;
    float margin;
    int16_t unit;
    double width_in, height_in;
  };
  const Case cases[] = {{"PDF Letter", 1, 1, 0, 8.5, 11},
                        {"PDF Letter", 1, 25.4f, 1, 8.5, 11},
                        {"PDF A4", 9, 1, 0, 210 / 25.4, 297 / 25.4},
                        {"PDF A4", 9, 12.7f, 1, 210 / 25.4, 297 / 25.4}};
  for (const Case& c : cases) {
    auto& d = nv::shell::model_values().Decimals_Table;
    d[13] = d[14] = d[17] = d[19] = c.margin;
    d[23] = c.unit;
    auto& cur = nv::platform::current_printer();
    cur.DeviceName = c.printer;
    cur.PaperSize = c.paper;
    std::unique_ptr<ReportPrinter> p = nv::platform::make_report_printer(cur);
    ASSERT_TRUE(p);
    ReportPageSetup page;
    ASSERT_TRUE(Setup_Report_Printer(*p, page));
    const double m = c.unit ? c.margin / 25.4 : c.margin;
    EXPECT_NEAR(page.Left_Margin, m, 1e-5) << c.printer;
    EXPECT_NEAR(page.Top_Margin, m, 1e-5);
    // The PDF engine keeps paper sizes in whole points.
    EXPECT_NEAR(page.Printable_Width, c.width_in - 2 * m, 0.006);
    EXPECT_NEAR(page.Printable_Height, c.height_in - 2 * m, 0.006);
    EXPECT_FLOAT_EQ(page.Cell_Inset, 0.025f);
    // A 10-point line: the face's height at the printer's 600 dots.
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(10);
    f.setStyleStrategy(QFont::PreferNoShaping);
    QPrinter probe(QPrinter::HighResolution);
    probe.setResolution(600);
    const double lh = QFontMetricsF(f, &probe).height() / 600;
    EXPECT_NEAR(page.Line_Height, lh, 1e-4);
    EXPECT_GT(page.Line_Height, 10.0 / 72);
    const double lines = page.Printable_Height / page.Line_Height - 5;
    EXPECT_EQ(page.Lines_Per_Page, static_cast<int16_t>(std::floor(lines + 0.05)));
    const PageFrame& fr = print_state().Page_Frame;
    EXPECT_FLOAT_EQ(fr.Left, page.Left_Margin);
    EXPECT_FLOAT_EQ(fr.Height, page.Printable_Height);
    EXPECT_FLOAT_EQ(fr.Line_Height, page.Line_Height);
    p->KillDoc();
  }
}

TEST_F(PageSetupTest, TextStandsOneInchFromThePapersEdgeOverAQuarterInchHardMargin) {
  {
    std::unique_ptr<ReportPrinter> p = nv::platform::make_report_printer(nv::platform::current_printer());
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->hard_margin_left(), 0.25, 1e-6);
    ReportPageSetup page;
    ASSERT_TRUE(Setup_Report_Printer(*p, page));
    Print_Report_Title(*p, "Margin Check", 1);
    p->EndDoc();
  }
  int pages = 0;
  const auto words = pdf_words(letter_pdf, &pages);
  ASSERT_EQ(pages, 1);
  bool seen = false;
  for (const Word& w : words) {
    if (w.text != "Margin") continue;
    seen = true;
    EXPECT_NEAR(w.box.left(), 72, 1.5);  // points
    EXPECT_NEAR(w.box.top(), 72, 4);
  }
  EXPECT_TRUE(seen);
  save_pngs(letter_pdf);
}

TEST_F(PageSetupTest, MarginsOrFontLeavingNoLineAreRefused) {
  auto& d = nv::shell::model_values().Decimals_Table;
  d[13] = d[17] = 5.3f;  // 0.4 in of printable height
  nv::platform::RecordingReportPrinter p(8.5, 11);
  ReportPageSetup page;
  EXPECT_FALSE(Setup_Report_Printer(p, page));
  EXPECT_LE(page.Lines_Per_Page, 0);
  ASSERT_EQ(nv::platform::recorded_messages().size(), 1u);
  EXPECT_EQ(nv::platform::recorded_messages()[0].title, "Norvanta Error...");
  EXPECT_TRUE(p.texts.empty());
}

TEST_F(PageSetupTest, PrintSetupStoresThePlotChoiceButKeepsThePlotOrientation) {
  auto& g = nv::model::graphic_settings();
  auto& o = g.Drawing_Options;
  g.Plot_Printer_Name = "pdf a4 ";
  o[39] = 2, o[40] = 1, o[41] = 1, o[42] = 1, o[43] = 600, o[44] = 9;
  PrinterChoice answer{"PDF Letter", 1, 3, 2, 1, 300, 1};
  nv::platform::script_print_setup({answer});
  Show_Printer_Dialog(nullptr, 1, "pdf a4 ");
  ASSERT_EQ(nv::platform::print_setup_requests().size(), 1u);
  const PrinterChoice& shown = nv::platform::print_setup_requests()[0];
  EXPECT_EQ(shown.DeviceName, "PDF A4");
  EXPECT_EQ(shown.Orientation, 2);  // landscape: slot 42 plus 1
  EXPECT_EQ(shown.PaperSize, 9);
  EXPECT_EQ(g.Plot_Printer_Name, "PDF Letter");
  EXPECT_EQ(o[39], 1);
  EXPECT_EQ(o[40], 3);
  EXPECT_EQ(o[41], 2);
  EXPECT_EQ(o[42], 1);
  EXPECT_EQ(o[43], 300);
  EXPECT_EQ(o[44], 1);
  EXPECT_EQ(nv::platform::current_printer().DeviceName, "PDF Letter");
}

TEST_F(PageSetupTest, ReportPrintSetupOpensOnOneCopyWithCollateAndStoresTheChoice) {
  auto& d = nv::shell::model_values().Decimals_Table;
  nv::model::defaults_state().Printer_Name = "PDF Letter";
  d[34] = 1, d[35] = 2, d[36] = 4, d[37] = 1, d[38] = 1, d[39] = 600, d[40] = 1;
  nv::platform::script_print_setup({std::nullopt, PrinterChoice{"PDF A4", 1, 2, 3, 2, 300, 9}});
  // Cancelled: nothing changes.
  Show_Printer_Dialog(nullptr, 0, "PDF Letter");
  EXPECT_EQ(nv::platform::print_setup_requests()[0].Copies, 1);
  EXPECT_EQ(d[38], 1);
  Show_Printer_Dialog(nullptr, 0, "PDF Letter");
  EXPECT_EQ(nv::model::defaults_state().Printer_Name, "PDF A4");
  const float want[] = {1, 2, 3, 2, 300, 9};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(d[35 + i], want[i]) << 35 + i;
  // Applying the settings: the program repeats collated copies itself.
  d[36] = 4;
  nv::platform::current_printer() = PrinterChoice{"PDF Letter", 2, 7, 1, 1, 600, 1};
  Apply_Printer_Settings(0);
  const PrinterChoice& c = nv::platform::current_printer();
  EXPECT_EQ(c.DeviceName, "PDF A4");
  EXPECT_EQ(c.Copies, 1);
  EXPECT_EQ(c.Orientation, 2);
  d[34] = 0;
  Apply_Printer_Settings(0);
  EXPECT_EQ(nv::platform::current_printer().Copies, 4);
}

TEST_F(PageSetupTest, AnUnknownPrinterNameLeavesTheCurrentPrinter) {
  const PrinterChoice before{"PDF Letter", 2, 1, 1, 1, 600, 1};
  nv::platform::current_printer() = before;
  nv::model::graphic_settings().Plot_Printer_Name = "Nowhere";
  nv::model::graphic_settings().Drawing_Options[44] = 9;
  Apply_Printer_Settings(1);
  EXPECT_EQ(nv::platform::current_printer().DeviceName, "PDF Letter");
  // The dialog opens on the current printer with its own settings.
  Show_Printer_Dialog(nullptr, 1, "Nowhere");
  ASSERT_EQ(nv::platform::print_setup_requests().size(), 1u);
  EXPECT_EQ(nv::platform::print_setup_requests()[0].DeviceName, "PDF Letter");
}

TEST(PlotSettings, DefaultsWithoutAGraphicSettingsFile) {
  nv::shell::test::app();
  nv::shell::test::TempTree tree;
  nv::model::printer_source().default_printer = [] { return std::optional<nv::model::PrinterCodes>(); };
  nv::model::reset_graphic_settings();
  nv::shell::settings_globals().Settings_Folder = tree.root.string() + "/";
  nv::model::Grf_File_IO(0, (tree.root / "none").string());
  const auto& o = nv::model::graphic_settings().Drawing_Options;
  namespace ps = Plot_Settings;
  const std::pair<int, int32_t> want[] = {{ps::Scale, 0},
                                          {ps::Border_Width, 30},
                                          {ps::Bold_Pipe_Values, 1},
                                          {ps::Customer_Symbol_Size, 200},
                                          {ps::Pipe_Font_Size, 90},  // 9 points, in tenths
                                          {ps::Node_Font_Size, 90},
                                          {ps::Customer_Font_Size, 90},
                                          {ps::Node_Symbol_Size, 100},
                                          {ps::Black_And_White, 1},
                                          {ps::Pipe_Line_Width, 10},
                                          {ps::Include_Background, 0},
                                          {ps::Plot_Pipe_Values, 1},
                                          {ps::Left_Margin, 1000},
                                          {ps::Right_Margin, 1000},
                                          {ps::Top_Margin, 1000},
                                          {ps::Bottom_Margin, 1000},
                                          {ps::Include_Border, 1},
                                          {ps::Plot_Copies, 1},
                                          {ps::Include_Title, 1},
                                          {ps::Landscape, 0},
                                          {ps::Plot_Area, 0},
                                          {ps::Include_Title_Block, 0},
                                          {ps::Symbol_Unit, 0},
                                          {ps::As_Laid_Sheet, 0}};
  for (const auto& [slot, value] : want) EXPECT_EQ(o[slot], value) << slot;
  nv::model::reset_printer_source();
}

}  // namespace
}  // namespace nv::output::test
