// Header and table texts handed to the shared unit table.
#include "solver/units.h"

#include <string>

namespace nv::solver {
namespace {

std::string trimmed(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return std::string(s);
}

}  // namespace

double unit_factor(std::string_view quantity_class, std::string_view unit, double x) {
  return nv::units::unit_factor(trimmed(quantity_class).c_str(), trimmed(unit).c_str(), x);
}

}  // namespace nv::solver
