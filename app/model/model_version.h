// Which generation of files a model holds, from the version tag on the
// first line of its header, and the format versions of its record files
// kept in header items 53 to 58, 90 and 91.
#pragma once

#include <cstdint>
#include <string_view>

namespace nv::model {

// Model version numbers.
inline constexpr int16_t kModelV10 = 10;
inline constexpr int16_t kModelV9 = 9;
inline constexpr int16_t kModelV82 = 82;
inline constexpr int16_t kModelV70 = 7;

// The file format versions a current save writes into the header.
struct FileVersionItem {
  int16_t item;
  const char* text;
  bool network;  // also rewritten after an older model's network files are converted
};
inline constexpr FileVersionItem kCurrentFileVersions[] = {
    {53, "10.0", false}, {54, "10.1", false}, {55, "10.1", true}, {56, "10.1", true},
    {57, "10.0", true},  {58, "10.1", false}, {90, "10.0", true}, {91, "9.1", true},
};

// The version number of the model whose header is path (".hdr" added when
// missing); asks about imports and names newer versions when ask is nonzero.
int16_t Get_Model_Version(std::string_view path, int16_t ask);
int16_t Parse_Version_Tag(std::string_view tag, int16_t ask);
// 0 every file version of a current save, 1 the network files only.
void Set_File_Version_Fields(int16_t mode);
// False (after its message) when a record file of the open header is newer
// than this program reads.
bool Check_File_Versions();

}  // namespace nv::model
