#include "editor/trace_commands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/main_window_hooks.h"
#include "base/model_store_calls.h"
#include "base/path_helpers.h"
#include "base/path_text.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "choosers/choose_file.h"
#include "data/attributes/att_types.h"
#include "data/attributes/record_access.h"
#include "editing/command_support.h"
#include "editing/edit_fields.h"
#include "editing/highlight.h"
#include "editwin/editor_seams.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/picking.h"
#include "editwin/store_counts.h"
#include "output/reports/ViewOtherPict.h"
#include "platform/num_text.h"
#include "platform/ui_hooks.h"
#include "platform/vb_file.h"
#include "store/nv10gdi.h"

namespace nv::editor {
namespace {

enum : int16_t { kStartNode = 8, kStartPipe = 9, kStartCust = 10 };

// The report list of the dialog holds five entries.
constexpr int32_t kSectionEntries = 5;

std::string settings_file(const char* name) { return nv::shell::settings_globals().Settings_Folder + name; }

int32_t read_int(nv::platform::VbTextReader& in) {
  int32_t v = 0;
  in.input_int32(v);
  return v;
}
std::string read_text(nv::platform::VbTextReader& in) {
  std::string s;
  in.input_text(s);
  return s;
}

// A node's name as the 40-character buffer gives it, trimmed.
std::string node_name(int32_t node) {
  if (node < 1 || node > node_count()) return {};
  char b[64] = {};
  GetNdtVal(node, b, 301);
  return nv::shell::Buffer_To_Text(std::string(b, strnlen(b, 40)));
}

// The address of an item found by its link ID in its kind's attribute
// table: looked up for the linked kinds, and for the table kinds only when
// the settings name an address field. `looked` is false for kinds that
// make no lookup (the address is then empty).
bool find_address(int16_t kind, const std::string& link, bool& looked, std::string& address) {
  const int16_t type = nv::data::att_file_type(kind);
  const std::string& field = nv::data::att_state().kinds[size_t(kind)].settings.Desc_Field;
  address.clear();
  looked = type == 6 || type == 7 || type == 9 || type == 2 || type == 3 || type == 8;
  if (!looked) return true;
  if ((type == 2 || type == 3 || type == 8) && field.empty()) return false;
  if (!nv::data::Find_Att_Record(kind, link, 0)) return false;
  // Without an address field there is no address to read (position 0
  // would be another field).
  if (!field.empty()) address = nv::data::Get_Att_Value(kind, field, 0);
  return true;
}

std::string pipe_link_id(int32_t p) {
  char b[64] = {};
  GetPdtVal(p, b, 43);
  return nv::shell::Buffer_To_Text(std::string(b, strnlen(b, 20)));
}
std::string cust_link_id(int32_t c) {
  char b[64] = {};
  GetCdtVal(c, b, 422);
  return nv::shell::Buffer_To_Text(std::string(b, strnlen(b, 40)));
}

std::string item_line(int32_t n, int32_t record, bool customer) {
  const int32_t id = customer ? cdi(record, 401) : pdi(record, 1);
  const std::string base = std::to_string(n) + " ID = " + std::to_string(id);
  const std::string link = customer ? cust_link_id(record) : pipe_link_id(record);
  bool looked = false;
  std::string address;
  if (find_address(customer ? nv::data::kAttCust : nv::data::kAttPipe, link, looked, address))
    return base + ", Link ID Number = " + link + ", Address = " + address;
  return customer ? base + ", Link ID Number = " + link : base;
}

std::string customer_start_text(int32_t c) {
  const std::string id = std::to_string(cdi(c, 401));
  bool looked = false;
  std::string address;
  if (!find_address(nv::data::kAttCust, cust_link_id(c), looked, address) || !looked)
    return "Customer - Internal ID Number: " + id;
  if (address.empty()) return "Customer - ID: " + id;
  return "Customer - Address: " + address;
}

std::string style_name(int32_t style) {
  switch (style) {
    case 0:
      return "Upstream";
    case 1:
      return "Downstream";
    case 2:
      return "All Directions";
    case 3:
      return "To Valves";
    case 4:
      return "Route";
    case 5:
      return "To Maintained Valves Only";
    case 6:
      return "Downstream - Primary Flow Path Only";
    case 7:
      return "Upstream - Primary Flow Path Only";
    case 8:
      return "To Primary Source";
    case 20:
      return "To Regulators";
    default:
      return "";
  }
}

std::string two(int v) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", std::clamp(v, 0, 99));
  return b;
}

int32_t record_of(const std::string& line) {
  const double v = nv::platform::vb_val(line);
  return std::isfinite(v) && v >= 1 && v <= 2147483647.0 ? int32_t(v) : 0;
}

}  // namespace

TraceState& trace_state() {
  static TraceState s;
  return s;
}

