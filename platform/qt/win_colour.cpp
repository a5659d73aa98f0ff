/*
 * Translates between stored colour integers and QColor, reading system colours from the
 * application palette at the time of the call. The way back yields plain RGB, so a system colour
 * does not survive a round trip.
 */
#include "platform/qt/win_colour.h"

#include <QApplication>
#include <QPalette>

namespace nv::platform {

QColor qcolor_from_win(int32_t c) {
  if (is_system_colour(c)) {
    const QPalette p = QApplication::palette();
    // The low byte picks the palette role: 0x8000000F gives 15, the button colour. Unlisted
    // indexes show as the window colour.
    switch (static_cast<uint32_t>(c) & 0xFFu) {
      case 5:
        return p.color(QPalette::Base);
      case 8:
        return p.color(QPalette::Text);
      case 13:
        return p.color(QPalette::Highlight);
      case 14:
        return p.color(QPalette::HighlightedText);
      case 15:
        return p.color(QPalette::Button);
      case 16:
        return p.color(QPalette::Dark);
      case 17:
        return p.color(QPalette::PlaceholderText);
      case 18:
        return p.color(QPalette::ButtonText);
      case 20:
        return p.color(QPalette::Light);
      case 21:
        return p.color(QPalette::Shadow);
      case 24:
        return p.color(QPalette::ToolTipBase);
      case 23:
        return p.color(QPalette::ToolTipText);
      default:
        return p.color(QPalette::Window);
    }
  }
  const uint32_t v = static_cast<uint32_t>(c);
  // Red is the low byte, so 0x0000FF is pure red.
  return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

// Alpha is dropped.
int32_t win_from_qcolor(const QColor& c) { return win_rgb(c.red(), c.green(), c.blue()); }

}  // namespace nv::platform
