// Node data merged from a CSV table: each data line matched to a node by
// name or by place, the assigned columns written into it; lines matching
// nothing listed beside the table. It creates no node; the run is one undo
// step.
#include <cmath>
#include <fstream>

#include "base/geometry_helpers.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "editing/edit_nodes.h"
#include "editing/undo_journal.h"
#include "editwin/coord_entry.h"
#include "exchange/csv/csv_import.h"
#include "exchange/csv/csv_import_readers.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/exchange_messages.h"
#include "exchange/import_stamp.h"
#include "exchange/import_tools.h"
#include "exchange/nodemerge/node_merge_spec.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "store/nv10gdi.h"

namespace nv::exchange {

void Import_CSV_Node(std::string& path, int16_t /*mode*/, int16_t write_missing) {
  const ImportNameScope names;
  auto& g = nv::shell::settings_globals();
  const std::string ini = g.Settings_Folder + "csvimp_n.ini";
  if (nv::model::File_Exists(ini, 0) == 0) {
    Import_Log_Line(msg::kLogErrorHead, g.Settings_Folder, "csvimp_n.ini Not Found!", 1);
    g.Dialog_Result = -1;
    return;
  }
  NodeMergeOptions o;
  read_node_merge_options(ini, o);
  struct Row {
    int32_t code;
    int16_t column;
  };
  std::vector<Row> rows;
  std::vector<std::pair<std::string, std::string>> assigned;  // entry, item
  int16_t name_col = 0, x_col = 0, y_col = 0;
  for (const NodeMergeRow& r : o.rows) {
    const int16_t c = csv_column_of_entry(r.source);
    // A table's "Elevation" is the Z-Coordinate (313); 345 comes only from
    // a settings file written for a shapefile.
    if (c == 0 || r.code == 345) continue;
    rows.push_back({r.code, c});
    assigned.push_back({r.source, r.caption});
    if (r.code == 301) name_col = c;
    if (r.code == 321) x_col = c;
    if (r.code == 322) y_col = c;
  }
  std::string unit;
  const float tolerance = float(nv::shell::Length_To_Coord_Units(o.tolerance, unit, import_latitude()));
  CsvRows csv;
  if (!csv.open(path) || !csv_assigned_columns_present(csv, assigned)) {
    g.Dialog_Result = -1;
    return;
  }
  nv::editor::Init_Node_Record(0, 0);
  const std::string missing_path = nv::model::Strip_Extension(path) + "_notfound.txt";
  std::string missing = "The Following Nodes Were Not Found In The Model...\r\n\r\n";
  Import_Log_Line("", "", "Creating Record Index", 0);
  Import_Log_Line("", "", "Reading Data", 0);

  // The names of the live nodes, the lowest record of each; no node is
  // added or renamed before its line is matched, so one index serves.
  RunNodeIndex nodes(tolerance);
  int16_t undo = 1;
  int32_t found = 0, not_found = 0;
  bool stopped = false;
  int32_t k = 2;
  for (; k <= csv.lines(); ++k) {
    if (csv_record_pause(k - 1)) {
      stopped = true;
      break;
    }
    bool valid = false;
    double x = 0, y = 0;
    if (x_col != 0 && y_col != 0) {
      x = Scale_Offset(o.scale, o.shift_x, nv::shell::Text_To_Num(csv.value(k, x_col)));
      y = Scale_Offset(o.scale, o.shift_y, nv::shell::Text_To_Num(csv.value(k, y_col)));
      valid = nv::editor::Check_X_Range(x) == 0 && nv::editor::Check_Y_Range(y) == 0;
    }
    int32_t node = 0;
    if (o.search == 0 && name_col != 0)
      node = nodes.by_name(node_name_key(csv.value(k, name_col)));
    else if (o.search == 1 && valid)
      node = nodes.by_place(x, y);
    if (node == 0) {
      ++not_found;
      missing += "Record Number\t " + std::to_string(k) + "\r\n";
      continue;
    }
    ++found;
    nv::editor::Undo_Save_Node(node, undo, 0);
    const std::string record = std::to_string(k - 1);
    // Both columns were read above as the merge reads them; one alone is
    // read against the node's other coordinate.
    bool place = true;
    if (x_col != 0 && y_col != 0) {
      place = merged_place_fits(x, y, record);
    } else if (x_col != 0 || y_col != 0) {
      const std::string xt = x_col != 0 ? csv.value(k, x_col) : "", yt = y_col != 0 ? csv.value(k, y_col) : "";
      place = merged_place_fits(node, x_col != 0 ? &xt : nullptr, y_col != 0 ? &yt : nullptr, o, record);
    }
    for (const Row& r : rows)
      if (place || (r.code != 321 && r.code != 322))
        write_merged_node_value(node, r.code, csv.value(k, r.column), o, record,
                                "Column " + std::to_string(r.column));
    if (int16_t(GetNdtChanged(node) & 0xFFFF) >= 0) SetNdtVal(node, 332, "", 1);
    UpdateNXY(node, 1);
  }
  bool listed = false;
  if (write_missing != 0) listed = nv::platform::replace_file_contents(missing_path, missing);
  if (!stopped) {
    exchange_log().Record_Status = std::to_string(std::max(0, csv.lines() - 1));
    std::string note = "\r\n" + import_today() + " - " + "   Node Data merged From CSV File: " + path +
                       "\r\n   Source File Dated: " + import_file_date(path) +
                       "\r\n   Fuzzy Tolerance: " + nv::platform::vb_cstr_single(tolerance) +
                       "\r\n   The Following Column Numbers Were Assigned:";
    for (const Row& r : rows)
      note += "\r\n   " + std::to_string(r.column) + " = " + node_merge_label(r.code, false);
    append_import_note(note + "\r\n");
    std::vector<int32_t> codes;
    for (const Row& r : rows) codes.push_back(r.code);
    Log_Unmerged_Items("NI", codes);
    Import_Log_Line("", "", std::to_string(found) + " Existing Nodes Found & Updated", 0);
    if (not_found > 0)
      Import_Log_Line("", "", std::to_string(not_found) + " Records Where No Matching Node Was Found", 0);
  }
  if (not_found > 0 && listed)
    nv::platform::msg_box("Records That Were Not Found Are Listed In " + missing_path + "...",
                          msg::kTitleWarning, NV_MB_OK | NV_MB_EXCLAMATION);
}

}  // namespace nv::exchange
