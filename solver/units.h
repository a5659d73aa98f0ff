// The solver's own unit factors and temperature conversion, with the same
// constants as the store's geometry code (the solver never calls the store).
#pragma once

#include <cstdint>
#include <string_view>

namespace nv::solver {

// Factor that turns 1 of `unit` into the base unit of `quantity_class`
// (psi, feet, inches, cubic feet per hour ...). Unknown unit 1, unknown
// class 0; `x` matters only for energy flows in class "Q".
double unit_factor(std::string_view quantity_class, std::string_view unit, double x = 0.0);

// Degrees Rankine from a temperature on scale 0 F, 1 C, 2 K, other: as is.
float temp_to_rankine(int16_t scale, float t);
// The inverse, for writing results back in the model's scale (3: Rankine).
float rankine_to_scale(int16_t scale, float r);

}  // namespace nv::solver
