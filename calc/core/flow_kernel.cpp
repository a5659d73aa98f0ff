#include "calc/core/flow_kernel.h"

#include <algorithm>
#include <cmath>

#include "calc/core/flow_constants.h"
#include "calc/core/transmission_factor.h"

namespace nv::calc {

namespace {

constexpr double kVelocityConstant = 0.05092958;  // 0.16 / pi: cfh through D inches, in ft/s

using Factor = TransmissionLaw;

// The kernel's caps on the iterating laws: 99 repetitions of the smooth-pipe
// law, 19 evaluations of the Colebrook law.
constexpr TransmissionCaps kKernelCaps{99, 19};

struct Equation {
  int16_t code;
  bool pressure_drop;  // flow on P1 - P2 instead of P1^2 - P2^2
  float n;             // exponent of the pressure term
  float d;             // exponent of the diameter
  Factor factor;
};

constexpr Equation kEquations[] = {
    {1, false, 0.556f, 2.667f, Factor::One},
    {3, false, 0.5f, 2.5f, Factor::Spitzglass},
    {4, false, 0.5f, 2.667f, Factor::One},
    {6, false, 0.539f, 2.618f, Factor::One},
    {7, false, 0.51f, 2.53f, Factor::One},
    {8, false, 0.5f, 2.584f, Factor::One},
    {9, false, 0.5f, 2.5f, Factor::PartiallyTurbulent},
    {10, false, 0.5f, 2.5f, Factor::FullyTurbulent},
    {13, false, 0.5f, 2.5f, Factor::Oliphant},
    {14, false, 0.5f, 2.5f, Factor::Colebrook},
    {15, false, 0.575f, 2.725f, Factor::One},
    {17, false, 0.5f, 2.5f, Factor::One},
    {19, false, 0.5f, 2.5f, Factor::Ige},
    {31, false, 0.5f, 2.5f, Factor::Ige},
    {33, false, 0.541f, 2.623f, Factor::One},
    {38, false, 0.541f, 2.625f, Factor::One},
    {2, true, 0.5f, 2.5f, Factor::Spitzglass},
    {16, true, 0.5f, 2.5f, Factor::Pole},
    {18, true, 0.575f, 2.725f, Factor::One},
    {27, true, 0.5f, 2.5f, Factor::Ige},
    {32, true, 0.541f, 2.623f, Factor::One},
    {34, true, 0.5f, 2.5f, Factor::One},
    {37, true, 0.541f, 2.625f, Factor::One},
};

const Equation* find_equation(int code) {
  for (const auto& e : kEquations)
    if (e.code == code) return &e;
  return nullptr;
}

bool reynolds_dependent(int code) {
  return code == 9 || code == 14 || code == 19 || code == 27 || code == 31 || code == 34;
}

double factor_start(int code) {
  switch (code) {
    case 3:
    case 9:
    case 10:
    case 13:
    case 14:
    case 16:
    case 34:
      return 14.0;
    case 2:
    case 19:
    case 27:
    case 31:
      return 14.7519;
    default:
      return 1.0;
  }
}

// The flow coefficient K of the equation; `pav` is the mean absolute end
// pressure (code 34), `pam` the mean atmospheric pressure (code 18).
double coefficient(int code, const PipeFlowCase& c, double pav, double pam) {
  const double tb = c.tb, pb = c.pb, sg = c.sg, mu = c.mu, tav = c.tav, zf = c.zf;
  const double tbpb = tb / pb;
  switch (code) {
    case 1:
      return 664.0 * tbpb /
             (std::pow(sg, double(0.4448f)) * std::pow(mu, double(0.1111f)) *
              std::pow(tav * zf, double(0.556f)));
    case 3:
      return kSpitzglass * tbpb / std::sqrt(zf * tav * sg);
    case 4:
      return 1312.5 * tbpb / std::sqrt(zf * tav * sg);
    case 6:
      return 1845.5 * std::pow(tbpb, double(1.079f)) /
             (std::pow(sg, double(0.46f)) * std::pow(tav * zf, double(0.539f)));
    case 7:
      return 2431.0 * std::pow(tbpb, double(1.02f)) /
             (std::pow(sg, double(0.49f)) * std::pow(tav * zf, double(0.51f)));
    case 8:
      return 1902.73 * tbpb / std::sqrt(zf * tav * sg);
    case 9:
    case 10:
    case 14:
      return 117.38 * tbpb / std::sqrt(zf * tav * sg);
    case 13:
      return 1492.8 * tbpb / std::sqrt(zf * tav * sg);
    case 15:
      return 493.7 * tbpb /
             (std::pow(sg, double(0.425f)) * std::pow(mu, double(0.15f)) *
              std::pow(tav * zf, double(0.575f)));
    case 17:
      return 2419.7 / std::sqrt(sg);
    case 19:
    case 31:
      return 117.3 * tbpb / std::sqrt(zf * tav * sg);
    case 33:
      return 2237.0 / std::pow(0.00354 * sg * tav * zf * std::pow(mu / (0.000672 * sg), double(0.152f)),
                               double(0.541f));
    case 38:
      return 741.2 * tbpb /
             (std::pow(mu, double(0.08223f)) *
              std::pow(std::pow(sg, double(0.848f)) * tav * zf, double(0.541f)));
    case 2:
      return spitzglass_low_pressure() * tbpb / std::sqrt(sg * tav);
    case 16:
      return 617.7 * tbpb / std::sqrt(sg * tav);
    case 18:
      return 735.4 * std::pow(pam, double(0.575f)) * tbpb /
             (std::pow(tav, double(0.575f)) * std::pow(sg, double(0.425f)) * std::pow(mu, double(0.15f)));
    case 27:
      return kIgeLowPressure * tb / std::sqrt(pb * sg * tav);
    case 32:
      return 13951.0 /
             std::pow(0.00354 * sg * tav * std::pow(mu / (0.000672 * sg), double(0.152f)), double(0.541f));
    case 34:
      return 166.13 * tbpb * std::sqrt(pav / (sg * tav));
    case 37:
      return 4619.0 * tbpb /
             (std::pow(mu, double(0.08223f)) * std::pow(std::pow(sg, double(0.848f)) * tav, double(0.541f)));
    default:
      return 0.0;
  }
}

class Kernel {
 public:
  Kernel(PipeFlowCase& c, const Equation& eq) : c_(c), eq_(eq) {
    n_ = eq.n;
    dexp_ = eq.d;
    p1a_ = c.p1 + c.patm1;
    p2a_ = c.p2 + c.patm2;
    pam_ = flow_pave(c.patm1, c.patm2);
    if (!eq.pressure_drop) {
      s_ = 0.0375 * c.sg * (c.el2 - c.el1) / (double(c.tav) * c.zf);
      es_ = std::exp(s_);
    }
    fstart_ = factor_start(eq.code);
    set_coefficient();
  }

