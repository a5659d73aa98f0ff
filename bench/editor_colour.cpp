// Colour by value and the default colours on the 100,000-pipe model: pipes
// by flow, nodes by pressure, and "Apply Default Colors", which journals
// every pipe, node and customer (time, and the undo step's memory).
#include <benchmark/benchmark.h>

#include "base/shell_globals.h"
#include "bench/store_model_gen.h"
#include "display/colour_by_value.h"
#include "display/display_commands.h"
#include "editing/edit_fields.h"
#include "editing/undo_journal.h"
#include "editwin/view_settings.h"

namespace {

using namespace nv::editor;

void fresh_model() {
  nv::bench::generate_model();
  nv::shell::settings_globals().Preferences[4] = 1;
  Undo_Max_Steps() = 10;
  Undo_Init();
  for (int32_t p = 1; p <= nv::bench::kPipes; ++p) set_pd(p, 12, p % 997);
  for (int32_t n = 1; n <= nv::bench::kNodes; ++n) set_nd(n, 302, n % 61);
  for (int16_t k = 0; k < 7; ++k)
    Set_View_Setting_Text(int16_t(kRangeLimitText + k), std::to_string(10 * (k + 1)));
  for (int16_t k = 0; k < 8; ++k)
    Set_View_Setting_Text(int16_t(kRangeColourText + k), std::to_string(k * 1000));
}

// Memory of the newest undo step: its store images and its entry list.
void step_memory(benchmark::State& state) {
  const int16_t slot = current_undo_slot();
  state.counters["undo_MB"] = (GetUndoCapacity(slot, 1) * double(sizeof(Ndt) + sizeof(NXY)) +
                               GetUndoCapacity(slot, 2) * double(sizeof(Pdt) + sizeof(PXY)) +
                               GetUndoCapacity(slot, 3) * double(sizeof(Cdt) + sizeof(CXY))) /
                              1e6;
  state.counters["entries_MB"] = double(current_undo_step()->Entries.capacity()) * sizeof(UndoEntry) / 1e6;
}

void colour_by(benchmark::State& state, const char* code) {
  fresh_model();
  Set_View_Setting_Text(kRangeCodeText, code);
  Set_View_Setting_Text(kRangeUnitText, code[0] == '1' ? "Cfh" : "Psi");
  for (auto _ : state) Apply_Color_By_Value();
  step_memory(state);
}

void BM_ColourPipesByFlow(benchmark::State& state) { colour_by(state, "12"); }
BENCHMARK(BM_ColourPipesByFlow)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ColourNodesByPressure(benchmark::State& state) { colour_by(state, "302"); }
BENCHMARK(BM_ColourNodesByPressure)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ApplyDefaultColours(benchmark::State& state) {
  fresh_model();
  for (auto _ : state) Apply_Color_Settings_Result(1);
  step_memory(state);
}
BENCHMARK(BM_ApplyDefaultColours)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
