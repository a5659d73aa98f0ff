// The data check on the store benchmark's model (100,000 nodes and pipes,
// 50,000 customers) with every switch on and every item flagged: the run
// without and with the closest-main comparison, and the journal it leaves.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>

#include "base/shell_globals.h"
#include "bench/qt_bench_main.h"
#include "bench/store_model_gen.h"
#include "checks/SetDataCheck.h"
#include "editing/undo_journal.h"
#include "platform/ui_hooks.h"

namespace {

using namespace nv::bench;

bool g_ready = false;

void prepare() {
  if (!g_ready) {
    generate_model();
    g_ready = true;
  }
  read_model();
  ResetPipeFacSettings(1, kPipes, 1, "PSIG", 0);
  // Customers beside their mains, each with a link ID of its own.
  for (int32_t c = 1; c <= kCustomers; ++c) {
    const int32_t p = 2 * c;
    SetCdtVal(c, 406, "", (p % 1000) * 100.0 + 50);
    SetCdtVal(c, 407, "", (p / 1000) * 100.0 + 20);
    SetCdtVal(c, 422, ("C" + std::to_string(c)).c_str(), 0);
  }
  auto& g = nv::shell::settings_globals();
  g.Settings_Folder = bench_dir().string() + "/";
  g.Current_Model = model_path();
  nv::editor::Undo_Max_Steps() = 10;
  nv::editor::Undo_Init();
}

void run_check(benchmark::State& state, bool closest_main) {
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    nv::checks::SetDataCheck d;
    for (auto* c : d.CK) c->setChecked(true);
    d.LST[0]->item(2)->setSelected(true);  // flag items
    d.LST[0]->item(0)->setSelected(closest_main);
    nv::platform::script_answers({NV_ID_NO});
    state.ResumeTiming();
    d.CMD_CHECK_Click();
    state.PauseTiming();
    const auto* step = nv::editor::current_undo_step();
    state.counters["journal_entries"] = step ? step->Entry_Count : 0;
    state.counters["journal_MB"] =
        step ? (step->Node_Entries * double(sizeof(Ndt)) + step->Pipe_Entries * double(sizeof(Pdt)) +
                step->Cust_Entries * double(sizeof(Cdt))) /
                   1e6
             : 0;
    state.ResumeTiming();
  }
}

void BM_DataCheck(benchmark::State& state) { run_check(state, false); }
BENCHMARK(BM_DataCheck)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DataCheckClosestMain(benchmark::State& state) { run_check(state, true); }
BENCHMARK(BM_DataCheckClosestMain)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  nv::bench::run_qt_benchmarks(argc, argv, [] {
    FreeModel();
    std::error_code ec;
    std::filesystem::remove_all(nv::bench::bench_dir(), ec);
  });
}
