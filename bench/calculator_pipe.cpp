// Speed of the calculators' single-pipe flow equations: the outlet pressure
// of a service-line segment as the design methods ask for it, 1,000,000
// calls; and a diameter solve with five fittings attached, 100,000 calls.
#include <benchmark/benchmark.h>

#include <cmath>

#include "analysis/calculators/pipe_equations.h"
#include "base/shell_globals.h"
#include "model/header_file.h"

namespace {

void set_model() {
  nv::shell::model_values().Base_Pressure_Psi = 14.73f;
  nv::shell::model_values().Base_Temperature_R = 519.67f;
  nv::model::header_globals().Patm_Method = 1;
}

void outlet_pressure(benchmark::State& state) {
  set_model();
  int16_t code = int16_t(state.range(0)), type = 99, group = 0, below = 0, above = 0;
  float len_below = 0, len_above = 0;
  double sum = 0;
  int i = 0;
  for (auto _ : state) {
    // Vary the input a little so that no call repeats the previous one.
    float d = 1.049f, l = 40 + float(i % 50), e = 1, k = 0.0007f, p1 = 0.25f, p2 = 0, h = 100, t = 519.67f,
          g = 0.6f, mu = 7e-6f, pa1 = 0, pa2 = 0, z = 1;
    double q = 150 + (i % 100);
    nv::analysis::Calc_Pipe_Equation(code, "P2", d, l, e, k, q, p1, p2, h, h, t, g, mu, pa1, pa2, z, type, group,
                                     below, above, len_below, len_above);
    sum += p2;
    ++i;
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(outlet_pressure)->Arg(16)->Arg(14)->Iterations(1000000);

void diameter_with_fittings(benchmark::State& state) {
  set_model();
  // Five fittings: a base length at a base diameter, scaled by d^5 as the
  // fitting table's equivalent lengths are.
  const float base_length[5] = {2.6f, 5.2f, 1.1f, 10.0f, 3.3f};
  nv::analysis::PipeEquationContext ctx;
  ctx.fittings = [&base_length](float d) {
    float sum = 0;
    for (float b : base_length) sum += float(b * std::pow(d / 2.067, 5.0));
    return sum;
  };
  ctx.table = [](int16_t row, int16_t value) -> double { return row == 0 && value == 13 ? 0 : 0; };
  double sum = 0;
  int i = 0;
  for (auto _ : state) {
    nv::analysis::PipeSegmentCase c;
    c.equation = int16_t(state.range(0));
    c.solve = "D";
    c.length = 500;
    c.flow = 20000 + (i % 100) * 10.0;
    c.p1 = 20;
    c.p2 = 15;
    c.temperature = 519.67f;
    c.viscosity = 7e-6f;
    c.roughness = 0.0007f;
    nv::analysis::Calc_Pipe_Equation(c, ctx);
    sum += c.diameter;
    ++i;
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(diameter_with_fittings)->Arg(4)->Arg(14)->Iterations(100000);

}  // namespace

BENCHMARK_MAIN();
