// The solver's run-file mode as the solve driver runs it, with load
// diversity: <model>.ndt, .pdt and .cdt from one input (split at the part
// marker), counts from the file sizes, a whole solve and the write-back.
// Built with NV_FUZZ_CUSTOMERS_ONLY the input is the customer file alone,
// beside the sample model's node and link files.
#include "solver/fuzz/solver_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nv::fuzz::quiet_solver();
#ifdef NV_FUZZ_CUSTOMERS_ONLY
  const std::string_view ndt = nv::fuzz::sample_file(".ndt"), pdt = nv::fuzz::sample_file(".pdt");
  const std::string_view cdt(reinterpret_cast<const char*>(data), size);
#else
  const auto parts = nv::fuzz::split_parts(data, size, 3);
  const std::string_view ndt = parts[0], pdt = parts[1], cdt = parts[2];
#endif
  nv::fuzz::write_file("m.ndt", ndt);
  nv::fuzz::write_file("m.pdt", pdt);
  nv::fuzz::write_file("m.cdt", cdt);
  solver_test::Model m;
  m.header.set(14, "20");
  m.header.set(42, "1");
  m.nodes.resize(static_cast<size_t>(nv::fuzz::record_count(ndt.size(), 220)) + 1);
  m.links.resize(static_cast<size_t>(nv::fuzz::record_count(pdt.size(), 280)) + 1);
  m.customers.resize(static_cast<size_t>(nv::fuzz::record_count(cdt.size(), 214)) + 1);
  solver_test::solve(m, nv::fuzz::scratch_path("m"), true, nullptr, false);
  solver_test::release();
  return 0;
}
