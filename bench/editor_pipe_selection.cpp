// Copying and moving pipe selections on the 100,000-pipe model: a chain
// of 10,000 polyline pipes with 5,000 customers on them copied and moved
// by one offset, and each undone.
#include <benchmark/benchmark.h>

#include "base/shell_globals.h"
#include "bench/qt_bench_main.h"
#include "bench/store_model_gen.h"
#include "editing/edit_fields.h"
#include "editing/undo_journal.h"
#include "editing/undo_restore.h"
#include "editor/pipe_selection_moves.h"
#include "editwin/picking.h"

namespace {

using namespace nv::editor;

constexpr int32_t kSelected = 10000;

void fresh_model() {
  nv::bench::generate_model();
  for (int32_t n = 1; n <= nv::bench::kNodes; ++n) set_nd(n, 332, 1);
  PXY* pxy = GetPXYAddress();
  for (int32_t p = 1; p <= nv::bench::kPipes; ++p) {
    set_pd(p, 32, 1), set_pd(p, 94, 1);
    pxy[p].Active = 1;
  }
  // The generated customers sit on the even pipes, one each, loading both
  // end nodes.
  for (int32_t c = 1; c <= nv::bench::kCustomers; ++c) {
    const int32_t p = cdi(c, 433);
    const int32_t f = pdi(p, 81);
    set_cd(c, 443, 1), set_cd(c, 403, 3), set_cd(c, 404, 10);
    set_cd(c, 406, nd(f, 321) + 50), set_cd(c, 407, nd(f, 322) + 20);
    set_cd(c, 416, nd(f, 321) + 50), set_cd(c, 417, nd(f, 322) + 5);
    set_pd(p, 22, 1);
  }
  nv::shell::settings_globals().Preferences[4] = 1;
  Undo_Max_Steps() = 10;
  Undo_Init();
  std::vector<int32_t>& set = pick_state().Selection_Set;
  set.assign(1, kSelected);
  for (int32_t p = 1; p <= kSelected; ++p) set.push_back(p);
}

void copy_selection() {
  int16_t interactive = 0, report = 0, step = 1;
  double dx = 37, dy = 23;
  float dz = 0;
  int32_t group = 0;
  Copy_Pipe_Selection(interactive, report, dx, dy, dz, group, step);
}

void move_selection() {
  int16_t interactive = 0, report = 0, step = 1;
  double dx = 37, dy = 23;
  float dz = 0;
  Move_Pipe_Selection(interactive, report, dx, dy, dz, step);
}

void BM_CopySelection10000PipesWithCustomers(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    fresh_model();
    state.ResumeTiming();
    copy_selection();
  }
  state.counters["pipes"] = pd(0, 100);
  state.counters["customers"] = cd(1, 448);
}
BENCHMARK(BM_CopySelection10000PipesWithCustomers)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_UndoCopySelection10000Pipes(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    fresh_model();
    copy_selection();
    state.ResumeTiming();
    Undo_Restore(-1, 0, 0);
  }
}
BENCHMARK(BM_UndoCopySelection10000Pipes)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MoveSelection10000PipesWithCustomers(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    fresh_model();
    state.ResumeTiming();
    move_selection();
  }
  state.counters["nodes"] = nd(0, 368);
}
BENCHMARK(BM_MoveSelection10000PipesWithCustomers)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_UndoMoveSelection10000Pipes(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    fresh_model();
    move_selection();
    state.ResumeTiming();
    Undo_Restore(-1, 0, 0);
  }
}
BENCHMARK(BM_UndoMoveSelection10000Pipes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  nv::bench::run_qt_benchmarks(argc, argv);
  FreeModel();
  std::error_code ec;
  std::filesystem::remove_all(nv::bench::bench_dir(), ec);
  return 0;
}
