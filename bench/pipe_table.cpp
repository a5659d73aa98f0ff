// The pipe table on the store benchmark's 100,000-pipe model: opening to
// the first paint, jumping to the end and paging through 1,000 rows, the
// sorts of both tabs with their repaint, and the heap the open table adds
// against the model's own.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <chrono>

#include "base/shell_globals.h"
#include "bench/qt_bench_main.h"
#include "bench/store_model_gen.h"
#include "tables/ViewPipe.h"

namespace {

using namespace nv::bench;
using Clock = std::chrono::steady_clock;

size_t heap_bytes() {
  const auto m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

double model_heap = 0;

void load_model() {
  static bool done = false;
  if (done) return;
  done = true;
  generate_model();
  FreeModel();
  const size_t before = heap_bytes();
  read_model();
  model_heap = static_cast<double>(heap_bytes() - before);
  DefaultFac();
  ResetPipeFacSettings(1, kPipes, 0, "PSIG", 1);
  nv::shell::settings_globals().Current_Model = model_path();
  nv::shell::settings_globals().Settings_Folder = (bench_dir() / "").string();
}

nv::tables::ViewPipe* open_table() {
  nv::tables::ViewPipe* v = nv::tables::Show_View_Pipe();
  v->resize(1200, 700);
  QApplication::processEvents();
  return v;
}

void close_table(nv::tables::ViewPipe* v) {
  v->CMD_CLOSE_Click();
  QApplication::processEvents();
}

void BM_OpenToFirstPaint(benchmark::State& state) {
  load_model();
  for (auto _ : state) {
    nv::tables::ViewPipe* v = open_table();
    v->repaint();
    state.PauseTiming();
    close_table(v);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PageFromTheEnd(benchmark::State& state) {
  load_model();
  nv::tables::ViewPipe* v = open_table();
  QScrollBar* bar = v->VSCRL(0);
  double worst = 0;
  for (auto _ : state) {
    bar->setValue(bar->maximum());
    v->repaint();
    // Page back through 1,000 rows, one page a repaint.
    const int page = std::max(1, v->GRD(0)->Rows() - 2);
    int rows = 0;
    while (rows < 1000) {
      const auto t0 = Clock::now();
      bar->setValue(bar->value() - page);
      v->repaint();
      worst = std::max(worst, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      rows += page;
    }
  }
  state.counters["worst_repaint_ms"] = worst;
  close_table(v);
}
BENCHMARK(BM_PageFromTheEnd)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SingleRepaint(benchmark::State& state) {
  load_model();
  nv::tables::ViewPipe* v = open_table();
  QScrollBar* bar = v->VSCRL(0);
  int value = bar->maximum();
  for (auto _ : state) {
    bar->setValue(value);
    v->repaint();
    value = value > 2 ? value - 1 : bar->maximum();
  }
  close_table(v);
}
BENCHMARK(BM_SingleRepaint)->Unit(benchmark::kMillisecond)->Iterations(1000);

// The part of a repaint that fills the grid from the store.
void BM_PaintRowsOnly(benchmark::State& state) {
  load_model();
  nv::tables::ViewPipe* v = open_table();
  QScrollBar* bar = v->VSCRL(0);
  {
    QSignalBlocker b(bar);
    bar->setValue(bar->maximum());
  }
  for (auto _ : state) v->Paint_Rows();
  close_table(v);
}
BENCHMARK(BM_PaintRowsOnly)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_SortWithRepaint(benchmark::State& state) {
  load_model();
  nv::tables::ViewPipe* v = open_table();
  v->TB()->setCurrentIndex(static_cast<int>(state.range(0)));
  QApplication::processEvents();
  for (auto _ : state) {
    v->IMG_AZ_Click();
    v->repaint();
  }
  close_table(v);
}
BENCHMARK(BM_SortWithRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HeapOfTheOpenTable(benchmark::State& state) {
  load_model();
  double added = 0;
  for (auto _ : state) {
    const size_t before = heap_bytes();
    nv::tables::ViewPipe* v = open_table();
    v->repaint();
    added = static_cast<double>(heap_bytes()) - static_cast<double>(before);
    state.PauseTiming();
    close_table(v);
    state.ResumeTiming();
  }
  state.counters["table_MB"] = added / 1e6;
  state.counters["model_MB"] = model_heap / 1e6;
  state.counters["ratio"] = added / model_heap;
}
BENCHMARK(BM_HeapOfTheOpenTable)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  nv::bench::run_qt_benchmarks(argc, argv);
  FreeModel();
  std::error_code ec;
  std::filesystem::remove_all(bench_dir(), ec);
  return 0;
}
