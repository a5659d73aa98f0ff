// Gas properties from a 24-component composition in mole percent: the gross
// heating value (the GPSA table scaled to the base pressure, or GPA 2172
// heats of combustion at the base pressure and temperature), the viscosity,
// the specific gravity and the specific heat ratio, as the gas properties
// calculator shows them. The mixing rules are the calculation library's;
// the GPSA table is the calculator's own (no temperature term).
#pragma once

#include <array>
#include <string>

namespace nv::analysis {

// The composition's slots in the order of the calculator, its .prp file and
// the solver's reading of it.
inline constexpr int kGasComponents = 24;
using GasFractions = std::array<float, kGasComponents>;

// The calculation library's slot of each calculator slot, and back.
extern const std::array<int, kGasComponents> kPrpToLibrarySlot;
GasFractions library_order(const GasFractions& prp);
GasFractions prp_order(const GasFractions& library);

// Btu per cubic foot at the base pressure (psia); the temperature is not used.
float Calc_GPSA_HV(float base_pressure, float base_temperature, const GasFractions& x);
// Btu per cubic foot at the base pressure and temperature (degrees Rankine).
// A zero base value is taken as 14.73 psia or 519.67 R after a warning,
// for this calculation only.
float Calc_GPA_HV(float base_pressure, float base_temperature, const GasFractions& x);

struct GasPropertyInputs {
  std::array<std::string, kGasComponents> composition;  // mole percent texts
  std::string heating_value_unit, viscosity_unit, method;
};
struct GasPropertyResults {
  std::string heating_value, gravity, viscosity, heat_ratio;
};

// The calculator's Calculate: false, with the message shown and the results
// left as they were, when the composition does not total 100 %.
bool Calc_Gas_Properties(const GasPropertyInputs& in, GasPropertyResults& out);

}  // namespace nv::analysis
