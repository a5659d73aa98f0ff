/*
 * Reads settings one line at a time and converts numbers between the user's form and the file's.
 * option_int builds on option_number, and each reader sets the caller's variable only on success,
 * so a default placed there beforehand survives a bad line.
 */
#include "exchange/options/option_files.h"

#include <cmath>

#include "base/text_conversion.h"
#include "platform/num_text.h"

namespace nv::exchange {

bool option_line(nv::platform::VbTextReader& in, std::string& text) {
  std::string line;
  if (!in.line_input(line)) return false;
  text = nv::shell::Buffer_To_Text(line);
  return true;
}

bool option_number(nv::platform::VbTextReader& in, double& v) {
  std::string line;
  if (!in.line_input(line)) return false;
  double d = 0;
  if (!nv::platform::parse_double(nv::shell::Buffer_To_Text(line), d) || !std::isfinite(d)) return false;
  v = d;
  return true;
}

bool option_int(nv::platform::VbTextReader& in, int64_t& v, int32_t lo, int32_t hi) {
  double d = 0;
  int32_t w = 0;
  if (!option_number(in, d) || !nv::platform::to_whole(d, lo, hi, w)) return false;
  v = w;
  return true;
}

std::string invariant_number(const std::string& typed) { return nv::shell::Normalize_Num_Text(typed); }

std::string positive_number(const std::string& typed, const char* fallback) {
  // A typed 0 or -2 gives the fallback, which is returned as it stands without conversion.
  const double v = nv::shell::Text_To_Num(typed);
  return std::isfinite(v) && v > 0 ? invariant_number(typed) : fallback;
}

std::string shown_number(double v) {
  std::string s = nv::platform::vb_cstr(v);
  // With a comma as the user's mark, 0.5 is shown as 0,5.
  const char mark = nv::shell::text_conversion_state().Locale_Separators.decimal;
  for (char& c : s)
    if (c == '.') c = mark;
  return s;
}

}  // namespace nv::exchange
