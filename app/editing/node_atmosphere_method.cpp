// Kept apart: the solver's header shares names with the store's.
#include "editing/node_atmosphere.h"
#include "solver/nv10calc.h"

namespace nv::editor {

double method_patm_psia(int16_t method, double elevation_feet) {
  return CalcPatm(method, static_cast<float>(elevation_feet));
}

}  // namespace nv::editor
