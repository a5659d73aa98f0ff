// The three CSV exports and the KML export of the store benchmark's model
// (100,000 nodes and pipes, 50,000 customers): time and file size.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "base/shell_globals.h"
#include "bench/qt_bench_main.h"
#include "bench/store_model_gen.h"
#include <fstream>

#include "exchange/csv/csv_export.h"
#include "exchange/kml/kml_export.h"

namespace {

using namespace nv::bench;

// Run before each timed export with the clock stopped, so building the model is left out of the
// figure. Dialog_Result is cleared too, so that a value left by one run is not carried into the
// next.
void prepare() {
  fresh_store_model();
  nv::shell::settings_globals().Dialog_Result = 0;
}

// The exporter is a template argument, so one body times all three CSV exports. They share the
// name table.csv, and the size reported is that of the file as it stands after the last run.
template <void (*Export)(const std::string&)>
void BM_Csv(benchmark::State& state) {
  const std::string path = (bench_dir() / "table.csv").string();
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    state.ResumeTiming();
    Export(path);
  }
  // file_size throws when the file is not there, so the exists test comes first and an export that
  // wrote nothing shows as 0. A megabyte here is 1,000,000 bytes.
  state.counters["file_MB"] = std::filesystem::exists(path) ? std::filesystem::file_size(path) / 1e6 : 0;
}
BENCHMARK(BM_Csv<nv::exchange::Export_CSV_Cust>)->Name("BM_CsvCustomers")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Csv<nv::exchange::Export_CSV_Pipe>)->Name("BM_CsvPipes")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Csv<nv::exchange::Export_CSV_Node>)->Name("BM_CsvNodes")->Unit(benchmark::kMillisecond)->Iterations(2);

// Pipes in two size folders, nodes and customers with a field each.
void BM_Kml(benchmark::State& state) {
  const std::string path = (bench_dir() / "net.kml").string();
  nv::shell::settings_globals().Settings_Folder = bench_dir().string() + "/";
  // The stream is a temporary, closed at the end of this statement, so the options are complete on
  // disk before the first export starts.
  std::ofstream(bench_dir() / "kmlexp.ini", std::ios::binary)
      << "1\r\n1\r\n1\r\n2\r\n4 PE\r\nRED\r\n6 PE\r\nBLUE\r\n1\r\n7\r\n1\r\n301\r\n1\r\n401\r\n";
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    state.ResumeTiming();
    nv::exchange::Export_KML(path);
  }
  state.counters["file_MB"] = std::filesystem::exists(path) ? std::filesystem::file_size(path) / 1e6 : 0;
}
BENCHMARK(BM_Kml)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  nv::bench::run_qt_benchmarks(argc, argv, [] {
    FreeModel();
    std::error_code ec;
    std::filesystem::remove_all(nv::bench::bench_dir(), ec);
  });
}
