// Relief valve capacity by the gas relief sizing formulas, or by a regulator
// equation; and the catalogue selection that uses it.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "calc/core/flow_kernel.h"
#include "calc/equip_internal.h"
#include "calc/exports_equipment.h"
#include "platform/export.h"

namespace nv::calc {
namespace {

enum Mode { kArea = 1, kFlow = 2, kInlet = 3, kOutlet = 4 };

struct Relief {
  int16_t mode = 2, code = 12;
  float area = 0, coef = 0, parm1 = 0, parm2 = 0, parm3 = 0;
  double flow = 0, p_in = 0, p_out = 0;
  double temp = 520, base_press = 14.73, base_temp = 520, sg = 0.6, k = 1.3, z = 1;
};

// Terms of the isentropic nozzle shared by the three relief formulas.
struct Nozzle {
  double k, c, rc;
  explicit Nozzle(double k_ratio) : k(k_ratio) {
    c = 520 * std::sqrt(k * std::pow(2 / (k + 1), (k + 1) / (k - 1)));
    rc = std::pow(2 / (k + 1), k / (k - 1));
  }
  // r^(2/k) (1 - r^((k-1)/k)) times k/(k-1): the subcritical flow function.
  double flow_function(double r) const {
    if (r <= 0) return 0;
    return (k / (k - 1)) * std::pow(r, 2 / k) * (1 - std::pow(r, (k - 1) / k));
  }
  // The same divided by 1 - r, which tends to 1 as r tends to 1.
  double f2(double r) const {
    if (r >= 1) return 1;
    return std::sqrt(flow_function(r) / (1 - r));
  }
};

struct Outcome {
  int16_t status = 1;
  int16_t state = kStateSubcritical;
};

// The area and flow solves of a formula given as flow per unit area.
template <class UnitFlow>
bool direct_modes(Relief& v, double qs, double b, UnitFlow unit_flow, Outcome& o) {
  if (v.mode == kArea) {
    const double u = unit_flow(v.p_in, v.p_out, o.state);
    v.area = u > 0 ? float(qs / u) : float(kFlowUnbounded);
    return true;
  }
  if (v.mode == kFlow) {
    v.flow = b * v.area * unit_flow(v.p_in, v.p_out, o.state);
    return true;
  }
  return false;
}

// Codes 12 and 13: gas relief sizing formula.
Outcome sizing_formula(Relief& v) {
  const double c1 = v.code == 12 ? 70.44 : 70.5;
  const double c2 = v.code == 12 ? 51789.0 : 51817.8;
  const double b = (v.base_temp / 520) * (14.73 / v.base_press);
  const double qs = v.flow / b;
  const double kd = v.coef == 0 ? 0.975 : v.coef;
  const double kb = v.parm1 == 0 ? 1 : v.parm1;
  const Nozzle nz(v.k);
  const double gtz = v.sg * v.temp * v.z;
  // Flow per unit area at the two pressures.
  auto unit_flow = [&](double p_in, double p_out, int16_t& state) {
    if (p_in <= 0) return 0.0;
    if (p_out <= nz.rc * p_in) {
      state = kStateCritical;
      return c1 * nz.c * kd * kb * p_in / std::sqrt(gtz);
    }
    state = kStateSubcritical;
    if (p_in == p_out) return 0.0;
    return c2 * nz.f2(p_out / p_in) * kd * std::sqrt(p_in * (p_in - p_out) / gtz);
  };
  const double critical_inlet_per_area = c1 * nz.c * kd * kb / std::sqrt(gtz);
  Outcome o;
  if (direct_modes(v, qs, b, unit_flow, o)) return o;
  switch (v.mode) {
    case kInlet: {
      const double rhs = std::pow(qs / (kd * c2 * v.area), 2) * gtz;
      double p = v.p_in > 0 ? v.p_in : v.p_out;
      double r = 1 / 1.5;
      bool settled = false;
      for (int round = 0; round < 100; ++round) {
        const double f2 = nz.f2(r);
        const double next = std::sqrt(rhs / (f2 * f2) + p * v.p_out);
        settled = std::fabs(next - p) <= 0.001;
        p = next;
        r = p > 0 ? v.p_out / p : 0;
        if (settled) break;
      }
      if (p < v.p_out) p = v.p_out;
      if (v.p_out <= nz.rc * p || !settled) {
        p = qs / (v.area * critical_inlet_per_area);
        o.state = kStateCritical;
      }
      v.p_in = p;
      return o;
    }
    case kOutlet: {
      const double capacity = v.area * critical_inlet_per_area * v.p_in;
      if (qs > capacity) {
        v.p_out = 0;
        o.state = kStateBeyondCapacity;
        return o;
      }
      const double rhs = std::pow(qs / (kd * c2 * v.area), 2) * gtz;
      double p = nz.rc * v.p_in;
      for (int round = 0; round < 100; ++round) {
        const double f2 = nz.f2(p / v.p_in);
        const double next = v.p_in - rhs / (f2 * f2) / v.p_in;
        const bool settled = std::fabs(next - p) <= 0.001;
        p = next;
        if (settled) break;
      }
      if (p <= nz.rc * v.p_in) {
        p = nz.rc * v.p_in;
        o.state = kStateCritical;
      }
      v.p_out = std::min(p, v.p_in);
      return o;
    }
  }
  return {-97, 1};
}

// Code 14: relief formula with a fixed 15 psi critical differential.
Outcome empirical_formula(Relief& v) {
  const double b = (v.base_temp / 520) * (14.7 / v.base_press);
  const double qs = v.flow / b;
  const Nozzle nz(v.k);
  // The base-conditions factor converts the result once, after the formula.
  const double per_gas = 1 / std::sqrt(28.96256 * v.sg * v.temp * v.z);
  auto unit_flow = [&](double p_in, double p_out, int16_t& state) {
    if (p_in <= 0) return 0.0;
    if (p_in - p_out >= 15) {
      state = kStateCritical;
      return 379.2 * nz.c * v.coef * p_in * per_gas;
    }
    state = kStateSubcritical;
    if (p_in == p_out || p_out <= 0) return 0.0;
    const double f2 = std::sqrt(std::max(nz.flow_function(p_out / p_in), 0.0));
    return 278700 * f2 * v.parm1 * std::pow(p_out, double(v.parm3)) / std::pow(p_in, double(v.parm2)) * p_in *
           per_gas;
  };
  Outcome o;
  auto flow_at = [&](double p_in, double p_out) {
    int16_t s;
    return v.area * unit_flow(p_in, p_out, s);
  };
  if (direct_modes(v, qs, b, unit_flow, o)) return o;
  switch (v.mode) {
    case kInlet: {
      const double per_inlet = 379.2 * nz.c * v.coef * v.area * per_gas;
      const double p_crit = per_inlet > 0 ? qs / per_inlet : 0;
      if (p_crit - v.p_out >= 15) {
        v.p_in = p_crit;
        o.state = kStateCritical;
        return o;
      }
      const auto s = step_search(v.p_out, 15, qs, true, 0.001, [&](double p) { return flow_at(p, v.p_out); });
      if (!s.reached) o.state = kStateBeyondCapacity;
      v.p_in = s.value;
      return o;
    }
    case kOutlet: {
      const double capacity = flow_at(v.p_in, v.p_in - 15);
      if (qs > capacity + 0.5) {
        v.p_out = 0;
        o.state = kStateBeyondCapacity;
        return o;
      }
      if (std::fabs(qs - capacity) <= 0.5) {
        v.p_out = v.p_in - 15;
        o.state = kStateCritical;
        return o;
      }
      const auto s =
          step_search(v.p_in - 15, 15, qs, false, 0.001, [&](double p) { return flow_at(v.p_in, p); });
      if (!s.reached) o.state = kStateBeyondCapacity;
      v.p_out = s.value;
      return o;
    }
  }
  return {-97, 1};
}

bool regulator_code(int16_t code) { return (code >= 0 && code <= 3) || (code >= 5 && code <= 8); }

}  // namespace
}  // namespace nv::calc

