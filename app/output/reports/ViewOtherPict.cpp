/*
 * Shows a report file in a window that scrolls by whole lines, and prints, copies, saves and
 * searches its text. Form_Load reads the file into Report_Lines and the arrays beside it, then
 * sets the scroll bar. Draw_Pict renders the lines in view into an image that ReportPage merely
 * paints, and runs again on each scroll or resize. Tab_Stops is running state that a tab-stop line
 * changes for the lines after it, so lines are drawn and printed in order. With a nonzero
 * Lookup_Mode, a click passes its line to Run_Line_Lookup and may turn it red.
 */
#include "output/reports/ViewOtherPict.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "base/form_placement.h"
#include "base/main_window_hooks.h"
#include "base/menu_seams.h"
#include "base/model_store_calls.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/shell_messages.h"
#include "base/window_front.h"
#include "choosers/choose_file.h"
#include "output/output_seams.h"
#include "output/printing/print_state.h"
#include "output/reports/report_lookup.h"
#include "platform/ansi.h"
#include "platform/desktop_hooks.h"
#include "platform/qt/report_printer.h"
#include "platform/ui_hooks.h"
#include "proptables/table_seams.h"

namespace nv::output {
namespace {

constexpr int16_t kFormReports = nv::shell::kFormViewOtherPict;
constexpr size_t kMostPrinted = 4096;
// How far in from the left margin a line's part carried to a row below
// stands, in inches.
constexpr float kContinuedIndent = 0.5f;
const char* const kPageTip = "Use The Scroll Bars To Browse The Contents";

QPointer<ViewOtherPict>& open_window() {
  static QPointer<ViewOtherPict> w;
  return w;
}

using nv::shell::frame_of;

// Report text is kept in the ANSI code page and becomes Unicode only here, on its way to Qt.
QString qtext(const std::string& ansi) { return QString::fromStdString(nv::platform::ansi_to_utf8(ansi)); }

}  // namespace

// ---- the page ----

ReportPage::ReportPage(QWidget* parent) : QWidget(parent) {
  // Qt no longer clears the background with this attribute, so paintEvent must cover the whole
  // widget itself; its fill does so even where the image is null or smaller than the page.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(120, 60);
}

// Both resolutions are divisors, so neither may fall below 1.
double ReportPage::dpi_x() const { return std::max(1, logicalDpiX()); }
double ReportPage::dpi_y() const { return std::max(1, logicalDpiY()); }

void ReportPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  if (!image.isNull()) p.drawImage(0, 0, image);
}

void ReportPage::mousePressEvent(QMouseEvent* e) {
  pressed_ = true;
  // The height goes out in inches, the unit of Line_Top: 48 pixels at 96 dpi give 0.5. The press
  // comes before the release, so Click_Y is set by the time Click arrives.
  emit MouseDown(e->position().y() / dpi_y());
}

void ReportPage::mouseReleaseEvent(QMouseEvent* e) {
  const bool was = pressed_;
  pressed_ = false;
  // A click needs both the press and the release on the page. The second release of a double-click
  // finds pressed_ false, because the double-click handler does not set it, so a double-click
  // gives a single Click.
  if (was && rect().contains(e->position().toPoint())) emit Click();
}

void ReportPage::mouseDoubleClickEvent(QMouseEvent*) { emit DblClick(); }

void ReportPage::resizeEvent(QResizeEvent* e) {
  nv::platform::LayoutScope in_resize;
  QWidget::resizeEvent(e);
  emit Resized();
}

// ---- the window ----

