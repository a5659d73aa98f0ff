// Regulator, check-valve and compressor passes (CheckRegs, CheckValves,
// CheckComps), called by the driver after a converged solve. Each pass
// decides its devices' states from the solved flows and pressures and says
// whether another solve is wanted; the driver bounds the loop.
#include "solver/devices.h"

#include <cmath>
#include <cstdlib>

#include "platform/export.h"
#include "solver/link_equations.h"
#include "solver/nv10calc.h"
#include "solver/state.h"

namespace nv::solver {

void save_trace_legs();  // results.cpp

bool network_ready() {
  const State& s = state();
  return s.node_count > 0 && s.node_psq.size() == static_cast<size_t>(s.node_count) + 1 &&
         s.node_kind.size() == s.node_psq.size() && s.node_load.size() == s.node_psq.size() &&
         s.link_from.size() == static_cast<size_t>(s.link_count) + 1 &&
         s.link_code.size() == s.link_from.size();
}

void refresh_traced_pressures() {
  State& s = state();
  if (!s.trace_lists || s.trace_links.empty() || s.node_kind.empty()) return;
  const std::vector<int16_t> kinds = s.node_kind;
  save_trace_legs();
  s.node_kind = kinds;
}

namespace {

void shut(State& s, int32_t a, int32_t controlled) {
  s.link_code[a] = static_cast<int16_t>(-std::abs(s.link_code[a]));
  s.link_flow[a] = 0;
  s.node_kind[controlled] = kFreeShut;
}

void hold(State& s, int32_t a, int32_t controlled, double psq) {
  s.node_psq[controlled] = psq;
  s.link_code[a] = static_cast<int16_t>(std::abs(s.link_code[a]));
  s.node_kind[controlled] = kHeld;
}

template <class Row>
const Row* catalogue_row(const TableSlot<Row>& t, int32_t a) {
  const int r = static_cast<int>(state().link_exponent[a]);
  if (!t.rows || r <= 0 || r > t.count) return nullptr;
  return &t.rows[r];
}

// The library takes the compressibility factor itself; the link keeps its
// inverse.
float link_z(const State& s, int32_t a) {
  const double inv = s.link_inverse_z[a];
  return inv > 0 ? static_cast<float>(1.0 / inv) : 1.0f;
}

double root(double psq) { return psq > 0 ? std::sqrt(psq) : 0.0; }

double call_reg(const State& s, int16_t mode, int32_t a, const RLut& row, double flow) {
  if (!s.calc_reg) return -1;
  const int32_t I = s.link_from[a], O = s.link_to[a];
  int16_t flow_state = 0;
  return s.calc_reg(mode, row.equation, row.equation, row.capacity_coefficient, row.equation_parameter_1,
                    row.equation_parameter_2, row.regulator_parameter_4, row.regulator_parameter_5,
                    row.minimum_differential, flow, root(s.node_psq[I]), root(s.node_psq[O]), s.node_patm[I],
                    std::fabs(s.node_temperature[I]), s.base_cond_pressure, s.base_cond_temperature,
                    std::fabs(s.node_gravity[I]), s.node_viscosity[I], s.node_heat_ratio[I], link_z(s, a),
                    &flow_state, "");
}

// Discharge (mode 4) or suction (mode 3) pressure for flow q; the set
// pressure S when the library cannot give one.
double compressor_pressure(const State& s, int32_t b, const CLut& row, int32_t mode, double q, double S) {
  if (!s.calc_comp || row.rated_power < 0.001f) return S;
  const int32_t I = s.link_from[b], O = s.link_to[b];
  const double p = s.calc_comp(mode, row.equation, q, static_cast<float>(root(s.node_psq[I])),
                               static_cast<float>(root(s.node_psq[O])), std::fabs(s.node_temperature[I]),
                               s.link_conductance[b], row.rated_power, link_z(s, b), s.base_cond_pressure,
                               s.base_cond_temperature, s.node_heat_ratio[I], row.parameter_1,
                               row.parameter_2, row.parameter_3);
  return std::isfinite(p) && p >= 0 ? p : S;
}

bool regulator_settled(State& s, int32_t a, float tolerance) {
  const int32_t I = s.link_from[a], O = s.link_to[a];
  const RLut* row = catalogue_row(s.regulator, a);
  if (!row || is_fixed_kind(s.node_kind[O])) return true;
  const double c = regulator_balance(s, a, O, true);
  if (c >= 0) {
    shut(s, a, O);
    return true;
  }
  const bool was_shut = s.link_code[a] < 0;
  const double S = s.link_setting[a];
  const double m = row->minimum_differential;  // psi, as the table was read
  double p = S;
  if ((S + m) * (S + m) < s.node_psq[I]) {
    const double d = row->droop;
    if (d <= 0) {
      // Without droop an open regulator holds S as it is; one shut by an
      // earlier pass must still open again at S now that flow is needed.
      if (!was_shut || c > -s.node_tolerance) return true;
      hold(s, a, O, S * S);
      return false;
    }
    double q = call_reg(s, 2, a, *row, s.link_flow[a]);
    if (!std::isfinite(q) || q < 0) q = 0;
    double f = (q != 0 && q > std::fabs(c)) ? 1 - (std::fabs(c) / q) * d : 1;
    if (f < 0 || f > 1) f = 1;
    p = f * S;
  } else {
    const double p4 = call_reg(s, 4, a, *row, std::fabs(c));
    p = std::isfinite(p4) && p4 >= 0 ? (p4 + root(s.node_psq[O])) / 2 : S;
  }
  const bool settled = !was_shut && std::fabs(p - root(s.node_psq[O])) <= tolerance;
  hold(s, a, O, p * p);
  return settled;
}

bool compressor_settled(State& s, int32_t b, float tolerance) {
  const int32_t I = s.link_from[b], O = s.link_to[b];
  const CLut* row = catalogue_row(s.compressor, b);
  if (!row) return true;
  const double c = regulator_balance(s, b, O, true);
  if (c >= 0) {
    shut(s, b, O);
    return true;
  }
  const int code = std::abs(s.link_code[b]);
  const double S = s.link_setting[b];
  if (code == 12 || code == 40) {
    const bool discharge = code == 12;
    const int32_t n = discharge ? O : I;
    if (is_fixed_kind(s.node_kind[n])) return true;
    double p = compressor_pressure(s, b, *row, discharge ? 4 : 3, std::fabs(c), S);
    p = discharge ? std::min(p, S) : std::max(p, S);
    const double old = root(s.node_psq[n]);
    hold(s, b, n, (p * p + s.node_psq[n]) / 2);
    return std::fabs(p - old) <= tolerance;
  }
  return false;  // no control: never settles while it carries flow
}

}  // namespace
}  // namespace nv::solver

