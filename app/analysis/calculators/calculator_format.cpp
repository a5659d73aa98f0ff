#include "analysis/calculators/calculator_format.h"

#include <cmath>

#include "base/text_conversion.h"
#include "output/reports/summary_report.h"
#include "platform/num_text.h"

namespace nv::analysis {

std::string pattern_text(double v, std::string_view pattern) {
  if (!std::isfinite(v)) v = 0;
  std::string s =
      pattern.empty() ? nv::platform::vb_cstr_single(float(v)) : nv::output::format_pattern(v, pattern);
  const char mark = nv::shell::text_conversion_state().Locale_Separators.decimal;
  for (char& c : s)
    if (c == '.') c = mark;
  return s;
}

}  // namespace nv::analysis
