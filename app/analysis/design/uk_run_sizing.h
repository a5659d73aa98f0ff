// Sizing of one run of a UK service line (the whole line, the part up to
// a governor or the part after it): each listed segment takes the
// smallest size of its group that keeps the end pressure above the
// target, a segment too fast takes the next size, and a composite run ends
// in the next smaller size as far as the pressure allows. Base units
// throughout: psi gauge, feet, inches, cubic feet per hour, feet per
// second. Arrays are indexed by segment number (1 to 20); element 0 of
// the sizes and lengths receives a composite's smaller size and length.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "analysis/design/uk_fittings.h"

namespace nv::analysis::design {

inline constexpr int kRunSegments = 21;  // segment numbers 0 to 20
inline constexpr int kSegmentFittings = 10;
inline constexpr float kVelocityLimit = 49.215f;        // ft/s, about 15 m/s
inline constexpr float kCompositeMinLength = 206.703f;  // ft, about 63 m
inline constexpr float kUSVelocityLimit = 650.0f, kUSCompositeMinLength = 10.0f;

// A pipe-table row as the sizing reads it.
struct PipeRow {
  float diameter = 0, efficiency = 1, roughness = 0;
  std::string name;
};
// The pipe table's rows (1 up); 0 diameter for a row it does not hold.
using PipeRowReader = std::function<PipeRow(int16_t row)>;
PipeRow store_pipe_row(int16_t row);

// Size groups 1 to G: [g][0] the number of candidates, [g][1..] their rows
// in ascending order. Entry 0 unused.
using SizeGroups = std::vector<std::vector<int16_t>>;

struct UkRun {
  int16_t equation = 0;
  std::array<float, kRunSegments> p1{}, p2{}, velocity{}, length{};
  std::array<std::string, kRunSegments> size;
  float dp_max = 0, p_min = 0;
  double flow = 0;
  float elevation = 0, temperature = 519.67f, gravity = 0.6f, viscosity = 0.0000069f;
  SizeGroups groups{{}};
  int16_t start_fitting = -1, end_fitting = -1;
  int16_t first = 1, last = 1;
  // 1..G a listed segment of that group; negative a fixed size.
  std::array<int16_t, kRunSegments> group{};
  // [k][0] the count, [k][1..] fitting codes (looked up plus 100).
  std::array<std::array<int16_t, kSegmentFittings + 1>, kRunSegments> fittings{};
  int16_t mode = 1;   // 0 calculate, 1 size, 2 size with a composite
  int16_t split = 0;  // in: 0 allows a composite, negative forbids; out: the split segment
  PipeRowReader rows = store_pipe_row;
  // Equivalent length of a fitting code at an inside diameter.
  std::function<float(int16_t code, float diameter)> fitting_length = UK_Fitting_EqL;
  // A method that names its fittings looks them up here instead: the
  // driver's own number of the name, the diameter, the kind (0 listed or
  // a tee, 1 start, 2 end) and the segment's size group index. Listed
  // fittings are passed as they stand, without the UK codes' 100.
  std::function<float(int16_t code, float diameter, int16_t kind, int16_t group)> named_fitting;
  float velocity_limit = kVelocityLimit, composite_min_length = kCompositeMinLength;
};

// Result codes: 0 sized, 100 calculated only, -11 sized after a velocity
// step, -2 -3 -5 -8 -13 -15 composite refused, -4 pressure not met, -6
// invalid inlet pressure, -9 velocity not met, -10 a zero diameter.
int16_t Size_UK_Run(UkRun& run);

// One segment: the outlet pressure (and atmospheric pressure) over the
// equivalent length at the given size.
float uk_segment_p2(int16_t equation, float diameter, float length, float efficiency, float roughness,
                    double flow, float p1, const UkRun& conditions, float& patm);

}  // namespace nv::analysis::design