using namespace nv::calc;

NV_EXPORT int16_t CalcRelief(int16_t mode, int16_t eq_code, int16_t alt_eq_code, float* area, float* coef,
                             float eq_parm1, float eq_parm2, float eq_parm3, float, float min_dp,
                             double* flow, double* p_in, double* p_out, float, float temp, float base_press,
                             float base_temp, float sg, float, float k_ratio, float z_factor,
                             int16_t* flow_state, const char* table_name) {
  if (!area || !coef || !flow || !p_in || !p_out) return -97;
  const bool sizing = eq_code == 12 || eq_code == 13;
  if (sizing && *area <= 0 && mode != 1) return -10;
  if (!sizing && *coef <= 0 && mode != 1) return -1;
  if (*flow < 0 && mode != 2) return -2;
  if (*p_in <= 0 && mode != 3) return -3;
  if (*p_out > *p_in && mode != 3 && mode != 4) return -4;
  if (temp <= 0) return -5;
  if (sg <= 0) return -6;
  if (k_ratio <= 0) return -7;
  if (z_factor <= 0) return -8;
  if (min_dp < 0) return -9;

  if (regulator_code(eq_code))
    return equip_reg_call(mode, eq_code, alt_eq_code, coef, eq_parm1, eq_parm2, min_dp, flow, p_in, p_out,
                          temp, base_press, base_temp, sg, k_ratio, z_factor, flow_state, table_name);
  if (eq_code == 9) return 1;
  if (eq_code < 12 || eq_code > 14) return -98;
  if (mode < 1 || mode > 4) return -97;
  if (k_ratio == 1) return -7;  // the nozzle terms need a ratio above 1

  Relief v;
  v.mode = mode;
  v.code = eq_code;
  v.area = *area;
  v.coef = *coef;
  v.parm1 = eq_parm1;
  v.parm2 = eq_parm2;
  v.parm3 = eq_parm3;
  v.flow = *flow;
  v.p_in = *p_in;
  v.p_out = *p_out;
  v.temp = temp;
  v.base_press = base_press;
  v.base_temp = base_temp;
  v.sg = sg;
  v.k = k_ratio;
  v.z = z_factor;
  const Outcome o = eq_code == 14 ? empirical_formula(v) : sizing_formula(v);
  if (o.status != 1) return o.status;
  switch (mode) {
    case 1:
      *area = v.area;
      break;
    case 2:
      *flow = v.flow;
      break;
    case 3:
      *p_in = v.p_in;
      break;
    default:
      *p_out = v.p_out;
      break;
  }
  if (flow_state) *flow_state = o.state;
  return 1;
}

