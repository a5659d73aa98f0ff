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
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include "platform/qt/app_setup.h"
#include "platform/qt/qt_dc.h"
#include "platform/qt/tests/test_app.h"
#include "platform/tests/file_size_limit.h"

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


// A small PDF printed by the report printer or as a plot (the device
// context), into path; true when a failure was said (a PrintFault, or a
// document the context refused or did not end; the plot's words name the
// file refused_file gives).
bool print_small_pdf(bool as_plot, const std::string& path) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(path));
  if (as_plot) {
    QtDc dc(&printer);
    bool failed = dc.StartDocA(DocInfo{"Plot", nullptr}) != 1;
    if (!failed) {
      dc.StartPage();
      dc.Rectangle(100, 100, 1000, 800);
      dc.EndPage();
      failed = dc.EndDoc() != 1;
    }
    if (failed) {
      EXPECT_EQ(dc.refused_file().toStdString(), path);
    }
    return failed;
  }
  QtReportPrinter p(&printer);
  try {
    p.ScaleInches(p.hard_margin_left(), p.hard_margin_top());
    p.CurrentX = p.CurrentY = 1;
    p.Print("A small report");
    p.EndDoc();
  } catch (const PrintFault& e) {
    EXPECT_EQ(e.code, 482);
    // A Retry finds the document gone and is refused again; a new one
    // set up (its font given) starts afresh.
    EXPECT_THROW(p.EndDoc(), PrintFault);
    p.setFontSize(10);
    EXPECT_NO_THROW(p.EndDoc());
    return true;
  }
  return false;
}

std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A whole PDF as poppler reads it: one page that renders.
bool reads_as_one_page(const std::string& path) {
  auto doc = Poppler::Document::load(QString::fromStdString(path));
  if (!doc || doc->isLocked() || doc->numPages() != 1) return false;
  auto page = doc->page(0);
  return page && !page->renderToImage(36, 36).isNull();
}

// The printer writes the PDF itself: on a file system that fills part way
// (a file-size limit, SIGXFSZ ignored, as a full disk answers) the file
// named is either whole or as it was, nothing else is left beside it, and
// the failure is said; with room the PDF reads and keeps the bits of the
// file it replaced.
TEST(ReportPrinter, PdfCutPartWayLeavesTheEarlierFileAndIsSaid) {
  test_app();
  for (const bool as_plot : {false, true}) {
    SCOPED_TRACE(as_plot ? "plot" : "report");
    QTemporaryDir dir;
    const std::string target = dir.filePath("out.pdf").toStdString();
    ASSERT_FALSE(print_small_pdf(as_plot, target));
    ASSERT_TRUE(reads_as_one_page(target));
    const auto whole = static_cast<long>(std::filesystem::file_size(target));
    for (const bool earlier : {false, true}) {
      for (const long limit : {0L, 100L, whole / 2}) {
        SCOPED_TRACE("limit " + std::to_string(limit) + (earlier ? ", over a file" : ", new"));
        std::filesystem::remove(target);
        if (earlier) std::ofstream(target, std::ios::binary) << "previous";
        bool said = false;
        {
          nv::test::FileSizeLimit cap{rlim_t(limit)};
          said = print_small_pdf(as_plot, target);
        }
        EXPECT_TRUE(said);
        if (earlier) {
          EXPECT_EQ(file_text(target), "previous");
        } else {
          EXPECT_FALSE(std::filesystem::exists(target));
        }
        size_t files = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path().toStdString()))
          ++files;
        EXPECT_EQ(files, earlier ? 1u : 0u);
      }
    }
    ::chmod(target.c_str(), 0640);
    ASSERT_FALSE(print_small_pdf(as_plot, target));
    EXPECT_TRUE(reads_as_one_page(target));
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
  }
}

}  // namespace
}  // namespace nv::platform
