/*
 * Holds the building blocks for printing a table page by page: column widths, title, rules, header
 * row, footer, and the fitting of text into a given width. Calc_Print_Col_Widths produces the
 * widths and the tall header flag that the drawing functions take. Draw_Grid_Lines has to run
 * before Print_Grid_Header, since it trims the widths at the page edge and yields the header's
 * position. Title and footer take their place from the shared Page_Frame instead. The fitting
 * functions measure through a function passed in, so they also work without a printer.
 */
#include "output/printing/grid_print.h"

#include <QFontMetricsF>
#include <QWidget>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

#include "base/shell_globals.h"
#include "base/shell_messages.h"
#include "base/text_conversion.h"
#include "output/printing/print_state.h"
#include "output/printing/printer_setup.h"
#include "platform/qt/flex_grid.h"
#include "platform/qt/report_printer.h"
#include "platform/qt/twips.h"
#include "platform/ui_hooks.h"

namespace nv::output {
namespace {

float setting(int i) { return nv::shell::model_values().Decimals_Table[static_cast<size_t>(i)]; }

std::string fixed(double v, int decimals) {
  char b[64];
  std::snprintf(b, sizeof b, "%.*f", decimals, v);
  return b;
}

// A caption on one line or, under a tall header, broken at a space onto two.
void print_caption(nv::platform::ReportPrinter& p, const std::string& caption, float x, float y,
                   float line_height, float room, bool tall) {
  // Finds the last space whose text before it still fits. With room for "Outlet Gas" the caption
  // "Outlet Gas Temp" prints as "Outlet Gas " over "Temp". If not even the first word fits, the
  // caption stays on one line and is cut.
  std::string first, rest = caption;
  if (tall && p.TextWidth(caption) > room) {
    size_t cut = std::string::npos;
    for (size_t at = caption.find(' '); at != std::string::npos; at = caption.find(' ', at + 1)) {
      if (p.TextWidth(caption.substr(0, at)) < room)
        cut = at;
      else
        break;
    }
    if (cut != std::string::npos) {
      first = caption.substr(0, cut + 1);
      rest = caption.substr(cut + 1);
    }
  }
  rest = Cut_To_Width(p, rest, room);
  const float rest_y = first.empty() ? y : y + line_height;
  if (!first.empty()) {
    p.CurrentX = x;
    p.CurrentY = y;
    p.Print(first, false);
  }
  p.CurrentX = x;
  p.CurrentY = rest_y;
  if (!rest.empty()) p.Print(rest, false);
}

}  // namespace

namespace {

using uchar = unsigned char;

// Takes characters off the end until the text and the mark fit together. Where the mark alone is
// too wide the result is empty.
std::string cut_and_mark(std::string text, double room,
                         const std::function<double(const std::string&)>& width) {
  if (width(text) <= room) return text;
  while (!text.empty() && width(text + kCutMark) > room) text.pop_back();
  return width(text + kCutMark) <= room ? text + kCutMark : std::string();
}

// A number as a cell shows it: its value, its decimal mark, whether it had
// an exponent (and the exponent's letter), and its decimals.
struct ShownNumber {
  double value = 0;
  char mark = '.';
  char exponent = 0;
  int decimals = 0;
  // Figures count from the first digit that is not 0, trailing zeros included: 0.050 has 3
  // decimals and 2 figures.
  int figures = 0;
};

// Returns nothing for text that is not one whole number, such as "12 mm"; the caller then cuts it
// like any other text.
std::optional<ShownNumber> shown_number(const std::string& text) {
  const size_t a = text.find_first_not_of(' '), b = text.find_last_not_of(' ');
  if (a == std::string::npos) return std::nullopt;
  const std::string t = text.substr(a, b - a + 1);
  const char mark = nv::shell::text_conversion_state().Locale_Separators.decimal;
  const char group = nv::shell::text_conversion_state().Locale_Separators.thousands;
  ShownNumber n;
  std::string plain;  // in the "C" form
  size_t i = 0;
  if (t[i] == '-' || t[i] == '+') plain += t[i++];
  bool point = false, leading = true;
  int digits = 0, groups = 0;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (c >= '0' && c <= '9') {
      plain += c;
      ++digits;
      if (c != '0') leading = false;
      if (!leading) ++n.figures;
      if (point) ++n.decimals;
    } else if (!point && (c == '.' || c == mark)) {
      point = true;
      n.mark = c;
      plain += '.';
    } else if (!point && c == group && group != 0 && digits > 0 && (groups > 0 || digits <= 3)) {
      // A thousands separator: three figures after it.
      if (i + 3 >= t.size() ||
          !(std::isdigit(uchar(t[i + 1])) && std::isdigit(uchar(t[i + 2])) && std::isdigit(uchar(t[i + 3]))))
        return std::nullopt;
      // A fourth digit after the separator means it is no thousands mark: "1,234" passes, "1,2345"
      // does not.
      if (i + 4 < t.size() && std::isdigit(uchar(t[i + 4]))) return std::nullopt;
      ++groups;
      // The separator is left out of the plain form, so a number that has to be shortened is
      // written without it.
      continue;
    } else {
      break;
    }
  }
  if (digits == 0) return std::nullopt;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
    n.exponent = t[i];
    plain += 'e';
    size_t j = i + 1;
    if (j < t.size() && (t[j] == '-' || t[j] == '+')) plain += t[j++];
    const size_t start = j;
    while (j < t.size() && t[j] >= '0' && t[j] <= '9') plain += t[j++];
    if (j == start) return std::nullopt;
    i = j;
  }
  if (i != t.size()) return std::nullopt;
  char* end = nullptr;
  n.value = std::strtod(plain.c_str(), &end);
  if (!end || *end != '\0' || !std::isfinite(n.value)) return std::nullopt;
  // Below a double's normal range the value keeps fewer figures than the
  // text (none at all past its smallest): it is cut and marked as text,
  // as a number past a double's top is, never shown as 0.
  if (!leading && std::fabs(n.value) < std::numeric_limits<double>::min()) return std::nullopt;
  // A zero has no figures by the count above; one is assumed so that the exponent form has
  // something to show.
  if (n.figures == 0) n.figures = 1;
  return n;
}

