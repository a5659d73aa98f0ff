// The layer list file as the program reads it: ReadImg, every field of every
// record fetched, written back, then read again appended to itself.
#include <array>

#include "platform/fuzz/fuzz_input.h"
#include "store/nv10gdi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = nv::fuzz::write_file("model.img", data, size);
  int16_t service = 0;
  int16_t n = ReadImg(path.c_str(), 0, &service);
  std::array<char, 400> text{};
  int32_t count = static_cast<int32_t>(GetImgVal(0, nullptr, 15));
  for (int32_t r = 0; r <= count + 1; ++r)
    for (int16_t code = 0; code <= 27; ++code) GetImgVal(r, text.data(), code);
  if (n > 0) {
    std::string out = nv::fuzz::scratch_path("saved.img");
    SaveImg(out.c_str(), "10.1");
    ReadImg(out.c_str(), 1, &service);
    FindImage(0, 0);
  }
  FreeImg(1, static_cast<int32_t>(GetImgVal(0, nullptr, 15)), 1, 1);
  return 0;
}
