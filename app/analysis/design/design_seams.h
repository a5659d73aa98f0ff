// What the service-line design methods use of parts built elsewhere or
// still to come: the bill-of-material writers and viewer, and the US pass
// (a hook so that tests can watch the dispatch). Each entry starts with a stand-in that follows its
// owner's description; the owner replaces it in one place.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace nv::analysis::design {

struct DesignSeams {
  // Write <model>.bom.csv, set the viewer kind (1 UK, 2 US) and show it.
  std::function<void(const std::string& model)> Create_UK_BOM;
  std::function<void(const std::string& model)> Create_US_BOM;
  // The bill-of-material viewer, modeless, of the kind last set.
  std::function<void()> ViewBOM;
  // The US calculate-all pass.
  std::function<void()> Calc_All_US_Services;
  // The written load summary opened in the CSV viewer as a new drawing
  // table (the viewer waits until it closes; tests watch the call).
  std::function<void(const std::string& path)> Show_Load_Summary;
  // A value as a number, 0 on any error (the dBase exports' helper).
  std::function<double(const std::string& value)> Val_Or_Zero;
};
DesignSeams& design_seams();
void reset_design_seams();

}  // namespace nv::analysis::design
