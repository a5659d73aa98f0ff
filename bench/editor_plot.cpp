// The store benchmark's 100,000-pipe model plotted to a PDF printer through
// the plot run: the full extents on one Letter sheet with its border and
// title line, fitted to the page, no preview. Reports the time and the
// file's size.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "base/shell_globals.h"
#include "bench/pdf_plot.h"
#include "bench/qt_bench_main.h"
#include "bench/store_model_gen.h"
#include "model/graphic_settings_file.h"
#include "output/plotting/SetPlot.h"
#include "output/plotting/plot_settings.h"

namespace {

using namespace nv::bench;
namespace ps = nv::output::Plot_Settings;

void load_model() {
  static bool done = false;
  if (done) return;
  done = true;
  generate_model();
  read_model();
  DefaultFac();
  ResetPipeFacSettings(1, kPipes, 0, "PSIG", 1);
  nv::shell::settings_globals().Current_Model = model_path();
  nv::shell::settings_globals().Settings_Folder = (bench_dir() / "").string();
}

void BM_PlotModelToPdf(benchmark::State& state) {
  load_model();
  const std::filesystem::path pdf = bench_dir() / "plot.pdf";
  plot_to_pdf(pdf, 600, 1);
  auto& o = nv::model::graphic_settings().Drawing_Options;
  // Border, title line, black lines, fitted; margins of 1 in.
  const std::pair<int, int32_t> settings[] = {{6, 100},   {7, 1},     {8, 10},           {11, 1000},
                                              {12, 1000}, {13, 1000}, {14, 1000},        {15, 1},
                                              {16, 1},    {27, 1},    {ps::Plot_Area, 2}};
  for (const auto& [slot, v] : settings) o[slot] = v;
  const nv::editor::PlotWindow w = model_window();
  nv::output::SetPlot d;
  d.Form_Load();
  for (auto _ : state) {
    std::filesystem::remove(pdf);
    nv::shell::settings_globals().Dialog_Result = 0;
    nv::editor::Plot(d, w, 0, 0);
  }
  state.counters["pdf_MB"] = std::filesystem::exists(pdf) ? double(std::filesystem::file_size(pdf)) / 1e6 : 0;
}
BENCHMARK(BM_PlotModelToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  nv::bench::run_qt_benchmarks(argc, argv);
  FreeModel();
  std::error_code ec;
  std::filesystem::remove_all(bench_dir(), ec);
  return 0;
}
