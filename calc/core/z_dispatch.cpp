// Method dispatch of the compressibility exports.
#include <cstdint>

#include "calc/core/compressibility.h"

namespace nv::calc {

double calc_z(int32_t method, float p, float t, float p_base, float t_base, float p_atm, float /*unused*/,
              const float* array, float* density, int32_t check) {
  const int code = static_cast<int16_t>(method);
  switch (code) {
    case kZNone:
      return 1.0;
    case kZDetail: {
      double x[kDetailComponents];
      fold_detail(array, x);
      return aga8_detail(check, p, t, x, density);
    }
    case kZGross1:
    case kZGross2:
      return aga8_gross(code == kZGross1 ? 0 : 1, check, array, p, t, p_base, t_base, density);
    case kZNx19:
      return nx19(array, static_cast<float>(p - p_atm), t, check);
    case kZGpaSummation:
      return gpa2172_summation(p, p_atm, array, check);
    case kZGpaVirial:
      return gpa2172_virial(p, array);
    default:
      if (code >= kZ1985Full && code <= kZ1985Last) return aga8_1985(code, p, t, array, check, density);
      return kZNotOffered;
  }
}

double calc_z_double(int32_t method, float p, float t, const double* composition, float* density,
                     int32_t check) {
  const int code = static_cast<int16_t>(method);
  if (code == kZNone) return 1.0;
  if (code != kZDetail) return kZNotOffered;
  double x[kDetailComponents];
  fold_detail(composition, x);
  return aga8_detail(check, p, t, x, density);
}

}  // namespace nv::calc
