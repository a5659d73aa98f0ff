// A run file (.run, records of a model name, a design factor and an
// output model name) as Analysis > Execute Run File solves it, with the
// sample model open (its header gives the solve's options): every model
// the file names solved from its files to its output files. The model
// folder holds the sample as M1 too, so that the names the seeds give are
// solved; every name is taken within that folder. It holds the sample as
// Out1 too, a solved model that a record may name as its output: a record
// whose solve does not complete leaves every file of its output as it was.
#include <QApplication>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string_view>

#include "analysis/solve_driver.h"
#include "analysis/solve_entry.h"
#include "analysis/solve_state.h"
#include "app_fuzz_model.h"
#include "app_fuzz_start.h"
#include "base/library_imports.h"

namespace {

std::map<std::string, std::string> folder_files(const std::string& folder) {
  std::map<std::string, std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    out[e.path().filename().string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return out;
}

// Whether a model's solve log ends on a solve that completed, the only one
// whose results may replace the model's files.
bool log_says_completed(const std::string& log) {
  size_t end = log.find_last_not_of("\r\n ");
  if (end == std::string::npos) return false;
  const size_t start = log.find_last_of('\n', end);
  const std::string last = log.substr(start == std::string::npos ? 0 : start + 1, end + 1 - (start + 1));
  return last.find("Solution Complete.") != std::string::npos ||
         last.find("Solution Not Sound") != std::string::npos;
}

}  // namespace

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
    if (name.rfind("Sample.", 0) == 0) {
      nv::fuzz::write_file("models/M1." + name.substr(7), bytes);
      nv::fuzz::write_file("models/Out1." + name.substr(7), bytes);
    }
  nv::fuzz::open_sample_model();
  const std::string run = nv::fuzz::write_file("models/batch.run", data, size);
  const std::string folder = std::filesystem::path(run).parent_path().string();
  const auto before = folder_files(folder);
  nv::analysis::reset_solve_globals();
  nv::analysis::Solve_Model(run, 0, 0, 0, 1);
  const auto after = folder_files(folder);
  for (const auto& [name, bytes] : before) {
    const auto it = after.find(name);
    if (it != after.end() && it->second == bytes) continue;
    // Changed or gone: only a completed solve of that model may do so.
    const std::string model = name.substr(0, name.find('.'));
    const auto log = after.find(model + ".slg");
    if (name == "batch.run" || log == after.end() || !log_says_completed(log->second)) __builtin_trap();
  }
  nv::fuzz::close_sample_model();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}
