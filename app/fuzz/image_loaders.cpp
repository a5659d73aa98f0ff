// The background picture loaders, chosen by NV_FUZZ_READER at build time,
// each over the input as the file it expects: pdf, jpg or tif. The layer
// is a fresh record of the registry each run.
#include "background/image_loaders.h"

#include <cstring>
#include <stdexcept>

#include "app_fuzz_start.h"
#include "platform/fuzz/fuzz_input.h"
#include "store/nv10gdi.h"

#define NV_STR2(x) #x
#define NV_STR(x) NV_STR2(x)

namespace {

bool is(const char* reader) { return std::strcmp(NV_STR(NV_FUZZ_READER), reader) == 0; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_app_fuzz();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FreeImg(1, 1, 1, 1);
  ReallocImg(1);
  SetImgVal(1, 4, "", 1);
  SetImgVal(1, 11, "", 20);  // a low resolution keeps a run short
  if (is("pdf")) {
    SetImgVal(1, 2, "", 4);
    nv::background::Load_PDF_Image(1, nv::fuzz::write_file("in.pdf", data, size));
  } else if (is("jpg")) {
    SetImgVal(1, 2, "", 6);
    try {
      nv::background::Load_JPG_Image(1, nv::fuzz::write_file("in.jpg", data, size));
    } catch (const std::runtime_error&) {
      // not a picture: the loader's answer
    }
  } else if (is("tif")) {
    SetImgVal(1, 2, "", 7);
    nv::background::Load_TIF_Image(1, nv::fuzz::write_file("in.tif", data, size));
  }
  FreeImg(1, 1, 1, 1);
  return 0;
}
