#include "model/settings_fields.h"

#include <string>

#include "platform/num_text.h"

namespace nv::model {
namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

bool begins_with_number(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  if (i == s.size()) return true;  // empty: 0
  if (s[i] == '&' && i + 1 < s.size())
    return s[i + 1] == 'H' || s[i + 1] == 'h' || s[i + 1] == 'O' || s[i + 1] == 'o';
  if (s[i] == '+' || s[i] == '-') ++i;
  if (i < s.size() && s[i] == '.') ++i;
  return i < s.size() && digit(s[i]);
}

}  // namespace

bool number_text(std::string_view text, double& out) {
  if (!begins_with_number(text)) return false;
  out = nv::platform::vb_val(text);
  return true;
}

bool read_number_field(nv::platform::VbTextReader& f, double& out) {
  std::string field;
  if (!f.input_text(field)) return false;
  // A number field ends at its first blank, as the runtime reads it.
  size_t blank = field.find_first_of(" \t");
  return number_text(std::string_view(field).substr(0, blank), out);
}

bool read_int16_field(nv::platform::VbTextReader& f, int16_t& out) {
  double v = 0;
  return read_number_field(f, v) && nv::platform::to_int16_half_even(v, out);
}

bool read_int32_field(nv::platform::VbTextReader& f, int32_t& out) {
  double v = 0;
  return read_number_field(f, v) && nv::platform::to_int32_half_even(v, out);
}

bool read_float_field(nv::platform::VbTextReader& f, float& out) {
  double v = 0;
  if (!read_number_field(f, v)) return false;
  out = static_cast<float>(v);
  return true;
}

bool read_line_field(nv::platform::VbTextReader& f, std::string& out) {
  std::string line;
  if (!f.line_input(line)) return false;
  nv::platform::VbTextReader one;
  one.open_text(line);
  out.clear();
  one.input_text(out);
  return true;
}

}  // namespace nv::model
