#include "model/default_printer.h"

#include <QGuiApplication>
#include <QPrinterInfo>

#include "platform/ansi.h"

namespace nv::model {
namespace {

struct PaperEntry {
  QPageSize::PageSizeId id;
  int32_t code;
};

constexpr PaperEntry kPapers[] = {
    {QPageSize::Letter, 1},
    {QPageSize::Tabloid, 3},
    {QPageSize::Ledger, 4},
    {QPageSize::Legal, 5},
    {QPageSize::Statement, 6},
    {QPageSize::Executive, 7},
    {QPageSize::A3, 8},
    {QPageSize::A4, 9},
    {QPageSize::A5, 11},
    {QPageSize::JisB4, 12},
    {QPageSize::JisB5, 13},
    {QPageSize::Folio, 14},
    {QPageSize::Quarto, 15},
    {QPageSize::Note, 18},
    {QPageSize::Envelope9, 19},
    {QPageSize::Envelope10, 20},
    {QPageSize::Envelope11, 21},
    {QPageSize::Envelope12, 22},
    {QPageSize::Envelope14, 23},
    {QPageSize::EnvelopeDL, 27},
    {QPageSize::EnvelopeC5, 28},
    {QPageSize::EnvelopeC3, 29},
    {QPageSize::EnvelopeC4, 30},
    {QPageSize::EnvelopeC6, 31},
    {QPageSize::EnvelopeC65, 32},
    {QPageSize::EnvelopeB4, 33},
    {QPageSize::EnvelopeB5, 34},
    {QPageSize::EnvelopeB6, 35},
    {QPageSize::EnvelopeItalian, 36},
    {QPageSize::EnvelopeMonarch, 37},
    {QPageSize::EnvelopePersonal, 38},
    {QPageSize::FanFoldUS, 39},
    {QPageSize::FanFoldGerman, 40},
    {QPageSize::FanFoldGermanLegal, 41},
    {QPageSize::B4, 42},
    {QPageSize::A2, 66},
    {QPageSize::A6, 70},
};

std::optional<PrinterCodes> qt_default_printer() {
  if (!QGuiApplication::instance()) return std::nullopt;
  QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) return std::nullopt;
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

int32_t paper_code(QPageSize::PageSizeId paper) {
  for (const auto& p : kPapers)
    if (p.id == paper) return p.code;
  return 256;
}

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

PrinterSource& printer_source() {
  static PrinterSource s = defaults();
  return s;
}

void reset_printer_source() { printer_source() = defaults(); }

std::optional<PrinterCodes> default_printer() {
  auto& s = printer_source();
  return s.default_printer ? s.default_printer() : std::nullopt;
}

std::vector<std::string> printer_names() {
  auto& s = printer_source();
  return s.printer_names ? s.printer_names() : std::vector<std::string>{};
}

}  // namespace nv::model
