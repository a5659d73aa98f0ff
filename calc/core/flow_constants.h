// Constants of the flow laws that the calculation library's pipe-flow kernel
// and the solver's link conductances both use: one header, so that the two
// libraries cannot drift apart on a law they both offer.
// Units: cfh at base conditions, inches, feet, psi, degrees Rankine.
#pragma once

#include <cmath>

namespace nv::calc {

// The Spitzglass constant of the squared-pressure (high-pressure) form.
inline constexpr double kSpitzglass = 2209.0;

// Inches of water in one psi. The low-pressure forms were fitted with the
// drop in inches of water; taken in psi the drop carries this factor.
inline constexpr double kInchesWaterPerPsi = 27.684;

// The low-pressure Spitzglass constant: the high-pressure one times the
// square root of the inches of water in a psi.
inline double spitzglass_low_pressure() { return kSpitzglass * std::sqrt(kInchesWaterPerPsi); }

// The IGE low-pressure constant. The low-pressure form follows from the
// medium-pressure one (117.3 Tb / Pb on P1^2 - P2^2) by
// P1^2 - P2^2 = 2 Pav (P1 - P2) with Pav taken as Pb: 117.3 x sqrt 2 on
// Tb / sqrt(Pb), with the drop P1 - P2 in psi.
inline constexpr double kIgeLowPressure = 165.94;

}  // namespace nv::calc
