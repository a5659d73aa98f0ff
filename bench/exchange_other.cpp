// The PD/XY export of the store benchmark's model (100,000 nodes and
// pipes) and the import of those files into an empty model.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/shell_globals.h"
#include "bench/qt_bench_main.h"
#include "bench/store_model_gen.h"
#include "exchange/other/stoner_export.h"
#include "exchange/other/stoner_import.h"

namespace {

using namespace nv::bench;

std::string read(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void export_model() {
  std::error_code ec;
  std::filesystem::remove(bench_dir() / "net.pd", ec);
  std::filesystem::remove(bench_dir() / "net.xy", ec);
  std::string path = (bench_dir() / "net.pd").string();
  nv::shell::settings_globals().Dialog_Result = 0;
  nv::exchange::Export_Stoner_PD(path);
}

void BM_PdExport(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    fresh_store_model();
    state.ResumeTiming();
    export_model();
  }
  state.counters["pd_MB"] = std::filesystem::file_size(bench_dir() / "net.pd") / 1e6;
}
BENCHMARK(BM_PdExport)->Unit(benchmark::kMillisecond)->Iterations(2);

void empty_model() {
  FreeModel();
  ReadNdt("", 1, 10.1f);
  ReadVtx("", 1);
  ReadPdt("", 1, "PSIG", 1);
  ReadCdt("", 1);
}

void BM_PdImport(benchmark::State& state) {
  fresh_store_model();
  export_model();
  const std::string pd = read(bench_dir() / "net.pd"), xy = read(bench_dir() / "net.xy");
  for (auto _ : state) {
    state.PauseTiming();
    empty_model();
    nv::shell::settings_globals().Dialog_Result = 0;
    state.ResumeTiming();
    nv::exchange::import_stoner_text(pd, &xy);
  }
  char none[64] = {};
  state.counters["nodes"] = GetNdtVal(0, none, 368);
  state.counters["links"] = GetPdtVal(0, none, 100);
}
BENCHMARK(BM_PdImport)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  nv::bench::run_qt_benchmarks(argc, argv, [] {
    FreeModel();
    std::error_code ec;
    std::filesystem::remove_all(nv::bench::bench_dir(), ec);
  });
}
