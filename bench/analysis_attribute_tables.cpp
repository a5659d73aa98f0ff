// The attribute tables' bulk runs on the store benchmark's model (100,000
// nodes): node loads from a 100,000-record node table keyed on the node
// names (in model order and shuffled, so a scan per node would show), and
// one typed SQL update over every row of a 100,000-row linked table.
#include <benchmark/benchmark.h>

#include <QDialog>
#include <algorithm>
#include <random>

#include "analysis/loads/SetExtQUpdate.h"
#include "analysis/loads/node_loads.h"
#include "base/chooser_lists.h"
#include "base/shell_globals.h"
#include "bench/qt_bench_main.h"
#include "bench/store_model_gen.h"
#include "data/attributes/tests/att_fixture.h"
#include "data/attributes/user_sql.h"
#include "editing/undo_journal.h"
#include "platform/ui_hooks.h"

namespace {

using namespace nv::bench;

bool g_ready = false;

// The model is generated once per process but read again on every call, since the benchmark
// library may call a function several times while it settles on an iteration count.
void prepare() {
  if (!g_ready) {
    generate_model();
    g_ready = true;
  }
  read_model();
  for (int32_t n = 1; n <= kNodes; ++n) {
    SetNdtVal(n, 301, ("N" + std::to_string(n)).c_str(), 0);
    SetNdtVal(n, 348, "", 1);
    SetNdtVal(n, 363, "", 1);
    SetFacNodeDflt(n);
  }
  auto& g = nv::shell::settings_globals();
  g.Settings_Folder = bench_dir().string() + "/";
  g.Current_Model = model_path();
  g.Preferences[4] = 1;
  nv::editor::Undo_Max_Steps() = 10;
  nv::editor::Undo_Init();
  nv::data::reset_att_state();
}

void BM_NodeLoadsFromTable(benchmark::State& state) {
  prepare();
  std::vector<std::vector<std::string>> rows;
  // The keys are lower case while the nodes are named N1, N2 and so on, so a match has to
  // disregard case.
  for (int32_t n = 1; n <= kNodes; ++n) rows.push_back({"n" + std::to_string(n), "12.5"});
  // The fixed seed gives the same shuffle in every run, which keeps timings comparable.
  if (state.range(0) != 0) std::shuffle(rows.begin(), rows.end(), std::mt19937(7));
  if (!nv::data::test::attach_att_table(
          2, {{"NAME", nv::dbtable::kTypeText, 20}, {"LOAD", nv::dbtable::kTypeText, 20}}, rows,
          nv::data::kAttDbase4, "NAME", bench_dir().string() + "/nodes")) {
    state.SkipWithError("table not attached");
    return;
  }
  auto& s = nv::data::att_state().kinds[2].settings;
  s.Load_Field = "LOAD";
  s.Load_Units = "CFH";
  nv::analysis::Write_Xqup_Ini(nv::analysis::xqup_ini_path(), nv::analysis::XqupOptions{1, 1, 0, 0});
  // Nobody is there to press Continue, so the hook does it for the options dialog. It is cleared
  // after the loop so that it does not act in a later benchmark.
  nv::shell::modal_driver() = [](QDialog& d) {
    if (auto* o = dynamic_cast<nv::analysis::SetExtQUpdate*>(&d)) o->CMD_CONTINUE_Click();
  };
  for (auto _ : state) benchmark::DoNotOptimize(nv::analysis::Update_Node_Loads_From_Att(0));
  nv::shell::modal_driver() = nullptr;
  // Shows in the output whether the update reached the end of the model.
  state.counters["load_of_last_node"] = GetNdtVal(kNodes, nullptr, 305);
}
BENCHMARK(BM_NodeLoadsFromTable)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SqlUpdateOfEveryRow(benchmark::State& state) {
  prepare();
  std::vector<std::vector<std::string>> rows;
  // Loads cycle from 0 to 39: customer 39 gets 39 and customer 40 gets 0.
  for (int32_t c = 1; c <= 100000; ++c) rows.push_back({"C" + std::to_string(c), "", std::to_string(c % 40)});
  if (!nv::data::test::attach_att_table(
          0, {{"LINK_ID", nv::dbtable::kTypeText, 40}, {"ZONE", nv::dbtable::kTypeText, 4}, {"LOAD", 7, 0}},
          rows, nv::data::kAttLinked, "LINK_ID", bench_dir().string() + "/custs")) {
    state.SkipWithError("table not attached");
    return;
  }
  int32_t affected = 0;
  int flip = 0;
  for (auto _ : state) {
    // The value alternates, 'B' first and then 'A', so that each pass changes what the pass before
    // it wrote instead of storing the same text again.
    const std::string zone = (flip++ % 2) ? "'A'" : "'B'";
    benchmark::DoNotOptimize(nv::data::Execute_User_SQL(0, "SET ZONE = " + zone, affected));
  }
  state.counters["affected"] = affected;
}
BENCHMARK(BM_SqlUpdateOfEveryRow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  run_qt_benchmarks(argc, argv, [] {
    FreeModel();
    std::error_code ec;
    // The error_code overload reports a failed removal through ec instead of throwing during
    // cleanup.
    std::filesystem::remove_all(bench_dir(), ec);
  });
  return 0;
}
