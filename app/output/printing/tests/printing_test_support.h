// Shared set-up of the printing tests: the offscreen application, the shell
// globals and the printing state back to their first values, two installed
// PDF printers (Letter and A4, a quarter-inch border the device cannot
// print on) and poppler's reading of the pages they write.
#pragma once

#include <gtest/gtest.h>
#include <poppler-qt6.h>

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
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

// Page `page` (1 the first) of the PDF.
inline GreyPage first_page_grey(const std::filesystem::path& pdf, int page = 1) {
  GreyPage g;
  const std::string stem = (pdf.parent_path() / (pdf.stem().string() + "_grey")).string();
  const std::string n = std::to_string(page);
  const std::string cmd =
      "pdftoppm -r 72 -gray -singlefile -f " + n + " -l " + n + " '" + pdf.string() + "' '" + stem + "'";
  if (std::system(cmd.c_str()) != 0) return g;
  std::ifstream in(stem + ".pgm", std::ios::binary);
  std::string magic;
  int top = 0;
  in >> magic >> g.width >> g.height >> top;
  in.get();
  if (magic != "P5" || top != 255 || g.width <= 0 || g.height <= 0) return {};
  g.grey.resize(static_cast<size_t>(g.width) * g.height);
  in.read(reinterpret_cast<char*>(g.grey.data()), static_cast<std::streamsize>(g.grey.size()));
  return g;
}

// No printer installed: the printer to a PDF file is the only one, and the
// file each job asks for is the next of job1.pdf, job2.pdf... in `dir`
// (none with `cancel`). Undone by the destructor.
struct NoPrinterInstalled {
  std::filesystem::path dir;
  std::vector<std::string> asked;  // the suggested names, one a job
  bool cancel = false;
  explicit NoPrinterInstalled(const std::filesystem::path& d) : dir(d) {
    for (int i = 1; i <= 4; ++i) std::filesystem::remove(file(i));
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
    auto& d = nv::shell::model_values().Decimals_Table;
    d[13] = d[14] = d[17] = d[19] = 1;
    d[18] = 1;
    d[22] = 10;
    nv::model::defaults_state().Print_Font_Name = "Arial";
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
