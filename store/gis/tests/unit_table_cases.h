// Every row of every class of the unit table, as one table of cases that the
// store's export and the solver's copy must both answer. The factors are
// single-precision constants; the expectations are written as such.
#pragma once

#include <cmath>

namespace unit_cases {

// One question to the unit table and its answer. The rows below fill the fields by position, so a
// new or moved field shifts the meaning of each row that is already there.
struct Case {
  // Matched by its leading letters, in the order unit_factor tests them: "L" and "LUS" both reach
  // the length rows, while "HEATING" gives 0 because that class is known only by a leading "HV".
  const char* cls;
  // Matched as an upper-cased prefix, so "Metres" and "METRES" both meet the row "ME". A name that
  // no row matches falls back to 1 in most classes, which is why "Yards" expects 1 as a length, a
  // diameter and a velocity.
  const char* unit;
  // In Btu per cubic foot, and read only by the energy rates of class "Q": "MBtu/hr" at 1000 is
  // 1000 / 1000 = 1 cubic foot per hour. Zero there must answer 0 instead of dividing, as the
  // second "kW" row checks. Elsewhere the 0 is a filler.
  double heating_value;
  // Held as a double but compared exactly with a widened single, so a decimal fraction needs its
  // f: 3.28084f widens to 3.2808399200439453, which is not equal to the double 3.28084. For class
  // "T" this is a scale code, not a factor.
  double want;
};

// 3.2808399 cubed, rounded to a single (35.314667).
inline const float kV = static_cast<float>(3.2808399200439453 * 3.2808399200439453 * 3.2808399200439453);

// Many rows guard the order of the prefix tables, where the first match wins: "Mps" must meet
// "MPS" (3.28084) before the bare "M" (1.46667) that "Mph" falls through to. Quotients are written
// with the same types as the code under test. The kW rows divide in double and round once to a
// single, and kV / 730.512f stays in single throughout; another mix could differ in the last bit
// and fail the exact comparison.
inline const Case kCases[] = {
    // length
    {"LUS", "Feet", 0, 1},
    {"LUS", "Miles", 0, 5280},
    {"LUS", "mi", 0, 5280},
    {"LUS", "Metres", 0, 3.28084f},
    {"LUS", "METRES", 0, 3.28084f},
    {"L", "m", 0, 3.28084f},
    {"LUS", "Kilometres", 0, 3280.8399f},
    {"LUS", "cm", 0, 0.0328084f},
    {"LUS", "Inches", 0, 0.08333333f},
    {"LUS", "Yards", 0, 1},
    // diameter
    {"DUS", "in", 0, 1},
    {"DUS", "Centimetre", 0, 0.3937f},
    {"DUS", "Millimetre", 0, 0.03937f},
    {"DUS", "mm", 0, 0.03937f},
    {"DUS", "Microns", 0, 0.00003937f},
    {"DUS", "Feet", 0, 12},
    {"DUS", "Metres", 0, 39.37f},
    {"DUS", "Yards", 0, 1},
    // energy, before efficiency: "EN" is tested first
    {"ENERGY", "Therms", 0, 1},
    {"ENERGY", "kWh", 0, 0.03413f},
    {"ENERGY", "Btu", 0, 0.00001f},
    {"ENERGY", "MBtu", 0, 0.01f},
    {"ENERGY", "MMBtu", 0, 10},
    {"ENERGY", "MWh", 0, 34.13f},  // a thousand kWh
    {"ENERGY", "Percent", 0, 1},
    // efficiency
    {"EUS", "Decimal", 0, 1},
    {"EUS", "Percent", 0, 0.01f},
    {"E", "%", 0, 0.01f},
    {"EUS", "Ratio", 0, 1},
    // pressure
    {"PUS", "PSIG", 0, 1},
    {"PUS", "PSIA", 0, 1},
    {"PUS", "Inches H2O", 0, 0.036092f},
    {"PUS", "INCHES H2O GAUGE", 0, 0.036092f},  // judged on its first 11 characters
    {"PUS", "in-wc", 0, 0.036092f},
    {"PUS", "atm", 0, 14.7f},
    {"PUS", "Atmosphere", 0, 14.7f},
    {"PUS", "Bar", 0, 14.5f},
    {"PUS", "Osi", 0, 0.0625f},
    {"PUS", "mBar", 0, 0.0145f},
    {"PUS", "Millibar", 0, 0.0145f},
    {"PUS", "KPa", 0, 0.145f},
    {"PUS", "MPa", 0, 145},
    {"PUS", "pa", 0, 0.000145f},
    {"PUS", "Pascals", 0, 0.000145f},
    {"PUS", "in-HG", 0, 0.491154f},
    {"PUS", "Inches HG", 0, 0.491154f},
    {"PUS", "Feet H2O", 0, 0.4335f},
    {"PUS", "ft-wc", 0, 0.4335f},
    {"PUS", "Kg/cm2", 0, 14.22f},
    {"PUS", "Kg/m2", 0, 0.001422f},
    {"PUS", "mm-H2O", 0, 0.00142094f},
    {"P", "mm-HG", 0, 0.019337f},
    {"P", "Torr", 0, 1},
    // flow
    {"Q", "Mcfh", 0, 1000},
    {"Q", "M^3/H", 0, kV},
    {"Q", "M3h", 0, kV},
    {"Q", "M3/hr", 0, kV},
    {"Q", "Cfh", 0, 1},
    {"Q", "Mcfd", 0, 41.667f},
    {"Q", "MMcfd", 0, 41667},
    {"Q", "MMcfh", 0, 1000000},
    {"Q", "M3/d", 0, 1.47125f},
    {"Q", "M3/DAY", 0, 1.47125f},
    {"Q", "M3d", 0, 1.47125f},
    {"Q", "Mm3/d", 0, 1471.25f},
    {"Q", "Mm3d", 0, 1471.25f},
    {"Q", "MMm3/d", 0, 1471250},
    {"Q", "MMm3d", 0, 1471250},
    {"Q", "Mm3h", 0, kV * 1000},
    {"Q", "Cfd", 0, 0.041667f},
    {"Q", "Cfm", 0, 60},
    {"Q", "Litres/min", 0, 2.1186f},
    {"Q", "Ccf/mo", 0, 0.13689254f},
    {"Q", "Mcf/mo", 0, 1.3689029f},
    {"Q", "M3/mo", 0, kV / 730.512f},
    {"Q", "kW", 1000, static_cast<float>(3415.2f / 1000.0)},
    {"Q", "Kilowatts", 1000, static_cast<float>(3415.2f / 1000.0)},
    {"Q", "kW", 0, 0},
    {"Q", "Btu/hr", 1000, static_cast<float>(1 / 1000.0)},
    {"Q", "MBtu/hr", 1000, 1},
    {"Q", "MMBtu/hr", 1000, 1000},
    {"Q", "TJ/d", 1000, static_cast<float>(948600000.0f / 24 / 1000.0)},
    {"Q", "TJ/h", 1000, static_cast<float>(948600000.0f / 1000.0)},
    {"Q", "Gallons/min", 0, 1},
    // temperature: a code
    {"T", "F", 0, 0},
    {"T", "Fahrenheit", 0, 0},
    {"T", "Celsius", 0, 1},
    {"T", "Kelvin", 0, 2},
    {"T", "Rankine", 0, 3},
    {"T", "R", 0, 3},
    // fuel
    {"FUEL", "Cfh/hp", 0, 1},
    {"FUEL", "Mcfh/hp", 0, 1000},
    {"FUEL", "kWh/hp", 0, 0},
    // viscosity
    {"VIS", "Lbm/Ft-sec", 0, 1},
    {"VIS", "Centipoise", 0, 0.000672f},
    {"VIS", "cp", 0, 0.000672f},
    {"VIS", "Micropoise", 0, 0.0000000672f},
    {"VIS", "LB-SEC/FT2", 0, 32.2f},
    {"VIS", "Lbf-sec/Ft2", 0, 32.2f},
    {"VIS", "pa-sec", 0, 0.672f},
    {"VIS", "Pascal-sec", 0, 0.672f},
    {"VIS", "Poise", 0, 1},
    // velocity
    {"VEL", "Feet/sec", 0, 1},
    {"VEL", "Metres/sec", 0, 3.28084f},
    {"VEL", "Mps", 0, 3.28084f},
    {"VEL", "Mph", 0, 1.46667f},
    {"VEL", "Miles/hr", 0, 1.46667f},
    {"VEL", "KMh", 0, 0.911389f},
    {"VEL", "Yards/s", 0, 1},
    // heating value
    {"HV", "Btu/cf", 0, 1},
    {"HV", "Btu/m3", 0, 1 / kV},
    {"HV", "MBtu/cf", 0, 1000},
    {"HV", "MBtu/m3", 0, 1000 / kV},  // a thousand Btu per cubic metre
    {"HV", "Joules/cf", 0, 0.000948f},
    {"HV", "Joules/m3", 0, 0.0000268495f},
    {"HV", "KJoules/cf", 0, 0.948f},
    {"HV", "KJ/cf", 0, 0.948f},
    {"HV", "KJOULE/M3", 0, 0.0268495f},
    {"HV", "KJoules/m3", 0, 0.0268495f},
    {"HV", "KJ/m3", 0, 0.0268495f},
    {"HV", "MJ/m3", 0, 26.86495f},
    {"HV", "MJoules/m3", 0, 26.86495f},
    {"HV", "Therms/cf", 0, 1},
    // classes that match nothing
    {"MUS", "cp", 0, 0},
    {"X", "Feet", 0, 0},
    {"lus", "Feet", 0, 0},  // the class keeps its case
    {"HEATING", "Btu/cf", 0, 0},
    {"VOLUS", "Cf", 0, 0},
};

}  // namespace unit_cases
