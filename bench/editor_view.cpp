// The editor's view on the 100,000-pipe model at 1920 x 1080: the repaint
// after a pan and after a zoom, and a mouse move over the view (which
// copies the kept picture and draws nothing of the model).
#include <benchmark/benchmark.h>

#include <QApplication>

#include "base/shell_globals.h"
#include "bench/store_model_gen.h"
#include "editwin/GDI.h"
#include "editwin/editor_state.h"
#include "editwin/paint_image.h"
#include "editwin/picking.h"
#include "editwin/view_extents.h"
#include "editwin/view_settings.h"
#include "model/graphic_settings_file.h"
#include "model/header_file.h"
#include "platform/qt/app_setup.h"

namespace {

using namespace nv::editor;

QApplication* app() {
  static int argc = 1;
  static char name[] = "bench_editor_view";
  static char* argv[] = {name, nullptr};
  static QApplication* a = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    auto* made = new QApplication(argc, argv);
    nv::platform::prepare_application();
    return made;
  }();
  return a;
}

int g_item_passes = 0;

GDI* editor() {
  static GDI* g = [] {
    app();
    nv::bench::generate_model();
    // Every pipe and node shown, as their facility type would have them.
    SetPipeFacSettings(0, 0, 1);
    for (int i = 1; i <= nv::bench::kPipes; ++i)
      ApplyLinkFacilityToNodes(i, i % nv::bench::kNodes + 1, i, "PSIG");
    nv::shell::model_values().Coord_Units = "Feet";
    nv::shell::model_values().Length_Units = "Feet";
    nv::model::Set_Coord_Limits();
    auto& s = nv::model::graphic_settings();
    for (int v = 0; v < 3; ++v) {
      s.view(0, v) = 300;
      s.view(5, v) = 0xFFFFFF;
      s.view(10, v) = 1;
      s.view(21, v) = 2;
      s.view(109, v) = s.view(32, v) = 1;
      s.view(111, v) = 1;
    }
    s.Drawing_Options[63] = 1;
    Show_Editor();
    GDI* e = gdi();
    e->PICT[0]->setFixedSize(1920, 1080);
    e->PICT[0]->sync_size();
    view_state().View_Extents[0] = ViewExtents{-100, 10100, 100000, 10100 - 100100.0 * 1080 / 1920, 0};
    Update_View_Scale(0);
    auto pass = drawing_calls().DrawPict;
    drawing_calls().DrawPict = [pass](int32_t a, int32_t b, int32_t c, int32_t d, int32_t e1, int32_t f,
                                      int32_t g1, int32_t h, int32_t i, int32_t j, int32_t m, int16_t* p,
                                      int16_t* n, int16_t* cf, int32_t o) {
      ++g_item_passes;
      return pass(a, b, c, d, e1, f, g1, h, i, j, m, p, n, cf, o);
    };
    return e;
  }();
  return g;
}

void BM_PaintAfterPan(benchmark::State& st) {
  editor();
  nv::model::graphic_settings().Drawing_Options[20] = 10;
  int16_t key = 39;
  for (auto _ : st) {
    Pan_By_Arrow_Key(key);  // pans a tenth and repaints
    key = key == 39 ? 37 : 39;
  }
  st.counters["ms_last"] = paint_state().Last_Paint_Ms;
  // How much of the picture the repaint covered, counted outside the timing.
  const QImage& image = gdi()->PICT[0]->image();
  int64_t inked = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != image.pixel(0, 0)) ++inked;
  st.counters["inked_pixels"] = double(inked);
  if (qEnvironmentVariableIsSet("NV_BENCH_SHOT")) image.save(qEnvironmentVariable("NV_BENCH_SHOT"));
}

void BM_PaintAfterZoom(benchmark::State& st) {
  editor();
  const ViewExtents whole = view_state().View_Extents[0];
  bool in = true;
  for (auto _ : st) {
    ViewExtents& e = view_state().View_Extents[0];
    if (in) {
      const double w = (whole.Right - whole.Left) / 4, h = (whole.Top - whole.Bottom) / 4;
      e = ViewExtents{whole.Left + w, whole.Top - h, whole.Right - w, whole.Bottom + h, 0};
    } else {
      e = whole;
    }
    in = !in;
    Update_View_Scale(0);
    Push_Zoom_History(0);
    Paint_Image(0, 0);
  }
}

void BM_MouseMove(benchmark::State& st) {
  GDI* g = editor();
  Paint_Image(0, 0);
  const int before = g_item_passes;
  float x = 100;
  for (auto _ : st) {
    g->PICT_MouseMove(0, 0, 0, x, 500);
    QApplication::processEvents();  // the view's paint: picture copy and overlay
    x = x > 1800 ? 100 : x + 7;
  }
  st.counters["model_redraws"] = g_item_passes - before;
}

// Picks at points spread over the model: the node and pipe hit tests and
// the idle pick's search of every kind. The generated model's items carry
// no active flag, so the searches take every item (the whole scan).
template <typename F>
void pick_loop(benchmark::State& st, F f) {
  editor();
  Paint_Image(0, 0);
  uint32_t k = 1;
  int64_t found = 0;
  for (auto _ : st) {
    k = k * 1103515245u + 12345u;
    const double x = double(k % 100000), y = double((k >> 8) % 10000);
    found += f(x, y) > 0;
  }
  st.counters["found"] = double(found);
}
void BM_FindNodeAtXY(benchmark::State& st) {
  pick_loop(st, [](double x, double y) { return Find_Node_At_XY(x, y, 0); });
}
void BM_FindPipeAtXY(benchmark::State& st) {
  pick_loop(st, [](double x, double y) { return Find_Pipe_At_XY(x, y, 0, 0); });
}
void BM_IdlePick(benchmark::State& st) {
  pick_loop(st, [](double x, double y) {
    int16_t kind = -1;
    return FindAnyItemXY(1, 1, 1, 1, 1, 1, x, y, 0, 0, &kind);
  });
}

// A move while a command's band is drawn, with crosshairs and the snap
// marker: the overlay over a copy of the picture.
void BM_MouseMoveWithBand(benchmark::State& st) {
  GDI* g = editor();
  Paint_Image(0, 0);
  const int before = g_item_passes;
  WaitState& w = wait_state();
  nv::model::graphic_settings().Drawing_Options[59] = 1;
  w.Band_Type = 1;
  w.Band_Anchor = {50000, 5000, 0};
  w.Node_Snap_Radius = 10 * view_state().Units_Per_Pixel_X[0];
  Cmd_Active() = -1;
  float x = 100;
  for (auto _ : st) {
    g->PICT_MouseMove(0, 0, 0, x, 500);
    QApplication::processEvents();
    x = x > 1800 ? 100 : x + 7;
  }
  Cmd_Active() = 0;
  w.Band_Type = 0;
  w.Node_Snap_Radius = 0;
  st.counters["model_redraws"] = g_item_passes - before;
}

BENCHMARK(BM_PaintAfterPan)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_PaintAfterZoom)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_MouseMove)->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK(BM_FindNodeAtXY)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_FindPipeAtXY)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_IdlePick)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_MouseMoveWithBand)->Unit(benchmark::kMicrosecond)->Iterations(500);

}  // namespace

BENCHMARK_MAIN();
