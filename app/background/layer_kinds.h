// The usual file extension of a background layer kind.
#pragma once

#include <cstdint>
#include <string>

namespace nv::editor {

// ".bmp", ".dxf", ".shp", ".pdf", ".jpg" and ".kml" for the kinds 1, 2, 3,
// 4, 6 and 8; empty for every other kind (a TIFF picture, 7, has none).
std::string Background_File_Extension(int16_t Kind);

// The extension a file of the kind carries, ".tif" for a TIFF picture too.
std::string Background_Kind_Extension(int16_t Kind);
// True when the file's extension is its kind's ("TIFF" and "JPEG" as their
// short forms): the kind chooses the loader, so a file of another kind
// would be read wrongly.
bool Extension_Fits_Kind(const std::string& path, int16_t Kind);
// The refusal of a file of another kind: "The Selected File Is Not A BMP File...".
std::string Kind_Mismatch_Message(int16_t Kind);

}  // namespace nv::editor
