// Gas blowing from a broken or punctured pipe: the flow each side delivers to
// the damage by the pipe-flow kernel, balanced against the flow out of the
// hole for a puncture. CalcPuncture turns a hole's shape into a diameter.
#include <cmath>

#include "calc/core/flow_kernel.h"
#include "calc/exports_meters.h"
#include "platform/export.h"

namespace {

using nv::calc::flow_kernel;
using nv::calc::PipeFlowCase;

struct Segment {
  int16_t equation;
  float d, k, e, l;
  float p, t, el, patm;  // far end
  double q_max;          // 0: no cap
};

struct Damage {
  float t, el, patm;
  float pb, tb, sg, mu, kappa;
  bool sonic;
};

// Flow from a segment's far end to the damage at gauge pressure ph. The
// kernel may raise ph for its sonic limit; the raised value comes back.
bool segment_flow(const Segment& s, const Damage& h, float& ph, double& q) {
  PipeFlowCase c;
  c.equation = s.equation;
  c.solve = static_cast<int16_t>(nv::calc::PipeSolve::Flow);
  c.d = s.d;
  c.e = s.e;
  c.l = s.l;
  c.k = s.k;
  c.q = 0;
  c.p1 = s.p;
  c.p2 = ph;
  c.el1 = s.el;
  c.el2 = h.el;
  c.pb = h.pb;
  c.tb = h.tb;
  c.tav = (s.t + h.t) / 2;
  c.sg = h.sg;
  c.mu = h.mu;
  c.kappa = h.kappa;
  c.patm1 = s.patm;
  c.patm2 = h.patm;
  c.zf = 1;
  c.sonic = h.sonic;
  if (flow_kernel(c) < 0) return false;
  q = c.q;
  if (s.q_max != 0 && q > s.q_max) q = s.q_max;
  ph = static_cast<float>(c.p2);
  return true;
}

// Flow out of a sharp hole of diameter dh, choked below the critical ratio.
// False when the absolute pressure at the hole is 0.
bool hole_flow(double dh, double cd, double pa, double pu, const Damage& h, double& q) {
  if (pu == 0) return false;
  const double k = h.kappa;
  const double t = std::pow(2 / (k + 1), k / (k - 1));
  const double m = 685.68 * dh * dh * h.tb / (h.pb * std::sqrt(h.t * h.sg));
  if (pa / pu <= t) {
    q = cd * m * pu * std::sqrt(1 - t) * (1 - 0.41 * (1 - t) / k);
  } else {
    const double s = pu * pu - pa * pu;
    q = s <= 0 ? 0 : cd * m * std::sqrt(s) * (1 - 0.41 * (pu - pa) / (k * pu));
  }
  return true;
}

// The atmospheric pressure of an elevation; the entered one when the method
// has no formula (the "entered" method among them).
float atmosphere(int method, float elev, float entered) {
  if (method == 0) return entered;
  const double p = nv::calc::flow_patm(method, elev, elev);
  return p > 0 ? static_cast<float>(p) : entered;
}

}  // namespace

NV_EXPORT int32_t CalcLoss(int32_t mode, int32_t equation, int32_t patm_method, int32_t /*unused*/,
                           int32_t two_sided, int32_t sonic, float d1, float k1, float e1, float l1,
                           double* q_in, double q_max1, float d2, float k2, float e2, float l2,
                           double* q_back, double q_max2, float hole_d, float hole_cd, double* q_loss,
                           float p1, float t1, float el1, float* patm1, float p2, float t2, float el2,
                           float* patm2, float* p_hole, float t_hole, float el_hole, float* patm_hole,
                           float base_press, float base_temp, float sg, float viscosity, float k_ratio) {
  const int method = static_cast<int16_t>(patm_method);
  const float pa1 = atmosphere(method, el1, *patm1);
  const float pa2 = atmosphere(method, el2, *patm2);
  const float pah = atmosphere(method, el_hole, *patm_hole);
  const auto eq = static_cast<int16_t>(equation);
  const Segment up{eq, d1, k1, e1, l1, p1, t1, el1, pa1, q_max1};
  const Segment down{eq, d2, k2, e2, l2, p2, t2, el2, pa2, q_max2};
  const Damage h{t_hole, el_hole, pah, base_press, base_temp, sg, viscosity, k_ratio, sonic != 0};
  const bool both = two_sided != 0;

  double qin = 0, qback = 0, loss = 0;
  float ph = 0;
  int32_t status = 1;
  if (mode == 0) {
    if (!segment_flow(up, h, ph, qin)) return -1;
    if (both && !segment_flow(down, h, ph, qback)) return -2;
    loss = qin + qback;
  } else {
    float upper = p1;
    if (both && p1 < p2) upper = p2;
    float base = 0;
    int passes = 1;
    status = 0;
    bool refine = true;
    while (refine) {
      refine = false;
      const float step = (upper - base) / 10;
      for (int j = 0; j <= 10; ++j) {
        ph = base + j * step;
        double qh;
        if (!hole_flow(hole_d, hole_cd, pah, double(ph) + pah, h, qh)) return -3;
        qin = 0;
        qback = 0;
        if (ph < p1 && !segment_flow(up, h, ph, qin)) return -1;
        if (both && ph < p2 && !segment_flow(down, h, ph, qback)) return -2;
        loss = qh;
        const double inflow = qin + qback;
        if (std::fabs(inflow - qh) < 1) {
          status = 1;
          break;
        }
        if (qh - inflow >= 1 && passes < 100) {
          upper = ph;
          base = ph - step;
          ++passes;
          refine = true;
          break;
        }
      }
    }
  }
  *q_in = qin;
  *q_back = qback;
  *q_loss = loss;
  *p_hole = ph;
  *patm1 = pa1;
  *patm2 = pa2;
  *patm_hole = pah;
  return status;
}

NV_EXPORT float CalcPuncture(int32_t method, float a, float b) {
  const float pi = 3.141592f;
  switch (method) {
    case 1:
      return static_cast<float>(std::sqrt(4.0 * a * b / pi));
    case 2:
      return static_cast<float>(std::sqrt(4.0 * a / pi));
    default:
      return a;  // 0, and any code callers do not pass
  }
}
