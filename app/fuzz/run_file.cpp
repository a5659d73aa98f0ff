// A run file (.run, records of a model name, a design factor and an
// output model name) as Analysis > Execute Run File solves it, with the
// sample model open (its header gives the solve's options): every model
// the file names solved from its files to its output files. The model
// folder holds the sample as M1 too, so that the names the seeds give are
// solved; every name is taken within that folder. It holds the sample as
// Out1 too, a solved model that a record may name as its output: a record
// whose solve does not complete leaves every file of its output as it was.
// Whatever names the records give (climbing out, absolute, odd), no file
// appears or changes anywhere in the fuzz run's folder tree outside the
// model folder, the folder the user chose.
#include <QApplication>
#include <cstdio>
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

// Every file of the tree under `root` outside `chosen`, with its bytes.
std::map<std::string, std::string> files_outside(const std::filesystem::path& root,
                                                 const std::filesystem::path& chosen) {
  std::map<std::string, std::string> out;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    // The desktop's trash takes a model an output replaced; the folders
    // above it are made with it.
    static const std::filesystem::path trash = nv::fuzz::scratch_path("home/.local/share/Trash");
    if (it->path() == chosen || it->path() == trash) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_directory() && trash.string().rfind(it->path().string() + "/", 0) == 0) continue;
    if (!it->is_regular_file()) {
      out[it->path().string()] = "<not a file>";
      continue;
    }
    std::ifstream in(it->path(), std::ios::binary);
    out[it->path().string()] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return out;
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
  const auto outside_before = files_outside(nv::fuzz::scratch_dir(), folder);
  nv::analysis::reset_solve_globals();
  nv::analysis::Solve_Model(run, 0, 0, 0, 1);
  const auto after = folder_files(folder);
  if (files_outside(nv::fuzz::scratch_dir(), folder) != outside_before) {
    for (const auto& [name, bytes] : files_outside(nv::fuzz::scratch_dir(), folder))
      if (!outside_before.count(name) || outside_before.at(name) != bytes)
        std::fprintf(stderr, "written outside the model folder: %s\n", name.c_str());
    __builtin_trap();
  }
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
