// The node table on the store benchmark's 100,000-node model, a third of
// the names made alphanumeric: opening with the sort on open, each sort,
// one scroll repaint at 1,000 and at 100,000 nodes, the CSV export (every
// shown cell of every listed row, quoted and written), and finding
// the last node by its name.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <filesystem>

#include "base/shell_globals.h"
#include "bench/qt_bench_main.h"
#include "bench/store_model_gen.h"
#include "platform/ansi.h"
#include "proptables/table_seams.h"
#include "tables/ViewCon.h"
#include "tables/ViewNode.h"

namespace {

using namespace nv::bench;
using nv::tables::Node_Table_Rows;
using nv::tables::ViewNode;

int32_t loaded = 0;

// The first n nodes of the generated model (all of it for kNodes).
void load_model(int32_t n) {
  static bool generated = false;
  if (!generated) {
    generated = true;
    generate_model();
    nv::shell::settings_globals().Current_Model = model_path();
    nv::shell::settings_globals().Settings_Folder = (bench_dir() / "").string();
  }
  if (loaded == n) return;
  loaded = n;
  read_model();
  char none[2] = {};
  const int32_t all = static_cast<int32_t>(GetNdtVal(0, none, 368));
  for (int32_t i = 1; i <= all; ++i) {
    if (i > n) SetNdtVal(i, 332, "", -1);  // beyond the size: deleted, never listed
    if (i % 3 == 0) SetNdtVal(i, 301, ("N" + std::to_string(i)).c_str(), 0);
    SetFacNodeDflt(i);
  }
}

ViewNode* open_table() {
  ViewNode* v = nv::tables::Show_View_Node();
  v->resize(1200, 700);
  QApplication::processEvents();
  return v;
}

// Closed with its layout files removed, so that each benchmark opens the
// table with every column.
void close_table(ViewNode* v) {
  v->CMD_CLOSE_Click();
  QApplication::processEvents();
  for (const char* f : {"ViewNode.ini", "ViewNode_cl0.ini", "ViewNode_cl1.ini"})
    std::filesystem::remove(bench_dir() / f);
}

void BM_OpenWithSortOnOpen(benchmark::State& state) {
  load_model(kNodes);
  nv::shell::model_values().Report_Options[8] = "1";
  for (auto _ : state) {
    ViewNode* v = open_table();
    v->repaint();
    state.PauseTiming();
    close_table(v);
    state.ResumeTiming();
  }
  nv::shell::model_values().Report_Options[8] = "0";
}
BENCHMARK(BM_OpenWithSortOnOpen)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Sort(benchmark::State& state) {
  load_model(kNodes);
  ViewNode* v = open_table();
  for (auto _ : state) {
    if (state.range(0) == 0)
      v->IMG_AZ_Click();
    else
      v->IMG_ZA_Click();
    v->repaint();
  }
  close_table(v);
}
BENCHMARK(BM_Sort)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// A node's flow error is the balance of the links at it: the second
// argument hides that column (0 shown).
void hide_flow_error(ViewNode* v, int64_t hide) {
  nv::platform::FlexGrid* g = v->GRD(0);
  for (int16_t c = 0; c < g->Cols(); ++c)
    if (g->ColData(c) == 375 && hide != 0) g->setColWidth(c, 0);
}

// One step of the scroll bar and the repaint it causes.
void BM_ScrollRepaint(benchmark::State& state) {
  load_model(static_cast<int32_t>(state.range(0)));
  ViewNode* v = open_table();
  hide_flow_error(v, state.range(1));
  QScrollBar* bar = v->VSCRL(0);
  int value = bar->maximum();
  for (auto _ : state) {
    bar->setValue(value);
    v->repaint();
    value = value > 2 ? value - 1 : bar->maximum();
  }
  close_table(v);
}
BENCHMARK(BM_ScrollRepaint)
    ->Args({1000, 0})
    ->Args({kNodes, 0})
    ->Args({1000, 1})
    ->Args({kNodes, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

void BM_CsvRows(benchmark::State& state) {
  load_model(kNodes);
  ViewNode* v = open_table();
  hide_flow_error(v, state.range(0));
  const std::string path = model_path() + "_n.csv";
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(path);
    state.ResumeTiming();
    // The table's own export, as its CSV button runs it.
    nv::tables::table_seams().Save_Grid_CSV(*v, 3, "_n.csv");
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
  close_table(v);
}
// With the flow error shown (Arg 0) the store's balance of every node is
// made once for the whole export.
BENCHMARK(BM_CsvRows)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

// The find dialog's search of the listed rows by name, ignoring case, for
// the last node, and the scroll that brings it to the top.
void BM_FindLastNode(benchmark::State& state) {
  load_model(kNodes);
  ViewNode* v = open_table();
  auto& s = nv::tables::table_seams();
  s.FindValue = [&](int16_t, const std::string&, QWidget*) {
    const std::string wanted = std::to_string(kNodes);
    const auto& rows = Node_Table_Rows();
    char buf[64];
    for (int32_t p = 1; p <= rows[0]; ++p) {
      std::memset(buf, 0, sizeof buf);
      std::memset(buf, ' ', 41);
      GetNdtVal(rows[size_t(p)], buf, 301);
      std::string name(buf, strnlen(buf, 63));
      while (!name.empty() && name.back() == ' ') name.pop_back();
      if (nv::platform::ascii_upper(name) == wanted) {
        s.Find_Last_Record = p;
        break;
      }
    }
    nv::shell::settings_globals().Dialog_Result = 0;
  };
  for (auto _ : state) {
    v->IMG_FIND_Click();
    v->repaint();
  }
  close_table(v);
}
BENCHMARK(BM_FindLastNode)->Unit(benchmark::kMillisecond)->Iterations(5);

// The connectivity report: its build and first paint, and one page of
// scrolling.
void BM_ConnectivityOpen(benchmark::State& state) {
  load_model(kNodes);
  for (auto _ : state) {
    nv::tables::ViewCon* v = nv::tables::Show_View_Con();
    v->repaint();
    state.PauseTiming();
    v->CMD_CLOSE_Click();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ConnectivityOpen)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ConnectivityPageScroll(benchmark::State& state) {
  load_model(kNodes);
  nv::tables::ViewCon* v = nv::tables::Show_View_Con();
  QApplication::processEvents();
  QScrollBar* bar = v->VSCRL(0);
  int value = 1;
  for (auto _ : state) {
    value = value + bar->pageStep() <= bar->maximum() ? value + bar->pageStep() : 1;
    bar->setValue(value);
    v->repaint();
  }
  v->CMD_CLOSE_Click();
  QApplication::processEvents();
}
BENCHMARK(BM_ConnectivityPageScroll)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
  nv::bench::run_qt_benchmarks(argc, argv);
  FreeModel();
  std::error_code ec;
  std::filesystem::remove_all(bench_dir(), ec);
  return 0;
}
