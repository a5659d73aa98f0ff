/*
 * Writes the loads of an attached node table into the model's nodes and accounts for the records
 * that found no node. The table is first read whole into memory and indexed by upper-cased key,
 * then one pass over the nodes looks each name up and writes the load, and last come the totals,
 * the report and the summary. The global Dialog_Result is the cancel flag shared by all these
 * stages: it is cleared at the start, may change while events are processed, and is tested inside
 * the loops. Once the busy pointer is on, every way out goes through the end() lambda.
 */
#include "analysis/loads/node_loads.h"

#include <QLineEdit>
#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "analysis/loads/SetExtQUpdate.h"
#include "analysis/loads/load_messages.h"
#include "analysis/loads/load_table.h"
#include "base/form_placement.h"
#include "base/model_io.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/shell_messages.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "data/attributes/att_types.h"
#include "editing/edit_nodes.h"
#include "editing/undo_journal.h"
#include "editwin/GDI.h"
#include "output/reports/ViewOtherPict.h"
#include "output/reports/summary_report.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "store/nv10gdi.h"

namespace nv::analysis {

namespace {

using namespace load_msg;

// Returns a reference, so assigning to the call changes the global itself. Any value but 0 counts
// as a cancel.
int16_t& dialog_result() { return nv::shell::settings_globals().Dialog_Result; }

struct NodeRecord {
  // The key as the table holds it (shown in the report) and upper-cased
  // (matched against the node names).
  std::string key, match, description;
  // Already multiplied by the negative table factor, so a positive load in the table is negative
  // here. It is not yet divided by the node's own unit value.
  double load = 0;
  int32_t number = 0;
  // Set only when the load was really written to a node; the counts and the report take every
  // other record as unassigned.
  bool used = false;
};

// Assignment options: line 1 of xqup.ini plus 1.
enum Option { kIgnoreDuplicate = 0, kAdd = 1, kReplace = 2, kLarger = 3, kSum = 4 };

// Takes a ratio, not a percentage: 0.125 gives "12.50%".
std::string percent(double ratio) { return nv::output::format_pattern(ratio * 100, "0.00") + "%"; }

// Events are processed even when there is no panel to write on. That is the moment a cancel can
// reach Dialog_Result, so the loops test the flag after calling this.
void status(const std::string& text) {
  if (nv::editor::GDI* g = nv::editor::gdi(); g && g->PNL0)
    g->PNL0->setText(QString::fromLatin1(text.c_str()));
  nv::platform::process_events();
}

}  // namespace

int16_t Update_Node_Loads_From_Att(int16_t show) {
  const int32_t nodes = int32_t(GetNdtVal(0, nullptr, 368));
  if (nodes <= 0) {
    nv::platform::msg_box(kNoNodes, kTitleError, NV_MB_OK | NV_MB_CRITICAL);
    return 0;
  }
  int16_t result = 0;
  dialog_result() = 0;
  float factor = 1;
  const nv::data::Att_Settings& att = nv::data::att_state().kinds[size_t(nv::data::kAttNode)].settings;
  const int16_t type = att.File_Type;
  const bool external = nv::data::is_external_type(type);
  // For these types, as for others that are not external, no records are read below, so the node
  // pass finds no match and writes nothing.
  const bool linked = type == 6 || type == 7 || type == 9;
  nv::analysis::XqupOptions options;
  int32_t option = kIgnoreDuplicate;
  // A table that is switched off or not open is never read: the run stops
  // as a linked table without a load field does.
  if ((external || linked) && (att.Link_On == 0 || (external && att.Attached == 0))) {
    nv::platform::msg_box(kNodeAccessError, kTitleError, NV_MB_OK | NV_MB_CRITICAL);
    return -1;
  }
  if (external) {
    if (att.Load_Field.empty()) {
      nv::platform::msg_box(kNoLoadField, kTitleError, NV_MB_OK | NV_MB_CRITICAL);
      return 0;
    }
    // The dialog reports a cancel through Dialog_Result. It is put back to 0 before leaving, so
    // the caller does not take it for a cancel of its own.
    Show_SetExtQUpdate();
    if (dialog_result() != 0) {
      dialog_result() = 0;
      return 0;
    }
    const std::string ini = xqup_ini_path();
    // A missing file reads as line 1 = -1 and no report.
    if (nv::model::File_Exists(ini) != 0) options = Read_Xqup_Ini(ini, XqupOptions{0, 0, 0, 0});
    // A stored method of -1 becomes kIgnoreDuplicate, 0 becomes kAdd and 3 becomes kSum. The clamp
    // holds a number outside that range to the nearest option, so 9 also means kSum.
    option = std::clamp<int32_t>(options.method + 1, kIgnoreDuplicate, kSum);
  } else if (linked && nv::shell::Buffer_To_Text(att.Load_Field).empty()) {
    nv::platform::msg_box(kNodeAccessError, kTitleError, NV_MB_OK | NV_MB_CRITICAL);
    return -1;
  }
  // The minus sign reverses the load on its way into the model. The kLarger test and the
  // conversion of the totals both depend on it.
  factor = float(-nv::shell::Get_Unit_Factor("QUS", att.Load_Units));
  const bool sum = option == kSum;

  const bool editor = nv::shell::form_placement_state().Form_Table[nv::shell::kFormGDI].open != 0;
  nv::shell::Set_Busy_Pointer(-1);
  // Restores the pointer, tells of a cancel and hands back the result. It captures by reference,
  // so it returns whatever result holds at the time of the call. It does not roll back loads
  // already written.
  auto end = [&]() -> int16_t {
    nv::shell::Set_Busy_Pointer(0);
    if (dialog_result() != 0)
      nv::platform::msg_box(kNodeLoadsCanceled, kTitleError, NV_MB_OK | NV_MB_CRITICAL);
    return result;
  };

  // The records, then an index of their keys in upper case: each node
  // looks its name up instead of scanning every record.
  std::vector<NodeRecord> records;
  if (external) {
    LoadTable table(nv::data::kAttNode);
    if (!table.usable()) {
      nv::platform::msg_box(kOpenError, kTitleError, NV_MB_OK | NV_MB_CRITICAL);
      return end();
    }
    const int32_t n = table.count();
    const bool csv = table.csv();
    records.resize(size_t(n));
    for (int32_t i = 0; i < n; ++i) {
      NodeRecord& r = records[size_t(i)];
      r.number = table.report_number(i);
      // The key as the file holds it: a name such as 007 keeps its zeros.
      r.key = nv::shell::Buffer_To_Text(table.value(i, att.Key_Field));
      // An empty key in a table that is not CSV counts as "0" and can match a node of that name.
      if (r.key.empty() && !csv) r.key = "0";
      r.match = nv::platform::ascii_upper(r.key);
      std::string load = table.value(i, att.Load_Field);
      // Thousands separators go before the conversion: "1,250" becomes "1250".
      if (csv) load.erase(std::remove(load.begin(), load.end(), ','), load.end());
      r.load = nv::shell::Text_To_Num(load) * double(factor);
      // Zero times the negative factor is negative zero, which compares equal to 0 and is replaced
      // by plain zero here.
      if (r.load == 0) r.load = 0;  // no "-0" in the report
      if (!att.Desc_Field.empty()) r.description = table.value(i, att.Desc_Field);
      if (editor && (i + 1) % 10 == 0) status(" Reading Node Database - " + std::to_string(i + 1));
      if (dialog_result() != 0) return end();
    }
  }
  std::unordered_map<std::string, std::vector<int32_t>> by_key;
  // Records whose keys differ only in case share one entry and keep table order: "a1" in record 0
  // and "A1" in record 1 give "A1" with {0, 1}.
  for (int32_t i = 0; i < int32_t(records.size()); ++i) by_key[records[size_t(i)].match].push_back(i);

  // Declared outside the loop because all the node saves of a run share it as one undo step.
  int16_t new_step = 1;
  int32_t visited = 0;
  for (int32_t node = 1; node <= nodes; ++node) {
    if (GetNdtChanged(node) < 0 || GetFacActiveNode(node) == 0 || GetNdtVal(node, nullptr, 348) == 0)
      continue;
    const double units = GetNdtVal(node, nullptr, 363);
    auto it = by_key.find(
        nv::platform::ascii_upper(nv::shell::Buffer_To_Text(nv::editor::Get_Node_Str(node, 301))));
    // A node whose load units have no factor cannot take a converted load.
    if (it != by_key.end() && units != 0) {
      // Starts again at 0 for each node, so kSum replaces the node's former load rather than
      // adding to it.
      double accumulator = 0;
      for (int32_t i : it->second) {
        NodeRecord& r = records[size_t(i)];
        // A second node of one name takes the next record not yet used.
        if (option == kIgnoreDuplicate && r.used) continue;
        // With a table factor of -2 and a node unit value of 4, a table load of 10 is held as -20
        // and becomes -5 here.
        const double v = r.load / units;
        const double current = GetNdtVal(node, nullptr, 305);
        double load = v;
        bool apply = true;
        if (option == kAdd) load = v + current;
        // Loads from positive table values are negative, so the larger one is the lower number:
        // current -5 against v -8 applies, since -5 > -8.
        if (option == kLarger) apply = current > v;
        // Records of -3 and -2 write -3 and then -5; the last write stands.
        if (option == kSum) load = accumulator += v;
        if (apply) {
          // Must come before the two writes, so that the journal keeps the node as it was.
          nv::editor::Undo_Save_Node(node, new_step, 0);
          SetNdtVal(node, 305, nullptr, load);
          SetNdtVal(node, 332, nullptr, 1);
          r.used = true;
        }
        // Without kSum at most one record is tried per node. Later records of the same key stay
        // unused unless kIgnoreDuplicate gives them to another node of that name, and a record
        // refused by kLarger stays unused too.
        if (!sum) break;
      }
    }
    ++visited;
    if (editor && visited % 10 == 0) status(" Updating Node Loads - " + std::to_string(node));
    if (dialog_result() != 0) return end();
  }

  const std::string report = nv::shell::settings_globals().Current_Model + ".unq.txt";
  if (!external) {
    nv::shell::Set_Busy_Pointer(0);
    if (show != 0) nv::platform::msg_box(kNodeLoadsUpdated, "", NV_MB_OK);
  } else {
    const int64_t n = int64_t(records.size());
    int64_t u = 0;
    double unassigned = 0, total = 0;
    for (const NodeRecord& r : records) {
      total += r.load;
      if (!r.used) ++u, unassigned += r.load;
    }
    // Back to the table's own units and sign.
    if (factor != 0) unassigned /= double(factor), total /= double(factor);
    const std::string format = nv::shell::Get_Num_Format(25);
    bool written = false;
    if (options.report == 1) {
      nv::platform::VbTextWriter out;
      if (out.open_replace(report)) {
        const bool description = !att.Desc_Field.empty();
        out.print_line("The Following Nodes Were Not Found In The Model...");
        out.print_line("");
        out.print_line(description ? "Record\tID Number\tDescription\tLoad" : "Record\tID Number\tLoad");
        for (const NodeRecord& r : records) {
          if (r.used) continue;
          out.print_line(std::to_string(r.number) + "\t" + r.key + "\t" +
                         (description ? r.description + "\t" : "") + nv::platform::format_double(r.load));
          if (dialog_result() != 0) {
            out.close();
            return end();
          }
        }
        out.print_line("");
        out.print_line("Total Nodes In Database = " + std::to_string(n));
        out.print_line("Total Assigned Nodes = " + std::to_string(n - u));
        out.print_line("Total Unassigned Nodes = " + std::to_string(u) +
                       (n > 0 ? " - " + percent(double(u) / double(n)) : std::string()));
        out.print_line("");
        out.print_line("Total Database Load = " + nv::output::format_pattern(total, format));
        out.print_line("Total Assigned Load = " + nv::output::format_pattern(total - unassigned, format));
        out.print_line("Total Unassigned Load = " + nv::output::format_pattern(unassigned, format) +
                       (total != 0 ? " - " + percent(unassigned / total) : std::string()));
        // The lines count as written only if the close succeeds too; the offer to open the file
        // depends on it.
        written = out.close();
      }
    }
    nv::shell::Set_Busy_Pointer(0);
    // A report that could not be written whole is said; the one of the name
    // before stays as it was and is not offered.
    if (options.report == 1 && !written)
      nv::platform::msg_box(nv::shell::msg::handed_file_not_written(report), kTitleError, NV_MB_CRITICAL);
    if (show != 0) {
      std::string text = "Nodes In Database =  " + std::to_string(n) +
                         "\rNodes Assigned = " + std::to_string(n - u) +
                         "\rNodes Not Assigned = " + std::to_string(u);
      if (options.report == 1)
        text += "\rTotal Load = " + nv::output::format_pattern(total, format) +
                "\rUnassigned Load = " + nv::output::format_pattern(unassigned, format);
      // The question is asked only when the file is complete and lists at least one record; Yes is
      // the only path to result 1.
      if (options.report == 1 && written && u > 0) {
        text += "\r\rThe Unassigned Nodes Are Listed In " + report + "\r\rOpen The File Now...";
        if (nv::platform::msg_box(text, kTitleWarning, NV_MB_YESNO | NV_MB_QUESTION) == NV_ID_YES) result = 1;
      } else {
        nv::platform::msg_box(text, "", NV_MB_OK);
      }
    }
  }
  // The model now differs from its saved file and from any earlier solution, so both states are
  // reset. This happens even if no record matched.
  nv::shell::model_io_state().Model_Saved = 0;
  nv::shell::Set_Solution_State(0);
  if (editor) status(" Done...");
  // The pointer is restored and a late cancel told before the report opens.
  const int16_t r = end();
  if (r == 1 && options.report == 1) nv::output::Show_Report_File(report, kNodeReportCaption);
  return r;
}

}  // namespace nv::analysis
