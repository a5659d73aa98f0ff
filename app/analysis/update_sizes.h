// Pipe sizes from a base model: every pipe whose twin of the same internal
// ID in the base model's pipe file has another diameter takes the twin's
// size/type code; the changes are listed in <model>.upmlog and shown.
#pragma once

#include <string>

namespace nv::analysis {

// Editor command 415: asks for the base model, then updates from it.
void Update_Sizes_From_Model();
// The update from a base model named without extension; the number of
// sizes changed, -1 when nothing could be done (a message said why).
int32_t Update_Sizes_From_Base(const std::string& base_model);

}  // namespace nv::analysis
