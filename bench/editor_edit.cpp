// Editing on the 100,000-pipe model: splitting a pipe that carries twenty
// customers, ten thousand importer splits, 100,000 new nodes and pipes, and
// one undo step journaling 50,000 customers (time and slot memory).
#include <benchmark/benchmark.h>

#include "base/shell_globals.h"
#include "bench/store_model_gen.h"
#include "editing/edit_fields.h"
#include "editing/edit_nodes.h"
#include "editing/edit_pipes.h"
#include "editing/undo_journal.h"
#include "editor/tap_pipe.h"

namespace {

using namespace nv::editor;

void fresh_model() {
  nv::bench::generate_model();
  nv::shell::settings_globals().Preferences[4] = 1;
  auto& u = nv::shell::model_values().Unit_Names;
  u[1] = u[4] = u[8] = "CFH";
  u[2] = "FT";
  u[6] = "PSIG";
  Undo_Max_Steps() = 10;
  Undo_Init();
}

// The split point: the pipe's middle vertex.
void split(int32_t pipe) {
  int32_t first = 0, last = 0;
  GetPXY(pipe, &first, &last);
  int32_t rno = pipe, node = 0;
  int16_t flag = 1;
  double x = vx(first + 1, 803), y = vx(first + 1, 804);
  float z = 0;
  CMD_Tap_Pipe(rno, node, flag, 0, x, y, z);
}

void BM_TapPipeWith20Customers(benchmark::State& state) {
  fresh_model();
  int32_t pipe = 1, cust = 1;
  for (auto _ : state) {
    state.PauseTiming();
    pipe += 7;
    for (int k = 0; k < 20; ++k, ++cust) {
      set_cd(cust, 433, pipe);
      set_cd(cust, 406, nd(pipe, 321) + 10 + k);
      set_cd(cust, 407, nd(pipe, 322) + 2);
      set_cd(cust, 443, 1);
    }
    set_pd(pipe, 22, 20);
    state.ResumeTiming();
    split(pipe);
  }
}
BENCHMARK(BM_TapPipeWith20Customers)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_TenThousandImporterSplits(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    fresh_model();
    state.ResumeTiming();
    for (int32_t p = 1; p <= 10000; ++p) split(p * 9);
  }
}
BENCHMARK(BM_TenThousandImporterSplits)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_AddNodesAndPipes(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    fresh_model();
    state.ResumeTiming();
    int16_t flag = 1;
    int32_t previous = Add_New_Node(-1, -1, 0, flag);
    for (int i = 1; i <= 100000; ++i) {
      const int32_t n = Add_New_Node(-1 - i, -1, 0, flag);
      Add_New_Pipe(previous, n, 0, 0);
      previous = n;
    }
  }
}
BENCHMARK(BM_AddNodesAndPipes)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_JournalStepOf50000Customers(benchmark::State& state) {
  fresh_model();
  for (auto _ : state) {
    int16_t flag = 1;
    for (int32_t c = 1; c <= nv::bench::kCustomers; ++c) Undo_Save_Cust(c, flag, 0);
  }
  const int32_t slots = GetUndoCapacity(current_undo_slot(), 3);
  state.counters["slot_MB"] = slots * double(sizeof(Cdt) + sizeof(CXY)) / 1e6;
  state.counters["entry_list_MB"] = double(current_undo_step()->Entries.capacity()) * sizeof(UndoEntry) / 1e6;
}
BENCHMARK(BM_JournalStepOf50000Customers)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
