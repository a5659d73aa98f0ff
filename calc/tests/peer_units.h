// SI-to-base-unit factors and the gas of the peer results (small networks
// worked by another calculator in SI units, density at 0 C and 1.01325 bar).
#pragma once

namespace peer_units {

constexpr double kFtPerM = 1 / 0.3048;
constexpr double kInPerM = 1 / 0.0254;
constexpr double kFt3PerM3 = 35.31466672;
constexpr double kPsiPerBar = 14.503773773;
constexpr double kLbmFtSPerPaS = 0.6719689751;
constexpr double kNormalPsia = 1.01325 * kPsiPerBar;
// Ideal-gas density of air at the normal state, p M / (R T): the gravity the
// flow laws expect is the gas density over it.
constexpr double kAirNormalDensity = 1.2923;
constexpr double kGasDensity = 0.84;        // kg/m3 at the normal state
constexpr double kGasViscosity = 1.193e-5;  // Pa s

// Normal cubic feet per hour of a mass flow of the peer gas.
inline double kg_s_to_cfh(double m) { return m / kGasDensity * 3600 * kFt3PerM3; }
// Mean pressure of a pipe by the two-thirds rule (absolute pressures).
inline double mean_pressure(double a, double b) { return 2.0 / 3 * (a + b - a * b / (a + b)); }

}  // namespace peer_units
