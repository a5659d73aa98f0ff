// The ranges of the values a pipe's flow law can take, read alike by the
// solver (which refuses a pipe outside them, naming it), the data check and
// the imports. A record keeps anything a single holds; these are narrower.
#pragma once

namespace nv::store {

// Efficiency as a factor (after the efficiency unit and the table row's
// own): the flow of a drop is in proportion to it, so 0 or below passes no
// gas or passes it against the drop, and past twice the law's own flow no
// pipe is that smooth (3e38 solves as a pipe of no drop).
inline constexpr double kMostEfficiency = 2.0;
inline bool efficiency_in_range(double e) { return e > 0 && e <= kMostEfficiency; }

// Inside diameter in inches: above 0, and no more than 1,000 in (83 ft;
// the largest gas mains are a few feet), past which the laws' D^2.5 makes
// the drop of any flow vanish (a bore of 1e38 solves as no drop).
inline constexpr double kMostBoreInches = 1000.0;
inline bool bore_in_range(double d) { return d > 0 && d <= kMostBoreInches; }
// The same bound on a size read from outside before its unit is known: the
// bound in the smallest unit a size is given in (millimetres).
inline constexpr double kMostBoreAnyUnit = kMostBoreInches * 25.4;

// Roughness against the bore, for the laws with the rough-pipe term
// log10(3.7 D / e) (the fully turbulent law and Colebrook's): at 3.7 bores
// or more the term is 0 or below, no friction at all.
inline bool law_takes_roughness(int law) { return law == 10 || law == 14; }
inline bool roughness_in_range(double e, double d) { return e > 0 && e < 3.7 * d; }

// Length in feet (with the fittings' equivalent length): the solver
// refuses a pipe shorter than a thousandth of a foot, so a length below it
// (0, below 0, 1e-50) is none a pipe can have.
inline constexpr double kLeastLengthFeet = 0.001;
inline bool length_in_range(double feet) { return feet >= kLeastLengthFeet && feet <= 3.4028234663852886e38; }

}  // namespace nv::store
