// One of the six property tables, chosen by NV_FUZZ_TABLE at build time:
// the reader, every field of every row as the table windows fetch it, then
// the release.
#include <array>

#include "platform/fuzz/fuzz_input.h"
#include "store/nv10gdi.h"

#define NV_CAT2(a, b) a##b
#define NV_CAT3(a, b, c) a##b##c
#define NV_READ(t) NV_CAT3(Read, t, Lut)
#define NV_GET(t) NV_CAT3(Get, t, LutVal)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (NvSetPlatformHooks(nv::fuzz::quiet_hooks()), true);
  (void)quiet;
  std::string path = nv::fuzz::write_file("table.lut", data, size);
  int32_t count = NV_READ(NV_FUZZ_TABLE)(path.c_str());
  std::array<char, 257> text{};
  for (int32_t row = 0; row <= count + 1 && row < 400; ++row)
    for (int16_t code = 0; code <= 23; ++code)
      NV_GET(NV_FUZZ_TABLE)(static_cast<int16_t>(row), text.data(), code);
  if (count > 0) {
    FindPLutRno(text.data(), 0);
    GetSizeCodeDiameter("2", 1.0);
  }
  FreeLut();
  return 0;
}
