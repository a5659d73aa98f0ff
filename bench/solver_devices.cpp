// The 10,000-node generated street grid fed through 20 regulators, with
// 50 check valves in its mains: time to a settled solution (preparation,
// solves and the regulator and check-valve passes) and the number of solves.
#include <benchmark/benchmark.h>

#include <cstring>

#include "solver/tests/solver_fixture.h"
// The test fixture's model builder and driver, compiled into this program.
#include "solver/tests/solver_fixture.cpp"
// The generated networks.
#include "bench/solver_network_gen.h"

namespace {

using namespace solver_bench;

void key(char* dest, size_t size, const char* text) {
  std::memset(dest, 0, size);
  std::strncpy(dest, text, size - 1);
}

// Twenty of the grid's sources become regulator outlets fed from a 100 psig
// supply; fifty mains become check valves.
Model with_devices(int nodes) {
  Model m = grid(nodes, Pressure::Medium);
  m.header.set(130, "1");
  nv::store::RLut reg{};
  key(reg.key, sizeof reg.key, "REG");
  reg.equation = 3;
  reg.capacity_coefficient = 50;
  reg.equation_parameter_1 = 0.7f;
  reg.minimum_differential = 1;
  m.regulator_rows.push_back(reg);
  nv::store::VLut check{};
  key(check.key, sizeof check.key, "CHECK 2");
  check.equation = 9;
  check.equivalent_d = 2;
  check.valve_factor = 4;
  m.valve_rows.push_back(check);
  int regulators = 0;
  const int32_t grid_nodes = m.node_count();
  for (int32_t n = 1; n <= grid_nodes && regulators < 20; ++n) {
    if (m.nodes[static_cast<size_t>(n)].PressureKnown != 0) continue;
    m.nodes[static_cast<size_t>(n)].PressureKnown = 1;  // now solved, held by its regulator
    m.nodes[static_cast<size_t>(n)].LoadBase = -150;
    const int32_t supply = m.fixed_node("SUPPLY" + std::to_string(n), 100);
    const int32_t r = m.link(supply, n, 1, "REG");
    m.links[static_cast<size_t>(r)].Length = 60;
    ++regulators;
  }
  // Every 200th main, spread over the grid.
  int checks = 0;
  for (int32_t j = 100; j <= m.link_count() && checks < 50; j += 200) {
    Pdt& p = m.links[static_cast<size_t>(j)];
    if (p.HydraulicType != 0) continue;
    key(p.SizeTypeCode, sizeof p.SizeTypeCode, "CHECK 2");
    p.HydraulicType = 3;
    p.Length = 100;
    ++checks;
  }
  return m;
}

void solve_with_devices(benchmark::State& st) {
  const Model base = with_devices(static_cast<int>(st.range(0)));
  solver_test::Outcome last;
  for (auto _ : st) {
    st.PauseTiming();
    Model m = base;
    st.ResumeTiming();
    last = solver_test::solve(m, "/tmp/nv_solver_devices_bench", false, nullptr, false);
  }
  st.counters["nodes"] = base.node_count();
  st.counters["regulators"] = last.regulators;
  st.counters["check_valves"] = last.check_valves;
  st.counters["solves"] = last.solves;
  st.counters["iterations"] = last.iterations;
  st.counters["regulator_passes"] = last.regulator_passes;
  st.counters["check_valve_passes"] = last.check_valve_passes;
  st.counters["converged"] = last.iterate == 1 ? 1 : 0;
  st.counters["solve_limit"] = last.solve_limit ? 1 : 0;
}

}  // namespace

BENCHMARK(solve_with_devices)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