std::string with_mark(std::string s, char mark) {
  if (mark != '.')
    for (char& c : s)
      if (c == '.') c = mark;
  return s;
}

}  // namespace

// Breaks the text into lines that fit, at a space where there is one. The space stays at the end
// of its line, so the pieces joined give the text back. With room for nine equal characters "one
// two three" becomes "one two " and "three". An empty text gives one empty line.
std::vector<std::string> Wrap_To_Width(const std::string& text, double room,
                                       const std::function<double(const std::string&)>& width) {
  std::vector<std::string> out;
  std::string rest = text;
  while (width(rest) > room && rest.size() > 1) {
    size_t fit = 0;
    while (fit < rest.size() && width(rest.substr(0, fit + 1)) <= room) ++fit;
    const size_t space = fit > 0 ? rest.rfind(' ', fit - 1) : std::string::npos;
    // A word longer than the line is broken where the room ends. At least one character is taken,
    // even if it is too wide, because the loop would otherwise not end.
    const size_t cut = space == std::string::npos || space == 0 ? std::max<size_t>(fit, 1) : space + 1;
    out.push_back(rest.substr(0, cut));
    rest.erase(0, cut);
  }
  out.push_back(rest);
  return out;
}

std::string Cut_To_Width(nv::platform::ReportPrinter& p, std::string text, double room) {
  return cut_and_mark(std::move(text), room, [&](const std::string& t) { return p.TextWidth(t); });
}

// A number is not cut like text, as a missing digit would show another value. It loses decimals
// first, then goes to an exponent form, then to # signs. With equal characters, "1234.567" in a
// room of six shows as 1234.6, in a room of five as 1235, and in a room of three as ###.
std::string Fit_Cell_Text(const std::string& text, double room,
                          const std::function<double(const std::string&)>& width) {
  if (width(text) <= room) return text;
  const std::optional<ShownNumber> n = shown_number(text);
  if (!n) return cut_and_mark(text, room, width);
  // Written in the "C" form whatever the process locale, then given the
  // cell's own decimal mark and exponent letter.
  auto form = [&](std::chars_format f, int precision) {
    // The largest double has 309 digits before its decimal mark, so the buffer leaves space for a
    // sign and decimals too.
    char b[400];
    const auto r = std::to_chars(b, b + sizeof b, n->value, f, precision);
    std::string s(b, r.ptr);
    for (char& c : s)
      if (c == 'e') c = n->exponent == 'e' ? 'e' : 'E';
    return with_mark(s, n->mark);
  };
  // A cell already in exponent form skips this step, since its decimals belong to the part before
  // the exponent.
  if (!n->exponent) {
    // Fewer decimals while a figure of the value stays.
    const double size = std::fabs(n->value);
    // The decimals a value below 1 needs to show its first figure: 0.0123 gives 2, so it may
    // shrink to 0.01 but not to 0.0.
    const int needed = size > 0 && size < 1 ? int(std::ceil(-std::log10(size))) : 0;
    for (int d = n->decimals - 1; d >= 0 && d >= needed; --d)
      if (const std::string s = form(std::chars_format::fixed, d); width(s) <= room) return s;
  }
  // An exponent form of fewer figures.
  for (int k = std::min(n->figures, 17) - (n->exponent ? 1 : 0); k >= 1; --k)
    if (const std::string s = form(std::chars_format::scientific, k - 1); width(s) <= room) return s;
  // Reached when not even one figure with an exponent fits. The row of # signs fills the room and
  // may be empty.
  std::string hashes;
  while (width(hashes + "#") <= room) hashes += '#';
  return hashes;
}

