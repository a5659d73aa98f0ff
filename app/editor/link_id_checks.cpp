#include "editor/link_id_checks.h"

#include <algorithm>
#include <numeric>

#include "base/form_placement.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/shell_messages.h"
#include "data/attributes/att_types.h"
#include "data/attributes/record_access.h"
#include "editing/command_support.h"
#include "editing/edit_customers.h"
#include "editing/edit_fields.h"
#include "editing/undo_journal.h"
#include "editor/item_flags.h"
#include "editor/load_operations.h"
#include "editwin/store_counts.h"
#include "output/reports/ViewOtherPict.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

constexpr int16_t kErrorFlag = 4;

// The common start of both checks: the attribute link there and on, the
// report's old file out of the way, the error flags cleared. False ends
// the check before any change.
void report_not_written(const std::string& report) {
  nv::platform::msg_box(nv::shell::msg::handed_file_not_written(report), "Norvanta Error...", NV_MB_CRITICAL);
}

bool start_check(const std::string& report, nv::platform::VbTextWriter& out, const std::string& heading) {
  using namespace nv::data;
  if (att_file_type(kAttCust) == kAttNone) {
    show_error("Customer Attribute File Not Attached - Unable To Process...");
    return false;
  }
  if (att_link_on(kAttCust) == 0) {
    show_error("Customer Attribute File Connection Turned 'Off' - Unable To Process...");
    return false;
  }
  if (nv::model::File_Exists(report, 1) == 2) {
    show_error("The Temporary Report File " + report + " Is Read-only. The Report Cannot Be Created...");
    return false;
  }
  if (!out.open_replace(report)) {
    show_error("The Temporary Report File " + report + " Is Read-only. The Report Cannot Be Created...");
    return false;
  }
  Clear_Error_Flag_Values(1);
  nv::shell::Set_Busy_Pointer(-1);
  out.print_line(heading);
  out.print_line("");
  nv::shell::Set_Busy_Pointer(-2);
  return true;
}

// Every tenth record: the progress text, pending events, and whether the
// editor's cancel has come.
bool progress(const std::string& text, int32_t k) {
  if (k % 10 != 0) return true;
  set_status_box(text + std::to_string(k) + "...");
  nv::platform::process_events();
  return dialog_result_ref() == 0;
}

std::string caption() {
  return "Customer Link ID Number Report - " + nv::shell::settings_globals().Current_Model + "...";
}

}  // namespace

