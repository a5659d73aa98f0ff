// The one crossing between the program's Windows-1252 bytes and Qt's text:
// every text a control shows is made from ANSI here, and every text a user
// types is taken back here, one byte a character, before any field cuts it.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "platform/ansi.h"

namespace nv::platform {

inline std::string ansi_of(const QString& s) { return utf8_to_ansi(s.toStdString()); }
inline QString qstring_of(std::string_view ansi) { return QString::fromStdString(ansi_to_utf8(ansi)); }

}  // namespace nv::platform
