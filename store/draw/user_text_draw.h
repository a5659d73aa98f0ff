// User texts: the text pass, one text drawn with its font, the wrapped
// writer and measurer that drawing-layer texts share, the value a bound
// text shows, and the box the editor asks for with GetGtxRect.
#pragma once

#include <cstdint>
#include <string>

#include "platform/dc.h"

namespace nv::store {

int16_t DrawUserText(int32_t first, int32_t last, int16_t print_black, nv::platform::COLORREF background,
                     int32_t highlight_pass);
// `color`, when given, replaces the text's own colour (a preview erasing it).
void DrawGtxText(int32_t index, nv::platform::COLORREF background, int16_t target, int16_t print_black,
                 nv::platform::LogFont* font, double x, double y, const nv::platform::COLORREF* color = nullptr);
int16_t MakeGtxFont(int32_t index, nv::platform::LogFont* font, int16_t target, int16_t print_black,
                    nv::platform::COLORREF background, float* angle);
// Mode 1 writes, 0 measures; the outputs may be null. -1 when the text
// cannot be wrapped into the width.
int16_t DrawWrappedText(float* widest, int16_t* lines, const char* text, float spacing, float width,
                        float angle, float* step, int16_t mode, double x, double y);
void RefreshGtxValue(int32_t index);
void PolarOffsetPt(int32_t x, int32_t y, float angle, float distance, int32_t* ox, int32_t* oy);

// The longest line a text writes; longer lines are cut there.
inline constexpr size_t kTextLineMax = 4095;

// The characters of a single-line text that are written: the printable
// ones of Windows-1252 (line breaks and other controls dropped).
bool printable_ansi(unsigned char c);
std::string printable_line(const char* text);

// The first record of a range that starts inside a laid-out table group:
// the group's first record, so that its members are placed from it.
template <class Rec, class At>
int32_t table_group_start(int32_t first, At at) {
  const Rec* r = at(first);
  if (first == 1 || !r) return first;
  const bool table = r->GroupID != 0 && (r->GroupType == 30001 || r->GroupType == 30002 ||
                                         r->GroupType == 30004 || r->GroupType == 30005 || r->GroupType == 30006);
  if (!table) return first;
  while (first > 1) {
    const Rec* p = at(first - 1);
    if (!p || p->GroupID != r->GroupID) break;
    --first;
  }
  return first;
}

}  // namespace nv::store