std::string Fit_Cell_Text(nv::platform::ReportPrinter& p, const std::string& text, double room) {
  return Fit_Cell_Text(text, room, [&](const std::string& t) { return p.TextWidth(t); });
}

void Print_Report_Title(nv::platform::ReportPrinter& p, const std::string& title, int16_t blank_lines) {
  const PageFrame& f = print_state().Page_Frame;
  p.CurrentX = f.Left;
  p.CurrentY = f.Top;
  p.setFontBold(true);
  p.Print(title);
  // Bold is switched off before the blank lines, so they and the text that follows are in the
  // normal face.
  p.setFontBold(false);
  for (int16_t i = 0; i < blank_lines; ++i) p.Print("");
}

void Print_Page_Footer(nv::platform::ReportPrinter& p, const std::string& page_text) {
  const PageFrame& f = print_state().Page_Frame;
  // The footer stands on the last line of the page frame.
  const float y = f.Top + f.Height - f.Line_Height;
  const auto& g = nv::shell::startup_globals();
  p.CurrentX = f.Left;
  p.CurrentY = y;
  p.Print(g.Caption_Base + " " + g.Revision_Text, false);
  if (setting(18) != 0) {
    // Set back from the right edge by its own width, so page numbers of any length end at the same
    // place.
    p.CurrentX = f.Left + f.Width - p.TextWidth(page_text);
    p.CurrentY = y;
    p.Print(page_text, false);
  }
}

// Gives the printed length of one screen twip by comparing the same letters in the printer's font
// and in the form's. A column then holds about as much text on paper as on screen. Without a form
// or a screen width the true size is used, 1440 twips to the inch.
float Get_Print_Text_Scale(nv::platform::ReportPrinter& p, QWidget* form) {
  static const char* const kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  if (!form) return 1.0f / 1440;
  const double screen_twips =
      QFontMetricsF(form->font(), form).horizontalAdvance(QString::fromLatin1(kLetters)) *
      nv::platform::twips_per_pixel_x();
  return screen_twips > 0 ? static_cast<float>(p.TextWidth(kLetters) / screen_twips) : 1.0f / 1440;
}

// Returns the table's width in inches, or 0 when the user declines to print a table that is too
// wide; the caller has to test for that.
float Calc_Print_Col_Widths(int16_t form, const nv::platform::FlexGrid& grid, int16_t last_col,
                            int16_t lines_per_page, int16_t& rows_per_page, float text_scale,
                            float printable_width, float cell_inset, int16_t& tall_header,
                            int16_t check_width, std::vector<float>& widths) {
  widths.assign(static_cast<size_t>(std::max<int16_t>(last_col, 0)) + 1, 0.0f);
  float total = 0;
  for (int16_t c = 0; c <= last_col; ++c) {
    const int32_t w = grid.ColWidth(c);
    // A column under 120 twips counts as hidden and gets width 0, which the drawing functions
    // skip. At a scale of 1 / 1440 a column of 1440 twips comes to 1 plus the inset plus 0.014.
    widths[c] = w < 120 ? 0.0f : text_scale * static_cast<float>(w) + cell_inset + 0.014f;
  }
  // The title-block definition's general grid: its value column takes the
  // rest of the page.
  if (form == 102 && last_col >= 1) widths[1] = printable_width - widths[0];
  for (float w : widths) total += w;
  // With check_width at 0 a table that is too wide goes through unasked.
  if (total > printable_width && check_width != 0) {
    const bool mm = setting(23) != 0;
    // The widths are in inches and converted just for the message: 8.5 shows as "8.50 in" or "216
    // mm".
    auto measure = [&](float v) { return mm ? fixed(v * 25.4, 0) + " mm" : fixed(v, 2) + " in"; };
    const int32_t answer =
        nv::platform::msg_box("Report Is Wider (" + measure(total) + ") Than Available Page Width (" +
                                  measure(printable_width) + ") - Continue Printing?",
                              nv::shell::msg::kTitleError, NV_MB_YESNO | NV_MB_QUESTION);
    if (answer != NV_ID_YES) total = 0;
  }
  rows_per_page = lines_per_page;
  tall_header = 0;
  // A first row higher than the second is a header of two lines, which costs the page one row: 50
  // lines leave 49. The row count is tested first because row 1 has to exist.
  if (grid.Rows() > 1 && grid.RowHeight(0) > grid.RowHeight(1)) {
    tall_header = -1;
    rows_per_page = static_cast<int16_t>(lines_per_page - 1);
  }
  return total;
}

