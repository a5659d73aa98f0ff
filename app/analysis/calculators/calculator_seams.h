// What the calculators use of services built elsewhere: the sizing-type
// list of the service-line design methods, and the gas property boxes of
// the default values window. Each entry starts with a
// stand-in that follows its owner's description; the owner replaces it in
// one place.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "lists/list_control.h"

namespace nv::analysis {

// Texts for the default values window's boxes, in its own units.
struct DefaultGasProperties {
  std::string gravity, viscosity, heating_value, heat_ratio, viscosity_unit, heating_value_unit;
};

struct CalculatorSeams {
  // Fills "No" 0, "Mains" 1, "Services" 2, "Both" 3 (codes as item data),
  // emptying the list first when `clear` is set.
  std::function<void(nv::lists::ListControl& list, const std::string& key, int16_t clear)> Fill_Size_OK_List;
  // The default values window: the units its viscosity and heating-value
  // lists show, and its four gas property boxes with their unit captions.
  std::function<void(std::string& viscosity_unit, std::string& heating_value_unit)> Default_Gas_Units;
  std::function<void(const DefaultGasProperties& values)> Set_Default_Gas_Properties;
};
CalculatorSeams& calculator_seams();
void reset_calculator_seams();

}  // namespace nv::analysis
