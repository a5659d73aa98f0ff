// The one reading of a typed number, every byte of the text: a text is
// taken only when it is one number whole (blanks, tabs and line ends around
// it, one '+' and a closing '%' allowed), and then its value is that
// number. The number is read here again by the C library in the "C" locale
// from the same characters, so the two readings must agree.
#include <locale.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/text_conversion.h"

namespace {

// What the text holds by the rule, read by strtod: true and the value.
bool one_number(std::string t, double& value) {
  t = t.substr(0, t.find('\0'));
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
  const std::string text(reinterpret_cast<const char*>(data), size);
  double want = 0, got = -1;
  const bool is_one = one_number(text, want);
  const bool taken = nv::shell::whole_number(text, got);
  if (taken != is_one) std::abort();
  if (taken && !(got == want || (std::fabs(got - want) <= 1e-15 * std::fabs(want)))) std::abort();
  const double answer = nv::shell::Answer_Number(text);
  if (taken ? answer != got : !std::isnan(answer)) std::abort();
  if (nv::shell::Cell_Number(text) != (taken ? got : 0.0)) std::abort();
  return 0;
}
