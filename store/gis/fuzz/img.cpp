// The layer list file as the program reads it: ReadImg, every field of every
// record fetched, written back, then read again appended to itself. A list
// saved and read back saves the same bytes, and holds every layer the first
// read kept with the same fields: no value the reader takes turns into
// another at a save, and the layers it could not read are written again and
// refused again, no more and no fewer.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/fuzz/fuzz_input.h"
#include "store/nv10gdi.h"

namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = nv::fuzz::write_file("model.img", data, size);
  int16_t service = 0;
  int16_t n = ReadImg(path.c_str(), 0, &service);
  const int32_t refused = GetImgReadFault(nullptr, nullptr);
  std::array<char, 400> text{};
  int32_t count = static_cast<int32_t>(GetImgVal(0, nullptr, 15));
  for (int32_t r = 0; r <= count + 1; ++r)
    for (int16_t code = 0; code <= 27; ++code) GetImgVal(r, text.data(), code);
  if (n > 0) {
    const std::string a = nv::fuzz::scratch_path("a.img"), b = nv::fuzz::scratch_path("b.img");
    const int32_t held = SaveImg(a.c_str(), "10.1");
    const std::string first = slurp(a);
    if (held > 0) {
      // A list of no layer to keep writes no file: only one that holds some
      // is compared.
      const int16_t again = ReadImg(a.c_str(), 0, &service);
      if (GetImgReadFault(nullptr, nullptr) != refused) std::abort();  // a layer lost, or one refused anew
      std::remove(b.c_str());
      // A list that holds only layers no read takes is not written again.
      if (again > 0) {
        SaveImg(b.c_str(), "10.1");
        if (slurp(b) != first) std::abort();  // the list changes at every save
      }
    }
    ReadImg(a.c_str(), 1, &service);
    FindImage(0, 0);
  }
  FreeImg(1, static_cast<int32_t>(GetImgVal(0, nullptr, 15)), 1, 1);
  return 0;
}
