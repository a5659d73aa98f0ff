/*
 * Finds the equivalent length of a fitting from its code and the pipe's inside diameter. The
 * diameter is converted to millimetres, the code selects a fixed length or a banded list in
 * metres, and the result is converted to the LUS unit. Codes without an entry give 0.
 */
#include "analysis/design/uk_fittings.h"

#include <initializer_list>

#include "base/unit_factors.h"

namespace nv::analysis::design {

namespace {

// Bands a <= d < b: the upper limits in mm, then one length (m) more than
// limits for d at or above the last.
float band(float d, std::initializer_list<float> limits, std::initializer_list<float> lengths) {
  const float* len = lengths.begin();
  // Limits must ascend, since the first one above d wins. With code 3 and d = 80, the test 80 < 80
  // fails and 80 < 111 holds, giving 7.5 m.
  for (float l : limits) {
    if (d < l) return *len;
    ++len;
  }
  return *len;
}

float metres(int16_t code, float d) {
  switch (code) {
    case 1: return band(d, {26}, {2, 4});
    case 2: return 4;
    case 3: case 4: case 5: case 6: case 7:
      return band(d, {80, 111, 159, 221, 279, 291}, {4.5f, 7.5f, 10.5f, 14.5f, 19, 25, 31});
    case 10: case 11: return band(d, {26}, {3.25f, 0});
    case 12: case 17: return band(d, {26}, {2.25f, 0});
    // Unlike the bands, the limit itself belongs to the lower side here: 25 gives 0, while 25.5
    // already gives 1.95.
    case 13: case 19: return d <= 25 ? 0.0f : 1.95f;
    case 14: case 18: return band(d, {26}, {0.45f, 0});
    case 15: return band(d, {26, 51, 80, 111}, {3.7f, 5.36f, 7, 10.6f, 14.4f});
    case 16: return band(d, {26, 51, 111}, {3.7f, 4.36f, 5.5f, 10.9f});
    case 21: return band(d, {26}, {2.45f, 4.68f});
    case 22: return band(d, {26}, {4.45f, 4.68f});
    case 90: case 103: case 110:
      return band(d, {26, 51, 80, 111, 160, 221, 280, 312}, {0.5f, 1, 1.5f, 2.5f, 3.5f, 5, 7, 10.5f, 14.5f});
    case 91:
      return band(d, {26, 51, 80, 111, 160, 221, 280, 312}, {1.5f, 3, 4.5f, 7.5f, 10.5f, 14.5f, 19, 25, 31});
    case 104: return band(d, {51, 80, 111, 160, 221, 280, 312}, {0.3f, 0.6f, 0.9f, 1.2f, 1.5f, 1.8f, 2.1f, 2.4f});
    case 105: case 106: return 2.5f;
    case 107: return band(d, {26, 80, 111, 160, 221, 280, 312}, {0.4f, 0.6f, 1.5f, 1.2f, 1.8f, 2.4f, 2.7f, 3});
    case 108: return band(d, {26, 51}, {0.3f, 0.45f, 0});
    case 111: case 112:
      return band(d, {26, 51, 80, 111, 160, 221, 280, 312}, {0.45f, 0.68f, 1, 1.8f, 2.7f, 4.2f, 6, 8, 10.5f});
    default: return 0;
  }
}

}  // namespace

float UK_Fitting_EqL(int16_t code, float inside_diameter) {
  if (code < 0) return 0;
  // Both factors express the metric unit in the internal one, so the diameter is divided to reach
  // millimetres and the length is multiplied to leave metres.
  const float d = float(inside_diameter / nv::shell::Get_Unit_Factor("DUS", "MM"));
  return float(metres(code, d) * nv::shell::Get_Unit_Factor("LUS", "M"));
}

}  // namespace nv::analysis::design
