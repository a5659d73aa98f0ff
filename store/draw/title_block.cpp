// The plot's title block: logo, header lines and the column of items
// (texts, date, data values, the scale, legend rows, breaks and blanks)
// over one or more sections, framed at one side of the page.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "store/draw/draw_vars.h"
#include "store/draw/legend_painters.h"
#include "store/draw/line_decorations.h"
#include "store/draw/pass_objects.h"
#include "store/draw/plot.h"

namespace nv::store {

using nv::platform::DcRect;
using nv::platform::DrawDC;

namespace {

constexpr double kDeg = 0.017453292519943295;

// Fields of a TAB-separated buffer of a given length.
class FieldCursor {
 public:
  // A null buffer becomes one of length 0. The given length is an upper limit: a terminator found
  // earlier ends the buffer there, so next() stays inside both bounds.
  FieldCursor(const char* text, int32_t length) : text_(text), length_(text ? std::max(0, length) : 0) {
    if (text_) length_ = static_cast<int32_t>(strnlen(text_, static_cast<size_t>(length_)));
  }
  // Empty fields count: "a\t\tb" yields "a", "" and "b". Past the end it goes on returning empty
  // strings, so a short buffer leaves blank items and needs no check by the caller.
  std::string next() {
    std::string out;
    while (pos_ < length_ && text_[pos_] != '\t') out += text_[pos_++];
    if (pos_ < length_) ++pos_;  // the TAB
    return out;
  }

