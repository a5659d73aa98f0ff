// The chords an arc is drawn or flattened with: whole steps of its sweep,
// never more than one turn holds (past a turn the pen only goes round the
// same circle again, so a stored angle of a million radians draws as one
// turn), and none for a sweep below 0 or not a number.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace nv::platform {

inline int32_t arc_chords(double sweep, double step) {
  constexpr double kFullTurn = 6.283185307179586;
  if (!(step > 0)) return 0;
  const double n = std::floor(sweep / step), most = std::ceil(kFullTurn / step);
  if (!(n > 0)) return 0;
  return static_cast<int32_t>(std::min(n, std::min(most, 1e9)));
}

}  // namespace nv::platform
