// The one crossing between the program's Windows-1252 bytes and Qt's text:
// every text a control shows is made from ANSI here, and every text a user
// types is taken back here, one byte a character, before any field cuts it.
#pragma once

#include <QString>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/ansi.h"

namespace nv::platform {

inline std::string ansi_of(const QString& s) { return utf8_to_ansi(s.toStdString()); }
inline QString qstring_of(std::string_view ansi) { return QString::fromStdString(ansi_to_utf8(ansi)); }

// The first character of s that one byte of Windows-1252 cannot hold, as
// "U+0394" (a message box's text is one-byte too); empty when all can.
inline std::string first_unheld_character(const QString& s) {
  for (const char32_t cp : s.toUcs4()) {
    const QString one = QString::fromUcs4(&cp, 1);
    if (qstring_of(ansi_of(one)) == one) continue;
    char b[16];
    std::snprintf(b, sizeof b, "U+%04X", unsigned(cp));
    return b;
  }
  return {};
}

}  // namespace nv::platform
