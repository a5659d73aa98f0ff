// Regulator capacity: one relation between coefficient, flow, inlet and
// outlet pressure, by one of eleven formulas or a maker's capacity table,
// solved for any one of the four; and the catalogue selection that uses it.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "calc/core/flow_kernel.h"
#include "calc/equip_internal.h"
#include "calc/exports_equipment.h"
#include "platform/export.h"

namespace nv::calc {
namespace {

constexpr double kHalfPi = 1.5707963267948966;

enum Mode { kCoef = 1, kFlow = 2, kInlet = 3, kOutlet = 4 };

struct Result {
  int16_t status = 1;
  int16_t state = kStateSubcritical;
};

// One formula: the standard-conditions flow at (p_in, p_out), with its
// state (subcritical or critical).
struct Formula {
  virtual ~Formula() = default;
  virtual double flow(double p_in, double p_out, int16_t& state) const = 0;
};

struct Calc {
  RegArgs& a;
  int16_t code;
  double qs = 0;  // flow at the formula's standard conditions
  double b = 1;   // base-conditions flow per standard flow
  double ps = 14.7, ts = 520;
  Result r;

  Calc(RegArgs& args, int16_t eq) : a(args), code(eq) {}

  void set_standard(double p_std, double t_std) {
    ps = p_std;
    ts = t_std;
    b = (a.base_temp / ts) * (ps / a.base_press);
    qs = a.flow / b;
  }
  void set_flow(double standard_flow) { a.flow = b * standard_flow; }

  // Closed-form coefficient where the formula gives flow per unit coefficient.
  void solve_coefficient(const Formula& f) {
    const double saved = a.coef;
    a.coef = 1;
    int16_t state = 1;
    const double unit = f.flow(a.p_in, a.p_out, state);
    a.coef = saved;
    r.state = state;
    a.coef = unit > 0 ? float(qs / unit) : float(kFlowUnbounded);
  }

  // No flow leaves the solved end at the other end's pressure.
  bool zero_flow() {
    if (a.flow != 0) return false;
    if (a.mode == kInlet) a.p_in = a.p_out;
    if (a.mode == kOutlet) a.p_out = a.p_in;
    return true;
  }
  // The coefficient and flow solves of a formula given as flow at two pressures.
  bool direct_modes(const Formula& f) {
    if (a.mode == kCoef) {
      solve_coefficient(f);
      return true;
    }
    if (a.mode == kFlow) {
      set_flow(f.flow(a.p_in, a.p_out, r.state));
      return true;
    }
    return false;
  }

  void bound_inlet() { a.p_in = std::max(a.p_in, a.p_out + a.min_dp); }
  void bound_outlet() { a.p_out = std::min(a.p_out, a.p_in - a.min_dp); }

  // The critical form's inlet pressure is the answer when the flow is
  // critical there and passes the target.
  bool accept_critical_inlet(const Formula& f, double p) {
    int16_t state = 1;
    const double q = f.flow(p, a.p_out, state);
    if (state != kStateCritical || !(std::fabs(q - qs) <= kFlowTolerance + 1e-7 * qs)) return false;
    a.p_in = p;
    r.state = kStateCritical;
    return true;
  }

