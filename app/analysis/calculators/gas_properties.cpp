/*
 * Turns a composition typed as percent texts into formatted heating value, gravity, viscosity and
 * heat ratio. Calc_Gas_Properties parses the texts into fractions, refuses a total other than 100,
 * picks the base conditions and sends the fractions to one of the two heating value routines. The
 * calculator and the calculation library number the gases differently, so fractions pass through
 * library_order before a library call, while the GPSA table is indexed by calculator slot. Results
 * are divided by the chosen unit's factor and written with a pattern picked from the unit's name.
 */
#include "analysis/calculators/gas_properties.h"

#include <cmath>

#include "analysis/calculators/calculator_format.h"
#include "analysis/calculators/calculator_messages.h"
#include "base/shell_globals.h"
#include "base/shell_helpers.h"
#include "base/text_conversion.h"
#include "base/unit_factors.h"
#include "calc/core/gas_mixing.h"
#include "platform/ansi.h"
#include "platform/ui_hooks.h"

namespace nv::analysis {

// air, iso-butane, normal butane, carbon monoxide, carbon dioxide, ethane,
// ethylene, helium, heptane, hexane, hydrogen, methane, nitrogen, oxygen,
// iso-pentane, normal pentane, propane, other, octane, nonane, decane, argon,
// hydrogen sulfide, water.
const std::array<int, kGasComponents> kPrpToLibrarySlot = {13, 4,  5, 16, 17, 2,  1,  19, 9,  8,  20, 0,
                                                           21, 22, 6, 7,  3,  23, 10, 11, 12, 15, 18, 14};

namespace {

// Btu per cubic foot at 14.696 psia, by calculator slot.
constexpr float kGpsaHeatingValue[kGasComponents] = {
    0, 3252.1, 3262.4, 320.5,  0,      1769.8, 1599.8, 0,      5502.5, 4756.2, 324.2, 1010,
    0, 0,      4000.9, 4008.9, 2516.2, 0,      6249.1, 6996.4, 7743.2, 0,      0,     50.4};

bool name_in(const std::string& name, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (name == n) return true;
  return false;
}

// Names are compared exactly and in capitals, so the caller upper-cases the unit first. A unit
// outside these lists gets an empty pattern.
std::string heating_value_pattern(const std::string& unit) {
  if (name_in(unit, {"BTU/M^3", "BTU/M3", "JOULES/M^3", "JOULES/M3", "KJOULE/M^3", "KJ/M^3", "KJOULES/M3",
                     "KJ/M3", "JOULES/CF", "KJOULES/CF", "KJ/CF"}))
    return "#######";
  if (unit == "BTU/CF") return "####.0";
  if (name_in(unit, {"MJOULE/M^3", "MJ/M^3", "MJOULES/M3", "MJ/M3"})) return "##.000";
  return "";
}

// Decimals follow the size of the number in each unit: a gas of 110 micropoise is 0.011 centipoise
// but only about 0.00000023 lbf-sec/ft2, which needs the eight places.
std::string viscosity_pattern(const std::string& unit) {
  if (name_in(unit, {"CENTIPOISE", "CPOISE", "CP"})) return "0.00000";
  if (unit == "MICROPOISE") return "0.0";
  if (unit == "LBM/FT-SEC") return "0.0000000";
  if (name_in(unit, {"LB-SEC/FT2", "LBF-SEC/FT2", "PASCAL-SEC", "PA-SEC"})) return "0.00000000";
  return "";
}

}  // namespace

// Scatters by the slot table: methane, calculator slot 11, lands in library slot 0. The table
// names each slot from 0 to 23 once, so no library entry is left unset or written twice.
GasFractions library_order(const GasFractions& prp) {
  GasFractions lib{};
  for (int i = 0; i < kGasComponents; ++i) lib[size_t(kPrpToLibrarySlot[size_t(i)])] = prp[size_t(i)];
  return lib;
}

// Gathers through the same table, which makes it the exact inverse of library_order.
GasFractions prp_order(const GasFractions& library) {
  GasFractions prp{};
  for (int i = 0; i < kGasComponents; ++i) prp[size_t(i)] = library[size_t(kPrpToLibrarySlot[size_t(i)])];
  return prp;
}

// The table holds values at 14.696 psia, so the weighted sum is scaled by pressure. Pure methane
// at 14.73 psia gives 1010 * 14.73 / 14.696, about 1012.3.
float Calc_GPSA_HV(float base_pressure, float, const GasFractions& x) {
  float sum = 0;
  for (int i = 0; i < kGasComponents; ++i) sum += x[size_t(i)] * kGpsaHeatingValue[i];
  return float(double(sum) * base_pressure / 14.696);
}

float Calc_GPA_HV(float base_pressure, float base_temperature, const GasFractions& x) {
  const int16_t pointer = nv::shell::Set_Busy_Pointer(-1);
  if (base_pressure == 0) {
    nv::platform::msg_box(calc_text::kBasePressureNotSet, calc_text::kWarningTitle, NV_MB_EXCLAMATION);
    base_pressure = 14.73f;
  }
  if (base_temperature == 0) {
    nv::platform::msg_box(calc_text::kBaseTemperatureNotSet, calc_text::kWarningTitle, NV_MB_EXCLAMATION);
    base_temperature = 519.67f;
  }
  const GasFractions lib = library_order(x);
  const auto hv = float(nv::calc::gas_heating_value_gpa2172(base_pressure, base_temperature, lib.data()));
  // The value returned by the first pointer call decides what is set at the end: -2 is handed back
  // as it was, and anything else becomes 0.
  nv::shell::Set_Busy_Pointer(pointer == -2 ? int16_t(-2) : int16_t(0));
  return hv;
}

bool Calc_Gas_Properties(const GasPropertyInputs& in, GasPropertyResults& out) {
  GasFractions x{};
  float total = 0;
  for (int i = 0; i < kGasComponents; ++i) {
    const auto percent = float(nv::shell::Text_To_Num(in.composition[size_t(i)]));
    total += percent;
    x[size_t(i)] = percent / 100;
  }
  // The check is made on the formatted text, so the total has to equal 100 to three decimals and
  // float rounding in the sum does no harm. The second spelling accepts a comma as the decimal
  // sign.
  const std::string total_text = pattern_text(total, "###.000");
  if (total_text != "100.000" && total_text != "100,000") {
    nv::platform::msg_box(calc_text::kCompositionTotal + total_text + calc_text::kCompositionTotalEnd,
                          calc_text::kErrorTitle, NV_MB_EXCLAMATION);
    return false;
  }
  // Without a model the calculator works at the usual base conditions; the
  // program's own base conditions stay as they are.
  float pb = 14.73f, tb = 519.67f;
  if (nv::shell::startup_globals().Model_Loaded != 0) {
    pb = nv::shell::model_values().Base_Pressure_Psi;
    tb = nv::shell::model_values().Base_Temperature_R;
  }
  // Any method text other than "GPSA" selects the GPA calculation.
  const float hv = in.method == "GPSA" ? Calc_GPSA_HV(pb, tb, x) : Calc_GPA_HV(pb, tb, x);

  const std::string hv_unit = nv::platform::ascii_upper(nv::shell::Buffer_To_Text(in.heating_value_unit));
  const double hv_factor = nv::shell::Get_Unit_Factor("HVUS", in.heating_value_unit);
  out.heating_value = pattern_text(float(hv / hv_factor), heating_value_pattern(hv_unit));

  const GasFractions lib = library_order(x);
  out.gravity = pattern_text(float(nv::calc::gas_relative_density(lib.data())), "0.000");

  const double micropoise = nv::calc::gas_viscosity_micropoise(lib.data());
  // Sum of fraction times root of molar mass. Where it is zero the viscosity gets a fixed zero
  // text, and the library's figure is not used.
  double den = 0;
  for (int s = 0; s < nv::calc::kGasSlots; ++s)
    den += lib[size_t(s)] * std::sqrt(nv::calc::kSlotMolarMass[s]);
  if (den == 0) {
    out.viscosity = "0.000000";
  } else {
    const std::string unit = nv::platform::ascii_upper(nv::shell::Buffer_To_Text(in.viscosity_unit));
    // Both factors come from the same unit set, so their quotient converts micropoise to the
    // requested unit.
    const auto ratio = float(nv::shell::Get_Unit_Factor("VUS", "MICROPOISE") /
                             nv::shell::Get_Unit_Factor("VUS", in.viscosity_unit));
    out.viscosity = pattern_text(float(micropoise) * ratio, viscosity_pattern(unit));
  }
  const double ratio = nv::calc::gas_heat_ratio(0, lib.data());
  // A ratio that is zero, negative or not a number fails this test and shows as "N/A".
  out.heat_ratio = ratio > 0 ? pattern_text(float(ratio), "0.00") : "N/A";
  return true;
}

}  // namespace nv::analysis
