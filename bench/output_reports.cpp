// The text reports on the store benchmark's models: a 100,000-line solution
// log opened in the report window (target under 1 s) and one page scroll
// redrawn (under 50 ms); the system summary of the 100,000-pipe model with
// every section (under 5 s); the comparison of the 100,000-node model with
// a copy of it whose every tenth node is moved and renamed and every tenth
// pipe resized (under 30 s).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <filesystem>
#include <fstream>

#include "base/shell_globals.h"
#include "bench/qt_bench_main.h"
#include "bench/store_model_gen.h"
#include "output/reports/ViewOtherPict.h"
#include "output/reports/compare_model.h"
#include "output/reports/summary_report.h"

namespace {

using namespace nv::bench;

std::string solution_log() {
  static const std::string path = [] {
    const std::string p = (bench_dir() / "big.out").string();
    std::ofstream out(p, std::ios::binary);
    out << "[TABS] .25 1.5 1.0 1.0 1.0 1.0\r\n";
    for (int i = 1; i < 100000; ++i)
      out << " Node Name: N" << i << "\tPressure\t" << 50.0 + i % 17 << "\tPSIG\tLoad\t" << -(i % 300)
          << "\tCFH\r\n";
    return p;
  }();
  return path;
}

void BM_SolutionLogOpened(benchmark::State& state) {
  const std::string log = solution_log();
  for (auto _ : state) {
    nv::output::Show_Report_File(log, "Solution Log - big...");
    nv::output::report_window()->resize(1000, 700);
    QApplication::processEvents();
    state.PauseTiming();
    nv::output::Unload_ViewOtherPict();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SolutionLogOpened)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SolutionLogPageScrolled(benchmark::State& state) {
  nv::output::Show_Report_File(solution_log(), "Solution Log - big...");
  nv::output::ViewOtherPict* w = nv::output::report_window();
  w->resize(1000, 700);
  QApplication::processEvents();
  int32_t at = 0;
  for (auto _ : state) {
    at = (at + w->VSCRL->pageStep()) % std::max(1, w->VSCRL->maximum());
    w->VSCRL->setValue(at);
    w->repaint();
  }
  nv::output::Unload_ViewOtherPict();
  QApplication::processEvents();
}
BENCHMARK(BM_SolutionLogPageScrolled)->Unit(benchmark::kMillisecond)->Iterations(200);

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

void BM_SummaryAllSections(benchmark::State& state) {
  load_model();
  nv::output::SummaryTicks all{};
  all.fill(true);
  for (auto _ : state) nv::output::Write_Summary_Report(model_path(), all);
  state.counters["sum_kB"] = double(std::filesystem::file_size(model_path() + ".sum")) / 1e3;
}
BENCHMARK(BM_SummaryAllSections)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CompareWithAChangedCopy(benchmark::State& state) {
  load_model();
  const std::string copy = (bench_dir() / "copy").string();
  static bool saved = false;
  if (!saved) {
    saved = true;
    SavePipe(0, copy.c_str());
    // The open model is the copy, changed: every tenth node moved and
    // renamed, every tenth pipe resized.
    for (int i = 10; i <= kNodes; i += 10) {
      SetNdtVal(i, 321, "", (i % 1000) * 100.0 + 3);
      SetNdtVal(i, 301, ("M" + std::to_string(i)).c_str(), 0);
    }
    for (int i = 10; i <= kPipes; i += 10) SetPdtVal(i, 7, "6 STEEL", 0);
  }
  nv::output::CompareOptions o;
  o.checks = {301, 379, 7, 138};
  o.tolerance = 1;
  for (auto _ : state) nv::output::Write_Compare_Report(model_path(), copy, o);
  state.counters["cmp_kB"] = double(std::filesystem::file_size(model_path() + ".cmp")) / 1e3;
}
BENCHMARK(BM_CompareWithAChangedCopy)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  nv::bench::run_qt_benchmarks(argc, argv, [] { nv::output::Unload_ViewOtherPict(); });
  FreeModel();
  std::error_code ec;
  std::filesystem::remove_all(bench_dir(), ec);
  return 0;
}
