// Cases of the one unit table that the store's export, the solver's access
// and the program's factor must all answer alike. The sizes are written out
// from their definitions (1 bar = 14.5 psi, 1 in of water = 1/27.707 psi,
// 1 m = 1/0.3048 ft, 1 Btu = 1055.056 J, 1 m3 = 35.31466672148858 ft3 ...),
// the rounded constants of the program's unit Part where it gives them; a
// name no row spells whole is read as 1, never by its first letters.
#pragma once

#include <cmath>

namespace unit_cases {

struct Case {
  const char* cls;  // a class of the store and the solver
  const char* key;  // the program's unit-set key of the same set
  const char* unit;
  double heating_value;
  double want;
};

inline constexpr double kFt = 1 / 0.3048;                     // feet per metre
inline constexpr double kM3 = 35.31466672148858;              // cubic feet per cubic metre
inline constexpr double kJcf = 1055.056 * 35.31466672148858;  // joules per ft3 over Btu per m3

inline const Case kCases[] = {
    // length
    {"LUS", "LUS", "Feet", 0, 1},
    {"L", "LUS", "Miles", 0, 5280},
    {"LUS", "LUS", "mi", 0, 5280},
    {"LUS", "LUS", "Metres", 0, kFt},
    {"L", "ZUS", "m", 0, kFt},
    {"L", "LUS", "Meters", 0, kFt},  // the previous release's spelling
    {"LUS", "LUS", "Kilometres", 0, 1000 * kFt},
    {"LUS", "LUS", "Kilometers", 0, 1000 * kFt},
    {"LUS", "LUS", "cm", 0, kFt / 100},
    {"LUS", "LUS", "Inches", 0, 1.0 / 12},
    {"LUS", "LUS", "Millimetre", 0, 0.03937 / 12},
    {"LUS", "LUS", "Degrees L/L", 0, -1},
    {"LUS", "LUS", "Yards", 0, 1},
    {"LUS", "LUS", "Met", 0, 1},
    // diameter
    {"DUS", "DUS", "in", 0, 1},
    {"DUS", "DUS", "Centimetre", 0, 0.3937},
    {"DUS", "DUS", "Millimetre", 0, 0.03937},
    {"DUS", "DUS", "Millimeter", 0, 0.03937},
    {"DUS", "DUS", "mm", 0, 0.03937},
    {"DUS", "DUS", "Microns", 0, 0.00003937},
    {"DUS", "DUS", "Feet", 0, 12},
    {"DUS", "DUS", "Metres", 0, 39.37},
    {"DUS", "DUS", "Yards", 0, 1},
    // energy
    {"ENERGY", "ENERGY", "Therms", 0, 1},
    {"ENERGY", "ENERGY", "kWh", 0, 0.03413},
    {"ENERGY", "ENERGY", "Btu", 0, 0.00001},
    {"ENERGY", "ENERGY", "MBtu", 0, 0.01},
    {"ENERGY", "ENERGY", "MMBtu", 0, 10},
    {"ENERGY", "ENERGY", "MWh", 0, 34.13},  // a thousand kWh
    {"ENERGY", "ENERGY", "Percent", 0, 1},
    // efficiency
    {"EUS", "EUS", "Decimal", 0, 1},
    {"EUS", "EUS", "Percent", 0, 0.01},
    {"E", "EUS", "%", 0, 0.01},
    {"EUS", "EUS", "Ratio", 0, 1},
    // pressure: absolute and gauge psi are one size
    {"PUS", "PUS", "PSIG", 0, 1},
    {"PUS", "PUS", "PSIA", 0, 1},
    {"P", "PUS", "Psi", 0, 1},
    {"PUS", "PUS", "Inches H2O", 0, 1 / 27.707},
    {"PUS", "PUS", "in-wc", 0, 1 / 27.707},
    {"PUS", "PUS", "atm", 0, 14.7},
    {"PUS", "PUS", "Atmosphere", 0, 14.7},
    {"PUS", "PUS", "Bar", 0, 14.5},
    {"PUS", "PUS", " BAR", 0, 14.5},  // a padded item reads trimmed
    {"PUS", "PUS", "\tBar  ", 0, 14.5},
    {"PUS", "PUS", " KPA", 0, 0.145},
    {"PUS", "PUS", "Osi", 0, 0.0625},
    {"PUS", "PUS", "mBar", 0, 0.0145},
    {"PUS", "PUS", "Millibar", 0, 0.0145},
    {"PUS", "PUS", "KPa", 0, 0.145},
    {"PUS", "PUS", "MPa", 0, 145},
    {"PUS", "PUS", "pa", 0, 0.000145},
    {"PUS", "PUS", "Pascals", 0, 0.000145},
    {"PUS", "PUS", "in-HG", 0, 0.491154},
    {"PUS", "PUS", "Inches HG", 0, 0.491154},
    {"PUS", "PUS", "Feet H2O", 0, 0.4335},
    {"PUS", "PUS", "ft-wc", 0, 0.4335},
    {"PUS", "PUS", "Kg/cm2", 0, 14.22},
    {"PUS", "PUS", "Kg/m2", 0, 0.001422},
    {"PUS", "PUS", "mm-H2O", 0, 0.03937 / 27.707},
    {"P", "PUS", "mm-HG", 0, 0.01933673298},
    {"PUS", "PUS", "Facility Table", 0, -1},
    // names only first letters shared: no unit, read as psi by every reader
    {"PUS", "PUS", "BARA", 0, 1},
    {"PUS", "PUS", "BARG", 0, 1},
    {"PUS", "PUS", "KPAG", 0, 1},
    {"PUS", "PUS", "kPa(a)", 0, 1},
    {"PUS", "PUS", "Atmospheres", 0, 1},
    {"PUS", "PUS", "Pascal", 0, 1},
    {"PUS", "PUS", "Feet", 0, 1},
    {"PUS", "PUS", "MP", 0, 1},
    {"PUS", "PUS", "MI", 0, 1},
    {"PUS", "PUS", "INCHES H2O GAUGE", 0, 1},
    {"P", "PUS", "Torr", 0, 1},
    // flow (singles)
    {"Q", "QUS", "Mcfh", 0, 1000},
    {"Q", "QUS", "M^3/HR", 0, float(35.314667)},
    {"Q", "QUS", "M3h", 0, float(35.314667)},
    {"Q", "QUS", "M3/hr", 0, float(35.314667)},
    {"Q", "QUS", "Cfh", 0, 1},
    {"Q", "QUS", "Mcfd", 0, float(41.667)},
    {"Q", "QUS", "MMcfd", 0, 41667},
    {"Q", "QUS", "MMcfh", 0, 1000000},
    {"Q", "QUS", "M3/d", 0, float(1.47125)},
    {"Q", "QUS", "M3d", 0, float(1.47125)},
    {"Q", "QUS", "Mm3/d", 0, float(1471.25)},
    {"Q", "QUS", "Mm3d", 0, float(1471.25)},
    {"Q", "QUS", "MMm3/d", 0, 1471250},
    {"Q", "QUS", "MMm3d", 0, 1471250},
    {"Q", "QUS", "Mm3h", 0, float(35314.668)},
    {"Q", "QUS", "Cfd", 0, float(0.041667)},
    {"Q", "QUS", "Cfm", 0, 60},
    {"Q", "QUS", "Litres/min", 0, float(2.1186)},
    {"Q", "QUS", "Ccf/mo", 0, float(100 / 730.512)},
    {"Q", "QUS", "Mcf/mo", 0, float(1000 / 730.512)},
    {"Q", "QUS", "M3/mo", 0, float(kM3 / 730.512)},
    {"Q", "QUS", "kW", 1000, float(float(3415.2) / 1000)},
    {"Q", "QUS", "Kilowatts", 1000, float(float(3415.2) / 1000)},
    {"Q", "QUS", "Btu/hr", 1000, float(1 / 1000.0)},
    {"Q", "QUS", "MBtu/hr", 1000, 1},
    {"Q", "QUS", "MMBtu/hr", 1000, 1000},
    {"Q", "QUS", "TJ/d", 1000, float(float(948600000.0 / 24) / 1000)},
    {"Q", "QUS", "TJ/h", 1000, float(float(948600000) / 1000)},
    {"Q", "QUS", "M3/DAY", 0, 1},
    {"Q", "QUS", "Gallons/min", 0, 1},
    // fuel: a kilowatt hour per horsepower at 1000 Btu per cubic foot
    {"FUEL", "FUEL", "Cfh/hp", 0, 1},
    {"FUEL", "FUEL", "Mcfh/hp", 0, 1000},
    {"FUEL", "FUEL", "kWh/hp", 0, 3.416},
    {"FUEL", "FUEL", "MCF", 0, 1},
    // viscosity
    {"VIS", "VUS", "Lbm/Ft-sec", 0, 1},
    {"VIS", "VUS", "Centipoise", 0, 0.000672},
    {"VIS", "VUS", "cp", 0, 0.000672},
    {"VIS", "VUS", "Micropoise", 0, 0.0000000672},
    {"VIS", "VUS", "LB-SEC/FT2", 0, 32.2},
    {"VIS", "VUS", "Lbf-sec/Ft2", 0, 32.2},
    {"VIS", "VUS", "pa-sec", 0, 0.672},
    {"VIS", "VUS", "Pascal-sec", 0, 0.672},
    {"VIS", "VUS", "Poise", 0, 1},
    // velocity
    {"VEL", "VELUS", "Feet/sec", 0, 1},
    {"VEL", "VELUS", "Metres/sec", 0, kFt},
    {"VEL", "VELUS", "Mps", 0, kFt},
    {"VEL", "VELUS", "Mph", 0, 5280.0 / 3600},
    {"VEL", "VELUS", "Miles/hr", 0, 5280.0 / 3600},
    {"VEL", "VELUS", "KMh", 0, 1000 * kFt / 3600},
    {"VEL", "VELUS", "Yards/s", 0, 1},
    // heating value
    {"HV", "HVUS", "Btu/cf", 0, 1},
    {"HV", "HVUS", "Btu/m3", 0, 1 / kM3},
    {"HV", "HVUS", "MBtu/cf", 0, 1000},
    {"HV", "HVUS", "MBtu/m3", 0, 1000 / kM3},  // a thousand Btu per cubic metre
    {"HV", "HVUS", "Joules/cf", 0, 1 / 1055.056},
    {"HV", "HVUS", "Joules/m3", 0, 1 / kJcf},
    {"HV", "HVUS", "KJoules/cf", 0, 1000 / 1055.056},
    {"HV", "HVUS", "KJ/cf", 0, 1000 / 1055.056},
    {"HV", "HVUS", "KJOULE/M3", 0, 1000 / kJcf},
    {"HV", "HVUS", "KJoules/m3", 0, 1000 / kJcf},
    {"HV", "HVUS", "KJ/m3", 0, 1000 / kJcf},
    {"HV", "HVUS", "MJ/m3", 0, 1e6 / kJcf},
    {"HV", "HVUS", "MJoules/m3", 0, 1e6 / kJcf},
    {"HV", "HVUS", "Therms/cf", 0, 1},
};

// The temperature class gives a scale code: 0 F, 1 C, 2 K, 3 R, and 3 (as
// is) for a name it does not know.
struct Scale {
  const char* unit;
  int code;
};
inline const Scale kScales[] = {{"F", 0}, {"Fahrenheit", 0}, {"fahrenheit", 0}, {" Celsius", 1},
                                {"C", 1}, {"Kelvin", 2},     {"K", 2},          {"Rankine", 3},
                                {"R", 3}, {"", 3},           {"Fahr", 3},       {"Centigrade", 3}};

}  // namespace unit_cases