  // Step searches on one pressure; a target out of reach at the end of a
  // span ends with state 3 when `unreached_fails`, else with the last step.
  void inlet_by_search(const Formula& f, double width, double min_step, bool unreached_fails) {
    const auto s = step_search(a.p_out, width, qs, true, min_step, [&](double p) {
      int16_t st;
      return f.flow(p, a.p_out, st);
    });
    a.p_in = s.value;
    finish_search(f, s, unreached_fails);
  }
  void outlet_by_search(const Formula& f, double lo, double width, double min_step) {
    const auto s = step_search(lo, width, qs, false, min_step, [&](double p) {
      int16_t st;
      return f.flow(a.p_in, p, st);
    });
    a.p_out = s.value;
    finish_search(f, s, false);
  }
  void finish_search(const Formula& f, const SearchOutcome& s, bool unreached_fails) {
    if (s.spans_exceeded || (!s.reached && unreached_fails))
      r.state = kStateBeyondCapacity;
    else
      f.flow(a.p_in, a.p_out, r.state);
  }
};

// ---- equations 0 and 7: universal sine formula ----
struct SineFormula : Formula {
  const Calc& c;
  bool ratio_07;  // code 7: critical from a differential ratio of 0.64
  double k;       // flow per coefficient and inlet pressure
  SineFormula(const Calc& calc, bool code7) : c(calc), ratio_07(code7) {
    k = std::sqrt(520.0 / (double(c.a.sg) * c.a.temp));
  }
  double angle(double p_in, double p_out) const {
    const double x = (p_in - p_out) / p_in;
    return (59.638 / c.a.parm1) * std::sqrt(std::max(x, 0.0));
  }
  bool critical(double p_in, double p_out) const {
    const double x = (p_in - p_out) / p_in;
    const bool by_ratio = ratio_07 ? x >= 0.64 : p_out / p_in < 0.5;
    // Past a quarter turn the sine would fall again: the flow is choked.
    return by_ratio || angle(p_in, p_out) >= kHalfPi;
  }
  double flow(double p_in, double p_out, int16_t& state) const override {
    if (p_in <= 0) return 0;
    if (critical(p_in, p_out)) {
      state = kStateCritical;
      return c.a.coef * p_in * k;
    }
    state = kStateSubcritical;
    return c.a.coef * p_in * k * std::sin(angle(p_in, p_out));
  }
};

// ---- equation 10: sine formula with the angle in degrees ----
struct DegreeSineFormula : Formula {
  const Calc& c;
  double angle_rad, k;
  DegreeSineFormula(const Calc& calc) : c(calc) {
    angle_rad = c.a.parm1 * 3.141592 / 180;
    k = 22.786 / std::sqrt(double(c.a.sg) * c.a.temp);
  }
  double angle(double p_in, double p_out) const {
    return angle_rad * std::sqrt(std::max((p_in - p_out) / p_in, 0.0));
  }
  bool critical(double p_in, double p_out) const {
    return p_in >= 2 * p_out || angle(p_in, p_out) >= kHalfPi;
  }
  double flow(double p_in, double p_out, int16_t& state) const override {
    if (p_in <= 0) return 0;
    if (critical(p_in, p_out)) {
      state = kStateCritical;
      return c.a.coef * p_in * k;
    }
    state = kStateSubcritical;
    return c.a.coef * p_in * k * std::sin(angle(p_in, p_out));
  }
};

void sine_family(Calc& c, const Formula& f, double capacity_per_pin, double angle_scale, double floor_share) {
  RegArgs& a = c.a;
  if (c.direct_modes(f)) return;
  switch (a.mode) {
    case kInlet: {
      if (c.zero_flow()) return;
      if (!c.accept_critical_inlet(f, c.qs / (a.coef * capacity_per_pin)))
        c.inlet_by_search(f, 99 * a.p_out, 0.00001, true);
      c.bound_inlet();
      return;
    }
    case kOutlet: {
      if (c.zero_flow()) return;
      const double arg = c.qs / (a.coef * a.p_in * capacity_per_pin);
      if (arg > 1) {
        a.p_out = 0;
        c.r.state = kStateBeyondCapacity;
        return;
      }
      const double root = std::asin(arg) / angle_scale;
      double p_out = a.p_in * (1 - root * root);
      c.r.state = kStateSubcritical;
      if (p_out < floor_share * a.p_in) {
        p_out = floor_share * a.p_in;
        c.r.state = kStateCritical;
      }
      a.p_out = p_out;
      c.bound_outlet();
      return;
    }
  }
}

void equation_sine(Calc& c) {
  const bool code7 = c.code == 7;
  if (c.a.parm1 == 0) {
    c.r = {-14, kStateSubcritical};
    return;
  }
  c.set_standard(14.7, 520);
  SineFormula f(c, code7);
  sine_family(c, f, f.k, 59.638 / c.a.parm1, code7 ? 0.36 : 0.5);
}

void equation_degrees(Calc& c) {
  if (c.a.parm1 == 0) {  // no angle: the formula passes nothing
    c.r = {-14, kStateSubcritical};
    return;
  }
  c.set_standard(14.692, 519);
  DegreeSineFormula f(c);
  sine_family(c, f, f.k, f.angle_rad, 0.5);
}

// ---- equations 1, 2 and 4: square-root formula ----
void equation_square_root(Calc& c) {
  RegArgs& a = c.a;
  c.set_standard(c.code == 4 ? 14.7 : 14.65, 520);
  const double h = std::sqrt((c.code == 4 ? 1.0 : 0.6) / a.sg);
  constexpr double kRatio = 1.894;
  auto unit_flow = [&](double p_in, double p_out, int16_t& state) {
    if (p_out <= 0 || p_in / p_out >= kRatio) {
      state = kStateCritical;
      return h * p_in / 2;
    }
    state = kStateSubcritical;
    return h * std::sqrt(p_out * (p_in - p_out));
  };
  switch (a.mode) {
    case kCoef: {
      const double u = unit_flow(a.p_in, a.p_out, c.r.state);
      a.coef = u > 0 ? float(c.qs / u) : float(kFlowUnbounded);
      return;
    }
    case kFlow:
      c.set_flow(a.coef * unit_flow(a.p_in, a.p_out, c.r.state));
      return;
    case kInlet: {
      if (c.zero_flow()) return;
      const double kh = a.coef * h;
      double p_in = a.p_out > 0 ? a.p_out + c.qs * c.qs / (kh * kh * a.p_out) : 0;
      c.r.state = kStateSubcritical;
      if (a.p_out <= 0 || p_in / a.p_out >= kRatio) {
        p_in = 2 * c.qs / kh;
        c.r.state = kStateCritical;
      }
      a.p_in = p_in;
      c.bound_inlet();
      return;
    }
    case kOutlet: {
      if (c.zero_flow()) return;
      const double kh = a.coef * h;
      const double disc = std::max(a.p_in * a.p_in - 4 * c.qs * c.qs / (kh * kh), 0.0);
      if (c.qs > kh * a.p_in / 2 * (1 + 1e-12)) {
        a.p_out = 0;
        c.r.state = kStateBeyondCapacity;
        return;
      }
      double p_out = (a.p_in + std::sqrt(disc)) / 2;
      c.r.state = kStateSubcritical;
      if (p_out < a.p_in / kRatio) {
        p_out = a.p_in / kRatio;
        c.r.state = kStateCritical;
      }
      a.p_out = p_out;
      c.bound_outlet();
      return;
    }
  }
}

// ---- equations 3 and 5: valve sizing formula ----
void equation_valve(Calc& c) {
  RegArgs& a = c.a;
  c.set_standard(14.73, 520);
  const double n7 = c.code == 3 ? 1359.792 : 1360.0;
  // The choked constant is N7 times the choked expansion factor 0.667, so
  // the coefficient solve inverts the flow solve.
  const double e_choked = n7 * 0.667;
  const double fk = a.k_ratio / 1.4;
  const double limit = fk * a.parm1;  // Fk xT
  const double gtz = double(a.sg) * a.temp * a.z;
  if (limit <= 0) {  // no pressure-drop ratio: the valve passes nothing
    if (a.mode == kCoef) a.coef = float(kFlowUnbounded);
    if (a.mode == kFlow) a.flow = 0;
    if (a.mode == kInlet || a.mode == kOutlet) c.r.state = kStateBeyondCapacity;
    return;
  }
  auto expansion = [&](double x) { return x <= limit ? 1 - x / (3 * limit) : 0.667; };
  auto flow = [&](double cv, double p_in, double p_out, int16_t& state) {
    const double x = (p_in - p_out) / p_in;
    if (x > limit) {
      state = kStateCritical;
      return n7 * cv * p_in * 0.667 * std::sqrt(limit / gtz);
    }
    state = kStateSubcritical;
    return n7 * cv * p_in * expansion(x) * std::sqrt(std::max(x, 0.0) / gtz);
  };
  switch (a.mode) {
    case kCoef: {
      const double x = (a.p_in - a.p_out) / a.p_in;
      if (x > limit) {
        c.r.state = kStateCritical;
        a.coef = float(c.qs * std::sqrt(gtz) / (e_choked * a.p_in * std::sqrt(limit)));
      } else {
        c.r.state = kStateSubcritical;
        const double den = n7 * expansion(x) * std::sqrt(a.p_in * (a.p_in - a.p_out));
        a.coef = den > 0 ? float(c.qs * std::sqrt(gtz) / den) : float(kFlowUnbounded);
      }
      return;
    }
    case kFlow:
      c.set_flow(flow(a.coef, a.p_in, a.p_out, c.r.state));
      return;
    case kInlet: {
      if (c.zero_flow()) return;
      const double choked_inlet = c.qs * std::sqrt(gtz) / (e_choked * a.coef * std::sqrt(limit));
      double p = 1.5 * a.p_out;
      bool choked = a.p_out <= 0;
      for (int round = 0; round < 100 && !choked; ++round) {
        const double x = (p - a.p_out) / p;
        if (x > limit) {
          choked = true;
          break;
        }
        const double rr = c.qs * std::sqrt(gtz) / (n7 * a.coef * expansion(x));
        const double next = (a.p_out + std::sqrt(a.p_out * a.p_out + 4 * rr * rr)) / 2;
        const bool settled = std::fabs(next - p) <= 0.00001;
        p = next;
        if (settled) break;
      }
      if (!choked && (p - a.p_out) / p > limit) choked = true;
      c.r.state = choked ? kStateCritical : kStateSubcritical;
      a.p_in = choked ? choked_inlet : p;
      c.bound_inlet();
      return;
    }
    case kOutlet: {
      if (c.zero_flow()) return;
      const double capacity = e_choked * a.coef * a.p_in * std::sqrt(limit / gtz);
      if (c.qs > capacity) {
        a.p_out = 0;
        c.r.state = kStateBeyondCapacity;
        return;
      }
      double p = a.p_in * (1 - limit);
      bool choked = false;
      for (int round = 0; round < 100; ++round) {
        const double x = (a.p_in - p) / a.p_in;
        const double rr = c.qs * std::sqrt(gtz) / (n7 * a.coef * expansion(std::min(x, limit)));
        const double next = a.p_in - rr * rr / a.p_in;
        const bool settled = std::fabs(next - p) <= 0.00001;
        p = next;
        if (settled) break;
      }
      // A flow at the choked capacity is choked, whatever the rounding of the rounds.
      if ((a.p_in - p) / a.p_in >= limit || c.qs >= capacity * (1 - 1e-9)) choked = true;
      c.r.state = choked ? kStateCritical : kStateSubcritical;
      a.p_out = choked ? a.p_in * (1 - limit) : p;
      c.bound_outlet();
      return;
    }
  }
}

// Gas compressibility estimate of the lift and opening-curve formulas.
double z_estimate(double sg, double p) {
  if (sg < 0.5 || sg > 0.7) return 1;
  const double z = 1 - 0.0002229 * p + 6.816e-8 * p * p - 1.227e-11 * p * p * p;
  return z > 0 ? z : 1;
}

// Opening fraction of a body style against the differential; -1 for a
// style whose curve is maker data this library does not hold.
double style_opening(int style, double dp) {
  auto clamp0 = [](double v) { return v < 0 ? 0.0 : v; };
  auto one_minus_cubic = [](double u, double c0, double c1, double c2, double c3) {
    const double c = c0 + c1 * u + c2 * u * u + c3 * u * u * u;
    return c < 0 ? 1.0 : std::max(1 - c, 0.0);
  };
  switch (style) {
    case 1:
      if (dp < 1.5) return 0;
      if (dp > 10.9) return 1;
      return clamp0(0.029 - 0.041 * dp + 0.018 * dp * dp - 0.0005254 * dp * dp * dp);
    case 2:
      if (dp < 10) return 0;
      if (dp > 73) return 1;
      return clamp0(-0.003419 + 0.0006329 * dp - 0.00004694 * dp * dp + 3.121e-6 * dp * dp * dp);
    case 5:
      if (dp < 2.8) return 0;
      if (dp > 11.1) return 1;
      return one_minus_cubic(35 - dp, -21.890367, 2.426645, -0.091778, 0.001194944);
    case 6:
      if (dp <= 0) return 0;
      if (dp > 43.2) return 1;
      return clamp0(0.023122631 * dp + 0.00068860672);
    case 28:
      if (dp <= 0) return 0;
      if (dp > 19) return 1;
      return clamp0((0.32928422 * dp + 0.00132358) / (1 + 0.30411772 * dp - 0.0014341735 * dp * dp));
    case 31:
      if (dp < 3.9) return 0;
      if (dp > 46.1) return 1;
      return clamp0(0.023718876 * dp - 0.092781677);
    case 25:
    case 26:
    case 27:
      return 1;
    default:
      return (style < 1 || style > 31) ? 1 : -1;
  }
}

// ---- equation 6: valve sizing with a body-style opening curve ----
struct StyleFormula : Formula {
  const Calc& c;
  int style;
  double limit;  // Fk xT
  bool search = false;
  StyleFormula(const Calc& calc, int s) : c(calc), style(s) { limit = c.a.k_ratio / 1.4 * c.a.parm1; }
  double expansion(double x) const {
    if (style >= 1 && style <= 31) return limit > x ? 1 - x / (3 * limit) : 0.667;
    if (x < 0.02) return 1;
    return x <= 0.975 * limit ? 1 - 0.342 * x / limit : 0.667;
  }
  double opening(double dp) const {
    const double f = style_opening(style, dp);
    return (search && f == 0) ? 0.001 : f;
  }
  double flow(double p_in, double p_out, int16_t& state) const override {
    if (p_in <= 0) return 0;
    const double dp = p_in - p_out, x = dp / p_in;
    const bool choked = !(limit > x);
    state = choked ? kStateCritical : kStateSubcritical;
    const double dpe = choked ? p_in * limit : dp;
    const double z = z_estimate(c.a.sg, std::max(p_out, p_in / 2));
    return 1359 * c.a.coef * opening(dp) * expansion(x) *
           std::sqrt(std::max(p_in * dpe, 0.0) / (c.a.sg * c.a.temp * z));
  }
};

void equation_style(Calc& c) {
  RegArgs& a = c.a;
  // A parameter beyond any style number (or not a number) is read as style
  // 0, like every number outside the curves' range; casting such a float
  // to int is undefined.
  const int style = std::fabs(a.parm2) < 1e6f ? int(std::trunc(a.parm2)) : 0;
  if (style_opening(style, 1) < 0) {
    c.r.status = -98;  // no opening curve for this body style
    return;
  }
  c.set_standard(14.7, 520);
  StyleFormula f(c, style);
  if (c.direct_modes(f)) return;
  switch (a.mode) {
    case kInlet: {
      if (c.zero_flow()) return;
      f.search = true;
      // The choked inlet pressure, with the expansion factor and the
      // compressibility estimate re-evaluated at each new estimate.
      double y = 0.667, z = 1, p = a.p_out;
      for (int round = 0; round < 20; ++round) {
        p = c.qs * std::sqrt(a.sg * a.temp * z) / (1359 * a.coef * y * std::sqrt(f.limit));
        const double z_new = z_estimate(a.sg, std::max(double(a.p_out), p / 2));
        y = f.expansion((p - a.p_out) / p);
        const bool settled = std::fabs(z_new - z) <= 1e-6;
        z = z_new;
        if (settled) break;
      }
      // The choked form holds the valve fully open; a partly open valve is
      // found by the search instead.
      if (!c.accept_critical_inlet(f, p)) c.inlet_by_search(f, 10000 - a.p_out, 0.01, false);
      c.bound_inlet();
      return;
    }
    case kOutlet: {
      if (c.zero_flow()) return;
      f.search = true;
      const double p_choke = a.p_in * (1 - f.limit);
      const double z = z_estimate(a.sg, std::max(p_choke, a.p_in / 2));
      const double capacity = 1359 * a.coef * 0.667 * a.p_in * std::sqrt(f.limit / (a.sg * a.temp * z));
      if (c.qs > capacity) {
        a.p_out = 0;
        c.r.state = kStateBeyondCapacity;
        return;
      }
      if (c.qs > capacity - 1) {
        a.p_out = p_choke;
        c.r.state = kStateCritical;
        c.bound_outlet();
        return;
      }
      c.outlet_by_search(f, p_choke, a.p_in - p_choke, 0.01);
      c.bound_outlet();
      return;
    }
  }
}

// ---- equation 8: lift-limited formula ----
struct LiftFormula : Formula {
  const Calc& c;
  double a_, b_, fk, curve;
  LiftFormula(const Calc& calc) : c(calc) {
    a_ = c.a.parm1;
    b_ = c.a.parm2;
    fk = c.a.k_ratio / 1.4;
    curve = 8.586 * a_ * a_ * a_ - 27.268 * a_ * a_ + 49.171 * a_ + 9.253;
  }
  double lift(double dp) const {
    if (dp <= 0.8 * b_) return 0.001;
    if (dp < 2 * b_) return (dp - 0.8 * b_) / (1.2 * b_);
    return 1;
  }
  double z(double p_in, double p_out) const {
    if (curve <= 0) return 1;
    return z_estimate(c.a.sg, std::max(p_out, (1 - a_) * p_in));
  }
  // Flow per unit coefficient and lift.
  double unit_flow(double p_in, double p_out, int16_t& state) const {
    if (p_in <= 0) return 0;
    const double dp = p_in - p_out, x = dp / p_in;
    const double gtz = c.a.sg * c.a.temp * z(p_in, p_out);
    if (fk * a_ > x) {
      state = kStateSubcritical;
      const double y = x < 0.02 ? 1 : 1 - 0.333 * x / (fk * a_);
      return 1359 * y * std::sqrt(std::max(p_in * dp, 0.0) / gtz);
    }
    state = kStateCritical;
    return 22.8 * curve * p_in * std::sqrt(fk / gtz);
  }
  double flow(double p_in, double p_out, int16_t& state) const override {
    return c.a.coef * lift(p_in - p_out) * unit_flow(p_in, p_out, state);
  }
};

void equation_lift(Calc& c) {
  RegArgs& a = c.a;
  c.set_standard(14.7, 520);
  LiftFormula f(c);
  switch (a.mode) {
    case kCoef: {
      const double dp = a.p_in - a.p_out;
      if (dp <= 0.8 * f.b_) {
        a.coef = 0;
        c.r.state = kStateBeyondCapacity;
        return;
      }
      const double u = f.unit_flow(a.p_in, a.p_out, c.r.state) * f.lift(dp);
      a.coef = u > 0 ? float(c.qs / u) : float(kFlowUnbounded);
      return;
    }
    case kFlow:
      c.set_flow(f.flow(a.p_in, a.p_out, c.r.state));
      return;
    case kInlet: {
      if (c.zero_flow()) return;
      double p = a.p_out, z = 1;
      for (int round = 0; round < 20 && f.curve > 0; ++round) {
        p = c.qs * std::sqrt(a.sg * a.temp * z) / (22.8 * f.curve * a.coef * std::sqrt(f.fk));
        const double z_new = f.z(p, a.p_out);
        const bool settled = std::fabs(z_new - z) <= 1e-6;
        z = z_new;
        if (settled) break;
      }
      // The critical form holds the full lift; below it the search decides.
      if (!(f.curve > 0 && c.accept_critical_inlet(f, p))) c.inlet_by_search(f, 10000 - a.p_out, 0.01, false);
      c.bound_inlet();
      return;
    }
    case kOutlet: {
      if (c.zero_flow()) return;
      int16_t st = 1;
      const double capacity = f.flow(a.p_in, 0, st);  // the most the lift lets through
      const double p_choke = a.p_in * (1 - f.fk * f.a_);
      if (c.qs > capacity + 1) {
        a.p_out = 0;
        c.r.state = kStateBeyondCapacity;
        return;
      }
      if (std::fabs(c.qs - f.flow(a.p_in, p_choke, st)) <= 1) {
        a.p_out = p_choke;
        c.r.state = kStateCritical;
        c.bound_outlet();
        return;
      }
      c.outlet_by_search(f, 0, a.p_in, 0.01);
      c.bound_outlet();
      return;
    }
  }
}

void equation_table(Calc& c) {
  RegArgs& a = c.a;
  int16_t state = kStateTableOk;
  const int16_t status = equip_capacity_table(a.table_name, a.mode, a.flow, a.p_in, a.p_out, a.base_press,
                                              a.base_temp, a.sg, state);
  c.r = {status, state};
}

Result run_equation(RegArgs& a, int16_t code) {
  Calc c(a, code);
  if (a.mode < 1 || a.mode > 4) {
    c.r.status = -97;
    return c.r;
  }
  switch (code) {
    case 0:
    case 7:
      equation_sine(c);
      break;
    case 1:
    case 2:
    case 4:
      equation_square_root(c);
      break;
    case 3:
    case 5:
      equation_valve(c);
      break;
    case 6:
      equation_style(c);
      break;
    case 8:
      equation_lift(c);
      break;
    case 9:
      equation_table(c);
      break;
    case 10:
      equation_degrees(c);
      break;
    case 11:
      break;
    default:
      c.r.status = -98;
      break;
  }
  return c.r;
}

bool valid_code(int16_t code) { return code >= 0 && code <= 11; }

}  // namespace

int16_t equip_reg_checks(const RegArgs& a) {
  if (a.coef <= 0 && a.mode != kCoef) return -1;
  if (a.flow < 0 && a.mode != kFlow) return -2;
  if (a.p_in <= 0 && a.mode != kInlet) return -3;
  if (a.p_out > a.p_in && a.mode != kInlet && a.mode != kOutlet) return -4;
  if (a.temp <= 0) return -5;
  if (a.sg <= 0) return -6;
  if (a.k_ratio <= 0) return -7;
  if (a.z <= 0) return -8;
  if ((a.mode == kCoef || a.mode == kFlow) && std::fabs(a.p_in - a.p_out) < a.min_dp) return -9;
  return 1;
}

int16_t equip_reg_calc(RegArgs& a, int16_t eq_code, int16_t alt_eq_code, int16_t& state) {
  const int16_t check = equip_reg_checks(a);
  if (check != 1) return check;
  if (!valid_code(eq_code)) return -98;
  RegArgs work = a;
  Result r = run_equation(work, eq_code);
  if (eq_code == 9 && r.status == 1) {
    const bool out_of_table = (r.state <= -101 && r.state >= -104) || r.state == kStateTableNoBracket ||
                              r.state == kStateTableNoSolve;
    if (out_of_table && alt_eq_code != 9) {
      if (!valid_code(alt_eq_code)) return -98;
      work = a;
      r = run_equation(work, alt_eq_code);
    }
  }
  if (r.status == -98 || r.status == -14 || r.status == -20 || r.status == -2) {
    if (r.status == -14) state = r.state;
    return r.status;
  }
  switch (a.mode) {
    case kCoef:
      a.coef = work.coef;
      break;
    case kFlow:
      a.flow = work.flow;
      break;
    case kInlet:
      a.p_in = work.p_in;
      break;
    case kOutlet:
      a.p_out = work.p_out;
      break;
    default:
      return -97;
  }
  state = r.state;
  return r.status;
}

}  // namespace nv::calc

