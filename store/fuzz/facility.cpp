// The facility types file: ReadFac, every value of every row, the look-ups
// by id and name, then the release.
#include <array>

#include "platform/fuzz/fuzz_input.h"
#include "store/nv10gdi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (NvSetPlatformHooks(nv::fuzz::quiet_hooks()), true);
  (void)quiet;
  const std::string path = nv::fuzz::write_file("model.fac", data, size);
  const int32_t n = ReadFac(path.c_str());
  std::array<char, 257> t{};
  for (int16_t row = 0; row <= std::min(n, 40) + 1; ++row) {
    for (int16_t code = 0; code <= 14; ++code) GetFacVal(row, 0, t.data(), code);
    if (GetFacVal(row, 0, t.data(), 1) == 1) FindFacRnoId(t.data());
    FindFacRnoIdx(GetFacVal(row, 0, t.data(), 2));
  }
  GetNextFacCnt();
  GetNextFacId();
  FreeFac();
  return 0;
}
