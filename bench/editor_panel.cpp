// The editor's data panel on the 100,000-node model: building a node page,
// building a pipe page, applying a node page that moves the node, building
// a customer page and applying a customer's changed unit count (its load
// moved on its main's end nodes).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "base/shell_globals.h"
#include "bench/store_model_gen.h"
#include "editing/edit_fields.h"
#include "editing/undo_journal.h"
#include "editwin/GDI.h"
#include "editwin/editor_seams.h"
#include "editwin/picking.h"
#include "model/graphic_settings_file.h"
#include "panel/data_panel.h"
#include "panel/panel.h"
#include "platform/qt/app_setup.h"
#include "platform/qt/flex_grid.h"
#include "shell/wiring.h"

namespace {

using namespace nv::editor;

GDI* editor() {
  static GDI* g = [] {
    static int argc = 1;
    static char name[] = "bench_editor_panel";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
    nv::platform::prepare_application();
    nv::shell::wire_room_hooks();
    nv::bench::generate_model();
    nv::shell::settings_globals().Preferences[4] = 1;
    nv::shell::settings_globals().Panel_Width = 30;
    nv::shell::model_values().Coord_Units = "Feet";
    Undo_Max_Steps() = 10;
    Undo_Init();
    Show_Editor();
    return gdi();
  }();
  return g;
}

void show(int16_t kind, int32_t record) {
  int16_t k = kind;
  int32_t r = record;
  Show_Item_In_Data_Panel(r, k, 1, 0, "", 0);
}

void BM_ShowNodePage(benchmark::State& st) {
  editor();
  int32_t n = 50000;
  for (auto _ : st) show(2, n++);
  st.counters["rows"] = editor()->GRD->Rows();
}

void BM_ShowPipePage(benchmark::State& st) {
  editor();
  int32_t p = 50000;
  for (auto _ : st) show(3, p++);
  st.counters["rows"] = editor()->GRD->Rows();
}

// The X coordinate typed in and the page applied: the node moves and the
// links at it are found (the store's scan of every link).
void BM_ApplyNodeMove(benchmark::State& st) {
  GDI* g = editor();
  nv::model::graphic_settings().Drawing_Options[38] = 1;
  int32_t n = 60000;
  for (auto _ : st) {
    st.PauseTiming();
    show(2, n);
    int32_t row = -1;
    for (int32_t r = 0; r < g->GRD->Rows(); ++r)
      if (g->GRD->RowData(r) == 321) row = r;
    Grd_Click_Row(int16_t(row), 1);
    g->GRD_DAT->setText(QString::number(nd(n, 321) + 5));
    int16_t enter = 13;
    GRD_DAT_KeyPress(enter);
    st.ResumeTiming();
    GRD_CMD_Click();
    ++n;
  }
}

void BM_ShowCustPage(benchmark::State& st) {
  editor();
  int32_t c = 20000;
  for (auto _ : st) show(4, c++);
  st.counters["rows"] = editor()->GRD->Rows();
}

void BM_ApplyCustLoad(benchmark::State& st) {
  GDI* g = editor();
  int32_t c = 30000;
  for (auto _ : st) {
    st.PauseTiming();
    show(4, c);
    int32_t row = -1;
    for (int32_t r = 0; r < g->GRD->Rows(); ++r)
      if (g->GRD->RowData(r) == 421) row = r;
    Grd_Click_Row(int16_t(row), 1);
    g->GRD_DAT->setText(QString::number(cd(c, 421) + 1));
    int16_t enter = 13;
    GRD_DAT_KeyPress(enter);
    st.ResumeTiming();
    GRD_CMD_Click();
    ++c;
  }
}

BENCHMARK(BM_ShowNodePage)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_ShowPipePage)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_ApplyNodeMove)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ShowCustPage)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_ApplyCustLoad)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
