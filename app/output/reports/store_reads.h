// One field of a store record as the reports read it: numbers as doubles,
// texts cut at their NUL and trimmed.
#pragma once

#include <cstdint>
#include <string>

#include "base/text_conversion.h"
#include "store/nv10gdi.h"

namespace nv::output {

using StoreGet = double (*)(int32_t record, char* text, int32_t code);

inline double store_value(StoreGet get, int32_t record, int32_t code) {
  char b[64] = {};
  return get(record, b, code);
}
inline std::string store_text(StoreGet get, int32_t record, int32_t code) {
  std::string b = nv::shell::Make_Text_Buffer(64);
  get(record, b.data(), code);
  return nv::shell::Buffer_To_Text(b);
}
inline double pdt(int32_t r, int32_t code) { return store_value(GetPdtVal, r, code); }
inline double ndt(int32_t r, int32_t code) { return store_value(GetNdtVal, r, code); }
inline double cdt(int32_t r, int32_t code) { return store_value(GetCdtVal, r, code); }
inline std::string pdt_text(int32_t r, int32_t code) { return store_text(GetPdtVal, r, code); }
inline std::string ndt_text(int32_t r, int32_t code) { return store_text(GetNdtVal, r, code); }
inline std::string cdt_text(int32_t r, int32_t code) { return store_text(GetCdtVal, r, code); }

}  // namespace nv::output
