// The sample of the UK design method: a short low-pressure street main with a
// cul-de-sac and a dozen houses on service lines, whose customer and pipe
// attribute tables are linked UK attribute tables (tools/uk_sample.cpp).
#pragma once

#include <string>

namespace nv::tools {

// Writes <base>.hdr and the network files, <base>.cdb and <base>.pdb made
// from the UK method's definitions in <support>Definitions/ (their data
// lists in <support>Datalists/), and <base>.aat that links them. False when
// a file was not written.
bool Write_UK_Sample(const std::string& base, const std::string& support);

}  // namespace nv::tools