ViewOtherPict::ViewOtherPict(QWidget* parent) : QWidget(parent) {
  setObjectName("ViewOtherPict");
  setWindowTitle("Reports");
  // A bold sans-serif of about 8 points, as the page was designed for.
  QFont f;
  f.setFamilies({"MS Sans Serif", "Microsoft Sans Serif", "DejaVu Sans", "Liberation Sans"});
  f.setStyleHint(QFont::SansSerif);
  f.setPointSizeF(8.25);
  f.setBold(true);
  setFont(f);

  PICT = new ReportPage(this);
  PICT->setObjectName("PICT");
  PICT->setToolTip(kPageTip);
  VSCRL = new QScrollBar(Qt::Vertical, this);
  VSCRL->setObjectName("VSCRL");
  CMD1 = new QPushButton("&Close", this);
  CMD1->setObjectName("CMD1");
  CMD1->setToolTip("Click To Exit");

  struct Button {
    int index;  // 5 the save button
    const char* tip;
    const char* picture;  // the table windows' image of the same command
  };
  // The order here is the order on screen. Index is the case IMG_Click runs and the slot in IMG; 5
  // alone goes to IMG_TXT instead.
  const Button buttons[] = {
      {1, "Click To Maximize Screen Size", "IMG_MAX"},
      {2, "Click To Reset Screen Size", "IMG_MIN"},
      {0, "Click To Print Contents", "IMG_PRINT"},
      {3, "Click To Find A Record", "IMG_FIND"},
      {4, "Click To Copy Contents To Clipboard", "IMG_COPY"},
      {5, "Click To Save The Current Contents To A TXT Format File", "IMG_SAVE"},
  };
  auto* top = new QHBoxLayout;
  top->setSpacing(2);
  for (const Button& b : buttons) {
    auto* t = new QToolButton(this);
    t->setToolTip(b.tip);
    // The picture hook may be unset; the buttons then work without icons.
    if (const auto& picture = nv::output::output_seams().Tool_Picture) {
      t->setIcon(QIcon(picture(b.picture, 20, devicePixelRatioF())));
      t->setIconSize(QSize(20, 20));
    }
    t->setFixedSize(26, 26);
    top->addWidget(t);
    if (b.index == 5) {
      t->setObjectName("IMG_TXT");
      IMG_TXT = t;
      connect(t, &QToolButton::clicked, this, [this] { IMG_TXT_Click(); });
    } else {
      t->setObjectName(QString("IMG%1").arg(b.index));
      IMG[b.index] = t;
      connect(t, &QToolButton::clicked, this, [this, i = b.index] { IMG_Click(i); });
    }
  }
  top->addStretch(1);
  auto* middle = new QHBoxLayout;
  middle->setSpacing(0);
  middle->addWidget(PICT, 1);
  middle->addWidget(VSCRL);
  auto* all = new QVBoxLayout(this);
  all->setContentsMargins(4, 4, 4, 4);
  all->setSpacing(4);
  all->addLayout(top);
  all->addLayout(middle, 1);
  all->addWidget(CMD1);

  connect(CMD1, &QPushButton::clicked, this, [this] { CMD_Click(1); });
  connect(VSCRL, &QScrollBar::valueChanged, this, [this](int) { VSCRL_Change(); });
  connect(PICT, &ReportPage::MouseDown, this, [this](double y) { PICT_MouseDown(y); });
  connect(PICT, &ReportPage::Click, this, [this] { PICT_Click(); });
  connect(PICT, &ReportPage::DblClick, this, [this] { PICT_DblClick(); });
  connect(PICT, &ReportPage::Resized, this, [this] { Draw_Pict(); });
}

ViewOtherPict::~ViewOtherPict() {
  Form_Unload();
  // A newer window may already stand in the pointer when this one is finally deleted, so it is
  // cleared only if it still means this window.
  if (open_window() == this) open_window() = nullptr;
}

// In inches, as all page heights are here: a 24 pixel font at 96 dpi gives 0.25.
double ViewOtherPict::line_height() const { return QFontMetricsF(font()).height() / PICT->dpi_y(); }

int32_t ViewOtherPict::first_line() const {
  return static_cast<int32_t>(std::lround(VSCRL->value() * VS_Scale));
}