NV_EXPORT int16_t MatchRlf(int16_t list_all, const char* make, float share_low, float share_high, double flow,
                           float p_in, float p_test, float, float base_press, float base_temp, float,
                           float sg, float, float k_ratio, int16_t* entries) {
  const auto& rlfs = equip_rlf_entries();
  const bool any_make = make && std::strcmp(make, "ANY/ALL") == 0;
  int16_t count = 0;
  for (size_t i = 1; i < rlfs.size() && count < 32767; ++i) {
    const RlfEntry& e = rlfs[i];
    if (e.display == 0) continue;
    if (!any_make && (!make || equip_rtrimmed(e.make) != make)) continue;
    bool listed = list_all != 0;
    if (!listed) {
      float area = e.area, coef = e.factor;
      double q = 0, pi = p_in, po = p_test;
      int16_t state = 1;
      double capacity = 0;
      if (e.eq != 9 &&
          CalcRelief(2, e.eq, e.eq, &area, &coef, e.parm[0], e.parm[1], e.parm[2], e.parm[3], e.min_dp, &q,
                     &pi, &po, 0, base_temp, base_press, base_temp, sg, 0, k_ratio, 1, &state, "") == 1 &&
          state > 0)
        capacity = q;
      listed = p_test <= e.pressure1 && p_test <= e.pressure2 && p_test >= e.pressure3 &&
               e.min_dp <= p_in - p_test && share_low * capacity <= flow && flow <= share_high * capacity;
    }
    if (listed && entries)
      entries[++count] = int16_t(i);
    else if (listed)
      ++count;
  }
  return count;
}
