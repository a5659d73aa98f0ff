// Setting and unsetting the attribute-segment markers of a pipe or a
// customer's service line: the feature and the vertex are asked for when
// not given, checked, journaled as one undo step with the field sets, and
// the segment lengths rewritten.
#pragma once

#include <cstdint>

namespace nv::analysis::design {

// action 1 set, 0 unset; kind 0 a service line, 1 a pipe; record and
// vertex 0 to ask. A feature or vertex it refused and the user gave up on,
// or a supplied vertex it refused, comes back 0, so the caller leaves it
// alone. new_kind: the kind a set gives (2 pipe marker; 3, 5, 7 service
// markers; 0 or 1 ordinary).
void Set_Att_Marker(int16_t action, int16_t kind, int32_t& record, int32_t& vertex, int16_t new_kind,
                    int16_t& new_step);

}  // namespace nv::analysis::design