TraceSpec Read_Trace_Spec(const std::string& path) {
  TraceSpec s;
  nv::platform::VbTextReader in;
  if (!in.open(path)) return s;
  s.style = read_int(in);
  s.colour = read_text(in);
  s.results = read_int(in);
  s.base = read_text(in);
  s.start_kind = read_text(in);
  s.highlight = read_int(in);
  s.reset = read_int(in);
  s.entries = read_int(in);
  // The count on file is read, but only the dialog's five entries are:
  // a count beyond them would run the loop over whatever follows.
  const int32_t n = std::clamp(s.entries, 0, kSectionEntries);
  for (int32_t i = 0; i < n; ++i) {
    const int32_t code = read_int(in);
    if (code >= 1 && code <= 5) s.sections[size_t(code)] = true;
  }
  s.blend = read_int(in);
  return s;
}

TraceUpSpec Read_Trace_Up_Spec(const std::string& path) {
  TraceUpSpec s;
  nv::platform::VbTextReader in;
  if (!in.open(path)) return s;
  s.style = read_int(in);
  s.colour = read_text(in);
  s.start_kind = read_int(in);
  s.highlight = read_int(in);
  if (!in.eof()) s.field = read_int(in);
  s.value = read_text(in);
  s.tag = read_text(in);
  s.code = read_int(in);
  return s;
}

std::vector<std::string> Read_Section_Lines(const std::string& path) {
  std::vector<std::string> lines;
  nv::platform::VbTextReader in;
  if (!in.open(path)) return lines;
  std::string line;
  while (in.line_input(line)) lines.push_back(line);
  return lines;
}

bool Write_Trace_Report(const std::string& path, const TraceSpec& spec, const std::string& start_text) {
  nv::platform::VbTextWriter w;
  if (!w.open_replace(nv::shell::to_native_path(path))) return false;
  const NvLocalTime t = nv::platform::local_time();
  char date[16];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", t.year, t.month, t.day);
  w.print_line("Trace Results For " + nv::shell::settings_globals().Current_Model + "...");
  w.print_line("");
  w.print_line("Trace Performed: " + nv::shell::Format_Short_Date(date) + " At " + two(t.hour) + ":" +
               two(t.minute) + ":" + two(t.second));
  w.print_line("Trace Style: " + style_name(spec.style));
  w.print_line("Trace Was Started At: " + start_text);
  auto heading = [&w](const char* text) {
    w.print_line("");
    w.print_line(text);
    w.print_line("");
  };
  auto numbered = [&w](const std::vector<std::string>& lines) {
    int32_t n = 0;
    for (const auto& l : lines) w.print_line(std::to_string(++n) + " " + l);
  };
  auto items = [&w](const std::vector<std::string>& lines, bool customer) {
    const int32_t count = customer ? cust_count() : pipe_count();
    int32_t n = 0;
    for (const auto& l : lines) {
      const int32_t r = record_of(l);
      if (r < 1 || r > count) continue;  // the separating 0 lines, and nothing that is no record
      w.print_line(item_line(++n, r, customer));
    }
  };
  if (spec.sections[4]) {
    heading("Trace Summary...");
    auto sum = Read_Section_Lines(settings_file("trace.sum"));
    if (sum.size() > 4) sum.resize(4);
    for (const auto& l : sum) w.print_line(l);
  }
  if (spec.sections[3]) {
    heading("Valves And Control Devices Found Along Trace Route...");
    numbered(Read_Section_Lines(settings_file("trace.vlv")));
  }
  if (spec.sections[1]) {
    heading("Pipes Found Along Trace Route...");
    items(Read_Section_Lines(settings_file("trace.pip")), false);
  }
  if (spec.sections[2]) {
    heading("Customers Found Along Trace Route...");
    items(Read_Section_Lines(settings_file("trace.cst")), true);
  }
  if (spec.sections[5]) {
    heading("Regulators Found Feeding Into The Trace Route...");
    numbered(Read_Section_Lines(settings_file("trace.reg")));
  }
  return w.close();
}

int32_t Flow_Start_Node(int32_t link, int32_t style) {
  const bool forward = pd(link, 12) > 0;
  const int32_t from = pdi(link, 81), to = pdi(link, 82);
  // The store walks from this node alone, so every flow-directed style
  // starts at the end its walk leaves from: upstream (0, 4, 7, 8) at the
  // link's upstream end, downstream (1, 6) at its downstream end.
  if (style == 0 || style == 4 || style == 7 || style == 8) return forward ? from : to;
  if (style == 1 || style == 6) return forward ? to : from;
  return from;
}

bool Pick_Trace_Start(int16_t kind, int32_t style, TraceStart& s) {
  s = TraceStart{};
  switch (kind) {
    case kStartNode: {
      const bool route = style == 4;
      Pick_Node(0, s.node, route ? "Select Starting (Upstream) Node..." : "Select Starting Node...", "", 1);
      if (s.node == 0) return false;
      if (route) {
        Pick_Node(0, s.end_node, "Select Ending (Downstream) Node...", "", 1);
        if (s.end_node == 0) return false;
      }
      s.text = "Node - " + node_name(s.node);
      return true;
    }
    case kStartPipe: {
      Pick_Pipe(1, s.pipe, "Select Starting Pipe...", "", 1, 0);
      if (s.pipe == 0) return false;
      s.node = Flow_Start_Node(s.pipe, style);
      s.text = "Pipe - " + node_name(pdi(s.pipe, 81)) + " to " + node_name(pdi(s.pipe, 82));
      return true;
    }
    case kStartCust: {
      int32_t c = 0;
      for (;;) {
        c = Pick_Cust("Select Starting Customer...", "", 1);
        if (c == 0) return false;
        if (cdi(c, 433) != 0) break;
        show_error("This Customer Is Not Assigned To A Pipe...");
      }
      s.pipe = cdi(c, 433);
      const int32_t app = cdi(c, 403);
      s.node = app == 1 ? pdi(s.pipe, 81) : app == 2 ? pdi(s.pipe, 82) : Flow_Start_Node(s.pipe, style);
      s.text = customer_start_text(c);
      return true;
    }
    default:
      return false;
  }
}

