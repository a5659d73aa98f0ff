// The "Node" sheet of the results workbook: every node with its data and
// last solved results, loads adjusted by the design factor.
#pragma once

#include <cstdint>
#include <string>

namespace nv::data {

// coordinates: nonzero adds X, Y and Z; keep: nonzero keeps the other
// sheets of an existing workbook. The node sheet has no attribute columns.
void Export_Node_DB(std::string& target, const std::string& folder, const std::string& name, int16_t coordinates,
                    int16_t keep, int16_t type);

}  // namespace nv::data