void ViewOtherPict::read_file(const std::string& path) {
  Report_Lines.clear();
  read_report_lines(path, Report_Lines);
  // An empty file gives -1, so loops from 0 to Last_Line do nothing. Line_Top and Line_Flag are
  // kept as long as Report_Lines because all three share one index.
  Last_Line = static_cast<int32_t>(Report_Lines.size()) - 1;
  Line_Top.assign(Report_Lines.size(), 0.0f);
  Line_Flag.assign(Report_Lines.size(), 0);
  // Filled in rising line order, which the binary search in Draw_Pict depends on.
  tab_lines_.clear();
  for (int32_t i = 0; i <= Last_Line; ++i)
    if (Report_Lines[i].find("[TABS]") != std::string::npos) tab_lines_.push_back(i);
}

void ViewOtherPict::Form_Load() {
  const std::string path = nv::shell::menu_state().Report_View_File;
  const bool editor_open = nv::shell::form_placement_state().Form_Table[nv::shell::kFormGDI].open != 0;
  Lookup_Mode = lookup_mode_for(path, editor_open);
  if (Lookup_Mode != 0) PICT->setToolTip(QString(kPageTip) + " - Click On An Item To Flag It");

  QWidget* frame = frame_of(this);
  if (QWidget* main = nv::shell::main_window_hooks().Main_Window()) {
    nv::shell::TwipsRect r = nv::shell::outer_geometry_twips(frame);
    const auto m = nv::shell::outer_geometry_twips(main);
    // The starting size is half the main window's height and one and a half times as wide as that:
    // a main window 12000 twips high gives 6000 high by 9000 wide. Restore_Form_Placement runs
    // later and has the last word.
    r.height = m.height / 2;
    r.width = nv::shell::round_twips(1.5 * r.height);
    nv::shell::set_outer_geometry_twips(frame, r);
  }
  if (!path.empty() && nv::model::File_Exists(path, 1) != 0) {
    const int16_t pointer = nv::shell::Set_Busy_Pointer(-1);
    nv::platform::process_events();
    read_file(path);
    nv::shell::Set_Busy_Pointer(pointer == -1 ? -1 : 0);
  } else {
    nv::platform::msg_box("Error Opening Report File - " + path + "...", nv::shell::msg::kTitleError,
                          NV_MB_CRITICAL);
  }
  Tab_Stops = opening_tab_stops();
  // Needs Last_Line, so it comes after the file is read.
  Set_VS();
  nv::shell::Restore_Form_Placement(frame, kFormReports, 0.5f, 0.5f, 0);
  const auto r = nv::shell::outer_geometry_twips(frame);
  // Taken after the placement is restored, so the reset button returns to where the window opened.
  // Height is stored before width.
  Home_Place = {r.left, r.top, r.height, r.width};
  Draw_Pict();
}

// The close event, Unload_ViewOtherPict and the destructor all come here; the first call saves the
// placement and marks the form closed, and later calls return at once.
void ViewOtherPict::Form_Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  if (open_window() == this) open_window() = nullptr;
  nv::shell::Save_Form_Placement(frame_of(this), kFormReports, 0, 0);
  nv::shell::form_placement_state().Form_Table[kFormReports].open = 0;
}

void ViewOtherPict::closeEvent(QCloseEvent* e) {
  Form_Unload();
  e->accept();
}

void ViewOtherPict::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    CMD_Click(1);
    return;
  }
  QWidget::keyPressEvent(e);
}

void ViewOtherPict::CMD_Click(int index) {
  if (index != 1) return;
  Report_Lines.clear();
  Line_Top.clear();
  Line_Flag.clear();
  Unload_ViewOtherPict();
}

// ---- drawing ----

