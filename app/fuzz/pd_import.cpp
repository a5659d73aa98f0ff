// A PD file and its XY file read into a new, empty model: the input is the
// two files, split at a marker line.
#include <QApplication>

#include "app_fuzz_model.h"
#include "app_fuzz_start.h"
#include "base/shell_globals.h"
#include "exchange/other/stoner_import.h"
#include "store/nv10gdi.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_app_fuzz();
  nv::fuzz::bind_calculations();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parts = nv::fuzz::split_parts(data, size, 2);
  nv::fuzz::empty_store();
  const nv::fuzz::NodeNamesOracle node_names;
  const nv::fuzz::PipeLengthsOracle lengths;
  const nv::fuzz::LinkEndsOracle ends;
  nv::fuzz::counter_near_end(size > 0 ? data[size - 1] : 0);
  nv::shell::settings_globals().Dialog_Result = 0;
  const std::string xy(parts[1]);
  nv::exchange::import_stoner_text(std::string(parts[0]), parts[1].empty() ? nullptr : &xy);
  // What the import made, solved.
  node_names.check();
  lengths.check();
  ends.check();
  nv::fuzz::solve_open_model();
  FreeModel();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}