using namespace nv::calc;

namespace nv::calc {

int16_t equip_reg_call(int16_t mode, int16_t eq_code, int16_t alt_eq_code, float* coef, float eq_parm1,
                       float eq_parm2, float min_dp, double* flow, double* p_in, double* p_out, float temp,
                       float base_press, float base_temp, float sg, float k_ratio, float z_factor,
                       int16_t* flow_state, const char* table_name) {
  if (!coef || !flow || !p_in || !p_out) return -97;
  RegArgs a;
  a.mode = mode;
  a.coef = *coef;
  a.parm1 = eq_parm1;
  a.parm2 = eq_parm2;
  a.min_dp = min_dp;
  a.flow = *flow;
  a.p_in = *p_in;
  a.p_out = *p_out;
  a.temp = temp;
  a.base_press = base_press;
  a.base_temp = base_temp;
  a.sg = sg;
  a.k_ratio = k_ratio;
  a.z = z_factor;
  a.table_name = table_name ? table_name : "";
  int16_t state = 1;
  const int16_t status = equip_reg_calc(a, eq_code, alt_eq_code, state);
  if ((status == 1 || status == -14) && flow_state) *flow_state = state;
  if (status == 1) {
    *coef = a.coef;
    *flow = a.flow;
    *p_in = a.p_in;
    *p_out = a.p_out;
  }
  return status;
}

}  // namespace nv::calc

