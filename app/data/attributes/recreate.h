// Rebuilding a kind's linked table under changed definitions, its data
// carried across by field name.
#pragma once

#include <cstdint>
#include <vector>

#include "data/attributes/att_types.h"

namespace nv::data {

// The attached table rebuilt from new definitions 1..count (those of type
// -1 left out) and attached again. The old working copy goes only once the
// new one is attached; a failure keeps the old table attached with every
// row. Dialog_Result 0 done, -1 failed.
void Recreate_Att_DB(int16_t kind, const std::vector<Att_Field_Def>& defs, int16_t count);

}  // namespace nv::data
