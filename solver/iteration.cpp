// One Newton step on the nodal flow balances (CalcRows): on the envelope
// path rows are built and eliminated one at a time inside their envelope,
// then solved back; on the sparse path they are built into a sparse matrix
// and solved by a sparse factorisation. Either way the corrections are then
// applied with damping. Called by the driver once per iteration.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/export.h"
#include "solver/link_equations.h"
#include "solver/nv10calc.h"
#include "solver/sparse.h"
#include "solver/state.h"
#include "solver/thermal.h"

namespace nv::solver {
namespace {

bool assembled_kind(int16_t k) { return is_solved_kind(k) || k == kFreeShut; }

// A row entry outside the row's envelope cannot happen once the envelope is
// widened for the fill; the sanitizer build stops on one, the release build
// leaves it out rather than write past the work row.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kCheckEnvelope = true;
#else
constexpr bool kCheckEnvelope = false;
#endif

// Eliminates the assembled row k (in the work row, diagonal included)
// against the rows already done inside its envelope and stores it as row k
// of the upper factor.
void eliminate_row(State& s, int32_t k, bool first_call) {
  double* work = s.work_row.data();
  const int32_t first = s.row_first[k];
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

// Row k's entries went outside its envelope: the envelope's fill bound is
// broken, which sizing the upper rows from the widened envelope rules out.
[[noreturn]] void envelope_overrun(int32_t k, int32_t col) {
  std::fprintf(stderr, "nv10calc: row %d has column %d outside its envelope\n", k, col);
  std::abort();
}

// The envelope's work row, filled as the rows are assembled and eliminated
// at once.
struct EnvelopeRows {
  State& s;
  bool first_call;
  double* work = s.work_row.data();
  void entry(int32_t k, int /*slot*/, int32_t col, double slope) {
    const int64_t idx = static_cast<int64_t>(col) - s.row_first[k];
    if (idx >= 0 && idx < static_cast<int64_t>(s.work_row.size()))
      work[idx] += slope;
    else if (kCheckEnvelope)
      envelope_overrun(k, col);
  }
  void row_done(int32_t k, double diagonal) {
    work[k - s.row_first[k]] = diagonal;
    eliminate_row(s, k, first_call);
  }
  void skipped(int32_t) {}
};

// The sparse path: the rows go into the sparse matrix.
struct SparseRows {
  SparseSystem& m;
  std::vector<uint8_t>& assembled;
  void entry(int32_t k, int slot, int32_t /*col*/, double slope) { m.add(k, slot, slope); }
  void row_done(int32_t k, double diagonal) {
    m.set_diagonal(k, diagonal);
    assembled[static_cast<size_t>(k)] = 1;
  }
  void skipped(int32_t k) { assembled[static_cast<size_t>(k)] = 0; }
};

// One pass over the rows, each handed to `rows` as it is assembled; returns
// the out-of-tolerance count, or -1 when the link markers cannot be had.
template <class Rows>
int32_t assemble(State& s, Rows& rows) {
  s.largest_error = 0;
  s.largest_error_node = 0;
  try {
    s.link_done.assign(static_cast<size_t>(s.link_count) + 1, 0);
  } catch (...) {
    return -1;
  }
  int32_t out_of_tolerance = 0;
  for (int32_t k = 1; k <= s.unknown_count; ++k) {
    const int32_t G = s.column_node[k];
    if (!assembled_kind(s.node_kind[G])) {
      s.node_settled[G] = 1;
      rows.skipped(k);
      continue;
    }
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
      if (col != 0) rows.entry(k, slot, col, slope);
      diagonal -= slope;
      if (s.mixing_on && f > 0 && !assembled_kind(s.node_kind[v])) mix_gas_at(v, -1);
    }
    s.node_settled[G] = 0;
    const double h = std::fabs(out - in);
    s.rhs[k] = h < s.node_tolerance ? 0.0 : out - in;
    if (h > s.node_tolerance) ++out_of_tolerance;
    // The largest error and its node are kept within the tolerance too: a
    // converged solution reports them.
    if (h > s.largest_error) {
      s.largest_error = static_cast<float>(h);
      s.largest_error_node = G;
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
    rows.row_done(k, diagonal);
  }
  return out_of_tolerance;
}

// Back substitution through the upper rows: the corrections into Rhs.
void solve_back(State& s) {
  for (int32_t k = s.unknown_count; k >= 1; --k) {
    const double* uk = s.upper.data() + s.upper_offset[k];
    double x = s.rhs[k];
    for (int32_t j = k + 1; j <= s.row_last[k]; ++j) x -= uk[j - k] * s.rhs[j];
    s.rhs[k] = x;
  }
}

// The corrections in Rhs applied with damping, settling each node.
void apply_corrections(State& s) {
  for (int32_t k = s.unknown_count; k >= 1; --k) {
    const int32_t G = s.column_node[k];
    const double x = s.rhs[k];
    double d = s.node_settled[G] == 1 ? x : x / 2;
    if (d != 0 && s.node_psq[G] > 0) d = std::min(d, 10 * s.node_psq[G]);
    const double next = s.node_psq[G] + d;
    s.node_settled[G] = std::fabs(x) < s.settle_fraction * next ? 1 : 0;
    s.node_psq[G] = next;
  }
}

// A sparse pass may solve with the Cholesky factor of an earlier pass in
// place of factorising its own matrix: near the solution the matrix changes
// little from pass to pass, and the passes' half steps halve the imbalance
// either way. The factor is used again once a pass with a fresh factor
// lowered the largest imbalance to no less than kLinearRatio of the one
// before (the halving of the last passes; far from the solution a pass
// gains more, and the matrix changes too much to keep), while the largest
// imbalance keeps falling to kReuseProgress of the last pass's, and only
// where the factorisation is large (large meshed networks, whose
// factorisation is most of a pass). A pass that falls short factorises its
// own matrix, which it has assembled anyway, so the passes' convergence
// test and the solution are as before; only the path to it may take a pass
// or two more.
// A step with an earlier factor that does not help counts towards the
// stall limit, so one is made only with no stalled pass before it and a
// stall limit above 1: the pass after it factorises afresh.
constexpr double kReuseProgress = 0.6;
constexpr double kLinearRatio = 0.42;

bool reuse_factor(State& s, bool first_pass, double previous_error) {
  SparseSystem& m = *s.sparse;
  if (first_pass || previous_error <= 0) {
    m.fresh_ratio = 0;
    return false;
  }
  const double ratio = s.largest_error / previous_error;
  if (!m.reused) m.fresh_ratio = ratio;
  return m.factor_kept() && s.factor_flops >= SparseSystem::kLargeFactorFlops && s.stall_count == 0 &&
         s.stall_limit > 1 && m.fresh_ratio >= kLinearRatio && ratio <= kReuseProgress;
}

// A large meshed network starts from pressures fitted to its linearised
// network: from pressures that hold one value over a whole area each pass,
// with its half step, gains little, and a pass there costs a factorisation.
// Each pipe takes the conductance K of its law at a drop d0 of kLinearDrop
// of the highest squared pressure, and the network with the loads and the
// known pressures as they are is solved for the flows of the linear pipes,
// which balance every node. Each pipe's law, taken as a power e of the drop
// through d0, needs the drop d0 (q / (K d0))^(1/e) to carry its linear flow
// q; the start is the pressures that fit those drops best (least squares
// weighted by K, solved with the same factor). It is kept only where its
// largest imbalance is below the usual start's; the iteration with its
// convergence test then runs from it as from any other start.
constexpr double kLinearDrop = 0.01;

// Whether the links the passes evaluate are all pipes, whose laws the
// linearised network takes; with gas mixing, temperatures or compressor fuel
// the usual start is kept.
bool linear_start_applies(const State& s) {
  if (s.mixing_on || s.temperature_on || s.converted_inlets > 0) return false;
  for (int32_t a = 1; a <= s.link_count; ++a) {
    const int16_t c = s.link_code[a];
    if (c > 0 && c <= 100 && !has_pipe_law(c)) return false;
  }
  return true;
}

// The largest imbalance of the solved nodes at the present pressures, each
// link's flow evaluated once (the links are pipes or of fixed flow).
double largest_imbalance(const State& s, std::vector<double>& net) {
  net.assign(static_cast<size_t>(s.node_count) + 1, 0.0);
  for (int32_t a = 1; a <= s.link_count; ++a) {
    const int16_t c = s.link_code[a];
    const int32_t f = s.link_from[a], o = s.link_to[a];
    double q = 0, slope = 0;
    if (c > 100)
      q = s.link_flow[a];
    else if (c > 0)
      pipe_flow_for_pressures(a, f, s.node_psq[f], s.node_psq[o],
                              s.node_gravity[s.node_psq[f] > s.node_psq[o] ? f : o], q, slope);
    net[f] += q;
    net[o] -= q;
  }
  double e = 0;
  for (int32_t k = 1; k <= s.unknown_count; ++k) {
    const int32_t G = s.column_node[k];
    if (assembled_kind(s.node_kind[G])) e = std::max(e, std::fabs(net[G] - s.node_load[G]));
  }
  return e;
}

// The linearised rows into the sparse matrix, and into Rhs the imbalance at
// the present pressures of the linear pipes carrying `drop_from(a)` more
// than they do (the drop of link a from its from-node) plus the loads when
// `with_loads` is set.
template <class Drop>
void linear_rows(State& s, const std::vector<double>& conductance, bool with_loads, Drop drop_from) {
  SparseSystem& m = *s.sparse;
  m.clear();
  for (int32_t k = 1; k <= s.unknown_count; ++k) {
    const int32_t G = s.column_node[k];
    s.rhs[k] = 0;
    if (!assembled_kind(s.node_kind[G])) continue;
    double r = with_loads ? -s.node_load[G] : 0, diagonal = 0;
    for (int slot = 0; slot < s.node_link_count[G]; ++slot) {
      const int32_t a = s.node_links[G][slot];
      const int32_t v = s.node_neighbours[G][slot];
      if (s.link_code[a] > 100) {
        if (with_loads) r += s.link_from[a] == G ? s.link_flow[a] : -s.link_flow[a];
        continue;
      }
      const double K = conductance[a];
      if (K == 0 || v == G) continue;
      const double d = drop_from(a);
      r += K * (s.node_psq[G] - s.node_psq[v] - (s.link_from[a] == G ? d : -d));
      if (s.node_column[v] != 0 && assembled_kind(s.node_kind[v])) m.add(k, slot, K);
      diagonal -= K;
    }
    m.set_diagonal(k, diagonal);
    s.rhs[k] = r;
  }
}

void linear_start(State& s) {
  SparseSystem& m = *s.sparse;
  double top = 0;
  for (int32_t i = 1; i <= s.node_count; ++i) top = std::max(top, s.node_psq[i]);
  const double d0 = kLinearDrop * top;
  if (!(d0 > 0)) return;
  std::vector<double> conductance(static_cast<size_t>(s.link_count) + 1, 0.0);
  std::vector<double> exponent(conductance.size(), 0.5);
  for (int32_t a = 1; a <= s.link_count; ++a) {
    const int16_t c = s.link_code[a];
    if (c <= 0 || c > 100) continue;
    double flow = 0, slope = 0;
    pipe_flow_for_pressures(a, s.link_from[a], top, top - d0, s.node_gravity[s.link_from[a]], flow, slope);
    if (!(flow > 0) || !(slope > 0)) continue;
    conductance[a] = flow / d0;
    exponent[a] = std::clamp(slope * d0 / flow, 0.2, 1.0);
  }
  const std::vector<double> start = s.node_psq;
  // The corrections that make the linear pipes balance the loads.
  linear_rows(s, conductance, true, [](int32_t) { return 0.0; });
  m.reuse_factor = false;
  if (m.solve(s) != SparseSystem::Result::Solved) return;
  auto moved = [&](int32_t node) {
    const int32_t k = s.node_column[node];
    return k != 0 && assembled_kind(s.node_kind[node]) ? s.rhs[static_cast<size_t>(k)] : 0.0;
  };
  std::vector<double> target(conductance.size(), 0.0);
  for (int32_t a = 1; a <= s.link_count; ++a) {
    if (conductance[a] == 0) continue;
    const int32_t f = s.link_from[a], o = s.link_to[a];
    const double linear = start[f] + moved(f) - start[o] - moved(o);
    target[a] = (linear < 0 ? -d0 : d0) * std::pow(std::fabs(linear) / d0, 1 / exponent[a]);
  }
  // The pressures whose drops fit the targets best, with the same factor.
  std::vector<double> net;
  const double usual = largest_imbalance(s, net);
  linear_rows(s, conductance, false, [&](int32_t a) { return target[a]; });
  m.reuse_factor = true;
  const bool solved = m.solve(s) == SparseSystem::Result::Solved && m.reused;
  m.reuse_factor = false;
  if (!solved) return;
  for (int32_t k = 1; k <= s.unknown_count; ++k) {
    const int32_t G = s.column_node[k];
    if (assembled_kind(s.node_kind[G])) s.node_psq[G] = start[G] + s.rhs[k];
  }
  s.linear_start = largest_imbalance(s, net) < usual ? 1 : 2;
  if (s.linear_start == 2) s.node_psq = start;
}

// One assembled pass of the path chosen for this solve: its out-of-tolerance
// count (-1 when memory fails) and whether it went into the sparse matrix.
struct Pass {
  int32_t count;
  bool sparse;
};

Pass assemble_pass(State& s, bool first_call) {
  if (s.sparse) {
    const auto t0 = std::chrono::steady_clock::now();
    s.sparse->clear();
    SparseRows rows{*s.sparse, s.sparse_assembled};
    const int32_t count = assemble(s, rows);
    s.assemble_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return {count, true};
  }
  EnvelopeRows rows{s, first_call};
  return {assemble(s, rows), false};
}

// The corrections of an assembled pass into Rhs. On the sparse path a
// refused factorisation falls back to the envelope elimination of the same
// rows; false when the envelope cannot be had.
bool solve_pass(State& s, const Pass& pass, bool first_call) {
  if (!pass.sparse) {
    solve_back(s);
    return true;
  }
  ++s.sparse_passes;
  if (s.sparse->solve(s) == SparseSystem::Result::Solved) {
    if (s.sparse->reused) ++s.reused_factor_passes;
    return true;
  }
  ++s.fallback_passes;
  if (s.upper.empty() && !allocate_envelope(s)) return false;
  double* work = s.work_row.data();
  for (int32_t k = 1; k <= s.unknown_count; ++k) {
    if (!s.sparse_assembled[static_cast<size_t>(k)]) continue;
    s.sparse->row_into(s, k, work, s.row_first[k]);
    eliminate_row(s, k, first_call);
  }
  solve_back(s);
  return true;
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
  if (first && s.sparse && linear_start_applies(s) && s.sparse->analyse(s) >= SparseSystem::kLargeFactorFlops)
    linear_start(s);
  for (;;) {
    const double threshold = static_cast<double>(incoming) * s.flow_factor;
    const bool first_pass = first && !extra_pass_made;
    const Pass pass = assemble_pass(s, first_pass);
    const int32_t count = pass.count;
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
    if (pass.sparse) s.sparse->reuse_factor = reuse_factor(s, first_pass, threshold);
    if (!solve_pass(s, pass, first_pass)) return NV_CALC_ROWS_NO_MEMORY;
    apply_corrections(s);
    if (s.converted_inlets > 0) update_compressor_fuel();
    if (largest_error) *largest_error = static_cast<float>(s.largest_error / s.flow_factor);
    if (largest_error_node) *largest_error_node = s.largest_error_node;
    if (out_of_tolerance) *out_of_tolerance = count;
    return NV_CALC_ROWS_PROGRESS;
  }
}
