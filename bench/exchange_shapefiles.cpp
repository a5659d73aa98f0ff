// The shapefile exports of the store benchmark's model (100,000 nodes,
// 100,000 pipes of three vertices, 50,000 customers) with their tables,
// and the pipe file read back: imported into an empty model, merged into
// the model it came from, and purged from it by its link IDs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "base/shell_globals.h"
#include "bench/qt_bench_main.h"
#include "bench/store_model_gen.h"
#include "editing/undo_journal.h"
#include "exchange/shp/shp_files.h"
#include "exchange/shp/shp_import.h"
#include "platform/ui_hooks.h"

namespace {

using namespace nv::bench;

void prepare() {
  fresh_store_model();
  auto& g = nv::shell::settings_globals();
  g.Dialog_Result = 0;
  g.Settings_Folder = bench_dir().string() + "/";
  nv::shell::model_values().Unit_Names[2] = "Ft";
  nv::shell::model_values().Coord_Units = "Ft";
  nv::editor::Undo_Max_Steps() = 10;
  nv::editor::Undo_Init();
}

std::string pipe_file() { return (bench_dir() / "pipes.shp").string(); }

void BM_ShpNodes(benchmark::State& state) {
  const std::string path = (bench_dir() / "nodes.shp").string();
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    state.ResumeTiming();
    nv::exchange::Export_SHP_Node(path, 1);
  }
  state.counters["file_MB"] = std::filesystem::file_size(path) / 1e6;
}
BENCHMARK(BM_ShpNodes)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ShpCustomers(benchmark::State& state) {
  const std::string path = (bench_dir() / "custs.shp").string();
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    nv::platform::script_answers({NV_ID_NO});  // no service lines
    state.ResumeTiming();
    nv::exchange::Export_SHP_Cust(model_path(), path, 1);
  }
  state.counters["file_MB"] = std::filesystem::file_size(path) / 1e6;
}
BENCHMARK(BM_ShpCustomers)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ShpPipes(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    state.ResumeTiming();
    nv::exchange::Export_SHP_Pipe(pipe_file(), 1);
  }
  state.counters["file_MB"] = std::filesystem::file_size(pipe_file()) / 1e6;
}
BENCHMARK(BM_ShpPipes)->Unit(benchmark::kMillisecond)->Iterations(2);

// Every pipe with a link ID of its own, as a purge needs them.
void name_links() {
  for (int i = 1; i <= kPipes; ++i) SetPdtVal(i, 43, ("L" + std::to_string(i)).c_str(), 0);
}

// The pipe file of the model, written once, and the settings of each run.
void pipe_source() {
  if (!std::filesystem::exists(pipe_file())) {
    prepare();
    name_links();
    nv::exchange::Export_SHP_Pipe(pipe_file(), 1);
  }
  std::ofstream(bench_dir() / "shpimp_p.ini", std::ios::binary)
      << "0.5\r\nFt\r\nFt\r\n0\r\n1\r\n0\r\n0\r\n2\r\n43\r\nLink\r\nLINK_ID\r\n7\r\nSize\r\nSIZE_TYPE\r\n";
  std::ofstream(bench_dir() / "shpprg_p.ini", std::ios::binary) << "-1\r\n0\r\nLINK_ID\r\n1\r\n";
}

template <int16_t Mode, bool Empty>
void BM_ShpPipeRead(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    pipe_source();
    prepare();
    name_links();
    if (Empty) empty_model();
    state.ResumeTiming();
    nv::exchange::Import_SHP_Pipe(pipe_file(), Mode, 1);
  }
  char b[8] = {};
  state.counters["pipes"] = GetPdtVal(0, b, 100);
}
BENCHMARK(BM_ShpPipeRead<0, true>)->Name("BM_ShpPipeImport")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ShpPipeRead<1, false>)->Name("BM_ShpPipeMerge")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ShpPipeRead<2, false>)->Name("BM_ShpPipePurge")->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  nv::bench::run_qt_benchmarks(argc, argv, [] {
    FreeModel();
    std::error_code ec;
    std::filesystem::remove_all(nv::bench::bench_dir(), ec);
  });
}
