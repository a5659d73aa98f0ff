// A KML document imported into the sample model with its options: the
// first byte picks Import or Merge, the rest is kmlimp.ini and the
// document, split at a marker line; the folder list is read first, as the
// options dialog reads it.
#include "exchange/kml/kml_import.h"

#include <QApplication>

#include "app_fuzz_model.h"
#include "app_fuzz_start.h"
#include "platform/ui_hooks.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_app_fuzz();
  nv::fuzz::bind_calculations();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int16_t mode = int16_t(data[0] % 2);
  const auto parts = nv::fuzz::split_parts(data + 1, size - 1, 2);
  nv::fuzz::write_sample_model(nullptr, nullptr, 0);
  nv::fuzz::open_sample_model();
  const nv::fuzz::NodeNamesOracle node_names;
  const nv::fuzz::PipeLengthsOracle lengths;
  const nv::fuzz::LinkEndsOracle ends;
  nv::fuzz::counter_near_end(data[0]);
  nv::shell::settings_globals().Settings_Folder = nv::fuzz::scratch_dir() + "/";
  nv::fuzz::write_file("kmlimp.ini", parts[0]);
  std::string document = nv::fuzz::write_file("document.kml", parts[1]);
  std::vector<std::string> names;
  nv::exchange::Read_KML_Folders(document, names);
  nv::shell::settings_globals().Dialog_Result = 0;
  nv::platform::script_answers({NV_ID_YES});
  nv::exchange::Import_KML(document, mode);
  // What the import made, solved.
  node_names.check();
  lengths.check();
  ends.check();
  nv::fuzz::solve_open_model();
  nv::fuzz::close_sample_model();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}
