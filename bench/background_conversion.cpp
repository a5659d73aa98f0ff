// A background drawing's polyline of 10,000 segments picked and turned into
// one pipe (command 240), on an empty model.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/qt_bench_main.h"
#include "editor/background_entities.h"
#include "editwin/edit_state.h"
#include "editwin/editor_state.h"
#include "editwin/prompt_wait.h"
#include "editwin/store_counts.h"
#include "platform/ui_hooks.h"
#include "store/gis/exports_dxf.h"
#include "store/gis/exports_gis.h"
#include "store/nv10gdi.h"

namespace {

using namespace nv::editor;

constexpr int kSegments = 10000;

std::string group(int code, const std::string& v) { return std::to_string(code) + "\n" + v + "\n"; }

// A zig-zag street of 10,000 straight segments, 10 units each.
std::string drawing_path() {
  static const std::string path = [] {
    const std::string base = (std::filesystem::temp_directory_path() / "nv_bench_polyline").string();
    std::ofstream out(base + ".dxf");
    out << group(0, "SECTION") << group(2, "ENTITIES") << group(0, "LWPOLYLINE") << group(8, "MAINS")
        << group(5, "1F") << group(90, std::to_string(kSegments + 1)) << group(70, "0");
    for (int i = 0; i <= kSegments; ++i)
      out << group(10, std::to_string(i * 10.0)) << group(20, std::to_string(i % 2 == 0 ? 0.0 : 3.0));
    out << group(0, "ENDSEC") << group(0, "EOF");
    return base;
  }();
  return path;
}

void fresh_model() {
  FreeModel();
  ReadNdt("", 1, 10.1f);
  ReadVtx("", 1);
  ReadPdt("", 1, "PSIG", 1);
  ReadCdt("", 1);
  SetGlobalUnits("FT", "PSIG", "CFH", 1, 1, 1, 0.001f);
  FreeImg(1, 10, 1, 1);
  ReallocImg(1);
  SetImgVal(1, 1, (drawing_path() + ".dxf").c_str(), 0);
  SetImgVal(1, 2, "", 2);
  SetImgVal(1, 4, "", 1);
  SetImgVal(1, 8, "", 1);
  LoadDXF(1, drawing_path().c_str());
}

void BM_ConvertPolylineOf10000Segments(benchmark::State& state) {
  int32_t vertices = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fresh_model();
    int wait = 0;
    wait_started_hook() = [&wait] {
      WaitState& w = wait_state();
      if (wait++ == 0) {
        w.Click_Point.X = 15;
        w.Click_Point.Y = 1.5;
        w.Click_State = 1;
      } else {
        w.Click_State = 2;  // the end of the selection
      }
    };
    nv::platform::script_answers({NV_ID_YES});
    state.ResumeTiming();
    CMD_Convert_Lines_To_Pipes(0, 2);
    state.PauseTiming();
    wait_started_hook() = nullptr;
    vertices = int32_t(GetVtxVal(0, 807));
    state.ResumeTiming();
  }
  state.counters["pipes"] = pipe_count();
  state.counters["vertices"] = vertices;
}
BENCHMARK(BM_ConvertPolylineOf10000Segments)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { nv::bench::run_qt_benchmarks(argc, argv); }
