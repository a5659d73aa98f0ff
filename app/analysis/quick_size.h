// The editor's solve commands that need no solve dialog: Quick Solve, the
// quick pipe sizing that runs one sizing solve per facility type of a
// sizing settings file and checks the results against its limits, and the
// efficiency calibration that adjusts selected pipes until a node's solved
// pressure matches a measured one.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "editwin/editor_seams.h"

namespace nv::analysis {

struct QuickSizeState {
  std::string Last_Size_Spec;
  // Base pressure units; the next efficiency run's default.
  float Efficiency_Pressure_Tolerance = 0;
};
QuickSizeState& quick_size_state();
void reset_quick_size_state();

void CMD_Qwk_Solve();
// Style 1 runs the named settings straight; 0 shows its window first.
void CMD_Qwk_Size(int16_t style);
void CMD_Calc_E();

// Flow exponent and difference form of the first link at a node, by the
// absolute value of its equation code.
struct EfficiencyLaw {
  bool squared = true;
  float n = 0.5f;
};
EfficiencyLaw efficiency_law(int32_t equation_code);
// The factor by which the efficiency must change for the node now at
// `current` to reach `target` (both gauge, base units). NaN when the
// target difference is zero.
double efficiency_factor(const EfficiencyLaw& law, double first_absolute, double second_atmospheric,
                         double current, double target);

void bind_quick_size_methods(std::map<std::string, std::function<void(nv::editor::MethodCall&)>>& m);

}  // namespace nv::analysis
