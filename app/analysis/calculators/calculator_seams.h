// What the calculators use of services built elsewhere: the sizing-type
// list of the service-line design methods. Each entry starts with a
// stand-in that follows its owner's description; the owner replaces it in
// one place.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "lists/list_control.h"

namespace nv::analysis {

struct CalculatorSeams {
  // Fills "No" 0, "Mains" 1, "Services" 2, "Both" 3 (codes as item data),
  // emptying the list first when `clear` is set.
  std::function<void(nv::lists::ListControl& list, const std::string& key, int16_t clear)> Fill_Size_OK_List;
};
CalculatorSeams& calculator_seams();
void reset_calculator_seams();

}  // namespace nv::analysis
