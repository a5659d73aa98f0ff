// The trace settings files (nvtrace.ini, traceup.ini) and the store's
// section files that the trace results file is made from: one input split
// into the two settings and a section file, each read by its reader,
// and the results file written from that section file standing for all
// five, over the sample model.
#include "app_fuzz_model.h"
#include "app_fuzz_start.h"
#include "base/shell_globals.h"
#include "editor/trace_commands.h"
#include "platform/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_app_fuzz();
  nv::fuzz::write_sample_model(nullptr, nullptr, 0);
  nv::fuzz::open_sample_model();
  nv::shell::settings_globals().Settings_Folder = nv::fuzz::scratch_dir() + "/";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parts = nv::fuzz::split_parts(data, size, 3);
  const std::string spec = nv::fuzz::write_file("nvtrace.ini", parts[0]);
  const std::string up = nv::fuzz::write_file("traceup.ini", parts[1]);
  for (const char* name : {"trace.pip", "trace.cst", "trace.vlv", "trace.reg", "trace.sum"})
    nv::fuzz::write_file(name, parts[2]);
  nv::editor::TraceSpec s = nv::editor::Read_Trace_Spec(spec);
  nv::editor::Read_Trace_Up_Spec(up);
  nv::editor::Read_Section_Lines(nv::fuzz::scratch_path("trace.pip"));
  s.sections.fill(true);
  nv::editor::Write_Trace_Report(nv::fuzz::scratch_path("out.trc"), s, "Node - 1");
  return 0;
}
