// The data panel's layout file gdi_grd_<page>.ini: whatever its bytes, a
// reading gives a page layout within its bounds or nothing.
#include <cstdlib>
#include <string_view>

#include "panel/panel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nv::editor::PanelLayout layout;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (nv::editor::parse_panel_layout(text, layout)) {
    if (!(layout.share > 0 && layout.share < 1)) std::abort();
    if (layout.groups.size() > 1000) std::abort();
    for (const auto& g : layout.groups)
      if (g.first >= -10000) std::abort();
  }
  return 0;
}
