// The ranges of the values a pipe's flow law, a node's pressure and the base
// conditions can take, read alike by the solver (which refuses an item
// outside them, naming it), the data check, the imports and every road that
// sets such a value. A record keeps anything a single holds; these are
// narrower.
#pragma once

#include <cstdint>
#include <limits>

namespace nv::store {

// A double truncated toward zero into a whole number of T's width, as the
// field setters store numbers. The setters refuse a value past the field's
// width before it gets here (store/model/field_ranges.h); a road that did
// not ask gets the nearest number the width holds, never a wrapped one (a
// status of 256 once came out 0, an open pipe), and NaN gives 0.
template <class T>
inline T truncate_to(double v) {
  if (!(v == v)) return 0;
  constexpr double lo = static_cast<double>(std::numeric_limits<T>::min());
  constexpr double hi = static_cast<double>(std::numeric_limits<T>::max());
  if (v <= lo) return std::numeric_limits<T>::min();
  if (v >= hi) return std::numeric_limits<T>::max();
  return static_cast<T>(v);
}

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

// A node's pressure in psi (gauge or absolute): the laws work on its
// square and the results keep it as a single, and past 100,000 psi (6,900
// bar, far past any pipe's rating) no drop of any flow is seen (a source of
// 3e38 psi solves every node to 3e38). Not a number is outside too.
inline constexpr double kMostPressurePsi = 100000.0;
inline bool pressure_in_range(double p) { return p >= -kMostPressurePsi && p <= kMostPressurePsi; }
// A regulator's set or a compressor's control pressure is gauge: the solve
// holds its outlet at it plus the outlet's atmosphere, a node's pressure.
inline bool set_pressure_in_range(double gauge_psi, double outlet_patm_psi) {
  return pressure_in_range(gauge_psi + outlet_patm_psi);
}

// A node's atmosphere in psi: none (0: a gauge pressure is then taken as
// absolute) up to 30 psi, twice the sea-level atmosphere (the lowest dry
// land has 15.5 psi). Below 0 no air is there; far above, the atmosphere
// swamps every gauge pressure (3e38 solves every node to 3e38).
inline constexpr double kMostAtmospherePsi = 30.0;
inline bool atmosphere_in_range(double p) { return p >= 0 && p <= kMostAtmospherePsi; }

// Length in feet (with the fittings' equivalent length): the solver
// refuses a pipe shorter than a thousandth of a foot, so a length below it
// (0, below 0, 1e-50) is none a pipe can have.
inline constexpr double kLeastLengthFeet = 0.001;
inline bool length_in_range(double feet) { return feet >= kLeastLengthFeet && feet <= 3.4028234663852886e38; }

// The base conditions every flow is counted at: a pressure in psi absolute
// above 0 and no more than a node's atmosphere may be (a base of 3e38 or of
// -14.73 scales every flow to nonsense), and a temperature in degrees Rankine
// above absolute zero and no more than 1,000 R (540 F; base conditions lie
// near 60 F, and -500 F is below absolute zero).
inline bool base_pressure_in_range(double psi) { return psi > 0 && psi <= kMostAtmospherePsi; }
inline constexpr double kMostBaseTemperatureRankine = 1000.0;
inline bool base_temperature_in_range(double rankine) {
  return rankine > 0 && rankine <= kMostBaseTemperatureRankine;
}
// A node's gas temperature takes the same bound: the laws and the
// compressibility work on it in Rankine, and 1e30 or -500 F is no gas.
inline bool gas_temperature_in_range(double rankine) { return base_temperature_in_range(rankine); }

// A node's gas properties, in whatever unit the model names for each: bounds
// past any gas in the smallest unit each is given in, so that no gas is
// refused in any unit and 1e30 is refused in all. A viscosity of a
// centipoise (10,000 micropoise) is water's, a hundred times natural gas's;
// no fuel gas yields 1e9 J/m3 (27,000 Btu/cf: butane's is 3,300); none piped
// is ten times as heavy as air (butane is 2; the sign of a gravity marks it
// unknown); and the ratio of a gas's specific heats lies between 1 and 5/3.
// Values of none (0, below 0) are the solve's own to refuse, by its code.
inline constexpr double kMostViscosityAnyUnit = 1.0e4;
inline constexpr double kMostHeatingValueAnyUnit = 1.0e9;
inline constexpr double kMostGravity = 10.0;
inline constexpr double kMostHeatRatio = 2.0;
inline bool gas_property_in_range(int32_t code, double v) {
  const double size = v < 0 ? -v : v;
  switch (code) {
    case 317:
      return size <= kMostViscosityAnyUnit;
    case 318:
      return size <= kMostGravity;
    case 319:
      return size <= kMostHeatRatio;
    case 320:
      return v >= 0 && v <= kMostHeatingValueAnyUnit;
    default:
      return true;
  }
}

// The design factor scales every adjustable load: 0 or below turns the
// loads off or into sources, and past a thousandfold no network is being
// designed but another one (1e30 squares past what a single holds).
inline constexpr double kMostDesignFactor = 1000.0;
inline bool design_factor_in_range(double f) { return f > 0 && f <= kMostDesignFactor; }

// The convergence tolerance in cubic feet an hour: above 0, and no more
// than a million (a city gate's whole flow), past which every node of any
// network counts as balanced before the first iteration (1e30 completes at
// once).
// Below a millionth of a cubic foot an hour a node's balance is under the
// rounding of the single-precision flows it sums: the solve could only
// stall or run to its limit (1e-30 never completes).
inline constexpr double kMostToleranceCfh = 1.0e6;
inline constexpr double kLeastToleranceCfh = 1.0e-6;
inline bool tolerance_in_range(double cfh) { return cfh >= kLeastToleranceCfh && cfh <= kMostToleranceCfh; }

// The iteration and divergence limits: whole counts of 1 to 32,000.
inline constexpr double kMostIterations = 32000.0;
inline bool iterations_in_range(double n) { return n >= 1 && n <= kMostIterations; }

// The row reduction limit: an elimination multiplier no larger is skipped.
// Normally 0; past 1 the skipped terms are those of real pipes, and a
// network's elimination no longer solves it (1e30 skips every one, and the
// solve stalls).
inline constexpr double kMostRowReduction = 1.0;
inline bool row_reduction_in_range(double v) { return v >= 0 && v <= kMostRowReduction; }

// The diversity methods: none (0) and the two the solve knows (1, 2).
inline bool diversity_method_known(double code) { return code == 0 || code == 1 || code == 2; }

// A solve setting that is a size, a rate or a factor with no use below 0
// (row reduction, path factors, velocity, thickness, conductivities): not
// below 0 and within what the single the solver reads it as holds.
inline constexpr double kMostSingle = 3.4028234663852886e38;
inline bool setting_in_range(double v) { return v >= 0 && v <= kMostSingle; }
// A value with no narrower range (a load, a source's negative one among
// them): what the single a record keeps it in holds.
inline bool single_in_range(double v) { return v >= -kMostSingle && v <= kMostSingle; }

// A load in cubic feet an hour, a source's negative one among them: within
// ten thousand million (a whole country's gas flows at less), past which the
// laws' squares of the flows it makes leave what a single holds (1e30 cfh
// solves to no number).
inline constexpr double kMostLoadCfh = 1.0e10;
inline bool load_in_range(double cfh) { return cfh >= -kMostLoadCfh && cfh <= kMostLoadCfh; }

// A customer's unit count (its dwellings): none to what its 16-bit field
// holds; the diversity of 1e39 dwellings is no number a single keeps.
inline constexpr double kMostUnitCount = 32767;
inline bool unit_count_in_range(double n) { return n >= 0 && n <= kMostUnitCount; }

// A place (an X or a Y of a node, a customer or its tap, a vertex, a user
// text or graphic) in the model's coordinate unit: within +-1e12, the
// widest at which two places a thousandth of a unit apart (the model's
// coincidence tolerance) are still two doubles. The model's own limits
// (+-999,999,999, or a geographic unit's) are narrower: a user types and an
// import places within them, and a shift may carry a model past them, as
// far as this. Past it no place is kept (1e30 made a network one dot), and
// no number is outside too. Every road that places an item asks this, the
// store's setters and readers through their table.
inline constexpr double kMostCoordinate = 1.0e12;
inline bool coordinate_in_range(double v) { return v >= -kMostCoordinate && v <= kMostCoordinate; }

// The lower dampening factor is a percentage of the step.
inline bool percent_in_range(double v) { return v >= 0 && v <= 100; }

}  // namespace nv::store
