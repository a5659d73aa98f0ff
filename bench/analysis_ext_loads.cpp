// Update External Loads on the store benchmark's model (100,000 nodes and
// pipes, 50,000 customers): from the customers alone, with the supply-main
// check (a nearest-pipe search per customer), from a 50,000-record customer
// table in model order and shuffled, and the compare-mode call each of the
// solve driver's downstream-load passes makes. Reports the journal entries
// of a call (each keeps one record image).
#include <benchmark/benchmark.h>

#include <QDialog>
#include <algorithm>
#include <random>

#include "analysis/loads/SetExtQUpdate.h"
#include "analysis/loads/ext_loads.h"
#include "base/chooser_lists.h"
#include "base/shell_globals.h"
#include "bench/qt_bench_main.h"
#include "bench/store_model_gen.h"
#include "data/attributes/tests/att_fixture.h"
#include "editing/undo_journal.h"
#include "platform/ui_hooks.h"

namespace {

using namespace nv::bench;

bool g_ready = false;

// Every customer on its generated main, half its load to each end, a tap
// a little off its main; every pipe and node active.
void prepare() {
  if (!g_ready) {
    generate_model();
    g_ready = true;
  }
  read_model();
  ResetPipeFacSettings(1, kPipes, 1, "PSIG", 0);
  for (int32_t c = 1; c <= kCustomers; ++c) {
    SetCdtVal(c, 404, "", -10);
    SetCdtVal(c, 444, "", 1);
    SetCdtVal(c, 403, "", 3);
    SetCdtVal(c, 427, "", 1);
    SetCdtVal(c, 425, "", 1);
    SetCdtVal(c, 422, ("C" + std::to_string(c)).c_str(), 0);
    const int32_t p = 2 * c;
    SetCdtVal(c, 416, "", (p % 1000) * 100.0 + 50);
    SetCdtVal(c, 417, "", (p / 1000) * 100.0 + 6);
  }
  auto& g = nv::shell::settings_globals();
  g.Settings_Folder = bench_dir().string() + "/";
  g.Current_Model = model_path();
  g.Preferences[4] = 1;
  nv::editor::Undo_Max_Steps() = 10;
  nv::editor::Undo_Init();
  nv::data::reset_att_state();
}

// The loads back to zero, so that every call writes every loaded node.
void clear_loads() {
  for (int32_t n = 1; n <= kNodes; ++n) {
    SetNdtVal(n, 310, "", 0);
    SetNdtVal(n, 341, "", 0);
  }
}

void report(benchmark::State& state) {
  const auto& s = nv::analysis::last_ext_load_stats();
  state.counters["journal_entries"] = s.journal_entries;
  // The record images the call's undo step keeps.
  double bytes = 0;
  if (s.journal_entries > 0)
    if (const nv::editor::UndoStep* step = nv::editor::current_undo_step())
      for (int32_t e = 1; e <= step->Entry_Count && e < int32_t(step->Entries.size()); ++e) {
        const int16_t t = step->Entries[size_t(e)].UndoType;
        bytes += t == nv::editor::kUndoNode   ? sizeof(Ndt)
                 : t == nv::editor::kUndoCust ? sizeof(Cdt)
                 : t == nv::editor::kUndoPipe ? sizeof(Pdt)
                                              : 0;
      }
  state.counters["journal_bytes"] = bytes;
  state.counters["nodes_written"] = s.nodes_written;
  state.counters["customers_loaded"] = s.customers_loaded;
}

void BM_FromCustomers(benchmark::State& state) {
  prepare();
  for (auto _ : state) {
    state.PauseTiming();
    clear_loads();
    state.ResumeTiming();
    benchmark::DoNotOptimize(nv::analysis::Update_External_Loads(0, 0, 0));
  }
  report(state);
}
BENCHMARK(BM_FromCustomers)->Unit(benchmark::kMillisecond);

// The check searches the nearest pipe of every customer whose tap is set;
// the argument is how many customers have one (the rest are not checked).
void BM_WithSupplyMainCheck(benchmark::State& state) {
  prepare();
  for (int32_t c = int32_t(state.range(0)) + 1; c <= kCustomers; ++c) SetCdtVal(c, 416, "", 0);
  for (auto _ : state) {
    state.PauseTiming();
    clear_loads();
    nv::platform::script_answers({NV_ID_YES});
    state.ResumeTiming();
    benchmark::DoNotOptimize(nv::analysis::Update_External_Loads(1, 0, 1));
  }
  report(state);
  state.counters["checked"] = double(state.range(0));
}
BENCHMARK(BM_WithSupplyMainCheck)
    ->Arg(500)
    ->Arg(5000)
    ->Arg(kCustomers)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A customer table of one record a customer: in model order (each search
// ends at the record after the last match) and shuffled.
void BM_FromTable(benchmark::State& state) {
  prepare();
  std::vector<std::vector<std::string>> rows;
  for (int32_t c = 1; c <= kCustomers; ++c) rows.push_back({"C" + std::to_string(c), "12.5"});
  if (state.range(0) != 0) std::shuffle(rows.begin(), rows.end(), std::mt19937(7));
  if (!nv::data::test::attach_att_table(
          0, {{"LINK_ID", nv::dbtable::kTypeText, 20}, {"LOAD", nv::dbtable::kTypeText, 20}}, rows,
          nv::data::kAttDbase4, "LINK_ID", bench_dir().string() + "/cust")) {
    state.SkipWithError("table not attached");
    return;
  }
  auto& s = nv::data::att_state().kinds[0].settings;
  s.Load_Field = "LOAD";
  s.Load_Units = "CFH";
  nv::analysis::Write_Xqup_Ini(nv::analysis::xqup_ini_path(), nv::analysis::XqupOptions{1, 0, 0, 0});
  nv::shell::modal_driver() = [](QDialog& d) {
    if (auto* o = dynamic_cast<nv::analysis::SetExtQUpdate*>(&d)) o->CMD_CONTINUE_Click();
  };
  for (auto _ : state) {
    state.PauseTiming();
    clear_loads();
    for (int32_t c = 1; c <= kCustomers; ++c) SetCdtVal(c, 404, "", -10);
    state.ResumeTiming();
    benchmark::DoNotOptimize(nv::analysis::Update_External_Loads(0, 0, 1));
  }
  nv::shell::modal_driver() = nullptr;
  report(state);
  state.counters["records_unused"] = nv::analysis::last_ext_load_stats().records_unused;
}
BENCHMARK(BM_FromTable)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One downstream-load pass of the solve driver: compare mode, loads by
// the flow's direction, nothing moved since the last pass.
void BM_DownstreamPass(benchmark::State& state) {
  prepare();
  for (int32_t c = 1; c <= kCustomers; ++c) SetCdtVal(c, 403, "", 9);
  for (int32_t p = 1; p <= kPipes; ++p) SetPdtVal(p, 12, "", p % 3 == 0 ? -1 : 1);
  nv::analysis::Update_External_Loads(0, 1, 0);
  for (auto _ : state) benchmark::DoNotOptimize(nv::analysis::Update_External_Loads(0, 1, 0));
  report(state);
}
BENCHMARK(BM_DownstreamPass)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  run_qt_benchmarks(argc, argv, [] {
    FreeModel();
    std::error_code ec;
    std::filesystem::remove_all(bench_dir(), ec);
  });
  return 0;
}
