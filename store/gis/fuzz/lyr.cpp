// A drawing's layer file (.lyr, one layer name a line turns that layer
// off) as the editor loads a drawing layer: a committed drawing read with
// the input as its .lyr, the layers drawn, the layer file written back
// and the drawing read again with it.
#include <fstream>
#include <iterator>
#include <string>

#include "platform/fuzz/fuzz_input.h"
#include "store/gis/fuzz/layer_fuzz.h"
#include "store/nv10gdi.h"

namespace {

// The test drawings with layers of their own: entities on several layers,
// and blocks inserted on others.
const std::string& drawing(int k) {
  static std::string kept[2];
  static bool read[2] = {};
  if (!read[k]) {
    const char* names[2] = {"hand_entities.dxf", "hand_blocks.dxf"};
    std::ifstream in(std::string(NV_SOURCE_DIR) + "/store/gis/tests/data/dxf/" + names[k], std::ios::binary);
    kept[k].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (kept[k].empty()) std::abort();
    read[k] = true;
  }
  return kept[k];
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nv::fuzz::start_layer_fuzz();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nv::fuzz::write_file("drawing.dxf", drawing(static_cast<int>(size % 2)));
  nv::fuzz::write_file("drawing.lyr", data, size);
  const std::string base = nv::fuzz::scratch_path("drawing");
  ReallocImg(1);
  GetNextImgCnt();
  SetImgVal(1, 2, "", 2);
  SetImgVal(1, 8, "", 1);
  SetImgVal(1, 4, "", 1);
  if (LoadDXF(1, base.c_str()) > 0) {
    nv::fuzz::draw_everything();
    // What the layer dialog keeps, read back as the next opening reads it.
    if (SaveLyr((base + ".lyr").c_str(), 1) == 0 && LoadDXF(1, base.c_str()) > 0) nv::fuzz::draw_everything();
  }
  FreeImg(1, 1, 1, 1);
  return 0;
}
