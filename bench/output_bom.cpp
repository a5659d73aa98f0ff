// The bills of materials on the store benchmark's model (100,000 pipes,
// 50,000 customers): the general bill with every option on, the UK bill
// without linked tables, and the equipment pass over 20,000 pipes that each
// carry one fitting (the fittings found through one owner index).
#include <benchmark/benchmark.h>

#include "base/shell_globals.h"
#include "bench/store_model_gen.h"
#include "output/bom/design_bom.h"
#include "output/bom/general_bom.h"

namespace {

void fresh_model() {
  nv::bench::generate_model();
  nv::bench::read_model();
  // Every pipe in a reported facility.
  ResetPipeFacSettings(1, nv::bench::kPipes, 1, "PSIG", 0);
  auto& mv = nv::shell::model_values();
  mv.Unit_Names[2] = "Feet";
  mv.Decimals_Table[2] = 2;
  for (int i = 38; i <= 50; ++i) mv.Report_Options[size_t(i)] = "1";
}

void BM_GeneralBomEveryOption(benchmark::State& state) {
  fresh_model();
  for (auto _ : state) benchmark::DoNotOptimize(nv::output::Create_BOM(nv::bench::model_path()));
  state.counters["rows"] = double(nv::output::last_bom_rows().size());
}
BENCHMARK(BM_GeneralBomEveryOption)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UkBomMainsAndServices(benchmark::State& state) {
  fresh_model();
  for (auto _ : state) benchmark::DoNotOptimize(nv::output::Create_UK_BOM(nv::bench::model_path()));
  state.counters["rows"] = double(nv::output::last_design_bom_rows().size());
}
BENCHMARK(BM_UkBomMainsAndServices)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GeneralBomFittingOnEachOf20000Pipes(benchmark::State& state) {
  fresh_model();
  auto& o = nv::shell::model_values().Report_Options;
  for (int i = 38; i <= 50; ++i) o[size_t(i)] = "0";
  o[44] = "1";
  constexpr int32_t kOwners = 20000;
  ReallocFdt(kOwners);
  char b[64] = {};
  for (int32_t p = 1; p <= kOwners; ++p) {
    SetFdtVal(p, 903, "", GetPdtVal(p, b, 1));
    SetFdtVal(p, 901, p % 2 ? "TEE" : "ELL", 0);
    SetPdtVal(p, 18, "", 1);
  }
  SetFdtVal(0, 907, "", kOwners);
  for (auto _ : state) benchmark::DoNotOptimize(nv::output::Create_BOM(nv::bench::model_path()));
  state.counters["rows"] = double(nv::output::last_bom_rows().size());
}
BENCHMARK(BM_GeneralBomFittingOnEachOf20000Pipes)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
