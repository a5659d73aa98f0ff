// The three CSV exports of the store benchmark's model (100,000 nodes and
// pipes, 50,000 customers): time and file size.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "base/shell_globals.h"
#include "bench/qt_bench_main.h"
#include "bench/store_model_gen.h"
#include "exchange/csv/csv_export.h"

namespace {

using namespace nv::bench;

void prepare() {
  fresh_store_model();
  nv::shell::settings_globals().Dialog_Result = 0;
}

template <void (*Export)(const std::string&)>
void BM_Csv(benchmark::State& state) {
  const std::string path = (bench_dir() / "table.csv").string();
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    state.ResumeTiming();
    Export(path);
  }
  state.counters["file_MB"] = std::filesystem::exists(path) ? std::filesystem::file_size(path) / 1e6 : 0;
}
BENCHMARK(BM_Csv<nv::exchange::Export_CSV_Cust>)->Name("BM_CsvCustomers")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Csv<nv::exchange::Export_CSV_Pipe>)->Name("BM_CsvPipes")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Csv<nv::exchange::Export_CSV_Node>)->Name("BM_CsvNodes")->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  nv::bench::run_qt_benchmarks(argc, argv, [] {
    FreeModel();
    std::error_code ec;
    std::filesystem::remove_all(nv::bench::bench_dir(), ec);
  });
}
