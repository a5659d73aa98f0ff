// One Newton step on the nodal flow balances (CalcRows): rows are built and
// eliminated one at a time inside their envelope, then solved back and the
// corrections applied with damping. Called by the driver once per iteration.
#include <cmath>

#include "platform/export.h"
#include "solver/link_equations.h"
#include "solver/nv10calc.h"
#include "solver/state.h"
#include "solver/thermal.h"

namespace nv::solver {
namespace {

bool assembled_kind(int16_t k) { return is_solved_kind(k) || k == kFreeShut; }

// One pass over the rows; returns the out-of-tolerance count, or -1 when the
// link markers cannot be had.
int32_t assemble_and_eliminate(State& s, bool first_call) {
  s.largest_error = 0;
  try {
    s.link_done.assign(static_cast<size_t>(s.link_count) + 1, 0);
  } catch (...) {
    return -1;
  }
  int32_t out_of_tolerance = 0;
  double* work = s.work_row.data();
  for (int32_t k = 1; k <= s.unknown_count; ++k) {
    const int32_t G = s.column_node[k];
    if (!assembled_kind(s.node_kind[G])) {
      s.node_settled[G] = 1;
      continue;
    }
    const int32_t first = s.row_first[k];
    double in = s.node_load[G] >= 0 ? s.node_load[G] : 0;
    double out = s.node_load[G] < 0 ? -s.node_load[G] : 0;
    double diagonal = 0;
    for (int slot = 0; slot < s.node_link_count[G]; ++slot) {
      const int32_t a = s.node_links[G][slot];
      const int32_t v = s.node_neighbours[G][slot];
      const int32_t col = s.node_settled[v] == 1 ? 0 : s.node_column[v];
      if (s.node_psq[v] == s.node_psq[G]) s.node_psq[v] += 0.001;
      const double g = s.node_psq[v] < s.node_psq[G] ? s.node_gravity[G] : s.node_gravity[v];
      const int16_t code = s.link_code[a];
      if (code > 100) {
        const bool enters = s.link_from[a] == v;
        const double f = s.link_flow[a];
        if ((f >= 0) == enters)
          in += std::fabs(f);
        else
          out += std::fabs(f);
        continue;
      }
      if (code < 0) {
        s.link_flow[a] = 0;
        continue;
      }
      if (code == 0) continue;
      const double slope = evaluate_link(a, G, v, g);
      const double f = s.link_flow[a];
      if (f > 0)
        out += f;
      else
        in += -f;
      if (col != 0) {
        const int64_t idx = static_cast<int64_t>(col) - first;
        if (idx >= 0 && idx < static_cast<int64_t>(s.work_row.size())) work[idx] += slope;
      }
      diagonal -= slope;
      if (s.mixing_on && f > 0 && !assembled_kind(s.node_kind[v])) mix_gas_at(v, -1);
    }
    s.node_settled[G] = 0;
    const double h = std::fabs(out - in);
    s.rhs[k] = h < s.node_tolerance ? 0.0 : out - in;
    if (h > s.node_tolerance) {
      ++out_of_tolerance;
      if (h > s.largest_error) {
        s.largest_error = static_cast<float>(h);
        s.largest_error_node = G;
      }
    }
    if (s.mixing_on) mix_gas_at(G, in);
    if (s.temperature_on) {
      update_temperature_at(G);
      const int last = s.node_link_count[G] - 1;
      if (last >= 0) {
        const int32_t v = s.node_neighbours[G][last];
        if (s.node_column[v] == 0) update_temperature_at(v);
      }
    }
    // Eliminate the row against the rows already done.
    work[k - first] = diagonal;
    for (int32_t m = first; m < k; ++m) {
      const int32_t i = m - first;
      if (first_call && s.row_last[m] > s.row_last[k]) s.row_last[k] = s.row_last[m];
      const double H = work[i];
      if (std::fabs(H) > s.pivot_skip) {
        const double* um = s.upper.data() + s.upper_offset[m];
        const int32_t span = s.row_last[m] - m;
        double* w = work + i;
        for (int32_t t = 0; t <= span; ++t) w[t] -= H * um[t];
        s.rhs[k] -= H * s.rhs[m];
      }
      work[i] = 0;
    }
    const double p = work[k - first];
    const double u = p > -1e-9 ? 0.0 : 1.0 / p;
    double* uk = s.upper.data() + s.upper_offset[k];
    for (int32_t j = k + 1; j <= s.row_last[k]; ++j) {
      uk[j - k] = u * work[j - first];
      work[j - first] = 0;
    }
    uk[0] = u != 0 ? 1.0 : 0.0;
    s.rhs[k] *= u;
    work[k - first] = 0;
  }
  return out_of_tolerance;
}

void back_substitute(State& s) {
  for (int32_t k = s.unknown_count; k >= 1; --k) {
    const int32_t G = s.column_node[k];
    const double* uk = s.upper.data() + s.upper_offset[k];
    double x = s.rhs[k];
    for (int32_t j = k + 1; j <= s.row_last[k]; ++j) x -= uk[j - k] * s.rhs[j];
    s.rhs[k] = x;
    double d = s.node_settled[G] == 1 ? x : x / 2;
    if (d != 0 && s.node_psq[G] > 0) d = std::min(d, 10 * s.node_psq[G]);
    const double next = s.node_psq[G] + d;
    s.node_settled[G] = std::fabs(x) < s.settle_fraction * next ? 1 : 0;
    s.node_psq[G] = next;
  }
}

}  // namespace
}  // namespace nv::solver

using namespace nv::solver;

NV_EXPORT int32_t CalcRows(int32_t first_call, int32_t /*iteration*/, float* largest_error,
                           int32_t* largest_error_node, int32_t* out_of_tolerance) {
  State& s = state();
  if (s.rhs.empty() && s.unknown_count > 0) return NV_CALC_ROWS_NO_MEMORY;
  const bool first = static_cast<int16_t>(first_call & 0xFFFF) != 0;
  float incoming = largest_error ? *largest_error : 0.0f;
  bool extra_pass_made = false;
  for (;;) {
    const double threshold = static_cast<double>(incoming) * s.flow_factor;
    const int32_t count = assemble_and_eliminate(s, first && !extra_pass_made);
    if (count < 0) return NV_CALC_ROWS_NO_MEMORY;
    // The first pass has no previous error to improve on, and a pass with
    // every node in tolerance has converged whatever the stall count says.
    if (s.largest_error >= threshold && !(first && !extra_pass_made))
      ++s.stall_count;
    else
      s.stall_count = 0;
    if (count == 0) {
      const float reported = static_cast<float>(s.largest_error / s.flow_factor);
      if (largest_error) *largest_error = reported;
      if (largest_error_node) *largest_error_node = s.largest_error_node;
      if ((s.temperature_on || s.mixing_on) && !extra_pass_made) {
        extra_pass_made = true;
        incoming = reported;
        continue;
      }
      return NV_CALC_ROWS_CONVERGED;
    }
    if (s.stall_count >= s.stall_limit) return NV_CALC_ROWS_STALLED;
    back_substitute(s);
    if (s.converted_inlets > 0) update_compressor_fuel();
    if (largest_error) *largest_error = static_cast<float>(s.largest_error / s.flow_factor);
    if (largest_error_node) *largest_error_node = s.largest_error_node;
    if (out_of_tolerance) *out_of_tolerance = count;
    return NV_CALC_ROWS_PROGRESS;
  }
}
