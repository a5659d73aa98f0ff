// Compressibility through the CalcZF export of the calculation library, as
// the other libraries reach it: the detail method on varied states, and the
// gross and NX-19 methods for comparison.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/loader.h"

namespace {

using CalcZFn = double (*)(int32_t, float, float, float, float, float, float, float*, float*, int32_t);

CalcZFn calc_zf() {
  static nv::platform::Library lib;
  static CalcZFn fn = [] {
    char exe[PATH_MAX] = {};
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    std::string dir = n > 0 ? std::string(exe, static_cast<std::size_t>(n)) : std::string();
    dir = dir.substr(0, dir.rfind('/'));
    if (!lib.open(dir + "/../lib/libkv50_calcs.so")) lib.open("libkv50_calcs.so");
    return lib.bind<CalcZFn>("CalcZF");
  }();
  return fn;
}

struct State {
  float p, t;
  int gas;
};

// 100 000 states: pressures 15 to 1500 psia, temperatures 0 to 120 F, over
// four pipeline gases.
std::vector<State> states() {
  std::vector<State> s;
  s.reserve(100000);
  uint32_t r = 12345;
  auto next = [&r] {
    r = r * 1664525u + 1013904223u;
    return (r >> 8) / 16777216.0f;
  };
  for (int i = 0; i < 100000; ++i) s.push_back({15.0f + 1485.0f * next(), 459.67f + 120.0f * next(), i % 4});
  return s;
}

std::vector<std::vector<float>> gases() {
  std::vector<std::vector<float>> g(4, std::vector<float>(24, 0.0f));
  // methane, ethane, propane, i/n-butane, i/n-pentane, hexane, N2, CO2
  const float mix[4][10] = {
      {0.965222f, 0.018186f, 0.004596f, 0.000977f, 0.001007f, 0.000473f, 0.000324f, 0.000664f, 0.002595f,
       0.005956f},
      {0.906724f, 0.045279f, 0.00828f, 0.001037f, 0.001563f, 0.000321f, 0.000443f, 0.000393f, 0.031284f,
       0.004676f},
      {0.859063f, 0.084919f, 0.023015f, 0.003486f, 0.003506f, 0.000495f, 0.000468f, 0.000026f, 0.010068f,
       0.014954f},
      {0.81441f, 0.033f, 0.00605f, 0.001f, 0.00104f, 0.0f, 0.0f, 0.0f, 0.13465f, 0.00985f}};
  const int slots[10] = {0, 2, 3, 4, 5, 6, 7, 8, 21, 17};
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i < 10; ++i) g[k][slots[i]] = mix[k][i];
  return g;
}

void run(benchmark::State& st, int method, std::vector<std::vector<float>> arrays) {
  const CalcZFn fn = calc_zf();
  if (!fn) {
    st.SkipWithError("libkv50_calcs.so not found");
    return;
  }
  const auto s = states();
  float density = 0.0f;
  for (auto _ : st) {
    double sum = 0.0;
    for (const State& x : s)
      sum += fn(method, x.p, x.t, 14.73f, 519.67f, 14.7f, 0.0f, arrays[x.gas].data(), &density, 1);
    benchmark::DoNotOptimize(sum);
  }
  st.SetItemsProcessed(st.iterations() * static_cast<int64_t>(s.size()));
}

void BM_CalcZF_Detail(benchmark::State& st) { run(st, 1, gases()); }

// Heating value, relative density, CO2 and N2 of the four gases.
std::vector<std::vector<float>> gross_inputs() {
  return {{1036.0f, 0.581f, 0.005956f, 0.002595f},
          {1034.8f, 0.6086f, 0.004676f, 0.031284f},
          {1108.1f, 0.6495f, 0.014954f, 0.010068f},
          {906.6f, 0.6449f, 0.00985f, 0.13465f}};
}

void BM_CalcZF_Gross1(benchmark::State& st) { run(st, 2, gross_inputs()); }
void BM_CalcZF_Gross2(benchmark::State& st) { run(st, 3, gross_inputs()); }
void BM_CalcZF_Nx19(benchmark::State& st) { run(st, 4, gross_inputs()); }

BENCHMARK(BM_CalcZF_Detail)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcZF_Gross1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcZF_Gross2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcZF_Nx19)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
