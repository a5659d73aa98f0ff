// Copies of a customer, one per pick until a right-click: at picked
// locations with a picked supply main, or at picked tap locations keeping
// the source's service-line shape and, on request, its branch partner.
#pragma once

#include <cstdint>

namespace nv::editor {

// Mode 0 by customer location, 1 by tap location with the service line.
void CMD_Copy_Cust(int16_t& mode);

}  // namespace nv::editor
