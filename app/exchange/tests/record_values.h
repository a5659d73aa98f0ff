// Record fields as the store gives them, for the import tests.
#pragma once

#include <string>

#include "base/text_conversion.h"
#include "store/nv10gdi.h"

namespace nv::exchange::test {

inline double pv(int32_t r, int32_t c) {
  char b[264] = {};
  return GetPdtVal(r, b, c);
}
inline double nd(int32_t r, int32_t c) {
  char b[264] = {};
  return GetNdtVal(r, b, c);
}
inline std::string ptext(int32_t r, int32_t c) {
  char b[264] = {};
  GetPdtVal(r, b, c);
  return nv::shell::Buffer_To_Text(b, 0);
}
inline std::string ntext(int32_t r, int32_t c) {
  char b[264] = {};
  GetNdtVal(r, b, c);
  return nv::shell::Buffer_To_Text(b, 0);
}

}  // namespace nv::exchange::test
