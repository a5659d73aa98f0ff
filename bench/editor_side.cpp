// The editor's side tools on the 100,000-pipe model (300,000 vertices):
// vertex reduction at one degree (time per pass, passes, vertex counts,
// peak memory) and the overview's first drawing of all pipes.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "bench/qt_bench_main.h"
#include "bench/store_model_gen.h"
#include "display/SetReduceVtx.h"
#include "editing/undo_journal.h"
#include "editwin/side_column.h"
#include "model/graphic_settings_file.h"
#include "store/nv10gdi.h"

namespace {

using namespace nv::editor;

void fresh_model() {
  nv::bench::generate_model();
  DefaultFac();
  ResetPipeFacSettings(1, 100000, 0, "PSIG", 0);
  Undo_Max_Steps() = 10;
  Undo_Init();
}

double peak_mb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss / 1024.0;
}

void BM_ReduceVerticesOneDegree(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    fresh_model();
    const double before = GetVtxVal(0, 807);
    state.ResumeTiming();
    const ReduceVtxResult r = Reduce_Vtx(1, 1, 0);
    state.PauseTiming();
    state.counters["passes"] = r.passes;
    state.counters["eliminated"] = r.eliminated;
    state.counters["vertices_before"] = before;
    state.counters["vertices_after"] = GetVtxVal(0, 807);
    state.counters["peak_MB"] = peak_mb();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReduceVerticesOneDegree)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OverviewFirstDrawing(benchmark::State& state) {
  fresh_model();
  for (auto _ : state) {
    state.PauseTiming();
    reset_overview_state();
    overview_state().picture = QImage(300, 200, QImage::Format_RGB32);
    nv::model::graphic_settings().Drawing_Options[89] = -1;
    state.ResumeTiming();
    Paint_Overview();
  }
}
BENCHMARK(BM_OverviewFirstDrawing)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) { nv::bench::run_qt_benchmarks(argc, argv); }
