// The report printer: the PDF it writes read back by poppler (sheets, texts
// and where they stand), and the recording twin's account of the same calls.
#include "platform/qt/report_printer.h"

#include <gtest/gtest.h>
#include <poppler-qt6.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPrinter>
#include <filesystem>

#include "platform/qt/app_setup.h"
#include "platform/qt/tests/test_app.h"

namespace nv::platform {
namespace {

std::filesystem::path out_dir() {
  auto d = std::filesystem::path(NV_LIB_DIR).parent_path() / "test-output" / "report_printer";
  std::filesystem::create_directories(d);
  return d;
}

// Two sheets: a heading, a red line placed by CurrentX, and a right-aligned
// page text, as the reports print them.
template <class Printer>
void print_two_sheets(Printer& p) {
  p.ScaleInches(p.hard_margin_left(), p.hard_margin_top());
  p.setFontName("Arial");
  p.setFontSize(12);
  for (int sheet = 1; sheet <= 2; ++sheet) {
    p.CurrentX = 1;
    p.CurrentY = 1;
    p.setFontBold(true);
    p.Print("Report - sheet " + std::to_string(sheet));
    p.setFontBold(false);
    p.ForeColor = 0x0000FF;
    p.CurrentX = 2;
    p.Print("first ", false);
    p.Print("second");
    p.ForeColor = 0;
    const std::string page = "Page " + std::to_string(sheet);
    p.CurrentX = 7 - p.TextWidth(page);
    p.CurrentY = 9;
    p.Print(page);
    if (sheet == 1) p.NewPage();
  }
  p.EndDoc();
}

TEST(ReportPrinter, PdfSheetsHoldTheTextsWhereTheyWerePrinted) {
  test_app();
  const auto pdf = out_dir() / "report_printer_two_sheets.pdf";
  std::filesystem::remove(pdf);
  {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QtReportPrinter p(&printer);
    EXPECT_NEAR(p.page_width(), 8.5, 0.01);
    EXPECT_NEAR(p.page_height(), 11, 0.01);
    print_two_sheets(p);
    EXPECT_EQ(p.sheet(), 2);
  }
  auto doc = Poppler::Document::load(QString::fromStdString(pdf.string()));
  ASSERT_TRUE(doc);
  ASSERT_EQ(doc->numPages(), 2);
  for (int i = 0; i < 2; ++i) {
    auto page = doc->page(i);
    const QSizeF size = page->pageSizeF();  // points
    EXPECT_NEAR(size.width(), 612, 1);
    const QString all = page->text(QRectF());
    EXPECT_TRUE(all.contains(QString("Report - sheet %1").arg(i + 1))) << all.toStdString();
    EXPECT_TRUE(all.contains("first second")) << all.toStdString();
    // Places in points: the heading at x 1 in, the page text ending at 7 in.
    for (const auto& box : page->textList()) {
      if (box->text() == "Report") {
        EXPECT_NEAR(box->boundingBox().left(), 72, 2);
      }
      if (box->text() == QString::number(i + 1) && box->boundingBox().top() > 600) {
        EXPECT_NEAR(box->boundingBox().right(), 7 * 72, 3);
      }
    }
    const QImage img = page->renderToImage(72, 72);
    EXPECT_FALSE(img.isNull());
    img.save(QString::fromStdString(
        (out_dir() / ("report_printer_sheet" + std::to_string(i + 1) + ".png")).string()));
  }
}

TEST(ReportPrinter, RecordingTwinKeepsTextPlaceColourBoldAndSheet) {
  test_app();
  RecordingReportPrinter p;
  print_two_sheets(p);
  ASSERT_EQ(p.sheets(), 2);
  EXPECT_EQ(p.sheet_texts(2), (std::vector<std::string>{"Report - sheet 2", "first ", "second", "Page 2"}));
  const auto& heading = p.texts[0];
  EXPECT_TRUE(heading.bold);
  EXPECT_DOUBLE_EQ(heading.x, 1);
  EXPECT_DOUBLE_EQ(heading.y, 1);
  const auto& first = p.texts[1];
  const auto& second = p.texts[2];
  EXPECT_FALSE(first.bold);
  EXPECT_EQ(first.colour, 0x0000FF);
  EXPECT_DOUBLE_EQ(first.y, 1 + p.TextHeight());
  EXPECT_NEAR(second.x, 2 + p.TextWidth("first "), 1e-9);
  EXPECT_DOUBLE_EQ(second.y, first.y);
  EXPECT_NEAR(p.texts[3].x + p.TextWidth("Page 1"), 7, 1e-9);
  // A 12-point line is the font's own height, ascent plus descent: more than
  // its size and less than one and a half times it, and that of the face
  // that stands in for Arial, read from the face at 72 points to the inch.
  EXPECT_GT(p.TextHeight(), 12.0 / 72);
  EXPECT_LT(p.TextHeight(), 1.5 * 12.0 / 72);
  const QString face = QFontInfo(p.font()).family();
  if (QFontDatabase::hasFamily(QStringLiteral("Liberation Sans"))) {
    EXPECT_EQ(face, "Liberation Sans");
  }
  QImage inch(1, 1, QImage::Format_RGB32);
  inch.setDotsPerMeterX(static_cast<int>(72 / 0.0254 + 0.5));
  inch.setDotsPerMeterY(static_cast<int>(72 / 0.0254 + 0.5));
  QFont same(face);
  same.setPointSizeF(12);
  same.setStyleStrategy(QFont::PreferNoShaping);
  const QFontMetricsF m(same, &inch);
  EXPECT_NEAR(p.TextHeight(), (m.ascent() + m.descent()) / 72, 1e-9);
  EXPECT_NEAR(p.TextWidth("first "), m.horizontalAdvance("first ") / 72, 1e-9);
  ASSERT_EQ(p.events.size(), 2u);
  EXPECT_EQ(p.events[0].name, "NewPage");
  EXPECT_EQ(p.events[1].name, "EndDoc");
}

TEST(ReportPrinter, KillDocLeavesNoFinishedDocument) {
  test_app();
  const auto pdf = out_dir() / "report_printer_killed.pdf";
  std::filesystem::remove(pdf);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf.string()));
  QtReportPrinter p(&printer);
  p.Print("never finished");
  p.KillDoc();
  auto doc = Poppler::Document::load(QString::fromStdString(pdf.string()));
  EXPECT_TRUE(!doc || doc->numPages() == 0);
}

}  // namespace
}  // namespace nv::platform
