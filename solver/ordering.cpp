// Ordering of the unknowns: dead-end tracing (CalcTrace), breadth-first
// numbering, starting pressures and the envelope of the nodal matrix
// (CalcColumns), and the iteration arrays (SetSolveArrays, FreeSolveArrays).
// Also ResetPs and ResetKdl for the repeated solves of pipe sizing.
#include <algorithm>
#include <vector>

#include "platform/export.h"
#include "solver/nv10calc.h"
#include "solver/sparse.h"
#include "solver/state.h"

namespace nv::solver {
namespace {

bool traceable(int16_t code) {
  switch (code) {
    case 0:
    case 11:
    case 12:
    case 22:
    case 23:
    case 24:
    case 40:
      return false;
    default:
      return code <= 100;
  }
}

void record_trace(State& s, int32_t link, int32_t a, int32_t b) {
  int32_t& n = s.trace_links[0];
  s.trace_links[static_cast<size_t>(++n)] = link;
  if (!s.trace_nodes.empty()) {
    // The pair of nodes of each fixed link; kept for inspection only.
    int32_t& m = s.trace_nodes[0];
    if (static_cast<size_t>(m) + 1 < s.trace_nodes.size()) {
      s.trace_nodes[static_cast<size_t>(++m)] = a;
      s.trace_node_links[static_cast<size_t>(m)] = b;
    }
  }
}

// Starting squared pressure of a node without one, from a neighbour's.
double start_from(const State& s, double neighbour_psq) {
  return neighbour_psq > s.lowest_psq ? static_cast<double>(0.95f) * neighbour_psq
                                      : static_cast<double>(1.05f) * neighbour_psq;
}

}  // namespace
}  // namespace nv::solver

using namespace nv::solver;

NV_EXPORT int32_t CalcTrace(int32_t* unknown_count) {
  State& s = state();
  if (s.trace_lists == 0 || s.trace_links.empty()) return -2;
  try {
    std::vector<int16_t> counted(static_cast<size_t>(s.link_count) + 1, 0);
    s.trace_links[0] = 0;
    if (!s.trace_nodes.empty()) s.trace_nodes[0] = 0;
    int32_t fixed_first = 0;
    for (int32_t n = 1; n <= s.node_count; ++n) {
      if (!is_solved_kind(s.node_kind[n]) || s.node_link_count[n] != 1) continue;
      const int32_t a = s.node_links[n][0];
      if (!traceable(s.link_code[a])) continue;
      s.link_code[a] = static_cast<int16_t>(s.link_code[a] + 100);
      s.link_flow[a] = s.link_from[a] == n ? s.node_load[n] : -s.node_load[n];
      counted[a] = 1;
      record_trace(s, a, n, s.node_neighbours[n][0]);
      --s.unknown_count;
      s.node_kind[n] = kTraced;
      ++fixed_first;
    }
    // Sweeps until one fixes nothing; each fixes at least one link, so the
    // number of sweeps is bounded by the link count.
    for (int32_t sweep = 0; sweep <= s.link_count; ++sweep) {
      bool any = false;
      for (int32_t n = 1; n <= s.node_count; ++n) {
        if (!is_solved_kind(s.node_kind[n])) continue;
        double sum = 0;
        int open = 0, open_slot = -1;
        for (int k = 0; k < s.node_link_count[n]; ++k) {
          const int32_t a = s.node_links[n][k];
          if (s.link_code[a] > 100) {
            sum += s.link_from[a] == n ? s.link_flow[a] : -s.link_flow[a];
          } else {
            ++open;
            open_slot = k;
          }
        }
        if (open != 1) continue;
        const int32_t a = s.node_links[n][open_slot];
        if (!traceable(s.link_code[a])) continue;
        s.link_code[a] = static_cast<int16_t>(s.link_code[a] + 100);
        s.link_flow[a] = s.link_from[a] == n ? s.node_load[n] - sum : sum - s.node_load[n];
        counted[a] = 1;
        record_trace(s, a, s.link_from[a], s.link_to[a]);
        --s.unknown_count;
        s.node_kind[n] = kTraced;
        any = true;
      }
      if (!any) break;
    }
    if (unknown_count) *unknown_count = s.unknown_count;
    return fixed_first > 0 ? 1 : 0;
  } catch (...) {
    return -3;
  }
}

