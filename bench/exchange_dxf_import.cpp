// A drawing of four-point LWPOLYLINEs, end to end, imported as pipes into
// an empty model with undo on: 10,000 and 100,000 entities. Each end is
// matched against the nodes made so far.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "base/shell_globals.h"
#include "bench/qt_bench_main.h"
#include "editing/undo_journal.h"
#include "exchange/dxf/dxf_import.h"
#include "store/nv10gdi.h"

namespace {

std::filesystem::path dir() { return std::filesystem::temp_directory_path() / "nv_bench_dxf"; }

// The count is part of the file name, so each size has its own drawing. One that is already there
// is returned as it is, so a change to the layout below takes effect only once the old file is
// gone.
std::string drawing(int n) {
  const std::string path = (dir() / ("chain_" + std::to_string(n) + ".dxf")).string();
  if (std::filesystem::exists(path)) return path;
  std::ofstream f(path, std::ios::binary);
  f << "  0\nSECTION\n  2\nENTITIES\n";
  for (int i = 0; i < n; ++i) {
    // Polyline i ends at x + 40, where i + 1 starts, so neighbours share a node. A row holds 1000
    // of them: number 999 ends at (40000, 0) and number 1000 starts the next row at (0, 40), so
    // rows do not touch.
    const double x = 40.0 * (i % 1000), y = 40.0 * (i / 1000);
    // Handles are written in hex, from 100 up, one to an entity. The stream must go back to
    // decimal, or later integers would come out in hex as well.
    f << "  0\nLWPOLYLINE\n  5\n" << std::hex << (0x100 + i) << std::dec << "\n  8\nMAINS\n 90\n4\n";
    f << " 10\n" << x << "\n 20\n" << y << "\n 10\n" << x + 12 << "\n 20\n" << y + 5 << "\n";
    f << " 10\n" << x + 28 << "\n 20\n" << y - 5 << "\n 10\n" << x + 40 << "\n 20\n" << y << "\n";
  }
  f << "  0\nENDSEC\n  0\nEOF\n";
  return path;
}

// Each run needs an empty model: with the last run's nodes still there, the polyline ends would
// match those instead of making new ones.
void empty_model() {
  FreeModel();
  ReadNdt("", 1, 10.1f);
  ReadVtx("", 1);
  ReadPdt("", 1, "PSIG", 1);
  ReadCdt("", 1);
  SetGlobalUnits("FT", "PSIG", "CFH", 1, 1, 1, 0.001f);
  nv::shell::model_values().Coord_Units = "Feet";
  nv::editor::Undo_Max_Steps() = 10;
  nv::editor::Undo_Init();
}

void BM_DxfImport(benchmark::State& state) {
  std::filesystem::create_directories(dir());
  std::ofstream(dir() / "dxfimp.ini", std::ios::binary)
      << "0.01\r\n0\r\n\r\nFeet\r\n\r\n\r\n1\r\n\r\n\r\n\r\n\r\n1\r\n0\r\n0\r\n1\r\n0\r\n0\r\nMAINS\r\n4 "
         "ST\r\n";
  // Joining an empty name leaves a separator at the end of the folder path, so a file name can be
  // added directly.
  nv::shell::settings_globals().Settings_Folder = (dir() / "").string();
  std::string path = drawing(int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    empty_model();
    state.ResumeTiming();
    nv::shell::settings_globals().Dialog_Result = 0;
    nv::exchange::Import_DXF(path, 0);
  }
  // The counters come from the last run's model. Ends that match show as fewer nodes: a full row
  // of 1000 pipes needs 1001 nodes, not 2000.
  char none[8] = {};
  state.counters["pipes"] = GetPdtVal(0, none, 100);
  state.counters["nodes"] = GetNdtVal(0, none, 368);
}
BENCHMARK(BM_DxfImport)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { nv::bench::run_qt_benchmarks(argc, argv); }
