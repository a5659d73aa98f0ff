#include "exchange/other/stoner_import.h"

#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <unordered_set>
#include <vector>

#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "editing/delete_pipes.h"
#include "editing/edit_fields.h"
#include "editing/edit_nodes.h"
#include "editing/edit_pipes.h"
#include "editing/node_atmosphere.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/exchange_messages.h"
#include "exchange/import_tools.h"
#include "exchange/other/stoner_format.h"
#include "model/header_file.h"
#include "model/header_units.h"
#include "platform/ansi.h"
#include "platform/num_text.h"
#include "platform/private_files.h"
#include "platform/ui_hooks.h"
#include "proptables/facility_types.h"
#include "store/nv10gdi.h"

namespace nv::exchange {
namespace {

using namespace nv::exchange::stoner;
using nv::editor::default_value;

struct Unit {
  std::string name;
  double factor = 1;
};

struct LinkEntry {
  std::string id, from, to;
  float load = 0;
  int32_t record = 0;
  int32_t line = 0;  // of the PD file, the number the log names it by
  // A length that is no length: measured between the ends the XY file
  // places, else the pipe is not made.
  bool measure = false;
  double length_read = 0;  // the value refused
  // Why a solve refuses the link as the file gives it, "" when it does not;
  // said once the links are joined, for those that were made.
  std::string refused;
};

// Everything one run holds.
struct PdRun {
  Unit flow, pressure, length, diameter, viscosity, temperature, elevation;
  std::string efficiency_unit, heat_unit;
  // The records the model held before the run, in the header's units.
  int32_t nodes_before = 0, pipes_before = 0;
  double base_pressure = 0, base_temperature = 0, viscosity_value = 0, flow_tolerance = 0;
  double efficiency = 0, efficiency_fallback = 0, gravity = 0, gravity_fallback = 0;
  // The nodes' temperature, in the run's temperature unit (the header's
  // once the run ends): the file's default or the model's.
  double node_temperature = 0;
  double roughness = 0.0007, roughness_fallback = 0.0007;
  // Indexed from 1 in the order the run made them; they grow with the input.
  std::vector<LinkEntry> links{1};
  std::vector<std::string> node_names{""};
  std::vector<int32_t> node_records{0};
  std::vector<double> node_loads{0};
  std::vector<std::string> sorted_names;
  std::vector<int32_t> sorted_index;
  int32_t node_count = 0;
  bool link_loads = false;
  int16_t undo = 1;
  std::unordered_set<int32_t> placed;  // node records the XY file places
};

Unit unit(const char* set, const std::string& name) { return {name, nv::shell::Get_Unit_Factor(set, name)}; }
std::string dll(const std::string& s) { return nv::shell::Make_Dll_Buffer(s); }
std::string line_number(int32_t n) { return std::to_string(n); }

// The code of the row of a property table that a quoted size code names:
// as written, else the same letters in another case; "" when no row has it.
// Tables: 'R' regulator, 'V' valve, 'C' compressor.
std::string table_row_code(char table, const std::string& code) {
  if (code.empty()) return "";
  auto value = [table](int16_t row, char* text, int16_t what) {
    return table == 'R'   ? GetRLutVal(row, text, what)
           : table == 'V' ? GetVLutVal(row, text, what)
                          : GetCLutVal(row, text, what);
  };
  const int16_t key_code = table == 'R' ? 10 : table == 'V' ? 3 : 12;
  char count_text[64] = {};
  const double rows = value(1, count_text, 1);
  const std::string want = nv::platform::ascii_upper(code);
  std::string same_letters;
  for (int32_t row = 1; row <= rows && row <= 32767; ++row) {
    char key[264] = {};
    if (value(int16_t(row), key, key_code) < 0) continue;
    std::string k(key, strnlen(key, 40));
    while (!k.empty() && k.back() == ' ') k.pop_back();
    if (k == code) return k;
    if (same_letters.empty() && nv::platform::ascii_upper(k) == want) same_letters = k;
  }
  return same_letters;
}

// Every tenth record and the last: the count shown, the window let
// repaint; true when the user stopped the run.
bool stopped(int32_t count, int32_t last = 0) {
  if (count % 10 != 0 && count != last) return false;
  Show_Record_Status(count);
  nv::platform::process_events();
  return nv::shell::settings_globals().Dialog_Result == -1;
}

void start_values(PdRun& r) {
  const auto& names = nv::shell::model_values().Unit_Names;
  r.flow = unit("QUS", names[8]);
  r.pressure = unit("PUS", names[6]);
  r.length = unit("LUS", names[2]);
  r.diameter = unit("DUS", names[0]);
  r.viscosity = unit("VUS", names[11]);
  r.temperature = {names[10], 1};
  r.elevation = unit("ZUS", names[9]);
  r.efficiency_unit = names[3];
  r.heat_unit = names[13];
  r.base_pressure =
      14.73 * nv::shell::Get_Unit_Factor("PUS", "PSI") / (r.pressure.factor != 0 ? r.pressure.factor : 1);
  r.base_temperature = nv::shell::Temperature_From_Rankine(r.temperature.name, 519.67);
  r.viscosity_value = default_value(1);
  r.node_temperature = default_value(7);
  r.efficiency = r.efficiency_fallback = default_value(3);
  r.gravity = r.gravity_fallback = default_value(9);
}

// A new temperature unit for the run: the nodes' temperature kept.
void set_temperature_unit(PdRun& r, const std::string& name) {
  r.node_temperature = nv::shell::Convert_Temperature(r.temperature.name, name, r.node_temperature);
  r.temperature = {name, 1};
}

void apply_preset(PdRun& r, bool metric) {
  // The metric flow unit is the one the unit table knows for a million
  // cubic metres a day.
  r.flow = unit("QUS", metric ? "MMm3/D" : "MMcfd");
  r.pressure = unit("PUS", metric ? "KPa" : "Psi");
  r.length = unit("LUS", metric ? "Kilometres" : "Miles");
  r.diameter = unit("DUS", metric ? "Millimetre" : "Inches");
  r.viscosity = unit("VUS", metric ? "Centipoise" : "Lb-sec/Ft2");
  set_temperature_unit(r, metric ? "Celsius" : "Fahrenheit");
  r.elevation = unit("ZUS", metric ? "Metres" : "Feet");
  r.base_pressure = metric ? 101.59 : 14.73;
  r.base_temperature = metric ? 0 : 60;
  r.roughness = r.roughness_fallback = metric ? 0.37204 : 0.0025;
  r.viscosity_value = metric ? 0.0104 : 2.17E-07;
}

void units_chapter(PdRun& r, LineReader& in) {
  std::string line = in.next();
  if (line == "METRIC" || line == "ENGLISH") apply_preset(r, line == "METRIC");
  for (; line != "ZZZZ"; line = in.next()) {
    const Quantity q = units_line_quantity(line);
    if (q == Quantity::None || q == Quantity::Heat) continue;
    const std::string name = reader_unit(q, line);
    if (name.empty()) {
      Import_Log_Line(unit_error(q), "", "", 1);
      continue;
    }
    switch (q) {
      case Quantity::Flow:
        r.flow = unit("QUS", name);
        break;
      case Quantity::Pressure: {
        const double psi = r.base_pressure * r.pressure.factor;
        r.pressure = unit("PUS", name);
        r.base_pressure = r.pressure.factor != 0 ? psi / r.pressure.factor : psi;
        break;
      }
      case Quantity::Length:
        r.length = unit("LUS", name);
        break;
      case Quantity::Diameter:
        r.diameter = unit("DUS", name);
        break;
      case Quantity::Elevation:
        r.elevation = unit("ZUS", name);
        break;
      case Quantity::Viscosity: {
        const double base = r.viscosity_value * r.viscosity.factor;
        r.viscosity = unit("VUS", name);
        r.viscosity_value = r.viscosity.factor != 0 ? base / r.viscosity.factor : base;
        break;
      }
      case Quantity::Temperature: {
        r.base_temperature = nv::shell::Convert_Temperature(r.temperature.name, name, r.base_temperature);
        set_temperature_unit(r, name);
        break;
      }
      default:
        break;
    }
  }
}

void system_chapter(PdRun& r, LineReader& in) {
  for (std::string line = in.next(); line != "ZZZZ"; line = in.next()) {
    const std::string k = line.substr(0, 2);
    std::vector<std::string> t = settings_tokens(line);
    if (!t.empty()) t.erase(t.begin());
    auto pairs = [&](auto&& take) {
      for (std::size_t i = 0; i + 1 < t.size(); i += 2) take(t[i][0], number(t[i + 1]));
    };
    if (k == "B " || k == "BA") {
      pairs([&](char key, double v) {
        if (key == 'P') r.base_pressure = v;
        if (key == 'T') r.base_temperature = v;
      });
    } else if (k == "DE") {
      pairs([&](char key, double v) {
        if (key == 'E') r.efficiency = v != 0 ? v : r.efficiency_fallback;
        if (key == 'G') r.gravity = v != 0 ? v : r.gravity_fallback;
        if (key == 'R') r.roughness = v != 0 ? v : r.roughness_fallback;
        if (key == 'T') r.node_temperature = v;
      });
    } else if (k == "SU") {
      std::string w = t.empty() ? "" : t[0];
      while (!w.empty() && std::strchr(",/=\t", w.back())) w.pop_back();
      if (w != "N" && w != "NO" && w != "OF" && w != "OFF" && w != "Y" && w != "YES" && w != "ON")
        Import_Log_Line("Error - Unsupported Supercompressibility Flag", "", "", 1);
    } else if (k == "TO") {
      pairs([&](char key, double v) {
        if (key == 'F') r.flow_tolerance = v;
      });
    } else if (k == "V " || k == "VI") {
      if (!t.empty()) r.viscosity_value = number(t[0]);
    }
  }
}

std::string word(const std::vector<std::string>& w, std::size_t i) {
  return i < w.size() ? w[i] : std::string();
}
double num(const std::vector<std::string>& w, std::size_t i) { return i < w.size() ? number(w[i]) : 0.0; }

// False when the run must end (a cancel, or no room for a record).
bool nce_chapter(PdRun& r, LineReader& in) {
  Import_Log_Line("", "", "Processing NCE Section", 0);
  nv::editor::Init_Pipe_Record(0, 0, 0);
  // Each unit in the one spelling its records hold, with the file's factor.
  using nv::shell::Unit_Spelling;
  SetPdtVal(0, 49, dll(Unit_Spelling("DUS", r.diameter.name)).c_str(), 0);
  SetPdtVal(0, 92, "", r.diameter.factor);
  SetPdtVal(0, 13, dll(Unit_Spelling("QUS", r.flow.name)).c_str(), 0);
  SetPdtVal(0, 97, "", r.flow.factor);
  SetPdtVal(0, 15, dll(Unit_Spelling("PUS", r.pressure.name)).c_str(), 0);
  SetPdtVal(0, 96, "", r.pressure.factor);
  char none[264] = {};
  // Lengths go into the record in the length unit the template names.
  double template_length = GetPdtVal(0, none, 94);
  if (template_length <= 0) template_length = 1;
  double set_pressure = 0, last_efficiency = r.efficiency, last_roughness = r.roughness;
  int32_t last = 0;
  // The box counts the file's records as the log names them.
  for (std::string line = in.next(); line != "ZZZZ"; line = in.next()) {
    if (stopped(in.counter)) return false;
    std::vector<std::string> w = words(line, 15);
    if (w.empty()) continue;
    if (w[0][0] == '&') {
      const std::string k = w[0].substr(0, 2);
      // A set pressure is a regulator's or a compressor's, kept in its length
      // field: after a pipe it is no length but an option the pipe has not.
      const double last_kind = last > 0 ? GetPdtVal(r.links[size_t(last)].record, nullptr, 4) : 0;
      if (k == "&S" && (last == 0 || last_kind == 1 || last_kind == 2)) {
        if (last > 0) SetPdtVal(r.links[size_t(last)].record, 9, "", num(w, 1));
      } else if (w[0] == kOffOption) {
        if (last > 0) SetPdtVal(r.links[size_t(last)].record, 6, "", 1);
      } else if (k == "&L") {
        if (last > 0) r.links[size_t(last)].load = float(num(w, 1)), r.link_loads = true;
      } else if (k == "&S" || (k != "&P" && k != "&F" && k != "&H" && k != "&E" && k != "&C" && k != "&U")) {
        Import_Log_Line("Error - Unsupported Option " + line + " - Record: " + line_number(in.counter), "",
                        "", 1);
      }
      continue;
    }
    NceKind kind = nce_kind(word(w, 3));
    if (kind.kind == LinkKind::None) {
      Import_Log_Line(
          "Unsupported/Unknown NCE Type " + word(w, 3).substr(0, 2) + " - Record: " + line_number(in.counter),
          "", "", 1);
      continue;
    }
    const int32_t at = in.counter;
    // The size code our own export quotes at the end of a regulator, valve
    // or compressor line names the row of the model's table it solves by.
    const std::string quoted = quoted_code(in.raw());
    std::string code;
    if (kind.kind == LinkKind::Regulator) code = table_row_code('R', quoted);
    if (kind.kind == LinkKind::Compressor) code = table_row_code('C', quoted);
    // A gate valve of a valve size is that valve, at the opening it gives.
    if (kind.kind == LinkKind::ValvePipe) {
      code = table_row_code('V', quoted);
      if (!code.empty()) kind = {LinkKind::Valve, "", -1, ""};
    }
    if (*kind.log) Import_Log_Line(kind.log + line_number(at), "", "", 1);
    int32_t equation = 0;
    std::string size;
    double length = 0, bore = 0;
    bool measure = false;
    double length_read = 0;
    if (kind.kind == LinkKind::Pipe) {
      equation = equation_of_key(word(w, 3));
      if (word(w, 4) == "S") {
        Import_Log_Line("Error - Unknown Diameter - Record: " + line_number(in.counter), "", "", 1);
        w.erase(w.begin() + 3);
      }
      // In the record's diameter unit, as the solver and the store read a
      // size code that no pipe table holds; one that is not a size leaves
      // the default.
      const double given = Import_Leading_Number(word(w, 4));
      if (Import_Size_Fits(given, line_number(in.counter), "Diameter")) bore = given;
      length = Import_Leading_Number(word(w, 5));
      if (!Import_Length_Holds(length, r.length.factor)) length_read = length, length = 0, measure = true;
      last_efficiency = num(w, 6) != 0 ? num(w, 6) : r.efficiency;
      last_roughness = num(w, 7) != 0 ? num(w, 7) : r.roughness;
    }
    // A valve made a pipe has no length of its own: its points give it one.
    if (kind.kind == LinkKind::ValvePipe) measure = true;
    const double efficiency = last_efficiency, roughness = last_roughness;
    if (kind.kind == LinkKind::Regulator && kind.set_word >= 0)
      set_pressure = num(w, std::size_t(kind.set_word));

    int32_t out = 0, counter = 0, id = 0;
    const float stored_length =
        kind.kind == LinkKind::Pipe ? float(length * r.length.factor / template_length) : 0.0f;
    // What the record keeps is the length: one a unit makes none (a factor
    // of 0) is measured as one the file did not give.
    if (kind.kind == LinkKind::Pipe && !measure && !Import_Length_Holds(stored_length, template_length))
      length_read = length, measure = true;
    Add_Import_Pipe(out, counter, id, 0, 0, stored_length, 0, 0, 0, r.undo);
    if (out == 0) {
      nv::shell::settings_globals().Dialog_Result = -1;
      return false;
    }
    last = int32_t(r.links.size());
    r.links.push_back({word(w, 0), word(w, 1), word(w, 2), 0, out, at, measure, length_read, ""});
    switch (kind.kind) {
      case LinkKind::Pipe:
      case LinkKind::ValvePipe:
        SetPdtVal(out, 4, "", 0);
        if (kind.kind == LinkKind::ValvePipe) SetPdtVal(out, 7, dll(size).c_str(), 0);
        if (Import_Number_Fits(efficiency, FieldHolds::efficiency, line_number(at), "Efficiency"))
          SetPdtVal(out, 11, "", efficiency);
        if (Import_Number_Fits(roughness, FieldHolds::roughness, line_number(at), "Roughness"))
          SetPdtVal(out, 38, "", roughness);
        // The table's row of the bore where there is one, else its number.
        if (bore > 0) Set_Import_Inside_Diameter(out, bore, nv::platform::vb_cstr(bore));
        if (kind.kind == LinkKind::Pipe) SetPdtVal(out, 5, "", equation);
        if (kind.kind == LinkKind::ValvePipe) r.links.back().refused = " - Pipe Has No Diameter";
        break;
      case LinkKind::Valve: {
        SetPdtVal(out, 4, "", 3);
        SetPdtVal(out, 7, dll(code).c_str(), 0);
        // Its opening in percent, as the length field of a valve holds it.
        const double open = num(w, 4);
        if (Import_Number_Fits(open, FieldHolds::single, line_number(at), "Opening"))
          SetPdtVal(out, 9, "", open);
        break;
      }
      case LinkKind::Regulator:
        SetPdtVal(out, 4, "", 1);
        SetPdtVal(out, 7, dll(code.empty() ? kind.size : code).c_str(), 0);
        // The set pressure in the pressure unit the record names with it.
        SetPdtVal(out, 9, "", set_pressure);
        SetPdtVal(out, 10, dll(nv::shell::Unit_Spelling("PUS", r.pressure.name).substr(0, 10)).c_str(), 0);
        SetPdtVal(out, 94, "", r.pressure.factor);
        if (code.empty() && table_row_code('R', kind.size).empty())
          r.links.back().refused =
              std::string(" - Regulator ") + kind.size + " Is Not In The Regulator Table";
        break;
      case LinkKind::Compressor:
        SetPdtVal(out, 4, "", 2);
        // The set pressure of its option line, in the file's pressure unit.
        SetPdtVal(out, 10, dll(nv::shell::Unit_Spelling("PUS", r.pressure.name).substr(0, 10)).c_str(), 0);
        SetPdtVal(out, 94, "", r.pressure.factor);
        if (!code.empty()) {
          // Our own export's control style and efficiency before the code.
          SetPdtVal(out, 7, dll(code).c_str(), 0);
          const double control = num(w, 4);
          if (control == 0 || control == 1 || control == 2) SetPdtVal(out, 5, "", control);
          if (Import_Number_Fits(num(w, 5), FieldHolds::efficiency, line_number(at), "Efficiency"))
            SetPdtVal(out, 11, "", num(w, 5));
        }
        break;
      default:
        break;
    }
    SetPdtVal(out, 43, dll(word(w, 0)).c_str(), 0);
    UpdatePXY(out, 0, 0, 1);
  }
  if (stopped(in.counter, in.counter)) return false;
  Import_Log_Line("", "", "Pipe Creation Successful", 0);
  return true;
}

bool node_chapter(PdRun& r, LineReader& in) {
  Import_Log_Line("", "", "Processing Node Section", 0);
  nv::editor::Init_Node_Record(0, 0);
  // The template holds the model's defaults in the model's units; the run's
  // nodes are in the file's, which the header takes at the end (the
  // atmospheres go with the base pressure's unit, there).
  for (const nv::model::HeldField& f : nv::model::Node_Fields_In_Header_Units()) {
    const std::string run_unit = f.unit_item == 3   ? r.temperature.name
                                 : f.unit_item == 4 ? r.elevation.name
                                 : f.unit_item == 5 ? r.viscosity.name
                                 : f.unit_item == 9 ? r.heat_unit
                                                    : std::string();
    if (run_unit.empty()) continue;
    char none[64] = {};
    SetNdtVal(0, f.code, "",
              nv::model::Value_In_Header_Unit(f.unit_item, GetNdtVal(0, none, f.code),
                                              nv::model::Get_Hdr_Text(f.unit_item), run_unit));
  }
  // A file's load is the load its network solves with (a writer puts its
  // design factor into it), so the model's design factor leaves it alone.
  SetNdtVal(0, 307, "", 0);
  SetNdtVal(0, 311, "", 0);
  SetNdtVal(0, 318, "", r.gravity);
  SetNdtVal(0, 317, "", r.viscosity_value);
  SetNdtVal(0, 314, "", r.node_temperature);
  SetNdtVal(0, 309, dll(nv::shell::Unit_Spelling("QUS", r.flow.name)).c_str(), 0);
  SetNdtVal(0, 363, "", r.flow.factor);
  SetNdtVal(0, 304, dll(nv::shell::Unit_Spelling("PUS", r.pressure.name)).c_str(), 0);
  SetNdtVal(0, 362, "", r.pressure.factor);
  int16_t pk = 0, lk = 0;
  for (std::string line = in.next(); line != "ZZZZ"; line = in.next()) {
    if (stopped(in.counter)) return false;
    const std::vector<std::string> w = words(line, 15);
    if (w.empty() || w[0] == "&CO2") continue;
    const NodeType t = node_type(word(w, 4));
    if (t.known) pk = t.pressure_known, lk = t.load_known;
    if (*t.log) Import_Log_Line(t.log + line_number(in.counter), "", "", 1);
    int32_t out = 0, counter = 0;
    const std::string at = line_number(in.counter);
    const float z =
        Import_Number_Fits(num(w, 1), FieldHolds::single, at, "Elevation") ? float(num(w, 1)) : 0.0f;
    Add_Import_Node(out, counter, w[0].substr(0, 40), GetNextNid(), 0, 0, z, r.undo);
    if (out == 0) {
      nv::shell::settings_globals().Dialog_Result = -1;
      return false;
    }
    if (Import_Number_Fits(num(w, 2), FieldHolds::single, at, "Pressure")) SetNdtVal(out, 302, "", num(w, 2));
    if (Import_Number_Fits(num(w, 3), FieldHolds::single, at, "Load")) SetNdtVal(out, 305, "", num(w, 3));
    SetNdtVal(out, 313, "", z);
    SetNdtVal(out, 303, "", pk);
    SetNdtVal(out, 306, "", lk);
    r.node_names.push_back(w[0].substr(0, 40));
    r.node_records.push_back(out);
    r.node_loads.push_back(num(w, 3));
    r.node_count = int32_t(r.node_names.size()) - 1;
  }
  r.sorted_names = r.node_names;
  Sort_Str_Index2(r.sorted_names, r.sorted_index, r.node_count);
  if (stopped(in.counter, in.counter)) return false;
  Import_Log_Line("", "", "Node Creation Successful", 0);
  return true;
}

// The run's index of the node of a name, 0 when none.
int32_t find_node(const PdRun& r, const std::string& name) {
  const int32_t p = Find_Str_Sorted(r.sorted_names, name, r.node_count);
  return p > 0 && p < int32_t(r.sorted_index.size()) ? r.sorted_index[size_t(p)] : 0;
}
int32_t node_record(const PdRun& r, int32_t k) { return k > 0 ? r.node_records[size_t(k)] : 0; }

bool xy_file(PdRun& r, const std::string& text) {
  LineReader in(text);
  Import_Log_Line("", "", "Processing Node XY File", 0);  // the log adds the dots
  const int32_t links = int32_t(r.links.size()) - 1;
  std::vector<std::string> ids;
  std::vector<int32_t> id_index;
  bool ids_sorted = false;
  int32_t rows = 0;
  while (true) {
    const std::vector<std::string> head = words(in.next(), 1);
    const std::string k = head.empty() ? std::string() : head[0];
    if (k == "UNITS") continue;
    if (k == "NODE") {
      for (std::string line = in.next(); line != "ZZZZ"; line = in.next()) {
        if (stopped(++rows)) return false;
        const std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        const int32_t n = node_record(r, find_node(r, w[0].substr(0, 40)));
        if (n == 0) continue;
        // A point that is not a number leaves the node where it is, said in the log.
        const double x = w.size() > 1 ? Import_Leading_Number(w[1]) : 0.0;
        const double y = w.size() > 2 ? Import_Leading_Number(w[2]) : 0.0;
        if (!Import_Point_Fits(x, y, w[0].substr(0, 40))) continue;
        SetNdtVal(n, 321, "", x);
        SetNdtVal(n, 322, "", y);
        UpdateNXY(n, 1);
        r.placed.insert(n);
      }
    } else if (k == "GNODE") {
      if (!ids_sorted) {
        ids.resize(size_t(links) + 1);
        for (int32_t i = 1; i <= links; ++i) ids[size_t(i)] = r.links[size_t(i)].id;
        Sort_Str_Index3(ids, id_index, links);
        ids_sorted = true;
      }
      char none[264] = {};
      int32_t previous = 0, first = 0;
      for (std::string line = in.next(); line != "ZZZZ"; line = in.next()) {
        if (stopped(++rows)) return false;
        const std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        const int32_t p = Find_Str_Sorted2(ids, w[0], links);
        const int32_t link =
            p > 0 && p < int32_t(id_index.size()) ? r.links[size_t(id_index[size_t(p)])].record : 0;
        if (link == 0) continue;
        if (GetPdtVal(link, none, 28) != 4) SetPdtVal(link, 28, "", 4);
        if (link != previous) first = int32_t(GetVtxVal(0, 807)) + 1;
        previous = link;
        const int32_t owner = int32_t(GetPdtVal(link, none, 1));
        for (std::size_t i = 1; i + 1 < w.size(); i += 2) {
          const double x = Import_Leading_Number(w[i]), y = Import_Leading_Number(w[i + 1]);
          // A bend at no place is left out of its line.
          if (!Import_Point_Fits(x, y, w[0])) continue;
          int32_t v = 0;
          Add_Import_Vertex(v, owner, x, y, 0, 0, r.undo);
          if (v == 0) {
            nv::shell::settings_globals().Dialog_Result = -1;
            return false;
          }
          UpdatePXY(link, first, v, 1);
        }
      }
    } else {
      Import_Log_Line("", "", "X-Y Assignment Complete", 0);
      break;
    }
  }
  Import_Log_Line("", "", "Processing Pipe Graphic Lengths", 0);
  for (int32_t i = 1; i <= links; ++i) {
    if (Show_Record_Progress(i, links)) nv::platform::process_events();
    const int32_t p = r.links[size_t(i)].record;
    // With the nodes' elevations, as a model read from its files measures.
    nv::editor::measure_drawn_length(p, nv::editor::DrawnMeasure::WithZ);
  }
  return true;
}

bool closing_steps(PdRun& r) {
  auto set = [](int16_t item, const std::string& text) { nv::model::set_hdr_text(item, text); };
  // The header takes the file's units: the records a merge found keep
  // their values by being put in them (the atmospheres go with item 1).
  std::vector<std::string> before(47);
  for (int16_t i = 0; i < 47; ++i) before[size_t(i)] = nv::model::Get_Hdr_Text(i);
  set(0, nv::shell::Num_To_Dll_Text(r.base_pressure));
  // The base pressure is absolute: the file's "Psi" is named "Psia". The
  // unit is the atmospheres' too, which go with it.
  nv::editor::Set_Base_Pressure_Unit(nv::shell::Absolute_Pressure_Unit(r.pressure.name));
  set(2, nv::shell::Num_To_Dll_Text(r.base_temperature));
  set(3, r.temperature.name);
  set(4, r.elevation.name);
  set(5, r.viscosity.name);
  set(6, r.diameter.name);
  set(7, r.efficiency_unit);
  set(9, r.heat_unit);
  set(11, nv::shell::Num_To_Dll_Text(r.flow_tolerance));
  set(12, r.flow.name);
  nv::model::Convert_Record_Units(
      1, r.nodes_before, 1, r.pipes_before,
      [&](int16_t i) { return i == 1 ? nv::model::Get_Hdr_Text(1) : before[size_t(i)]; },
      [](int16_t i) { return nv::model::Get_Hdr_Text(i); });
  // What the program derives from the header follows the items just
  // written, as after an open.
  nv::model::Load_Header_Globals();

  Import_Log_Line("", "", "Processing Connectivity", 0);
  const int32_t links = int32_t(r.links.size()) - 1;
  // A link made but not kept goes under the run's undo step.
  int32_t left_out = 0;
  auto take_back = [&r, &left_out](const LinkEntry& e) {
    ++left_out;
    int32_t pipe = e.record;
    int16_t journal = 1, orphans = 0, customers = 0, take_off = 0;
    nv::editor::Delete_Pipe_Rec(pipe, journal, orphans, customers, r.undo, take_off);
  };
  for (int32_t k = 1; k <= links; ++k) {
    if (stopped(k, links)) return false;
    const LinkEntry& e = r.links[size_t(k)];
    const int32_t from = find_node(r, e.from), to = find_node(r, e.to);
    if (r.link_loads) {
      r.node_loads[size_t(from)] -= e.load / 2.0;
      r.node_loads[size_t(to)] -= e.load / 2.0;
    }
    if (!Import_Ends_Found(from, to, "Pipe ID " + e.id)) {
      take_back(e);
      continue;
    }
    // A link from a node to itself is not kept; its load stays on the node.
    if (nv::editor::Link_Ends_One_Node(node_record(r, from), node_record(r, to))) {
      Import_Log_Same_Ends(msg::kLogRecordHead + line_number(e.line), Import_Node_Text(node_record(r, from)));
      take_back(e);
      continue;
    }
    SetPdtVal(e.record, 81, "", node_record(r, from));
    SetPdtVal(e.record, 82, "", node_record(r, to));
    UpdatePXY(e.record, -1, -1, 1);
    nv::editor::measure_drawn_length(e.record, nv::editor::DrawnMeasure::WithZ);
    if (e.measure) {
      const bool placed =
          r.placed.count(node_record(r, from)) != 0 && r.placed.count(node_record(r, to)) != 0;
      Import_Length_Fits(e.length_read, line_number(e.line), "Length", placed, r.length.factor);
      int32_t pipe = e.record;
      if (placed)
        Set_Import_Length_From_Points(pipe, line_number(e.line), r.undo);
      else
        take_back(e);
    }
  }
  // The links made that a solve refuses, each named, and their count for
  // the run's closing line.
  for (int32_t k = 1; k <= links; ++k) {
    const LinkEntry& e = r.links[size_t(k)];
    if (e.refused.empty() || int16_t(GetPdtChanged(e.record)) < 0) continue;
    Import_Log_Line(msg::kLogRecordHead + line_number(e.line), e.refused, msg::kLogSolveRefusesTail, 0);
    ++exchange_state().Import_Unsolvable;
  }
  if (links > 0)
    ResetPipeFacSettings(r.links[1].record, r.links[size_t(links)].record,
                         nv::tables::Default_Flow_Equation(),
                         nv::tables::Fac_Default_Pressure_Units().c_str(), 0);
  if (r.link_loads) {
    Import_Log_Line("", "", "Assigning Pipe Loads To Nodes", 0);
    for (int32_t n = 1; n <= r.node_count; ++n) {
      if (stopped(n, r.node_count)) return false;
      SetNdtVal(r.node_records[size_t(n)], 305, "", r.node_loads[size_t(n)]);
    }
  }
  // The closing word counts the links left out, each named above.
  Import_Log_Line("", "",
                  left_out == 0 ? std::string("Connectivity Creation Successful")
                                : "Connectivity Created - " + std::to_string(left_out) +
                                      (left_out == 1 ? " Link Not Imported (Named Above)"
                                                     : " Links Not Imported (Named Above)"),
                  0);
  return true;
}

bool read_text(const std::string& path, std::string& text) {
  nv::platform::InputFile f(nv::shell::to_native_path(path), std::ios::binary);
  if (!f) return false;
  std::ostringstream s;
  s << f.rdbuf();
  text = s.str();
  return true;
}

}  // namespace

void import_stoner_text(const std::string& pd, const std::string* xy) {
  PdRun r;
  char none[64] = {};
  r.nodes_before = int32_t(GetNdtVal(0, none, 368));
  r.pipes_before = int32_t(GetPdtVal(0, none, 100));
  start_values(r);
  LineReader in(pd);
  // A node chapter before the links, or none, leaves the names unsorted
  // until a node chapter sorts them; the links are joined at the end.
  while (true) {
    Import_Log_Line("", "", "Reading Chapters", 0);
    const std::vector<std::string> head = words(in.next(), 1);
    std::string k = head.empty() ? std::string() : head[0];
    if (k.rfind("NODE", 0) == 0) k = "NODE";
    if (k == "ZZZZ") break;
    if (k.empty()) continue;
    if (k == "UNIT" || k == "UNITS" || k == "CONVERT") {
      units_chapter(r, in);
    } else if (k == "SYSTEM") {
      system_chapter(r, in);
    } else if (k == "NCE" || k == "NCES") {
      if (!nce_chapter(r, in)) return;
    } else if (k == "NODE") {
      if (!node_chapter(r, in)) return;
    } else {
      while (in.next() != "ZZZZ") {
      }
    }
    if (in.at_end()) break;
  }
  if (xy && !xy_file(r, *xy)) return;
  closing_steps(r);
}

void Import_Stoner_PD(std::string& path) {
  std::string pd, xy;
  if (!read_text(path, pd)) {
    Import_Log_Line("Error - Unable To Read " + path, "", "", 1);
    nv::shell::settings_globals().Dialog_Result = -1;
    return;
  }
  const std::string xy_path = nv::model::Strip_Extension(path) + ".xy";
  const bool has_xy =
      nv::model::File_Exists(xy_path, 0) != 0 && read_text(nv::model::find_file_on_disk(xy_path), xy);
  import_stoner_text(pd, has_xy ? &xy : nullptr);
}

}  // namespace nv::exchange
