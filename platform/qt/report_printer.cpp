#include "platform/qt/report_printer.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPrinter>

#include "platform/ansi.h"
#include "platform/qt/printer.h"
#include "platform/qt/win_colour.h"

namespace nv::platform {
namespace {

// A device of 72 dots to the inch, so metrics come out in points.
const QImage& point_device() {
  static const QImage image = [] {
    QImage i(1, 1, QImage::Format_RGB32);
    const int per_metre = static_cast<int>(72.0 / 0.0254 + 0.5);
    i.setDotsPerMeterX(per_metre);
    i.setDotsPerMeterY(per_metre);
    return i;
  }();
  return image;
}

}  // namespace

void ReportPrinter::ScaleInches(double origin_x, double origin_y) {
  origin_x_ = origin_x;
  origin_y_ = origin_y;
}

void ReportPrinter::setFontName(const std::string& name) {
  font_.setFamily(QString::fromStdString(name));
  font_changed();
}
void ReportPrinter::setFontSize(double points) {
  if (points > 0) font_.setPointSizeF(points);
  font_changed();
}
void ReportPrinter::setFontBold(bool on) {
  font_.setBold(on);
  font_changed();
}

void ReportPrinter::setFontItalic(bool on) {
  font_.setItalic(on);
  font_changed();
}

// The program's texts are ANSI bytes: converted here, at the Qt boundary.
QString ReportPrinter::qtext(const std::string& ansi) { return QString::fromStdString(ansi_to_utf8(ansi)); }

double ReportPrinter::TextWidth(const std::string& text) const {
  return QFontMetricsF(font_, &point_device()).horizontalAdvance(qtext(text)) / 72.0;
}
double ReportPrinter::TextHeight(const std::string&) const {
  return QFontMetricsF(font_, &point_device()).height() / 72.0;
}
double ReportPrinter::FontDescent() const { return QFontMetricsF(font_, &point_device()).descent() / 72.0; }
double ReportPrinter::internal_leading() const {
  const QFontMetricsF m(font_, &point_device());
  return m.ascent() + m.descent() - font_.pointSizeF();
}

void ReportPrinter::Print(const std::string& text, bool new_line) {
  if (!text.empty()) draw_text(origin_x_ + CurrentX, origin_y_ + CurrentY, text);
  if (new_line) {
    CurrentX = 0;
    CurrentY += TextHeight();
  } else {
    CurrentX += TextWidth(text);
  }
}

// --- QPrinter ---------------------------------------------------------------

QtReportPrinter::QtReportPrinter(QPrinter* printer) : printer_(printer) {}
QtReportPrinter::QtReportPrinter(std::unique_ptr<QPrinter> printer)
    : owned_(std::move(printer)), printer_(owned_.get()) {}
QtReportPrinter::~QtReportPrinter() {
  if (painter_) end_file_job(*printer_, painter_->end());
}

double QtReportPrinter::page_width() const {
  return printer_->pageRect(QPrinter::Inch).width() + 2 * hard_margin_left();
}
double QtReportPrinter::page_height() const {
  return printer_->pageRect(QPrinter::Inch).height() + 2 * hard_margin_top();
}
double QtReportPrinter::hard_margin_left() const { return printer_->pageRect(QPrinter::Inch).left(); }
double QtReportPrinter::hard_margin_top() const { return printer_->pageRect(QPrinter::Inch).top(); }

void QtReportPrinter::begin() {
  if (dropped_) return;
  if (!painter_) {
    // A file the user did not name: the job prints nowhere, quietly.
    if (!start_file_job(*printer_)) {
      dropped_ = true;
      return;
    }
    ended_unwritten_ = false;
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_)) {
      painter_.reset();
      end_file_job(*printer_, false);
      // The device refused the document: the report asks Retry or Cancel.
      throw PrintFault(482);
    }
    sheet_ = 1;
    font_changed();
  }
  if (pending_page_) {
    printer_->newPage();
    ++sheet_;
    pending_page_ = false;
  }
}

double QtReportPrinter::TextWidth(const std::string& text) const {
  return QFontMetricsF(font_, printer_).horizontalAdvance(qtext(text)) / printer_->resolution();
}
double QtReportPrinter::TextHeight(const std::string&) const {
  return QFontMetricsF(font_, printer_).height() / printer_->resolution();
}
double QtReportPrinter::FontDescent() const {
  return QFontMetricsF(font_, printer_).descent() / printer_->resolution();
}

