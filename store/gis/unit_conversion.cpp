// The unit table and the temperature scales shared by the store and the
// solver.
#include "store/gis/unit_conversion.h"

#include <cctype>
#include <cstddef>
#include <cstring>

namespace nv::units {
namespace {

bool starts(const char* s, const char* prefix) { return std::strncmp(s, prefix, std::strlen(prefix)) == 0; }

// One row of a class: the unit name starts with `text` (or, `whole`, is
// exactly it). The factors are single-precision constants.
struct Row {
  const char* text;
  float value;
  bool whole = false;
};

double lookup(const char* unit, const Row* rows, size_t n, double otherwise) {
  for (size_t i = 0; i < n; ++i)
    if (rows[i].whole ? std::strcmp(unit, rows[i].text) == 0 : starts(unit, rows[i].text))
      return rows[i].value;
  return otherwise;
}

template <size_t N>
double lookup(const char* unit, const Row (&rows)[N], double otherwise) {
  return lookup(unit, rows, N, otherwise);
}

// 3.2808399 cubed, as a single.
constexpr float kCubicFeetPerCubicMetre = static_cast<float>(kFeetPerMetre * kFeetPerMetre * kFeetPerMetre);

const Row kLength[] = {
    {"F", 1},          {"MI", 5280},      {"ME", 3.28084f},   {"M", 3.28084f},
    {"K", 3280.8399f}, {"C", 0.0328084f}, {"I", 0.08333333f},
};
const Row kDiameter[] = {
    {"I", 1},  {"C", 0.3937f}, {"MIL", 0.03937f}, {"MM", 0.03937f}, {"MIC", 0.00003937f},
    {"F", 12}, {"M", 39.37f},
};
// A megawatt hour is a thousand kilowatt hours: 34.13 therms.
const Row kEnergy[] = {
    {"T", 1}, {"K", 0.03413f}, {"B", 0.00001f}, {"MB", 0.01f}, {"MMB", 10}, {"MWH", 34.13f},
};
const Row kEfficiency[] = {{"D", 1}, {"P", 0.01f}, {"%", 0.01f}};
const Row kPressure[] = {
    {"PSI", 1},
    {"INCHES H2O", 0.036092f},
    {"IN-WC", 0.036092f},
    {"A", 14.7f},
    {"B", 14.5f},
    {"OSI", 0.0625f},
    {"MB", 0.0145f},
    {"MI", 0.0145f},
    {"KP", 0.145f},
    {"MP", 145},
    {"PA", 0.000145f},
    {"IN-HG", 0.491154f},
    {"INCHES HG", 0.491154f},
    {"F", 0.4335f},
    {"KG/C", 14.22f},
    {"KG/M", 0.001422f},
    {"MM-H2", 0.00142094f},
    {"MM-HG", 0.019337f},
};
// "M3/D" and "MM3/D" read as prefixes, so that M3/DAY is a day's cubic
// metres too and not the base unit.
const Row kFlow[] = {
    {"MCFH", 1000},
    {"M^3/H", kCubicFeetPerCubicMetre},
    {"M3H", kCubicFeetPerCubicMetre},
    {"M3/HR", kCubicFeetPerCubicMetre},
    {"CFH", 1},
    {"MCFD", 41.667f},
    {"MMCFD", 41667},
    {"MMCFH", 1000000},
    {"M3/D", 1.47125f},
    {"M3D", 1.47125f},
    {"MM3/D", 1471.25f},
    {"MM3D", 1471.25f},
    {"MMM3/D", 1471250},
    {"MMM3D", 1471250},
    {"MM3H", kCubicFeetPerCubicMetre * 1000},
    {"CFD", 0.041667f},
    {"CFM", 60},
    {"LI", 2.1186f},
    {"CCF/M", 0.13689254f},
    {"MCF/M", 1.3689029f},
    {"M3/MO", kCubicFeetPerCubicMetre / 730.512f},
};
// Energy rates, divided by the heating value (Btu per cubic foot): the
// units the flow lists offer.
const Row kFlowEnergy[] = {
    {"KW", 3415.2f},      {"KILOW", 3415.2f},          {"BTU/H", 1},           {"MBTU/H", 1000},
    {"MMBTU/H", 1000000}, {"TJ/D", 948600000.0f / 24}, {"TJ/H", 948600000.0f},
};
const Row kViscosity[] = {
    {"LBM", 1}, {"C", 0.000672f}, {"M", 0.0000000672f}, {"LB-", 32.2f}, {"LBF", 32.2f}, {"PA", 0.672f},
};
const Row kVelocity[] = {
    {"F", 1}, {"ME", 3.28084f}, {"MPS", 3.28084f}, {"M", 1.46667f}, {"K", 0.911389f},
};
// A thousand Btu per cubic metre is 1000 / V Btu per cubic foot; "KJoules/m3"
// is read by its own row.
const Row kHeatingValue[] = {
    {"BTU/C", 1},
    {"BTU/M", 1 / kCubicFeetPerCubicMetre},
    {"MBTU/C", 1000},
    {"MBTU/M", 1000 / kCubicFeetPerCubicMetre},
    {"JOULES/C", 0.000948f},
    {"JOULES/M", 0.0000268495f},
    {"KJOULES/C", 0.948f},
    {"KJ/C", 0.948f},
    {"KJOULE/M", 0.0268495f},
    {"KJOULES/M", 0.0268495f},
    {"KJ/M", 0.0268495f},
    {"MJ", 26.86495f},
};

double flow_factor(const char* u, double heating_value) {
  for (const Row& r : kFlowEnergy)
    if (starts(u, r.text)) return heating_value == 0 ? 0 : static_cast<float>(r.value / heating_value);
  return lookup(u, kFlow, 1);
}

}  // namespace

// The class by its first test that holds, in this order; the class text is
// compared as it stands, the unit on its first 11 characters upper-cased.
double unit_factor(const char* unit_class, const char* unit_name, double x) {
  char u[12] = {0};
  if (unit_name) std::strncpy(u, unit_name, 11);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const char* k = unit_class ? unit_class : "";
  if (k[0] == 'L') return lookup(u, kLength, 1);
  if (k[0] == 'D') return lookup(u, kDiameter, 1);
  if (starts(k, "EN")) return lookup(u, kEnergy, 1);
  if (k[0] == 'E') return lookup(u, kEfficiency, 1);
  if (k[0] == 'P') return lookup(u, kPressure, 1);
  if (k[0] == 'Q') return flow_factor(u, x);
  if (k[0] == 'T') {
    if (u[0] == 'F') return 0;
    if (u[0] == 'C') return 1;
    if (u[0] == 'K') return 2;
    return 3;
  }
  if (k[0] == 'F') return u[0] == 'C' ? 1 : u[0] == 'M' ? 1000 : 0;
  if (starts(k, "VIS")) return lookup(u, kViscosity, 1);
  if (starts(k, "VEL")) return lookup(u, kVelocity, 1);
  if (starts(k, "HV")) return lookup(u, kHeatingValue, 1);
  return 0;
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
