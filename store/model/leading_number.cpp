#include "store/model/leading_number.h"

#include <charconv>
#include <cmath>

namespace nv::store {

namespace {
bool digit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

double leading_number(std::string_view t) {
  size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  // Only what a decimal number is made of is handed to the conversion, so
  // that no word it knows ("nan", "inf") is ever read as a number.
  const size_t begin = i;
  size_t digits = 0;
  while (i < t.size() && digit(t[i])) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && digit(t[i])) ++i, ++digits;
  }
  if (digits == 0) return 0.0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    size_t e = i + 1;
    if (e < t.size() && (t[e] == '+' || t[e] == '-')) ++e;
    if (e < t.size() && digit(t[e])) {
      while (e < t.size() && digit(t[e])) ++e;
      i = e;
    }
  }
  double v = 0.0;
  const auto r = std::from_chars(t.data() + begin, t.data() + i, v);
  if (r.ec != std::errc() || !std::isfinite(v)) return 0.0;
  return negative ? -v : v;
}

}  // namespace nv::store
