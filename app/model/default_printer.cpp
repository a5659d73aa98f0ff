/*
 * Asks Qt for the default printer and the installed printers, and turns Qt's enums into the
 * numbers PrinterCodes holds. default_printer() and printer_names() go through one shared
 * PrinterSource, which starts with the two Qt queries here and can be swapped at run time. Device
 * names leave the Qt side as ANSI text.
 */
#include "model/default_printer.h"

#include <QGuiApplication>
#include <QPrinterInfo>

#include "platform/ansi.h"
#include "platform/qt/printer.h"

namespace nv::model {
namespace {

std::optional<PrinterCodes> qt_default_printer() {
  // Printer queries need a running application object; without one the answer is "no printer",
  // which differs from the PDF file returned below.
  if (!QGuiApplication::instance()) return std::nullopt;
  QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) {
    // With no printer installed the PDF file is the default, so that a
    // setting with no printer named prints somewhere. It has no paper or
    // colour of its own: those stay the settings'.
    PrinterCodes file;
    file.device_name = nv::platform::kFilePrinterName;
    return file;
  }
  QPrinter p(info, QPrinter::HighResolution);
  return printer_codes(info.printerName(), p.colorMode(), p.copyCount(), p.duplex(),
                       p.pageLayout().orientation(), p.resolution(), p.pageLayout().pageSize().id());
}

std::vector<std::string> qt_printer_names() {
  std::vector<std::string> names;
  if (!QGuiApplication::instance()) return names;
  for (const QString& n : QPrinterInfo::availablePrinterNames())
    names.push_back(nv::platform::utf8_to_ansi(n.toStdString()));
  return names;
}

PrinterSource defaults() { return PrinterSource{qt_default_printer, qt_printer_names}; }

}  // namespace

int32_t paper_code(QPageSize::PageSizeId paper) { return nv::platform::paper_code(paper); }

PrinterCodes printer_codes(const QString& name, QPrinter::ColorMode color, int copies,
                           QPrinter::DuplexMode duplex, QPageLayout::Orientation orientation, int resolution,
                           QPageSize::PageSizeId paper) {
  PrinterCodes c;
  c.device_name = nv::platform::utf8_to_ansi(name.toStdString());
  c.color_mode = color == QPrinter::Color ? 2 : 1;
  c.copies = copies;
  switch (duplex) {
    case QPrinter::DuplexShortSide:
      c.duplex = 3;
      break;
    case QPrinter::DuplexLongSide:
    // The codes have no value for automatic duplex, so it is stored as long edge, whatever the
    // orientation: auto with landscape at 600 dpi gives duplex 2, orientation 2, print_quality
    // 600.
    case QPrinter::DuplexAuto:
      c.duplex = 2;
      break;
    default:
      c.duplex = 1;
  }
  c.orientation = orientation == QPageLayout::Landscape ? 2 : 1;
  c.print_quality = resolution;
  c.paper_size = paper_code(paper);
  return c;
}

// Built on first use and returned by reference, so an assignment to it changes what every later
// query sees until reset_printer_source().
PrinterSource& printer_source() {
  static PrinterSource s = defaults();
  return s;
}

void reset_printer_source() { printer_source() = defaults(); }

std::optional<PrinterCodes> default_printer() {
  auto& s = printer_source();
  // A source may leave either function empty; calling an empty std::function would throw, so it
  // counts as no printer here and as an empty list in printer_names().
  return s.default_printer ? s.default_printer() : std::nullopt;
}

std::vector<std::string> printer_names() {
  auto& s = printer_source();
  return nv::platform::with_file_printer(s.printer_names ? s.printer_names() : std::vector<std::string>{});
}

}  // namespace nv::model
