#include "platform/num_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace nv::platform {
namespace {

// digits significant digits, in the old runtime's general form.
std::string general(double v, int digits, bool leading_zero) {
  if (v == 0) return "0";
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-Inf" : "Inf";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, digits - 1);
  std::string sci(buf, r.ptr);
  auto epos = sci.find('e');
  int exp = std::stoi(sci.substr(epos + 1));
  std::string mant = sci.substr(0, epos);
  bool neg = mant[0] == '-';
  if (neg) mant.erase(0, 1);
  std::string digs;
  for (char c : mant)
    if (c != '.') digs += c;
  while (digs.size() > 1 && digs.back() == '0') digs.pop_back();
  std::string out;
  // As the old runtime prints: the exponent form below 1E-04 and from 1E+digits.
  if (exp >= digits || exp < -4) {
    out = digs.substr(0, 1);
    if (digs.size() > 1) out += "." + digs.substr(1);
    char e[16];
    std::snprintf(e, sizeof e, "E%c%02d", exp < 0 ? '-' : '+', std::abs(exp));
    out += e;
  } else if (exp < 0) {
    out = (leading_zero ? "0." : ".") + std::string(-exp - 1, '0') + digs;
  } else if (int(digs.size()) <= exp + 1) {
    out = digs + std::string(exp + 1 - digs.size(), '0');
  } else {
    out = digs.substr(0, exp + 1) + "." + digs.substr(exp + 1);
  }
  return neg ? "-" + out : out;
}

}  // namespace

std::string vb_str(double v) {
  std::string s = general(v, 15, false);
  return (v >= 0 || s == "0") ? " " + s : s;
}
std::string vb_str_single(float v) {
  std::string s = general(double(v), 7, false);
  return (v >= 0 || s == "0") ? " " + s : s;
}
std::string vb_cstr(double v) { return general(v, 15, true); }
std::string vb_cstr_single(float v) { return general(double(v), 7, true); }
std::string number_written(double v) { return std::isfinite(v) ? vb_cstr(v) : std::string(); }
std::string single_written(float v) { return std::isfinite(v) ? vb_cstr_single(v) : std::string(); }

double vb_val(std::string_view s) {
  std::string t;
  for (char c : s)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') t += c;
  if (t.size() >= 2 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h' || t[1] == 'O' || t[1] == 'o')) {
    int base = (t[1] == 'H' || t[1] == 'h') ? 16 : 8;
    std::size_t i = 2;
    uint64_t n = 0;
    std::size_t ndig = 0;
    for (; i < t.size(); ++i) {
      int d;
      char c = t[i];
      if (c >= '0' && c <= '9')
        d = c - '0';
      else if (base == 16 && c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
      else if (base == 16 && c >= 'A' && c <= 'F')
        d = c - 'A' + 10;
      else
        break;
      if (d >= base) break;
      n = n * base + d;
      ++ndig;
      if (n > 0xFFFFFFFFull) break;
    }
    if (ndig == 0) return 0;
    // Integer literals of up to 16 bits are signed 16-bit, else signed 32-bit.
    if (n <= 0xFFFF) return double(int16_t(uint16_t(n)));
    return double(int32_t(uint32_t(n & 0xFFFFFFFFu)));
  }
  std::size_t i = 0;
  std::string num;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) num += t[i++];
  bool digits = false;
  while (i < t.size() && std::isdigit((unsigned char)t[i])) num += t[i++], digits = true;
  if (i < t.size() && t[i] == '.') {
    num += t[i++];
    while (i < t.size() && std::isdigit((unsigned char)t[i])) num += t[i++], digits = true;
  }
  if (!digits) return 0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
    std::string e = "e";
    std::size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) e += t[j++];
    bool ed = false;
    while (j < t.size() && std::isdigit((unsigned char)t[j])) e += t[j++], ed = true;
    if (ed) num += e;
  }
  if (num[0] == '+') num.erase(0, 1);
  if (!num.empty() && num[0] == '.') num.insert(0, "0");
  if (num.size() >= 2 && num[0] == '-' && num[1] == '.') num.insert(1, "0");
  double out = 0;
  std::from_chars(num.data(), num.data() + num.size(), out);
  return out;
}

bool parse_double(std::string_view s, double& out) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  if (s.empty()) return false;
  // One sign at most: "+-1" is no number.
  if (s.front() == '+') {
    s.remove_prefix(1);
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) return false;
  }
  std::string t(s);
  if (!t.empty() && t[0] == '.') t.insert(0, "0");
  if (t.size() >= 2 && t[0] == '-' && t[1] == '.') t.insert(1, "0");
  double v = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return false;
  out = v;
  return true;
}

bool file_number(std::string_view s, double& out) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  if (s.size() >= 3 && s[0] == '&') {
    const char base = char(s[1] | 0x20);
    if (base != 'h' && base != 'o') return false;
    uint64_t n = 0;
    for (char c : s.substr(2)) {
      const int d = digit(c) ? c - '0' : (c | 0x20) >= 'a' && (c | 0x20) <= 'f' ? (c | 0x20) - 'a' + 10 : 99;
      if (d >= (base == 'h' ? 16 : 8)) return false;
      n = n * (base == 'h' ? 16 : 8) + uint64_t(d);
      if (n > 0xFFFFFFFFull) return false;
    }
    // As the old runtime reads them: up to 16 bits a signed 16-bit value,
    // else a signed 32-bit one.
    out = n <= 0xFFFF ? double(int16_t(uint16_t(n))) : double(int32_t(uint32_t(n)));
    return true;
  }
  const bool plus = !s.empty() && s[0] == '+';
  if (plus) s.remove_prefix(1);
  if (s.empty() || !(digit(s[0]) || (s[0] == '-' && !plus) || s[0] == '.')) return false;
  double v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

