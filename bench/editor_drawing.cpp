// Undo and redo on the 100,000-pipe model: deleting one pipe with twenty
// customers, and deleting 10,000 selected pipes with their customers (time
// and the step's slot memory); and 1,000 pipes drawn by command 101 from
// scripted clicks, repaint excluded.
#include <benchmark/benchmark.h>

#include <chrono>

#include "base/shell_globals.h"
#include "bench/qt_bench_main.h"
#include "bench/store_model_gen.h"
#include "editing/delete_pipes.h"
#include "editing/edit_fields.h"
#include "editing/undo_journal.h"
#include "editing/undo_restore.h"
#include "editor/add_links.h"
#include "editor/tap_pipe.h"
#include "editwin/editor_state.h"
#include "editwin/picking.h"
#include "editwin/prompt_wait.h"
#include "editwin/view_settings.h"
#include "model/graphic_settings_file.h"

namespace {

using namespace nv::editor;
using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

void fresh_model() {
  nv::bench::generate_model();
  nv::shell::settings_globals().Preferences[4] = 1;
  auto& u = nv::shell::model_values().Unit_Names;
  u[1] = u[4] = u[8] = "CFH";
  u[2] = "FT";
  u[6] = "PSIG";
  Undo_Max_Steps() = 10;
  Undo_Init();
  DefaultFac();
  for (int32_t p = 1; p <= nv::bench::kPipes; ++p) {
    set_pd(p, 32, 1);
    GetPXYAddress()[p].Active = 1;
  }
  for (int32_t n = 1; n <= nv::bench::kNodes; ++n) set_nd(n, 332, 1);
}

// Customers first .. first + n - 1 put on the pipe with a load each.
void load_customers(int32_t pipe, int32_t first, int32_t n) {
  for (int32_t c = first; c < first + n; ++c) {
    set_cd(c, 433, pipe);
    set_cd(c, 443, 1), set_cd(c, 421, 1), set_cd(c, 404, 10), set_cd(c, 444, 1), set_cd(c, 426, 1);
    set_cd(c, 403, 3), set_cd(c, 427, 0);
  }
  set_pd(pipe, 22, pd(pipe, 22) + n);
}

double slot_mb() {
  const int16_t s = current_undo_slot();
  return (GetUndoCapacity(s, 1) * double(sizeof(Ndt) + sizeof(NXY)) +
          GetUndoCapacity(s, 2) * double(sizeof(Pdt) + sizeof(PXY)) +
          GetUndoCapacity(s, 3) * double(sizeof(Cdt) + sizeof(CXY)) +
          GetUndoCapacity(s, 4) * double(sizeof(Vtx))) /
         1e6;
}

void BM_UndoRedoDeletePipeWith20Customers(benchmark::State& state) {
  fresh_model();
  int32_t pipe = 11, cust = 1;
  double undo_ms = 0, redo_ms = 0;
  for (auto _ : state) {
    state.PauseTiming();
    pipe += 2;  // an odd pipe: none of the model's own customers
    load_customers(pipe, cust, 20);
    cust += 20;
    int32_t p = pipe;
    int16_t journal = 1, orphans = 1, del = 1, step = 1, take_off = 1;
    Delete_Pipe_Rec(p, journal, orphans, del, step, take_off);
    state.ResumeTiming();
    auto t = Clock::now();
    Undo_Restore(-1, 0, 0);
    undo_ms += ms_since(t);
    t = Clock::now();
    Undo_Restore(-1, 1, 0);
    redo_ms += ms_since(t);
  }
  state.counters["undo_ms"] = undo_ms / double(state.iterations());
  state.counters["redo_ms"] = redo_ms / double(state.iterations());
}
BENCHMARK(BM_UndoRedoDeletePipeWith20Customers)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_UndoRedoDeleteSelection10000(benchmark::State& state) {
  double delete_ms = 0, undo_ms = 0, redo_ms = 0, mb = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fresh_model();
    // The model's customers sit on the even pipes, one each.
    auto& set = pick_state().Selection_Set;
    set.assign(1, 0);
    for (int32_t i = 1; i <= 10000; ++i) {
      const int32_t p = 2 * i;
      set.push_back(p);
      set_pd(p, 22, 1);
      set_cd(i, 443, 1), set_cd(i, 421, 1), set_cd(i, 404, 10), set_cd(i, 444, 1), set_cd(i, 426, 1);
    }
    set[0] = 10000;
    state.ResumeTiming();
    auto t = Clock::now();
    int16_t ask = 0, journal = 1, step = 1;
    Delete_Pipe_Selection(ask, journal, step);
    delete_ms += ms_since(t);
    mb = slot_mb();
    t = Clock::now();
    Undo_Restore(-1, 0, 0);
    undo_ms += ms_since(t);
    t = Clock::now();
    Undo_Restore(-1, 1, 0);
    redo_ms += ms_since(t);
  }
  state.counters["delete_ms"] = delete_ms / double(state.iterations());
  state.counters["undo_ms"] = undo_ms / double(state.iterations());
  state.counters["redo_ms"] = redo_ms / double(state.iterations());
  state.counters["slot_MB"] = mb;
}
BENCHMARK(BM_UndoRedoDeleteSelection10000)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Command101ThousandPipes(benchmark::State& state) {
  fresh_model();
  nv::model::graphic_settings().Drawing_Options[21] = 0;
  // A view of one unit a pixel: a node's symbol covers a few units only.
  ViewState& v = view_state();
  v.Pict_Width[0] = 1000, v.Pict_Height[0] = 200;
  v.View_Extents[0] = ViewExtents{0, 100, 1000, -100, 0};
  Update_View_Scale(0);
  // The node-location pick makes its nodes through the editor's methods.
  bind_edit_methods(editor_seams().methods);
  // Each pipe starts where the last one ended: 1,001 points on a line
  // between two rows of the model, then a cancel.
  int32_t k = 0, clicks = 0;
  wait_started_hook() = [&] {
    WaitState& w = wait_state();
    if (clicks == 0) {
      nv::shell::settings_globals().Dialog_Result = -1;
      return;
    }
    // Picks go From, To, From (the same point), To ...
    const int32_t point = (k + 1) / 2;
    ++k;
    --clicks;
    w.Click_Point.X = 55.0 + 20.0 * point;
    w.Click_Point.Y = 50.0;
    w.Click_State = 1;
  };
  double total = 0;
  const int32_t before = pdi(0, 100);
  for (auto _ : state) {
    k = 0;
    clicks = 2000;
    const auto t = Clock::now();
    CMD_Add_Multi_2Pt();
    total += ms_since(t);
  }
  wait_started_hook() = nullptr;
  state.counters["pipes"] = pdi(0, 100) - before;
  state.counters["ms_per_pipe"] = total / 1000.0 / double(state.iterations());
}
BENCHMARK(BM_Command101ThousandPipes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { nv::bench::run_qt_benchmarks(argc, argv); }
