// Shared pieces of the solver's fuzz entry points: the quiet hooks bound
// once, the sample model's record files and record counts of file sizes.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include "platform/fuzz/fuzz_input.h"
#include "solver/nv10calc.h"
#include "solver/tests/solver_fixture.h"

namespace nv::fuzz {

inline void quiet_solver() {
  static const bool done = (NvSetPlatformHooks(quiet_hooks()), true);
  (void)done;
}

// A file of the committed sample model (samples/Sample<ext>).
inline const std::string& sample_file(const std::string& ext) {
  static std::string ndt, pdt, cdt;
  std::string& kept = ext == ".ndt" ? ndt : ext == ".pdt" ? pdt : cdt;
  if (kept.empty()) {
    std::ifstream in(std::string(NV_SOURCE_DIR) + "/samples/Sample" + ext, std::ios::binary);
    kept.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return kept;
}

// Records a file of `bytes` holds, a partial last one counted (it reads
// with zeros past the end); at most `cap`, to keep runs short.
inline int32_t record_count(size_t bytes, size_t width, int32_t cap = 2000) {
  const size_t n = (bytes + width - 1) / width;
  return static_cast<int32_t>(n < static_cast<size_t>(cap) ? n : static_cast<size_t>(cap));
}

}  // namespace nv::fuzz
