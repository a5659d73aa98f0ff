// User graphics and groups on large models, each command journalled as one
// undo step: Delete All User Graphics and Set User Graphic Symbol Size
// (All) over 100,000 graphics, Dissolve All Groups over 50,000 members and
// Copy Group of a 10,000-member group (time, and the step's entry count).
#include <benchmark/benchmark.h>

#include <deque>
#include <functional>
#include <string>

#include "base/shell_globals.h"
#include "bench/qt_bench_main.h"
#include "bench/store_model_gen.h"
#include "editing/undo_journal.h"
#include "editor/annotation/group_commands.h"
#include "editor/annotation/ugd_bulk.h"
#include "editwin/edit_state.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/prompt_wait.h"
#include "editwin/view_settings.h"
#include "model/header_file.h"
#include "platform/ui_hooks.h"
#include "store/nv10gdi.h"

namespace {

using namespace nv::editor;

// `count` symbols on a 400-wide grid; every one in a group of `group_size`
// when that is above 0.
void fresh_graphics(int32_t count, int32_t group_size) {
  nv::bench::empty_model();
  ReadUserText(1, 0, "", 0);
  ReadUGData(1, 0, "", 0);
  DefaultFac();
  ReallocUgd(count);
  for (int32_t i = 1; i <= count; ++i) {
    const int32_t g = GetNextUgdCnt();
    UpdateUGDXY(g, 0, 10.0 * (i % 400) + 1, 10.0 * (i / 400) + 1, 0, 0, 0, 0, 0, 3, 0, 2, 0);
    SetUgdVal(g, 701, GetNextUgdId());
    if (group_size > 0) SetUgdVal(g, 714, 1 + (i - 1) / group_size);
  }
  SetGrpId(group_size > 0 ? 1 + (count - 1) / group_size : 0);
  ResetFacSettings();
  nv::shell::model_values().Length_Units = "Feet";
  // Typed points are checked against the coordinate limits of the units.
  Set_Coordinate_Units("Feet");
  nv::model::Set_Coord_Limits();
  nv::shell::settings_globals().Preferences[4] = 1;
  Undo_Max_Steps() = 10;
  Undo_Init();
}

// Answers the waits in turn: a click at a point, or typed text.
void script_waits(std::deque<std::function<void()>> answers) {
  wait_started_hook() = [answers]() mutable {
    if (answers.empty()) {
      nv::shell::settings_globals().Dialog_Result = -1;
      return;
    }
    answers.front()();
    answers.pop_front();
  };
}
std::function<void()> typed(const std::string& t) {
  return [t] {
    edit_state().Typed_Text = t;
    wait_state().Click_State = 2;
  };
}
std::function<void()> clicked(double x, double y) {
  return [x, y] {
    wait_state().Click_Point.X = x;
    wait_state().Click_Point.Y = y;
    wait_state().Click_State = 1;
  };
}

void finish(benchmark::State& state, int32_t& entries) {
  state.PauseTiming();
  wait_started_hook() = nullptr;
  entries = current_undo_step() ? current_undo_step()->Entry_Count : 0;
  nv::platform::recorded_messages().clear();
  state.ResumeTiming();
}

void BM_DeleteAllUserGraphics(benchmark::State& state) {
  int32_t entries = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fresh_graphics(100000, 0);
    nv::platform::script_answers({NV_ID_YES, NV_ID_OK});
    state.ResumeTiming();
    CMD_Del_All_Ugd();
    finish(state, entries);
  }
  state.counters["journalled"] = entries;
}
BENCHMARK(BM_DeleteAllUserGraphics)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SetUserGraphicSymbolSizeAll(benchmark::State& state) {
  int32_t entries = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fresh_graphics(100000, 0);
    script_waits({typed("2.5")});
    nv::platform::script_answers({NV_ID_OK});
    state.ResumeTiming();
    CMD_Set_User_Graphics(0, 0);
    finish(state, entries);
  }
  state.counters["journalled"] = entries;
}
BENCHMARK(BM_SetUserGraphicSymbolSizeAll)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DissolveAllGroups(benchmark::State& state) {
  int32_t entries = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fresh_graphics(50000, 10);
    nv::platform::script_answers({NV_ID_YES, NV_ID_OK});
    state.ResumeTiming();
    CMD_Dissolve_All_Groups();
    finish(state, entries);
  }
  state.counters["journalled"] = entries;
}
BENCHMARK(BM_DissolveAllGroups)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CopyGroup(benchmark::State& state) {
  int32_t entries = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fresh_graphics(10000, 10000);
    // A view the member is picked in: one unit a pixel over the symbols.
    ViewState& v = view_state();
    v.Pict_Width[0] = 4000, v.Pict_Height[0] = 300;
    v.View_Extents[0] = ViewExtents{0, 300, 4000, 0, 150};
    Update_View_Scale(0);
    Set_View_Setting(28, -1);
    Set_View_Setting(33, -1);
    Set_Draw_Context(0, 0);
    // The member, the base point, one new place, then the end.
    script_waits({clicked(11, 1), typed("0,0"), typed("0,5000")});
    state.ResumeTiming();
    CMD_Copy_Group(0, 0);
    finish(state, entries);
  }
  state.counters["journalled"] = entries;
}
BENCHMARK(BM_CopyGroup)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { nv::bench::run_qt_benchmarks(argc, argv); }