NV_EXPORT int16_t CalcReg(int16_t mode, int16_t eq_code, int16_t alt_eq_code, float* coef, float eq_parm1,
                          float eq_parm2, float, float, float min_dp, double* flow, double* p_in,
                          double* p_out, float, float temp, float base_press, float base_temp, float sg,
                          float, float k_ratio, float z_factor, int16_t* flow_state, const char* table_name) {
  return equip_reg_call(mode, eq_code, alt_eq_code, coef, eq_parm1, eq_parm2, min_dp, flow, p_in, p_out, temp,
                        base_press, base_temp, sg, k_ratio, z_factor, flow_state, table_name);
}

NV_EXPORT double CalcReg_(int16_t mode, int16_t eq_code, int16_t alt_eq_code, float coef, float eq_parm1,
                          float eq_parm2, float u1, float u2, float min_dp, double flow, double p_in,
                          double p_out, float u3, float temp, float base_press, float base_temp, float sg,
                          float u4, float k_ratio, float z_factor, int16_t* flow_state, const char*) {
  int16_t state = 1;
  const int16_t status =
      CalcReg(mode, eq_code, alt_eq_code, &coef, eq_parm1, eq_parm2, u1, u2, min_dp, &flow, &p_in, &p_out, u3,
              temp, base_press, base_temp, sg, u4, k_ratio, z_factor, &state, "");
  if (flow_state) *flow_state = state;
  if (status != 1) return status;
  switch (mode) {
    case 1:
      return coef;
    case 2:
      return flow;
    case 3:
      return p_in;
    default:
      return p_out;
  }
}

