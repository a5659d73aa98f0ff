// The GIS file readers and the DBF export at size: LoadSHP of 100,000
// polylines with 300,000 vertices labelled from a DBF field, the same
// reader at 1,000 to 100,000 records (growth must stay linear), LoadKML of
// 100,000 line strings, and DBFExport of 100,000 pipes and 100,000 nodes.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "store/nv10gdi.h"

namespace {

std::filesystem::path bench_dir() {
  static std::filesystem::path d = [] {
    auto p =
        std::filesystem::temp_directory_path() / ("nv_bench_gis_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(p);
    return p;
  }();
  return d;
}

void be32(std::string& s, uint32_t v) {
  for (int i = 3; i >= 0; --i) s.push_back(static_cast<char>(v >> (8 * i)));
}
template <class T>
void le(std::string& s, T v) {
  s.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// n polylines of three vertices and a DBF of one 12-character name field.
std::string write_shapefile(int n) {
  const std::string base = (bench_dir() / ("lines" + std::to_string(n))).string();
  std::string body;
  for (int r = 1; r <= n; ++r) {
    be32(body, static_cast<uint32_t>(r));
    be32(body, (44 + 4 + 48) / 2);
    le<int32_t>(body, 3);
    for (int i = 0; i < 4; ++i) le<double>(body, 0);
    le<int32_t>(body, 1);
    le<int32_t>(body, 3);
    le<int32_t>(body, 0);
    const double x = (r % 1000) * 10.0, y = (r / 1000) * 10.0;
    le(body, x), le(body, y), le(body, x + 5), le(body, y + 2), le(body, x + 9), le(body, y);
  }
  std::string h;
  be32(h, 9994);
  for (int i = 0; i < 5; ++i) be32(h, 0);
  be32(h, static_cast<uint32_t>((100 + body.size()) / 2));
  le<int32_t>(h, 1000);
  le<int32_t>(h, 3);
  for (double v : {0.0, 0.0, 10000.0, 1000.0, 0.0, 0.0, 0.0, 0.0}) le(h, v);
  std::ofstream(base + ".shp", std::ios::binary) << h << body;
  std::string d(32, '\0');
  d[0] = 3;
  const uint32_t count = static_cast<uint32_t>(n);
  std::memcpy(&d[4], &count, 4);
  d[8] = 65, d[10] = 13;
  std::string f(32, '\0');
  std::memcpy(f.data(), "NAME", 4);
  f[11] = 'C', f[16] = 12;
  d += f;
  d += '\r';
  for (int r = 1; r <= n; ++r) {
    std::string v = " Line " + std::to_string(r);
    v.resize(13, ' ');
    d += v;
  }
  d += '\x1A';
  std::ofstream(base + ".dbf", std::ios::binary) << d;
  return base;
}

void BM_LoadSHP(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string base = write_shapefile(n);
  ReallocImg(1);
  SetImgVal(1, 2, "", 3);
  SetImgVal(1, 19, "", 1);
  int32_t got = 0;
  for (auto _ : state) got = LoadSHP(1, base.c_str());
  state.counters["entities"] = got;
  struct rusage u;
  getrusage(RUSAGE_SELF, &u);
  state.counters["peak_MB"] = u.ru_maxrss / 1024.0;
  state.SetComplexityN(n);
  FreeImg(1, 1, 1, 1);
}
BENCHMARK(BM_LoadSHP)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_LoadKML(benchmark::State& state) {
  const std::string p = (bench_dir() / "lines.kml").string();
  {
    std::ofstream f(p);
    f << "<kml><Document><Folder>\n";
    for (int r = 1; r <= 100000; ++r) {
      const double x = -1 - (r % 1000) * 1e-3, y = 52 + (r / 1000) * 1e-3;
      f << "<Placemark><LineString><coordinates>" << x << ',' << y << ' ' << x + 5e-4 << ',' << y + 2e-4
        << ' ' << x + 9e-4 << ',' << y << "</coordinates></LineString></Placemark>\n";
    }
    f << "</Folder></Document></kml>\n";
  }
  ReallocImg(1);
  SetImgVal(1, 2, "", 8);
  int32_t got = 0;
  for (auto _ : state) got = LoadKML(1, p.c_str());
  state.counters["entities"] = got;
  FreeImg(1, 1, 1, 1);
}
BENCHMARK(BM_LoadKML)->Unit(benchmark::kMillisecond);

void BM_DBFExport(benchmark::State& state) {
  constexpr int n = 100000;
  FreeModel();
  ReadNdt("", 1, 10.1f);
  ReadVtx("", 1);
  ReadPdt("", 1, "PSIG", 1);
  ReadCdt("", 1);
  SetGlobalUnits("FT", "PSIG", "CFH", 1, 1, 1, 0.001f);
  ReallocNdt(n);
  ReallocNXY(n);
  for (int i = 1; i <= n; ++i) {
    GetNextNdtCnt();
    SetNdtVal(i, 377, "", GetNextNid());
    SetNdtVal(i, 301, std::to_string(i).c_str(), 0);
    SetNdtVal(i, 321, "", (i % 1000) * 100.0);
    SetNdtVal(i, 322, "", (i / 1000) * 100.0);
  }
  ReallocPdt(n);
  ReallocPXY(n);
  for (int i = 1; i <= n; ++i) {
    GetNextPdtCnt();
    SetPdtVal(i, 1, "", GetNextPid());
    SetPdtVal(i, 81, "", i);
    SetPdtVal(i, 82, "", i % n + 1);
    SetPdtVal(i, 9, "", 100 + i * 0.01);
    SetPdtVal(i, 7, "4 STEEL", 0);
  }
  const std::string pipes = (bench_dir() / "pipes.dbf").string(),
                    nodes = (bench_dir() / "nodes.dbf").string();
  for (auto _ : state) {
    benchmark::DoNotOptimize(DBFExport(pipes.c_str(), n, 0));
    benchmark::DoNotOptimize(DBFExport(nodes.c_str(), n, 300));
  }
  FreeModel();
}
BENCHMARK(BM_DBFExport)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
