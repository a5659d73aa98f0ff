// Shared set-up of the printing tests: the offscreen application, the shell
// globals and the printing state back to their first values, two installed
// PDF printers (Letter and A4, a quarter-inch border the device cannot
// print on) and poppler's reading of the pages they write.
#pragma once

#include <gtest/gtest.h>
#include <poppler-qt6.h>
#include <unistd.h>

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "base/shell_globals.h"
#include "model/default_printer.h"
#include "model/defaults_file.h"
#include "model/graphic_settings_file.h"
#include "output/printing/print_state.h"
#include "platform/qt/printer.h"
#include "shell/tests/shell_test_support.h"

namespace nv::output::test {

inline std::filesystem::path out_dir(const std::string& test) {
  auto d = std::filesystem::path(NV_BINARY_DIR) / "test-output" / test;
  std::filesystem::create_directories(d);
  return d;
}

// A word printed on a page, in points from the page's top-left corner.
struct Word {
  std::string text;
  QRectF box;
  int page;
};

inline std::vector<Word> pdf_words(const std::filesystem::path& pdf, int* pages = nullptr) {
  std::vector<Word> words;
  auto doc = Poppler::Document::load(QString::fromStdString(pdf.string()));
  if (!doc) return words;
  if (pages) *pages = doc->numPages();
  for (int i = 0; i < doc->numPages(); ++i)
    for (const auto& box : doc->page(i)->textList())
      words.push_back({box->text().toStdString(), box->boundingBox(), i});
  return words;
}

// Every page as a PNG beside the PDF, for a person to look at.
inline void save_pngs(const std::filesystem::path& pdf) {
  const std::string cmd =
      "pdftoppm -r 60 -png '" + pdf.string() + "' '" + (pdf.parent_path() / pdf.stem()).string() + "'";
  if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "pdftoppm failed";
}

// A page turned into grey levels by pdftoppm at 72 dots an inch, so one
// pixel is one point from the paper's top-left corner.
struct GreyPage {
  int width = 0, height = 0;
  std::vector<unsigned char> grey;
  // Whether anything is drawn within `r` points of the place, in inches.
  bool inked_near(double x_in, double y_in, int r = 3) const {
    const int cx = static_cast<int>(std::lround(x_in * 72)), cy = static_cast<int>(std::lround(y_in * 72));
    for (int y = std::max(0, cy - r); y <= std::min(height - 1, cy + r); ++y)
      for (int x = std::max(0, cx - r); x <= std::min(width - 1, cx + r); ++x)
        if (grey[static_cast<size_t>(y) * width + x] < 128) return true;
    return false;
  }
};

// Page `page` (1 the first) of the PDF through pdftoppm at 72 dots an
// inch, grey or in colour: its samples, one byte (grey) or three a pixel.
inline bool render_page(const std::filesystem::path& pdf, int page, bool grey, int& width, int& height,
                        std::vector<unsigned char>& bytes) {
  const std::string stem = (pdf.parent_path() / (pdf.stem().string() + (grey ? "_grey" : "_rgb"))).string();
  const std::string n = std::to_string(page);
  const std::string cmd = "pdftoppm -r 72 " + std::string(grey ? "-gray " : "") + "-singlefile -f " + n +
                          " -l " + n + " '" + pdf.string() + "' '" + stem + "'";
  if (std::system(cmd.c_str()) != 0) return false;
  std::ifstream in(stem + (grey ? ".pgm" : ".ppm"), std::ios::binary);
  std::string magic;
  int top = 0;
  in >> magic >> width >> height >> top;
  in.get();
  if (magic != (grey ? "P5" : "P6") || top != 255 || width <= 0 || height <= 0) return false;
  bytes.resize(static_cast<size_t>(width) * height * (grey ? 1 : 3));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return bool(in);
}

inline GreyPage first_page_grey(const std::filesystem::path& pdf, int page = 1) {
  GreyPage g;
  if (!render_page(pdf, page, true, g.width, g.height, g.grey)) return {};
  return g;
}

// A page in colour: 0xRRGGBB a point.
struct RgbPage {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
  uint32_t at(double x_in, double y_in) const {
    const int x = static_cast<int>(x_in * 72), y = static_cast<int>(y_in * 72);
    if (x < 0 || y < 0 || x >= width || y >= height) return 0xFFFFFFFFu;
    return rgb[static_cast<size_t>(y) * width + x];
  }
};
inline RgbPage page_rgb(const std::filesystem::path& pdf, int page = 1) {
  RgbPage g;
  std::vector<unsigned char> bytes;
  if (!render_page(pdf, page, false, g.width, g.height, bytes)) return {};
  g.rgb.resize(static_cast<size_t>(g.width) * g.height);
  for (size_t i = 0; i < g.rgb.size(); ++i)
    g.rgb[i] = (uint32_t(bytes[3 * i]) << 16) | (uint32_t(bytes[3 * i + 1]) << 8) | bytes[3 * i + 2];
  return g;
}

// The report settings the printing tests print with: Arial, 10 points.
inline void report_print_defaults() {
  auto& d = nv::shell::model_values().Decimals_Table;
  d[13] = d[14] = d[17] = d[19] = 1;
  d[18] = 1;
  d[22] = 10;
  nv::model::defaults_state().Print_Font_Name = "Arial";
}

// A grid report's row on the page: its text inked, and the frame's left
// rule left of it, nothing further left, running on above and below the
// row. `box` is the row's first word as poppler reads it, in points.
inline ::testing::AssertionResult framed_row(const GreyPage& page, const QRectF& box) {
  const double y = box.center().y() / 72;
  if (!page.inked_near(box.center().x() / 72, y, 2)) return ::testing::AssertionFailure() << "no text ink";
  for (double x = box.left() / 72 - 0.02; x > box.left() / 72 - 1.5; x -= 1.0 / 72) {
    if (!page.inked_near(x, y, 0)) continue;
    if (page.inked_near(x - 0.1, y, 2)) return ::testing::AssertionFailure() << "ink left of the rule";
    if (!page.inked_near(x, y + 0.1, 1) || !page.inked_near(x, y - 0.1, 1))
      return ::testing::AssertionFailure() << "the ink left of the row is no rule";
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "no frame rule left of the row";
}

// No printer installed: the printer to a PDF file is the only one, and the
// file each job asks for is the next of job1.pdf, job2.pdf... (none with
// `cancel`), in a folder of this run's own under the test's temporary
// folder, so that runs of one build at once never read each other's jobs.
// Undone, the folder removed, by the destructor.
struct NoPrinterInstalled {
  std::filesystem::path dir;
  std::vector<std::string> asked;  // the suggested names, one a job
  bool cancel = false;
  explicit NoPrinterInstalled(const std::filesystem::path& d)
      : dir(std::filesystem::temp_directory_path() /
            ("jobs-" + std::to_string(::getpid()) + "-" + d.filename().string())) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    nv::platform::clear_pdf_printers();
    nv::model::printer_source().printer_names = [] { return std::vector<std::string>{}; };
    nv::model::printer_source().default_printer = [] { return std::optional<nv::model::PrinterCodes>(); };
    nv::platform::reset_current_printer();
    nv::platform::set_pdf_file_hook([this](const std::string& suggested) {
      asked.push_back(suggested);
      return cancel ? std::string() : file(static_cast<int>(asked.size())).string();
    });
  }
  ~NoPrinterInstalled() {
    nv::platform::set_pdf_file_hook(nullptr);
    nv::model::reset_printer_source();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path file(int n) const { return dir / ("job" + std::to_string(n) + ".pdf"); }
};

class PrintingTest : public ::testing::Test {
 protected:
  std::filesystem::path dir;
  std::filesystem::path letter_pdf, a4_pdf;
  void SetUp() override {
    nv::shell::test::app();
    nv::shell::test::reset_all();
    nv::model::reset_defaults_state();
    nv::model::reset_graphic_settings();
    reset_print_state();
    nv::platform::reset_current_printer();
    nv::platform::reset_print_setup();
    dir = out_dir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    letter_pdf = dir / "letter.pdf";
    a4_pdf = dir / "a4.pdf";
    std::filesystem::remove(letter_pdf);
    std::filesystem::remove(a4_pdf);
    nv::platform::clear_pdf_printers();
    nv::platform::add_pdf_printer("PDF Letter", letter_pdf.string(), 0.25);
    nv::platform::add_pdf_printer("PDF A4", a4_pdf.string(), 0.25);
    nv::model::printer_source().printer_names = [] {
      return std::vector<std::string>{"PDF Letter", "PDF A4"};
    };
    nv::model::printer_source().default_printer = [] { return std::optional<nv::model::PrinterCodes>(); };
    report_print_defaults();
    // The current printer: the Letter one, 600 dots to the inch.
    auto& c = nv::platform::current_printer();
    c.DeviceName = "PDF Letter";
    c.PaperSize = 1;
    c.PrintQuality = 600;
  }
  void TearDown() override {
    reset_print_state();
    nv::platform::clear_pdf_printers();
    nv::model::reset_printer_source();
    nv::platform::reset_current_printer();
    nv::platform::reset_print_setup();
  }
};

}  // namespace nv::output::test
