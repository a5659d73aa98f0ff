// Outside tables read through the child-process reader against the same
// work in this process: a workbook of 50,000 rows and the test database,
// whose open and whose tables are timed apart too.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dbtable/isolated_reader.h"
#include "platform/dbtable/mdb_source.h"
#include "platform/dbtable/xls_writer.h"

namespace {

using namespace nv::dbtable;

const std::string& workbook() {
  static const std::string path = [] {
    const std::string p = (std::filesystem::temp_directory_path() / "nv_bench_50000.xls").string();
    XlsWriter w;
    w.begin_sheet("Customers");
    std::vector<XlsCell> head = {XlsCell::of("LINK_ID"), XlsCell::of("ADDRESS"), XlsCell::of("LOAD"),
                                 XlsCell::of("UNITS"),   XlsCell::of("X"),       XlsCell::of("Y")};
    w.add_row(head);
    for (int i = 1; i <= 50000; ++i) {
      std::vector<XlsCell> row = {XlsCell::of("C-" + std::to_string(i)),
                                  XlsCell::of(std::to_string(i) + " Main Street"),
                                  XlsCell::of(1.25 * i),
                                  XlsCell::of("CFH"),
                                  XlsCell::of(1000.0 + i),
                                  XlsCell::of(2000.0 - i)};
      w.add_row(row);
    }
    w.save(p);
    return p;
  }();
  return path;
}

const std::string kDatabase = std::string(NV_DBTABLE_TEST_DATA) + "/date_test.mdb";

// The processor time of the children ended so far, in seconds.
double children_cpu() {
  rusage u{};
  getrusage(RUSAGE_CHILDREN, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         1e-6 * double(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

// The readers' children's processor time beside the benchmark's own, which
// counts only this process's.
struct ChildCpu {
  benchmark::State& state;
  double start = children_cpu();
  ~ChildCpu() {
    state.counters["child_cpu_ms"] =
        benchmark::Counter(1e3 * (children_cpu() - start), benchmark::Counter::kAvgIterations);
  }
};

// Arg 0: through the reader; 1: in this process.
void BM_Workbook50000Rows(benchmark::State& state) {
  const std::string& path = workbook();
  ChildCpu child{state};
  for (auto _ : state) {
    Table t;
    std::string error;
    const bool ok = state.range(0) ? read_xls_in_process(path, t, &error) : read_xls(path, t, &error);
    if (!ok || t.row_count() != 50000) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(t);
  }
}
BENCHMARK(BM_Workbook50000Rows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DatabaseEveryTable(benchmark::State& state) {
  std::string error;
  auto db = open_mdb(kDatabase, error);
  if (!db) {
    state.SkipWithError(error.c_str());
    return;
  }
  const std::vector<std::string> names = db->table_names();
  db.reset();
  ChildCpu child{state};
  for (auto _ : state) {
    if (state.range(0) == 0) {
      auto again = open_mdb(kDatabase, error);
      for (const std::string& n : names) {
        Table t;
        if (!again || !again->read_table(n, t, error)) state.SkipWithError(error.c_str());
      }
    } else {
      for (const std::string& n : names) {
        Table t;
        if (!read_mdb_table_in_process(kDatabase, n, t, error)) state.SkipWithError(error.c_str());
      }
    }
  }
}
BENCHMARK(BM_DatabaseEveryTable)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The database's two costs apart. Arg 0: through the reader; 1: in this
// process. Opened: the open (the reader's child started, the table list
// read) and the close. Table of an open database: every table read once
// the database is open, as the program reads them.
std::unique_ptr<TableSource> open_database(benchmark::State& state, std::string& error) {
  return state.range(0) ? open_mdb_in_process(kDatabase, error) : open_mdb(kDatabase, error);
}

void BM_DatabaseOpened(benchmark::State& state) {
  ChildCpu child{state};
  for (auto _ : state) {
    std::string error;
    auto db = open_database(state, error);
    if (!db || db->table_names().empty()) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(db);
  }
}
BENCHMARK(BM_DatabaseOpened)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DatabaseTableOfAnOpenDatabase(benchmark::State& state) {
  std::string error;
  auto db = open_database(state, error);
  if (!db) {
    state.SkipWithError(error.c_str());
    return;
  }
  const std::vector<std::string> names = db->table_names();
  ChildCpu child{state};
  for (auto _ : state) {
    for (const std::string& n : names) {
      Table t;
      if (!db->read_table(n, t, error)) state.SkipWithError(error.c_str());
      benchmark::DoNotOptimize(t);
    }
  }
}
BENCHMARK(BM_DatabaseTableOfAnOpenDatabase)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A reader's fixed cost (a child started, asked, ended) in a process that
// holds the given megabytes, each page touched: what a fork copies. Second
// arg 0: a forked child; 1: the reader program, asked what it refuses.
void BM_ReaderOfAProcessHolding(benchmark::State& state) {
  std::vector<char> held(std::size_t(state.range(0)) << 20, 1);
  benchmark::DoNotOptimize(held.data());
  ChildCpu child{state};
  for (auto _ : state) {
    std::string out, why;
    if (state.range(1) == 0) {
      if (run_isolated(
              [](std::string& o) {
                o = "x";
                return true;
              },
              out, why) != Isolated::done)
        state.SkipWithError(why.c_str());
    } else if (ByteSink said; IsolatedSession::tables()->ask("?", said, why) != Isolated::refused) {
      state.SkipWithError(why.c_str());
    }
  }
}
BENCHMARK(BM_ReaderOfAProcessHolding)->ArgsProduct({{0, 256, 1024}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
