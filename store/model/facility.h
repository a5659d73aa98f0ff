// Facility types: named classes of network items and their settings.
#pragma once

#include <cstdint>

namespace nv::store {

struct Fac {
  char name[41];            // 1
  int32_t id;               // 2
  int16_t display;          // 3
  int16_t solution;         // 4
  int16_t report;           // 5
  int16_t active;           // 6
  int32_t line_color;       // 7: -1 the item's own
  int16_t line_style;       // 8
  int16_t line_thickness;   // 9
  int16_t equation;         // 10: negative for the model's default
  char pressure_units[14];  // 11: a units name, "Default" or "-1"
};

// Facility identifiers of the special annotation rows.
inline constexpr int32_t kFacColorLegend = 30002;
inline constexpr int32_t kFacBillOfMaterialText = 30003;
inline constexpr int32_t kFacMarkedViews = 30005;
inline constexpr int32_t kFacMarkedPipeCrossings = 30006;
// Identifiers from here on are reserved, not ordinary ones.
inline constexpr int32_t kFacReservedFrom = 30000;
// The annotation types above: a network item of one would neither report
// nor solve, so it would leave the tables and the solve with no word. (An
// older table's ordinary type above 30000 is none of them.)
inline constexpr bool is_annotation_facility(int32_t id) {
  return id == kFacColorLegend || id == kFacBillOfMaterialText || id == kFacMarkedViews ||
         id == kFacMarkedPipeCrossings;
}

// The row holding the identifier, null when none (or no table).
const Fac* facility_by_id(int32_t id);

}  // namespace nv::store
