/*
 * Turns results into display text, builds the calculators' file paths and checks that a report may
 * be overwritten. The paths are joined without adding a separator, so Settings_Folder has to end
 * with its own.
 */
#include "analysis/calculators/calculator_format.h"

#include <cmath>

#include "analysis/calculators/calculator_messages.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "output/reports/summary_report.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "store/model/value_ranges.h"

namespace nv::analysis {

std::string pattern_text(double v, std::string_view pattern) {
  // A value that is no number, or past what a single holds, is no result.
  if (!nv::store::single_in_range(v)) return calc_text::kNoResult;
  // An empty pattern narrows the value to a single before it is written; a pattern formats the
  // full double.
  std::string s =
      pattern.empty() ? nv::platform::vb_cstr_single(float(v)) : nv::output::format_pattern(v, pattern);
  const char mark = nv::shell::text_conversion_state().Locale_Separators.decimal;
  // Each point is swapped, so with a comma as the mark 12.5 shows as 12,5.
  for (char& c : s)
    if (c == '.') c = mark;
  return s;
}

std::string calc_ini_path(std::string_view form) {
  return nv::shell::settings_globals().Settings_Folder + std::string(form) + "_calc.ini";
}

std::string calc_report_path(std::string_view form, std::string_view suffix) {
  const std::string& model = nv::shell::settings_globals().Current_Model;
  if (model.empty())
    return nv::shell::settings_globals().Settings_Folder + std::string(form) + std::string(suffix);
  // The form name plays no part here: two calculators with the same suffix would share one report
  // beside the model.
  return model + std::string(suffix);
}

bool report_file_writable(const std::string& path) {
  if (nv::model::File_Exists(path, 1) != 2) return true;
  nv::platform::msg_box(std::string(calc_text::kReportReadOnly) + path + calc_text::kReportReadOnlyEnd,
                        calc_text::kErrorTitle, NV_MB_CRITICAL);
  return false;
}

}  // namespace nv::analysis
