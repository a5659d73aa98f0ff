// Text forms of numbers that never depend on the process locale, in the
// forms of the old forms runtime that the settings and model files hold.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace nv::platform {

// Str(): leading space for a value >= 0, no leading zero before the point,
// 15 significant digits for a double and 7 for a single, exponent as E+nn.
std::string vb_str(double v);
std::string vb_str_single(float v);
// CStr()/Print forms without the sign space, with the leading zero.
std::string vb_cstr(double v);
std::string vb_cstr_single(float v);
// A number as a file written for others holds it (CSV, KML, an attribute
// value): the CStr form, and nothing for a value that is not finite, which
// no reader would take for a number.
std::string number_written(double v);
std::string single_written(float v);

// Val(): the leading number of the text; blanks, tabs and line feeds are
// skipped anywhere, &H and &O forms read as 16/32-bit integers, D or E
// exponents; 0 when no number leads.
double vb_val(std::string_view s);

// Strict parse of a whole field (surrounding blanks allowed). False on
// anything else; out unchanged then.
bool parse_double(std::string_view s, double& out);
bool parse_int(std::string_view s, int64_t& out);

// A number field of the program's own files, read once as a whole: blanks
// around it, one sign at most, digits with a point and an exponent, or the
// old runtime's &H and &O forms; finite. An empty field is no number.
bool file_number(std::string_view s, double& out);

// Shortest text that reads back to the same double ("C" locale form).
std::string format_double(double v);
// The same for a single-precision value: its own digits, not those of the
// double it widens to (0.03f reads "0.03", not "0.029999999329").
std::string format_single(float v);
// Fixed number of decimals, halves rounded away from zero on the decimal
// text; empty for infinities and NaN.
std::string format_fixed(double v, int decimals);

// The old runtime's conversion to a whole number: halves go to the even
// neighbour (2.5 -> 2, 3.5 -> 4). False when the result does not fit (or is
// not a number); out unchanged then.
double round_half_even(double v);
bool to_int16_half_even(double v, int16_t& out);
bool to_int32_half_even(double v, int32_t& out);
// The one reading of a whole-number item of a file (the header, settings
// and option files, a record's code): the number as the old runtime makes
// it whole, when it is finite and within [lo, hi]; false otherwise (out
// unchanged), for the caller's message. A plain cast of a value beyond
// the type is undefined.
bool to_whole(double v, int32_t lo, int32_t hi, int32_t& out);
// The same with the item's default for a value that cannot be read so.
int32_t whole_or(double v, int32_t fallback, int32_t lo = INT32_MIN, int32_t hi = INT32_MAX);

// A date text as its day count, day 0 being 30 December 1899 (the count
// the old tables keep). Read are year-month-day ("2024-03-05",
// "2024/03/05", "20240305") and the short date whose field order
// `short_order` gives ("MDY", "DMY" or "YMD", any separators, two-digit
// years 30-99 as 19xx, else 20xx). False for a blank text or no real date.
bool date_text_to_days(std::string_view text, std::string_view short_order, int32_t& days);
// The day count of a calendar date (no check of the date).
int32_t days_from_date(int year, int month, int day);

// A value read from a file as a drawing or window integer: truncated towards
// zero, NaN as 0, and held within +-(2^30 - 1) so that the sum or the
// difference of any two stays within 32 bits.
inline constexpr double kIntClampLimit = 1073741823.0;
constexpr int32_t to_int_clamped(double v) {
  if (!(v == v)) return 0;
  if (v >= kIntClampLimit) return static_cast<int32_t>(kIntClampLimit);
  if (v <= -kIntClampLimit) return -static_cast<int32_t>(kIntClampLimit);
  return static_cast<int32_t>(v);
}
// The same, rounded to the nearest whole number first.
inline int32_t to_int_rounded(double v) { return to_int_clamped(std::round(v)); }

}  // namespace nv::platform
