// The solver's own compressibility: GPSA, the two gross methods and the
// detail method of AGA Report No. 8 (1992), on the shared AGA8 routines.
#pragma once

#include <array>
#include <cstdint>

namespace nv::solver {

// Mole percentages of the gas properties file, by file line (2 to 25).
using FileComposition = std::array<double, 26>;

// Makes the detail-method state from the file's percentages; any state
// from an earlier call is released first. False when the mixture cannot be
// characterised (energy parameter 0) or memory fails.
bool setup_detail(const FileComposition& percent);

// Z for a link from the squared absolute pressures of its ends.
float z_factor(double psq_a, double psq_b, float gravity, float temperature);

// The single-pressure forms (psia, degrees Rankine).
double z_gpsa(double p, double gravity, double t);
double z_gross(int method, double p, double t);
double z_detail(double p, double t);
// Drops the gross-method characterisation kept from the last header.
void forget_gross();

}  // namespace nv::solver
