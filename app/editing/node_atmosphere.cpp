#include "editing/node_atmosphere.h"

#include <cmath>
#include <string>

#include "base/engineering_helpers.h"
#include "base/model_io.h"
#include "base/unit_factors.h"
#include "editing/edit_fields.h"
#include "editing/undo_journal.h"
#include "model/header_file.h"
#include "platform/ansi.h"
#include "store/model/pressure_units.h"
#include "store/model/value_ranges.h"
#include "store/nv10gdi.h"

namespace nv::editor {

namespace {

double node_elevation_feet(int32_t r) {
  return nd(r, 345) * nv::model::header_globals().Elevation_Unit_Factor;
}

double method_patm_at_node(int32_t r) {
  return method_patm_psia(nv::model::header_globals().Patm_Method, node_elevation_feet(r));
}

}  // namespace

double gauge_patm_psia(double elevation_feet) {
  const double psia = method_patm_psia(nv::model::header_globals().Patm_Method, elevation_feet);
  if (psia > 0) return psia;
  return method_patm_psia(nv::model::kNewModelPatmMethod, elevation_feet);
}

bool Fill_Node_Patm(int32_t r) {
  if (r < 1 || nd(r, 316) != 0) return false;
  const double psia = gauge_patm_psia(node_elevation_feet(r));
  if (!(psia > 0)) return false;
  set_nd(r, 316, psia / nv::shell::Atmosphere_Unit_Factor());
  return true;
}

double Node_Solve_Patm_Psi(int32_t r) {
  const int16_t method = nv::model::header_globals().Patm_Method;
  // "None" and "None - Entered" take the node's own value, as the solver does.
  return method == 0 || method == 11 ? nv::shell::Node_Atmosphere_Psi(r) : method_patm_at_node(r);
}

bool Elevation_Value_In_Range(double elevation, double unit_factor) {
  if (!nv::store::single_in_range(elevation)) return false;
  const double feet = double(float(elevation)) * (unit_factor != 0 ? unit_factor : 1);
  const int16_t method = nv::model::header_globals().Patm_Method;
  if (method == 0 || method == 11 || !(method_patm_psia(method, 0) > 0))
    return nv::store::single_in_range(feet);
  const double psia = method_patm_psia(method, feet);
  return psia > 0 && nv::store::atmosphere_in_range(psia);
}

bool Set_Pressure_Value_In_Range(int32_t outlet, double value, double unit_factor) {
  const int32_t count = ndi(0, 368);
  const double patm = outlet >= 1 && outlet <= count ? Node_Solve_Patm_Psi(outlet) : 0;
  return nv::store::set_pressure_in_range(value * std::fabs(unit_factor), patm);
}

bool Node_Patm_Missing(int32_t r) {
  if (r < 1) return false;
  if (Node_Solve_Patm_Psi(r) > 0) return false;
  return !nv::shell::Is_Absolute_Pressure_Unit(nd_text(r, 304));
}

void Fill_Nodes_Patm(int32_t first) {
  const int32_t count = ndi(0, 368);
  for (int32_t r = first < 1 ? 1 : first; r <= count; ++r)
    if (nd(r, 332) >= 0) Fill_Node_Patm(r);
}

bool Set_Base_Pressure_Unit(std::string_view unit) {
  const double before = nv::shell::Atmosphere_Unit_Factor();
  nv::model::set_hdr_text(nv::store::kAtmosphereUnitItem, unit);
  const double after = nv::shell::Atmosphere_Unit_Factor();
  if (before == after) return false;
  bool converted = false;
  const int32_t count = ndi(0, 368);
  for (int32_t r = 1; r <= count; ++r) {
    if (nd(r, 332) < 0) continue;
    const double patm = nd(r, 316);
    if (patm == 0) continue;
    set_nd(r, 316, patm * before / after);
    converted = true;
  }
  if (!converted) return false;
  if (!undo_state().Undo_Steps.empty()) Undo_Init();
  // The atmospheres are written past the journal: the change is marked here.
  nv::shell::model_io_state().Model_Saved = 0;
  return true;
}

}  // namespace nv::editor
