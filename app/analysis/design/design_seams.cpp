#include "analysis/design/design_seams.h"

#include "base/seam_binders.h"

namespace nv::analysis::design {

namespace {

DesignSeams defaults() {
  DesignSeams s;
  s.Create_UK_BOM = nv::base::standin("DesignSeams.Create_UK_BOM", [](const std::string&) {});
  s.Create_US_BOM = nv::base::standin("DesignSeams.Create_US_BOM", [](const std::string&) {});
  s.ViewBOM = nv::base::standin("DesignSeams.ViewBOM", [] {});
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
