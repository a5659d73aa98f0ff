// Air and real-gas relations the meter calculations share.
#pragma once

namespace nv::calc::meter {

// Z of air at p psia and t degrees Rankine.
inline double air_z(double p, double t) {
  const double tk = t * 5 / 9;
  const double b = -0.12527 + 0.000591 * tk - 0.000000662 * tk * tk;  // dm3/mol
  return 1 + (p * 0.006894757) * b / (0.00831451 * tk);
}

// Real-gas density, lbm/ft3, from the relative density: 2.6988 is the molar
// mass of air over the gas constant (psia ft3 / lbmol R).
inline double gas_density(double p, double t, double relative_density, double z) {
  return (z > 0 && t > 0) ? 2.6988 * p * relative_density / (t * z) : 0;
}

}  // namespace nv::calc::meter
