// Pipe helper exports: average pressure, Reynolds number, atmospheric
// pressure and elevation, gas velocity, pipe dimensions, equivalent length,
// ideal-gas sonic velocity and the Joule-Thomson ratio.
#include <cmath>

#include "calc/core/flow_kernel.h"
#include "calc/exports_equipment.h"
#include "platform/export.h"

using namespace nv::calc;

NV_EXPORT float CalcPave(float p1, float p2) { return flow_pave(p1, p2); }

NV_EXPORT double CalcReynolds(float d, double q, float sg, float viscosity, float base_press,
                              float base_temp) {
  if (viscosity <= 0) return -1;
  if (d <= 0) return -2;
  if (base_temp <= 0) return -3;
  if (sg <= 0) return -4;
  if (base_press <= 0) return -5;
  if (q <= 0) return -6;
  return flow_reynolds(d, q, sg, viscosity, base_press, base_temp);
}

NV_EXPORT double CalcPatm(int32_t method, float elev_a, float elev_b) {
  return flow_patm(int16_t(method), elev_a, elev_b);
}

NV_EXPORT double CalcElev(int32_t method, float patm) { return flow_elev(int16_t(method), patm); }

NV_EXPORT double CalcPipeVelocity(float d, float p, float temp, float base_press, float base_temp, double q,
                                  float zf, float zb) {
  return float(flow_velocity(d, p, temp, base_press, base_temp, q, zf, zb));
}

NV_EXPORT double CalcPipeDiameter(int32_t method, int32_t solve, float od, float b, float c) {
  const float k212 = 2.12f;
  const float pi = 3.141592f;
  auto non_negative = [](float v) { return v < 0 ? 0.0f : v; };
  switch (int16_t(method)) {
    case 0:
    case 3:
      if (solve == 0) return c + 2 * b;
      if (solve == 1) return non_negative((od - c) / 2);
      if (solve == 2) return non_negative(od - 2 * b);
      return 0;
    case 1:
      if (solve == 0) {
        if (b == 0) return -1;
        const float div = 1 - k212 / b;
        if (div == 0) return -1;
        return non_negative(c / div);
      }
      if (solve == 1) {
        if (od == 0) return -1;
        const float div = 1 - c / od;
        if (div == 0) return -1;
        return non_negative(k212 / div);
      }
      if (solve == 2) {
        if (b == 0) return -1;
        return non_negative(od * (1 - k212 / b));
      }
      return 0;
    case 2:
      if (solve == 0) return c + k212 * b;
      if (solve == 1) return non_negative((od - c) / k212);
      if (solve == 2) return non_negative(od - k212 * b);
      return 0;
    case 10: {
      const float id = c > 0 ? std::sqrt(4 * c / pi) : 0.0f;  // a flow area of 0 or less has no bore
      if (solve == 0) return 2 * b + id;
      if (solve == 1) return non_negative((od - id) / 2);
      if (solve == 2) return (od - 2 * b) * (od - 2 * b) * pi / 4;
      return 0;
    }
    default:
      return 0;
  }
}

NV_EXPORT double CalcPipeEquivL(float d_new, float d_old, float length, int32_t equation) {
  if (d_old == 0) return 1;
  // Equal flow at equal pressure terms: L scales with D to the ratio of the
  // equation's diameter and flow exponents.
  double p;
  switch (int16_t(equation)) {
    case 1:
      p = 4.796762589928057;
      break;
    case 6:
      p = 4.855712166172107;
      break;
    case 7:
      p = 4.9607843137254894;
      break;
    case 15:
    case 18:
      p = 4.739130434782609;
      break;
    case 4:
      p = double(2.667f) / 0.5;
      break;
    case 8:
      p = double(2.584f) / 0.5;
      break;
    case 32:
    case 33:
      p = double(2.623f) / double(0.541f);
      break;
    case 37:
    case 38:
      p = double(2.625f) / double(0.541f);
      break;
    case 99:
      p = -2;
      break;
    default:
      p = 5;
      break;
  }
  return float(length * std::pow(double(d_new) / d_old, p));
}

NV_EXPORT float CalcGPSA_SOS(float a, float b, float c) { return flow_gpsa_sos(a, b, c); }

NV_EXPORT float CalcTemp_JT(float a, float b, float c, float d) {
  const float m = (c + d) / 2;
  if (a > 0 && b > 0 && m > 0) return (b - a) / m;
  return 0;
}
