// The calculation library bound at run time, and the model's base
// conditions that its calculations and the temperature conversion use.
#pragma once

#include <cstdint>
#include <string>

#include "store/model/records.h"
#include "store/model/records_tables.h"

namespace nv::store {

float base_pressure();
// The unit texts of SetBaseCond: 0 pressure, 1 temperature, 2 viscosity, 3 heating value.
const char* base_unit_text(int which);
float base_temperature();
double base_pressure_factor();  // pressure units to psi
// A node's atmosphere is held in the base conditions' pressure unit
// (kAtmosphereUnitItem), as the solver reads and writes it: the factor of
// that unit to psi (1 for a blank or unknown unit, as the solver takes it),
// and the atmosphere of a node in psi.
double atmosphere_factor();
double atmosphere_psi(const Ndt& node);
// A node's gauge pressure in psi: a pressure given absolute less the
// atmosphere. A stress, a MAOP and the pressures shown beside a drop are
// gauge.
double gauge_pressure_psi(const Ndt& node);
// The unit's text, as the header holds it, and as a label names it: an
// atmosphere is absolute, so "PSIG" and "PSI" read "PSIA", and no unit
// reads "PSIA".
std::string atmosphere_unit_text();
std::string atmosphere_unit_name();
const char* temperature_units();
// The base conditions' unit names: 0 pressure, 1 temperature, 2 viscosity,
// 3 heating value.
const char* base_unit_name(int which);
// 0 Fahrenheit, 1 Celsius, 2 Kelvin, 3 Rankine.
int32_t temperature_code();

// The coefficient a regulator link needs to pass its flow; -1 when the
// library (or its export) is absent or the link is not valid.
double regulator_coefficient(int32_t link, const RLut& row);
// The power (or, with fuel, the fuel use) of a compressor link; 0 when the
// library (or its export) is absent or the link is not valid.
double compressor_value(int32_t link, const CLut& row, bool fuel);

}  // namespace nv::store