void Draw_Grid_Lines(nv::platform::ReportPrinter& p, float text_offset, float line_height, float left,
                     float printable_width, float& table_top, int16_t rows, int16_t first_col,
                     int16_t last_col, int16_t tall_header, float& header_y, std::vector<float>& widths,
                     int16_t key_column) {
  // Keeps the position of the top rule, since table_top is moved before the function ends.
  const float y = table_top;
  const float right = left + printable_width;
  // Without grid lines the rest still runs, because the caller needs the trimmed widths and the
  // text positions.
  const bool ruled = setting(24) == 1;
  p.ForeColor = 0;
  const auto width_of = [&](int16_t c) {
    return c >= 0 && c < static_cast<int16_t>(widths.size()) ? widths[c] : 0;
  };
  if (ruled) {
    p.Line(left, y, right, y);
    // Under a tall header this rule is left out, as it would run through the middle of the header.
    if (tall_header == 0) p.Line(left, y + line_height, right, y + line_height);
    for (int32_t i = 2; i <= rows + 1; ++i) p.Line(left, y + i * line_height, right, y + i * line_height);
  }
  const float h = static_cast<float>(rows + 1) * line_height;
  float x = left;
  auto rule = [&](float at) {
    if (ruled) p.Line(at, y, at, y + h);
  };
  // A key column puts column 0 in front of first_col, so its width comes off the page before the
  // others.
  if (key_column != 0 && width_of(0) > 0) {
    x += widths[0];
    if (x <= right) rule(x);
  }
  for (int16_t c = first_col; c < last_col; ++c) {
    if (width_of(c) == 0) continue;
    x += widths[c];
    if (x > right) {
      // The column that crosses the right edge is narrowed to end there: if x is 8.3 and the edge
      // 8.0, it loses 0.3. The change stays in widths, so captions printed afterwards are cut to
      // match.
      widths[c] -= x - right;
      x = right;
      break;
    }
    rule(x);
  }
  rule(left);
  rule(x);
  rule(right);
  // From here on table_top is where text is printed, text_offset below the rule. It has to be set
  // again before the next table is drawn.
  table_top = y + text_offset;
  header_y = tall_header != 0 ? table_top + line_height : table_top;
}

// Needs the widths as Draw_Grid_Lines left them, or the captions will not stand between the rules.
void Print_Grid_Header(nv::platform::ReportPrinter& p, const nv::platform::FlexGrid& grid, float header_y,
                       float line_height, float left, float cell_inset, int16_t last_col, int16_t tall_header,
                       const std::vector<float>& widths, int16_t first_col, int16_t caption_row,
                       int16_t key_column) {
  p.setFontBold(true);
  float x = left;
  const auto width_of = [&](int16_t c) {
    return c >= 0 && c < static_cast<int16_t>(widths.size()) ? widths[c] : 0;
  };
  // Prints one caption and moves x on by the column's width, so the calls have to come in the
  // order of the columns.
  auto caption = [&](int16_t c) {
    print_caption(p, grid.TextMatrix(caption_row, c), x + cell_inset, header_y, line_height,
                  widths[c] - cell_inset, tall_header != 0);
    x += widths[c];
  };
  if (key_column != 0 && width_of(0) > 0) caption(0);
  for (int16_t c = first_col; c <= last_col; ++c)
    if (width_of(c) != 0) caption(c);
  p.setFontBold(false);
}

int32_t Round_Up_Value(double x) {
  // What x has beyond this whole number adds one: with a whole of 2, 2.3 gives 3 and 2 stays 2. A
  // whole that came out above x is taken as it is.
  const double h = Whole_Of_Rounded(x, 2);
  return static_cast<int32_t>(x - h > 0 ? h + 1 : h);
}

}  // namespace nv::output
