// Extracting pipes and tracing on the 100,000-pipe model: 50,000 selected
// polyline pipes (150,000 vertices) with the 25,000 customers on them
// written as a model of their own; a trace in all directions over the
// 100,000 pipes with every section of the results file.
#include <benchmark/benchmark.h>

#include <fstream>

#include "base/menu_seams.h"
#include "base/shell_globals.h"
#include "bench/qt_bench_main.h"
#include "bench/store_model_gen.h"
#include "editing/edit_fields.h"
#include "editor/extract_pipes.h"
#include "editor/trace_commands.h"
#include "editwin/editor_seams.h"
#include "editwin/picking.h"

namespace {

using namespace nv::editor;

constexpr int32_t kSelected = 50000;

void fresh_model() {
  nv::bench::generate_model();
  PXY* pxy = GetPXYAddress();
  for (int32_t p = 1; p <= nv::bench::kPipes; ++p) {
    pxy[p].Active = 1;
    pxy[p].Report = 1;
  }
  // One customer on each even pipe.
  for (int32_t c = 1; c <= nv::bench::kCustomers; ++c) set_pd(cdi(c, 433), 22, 1);
  auto& g = nv::shell::settings_globals();
  g.Settings_Folder = nv::bench::bench_dir().string() + "/";
  g.Current_Model = nv::bench::model_path();
  SetGlobalGDI(g.Settings_Folder.c_str(), g.Settings_Folder.c_str());
}

void BM_Extract50000PipesWithVerticesAndCustomers(benchmark::State& state) {
  fresh_model();
  std::vector<int32_t>& set = pick_state().Selection_Set;
  set.assign(1, kSelected);
  for (int32_t p = 1; p <= kSelected; ++p) set.push_back(p);
  const std::string target = (nv::bench::bench_dir() / "part").string();
  ExtractCounts counts;
  for (auto _ : state) {
    if (!Write_Extracted_Model(target, true, counts)) state.SkipWithError("the extraction failed");
  }
  state.counters["pipes"] = counts.links;
  state.counters["nodes"] = counts.nodes;
  state.counters["customers"] = counts.customers;
  state.counters["vertices"] = counts.vertices;
}
BENCHMARK(BM_Extract50000PipesWithVerticesAndCustomers)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TraceAllDirections100000PipesAllSections(benchmark::State& state) {
  fresh_model();
  const std::string spec = nv::bench::bench_dir().string() + "/nvtrace.ini";
  {
    std::ofstream f(spec, std::ios::binary);
    f << "2\r\n255\r\n1\r\n" << nv::bench::bench_dir().string() << "/trace\r\n8\r\n1\r\n0\r\n5\r\n"
      << "2\r\n1\r\n5\r\n4\r\n3\r\n0\r\n";
  }
  editor_seams().SetTrace = []() -> int16_t { return 8; };
  editor_seams().Get_Panel_Item = [](int16_t kind) -> int32_t { return kind == 2 ? 1 : 0; };
  // The results file is written; the viewer is not opened.
  nv::shell::menu_seams().Show_Form = [](const std::string&, bool) {};
  for (auto _ : state) CMD_TRACE(0);
  std::ifstream in(nv::bench::bench_dir().string() + "/trace.trc", std::ios::binary | std::ios::ate);
  state.counters["trc_bytes"] = double(in.tellg());
}
BENCHMARK(BM_TraceAllDirections100000PipesAllSections)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  nv::bench::run_qt_benchmarks(argc, argv);
  FreeModel();
  std::error_code ec;
  std::filesystem::remove_all(nv::bench::bench_dir(), ec);
  return 0;
}
