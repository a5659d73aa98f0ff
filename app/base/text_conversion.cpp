/*
 * Turns text into numbers and back along two paths: Text_To_Num reads stored text leniently and
 * gives 0 for a result that is not finite, while whole_number takes the text only if all of it is
 * one number, and the typed, answered and cell readers rest on it. Both paths replace the decimal
 * mark from one shared state, so Read_Locale_Separators must have run before a regional mark is
 * understood. The number patterns, dates, captions and byte helpers stand apart from this, except
 * that the short date comes from a source held in the same state.
 */
#include "base/text_conversion.h"

#include <QDate>
#include <QLocale>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "base/shell_globals.h"
#include "base/shell_messages.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"

namespace nv::shell {
namespace {

// Only the first byte of the converted character is kept, so a separator is always one char; the
// fallback covers a locale that gives an empty string.
char first_ansi_char(const QString& s, char fallback) {
  if (s.isEmpty()) return fallback;
  std::string a = nv::platform::utf8_to_ansi(s.left(1).toStdString());
  return a.empty() ? fallback : a[0];
}

void system_separators(char& thousands, char& decimal) {
  QLocale loc = QLocale::system();
  thousands = first_ansi_char(loc.groupSeparator(), ',');
  decimal = first_ansi_char(loc.decimalPoint(), '.');
}

std::string system_short_date(int year, int month, int day) {
  QDate d(year, month, day);
  return nv::platform::utf8_to_ansi(QLocale::system().toString(d, QLocale::ShortFormat).toStdString());
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// "YYYY-MM-DD" or "YYYY/MM/DD" with a real calendar date.
bool parse_iso_date(std::string_view s, int& y, int& m, int& d) {
  if (s.size() != 10 || (s[4] != '-' && s[4] != '/') || s[7] != s[4]) return false;
  for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (!is_digit(s[i])) return false;
  y = (s[0] - '0') * 1000 + (s[1] - '0') * 100 + (s[2] - '0') * 10 + (s[3] - '0');
  m = (s[5] - '0') * 10 + (s[6] - '0');
  d = (s[8] - '0') * 10 + (s[9] - '0');
  // The calendar check refuses 2023-02-29, and the second test refuses years below 100, such as
  // 0099.
  return QDate::isValid(y, m, d) && y >= 100;
}

// Gives 3 as "0.000" and 0 as "0". A count that does not convert, or is above 1000, also gives
// "0.0", which bounds the string's length.
std::string zeros_pattern(double places) {
  // A negative count of places leaves the starting pattern.
  int32_t n = 0;
  if (!nv::platform::to_int32_half_even(places, n) || n < 0 || n > 1000) return "0.0";
  if (n == 0) return "0";
  return "0." + std::string(std::size_t(n), '0');
}

}  // namespace

TextConversionState& text_conversion_state() {
  static TextConversionState s = [] {
    TextConversionState t;
    t.locale_source = system_separators;
    t.short_date_source = system_short_date;
    return t;
  }();
  return s;
}

// The separators return to ',' and '.' unmapped; the system's own take effect only at the next
// Read_Locale_Separators.
void reset_text_conversion_state() {
  auto& s = text_conversion_state();
  s.Locale_Separators = LocaleSeparators{};
  s.locale_source = system_separators;
  s.short_date_source = system_short_date;
}

// Trailing blanks go before the cuts, so blanks standing just ahead of a NUL or a line end stay:
// "AB \r\nCD" gives "AB " with its blank. A nonzero keep_lines cuts at the NUL alone.
std::string Buffer_To_Text(std::string_view text, int16_t keep_lines) {
  std::string_view t = text;
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  if (auto p = t.find('\0'); p != std::string_view::npos) t = t.substr(0, p);
  if (keep_lines == 0) {
    if (auto p = t.find('\r'); p != std::string_view::npos) t = t.substr(0, p);
    if (auto p = t.find('\n'); p != std::string_view::npos) t = t.substr(0, p);
  }
  return std::string(t);
}

std::string Make_Dll_Buffer(std::string_view text, int16_t keep_lines) {
  std::string b = Buffer_To_Text(text, keep_lines);
  // The text is never longer than its source, so the count cannot wrap below zero. The result is
  // one char longer than the source and ends in at least one NUL: "AB" and two blanks give "AB"
  // and three NULs.
  b.append(text.size() + 1 - b.size(), '\0');
  return b;
}

std::string invariant_number_text(double v) { return nv::platform::vb_cstr(v); }

std::string Num_To_Dll_Text(double v) {
  std::string b = Buffer_To_Text(invariant_number_text(v), 0);
  b += '\0';
  return b;
}

std::string Make_Space_Buffer(int16_t n) { return n > 0 ? std::string(std::size_t(n), ' ') : std::string(); }

// Holds one char more than n, so 0 gives a single blank, unlike Make_Space_Buffer, where it gives
// an empty string.
std::string Make_Text_Buffer(int16_t n) {
  return n >= 0 ? std::string(std::size_t(n) + 1, ' ') : std::string();
}

// Cuts only at a CR LF pair, so a lone CR or LF stays in the line. Blanks are dropped after the
// cut, so those before the line end go too.
std::string First_Line_Of(std::string_view text) {
  std::string_view t = text;
  if (auto p = t.find("\r\n"); p != std::string_view::npos) t = t.substr(0, p);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return std::string(t);
}

double Text_To_Num(std::string_view text) {
  const auto& sep = text_conversion_state().Locale_Separators;
  std::string t(text);
  if (sep.mapped) {
    if (auto p = t.find(sep.decimal); p != std::string::npos) t[p] = '.';
  }
  double v;
  // What follows the first '%' is ignored: "12% max" reads as 12 * 0.01 = 0.12.
  if (auto p = t.find('%'); p != std::string::npos) {
    v = nv::platform::vb_val(std::string_view(t).substr(0, p)) * 0.01;
  } else {
    v = nv::platform::vb_val(t);
  }
  return std::isfinite(v) ? v : 0;
}

int32_t Text_To_Whole(std::string_view text, int32_t fallback, int32_t lo, int32_t hi) {
  return nv::platform::whole_or(Text_To_Num(text), fallback, lo, hi);
}

int16_t Text_To_Int16(std::string_view text, int16_t fallback) {
  return static_cast<int16_t>(Text_To_Whole(text, fallback, INT16_MIN, INT16_MAX));
}

// On false, value is left untouched, which callers use to keep what they held.
bool whole_number(const std::string& text, double& value) {
  // The text as typed or pasted, blanks and line ends around it dropped;
  // one inside (two lines pasted into one cell) leaves it no number. A NUL
  // (a paste can bring one) is no end of it either: only the NULs that pad
  // a fixed buffer after the text are dropped, so "5<NUL>x" is no number.
  std::string t(text);
  while (!t.empty() && t.back() == '\0') t.pop_back();
  if (t.find('\0') != std::string::npos) return false;
  const auto& sep = text_conversion_state().Locale_Separators;
  if (sep.mapped)
    if (auto p = t.find(sep.decimal); p != std::string::npos) t[p] = '.';
  constexpr const char* kAround = " \t\r\n";
  const size_t a = t.find_first_not_of(kAround);
  if (a == std::string::npos) return false;
  std::string core = t.substr(a, t.find_last_not_of(kAround) - a + 1);
  const bool percent = !core.empty() && core.back() == '%';
  // Blanks were trimmed before the sign is taken off, so "5 %" leaves "5 " and is refused below,
  // as is "5%%".
  if (percent) core.pop_back();
  // One sign at most: "+-1" is no number.
  const bool plus = !core.empty() && core[0] == '+';
  if (plus) core.erase(0, 1);
  // from_chars would also accept "inf" and "nan"; the first-character test stops these, and the
  // finite test below stops "-inf".
  if (core.empty() ||
      !(std::isdigit(static_cast<unsigned char>(core[0])) || (core[0] == '-' && !plus) || core[0] == '.'))
    return false;
  // from_chars reads the point whatever the process locale says.
  const char* first = core.data();
  const char* last = core.data() + core.size();
  double v = 0;
  const auto [end, ec] = std::from_chars(first, last, v);
  // Stopping short of the end refuses "12abc"; the error code refuses a number too large for a
  // double, such as "1e999".
  if (ec != std::errc() || end != last || !std::isfinite(v)) return false;
  // The value is the number just read, nothing read again another way.
  value = percent ? v * 0.01 : v;
  return true;
}

std::optional<std::string> Typed_Line(std::string_view typed) {
  // Blanks, line ends and a buffer's padding NULs after the text are no
  // part of it; any inside it would be cut away unseen.
  const size_t last = typed.find_last_not_of(std::string_view(" \t\r\n\0", 5));
  // Text of blanks alone becomes an empty string, which is a valid line and not a refusal. Leading
  // blanks are kept.
  const std::string_view body = last == std::string_view::npos ? std::string_view() : typed.substr(0, last + 1);
  // The length is given because the set holds a NUL, which would otherwise end it early and go
  // unsearched.
  if (body.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
    nv::platform::msg_box(msg::kMoreThanOneLine, msg::kTitleError, NV_MB_OK | NV_MB_EXCLAMATION);
    return std::nullopt;
  }
  return std::string(body);
}

bool One_Line_Text(const std::string& typed, std::string& text) {
  const std::optional<std::string> line = Typed_Line(typed);
  if (!line) return false;
  text = *line;
  return true;
}

double Answer_Number(std::string_view answer) {
  double v = 0;
  return whole_number(std::string(answer), v) ? v : std::numeric_limits<double>::quiet_NaN();
}

int32_t Answer_Whole(std::string_view answer, int32_t fallback, int32_t lo, int32_t hi) {
  const double v = Answer_Number(answer);
  // Written as a negated test so that not-a-number, which fails every comparison, takes the
  // fallback instead of reaching the cast. The range is checked before rounding: with hi 10,
  // "10.5" gives the fallback, not 10.
  if (!(v >= double(lo) && v <= double(hi))) return fallback;
  return int32_t(v);
}

double Cell_Number(const std::string& text) {
  double v = 0;
  return whole_number(text, v) ? v : 0;
}

std::string Caption_Field_Name(const std::string& caption) {
  // A caption's leading indent, its colon and a unit after its comma are no
  // part of the field's name; a heading broken over lines is one name.
  std::string name;
  // A line break counts as a blank and runs of blanks shrink to one: "  Pipe\r\nLength, ft:"
  // becomes "Pipe Length, ft:", and the steps below leave "Pipe Length".
  for (char c : caption) {
    if (c == '\r' || c == '\n') c = ' ';
    if (c == ' ' && (name.empty() || name.back() == ' ')) continue;
    name += c;
  }
  if (const size_t comma = name.find(','); comma != std::string::npos) name.resize(comma);
  while (!name.empty() && (name.back() == ':' || name.back() == ' ')) name.pop_back();
  return name;
}

std::string Invalid_Number_Words(const std::string& caption) {
  const std::string name = Caption_Field_Name(caption);
  return name.empty() ? std::string(msg::kInvalidNumber)
                      : "Invalid Number For The " + name + " - Enter A Numeric Value...";
}

bool typed_cell_number(const std::string& text, double& value) { return typed_cell_number(text, value, {}); }

// Returns only after the message has been raised, so a caller need not tell the user again.
bool typed_cell_number(const std::string& text, double& value, const std::string& field) {
  if (whole_number(text, value)) return true;
  nv::platform::msg_box(Invalid_Number_Words(field), msg::kTitleError, NV_MB_EXCLAMATION);
  return false;
}

namespace {
std::string file_number_text(double v) {
  std::string out;
  for (char c : invariant_number_text(v))
    if (c != ' ') out += c;
  return out.empty() ? "0" : out;
}
}  // namespace

std::string Normalize_Num_Text(std::string_view text) { return file_number_text(Text_To_Num(text)); }

// Unlike Normalize_Num_Text, refuses text with anything left over and then leaves file_text as it
// was.
bool Typed_Number_Text(const std::string& typed, std::string& file_text) {
  double v = 0;
  if (!whole_number(typed, v)) return false;
  file_text = file_number_text(v);
  return true;
}

void Read_Locale_Separators() {
  auto& s = text_conversion_state();
  auto& sep = s.Locale_Separators;
  sep.mapped = false;
  char thousands = ',', decimal = '.';
  if (s.locale_source) s.locale_source(thousands, decimal);
  sep.thousands = thousands;
  sep.decimal = decimal;
  // True also when only the thousands mark differs; the readers then replace '.' with itself,
  // which changes nothing.
  sep.mapped = thousands != ',' || decimal != '.';
}

std::string Get_Num_Format(int16_t index) {
  const ModelValues& mv = model_values();
  // A negative index is itself the count of places: -3 gives "0.000". Widening before the minus
  // keeps the lowest int16_t from overflowing.
  if (index < 0) return "0." + std::string(std::size_t(-int32_t(index)), '0');
  if (index == 32)
    return (mv.Coord_Units == "Degrees L/L" || mv.Coord_Units == "Web L/L") ? "0.000000" : "0.000";
  // Index 0 to 29 reads Decimals_Table; 30, 31 and those above 32 read Report_Options as text.
  if (index <= 29) {
    float entry = mv.Decimals_Table[std::size_t(index)];
    if (entry == 0) return "0";
    return zeros_pattern(entry);
  }
  if (std::size_t(index) >= mv.Report_Options.size()) return "0.0";
  const std::string& text = mv.Report_Options[std::size_t(index)];
  double n = 0;
  // An option that is no number gives "0", while an index past the options gives "0.0".
  if (!nv::platform::parse_double(text, n) || n == 0) return "0";
  return zeros_pattern(n);
}

// The pattern is ten characters long for any count: 3 gives "#####0.000", 0 gives nine '#' and
// "0". The limit of 8 also keeps the count of '#' from going negative.
std::string Get_Padded_Format(int16_t decimals) {
  if (decimals <= 0) return std::string(9, '#') + "0";
  int n = decimals > 8 ? 8 : decimals;
  return std::string(std::size_t(8 - n), '#') + "0." + std::string(std::size_t(n), '0');
}

std::string Format_Short_Date(std::string_view date) {
  std::string t = Buffer_To_Text(date, 0);
  // A mark in third place means month first: "03/15/2024" is rebuilt as "2024-03-15". A two-digit
  // year does not survive this, as "03-15-24" becomes "5-24-03-15" and gives an empty result.
  if (t.size() >= 3 && (t[2] == '-' || t[2] == '/')) {
    std::string year = t.size() >= 4 ? t.substr(t.size() - 4) : t;
    std::string day = t.size() > 3 ? t.substr(3, 2) : std::string();
    t = year + "-" + t.substr(0, 2) + "-" + day;
  }
  int y, m, d;
  if (t.empty() || !parse_iso_date(t, y, m, d)) return {};
  const auto& src = text_conversion_state().short_date_source;
  // With no source set, the date is returned in its year-first form.
  return src ? src(y, m, d) : t;
}

// Changes the caller's text in place and returns a copy of it as well: "A&B" becomes "A&&B".
std::string Double_Ampersands(std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    if (text[i] == '&' && (i + 1 >= text.size() || text[i + 1] != '&')) out += '&';
  }
  text = out;
  return text;
}

// Only the low 16 bits count, so the result lies in 0 to 65535: 0x1234 gives 0x3412.
int32_t Swap_Word_Bytes(int32_t v) {
  uint32_t u = uint32_t(v);
  return int32_t(((u & 0xFFu) << 8) | ((u >> 8) & 0xFFu));
}

// Swaps the bytes in each half, then the halves: 0x12345678 gives 0x5678 as 0x7856 and 0x1234 as
// 0x3412, joined as 0x78563412. Unsigned arithmetic keeps the sign bit out of the shifts.
int32_t Swap_Long_Bytes(int32_t v) {
  uint32_t u = uint32_t(v);
  uint32_t low = uint32_t(Swap_Word_Bytes(int32_t(u & 0xFFFFu)));
  uint32_t high = uint32_t(Swap_Word_Bytes(int32_t(u >> 16)));
  return int32_t((low << 16) | high);
}

// Takes weights off from 128 down, so 5 sets flags 2 and 0. A negative value is below every weight
// and clears all eight.
void Split_Flag_Bits(int16_t value, std::array<bool, 8>& flags) {
  int32_t rest = value;
  for (int bit = 7; bit >= 1; --bit) {
    int32_t weight = 1 << bit;
    flags[std::size_t(bit)] = rest >= weight;
    if (flags[std::size_t(bit)]) rest -= weight;
  }
  flags[0] = rest > 0;
}

}  // namespace nv::shell
