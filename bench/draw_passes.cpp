// The link and node passes painting the store benchmark's model (100,000
// pipes of three vertices, 100,000 nodes) into a 1920 x 1080 picture: the
// whole model in view and zoomed to a tenth of its width, plain (no
// labels, arrows or link symbols) and with labels and arrows, on the
// image-backed context and on the recording one with its log emptied
// before each picture (the engine's own share).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <memory>

#include "bench/store_model_gen.h"
#include "platform/qt/qt_dc.h"
#include "platform/qt/recording_dc.h"
#include "store/draw/draw_vars.h"
#include "store/draw/passes.h"

using namespace nv::platform;

namespace {

QGuiApplication* app() {
  static int argc = 1;
  static char name[] = "bench_draw_passes";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* a = new QGuiApplication(argc, argv);
  return a;
}

struct Settings {
  int32_t options[101] = {};
  int32_t view[201] = {};
  float decimals[41] = {};
};

void model_once() {
  static bool made = false;
  if (made) return;
  made = true;
  nv::bench::generate_model();
  for (int i = 1; i <= nv::bench::kPipes; ++i) {
    SetPdtVal(i, 12, "", 10);  // a flow for the arrows
    SetPdtVal(i, 26, "", 1);
    SetPdtVal(i, 25, "", -1);
  }
  for (int i = 1; i <= nv::bench::kNodes; ++i) {
    SetNdtVal(i, 326, "", 1);
    SetNdtVal(i, 325, "", -1);
    SetNdtVal(i, 328, "", -1);
  }
  SetPipeFacSettings(0, 0, 1);
}

Settings settings(bool labels_and_arrows) {
  Settings s;
  auto& v = s.view;
  v[0] = -10;  // node symbols 1 % of the view height
  v[1] = 0x0000C0;
  v[2] = 0x804000;
  v[5] = 0xFFFFFF;
  v[10] = 1;
  v[111] = 1;
  v[21] = 2;
  v[120] = 900;
  v[3] = v[134] = 1 << 30;  // labels at every zoom
  v[6] = v[115] = 8;
  s.options[29] = 10;  // the repaint pump every tenth of the range
  s.options[31] = 1;   // lines clipped to the view
  if (labels_and_arrows) {
    v[4] = v[36] = 1;
    v[117] = -10;
    v[43] = v[44] = 1;
    v[69] = 301;
    v[49] = 86;
  }
  return s;
}

// One picture: the values the main picture derives, then its two passes.
void picture(DrawDC* dc, Settings& s, bool tenth) {
  const double cx = 50000, cy = 4950, w = tenth ? 10200 : 102000, h = w * 1080 / 1920;
  SetDrawVars(0, dc, nullptr, 1, s.options, s.view, s.decimals, nullptr, 0, 0, 0, 0, 0, std::hypot(w, h));
  SetNVGDIScale(cx - w / 2, cy + h / 2, cx + w / 2, cy - h / 2, 1920, 1080, 1, static_cast<float>(h));
  auto& st = nv::store::draw_state();
  st.ViewHeight = static_cast<float>(h);
  st.SymbolSize = static_cast<float>(h * 0.01);
  st.LabelNorthAngle = 0;
  st.LabelFontAngle = 0;
  static int16_t pipe_colours = 1, node_colours = 1;
  const DcObject leader = dc->CreatePen(PS_SOLID, 1, 0);
  nv::store::DrawPipes(1, nv::bench::kPipes, 1, &pipe_colours, 0, 96, 0xFFFFFF, static_cast<float>(w), 1, 1, 1,
                       leader, 1, 0);
  nv::store::DrawNodes(leader, 1, nv::bench::kNodes, 1, &node_colours, 0, 96, 0xFFFFFF, 1, 1, 1);
  dc->DeleteObject(leader);
}

void BM_PaintImage(benchmark::State& state) {
  app();
  model_once();
  Settings s = settings(state.range(1) != 0);
  QImage img(1920, 1080, QImage::Format_RGB32);
  for (auto _ : state) {
    img.fill(Qt::white);
    QtDc dc(&img);
    picture(&dc, s, state.range(0) != 0);
    benchmark::DoNotOptimize(dc.image()->constBits());
  }
}
BENCHMARK(BM_PaintImage)
    ->ArgNames({"tenth", "labels_arrows"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

void BM_PaintRecording(benchmark::State& state) {
  app();
  model_once();
  Settings s = settings(state.range(1) != 0);
  RecordingDc dc(1920, 1080);
  size_t calls = 0;
  for (auto _ : state) {
    dc.clear();
    picture(&dc, s, state.range(0) != 0);
    calls = dc.calls().size();
  }
  state.counters["dc_calls"] = static_cast<double>(calls);
}
BENCHMARK(BM_PaintRecording)
    ->ArgNames({"tenth", "labels_arrows"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return nv::bench::run_store_benchmarks(argc, argv); }
