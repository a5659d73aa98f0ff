// Record files opened in numbered slots, as the program's model tools read
// other models: every record of the file as a node, link, customer and
// vertex record, then the slots closed and freed.
#include "platform/fuzz/fuzz_input.h"
#include "store/nv10gdi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (NvSetPlatformHooks(nv::fuzz::quiet_hooks()), true);
  (void)quiet;
  const std::string path = nv::fuzz::write_file("records.bin", data, size);
  ReallocNdt(4);
  ReallocPdt(4);
  ReallocCdt(4);
  ReallocVtx(4);
  const int32_t slot = FileOpen(path.c_str(), 0);
  if (slot > 0) {
    const int16_t sizes[4] = {static_cast<int16_t>(FileNdtSize()), static_cast<int16_t>(FilePdtSize()),
                              static_cast<int16_t>(FileCdtSize()), 26};
    for (int k = 0; k < 4; ++k) {
      const int32_t n = FileRecCount(slot, sizes[k]);
      for (int32_t rec = 0; rec <= std::min(n, 50) + 1; ++rec) {
        if (k == 0) FileGetNdt(slot, rec, 1 + rec % 4);
        if (k == 1) FileGetPdt(slot, rec, 1 + rec % 4);
        if (k == 2) FileGetCdt(slot, rec, 1 + rec % 4);
        if (k == 3) FileGetVtx(slot, rec, 1 + rec % 4);
      }
    }
    FileClose(slot);
  }
  FileFree();
  FreeModel();
  return 0;
}