  void run() {
    const auto solve = static_cast<PipeSolve>(c_.solve);
    if (solve == PipeSolve::Roughness) {
      roughness();
      return;
    }
    const bool own_factor_loop =
        solve == PipeSolve::Diameter || (solve == PipeSolve::Flow && reynolds_dependent(eq_.code));
    if (!own_factor_loop) f_ = factor(c_.d, std::fabs(c_.q), fstart_);
    switch (solve) {
      case PipeSolve::Flow:
        flow();
        break;
      case PipeSolve::Diameter:
        diameter();
        break;
      case PipeSolve::Efficiency:
        efficiency();
        break;
      case PipeSolve::Length:
        length();
        break;
      case PipeSolve::Upstream:
        pressure_loop(true);
        break;
      case PipeSolve::Downstream:
        pressure_loop(false);
        break;
      default:
        break;
    }
  }

 private:
  // K of code 34 follows the mean absolute pressure; the others are fixed.
  void set_coefficient() {
    k_ = coefficient(eq_.code, c_, flow_pave(float(p1a_), float(p2a_)), pam_);
    if (!std::isfinite(k_)) k_ = 0;  // a zero viscosity or gravity: no usable coefficient
  }

  double x_term() const {
    if (eq_.pressure_drop) return p1a_ - p2a_;
    return std::fabs(p1a_ * p1a_ - es_ * p2a_ * p2a_);
  }
  double x_term_at(double p2a) const {
    if (eq_.pressure_drop) return p1a_ - p2a;
    return std::fabs(p1a_ * p1a_ - es_ * p2a * p2a);
  }
  double effective_length() const {
    if (eq_.pressure_drop || s_ == 0) return c_.l;
    return c_.l * (es_ - 1) / s_;
  }

