// Composite change marks: where a composite service changes size, as a leg
// of the drawn service line and a distance into it, kept in the
// customer's display record for the editor to draw.
#pragma once

#include <cstdint>

namespace nv::analysis::design {

// The leg (from 1 at the tap) holding the distance from the tap, in feet,
// and the distance into it in coordinate units; 0 before the tap.
int16_t Locate_Service_Distance(int32_t customer, double distance, float& into);
// From the customer's attribute record; length_factor: the model's length
// unit in feet.
void Mark_Composite_Change(int32_t customer, float length_factor);
void Mark_All_Composite_Changes();

}  // namespace nv::analysis::design
