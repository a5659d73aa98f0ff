#include "analysis/header_numbers.h"

#include <cfenv>
#include <cmath>

#include "base/engineering_helpers.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "model/header_file.h"
#include "store/model/value_ranges.h"

namespace nv::analysis {
namespace {

namespace vr = nv::store;

enum class Rule {
  BasePressure,
  BaseTemperature,
  Temperature,
  DesignFactor,
  Tolerance,
  Iterations,
  Setting,
  RowReduction,
  Percent,
  Passes,
  Pressure
};
struct ItemRule {
  int32_t item;
  const char* caption;
  Rule rule;
};
// Every header item a window takes as a typed number, with its range as the
// solve reads it.
constexpr ItemRule kRules[] = {
    {0, "Base Pressure", Rule::BasePressure},
    {2, "Base Temperature", Rule::BaseTemperature},
    {10, "Design Factor", Rule::DesignFactor},
    {11, "Convergence Tolerance", Rule::Tolerance},
    {13, "Divergence Limit", Rule::Iterations},
    {14, "Maximum Iterations", Rule::Iterations},
    {15, "Row Reduction Limit", Rule::RowReduction},
    {16, "Lower Dampening Factor", Rule::Percent},
    {18, "Influence Factor", Rule::Setting},
    {20, "System Pressure", Rule::Pressure},
    {22, "Pass Limit", Rule::Passes},
    {24, "Insulation Thickness", Rule::Setting},
    {26, "Ambient Temperature", Rule::Temperature},
    {27, "Pipe Conductivity", Rule::Setting},
    {40, "Insulation Conductivity", Rule::Setting},
    {45, "Maximum Velocity", Rule::Setting},
    {51, "Path Factor", Rule::Setting},
    {52, "Length Path Factor", Rule::Setting},
    {59, "Environment Conductivity", Rule::Setting},
};

const ItemRule* rule_of(int32_t item) {
  if (item >= 80 && item <= 89) {
    static constexpr ItemRule condition{80, "Condition Pressure", Rule::Pressure};
    return &condition;
  }
  for (const ItemRule& r : kRules)
    if (r.item == item) return &r;
  return nullptr;
}

std::string unit_or_item(const std::string& unit, int16_t item) {
  return unit.empty() ? nv::shell::Buffer_To_Text(nv::model::Get_Hdr_Text(item)) : unit;
}

}  // namespace

bool Is_Header_Number_Item(int32_t item) { return rule_of(item) != nullptr; }

bool Header_Item_In_Range(int32_t item, double v, const HeaderNumberUnits& units) {
  const ItemRule* r = rule_of(item);
  if (!r) return true;
  const std::string temperature_unit = nv::shell::Buffer_To_Text(nv::model::Get_Hdr_Text(3));
  switch (r->rule) {
    case Rule::BasePressure:
      return nv::shell::Base_Pressure_Value_In_Range(v, unit_or_item(units.base_pressure, 1));
    case Rule::BaseTemperature:
    case Rule::Temperature:
      // Counted in the model's temperature unit, as the solve counts both.
      return nv::shell::Base_Temperature_Value_In_Range(v, temperature_unit);
    case Rule::DesignFactor:
      return vr::design_factor_in_range(v);
    case Rule::Tolerance:
      return vr::tolerance_in_range(v * nv::shell::Get_Unit_Factor("QUS", unit_or_item(units.flow, 12)));
    case Rule::Iterations:
      // A whole count: a fraction is none ("2.5" was taken as 2).
      return v == std::trunc(v) && vr::iterations_in_range(v);
    case Rule::Setting:
      return vr::setting_in_range(v);
    case Rule::RowReduction:
      return vr::row_reduction_in_range(v);
    case Rule::Percent:
      return vr::percent_in_range(v);
    case Rule::Passes:
      // A whole count: "0.5" was taken as 0, which the solve reads as pipes
      // times table rows, and "2.5" as 2.
      return v >= 0 && v <= 2147483647.0 && v == std::trunc(v);
    case Rule::Pressure:
      return nv::shell::Pressure_Value_In_Range(
          v, nv::shell::Get_Unit_Factor("PUS", unit_or_item(units.system_pressure, 19)));
  }
  return true;
}

bool Header_Item_Number(int32_t item, const std::string& text, double& value, const HeaderNumberUnits& units,
                        const std::string& field) {
  double v = 0;
  const ItemRule* rule = rule_of(item);
  if (!nv::shell::typed_cell_number(text, v, !field.empty() ? field : rule ? rule->caption : std::string()))
    return false;
  if (!Header_Item_In_Range(item, v, units)) {
    const ItemRule* r = rule_of(item);
    nv::shell::Refuse_Out_Of_Range(r ? r->caption : "Value", "Model", nv::shell::Buffer_To_Text(text));
    return false;
  }
  // The solve counts iterations and passes in whole numbers, which the
  // range above holds them to: the item keeps the count as typed.
  value = v;
  return true;
}

}  // namespace nv::analysis
