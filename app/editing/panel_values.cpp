#include "editing/panel_values.h"

#include <cmath>

#include "base/text_conversion.h"
#include "proptables/table_codes.h"

namespace nv::editor {

std::string fmt_q(double v, int16_t q) {
  std::string s = nv::tables::format_number(v, nv::shell::Get_Num_Format(q));
  // A value too small for the quantity's places is shown with its figures
  // in a form the panel's narrow cell holds (2.25E-07), not as a zero it is
  // not; an apply reads the value it stands for, whole.
  if (v != 0 && std::isfinite(v) && s.find_first_of("123456789") == std::string::npos)
    s = nv::tables::format_figures(v);
  return s;
}
std::string fmt_p(double v, const char* pattern) { return nv::tables::format_number(v, pattern); }
std::string plain(double v) { return nv::tables::format_single(float(v)); }
std::string with_unit(const std::string& number, const std::string& unit) { return number + " " + unit; }

}  // namespace nv::editor
