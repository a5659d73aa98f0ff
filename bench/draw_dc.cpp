// The device-context layer's share of a picture: one-pixel line segments
// and small filled boxes through QtDc onto a full-HD backing image.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <random>
#include <vector>

#include "platform/qt/qt_dc.h"

using namespace nv::platform;

namespace {

QGuiApplication* app() {
  static int argc = 1;
  static char name[] = "bench_draw_dc";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* a = new QGuiApplication(argc, argv);
  return a;
}

// Short segments spread over the picture, as a network's pipes fall.
std::vector<DcPoint> segments(int n) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> x(0, 1919), y(0, 1079), d(-12, 12);
  std::vector<DcPoint> v;
  v.reserve(2 * n);
  for (int i = 0; i < n; ++i) {
    DcPoint a{x(rng), y(rng)};
    v.push_back(a);
    v.push_back({a.x + d(rng), a.y + d(rng)});
  }
  return v;
}

void BM_LineSegments(benchmark::State& state) {
  app();
  const int n = static_cast<int>(state.range(0));
  const auto pts = segments(n);
  QImage img(1920, 1080, QImage::Format_RGB32);
  for (auto _ : state) {
    img.fill(Qt::white);
    QtDc dc(&img);
    const DcObject pen = dc.CreatePen(PS_SOLID, 1, 0x0000FF);
    const DcObject old = dc.SelectObject(pen);
    for (int i = 0; i < n; ++i) {
      dc.MoveToEx(pts[2 * i].x, pts[2 * i].y, nullptr);
      dc.LineTo(pts[2 * i + 1].x, pts[2 * i + 1].y);
    }
    dc.SelectObject(old);
    dc.DeleteObject(pen);
    benchmark::DoNotOptimize(dc.image()->constBits());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_LineSegments)->Arg(400000)->Unit(benchmark::kMillisecond);

void BM_FilledBoxes(benchmark::State& state) {
  app();
  const int n = static_cast<int>(state.range(0));
  const auto pts = segments(n);
  QImage img(1920, 1080, QImage::Format_RGB32);
  for (auto _ : state) {
    img.fill(Qt::white);
    QtDc dc(&img);
    const DcObject pen = dc.CreatePen(PS_SOLID, 1, 0x000000);
    const DcObject brush = dc.CreateSolidBrush(0x00FF00);
    const DcObject op = dc.SelectObject(pen), ob = dc.SelectObject(brush);
    for (int i = 0; i < n; ++i) {
      const DcPoint c = pts[2 * i];
      const DcPoint box[4] = {{c.x - 3, c.y - 3}, {c.x + 3, c.y - 3}, {c.x + 3, c.y + 3}, {c.x - 3, c.y + 3}};
      dc.Polygon(box, 4);
    }
    dc.SelectObject(op);
    dc.SelectObject(ob);
    dc.DeleteObject(pen);
    dc.DeleteObject(brush);
    benchmark::DoNotOptimize(dc.image()->constBits());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FilledBoxes)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