double QtReportPrinter::resolution() const { return printer_->resolution(); }
double QtReportPrinter::internal_leading() const {
  const QFontMetricsF m(font_, printer_);
  return m.ascent() + m.descent() - font_.pointSizeF() * printer_->resolution() / 72.0;
}

void QtReportPrinter::Line(double x1, double y1, double x2, double y2) {
  begin();
  if (!painter_) return;
  const double dpi = printer_->resolution();
  const double ox = origin_x_ - hard_margin_left(), oy = origin_y_ - hard_margin_top();
  painter_->setPen(QPen(qcolor_from_win(ForeColor), 0));
  painter_->drawLine(QPointF((ox + x1) * dpi, (oy + y1) * dpi), QPointF((ox + x2) * dpi, (oy + y2) * dpi));
}

void QtReportPrinter::font_changed() {
  ended_unwritten_ = false;  // a report setting up its next document
  if (painter_) painter_->setFont(font_);
}

void QtReportPrinter::draw_text(double x_in, double y_in, const std::string& text) {
  begin();
  if (!painter_) return;
  // The painter's origin is the printable area's corner; the scale's origin
  // is a point of the page.
  const double dpi = printer_->resolution();
  const QFontMetricsF metrics(font_, printer_);
  painter_->setPen(qcolor_from_win(ForeColor));
  painter_->drawText(
      QPointF((x_in - hard_margin_left()) * dpi, (y_in - hard_margin_top()) * dpi + metrics.ascent()),
      qtext(text));
}

void QtReportPrinter::PaintPicture(const QImage& image, double x, double y, double width, double height) {
  begin();
  if (!painter_) return;
  const double dpi = printer_->resolution();
  const double left = origin_x_ + x - hard_margin_left(), top = origin_y_ + y - hard_margin_top();
  painter_->drawImage(QRectF(left * dpi, top * dpi, width * dpi, height * dpi), image);
}

void QtReportPrinter::NewPage() {
  if (!painter_) begin();
  // The next text opens the page, so a document never ends on a blank one.
  pending_page_ = true;
}

void QtReportPrinter::EndDoc() {
  // A document not written whole is refused as one the device would not
  // take (the file named stays as it was). It is gone: a Retry of the end
  // is refused again, until the next document.
  if (painter_) ended_unwritten_ = !end_file_job(*printer_, painter_->end());
  painter_.reset();
  pending_page_ = dropped_ = false;
  if (ended_unwritten_) throw PrintFault(482);
}

void QtReportPrinter::KillDoc() {
  printer_->abort();
  // The PDF engine cannot abort; its file is taken away instead and the
  // one named stays as it was.
  if (painter_) {
    painter_->end();
    end_file_job(*printer_, false);
  }
  painter_.reset();
  pending_page_ = dropped_ = ended_unwritten_ = false;
}

// --- recording ---------------------------------------------------------------

RecordingReportPrinter::RecordingReportPrinter(double width_in, double height_in)
    : width_(width_in), height_(height_in) {}

void RecordingReportPrinter::draw_text(double x_in, double y_in, const std::string& text) {
  if (sheet_ == 0) sheet_ = 1;
  texts.push_back({text, x_in - origin_x_, y_in - origin_y_, ForeColor, font_.bold(), sheet_});
}
void RecordingReportPrinter::PaintPicture(const QImage& image, double x, double y, double width,
                                          double height) {
  if (sheet_ == 0) sheet_ = 1;
  pictures.push_back({image.size(), x, y, width, height, sheet_});
}

void RecordingReportPrinter::Line(double x1, double y1, double x2, double y2) {
  if (sheet_ == 0) sheet_ = 1;
  rules.push_back({x1, y1, x2, y2, ForeColor, sheet_});
}

void RecordingReportPrinter::NewPage() {
  if (sheet_ == 0) sheet_ = 1;
  events.push_back({"NewPage", sheet_});
  ++sheet_;
}
void RecordingReportPrinter::EndDoc() { events.push_back({"EndDoc", sheet_}); }
void RecordingReportPrinter::KillDoc() { events.push_back({"KillDoc", sheet_}); }

std::vector<std::string> RecordingReportPrinter::sheet_texts(int32_t sheet) const {
  std::vector<std::string> out;
  for (const auto& t : texts)
    if (t.sheet == sheet) out.push_back(t.text);
  return out;
}

}  // namespace nv::platform
