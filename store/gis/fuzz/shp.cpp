// A shapefile layer as the program loads it: one input split at its first
// "DBF!" into the .shp and the .dbf, loaded labelled by each field, then
// every entity read back.
#include <array>
#include <cstring>
#include <string_view>

#include "platform/fuzz/fuzz_input.h"
#include "store/nv10gdi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  size_t cut = in.find("DBF!");
  std::string_view shp = in.substr(0, cut), dbf = cut == in.npos ? std::string_view() : in.substr(cut + 4);
  nv::fuzz::write_file("layer.shp", reinterpret_cast<const uint8_t*>(shp.data()), shp.size());
  std::string base =
      nv::fuzz::write_file("layer.dbf", reinterpret_cast<const uint8_t*>(dbf.data()), dbf.size());
  base.resize(base.size() - 4);
  ReallocImg(1);
  SetImgVal(1, 2, "", 3);
  std::array<char, 256> text{};
  for (int16_t field : {0, 1, 2, -1}) {
    SetImgVal(1, 19, "", field);
    int32_t n = LoadSHP(1, base.c_str());
    for (int32_t i = 1; i <= n; ++i)
      for (int16_t code = 1; code <= 18; ++code) GetDxfVal(1, i, text.data(), code);
  }
  FreeImg(1, 1, 1, 1);
  return 0;
}