std::vector<std::pair<int32_t, int32_t>> redundant_id_pairs(const std::vector<std::string>& ids) {
  // Sorting by ID and record puts each record beside the next one holding
  // its ID: the pairs a comparison of every record with every later one
  // finds, in far fewer steps.
  std::vector<int32_t> order;
  for (int32_t k = 1; k < int32_t(ids.size()); ++k)
    if (!ids[size_t(k)].empty()) order.push_back(k);
  std::stable_sort(order.begin(), order.end(),
                   [&](int32_t a, int32_t b) { return ids[size_t(a)] < ids[size_t(b)]; });
  std::vector<std::pair<int32_t, int32_t>> pairs;
  for (size_t i = 1; i < order.size(); ++i)
    if (ids[size_t(order[i])] == ids[size_t(order[i - 1])]) pairs.push_back({order[i - 1], order[i]});
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

void CMD_Flag_Cust_2X_LinkID() {
  const std::string report = nv::shell::settings_globals().Current_Model + ".2x.cid";
  nv::platform::VbTextWriter out;
  if (!start_check(report, out,
                   "The Following Customer Records Were Found To Have Redundant Link ID Numbers..."))
    return;
  const int32_t n = int32_t(cd(1, 448));
  std::vector<std::string> ids(size_t(n) + 1);
  bool cancelled = false;
  set_status_box("Setting Up For Processing 1...");
  for (int32_t k = 1; k <= n && !cancelled; ++k) {
    if (!progress("Setting Up For Processing ", k)) {
      cancelled = true;
      break;
    }
    if (GetCdtChanged(k) >= 0) ids[size_t(k)] = Get_Cust_Str(k, 422);
  }
  int32_t count = 0;
  if (!cancelled) {
    const auto pairs = redundant_id_pairs(ids);
    set_status_box("Processing Record 1...");
    size_t next = 0;
    for (int32_t k = 1; k <= n; ++k) {
      if (!progress("Processing Record ", k)) break;
      if (next < pairs.size() && pairs[next].first == k) {
        const int32_t m = pairs[next++].second;
        FlagCust(k, kErrorFlag);
        FlagCust(m, kErrorFlag);
        ++count;
        out.print_line(std::to_string(count) + " Customer Record " + std::to_string(k) +
                       " Has A Redundant Link ID Number With Record " + std::to_string(m));
      }
    }
  }
  const bool whole = out.close();
  nv::shell::Set_Busy_Pointer(0);
  ask(std::to_string(count) + " Customers Found With Redundant Link ID Number...", kTitleMessage, NV_MB_OK);
  // A report that could not be written whole is not shown as one.
  if (!whole) return report_not_written(report);
  if (nv::shell::form_placement_state().Form_Table[nv::shell::kFormViewOtherPict].open != 0)
    nv::output::Unload_ViewOtherPict();
  if (count > 0) nv::output::Show_Report_File(report, caption());
}

void CMD_Flag_Cust_Bad_LinkID() {
  const std::string report = nv::shell::settings_globals().Current_Model + ".bad.cid";
  nv::platform::VbTextWriter out;
  if (!start_check(report, out,
                   "The Following Customer Records Were Found To Have Invalid Link ID Numbers..."))
    return;
  const int32_t n = int32_t(cd(1, 448));
  int32_t count = 0;
  set_status_box("Processing Record 1...");
  for (int32_t k = 1; k <= n; ++k) {
    if (!progress("Processing Record ", k)) break;
    if (GetCdtChanged(k) < 0) continue;
    const std::string id = Get_Cust_Str(k, 422);
    if (!id.empty() && nv::data::Find_Att_Record(nv::data::kAttCust, id, 1)) continue;
    FlagCust(k, kErrorFlag);
    ++count;
    out.print_line(std::to_string(count) + " Customer Record " + std::to_string(k) +
                   " Has An Invalid Link ID Number");
  }
  const bool whole = out.close();
  nv::shell::Set_Busy_Pointer(0);
  ask(std::to_string(count) + " Customers Found With Invalid Link ID Numbers...", kTitleMessage, NV_MB_OK);
  if (!whole) return report_not_written(report);
  if (nv::shell::form_placement_state().Form_Table[nv::shell::kFormViewOtherPict].open != 0)
    nv::output::Unload_ViewOtherPict();
  nv::output::Show_Report_File(report, caption());
}

void CMD_Reset_Pipe_Link_ID() {
  const bool messages = nv::shell::startup_globals().Startup_Done != 0;
  if (messages && ask("This Command Will Reset The Pipe Link ID Numbers Equal To The Pipe Internal ID "
                      "Numbers - Continue...",
                      kTitleMessage, NV_MB_YESNO | NV_MB_DEFBUTTON2 | NV_MB_QUESTION) != NV_ID_YES)
    return;
  call_method("Grd_Close_Pipe_Page");
  call_method("Grd_Close_Cust_Page");
  nv::shell::Set_Busy_Pointer(-1);
  using namespace nv::data;
  const int16_t type = att_file_type(kAttPipe);
  const bool table = (type == kAttLinked || type == kAttLinkedUK || type == kAttLinkedUS) &&
                     att_state().kinds[kAttPipe].Dynaset != nullptr && att_link_on(kAttPipe) != 0;
  int16_t new_step = 1;
  const int32_t n = pipe_count();
  att_write_tally() = {};
  for (int32_t k = 1; k <= n; ++k) {
    Undo_Save_Pipe(k, new_step, 0);
    const std::string old_id = pd_text(k, 43);
    const std::string id = std::to_string(pdi(k, 1));
    // Each pipe's row is the one its old link ID names: the table's rows
    // need not be in pipe order. A row whose key field cannot hold the new
    // ID keeps the old one, and so does its pipe, which would lose the row.
    std::string note;
    if (table && !old_id.empty() && Update_Att_Value(kAttPipe, old_id, "LINK_ID", -1, id, &note) == 0 &&
        !note.empty())
      continue;
    set_pd_text(k, 43, id);
  }
  nv::shell::Set_Busy_Pointer(0);
  // The refused are said whether or not messages are on.
  if (!Say_Att_Refusals("Pipe Link ID Numbers Changed - Pipes Whose Row Could Not Take Theirs Keep The Old One") &&
      messages)
    ask("Pipe Link ID Numbers Changed...", kTitleMessage, NV_MB_OK);
}

void bind_link_id_methods(std::map<std::string, std::function<void(MethodCall&)>>& m) {
  m["CMD_Flag_Cust_2X_LinkID"] = [](MethodCall&) { CMD_Flag_Cust_2X_LinkID(); };
  m["CMD_Flag_Cust_Bad_LinkID"] = [](MethodCall&) { CMD_Flag_Cust_Bad_LinkID(); };
  m["CMD_Reset_Pipe_Link_ID"] = [](MethodCall&) { CMD_Reset_Pipe_Link_ID(); };
}

}  // namespace nv::editor
