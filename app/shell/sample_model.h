// A small model written through the store: a header from the defaults, a
// row of nodes joined by pipes, and customers on the first pipe. The sample
// generator and the program's tests use it.
#pragma once

#include <cstdint>
#include <string>

namespace nv::shell {

struct SampleModelSpec {
  int32_t nodes = 3;      // in a row, 100 ft apart; each joined to the next
  int32_t customers = 0;  // attached to the first pipe
  bool header_only = false;
};

// False when the store refused the network files. The store holds no model
// afterwards.
bool Write_Sample_Model(const std::string& base, const SampleModelSpec& spec);

}  // namespace nv::shell
