// The route profile window's current tab printed to a PDF file, read back.
#pragma once

#include <poppler-qt6.h>

#include <QPrinter>
#include <memory>
#include <string>

#include "analysis/ViewProfile.h"
#include "platform/qt/report_printer.h"

namespace nv::analysis::test {

inline std::unique_ptr<Poppler::Document> print_profile_pdf(ViewProfile& v, const std::string& path) {
  {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
    nv::platform::QtReportPrinter p(&printer);
    v.Print_Data(p);
  }
  return Poppler::Document::load(QString::fromStdString(path));
}

}  // namespace nv::analysis::test
