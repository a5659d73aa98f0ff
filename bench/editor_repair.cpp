// Moving and repairing on the 100,000-pipe model: a node whose six pipes
// carry 120 customers moved, loose ends snapped over every node (and what
// one of the store's fuzzy node searches costs), a 10,000-pipe chain joined
// by the selection join, and 10,000 valve nodes removed in one sweep.
#include <benchmark/benchmark.h>

#include <QDialog>

#include "base/chooser_lists.h"
#include "base/shell_globals.h"
#include "bench/qt_bench_main.h"
#include "bench/store_model_gen.h"
#include "editing/edit_fields.h"
#include "editing/undo_journal.h"
#include "editor/SetFuzzy.h"
#include "editor/join_pipes.h"
#include "editor/move_nodes.h"
#include "editor/pipe_repairs.h"
#include "editor/valve_nodes.h"
#include "editwin/editor_state.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "model/graphic_settings_file.h"
#include "platform/ui_hooks.h"

namespace {

using namespace nv::editor;

void fresh_model() {
  nv::bench::generate_model();
  for (int32_t n = 1; n <= nv::bench::kNodes; ++n) set_nd(n, 332, 1);
  for (int32_t p = 1; p <= nv::bench::kPipes; ++p) set_pd(p, 32, 1), set_pd(p, 94, 1);
  nv::shell::settings_globals().Preferences[4] = 1;
  nv::model::graphic_settings().Drawing_Options[38] = 1;  // lengths without a question
  Undo_Max_Steps() = 10;
  Undo_Init();
}

int32_t add_pipe(int32_t from, int32_t to) {
  const int32_t count = int32_t(pd(0, 100));
  ReallocPdt(count + 1);
  ReallocPXY(count + 1);
  const int32_t p = GetNextPdtCnt();
  set_pd(p, 1, GetNextPid()), set_pd(p, 81, from), set_pd(p, 82, to), set_pd(p, 32, 1), set_pd(p, 94, 1);
  set_pd(p, 9, 100);
  InitPXY(p);
  UpdatePXY(p, 0, 0, 0);
  return p;
}

// Argument 1: undo on; 0: off, which shows what the journal's snapshots
// cost of the move.
void BM_MoveNodeSixPipes120Customers(benchmark::State& state) {
  fresh_model();
  nv::shell::settings_globals().Preferences[4] = int32_t(state.range(0));
  // Node 50500 ends pipes 50499 and 50500; four more go to its grid
  // neighbours. Twenty customers on each of the six.
  const int32_t n = 50500;
  std::vector<int32_t> pipes{n - 1, n};
  for (int32_t other : {n + 1000, n - 1000, n + 2, n - 2}) pipes.push_back(add_pipe(n, other));
  int32_t c = 1;
  for (int32_t p : pipes) {
    for (int k = 0; k < 20; ++k, ++c) {
      set_cd(c, 433, p), set_cd(c, 406, nd(n, 321) + 10 + k), set_cd(c, 407, nd(n, 322) + 3);
      set_cd(c, 443, 1), set_cd(c, 403, 3), set_cd(c, 404, 10), set_cd(c, 421, 1), set_cd(c, 426, 1);
    }
    set_pd(p, 22, 20);
  }
  // The rest of the generated customers go elsewhere.
  for (int32_t k = c; k <= nv::bench::kCustomers; ++k) set_cd(k, 433, 1 + (k % 1000));
  const double x0 = nd(n, 321), y0 = nd(n, 322);
  int flip = 0;
  wait_started_hook() = [&] {
    WaitState& w = wait_state();
    w.Click_Point.X = x0 + (flip ? 0 : 7);
    w.Click_Point.Y = y0 + (flip ? 0 : 4);
    w.Click_State = 1;
  };
  for (auto _ : state) {
    pick_state().Panel_Item_Kind = 2;
    pick_state().Panel_Item_Record = n;
    int32_t node = 0;
    CMD_Move_Node(node);
    flip ^= 1;
  }
  wait_started_hook() = nullptr;
}
BENCHMARK(BM_MoveNodeSixPipes120Customers)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(20);

void answer_tolerance(const char* text) {
  nv::shell::modal_driver() = [text](QDialog& d) {
    auto& f = static_cast<SetFuzzy&>(d);
    f.DAT->setText(text);
    f.CMD_CONTINUE->click();
  };
}

// 1,000 short pipes whose far end lies half a unit from a grid node.
void add_loose_ends() {
  const int32_t n0 = nv::bench::kNodes;
  ReallocNdt(n0 + 2000);
  ReallocNXY(n0 + 2000);
  for (int32_t k = 0; k < 1000; ++k) {
    const int32_t grid = 1 + k * 97;
    const int32_t a = GetNextNdtCnt(), b = GetNextNdtCnt();
    for (int32_t m : {a, b}) {
      set_nd(m, 377, GetNextNid()), set_nd(m, 332, 1);
      InitNXY(m);
    }
    set_nd(a, 321, nd(grid, 321) + 0.5), set_nd(a, 322, nd(grid, 322));
    set_nd(b, 321, nd(grid, 321) + 30), set_nd(b, 322, nd(grid, 322) + 40);
    add_pipe(a, b);
  }
}

void BM_SnapLooseEndsOverAllNodes(benchmark::State& state) {
  nv::shell::settings_globals().Settings_Folder = nv::bench::bench_dir().string() + "/";
  for (auto _ : state) {
    state.PauseTiming();
    fresh_model();
    add_loose_ends();
    answer_tolerance("1");
    state.ResumeTiming();
    CMD_Snap_Pipes();
  }
  nv::shell::modal_driver() = nullptr;
}
BENCHMARK(BM_SnapLooseEndsOverAllNodes)->Unit(benchmark::kMillisecond)->Iterations(1);

// The store's search for the first node within the tolerance of one node
// walks every node: once per node over the whole model would be 100,000
// such walks.
void BM_StoreFuzzyNodeSearchOnce(benchmark::State& state) {
  fresh_model();
  int32_t b = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FindNodeFuzzyRno(b, 1.0f));
    b = b % nv::bench::kNodes + 1;
  }
}
BENCHMARK(BM_StoreFuzzyNodeSearchOnce)->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_JoinSelectionChainOf10000(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    fresh_model();
    std::vector<int32_t>& set = pick_state().Selection_Set;
    set.assign(1, 10000);
    for (int32_t p = 1; p <= 10000; ++p) set.push_back(p);
    state.ResumeTiming();
    Join_Pipe_Selection();
  }
  state.counters["vertices"] = vx(0, 807);
}
BENCHMARK(BM_JoinSelectionChainOf10000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_DeleteAll10000ValveNodes(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    fresh_model();
    for (int32_t n = 5; n <= nv::bench::kNodes; n += 10) set_nd(n, 371, 1);
    nv::platform::script_answers({NV_ID_YES, NV_ID_YES});
    state.ResumeTiming();
    CMD_Del_Valve_Nodes();
  }
}
BENCHMARK(BM_DeleteAll10000ValveNodes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  nv::bench::run_qt_benchmarks(argc, argv);
  FreeModel();
  std::error_code ec;
  std::filesystem::remove_all(nv::bench::bench_dir(), ec);
  return 0;
}
