// The one reading of a typed number, every byte of the text: a text is
// taken only when it is one number whole (blanks, tabs and line ends around
// it, one '+' and a closing '%' allowed), and then its value is that
// number. The number is read here again by the C library in the "C" locale
// from the same characters, so the two readings must agree. A NUL is no
// end of the text (only those padding a buffer after it are dropped), and
// the roads that read a typed value through the one reader take what it
// takes: a one-line cell's text, an editor's typed coordinate "x,5".
#include <locale.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/text_conversion.h"
#include "editwin/coord_entry.h"
#include "model/header_file.h"
#include "platform/ui_hooks.h"

namespace {

// What the text holds by the rule, read by strtod: true and the value.
bool one_number(std::string t, double& value) {
  while (!t.empty() && t.back() == '\0') t.pop_back();
  if (t.find('\0') != std::string::npos) return false;
  const char* kAround = " \t\r\n";
  const size_t a = t.find_first_not_of(kAround);
  if (a == std::string::npos) return false;
  t = t.substr(a, t.find_last_not_of(kAround) - a + 1);
  double scale = 1;
  if (!t.empty() && t.back() == '%') t.pop_back(), scale = 0.01;
  const bool plus = !t.empty() && t[0] == '+';
  if (plus) t.erase(0, 1);
  // A sign, then a digit or the point.
  const size_t digit = !plus && !t.empty() && t[0] == '-' ? 1 : 0;
  if (t.size() <= digit || !(std::isdigit(static_cast<unsigned char>(t[digit])) || t[digit] == '.')) return false;
  // Digits, one sign, a point and an exponent only: no hex, no words.
  if (t.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
  static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
  errno = 0;
  char* end = nullptr;
  const double v = strtod_l(t.c_str(), &end, c);
  // Too large, or too small for any double but 0: no number a field takes
  // (a value below the smallest normal one still is).
  if (end != t.c_str() + t.size() || !std::isfinite(v) || (errno == ERANGE && v == 0)) return false;
  value = v * scale;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 64) return 0;
  nv::platform::recorded_messages().clear();
  const std::string text(reinterpret_cast<const char*>(data), size);
  double want = 0, got = -1;
  const bool is_one = one_number(text, want);
  const bool taken = nv::shell::whole_number(text, got);
  if (taken != is_one) std::abort();
  if (taken && !(got == want || (std::fabs(got - want) <= 1e-15 * std::fabs(want)))) std::abort();
  const double answer = nv::shell::Answer_Number(text);
  if (taken ? answer != got : !std::isnan(answer)) std::abort();
  if (nv::shell::Cell_Number(text) != (taken ? got : 0.0)) std::abort();
  // A one-line cell: refused when a line end or a NUL stands inside the
  // text, else the text with the blanks and line ends after it dropped.
  {
    std::string body = text;
    while (!body.empty() && std::string(" \t\r\n", 4).find(body.back()) != std::string::npos) body.pop_back();
    while (!body.empty() && (body.back() == '\0' || body.back() == ' ' || body.back() == '\t' ||
                             body.back() == '\r' || body.back() == '\n'))
      body.pop_back();
    const bool inner = body.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
    std::string line = "kept";
    if (nv::shell::One_Line_Text(text, line) == inner) std::abort();
    if (!inner && line != body) std::abort();
  }
  // The editor's typed point "x,5": x placed only when the text is one
  // number whole, and then at that number.
  if (text.find(',') == std::string::npos) {
    nv::model::header_globals().Coord_Limits = {-1e300, 1e300, -1e300, 1e300};
    double x = -1, y = -1;
    float z = 0;
    int16_t status = 0;
    nv::platform::script_answers({NV_ID_NO});
    nv::editor::Parse_Coordinate_Text(text + ",5", x, y, z, status, 124);
    if (is_one ? !(x == got && y == 5) : x != -1) std::abort();
  }
  return 0;
}
