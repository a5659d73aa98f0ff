// The DXF background reader and the entity searches at size: LoadDXF of
// 100,000 LWPOLYLINEs with 300,000 segments, and of the same segments as
// 10,000 INSERTs of a 30-entity block; FindDXFEnt a pick in that drawing;
// FindDXFTextByString over 100,000 texts. Run one benchmark a process
// (--benchmark_filter) for its own peak memory.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "store/nv10gdi.h"

namespace {

// The static is set on the first call, so the random suffix is drawn once and later calls return
// the same directory. Processes running side by side get different ones.
std::filesystem::path bench_dir() {
  static std::filesystem::path d = [] {
    auto p =
        std::filesystem::temp_directory_path() / ("nv_bench_dxf_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(p);
    return p;
  }();
  return d;
}

// Collects DXF text, in which a group is two lines: the code, padded to three places, and then the
// value.
struct Groups {
  std::string s;
  void g(int code, const std::string& v) {
    char c[8];
    std::snprintf(c, sizeof c, "%3d\n", code);
    s += c;
    s += v;
    s += '\n';
  }
  // A plain integer argument would choose this overload and be written as 4.000000. Integer groups
  // such as 70 and 90 are therefore passed as strings.
  void g(int code, double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.6f", v);
    g(code, std::string(b));
  }
};

// Declares the three layers that the entities of all the drawings name in group 8; a new layer
// name used there belongs in this list as well.
std::string header() {
  Groups h;
  h.g(0, "SECTION");
  h.g(2, "TABLES");
  h.g(0, "TABLE");
  h.g(2, "LAYER");
  for (const char* name : {"0", "Mains", "Services"}) {
    h.g(0, "LAYER");
    h.g(2, name);
    h.g(70, "0");
    h.g(62, "1");
  }
  h.g(0, "ENDTAB");
  h.g(0, "ENDSEC");
  return h.s;
}

// 100,000 polylines of four vertices on a 1000 x 100 grid of 10-unit cells.
std::string write_polylines() {
  const std::string base = (bench_dir() / "polylines").string();
  Groups e;
  e.s = header();
  e.g(0, "SECTION");
  e.g(2, "ENTITIES");
  for (int r = 0; r < 100000; ++r) {
    const double x = (r % 1000) * 10.0, y = (r / 1000) * 10.0;
    e.g(0, "LWPOLYLINE");
    e.g(8, r % 2 ? "Mains" : "Services");
    // The vertex count must agree with the loop below. Four vertices make three segments, hence
    // 300,000 for the drawing.
    e.g(90, "4");
    e.g(70, "0");
    // A zigzag at x + 0, 3, 6 and 9 with y rising by 2 at every other vertex, so a polyline stays
    // inside its 10-unit cell.
    for (int k = 0; k < 4; ++k) e.g(10, x + k * 3), e.g(20, y + (k % 2) * 2);
  }
  e.g(0, "ENDSEC");
  e.g(0, "EOF");
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // name is returned. The name goes back without .dxf, the form in which it is handed to LoadDXF.
  std::ofstream(base + ".dxf") << e.s;
  return base;
}

// A block of 30 lines inserted 10,000 times on a 100 x 100 grid.
std::string write_inserts() {
  const std::string base = (bench_dir() / "inserts").string();
  Groups e;
  e.s = header();
  e.g(0, "SECTION");
  e.g(2, "BLOCKS");
  e.g(0, "BLOCK");
  e.g(2, "FITTING");
  e.g(10, 0.0), e.g(20, 0.0);
  for (int k = 0; k < 30; ++k) {
    e.g(0, "LINE");
    // In DXF, block entities on layer 0 take the layer of their INSERT, which is Mains here.
    e.g(8, "0");
    e.g(10, k * 0.3), e.g(20, 0.0), e.g(11, k * 0.3), e.g(21, 5.0);
  }
  e.g(0, "ENDBLK");
  e.g(0, "ENDSEC");
  e.g(0, "SECTION");
  e.g(2, "ENTITIES");
  for (int r = 0; r < 10000; ++r) {
    e.g(0, "INSERT");
    e.g(8, "Mains");
    e.g(2, "FITTING");
    e.g(10, (r % 100) * 100.0), e.g(20, (r / 100) * 100.0);
    // Scale 1 keeps the block's size; the rotation cycles through 0, 30, 60 and 90 degrees.
    e.g(41, 1.0), e.g(42, 1.0), e.g(50, (r % 4) * 30.0);
  }
  e.g(0, "ENDSEC");
  e.g(0, "EOF");
  std::ofstream(base + ".dxf") << e.s;
  return base;
}

// 100,000 texts "Valve n".
std::string write_texts() {
  const std::string base = (bench_dir() / "texts").string();
  Groups e;
  e.s = header();
  e.g(0, "SECTION");
  e.g(2, "ENTITIES");
  for (int r = 0; r < 100000; ++r) {
    e.g(0, "TEXT");
    e.g(8, "Mains");
    e.g(10, (r % 1000) * 10.0), e.g(20, (r / 1000) * 10.0), e.g(40, 1.5);
    e.g(1, "Valve " + std::to_string(r));
  }
  e.g(0, "ENDSEC");
  e.g(0, "EOF");
  std::ofstream(base + ".dxf") << e.s;
  return base;
}

// Large blocks that malloc maps directly are counted in hblkhd and not in uordblks, so both are
// needed for the bytes in use.
double heap_mb() {
  struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd) / (1024 * 1024);
}

double peak_mb() {
  struct rusage u;
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss / 1024.0;
}

int32_t drawing_row() {
  ReallocImg(1);
  SetImgVal(1, 2, "", 2);
  SetImgVal(1, 8, "", 1);
  return 1;
}

// The caller has already built the drawing's text in memory, which may have raised the process's
// peak; peak_before_MB shows how much of peak_MB was there before loading. row_MB has to be read
// before FreeImg releases the drawing.
void load_bench(benchmark::State& state, const std::string& base) {
  const int32_t row = drawing_row();
  const double before = heap_mb(), peak_before = peak_mb();
  int32_t got = 0;
  for (auto _ : state) got = LoadDXF(row, base.c_str());
  state.counters["entities"] = got;
  state.counters["row_MB"] = heap_mb() - before;
  state.counters["peak_MB"] = peak_mb();
  state.counters["peak_before_MB"] = peak_before;
  FreeImg(1, 1, 1, 1);
}

void BM_LoadDXF_Polylines(benchmark::State& state) { load_bench(state, write_polylines()); }
BENCHMARK(BM_LoadDXF_Polylines)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadDXF_Inserts(benchmark::State& state) { load_bench(state, write_inserts()); }
BENCHMARK(BM_LoadDXF_Inserts)->Unit(benchmark::kMillisecond)->Iterations(3);

// Picks at random places of the polyline drawing, every kind of search.
void BM_FindDXFEnt(benchmark::State& state) {
  const int32_t row = drawing_row();
  const std::string base = state.range(0) ? write_inserts() : write_polylines();
  const int32_t n = LoadDXF(row, base.c_str());
  // The fixed seed repeats the same picks from run to run, so timings can be compared.
  std::mt19937 rng(7);
  // The picks cover the drawing's extent: 100 rows of 10 units give y up to 1000 for the
  // polylines, 100 rows of 100 units give 10000 for the inserts. Both are about 10000 wide.
  std::uniform_real_distribution<double> ux(0, 10000), uy(0, 1000 * (state.range(0) ? 10 : 1));
  char name[300];
  int32_t r = 0, first = 0, last = 0, found = 0;
  int16_t layer = 0;
  for (auto _ : state) {
    found += FindDXFEnt(2, 4, -1, ux(rng), uy(rng), &r, &layer, name, &first, &last) > 0;
  }
  state.counters["entities"] = n;
  // A total over the iterations, so it is to be read against their number; picks that hit nothing
  // are timed too.
  state.counters["found"] = found;
  FreeImg(1, 1, 1, 1);
}
// Argument 0 searches the polyline drawing, 1 the one made of block inserts.
BENCHMARK(BM_FindDXFEnt)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The worst case: a text that no entity holds, so every text is compared.
void BM_FindDXFTextByString(benchmark::State& state) {
  const int32_t row = drawing_row();
  const int32_t n = LoadDXF(row, write_texts().c_str());
  double x = 0, y = 0;
  int32_t found = 0;
  for (auto _ : state) {
    // This differs from the last text written, Valve 99999, in letter case alone. A search from
    // the front passes the other 99,999 texts first, whether or not it then matches.
    found += FindDXFTextByString(row, "VALVE 99999", &x, &y, 0) > 0;
    found += FindDXFTextByString(row, "HYDRANT", &x, &y, 0) > 0;
  }
  state.counters["entities"] = n;
  state.counters["found"] = found;
  // An iteration makes both searches, so its time has to be halved for the cost of one.
  state.counters["searches_per_iteration"] = 2;
  FreeImg(1, 1, 1, 1);
}
BENCHMARK(BM_FindDXFTextByString)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