void CMD_TRACE(int16_t repeat) {
  auto& g = nv::shell::settings_globals();
  TraceState& ts = trace_state();
  int16_t kind = 0;
  if (repeat == 1 && ts.Last_Trace_Start_Kind >= 0) {
    kind = ts.Last_Trace_Start_Kind;
  } else {
    wait_state().Modal_Dialog_Shown = 1;
    g.Dialog_Result = editor_seams().SetTrace ? editor_seams().SetTrace() : int16_t(-1);
    wait_state().Modal_Dialog_Shown = 0;
    if (g.Dialog_Result < 0) return;
    kind = g.Dialog_Result;
  }
  ts.Last_Trace_Start_Kind = kind;
  const std::string spec_path = settings_file("nvtrace.ini");
  if (nv::model::File_Exists(spec_path) == 0) {
    show_error("The Trace Specification File Was Not Found...");
    return;
  }
  const TraceSpec spec = Read_Trace_Spec(spec_path);
  call_method("Grd_Close_Pipe_Page");
  call_method("Grd_Close_Node_Page");
  call_method("Grd_Close_Cust_Page");
  g.Dialog_Result = 0;
  TraceStart start;
  if (!Pick_Trace_Start(kind, spec.style, start)) return;
  nv::platform::process_events();
  if (spec.reset == 1) {
    call_method("CMD_ResetColor", {0, 0, 1});
    call_method("CMD_ResetColor", {400, 0, 1});
  }
  int32_t result = 0;
  if (start.node >= 1 && start.node <= node_count()) {
    nv::shell::Set_Busy_Pointer(-1);
    int32_t none = 0;
    result = CalcSystemTrace(start.node, start.end_node, start.pipe, 0, &none, int16_t(spec.blend));
  }
  if (result <= 0) {
    show_error("Error Creating Trace Results...");
    nv::shell::Set_Busy_Pointer(0);
    return;
  }
  bool written = false;
  const std::string report = spec.base + ".trc";
  // The report carries record values: a value past its field's range is
  // said, not written as another number (the look says the records).
  if (spec.results == 1 && !nv::shell::Records_Past_Range_Refused(" - The Trace Report Was Not Written:")) {
    written = Write_Trace_Report(report, spec, start.text);
    if (!written) show_error("Error Writing " + report + " - The Previous File Is Kept...");
  }
  if (start.pipe == 0) {
    Hilit_Node_Off(start.node, 1);
    if (start.end_node != 0) Hilit_Node_Off(start.end_node, 1);
  }
  Paint_Image(1, 0);
  nv::shell::Set_Busy_Pointer(0);
  nv::shell::Show_Status("Trace Complete - " + std::to_string(result) + (result == 1 ? " Link" : " Links") +
                         " Traced From " + start.text);
  if (written) {
    std::string base = spec.base;
    CMD_Trace_Report(base);
  }
}

void CMD_Trace_Report(std::string& base) {
  auto& g = nv::shell::settings_globals();
  if (base.empty()) {
    const std::string spec_path = settings_file("nvtrace.ini");
    std::string proposed;
    if (nv::model::File_Exists(spec_path) != 0) proposed = Read_Trace_Spec(spec_path).base;
    if (proposed.empty()) proposed = g.Current_Model;
    std::string path = proposed + ".trc", pattern;
    int16_t result = 0;
    nv::shell::Choose_File(path, "Trace Filename...", 0, result, nv::shell::kFileChooser, pattern);
    if (result != 0) return;
    base = nv::model::Strip_Extension(path);
  }
  const std::string file = base + ".trc";
  nv::output::Show_Report_File(file, "Trace Results - " + file + "...");
}

void bind_trace_methods(std::map<std::string, std::function<void(MethodCall&)>>& m) {
  // A window opened afresh has run no trace yet.
  trace_state() = TraceState{};
  auto put = [&m](const char* name, std::function<void(MethodCall&)> f) {
    if (!m.count(name)) m[name] = std::move(f);
  };
  put("CMD_TRACE", [](MethodCall& c) { CMD_TRACE(c.args.empty() ? int16_t(0) : int16_t(c.args[0])); });
  put("CMD_Trace_Report", [](MethodCall& c) { CMD_Trace_Report(c.text); });
  put("CMD_Trace_Update", [](MethodCall&) { CMD_Trace_Update(); });
  put("CMD_Show_Profile", [](MethodCall&) { CMD_Show_Profile(); });
}

}  // namespace nv::editor
