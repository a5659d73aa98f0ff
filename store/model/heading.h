// A bearing's direction as GetXY steps along it: the angle brought within a
// turn as the old runtime kept it (a single), then its cosine and sine, so
// a row of points along one bearing takes its direction once.
#pragma once

#include <cmath>

namespace nv::store {

struct Heading {
  double cos = 1, sin = 0;
};

inline Heading heading(double angle) {
  if (std::fabs(angle) > 6.2831855) {
    double turns = std::floor(angle / (2 * M_PI));
    angle = static_cast<float>(angle - turns * 2 * M_PI);
  }
  return {std::cos(angle), std::sin(angle)};
}

}  // namespace nv::store