bool parse_int(std::string_view s, int64_t& out) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  int64_t v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
  out = v;
  return true;
}

std::string format_double(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string format_single(float v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string format_fixed(double v, int decimals) {
  // Infinities and NaN have no fixed form: no value, as a number pattern
  // shows them.
  if (!std::isfinite(v)) return "";
  // Past the 1,074 decimals of the smallest double every digit is 0.
  decimals = std::clamp(decimals, 0, 1100);
  // Round on the exact decimal expansion, halves away from zero: up to 309
  // digits before the point, the point and the decimals asked for and 20.
  std::string buf(std::size_t(decimals) + 20 + 312, '\0');
  auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, decimals + 20);
  std::string s(buf.data(), r.ptr);
  bool neg = s[0] == '-';
  if (neg) s.erase(0, 1);
  auto dot = s.find('.');
  std::string ip = s.substr(0, dot), fp = s.substr(dot + 1);
  bool up = fp[decimals] >= '5';
  std::string digs = ip + fp.substr(0, decimals);
  if (up) {
    int i = int(digs.size()) - 1;
    while (i >= 0 && digs[i] == '9') digs[i--] = '0';
    if (i < 0)
      digs.insert(0, "1");
    else
      ++digs[i];
  }
  std::string out =
      decimals ? digs.substr(0, digs.size() - decimals) + "." + digs.substr(digs.size() - decimals) : digs;
  bool zero = out.find_first_not_of("0.") == std::string::npos;
  return (neg && !zero) ? "-" + out : out;
}

double round_half_even(double v) {
  if (!std::isfinite(v)) return v;
  double f = std::floor(v);
  double diff = v - f;
  if (diff > 0.5) return f + 1;
  if (diff < 0.5) return f;
  return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

bool to_whole(double v, int32_t lo, int32_t hi, int32_t& out) {
  const double r = round_half_even(v);
  // Compared as doubles, every 32-bit bound exact: NaN and infinities fail.
  if (!(r >= double(lo) && r <= double(hi))) return false;
  out = int32_t(r);
  return true;
}

int32_t whole_or(double v, int32_t fallback, int32_t lo, int32_t hi) {
  int32_t out = fallback;
  to_whole(v, lo, hi, out);
  return out;
}

bool to_int16_half_even(double v, int16_t& out) {
  int32_t w = 0;
  if (!to_whole(v, INT16_MIN, INT16_MAX, w)) return false;
  out = int16_t(w);
  return true;
}
bool to_int32_half_even(double v, int32_t& out) { return to_whole(v, INT32_MIN, INT32_MAX, out); }

int32_t days_from_date(int year, int month, int day) {
  // Days from the civil calendar (proleptic Gregorian), shifted so that
  // 30 December 1899 is day 0.
  const int y = year - (month <= 2 ? 1 : 0);
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const int64_t from_1970 = int64_t(era) * 146097 + doe - 719468;
  return int32_t(from_1970 + 25569);
}

namespace {
bool real_date(int y, int m, int d) {
  static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return d <= lengths[m - 1] + (m == 2 && leap ? 1 : 0);
}
}  // namespace

bool date_text_to_days(std::string_view text, std::string_view short_order, int32_t& days) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\0'))
    text.remove_suffix(1);
  if (text.empty() || text.size() > 32) return false;
  // Up to three runs of digits; anything else separates them.
  std::string parts[3];
  int count = 0;
  bool in_digits = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      if (!in_digits) {
        if (count == 3) return false;
        ++count;
      }
      parts[count - 1] += c;
      in_digits = true;
    } else {
      if (c != '-' && c != '/' && c != '.' && c != ' ') return false;
      in_digits = false;
    }
  }
  int y = 0, m = 0, d = 0;
  auto num = [](const std::string& t) { return t.empty() || t.size() > 4 ? -1 : std::stoi(t); };
  if (count == 1 && parts[0].size() == 8) {
    y = std::stoi(parts[0].substr(0, 4));
    m = std::stoi(parts[0].substr(4, 2));
    d = std::stoi(parts[0].substr(6, 2));
  } else if (count == 3 && parts[0].size() == 4) {
    y = num(parts[0]), m = num(parts[1]), d = num(parts[2]);
  } else if (count == 3 && short_order.size() == 3) {
    for (int i = 0; i < 3; ++i) {
      const int v = num(parts[i]);
      if (short_order[size_t(i)] == 'Y') {
        y = parts[i].size() <= 2 && v >= 0 ? (v >= 30 ? 1900 + v : 2000 + v) : v;
      } else if (short_order[size_t(i)] == 'M') {
        m = v;
      } else {
        d = v;
      }
    }
  } else {
    return false;
  }
  if (!real_date(y, m, d)) return false;
  days = days_from_date(y, m, d);
  return true;
}

}  // namespace nv::platform
