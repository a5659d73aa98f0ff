#include "analysis/calculators/calculator_seams.h"

namespace nv::analysis {

namespace {

void fill(CalculatorSeams& s) {
  s.Fill_Size_OK_List = [](nv::lists::ListControl& list, const std::string&, int16_t clear) {
    if (clear) list.clear();
    const char* names[4] = {"No", "Mains", "Services", "Both"};
    for (int i = 0; i < 4; ++i) list.add_item(names[i], i);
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
