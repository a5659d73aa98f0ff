// A run file (.run, records of a model name, a design factor and an
// output model name) as Analysis > Execute Run File solves it, with the
// sample model open (its header gives the solve's options): every model
// the file names solved from its files to its output files. The model
// folder holds the sample as M1 too, so that the names the seeds give are
// solved; every name is taken within that folder.
#include <QApplication>
#include <cstring>
#include <string_view>

#include "analysis/solve_driver.h"
#include "analysis/solve_entry.h"
#include "analysis/solve_state.h"
#include "app_fuzz_model.h"
#include "app_fuzz_start.h"
#include "base/library_imports.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_app_fuzz();
  // The calculation library, as the program binds it at start-up.
  if (auto f = nv::shell::store_imports().SetKVDll) f();
  if (auto f = nv::shell::solver_imports().SetKVDll) f();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The fuzz run writes only into its own folder: names that climb out of
  // the model folder are left to the user's own runs.
  if (std::string_view(reinterpret_cast<const char*>(data), size).find("..") != std::string_view::npos)
    return 0;
  nv::fuzz::write_sample_model(nullptr, nullptr, 0);
  for (const auto& [name, bytes] : nv::fuzz::sample_files())
    if (name.rfind("Sample.", 0) == 0) nv::fuzz::write_file("models/M1." + name.substr(7), bytes);
  nv::fuzz::open_sample_model();
  const std::string run = nv::fuzz::write_file("models/batch.run", data, size);
  nv::analysis::reset_solve_globals();
  nv::analysis::Solve_Model(run, 0, 0, 0, 1);
  nv::fuzz::close_sample_model();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}
