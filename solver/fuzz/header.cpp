// The solver's header input: the header block from the input's first part
// (line k is item k), the gas properties file <model>.prp from the second,
// then the preparation of a small network with those settings.
#include <algorithm>
#include <cstdlib>

#include "solver/fuzz/solver_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nv::fuzz::quiet_solver();
  const auto parts = nv::fuzz::split_parts(data, size, 2);
  nv::fuzz::write_file("m.prp", parts[1]);
  solver_test::Model m = solver_test::source_and_two_loads();
  std::memset(&m.header.block, 0, sizeof m.header.block);
  std::string_view rest = parts[0];
  for (int item = 0; item < 201 && !rest.empty(); ++item) {
    const size_t end = std::min(rest.find('\n'), rest.size());
    m.header.set(item, std::string(rest.substr(0, end)));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  // The block as written; the preparation alone reads it (no solve loop,
  // whose length the header's own limits decide).
  solver_test::prepare(m, nv::fuzz::scratch_path("m"), false, true);
  solver_test::release();
  return 0;
}
