/*
 * Builds QPrinter objects from stored printer settings, runs the setup dialog that changes those
 * settings, and brackets each print job so that PDF output replaces its target only when complete.
 * A device name is looked up first among the registered PDF names, then as the file printer, then
 * among the system's printers. start_file_job must come before painting and end_file_job after it,
 * on the same QPrinter object. The registries, hooks and running jobs live in function-local
 * statics without locking, shared by the whole program.
 */
#include "platform/qt/printer.h"

#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <deque>
#include <map>

#include "platform/ansi.h"
#include "platform/kept_files.h"
#include "platform/qt/report_printer.h"
#include "platform/qt/wait_loop.h"

namespace nv::platform {
namespace {

struct PaperEntry {
  QPageSize::PageSizeId id;
  int32_t code;
};

// Searched from either side by paper_code and paper_size_id, so an id and a code may each appear
// only once; with a duplicate, the first entry would win.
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

struct PdfTarget {
  std::string file;
  // In inches; make_qprinter converts it to points.
  double margin;
};

std::map<std::string, PdfTarget>& pdf_printers() {
  static std::map<std::string, PdfTarget> m;
  return m;
}

// State behind print_setup: a bound hook takes precedence, and the queue and the request log are
// used only without one.
struct SetupScript {
  PrintSetupFn hook;
  std::deque<std::optional<PrinterChoice>> answers;
  std::vector<PrinterChoice> requests;
};
SetupScript& setup_script() {
  static SetupScript s;
  return s;
}

PdfFileFn& pdf_file_hook() {
  static PdfFileFn fn;
  return fn;
}

// PDF jobs under way: the file each was named (UTF-8) by its printer.
std::map<const QPrinter*, QString>& pdf_jobs() {
  // Keyed by the printer's address, so an entry is meaningful only while that object lives and its
  // job runs.
  static std::map<const QPrinter*, QString> m;
  return m;
}

// A PDF ends with its end-of-file mark; a file cut part way does not.
bool whole_pdf(const std::string& path) {
  std::FILE* f = open_regular_file(path);
  if (!f) return false;
  char tail[64];
  size_t n = 0;
  // Reads at most the last 64 bytes; a 20-byte file is read from offset 0, since 20 - 64 is raised
  // to 0. If seeking fails or the file is empty, n stays 0 and the check fails. Trimming allows
  // for a line break after the mark.
  if (std::fseek(f, 0, SEEK_END) == 0) {
    const long size = std::ftell(f);
    if (size > 0 && std::fseek(f, std::max(0L, size - long(sizeof tail)), SEEK_SET) == 0)
      n = std::fread(tail, 1, sizeof tail, f);
  }
  std::fclose(f);
  return QByteArray(tail, qsizetype(n)).trimmed().endsWith("%%EOF");
}

QString qname(const std::string& ansi) { return QString::fromStdString(ansi_to_utf8(ansi)); }

PrinterChoice choice_of(const QPrinter& p, const std::string& name) {
  PrinterChoice c;
  c.DeviceName = name;
  c.ColorMode = p.colorMode() == QPrinter::Color ? 2 : 1;
  c.Copies = p.copyCount();
  // Any duplex mode other than none and short side, automatic included, is stored as 2.
  c.Duplex = p.duplex() == QPrinter::DuplexShortSide ? 3 : p.duplex() == QPrinter::DuplexNone ? 1 : 2;
  c.Orientation = p.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
  c.PrintQuality = p.resolution();
  // A size without a code is stored as 256, which is not in the table, so make_qprinter later
  // turns it into Letter.
  c.PaperSize = paper_code(p.pageLayout().pageSize().id());
  return c;
}

}  // namespace

PrinterChoice& current_printer() {
  static PrinterChoice c;
  return c;
}
void reset_current_printer() { current_printer() = PrinterChoice{}; }

void add_pdf_printer(const std::string& name, const std::string& file, double hard_margin_in) {
  // Registering a name again replaces its file and margin.
  pdf_printers()[name] = {file, hard_margin_in};
}
void clear_pdf_printers() { pdf_printers().clear(); }
bool is_pdf_printer(const std::string& name) { return pdf_printers().count(name) != 0; }

bool is_file_printer(const std::string& name) { return name == kFilePrinterName; }

std::vector<std::string> with_file_printer(std::vector<std::string> names) {
  // Any copy already in the list is dropped first, so the file printer appears exactly once,
  // whatever the caller passes.
  std::erase_if(names, [](const std::string& n) { return is_file_printer(n); });
  if (names.empty())
    names.insert(names.begin(), kFilePrinterName);
  else
    names.push_back(kFilePrinterName);
  return names;
}

void set_pdf_file_hook(PdfFileFn fn) { pdf_file_hook() = std::move(fn); }

bool start_file_job(QPrinter& p) {
  // A job that never reached end_file_job may have left an entry, possibly from a destroyed
  // printer whose address is now reused. Without this, job_file and end_file_job could act on that
  // old target.
  pdf_jobs().erase(&p);
  if (dynamic_cast<FilePrinter*>(&p) && p.outputFileName().isEmpty()) {
    if (!pdf_file_hook()) return false;
    // The hook works in ANSI, so the document name is converted on the way out and the answer on
    // the way back. A blank name suggests "Print.pdf"; a blank answer counts as a cancel, and no
    // job is recorded.
    std::string suggested = utf8_to_ansi(p.docName().toStdString());
    if (suggested.find_first_not_of(' ') == std::string::npos) suggested = "Print";
    std::string file = pdf_file_hook()(suggested + ".pdf");
    if (file.find_first_not_of(' ') == std::string::npos) return false;
    p.setOutputFileName(qname(file));
  }
  // Only PDF output with a file name gets a temporary file; other jobs leave no entry in pdf_jobs,
  // which is how end_file_job tells them apart.
  if (p.outputFormat() != QPrinter::PdfFormat || p.outputFileName().isEmpty()) return true;
  // The printer writes where it stands: it is given a file of its own,
  // with the bits the file named is to have (those of one it replaces, or
  // of the model beside it), so a job cut part way leaves that one as it
  // was. Where it cannot be made (a folder that takes no file) the printer
  // cannot open it either, and the job is refused at its start.
  const QString target = p.outputFileName();
  const std::string path = target.toStdString(), temp = free_name_beside(path, ".nvprint");
  if (std::FILE* f = create_temp_for(temp, path)) std::fclose(f);
  // The target is recorded before the output name changes, because from then on the printer knows
  // only the temporary file.
  pdf_jobs()[&p] = target;
  p.setOutputFileName(QString::fromStdString(temp));
  return true;
}

bool end_file_job(QPrinter& p, bool ended) {
  bool ok = ended && p.printerState() != QPrinter::Error;
  const auto job = pdf_jobs().find(&p);
  if (job != pdf_jobs().end()) {
    // Both names are copied before the entry is erased, as erasing invalidates the iterator.
    const QString target = job->second, temp = p.outputFileName();
    pdf_jobs().erase(job);
    // The order matters: the temporary file replaces the target only after the job has ended well
    // and the end mark is found. A failure at any step, the replacement included, leads to the
    // removal below.
    ok = ok && whole_pdf(temp.toStdString()) && replace_with(temp.toStdString(), target.toStdString());
    if (!ok) QFile::remove(temp);
    // With the entry gone, job_file falls back to the output name, so restoring it keeps that
    // answer the same after the job.
    p.setOutputFileName(target);
  }
  // Left in place, the name would send the next job to the same file without asking, since
  // start_file_job asks only when it is empty.
  if (dynamic_cast<FilePrinter*>(&p)) p.setOutputFileName(QString());
  return ok;
}

QString job_file(const QPrinter& p) {
  const auto job = pdf_jobs().find(&p);
  return job != pdf_jobs().end() ? job->second : p.outputFileName();
}

int32_t paper_code(QPageSize::PageSizeId paper) {
  for (const auto& p : kPapers)
    if (p.id == paper) return p.code;
  return 256;
}
QPageSize::PageSizeId paper_size_id(int32_t code) {
  for (const auto& p : kPapers)
    if (p.code == code) return p.id;
  return QPageSize::Letter;
}

std::unique_ptr<QPrinter> make_qprinter(const PrinterChoice& choice) {
  // This first object is kept only for a registered PDF name; the other branches replace it or
  // return null.
  auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
  const auto pdf = pdf_printers().find(choice.DeviceName);
  if (pdf != pdf_printers().end()) {
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(QString::fromStdString(pdf->second.file));
  } else if (is_file_printer(choice.DeviceName)) {
    p = std::make_unique<FilePrinter>();
  } else {
    // Looking up system printers needs a running Qt GUI application; the two PDF branches above do
    // not reach this test.
    if (!QGuiApplication::instance()) return nullptr;
    // A blank name means the system default and can fall back to the file printer, while a named
    // printer that is not found gives null, so output never moves silently to another device.
    const bool by_default = choice.DeviceName.find_first_not_of(' ') == std::string::npos;
    const QPrinterInfo info =
        by_default ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(qname(choice.DeviceName));
    // With no printer installed the default is the file.
    if (info.isNull() && by_default)
      p = std::make_unique<FilePrinter>();
    else if (info.isNull())
      return nullptr;
    else
      p = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  }
  // A quality of 0 or less keeps the printer's own resolution.
  if (choice.PrintQuality > 0) p->setResolution(choice.PrintQuality);
  QPageLayout layout = p->pageLayout();
  layout.setPageSize(QPageSize(paper_size_id(choice.PaperSize)));
  layout.setOrientation(choice.Orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
  if (pdf != pdf_printers().end()) {
    // There are 72 points to an inch, so a margin of 0.25 becomes 18. The unit is set first
    // because margins are read in the layout's current unit, and the minimum is cleared so that it
    // cannot rule out a small margin.
    const double m = pdf->second.margin * 72;
    layout.setUnits(QPageLayout::Point);
    layout.setMinimumMargins(QMarginsF(0, 0, 0, 0));
    layout.setMargins(QMarginsF(m, m, m, m));
  }
  p->setPageLayout(layout);
  // Unknown codes fall back instead of failing: colour for the colour mode, single-sided for
  // duplex, portrait for orientation, and at least one copy.
  p->setColorMode(choice.ColorMode == 1 ? QPrinter::GrayScale : QPrinter::Color);
  p->setDuplex(choice.Duplex == 3   ? QPrinter::DuplexShortSide
               : choice.Duplex == 2 ? QPrinter::DuplexLongSide
                                    : QPrinter::DuplexNone);
  p->setCopyCount(std::max(1, choice.Copies));
  return p;
}

std::unique_ptr<ReportPrinter> make_report_printer(const PrinterChoice& choice) {
  std::unique_ptr<QPrinter> q = make_qprinter(choice);
  if (!q) return nullptr;
  return std::make_unique<QtReportPrinter>(std::move(q));
}

void set_print_setup_hook(PrintSetupFn fn) { setup_script().hook = std::move(fn); }

bool print_setup(QWidget* owner, PrinterChoice& choice) {
  SetupScript& s = setup_script();
  if (s.hook) return s.hook(owner, choice);
  // The request is logged even when no answer is queued, which then counts as a cancel. On a
  // cancel the choice stays untouched.
  s.requests.push_back(choice);
  if (s.answers.empty()) return false;
  std::optional<PrinterChoice> a = s.answers.front();
  s.answers.pop_front();
  if (!a) return false;
  choice = *a;
  return true;
}

void script_print_setup(std::vector<std::optional<PrinterChoice>> answers) {
  // Answers are added behind those still waiting, so repeated calls build one queue, used from the
  // front.
  for (auto& a : answers) setup_script().answers.push_back(std::move(a));
}
// The reference is to the live log: it grows with later requests and is emptied by
// reset_print_setup.
const std::vector<PrinterChoice>& print_setup_requests() { return setup_script().requests; }
void reset_print_setup() {
  SetupScript& s = setup_script();
  s.hook = nullptr;
  s.answers.clear();
  s.requests.clear();
}

bool qt_print_setup(QWidget* owner, PrinterChoice& choice) {
  std::unique_ptr<QPrinter> p = make_qprinter(choice);
  // A stored printer that no longer exists must not keep the dialog from opening, so a plain
  // printer stands in for it.
  if (!p) p = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrintDialog dialog(p.get(), owner);
  dialog.setWindowTitle(QStringLiteral("Print Setup"));
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  const KeysBack keys_back(owner);
  if (dialog.exec() != QDialog::Accepted) return false;
  // The dialog's own file entry is the file printer; the file is asked
  // when a job starts.
  const bool to_file = p->outputFormat() == QPrinter::PdfFormat;
  // A registered PDF name survives if the output is still PDF, so its file and margin stay in use.
  // Other PDF output gets the file printer's name, and a device gets its own name in ANSI.
  const std::string name = to_file && is_pdf_printer(choice.DeviceName) ? choice.DeviceName
                           : to_file                                    ? std::string(kFilePrinterName)
                                     : utf8_to_ansi(p->printerName().toStdString());
  choice = choice_of(*p, name);
  return true;
}

}  // namespace nv::platform
