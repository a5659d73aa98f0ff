// The model comparison's readers: the bytes cut into another model's node,
// pipe, customer and vertex files, compared with a small open model by ID
// and by location.
#include "output/reports/compare_model.h"

#include <fstream>

#include "app_fuzz_start.h"
#include "base/shell_globals.h"
#include "store/nv10gdi.h"

namespace {

void small_model() {
  FreeModel();
  ReadNdt("", 1, 10.1f);
  ReadVtx("", 1);
  ReadPdt("", 1, "PSIG", 1);
  ReadCdt("", 1);
  ReallocNdt(2);
  ReallocNXY(2);
  for (int32_t i = 1; i <= 2; ++i) {
    const int32_t n = GetNextNdtCnt();
    InitNXY(n);
    SetNdtVal(n, 377, "", GetNextNid());
    SetNdtVal(n, 321, "", 100.0 * n);
  }
  ReallocPdt(1);
  ReallocPXY(1);
  const int32_t p = GetNextPdtCnt();
  InitPXY(p);
  SetPdtVal(p, 1, "", GetNextPid());
  SetPdtVal(p, 81, "", 1);
  SetPdtVal(p, 82, "", 2);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_app_fuzz();
  small_model();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Four files from one input: each takes a quarter.
  const size_t q = size / 4;
  const char* exts[] = {".ndt", ".pdt", ".cdt", ".vtx"};
  const std::string base = nv::fuzz::scratch_path("other");
  for (int k = 0; k < 4; ++k) {
    std::ofstream out(base + exts[k], std::ios::binary);
    out.write(reinterpret_cast<const char*>(data) + k * q,
              static_cast<std::streamsize>(k == 3 ? size - 3 * q : q));
  }
  nv::output::CompareOptions o;
  o.checks = {301, 302, 305, 307, 308, 345, 360};
  o.tolerance = 1000;
  nv::output::Write_Compare_Report(nv::fuzz::scratch_path("current"), base, o);
  o.checks.insert(138);
  nv::output::Write_Compare_Report(nv::fuzz::scratch_path("current"), base, o);
  return 0;
}
