/*
 * Builds one set of replaceable calls on first use and hands the same object to later callers. The
 * two bill-of-material entries write their file, record the viewer kind in the design state and
 * then call ViewBOM through the set itself, so a replaced viewer is the one that runs.
 */
#include "analysis/design/design_seams.h"

#include <cmath>

#include "analysis/design/design_method.h"
#include "base/seam_binders.h"
#include "base/text_conversion.h"
#include "output/bom/design_bom.h"
#include "tables/ViewBOM.h"
#include "tables/ViewCSV.h"
#include "tables/fnct_csv_table.h"

namespace nv::analysis::design {

namespace {

DesignSeams defaults() {
  DesignSeams s;
  s.Create_UK_BOM = [](const std::string& model) {
    // A non-zero result stops here, leaving the viewer kind as it was and the viewer closed.
    if (nv::output::Create_UK_BOM(model) != 0) return;
    design_state().BOM_Viewer_Kind = 1.0f;
    design_seams().ViewBOM();
  };
  s.Create_US_BOM = [](const std::string& model) {
    if (nv::output::Create_US_BOM(model) != 0) return;
    design_state().BOM_Viewer_Kind = 2.0f;
    design_seams().ViewBOM();
  };
  s.ViewBOM = [] { nv::tables::Show_ViewBOM(); };
  s.Calc_All_US_Services = [] { Calc_All_US_Services(); };
  s.Show_Load_Summary = [](const std::string& path) {
    nv::tables::CSV_Table_Request& req = nv::tables::csv_table_request();
    req.Open_Mode = nv::tables::kOpenNew;
    req.Table_Kind = nv::tables::kLoadSummary;
    nv::tables::Open_CSV_Table(path, "Load Summary...");
  };
  s.Val_Or_Zero = nv::base::standin("DesignSeams.Val_Or_Zero", [](const std::string& v) {
    const double d = nv::shell::Text_To_Num(v);
    // Infinity and NaN count as 0 too.
    return std::isfinite(d) ? d : 0.0;
  });
  nv::base::apply_binders(s);
  return s;
}

}  // namespace

DesignSeams& design_seams() {
  static DesignSeams s = defaults();
  return s;
}

// Assigns into the existing object, so references taken earlier stay valid.
void reset_design_seams() { design_seams() = defaults(); }

}  // namespace nv::analysis::design
