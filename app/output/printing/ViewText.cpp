/*
 * Shows a text in a read-only window, one window at a time, and prints it through the print
 * dialog. The caller fills view_text_state() first; Show_ViewText then creates the window, and
 * Form_Load copies the text and caption into it. The open window is tracked by the pointer in
 * open_text(), which both ways of closing clear. Printing works from what the box shows, not from
 * the shared state.
 */
#include "output/printing/ViewText.h"

#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include "base/form_placement.h"
#include "base/main_window_hooks.h"
#include "base/menu_seams.h"
#include "base/shell_globals.h"
#include "output/printing/print_state.h"
#include "output/printing/printer_setup.h"
#include "output/printing/text_print.h"
#include "platform/ansi.h"
#include "platform/qt/twips.h"

namespace nv::output {
namespace {

// Form_Load cuts the text to this length after the line ends are reduced to one character, so a
// line end counts once.
constexpr int kMaxChars = 32767;

// A QPointer turns null by itself when the window is destroyed, so no stale address is left
// behind.
QPointer<ViewText>& open_text() {
  static QPointer<ViewText> w;
  return w;
}

QString qtext(const std::string& ansi) { return QString::fromStdString(nv::platform::ansi_to_utf8(ansi)); }

// The search goes on after the inserted text. Turning "\n" into "\r\n" would otherwise find its
// own "\n" again without end. The text searched for must not be empty.
std::string replace_all(std::string s, const std::string& from, const std::string& to) {
  for (size_t p = 0; (p = s.find(from, p)) != std::string::npos; p += to.size())
    s.replace(p, from.size(), to);
  return s;
}

}  // namespace

ViewTextState& view_text_state() {
  static ViewTextState s;
  return s;
}

ViewText::ViewText(QWidget* parent) : QWidget(parent) {
  setObjectName("ViewText");
  setWindowTitle("Model Notes...");
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPointSizeF(8.25);
  f.setBold(true);
  setFont(f);
  using nv::platform::set_control_height;
  using nv::platform::set_control_left;
  using nv::platform::set_control_top;
  using nv::platform::set_control_width;
  auto place = [](QWidget* w, double l, double t, double wd, double h) {
    set_control_left(w, l);
    set_control_top(w, t);
    set_control_width(w, wd);
    set_control_height(w, h);
  };
  NOTES = new QPlainTextEdit(this);
  NOTES->setReadOnly(true);
  NOTES->setLineWrapMode(QPlainTextEdit::NoWrap);
  NOTES->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  NOTES->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  NOTES->setToolTip("Browse The Contents");
  // The report's columns line up only in a fixed-pitch face.
  QFont mono(QStringLiteral("Monospace"));
  mono.setStyleHint(QFont::TypeWriter);
  mono.setPointSizeF(9);
  NOTES->setFont(mono);
  place(NOTES, 120, 60, 7635, 3195);
  CMD_PRINT = new QPushButton("&Print", this);
  CMD_PRINT->setToolTip("Click To Print");
  place(CMD_PRINT, 120, 3360, 3817, 375);
  CMD_CLOSE = new QPushButton("&Close", this);
  CMD_CLOSE->setToolTip("Click To Exit");
  place(CMD_CLOSE, 3937, 3360, 3818, 375);
  // The positions are in twips. The two buttons, 3817 and 3818 wide, together match the 7635 of
  // the text box, and a border of 120 on both sides gives 7875.
  setFixedSize(nv::platform::px_from_twips_x(7875), nv::platform::px_from_twips_y(3855));
  connect(CMD_PRINT, &QPushButton::clicked, this, &ViewText::CMD_PRINT_Click);
  connect(CMD_CLOSE, &QPushButton::clicked, this, &ViewText::CMD_CLOSE_Click);
}

// Covers a window that is deleted without unload(), for instance with its frame. The flag keeps
// the placement from being saved twice.
ViewText::~ViewText() {
  if (unloaded_) return;
  unloaded_ = true;
  nv::shell::Save_Form_Placement(this, nv::shell::kFormViewText, 0, 0);
  if (open_text() == this) open_text() = nullptr;
}

// Copies the state once; a later change to view_text_state() does not reach an open window.
void ViewText::Form_Load() {
  const ViewTextState& s = view_text_state();
  setWindowTitle(qtext(s.View_Text_Caption));
  NOTES->setPlainText(qtext(replace_all(s.View_Text, "\r\n", "\n")).left(kMaxChars));
  nv::shell::Restore_Form_Placement(this, nv::shell::kFormViewText, 0.5f, 0.5f, 0);
}

std::string ViewText::caption() const { return nv::platform::utf8_to_ansi(windowTitle().toStdString()); }

void ViewText::CMD_CLOSE_Click() { unload(); }

void ViewText::CMD_PRINT_Click() {
  // Set before the dialog opens, which looks up the window's printing by this number.
  print_state().Print_Source = nv::shell::kFormViewText;
  nv::shell::show_form("SetPrintShort", true);
}

void ViewText::Print_Data() {
  std::string label = caption();
  // Takes the last three characters off the caption: "Model Notes..." becomes "Model Notes - ". A
  // caption of fewer than three characters leaves just " - ".
  label = label.substr(0, label.size() >= 3 ? label.size() - 3 : 0) + " - ";
  const std::string text =
      replace_all(nv::platform::utf8_to_ansi(NOTES->toPlainText().toStdString()), "\n", "\r\n");
  if (nv::platform::ReportPrinter* p = Report_Printer())
    Print_Text_Pages(*p, label + nv::shell::settings_globals().Current_Model, label, text);
}

void ViewText::keyPressEvent(QKeyEvent* e) {
  // Esc closes a read-only window; printing takes the Print button.
  if (e->key() == Qt::Key_Escape) {
    CMD_CLOSE_Click();
    return;
  }
  QWidget::keyPressEvent(e);
}

// Clears the pointer at once but deletes later, because this runs inside the window's own button
// or key handler. Show_ViewText can therefore open a new window before the old one is gone.
void ViewText::unload() {
  if (unloaded_) return;
  unloaded_ = true;
  nv::shell::Save_Form_Placement(this, nv::shell::kFormViewText, 0, 0);
  if (open_text() == this) open_text() = nullptr;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    // The frame owns this window, so deleting the frame deletes both.
    sub->hide();
    sub->deleteLater();
  } else {
    hide();
    deleteLater();
  }
}

ViewText* open_view_text() { return open_text(); }

void Unload_ViewText() {
  if (ViewText* w = open_text()) w->CMD_CLOSE_Click();
}

ViewText* Show_ViewText() {
  // An open window is returned as it is, without loading the state again; new text needs
  // Unload_ViewText first.
  if (open_text()) return open_text();
  auto* w = new ViewText;
  open_text() = w;
  QMdiArea* mdi = nv::shell::main_window_hooks().Main_Mdi_Area();
  if (mdi) {
    QMdiSubWindow* sub = mdi->addSubWindow(w);
    sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    sub->setObjectName("ViewText");
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // Loaded after the window has its frame and before it is shown, so it appears with its text in
    // place.
    w->Form_Load();
    sub->show();
  } else {
    w->Form_Load();
    w->show();
  }
  return w;
}

}  // namespace nv::output
