// The usual file extension of a background layer kind.
#pragma once

#include <cstdint>
#include <string>

namespace nv::editor {

// ".bmp", ".dxf", ".shp", ".pdf", ".jpg" and ".kml" for the kinds 1, 2, 3,
// 4, 6 and 8; empty for every other kind (a TIFF picture, 7, has none).
std::string Background_File_Extension(int16_t Kind);

}  // namespace nv::editor
