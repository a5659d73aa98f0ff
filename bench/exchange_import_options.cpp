// The import option dialogs on large sources: the DXF dialog opening on a
// 100 MB drawing (its layer table at the start, and a drawing without one,
// scanned to its end), and the KML folder list of a 100 MB document of 200
// folders, read alone and as the KML dialog opens.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "base/shell_globals.h"
#include "bench/qt_bench_main.h"
#include "bench/store_model_gen.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/kml/kml_import.h"
#include "exchange/options/SetDXFImport.h"
#include "exchange/options/SetKMLImport.h"

namespace {

using namespace nv::bench;
// 100 binary megabytes, 104,857,600 bytes. It sets the size of the entity part of the drawings and
// of the placemarks in the document.
constexpr std::size_t kBytes = 100u << 20;

// The two forms have separate names, so both can exist side by side. An existing file is reused,
// which keeps the slow writing to one pass for each form.
std::string drawing(bool layer_table) {
  const std::string path = (bench_dir() / (layer_table ? "big.dxf" : "bare.dxf")).string();
  if (std::filesystem::exists(path)) return path;
  std::filesystem::create_directories(bench_dir());
  std::ofstream f(path, std::ios::binary);
  f << "  0\r\nSECTION\r\n  2\r\nTABLES\r\n";
  if (layer_table) {
    // The count of 50 written here must agree with the loop below, which names Layer0 to Layer49.
    // The entities further down are all on Layer1.
    f << "  0\r\nTABLE\r\n  2\r\nLAYER\r\n 70\r\n   50\r\n";
    for (int i = 0; i < 50; ++i) f << "  0\r\nLAYER\r\n  2\r\nLayer" << i << "\r\n 70\r\n     0\r\n";
    f << "  0\r\nENDTAB\r\n";
  }
  f << "  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
  const std::string line =
      "  0\r\nLINE\r\n  8\r\nLayer1\r\n 10\r\n1000.5\r\n 20\r\n2000.5\r\n 11\r\n1010.5\r\n 21\r\n2010.5\r\n";
  // Whole entities are written until the total reaches kBytes, so the section is never cut inside
  // one and runs over by less than one entity's length.
  for (std::size_t n = 0; n < kBytes; n += line.size()) f << line;
  f << "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
  return path;
}

std::string document() {
  const std::string path = (bench_dir() / "big.kml").string();
  if (std::filesystem::exists(path)) return path;
  std::filesystem::create_directories(bench_dir());
  std::ofstream f(path, std::ios::binary);
  f << "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<kml><Document>\n";
  const std::string mark =
      "<Placemark><name>p</name><LineString><coordinates>-80.1,40.1,0 -80.2,40.2,0</coordinates>"
      "</LineString></Placemark>\n";
  // 104,857,600 / 200 gives 524,288 bytes for each folder. The inner loop stops at the first whole
  // placemark that reaches this, so each folder is slightly larger and all are of equal content.
  const std::size_t per_folder = kBytes / 200;
  for (int i = 1; i <= 200; ++i) {
    f << "<Folder><name>Folder " << i << "</name>\n";
    for (std::size_t n = 0; n < per_folder; n += mark.size()) f << mark;
    f << "</Folder>\n";
  }
  f << "</Document></kml>\n";
  return path;
}

// Dialog_Result is cleared and Settings_Folder set after the model is built and before a dialog is
// made.
void settings() {
  auto& g = nv::shell::settings_globals();
  g.Settings_Folder = bench_dir().string() + "/";
  g.Dialog_Result = 0;
}

void BM_DxfOptionsOpen(benchmark::State& state) {
  const std::string path = drawing(state.range(0) != 0);
  fresh_store_model();
  settings();
  // Has to be set before the loop, since the dialog gets no path as an argument.
  nv::exchange::exchange_state().Import_Source_Path = path;
  for (auto _ : state) {
    // A new dialog for each pass: the time covers its construction and, at the end of the scope,
    // its destruction. Asking for the list's count keeps the result in use.
    nv::exchange::SetDXFImport d;
    benchmark::DoNotOptimize(d.LST_ED[0]->count());
  }
}
// Argument 1 is the drawing with a layer table, 0 the one without.
BENCHMARK(BM_DxfOptionsOpen)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_KmlFolders(benchmark::State& state) {
  const std::string path = document();
  for (auto _ : state) {
    // Declared inside the loop so that each pass starts with an empty list and includes the cost
    // of growing it.
    std::vector<std::string> names;
    benchmark::DoNotOptimize(nv::exchange::Read_KML_Folders(path, names));
  }
}
BENCHMARK(BM_KmlFolders)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_KmlOptionsOpen(benchmark::State& state) {
  const std::string path = document();
  fresh_store_model();
  settings();
  // As with the drawing, the source path reaches the dialog through the shared exchange state, so
  // it is set first.
  nv::exchange::exchange_state().Import_Source_Path = path;
  for (auto _ : state) {
    nv::exchange::SetKMLImport d;
    benchmark::DoNotOptimize(d.Folder_Count);
  }
}
BENCHMARK(BM_KmlOptionsOpen)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  // The cleanup handed to the runner frees the model and deletes the folder with the large
  // sources. The error_code form of remove_all reports a failure there instead of throwing.
  nv::bench::run_qt_benchmarks(argc, argv, [] {
    FreeModel();
    std::error_code ec;
    std::filesystem::remove_all(nv::bench::bench_dir(), ec);
  });
}
