// The analysis tools' own files, chosen by NV_FUZZ_READER at build time,
// each read by the window that opens it and written back:
//   xqup_ini  the load update options (xqup.ini), through their window
//             and the update's own reader
//   view_run  a run file opened in the run-file window and saved again
//   qwk       a quick pipe-sizing settings file opened in its window,
//             saved and opened again
//   nvtrace_ini  the trace settings, opened in the trace window, written
//             by its Trace button and read by the store's trace
//   base_pdt  a base model's pipe file, its sizes taken into an open model
//   setloadsim_ini  the load simulation settings, opened in their window,
//             written by Continue and opened again
//   traceup_ini  the trace-and-update settings, opened in their window,
//             written by its Trace & Update button and read by the store
#include <QApplication>
#include <QCheckBox>
#include <cstring>

#include "analysis/loads/SetExtQUpdate.h"
#include "analysis/loadsim/SetLoadSim.h"
#include "analysis/specs/ViewQwkSize.h"
#include "analysis/specs/ViewRun.h"
#include "analysis/trace/SetTrace.h"
#include "analysis/trace/SetTraceUp.h"
#include "analysis/update_sizes.h"
#include "app_fuzz_start.h"
#include "base/shell_globals.h"
#include "platform/fuzz/fuzz_input.h"
#include "platform/qt/flex_grid.h"
#include "store/nv10gdi.h"

#define NV_STR2(x) #x
#define NV_STR(x) NV_STR2(x)

namespace {
bool is(const char* reader) { return std::strcmp(NV_STR(NV_FUZZ_READER), reader) == 0; }
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_app_fuzz();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto& g = nv::shell::settings_globals();
  g.Settings_Folder = nv::fuzz::scratch_dir() + "/";
  g.Model_Folder = g.Settings_Folder;
  if (is("xqup_ini")) {
    const std::string path = nv::fuzz::write_file("xqup.ini", data, size);
    nv::analysis::Read_Xqup_Ini(path);
    nv::analysis::SetExtQUpdate w;
    w.CMD_CONTINUE_Click();
    // What the window wrote reads back as it showed it.
    const nv::analysis::XqupOptions o = nv::analysis::Read_Xqup_Ini(path);
    if (o.method < -1 || o.method > 2) std::abort();
  } else if (is("view_run")) {
    const std::string path = nv::fuzz::write_file("batch.run", data, size);
    nv::analysis::ViewRun w;
    w.Run_File_IO(1, path);
    if (!w.Run_File_IO(0, path)) std::abort();
    w.Run_File_IO(1, path);
  } else if (is("qwk")) {
    const std::string path = nv::fuzz::write_file("spec.qwk", data, size);
    nv::analysis::ViewQwkSize w;
    w.File_IO(1, path);
    if (!w.File_IO(0, path)) std::abort();
    std::vector<nv::analysis::QwkStep> steps;
    if (!nv::analysis::Read_Qwk_File(path, steps) || int32_t(steps.size()) != w.GRD_->Rows() - 1)
      std::abort();
  } else if (is("base_pdt")) {
    nv::fuzz::write_file("base.pdt", data, size);
    FreeModel();
    ReadNdt("", 1, 10.1f);
    ReadVtx("", 1);
    ReadPdt("", 1, "PSIG", 1);
    ReadCdt("", 1);
    ReallocPdt(2);
    ReallocPXY(2);
    for (int32_t p = 1; p <= 2; ++p) {
      GetNextPdtCnt();
      SetPdtVal(p, 1, "", p);
      SetPdtVal(p, 7, "2 PE", 0);
    }
    g.Current_Model = g.Settings_Folder + "open";
    nv::analysis::Update_Sizes_From_Base(g.Settings_Folder + "base");
    FreeModel();
  } else if (is("setloadsim_ini")) {
    nv::fuzz::write_file("SetLoadSim_frm.ini", data, size);
    {
      nv::analysis::SetLoadSim w;
      w.CMD_Click(0);
    }
    nv::analysis::SetLoadSim again;
  } else if (is("nvtrace_ini") || is("traceup_ini")) {
    const bool up = is("traceup_ini");
    nv::fuzz::write_file(up ? "traceup.ini" : "nvtrace.ini", data, size);
    if (up) {
      nv::analysis::SetTraceUp w;
      w.CMD_TRACE_Click();
    } else {
      nv::analysis::SetTrace w;
      w.Save_Ini();
    }
    SetGlobalGDI(g.Settings_Folder.c_str(), "");
    CalcSystemTrace(0, 0, 0, up ? 1 : 0, nullptr, 0);
  }
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}
