// The shift dialog on the store benchmark's model (100,000 nodes and pipes,
// 300,000 vertices, 50,000 customers): one turned, scaled and shifted pass
// with the event pump run for every record while the dialog shows its
// progress; time and the memory of its one undo step.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <cstdlib>

#include "base/shell_globals.h"
#include "bench/qt_bench_main.h"
#include "bench/store_model_gen.h"
#include "display/SetXYShift.h"
#include "editing/undo_journal.h"
#include "platform/ui_hooks.h"

namespace {

using namespace nv::editor;

void pump() {
  if (!std::getenv("NV_BENCH_NO_PUMP")) QCoreApplication::processEvents();
}

void BM_ShiftWholeModel(benchmark::State& state) {
  NvPlatformHooks h{};
  h.process_events = pump;
  nv::platform::set_hooks(&h);
  nv::shell::settings_globals().Settings_Folder = nv::bench::bench_dir().string() + "/";
  nv::shell::settings_globals().Preferences[4] = 1;
  for (auto _ : state) {
    state.PauseTiming();
    nv::bench::generate_model();
    Undo_Max_Steps() = 10;
    Undo_Init();
    SetXYShift d;
    const char* values[9] = {"1000", "-500", "1.5", "30", "50000", "50000", "1.5", "0", "1"};
    for (int i = 0; i < 9; ++i) d.dat[size_t(i)]->setText(values[i]);
    d.show();
    QCoreApplication::processEvents();
    state.ResumeTiming();
    d.CMD_Click(1);
    state.PauseTiming();
    const UndoStep* s = current_undo_step();
    const int16_t slot = current_undo_slot();
    const double bytes = GetUndoCapacity(slot, 1) * double(sizeof(Ndt) + sizeof(NXY)) +
                         GetUndoCapacity(slot, 2) * double(sizeof(Pdt) + sizeof(PXY)) +
                         GetUndoCapacity(slot, 3) * double(sizeof(Cdt) + sizeof(CXY)) +
                         GetUndoCapacity(slot, 4) * double(sizeof(Vtx)) +
                         (s ? double(s->Entries.capacity()) * sizeof(UndoEntry) : 0);
    state.counters["undo_MB"] = bytes / 1e6;
    state.counters["entries"] = s ? s->Entry_Count : 0;
    state.ResumeTiming();
  }
  nv::platform::reset_hooks();
}
BENCHMARK(BM_ShiftWholeModel)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  nv::bench::run_qt_benchmarks(argc, argv);
  FreeModel();
  return 0;
}
