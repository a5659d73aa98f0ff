/*
 * Turns the layer entries of a drawing scan into the upper-cased names the options list.
 */
#include "exchange/options/dxf_layers.h"

#include "background/dxf_layers.h"
#include "platform/ansi.h"

namespace nv::exchange {

bool Read_DXF_Layers(const std::string& path, std::vector<std::string>& names) {
  std::vector<nv::background::DxfLayerEntry> layers;
  const bool table = nv::background::scan_dxf_layer_file(path, layers);
  for (const auto& l : layers) {
    // Cuts leading blanks only; a name all blanks still adds an empty entry.
    const std::size_t b = l.name.find_first_not_of(' ');
    names.push_back(nv::platform::ascii_upper(b == std::string::npos ? std::string() : l.name.substr(b)));
  }
  return table;
}

}  // namespace nv::exchange
