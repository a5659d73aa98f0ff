#include "base/grid_contents.h"

#include "platform/qt/flex_grid.h"

namespace nv::shell {

namespace {
// The highlight shades of the grids' windows, each to the colour it lights.
int32_t unlit(int32_t colour) {
  switch (colour) {
    case 0xDFDFDF:  // a fixed cell lit
    case 0xFFDFDF:  // a plain cell lit
      return 0;
    case 0x80FFFF:  // a locked cell lit
      return 0xC0FFFF;
    case 0xFFFF00:  // a cell that does not apply, lit
      return 0xFFFFC0;
    default:
      return colour;
  }
}
}  // namespace

std::string grid_contents(const nv::platform::FlexGrid& g) {
  std::string out;
  for (int32_t r = 0; r < g.Rows(); ++r) {
    out += std::to_string(g.RowData(r)) + '\x1e';
    for (int32_t c = 0; c < g.Cols(); ++c)
      out += g.TextMatrix(r, c) + '\x1f' + std::to_string(unlit(g.cell_back_color(r, c))) + '\x1f';
    out += '\n';
  }
  return out;
}

}  // namespace nv::shell
