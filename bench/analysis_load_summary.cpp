// The load summary over the store benchmark's model: 100,000 reporting
// nodes that each draw a base load, written and sorted by location.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "analysis/design/design_seams.h"
#include "analysis/design/load_summary.h"
#include "base/shell_globals.h"
#include "bench/qt_bench_main.h"
#include "bench/store_model_gen.h"
#include "data/attributes/tests/att_fixture.h"

namespace {

std::string model() { return nv::data::test::att_fixture_folder() + "bench_lsm"; }

void BM_LoadSummary(benchmark::State& state) {
  nv::bench::generate_model();
  for (int32_t n = 1; n <= nv::bench::kNodes; ++n) {
    // Names out of order, so the sort has work to do.
    SetNdtVal(n, 301, ("N" + std::to_string((n * 7919) % nv::bench::kNodes)).c_str(), 0);
    SetNdtVal(n, 305, "", -(n % 500 + 1));
    SetNdtVal(n, 363, "", 1);
    SetNdtVal(n, 302, "", 20 + n % 7);
    SetFacNodeDflt(n);
  }
  // The viewer is not part of the figure.
  nv::analysis::design::design_seams().Show_Load_Summary = [](const std::string&) {};
  for (auto _ : state) benchmark::DoNotOptimize(nv::analysis::design::Write_Load_Summary(model()));
}
BENCHMARK(BM_LoadSummary)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  nv::bench::run_qt_benchmarks(argc, argv, [] { std::remove((model() + ".lsm.csv").c_str()); });
}
