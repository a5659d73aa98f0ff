// The one current printer of the program: the report printer and the plot's
// device context both print on it. It keeps the device and the settings in
// the stored printer-setting codes (paper codes, colour 1 mono / 2 colour,
// duplex 1 simplex / 2 long edge / 3 short edge, orientation 1 portrait /
// 2 landscape, quality in dots per inch) and makes the QPrinter from them.
//
// A printer name may stand for a PDF file (tests, and anyone printing to a
// file): such a printer writes that file, with the unprintable border given.
// The Print Setup dialog is a hook: QPrintDialog in the program, a script
// headless.
#pragma once

#include <QPageSize>
#include <QPrinter>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace nv::platform {

class ReportPrinter;

struct PrinterChoice {
  std::string DeviceName;  // ANSI
  int32_t ColorMode = 2, Copies = 1, Duplex = 1, Orientation = 1, PrintQuality = 600, PaperSize = 1;
  bool operator==(const PrinterChoice&) const = default;
};

// The current printer; blank name: the system's default printer.
PrinterChoice& current_printer();
void reset_current_printer();

// A printer name that prints to a PDF file, with a border the device cannot
// print on (inches, every side).
void add_pdf_printer(const std::string& name, const std::string& file, double hard_margin_in = 0);
void clear_pdf_printers();
bool is_pdf_printer(const std::string& name);

// The printer that writes each job to a PDF file the user names when the
// job starts. It is in every printer list (first when the system has no
// printer, last otherwise) and stands in for the default printer when the
// system has none.
inline constexpr const char* kFilePrinterName = "Print to File (PDF)";
bool is_file_printer(const std::string& name);
// The system's printer names with the file printer in its place.
std::vector<std::string> with_file_printer(std::vector<std::string> names);

// The QPrinter of the file printer: PDF, its file named per job.
class FilePrinter : public QPrinter {
 public:
  FilePrinter() : QPrinter(QPrinter::HighResolution) { setOutputFormat(QPrinter::PdfFormat); }
};
// The file a file printer's job writes, asked with the suggested name;
// empty when the user cancels. Unbound (headless) nothing is printed.
using PdfFileFn = std::function<std::string(const std::string& suggested)>;
void set_pdf_file_hook(PdfFileFn fn);
// Before a job's first mark: a file printer asks for its file. False when
// none was named (the job is then not printed). Any other printer: true.
// A job to a PDF file is written into a file of its own beside it, made
// with the bits the file is to have, and put in its place by end_file_job.
bool start_file_job(QPrinter& p);
// After a job (ended: the painter ended well): a PDF job's file takes the
// place of the file named when the job ended well, the printer is not in
// error and the file is whole; else it is taken away and what stood there
// stays as it was. False then (a job to a device: only ended counts). A
// file printer asks again for the next job's file.
bool end_file_job(QPrinter& p, bool ended = true);
// The file a PDF job writes: the one named, not the one it is written in.
QString job_file(const QPrinter& p);

// A QPrinter for the choice: its device (or PDF file), paper, orientation,
// colour, duplex, copies and resolution. Null when no such printer exists.
std::unique_ptr<QPrinter> make_qprinter(const PrinterChoice& choice);
// A report printer on a QPrinter of the choice; null as above.
std::unique_ptr<ReportPrinter> make_report_printer(const PrinterChoice& choice);

// Paper codes and Qt's page sizes, both ways (256 for a size without a code;
// an unknown code gives Letter).
int32_t paper_code(QPageSize::PageSizeId paper);
QPageSize::PageSizeId paper_size_id(int32_t code);

// The Print Setup dialog over the choice: true when confirmed, the choice
// then holds what the user chose.
using PrintSetupFn = std::function<bool(QWidget* owner, PrinterChoice& choice)>;
void set_print_setup_hook(PrintSetupFn fn);
bool print_setup(QWidget* owner, PrinterChoice& choice);
// Headless: the answers to give next (nullopt a cancel), and what was
// shown; the reset also drops a bound dialog.
void script_print_setup(std::vector<std::optional<PrinterChoice>> answers);
const std::vector<PrinterChoice>& print_setup_requests();
void reset_print_setup();
// The Qt dialog the program binds.
bool qt_print_setup(QWidget* owner, PrinterChoice& choice);

}  // namespace nv::platform
