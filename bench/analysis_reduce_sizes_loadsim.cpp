// On the store benchmark's model (100,000 nodes, 100,000 pipes of three
// vertices, 50,000 customers): node reduction of the pipes in chains, the
// pipe sizes taken from a base of 100,000 pipes, and a load simulation of
// 50,000 customers over 1,440 steps without display.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "analysis/loadsim/load_sim.h"
#include "analysis/reduce_nodes.h"
#include "analysis/update_sizes.h"
#include "base/shell_globals.h"
#include "bench/qt_bench_main.h"
#include "bench/store_model_gen.h"
#include "editing/undo_journal.h"
#include "platform/random_hook.h"
#include "platform/ui_hooks.h"

namespace {

using namespace nv::bench;

void prepare() {
  fresh_store_model();
  ResetPipeFacSettings(1, kPipes, 1, "PSIG", 0);
  auto& g = nv::shell::settings_globals();
  g.Settings_Folder = bench_dir().string() + "/";
  g.Current_Model = (bench_dir() / "open").string();
  g.Preferences[4] = 1;
  nv::editor::Undo_Max_Steps() = 10;
  nv::editor::Undo_Init();
}

void BM_ReduceNodes(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    // Each row of the grid is a chain: a node meets its two neighbours.
    state.ResumeTiming();
    const nv::analysis::ReduceResult r = nv::analysis::Reduce_Nodes(1e9f, 0, 1);
    state.counters["eliminated"] = r.eliminated;
    state.counters["passes"] = r.passes;
  }
}
BENCHMARK(BM_ReduceNodes)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_UpdateSizesFromBase(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    // The open model's pipes one size up: every pipe changes.
    for (int32_t p = 1; p <= kPipes; ++p) SetPdtVal(p, 7, "6 PE", 0);
    state.ResumeTiming();
    state.counters["changed"] = nv::analysis::Update_Sizes_From_Base(model_path());
  }
}
BENCHMARK(BM_UpdateSizesFromBase)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_LoadSimulation(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    nv::platform::inject_random_seed(1);
    auto& s = nv::analysis::load_sim_settings();
    s = {};
    s.T_Out = 10, s.T_Target = 68, s.T_Off = 1, s.T_On = 1;
    s.Volume = 12000, s.UA = 300, s.Infiltration = 0.2f, s.Distribution_Loss = 0.1f;
    s.Heat_Rate = 60000, s.Heat_Efficiency = 0.8f, s.Heat_Exchange = 1, s.Cool_Exchange = 1;
    s.Set_Back_Percent = 10, s.T_Back = 60, s.Duration = 1440;
    state.ResumeTiming();
    const auto r = nv::analysis::Run_Load_Sim();
    state.counters["steps"] = r.steps;
  }
}
BENCHMARK(BM_LoadSimulation)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  nv::bench::run_qt_benchmarks(argc, argv, [] {
    FreeModel();
    std::error_code ec;
    std::filesystem::remove_all(nv::bench::bench_dir(), ec);
  });
}
