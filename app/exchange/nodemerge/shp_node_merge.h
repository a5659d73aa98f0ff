// Node data merged from a point shapefile: each point matched to the node
// at its place, the assigned DBF fields written into it. It creates no
// node; the run is one undo step.
#pragma once

#include <cstdint>
#include <string>

namespace nv::exchange {

void Import_SHP_Node(std::string& path, int16_t mode, int16_t att_table, int16_t zero);

}  // namespace nv::exchange
