// The results workbook of a model of 65,535 links, nodes and customers
// (the most a worksheet holds beside its header): the three sheets written
// into one workbook, with the process's peak memory as a counter.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>

#include "base/shell_globals.h"
#include "bench/qt_bench_main.h"
#include "bench/store_model_gen.h"
#include "data/results/cust_results.h"
#include "data/results/node_results.h"
#include "data/results/pipe_results.h"

namespace {

using namespace nv::bench;
constexpr int kRecords = 65535;

// Fills nodes, then pipes, then customers, because pipes name node numbers and customers name pipe
// numbers. For each table the room for all records is reserved first, and the GetNext...Cnt call
// adds record i before its values are set.
void build_model() {
  empty_model();
  SetGlobalUnits("FT", "PSIG", "CFH", 1, 1, 1, 0.001f);
  ReallocNdt(kRecords);
  ReallocNXY(kRecords);
  for (int i = 1; i <= kRecords; ++i) {
    GetNextNdtCnt();
    SetNdtVal(i, 377, "", GetNextNid());
    SetNdtVal(i, 301, std::to_string(i).c_str(), 0);
    // Nodes lie on a grid 1000 wide with a spacing of 100: node 65535 is at x = 53500, y = 6500.
    SetNdtVal(i, 321, "", (i % 1000) * 100.0);
    SetNdtVal(i, 322, "", (i / 1000) * 100.0);
    SetNdtVal(i, 304, "PSIG", 0);
    SetNdtVal(i, 309, "CFH", 0);
    SetNdtVal(i, 305, "", i % 50);
  }
  ReallocPdt(kRecords);
  ReallocPXY(kRecords);
  for (int i = 1; i <= kRecords; ++i) {
    GetNextPdtCnt();
    SetPdtVal(i, 1, "", GetNextPid());
    SetPdtVal(i, 43, ("L" + std::to_string(i)).c_str(), 0);
    SetPdtVal(i, 81, "", i);
    // Pipe 1 runs from node 1 to node 2, and pipe 65535 wraps round to node 1, so the end node
    // stays within 1 to kRecords.
    SetPdtVal(i, 82, "", i % kRecords + 1);
    SetPdtVal(i, 7, "4 PE", 0);
    SetPdtVal(i, 9, "", 100);
    UpdatePXY(i, 0, 0, 0);
  }
  ReallocCdt(kRecords);
  ReallocCXY(kRecords);
  for (int i = 1; i <= kRecords; ++i) {
    GetNextCdtCnt();
    SetCdtVal(i, 401, "", GetNextCid());
    SetCdtVal(i, 433, "", i);
    SetCdtVal(i, 421, "", 1);
    SetCdtVal(i, 426, "", 1);
    SetCdtVal(i, 422, ("C" + std::to_string(i)).c_str(), 0);
  }
}

void BM_ResultsWorkbook(benchmark::State& state) {
  build_model();
  std::filesystem::create_directories(bench_dir());
  std::string target = (bench_dir() / "results").string();
  auto& g = nv::shell::settings_globals();
  for (auto _ : state) {
    // Cleared before the three exports, so a nonzero value after them comes from this pass and
    // turns the run into an error instead of a timing.
    g.Dialog_Result = 0;
    nv::data::Export_Cust_DB(target, "", "", 1, 6, 1);
    nv::data::Export_Node_DB(target, "", "", 1, 1, 6);
    nv::data::Export_Pipe_DB(target, "", "", 1, 6, 1);
    if (g.Dialog_Result != 0) state.SkipWithError("the workbook was not written");
  }
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  // Linux gives ru_maxrss in kilobytes. It is the high-water mark of the whole process, so
  // building the model counts too.
  state.counters["peak_MB"] = double(u.ru_maxrss) / 1024.0;
  state.counters["file_MB"] = double(std::filesystem::file_size(target + ".xls")) / (1 << 20);
}
BENCHMARK(BM_ResultsWorkbook)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  nv::bench::run_qt_benchmarks(argc, argv, [] {
    FreeModel();
    std::error_code ec;
    std::filesystem::remove_all(nv::bench::bench_dir(), ec);
  });
}
