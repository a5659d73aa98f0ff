// GPA Standard 2172-09 compressibility near base conditions: the
// summation-factor form and the sum of second virial cross coefficients.
#include "calc/core/compressibility.h"

namespace nv::calc {
namespace {

// Summation factors b_i, psia^-1/2, by slot (slot 23 takes no part).
constexpr double kSummationFactor[23] = {0.0116, 0.0207, 0.0238, 0.0347, 0.0441, 0.047,   0.0576, 0.0606,
                                         0.0776, 0.0951, 0.1128, 0.1307, 0.1556, 0.00537, 0.0651, 0.0,
                                         0.0,    0.0195, 0.0239, 0.0,    0.0,    0.00442, 0.0072};

// Second virial cross coefficients, 1e-6 per psia, of the species below
// (hexane stands for hexane and heavier); every other pair is 0.
constexpr int kVirialSlots[14] = {kSlotMethane,       kSlotEthane,          kSlotPropane,  kSlotIButane,
                                  kSlotNButane,       kSlotIPentane,        kSlotNPentane, kSlotHexane,
                                  kSlotCarbonDioxide, kSlotHydrogenSulfide, kSlotHelium,   kSlotHydrogen,
                                  kSlotNitrogen,      kSlotOxygen};
constexpr double kVirial[14][14] = {
    {-135, -281, -425, -457, -560, -632, -675, -793, -181, -241, 70, 22, -60, -52},
    {0, -569, -833, -1005, -1106, -1293, -1379, -1652, -385, -445, 57, 32, -152, -124},
    {0, 0, -1183, -1522, -1666, -1953, -2068, -2542, -618, -842, 98, 16, -237, -201},
    {0, 0, 0, -2097, -1982, -2556, -2614, -3317, -819, -1112, 75, 0, -213, -270},
    {0, 0, 0, 0, -2289, -2671, -2915, -3404, -862, -1152, 128, 26, -250, -293},
    {0, 0, 0, 0, 0, -3375, -3504, -4452, -1063, -1436, 75, 69, -326, -391},
    {0, 0, 0, 0, 0, 0, -3978, -4739, -1091, -1476, 75, -12, -280, -474},
    {0, 0, 0, 0, 0, 0, 0, -6434, -1379, -1876, 80, -10, -373, -508},
    {0, 0, 0, 0, 0, 0, 0, 0, -388, -416, 51, -66, -144, -118},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, -641, 43, 2, -135, -161},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 34, 46, 60, 63},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 41, 35, 32},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -19, -37},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -53},
};

}  // namespace

double gpa2172_summation(double p, double p_atm, const float composition[kGasSlots], int32_t check) {
  if (p_atm != 0.0 && static_cast<int16_t>(check) != 0 && (p - p_atm) / p_atm > 0.1) return kZPressureRange;
  double s = 0.0;
  for (int i = 0; i < 23; ++i) s += composition[i] * kSummationFactor[i];
  return 1.0 - p * s * s;
}

double gpa2172_virial(double p, const float composition[kGasSlots]) {
  double x[14];
  for (int k = 0; k < 14; ++k) x[k] = composition[kVirialSlots[k]];
  x[7] += static_cast<double>(composition[kSlotHeptane]) + composition[kSlotOctane] +
          composition[kSlotNonane] + composition[kSlotDecane];
  double s = 0.0;
  for (int i = 0; i < 14; ++i) {
    s += x[i] * x[i] * kVirial[i][i];
    for (int j = i + 1; j < 14; ++j) s += 2.0 * x[i] * x[j] * kVirial[i][j];
  }
  return 1.0 + p * s / 1e6;
}

}  // namespace nv::calc
