// Link conductance by flow equation: the per-code constants of a solve and
// the conductance of one pipe or fitting. Called by the link input (reading
// mode) and again by sizing whenever a size changes.
#pragma once

#include <cstdint>

namespace nv::solver {

// Fills CodeCoefficient and CodeExponent from the base conditions.
void fill_code_tables();

// K of link j for diameter d (in), length l (ft), efficiency e, roughness
// r (in); mode 1 while reading the network. -1: the ends' elevation
// difference exceeds the length; -2: the equation cannot take the size.
float link_conductance(int32_t j, float d, float l, float e, float r, int32_t mode);

// Next candidate size of sizable link j from position a (0 up, else down);
// 0 when its group has none.
int32_t step_candidate(int32_t j, int32_t a, int16_t direction);

// Nominal sizes of corrugated stainless tubing and their flow constants.
bool tubing_size_known(double d);
void tubing_constants(double d, double& a, double& b);

// Codes whose conductance keeps the elevation term.
bool code_keeps_elevation(int code);

}  // namespace nv::solver
