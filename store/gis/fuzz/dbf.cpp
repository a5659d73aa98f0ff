// A dBASE table as the program reads it: DBFOpen, then every field of every
// record through DBFGetRec, DBFFindRec and DBFGetVal.
#include <array>

#include "platform/fuzz/fuzz_input.h"
#include "store/nv10gdi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = nv::fuzz::write_file("table.dbf", data, size);
  int16_t h = 0;
  int32_t n = DBFOpen(path.c_str(), &h);
  if (n < 0) return 0;
  std::array<char, 256> text{};
  int16_t fields = static_cast<int16_t>(DBFGetVal(h, 0, -1, "", text.data()));
  for (int16_t f = -1; f <= fields; ++f)
    for (int16_t code : {-2, -6, -7}) DBFGetVal(h, f, code, "", text.data());
  for (int32_t r = 0; r < n && r < 2000; ++r)
    for (int16_t f = 0; f <= fields; ++f) {
      text.fill(0);
      DBFGetRec(h, r, f, "", text.data());
      DBFGetVal(h, r, f, "", text.data());
      if (r == 0) DBFFindRec(h, 0, f, "1");
    }
  DBFClose(h);
  return 0;
}