NV_EXPORT int16_t MatchReg(int16_t list_all, const char* make, float share_low, float share_high, double flow,
                           float p_in, float max_p_in, float p_out, float max_velocity, float base_press,
                           float base_temp, float, float sg, float, float k_ratio, int16_t* entries) {
  const auto& regs = equip_reg_entries();
  const bool any_make = make && std::strcmp(make, "ANY/ALL") == 0;
  int16_t count = 0;
  for (size_t i = 1; i < regs.size() && count < 32767; ++i) {
    const RegEntry& e = regs[i];
    if (e.display == 0) continue;
    if (!any_make && (!make || equip_rtrimmed(e.make) != make)) continue;
    bool listed = list_all != 0;
    if (!listed) {
      const double v = flow_velocity(e.d, p_out, base_temp, base_press, base_temp, flow, 1, 1);
      double capacity = 0;
      RegArgs a;
      a.mode = 2;
      a.coef = e.factor;
      a.parm1 = e.parm[0];
      a.parm2 = e.parm[1];
      a.min_dp = e.min_dp;
      a.p_in = p_in;
      a.p_out = p_out;
      a.temp = base_temp;
      a.base_press = base_press;
      a.base_temp = base_temp;
      a.sg = sg;
      a.k_ratio = k_ratio;
      a.z = 1;
      const std::string table = equip_rtrimmed(e.tablename);
      a.table_name = table.c_str();
      int16_t state = 1;
      if (equip_reg_calc(a, e.eq, e.eq, state) == 1 && state != kStateTableNoBracket &&
          state != kStateTableNoSolve && !(state <= -101 && state >= -104) && state != kStateTableVersion)
        capacity = a.flow;
      listed = max_p_in <= e.max_inlet && e.min_outlet <= p_out && p_out <= e.max_outlet &&
               v <= max_velocity && p_in - p_out >= e.min_dp && share_low * capacity <= flow &&
               flow <= share_high * capacity;
    }
    if (listed && entries)
      entries[++count] = int16_t(i);
    else if (listed)
      ++count;
  }
  return count;
}