  double reynolds(double d, double q) const {
    if (d <= 0 || q <= 0 || c_.mu <= 0 || c_.tb <= 0) return 0;
    return flow_reynolds(d, q, c_.sg, c_.mu, c_.pb, c_.tb);
  }

  // The equation's factor at diameter d and flow q; `prev` seeds the
  // iterating forms.
  double factor(double d, double q, double prev) const {
    switch (eq_.factor) {
      case Factor::FullyTurbulent: {
        const double k = c_.k == 0 ? double(1e-8f) : double(c_.k);
        return transmission_factor(eq_.factor, d, 0, k, prev, kKernelCaps);
      }
      case Factor::PartiallyTurbulent: {
        const double re = reynolds(d, q);
        if (re <= 0 || prev <= 0) return prev;
        return transmission_factor(eq_.factor, d, re, c_.k, prev, kKernelCaps);
      }
      case Factor::Ige: {
        const double re = reynolds(d, q);
        if (re <= 0) return prev;
        return transmission_factor(eq_.factor, d, re, c_.k, prev, kKernelCaps);
      }
      case Factor::Colebrook: {
        const double re = reynolds(d, q);
        if (re <= 0) return 14;
        return transmission_factor(eq_.factor, d, re, c_.k, prev, kKernelCaps);
      }
      default:
        return transmission_factor(eq_.factor, d, 0, c_.k, prev, kKernelCaps);
    }
  }

  double flow_at(double x, double le, double f) const {
    const double q = k_ * f * c_.e * std::pow(double(c_.d), dexp_) * std::pow(std::fabs(x) / le, n_);
    return x < 0 ? -q : q;  // a reversed pressure difference drives a reversed flow
  }

  // (Q / (K F D^d E))^(1/n): the pressure term a flow needs per unit length.
  double pressure_term(double q) const {
    return std::pow(std::fabs(q) / (k_ * f_ * std::pow(double(c_.d), dexp_) * c_.e), 1.0 / n_);
  }

  double sonic_velocity() const { return flow_gpsa_sos(c_.kappa, c_.tav, c_.sg); }
  double outlet_zf() const { return eq_.pressure_drop ? 1.0 : c_.zf; }
  double velocity_at(double p2a, double q) const {
    return flow_velocity(c_.d, p2a, c_.tav, c_.pb, c_.tb, q, outlet_zf(), 1.0);
  }

  void flow() {
    const double x = x_term();
    const double le = effective_length();
    const bool iterate = reynolds_dependent(eq_.code);
    if (iterate) f_ = fstart_;
    double q;
    if (k_ == 0 || f_ == 0 || x == 0 || c_.d == 0 || c_.e == 0) {
      q = 0;
    } else if (le <= 0) {
      q = kFlowUnbounded;
    } else {
      q = flow_at(x, le, f_);
      if (iterate) {
        const int limit = eq_.pressure_drop ? 100 : 101;
        for (int i = 0; i < limit; ++i) {
          f_ = factor(c_.d, std::fabs(q), f_);
          const double next = flow_at(x, le, f_);
          const bool settled = std::fabs(next - q) < 0.5;
          q = next;
          if (settled) break;
        }
      }
      if (c_.sonic) q = sonic_limit_flow(q, le);
    }
    c_.q = q;
  }

