// The link and node passes painting the store benchmark's model (100,000
// pipes of three vertices, 100,000 nodes) into a 1920 x 1080 picture: the
// whole model in view and zoomed to a tenth of its width, plain (no
// labels, arrows or link symbols) and with labels and arrows, on the
// image-backed context, on the recording one with its log emptied before
// each picture, and on an image context that paints nothing (the engine's
// own share, with the context's bookkeeping). The counters split the time
// between the two passes.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <chrono>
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
  // Offscreen unless the caller named a platform: the benchmark needs no display.
  if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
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

Settings settings(bool labels_and_arrows, bool node_symbols) {
  Settings s;
  auto& v = s.view;
  // Node symbols 1 % of the view height (10.8 pixels), or one length unit:
  // under the five pixels a symbol needs on the screen.
  v[0] = node_symbols ? -10 : 10;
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

// The image context with its painting left out.
class PaintlessDc : public QtDc {
 public:
  using QtDc::QtDc;

 protected:
  void paint_line(DcPoint, DcPoint) override {}
  void paint_polyline(const DcPoint*, int32_t) override {}
  void paint_polygon(const DcPoint*, int32_t) override {}
  void paint_rectangle(const DcRect&) override {}
  void paint_ellipse(const DcRect&) override {}
  void paint_pie(const DcRect&, double, double) override {}
  void paint_arc(const DcRect&, double, double) override {}
  void paint_fill_rect(const DcRect&, const DcObjectData&) override {}
  void paint_path(const std::vector<DcPathElement>&, bool, bool) override {}
  int32_t paint_text(int32_t, int32_t, const char*, int32_t) override { return 1; }
};

struct Split {
  double pipes = 0, nodes = 0;  // seconds
};

// One picture: the values the main picture derives, then its two passes.
void picture(DrawDC* dc, Settings& s, bool tenth, Split& split) {
  const double cx = 50000, cy = 4950, w = tenth ? 10200 : 102000, h = w * 1080 / 1920;
  SetDrawVars(0, dc, nullptr, 1, s.options, s.view, s.decimals, nullptr, 0, 0, 0, 0, 0, std::hypot(w, h));
  SetNVGDIScale(cx - w / 2, cy + h / 2, cx + w / 2, cy - h / 2, 1920, 1080, 1, static_cast<float>(h));
  auto& st = nv::store::draw_state();
  st.ViewHeight = static_cast<float>(h);
  st.SymbolSize = s.view[0] < 0 ? static_cast<float>(h * 0.01) : 1.0f;
  st.LabelNorthAngle = 0;
  st.LabelFontAngle = 0;
  static int16_t pipe_colours = 1, node_colours = 1;
  const DcObject leader = dc->CreatePen(PS_SOLID, 1, 0);
  using clock = std::chrono::steady_clock;
  const auto t0 = clock::now();
  nv::store::DrawPipes(1, nv::bench::kPipes, 1, &pipe_colours, 0, 96, 0xFFFFFF, static_cast<float>(w), 1, 1,
                       1, leader, 1, 0);
  const auto t1 = clock::now();
  nv::store::DrawNodes(leader, 1, nv::bench::kNodes, 1, &node_colours, 0, 96, 0xFFFFFF, 1, 1, 1);
  const auto t2 = clock::now();
  dc->DeleteObject(leader);
  split.pipes += std::chrono::duration<double>(t1 - t0).count();
  split.nodes += std::chrono::duration<double>(t2 - t1).count();
}

void report(benchmark::State& state, const Split& split) {
  const double n = static_cast<double>(state.iterations());
  state.counters["pipes_ms"] = split.pipes * 1000 / n;
  state.counters["nodes_ms"] = split.nodes * 1000 / n;
}

template <class Dc>
void BM_PaintImage(benchmark::State& state) {
  app();
  model_once();
  Settings s = settings(state.range(1) != 0, state.range(2) != 0);
  QImage img(1920, 1080, QImage::Format_RGB32);
  Split split;
  for (auto _ : state) {
    img.fill(Qt::white);
    Dc dc(&img);
    picture(&dc, s, state.range(0) != 0, split);
    benchmark::DoNotOptimize(dc.image()->constBits());
  }
  report(state, split);
}
BENCHMARK(BM_PaintImage<QtDc>)
    ->ArgNames({"tenth", "labels_arrows", "node_symbols"})
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintImage<PaintlessDc>)
    ->ArgNames({"tenth", "labels_arrows", "node_symbols"})
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void BM_PaintRecording(benchmark::State& state) {
  app();
  model_once();
  Settings s = settings(state.range(1) != 0, state.range(2) != 0);
  RecordingDc dc(1920, 1080);
  size_t calls = 0;
  Split split;
  for (auto _ : state) {
    dc.clear();
    picture(&dc, s, state.range(0) != 0, split);
    calls = dc.calls().size();
  }
  report(state, split);
  state.counters["dc_calls"] = static_cast<double>(calls);
}
BENCHMARK(BM_PaintRecording)
    ->ArgNames({"tenth", "labels_arrows", "node_symbols"})
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return nv::bench::run_store_benchmarks(argc, argv); }
