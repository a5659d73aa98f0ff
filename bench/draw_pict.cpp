// The whole picture of the 100,000-pipe model with 10,000 user texts and
// 10,000 user graphics, on a 1920 x 1080 view with labels off and on, and
// the same model plotted to a PDF (time and file size).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <filesystem>

#include "bench/store_model_gen.h"
#include "platform/qt/qt_dc.h"
#include "platform/qt/recording_dc.h"

namespace {

constexpr int kTexts = 10000, kGraphics = 10000;
constexpr double kLeft = -100, kTop = 10100, kRight = 100000, kBottom = -100;

struct Settings {
  int32_t options[101] = {};
  int32_t view[201] = {};
  float decimals[41] = {};
};
Settings g_settings;

void add_annotation() {
  ReadUserText(1, 0, "", 0);
  ReadUGData(1, 0, "", 0);
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> ux(0, 99900), uy(0, 9900);
  ReallocTXY(kTexts);
  for (int i = 1; i <= kTexts; ++i) {
    GetNextGtxCnt();
    SetGtxVal(i, 601, i % 5 == 0 ? "Wrapped note over three lines" : "Note", 0);
    SetGtxVal(i, 617, "", ux(rng));
    SetGtxVal(i, 618, "", uy(rng));
    SetGtxVal(i, 603, "", 40);
    SetGtxVal(i, 604, "", i % 5 == 0 ? 300 : 0);
    SetGtxVal(i, 608, "", 0x800000);
    SetGtxVal(i, 609, "", 0);
  }
  ReallocUgd(kGraphics);
  for (int i = 1; i <= kGraphics; ++i) {
    GetNextUgdCnt();
    const double x = ux(rng), y = uy(rng);
    SetUgdVal(i, 701, i);
    SetUgdVal(i, 702, i % 2);  // symbols and lines
    SetUgdVal(i, 703, x);
    SetUgdVal(i, 704, y);
    SetUgdVal(i, 706, x + 300);
    SetUgdVal(i, 707, y + 100);
    SetUgdVal(i, 709, 40);
    SetUgdVal(i, 710, i % 2 ? 11 + i % 5 : 2);
    SetUgdVal(i, 711, 0x008000);
    SetUgdVal(i, 712, i % 2 ? 1 : 60);
    SetUgdVal(i, 713, 0);
  }
}

void settings(bool labels) {
  auto& v = g_settings.view;
  v[0] = 300;
  v[1] = 0x0000C0;
  v[2] = 0x804000;
  v[5] = 0xFFFFFF;
  v[10] = 1;
  v[21] = 2;
  v[28] = v[32] = v[33] = v[109] = 1;
  v[30] = 200;
  v[31] = 0x800080;
  v[111] = 1;
  v[112] = 3;
  v[43] = v[44] = v[45] = labels ? 1 : 0;
  v[3] = v[134] = v[144] = 1 << 30;
  v[6] = v[115] = v[116] = 8;
  v[49] = 1;    // link ID
  v[69] = 301;  // node name
  v[89] = 401;  // customer ID
  g_settings.options[29] = 100;
  g_settings.options[6] = 60;
  g_settings.options[8] = 10;
  g_settings.options[4] = 40;
  g_settings.options[15] = g_settings.options[27] = 1;
  g_settings.options[2] = 20;
  g_settings.options[75] = 100;
}

int32_t picture() {
  int16_t a = 1, b = 1, c = 1;
  const int32_t links = static_cast<int32_t>(GetPdtVal(0, nullptr, 100));
  const int32_t nodes = static_cast<int32_t>(GetNdtVal(0, nullptr, 368));
  const int32_t custs = static_cast<int32_t>(GetCdtVal(0, nullptr, 448));
  return DrawPict(1, links, 1, nodes, 1, custs, 1, kTexts, 1, kGraphics, 1, &a, &b, &c, 0);
}

// Range 0: labels; range 1: the view, 0 the whole model, 1 a tenth of its
// width (where pipes are long enough on the screen for their labels).
void view_window(int64_t zoom, double& l, double& t, double& r, double& b) {
  l = kLeft, t = kTop, r = kRight, b = kBottom;
  if (zoom == 0) return;
  r = l + (kRight - kLeft) / 10;
  b = t - (r - l) * 1080 / 1920;
}

void BM_DrawPict(benchmark::State& st) {
  settings(st.range(0) != 0);
  double l, t, r, b;
  view_window(st.range(1), l, t, r, b);
  QImage view(1920, 1080, QImage::Format_RGB32);
  nv::platform::QtDc dc(&view);
  for (auto _ : st) {
    view.fill(Qt::white);
    SetDrawVars(0, &dc, nullptr, 1, g_settings.options, g_settings.view, g_settings.decimals, nullptr, 0, 0, 0, 0,
                0, 0);
    SetNVGDIScale(l, t, r, b, 1920, 1080, 1, static_cast<float>(t - b));
    picture();
    benchmark::DoNotOptimize(dc.image());
  }
  st.SetLabel(std::string(st.range(0) ? "labels on" : "labels off") + (st.range(1) ? ", a tenth" : ", whole model"));
  // What one picture writes, counted once outside the timing.
  nv::platform::RecordingDc rec(1920, 1080);
  SetDrawVars(0, &rec, nullptr, 1, g_settings.options, g_settings.view, g_settings.decimals, nullptr, 0, 0, 0, 0, 0,
              0);
  SetNVGDIScale(l, t, r, b, 1920, 1080, 1, static_cast<float>(t - b));
  picture();
  st.counters["texts_written"] = static_cast<double>(rec.calls_named("TextOutA").size());
  st.counters["lines"] = static_cast<double>(rec.calls_named("LineTo").size());
}

void BM_PlotToPdf(benchmark::State& st) {
  settings(false);
  const std::string pdf = (nv::bench::bench_dir() / "plot.pdf").string();
  double bytes = 0;
  for (auto _ : st) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(300);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setOutputFileName(QString::fromStdString(pdf));
    nv::platform::QtDc dc(&printer);
    SetDrawVars(1, &dc, nullptr, 1, g_settings.options, g_settings.view, g_settings.decimals, nullptr, 0, 0, 0, 0,
                0, 0);
    SetNVGDIScale(kLeft, kTop, kRight, kBottom, 1920, 1080, 1, static_cast<float>(kTop - kBottom));
    int32_t w = 0, h = 0, cx = 0, cy = 0;
    StartPlot(&dc, &dc, 150, 150, 150, 150, kLeft, kTop, kRight, kBottom, "Arial", 0, 1, 1, 0, 0, nullptr, 0, 0, 0,
              0, 0, 0, 0, 0, 0, nullptr, "", 0, "", 0, 0, 100, "Letter", "Benchmark", "", 1, "Feet", &w, &h, &cx, &cy,
              0, 0);
    picture();
    EndPlot(&dc);
  }
  bytes = static_cast<double>(std::filesystem::file_size(pdf));
  st.counters["pdf_bytes"] = bytes;
}

BENCHMARK(BM_DrawPict)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlotToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  nv::bench::generate_model();
  SetPipeFacSettings(0, 0, 1);  // every link of the model shown
  // Every item with its label shown.
  for (int i = 1; i <= nv::bench::kPipes; ++i) SetPdtVal(i, 26, "", 1);
  for (int i = 1; i <= nv::bench::kNodes; ++i) SetNdtVal(i, 326, "", 1);
  for (int i = 1; i <= nv::bench::kCustomers; ++i) SetCdtVal(i, 411, "", 1);
  add_annotation();
  return nv::bench::run_store_benchmarks(argc, argv);
}
