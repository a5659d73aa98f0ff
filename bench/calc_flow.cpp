// Speed of the pipe-flow kernel through the single-pipe export: flow and
// diameter solves, a fixed-factor and a Reynolds-dependent equation,
// 1,000,000 calls each.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "calc/exports_equipment.h"
#include "platform/loader.h"

namespace {

decltype(&CalcPipeFlow) pipe_flow() {
  static nv::platform::Library lib;
  static decltype(&CalcPipeFlow) fn = [] {
    const void* here = reinterpret_cast<const void*>(&pipe_flow);
    if (!lib.open("libkv50_calcs.so", here)) std::fprintf(stderr, "%s\n", lib.error().c_str());
    return lib.bind<decltype(&CalcPipeFlow)>("CalcPipeFlow");
  }();
  return fn;
}

void solve(benchmark::State& state, int32_t equation, int32_t what) {
  auto fn = pipe_flow();
  if (!fn) {
    state.SkipWithError("libkv50_calcs.so not found");
    return;
  }
  float gas[24] = {};
  int16_t limited = 0;
  double sum = 0;
  int i = 0;
  for (auto _ : state) {
    // Vary the input a little so that no call repeats the previous one.
    float d = 6.065f, k = 0.0007f, e = 1, l = 52800, p1 = 800 + float(i % 100), patm1 = 14.73f;
    float p2 = 600, patm2 = 14.73f, t2 = 520, zf = 0.9f, zb = 1, v = 0;
    double q = what == 0 ? 2.0e6 + (i % 100) * 1000.0 : 0.0;
    const int32_t rc = fn(equation, what, 0, 11, 11, &d, &k, &e, &l, &q, &p1, &patm1, 520, 0, &p2, &patm2,
                          &t2, 0, 14.73f, 520, 0.6f, 7.5e-6f, 1.3f, gas, &zf, &zb, 0, &v, &limited, 0);
    sum += what == 0 ? d : q;
    benchmark::DoNotOptimize(rc);
    ++i;
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations());
}

void BM_FlowSolveWeymouth(benchmark::State& s) { solve(s, 4, 5); }
void BM_FlowSolveColebrook(benchmark::State& s) { solve(s, 14, 5); }
void BM_DiameterSolveWeymouth(benchmark::State& s) { solve(s, 4, 0); }
void BM_DiameterSolveColebrook(benchmark::State& s) { solve(s, 14, 0); }

}  // namespace

BENCHMARK(BM_FlowSolveWeymouth)->Iterations(1000000)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_FlowSolveColebrook)->Iterations(1000000)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_DiameterSolveWeymouth)->Iterations(1000000)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_DiameterSolveColebrook)->Iterations(1000000)->Unit(benchmark::kNanosecond);

BENCHMARK_MAIN();
