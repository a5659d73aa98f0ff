// The whole-model editor commands on the 100,000-node model: the redundant
// customer link-ID check over its 50,000 customers (one in fifty sharing an
// ID), the reassignment of the customers to the pipes under their taps, the
// longitude/latitude conversion of the nodes and 300,000 vertices, and the
// renumbering of every node.
#include <benchmark/benchmark.h>

#include "base/shell_globals.h"
#include "bench/qt_bench_main.h"
#include "bench/store_model_gen.h"
#include "data/attributes/att_types.h"
#include "editing/edit_fields.h"
#include "editing/undo_journal.h"
#include "editor/SetNodeNumber.h"
#include "editor/geo_commands.h"
#include "editor/link_id_checks.h"
#include "editor/load_operations.h"
#include "editwin/edit_state.h"
#include "editwin/editor_state.h"
#include "editwin/prompt_wait.h"
#include "model/graphic_settings_file.h"
#include "model/header_file.h"

namespace {

using namespace nv::editor;

void fresh_model() {
  nv::bench::generate_model();
  PXY* pxy = GetPXYAddress();
  for (int32_t p = 1; p <= nv::bench::kPipes; ++p) {
    set_pd(p, 94, 1);
    pxy[p].Active = 1;
  }
  auto& g = nv::shell::settings_globals();
  g.Current_Model = nv::bench::model_path();
  g.Preferences[1] = 0;  // no closing reminders
  g.Preferences[4] = 1;
  g.Preferences[17] = 1;
  Undo_Max_Steps() = 10;
  Undo_Init();
}

void BM_RedundantLinkIds50000Customers(benchmark::State& state) {
  int32_t flagged = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fresh_model();
    for (int32_t c = 1; c <= nv::bench::kCustomers; ++c)
      set_cd_text(c, 422, "C" + std::to_string(c % 50 == 0 ? c - 1 : c));
    auto& s = nv::data::att_state().kinds[nv::data::kAttCust].settings;
    s.File_Type = nv::data::kAttLinked;
    s.Link_On = 1;
    state.ResumeTiming();
    CMD_Flag_Cust_2X_LinkID();
    state.PauseTiming();
    flagged = 0;
    for (int32_t c = 1; c <= nv::bench::kCustomers; ++c) flagged += cdi(c, 446) == 4;
    nv::data::reset_att_state();
    state.ResumeTiming();
  }
  state.counters["flagged"] = flagged;
}
BENCHMARK(BM_RedundantLinkIds50000Customers)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Reassign50000CustomersOver100000Pipes(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    fresh_model();
    // Each tap a little off the middle of the pipe after its own.
    for (int32_t c = 1; c <= nv::bench::kCustomers; ++c) {
      const int32_t p = std::min(2 * c + 1, nv::bench::kPipes);
      const int32_t f = pdi(p, 81);
      set_cd(c, 416, nd(f, 321) + 50), set_cd(c, 417, nd(f, 322) + 5);
    }
    state.ResumeTiming();
    CMD_Reassign_Pno();
  }
  state.counters["customers"] = cd(1, 448);
}
BENCHMARK(BM_Reassign50000CustomersOver100000Pipes)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LatLongConversion100000Nodes300000Vertices(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    fresh_model();
    // The grid as longitudes and latitudes: 100 ft a step becomes 0.001 degree.
    for (int32_t n = 1; n <= nv::bench::kNodes; ++n)
      set_nd(n, 321, -100 + nd(n, 321) * 1e-5), set_nd(n, 322, 40 + nd(n, 322) * 1e-5);
    const int32_t vertices = int32_t(vx(0, 807));
    for (int32_t v = 1; v <= vertices; ++v)
      set_vx(v, 803, -100 + vx(v, 803) * 1e-5), set_vx(v, 804, 40 + vx(v, 804) * 1e-5);
    nv::shell::model_values().Coord_Units = "Degrees L/L";
    nv::shell::model_values().Unit_Names[2] = "FT";
    nv::model::Set_Coord_Limits();
    nv::model::graphic_settings().Drawing_Options[38] = 1;
    wait_started_hook() = [] {
      edit_state().Typed_Text = "260.5,130.5";
      wait_state().Click_State = 2;
    };
    state.ResumeTiming();
    CMD_Lat_Long();
    state.PauseTiming();
    wait_started_hook() = nullptr;
    state.ResumeTiming();
  }
  state.counters["vertices"] = vx(0, 807);
}
BENCHMARK(BM_LatLongConversion100000Nodes300000Vertices)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Renumber100000Nodes(benchmark::State& state) {
  int32_t updates = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fresh_model();
    updates = 0;
    state.ResumeTiming();
    Renumber_Nodes(10, 5, false, [&](const std::string&) { ++updates; });
  }
  state.counters["status_updates"] = updates;
}
BENCHMARK(BM_Renumber100000Nodes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  nv::bench::run_qt_benchmarks(argc, argv);
  FreeModel();
  std::error_code ec;
  std::filesystem::remove_all(nv::bench::bench_dir(), ec);
  return 0;
}
