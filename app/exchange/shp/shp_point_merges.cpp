// The point shapefile merges of valves and of junctions: each location
// turns the node there into a valve or taps the pipe that passes it. The
// main file is walked by the store's shared record walk, so a null record
// or a point with or without its measure keeps every later record in step.
#include <algorithm>
#include <string>
#include <vector>

#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "editing/edit_nodes.h"
#include "editing/undo_journal.h"
#include "editor/tap_pipe.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/exchange_messages.h"
#include "exchange/import_stamp.h"
#include "exchange/import_tools.h"
#include "exchange/shp/shp_import.h"
#include "exchange/shp/shp_import_run.h"
#include "exchange/shp/shp_messages.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "store/gis/shp_walk.h"
#include "store/nv10gdi.h"

namespace nv::exchange {

using nv::store::ShpContent;

namespace {

bool point_type(int32_t t) { return t == 1 || t == 11 || t == 21; }

// The point of a record where it stands in the model; false for a null
// shape, a record too short, or a point that is no number or past the
// model's limits (the log names the record).
bool record_point(const ShpContent& c, int32_t record, double& x, double& y, const ShpPipeSettings* s = nullptr) {
  if (!c.has(0, 20) || !point_type(c.i32(0))) return false;
  x = c.f64(4), y = c.f64(12);
  if (s) x = Scale_Offset(s->scale, s->shift_x, x), y = Scale_Offset(s->scale, s->shift_y, y);
  return Import_Point_Fits(x, y, std::to_string(record));
}

void log_detail(const std::string& text) { Import_Log_Line("", "", text, 0); }

}  // namespace

void Import_SHP_Valve(const std::string& path, int16_t mode, int16_t table) {
  ShpImportRun run(path, mode, table);
  int32_t type = 0;
  if (!run.read_main(type)) return;
  if (!point_type(type)) {
    run.refuse_type();
    return;
  }
  std::string ini;
  if (!run.settings_file("shpimp_v.ini", ini)) return;
  ShpPipeSettings s;  // the valve options share the pipe options' layout
  if (!Read_Shp_Pipe_Settings(ini, s)) {
    run.result() = -1;
    return;
  }
  const float tolerance = ShpImportRun::coord_length(static_cast<float>(nv::shell::Text_To_Num(s.tolerance)));
  // A field the table lacks stops the run before any node is changed.
  if (!run.open_table(s.rows)) return;

  // Nodes and pipes are looked up in the store's grids over them: taps
  // only append nodes and split pipes within their old extents.
  struct Searches {
    explicit Searches(float t) { BeginLocationSearch(t), BeginNearestLinkSearch(); }
    ~Searches() { EndLocationSearch(), EndNearestLinkSearch(); }
    Searches(const Searches&) = delete;
    Searches& operator=(const Searches&) = delete;
  } searches(tolerance);
  std::vector<int32_t> nodes;  // shape record (from 1) to its node
  int32_t records = 0, added = 0, existing = 0, missed = 0;
  bool go = true;
  nv::store::walk_shp_records(run.file.data(), run.file.size(), [&](const ShpContent& c) {
    ++records;
    if (!run.progress(records, 10)) return go = false;
    nodes.push_back(0);
    double x = 0, y = 0;
    if (!record_point(c, records, x, y, &s)) return true;  // a null shape places nothing
    const int32_t n = Find_Or_Tap_Node(mode, x, y, tolerance, run.undo);
    if (n > 0) {
      ++added;
      nodes.back() = n;
    } else if (n < 0) {
      if (mode == 1) {
        ++existing;
        nodes.back() = -n;
      }
    } else {
      ++missed;
    }
    return true;
  });
  if (!go) return;

  if (run.dbf != 0) {
    log_detail("Processing Attribute File");
    for (int32_t r = 0; r < run.rows_in_table; ++r) {
      if (!run.progress(r + 1, 10)) return;
      const int32_t node = std::size_t(r) < nodes.size() ? nodes[std::size_t(r)] : 0;
      if (node == 0) continue;
      for (const ShpAssignment& a : s.rows) {
        if (a.field.empty() || a.code != 301) continue;
        const std::string v = run.value(r, a.field);
        if (v.empty()) continue;  // a node keeps its name where the table has none
        if (!Import_Node_Name_Free(node, v, msg::kLogNameKeptTail)) continue;
        nv::editor::Undo_Save_Node(node, run.undo, 0);
        SetNdtVal(node, 301, nv::shell::Make_Dll_Buffer(nv::editor::Stored_Node_Name(v)).c_str(), 0);
        UpdateNXY(node, 1);
      }
    }
  }
  Show_Record_Status(records);
  std::string block = import_today() + " - Valve Data " + (mode == 0 ? "imported" : "merged") +
                      " From Shape File: " + path + "\r\n" +
                      "   Source File Dated: " + import_file_date(run.base + ".shp") + "\r\n" +
                      "   Fuzzy Tolerance: " + nv::platform::vb_cstr(nv::shell::Text_To_Num(s.tolerance)) +
                      " " + nv::shell::model_values().Unit_Names[2] + "\r\n" +
                      "   The Following Attribute Data Fields Were Assigned:\r\n";
  // Only the valve number is applied, so only it is named as assigned.
  for (const ShpAssignment& a : s.rows)
    if (!a.field.empty() && a.code == 301) block += "   " + a.field + " = Valve Number\r\n";
  ShpImportRun::append_notes(block);
  if (mode != 1) run.copy_projection();
  std::vector<int32_t> assigned;
  for (const ShpAssignment& a : s.rows)
    if (!a.field.empty() && run.dbf != 0) assigned.push_back(a.code);
  log_detail("Valve Import Successful" + Log_Unassigned_Items(added, "VI_NODE", assigned));
  log_detail(std::to_string(added) + " New Valves Added");
  if (mode == 1) log_detail(std::to_string(existing) + " Existing Valves Found & Updated");
  if (missed != 0) log_detail(std::to_string(missed) + " Valves Not Imported");
}

void Import_SHP_Junction(const std::string& path, int16_t mode, float tolerance) {
  ShpImportRun run(path, mode, 0);
  int32_t type = 0;
  if (!run.read_main(type)) return;
  // A polyline file read as points would tap pipes at its records' box corners.
  if (!point_type(type)) {
    run.refuse_type();
    return;
  }
  int32_t records = 0, taps = 0, crowded = 0;
  bool go = true;
  char none[64] = {};
  // The live links at each node, counted once: a tap at a node gives it
  // both halves and leaves the pipe's other ends as they were.
  std::vector<int32_t> at_node(std::size_t(std::max(0.0, GetNdtVal(0, none, 368))) + 1, 0);
  for (int32_t p = 1, n = static_cast<int32_t>(GetPdtVal(0, none, 100)); p <= n; ++p) {
    if (static_cast<int16_t>(GetPdtChanged(p)) < 0) continue;
    for (int32_t code : {81, 82}) {
      const auto e = static_cast<std::size_t>(std::max(0.0, GetPdtVal(p, none, code)));
      if (e < at_node.size()) ++at_node[e];
    }
  }
  nv::store::walk_shp_records(run.file.data(), run.file.size(), [&](const ShpContent& c) {
    ++records;
    if (!run.progress(records, 10)) return go = false;
    double x = 0, y = 0;
    if (!record_point(c, records, x, y)) return true;
    int32_t owner = 0;
    if (FindVTXYFuzzy(1, x, y, tolerance, &owner) <= 0) return true;
    int32_t node = FindNodeFuzzy(x, y, tolerance);
    if (node <= 0) return true;
    int32_t pipe = FindPipeByID(owner);
    if (pipe <= 0) return true;
    if (GetPdtVal(pipe, none, 81) == node || GetPdtVal(pipe, none, 82) == node) return true;
    // The split gives the node both halves: more than six links would drop one.
    if (std::size_t(node) >= at_node.size() || at_node[std::size_t(node)] + 2 > 6) {
      ++crowded;
      return true;
    }
    const int32_t pipes_before = static_cast<int32_t>(GetPdtVal(0, none, 100));
    double tx = 0, ty = 0;
    float tz = 0;
    nv::editor::CMD_Tap_Pipe(pipe, node, run.undo, 0, tx, ty, tz);
    // A tap the editor refused is no stop of the run and no tap.
    if (ShpImportRun::result() != 0) ShpImportRun::result() = 0;
    if (GetPdtVal(0, none, 100) > pipes_before) {
      ++taps;
      at_node[std::size_t(node)] += 2;
    }
    return true;
  });
  if (!go) return;
  Show_Record_Status(records);
  std::string block = import_today() + " - Junction Locations " + (mode == 0 ? "imported" : "merged") +
                      " From Shape File: " + path + "\r\n" +
                      "   Source File Dated: " + import_file_date(run.base + ".shp") + "\r\n" +
                      "   Fuzzy Tolerance: " + nv::platform::vb_cstr_single(tolerance) + "\r\n";
  ShpImportRun::append_notes(block);
  const char* word = mode == 0 ? "Import" : mode == 1 ? "Merge" : "Purge";
  log_detail(std::string("Junction ") + word + " Successful");
  if (mode != 2)
    log_detail(std::to_string(records) + " Junctions Reviewed - " + std::to_string(taps) +
               " New Taps Created");
  if (crowded != 0) {
    const std::string text = std::to_string(crowded) +
                             " Junctions Not Tapped - Their Nodes Would Have More Than Six Pipes Connected";
    log_detail(text);
    nv::platform::msg_box(text, msg::kTitleMessage, NV_MB_EXCLAMATION);
  }
}

}  // namespace nv::exchange
