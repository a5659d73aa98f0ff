// The mass update dialog's settings file (SetMassUpdate.ini): read into
// the dialog open over the sample model, written back and read again.
#include <QApplication>

#include "app_fuzz_model.h"
#include "app_fuzz_start.h"
#include "base/form_placement.h"
#include "platform/fuzz/fuzz_input.h"
#include "tables/SetMassUpdate.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_app_fuzz();
  nv::fuzz::write_sample_model(nullptr, nullptr, 0);
  nv::fuzz::open_sample_model();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nv::shell::reset_form_placement_state();
  nv::fuzz::write_file("SetMassUpdate.ini", data, size);
  {
    nv::tables::SetMassUpdate dialog;
    dialog.Form_Load();
    dialog.Ini_IO(0);
    dialog.Ini_IO(1);
  }
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}
