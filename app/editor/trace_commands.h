// The network trace commands: the trace with its results file, Quick
// Trace, viewing a results file, and the trace update and route profile
// that take the traced pipes as a list. The store's trace reads the
// settings files the trace dialogs write and colours what it reaches;
// these commands pick the start and turn the store's section files into
// the results file.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace nv::editor {

struct MethodCall;

// nvtrace.ini as the trace dialog writes it; a missing line reads as 0 or
// empty.
struct TraceSpec {
  int32_t style = 0;
  std::string colour;
  int32_t results = 0;
  std::string base;  // the results file without ".trc"
  std::string start_kind;
  int32_t highlight = 0, reset = 0, entries = 0;
  std::array<bool, 6> sections{};  // by section code: 1 pipes, 2 customers, 3 valves, 4 summary, 5 regulators
  int32_t blend = 0;
};
TraceSpec Read_Trace_Spec(const std::string& path);

// traceup.ini as the trace-and-update dialog writes it.
struct TraceUpSpec {
  int32_t style = 0;
  std::string colour;
  int32_t start_kind = 0, highlight = 0, field = -1;
  std::string value, tag;
  int32_t code = 0;
};
TraceUpSpec Read_Trace_Up_Spec(const std::string& path);

// The lines of one of the store's section files (CR LF or LF), none when
// it cannot be read.
std::vector<std::string> Read_Section_Lines(const std::string& path);

// The results file of a trace from the section files in the settings
// folder: false when it could not be written (the previous file is kept).
bool Write_Trace_Report(const std::string& path, const TraceSpec& spec, const std::string& start_text);

// The start of a trace, update or profile, picked by kind (8 node, 9 pipe,
// 10 customer); false when the pick was cancelled or the kind is none.
struct TraceStart {
  int32_t node = 0, end_node = 0, pipe = 0;
  std::string text;
};
bool Pick_Trace_Start(int16_t kind, int32_t style, TraceStart& start);
// The node a trace from the link starts at, by its flow and the style.
int32_t Flow_Start_Node(int32_t link, int32_t style);

struct TraceState {
  int16_t Last_Trace_Start_Kind = 0;
};
TraceState& trace_state();

void CMD_TRACE(int16_t repeat);
void CMD_Trace_Report(std::string& base);
void CMD_Trace_Update();
void CMD_Show_Profile();
void Pipes_To_Attached_Customers();
void Pipes_To_End_Nodes();

void bind_trace_methods(std::map<std::string, std::function<void(MethodCall&)>>& m);

}  // namespace nv::editor
