// Searches, trace, sort, append and crossings of the store on the generated
// model of 100,000 nodes and pipes, 300,000 vertices and 50,000 customers.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "store/nv10gdi.h"
#include "bench/store_model_gen.h"

namespace {

using namespace nv::bench;

int32_t g_settings[200] = {};

void prepare() {
  static bool done = false;
  if (!done) {
    generate_model();
    done = true;
  }
  read_model();
  ResetPipeFacSettings(1, kPipes, 1, "PSIG", 0);
  ReadUserText(1, 0, "", 0);
  ReadUGData(1, 0, "", 0);
  g_settings[0] = 10;
  g_settings[30] = 10;
  g_settings[28] = g_settings[32] = g_settings[33] = g_settings[114] = 1;
  SetDrawVars(0, nullptr, nullptr, 1, g_settings, nullptr, nullptr, 0, 0, 0, 0, 0, 0, 0);
  SetNVGDIScale(0, 10000, 100000, 0, 1000, 1000, 1, 1000);
}

void BM_FindAnyItemXY(benchmark::State& state) {
  prepare();
  int16_t kind = 0;
  // A point between items, so that every kind is scanned to the end.
  for (auto _ : state)
    benchmark::DoNotOptimize(FindAnyItemXY(1, 1, 1, 1, 1, 1, 50037.5, 5011.25, 0, 0, &kind));
}
BENCHMARK(BM_FindAnyItemXY)->Unit(benchmark::kMillisecond);

void BM_FindPipeXY(benchmark::State& state) {
  prepare();
  for (auto _ : state) {
    float best = 9999999;
    benchmark::DoNotOptimize(FindPipeXY(50037.5, 5011.25, &best, 0, 0, 1, 0));
  }
}
BENCHMARK(BM_FindPipeXY)->Unit(benchmark::kMillisecond);

// Every pipe carries flow from node i to node i + 1: a downstream trace from
// node 1 reaches all of them.
void BM_TraceDownstreamEverything(benchmark::State& state) {
  prepare();
  for (int i = 1; i <= kPipes; ++i) SetPdtVal(i, 12, "", 10);
  SetGlobalGDI((bench_dir().string() + "/").c_str(), "");
  std::ofstream(bench_dir() / "nvtrace.ini") << "1\n255\n0\nx\n8\n0\n0\n0\n";
  int32_t traced = 0;
  for (auto _ : state) benchmark::DoNotOptimize(traced = CalcSystemTrace(1, 0, 0, 0, nullptr, 0));
  state.counters["links"] = traced;
}
BENCHMARK(BM_TraceDownstreamEverything)->Unit(benchmark::kMillisecond);

void BM_SortModelType4(benchmark::State& state) {
  const bool blank = state.range(0) == 1;
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    if (!blank)
      for (int i = 1; i <= kCustomers; ++i) SetCdtVal(i, 422, std::to_string(kCustomers - i).c_str(), 0);
    state.ResumeTiming();
    benchmark::DoNotOptimize(SortModel(4));
  }
  state.SetLabel(blank ? "50,000 blank customer Link IDs" : "distinct customer Link IDs");
}
BENCHMARK(BM_SortModelType4)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AppendModelToItself(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    state.ResumeTiming();
    benchmark::DoNotOptimize(ModelAppend(model_path().c_str(), 1, 1, "PSIG", 0));
  }
}
BENCHMARK(BM_AppendModelToItself)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FindCrossings(benchmark::State& state) {
  prepare();
  int32_t marks = 0;
  for (auto _ : state) benchmark::DoNotOptimize(marks = FindCrossings(0.01f, 0, nullptr, 1));
  state.counters["marks"] = marks;
}
BENCHMARK(BM_FindCrossings)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FindIntersect(benchmark::State& state) {
  prepare();
  int32_t flagged = 0;
  for (auto _ : state) benchmark::DoNotOptimize(flagged = FindIntersect(0.01f, 0, nullptr));
  state.counters["flagged"] = flagged;
}
BENCHMARK(BM_FindIntersect)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  FreeModel();
  std::error_code ec;
  std::filesystem::remove_all(nv::bench::bench_dir(), ec);
  return 0;
}
