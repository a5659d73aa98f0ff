// The related-model input of the node reader: node A of a small network
// takes its pressure and load from node FAR of the related model "other",
// whose header (<folder>/other.hdr) and node file (other.ndt) are the
// input's two parts.
#include "solver/fuzz/solver_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nv::fuzz::quiet_solver();
  const auto parts = nv::fuzz::split_parts(data, size, 2);
  nv::fuzz::write_file("other.hdr", parts[0]);
  nv::fuzz::write_file("other.ndt", parts[1]);
  solver_test::Model m = solver_test::related_to_other();
  solver_test::solve(m, nv::fuzz::scratch_path("main"), false, nullptr, false);
  solver_test::release();
  return 0;
}
