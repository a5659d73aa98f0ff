// The open model as a PD file and an XY file of the other network program:
// units, system settings, links, nodes with their loads, node coordinates
// and the points of drawn links.
#pragma once

#include <string>

namespace nv::exchange {

// path: the target chosen (".pd"); on return it holds the path without its
// extension. Dialog_Result -1 after an error.
void Export_Stoner_PD(std::string& path);

}  // namespace nv::exchange
