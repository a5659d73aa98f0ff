// Unit factors of the quantity classes the solver reads from the header.
#include "solver/units.h"

#include <cctype>
#include <initializer_list>
#include <string>

namespace nv::solver {
namespace {

constexpr double kFeetPerMetre = 3.2808399200439453;
constexpr double kCubicFeetPerCubicMetre = kFeetPerMetre * kFeetPerMetre * kFeetPerMetre;

std::string upper_unit(std::string_view unit) {
  std::string u(unit.substr(0, 11));
  while (!u.empty() && (u.back() == ' ' || u.back() == '\t')) u.pop_back();
  size_t lead = 0;
  while (lead < u.size() && (u[lead] == ' ' || u[lead] == '\t')) ++lead;
  u.erase(0, lead);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

bool starts(const std::string& u, std::string_view p) { return u.compare(0, p.size(), p) == 0; }

bool any_of(const std::string& u, std::initializer_list<std::string_view> names) {
  for (auto n : names)
    if (u == n) return true;
  return false;
}

double pressure(const std::string& u) {
  if (starts(u, "PSI")) return 1.0;
  if (starts(u, "KG/C")) return 14.22;
  if (starts(u, "KG/M")) return 0.001422;
  if (starts(u, "KP")) return 0.145;
  if (starts(u, "MM-H2")) return 0.00142094;
  if (starts(u, "MM-HG")) return 0.019337;
  if (starts(u, "MP")) return 145.0;
  if (starts(u, "PA")) return 0.000145;
  if (starts(u, "MB") || starts(u, "MI")) return 0.0145;
  if (starts(u, "OSI")) return 0.0625;
  if (starts(u, "INCHES H2O") || starts(u, "IN-WC")) return 0.036092;
  if (starts(u, "IN-HG") || starts(u, "INCHES HG")) return 0.491154;
  if (starts(u, "A")) return 14.7;
  if (starts(u, "B")) return 14.5;
  if (starts(u, "F")) return 0.4335;
  return 1.0;
}

double length(const std::string& u) {
  if (starts(u, "F")) return 1.0;
  if (starts(u, "MI")) return 5280.0;
  if (starts(u, "M")) return kFeetPerMetre;
  if (starts(u, "C")) return 0.0328084;
  if (starts(u, "I")) return 0.08333333;
  if (starts(u, "K")) return 3280.83984375;
  return 1.0;
}

double viscosity(const std::string& u) {
  if (starts(u, "LBM")) return 1.0;
  if (starts(u, "C")) return 0.000672;
  if (starts(u, "M")) return 6.72e-8;
  if (starts(u, "LB-")) return 32.2;
  if (starts(u, "PA")) return 0.672;
  return 1.0;
}

double heating_value(const std::string& u) {
  if (starts(u, "BTU/C")) return 1.0;
  if (starts(u, "BTU/M")) return 1.0 / kCubicFeetPerCubicMetre;
  if (starts(u, "MBTU/C")) return 1000.0;
  if (starts(u, "MBTU/M")) return 1000.0 / kCubicFeetPerCubicMetre;  // a thousand Btu per cubic metre
  if (starts(u, "JOULES/C")) return 0.000948;
  if (starts(u, "JOULES/M")) return 0.0000268495;
  if (starts(u, "KJOULES/C") || starts(u, "KJ/C")) return 0.948;
  if (starts(u, "KJOULE/M") || starts(u, "KJ/M")) return 0.0268495;
  if (starts(u, "MJ")) return 26.86495;
  return 1.0;
}

double flow(const std::string& u, double x) {
  if (u == "CFH") return 1.0;
  if (u == "MCFH") return 1000.0;
  if (starts(u, "M^3/H") || any_of(u, {"M3H", "M3/HR", "M3/H"})) return kCubicFeetPerCubicMetre;
  if (u == "MCFD") return 41.667;
  if (u == "MMCFD") return 41667.0;
  if (u == "MMCFH") return 1000000.0;
  if (any_of(u, {"M3/D", "M3D"})) return 1.47125;
  if (any_of(u, {"MM3/D", "MM3D"})) return 1471.25;
  if (any_of(u, {"MMM3/D", "MMM3D"})) return 1471250.0;
  if (u == "MM3H") return 1000.0 * kCubicFeetPerCubicMetre;
  if (u == "CFD") return 0.041667;
  if (u == "CFM") return 60.0;
  if (starts(u, "LI")) return 2.1186;
  if (starts(u, "CCF/M")) return 0.13689254;
  if (starts(u, "MCF/M")) return 1.3689029;
  if (starts(u, "M3/MO")) return kCubicFeetPerCubicMetre / 730.512;
  if (starts(u, "KW") || starts(u, "KILOW")) return x != 0.0 ? 3415.2 / x : 0.0;
  return 1.0;
}

double diameter(const std::string& u) {
  if (starts(u, "I")) return 1.0;
  if (starts(u, "C")) return 0.3937;
  if (starts(u, "MIL") || starts(u, "MM")) return 0.03937;
  if (starts(u, "MIC")) return 0.00003937;
  if (starts(u, "F")) return 12.0;
  if (starts(u, "M")) return 39.37;
  return 1.0;
}

double velocity(const std::string& u) {
  if (starts(u, "F")) return 1.0;
  if (starts(u, "ME") || starts(u, "MPS")) return 3.28084;
  if (starts(u, "M")) return 1.46667;
  if (starts(u, "K")) return 0.911389;
  return 1.0;
}

}  // namespace

double unit_factor(std::string_view quantity_class, std::string_view unit, double x) {
  const std::string u = upper_unit(unit);
  std::string cls = upper_unit(quantity_class);
  if (starts(cls, "VIS")) return viscosity(u);
  if (starts(cls, "VEL")) return velocity(u);
  if (starts(cls, "HV")) return heating_value(u);
  if (starts(cls, "EN")) return 0.0;
  if (starts(cls, "FUEL")) return starts(u, "C") ? 1.0 : starts(u, "M") ? 1000.0 : 0.0;
  if (cls.empty()) return 0.0;
  switch (cls[0]) {
    case 'P':
      return pressure(u);
    case 'T':
      if (u.empty()) return 3.0;
      return u[0] == 'C' ? 1.0 : u[0] == 'F' ? 0.0 : u[0] == 'K' ? 2.0 : 3.0;
    case 'L':
      return length(u);
    case 'E':
      return (starts(u, "%") || starts(u, "P")) ? 0.01 : 1.0;
    case 'Q':
      return flow(u, x);
    case 'D':
      return diameter(u);
    default:
      return 0.0;
  }
}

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

}  // namespace nv::solver
