// Record arrays and network files of the store on a generated model:
// growing the four arrays to a million records, reading and saving a model of
// 100,000 nodes, 100,000 pipes with 300,000 vertices and 50,000 customers,
// against plainly copying the same files, and the heap the model takes.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <filesystem>
#include <random>
#include <string>

#include "store/nv10gdi.h"

namespace {

constexpr int kNodes = 100000, kPipes = 100000, kVerticesPerPipe = 3, kCustomers = 50000;

std::filesystem::path bench_dir() {
  static std::filesystem::path d = [] {
    auto p = std::filesystem::temp_directory_path() /
             ("nv_bench_records_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(p);
    return p;
  }();
  return d;
}

std::string model_path() { return (bench_dir() / "big").string(); }

void empty_model() {
  FreeModel();
  ReadNdt("", 1, 10.1f);
  ReadVtx("", 1);
  ReadPdt("", 1, "PSIG", 1);
  ReadCdt("", 1);
}

// A grid of nodes, each pipe a polyline of three vertices to its neighbour.
void generate_model() {
  empty_model();
  SetGlobalUnits("FT", "PSIG", "CFH", 1, 1, 1, 0.001f);
  ReallocNdt(kNodes);
  ReallocNXY(kNodes);
  for (int i = 1; i <= kNodes; ++i) {
    GetNextNdtCnt();
    SetNdtVal(i, 377, "", GetNextNid());
    SetNdtVal(i, 301, std::to_string(i).c_str(), 0);
    SetNdtVal(i, 321, "", (i % 1000) * 100.0);
    SetNdtVal(i, 322, "", (i / 1000) * 100.0);
    SetNdtVal(i, 304, "PSIG", 0);
    SetNdtVal(i, 309, "CFH", 0);
  }
  ReallocPdt(kPipes);
  ReallocPXY(kPipes);
  ReallocVtx(kPipes * kVerticesPerPipe);
  for (int i = 1; i <= kPipes; ++i) {
    GetNextPdtCnt();
    const int id = GetNextPid();
    SetPdtVal(i, 1, "", id);
    SetPdtVal(i, 81, "", i);
    SetPdtVal(i, 82, "", i % kNodes + 1);
    SetPdtVal(i, 7, "4 PE", 0);
    SetPdtVal(i, 9, "", 100);
    SetPdtVal(i, 28, "", 4);
    int first = 0, last = 0;
    for (int k = 0; k < kVerticesPerPipe; ++k) {
      last = GetNextVtxCnt();
      if (!first) first = last;
      SetVtxVal(last, 801, id);
      SetVtxVal(last, 803, (i % 1000) * 100.0 + 25 * (k + 1));
      SetVtxVal(last, 804, (i / 1000) * 100.0 + 5);
    }
    UpdatePXY(i, first, last, 0);
  }
  ReallocCdt(kCustomers);
  ReallocCXY(kCustomers);
  for (int i = 1; i <= kCustomers; ++i) {
    GetNextCdtCnt();
    SetCdtVal(i, 401, "", GetNextCid());
    SetCdtVal(i, 433, "", 2 * i);
    SetCdtVal(i, 421, "", 1);
    SetCdtVal(i, 426, "", 1);
  }
  SavePipe(0, model_path().c_str());
}

void read_model() {
  FreeModel();
  const std::string m = model_path();
  ReadNdt(m.c_str(), 0, 10.1f);
  ReadVtx(m.c_str(), 0);
  ReadPdt(m.c_str(), 1, "PSIG", 0);
  ReadCdt(m.c_str(), 0);
}

double records_bytes() {
  return kNodes * double(sizeof(Ndt) + sizeof(NXY)) + kPipes * double(sizeof(Pdt) + sizeof(PXY)) +
         kCustomers * double(sizeof(Cdt) + sizeof(CXY)) + kPipes * kVerticesPerPipe * double(sizeof(Vtx));
}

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

void BM_ReadModel(benchmark::State& state) {
  generate_model();
  FreeModel();
  const size_t before = mallinfo2().uordblks + mallinfo2().hblkhd;
  read_model();
  const size_t after = mallinfo2().uordblks + mallinfo2().hblkhd;
  for (auto _ : state) read_model();
  state.counters["heap_MB"] = (after - before) / 1e6;
  state.counters["records_MB"] = records_bytes() / 1e6;
  state.counters["heap_ratio"] = (after - before) / records_bytes();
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
