// The shapefile merges on the store benchmark's model (100,000 nodes,
// 100,000 pipes of three vertices, 50,000 customers): service lines of
// 50,000 customers as one record of two segments each and as two records,
// 10,000 valve locations (half on nodes, half on pipes between vertices)
// and 10,000 junctions at pipe vertices beside free nodes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "base/shell_globals.h"
#include "bench/qt_bench_main.h"
#include "bench/store_model_gen.h"
#include "editing/undo_journal.h"
#include "exchange/exchange_dispatch.h"
#include "exchange/shp/shp_import.h"
#include "platform/ui_hooks.h"

namespace {

using namespace nv::bench;
using Line = std::vector<std::pair<double, double>>;

void put_be(std::string& s, std::size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) s[at + std::size_t(i)] = static_cast<char>(uint32_t(v) >> (24 - 8 * i));
}
template <class T>
void append(std::string& s, T v) {
  s.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// A main file of points (type 1) or of one-part polylines (type 3).
std::string write_shp(const std::string& name, int32_t type, const std::vector<Line>& records) {
  std::string out(100, '\0');
  put_be(out, 0, 9994);
  std::memcpy(out.data() + 28, "\xE8\x03\0\0", 4);
  std::memcpy(out.data() + 32, &type, 4);
  int32_t k = 0;
  for (const Line& r : records) {
    std::string c;
    append(c, type);
    if (type == 3) {
      for (int i = 0; i < 4; ++i) append(c, 0.0);
      append(c, int32_t(1));
      append(c, int32_t(r.size()));
      append(c, int32_t(0));
    }
    for (const auto& [x, y] : r) append(c, x), append(c, y);
    std::string head(8, '\0');
    put_be(head, 0, ++k);
    put_be(head, 4, int32_t(c.size() / 2));
    out += head + c;
  }
  put_be(out, 24, int32_t(out.size() / 2));
  const std::string path = (bench_dir() / name).string();
  std::ofstream(path, std::ios::binary) << out;
  return path;
}

// The corner of the grid square of pipe p (from node p to its right).
std::pair<double, double> corner(int32_t p) { return {(p % 1000) * 100.0, (p / 1000) * 100.0}; }

void prepare() {
  fresh_store_model();
  auto& g = nv::shell::settings_globals();
  g.Dialog_Result = 0;
  g.Settings_Folder = bench_dir().string() + "/";
  nv::shell::model_values().Unit_Names[2] = "Ft";
  nv::shell::model_values().Coord_Units = "Ft";
  nv::editor::Undo_Max_Steps() = 10;
  nv::editor::Undo_Init();
  std::ofstream(bench_dir() / "shpimp_s.ini", std::ios::binary)
      << "1\r\nFt\r\nFt\r\n0\r\n1\r\n0\r\n0\r\n0\r\n";
  std::ofstream(bench_dir() / "shpimp_v.ini", std::ios::binary)
      << "1\r\nFt\r\nFt\r\n0\r\n1\r\n0\r\n0\r\n0\r\n";
  nv::platform::recorded_messages().clear();
}

// Customer c above the middle of pipe 2c, on no main yet.
void place_customers() {
  for (int32_t c = 1; c <= kCustomers; ++c) {
    const auto [x, y] = corner(2 * c);
    SetCdtVal(c, 406, "", x + 50);
    SetCdtVal(c, 407, "", y + 40);
    SetCdtVal(c, 433, "", 0);
    UpdateCXY(c, 0, 0, 0, 0);
  }
}

// Each line from its customer down to half a unit above the pipe's middle vertex.
Line service(int32_t c, int part) {
  const auto [x, y] = corner(2 * c);
  if (part == 1) return {{x + 50, y + 40}, {x + 50, y + 20}};
  if (part == 2) return {{x + 50, y + 20}, {x + 50, y + 5.5}};
  return {{x + 50, y + 40}, {x + 50, y + 20}, {x + 50, y + 5.5}};
}

void report_services(benchmark::State& state) {
  int32_t on_main = 0;
  char b[8] = {};
  for (int32_t c = 1; c <= kCustomers; ++c) on_main += GetCdtVal(c, b, 433) > 0;
  state.counters["served"] = on_main;
}

// The first range(0) customers get a line.
void BM_ShpServiceMerge(benchmark::State& state) {
  const auto n = static_cast<int32_t>(state.range(0));
  std::vector<Line> lines;
  for (int32_t c = 1; c <= n; ++c) lines.push_back(service(c, 0));
  const std::string path = write_shp("services.shp", 3, lines);
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    place_customers();
    state.ResumeTiming();
    nv::exchange::Import_SHP_Service(path, 1, 0);
  }
  report_services(state);
}
BENCHMARK(BM_ShpServiceMerge)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(5000)->Arg(50000);

// The customers' segments first, the segments at the mains after them.
void BM_ShpServiceMultiMerge(benchmark::State& state) {
  const auto n = static_cast<int32_t>(state.range(0));
  std::vector<Line> segments;
  for (int part : {1, 2})
    for (int32_t c = 1; c <= n; ++c) segments.push_back(service(c, part));
  const std::string path = write_shp("servicem.shp", 3, segments);
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    place_customers();
    state.ResumeTiming();
    nv::exchange::Import_SHP_Service_Multi(path, 1, 0);
  }
  report_services(state);
}
BENCHMARK(BM_ShpServiceMultiMerge)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(5000)->Arg(50000);

void BM_ShpValveMerge(benchmark::State& state) {
  std::vector<Line> points;
  for (int32_t k = 1; k <= 5000; ++k) {
    const auto [x, y] = corner(2 * k);
    points.push_back({{x + 0.2, y + 0.2}});    // on node 2k
    points.push_back({{x + 162.5, y + 5.2}});  // on pipe 2k + 1 between its vertices
  }
  const std::string path = write_shp("valves.shp", 1, points);
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    state.ResumeTiming();
    nv::exchange::Import_SHP_Valve(path, 1, 0);
  }
  char b[8] = {};
  state.counters["nodes"] = GetNdtVal(0, b, 368);
}
BENCHMARK(BM_ShpValveMerge)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ShpJunctionMerge(benchmark::State& state) {
  std::vector<Line> points;
  for (int32_t p = 1; p <= 10000; ++p) {
    const auto [x, y] = corner(p);
    points.push_back({{x + 50, y + 5.1}});
  }
  const std::string path = write_shp("junctions.shp", 1, points);
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    // A free node beside the middle vertex of each of the first 10,000 pipes.
    int16_t undo = 0;
    int32_t made = 0;
    for (int32_t p = 1; p <= 10000; ++p) {
      const auto [x, y] = corner(p);
      int32_t n = 0;
      nv::exchange::Add_Import_Node(n, made, "", 0, x + 50, y + 5.2, 0, undo);
    }
    nv::editor::Undo_Init();
    state.ResumeTiming();
    nv::exchange::Import_SHP_Junction(path, 1, 1.0f);
  }
  char b[8] = {};
  state.counters["pipes"] = GetPdtVal(0, b, 100);
}
BENCHMARK(BM_ShpJunctionMerge)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  nv::bench::run_qt_benchmarks(argc, argv, [] {
    FreeModel();
    std::error_code ec;
    std::filesystem::remove_all(nv::bench::bench_dir(), ec);
  });
}
