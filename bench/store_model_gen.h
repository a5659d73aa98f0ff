// The store benchmark's generated model, shared by the benchmarks that
// measure on it: 100,000 nodes on a grid, 100,000 pipes of three vertices
// each to the next node, 50,000 customers, saved as one model file set.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "store/nv10gdi.h"

namespace nv::bench {

inline constexpr int kNodes = 100000, kPipes = 100000, kVerticesPerPipe = 3, kCustomers = 50000;

inline std::filesystem::path bench_dir() {
  static std::filesystem::path d = [] {
    auto p = std::filesystem::temp_directory_path() /
             ("nv_bench_records_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(p);
    return p;
  }();
  return d;
}

inline std::string model_path() { return (bench_dir() / "big").string(); }

inline void empty_model() {
  FreeModel();
  ReadNdt("", 1, 10.1f);
  ReadVtx("", 1);
  ReadPdt("", 1, "PSIG", 1);
  ReadCdt("", 1);
}

// A grid of nodes, each pipe a polyline of three vertices to its neighbour.
inline void generate_model() {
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

inline void read_model() {
  FreeModel();
  const std::string m = model_path();
  ReadNdt(m.c_str(), 0, 10.1f);
  ReadVtx(m.c_str(), 0);
  ReadPdt(m.c_str(), 1, "PSIG", 0);
  ReadCdt(m.c_str(), 0);
}

// The model generated on first use, then read afresh for each run.
inline void fresh_store_model() {
  static bool generated = false;
  if (!generated) {
    generate_model();
    generated = true;
  }
  read_model();
}

inline double records_bytes() {
  return kNodes * double(sizeof(Ndt) + sizeof(NXY)) + kPipes * double(sizeof(Pdt) + sizeof(PXY)) +
         kCustomers * double(sizeof(Cdt) + sizeof(CXY)) + kPipes * kVerticesPerPipe * double(sizeof(Vtx));
}

// Runs the benchmarks, then frees the model and removes the generated files.
inline int run_store_benchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  FreeModel();
  std::error_code ec;
  std::filesystem::remove_all(bench_dir(), ec);
  return 0;
}

}  // namespace nv::bench
