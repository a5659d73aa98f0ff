// A drawing imported as a network, with its import options: the input is
// the options file (dxfimp.ini) and the drawing, split at a marker line,
// merged into the sample model as the DXF import merges it.
#include "exchange/dxf/dxf_import.h"

#include <QApplication>

#include "app_fuzz_model.h"
#include "app_fuzz_start.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_app_fuzz();
  nv::fuzz::bind_calculations();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parts = nv::fuzz::split_parts(data, size, 2);
  nv::fuzz::write_sample_model(nullptr, nullptr, 0);
  nv::fuzz::open_sample_model();
  const nv::fuzz::NodeNamesOracle node_names;
  const nv::fuzz::PipeLengthsOracle lengths;
  const nv::fuzz::LinkEndsOracle ends;
  nv::shell::settings_globals().Settings_Folder = nv::fuzz::scratch_dir() + "/";
  nv::fuzz::write_file("dxfimp.ini", parts[0]);
  std::string drawing = nv::fuzz::write_file("drawing.dxf", parts[1]);
  nv::shell::settings_globals().Dialog_Result = 0;
  try {
    nv::exchange::Import_DXF(drawing, 1);
  } catch (const nv::exchange::DxfReadFailure&) {
    // A drawing that cannot be read stops the import: the dispatcher reports it.
  }
  // What the import made, solved.
  node_names.check();
  lengths.check();
  ends.check();
  nv::fuzz::solve_open_model();
  nv::fuzz::close_sample_model();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}
