// Coordinates and maps on the store benchmark's model (100,000 nodes and
// pipes, 300,000 vertices, 50,000 customers): the whole model converted
// from a Lambert grid in feet to longitudes and latitudes (time and the
// memory of its one undo step), schematic coordinates from pipe lengths,
// and a Web L/L view's picture composed from tiles at hand (1600 x 1000
// pixels, drawn into an image).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <map>

#include "background/CalcXY.h"
#include "background/geomap.h"
#include "background/model_conversion.h"
#include "background/projection_files.h"
#include "base/shell_globals.h"
#include "bench/qt_bench_main.h"
#include "bench/store_model_gen.h"
#include "editing/undo_journal.h"
#include "editwin/view_settings.h"
#include "platform/qt/qt_dc.h"
#include "platform/ui_hooks.h"

namespace {

using namespace nv::editor;

const char* kLambert =
    "PROJCS[\"NAD_1983_StatePlane_California_III_FIPS_0403_Feet\",GEOGCS[\"GCS_North_American_1983\","
    "DATUM[\"D_North_American_1983\",SPHEROID[\"GRS_1980\",6378137.0,298.257222101]],PRIMEM[\"Greenwich\",0."
    "0],"
    "UNIT[\"Degree\",0.0174532925199433]],PROJECTION[\"Lambert_Conformal_Conic\"],PARAMETER[\"False_"
    "Easting\","
    "6561666.667],PARAMETER[\"False_Northing\",1640416.667],PARAMETER[\"Central_Meridian\",-120.5],"
    "PARAMETER[\"Standard_Parallel_1\",38.4333333333333],PARAMETER[\"Standard_Parallel_2\",37.0666666666667],"
    "PARAMETER[\"Latitude_Of_Origin\",36.5],UNIT[\"Foot_US\",0.304800609601219]]";

double undo_bytes() {
  const UndoStep* s = current_undo_step();
  const int16_t slot = current_undo_slot();
  return GetUndoCapacity(slot, 1) * double(sizeof(Ndt) + sizeof(NXY)) +
         GetUndoCapacity(slot, 2) * double(sizeof(Pdt) + sizeof(PXY)) +
         GetUndoCapacity(slot, 3) * double(sizeof(Cdt) + sizeof(CXY)) +
         GetUndoCapacity(slot, 4) * double(sizeof(Vtx)) +
         (s ? double(s->Entries.capacity()) * sizeof(UndoEntry) : 0);
}

void BM_ConvertWholeModel(benchmark::State& state) {
  nv::shell::settings_globals().Preferences[4] = 1;
  nv::background::Projection_Params p;
  std::string unit;
  nv::background::read_prj_text(kLambert, p, unit);
  for (auto _ : state) {
    state.PauseTiming();
    nv::bench::generate_model();
    Set_Coordinate_Units("Feet");
    Undo_Max_Steps() = 10;
    Undo_Init();
    int16_t lengths = 1, conversion = 1;
    std::string target = "Feet";
    state.ResumeTiming();
    nv::background::Project_Model(p, lengths, conversion, target);
    state.PauseTiming();
    state.counters["undo_MB"] = undo_bytes() / 1e6;
    const UndoStep* s = current_undo_step();
    state.counters["entries"] = s ? s->Entry_Count : 0;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ConvertWholeModel)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CalcXY(benchmark::State& state) {
  nv::shell::settings_globals().Preferences[4] = 1;
  for (auto _ : state) {
    state.PauseTiming();
    nv::bench::generate_model();
    Set_Coordinate_Units("Feet");
    Undo_Max_Steps() = 10;
    Undo_Init();
    nv::background::CalcXY w;
    w.TXT->setText("1");
    state.ResumeTiming();
    w.Calc_XY();
  }
}
BENCHMARK(BM_CalcXY)->Unit(benchmark::kMillisecond)->Iterations(1);

// Tiles at hand, one colour each.
class HeldTiles : public nv::platform::MapService {
 public:
  const nv::platform::MapTile* tile(int z, int32_t x, int32_t y) override {
    auto& t = tiles_[(int64_t(z) << 50) ^ (int64_t(x) << 25) ^ y];
    if (t.pixels.empty()) {
      t.width = t.height = 256;
      t.pixels.assign(256 * 256, 0xFF000000u | uint32_t(x * 40503u + y * 9176u));
    }
    return &t;
  }
  bool locate(const std::string&, double&, double&) override { return false; }

 private:
  std::map<int64_t, nv::platform::MapTile> tiles_;
};

void BM_WebViewFromHeldTiles(benchmark::State& state) {
  HeldTiles tiles;
  std::vector<uint32_t> picture;
  QImage image(1600, 1000, QImage::Format_RGB32);
  nv::platform::QtDc dc(&image);
  nv::platform::DibInfo info;
  info.width = 1600;
  info.height = -1000;
  info.bit_count = 32;
  // London, 0.32 degree wide: zoom 12.
  for (auto _ : state) {
    nv::background::compose_map(tiles, -0.29, 51.56, 0.03, 51.46, 1600, 1000, 12, 0xFFFFFFFFu, picture);
    dc.StretchDIBits(0, 0, 1600, 1000, 0, 0, 1600, 1000, picture.data(), picture.size() * 4, info,
                     nv::platform::SRCCOPY);
  }
}
BENCHMARK(BM_WebViewFromHeldTiles)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  nv::bench::run_qt_benchmarks(argc, argv);
  FreeModel();
  return 0;
}
