// The report printer: the forms' printer object, a text cursor on paged
// output. CurrentX/CurrentY and every length are in the scale the caller
// sets (ScaleInches: inches from an origin it names), so report code lays out
// lines as it always did; texts are ANSI bytes, as everywhere in the
// program. One implementation prints through QPrinter and
// QPainter; the recording one keeps every call for tests.
#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class QPainter;
class QPrinter;

namespace nv::platform {

// A printer failure with its error number; reports ask Retry or Cancel.
struct PrintFault : std::runtime_error {
  int32_t code;
  explicit PrintFault(int32_t c) : std::runtime_error("print fault"), code(c) {}
};

class ReportPrinter {
 public:
  virtual ~ReportPrinter() = default;

  // Inches as the scale unit, with (origin_x, origin_y) inches of the page
  // as the scale's (0, 0).
  void ScaleInches(double origin_x, double origin_y);
  double origin_x() const { return origin_x_; }
  double origin_y() const { return origin_y_; }

  // The page in inches and the hard margins the device cannot print on.
  virtual double page_width() const = 0;
  virtual double page_height() const = 0;
  virtual double hard_margin_left() const { return 0; }
  virtual double hard_margin_top() const { return 0; }

  double CurrentX = 0, CurrentY = 0;
  // 0x00BBGGRR.
  int32_t ForeColor = 0;

  void setFontName(const std::string& name);
  void setFontSize(double points);
  void setFontBold(bool on);
  void setFontItalic(bool on);
  const QFont& font() const { return font_; }

  // Width and height of a text in the current scale and font.
  virtual double TextWidth(const std::string& text) const;
  virtual double TextHeight(const std::string& text = "W") const;
  // Descent of the font, in the scale.
  virtual double FontDescent() const;
  // Device pixels per inch down, and the font's internal leading (the room
  // above the letters inside its height) in those pixels.
  virtual double resolution() const { return 72; }
  virtual double internal_leading() const;
  // A line from (x1, y1) to (x2, y2) in the scale, in ForeColor.
  virtual void Line(double x1, double y1, double x2, double y2) = 0;

  // Prints the text at (CurrentX, CurrentY), the top of its line. With
  // new_line CurrentX goes back to where the scale starts (0) and CurrentY
  // down one line; without, CurrentX moves past the text.
  void Print(const std::string& text, bool new_line = true);
  // Paints the image with its top-left corner at (x, y), width by height,
  // all in the scale.
  virtual void PaintPicture(const QImage& image, double x, double y, double width, double height) = 0;
  virtual void NewPage() = 0;
  virtual void EndDoc() = 0;
  virtual void KillDoc() = 0;
  // 1 while a document is open.
  virtual int32_t sheet() const = 0;

 protected:
  virtual void draw_text(double x_in, double y_in, const std::string& text) = 0;
  virtual void font_changed() {}
  static QString qtext(const std::string& ansi);
  // Each character printed as itself, with no ligature ("fi" stays two
  // letters), so the text of a printed PDF reads back as it was printed.
  QFont font_ = [] {
    QFont f(QStringLiteral("Arial"), 10);
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
  }();
  double origin_x_ = 0, origin_y_ = 0;
};

// Prints to a QPrinter (a PDF file in tests). The document starts with the
// first text; EndDoc finishes it (a PrintFault when it was not written
// whole), KillDoc aborts it.
class QtReportPrinter : public ReportPrinter {
 public:
  explicit QtReportPrinter(QPrinter* printer);
  // Owns the printer it prints on.
  explicit QtReportPrinter(std::unique_ptr<QPrinter> printer);
  ~QtReportPrinter() override;
  double page_width() const override;
  double page_height() const override;
  double hard_margin_left() const override;
  double hard_margin_top() const override;
  double TextWidth(const std::string& text) const override;
  double TextHeight(const std::string& text = "W") const override;
  double FontDescent() const override;
  double resolution() const override;
  double internal_leading() const override;
  void Line(double x1, double y1, double x2, double y2) override;
  void PaintPicture(const QImage& image, double x, double y, double width, double height) override;
  void NewPage() override;
  void EndDoc() override;
  void KillDoc() override;
  int32_t sheet() const override { return sheet_; }
  QPrinter* qprinter() const { return printer_; }

 protected:
  void draw_text(double x_in, double y_in, const std::string& text) override;
  void font_changed() override;

 private:
  void begin();
  std::unique_ptr<QPrinter> owned_;
  QPrinter* printer_;
  std::unique_ptr<QPainter> painter_;
  int32_t sheet_ = 0;
  bool pending_page_ = false;
  bool dropped_ = false;  // no file named for this job
  bool ended_unwritten_ = false;  // the last document ended not written
};

// Keeps every printed text with its place, colour, font and sheet; text is
// measured with the font's metrics at 72 points to the inch.
class RecordingReportPrinter : public ReportPrinter {
 public:
  struct Text {
    std::string text;
    double x, y;  // in the scale at the time of printing
    int32_t colour;
    bool bold;
    int32_t sheet;  // 1 the first
  };
  struct Picture {
    QSize size;
    double x, y, width, height;
    int32_t sheet;
  };
  struct Event {
    std::string name;  // "NewPage", "EndDoc", "KillDoc"
    int32_t sheet;
  };
  struct Rule {
    double x1, y1, x2, y2;
    int32_t colour, sheet;
  };
  RecordingReportPrinter(double width_in = 8.5, double height_in = 11);
  double page_width() const override { return width_; }
  double page_height() const override { return height_; }
  void PaintPicture(const QImage& image, double x, double y, double width, double height) override;
  void Line(double x1, double y1, double x2, double y2) override;
  void NewPage() override;
  void EndDoc() override;
  void KillDoc() override;
  int32_t sheet() const override { return sheet_; }

  std::vector<Text> texts;
  std::vector<Rule> rules;
  std::vector<Event> events;
  std::vector<Picture> pictures;
  // Texts of one sheet in printing order.
  std::vector<std::string> sheet_texts(int32_t sheet) const;
  int32_t sheets() const { return sheet_; }

 protected:
  void draw_text(double x_in, double y_in, const std::string& text) override;

 private:
  double width_, height_;
  int32_t sheet_ = 0;
};

}  // namespace nv::platform
