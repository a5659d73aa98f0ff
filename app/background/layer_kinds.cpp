/*
 * Ties a background layer's kind number to the extension its file must carry, and refuses a path
 * that does not match. The check and the refusal text both use the lookup that knows kind 7, so a
 * kind without an extension fits no path.
 */
#include "background/layer_kinds.h"

#include "base/path_helpers.h"
#include "platform/ansi.h"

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

std::string Background_Kind_Extension(int16_t Kind) {
  return Kind == 7 ? ".tif" : Background_File_Extension(Kind);
}

bool Extension_Fits_Kind(const std::string& path, int16_t Kind) {
  std::string ext = nv::platform::ascii_upper(nv::model::Get_Extension(path));
  if (ext == "TIFF") ext = "TIF";
  if (ext == "JPEG") ext = "JPG";
  const std::string want = Background_Kind_Extension(Kind);
  return !want.empty() && "." + ext == nv::platform::ascii_upper(want);
}

std::string Kind_Mismatch_Message(int16_t Kind) {
  const std::string ext = Background_Kind_Extension(Kind);
  // substr(1) drops the dot; on an empty string it would throw, hence the test.
  return "The Selected File Is Not A " + nv::platform::ascii_upper(ext.empty() ? ext : ext.substr(1)) +
         " File - Please Try Again...";
}

}  // namespace nv::editor
