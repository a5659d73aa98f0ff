// Properties of a gas mixture from its 24-slot composition: heating value,
// relative density, specific heat ratio, viscosity and sonic velocity.
#include <cmath>
#include <iterator>

#include "calc/core/compressibility.h"
#include "calc/core/flow_kernel.h"
#include "calc/core/gas_mixing.h"
#include "calc/exports_meters.h"
#include "calc/meter_air.h"
#include "calc/units.h"
#include "platform/export.h"

namespace {

using nv::calc::kGasSlots;

// ---- heating value from ideal gross values at 14.696 psia and 60 F ---------
// By slot; methods 2 and 5 differ in the last digit of a few components.
constexpr double kIdealHv2[kGasSlots] = {1010,   1599.8, 1769.7, 2516.1, 3251.9, 3262.3, 4000.9, 4008.7,
                                         4755.9, 5502.6, 6249,   6996.3, 7742.9, 0,      50.4,   0,
                                         320.5,  0,      637.1,  0,      324.2,  0,      0,      0};
constexpr double kIdealHv5[kGasSlots] = {1010,   1599.8, 1769.6, 2516.1, 3252.1, 3262.3, 4000.9, 4008.9,
                                         4755.9, 5502.5, 6248.9, 6996.5, 7742.9, 0,      50.4,   0,
                                         320.5,  0,      637.1,  0,      324.2,  0,      0,      0};

// Lumped groups of methods 3 and 4: hexanes and heavier as one value. The
// combustibles carry their gross values (hydrogen 324.2, carbon monoxide
// 320.5) like the other gross methods.
struct Group {
  int slots[5];
  double hv;
};
constexpr int kHexanesPlusGroup = 7;
constexpr Group kGroups[] = {
    {{0, -1, -1, -1, -1}, 1010},   {{2, 1, -1, -1, -1}, 1769.7},  {{3, -1, -1, -1, -1}, 2516.1},
    {{4, -1, -1, -1, -1}, 3251.9}, {{5, -1, -1, -1, -1}, 3262.3}, {{6, -1, -1, -1, -1}, 4000.9},
    {{7, -1, -1, -1, -1}, 4008.7}, {{8, 9, 10, 11, 12}, 0},       {{20, -1, -1, -1, -1}, 324.2},
    {{18, -1, -1, -1, -1}, 637.1}, {{16, -1, -1, -1, -1}, 320.5}, {{14, -1, -1, -1, -1}, 50.31},
    // helium, nitrogen, oxygen with air, argon and other, carbon dioxide: 0
};

double scaled_hv(double sum, double p, double t) { return 519.67 * sum * (p / 14.696) / t; }

double heating_value_slots(const double* table, double p, double t, const float* x) {
  double sum = 0;
  for (int s = 0; s < kGasSlots; ++s) sum += x[s] * table[s];
  return scaled_hv(sum, p, t);
}

double heating_value_groups(int method, double p, double t, const float* x) {
  double sum = 0;
  for (int g = 0; g < int(std::size(kGroups)); ++g) {
    double xg = 0;
    for (int s : kGroups[g].slots)
      if (s >= 0) xg += x[s];
    const double hv = g == kHexanesPlusGroup ? (method == 3 ? 5129.2 : 5278.5) : kGroups[g].hv;
    sum += xg * hv;
  }
  return scaled_hv(sum, p, t);
}

double viscosity(const float* x) {
  return nv::calc::gas_viscosity_micropoise(x) * nv::calc::unit_factor_single("UUS", "MICROPOISE");
}

double gas_property(int property, int method, float p, float t, int32_t z_method, float* x) {
  switch (property) {
    case 0:
      switch (method) {
        case 0:
        case 1:
          return nv::calc::gas_heating_value_gpa2172(p, t, x);
        case 2:
          return heating_value_slots(kIdealHv2, p, t, x);
        case 5:
          return heating_value_slots(kIdealHv5, p, t, x);
        case 3:
        case 4:
          return heating_value_groups(method, p, t, x);
      }
      return -1;
    case 1:
      return method == 0 ? nv::calc::gas_relative_density(x) : -1;
    case 2: {
      if (method != 0) return -1;
      double z_gas = 1;
      const int zm = static_cast<int16_t>(z_method);
      if (zm == 1 || zm == 10) {
        float density = 0;
        z_gas = nv::calc::calc_z(zm, p, t, p, t, 0, 0, x, &density, 0);
        // A failed compressibility is no density of the gas.
        if (!(z_gas > 0)) return -2;
      }
      return nv::calc::gas_relative_density(x) * nv::calc::meter::air_z(p, t) / z_gas;
    }
    case 3:
      if (method == 0) return nv::calc::gas_heat_ratio(0, x);
      if (method == 1) return nv::calc::gas_heat_ratio(1, x);
      return -1;
    case 4:
      return method == 0 ? viscosity(x) : -1;
    case 5:
      return nv::calc::flow_gpsa_sos(x[0], x[1], x[2]);
  }
  return -1;
}

}  // namespace

NV_EXPORT float CalcGP(int32_t property, int32_t method, float p, float temp, int32_t z_method, float* gas) {
  return static_cast<float>(
      gas_property(static_cast<int16_t>(property), static_cast<int16_t>(method), p, temp, z_method, gas));
}
