// A whole version 9 model: its header file, the field tables of its node,
// link, customer and vertex records, the import into the open model, the
// conversion that File > Open runs, and the export of the open model.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace nv::model {

inline constexpr const char* kHeaderTag90 = "NV9.0";
inline constexpr int kHeaderItems90 = 101;
using Header90 = std::array<std::string, kHeaderItems90>;

struct VersionItem90 {
  int16_t item;
  const char* text;
};
// The file versions a version 9 header must carry, and the export writes.
inline constexpr VersionItem90 kVersionItems90[] = {{53, "9.1"}, {54, "9.2"}, {55, "9.3"},
                                                    {56, "9.4"}, {57, "9.5"}, {58, "9.4"},
                                                    {90, "9.0"}, {91, "9.1"}, {92, "9.1"}};

// Every file of a version 9 set that its import reads.
inline constexpr const char* kFileSet90[] = {".hdr", ".ndt", ".pdt", ".cdt", ".vtx", ".vdt", ".gtx", ".ugd",
                                             ".ftg", ".fac", ".img", ".grf", ".cat", ".pat", ".dft", ".nts",
                                             ".vew", ".pdb", ".cdb", ".prp", ".rdx", ".run", ".tbd"};

// False when the file cannot be opened or holds no tag line; items that
// cannot be read stay empty.
bool Read_Hdr_90(const std::string& file, Header90& items);
// The tag line and items 0 to 100, CR LF each; an item holding a comma is
// quoted so that it reads back as one item.
void Write_Hdr_90(const std::string& file, const Header90& items);

void Import_Model_90(const std::string& header_path, int16_t log);
// path comes back as the converted model's name.
void Convert_Model_90(std::string& path);
// target comes back without its extension. The set is written whole or not
// at all: a write that fails leaves an earlier set under the name as it was
// and returns the words that say what could not be written (else empty,
// Dialog_Result 0).
std::string Export_Model_90(std::string& target, int16_t log);

}  // namespace nv::model
