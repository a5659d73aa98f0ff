// The background settings' drawing layer scan and its layer visibility
// file reader over the input: the layers of the input as a drawing, then
// the input as a .lyr file applied to them and written back.
#include "background/dxf_layers.h"

#include <string>
#include <vector>

#include "platform/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = nv::fuzz::write_file("in.dxf", data, size);
  std::vector<nv::background::DxfLayerEntry> layers;
  nv::background::scan_dxf_layer_file(path, layers);
  const std::string lyr = nv::fuzz::write_file("in.lyr", data, size);
  nv::background::apply_lyr_entries(layers, nv::background::read_lyr_file(lyr));
  nv::background::write_lyr_file(lyr, layers);
  if (!layers.empty()) nv::background::append_lyr_name(lyr, layers.front().name);
  return 0;
}
