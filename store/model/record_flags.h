// How a record's on/off and yes/no fields read, for every table, export and
// report that shows them: the store's own meaning of each value, so that no
// output shows a flag the other way round.
#pragma once

#include <cstdint>

namespace nv::store {

// Whether the value of field `code` reads "On" or "Yes". A link's Status
// (6), a node's load statuses (308, 312) and Hydraulic Status (360) are on
// at 0, any other value turning the item off; the known flags (303, 306,
// 315) say "given" at 0, any other value that the solver works it out. A
// customer's Status (426) multiplies its load, so 0 is off; every other flag
// (the design-factor adjustments 307, 311 and 427, OK To Size 8, the links
// to an attribute table 58, 348 and 425, ...) is set when not 0.
constexpr bool flag_on(int32_t code, double value) {
  switch (code) {
    case 6:
    case 303:
    case 306:
    case 308:
    case 312:
    case 315:
    case 360:
      return value == 0;
    default:
      return value != 0;
  }
}

// Whether a node's gas properties are its own (Specific Gravity, 318): a
// negative gravity marks them as not given.
constexpr bool gas_properties_given(double specific_gravity) { return specific_gravity >= 0; }

}  // namespace nv::store
