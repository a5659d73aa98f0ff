// The pipe segment calculator's last-inputs file (CalcPipeFlow_calc.ini):
// read as the window opens, written back as it closes and read again.
#include <QApplication>

#include "analysis/calculators/CalcPipeFlow.h"
#include "app_fuzz_start.h"
#include "base/form_placement.h"
#include "base/shell_globals.h"
#include "platform/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_app_fuzz();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nv::shell::reset_form_placement_state();
  nv::shell::settings_globals().Settings_Folder = nv::fuzz::scratch_dir() + "/";
  nv::fuzz::write_file("CalcPipeFlow_calc.ini", data, size);
  for (int pass = 0; pass < 2; ++pass) {
    auto* w = nv::analysis::Show_CalcPipeFlow();
    w->Calc_Pipe_Segment();
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return 0;
}
