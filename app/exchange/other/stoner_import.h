// A PD file of the other network program, with the XY file beside it, read
// into a new model: units and base conditions into the header, links,
// nodes with their loads, node coordinates and the points of drawn links,
// the whole run one undo step.
#pragma once

#include <string>

namespace nv::exchange {

// Dialog_Result -1 after an error or a cancel; what was made stays.
void Import_Stoner_PD(std::string& path);
// The same on the texts of the two files (xy null when there is none).
void import_stoner_text(const std::string& pd, const std::string* xy);

}  // namespace nv::exchange
