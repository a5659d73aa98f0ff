// Windows colour values (0x00BBGGRR, and the system colours 0x800000nn) as
// the program stores and compares them, and the Qt colours they show as.
#pragma once

#include <QColor>
#include <cstdint>

namespace nv::platform {

inline constexpr int32_t kSysWindow = static_cast<int32_t>(0x80000005u);
inline constexpr int32_t kSysWindowText = static_cast<int32_t>(0x80000008u);
inline constexpr int32_t kSysButtonFace = static_cast<int32_t>(0x8000000Fu);
inline constexpr int32_t kSysButtonText = static_cast<int32_t>(0x80000012u);
inline constexpr int32_t kSysHighlight = static_cast<int32_t>(0x8000000Du);
inline constexpr int32_t kSysHighlightText = static_cast<int32_t>(0x8000000Eu);

inline bool is_system_colour(int32_t c) { return (static_cast<uint32_t>(c) & 0xFF000000u) == 0x80000000u; }
// The colour shown for a value; a system colour through the application's
// palette.
QColor qcolor_from_win(int32_t c);
// 0x00BBGGRR of a Qt colour.
int32_t win_from_qcolor(const QColor& c);
inline constexpr int32_t win_rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

}  // namespace nv::platform
