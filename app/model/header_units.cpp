/*
 * Rewrites stored numbers when the units named by a header differ from those the numbers were held
 * in. Lists of pairs tie each field to the header item that names its unit; Convert_Record_Units
 * walks them over nodes, then pipes, and Value_In_Header_Unit converts each number. Nothing marks
 * a record as converted, so running the same range twice converts it twice.
 */
#include "model/header_units.h"

#include <algorithm>
#include <climits>

#include "base/unit_factors.h"
#include "model/header_file.h"
#include "store/model/pressure_units.h"
#include "store/model/unit_table.h"
#include "store/nv10gdi.h"

namespace nv::model {
namespace {

// Gives the unit table key for items that convert by a plain factor. Temperature (item 3) is
// absent because its scales also differ by an offset, and Value_In_Header_Unit handles it first.
const char* key_of(int16_t unit_item) {
  switch (unit_item) {
    case 1:
    case 19:
      return "PUS";
    case 4:
      return "ZUS";
    case 25:
      return "LUS";
    case 5:
      return "VUS";
    case 7:
      return "EUS";
    case 9:
      return "HVUS";
    case 12:
      return "QUS";
    case 46:
      return "VELUS";
    default:
      return nullptr;
  }
}

// The size of a unit as the readers take it: a unit of no size counts 1.
double size_of(const char* key, std::string_view unit) {
  return nv::store::atmosphere_unit_factor(nv::shell::Get_Unit_Factor(key, unit));
}

}  // namespace

double Value_In_Header_Unit(int16_t unit_item, double value, std::string_view from, std::string_view to) {
  if (unit_item == 3) {
    // The scales by the unit table; a name of none is read as it stands
    // (Rankine), as every reader takes it.
    return nv::shell::Convert_Temperature(from, to, value);
  }
  const char* key = key_of(unit_item);
  // An item that names no known kind of unit leaves the number as it is.
  if (!key) return value;
  const double f_from = size_of(key, from), f_to = size_of(key, to);
  // Goes through the base unit: 10 in a unit of size 2 becomes 10 * 2 / 4 = 5 in one of size 4.
  // Equal sizes return the value itself, so no rounding creeps in and the caller sees no change.
  return f_from == f_to ? value : value * f_from / f_to;
}

const std::vector<HeldField>& Node_Fields_In_Header_Units() {
  // Each pair holds the header item naming the unit, then the field's code: field 316 is in the
  // unit of item 1.
  static const std::vector<HeldField> f = {{1, 316}, {3, 314}, {4, 345}, {5, 317}, {9, 320}};
  return f;
}
const std::vector<HeldField>& Pipe_Fields_In_Header_Units() {
  static const std::vector<HeldField> f = {{7, 11}};
  return f;
}
const std::vector<HeldField>& Header_Items_In_Header_Units() {
  // Here the second number is a header item too: item 24 is in the unit named by item 25.
  // Convert_Record_Units does not touch these.
  static const std::vector<HeldField> f = {{1, 0},   {3, 2},   {3, 26},  {12, 11}, {19, 20}, {19, 80},
                                           {19, 81}, {19, 82}, {19, 83}, {19, 84}, {19, 85}, {19, 86},
                                           {19, 87}, {19, 88}, {19, 89}, {25, 24}, {46, 45}};
  return f;
}

// Ranges include both ends and are cut to start at 1 and stop at the count read from record 0. The
// result counts changed fields, not records, so a node with two changed fields adds 2.
int32_t Convert_Record_Units(int32_t first_node, int32_t last_node, int32_t first_pipe, int32_t last_pipe,
                             const UnitOfItem& from_unit, const UnitOfItem& to_unit) {
  char b[257] = {};
  int32_t changed = 0;
  auto convert = [&](const std::vector<HeldField>& fields, int32_t first, int32_t last, auto get, auto set) {
    for (const HeldField& f : fields) {
      const std::string from = from_unit(f.unit_item), to = to_unit(f.unit_item);
      for (int32_t r = first < 1 ? 1 : first; r <= last; ++r) {
        const double v = get(r, f.code);
        const double w = Value_In_Header_Unit(f.unit_item, v, from, to);
        if (w == v) continue;
        set(r, f.code, w);
        ++changed;
      }
    }
  };
  convert(
      Node_Fields_In_Header_Units(), first_node, std::min(last_node, int32_t(GetNdtVal(0, b, 368))),
      [&](int32_t r, int32_t c) { return GetNdtVal(r, b, c); },
      [](int32_t r, int32_t c, double v) { SetNdtVal(r, c, "", v); });
  convert(
      Pipe_Fields_In_Header_Units(), first_pipe, std::min(last_pipe, int32_t(GetPdtVal(0, b, 100))),
      [&](int32_t r, int32_t c) { return GetPdtVal(r, b, c); },
      [](int32_t r, int32_t c, double v) { SetPdtVal(r, c, "", v); });
  return changed;
}

// INT32_MAX is cut to the record count, so this runs to the last record. The open header must
// already name the final units, and the first numbers must skip records already in them.
int32_t Convert_Records_To_Model_Units(int32_t first_node, int32_t first_pipe,
                                       const UnitOfItem& source_unit) {
  return Convert_Record_Units(first_node, INT32_MAX, first_pipe, INT32_MAX, source_unit,
                              [](int16_t item) { return Get_Hdr_Text(item); });
}

}  // namespace nv::model
