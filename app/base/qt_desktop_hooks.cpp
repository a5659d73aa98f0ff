#include "base/qt_desktop_hooks.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFontDialog>
#include <QUrl>

#include "base/path_text.h"
#include "base/qt_platform_hooks.h"
#include "platform/ansi.h"
#include "platform/qt/qt_ansi.h"
#include "platform/qt/wait_loop.h"

namespace nv::shell {
namespace {

QString from_ansi(const std::string& s) { return nv::platform::qstring_of(s); }
std::string to_ansi(const QString& s) { return nv::platform::ansi_of(s); }

void qt_beep() { QApplication::beep(); }

bool qt_choose_color(int32_t start, int32_t flags, int32_t* chosen) {
  QColor initial = (flags & nv::platform::NV_CC_RGBINIT) ? colorref_to_qcolor(start) : QColor(Qt::white);
  const nv::platform::KeysBack keys_back;
  QColor c = QColorDialog::getColor(initial, QApplication::activeWindow());
  if (!c.isValid()) return false;
  if (chosen) *chosen = qcolor_to_colorref(c);
  return true;
}

bool qt_choose_font(nv::platform::FontChoice* font) {
  nv::platform::FontChoice start = font ? *font : nv::platform::FontChoice{};
  QFont f(from_ansi(start.name));
  f.setPointSizeF(start.size > 0 ? start.size : 8.25);
  f.setBold(start.bold);
  f.setItalic(start.italic);
  f.setUnderline(start.underline);
  f.setStrikeOut(start.strikethru);
  bool ok = false;
  const nv::platform::KeysBack keys_back;
  QFont r = QFontDialog::getFont(&ok, f, QApplication::activeWindow());
  if (!ok || !font) return false;
  font->name = to_ansi(r.family());
  font->size = r.pointSizeF();
  font->bold = r.bold();
  font->italic = r.italic();
  font->underline = r.underline();
  font->strikethru = r.strikeOut();
  return true;
}

bool qt_open_document(const char* target) {
  std::string t = target ? target : "";
  QString text = from_ansi(t);
  // A URL goes as it stands; anything else is a stored path.
  QUrl url(text);
  if (url.scheme().size() < 2) url = QUrl::fromLocalFile(QString::fromStdString(to_native_path(t)));
  return QDesktopServices::openUrl(url);
}

void qt_set_clipboard(const char* text) {
  if (QClipboard* c = QApplication::clipboard()) c->setText(from_ansi(text ? text : ""));
}

std::string qt_clipboard() {
  QClipboard* c = QApplication::clipboard();
  return c ? to_ansi(c->text()) : std::string();
}

}  // namespace

QColor colorref_to_qcolor(int32_t colorref, const QPalette& palette) {
  if (uint32_t(colorref) & 0x80000000u) {
    switch (colorref & 0xFF) {
      case 5:
        return palette.color(QPalette::Base);  // window background
      case 8:
        return palette.color(QPalette::Text);  // window text
      case 13:
        return palette.color(QPalette::Highlight);
      case 14:
        return palette.color(QPalette::HighlightedText);
      case 15:
        return palette.color(QPalette::Button);  // button face
      case 18:
        return palette.color(QPalette::ButtonText);
      default:
        return palette.color(QPalette::Window);
    }
  }
  return QColor(colorref & 0xFF, (colorref >> 8) & 0xFF, (colorref >> 16) & 0xFF);
}

QColor colorref_to_qcolor(int32_t colorref) { return colorref_to_qcolor(colorref, QApplication::palette()); }

int32_t qcolor_to_colorref(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

const nv::platform::DesktopHooks& qt_desktop_hooks() {
  static const nv::platform::DesktopHooks h{qt_beep,          qt_choose_color,  qt_choose_font,
                                            qt_open_document, qt_set_clipboard, qt_clipboard};
  return h;
}

void bind_desktop_hooks() {
  nv::platform::set_desktop_hooks(nullptr);
  if (!running_headless()) nv::platform::set_desktop_hooks(&qt_desktop_hooks());
}

}  // namespace nv::shell
