// The DXF background reader: the input split into a drawing and its .lyr
// file, loaded, then searched, walked and its layer file written.
#include "platform/fuzz/fuzz_input.h"
#include "store/gis/dxf_reader.h"
#include "store/nv10gdi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    NvSetPlatformHooks(nv::fuzz::quiet_hooks());
    ReallocImg(1);
    SetImgVal(1, 2, "", 2);
    SetImgVal(1, 8, "", 1);
    // Enough for any drawing a short input makes, little enough for the
    // fuzzer's memory limit.
    nv::store::dxf_entity_limit() = 1'000'000;
    return true;
  }();
  (void)ready;
  auto parts = nv::fuzz::split_parts(data, size, 2);
  const std::string dxf = nv::fuzz::write_file("drawing.dxf", parts[0]);
  nv::fuzz::write_file("drawing.lyr", parts[1]);
  // Placed on odd sizes, so that both ways of reading points are tried.
  SetImgVal(1, 4, "", size % 2 ? 2.5 : 1);
  SetImgVal(1, 5, "", size % 2 ? -10 : 0);
  SetImgVal(1, 6, "", size % 2 ? 7 : 0);
  const int32_t n = LoadDXF(1, nv::fuzz::scratch_path("drawing").c_str());
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  GetDXFMaxMin(dxf.c_str(), 1, &x0, &y0, &x1, &y1);
  char name[300];
  int32_t row = 0, first = 0, last = 0;
  int16_t layer = 0;
  for (int16_t kind = 0; kind <= 5; ++kind)
    for (double p : {0.0, 10.0, -100.0, 1e9})
      FindDXFEnt(2, kind, -1, p, p / 2, &row, &layer, name, &first, &last);
  double x = 0, y = 0;
  FindDXFTextByValue(1, "A", &x, &y, 0);
  FindDXFTextByString(1, "E", &x, &y, n / 2);
  for (int32_t i = 1; i <= n; ++i) {
    double a = 0, b = 0;
    int16_t type = 0;
    int32_t handle = 0;
    GetDXFEntXY(1, i, &x0, &y0, &x1, &y1, &a, &b, &type, &handle);
  }
  SaveLyr(nv::fuzz::scratch_path("saved.lyr").c_str(), 1);
  FreeImg(1, 1, 0, 1);  // released as closing the model does
  return 0;
}