void ViewOtherPict::Set_VS() {
  // One bar unit a line at every length: a bar scaled to fewer units than
  // lines passed over lines by its arrows and pages.
  const int32_t maximum = std::max<int32_t>(0, Last_Line);
  VS_Scale = 1;
  // Changing the range can move the value, which would otherwise call Draw_Pict through
  // valueChanged. With the maximum at Last_Line even the last line can be scrolled to the top: 100
  // lines give a range of 0 to 99.
  QSignalBlocker quiet(VSCRL);
  VSCRL->setRange(0, maximum);
  VSCRL->setPageStep(10);
  VSCRL->setSingleStep(1);
  nv::platform::process_events();
}

void ViewOtherPict::VSCRL_Change() { Draw_Pict(); }

void ViewOtherPict::draw_line(QPainter& p, int32_t line, float top, bool red) {
  // Get_Tabs works on a copy, so the stored line stays as it was read for copying, saving and
  // searching. It may also change Tab_Stops, which then holds for this line and those below.
  std::string copy = Report_Lines[line];
  Get_Tabs(copy, Tab_Stops);
  DrawnLine d{line, top, red, tab_columns(copy, Tab_Stops, 0)};
  p.setPen(red ? QColor(Qt::red) : palette().color(QPalette::WindowText));
  // drawText places text by its baseline, so the ascent is added to the line's top: 0.5 inch at 96
  // dpi with an ascent of 12 gives 60 pixels.
  const double base = top * PICT->dpi_y() + QFontMetricsF(p.font()).ascent();
  // Not clipped: a column wider than its space runs on under the next. A
  // character takes a pixel at least, so no more than the page's width of
  // them can show.
  const size_t most = static_cast<size_t>(std::max(1, PICT->width()));
  for (const TabColumn& c : d.columns)
    if (!c.text.empty())
      p.drawText(QPointF(c.x * PICT->dpi_x(), base),
                 qtext(c.text.size() > most ? c.text.substr(0, most) : c.text));
  // Keeps what was drawn and where, which PICT_Click searches to find the line under the mouse.
  drawn.push_back(std::move(d));
}

