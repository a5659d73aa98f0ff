// The District sample plotted through the plot run on an A2 sheet with
// large node and customer symbols (2 and 6 in) and its pipe and node
// values, at 600 and 2,400 dpi: the time, and the most the process held
// while plotting (its high-water mark above what it held before, in MB).
// The label placement's grid is the part of it that grows with the
// resolution. Not run by the tests.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/shell_globals.h"
#include "bench/pdf_plot.h"
#include "bench/qt_bench_main.h"
#include "model/graphic_settings_file.h"
#include "output/plotting/SetPlot.h"
#include "output/plotting/plot_settings.h"
#include "platform/tests/peak_memory.h"
#include "shell/model_files.h"
#include "store/nv10gdi.h"

namespace {

namespace fs = std::filesystem;
namespace ps = nv::output::Plot_Settings;

fs::path work_dir() {
  return fs::temp_directory_path() / ("nv_bench_plot_district_" + std::to_string(getpid()));
}

void open_district() {
  static bool done = false;
  if (done) return;
  done = true;
  const fs::path dir = work_dir();
  fs::create_directories(dir);
  for (const auto& e : fs::directory_iterator(std::string(NV_SOURCE_DIR) + "/samples"))
    fs::copy_file(e.path(), dir / e.path().filename(), fs::copy_options::overwrite_existing);
  auto& g = nv::shell::settings_globals();
  g.Reminders_On = 0;
  g.Property_Folder = (dir / "").string();
  g.Settings_Folder = (dir / "").string();
  g.Current_Model = (dir / "District").string();
  nv::shell::Open_Model(-1, 1);
  // Node and customer symbols of a twentieth of the view's height, so none
  // falls under the smallest size a sheet shows.
  for (int v = 0; v < nv::model::kViews; ++v)
    for (int setting : {0, 30}) nv::model::graphic_settings().view(setting, v) = -50;
}

void BM_PlotDistrictOnA2(benchmark::State& state) {
  open_district();
  const int32_t dpi = static_cast<int32_t>(state.range(0)), symbol = static_cast<int32_t>(state.range(1));
  const fs::path pdf = work_dir() / "district.pdf";
  nv::bench::plot_to_pdf(pdf, dpi, 66);  // A2
  auto& o = nv::model::graphic_settings().Drawing_Options;
  // Border and title, margins of 1 in, the model's extents fitted; node
  // and customer symbols of the size asked (thousandths of an inch), the
  // pipe and node values written.
  const std::pair<int, int32_t> settings[] = {{ps::Border_Width, 30},
                                              {ps::Pipe_Line_Width, 10},
                                              {ps::Left_Margin, 1000},
                                              {ps::Right_Margin, 1000},
                                              {ps::Top_Margin, 1000},
                                              {ps::Bottom_Margin, 1000},
                                              {ps::Include_Border, 1},
                                              {ps::Plot_Copies, 1},
                                              {ps::Include_Title, 1},
                                              {ps::Title_Font_Size, 100},
                                              {ps::Plot_Area, 2},
                                              {ps::Plot_Pipe_Values, 1},
                                              {ps::Plot_Node_Values, 1},
                                              {ps::Node_Symbol_Size, symbol},
                                              {ps::Customer_Symbol_Size, symbol},
                                              {ps::Printer_Quality, dpi},
                                              {ps::Paper_Size, 66},
                                              {ps::Preview, 0}};
  for (const auto& [slot, v] : settings) o[slot] = v;
  const nv::editor::PlotWindow w = nv::bench::model_window();
  nv::output::SetPlot d;
  d.Form_Load();
  double peak_mb = 0;
  for (auto _ : state) {
    fs::remove(pdf);
    const nv::test::PeakMemory peak;
    nv::shell::settings_globals().Dialog_Result = 0;
    nv::editor::Plot(d, w, 0, 0);
    peak_mb = std::max(peak_mb, double(peak.added()) / 1e6);
  }
  state.counters["peak_MB"] = peak_mb;
  state.counters["pdf_MB"] = fs::exists(pdf) ? double(fs::file_size(pdf)) / 1e6 : 0;
  state.SetLabel(std::to_string(dpi) + " dpi, symbols of " + std::to_string(symbol / 1000.0).substr(0, 3) +
                 " in");
}
BENCHMARK(BM_PlotDistrictOnA2)
    ->Args({600, 2000})
    ->Args({2400, 2000})
    ->Args({600, 6000})
    ->Args({2400, 6000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  nv::bench::run_qt_benchmarks(argc, argv);
  FreeModel();
  // NV_BENCH_KEEP=1 keeps the plot (and the model's copy) to look at.
  std::error_code ec;
  if (!std::getenv("NV_BENCH_KEEP")) fs::remove_all(work_dir(), ec);
  return 0;
}
