// A KML document read into the model: line strings of the chosen pipe
// folders become pipes of the folder's size (ends joined to nodes within
// the tolerance, inner points as vertices), points of the customer folder
// become customers. The document is read by its tags, so files whose
// geometries stand on one line read as well as those written over many.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nv::exchange {

// The folders' names, from names[1], in file order (as written, entities
// left as they are, in the model's code page); their count.
int32_t Read_KML_Folders(const std::string& path, std::vector<std::string>& names);
void Import_KML(std::string& path, int16_t mode);

}  // namespace nv::exchange
