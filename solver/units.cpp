// Header and table texts handed to the shared unit table, which reads a
// name trimmed of the blanks a padded item holds.
#include "solver/units.h"

#include <string>

namespace nv::solver {

double unit_factor(std::string_view quantity_class, std::string_view unit, double x) {
  return nv::units::unit_factor(std::string(quantity_class).c_str(), std::string(unit).c_str(), x);
}

}  // namespace nv::solver
