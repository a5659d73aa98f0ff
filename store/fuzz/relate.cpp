// The relate index (<model>.rdx) with the count the program derives from
// the file's length, every entry looked up by its key, then a fresh read.
#include <array>
#include <cmath>

#include "platform/fuzz/fuzz_input.h"
#include "store/nv10gdi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (NvSetPlatformHooks(nv::fuzz::quiet_hooks()), true);
  (void)quiet;
  nv::fuzz::write_file("model.rdx", data, size);
  const std::string model = nv::fuzz::scratch_path("model");
  const int32_t count = static_cast<int32_t>(std::nearbyint(static_cast<double>(size) / 336.0));
  ReadRdx(count, model.c_str());
  nv::store::Rdx* r = GetRdxAddress();
  std::array<char, 257> text{};
  std::array<char, 41> value{};
  for (int32_t i = 1; r && i <= std::min(count, 50); ++i) FindRdx(count, r[i].key, text.data(), value.data());
  ReadRdx(count + 1, model.c_str());  // a count beyond the file
  ReadRdx(0, model.c_str());
  return 0;
}