 private:
  const char* text_;
  int32_t length_;
  int32_t pos_ = 0;
};

// A fixed-width decimal field of the value text; 0 when absent.
double field(const std::string& v, size_t at, size_t width) {
  // strtod stops at the first character that is not part of a number and gives 0 for blanks. For
  // "02003Hello", field(v, 2, 3) reads "003" and returns 3.
  if (at >= v.size()) return 0;
  return std::strtod(v.substr(at, width).c_str(), nullptr);
}

void line(DrawDC* dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  dc->MoveToEx(x1, y1, nullptr);
  dc->LineTo(x2, y2);
}

// x and y are the top left corner of the text, by the TA_TOP and TA_LEFT alignment DrawTitleBlock
// sets first.
void text(DrawDC* dc, int32_t x, int32_t y, const std::string& s) {
  if (!s.empty()) dc->TextOutA(x, y, s.data(), static_cast<int32_t>(s.size()));
}

// Words written into a box, broken at blanks; a word wider than the box
// stands on a line of its own.
void write_wrapped(DrawDC* dc, const std::string& s, int32_t x, int32_t y, int32_t right, int32_t lines,
                   int32_t line_height) {
  std::vector<std::string> out;
  std::string cur;
  size_t i = 0;
  // Measured in the font currently selected, so that font must be the one the lines are then
  // written in. A failed measurement counts as width 0 and causes no break.
  auto width = [&](const std::string& t) {
    nv::platform::DcSize z;
    return dc->GetTextExtentPoint32A(t.data(), static_cast<int32_t>(t.size()), &z) ? z.cx : 0;
  };
  while (i < s.size()) {
    if (s[i] == '\n' || s[i] == '\r') {
      // Only the newline ends a line. Two in a row store an empty one, which writes nothing but
      // still takes up its height.
      if (s[i] == '\n') {
        out.push_back(cur);
        cur.clear();
      }
      ++i;
      continue;
    }
    size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\n' && s[j] != '\r') ++j;
    const std::string word = s.substr(i, j - i);
    const std::string tried = cur.empty() ? word : cur + " " + word;
    // The test needs a word already on the line; without it a too wide word would push an empty
    // line in front of itself.
    if (!cur.empty() && width(tried) > right - x) {
      out.push_back(cur);
      cur = word;
    } else {
      cur = tried;
    }
    i = j;
    while (i < s.size() && s[i] == ' ') ++i;
  }
  if (!cur.empty()) out.push_back(cur);
  // Lines beyond the allotted count are dropped, so the text cannot run into the item below. A
  // count of 0 writes nothing.
  for (size_t k = 0; k < out.size() && static_cast<int32_t>(k) < lines; ++k)
    text(dc, x, y + static_cast<int32_t>(k) * line_height, out[k]);
}

}  // namespace

// ty is in device units per inch. An option of 20 at 600 per inch gives 20 * 0.001 * 600 = 12,
// which the preview scale then shrinks or enlarges. The result is at least 1, so the frame keeps a
// visible pen.
int32_t plot_frame_width(int32_t ty) {
  double b = static_cast<int16_t>(std::clamp(to_device(drawing_option(2) * 0.001 * ty), -32768, 32767));
  const float* dt = draw_state().DecimalsTable;
  if (dt && dt[23] != 0) b = drawing_option(2) * 0.001 * ty * 0.03937;  // thousandths of a millimetre
  const int32_t w = to_device(b * draw_state().PreviewScale);
  return std::max(1, w);
}

// Copies the logo at its own size into a memory bitmap, then stretches that onto the page. Returns
// the source height when both steps succeed, 0 when either copy fails, and -1 for missing
// contexts, an empty size or a memory object that could not be made.
int32_t CopyLogoBitmap(DrawDC* source, DrawDC* target, int32_t width, int32_t height, int32_t x, int32_t y,
                       int32_t w, int32_t h) {
  if (!source || !target || width <= 0 || height <= 0) return -1;
  std::unique_ptr<DrawDC> mem = target->CreateCompatibleDC();
  if (!mem) return -1;
  const DcObject bmp = mem->CreateCompatibleBitmap(width, height);
  if (!bmp) return -1;
  const DcObject old = mem->SelectObject(bmp);
  int32_t lines = 0;
  // SRCAND combines the logo with what is already on the page: white logo pixels leave the page as
  // it is, black ones turn it black.
  if (mem->BitBlt(0, 0, width, height, source, 0, 0, nv::platform::SRCCOPY) &&
      target->StretchBlt(x, y, w, h, mem.get(), 0, 0, width, height, nv::platform::SRCAND))
    lines = height;
  // The bitmap has to be out of the context before it is deleted, as GDI does not delete a
  // selected one.
  mem->SelectObject(old);
  mem->DeleteObject(bmp);
  return lines;
}

// Works from top to bottom: frame, clipping, section lines, logo area, header, then the items. Y
// is the top edge of the current row and y the top of its text; both move together from item to
// item. Pens and font are created here, and the former ones are put back at the end.
void DrawTitleBlock(DrawDC* dc, const PlotPage& pg, const TitleBlockArgs& a) {
  const auto& s = draw_state();
  if (!dc) return;
  const int32_t bt = plot_frame_width(pg.Ty);
  const DcObject frame_pen = dc->CreatePen(nv::platform::PS_SOLID, bt, 0);
  const DcObject old_pen = dc->SelectObject(frame_pen);

  DcRect R{};
  auto tx = [&](double v) { return to_device(v * pg.fx); };
  auto ty = [&](double v) { return to_device(v * pg.fy); };
  // Position 1 is left of the plot, 2 right of it, 3 above, and the rest below. Side blocks take
  // their height from the page margins and use only a.width; the other two take their width from
  // the margins and use only a.height.
  switch (a.position) {
    case 1:
      R = {tx(pg.left - a.width), ty(pg.top), tx(pg.left), ty(pg.H - pg.bottom)};
      break;
    case 2:
      R = {tx(pg.W - pg.right), ty(pg.top), tx(pg.W - pg.right) + tx(a.width), ty(pg.H - pg.bottom)};
      break;
    case 3:
      R = {tx(pg.left), ty(pg.top - a.height), tx(pg.W - pg.right), ty(pg.top)};
      break;
    default:
      R = {tx(pg.left), ty(pg.H - pg.bottom), tx(pg.W - pg.right), ty(pg.H - pg.bottom) + ty(a.height)};
      break;
  }
  const bool across = a.position == 3 || a.position == 4;
  const int32_t n = across ? std::max<int32_t>(0, a.sections) : 0;
  std::vector<int32_t> D(static_cast<size_t>(n) + 1, R.right);
  // D[k] is the right edge of section k. With R from 100 to 700 and three sections the edges are
  // 300, 500 and 700. Multiplying before dividing keeps rounding from adding up, so the last edge
  // falls exactly on R.right.
  for (int32_t k = 1; k <= n; ++k) D[static_cast<size_t>(k)] = R.left + k * (R.right - R.left) / n;
  const int32_t section_w = n > 0 ? (R.right - R.left) / n : R.right - R.left;

  nv::platform::LogFont lf{};
  std::strncpy(lf.face_name, s.PlotFontName.c_str(), sizeof lf.face_name - 1);
  // The option is in tenths of a point: 80 at 600 units per inch and scale 1 is 8 * 600 / 72 =
  // 66.7, rounded up to 67. The minus sign asks for character height, not cell height.
  lf.height = -to_device(std::ceil(drawing_option(72) / 10 * s.PreviewScale * pg.Ty / 72.0));
  // A height of 0 would let the font mapper pick its default size, far too large for a tiny
  // preview.
  if (lf.height == 0) lf.height = -1;
  lf.weight = to_device(400 * s.PreviewScale);
  const DcObject font = dc->CreateFontIndirectA(lf);
  const DcObject old_font = dc->SelectObject(font);
  dc->SetTextAlign(nv::platform::TA_TOP | nv::platform::TA_LEFT);
  nv::platform::TextMetric tm;
  dc->GetTextMetricsA(&tm);
  const int32_t tmH = tm.height;
  // Row height as a percentage of the text height: a spacing of 120 with text 20 high gives rows
  // of 24.
  const int32_t Ls = a.spacing * tmH / 100;

  // The logo; one of no width cannot be scaled and is left out.
  int32_t lw = 0, lh = 0, lx = R.left;
  const bool logo = a.logo && a.logo_w > 0 && a.logo_h > 0;
  if (logo) {
    lw = std::min(to_device(a.logo_max_w * pg.fx), across ? section_w : R.right - R.left);
    // Keeps the logo's proportions: 400 by 100 drawn 200 wide becomes 50 high. The product is
    // formed in 64 bits because width times height can exceed 32.
    lh = static_cast<int32_t>(static_cast<int64_t>(lw) * a.logo_h / a.logo_w);
    const int32_t span = across ? section_w : R.right - R.left;
    if (a.logo_align == 1) lx = R.left + span / 2 - lw / 2;
    // In a block with sections, right alignment means the right edge of the first section, since
    // the logo belongs to that one.
    if (a.logo_align == 2) lx = across ? (n > 0 ? D[1] : R.right) - lw : R.right - lw;
    CopyLogoBitmap(a.logo, dc, a.logo_w, a.logo_h, lx, R.top, lw, lh);
  }
  // A given area height takes precedence over the logo's own; with neither, the area is empty and
  // the rows start at the top edge.
  const int32_t A = a.logo_area_h != 0 ? ty(a.logo_area_h) : (logo ? lh : 0);

  const nv::platform::DcPoint outline[5] = {
      {R.left, R.top}, {R.right, R.top}, {R.right, R.bottom}, {R.left, R.bottom}, {R.left, R.top}};
  dc->Polyline(outline, 5);
  // The pen is centred on the outline, so half its width lies inside. Clipping by that half keeps
  // later drawing off the frame, which is why the outline is drawn before the clip is set.
  DcRect clip{R.left + bt / 2, R.top + bt / 2, R.right - bt / 2, R.bottom - bt / 2};
  dc->SelectClipRect(&clip);
  const DcObject thin = dc->CreatePen(nv::platform::PS_SOLID, 1, 0);
  // Selecting the thin pen first frees the frame pen for deletion.
  dc->SelectObject(thin);
  dc->DeleteObject(frame_pen);

  for (int32_t k = 1; k < n; ++k)
    line(dc, D[static_cast<size_t>(k)], R.top, D[static_cast<size_t>(k)], R.bottom);
  // next_div is the index in D of the right edge of the section to be opened next; the first
  // section already uses D[1].
  int32_t sec_left = R.left, sec_right = n >= 1 ? D[1] : R.right, next_div = 2;

  FieldCursor labels(a.labels, a.labels_len), data(a.data, a.data_len);
  auto first_top = [&](int32_t top) {
    // Leaves a tenth of the text height above the first line, and at least one pixel: text 8 high
    // gives 0 and is moved down by 1.
    int32_t y = top + static_cast<int32_t>(0.1 * tmH);
    return y == top ? y + 1 : y;
  };
  const bool below = a.header_pos == 1;
  // Beside the logo the header starts at its right edge. With a right-aligned logo there is no
  // room there, so it starts at the left of the block.
  const int32_t x0 = below ? R.left : (logo && a.logo_align != 2 ? lx + lw : R.left);
  const int32_t y0 = below ? R.top + A : R.top;
  int32_t hy = first_top(y0);
  for (int32_t k = 0; k < a.header_lines; ++k) {
    // Header lines are the first fields of the data buffer. They must be read before the items,
    // which continue from the same cursor.
    text(dc, x0 + tmH / 2, hy, data.next());
    hy += Ls;
  }
  line(dc, R.left, R.top + A, sec_right, R.top + A);
  int32_t Y = R.top + A;
  if (below) {
    Y = hy;
    line(dc, R.left, Y, sec_right, Y);
  }
  int32_t x = R.left + tmH / 2;
  // With extra spacing the text is centred in its row: rows of 24 and text of 20 put it 2 below
  // the edge.
  int32_t y = Ls == tmH ? Y + static_cast<int32_t>(0.1 * tmH) : Y + (Ls - tmH) / 2;
  if (y == Y) ++y;
  // drawing turns false when a section is full, and the items that follow are read but not shown.
  // pending is set by a break item and opens the next section when another item comes.
  bool drawing = true, pending = false;

  for (int32_t k = 1; k <= a.items; ++k) {
    if (Y >= R.bottom || y >= R.bottom || pending) {
      // A side block has one column only, so a full column or a break ends it.
      if (!across) break;
      if (pending || n == 0) {
        sec_left = sec_right;
        sec_right = next_div <= n ? D[static_cast<size_t>(next_div)] : R.right;
        ++next_div;
        Y = R.top;
        y = first_top(R.top);
        x = sec_left + tmH / 2;
        DcRect sec{sec_left, R.top, sec_right, R.bottom};
        dc->SelectClipRect(&sec);
        drawing = true;
        pending = false;
      } else {
        // A full section does not flow over into the next one. Its remaining items stay hidden
        // until a break item opens a new section.
        drawing = false;
      }
    }
    // All three fields are read even for a hidden item, otherwise the cursors would slip and later
    // items would get the wrong label, value or colour.
    const std::string label = labels.next(), value = data.next(), colour = data.next();
    // The first two digits of the value are the item type, so "07" is 7. Anything else gives -1,
    // which draws nothing but still takes up a row.
    const int32_t type = value.size() >= 2 && std::isdigit(static_cast<unsigned char>(value[0])) &&
                                 std::isdigit(static_cast<unsigned char>(value[1]))
                             ? (value[0] - '0') * 10 + (value[1] - '0')
                             : -1;
    const std::string rest = value.size() > 2 ? value.substr(2) : std::string();
    if (drawing) {
      switch (type) {
        case 0:
        case 3:
          text(dc, x, y, label + " " + rest);
          break;
        case 1:
          text(dc, x, y, label + " " + (a.date ? a.date : ""));
          break;
        case 7: {
          std::string t = label + " " + FormatPlotScale(a.unit, static_cast<float>(a.scale_value));
          if (a.paper && *a.paper) t = t + " @ " + a.paper;
          text(dc, x, y, t);
          break;
        }
        case 2: {
          const int32_t lines = static_cast<int32_t>(field(value, 2, 3));
          DcRect box{};
          dc->GetClipBox(&box);
          // The wrap limit comes from the clip box, so the clip set for the current section also
          // decides where the words break.
          write_wrapped(dc, value.size() > 5 ? value.substr(5) : std::string(), x, y, box.right, lines, tmH);
          break;
        }
        case 4:
        case 5:
        case 6: {
          const long field_colour = std::strtol(colour.c_str(), nullptr, 10);
          // Black is used when option 7 is set or the colour is negative; an empty colour field
          // reads as 0, which is black too.
          const COLORREF c =
              drawing_option(7) != 0 || field_colour < 0 ? 0 : static_cast<COLORREF>(field_colour);
          auto width_of = [&](double w) { return std::max<int32_t>(1, static_cast<int16_t>(w * a.rho)); };
          const int32_t m = Y + Ls / 2;
          // The symbol's centre lies about one row height in from the right edge, and the sample
          // line of type 5 ends there.
          const int32_t xe = sec_right - 2 * (Ls / 2);
          if (type == 4 || type == 5) {
            const int16_t style = static_cast<int16_t>(field(value, 2, 2));
            const DcObject p = make_line_style_pen(dc, style, width_of(field(value, 4, 2)), c);
            if (p) dc->SelectObject(p);
            if (type == 4)
              DrawLegendLine(style, 0.8f * Ls, sec_left + 0.667 * (sec_right - sec_left), m,
                             sec_right - Ls / 2, m);
            else
              DrawLegendLine(style, static_cast<float>(Ls), sec_left + 0.667 * (sec_right - sec_left), m, xe,
                             m);
            dc->SelectObject(thin);
            if (p) dc->DeleteObject(p);
          }
          if (type == 5 || type == 6) {
            // A type 5 value holds the line's style and width ahead of the symbol fields, so those
            // start at 6 rather than 2. From there come four characters of symbol, two of pen
            // width and three of rotation.
            const size_t at = type == 5 ? 6 : 2;
            const int16_t sym = static_cast<int16_t>(std::abs(static_cast<int>(field(value, at, 4))));
            const double rot = field(value, at + 6, 3);
            const DcObject p = make_line_style_pen(dc, 1, width_of(field(value, at + 4, 2)), c);
            if (p) dc->SelectObject(p);
            // Turns an angle measured clockwise from upright into radians measured
            // counter-clockwise from the horizontal: 0 becomes 90 degrees, and 90 becomes 0.
            DrawLegendSymbol(sym, dc, Ls, xe, m, static_cast<float>((90 - rot) * kDeg));
            // The thin pen goes back in before the sample pen is deleted, and is then ready for
            // the separator lines.
            dc->SelectObject(thin);
            if (p) dc->DeleteObject(p);
          }
          text(dc, x, y, label);
          break;
        }
        default:
          break;
      }
    }
    // Runs for hidden items as well, so that a break among them is still noticed.
    switch (type) {
      case 2: {
        const int32_t lines = static_cast<int32_t>(field(value, 2, 3));
        Y += lines * tmH;
        y += lines * Ls;
        break;
      }
      case 8:
        pending = true;
        break;
      case 9: {
        // A gap given as a percentage of a row: "090050" with rows of 24 moves down by 12. The
        // minimum is one pixel.
        const int32_t d = std::max<int32_t>(1, static_cast<int32_t>(field(value, 2, 4)) * Ls / 100);
        Y += d;
        y += d;
        break;
      }
      default:
        Y += Ls;
        y += Ls;
        break;
    }
    // separators is indexed by item number from 1. The line lies under the item, because Y has
    // already moved on.
    if (k <= a.items && a.separators && a.separators[k] != 0 && drawing) line(dc, sec_left, Y, sec_right, Y);
  }
  // The font and the thin pen are still selected here, so the former objects go back before each
  // deletion.
  dc->SelectObject(old_font);
  dc->DeleteObject(font);
  dc->SelectObject(old_pen);
  dc->DeleteObject(thin);
}

}  // namespace nv::store
