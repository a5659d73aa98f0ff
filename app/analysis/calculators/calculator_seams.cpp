/*
 * Keeps one table of replaceable functions through which the calculators reach other parts of the
 * program. The first call to calculator_seams fills it, and later calls return the same object, so
 * a replaced entry reaches every caller.
 */
#include "analysis/calculators/calculator_seams.h"

#include "analysis/design/design_method.h"
#include "base/seam_binders.h"
#include "base/shell_globals.h"

namespace nv::analysis {

namespace {

void fill(CalculatorSeams& s) {
  s.Fill_Size_OK_List = [](nv::lists::ListControl& list, const std::string& key, int16_t clear) {
    nv::analysis::design::Fill_Size_OK_List(list, key, clear);
  };
  // Until the default values window exists: the model's default units.
  s.Default_Gas_Units = nv::base::standin("CalculatorSeams.Default_Gas_Units", [](std::string& mu, std::string& hv) {
    mu = nv::shell::model_values().Unit_Names[11];
    hv = nv::shell::model_values().Unit_Names[13];
  });
  s.Set_Default_Gas_Properties =
      nv::base::standin("CalculatorSeams.Set_Default_Gas_Properties", [](const DefaultGasProperties&) {});
  // Last on purpose: run earlier, entries set by the binders would be overwritten by the defaults
  // above.
  nv::base::apply_binders(s);
}

}  // namespace

CalculatorSeams& calculator_seams() {
  static CalculatorSeams s = [] {
    CalculatorSeams x;
    fill(x);
    return x;
  }();
  return s;
}

// Refills the shared object in place, so references already held stay valid.
void reset_calculator_seams() { fill(calculator_seams()); }

}  // namespace nv::analysis
