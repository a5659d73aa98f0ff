// Record arrays and network files of the store on a generated model:
// growing the four arrays to a million records, reading and saving a model of
// 100,000 nodes, 100,000 pipes with 300,000 vertices and 50,000 customers,
// against plainly copying and plainly reading the same files, and the memory
// the model takes; and the number a new node is named by, in a model whose
// nodes were named "1".."N" through the name field.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/store_model_gen.h"
#include "store/nv10gdi.h"

namespace {

using namespace nv::bench;

void BM_GrowArraysAtOnce(benchmark::State& state) {
  for (auto _ : state) {
    empty_model();
    benchmark::DoNotOptimize(ReallocNdt(1000000) + ReallocPdt(1000000) + ReallocCdt(1000000) +
                             ReallocVtx(1000000));
  }
  FreeModel();
}
BENCHMARK(BM_GrowArraysAtOnce)->Unit(benchmark::kMillisecond);

// The program's way: one slot more for each new item.
void BM_GrowArraysOneByOne(benchmark::State& state) {
  for (auto _ : state) {
    empty_model();
    for (int n = 1; n <= 1000000; ++n) {
      ReallocNdt(n);
      ReallocPdt(n);
      ReallocCdt(n);
      ReallocVtx(n);
    }
  }
  FreeModel();
}
BENCHMARK(BM_GrowArraysOneByOne)->Unit(benchmark::kMillisecond)->Iterations(1);

// What the process holds: the heap's blocks in use and, as the store maps its
// large arrays itself, the resident pages.
size_t heap_bytes() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}
size_t resident_bytes() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<size_t>(resident) * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

void BM_ReadModel(benchmark::State& state) {
  generate_model();
  FreeModel();
  malloc_trim(0);
  const size_t heap_before = heap_bytes(), before = resident_bytes();
  read_model();
  const size_t heap_after = heap_bytes(), after = resident_bytes();
  for (auto _ : state) read_model();
  state.counters["heap_MB"] = (heap_after - heap_before) / 1e6;
  state.counters["resident_MB"] = (after - before) / 1e6;
  state.counters["records_MB"] = records_bytes() / 1e6;
  state.counters["resident_ratio"] = (after - before) / records_bytes();
}
BENCHMARK(BM_ReadModel)->Unit(benchmark::kMillisecond);

void BM_SaveModel(benchmark::State& state) {
  generate_model();
  read_model();
  for (auto _ : state) benchmark::DoNotOptimize(SavePipe(0, model_path().c_str()));
}
BENCHMARK(BM_SaveModel)->Unit(benchmark::kMillisecond);

void BM_CopyFiles(benchmark::State& state) {
  generate_model();
  const std::string m = model_path();
  for (auto _ : state)
    for (const char* e : {".ndt", ".pdt", ".cdt", ".vtx"})
      std::filesystem::copy_file(m + e, m + "_copy" + e, std::filesystem::copy_options::overwrite_existing);
}
BENCHMARK(BM_CopyFiles)->Unit(benchmark::kMillisecond);

// The model's files read into memory and nothing more: what reading the
// model costs at the least, the measure of BM_ReadModel.
void BM_ReadFileBytes(benchmark::State& state) {
  generate_model();
  const std::string m = model_path();
  std::vector<char> buffer;
  for (auto _ : state)
    for (const char* e : {".ndt", ".pdt", ".cdt", ".vtx"}) {
      std::FILE* f = std::fopen((m + e).c_str(), "rb");
      if (!f) continue;
      std::fseek(f, 0, SEEK_END);
      buffer.resize(size_t(std::ftell(f)));
      std::fseek(f, 0, SEEK_SET);
      benchmark::DoNotOptimize(std::fread(buffer.data(), 1, buffer.size(), f));
      std::fclose(f);
      // A fresh buffer each time, as the model's arrays are.
      std::vector<char>().swap(buffer);
    }
}
BENCHMARK(BM_ReadFileBytes)->Unit(benchmark::kMillisecond);

// N nodes named "1".."N" as an import or a typed name writes them, through
// the name field, after the model was opened empty.
void named_nodes(int32_t n) {
  empty_model();
  ReallocNdt(n);
  ReallocNXY(n);
  for (int32_t i = 1; i <= n; ++i) {
    GetNextNdtCnt();
    SetNdtVal(i, 301, std::to_string(i).c_str(), 0);
  }
}

// The editor's first new node after the names.
void BM_FirstNewNodeNumber(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    named_nodes(int32_t(state.range(0)));
    state.ResumeTiming();
    const int32_t n = GetFreeNodeNumber(1, nullptr, nullptr);
    if (n != state.range(0) + 1) state.SkipWithError("a taken number was handed out");
  }
  FreeModel();
}
BENCHMARK(BM_FirstNewNodeNumber)
    ->Arg(10000)
    ->Arg(40000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The counter put back to 0: every number up to N is judged taken first.
void BM_NewNodeNumberPastEveryName(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    named_nodes(int32_t(state.range(0)));
    SetNdtVal(0, 370, "", 0);
    state.ResumeTiming();
    const int32_t n = GetFreeNodeNumber(1, nullptr, nullptr);
    if (n != state.range(0) + 1) state.SkipWithError("a taken number was handed out");
  }
  FreeModel();
}
BENCHMARK(BM_NewNodeNumberPastEveryName)
    ->Arg(10000)
    ->Arg(40000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A copy of 1,000 nodes into the named model: a number and its name each.
void BM_ThousandNewNodes(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    const int32_t n0 = int32_t(state.range(0));
    named_nodes(n0);
    ReallocNdt(n0 + 1000);
    ReallocNXY(n0 + 1000);
    state.ResumeTiming();
    for (int32_t k = 1; k <= 1000; ++k) {
      const int32_t i = GetNextNdtCnt();
      SetNdtVal(i, 301, std::to_string(GetFreeNodeNumber(1, nullptr, nullptr)).c_str(), 0);
    }
  }
  FreeModel();
}
BENCHMARK(BM_ThousandNewNodes)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  FreeModel();
  std::error_code ec;
  std::filesystem::remove_all(bench_dir(), ec);
  return 0;
}
