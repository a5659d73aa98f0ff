// The model header (<model>.hdr) as the program reads it: HdrIo in read
// mode with the program's tag, every item fetched, then one item read
// straight from the file.
#include <array>

#include "platform/fuzz/fuzz_input.h"
#include "store/nv10gdi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = nv::fuzz::write_file("model.hdr", data, size);
  if (HdrIo(path.c_str(), "NV10.0", 1) >= 0) {
    std::array<char, 257> text{};
    for (int16_t item = 0; item <= 201; ++item) GetHdrVal(item, text.data());
  }
  std::array<char, 257> one{};
  GetValFromHdrFile(path.c_str(), "NV10.0", one.data(), 41);
  return 0;
}
