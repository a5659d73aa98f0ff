// What a fitting row's pressure-drop method says about its length: the
// methods that stand for a length of pipe, and the code the equivalent
// length gives for the others.
#pragma once

#include <cstdint>

namespace nv::store {

// Methods of the fitting table (its Fitting Type).
inline constexpr int16_t kFittingCraneK = 52;
inline constexpr int16_t kFittingCraneCv = 53;

// An equivalent-length row (method 0, and the codes below 52 that the
// table window writes as such) and the two Crane methods have a length of
// pipe; a generic or fixed drop and the meters have none.
inline bool fitting_type_has_length(int32_t type) {
  return type < kFittingCraneK || type == kFittingCraneK || type == kFittingCraneCv;
}

// What CalcEqLFtgNo gives for a row of a method without a length.
inline constexpr float kFittingNoLength = -5;

// Crane's fully turbulent friction factor of clean commercial steel pipe,
// by the nominal size whose schedule 40 bore is nearest the given inside
// diameter (inches); the ends of the table hold beyond it.
double crane_turbulent_friction(double inside_diameter);

}  // namespace nv::store
