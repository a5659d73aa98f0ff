// Compressibility of natural gas by every method the calculation library
// offers, shared by the library's exports and the network solver (which runs
// its own entry on the same AGA Report No. 8 routines). Pressures are psia,
// temperatures degrees Rankine and densities lbm/ft3 unless a name says MPa
// or kelvin. Nothing here keeps state between calls; the constant tables are
// read-only.
#pragma once

#include <cstdint>

namespace nv::calc {

// ---------------------------------------------------------------------------
// The library's 24-slot gas composition (mole fractions, not percent).
inline constexpr int kGasSlots = 24;
enum GasSlot : int {
  kSlotMethane = 0,
  kSlotEthylene = 1,
  kSlotEthane = 2,
  kSlotPropane = 3,
  kSlotIButane = 4,
  kSlotNButane = 5,
  kSlotIPentane = 6,
  kSlotNPentane = 7,
  kSlotHexane = 8,
  kSlotHeptane = 9,
  kSlotOctane = 10,
  kSlotNonane = 11,
  kSlotDecane = 12,
  kSlotAir = 13,
  kSlotWater = 14,
  kSlotArgon = 15,
  kSlotCarbonMonoxide = 16,
  kSlotCarbonDioxide = 17,
  kSlotHydrogenSulfide = 18,
  kSlotHelium = 19,
  kSlotHydrogen = 20,
  kSlotNitrogen = 21,
  kSlotOxygen = 22,
  kSlotOther = 23,
};

// Molar masses by slot, g/mol (relative density and viscosity use these; the
// equations of state carry their own).
inline constexpr double kSlotMolarMass[kGasSlots] = {
    16.043,  28.054,  30.07,   44.097, 58.123, 58.123, 72.15,  72.15,  86.177, 100.204, 114.231, 128.258,
    142.285, 28.9625, 18.0153, 39.948, 28.01,  44.01,  34.082, 4.0026, 2.0159, 28.0134, 31.9988, 0.0};

// The four floats that the gross methods and NX-19 take instead of a composition.
enum GrossProperty : int {
  kGrossHeatingValue = 0,  // Btu/scf at the caller's base pressure and temperature
  kGrossRelativeDensity = 1,
  kGrossCarbonDioxide = 2,  // mole fraction
  kGrossNitrogen = 3,       // mole fraction
};

// Method codes (ZMethod).
enum ZMethodCode : int {
  kZNone = 0,
  kZDetail = 1,
  kZGross1 = 2,
  kZGross2 = 3,
  kZNx19 = 4,
  kZGpaSummation = 12,
  kZGpaVirial = 13,
  kZ1985Full = 15,
  kZ1985Last = 20,
};

// Failure results, shared by every method; a component code always names the
// same component or group.
enum ZFailure : int {
  kZNotOffered = -1,  // also NX-19: adjusted point outside every range
  kZNx19Gravity = -2,
  kZNx19CarbonDioxide = -3,
  kZNx19Nitrogen = -4,
  kZTemperatureRange = -100,
  kZPressureRange = -101,  // also: no density reproduces the pressure
  kZHydrogenSulfide = -102,
  kZHydrogen = -103,
  kZCarbonMonoxide = -104,  // gross methods: carbon dioxide
  kZHexanesPlus = -105,
  kZHelium = -106,
  kZPropane = -107,
  kZButanes = -109,
  kZWater = -110,
  kZPentanes = -111,
  kZArgon = -115,
  kZOxygen = -116,
  kZMethaneLow = -117,
  kZNitrogen = -118,
  kZCarbonDioxide = -119,
  kZEthane = -120,
  kZNoArgonSlot = -130,
  kZRelativeDensity = -131,
  kZHeatingValue = -132,
  kZTotal = -133,
};

// ---------------------------------------------------------------------------
// Dispatch: the ten arguments of the CalcZF export. Z (> 0) or a ZFailure.
double calc_z(int32_t method, float p, float t, float p_base, float t_base, float p_atm, float unused,
              const float* array, float* density, int32_t check);
// The double-precision composition form: only methods 0 and 1.
double calc_z_double(int32_t method, float p, float t, const double* composition, float* density,
                     int32_t check);

// ---------------------------------------------------------------------------
// AGA Report No. 8 (1992) detail characterisation method.
inline constexpr int kDetailComponents = 21;
// The report's component order.
enum DetailComponent : int {
  kDetMethane = 0,
  kDetNitrogen,
  kDetCarbonDioxide,
  kDetEthane,
  kDetPropane,
  kDetWater,
  kDetHydrogenSulfide,
  kDetHydrogen,
  kDetCarbonMonoxide,
  kDetOxygen,
  kDetIButane,
  kDetNButane,
  kDetIPentane,
  kDetNPentane,
  kDetHexane,
  kDetHeptane,
  kDetOctane,
  kDetNonane,
  kDetDecane,
  kDetHelium,
  kDetArgon,
};
// Molar masses in the report's order, g/mol.
extern const double kDetailMolarMass[kDetailComponents];

// Folds the 24 slots into the report's 21 components (air as nitrogen,
// ethylene as ethane; the other slot takes no part).
void fold_detail(const float slots[kGasSlots], double x[kDetailComponents]);
void fold_detail(const double slots[kGasSlots], double x[kDetailComponents]);

// Mixture of the detail method: everything that does not depend on T or density.
struct DetailMixture {
  double k3 = 0;            // K^3, size parameter cubed (dm3/mol)
  double u = 0;             // energy parameter U
  double molar_mass = 0;    // g/mol
  double b_terms[18] = {};  // second virial terms 1..18 without T^-u_n
  double c_star[46] = {};   // C*_n for n = 13..58 (temperature-independent)
  // Computes the mixture from fractions in the report's order; false when U
  // is 0 (an empty mixture: the ideal gas) or when the fractions give no
  // mixture at all (negative sums; u is then left negative).
  bool set(const double x[kDetailComponents]);
  // Second virial coefficient B at t_k kelvin, dm3/mol.
  double second_virial(double t_k) const;
  // Z at molar density rho (mol/dm3), with b = second_virial(t_k).
  double z_at(double rho, double t_k, double b) const;
  // Molar density (mol/dm3) that reproduces p_mpa at t_k, by Newton's method
  // from the ideal-gas side (it finds the root the damped substitution of
  // the method converges to, and roots at dense states where that does not
  // settle); false when none is found within a bounded number of passes.
  bool solve_density(double p_mpa, double t_k, double& rho) const;
};

// The whole method as CalcZF method 1: range checks by mode, Z, density output.
double aga8_detail(int32_t check, double p, double t, const double x[kDetailComponents], float* density);

// ---------------------------------------------------------------------------
// AGA Report No. 8 (1992) gross characterisation methods.
inline constexpr double kGrossR = 0.00831451;          // MPa dm3/(mol K)
inline constexpr double kGrossRefT = 288.70557;        // K (60 F)
inline constexpr double kGrossRefP = 0.101559766;      // MPa (14.73 psia)
inline constexpr double kGrossAirDensity = 1.2258782;  // kg/m3 at the reference state

// The equivalent-hydrocarbon description of a gas.
struct GrossMixture {
  double x_h = 0;  // equivalent hydrocarbon fraction
  double h_h = 0;  // its molar heating value, kJ/mol
  double x_co2 = 0;
  double x_n2 = 0;
  double molar_mass = 0;  // g/mol
};
// Inputs at the reference state. method 0: heating value, relative density, CO2;
// method 1: relative density, CO2, N2.
struct GrossInputs {
  int method = 0;
  double rel_density = 0;
  double hv_ref = 0;  // MJ/m3 at the reference state (method 0 only)
  double x_co2 = 0;
  double x_n2 = 0;              // method 1 only
  double t_base_k = 288.70557;  // heating-value temperature correction
};
// Characterises the gas from the reference Z (one pass of the reference iteration).
GrossMixture gross_characterise(const GrossInputs& in, double z_ref);
// B (dm3/mol) and C (dm6/mol2) at t_k; false when the hydrocarbon-CO2 cross
// term has no real value (B_H * B_CO2 < 0 with CO2 present).
bool gross_virials(const GrossMixture& g, double t_k, double& b, double& c);
bool gross_second_virial(const GrossMixture& g, double t_k, double& b);
// Iterates Z at the reference state up to max_passes (tolerance 5e-7 on
// Z_new/Z_ref - 1); false when B cannot be formed.
bool gross_reference_iteration(const GrossInputs& in, int max_passes, GrossMixture& out);
// Molar density (mol/dm3) of the virial equation at p_mpa; false when no root.
bool gross_density(double b, double c, double p_mpa, double t_k, double& rho);

// The whole method as CalcZF codes 2 (method 0) and 3 (method 1).
double aga8_gross(int method, int32_t check, const float props[4], double p, double t, double p_base,
                  double t_base, float* density);

// ---------------------------------------------------------------------------
// Other methods of CalcZF.
double nx19(const float props[4], double p_gauge, double t, int32_t check);
double gpa2172_summation(double p, double p_atm, const float composition[kGasSlots], int32_t check);
double gpa2172_virial(double p, const float composition[kGasSlots]);
double aga8_1985(int method, double p, double t, const float composition[kGasSlots], int32_t check,
                 float* density);

}  // namespace nv::calc
