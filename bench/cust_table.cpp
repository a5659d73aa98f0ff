// The customer table on the store benchmark's model with 50,000 customers:
// opening (row list, header, first page, toolbar), opening with the sort on
// open, one page of scrolling repainted, and sorting every row by link ID
// from the toolbar (ascending and descending in turn).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <filesystem>

#include "base/shell_globals.h"
#include "bench/qt_bench_main.h"
#include "bench/store_model_gen.h"
#include "tables/ViewCust.h"

namespace {

using namespace nv::bench;
using nv::tables::ViewCust;

void load_model() {
  static bool generated = false;
  if (generated) return;
  generated = true;
  generate_model();
  nv::shell::settings_globals().Settings_Folder = (bench_dir() / "").string();
}

ViewCust* open_table() {
  ViewCust* v = nv::tables::Show_View_Cust();
  v->resize(1200, 700);
  QApplication::processEvents();
  return v;
}

void close_table(ViewCust* v) {
  v->CMD_CLOSE_Click();
  QApplication::processEvents();
  for (const char* f : {"ViewCust.ini", "ViewCust_cl0.ini", "ViewCust_cl1.ini"})
    std::filesystem::remove(bench_dir() / f);
}

void open_bench(benchmark::State& state, const char* sort) {
  load_model();
  nv::shell::model_values().Report_Options[8] = sort;
  for (auto _ : state) {
    ViewCust* v = open_table();
    v->repaint();
    state.PauseTiming();
    close_table(v);
    state.ResumeTiming();
  }
  nv::shell::model_values().Report_Options[8] = "0";
}

void BM_Open(benchmark::State& state) { open_bench(state, "0"); }
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpenWithSortOnOpen(benchmark::State& state) { open_bench(state, "1"); }
BENCHMARK(BM_OpenWithSortOnOpen)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ScrollOnePage(benchmark::State& state) {
  load_model();
  ViewCust* v = open_table();
  QScrollBar* bar = v->VSCRL(0);
  int32_t value = 1;
  for (auto _ : state) {
    value = value + 30 > bar->maximum() ? 1 : value + 30;
    bar->setValue(value);
    v->repaint();
  }
  close_table(v);
}
BENCHMARK(BM_ScrollOnePage)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_SortByLinkId(benchmark::State& state) {
  load_model();
  ViewCust* v = open_table();
  bool up = true;
  for (auto _ : state) {
    if (up)
      v->IMG_AZ_Click();
    else
      v->IMG_ZA_Click();
    up = !up;
    v->repaint();
  }
  close_table(v);
}
BENCHMARK(BM_SortByLinkId)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  nv::bench::run_qt_benchmarks(argc, argv);
  FreeModel();
  std::error_code ec;
  std::filesystem::remove_all(bench_dir(), ec);
  return 0;
}
