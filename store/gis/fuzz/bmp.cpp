// BMP pictures as the picture loaders read them.
#include "platform/fuzz/fuzz_input.h"
#include "store/nv10gdi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = nv::fuzz::write_file("picture.bmp", data, size);
  LoadBitmap_(nullptr, nullptr, path.c_str());
  return 0;
}
