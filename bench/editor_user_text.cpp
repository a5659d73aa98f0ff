// User text on a model of 50,000 texts: Delete All User Text and Set User
// Text Size (All), each journalled as one undo step (time, and the step's
// entry count as a check that every text was journalled); the user text
// table on 100,000 texts: opening, and a repaint after a scroll.
#include <benchmark/benchmark.h>

#include <string>

#include "base/shell_globals.h"
#include "bench/qt_bench_main.h"
#include "bench/store_model_gen.h"
#include "editing/undo_journal.h"
#include "editor/annotation/gtx_delete.h"
#include "editor/annotation/gtx_model_ops.h"
#include "editwin/edit_state.h"
#include "editwin/editor_state.h"
#include "editwin/prompt_wait.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"
#include "tables/ViewGtx.h"

#include <QApplication>

namespace {

using namespace nv::editor;

constexpr int32_t kTexts = 50000;

// 50,000 plain notes on a 250 x 200 grid, one in ten in a group of its own.
void fresh_texts(int32_t count = kTexts) {
  nv::bench::empty_model();
  ReadUserText(1, 0, "", 0);
  ReadUGData(1, 0, "", 0);
  DefaultFac();
  ReallocTXY(count);
  for (int32_t i = 1; i <= count; ++i) {
    const int32_t t = GetNextGtxCnt();
    UpdateTXY(t, 10.0 * (i % 250) + 1, 10.0 * (i / 250) + 1, 5, 0, 0, 0, 0, 0, 0,
              ("Note " + std::to_string(i)).c_str());
    if (i % 10 == 0) SetGtxVal(t, 610, "", i / 10);
  }
  nv::shell::model_values().Length_Units = "Feet";
  // Undo on, as the program starts with it.
  nv::shell::settings_globals().Preferences[4] = 1;
  Undo_Max_Steps() = 10;
  Undo_Init();
}

void BM_DeleteAllUserText(benchmark::State& state) {
  int32_t entries = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fresh_texts();
    nv::platform::script_answers({NV_ID_YES});
    state.ResumeTiming();
    CMD_Del_All_Gtx();
    state.PauseTiming();
    entries = current_undo_step() ? current_undo_step()->Entry_Count : 0;
    nv::platform::recorded_messages().clear();
    state.ResumeTiming();
  }
  state.counters["journalled"] = entries;
}
BENCHMARK(BM_DeleteAllUserText)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SetUserTextSizeAll(benchmark::State& state) {
  int32_t entries = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fresh_texts();
    // The size prompt's answer.
    wait_started_hook() = [] {
      edit_state().Typed_Text = "2.5";
      wait_state().Click_State = 2;
    };
    state.ResumeTiming();
    CMD_Set_Gtx(0);
    state.PauseTiming();
    wait_started_hook() = nullptr;
    entries = current_undo_step() ? current_undo_step()->Entry_Count : 0;
    nv::platform::recorded_messages().clear();
    state.ResumeTiming();
  }
  state.counters["journalled"] = entries;
}
BENCHMARK(BM_SetUserTextSizeAll)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UserTextTableOpen(benchmark::State& state) {
  fresh_texts(100000);
  for (auto _ : state) {
    nv::tables::ViewGtx* v = nv::tables::Show_View_Gtx();
    v->repaint();
    state.PauseTiming();
    v->CMD_CLOSE_Click();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_UserTextTableOpen)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_UserTextTableRepaint(benchmark::State& state) {
  fresh_texts(100000);
  nv::tables::ViewGtx* v = nv::tables::Show_View_Gtx();
  v->resize(1240, 700);
  QApplication::processEvents();
  int32_t top = 1;
  for (auto _ : state) {
    top = top + 20 < 100000 ? top + 20 : 1;
    v->GRD(-1)->setTopRow(top);
    v->Paint_Rows();
    v->repaint();
  }
  v->CMD_CLOSE_Click();
  QApplication::processEvents();
}
BENCHMARK(BM_UserTextTableRepaint)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace

int main(int argc, char** argv) { nv::bench::run_qt_benchmarks(argc, argv); }