void ViewOtherPict::Draw_Pict() {
  // The call at the end of Form_Load comes before the window is shown and stops here;
  // Show_ViewOtherPict draws again after show.
  if (!isVisible()) return;
  const qreal ratio = PICT->devicePixelRatioF();
  // Sized in device pixels for a sharp image: a 400 by 300 page at ratio 1.5 gives 600 by 450.
  // Setting the ratio on the image lets the drawing code keep to logical pixels.
  QImage image(PICT->size() * ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(palette().color(QPalette::Window));
  drawn.clear();
  const int32_t first = first_line();
  const int32_t last =
      std::min<int32_t>(Last_Line, static_cast<int32_t>(std::lround(VSCRL->maximum() * VS_Scale)));
  // The stops of the nearest tab-stop line at or above the page's top; above
  // the first one the opening stops hold, not those the last page left.
  auto above = std::upper_bound(tab_lines_.begin(), tab_lines_.end(), first);
  Tab_Stops = opening_tab_stops();
  if (above != tab_lines_.begin()) {
    std::string t = Report_Lines[*(above - 1)];
    Get_Tabs(t, Tab_Stops);
  }
  {
    // The enclosing block ends the painter before the image is moved into the page, as an image
    // must not be moved while being painted on.
    QPainter p(&image);
    p.setFont(font());
    const double h = line_height(), page = PICT->height() / PICT->dpi_y();
    double y = 0;
    // A line that starts above the bottom edge is drawn even if only part of it fits. Line_Top is
    // renewed just for the lines drawn, so older entries for other lines are stale.
    for (int32_t i = first; i <= last && y < page; ++i) {
      Line_Top[i] = static_cast<float>(y);
      draw_line(p, i, static_cast<float>(y), Line_Flag[i] == 1);
      y += h;
    }
  }
  PICT->image = std::move(image);
  PICT->update();
}

void ViewOtherPict::Draw_Hilit(int32_t line) {
  if (line < 0 || line > Last_Line) return;
  // The flag makes later redraws keep the line red; the drawing below puts it on the present image
  // at once, without redrawing the page.
  Line_Flag[line] = 1;
  if (PICT->image.isNull()) return;
  QPainter p(&PICT->image);
  p.setFont(font());
  draw_line(p, line, Line_Top[line], true);
  PICT->update();
}

// ---- printing ----

void ViewOtherPict::IMG_Click(int index) {
  QWidget* frame = frame_of(this);
  switch (index) {
    case 0: {
      // A cancelled grid print leaves the flag set; this print starts afresh.
      nv::output::print_state().Print_Cancel = 0;
      nv::output::print_state().Print_Source = kFormReports;
      nv::shell::show_form("SetPrintShort", true);
      break;
    }
    case 1:
      // Fills the area inside the main window; a view that is not an MDI child is left as it is.
      if (auto* sub = qobject_cast<QMdiSubWindow*>(frame); sub && sub->mdiArea())
        sub->setGeometry(QRect(QPoint(0, 0), sub->mdiArea()->viewport()->size()));
      break;
    case 2:
      // The last two values are swapped because Home_Place holds height before width.
      nv::shell::set_outer_geometry_twips(frame,
                                          {Home_Place[0], Home_Place[1], Home_Place[3], Home_Place[2]});
      break;
    case 3:
      if (auto& s = nv::tables::table_seams(); s.FindValue) s.FindValue(91, "Text Value...", this);
      break;
    case 4:
      Copy_Clipboard();
      break;
    default:
      break;
  }
}

void ViewOtherPict::Print_Data() {
  auto& s = nv::tables::table_seams();
  nv::platform::ReportPrinter* printer = s.Report_Printer ? s.Report_Printer() : nullptr;
  if (printer) Print_Pict(*printer, nv::platform::utf8_to_ansi(windowTitle().toStdString()), "");
}

// Works in two passes: every line is first broken into the rows it takes on paper, since the page
// count depends on them, and then the pages are printed. Each way out after the set-up ends the
// document, with EndDoc or with KillDoc when no line fits.
void ViewOtherPict::Print_Pict(nv::platform::ReportPrinter& printer, const std::string& title,
                               const std::string& footer) {
  auto& s = nv::tables::table_seams();
  nv::tables::PrintGeometry g;
  s.Setup_Report_Printer(printer, g);
  if (nv::output::print_state().Print_Cancel == -1) {
    printer.EndDoc();
    return;
  }
  // A page with no room for a line (the set-up said so) prints nothing.
  if (g.lines_per_page <= 0) {
    printer.KillDoc();
    return;
  }
  const double h = g.line_height, x0 = g.left, y_top = g.top;
  const int32_t per_page = g.lines_per_page;
  // Each line as the rows it takes on paper: what stands past the right
  // edge (a column at a stop beyond it, a finding longer than the line)
  // goes on below, never off the page.
  std::vector<std::vector<TabColumn>> rows;
  {
    const auto width = [&](const std::string& t) { return printer.TextWidth(t); };
    const float right = static_cast<float>(x0 + g.printable_width);
    for (int32_t k = 0; k <= Last_Line; ++k) {
      std::string line = Report_Lines[k];
      Get_Tabs(line, Tab_Stops);
      std::vector<TabColumn> columns = tab_columns(line, Tab_Stops, static_cast<float>(x0));
      // No paper holds more characters of one line than this.
      for (TabColumn& c : columns)
        if (c.text.size() > kMostPrinted) c.text.resize(kMostPrinted);
      for (auto& r : printed_rows(columns, static_cast<float>(x0), right, kContinuedIndent, width))
        rows.push_back(std::move(r));
    }
  }
  const int32_t lines = static_cast<int32_t>(rows.size()) - 1;
  // Rounds up: 101 rows at 50 a page give 150 / 50 = 3 pages. With no rows the result is 0, and
  // the loop below prints nothing.
  const int32_t pages = (lines + 1 + per_page - 1) / per_page;
  const auto& settings = nv::shell::model_values().Decimals_Table;
  // The count in entry 36 holds only while entry 34 is nonzero, and a count below 1 still prints
  // one copy.
  const int32_t copies = settings[34] != 0 ? std::max<int32_t>(1, static_cast<int32_t>(settings[36])) : 1;
  const auto cancelled = [&] {
    // Lets waiting events run first, so that a cancel made during the print can reach
    // Print_Cancel. When it returns true the document is already ended and the caller must simply
    // return.
    nv::platform::process_events();
    if (nv::output::print_state().Print_Cancel != -1) return false;
    printer.EndDoc();
    return true;
  };
  int32_t k = 0;
  for (int32_t page = 1; page <= pages; ++page) {
    const int32_t page_start = k;
    for (int32_t copy = 1; copy <= copies; ++copy) {
      // Each copy starts again from the page's first row. All copies of a page come out before the
      // next page: 2 copies of 3 pages print as 1, 1, 2, 2, 3, 3.
      k = page_start;
      printer.setFontBold(true);
      printer.CurrentX = x0;
      printer.CurrentY = y_top;
      printer.Print(title);
      printer.CurrentX = x0;
      printer.Print("");
      printer.setFontBold(false);
      const double y0 = printer.CurrentY;
      for (int32_t j = 1; j <= per_page; ++j) {
        if (k <= lines) {
          for (const TabColumn& c : rows[static_cast<size_t>(k)]) {
            printer.CurrentX = c.x;
            // Each row's height is worked out from y0 and its number, so the columns of one row
            // share a line and the spacing does not depend on how the printer advances.
            printer.CurrentY = y0 + j * h;
            printer.Print(c.text, false);
          }
          ++k;
        }
        if (cancelled()) return;
      }
      if (settings[18] != 0) {
        const std::string text = footer + " Page " + std::to_string(page);
        printer.CurrentY = y_top + g.printable_height - h;
        // Set flush with the right edge: a left margin of 0.5, a width of 7.5 and a text 0.75 wide
        // start it at 7.25.
        printer.CurrentX = x0 + g.printable_width - printer.TextWidth(text);
        printer.Print(text, false);
      }
      // The document ends after the last copy of the last page.
      if (page == pages && copy == copies) break;
      printer.NewPage();
      if (cancelled()) return;
    }
  }
  printer.EndDoc();
}

// ---- copy, save, find ----

void ViewOtherPict::Copy_Clipboard() {
  const int16_t pointer = nv::shell::Set_Busy_Pointer(-1);
  nv::platform::set_clipboard_text("");
  nv::platform::set_clipboard_text(report_copy_text(Report_Lines));
  nv::shell::Set_Busy_Pointer(pointer == -1 ? -1 : 0);
  // The notice is shown only when this preference is on.
  if (nv::shell::settings_globals().Preferences[1] != 0)
    nv::platform::msg_box("Report Contents Copied To The Windows Clipboard...",
                          nv::shell::msg::kTitleReminder, NV_MB_INFORMATION);
}

void ViewOtherPict::IMG_TXT_Click() { Text_Out(); }

void ViewOtherPict::Text_Out() {
  // The report's lines carry the records' values: the exports' own look
  // first, before the chooser.
  if (nv::shell::Records_Past_Range_Refused(" - The Report Was Not Saved:")) return;
  std::string path = nv::model::Get_Dir_Part(nv::shell::settings_globals().Current_Model) + "/*.txt";
  int16_t result = 0;
  nv::shell::Choose_File(path, "Text Filename...", 2, result, nv::shell::kFileChooser);
  if (result == -1) return;
  // Any extension the user gave is replaced, so both "pipes" and "pipes.doc" are saved as
  // "pipes.txt".
  path = nv::model::Strip_Extension(path) + ".txt";
  const int16_t pointer = nv::shell::Set_Busy_Pointer(-1);
  const bool saved = write_report_text(path, Report_Lines);
  nv::shell::Set_Busy_Pointer(pointer == -1 ? -1 : 0);
  if (saved)
    nv::platform::msg_box("Report Saved As Text File...", nv::shell::msg::kTitleMessage, NV_MB_INFORMATION);
  else
    nv::platform::msg_box("Error Saving Report As Text File - " + path + "...", nv::shell::msg::kTitleError,
                          NV_MB_CRITICAL);
}

void ViewOtherPict::Find_Val(const std::string& text, int32_t start, int16_t, int32_t& result) {
  result = 0;
  const int32_t found = find_report_text(Report_Lines, text, start);
  auto& s = nv::tables::table_seams();
  if (found < 0) {
    s.Find_Last_Record = 1;
    return;
  }
  // Moving the bar redraws the page through VSCRL_Change, with the found line at the top.
  VSCRL->setValue(static_cast<int>(std::lround(found / VS_Scale)));
  s.Find_Last_Record = found;
  result = found;
}

// ---- the line lookup ----

void ViewOtherPict::PICT_MouseDown(double y_in) { Click_Y = static_cast<float>(y_in); }

void ViewOtherPict::PICT_Click() {
  if (Lookup_Mode == 0) return;
  const int32_t first = first_line();
  const int32_t last =
      std::min<int32_t>(Last_Line, static_cast<int32_t>(std::lround(VSCRL->maximum() * VS_Scale)));
  // The clicked line is the one above the first line drawn below the press.
  int32_t clicked = -1;
  for (const DrawnLine& d : drawn) {
    if (d.line < first || d.line > last) continue;
    if (Line_Top[d.line] > Click_Y) {
      clicked = d.line - 1;
      break;
    }
  }
  if (clicked <= 0) return;
  // The line turns red only if the lookup reports success.
  if (Run_Line_Lookup(Lookup_Mode, Report_Lines[clicked])) Draw_Hilit(clicked);
}

// ---- showing ----

ViewOtherPict* report_window() { return open_window().data(); }

ViewOtherPict* Show_ViewOtherPict() {
  // Makes room for the new window first. The old one is deleted later, by which time the pointer
  // already names the new one.
  if (open_window()) Unload_ViewOtherPict();
  auto* w = new ViewOtherPict;
  open_window() = w;
  w->setWindowTitle(qtext(nv::shell::menu_state().Report_View_Caption));
  QMdiArea* area = nv::shell::main_window_hooks().Mdi_Area();
  QMdiSubWindow* sub = area ? area->addSubWindow(w) : nullptr;
  if (sub) {
    // Under MDI the frame is what the user closes, so the delete-on-close flag goes on the frame,
    // which takes the report widget with it; without MDI the widget carries the flag itself.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(w->windowTitle());
  } else {
    w->setAttribute(Qt::WA_DeleteOnClose);
  }
  w->Form_Load();
  (sub ? static_cast<QWidget*>(sub) : w)->show();
  nv::shell::Bring_Window_Forward(w);
  w->Draw_Pict();
  return w;
}

void Unload_ViewOtherPict() {
  // Form_Unload clears the shared pointer, so the window is held in a local for the steps after
  // it.
  ViewOtherPict* w = open_window().data();
  if (!w) return;
  w->Form_Unload();
  // Hidden now, deleted once the handler on the stack has returned.
  QWidget* frame = frame_of(w);
  frame->hide();
  frame->deleteLater();
}

void Show_Report_File(const std::string& path, const std::string& caption) {
  auto& menus = nv::shell::menu_seams();
  if (nv::shell::form_placement_state().Form_Table[kFormReports].open != 0) menus.Unload_Form(kFormReports);
  // Path and caption must be in place before the form is shown: Form_Load reads the one and
  // Show_ViewOtherPict the other.
  nv::shell::menu_state().Report_View_File = path;
  nv::shell::menu_state().Report_View_Caption = caption;
  nv::shell::show_form("ViewOtherPict", false);
}

}  // namespace nv::output