  // The outlet cannot pass the gas faster than sound: raise the outlet
  // pressure (squared forms) or cap the flow (pressure-drop forms).
  double sonic_limit_flow(double q, double le) {
    const double c = sonic_velocity();
    if (c <= 0 || !(velocity_at(p2a_, q) > c)) return q;
    if (eq_.pressure_drop) return flow_velocity_flow(c, c_.d, c_.tav, c_.pb, c_.tb, p2a_, 1.0, 1.0);
    double base = 0, step = c_.p1 / 10;
    double last_q = q, last_p2 = c_.p2;
    bool refined = false;
    // Each refinement divides the step by 10, so 60 passes exhaust double
    // precision; the bound only guards against a pass that never crosses.
    for (int pass = 0; pass < 60; ++pass) {
      bool crossed = false;
      for (int j = 0; j <= 10; ++j) {
        const double p2 = base + j * step;
        const double qc = flow_at(x_term_at(p2 + c_.patm2), le, f_);
        const double v = velocity_at(p2 + c_.patm2, qc);
        last_q = qc;
        last_p2 = p2;
        if (std::fabs(v - c) < 0.01) {
          c_.p2 = p2;
          return qc;
        }
        if (v < c) {
          base = p2 - step;
          step /= 10;
          crossed = refined = true;
          break;
        }
      }
      if (!crossed) {
        if (!refined) return q;  // no crossing at all: outlet and flow left as given
        break;                   // a repeated pass would find the same: rounding only
      }
    }
    c_.p2 = last_p2;
    return last_q;
  }

  void diameter() {
    const double x = x_term();
    const double le = effective_length();
    double q = c_.q;
    if (q == 0 || le == 0) {
      c_.d = 0;
      return;
    }
    if (c_.e <= 0 || x <= 0 || q < 0 || k_ <= 0) {
      c_.d = float(kFlowUnbounded);
      return;
    }
    auto solve_d = [&](double f) {
      if (f <= 0) return kFlowUnbounded;
      return std::pow(q * std::pow(le, n_) / (k_ * f * c_.e * std::pow(x, n_)), 1.0 / dexp_);
    };
    f_ = fstart_;
    double d = solve_d(f_);
    const bool fixed = eq_.factor == Factor::One && !reynolds_dependent(eq_.code);
    if (!fixed) {
      const int limit = eq_.pressure_drop ? 100 : 101;
      double prev = 0;
      for (int i = 0; i < limit && std::fabs(d - prev) >= 0.001 && d < kFlowUnbounded; ++i) {
        prev = d;
        f_ = factor(d, q, f_);
        d = solve_d(f_);
      }
    } else if (c_.sonic && !eq_.pressure_drop) {
      const double c = sonic_velocity();
      const double v = flow_velocity(d, p2a_, c_.tav, c_.pb, c_.tb, q, c_.zf, 1.0);
      if (c > 0 && v > c)
        d = std::max(d, flow_velocity_diameter(c, p2a_, c_.tav, c_.pb, c_.tb, c_.zf, 1.0, q));
    }
    c_.d = float(d);
  }

  void efficiency() {
    const double x = x_term();
    const double le = effective_length();
    if (c_.q == 0 || le == 0) {
      c_.e = 0;
    } else if (x <= 0 || c_.d <= 0 || k_ <= 0 || f_ <= 0) {
      c_.e = float(kFlowUnbounded);
    } else {
      c_.e = float(c_.q * std::pow(le, n_) / (k_ * f_ * std::pow(double(c_.d), dexp_) * std::pow(x, n_)));
    }
  }

  void length() {
    const double x = x_term();
    if (k_ == 0 || f_ == 0 || x <= 0 || c_.d == 0 || c_.e == 0) {
      c_.l = 0;
      return;
    }
    if (c_.q <= 0) {
      c_.l = float(kFlowUnbounded);
      return;
    }
    const double le = x * std::pow(k_ * f_ * std::pow(double(c_.d), dexp_) * c_.e / c_.q, 1.0 / n_);
    c_.l = float((eq_.pressure_drop || s_ == 0) ? le : le * s_ / (es_ - 1));
  }

  // Code 34's coefficient follows the mean pressure, so its pressure solves
  // repeat until the solved pressure settles.
  void pressure_loop(bool upstream) {
    const int passes = eq_.code == 34 ? 100 : 1;
    for (int pass = 0; pass < passes; ++pass) {
      const double before = upstream ? p1a_ : p2a_;
      if (upstream)
        upstream_pressure();
      else
        downstream_pressure();
      const double after = upstream ? p1a_ : p2a_;
      if (pass + 1 == passes || std::fabs(after - before) <= 0.01) break;
      set_coefficient();
    }
    if (upstream)
      c_.p1 = p1a_ - c_.patm1;
    else
      c_.p2 = p2a_ - c_.patm2;
    if (!upstream && c_.sonic && !eq_.pressure_drop) sonic_limit_outlet();
  }

