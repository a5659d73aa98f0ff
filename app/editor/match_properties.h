// Matching properties: a base customer, node or pipe picked, then its
// graphic, hydraulic or attribute properties (or all of them) copied onto
// each item clicked until the run is ended, all in one undo step; and a
// pipe's facility type copied alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editing/item_edits.h"

namespace nv::editor {

// Match modes: 0 all, 1 graphic, 2 hydraulic, 3 attribute.
void CMD_Match_Cust(int16_t& mode);
void CMD_Match_Node(int16_t& mode);
void CMD_Match_Pipe(int16_t& mode);
void CMD_Match_Pipe_Facility();

// The fields of an attribute table (kind 0 customers, 1 pipes) that an
// attribute match copies, by their names in table order and the base
// record's values: the general fields always, and the fields of the
// first segment the base marks with SEG_IDX 1 up to its RESTATE field.
std::vector<bool> att_match_fields(int16_t kind, const std::vector<std::string>& names,
                                   const std::vector<std::string>& base_values);

void bind_match_commands(const MethodPut& put);

}  // namespace nv::editor
