// Equivalent lengths of the UK method's service fittings, by fitting code
// and the inside diameter of the pipe the fitting sits on. Fittings listed
// on a segment are asked for with their code plus 100; 90 and 91 are the
// tee at a branch tap (straight through, into the branch).
#pragma once

#include <cstdint>

namespace nv::analysis::design {

// Inside diameter in inches; feet.
float UK_Fitting_EqL(int16_t code, float inside_diameter);

}  // namespace nv::analysis::design
