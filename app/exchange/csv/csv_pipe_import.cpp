// Pipes from the rows of a CSV table: each row one new pipe, its ends
// joined to the model's nodes by name or, with all four end coordinates
// assigned, by place; ends not found become new nodes. The whole run is
// one undo step.
#include <array>
#include <cmath>
#include <limits>

#include "base/geometry_helpers.h"
#include "base/path_helpers.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "editing/edit_nodes.h"
#include "editing/edit_pipes.h"
#include "exchange/csv/csv_import.h"
#include "exchange/csv/csv_import_readers.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/exchange_messages.h"
#include "exchange/import_stamp.h"
#include "exchange/import_tools.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "store/nv10gdi.h"

namespace nv::exchange {
namespace {

struct PipeRow {
  int16_t code = 0, column = 0;
};

const char* pipe_caption(int16_t code) {
  switch (code) {
    case 2:
      return "From Node Name";
    case 3:
      return "To Node Name";
    case 4:
      return "Hydraulic Type";
    case 5:
      return "Flow Equation";
    case 7:
      return "Size/Type";
    case 9:
      return "Length";
    case 10:
      return "Length Units";
    case 11:
      return "Efficieny";
    case 35:
      return "Inside Diameter";
    case 38:
      return "Wall Roughness";
    case 43:
      return "Link ID Number";
    case 49:
      return "Diameter Units";
    case 59:
      return "To Node X-Coordinate";
    case 60:
      return "To Node Y-Coordinate";
    case 61:
      return "From Node X-Coordinate";
    case 62:
      return "From Node Y-Coordinate";
    case 89:
      return "Size - Numeric";
    case 90:
      return "Material";
    case 134:
      return "Size - Alphanumeric";
    case 136:
      return "To Node Z-Coordinate";
    case 137:
      return "From Node Z-Coordinate";
    case 141:
      return "Outside Diameter";
    case 142:
      return "Wall Thickness";
    default:
      return nullptr;
  }
}

void set_text(int32_t pipe, int code, const std::string& text) {
  SetPdtVal(pipe, code, nv::shell::Make_Dll_Buffer(text).c_str(), 0);
}

}  // namespace

void Import_CSV_Pipe(std::string& path, int16_t mode, int16_t /*write_missing*/) {
  const ImportNameScope names;
  auto& g = nv::shell::settings_globals();
  const std::string ini = g.Settings_Folder + "csvimp_p.ini";
  if (nv::model::File_Exists(ini, 0) == 0) {
    Import_Log_Line(msg::kLogErrorHead, g.Settings_Folder, "csvimp_p.ini Not Found!", 1);
    g.Dialog_Result = -1;
    return;
  }
  OptionLines o;
  o.read(ini);
  std::string unit;
  const float tolerance = float(nv::shell::Length_To_Coord_Units(o.single(1), unit, import_latitude()));
  const float scale = o.single(5);
  const double shift_x = o.num(6), shift_y = o.num(7);
  const int16_t n = std::max<int16_t>(0, o.whole(8));
  std::vector<PipeRow> rows;
  std::vector<std::pair<std::string, std::string>> assigned;  // entry, item
  std::array<int16_t, 200> column_of{};                       // by code, the column of its last row
  int16_t size_counter_1 = 0, size_counter_2 = 0;
  for (int16_t i = 0; i < n && 9 + size_t(i) * 3 + 2 <= o.count(); ++i) {
    PipeRow r;
    r.code = o.whole(9 + size_t(i) * 3);
    r.column = csv_column_of_entry(o.text(11 + size_t(i) * 3));
    if (r.column == 0) continue;
    rows.push_back(r);
    assigned.push_back({o.text(11 + size_t(i) * 3), o.text(10 + size_t(i) * 3)});
    if (r.code >= 0 && r.code < int16_t(column_of.size())) column_of[size_t(r.code)] = r.column;
    if (r.code == 141 || r.code == 142) ++size_counter_1;
    if (r.code == 89 || r.code == 90 || r.code == 134) ++size_counter_2;
  }
  const bool by_place = column_of[59] && column_of[60] && column_of[61] && column_of[62];

  CsvRows csv;
  if (!csv.open(path) || !csv_assigned_columns_present(csv, assigned)) {
    g.Dialog_Result = -1;
    return;
  }
  nv::editor::Init_Node_Record(0, 0);
  nv::editor::Init_Pipe_Record(0, 0, 0);
  Import_Log_Line("", "", "Creating Record Index", 0);
  Import_Log_Line("", "", "Reading Data", 0);

  // The ends the file names: no number handed out to another end takes one.
  for (int32_t k = 2; k <= csv.lines(); ++k)
    for (int code : {2, 3})
      if (column_of[size_t(code)])
        Import_Reserve_Node_Name(nv::platform::ascii_upper(csv.value(k, column_of[size_t(code)])));
  RunNodeIndex nodes(tolerance);
  int16_t undo = 1;
  int32_t created = 0, nodes_made = 0;
  int32_t k = 1;
  for (k = 1; k <= csv.lines(); ++k) {
    if (csv_record_pause(k - 1)) return;
    if (k == 1) continue;
    // The log names a row by its record: the first row after the header is 1.
    const std::string record = std::to_string(k - 1);
    auto cell = [&](int code) {
      return column_of[size_t(code)] ? csv.value(k, column_of[size_t(code)]) : "";
    };
    const std::string from_name = nv::platform::ascii_upper(cell(2));
    const std::string to_name = nv::platform::ascii_upper(cell(3));
    // A row places its ends where it gives their coordinates; a row whose
    // coordinate cells are blank is joined by the names it gives, never at
    // a place it does not give.
    const auto blank = [](const std::string& t) { return t.find_first_not_of(' ') == std::string::npos; };
    const bool unplaced =
        by_place && (blank(cell(61)) || blank(cell(62)) || blank(cell(59)) || blank(cell(60)));
    const bool placed = by_place && !unplaced;
    if (from_name.empty() && to_name.empty() && !placed) {
      if (unplaced) Import_Log_Left_Out(msg::kLogRecordHead + record, "", msg::kLogPointNotFiniteTail, 0);
      continue;
    }
    double fx = 0, fy = 0, tx = 0, ty = 0;
    // A point that is not a number is at no place: the row makes nothing.
    if (placed && !(Import_Coordinate(cell(61), fx) && Import_Coordinate(cell(62), fy) &&
                    Import_Coordinate(cell(59), tx) && Import_Coordinate(cell(60), ty))) {
      Import_Log_Left_Out(msg::kLogRecordHead + record, "", msg::kLogPointNotFiniteTail, 0);
      continue;
    }
    fx = Scale_Offset(scale, shift_x, fx), fy = Scale_Offset(scale, shift_y, fy);
    tx = Scale_Offset(scale, shift_x, tx), ty = Scale_Offset(scale, shift_y, ty);
    // Placed where the store keeps places, or not at all.
    if (placed && !(Import_Point_Fits(fx, fy, record) && Import_Point_Fits(tx, ty, record))) continue;
    // The ends the model has already, by place or by name.
    auto found_end = [&](const std::string& name, int code, double x, double y) -> int32_t {
      if (placed) return nodes.by_place(x, y);
      return column_of[size_t(code)] ? nodes.by_name(node_name_key(name)) : 0;
    };
    int32_t from = found_end(from_name, 2, fx, fy), to = found_end(to_name, 3, tx, ty);
    // A named end taken into the node already at its place is said so: the
    // row's name is not the node's.
    if (placed) {
      for (const auto& [node, name] : {std::pair{from, from_name}, std::pair{to, to_name}}) {
        if (node <= 0 || name.empty()) continue;
        const std::string held = Import_Node_Text(node);
        if (node_name_key(held) != node_name_key(name))
          Import_Log_Line(msg::kLogRecordHead + record,
                          msg::kLogNodeHead + nv::editor::Stored_Node_Name(name) + msg::kLogJoinedMid + held,
                          msg::kLogAtItsPlaceTail, 0);
      }
    }
    // A row that names one node for both ends, or places them at one place,
    // makes no pipe, nor a node.
    if (!Import_Ends_Two_Nodes(msg::kLogRecordHead + record, {from, from_name, placed, fx, fy},
                               {to, to_name, placed, tx, ty}, tolerance))
      continue;
    // The pipe's points: the row's, or those of the two nodes it joins by name.
    const bool has_points = placed || (from > 0 && to > 0);
    // A length that is no length (0, below 0, blank, not a number) is never
    // the pipe's: its points give it where it has them; else no pipe is made.
    double length = 0;
    ImportLength length_kept = ImportLength::from_points;
    // The pipe's length unit: the model's, or the one the row names.
    double feet_per_unit = Import_Feet_Per_Length_Unit();
    if (column_of[10] && !blank(cell(10)))
      if (const double f = nv::shell::Get_Unit_Factor("LUS", nv::shell::Buffer_To_Text(cell(10), 0)); f > 0)
        feet_per_unit = f;
    if (column_of[9]) {
      length_kept = Import_Length(cell(9), record, "Column " + std::to_string(column_of[9]), has_points,
                                  length, feet_per_unit);
      if (length_kept == ImportLength::refused) continue;
    } else if (!has_points) {
      Import_Log_Left_Out(msg::kLogRecordHead + record, msg::kLogNoLengthMid, msg::kLogLengthNoPipe, 0);
      continue;
    }
    if (length_kept == ImportLength::from_points) {
      const double x1 = from > 0 ? GetNdtVal(from, nullptr, 321) : fx,
                   y1 = from > 0 ? GetNdtVal(from, nullptr, 322) : fy;
      const double x2 = to > 0 ? GetNdtVal(to, nullptr, 321) : tx,
                   y2 = to > 0 ? GetNdtVal(to, nullptr, 322) : ty;
      if (!Import_Points_Length_Fits(
              Calc_Import_Length(x1, y1, x2, y2, 0, 0, nv::shell::model_values().Coord_Units),
              msg::kLogRecordHead + record, feet_per_unit))
        continue;
    }
    auto end_node = [&](int32_t node, const std::string& name, double x, double y) {
      if (node == 0) {
        Add_Import_Node(node, nodes_made, name, 0, x, y, 0, undo, msg::kLogRecordHead + record);
        if (node > 0) nodes.add(node, node_name_key(name));  // a later row may name it
        // A row that gives no place puts a new end at the origin of its
        // coordinates, maybe on top of other nodes: said so.
        if (node > 0 && !placed)
          Import_Log_Line(msg::kLogRecordHead + record,
                          msg::kLogNodeHead + Import_Node_Text(node) + msg::kLogPlacedAtMid +
                              nv::platform::vb_cstr(x) + ", " + nv::platform::vb_cstr(y),
                          msg::kLogNoPlaceTail, 0);
      }
      return node;
    };
    from = end_node(from, from_name, fx, fy);
    to = end_node(to, to_name, tx, ty);
    int32_t pipe = 0, id = 0;
    Add_Import_Pipe(pipe, created, id, from, to, 0, 0, 0, 0, undo, msg::kLogRecordHead + record);
    if (pipe <= 0) continue;
    float outside = 0, wall = 0;
    double inside = 0;
    std::string size_part, material;
    // Which size values of the row are sizes: one that is not (empty, not a
    // number, past a single, not above 0) leaves the default size.
    bool outside_given = false, wall_given = false, size_given = true;
    for (const PipeRow& r : rows) {
      const std::string v = csv.value(k, r.column);
      const std::string column = "Column " + std::to_string(r.column);
      double n = 0;
      auto size_value = [&](bool zero_allowed) {
        return !v.empty() && Import_Size(v, record, column, n, zero_allowed);
      };
      switch (r.code) {
        case 5:
          Set_Import_Equation(pipe, v);
          break;
        case 7:
          set_text(pipe, 7, v);
          inside = 0;
          break;
        case 35:
          inside = size_value(false) ? n : 0;
          if (inside > 0) set_text(pipe, 7, v);
          break;
        case 10:
          Set_Import_Unit(pipe, 10, 94, "LUS", nv::shell::Buffer_To_Text(v, 0));
          break;
        case 49:
          Set_Import_Unit(pipe, 49, 92, "DUS", nv::shell::Buffer_To_Text(v, 0));
          break;
        case 11:
        case 38: {
          const FieldHolds holds = r.code == 11   ? FieldHolds::efficiency
                                   : r.code == 38 ? FieldHolds::roughness
                                                  : FieldHolds::single;
          if (Import_Number(v, holds, record, column, n)) SetPdtVal(pipe, r.code, "", n);
          break;
        }
        case 43:
          set_text(pipe, 43, v.substr(0, 20));
          break;
        case 89:
          size_given = size_value(false);
          size_part = size_given ? nv::platform::vb_cstr(n) : std::string();
          break;
        case 90:
          material = nv::shell::Buffer_To_Text(v, 0);
          break;
        case 134:
          size_part = nv::shell::Buffer_To_Text(v, 0);
          break;
        case 141:
          outside_given = size_value(false);
          outside = outside_given ? float(n) : 0.0f;
          break;
        case 142:
          wall_given = size_value(true);
          wall = wall_given ? float(n) : 0.0f;
          break;
        default:
          break;
      }
    }
    // In the pipe's length unit, which the row may have named.
    if (length_kept == ImportLength::from_points) {
      if (!Set_Import_Length_From_Points(pipe, record, undo)) continue;
    } else
      SetPdtVal(pipe, 9, "", length);
    // The outside diameter less two walls is the bore only when both are
    // sizes and it is above 0.
    const float bore = wall != 0 ? float(outside - 2 * wall) : outside;
    const bool bore_given = outside_given && wall_given && bore > 0;
    if (size_counter_1 > 1 && outside_given && wall_given && !bore_given)
      Import_Log_Line(
          msg::kLogRecordHead + record + " - ",
          "Column " + std::to_string(column_of[141]) + ", Column " + std::to_string(column_of[142]),
          msg::kLogNotAboveZeroTail, 0);
    if (size_counter_1 > 1 && bore_given) set_text(pipe, 7, nv::platform::vb_cstr_single(bore));
    if (size_counter_2 > 1 && size_given) set_text(pipe, 7, size_part + material);
    // An inside diameter, given or from the outside diameter and the wall,
    // names the table's row of that diameter where there is one.
    if (size_counter_1 > 1 && size_counter_2 <= 1 && wall != 0 && bore_given) {
      const float d = bore;
      Set_Import_Inside_Diameter(pipe, d, nv::platform::vb_cstr_single(d));
    } else if (size_counter_1 <= 1 && size_counter_2 <= 1 && inside > 0) {
      Set_Import_Inside_Diameter(pipe, inside, nv::platform::vb_cstr(inside));
    }
  }
  exchange_log().Record_Status = std::to_string(std::max(0, csv.lines() - 1));

  const char* word = mode == 1 ? "merged" : "imported";
  std::string note = "\r\n" + import_today() + " - " + "   Pipe Data " + word + " From CSV File: " + path +
                     "\r\n   Source File Dated: " + import_file_date(path) +
                     "\r\n   Fuzzy Tolerance: " + nv::platform::vb_cstr_single(tolerance) + "\r\n   " +
                     std::to_string(created) + " Pipes Were Created\r\n\r\n" +
                     "   The Following Column Numbers Were Assigned:\r\n";
  for (const PipeRow& r : rows)
    if (const char* c = pipe_caption(r.code))
      note += "      " + std::to_string(r.column) + " = " + c + "\r\n";
  append_import_note(note);
  std::vector<int32_t> codes;
  for (const PipeRow& r : rows) codes.push_back(r.code);
  // No length column: every pipe made took its length from its points (a
  // run that made none, none).
  if (!column_of[9] && created > 0)
    Import_Log_Line("", "", std::string(msg::kLogNoFieldHead) + "Length" + msg::kLogLengthFromPoints, 0);
  const std::string defaults = Log_Unassigned_Items(created, "PI", codes, {9});
  if (mode == 1) Import_Log_Line("", "", "0 Existing Pipes Found & Updated", 0);
  // A run that made no pipe failed, whatever it logged on the way.
  Import_Log_Line("", "",
                  std::string(mode == 1 ? "Pipe Merge" : "Pipe Import") +
                      (created > 0 ? " Successful - " : " Failed - ") + std::to_string(created) +
                      " Pipes & " + std::to_string(nodes_made) + " Nodes Created" + defaults,
                  0);
}

}  // namespace nv::exchange
