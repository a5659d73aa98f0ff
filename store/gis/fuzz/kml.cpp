// KML as the program reads it: LoadKML into a layer, the same bytes split by
// ReadKMLCoords and read line by line with FnctFileRead.
#include <array>
#include <string>

#include "platform/fuzz/fuzz_input.h"
#include "store/nv10gdi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = nv::fuzz::write_file("layer.kml", data, size);
  ReallocImg(1);
  SetImgVal(1, 2, "", 8);
  int32_t n = LoadKML(1, path.c_str());
  std::array<char, 256> text{};
  for (int32_t i = 1; i <= n; ++i)
    for (int16_t code = 1; code <= 18; ++code) GetDxfVal(1, i, text.data(), code);
  FreeImg(1, 1, 1, 1);
  std::string s(reinterpret_cast<const char*>(data), size);
  std::array<double, 64> x{}, y{};
  std::array<float, 64> z{};
  ReadKMLCoords(s.c_str(), x.data(), y.data(), z.data(), 64);
  int32_t h = FnctFileOpen(path.c_str());
  if (h > 0) {
    std::array<char, 130> line{};
    while (FnctFileRead(h, 128, line.data()) > 0) {
    }
    FnctFileClose(h);
  }
  return 0;
}
