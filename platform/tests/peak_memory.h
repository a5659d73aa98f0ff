// The most this process has held since a mark, beside what it held then:
// its high-water mark of resident memory, set back to what it holds now
// when the mark is made. Tests and benchmarks of what a piece of work
// holds at its most use it.
#pragma once

#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <string>

namespace nv::test {

struct PeakMemory {
  PeakMemory() {
    malloc_trim(0);                                 // what was freed before is not counted as held
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak back to what is held now
    start = now();
  }
  // The high-water mark now, in bytes.
  static std::size_t now() {
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line))
      if (line.rfind("VmHWM:", 0) == 0) return std::size_t(std::stoull(line.substr(6))) << 10;
    return 0;
  }
  // Bytes held at the most since the mark, beyond what was held then.
  std::size_t added() const { return now() - std::min(now(), start); }
  std::size_t start = 0;
};

}  // namespace nv::test