  void upstream_pressure() {
    const double le = effective_length();
    if (c_.q == 0 || le == 0) {
      p1a_ = c_.p2 + c_.patm1;  // the upstream end takes the given downstream gauge pressure
      return;
    }
    if (c_.e <= 0 || c_.d <= 0 || k_ <= 0 || f_ <= 0) {
      p1a_ = eq_.pressure_drop ? p2a_ : c_.p2 + c_.patm1;
      return;
    }
    if (eq_.pressure_drop)
      p1a_ = p2a_ + le * pressure_term(c_.q);
    else
      p1a_ = std::sqrt(es_ * p2a_ * p2a_ + le * pressure_term(c_.q));
  }

  double downstream_absolute(double q) const {
    const double le = effective_length();
    if (eq_.pressure_drop) return p1a_ - le * pressure_term(q);
    const double y = (p1a_ * p1a_ - le * pressure_term(q)) / es_;
    return y <= 0 ? 0.0 : std::sqrt(y);
  }

  void downstream_pressure() {
    const double le = effective_length();
    if (c_.q == 0 || le == 0) {
      p2a_ = c_.p1 + c_.patm2;
      return;
    }
    if (c_.e <= 0 || c_.d <= 0 || k_ <= 0 || f_ <= 0) {
      p2a_ = eq_.pressure_drop ? p1a_ : c_.p1 + c_.patm2;
      return;
    }
    p2a_ = downstream_absolute(c_.q);
  }

  // A downstream pressure below the one at which the flow reaches the speed
  // of sound is replaced by the choking pressure of the flow the pipe passes.
  void sonic_limit_outlet() {
    const double c = sonic_velocity();
    if (c <= 0 || c_.q <= 0 || c_.d <= 0) return;
    auto choke = [&](double q) {
      return flow_velocity_pressure(c_.d, c, c_.tav, c_.pb, c_.tb, c_.zf, 1.0, q);
    };
    if (!(p2a_ < choke(c_.q))) return;
    double base = 0, step = c_.q / 10, p2a = p2a_;
    for (int pass = 0; pass < 60; ++pass) {
      bool crossed = false;
      for (int j = 0; j <= 10; ++j) {
        const double q = base + j * step;
        p2a = downstream_absolute(q);
        const double pc = choke(q);
        if (std::fabs(p2a - pc) < 0.01) {
          c_.p2 = p2a - c_.patm2;
          return;
        }
        if (p2a < pc) {
          base = q - step;
          step /= 10;
          crossed = true;
          break;
        }
      }
      if (!crossed) break;  // rounding only: the last pressure stands
    }
    c_.p2 = p2a - c_.patm2;
  }

  void roughness() {
    const double x = x_term();
    const double le = effective_length();
    const bool offered = eq_.pressure_drop ? eq_.code == 34 : (eq_.code == 10 || eq_.code == 14);
    if (!offered || c_.q == 0 || c_.l == 0) {
      c_.k = 0;
      return;
    }
    if (x <= 0 || k_ <= 0 || c_.e <= 0 || c_.d <= 0) {
      c_.k = 0;  // no pressure difference or pipe: the roughness is undefined
      return;
    }
    const double d = c_.d;
    const double fn = c_.q * std::pow(le / x, n_) / (k_ * c_.e * std::pow(d, dexp_));
    double k;
    if (eq_.code == 10) {
      k = 3.7 * d / std::pow(10.0, fn / 4);
    } else {
      const double re = reynolds(d, c_.q);
      k = re <= 2000 ? 0.0 : 3.7 * d * (std::pow(10.0, -fn / 4) - 2.51 * fn / (2 * re));
    }
    c_.k = float(std::max(k, 0.0));
  }

