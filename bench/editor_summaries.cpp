// The summary of selected pipes on the 100,000-pipe model with 50,000
// customers: all pipes selected, the attached customers' sums built in one
// pass; beside it a scan of the customers per link (stopping at each
// link's count) over the first 1,000 links, to compare.
#include <benchmark/benchmark.h>

#include "base/shell_globals.h"
#include "bench/store_model_gen.h"
#include "editing/edit_fields.h"
#include "editing/selection_summaries.h"
#include "editwin/editor_seams.h"
#include "editwin/picking.h"

namespace {

using namespace nv::editor;

void fresh_model() {
  nv::bench::generate_model();
  auto& u = nv::shell::model_values().Unit_Names;
  u[1] = u[4] = u[8] = "CFH";
  u[2] = "FT";
  // Each customer's main knows its one customer; the others keep 0.
  for (int32_t c = 1; c <= nv::bench::kCustomers; ++c) {
    set_cd(c, 443, 1);
    set_pd(2 * c, 22, 1);
  }
  auto& sel = pick_state().Selection_Set;
  sel.assign(1, nv::bench::kPipes);
  for (int32_t p = 1; p <= nv::bench::kPipes; ++p) sel.push_back(p);
}

void BM_PipeSummaryAllPipes(benchmark::State& state) {
  fresh_model();
  for (auto _ : state) Summarize_Pipe_Selection();
  state.counters["report_chars"] = double(editor_seams().Viewer_Text.size());
}
BENCHMARK(BM_PipeSummaryAllPipes)->Unit(benchmark::kMillisecond)->Iterations(3);

// The scan the one pass replaces: every customer from record 1 per link,
// stopping once the link's count is reached.
void BM_ScanPerLinkFirst1000(benchmark::State& state) {
  fresh_model();
  const int32_t custs = nv::bench::kCustomers;
  double load = 0;
  for (auto _ : state) {
    for (int32_t p = 1; p <= 1000; ++p) {
      const int32_t count = pdi(p, 22);
      int32_t found = 0;
      for (int32_t c = 1; c <= custs; ++c) {
        if (GetCdtChanged(c) < 0 || cdi(c, 433) != p) continue;
        load += cd(c, 421) * cd(c, 445);
        if (++found == count) break;
      }
    }
  }
  benchmark::DoNotOptimize(load);
}
BENCHMARK(BM_ScanPerLinkFirst1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
