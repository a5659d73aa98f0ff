// The point-symbol painters: DrawSymbol, with elevation, the web map's
// ground sizes and the isometric view's rules, and its plain sister
// DrawSymbolFlat for node and customer symbols and the previews. Both draw
// with the pen and brush the caller selected into DrawDC.
#pragma once

#include <cstdint>

namespace nv::store {

// The customer symbol drawn where neither the customer nor the view names
// one: "Circle - Solid".
inline constexpr int16_t kDefaultCustomerSymbol = 2;
inline int16_t customer_symbol_or_default(int32_t style) {
  return style != 0 ? static_cast<int16_t>(style) : kDefaultCustomerSymbol;
}

int32_t DrawSymbol(int16_t code, float size, float elevation, float rotation, int16_t ground_size, double x,
                   double y);
int32_t DrawSymbolFlat(int16_t code, float size, float rotation, double x, double y);
// The small square that marks a highlighted item, or erases it (1 drawn).
int32_t DrawHighlightBox(int16_t highlighted, float z, double x, double y);

}  // namespace nv::store
