// The drawing export of the store benchmark's model (100,000 nodes and
// pipes of three vertices, 50,000 customers) with node and customer
// symbols, pipe and node labels and service lines, plain form; and an
// export of 50,000 selected pipes. Time and file size.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "base/shell_globals.h"
#include "bench/qt_bench_main.h"
#include "bench/store_model_gen.h"
#include "editwin/picking.h"
#include "editwin/view_settings.h"
#include "exchange/dxf/dxf_export.h"

namespace {

using namespace nv::bench;

void prepare() {
  fresh_store_model();
  ResetPipeFacSettings(1, kPipes, 1, "PSIG", 0);
  for (int32_t c = 1; c <= kCustomers; ++c) {
    const int32_t p = 2 * c;
    SetCdtVal(c, 406, "", (p % 1000) * 100.0 + 50);
    SetCdtVal(c, 407, "", (p / 1000) * 100.0 + 20);
    SetCdtVal(c, 416, "", (p % 1000) * 100.0 + 50);
    SetCdtVal(c, 417, "", (p / 1000) * 100.0 + 5);
  }
  for (int32_t i = 1; i <= kPipes; ++i) SetPdtVal(i, 26, "", 1), SetPdtVal(i, 12, "", 10);
  for (int32_t i = 1; i <= kNodes; ++i) SetNdtVal(i, 326, "", 1);
  auto& g = nv::shell::settings_globals();
  g.Settings_Folder = g.Support_Folder = bench_dir().string() + "/";
  nv::editor::Set_View_Setting(21, 2);
  nv::editor::Set_View_Setting(112, 3);
  // Graphics, flow arrows and length labels of pipes; node symbols and
  // names; customer symbols, service lines and IDs.
  std::ofstream(bench_dir() / "setdxfexport.dxe", std::ios::binary)
      << "1\r\n2\r\n1\r\n2\r\n1\r\n\r\n1\r\n1\r\n1\r\n50\r\n1\r\n1\r\n0.5\r\n50\r\n50\r\n0\r\n1\r\n1\r\n1\r\n"
         "0\r\n3\r\n1005\r\n1006\r\n9\r\n2\r\n1003\r\n301\r\n3\r\n1001\r\n1002\r\n401\r\n";
}

void export_drawing(benchmark::State& state, int16_t scope) {
  const std::string path = (bench_dir() / "net.dxf").string();
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    auto& sel = nv::editor::pick_state().Selection_Set;
    sel = {0};
    if (scope == 2) {
      for (int32_t p = 1; p <= kPipes; p += 2) sel.push_back(p);
      sel[0] = int32_t(sel.size()) - 1;
    }
    nv::shell::settings_globals().Dialog_Result = 0;
    state.ResumeTiming();
    std::string target = path;
    nv::exchange::Write_Dxf_File(target, scope);
  }
  state.counters["file_MB"] = std::filesystem::exists(path) ? std::filesystem::file_size(path) / 1e6 : 0;
}

void BM_DxfExport(benchmark::State& state) { export_drawing(state, 0); }
BENCHMARK(BM_DxfExport)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_DxfExportSelection(benchmark::State& state) { export_drawing(state, 2); }
BENCHMARK(BM_DxfExportSelection)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  nv::bench::run_qt_benchmarks(argc, argv, [] {
    FreeModel();
    std::error_code ec;
    std::filesystem::remove_all(nv::bench::bench_dir(), ec);
  });
}