  PipeFlowCase& c_;
  const Equation& eq_;
  double n_ = 0.5, dexp_ = 2.5;
  double p1a_ = 0, p2a_ = 0, pam_ = 0;
  double s_ = 0, es_ = 1;
  double k_ = 0, f_ = 1, fstart_ = 1;
};

}  // namespace

bool flow_equation_offered(int equation) { return find_equation(equation) != nullptr; }

int flow_kernel(PipeFlowCase& c) {
  const Equation* eq = find_equation(c.equation);
  if (!eq || c.solve < 0 || c.solve > 6) return -1;
  Kernel kernel(c, *eq);
  kernel.run();
  return 1;
}

float flow_pave(float p1, float p2) {
  const float s = p1 + p2;
  if (s == 0) return 0;
  const float two_thirds = 2.0f / 3.0f;
  return float(two_thirds * (double(s) - double(p1) * double(p2) / double(s)));
}

double flow_reynolds(double d, double q, double sg, double mu, double pb, double tb) {
  return 0.01146 * sg * q * pb / (d * mu * tb);
}

float flow_gpsa_sos(float a, float b, float c) {
  if (c == 0) return 0;
  return float(223.0 * std::sqrt(double(a) * double(b) / (double(c) * 28.96256)));
}

double flow_velocity(double d, double p, double t, double pb, double tb, double q, double zf, double zb) {
  if (p <= 0 || d == 0) return 0;
  const double v = kVelocityConstant * q * pb * t * zf / (d * d * p * tb * zb);
  return std::isfinite(v) ? v : 0;
}

double flow_velocity_diameter(double v, double p, double t, double pb, double tb, double zf, double zb,
                              double q) {
  if (p <= 0 || v == 0) return 0;
  const double d2 = kVelocityConstant * q * pb * t * zf / (p * v * tb * zb);
  return d2 > 0 && std::isfinite(d2) ? std::sqrt(d2) : 0;
}

double flow_velocity_flow(double v, double d, double t, double pb, double tb, double p, double zf,
                          double zb) {
  if (p <= 0 || d == 0) return 0;
  const double q = v * d * d * p * tb * zb / (kVelocityConstant * pb * t * zf);
  return std::isfinite(q) ? q : 0;
}

double flow_velocity_pressure(double d, double v, double t, double pb, double tb, double zf, double zb,
                              double q) {
  if (q <= 0 || d == 0 || v == 0) return 0;
  const double p = kVelocityConstant * q * pb * t * zf / (d * d * v * tb * zb);
  return std::isfinite(p) ? p : 0;
}

double flow_patm(int method, float elev_a, float elev_b) {
  const double h = float((elev_a + elev_b) / 2);
  double p;
  switch (method) {
    case 0:
    case 1:
      p = h == 0 ? 14.73 : 14.55 * (56267 - h) / (h + 55545);
      break;
    case 2:
      p = 14.69 * std::pow((288.15 - 0.0019811 * h) / 288.15, 5.256);
      break;
    case 3:
      p = 14.54 * (55457 - h) / (h + 54735);
      break;
    case 4:
      p = std::pow(10.0, std::log10(14.696) - 0.0000157 * h);
      break;
    case 5:
      p = 14.696 * std::pow(1 - 6.86e-6 * h, 5.2554);
      break;
    case 6:
      p = 14.55 * (56267 - h) / (h + 55545);
      break;
    case 7:
      p = 14.696 * std::pow(1 - 6.8754e-6 * h, 5.2559);
      break;
    default:
      return -1;
  }
  return float(p);
}

double flow_elev(int method, float patm) {
  const double p = patm;
  const double b = p / 14.696;
  double h;
  switch (method) {
    case 0:
    case 1:
      h = patm == 14.73f ? 0.0 : (818684.85 - 55545 * p) / (p + 14.55);
      break;
    case 2:
      h = (288.15 - std::pow(p / 14.69, 0.1902587519025875) * 288.15) / 0.0019811;
      break;
    case 3:
      h = (806344.78 - 54735 * p) / (p + 14.54);
      break;
    case 4:
      h = std::log10(14.696 / p) / 0.0000157;
      break;
    case 5:
      h = (1 - std::pow(b, 0.19028047341781787)) / 6.86e-6;
      break;
    case 6:
      h = (818684.85 - 55545 * p) / (p + 14.55);
      break;
    case 7:
      h = (1 - std::pow(b, 0.190262371810727)) / 6.8754e-6;
      break;
    default:
      return -1;
  }
  return std::isfinite(h) ? h : -1;  // a pressure of 0 or less has no elevation
}

}  // namespace nv::calc
