// Unit factors and temperature conversion of the calculation library, for
// its own calculations. A factor turns a value in the named unit into the
// library's internal unit (internal = value * factor); -1 for an unknown
// unit set or unit.
#pragma once

namespace nv::calc {

// The unit set key and unit name are judged on their first 11 characters,
// upper-cased; x is the heating value (Btu/cf) for the "KILOW" flow unit.
double unit_factor(const char* key, const char* unit, float x = 0.0f);
// The same factors from constants rounded to single precision.
float unit_factor_single(const char* key, const char* unit, float x = 0.0f);
// Temperature between the scales named by their first letters (C, F, K, R);
// any other letter returns t unchanged.
float convert_temperature(const char* from, const char* to, float t);

}  // namespace nv::calc
