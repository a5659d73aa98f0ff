// The DXF header scan that reads a drawing's extents and layer count.
#include "platform/fuzz/fuzz_input.h"
#include "store/nv10gdi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (ReallocImg(1), SetImgVal(1, 2, "", 2), true);
  (void)ready;
  std::string path = nv::fuzz::write_file("drawing.dxf", data, size);
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  GetDXFMaxMin(path.c_str(), 1, &x0, &y0, &x1, &y1);
  return 0;
}
