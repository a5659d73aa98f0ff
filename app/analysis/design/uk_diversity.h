// UK domestic diversity (IGE/GL/1 Appendix A5.1): the diversified peak
// hourly load of one dwelling in an estate, and a customer's hourly load.
#pragma once

#include <cstdint>

namespace nv::analysis::design {

// Heating type 11-14, annual consumption of one dwelling in therms, N
// dwellings, method 0 none, 1 A5.1.5, 2 A5.1.1-1.4 (negative: the model's,
// written back). Cubic feet per hour for one dwelling.
double Calc_UK_Diversity(int16_t type, double annual, const float& dwellings, int16_t& method);
// The customer's hourly load in cubic feet per hour, 0 or more. A
// diversified customer's units are an estate of that many dwellings, as
// the data panel reckons them.
double Calc_Cust_Hourly_Load(int32_t customer);

// While one stands, the missing-method message shows at most once (a
// calculate-all pass over many customers).
class DiversityMessageOnce {
 public:
  DiversityMessageOnce();
  ~DiversityMessageOnce();
  DiversityMessageOnce(const DiversityMessageOnce&) = delete;
  DiversityMessageOnce& operator=(const DiversityMessageOnce&) = delete;
};

}  // namespace nv::analysis::design
