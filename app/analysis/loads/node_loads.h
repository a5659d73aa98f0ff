// Node base loads from the node attribute table: each record's key is
// matched with a node name (case-blind) and its load, converted from the
// table's units to the node's, replaces, adds to or sums into the node's
// base load as the load update options say; records that found no node
// are listed in <model>.unq.txt. One undo step.
#pragma once

#include <cstdint>

namespace nv::analysis {

// show 0 skips the summary and the closing question. -1 when the table
// cannot be read, 1 when the user asked to open the unmatched file, else 0.
int16_t Update_Node_Loads_From_Att(int16_t show);

}  // namespace nv::analysis
