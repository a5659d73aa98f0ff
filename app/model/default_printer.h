// The default printer's settings, in the codes that the defaults and the
// graphic settings files store (the classic printer-setting codes of the
// files' origin), taken from Qt Print Support through one mapping.
#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nv::model {

struct PrinterCodes {
  std::string device_name;  // ANSI
  int32_t color_mode = 0;   // 1 monochrome, 2 colour
  int32_t copies = 1;
  int32_t duplex = 1;         // 1 simplex, 2 long edge, 3 short edge
  int32_t orientation = 1;    // 1 portrait, 2 landscape
  int32_t print_quality = 0;  // dots per inch
  int32_t paper_size = 0;     // paper code; 256 for a size with no code
};

PrinterCodes printer_codes(const QString& name, QPrinter::ColorMode color, int copies,
                           QPrinter::DuplexMode duplex, QPageLayout::Orientation orientation, int resolution,
                           QPageSize::PageSizeId paper);
int32_t paper_code(QPageSize::PageSizeId paper);

// The system's default printer; none when there is no printer (or no
// application to ask). Tests replace the source.
struct PrinterSource {
  std::function<std::optional<PrinterCodes>()> default_printer;
  // Device names of the installed printers (ANSI), in the system's order.
  std::function<std::vector<std::string>()> printer_names;
};
PrinterSource& printer_source();
void reset_printer_source();
std::optional<PrinterCodes> default_printer();
// The source's names with the printer to a PDF file in its place.
std::vector<std::string> printer_names();

}  // namespace nv::model
