// User texts on the picture: the text pass over the store's records, the
// font of a text, the wrapped writer (also used by drawing-layer texts),
// the value a bound text shows, and GetGtxRect for the editor.
#include "store/draw/user_text_draw.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/export.h"
#include "store/draw/draw_vars.h"
#include "store/draw/exports_draw.h"
#include "store/draw/shapes.h"
#include "store/draw/symbols.h"
#include "store/gis/exports_gis.h"
#include "store/model/annotation.h"
#include "store/model/exports_annotation.h"
#include "store/model/exports_records.h"

namespace nv::store {

using nv::platform::DcRect;
using nv::platform::DcSize;
using nv::platform::LogFont;

namespace {

// Records are numbered from 1. An index outside 1 to count gives null, which callers take as "no
// such text" or as the end of the range.
Gtx* gtx_at(int32_t i) {
  auto& a = annotation().gtx;
  return (i >= 1 && i <= a.count) ? a.at(i) : nullptr;
}

// Letters and digits of the default locale; everything else may end a line.
bool word_char(unsigned char c) { return c < 128 && std::isalnum(c); }

// An empty string and a failed measurement both count as width 0, so neither can trigger a line
// break in cut_lines.
int32_t text_width(nv::platform::DrawDC* dc, const std::string& s) {
  DcSize z;
  if (s.empty() || !dc->GetTextExtentPoint32A(s.data(), static_cast<int32_t>(s.size()), &z)) return 0;
  return z.cx;
}

// The lines of a wrapped text, cut greedily; false when it cannot be cut.
bool cut_lines(nv::platform::DrawDC* dc, const char* text, double wrap, std::vector<std::string>& out) {
  // The text's length is also the limit on the number of lines, which ends the loop below when a
  // cut makes no progress.
  const size_t n = std::strlen(text);
  size_t i = 0;
  while (true) {
    std::string line;
    std::vector<size_t> from;  // source position of each character of the line
    bool end = false;
    while (true) {
      const unsigned char c = static_cast<unsigned char>(text[i]);
      if (c == 0) {
        end = true;
        break;
      }
      if (c == '\n') {
        ++i;
        break;
      }
      // Carriage returns are skipped, so CR LF breaks the line once. The skip also makes a
      // character's place in the line differ from its place in the source, which is why `from` is
      // kept.
      if (c == '\r') {
        ++i;
        continue;
      }
      // The pending character is not consumed here; it becomes the first one of the next line.
      if (line.size() >= kTextLineMax) break;  // a bounded line, carried on the next
      // The width tested is that of the characters already held, before the pending one joins
      // them.
      if (!line.empty() && text_width(dc, line) > wrap) {
        // Back from the new character to the line's second one for a break.
        size_t j = line.size();
        // Index line.size() stands for the pending character, so the search back can treat it as
        // one more character of the line.
        auto at = [&](size_t k) { return k == line.size() ? c : static_cast<unsigned char>(line[k]); };
        while (j >= 1 && word_char(at(j))) --j;
        // With "ab cde" held and 'f' pending, the search stops at the space, j = 2: the line
        // becomes "ab " and reading resumes at 'c'.
        if (j >= 1) {
          if (j == line.size()) {
            // The pending character is itself the break, so it stays at the end of this line
            // rather than opening the next.
            line += static_cast<char>(c);
            i = i + 1;
          } else {
            i = from[j] + 1;
            line.resize(j + 1);
          }
        } else {
          // A single long word: the last character gives way to a hyphen and is read again. With
          // "abc" too wide and 'd' pending, the line becomes "ab-" and the next starts at 'c'.
          i = from.back();
          line.back() = '-';
        }
        break;
      }
      line += static_cast<char>(c);
      from.push_back(i);
      ++i;
    }
    out.push_back(line);
    // When a line of one character is already too wide, the hyphen replaces it and the position
    // does not advance, so the same line would repeat forever without this limit.
    if (out.size() > n) return false;  // no break can be found
    if (end) return true;
  }
}

}  // namespace

bool printable_ansi(unsigned char c) {
  if (c < 32 || c == 127) return false;
  // Windows-1252 leaves these codes unassigned.
  return c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D;
}

std::string printable_line(const char* text) {
  std::string out;
  // The limit counts the characters kept, not those read, and a null text gives an empty line.
  for (const char* p = text; p && *p && out.size() < kTextLineMax; ++p)
    if (printable_ansi(static_cast<unsigned char>(*p))) out += *p;
  return out;
}

// The angle is in radians and y is subtracted because device y grows downward: from (100, 100), a
// quarter turn and distance 10 give (100, 90).
void PolarOffsetPt(int32_t x, int32_t y, float angle, float distance, int32_t* ox, int32_t* oy) {
  const float a = reduce_angle(angle);
  // Single precision, so that a quarter turn gives exactly the distance.
  *ox = x + to_device(distance * std::cos(a));
  *oy = y - to_device(distance * std::sin(a));
}

// Besides filling the font, this sets the background mode and text colour of the DC. Only the
// height, escapement, weight, italic and underline are written, so the caller must have
// initialised the other fields.
int16_t MakeGtxFont(int32_t index, LogFont* font, int16_t target, int16_t print_black, COLORREF background,
                    float* angle) {
  const auto& s = draw_state();
  const Gtx* t = gtx_at(index);
  if (!t || !font) return -1;
  const float h = static_cast<float>(t->TextHeight * s.PixPerUnitY * 1.4);
  // The height must come out negative, which in a LOGFONT asks for character height rather than
  // cell height. A text height of 10 at -2 pixels per unit gives -28; anything above -1, or not a
  // number, is refused as too small.
  if (!(h <= -1)) return -1;
  nv::platform::DrawDC* dc = s.DrawDC;
  if (dc) {
    dc->SetBkMode(t->OpaqueBackground == 0 ? nv::platform::TRANSPARENT : nv::platform::OPAQUE);
    COLORREF c = target != 0 && print_black != 0 ? s.ColorBlack : static_cast<COLORREF>(t->TextColor);
    // Highlighting overrides even the black used for printing: option 49 gives the colour when it
    // is not negative, otherwise one contrasting with the background is used.
    if (t->Highlight != 0) {
      const int32_t e = drawing_option(49);
      c = e >= 0 ? static_cast<COLORREF>(e) : ContrastColor(static_cast<COLORREF>(t->TextColor), background);
    }
    dc->SetTextColor(c & 0xFFFFFF);
  }
  // Angles here are in tenths of a degree, as the escapement needs.
  float a = t->Rotation;
  if (s.IsoView != 0 && t->TextOption == 0) a = static_cast<float>(to_device(CalcIsoDeg(a)));
  if (angle) *angle = a;
  font->height = to_device(h);
  font->escapement = to_device(a);
  font->weight = t->Bold != 0 ? nv::platform::FW_BOLD : nv::platform::FW_NORMAL;
  font->italic = t->Italic != 0 ? 1 : 0;
  font->underline = t->Underline != 0 ? 1 : 0;
  return 0;
}

// The text's font must already be selected into the DC, since every width and height is measured
// with it. The angle is in tenths of a degree.
int16_t DrawWrappedText(float* widest, int16_t* lines, const char* text, float spacing, float width,
                        float angle, float* step, int16_t mode, double x, double y) {
  const auto& s = draw_state();
  nv::platform::DrawDC* dc = s.DrawDC;
  if (!dc || !text || !*text) return -1;
  int32_t X = 0, Y = 0;
  WorldToDevice(x, y, &X, &Y);
  DcRect r{};
  dc->DrawTextA("ABC", 3, &r, nv::platform::DT_CALCRECT);
  float line_step = static_cast<float>(r.height()) * spacing;
  const int32_t whole = to_device(angle);
  if (whole != 0 && whole != 900 && whole != 1800 && whole != 2700) line_step *= 0.809f;
  const int32_t first_w = text_width(dc, std::string(1, text[0]));
  if (width == 0) width = static_cast<float>(256.0 * first_w);
  const double wrap = width * s.PixPerUnitX;
  // A width that cannot hold even the first character is refused before any cutting.
  if (first_w >= wrap) return -1;
  std::vector<std::string> cut;
  if (!cut_lines(dc, text, wrap, cut)) return -1;
  // Lines advance at a right angle to the writing direction. At angle 0 this is -90 degrees, so
  // with a step of 20 the third line lies 40 pixels below the first.
  const float A = reduce_angle(static_cast<float>((angle * 0.1 - 90) * 0.017453292));
  int32_t most = 0;
  for (size_t k = 0; k < cut.size(); ++k) {
    const std::string& l = cut[k];
    if (mode == 1) {
      // Each offset is computed from the first line, so rounding does not add up; an empty line
      // writes nothing but keeps its place.
      const double d = static_cast<double>(k) * line_step;
      const int32_t lx = X + to_device(std::cos(A) * d), ly = Y - to_device(std::sin(A) * d);
      if (!l.empty()) dc->TextOutA(lx, ly, l.data(), static_cast<int32_t>(l.size()));
    } else {
      DcRect m{};
      if (!l.empty()) dc->DrawTextA(l.data(), static_cast<int32_t>(l.size()), &m, nv::platform::DT_CALCRECT);
      most = std::max(most, m.width());
    }
  }
  if (mode != 1) {
    if (widest) *widest = static_cast<float>(most);
    if (lines) *lines = static_cast<int16_t>(std::min<size_t>(cut.size(), INT16_MAX));
    if (step) *step = line_step;
  }
  return 0;
}

void RefreshGtxValue(int32_t index) {
  const Gtx* t = gtx_at(index);
  if (!t) return;
  char buf[44] = "";
  int32_t handled = 0;
  const int32_t cap = view_setting(41), units = view_setting(42);
  switch (t->LinkedItemKind) {
    case 199:
      handled = SetTextP(t->LinkedItemRecord, t->LinkedFieldCode, buf, cap, units);
      break;
    case 399:
      handled = SetTextN(t->LinkedItemRecord, t->LinkedFieldCode, buf, cap, units);
      break;
    case 499:
      handled = SetTextC(t->LinkedItemRecord, t->LinkedFieldCode, buf, cap, units);
      break;
    default:
      return;
  }
  buf[sizeof buf - 1] = 0;
  // The record changes only when the setter reports 1; otherwise the text keeps its previous
  // value.
  if (handled == 1) SetGtxVal(index, 601, buf, 0);
}

void DrawGtxText(int32_t index, COLORREF background, int16_t target, int16_t print_black, LogFont* font,
                 double x, double y, const COLORREF* color) {
  nv::platform::DrawDC* dc = draw_state().DrawDC;
  const Gtx* t = gtx_at(index);
  if (!dc || !t || !t->Value || PointOutsideView(x, y) != 0) return;
  float angle = 0;
  if (MakeGtxFont(index, font, target, print_black, background, &angle) != 0) return;
  // This must follow MakeGtxFont, which sets the text's own colour on the DC.
  if (color) dc->SetTextColor(*color & 0xFFFFFF);
  const DcObject f = dc->CreateFontIndirectA(*font);
  if (!f) return;
  const DcObject old = dc->SelectObject(f);
  if (!old) {
    dc->DeleteObject(f);
    return;
  }
  bool done = false;
  if (t->Width != 0) {
    const float spacing = t->LineSpacing > 0 ? t->LineSpacing : 1.0f;
    done = DrawWrappedText(nullptr, nullptr, t->Value, spacing, t->Width, angle, nullptr, 1, x, y) == 0;
  }
  // A text without a width, or one that could not be wrapped, is written as a single line.
  if (!done) {
    int32_t X = 0, Y = 0;
    WorldToDevice(x, y, &X, &Y);
    if (t->LinkedItemKind != 0) RefreshGtxValue(index);
    const Gtx* now = gtx_at(index);  // the refresh may move the record's text
    const std::string line = printable_line(now ? now->Value : nullptr);
    if (!line.empty()) dc->TextOutA(X, Y, line.data(), static_cast<int32_t>(line.size()));
  }
  // The old font goes back first, because a GDI font must not be deleted while it is selected.
  dc->SelectObject(old);
  dc->DeleteObject(f);
}

// Returns -1 when the pump stops the pass early, otherwise 0.
int16_t DrawUserText(int32_t first, int32_t last, int16_t print_black, COLORREF background,
                     int32_t highlight_pass) {
  auto& s = draw_state();
  nv::platform::DrawDC* dc = s.DrawDC;
  if (!dc) return 0;
  LogFont font{};
  dc->SetTextAlign(nv::platform::TA_BASELINE);
  first = table_group_start<Gtx>(first, gtx_at);
  RepaintPump pump(first, last);
  GroupTextState group;
  int16_t abort = 0;
  for (int32_t i = first; i <= last; ++i) {
    Gtx* t = gtx_at(i);
    if (!t) break;
    if (t->Deleted != 0 || t->Display == 0) continue;
    double x = t->X, y = t->Y;
    project_point(x, y, t->Z, GeoY::kView);
    group_text_pos(group, *t, x, y);
    // Highlight is cleared before the text is drawn, so MakeGtxFont picks the ordinary colour and
    // no new marker is set further down.
    if (highlight_pass != 0) {
      if (t->MarkerDrawn != 0) DrawHighlightBox(0, 0, x, y);
      t->Highlight = 0;
    }
    DrawGtxText(i, background, s.DrawTarget, print_black, &font, x, y);
    // Fetched again because drawing a bound text can store a new value in the record.
    t = gtx_at(i);
    const int16_t gt = t->GroupType;
    const bool table = gt == 30001 || gt == 30002 || gt == 30004 || gt == 30005 || gt == 30006;
    if (t->Highlight != 0 && !table && DrawHighlightBox(1, 0, x, y) == 1) t->MarkerDrawn = 1;
    if (t->TextFlag == 1) DrawFlag(x, y, 0, nv::platform::PS_SOLID, 1, t->TextColor);
    if (t->TextFlag == 2) DrawFlag(x, y, 0, nv::platform::PS_SOLID, 1, -1);
    if (pump.tick() != 0) {
      abort = -1;
      break;
    }
    if (highlight_pass != 0) t->MarkerDrawn = 0;
  }
  if (abort == 0) pump.finish(nullptr);
  dc->SetTextAlign(0);
  return abort;
}

}  // namespace nv::store

