// Mixing rules of the 24-slot gas composition that the calculation
// library's gas-property export and the program's gas calculator share:
// the heating value from heats of combustion at 25 C (GPA 2172), the ideal
// relative density, the specific heat ratio of per-pound heats mixed by
// mass, and the viscosity by Herning and Zipperer. Fractions by slot of
// compressibility.h; pressures psia, temperatures degrees Rankine.
#pragma once

#include "calc/core/compressibility.h"

namespace nv::calc {

// Gross heating value, Btu per cubic foot at p and t.
double gas_heating_value_gpa2172(double p, double t_rankine, const float x[kGasSlots]);
// Molar mass of the gas over that of air.
double gas_relative_density(const float x[kGasSlots]);
// Cp over Cv of table 0 or 1; 0 when the Cv sum is 0.
double gas_heat_ratio(int table, const float x[kGasSlots]);
// Micropoise; 0 when no slot carries a molar mass.
double gas_viscosity_micropoise(const float x[kGasSlots]);

}  // namespace nv::calc
