// The customer table's commands on the store benchmark's model with 50,000
// customers: opening the table with its toolbar and both tabs, scrolling
// one page, and sorting every row by link ID from the toolbar (ascending
// and descending in turn), each repainted.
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

void BM_OpenWithToolbar(benchmark::State& state) {
  load_model();
  for (auto _ : state) {
    ViewCust* v = open_table();
    v->repaint();
    state.PauseTiming();
    close_table(v);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenWithToolbar)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ScrollOnePage(benchmark::State& state) {
  load_model();
  ViewCust* v = open_table();
  QScrollBar* bar = v->VSCRL(0);
  const int page = v->GRD(0)->Rows() - 1;
  int32_t value = 1;
  for (auto _ : state) {
    value = value + page > bar->maximum() ? 1 : value + page;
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
