// The atmospheric pressure a node takes when it is made without one: the
// value of the model's method (header item 95) at the node's elevation, as
// the solver computes it, in the unit the solver writes it back in.
#pragma once

#include <cstdint>
#include <string_view>

namespace nv::editor {

// psia at an elevation in feet by the solver's method code; 0 when the
// method computes nothing ("None", "None - Entered").
double method_patm_psia(int16_t method, double elevation_feet);
// The atmosphere a gauge pressure stands on at an elevation in feet, psia:
// the model's method's; under a method that computes none, the standard
// atmosphere there (a new model's method), never 0.
double gauge_patm_psia(double elevation_feet);
// Gives node r, when its own atmospheric pressure is 0, the one a gauge
// pressure stands on at its elevation (under "None" it is then the node's
// entered value); true when it was set.
bool Fill_Node_Patm(int32_t r);
// The same for every live node from record `first` to the last.
void Fill_Nodes_Patm(int32_t first);
// Whether a solve would add no atmosphere to node r's gauge pressure: the
// model's method computes none and the node holds none of its own, and its
// pressure unit is not an absolute one.
bool Node_Patm_Missing(int32_t r);
// The atmosphere a solve takes at node r, psi: its own under a method that
// computes none, else the method's at its elevation.
double Node_Solve_Patm_Psi(int32_t r);
// The ranges of store/model/value_ranges.h that hang on the atmosphere, as
// the solve reads them. An elevation in a unit of the given factor (feet
// per unit): a single, and where the model's method computes the
// atmosphere, one at which it is above 0 and in range (the solve refuses
// "No Atmospheric Pressure At This Elevation" below; 1e30 ft is there).
bool Elevation_Value_In_Range(double elevation, double unit_factor);
// A regulator's set or a compressor's control pressure in a unit of the
// given factor, on its outlet node: with the atmosphere the solve adds
// there, a pressure the laws take ("Set Pressure Out Of Range" otherwise).
bool Set_Pressure_Value_In_Range(int32_t outlet, double value, double unit_factor);
// The one road that names a new base pressure unit (header item 1): the
// unit every node's atmosphere is held in too, so each stored atmosphere is
// converted and reads the same in psi. The undo journal keeps no header, and
// its earlier images hold atmospheres in the old unit: it starts again when
// one was converted. True when an atmosphere was converted.
bool Set_Base_Pressure_Unit(std::string_view unit);

}  // namespace nv::editor
