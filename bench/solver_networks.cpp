// Steady-state solves of generated distribution networks: a meshed street
// grid and a mostly-tree network with loops, of 1,000 to 100,000 nodes, at
// low pressure (IGT) and medium pressure (Weymouth). Reports the time to
// converge (preparation included), the passes of the iteration, the size of
// the nodal matrix envelope and the process's peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <random>

#include "solver/tests/solver_fixture.h"
// The test fixture's model builder and driver, compiled into this program.
#include "solver/tests/solver_fixture.cpp"

using solver_test::Model;

namespace {

enum class Shape { Grid, Tree };
enum class Pressure { Low, Medium };

struct Regime {
  double source_psig, load_cfh, diameter;
  int equation;
};
Regime regime(Pressure p) {
  return p == Pressure::Low ? Regime{0.25, -20.0, 4.026, 1} : Regime{60.0, -150.0, 2.067, 4};
}

void settings(Model& m) {
  m.header.set(11, "0.1");
  m.header.set(13, "5");
  m.header.set(14, "200");
  m.header.set(38, "0");
}

// A square street grid with blocks of 300 ft and a source every 20 blocks.
Model grid(int nodes, Pressure p) {
  Model m;
  settings(m);
  const Regime r = regime(p);
  const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(nodes))));
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const std::string name = std::to_string(y * side + x + 1);
      if (x % 20 == 10 && y % 20 == 10)
        m.fixed_node(name, r.source_psig);
      else
        m.load_node(name, r.load_cfh);
    }
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const int id = y * side + x + 1;
      if (x + 1 < side) m.pipe(id, id + 1, r.diameter, 300, r.equation);
      if (y + 1 < side) m.pipe(id, id + side, r.diameter, 300, r.equation);
    }
  return m;
}

// Services and branches: every node hangs from a recent one, with a loop
// closed for about one node in twenty; a source for every 400 nodes.
Model tree(int nodes, Pressure p) {
  Model m;
  settings(m);
  const Regime r = regime(p);
  std::mt19937 rng(12345);
  std::vector<int> degree(static_cast<size_t>(nodes) + 1, 0);
  for (int i = 1; i <= nodes; ++i) {
    const std::string name = std::to_string(i);
    if (i % 400 == 1)
      m.fixed_node(name, r.source_psig);
    else
      m.load_node(name, r.load_cfh);
  }
  auto joinable = [&](int a) { return degree[a] < 5; };
  for (int i = 2; i <= nodes; ++i) {
    int parent = i - 1;
    for (int tries = 0; tries < 8; ++tries) {
      const int back = 1 + static_cast<int>(rng() % 30);
      const int cand = std::max(1, i - back);
      if (joinable(cand)) {
        parent = cand;
        break;
      }
    }
    if (!joinable(parent)) continue;
    const double d = (i % 400 < 40) ? r.diameter * 1.5 : r.diameter;
    m.pipe(parent, i, d, 150 + static_cast<double>(rng() % 200), r.equation);
    ++degree[parent];
    ++degree[i];
    if (i % 20 == 0) {
      const int other = std::max(1, i - 5 - static_cast<int>(rng() % 60));
      if (other != parent && joinable(other) && joinable(i)) {
        m.pipe(other, i, r.diameter, 300, r.equation);
        ++degree[other];
        ++degree[i];
      }
    }
  }
  return m;
}

double peak_mb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss / 1024.0;
}

void solve_network(benchmark::State& st, Shape shape, Pressure p) {
  const int nodes = static_cast<int>(st.range(0));
  Model base = shape == Shape::Grid ? grid(nodes, p) : tree(nodes, p);
  solver_test::Outcome last;
  double upper = 0, unknowns = 0, band = 0;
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
}

}  // namespace

BENCHMARK_CAPTURE(solve_network, grid_low, Shape::Grid, Pressure::Low)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(solve_network, grid_medium, Shape::Grid, Pressure::Medium)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(solve_network, tree_low, Shape::Tree, Pressure::Low)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(solve_network, tree_medium, Shape::Tree, Pressure::Medium)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK_MAIN();
