/*
 * Goes through the customer records, checks both coordinates of each against the model's limits,
 * and writes a line of text for every coordinate that fails. The text goes to a file named after
 * the current model, replaced on each run, which is then handed to the report window. A refusal or
 * a file failure ends the run with false before anything is shown there.
 */
#include "analysis/cust_xy_report.h"

#include "base/model_store_calls.h"
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/shell_messages.h"
#include "base/text_conversion.h"
#include "editing/edit_customers.h"
#include "editwin/coord_entry.h"
#include "output/reports/ViewOtherPict.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "store/nv10gdi.h"

namespace nv::analysis {

std::string cust_xy_report_path() { return nv::shell::settings_globals().Current_Model + ".bad.cxy"; }

bool Cust_XY_Error_Report() {
  // The customers' places are written: the exports' own look first.
  if (nv::shell::Records_Past_Range_Refused(" - No Report Was Written:")) return false;
  const std::string report = cust_xy_report_path();
  if (nv::model::File_Exists(report, 1) == 2) {
    nv::platform::msg_box("The Temporary Report File " + report + " Is Read-only. The Report Cannot Be Created...",
                          nv::shell::msg::kTitleError, NV_MB_CRITICAL);
    return false;
  }
  // From here on each way out sets the pointer back to 0 before a message box or the report window
  // appears.
  nv::shell::Set_Busy_Pointer(-1);
  nv::platform::VbTextWriter out;
  if (!out.open_replace(nv::shell::to_native_path(report))) {
    nv::shell::Set_Busy_Pointer(0);
    nv::platform::msg_box("Unable To Open File " + report + "...", nv::shell::msg::kTitleError, NV_MB_CRITICAL);
    return false;
  }
  out.print_line("The Following Customer Records Were Found To Have Invalid Coordinate Values...");
  out.print_line("");
  char none[64] = {};
  // Index 0 addresses the table itself: its value 448 is the record count, so customers run from 1
  // to n.
  const int32_t n = int32_t(GetCdtVal(0, none, 448));
  bool any = false;
  for (int32_t c = 1; c <= n; ++c) {
    // A record with a negative change mark gets no line, even when its coordinates are out of
    // range.
    if (int16_t(GetCdtChanged(c)) < 0) continue;
    const double x = GetCdtVal(c, none, 406), y = GetCdtVal(c, none, 407);
    const std::string head = "Customer Record " + std::to_string(c) + ", Link ID Number " +
                             nv::shell::Buffer_To_Text(nv::editor::Get_Cust_Str(c, 422), 0) + " - ";
    // Each check returns a single code, so a customer gets at most two lines, one per axis.
    const int16_t rx = nv::editor::Check_X_Range(x), ry = nv::editor::Check_Y_Range(y);
    const std::pair<bool, const char*> findings[] = {{rx == -1, "Negative X-Coordinate"},
                                                     {rx == 2, "Large X-Coordinate"},
                                                     {ry == -1, "Negative Y-Coordinate"},
                                                     {ry == 2, "Large Y-Coordinate"}};
    for (const auto& [failed, text] : findings)
      if (failed) {
        out.print_line(head + text);
        any = true;
      }
  }
  if (!any) out.print_line("No Invalid Coordinates Found.");
  // The result of close decides whether the report is shown, so a late write failure brings the
  // message instead.
  const bool written = out.close();
  nv::shell::Set_Busy_Pointer(0);
  if (!written) {
    nv::platform::msg_box("Unable To Open File " + report + "...", nv::shell::msg::kTitleError, NV_MB_CRITICAL);
    return false;
  }
  nv::output::Show_Report_File(report, "Customer Coordinate Error Report - " +
                                           nv::shell::settings_globals().Current_Model + "...");
  return true;
}

}  // namespace nv::analysis
