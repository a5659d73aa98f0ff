// Unit factors and temperature scales: one source compiled into both the
// model store and the solver, so a unit name means the same to both.
#pragma once

#include <cstdint>

namespace nv::units {

// Feet per metre as the stored single of 3.28084.
inline constexpr double kFeetPerMetre = 3.2808399200439453;

// Factor that turns 1 of `unit_name` into the base unit of `unit_class`
// (psi, feet, inches, cubic feet per hour ...); for the class "T" the scale
// code of the unit. The name counts on its first 11 characters, upper-cased;
// an unknown unit gives 1, an unknown class 0. `x` (a heating value) matters
// only for electric power in the flow class.
double unit_factor(const char* unit_class, const char* unit_name, double x = 0.0);

// Degrees Rankine from a temperature on scale 0 F, 1 C, 2 K, any other as is.
float temp_to_rankine(int16_t scale, float t);
// The inverse, for writing results back in the model's scale.
float rankine_to_scale(int16_t scale, float r);
// A temperature moved to an absolute scale by its unit's first letter: "F"
// to Rankine, "K" times 1.8, any other letter as is.
float temp_unit_to_rankine(const char* unit_letter, float t);

}  // namespace nv::units
