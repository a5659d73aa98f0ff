// Map projections forward and back over a million points each.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "store/nv10gdi.h"

namespace {

constexpr double kDeg = M_PI / 180;
constexpr int kPoints = 1000000;

struct Points {
  std::vector<double> lon, lat;
  Points(double lon0, double lat0, double span) : lon(kPoints), lat(kPoints) {
    for (int i = 0; i < kPoints; ++i) {
      lon[i] = lon0 + span * ((int64_t{i} * 7919) % 1000) / 1000.0;
      lat[i] = lat0 + span * ((int64_t{i} * 104729) % 1000) / 1000.0;
    }
  }
};

void BM_Lambert(benchmark::State& st) {
  Points p(-100, 30, 10);
  const double a = 6378137, f = 1 / 298.257222101, e2 = 2 * f - f * f, e = std::sqrt(e2);
  double n, af, rho0;
  LambertCoeffs(&n, &af, &rho0, 33 * kDeg, 45 * kDeg, 23 * kDeg, a, e, e2);
  double sum = 0;
  for (auto _ : st) {
    for (int i = 0; i < kPoints; ++i) {
      double x, y, lon, lat;
      CalcLambert(p.lon[i], p.lat[i], &x, &y, n, af, rho0, e, -96 * kDeg, 0, 0, 0, kDeg, 1);
      CalcLambertReverse(&lon, &lat, x, y, n, af, rho0, e, e2, -96 * kDeg, 0, 0, 0, kDeg, 1);
      sum += lon + lat;
    }
  }
  benchmark::DoNotOptimize(sum);
  st.SetItemsProcessed(st.iterations() * kPoints);  // one forward and one reverse each
}

void BM_TransverseMercator(benchmark::State& st) {
  Points p(12, 40, 6);
  const double a = 6378137, f = 1 / 298.257222101, e2 = 2 * f - f * f;
  double c[4], d[4], m0, g;
  MercatorCoeffs(c, c + 1, c + 2, c + 3, d, d + 1, d + 2, d + 3, &m0, &g, 0.9996, 0, a, f);
  double sum = 0;
  for (auto _ : st) {
    for (int i = 0; i < kPoints; ++i) {
      double x, y, lon, lat;
      CalcMercator(p.lon[i], p.lat[i], &x, &y, 15 * kDeg, 500000, 0, 0, 0.9996, g, c[0], c[1], c[2], c[3], m0,
                   a, e2, kDeg, 1);
      CalcMercatorReverse(&lon, &lat, x, y, 15 * kDeg, 500000, 0, 0, 0.9996, g, d[0], d[1], d[2], d[3], m0, a,
                          e2, kDeg, 1);
      sum += lon + lat;
    }
  }
  benchmark::DoNotOptimize(sum);
  st.SetItemsProcessed(st.iterations() * kPoints);
}

void BM_NationalGrid(benchmark::State& st) {
  Points p(-6, 50, 8);
  const double a = 6377563.396, f = (a - 6356256.909) / a;
  double sum = 0;
  for (auto _ : st) {
    for (int i = 0; i < kPoints; ++i) {
      double x, y, lon, lat;
      CalcMercatorUK(p.lon[i], p.lat[i], &x, &y, -2 * kDeg, 400000, 49 * kDeg, -100000, 0.9996012717, a, f,
                     kDeg, 1);
      CalcMercatorUKReverse(&lon, &lat, x, y, -2 * kDeg, 400000, 49 * kDeg, -100000, 0.9996012717, a, f, kDeg,
                            1);
      sum += lon + lat;
    }
  }
  benchmark::DoNotOptimize(sum);
  st.SetItemsProcessed(st.iterations() * kPoints);
}

}  // namespace

BENCHMARK(BM_Lambert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransverseMercator)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NationalGrid)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
