// Steady-state solves of generated distribution networks: a meshed street
// grid and a mostly-tree network with loops, of 1,000 to 1,000,000 nodes,
// at low pressure (IGT) and medium pressure (Weymouth). Reports the time to
// converge (preparation included), the passes of the iteration, the size of
// the nodal matrix envelope, the process's peak memory, the path of the
// linear solve and, on the sparse path, how a pass splits between
// assembling the rows and factorising them. NV_SOLVE_PATH=1 or 2 forces the
// envelope or the sparse path; run one case a process for its own peak.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "solver/tests/solver_fixture.h"
// The test fixture's model builder and driver, compiled into this program.
#include "solver/tests/solver_fixture.cpp"
// The generated networks.
#include "bench/solver_network_gen.h"

using solver_test::Model;

namespace {

using namespace solver_bench;

// NV_BENCH_PRESSURES=<prefix>: every node's solved absolute pressure, one
// a line, into <prefix>.<case>, so that two builds' solutions can be compared.
void write_pressures(const std::string& name, int nodes) {
  const char* prefix = std::getenv("NV_BENCH_PRESSURES");
  if (!prefix) return;
  const std::string file = std::string(prefix) + "." + name;
  std::FILE* f = std::fopen(file.c_str(), "w");
  if (!f) return;
  for (int n = 1; n <= nodes; ++n) std::fprintf(f, "%.9g\n", std::sqrt(solver_test::inspect("NodePsq", n)));
  std::fclose(f);
}

void solve_network(benchmark::State& st, Shape shape, Pressure p) {
  const int nodes = static_cast<int>(st.range(0));
  Model base = shape == Shape::Grid ? grid(nodes, p) : tree(nodes, p);
  solver_test::Outcome last;
  double upper = 0, unknowns = 0, band = 0, path = 0, assemble = 0, factor = 0, fallbacks = 0, reused = 0;
  double analyse = 0, ordering = 0, factor_nz = 0, factor_flops = 0, linear_start = 0;
  for (auto _ : st) {
    st.PauseTiming();
    Model m = base;
    st.ResumeTiming();
    last = solver_test::solve(m, "/tmp/nv_solver_bench", false, nullptr, true);
    st.PauseTiming();
    unknowns = solver_test::inspect("UnknownCount");
    // Doubles of the upper factor's rows, each from its diagonal to the
    // last column of its (filled) envelope.
    upper = 0;
    for (int k = 1; k <= static_cast<int>(unknowns); ++k) upper += solver_test::inspect("RowLast", k) - k + 2;
    band = solver_test::inspect("MaxBandWidth");
    path = solver_test::inspect("SolvePath");
    assemble = solver_test::inspect("AssembleSeconds");
    factor = solver_test::inspect("FactorSeconds");
    fallbacks = solver_test::inspect("FallbackPasses");
    reused = solver_test::inspect("ReusedFactorPasses");
    linear_start = solver_test::inspect("LinearStart");
    analyse = solver_test::inspect("AnalyseSeconds");
    ordering = solver_test::inspect("FactorOrdering");
    factor_nz = solver_test::inspect("FactorNonzeros");
    factor_flops = solver_test::inspect("FactorFlops");
    write_pressures(std::string(shape == Shape::Grid ? "grid_" : "tree_") +
                        (p == Pressure::Low ? "low_" : "medium_") + std::to_string(nodes),
                    base.node_count());
    solver_test::release();
    st.ResumeTiming();
  }
  st.counters["nodes"] = base.node_count();
  st.counters["unknowns"] = unknowns;
  st.counters["passes"] = last.iterations;
  st.counters["converged"] = last.iterate == 1 ? 1 : 0;
  st.counters["band"] = band;
  st.counters["envelope_MB"] = upper * 8 / 1048576.0;
  st.counters["peak_MB"] = peak_mb();
  st.counters["path"] = path;  // 1 envelope, 2 sparse
  // Sparse path: seconds per pass assembling the rows, and factorising and
  // solving them.
  if (last.iterations > 0) {
    st.counters["assemble_s_pass"] = assemble / last.iterations;
    st.counters["factor_s_pass"] = factor / last.iterations;
  }
  st.counters["fallbacks"] = fallbacks;
  // Sparse passes solved with an earlier pass's factor.
  st.counters["reused"] = reused;
  // The start from the linearised network: 1 kept, 2 refused, 0 not made.
  st.counters["linear_start"] = linear_start;
  // The Cholesky analysis: its seconds, the ordering kept (2 minimum
  // degree, 3 nested dissection), the factor's non-zeros and flops.
  st.counters["analyse_s"] = analyse;
  st.counters["ordering"] = ordering;
  st.counters["factor_nz"] = factor_nz;
  st.counters["factor_flops"] = factor_flops;
}

}  // namespace

BENCHMARK_CAPTURE(solve_network, grid_low, Shape::Grid, Pressure::Low)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(300000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(solve_network, grid_medium, Shape::Grid, Pressure::Medium)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(300000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(solve_network, tree_low, Shape::Tree, Pressure::Low)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(300000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(solve_network, tree_medium, Shape::Tree, Pressure::Medium)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(300000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK_MAIN();
