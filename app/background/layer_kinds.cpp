#include "background/layer_kinds.h"

namespace nv::editor {

std::string Background_File_Extension(int16_t Kind) {
  switch (Kind) {
    case 1:
      return ".bmp";
    case 2:
      return ".dxf";
    case 3:
      return ".shp";
    case 4:
      return ".pdf";
    case 6:
      return ".jpg";
    case 8:
      return ".kml";
    default:
      return "";
  }
}

}  // namespace nv::editor
