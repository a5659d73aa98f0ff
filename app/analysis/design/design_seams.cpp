#include "analysis/design/design_seams.h"

#include "analysis/design/design_method.h"
#include "base/seam_binders.h"
#include "output/bom/design_bom.h"

namespace nv::analysis::design {

namespace {

DesignSeams defaults() {
  DesignSeams s;
  s.Create_UK_BOM = [](const std::string& model) {
    if (nv::output::Create_UK_BOM(model) != 0) return;
    design_state().BOM_Viewer_Kind = 1.0f;
    design_seams().ViewBOM();
  };
  s.Create_US_BOM = [](const std::string& model) {
    if (nv::output::Create_US_BOM(model) != 0) return;
    design_state().BOM_Viewer_Kind = 2.0f;
    design_seams().ViewBOM();
  };
  s.ViewBOM = nv::base::standin("DesignSeams.ViewBOM", [] {});
  s.Make_UK_Reports = nv::base::standin("DesignSeams.Make_UK_Reports", [] {});
  s.Size_UK_Trunk_Branch =
      nv::base::standin("DesignSeams.Size_UK_Trunk_Branch", [](int32_t, int16_t) -> int16_t { return -1; });
  s.Calc_All_US_Services = nv::base::standin("DesignSeams.Calc_All_US_Services", [] {});
  nv::base::apply_binders(s);
  return s;
}

}  // namespace

DesignSeams& design_seams() {
  static DesignSeams s = defaults();
  return s;
}

void reset_design_seams() { design_seams() = defaults(); }

}  // namespace nv::analysis::design