using namespace nv::store;

NV_EXPORT int16_t GetGtxRect(int32_t index, int32_t* c1x, int32_t* c1y, int32_t* c2x, int32_t* c2y,
                             int32_t* c3x, int32_t* c3y, int32_t* c4x, int32_t* c4y) {
  int32_t* out[] = {c1x, c1y, c2x, c2y, c3x, c3y, c4x, c4y};
  // The outputs are zeroed before any check, so a caller that gets -1 for a bad index or missing
  // DC finds zeros in them.
  for (int32_t* p : out)
    if (p) *p = 0;
  for (int32_t* p : out)
    if (!p) return -1;
  auto& a = annotation().gtx;
  const Gtx* t = (index >= 1 && index <= a.count) ? a.at(index) : nullptr;
  nv::platform::DrawDC* dc = draw_state().DrawDC;
  if (!t || !t->Value || !dc) return -1;
  nv::platform::LogFont font{};
  float angle = 0;
  // A text too small to be drawn has no box.
  if (MakeGtxFont(index, &font, draw_state().DrawTarget, 0, 0, &angle) != 0) return -1;
  const DcObject f = dc->CreateFontIndirectA(font);
  if (!f) return -1;
  const DcObject old = dc->SelectObject(f);
  if (!old) {
    dc->DeleteObject(f);
    return -1;
  }
  float H = 0, W = 0;
  int16_t n = 1;
  int16_t result = 0;
  if (t->Width == 0) {
    nv::platform::DcRect r{};
    dc->DrawTextA(t->Value, static_cast<int32_t>(std::strlen(t->Value)), &r, nv::platform::DT_CALCRECT);
    H = static_cast<float>(r.height());
    W = static_cast<float>(r.width());
  } else {
    const float spacing = t->LineSpacing > 0 ? t->LineSpacing : 1.0f;
    // Mode 0 only measures: H receives the step between lines, W the widest line and n the line
    // count. The position does not affect these.
    result = DrawWrappedText(&W, &n, t->Value, spacing, t->Width, angle, &H, 0, 0, 0);
  }
  if (result == 0) {
    const float r = static_cast<float>(angle * 0.1 * 0.017453292);
    // The corners are relative to the text's origin, starting one line height above it. At angle 0
    // with H 20, n 3 and W 100 they are (0, -20), (0, 40), (100, 40) and (100, -20).
    PolarOffsetPt(0, 0, r + kQuarterTurn, H, c1x, c1y);
    PolarOffsetPt(*c1x, *c1y, r - kQuarterTurn, H * n, c2x, c2y);
    PolarOffsetPt(*c2x, *c2y, r, W, c3x, c3y);
    PolarOffsetPt(*c1x, *c1y, r, W, c4x, c4y);
  }
  dc->SelectObject(old);
  dc->DeleteObject(f);
  return result;
}
