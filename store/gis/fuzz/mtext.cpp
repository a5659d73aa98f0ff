// The cleaners of DXF text codes: multi-line format codes and the "%%"
// and backslash codes of single-line texts.
#include <string>
#include <vector>

#include "platform/fuzz/fuzz_input.h"
#include "store/gis/dxf_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  // Exactly as long as the cleaned text may be, so that a write past it
  // is caught.
  std::vector<char> out(size + 1);
  const int32_t n = nv::store::CleanMTextCodes(text, static_cast<int32_t>(size), out.data());
  if (n < 0 || static_cast<size_t>(n) > size || out[static_cast<size_t>(n)] != '\0') __builtin_trap();
  nv::store::CleanDxfTextCodes(std::string(text, size));
  return 0;
}
