// Compressibility exports.
#include "calc/core/compressibility.h"
#include "calc/exports_gas.h"

NV_EXPORT double CalcZF(int32_t method, float p, float t, float p_base, float t_base, float p_atm,
                        float unused, float* array, float* density, int32_t check) {
  return nv::calc::calc_z(method, p, t, p_base, t_base, p_atm, unused, array, density, check);
}

NV_EXPORT double CalcZF__(int32_t method, float p, float t, float /*p_base*/, float /*t_base*/,
                          float /*p_atm*/, float /*unused*/, double* composition, float* density,
                          int32_t check) {
  return nv::calc::calc_z_double(method, p, t, composition, density, check);
}