using namespace nv::solver;

NV_EXPORT int32_t CheckRegs(float tolerance) {
  State& s = state();
  if (!network_ready()) return 0;
  refresh_traced_pressures();
  bool all = true;
  for (int i = 1; i <= s.regulator_count; ++i)
    if (!regulator_settled(s, s.regulator_list[static_cast<size_t>(i)], tolerance)) all = false;
  return all ? 0 : 1;
}

NV_EXPORT int32_t CheckValves(void) {
  State& s = state();
  if (!network_ready()) return 0;
  refresh_traced_pressures();
  int32_t changed = 0;
  for (int i = 1; i <= s.check_valve_count; ++i) {
    const int32_t a = s.check_valve_list[static_cast<size_t>(i)];
    const bool open = s.link_code[a] > 0;
    const int16_t code = static_cast<int16_t>(std::abs(s.link_code[a]));
    if (s.node_psq[s.link_to[a]] < s.node_psq[s.link_from[a]]) {
      s.link_code[a] = code;
      if (!open) changed = 1;
    } else {
      s.link_code[a] = static_cast<int16_t>(-code);
      s.link_flow[a] = 0;
      if (open) changed = 1;
    }
  }
  return changed;
}

NV_EXPORT int32_t CheckComps(float tolerance) {
  State& s = state();
  if (!network_ready()) return 0;
  refresh_traced_pressures();
  bool all = true;
  for (int i = 1; i <= s.compressor_count; ++i)
    if (!compressor_settled(s, s.compressor_list[static_cast<size_t>(i)], tolerance)) all = false;
  return all ? 0 : 1;
}
