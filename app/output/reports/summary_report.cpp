#include "output/reports/summary_report.h"

#include <cmath>
#include <filesystem>

#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/shell_messages.h"
#include "model/model_file_set.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"

namespace nv::output {

const std::array<SummaryRow, kSummaryRows>& summary_rows() {
  static const std::array<SummaryRow, kSummaryRows> rows = {{
      {"Compressor Summary", 0},
      {"Customer Summary", 6},
      {"Fitting Summary", 8},
      {"Graphics Summary", 9},
      {"Node Summary", 7},
      {"Pipe Summary", 2},
      {"Regulator Summary", 3},
      {"Supply Nodes Summary", 4},
      {"System Summary", 5},
  }};
  return rows;
}

void Write_Summary_Section(int16_t item, SummaryFile& out) {
  switch (item) {
    case 0:
      Write_Compressor_Data(out);
      break;
    case 2:
      Write_Pipe_Summary(out);
      break;
    case 3:
      Write_Regulator_Data(out);
      break;
    case 4:
      Write_Supply_Node_Summary(out);
      break;
    case 5:
      Write_System_Summary(out);
      break;
    case 6:
      Write_Customer_Summary(out);
      break;
    case 7:
      Write_Node_Summary(out);
      break;
    case 8:
      Write_Fitting_Summary(out);
      break;
    case 9:
      Write_Graphics_Summary(out);
      break;
    default:
      break;
  }
}

std::string summary_options_path() { return nv::shell::settings_globals().Settings_Folder + "SumReport.ini"; }

void Summary_Options_IO(int16_t mode, SummaryTicks& ticks) {
  const std::string path = summary_options_path();
  if (mode == 0) {
    ticks.fill(false);
    if (nv::model::File_Exists(path, 0) == 0) return;
    nv::platform::VbTextReader in;
    if (!in.open(nv::shell::to_native_path(path))) return;
    // A short file: each row without a line keeps the value read last.
    double last = 0;
    std::string line;
    for (bool& t : ticks) {
      if (in.line_input(line)) last = std::round(nv::platform::vb_val(line));
      t = last != 0;
    }
  } else if (mode == 1) {
    nv::platform::VbTextWriter out;
    if (!nv::model::Side_File_Opened(out, nv::shell::to_native_path(path))) return;
    for (bool t : ticks) out.print_line(t ? " 1 " : " 0 ");
    nv::model::Side_File_Closed(out);
  }
}

bool Write_Summary_Report(const std::string& model, const SummaryTicks& ticks) {
  const std::string path = model + ".sum";
  const int16_t state = nv::model::File_Exists(path, 1);
  if (state == 2) {
    nv::platform::msg_box(
        "The Temporary Report File " + path + " Is Read-only. The System Summary Report Cannot Be Created...",
        nv::shell::msg::kTitleError, NV_MB_CRITICAL);
    return false;
  }
  const int16_t pointer = nv::shell::Set_Busy_Pointer(-1);
  SummaryFile out;
  // Written beside the old report and put in its place at the end.
  bool ok = out.open_replace(nv::shell::to_native_path(path));
  if (ok) {
    out.print_line(kSummaryFirstLine);
    for (int r = 0; r < kSummaryRows; ++r)
      if (ticks[r]) Write_Summary_Section(summary_rows()[r].item, out);
    ok = out.close();
  }
  SummaryTicks kept = ticks;
  Summary_Options_IO(1, kept);
  nv::shell::Set_Busy_Pointer(pointer == -1 ? -1 : 0);
  // Not whole: the report of the name before stays as it was, and is not shown.
  if (!ok)
    nv::platform::msg_box(nv::shell::msg::handed_file_not_written(path), nv::shell::msg::kTitleError,
                          NV_MB_CRITICAL);
  return ok;
}

std::string format_pattern(double v, std::string_view pattern) {
  // A value that is no number (a length a file held as NaN) is shown as
  // none, never as another number.
  if (!std::isfinite(v)) return {};
  const size_t dot = pattern.find('.');
  const int decimals = dot == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - dot - 1);
  const std::string_view whole = pattern.substr(0, dot);
  std::string s = nv::platform::format_fixed(v, decimals);
  bool negative = !s.empty() && s[0] == '-';
  if (negative) s.erase(0, 1);
  // A value that rounds to zero shows no sign.
  if (s.find_first_not_of("0.") == std::string::npos) negative = false;
  // "#" before the point shows no digit for a zero whole part.
  if (whole.find('0') == std::string_view::npos && s.rfind("0", 0) == 0 && (s.size() == 1 || s[1] == '.'))
    s.erase(0, 1);
  return negative ? "-" + s : s;
}

}  // namespace nv::output
