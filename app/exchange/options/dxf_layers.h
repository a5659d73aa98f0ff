// The layer names of a DXF drawing's layer table, for the DXF import
// options.
#pragma once

#include <string>
#include <vector>

namespace nv::exchange {

// Appends to names the name of every record of the drawing's layer table,
// in table order, trimmed and upper-cased, duplicates kept; a drawing
// without a layer table gives the layers its entities name. Lines may end
// in CR LF, LF or CR. False when it names no layer (or cannot be read); a
// table cut off by the end of the file keeps what it named.
bool Read_DXF_Layers(const std::string& path, std::vector<std::string>& names);

}  // namespace nv::exchange
