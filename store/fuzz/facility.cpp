// The facility types file: ReadFac, every value of every row, the look-ups
// by id and name; a table read is saved, read back and saved again: the
// rows read back are the rows read, and the two saves are the same bytes;
// then the release.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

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
  auto rows = [&] {
    std::string all;
    const int32_t count = GetFacVal(1, 0, t.data(), 13);
    for (int16_t row = 1; row <= count; ++row)
      for (int16_t code = 1; code <= 11; ++code) {
        t.fill(0);
        all += std::to_string(GetFacVal(row, 0, t.data(), code)) + ':' + t.data() + '\n';
      }
    return all;
  };
  auto bytes = [](const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  if (n > 0) {
    const std::string first = nv::fuzz::scratch_path("first.fac"), second = nv::fuzz::scratch_path("second.fac");
    std::remove(first.c_str());
    std::remove(second.c_str());
    // What a save writes trims the names: the rows as saved are the ones
    // a read of the saved file must give back.
    SaveFac(first.c_str(), "10.1");
    const std::string read = rows();
    if (ReadFac(first.c_str()) != n || rows() != read) {
      std::fprintf(stderr, "the table read back is not the table saved\n");
      std::abort();
    }
    SaveFac(second.c_str(), "10.1");
    if (bytes(first) != bytes(second)) {
      std::fprintf(stderr, "a table read and saved again wrote other bytes\n");
      std::abort();
    }
  }
  GetNextFacCnt();
  GetNextFacId();
  FreeFac();
  return 0;
}
