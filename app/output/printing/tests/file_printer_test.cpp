// Printing with no printer installed: the printer to a PDF file in every
// printer list and the default, its file asked once a job, a cancelled name
// printing nothing, and a grid report and a text report written to the file
// and read back with pdftoppm (ink where the page frame and the first row
// belong) and poppler (pages).

#include <QAbstractItemView>
#include <QComboBox>

#include "base/chooser_lists.h"
#include "output/printing/SetPrintShort.h"
#include "output/printing/grid_print.h"
#include "output/printing/printer_setup.h"
#include "output/printing/tests/printing_test_support.h"
#include "output/printing/text_print.h"
#include "platform/qt/flex_grid.h"
#include "platform/qt/report_printer.h"
#include "platform/ui_hooks.h"

namespace nv::output::test {
namespace {

using nv::platform::kFilePrinterName;
using nv::platform::ReportPrinter;

TEST(FilePrinterList, FirstWithNoPrinterLastOtherwise) {
  using V = std::vector<std::string>;
  EXPECT_EQ(nv::platform::with_file_printer({}), V{kFilePrinterName});
  EXPECT_EQ(nv::platform::with_file_printer({"Office", "Plotter"}),
            (V{"Office", "Plotter", kFilePrinterName}));
  // Never twice.
  EXPECT_EQ(nv::platform::with_file_printer({kFilePrinterName, "Office"}), (V{"Office", kFilePrinterName}));
}

class FilePrinterTest : public PrintingTest {
 protected:
  std::unique_ptr<NoPrinterInstalled> none;
  void SetUp() override {
    PrintingTest::SetUp();
    none = std::make_unique<NoPrinterInstalled>(dir);
  }
  void TearDown() override {
    none.reset();
    PrintingTest::TearDown();
  }
};

TEST_F(FilePrinterTest, ItIsTheDefaultAndTheListsOfferIt) {
  EXPECT_EQ(nv::model::printer_names(), std::vector<std::string>{kFilePrinterName});
  EXPECT_EQ(Installed_Printer("print to file (pdf)"), kFilePrinterName);
  // The margins check reaches a printer: no "Unable To Connect...".
  nv::platform::reset_hooks();
  EXPECT_EQ(Check_Printer_Margins(1, 1, false), 0);
  EXPECT_TRUE(nv::platform::recorded_messages().empty());
  EXPECT_NE(Report_Printer(), nullptr);
  // Measuring the page asks for no file.
  EXPECT_TRUE(none->asked.empty());
}

TEST_F(FilePrinterTest, ThePrintSettingsListShowsItAndTheGridFormTakesIt) {
  SetPrintShort d(nullptr, {}, true);
  d.Form_Load();
  EXPECT_EQ(nv::shell::combo_items(d.LST0), (std::vector<std::string>{"", kFilePrinterName}));
  EXPECT_EQ(d.LST0->currentText().toStdString(), kFilePrinterName);
  d.show();
  d.LST0->showPopup();
  d.grab().save(QString::fromStdString((dir / "print_settings.png").string()));
  d.LST0->view()->window()->grab().save(QString::fromStdString((dir / "printer_list.png").string()));
  d.LST0->hidePopup();
}

// A grid report of a caption row and two rows, as the report windows print.
void print_grid(ReportPrinter& p, const ReportPageSetup& g) {
  nv::platform::FlexGrid grid;
  grid.setCols(2);
  grid.setRows(3);
  const char* cells[3][2] = {{"Pipe Name", "Length"}, {"P-1", "120.5"}, {"P-2", "80"}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 2; ++c) grid.setTextMatrix(r, c, cells[r][c]);
  grid.setColWidth(0, 2000);
  grid.setColWidth(1, 1500);
  std::vector<float> widths;
  int16_t per_page = 0, tall = 0;
  Calc_Print_Col_Widths(0, grid, 1, g.Lines_Per_Page, per_page, 1.0f / 1440, g.Printable_Width, g.Cell_Inset,
                        tall, 1, widths);
  Print_Report_Title(p, "Pipe Report", 1);
  float top = static_cast<float>(p.CurrentY), header_y = 0;
  Draw_Grid_Lines(p, g.Text_Offset, g.Line_Height, g.Left_Margin, g.Printable_Width, top, 2, 0, 1, tall,
                  header_y, widths, 0);
  Print_Grid_Header(p, grid, top, g.Line_Height, g.Left_Margin, g.Cell_Inset, 1, tall, widths, 0, 0, 0);
  for (int r = 1; r <= 2; ++r) {
    p.CurrentX = g.Left_Margin + g.Cell_Inset;
    p.CurrentY = header_y + r * g.Line_Height;
    p.Print(grid.TextMatrix(r, 0), false);
  }
  p.EndDoc();
}

TEST_F(FilePrinterTest, AGridReportIsWrittenToTheFileItAsksFor) {
  nv::shell::model_values().Decimals_Table[24] = 1;  // the grid ruled
  ReportPrinter* p = Report_Printer();
  ASSERT_NE(p, nullptr);
  ReportPageSetup g;
  ASSERT_TRUE(Setup_Report_Printer(*p, g));
  print_grid(*p, g);
  ASSERT_EQ(none->asked, std::vector<std::string>{"Print.pdf"});
  int pages = 0;
  const auto words = pdf_words(none->file(1), &pages);
  EXPECT_EQ(pages, 1);
  save_pngs(none->file(1));
  const GreyPage page = first_page_grey(none->file(1));
  // Letter at 72 dots an inch, the frame's left rule 1 in from the edge.
  ASSERT_EQ(page.width, 612);
  const double row1 = g.Top_Margin + 3.5 * g.Line_Height;
  // The frame's left rule, left of the row's text.
  EXPECT_TRUE(page.inked_near(g.Left_Margin - 0.01, row1, 1)) << "frame's left rule";
  EXPECT_FALSE(page.inked_near(g.Left_Margin - 0.1, row1, 2));
  EXPECT_TRUE(page.inked_near(g.Left_Margin + 0.15, row1, 4)) << "first row's text";
  bool first_row = false;
  for (const Word& w : words)
    if (w.text == "P-1") {
      first_row = true;
      EXPECT_NEAR(w.box.left(), (g.Left_Margin + g.Cell_Inset) * 72, 2);
    }
  EXPECT_TRUE(first_row);
  // The next job asks again and writes its own file.
  ASSERT_TRUE(Setup_Report_Printer(*p, g));
  print_grid(*p, g);
  EXPECT_EQ(none->asked.size(), 2u);
  EXPECT_TRUE(std::filesystem::exists(none->file(2)));
}

TEST_F(FilePrinterTest, ATextReportOfTwoPagesIsOneFile) {
  std::string text;
  for (int i = 1; i <= 80; ++i) text += "note line " + std::to_string(i) + "\r\n";
  Print_Notes("Model Notes - m", text);
  ASSERT_EQ(none->asked.size(), 1u);
  int pages = 0;
  const auto words = pdf_words(none->file(1), &pages);
  EXPECT_EQ(pages, 2);
  save_pngs(none->file(1));
  const GreyPage page = first_page_grey(none->file(1));
  ASSERT_EQ(page.width, 612);
  // The title at the margins' corner, 1 in from the left and the top.
  EXPECT_TRUE(page.inked_near(1.1, 1.08, 4));
  EXPECT_FALSE(page.inked_near(0.5, 0.5, 20));
  bool first = false;
  for (const Word& w : words) first = first || (w.text == "1" && w.page == 0 && w.box.left() < 150);
  EXPECT_TRUE(first);
}

TEST_F(FilePrinterTest, ACancelledFileNamePrintsNothingAndSaysNothing) {
  none->cancel = true;
  nv::platform::reset_hooks();
  Print_Notes("Model Notes - m", "one\r\ntwo");
  EXPECT_EQ(none->asked.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(none->file(1)));
  EXPECT_TRUE(nv::platform::recorded_messages().empty());
  // The next job asks again.
  none->cancel = false;
  Print_Notes("Model Notes - m", "one\r\ntwo");
  EXPECT_EQ(none->asked.size(), 2u);
  EXPECT_TRUE(std::filesystem::exists(none->file(2)));
}

}  // namespace
}  // namespace nv::output::test
