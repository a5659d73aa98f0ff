// Matching on the 100,000-pipe model: a customer's hydraulic properties
// copied onto 1,000 customers clicked one after another, each load moved
// on its main's end nodes, and the one undo step of the run.
#include <benchmark/benchmark.h>

#include "base/shell_globals.h"
#include "bench/qt_bench_main.h"
#include "bench/store_model_gen.h"
#include "editing/edit_fields.h"
#include "editing/undo_journal.h"
#include "editing/undo_restore.h"
#include "editor/match_properties.h"
#include "editwin/editor_state.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"

namespace {

using namespace nv::editor;

constexpr int32_t kTargets = 1000;

// Every customer 30 right of and 30 above its main's from node, 1 x 10
// Cfh split over the main's ends; the base (customer 1) has 2 x 10.
void fresh_model() {
  nv::bench::generate_model();
  for (int32_t n = 1; n <= nv::bench::kNodes; ++n) set_nd(n, 332, 1);
  for (int32_t p = 1; p <= nv::bench::kPipes; ++p) set_pd(p, 32, 1), set_pd(p, 94, 1), set_pd(p, 22, 1);
  for (int32_t c = 1; c <= nv::bench::kCustomers; ++c) {
    const int32_t from = pdi(cdi(c, 433), 81);
    set_cd(c, 406, nd(from, 321) + 30), set_cd(c, 407, nd(from, 322) + 30), set_cd(c, 409, 2);
    set_cd(c, 443, 1), set_cd(c, 403, 3), set_cd(c, 404, 10), set_cd(c, 444, 1);
    UpdateCXY(c, -1, -1, 1, 1);
  }
  set_cd(1, 421, 2);
  ResetPipeFacSettings(1, nv::bench::kPipes, 1, "PSIG", 0);
  nv::shell::settings_globals().Preferences[4] = 1;
  Undo_Max_Steps() = 10;
  Undo_Init();
}

// The base (customer 1) is the one the data panel shows; then clicks on
// customers 2 to 1001, then the end of the run.
void script_clicks() {
  static int32_t next = 0;
  next = 2;
  pick_state().Panel_Item_Kind = 4;
  pick_state().Panel_Item_Record = 1;
  wait_started_hook() = [] {
    WaitState& w = wait_state();
    if (next > kTargets + 1) {
      nv::shell::settings_globals().Dialog_Result = 45;
      w.Click_State = 1;
      return;
    }
    w.Click_Point.X = cd(next, 406);
    w.Click_Point.Y = cd(next, 407);
    w.Click_State = 1;
    ++next;
  };
}

void BM_HydraulicCustomerMatch1000Targets(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    fresh_model();
    script_clicks();
    state.ResumeTiming();
    int16_t mode = 2;
    CMD_Match_Cust(mode);
    state.PauseTiming();
    if (cd(kTargets + 1, 421) != 2) state.SkipWithError("the last target was not matched");
    if (const UndoStep* s = current_undo_step()) state.counters["journal_entries"] = double(s->Entry_Count);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HydraulicCustomerMatch1000Targets)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UndoHydraulicCustomerMatch1000Targets(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    fresh_model();
    script_clicks();
    int16_t mode = 2;
    CMD_Match_Cust(mode);
    state.ResumeTiming();
    Undo_Restore(-1, 0, 1);
    state.PauseTiming();
    if (cd(kTargets + 1, 421) != 1) state.SkipWithError("the undo left a target matched");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_UndoHydraulicCustomerMatch1000Targets)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  nv::bench::run_qt_benchmarks(argc, argv, [] { FreeModel(); });
  return 0;
}
