#include "model/settings_fields.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "platform/num_text.h"
#include "platform/ui_hooks.h"

namespace nv::model {
namespace {

int g_refused = 0;

std::string_view trimmed(std::string_view s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string_view::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

bool refused() {
  ++g_refused;
  return false;
}

}  // namespace

int& Settings_Values_Refused() { return g_refused; }

void Say_Settings_Values_Refused(const std::string& path) {
  const int n = std::exchange(g_refused, 0);
  if (n <= 0) return;
  nv::platform::msg_box("The Settings File " + path + " Holds " + std::to_string(n) +
                            (n == 1 ? " Value That Cannot Be Read" : " Values That Cannot Be Read") +
                            " - The Program's Defaults Are Kept For Them...",
                        "Norvanta Warning...", NV_MB_OK | NV_MB_EXCLAMATION);
}

bool text_fits(const std::string& text, size_t width) {
  if (text.size() > width) return false;
  for (unsigned char c : text)
    if (c < 0x20 && c != '\t') return false;
  return true;
}

namespace {
// A text read by the reader's line or field reading, kept only if it fits.
bool fitting_text(bool read, std::string& text, std::string& out, size_t width) {
  if (!read) return false;
  if (!text_fits(text, width)) return refused();
  out = std::move(text);
  return true;
}
}  // namespace

bool read_text_line(nv::platform::VbTextReader& f, std::string& out, size_t width) {
  std::string line;
  return fitting_text(f.line_input(line), line, out, width);
}

bool read_text_field(nv::platform::VbTextReader& f, std::string& out, size_t width) {
  std::string field;
  return fitting_text(f.input_text(field), field, out, width);
}

bool number_text(std::string_view text, double& out) {
  const std::string_view t = trimmed(text);
  if (t.empty()) {
    out = 0;  // as the old runtime reads an empty field
    return true;
  }
  return nv::platform::file_number(t, out);
}

bool number_line(std::string_view text, double& out) {
  const std::string_view t = trimmed(text);
  return !t.empty() && nv::platform::file_number(t, out);
}

bool read_number_field(nv::platform::VbTextReader& f, double& out) {
  std::string field;
  if (!f.input_text(field)) return false;
  // The whole field one number: "1 2" is none, nor is a field left empty
  // (the program writes a number into every number field).
  return number_line(field, out) || refused();
}

bool read_int16_field(nv::platform::VbTextReader& f, int16_t& out) {
  double v = 0;
  if (!read_number_field(f, v)) return false;
  return nv::platform::to_int16_half_even(v, out) || refused();
}

bool read_int32_field(nv::platform::VbTextReader& f, int32_t& out) {
  double v = 0;
  if (!read_number_field(f, v)) return false;
  return nv::platform::to_int32_half_even(v, out) || refused();
}

bool read_float_field(nv::platform::VbTextReader& f, float& out) {
  double v = 0;
  if (!read_number_field(f, v)) return false;
  // A single holds no more: a larger value would be infinity.
  if (std::fabs(v) > std::numeric_limits<float>::max()) return refused();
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
