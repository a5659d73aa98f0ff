// The unit table and the temperature scales shared by the store and the
// solver.
#include "store/gis/unit_conversion.h"

#include <cctype>
#include <cstddef>
#include <cstring>

namespace nv::units {
namespace {

bool starts(const char* s, const char* prefix) { return std::strncmp(s, prefix, std::strlen(prefix)) == 0; }

struct Factor {
  const char* prefix;
  double value;
};

// First matching prefix in table order; `otherwise` when none matches.
double lookup(const char* unit, const Factor* table, size_t n, double otherwise) {
  for (size_t i = 0; i < n; ++i)
    if (starts(unit, table[i].prefix)) return table[i].value;
  return otherwise;
}

template <size_t N>
double lookup(const char* unit, const Factor (&table)[N], double otherwise) {
  return lookup(unit, table, N, otherwise);
}

constexpr double kCubicFeetPerCubicMetre = kFeetPerMetre * kFeetPerMetre * kFeetPerMetre;

const Factor kPressure[] = {
    {"PSI", 1},
    {"KP", 0.145},
    {"MP", 145},
    {"PA", 0.000145},
    {"MB", 0.0145},
    {"MI", 0.0145},
    {"MM-H2", 0.00142094},
    {"MM-HG", 0.019337},
    {"A", 14.7},
    {"B", 14.5},
    {"OSI", 0.0625},
    {"INCHES H2O", 0.036092},
    {"IN-WC", 0.036092},
    {"IN-HG", 0.491154},
    {"INCHES HG", 0.491154},
    {"F", 0.4335},
    {"KG/C", 14.22},
    {"KG/M", 0.001422},
};
const Factor kLength[] = {
    {"F", 1}, {"MI", 5280}, {"M", kFeetPerMetre}, {"C", 0.0328084}, {"I", 0.08333333}, {"K", 3280.83984375},
};
const Factor kDiameter[] = {
    {"I", 1}, {"C", 0.3937}, {"MIL", 0.03937}, {"MM", 0.03937}, {"MIC", 0.00003937}, {"F", 12}, {"M", 39.37},
};
const Factor kVelocity[] = {
    {"F", 1}, {"ME", 3.28084}, {"MPS", 3.28084}, {"M", 1.46667}, {"K", 0.911389},
};
const Factor kFlow[] = {
    {"CFH", 1},
    {"MCFH", 1000},
    {"M^3/H", kCubicFeetPerCubicMetre},
    {"M3H", kCubicFeetPerCubicMetre},
    {"M3/HR", kCubicFeetPerCubicMetre},
    {"MCFD", 41.667},
    {"MMCFD", 41667},
    {"MMCFH", 1000000},
    {"M3/D", 1.47125},
    {"M3D", 1.47125},
    {"MM3/D", 1471.25},
    {"MM3D", 1471.25},
    {"MMM3/D", 1471250},
    {"MMM3D", 1471250},
    {"MM3H", 1000 * kCubicFeetPerCubicMetre},
    {"CFD", 0.041667},
    {"CFM", 60},
    {"LI", 2.1186},
    {"CCF/M", 0.13689254},
    {"MCF/M", 1.3689029},
    {"M3/MO", kCubicFeetPerCubicMetre / 730.512},
};
const Factor kHeatingValue[] = {
    {"BTU/C", 1},
    {"BTU/M", 1 / kCubicFeetPerCubicMetre},
    {"MBTU/C", 1000},
    {"MBTU/M", 1000 / kCubicFeetPerCubicMetre},  // a thousand Btu per cubic metre
    {"JOULES/C", 0.000948},
    {"JOULES/M", 0.0000268495},
    {"KJOULES/C", 0.948},
    {"KJ/C", 0.948},
    {"KJOULE/M", 0.0268495},
    {"KJ/M", 0.0268495},
    {"MJ", 26.86495},
};

double flow_factor(const char* u, double x) {
  if (starts(u, "KW") || starts(u, "KILOW")) return x == 0 ? 0 : 3415.2 / x;
  return lookup(u, kFlow, 1);
}

double viscosity_factor(const char* u) {
  if (starts(u, "LBM")) return 1;
  if (starts(u, "C")) return 0.000672;
  if (starts(u, "M")) return 6.72e-8;
  if (starts(u, "LB-")) return 32.2;
  if (starts(u, "PA")) return 0.672;
  return 1;
}

}  // namespace

double unit_factor(const char* unit_class, const char* unit_name, double x) {
  char u[12] = {0};
  if (unit_name) std::strncpy(u, unit_name, 11);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const char* k = unit_class ? unit_class : "";
  switch (std::toupper(static_cast<unsigned char>(k[0]))) {
    case 'P':
      return lookup(u, kPressure, 1);
    case 'T':
      if (u[0] == 'C') return 1;
      if (u[0] == 'F') return 0;
      if (u[0] == 'K') return 2;
      return 3;
    case 'L':
      return lookup(u, kLength, 1);
    case 'D':
      return lookup(u, kDiameter, 1);
    case 'E':
      if (starts(k, "EN")) return 0;
      return (u[0] == '%' || u[0] == 'P') ? 0.01 : 1;
    case 'V':
      if (starts(k, "VEL")) return lookup(u, kVelocity, 1);
      if (starts(k, "VIS")) return viscosity_factor(u);
      return 0;
    case 'Q':
      return flow_factor(u, x);
    case 'F':
      if (u[0] == 'C') return 1;
      if (u[0] == 'M') return 1000;
      return 0;
    case 'H':
      if (starts(k, "HV")) return lookup(u, kHeatingValue, 1);
      return 0;
    default:
      return 0;
  }
}

// Celsius keeps the constant the stored results were written with; Kelvin to
// Rankine is exactly a factor of 1.8.
float temp_to_rankine(int16_t scale, float t) {
  switch (scale) {
    case 0:
      return static_cast<float>(t + 459.67);
    case 1:
      return static_cast<float>((t + 17.78) * 1.8 + 459.67);
    case 2:
      return static_cast<float>(t * 1.8);
    default:
      return t;
  }
}

float rankine_to_scale(int16_t scale, float r) {
  switch (scale) {
    case 0:
      return static_cast<float>(r - 459.67);
    case 1:
      return static_cast<float>((r - 459.67) / 1.8 - 17.78);
    case 2:
      return static_cast<float>(r / 1.8);
    default:
      return r;
  }
}

float temp_unit_to_rankine(const char* unit_letter, float t) {
  char c = unit_letter ? unit_letter[0] : '\0';
  if (c == 'F') return static_cast<float>(t + 459.67);
  if (c == 'K') return static_cast<float>(t * 1.8);
  return t;
}

}  // namespace nv::units
