#include "analysis/calculators/calculator_seams.h"

#include "analysis/design/design_method.h"

namespace nv::analysis {

namespace {

void fill(CalculatorSeams& s) {
  s.Fill_Size_OK_List = [](nv::lists::ListControl& list, const std::string& key, int16_t clear) {
    nv::analysis::design::Fill_Size_OK_List(list, key, clear);
  };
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

void reset_calculator_seams() { fill(calculator_seams()); }

}  // namespace nv::analysis
