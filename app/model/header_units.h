// Values held in a unit the model's header names: which record fields and
// header items each unit item carries, and the one conversion of such a
// value from one model's unit into another's (Append, the imports, the
// defaults given to a new item).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace nv::model {

// A value in the unit of header item `unit_item` (1 base pressure, 3
// temperature, 4 elevation, 5 viscosity, 7 efficiency, 9 heating value, 12
// flow, 19 sizing pressures, 25 depth, 46 velocity), given in unit `from`,
// in unit `to`. A unit of no size (blank, one the unit table does not know,
// the facility table's) is read as its set's base unit, as every reader
// reads it; a temperature by its scale.
double Value_In_Header_Unit(int16_t unit_item, double value, std::string_view from, std::string_view to);

// The fields of a record kind held in a header unit.
struct HeldField {
  int16_t unit_item;
  int32_t code;
};
const std::vector<HeldField>& Node_Fields_In_Header_Units();
const std::vector<HeldField>& Pipe_Fields_In_Header_Units();
// The header items held in another item's unit (item 0 in item 1's ...).
const std::vector<HeldField>& Header_Items_In_Header_Units();

// Converts the values held in a header unit of the node records
// [first_node, last_node] and the pipe records [first_pipe, last_pipe]
// from the units `from` gives for a unit item into those `to` gives.
// Returns the count of values changed.
using UnitOfItem = std::function<std::string(int16_t)>;
int32_t Convert_Record_Units(int32_t first_node, int32_t last_node, int32_t first_pipe, int32_t last_pipe,
                             const UnitOfItem& from, const UnitOfItem& to);
// The same for the records from `first_node` and `first_pipe` to the end,
// from the units `source_unit` gives into the open model's header units.
int32_t Convert_Records_To_Model_Units(int32_t first_node, int32_t first_pipe, const UnitOfItem& source_unit);

}  // namespace nv::model
