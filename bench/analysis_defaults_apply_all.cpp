// Apply All of the default values on the store benchmark's model: 100,000
// nodes, 100,000 pipes and 50,000 customers written and journalled as one
// undo step (time, and the memory of that step).
#include <benchmark/benchmark.h>

#include "analysis/defaults/SetDefaults.h"
#include "base/shell_globals.h"
#include "bench/qt_bench_main.h"
#include "bench/store_model_gen.h"
#include "editing/undo_journal.h"
#include "model/defaults_file.h"
#include "platform/ui_hooks.h"

namespace {

void BM_ApplyAllDefaults(benchmark::State& state) {
  nv::bench::generate_model();
  // Records are numbered from 1, so index 0 is left alone.
  for (int32_t p = 1; p <= nv::bench::kPipes; ++p) GetPXYAddress()[p].Active = 1;
  nv::shell::settings_globals().Preferences[4] = 1;
  nv::shell::settings_globals().Current_Model = "bench";
  nv::editor::Undo_Max_Steps() = 10;
  nv::editor::Undo_Init();
  auto& u = nv::shell::model_values().Unit_Names;
  u = {"Inches", "Cfh", "Feet", "Percent", "Mcfh", "Feet", "Psi", "", "Cfh", "Feet", "Fahrenheit",
       "Centipoise", "", "Btu/cf", "Feet/sec", ""};
  nv::model::defaults_state().Item_Default_Values = {"2 PE", "0.0000069", "1000", "95", "45",
                                                     "12", "20", "50", "4", "0.6", "1.3"};
  nv::shell::startup_globals().Startup_Done = 0;  // no completion message
  nv::analysis::SetDefaults d;
  d.Form_Load();
  for (auto _ : state) {
    // The answers are queued anew for each click, because the run has no user to respond to its
    // prompts.
    nv::platform::script_answers({NV_ID_YES, NV_ID_YES, NV_ID_YES});
    d.CMD_APPLY_ALL_Click();
  }
  const int16_t slot = nv::editor::current_undo_slot();
  // Capacities are used instead of record counts, so the figure is the memory reserved for the
  // step. Each node, pipe and customer slot counts both its data and its coordinate record.
  state.counters["undo_MB"] = (GetUndoCapacity(slot, 1) * double(sizeof(Ndt) + sizeof(NXY)) +
                               GetUndoCapacity(slot, 2) * double(sizeof(Pdt) + sizeof(PXY)) +
                               GetUndoCapacity(slot, 3) * double(sizeof(Cdt) + sizeof(CXY))) /
                              1e6;
  // The list of entries is reported apart from the record images above.
  state.counters["entry_list_MB"] =
      double(nv::editor::current_undo_step()->Entries.capacity()) * sizeof(nv::editor::UndoEntry) / 1e6;
  d.CMD_CANCEL_Click();
}
// A single iteration keeps the counters tied to one Apply All; the setup lies outside the timed
// loop and would not be repeated.
BENCHMARK(BM_ApplyAllDefaults)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { nv::bench::run_qt_benchmarks(argc, argv); }
