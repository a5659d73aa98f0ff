// The customer CSV viewer on a 50,000-row customer file (a header and 8
// columns, one of them a marker column): opening it (the header question
// answered Yes) and sorting it by the address column.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "bench/qt_bench_main.h"
#include "exchange/csv/ViewCustCSV.h"
#include "platform/qt/flex_grid.h"
#include "platform/ui_hooks.h"

namespace {

// The path is worked out on the first call and kept, so the writer, the viewer and the removal at
// the end of main all use the same folder.
std::filesystem::path dir() {
  static const std::filesystem::path d = std::filesystem::temp_directory_path() / "nv_bench_cust_csv";
  return d;
}
std::string csv_path() { return (dir() / "customers.csv").string(); }

// Both benchmarks call this, and the flag makes the second call return at once, so either can run
// alone or first. A new process writes the file afresh.
void write_file() {
  static bool done = false;
  if (done) return;
  done = true;
  std::filesystem::create_directories(dir());
  std::ofstream f(csv_path(), std::ios::binary);
  f << "ACCOUNT,NAME,ADDRESS,CITY,LOAD,UNITS,METER,USED\r\n";
  char line[256];
  // The multipliers and remainders scatter the values, so the rows are not in address order to
  // begin with. Row 1 is A007919,"Customer 1","31 Street 1, Apt 1",Town 1,4.33,CFH,M3 and an empty
  // marker; each fifth row has X there. The address has a comma within its quotes.
  for (int i = 1; i <= 50000; ++i) {
    std::snprintf(line, sizeof line, "A%06d,\"Customer %d\",\"%d Street %d, Apt %d\",Town %d,%.2f,CFH,M%d,%s\r\n",
                  (i * 7919) % 1000000, i, (i * 31) % 9973, i % 211, i % 17, i % 53, (i * 13 % 1000) / 3.0,
                  i * 3, i % 5 == 0 ? "X" : "");
    f << line;
  }
}

std::unique_ptr<nv::exchange::ViewCustCSV> open_viewer() {
  // The answer has to be queued before Form_Load, which raises the header question while it loads.
  nv::platform::script_answers({NV_ID_YES});
  auto v = std::make_unique<nv::exchange::ViewCustCSV>();
  v->Form_Load(csv_path());
  return v;
}

void BM_OpenCustomerCsv(benchmark::State& state) {
  write_file();
  for (auto _ : state) {
    auto v = open_viewer();
    // The viewer is destroyed with the clock stopped, so only its opening is timed.
    state.PauseTiming();
    v.reset();
    state.ResumeTiming();
  }
  state.counters["rows"] = 50000;
}
BENCHMARK(BM_OpenCustomerCsv)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SortCustomerCsv(benchmark::State& state) {
  write_file();
  auto v = open_viewer();
  int order = 1;
  for (auto _ : state) {
    // Row, column and mouse cell are set to the heading of column 3 before GRD_Click, to stand for
    // a user's click on the address heading; the sort follows from that.
    v->GRD_->setRow(0);
    v->GRD_->setCol(3);
    v->GRD_->set_mouse_cell(0, 3);
    v->GRD_Click();
    v->Sort_Rows(int16_t(order));
    // Swaps 1 and 2 on each pass, so a sort does not start from rows already put in the order it
    // asks for.
    order = 3 - order;
  }
}
BENCHMARK(BM_SortCustomerCsv)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  nv::bench::run_qt_benchmarks(argc, argv);
  std::error_code ec;
  std::filesystem::remove_all(dir(), ec);
  return 0;
}
