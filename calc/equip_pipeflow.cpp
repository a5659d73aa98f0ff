// One pipe solved for one quantity: atmospheric pressures, compressibility
// settled over the pressure solves, outlet velocity and the velocity limit
// of a diameter solve around the flow-equation kernel.
#include <algorithm>
#include <cmath>

#include "calc/core/compressibility.h"
#include "calc/core/flow_kernel.h"
#include "calc/exports_equipment.h"
#include "platform/export.h"

using namespace nv::calc;

namespace {

constexpr int kZPassLimit = 20;

double compressibility(int32_t method, float p, float t, float pb, float tb, float pam, const float* gas) {
  float density = 0;
  const double z = calc_z(method, p, t, pb, tb, pam, 0, gas, &density, 0);
  return z < 0 ? 1.0 : z;
}

}  // namespace

NV_EXPORT int32_t CalcPipeFlow(int32_t equation, int32_t solve, int32_t, int32_t patm_method,
                               int32_t z_method, float* d, float* roughness, float* efficiency, float* length,
                               double* q, float* p1, float* patm1, float t1, float el1, float* p2,
                               float* patm2, float* t2, float el2, float base_press, float base_temp,
                               float sg, float viscosity, float k_ratio, float* gas, float* zf, float* zb,
                               float max_velocity, float* velocity, int16_t* limited, int32_t sonic) {
  if (!d || !roughness || !efficiency || !length || !q || !p1 || !patm1 || !p2 || !patm2 || !t2 || !zf || !zb)
    return -15;
  const int16_t eq = int16_t(equation);
  const int16_t what = int16_t(solve);
  const int16_t atm = int16_t(patm_method);
  const int16_t zm = int16_t(z_method);

  PipeFlowCase c;
  c.equation = eq;
  c.solve = what;
  c.d = *d;
  c.k = *roughness;
  c.e = *efficiency;
  c.l = *length;
  c.q = *q;
  c.p1 = *p1;
  c.p2 = *p2;
  c.el1 = el1;
  c.el2 = el2;
  c.pb = base_press;
  c.tb = base_temp;
  c.sg = sg;
  c.mu = viscosity;
  c.kappa = k_ratio;
  c.sonic = int16_t(sonic) != 0;
  const float tav = (t1 + *t2) / 2;
  c.tav = tav;

  float pa1 = *patm1, pa2 = *patm2;
  if (atm == 0) {
    pa1 = pa2 = 0;
    *patm1 = *patm2 = 0;
  } else if (atm != 11) {
    pa1 = float(flow_patm(atm, el1, el1));
    pa2 = float(flow_patm(atm, el2, el2));
    *patm1 = pa1;
    *patm2 = pa2;
  }
  c.patm1 = pa1;
  c.patm2 = pa2;

  if (what == 6 && eq != 10 && eq != 14) return -6;
  if (*p2 > *p1 && what != 3 && what != 4) return -10;
  if (tav <= 0) return -8;
  if (!flow_equation_offered(eq)) return -15;

  const float pam = flow_pave(pa1, pa2);
  double z_flow = *zf, z_base = *zb;
  auto z_at_mean = [&](double p1g, double p2g) {
    return compressibility(z_method, flow_pave(float(p1g + pa1), float(p2g + pa2)), tav, base_press,
                           base_temp, pam, gas);
  };
  if (zm != 11) {
    z_flow = z_at_mean(c.p1, c.p2);
    z_base = compressibility(z_method, base_press, base_temp, base_press, base_temp, pam, gas);
  }

  const PipeFlowCase given = c;
  float v = velocity ? *velocity : 0.0f;
  int16_t was_limited = 0;
  for (int pass = 1;; ++pass) {
    c = given;
    c.zf = float(z_flow);
    const int status = flow_kernel(c);
    if (status < 1) return int16_t(status - 14);
    const double p2a = c.p2 + pa2;
    if (p2a > 0) v = float(flow_velocity(c.d, p2a, tav, base_press, base_temp, c.q, z_flow, z_base));
    if (what == 0) {
      was_limited = 0;
      if (max_velocity > 0 && v > max_velocity) {  // no maximum given: no limit
        c.d =
            float(flow_velocity_diameter(max_velocity, p2a, tav, base_press, base_temp, z_flow, z_base, c.q));
        v = max_velocity;
        was_limited = 1;
      }
    }
    if ((what == 3 || what == 4) && zm != 0 && zm != 11) {
      const double z_new = z_at_mean(c.p1, c.p2);
      const bool again = std::fabs(z_new - z_flow) > 1e-5 && pass < kZPassLimit;
      z_flow = z_new;
      if (again) continue;
    }
    break;
  }

  if (velocity) *velocity = v;
  if (limited) *limited = was_limited;
  switch (what) {
    case 0:
      *d = c.d;
      break;
    case 1:
      *efficiency = c.e;
      break;
    case 2:
      *length = c.l;
      break;
    case 3:
      *p1 = float(c.p1);
      break;
    case 4:
      *p2 = float(std::max(c.p2, -double(pa2)));
      break;
    case 5:
      *q = c.q;
      *p2 = float(c.p2);
      break;
    case 6:
      *roughness = c.k;
      break;
    default:
      break;
  }
  *zf = float(z_flow);
  *zb = float(z_base);
  return 1;
}
