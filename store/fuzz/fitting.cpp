// The fittings file (<model>.fdt) of a version 10.0 model and of an older
// one (no file header), every field of every record, then the release.
#include <array>

#include "platform/fuzz/fuzz_input.h"
#include "store/nv10gdi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (NvSetPlatformHooks(nv::fuzz::quiet_hooks()), true);
  (void)quiet;
  nv::fuzz::write_file("model.fdt", data, size);
  const std::string model = nv::fuzz::scratch_path("model");
  std::array<char, 257> t{};
  for (const char* version : {"10.0", "9.4"}) {
    const int32_t n = ReadFtg(model.c_str(), 0, 0, version);
    for (int32_t i = 0; i <= std::min(n, 20) + 1; ++i)
      for (int32_t code = 0; code <= 60; ++code) GetFdtVal(i, t.data(), code);
    for (int16_t eq = 0; eq <= 3; ++eq) CalcEqLFtgNo(2.067f, eq, 1);
  }
  ReadFtg(model.c_str(), 1, 1000, "10.0");  // appended to what is held
  FreeFdt();
  return 0;
}
