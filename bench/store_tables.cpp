// Loading the six property tables of 10,000 rows each into the store.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "store/nv10gdi.h"

namespace {

constexpr int kRows = 10000;

struct Kind {
  const char* ext;
  std::size_t record;
  int32_t (*read)(const char*);
};
const Kind kKinds[] = {{"ppf", 432, ReadPLut}, {"rpf", 430, ReadRLut}, {"cpf", 388, ReadCLut},
                       {"vpf", 344, ReadVLut}, {"wpf", 324, ReadWLut}, {"fpf", 436, ReadFLut}};

void put_text(std::vector<unsigned char>& r, std::size_t off, std::size_t width, const std::string& s) {
  std::memset(&r[off], ' ', width);
  std::memcpy(&r[off], s.data(), std::min(s.size(), width));
  if (s.size() < width) r[off + s.size()] = 0;
}
void put_f32(std::vector<unsigned char>& r, std::size_t off, float v) { std::memcpy(&r[off], &v, 4); }

// A table file: the header record, then rows with keys in scattered order
// and the unit names the readers convert by.
std::string make_table(const std::filesystem::path& dir, const Kind& k) {
  std::string path = (dir / (std::string("bench.") + k.ext)).string();
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  std::vector<unsigned char> rec(k.record, 0);
  put_text(rec, 0, 40, "NV.10.2   0");
  f.write(reinterpret_cast<const char*>(rec.data()), static_cast<std::streamsize>(rec.size()));
  for (int i = 0; i < kRows; ++i) {
    std::fill(rec.begin(), rec.end(), 0);
    put_text(rec, 0, 40, "SIZE " + std::to_string((i * 7919) % kRows) + " MM");
    if (k.record == 432) {
      put_f32(rec, 48, 100.0f + i);
      put_f32(rec, 70, 0.03937f);
      put_text(rec, 74, 10, "MM");
      put_text(rec, 88, 10, "KPa");
    } else if (k.record == 430) {
      put_text(rec, 140, 10, "KPa");
    } else if (k.record == 388) {
      put_text(rec, 62, 10, "MCfh/hp");
    } else if (k.record == 344) {
      put_text(rec, 46, 10, "MM");
    } else if (k.record == 436) {
      put_text(rec, 56, 10, "MM");
      put_text(rec, 66, 10, "Meters");
    }
    f.write(reinterpret_cast<const char*>(rec.data()), static_cast<std::streamsize>(rec.size()));
  }
  return path;
}

struct Files {
  std::filesystem::path dir;
  std::vector<std::string> paths;
  Files() {
    dir = std::filesystem::temp_directory_path() / "nv_bench_tables";
    std::filesystem::create_directories(dir);
    for (const Kind& k : kKinds) paths.push_back(make_table(dir, k));
  }
  ~Files() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

Files& files() {
  static Files f;
  return f;
}

void BM_LoadOneTable(benchmark::State& state) {
  const Kind& k = kKinds[state.range(0)];
  const std::string& path = files().paths[state.range(0)];
  state.SetLabel(k.ext);
  for (auto _ : state) benchmark::DoNotOptimize(k.read(path.c_str()));
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_LoadOneTable)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void BM_LoadSixTables(benchmark::State& state) {
  Files& f = files();
  for (auto _ : state) {
    for (std::size_t i = 0; i < std::size(kKinds); ++i)
      benchmark::DoNotOptimize(kKinds[i].read(f.paths[i].c_str()));
  }
  state.SetItemsProcessed(state.iterations() * kRows * 6);
}
BENCHMARK(BM_LoadSixTables)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
