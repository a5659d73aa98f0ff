/*
 * Measures by hand how far a number reaches into the text, then lets std::from_chars convert just
 * that part.
 */
#include "exchange/other/leading_number.h"

#include <charconv>

namespace nv::exchange {
namespace {

std::string_view trimmed(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  return t;
}

}  // namespace

double leading_number(std::string_view text) {
  const std::string_view t = trimmed(text);
  // The longest leading part that reads as a decimal number.
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  }
  // A lone sign or point, as in "-.", holds no digit and gives 0.
  if (digits == 0) return 0;
  std::size_t end = i;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
    std::size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    const std::size_t d = j;
    while (j < t.size() && t[j] >= '0' && t[j] <= '9') ++j;
    // The exponent counts only with a digit: "12E+" reads as 12, "12E+3x" as 12000.
    if (j > d) end = j;
  }
  std::string_view n = t.substr(0, end);
  // std::from_chars accepts a leading minus but no plus.
  if (!n.empty() && n[0] == '+') n.remove_prefix(1);
  double v = 0;
  const auto r = std::from_chars(n.data(), n.data() + n.size(), v);
  // Too large a number, such as 1E999, gives 0 and not infinity.
  if (r.ec == std::errc::result_out_of_range) return 0;
  return r.ec == std::errc() ? v : 0;
}

}  // namespace nv::exchange
