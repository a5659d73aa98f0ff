// Selection and queries on the 100,000-pipe model: "=" on the length and
// Max 1000 on the flow over every pipe, the node condition 374 (links of
// more than one facility) over every node, a window round every pipe and
// ALL pipes, and the link setter over every pipe with its journal.
#include <benchmark/benchmark.h>

#include "bench/qt_bench_main.h"
#include "bench/store_model_gen.h"
#include "editing/undo_journal.h"
#include "editor/selection/mass_update.h"
#include "editor/selection/query_engine.h"
#include "editor/selection/selection.h"
#include "editwin/editor_seams.h"
#include "editwin/picking.h"

namespace {

using namespace nv::editor;

constexpr int16_t kPipeKind = 3, kNodeKind = 2;

void fresh_model() {
  nv::bench::generate_model();
  PXY* pxy = GetPXYAddress();
  for (int32_t p = 1; p <= nv::bench::kPipes; ++p) {
    pxy[p].Active = 1;
    SetPdtVal(p, 9, "", 50 + p % 200);
    SetPdtVal(p, 12, "", (p * 7919) % 100003);
    SetPdtVal(p, 17, "", 1 + p % 3);
  }
  editor_seams().Query_Caller = 69;
  Undo_Max_Steps() = 10;
  Undo_Init();
}

void once() {
  static bool made = false;
  if (!made) fresh_model();
  made = true;
}

void BM_QueryLengthEqual100000Pipes(benchmark::State& state) {
  once();
  for (auto _ : state) Run_Item_Search(9, 9, kRelEqual, "100", -1, kPipeKind);
  state.counters["found"] = pick_state().Selection_Set[0];
}
BENCHMARK(BM_QueryLengthEqual100000Pipes)->Unit(benchmark::kMillisecond);

void BM_QueryFlowMax1000Of100000Pipes(benchmark::State& state) {
  once();
  for (auto _ : state) Run_Item_Search(12, 12, kRelMax, "1000", -1, kPipeKind);
  state.counters["found"] = pick_state().Selection_Set[0];
}
BENCHMARK(BM_QueryFlowMax1000Of100000Pipes)->Unit(benchmark::kMillisecond);

void BM_QueryMixedFacilities100000Nodes(benchmark::State& state) {
  once();
  for (auto _ : state) Run_Item_Search(374, 374, kRelEqual, "", -1, kNodeKind);
  state.counters["found"] = pick_state().Selection_Set[0];
}
BENCHMARK(BM_QueryMixedFacilities100000Nodes)->Unit(benchmark::kMillisecond);

WorkingSelection empty_selection() {
  WorkingSelection s;
  s.flags.assign(size_t(nv::bench::kPipes) + 1, 0);
  return s;
}

void BM_WindowRound100000Pipes(benchmark::State& state) {
  once();
  for (auto _ : state) {
    state.PauseTiming();
    WorkingSelection s = empty_selection();
    state.ResumeTiming();
    Select_Window(kPipeKind, 0, nv::bench::kPipes, s, -1000, -1000, 200000, 200000);
    benchmark::DoNotOptimize(s.n);
  }
}
BENCHMARK(BM_WindowRound100000Pipes)->Unit(benchmark::kMillisecond);

void BM_SelectAll100000Pipes(benchmark::State& state) {
  once();
  for (auto _ : state) {
    state.PauseTiming();
    WorkingSelection s = empty_selection();
    state.ResumeTiming();
    Select_All(kPipeKind, 0, nv::bench::kPipes, s);
    benchmark::DoNotOptimize(s.n);
  }
}
BENCHMARK(BM_SelectAll100000Pipes)->Unit(benchmark::kMillisecond);

// One mass update: every pipe journalled, then its length scaled.
void BM_LinkSetterWithJournal100000Pipes(benchmark::State& state) {
  once();
  for (auto _ : state) {
    int16_t step = 1;
    for (int32_t p = 1; p <= nv::bench::kPipes; ++p) {
      Undo_Save_Pipe(p, step, 0);
      Update_Pipe_Value(p, "1.01", 0, 3, 9, 0, step);
    }
  }
}
BENCHMARK(BM_LinkSetterWithJournal100000Pipes)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  nv::bench::run_qt_benchmarks(argc, argv);
  FreeModel();
  std::error_code ec;
  std::filesystem::remove_all(nv::bench::bench_dir(), ec);
  return 0;
}
