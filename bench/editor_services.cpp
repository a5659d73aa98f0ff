// Customer service tools on the 100,000-pipe model: every one of its
// 50,000 customers tapped onto the nearest main within 200 feet in one
// run (command 137), and every branch relation cleared with each customer
// journaled (command 52).
#include <benchmark/benchmark.h>

#include "base/shell_globals.h"
#include "bench/qt_bench_main.h"
#include "bench/store_model_gen.h"
#include "editing/edit_fields.h"
#include "editing/undo_journal.h"
#include "editor/branch_services.h"
#include "editor/service_runs.h"
#include "editwin/edit_state.h"
#include "editwin/editor_state.h"
#include "editwin/prompt_wait.h"
#include "platform/ui_hooks.h"

namespace {

using namespace nv::editor;

// Customer i stands 25 feet off the middle of pipe 2i, untapped.
void fresh_model() {
  nv::bench::generate_model();
  nv::shell::settings_globals().Preferences[4] = 1;
  nv::shell::model_values().Length_Units = "Feet";
  auto& u = nv::shell::model_values().Unit_Names;
  u[1] = u[4] = u[8] = "CFH";
  u[2] = "FT";
  u[6] = "PSIG";
  for (int32_t n = 1; n <= nv::bench::kNodes; ++n) set_nd(n, 332, 1);
  for (int32_t p = 1; p <= nv::bench::kPipes; ++p) set_pd(p, 32, 1);
  ResetPipeFacSettings(1, 3, 1, "PSIG", 0);
  for (int32_t c = 1; c <= nv::bench::kCustomers; ++c) {
    const int32_t p = 2 * c;
    set_cd(c, 406, (p % 1000) * 100.0 + 50);
    set_cd(c, 407, (p / 1000) * 100.0 + 30);
    set_cd(c, 443, 1);
  }
  Undo_Max_Steps() = 10;
  Undo_Init();
}

void BM_AssignAllServiceLines(benchmark::State& state) {
  int32_t tapped = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fresh_model();
    nv::platform::script_answers({NV_ID_YES});
    wait_started_hook() = [] {
      edit_state().Typed_Text = "200";
      wait_state().Click_State = 2;
    };
    state.ResumeTiming();
    int16_t all = 0;
    CMD_Assign_Services(all);
    state.PauseTiming();
    wait_started_hook() = nullptr;
    tapped = 0;
    for (int32_t c = 1; c <= nv::bench::kCustomers; ++c) tapped += cdi(c, 433) == 2 * c ? 1 : 0;
    state.ResumeTiming();
  }
  state.counters["tapped_on_own_pipe"] = tapped;
}
BENCHMARK(BM_AssignAllServiceLines)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ResetBranchesJournaling50000(benchmark::State& state) {
  fresh_model();
  for (auto _ : state) CMD_Reset_Branch();
}
BENCHMARK(BM_ResetBranchesJournaling50000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) { nv::bench::run_qt_benchmarks(argc, argv); }