NV_EXPORT int32_t CalcColumns(void) {
  State& s = state();
  s.max_row_length = 0;
  s.max_band_width = 0;
  // Numbering twice would need the starting-pressure marks it consumed.
  if (s.node_psq.empty() || s.link_from.empty() || s.columns_ready) return -1;
  try {
    auto has_column_kind = [&](int16_t k) { return is_solved_kind(k) || k == kHeld; };
    if (s.unknown_count != 0) {
      std::vector<int16_t> visited(static_cast<size_t>(s.node_count) + 1, 0);
      std::vector<int32_t> queue(static_cast<size_t>(s.node_count) + 2, 0);
      int32_t column = 0, queue_pos = 0, scan = 1, tail = 0;
      while (queue_pos < s.node_count) {
        while (scan <= s.node_count && visited[scan]) ++scan;
        if (scan > s.node_count) break;
        const int32_t n = scan;
        visited[n] = 1;
        if (!(s.node_link_count[n] > 0 && has_column_kind(s.node_kind[n]))) {
          ++queue_pos;
          continue;
        }
        s.node_column[n] = ++column;
        s.column_node[column] = n;
        queue[++tail] = n;
        int32_t head = tail;
        while (head <= tail) {
          const int32_t q = queue[head++];
          ++queue_pos;
          for (int k = 0; k < s.node_link_count[q]; ++k) {
            const int32_t e = s.node_neighbours[q][k];
            if (visited[e]) continue;
            visited[e] = 1;
            if (has_column_kind(s.node_kind[e])) {
              s.node_column[e] = ++column;
              s.column_node[column] = e;
            }
            queue[++tail] = e;
          }
        }
      }
      // Unknowns without links (and traced nodes) have no column; the
      // count of columns is the count of rows.
      s.unknown_count = column;
    }
    // Starting pressures and the envelope of each row.
    for (int32_t k = 1; k <= s.node_count; ++k) {
      if (s.node_no_start_pressure[k]) {
        for (int i = 0; i < s.node_link_count[k]; ++i) {
          const int32_t e = s.node_neighbours[k][i];
          if (s.node_no_start_pressure[e]) continue;
          s.node_no_start_pressure[k] = 0;
          s.node_psq[k] = start_from(s, s.node_psq[e]);
          break;
        }
      }
      const int32_t c = s.node_column[k];
      if (c != 0) {
        int32_t first = c, last = c, reach = c;
        for (int i = 0; i < s.node_link_count[k]; ++i) {
          const int32_t e = s.node_neighbours[k][i];
          if (s.node_no_start_pressure[e]) {
            s.node_no_start_pressure[e] = 0;
            s.node_psq[e] = start_from(s, s.node_psq[k]);
          }
          const int32_t ce = s.node_column[e];
          last = std::max(last, ce);
          if (ce != 0) first = std::min(first, ce);
          reach = std::max(reach, ce);
          if (ce != 0)
            for (int m = 0; m < s.node_link_count[e]; ++m)
              reach = std::max(reach, s.node_column[s.node_neighbours[e][m]]);
        }
        s.row_first[c] = first;
        s.row_last[c] = last;
        s.max_row_length = std::max(s.max_row_length, reach - c + 1);
        s.max_band_width = std::max(s.max_band_width, reach - first + 1);
      }
    }
    // The elimination fills each row out to the last column of every row
    // inside its envelope; widen the envelope here, row by row, so the rows
    // of the upper factor are sized for that fill and never overrun.
    for (int32_t k = 1; k <= s.unknown_count; ++k) {
      int32_t last = s.row_last[k];
      for (int32_t m = s.row_first[k]; m < k; ++m) last = std::max(last, s.row_last[m]);
      s.row_last[k] = last;
      s.max_row_length = std::max(s.max_row_length, last - k + 1);
      s.max_band_width = std::max(s.max_band_width, last - s.row_first[k] + 1);
    }
    release(s.node_no_start_pressure);
    s.columns_ready = true;
    if (s.sizing_on) {
      s.saved_psq = s.node_psq;
      s.saved_flow = s.link_flow;
    }
    return 0;
  } catch (...) {
    return -1;
  }
}

NV_EXPORT int32_t SetSolveArrays(void) {
  State& s = state();
  free_solve_arrays();
  if (!s.columns_ready) return 0;
  try {
    const size_t nodes = static_cast<size_t>(s.node_count) + 1;
    const size_t unknowns = static_cast<size_t>(std::max(s.unknown_count, 0));
    s.node_settled.assign(nodes, 0);
    s.rhs.assign(unknowns + 1, 0.0);
    s.link_slope.assign(static_cast<size_t>(s.link_count) + 1, 0.0);
    s.stall_count = 0;
    return choose_solve_path(s) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

NV_EXPORT int32_t FreeSolveArrays(void) {
  free_solve_arrays();
  return 1;
}

NV_EXPORT int32_t ResetPs(void) {
  State& s = state();
  if (s.saved_psq.size() == s.node_psq.size()) s.node_psq = s.saved_psq;
  return 0;
}

NV_EXPORT int32_t ResetKdl(void) {
  State& s = state();
  if (s.saved_flow.size() != s.link_flow.size()) return 0;
  for (size_t j = 1; j < s.link_flow.size(); ++j)
    s.link_flow[j] = s.link_code[j] > 99 ? s.saved_flow[j] : 0.0;
  return 0;
}
