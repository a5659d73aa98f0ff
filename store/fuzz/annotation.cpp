// The model's user texts (.gtx) or user graphics (.ugd, NV_FUZZ_UGD) as the
// program opens a model: the reader, every field of the first records (and
// records past the end), the writer on what was read, that file read and
// written again (the same bytes; the records the first read left out kept
// and left out again, no more), and the release.
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/fuzz/fuzz_input.h"
#include "store/nv10gdi.h"

namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Unknown field codes report through the message box: keep none of them.
  static const bool quiet = (NvSetPlatformHooks(nv::fuzz::quiet_hooks()), true);
  (void)quiet;
#ifdef NV_FUZZ_UGD
  const std::string path = nv::fuzz::write_file("model.ugd", data, size);
#else
  const std::string path = nv::fuzz::write_file("model.gtx", data, size);
#endif
  const std::string model = path.substr(0, path.size() - 4);
  const std::string copy = model + "_out";
#ifdef NV_FUZZ_UGD
  if (ReadUGData(0, 0, model.c_str(), 0) >= 0) {
    const int32_t left_out = GetUgdReadFault(nullptr, nullptr);
    for (int32_t i = 0; i <= 40; ++i)
      for (int32_t code = 700; code <= 736; ++code) GetUgdVal(i, code);
    // What was read saves as what reads back the same: the copy read again
    // leaves nothing out and saves the same bytes.
    if (SaveUGData(copy.c_str(), "10.0") == 1) {
      const std::string first = slurp(copy + ".ugd");
      const int32_t again = ReadUGData(0, 0, copy.c_str(), 0);
      if (again < 0 || GetUgdReadFault(nullptr, nullptr) != left_out) std::abort();
      if (again > 0 && (SaveUGData(copy.c_str(), "10.0") != 1 || slurp(copy + ".ugd") != first)) std::abort();
    }
  }
#else
  if (ReadUserText(0, 0, model.c_str(), 0) >= 0) {
    const int32_t left_out = GetGtxReadFault(nullptr, nullptr);
    std::array<char, 4097> text{};
    for (int32_t i = 0; i <= 40; ++i)
      for (int32_t code = 600; code <= 635; ++code) GetGtxVal(i, text.data(), code);
    if (SaveUserText(copy.c_str(), "10.1") == 1) {
      const std::string first = slurp(copy + ".gtx");
      // A save that kept no text (each one empty) leaves none to save again.
      const int32_t again = ReadUserText(0, 0, copy.c_str(), 0);
      if (again < 0 || GetGtxReadFault(nullptr, nullptr) != left_out) std::abort();
      if (again > 0 && (SaveUserText(copy.c_str(), "10.1") != 1 || slurp(copy + ".gtx") != first))
        std::abort();
    }
  }
#endif
  FreeModel();
  return 0;
}
