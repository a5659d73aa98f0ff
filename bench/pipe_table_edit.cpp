// Editing and output of the pipe table on the store benchmark's
// 100,000-pipe model: one committed cell from click to repainted row (also
// on 1,000 pipes), the equivalent length of every pipe with 50,000
// fittings (two on every fourth pipe), the CSV file of the whole table,
// and 1,000 pipes printed to PDF.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPageSize>
#include <QPrinter>
#include <chrono>
#include <cstring>
#include <fstream>

#include "base/model_io.h"
#include "base/shell_globals.h"
#include "bench/qt_bench_main.h"
#include "bench/store_model_gen.h"
#include "editing/fittings.h"
#include "editing/undo_journal.h"
#include "platform/qt/report_printer.h"
#include "proptables/property_tables.h"
#include "proptables/table_seams.h"
#include "tables/ViewPipe.h"
#include "tables/grid_report.h"

namespace {

using namespace nv::bench;

int32_t loaded = 0;

// The big model, or its first n pipes kept (the rest deleted) for the
// small case.
void load_model(int32_t pipes) {
  if (loaded == pipes) return;
  static bool generated = false;
  if (!generated) {
    generate_model();
    generated = true;
  }
  read_model();
  DefaultFac();
  ResetPipeFacSettings(1, kPipes, 0, "PSIG", 1);
  for (int32_t r = pipes + 1; r <= kPipes; ++r) SetPdtVal(r, 32, "", -1);
  auto& g = nv::shell::settings_globals();
  g.Current_Model = model_path();
  g.Settings_Folder = (bench_dir() / "").string();
  g.Preferences[4] = 1;
  nv::editor::Undo_Max_Steps() = 10;
  nv::editor::Undo_Init();
  loaded = pipes;
}

nv::tables::ViewPipe* open_table() {
  nv::tables::ViewPipe* v = nv::tables::Show_View_Pipe();
  v->resize(1200, 700);
  QApplication::processEvents();
  return v;
}

void close_table(nv::tables::ViewPipe* v) {
  v->CMD_CLOSE_Click();
  QApplication::processEvents();
}

int16_t column_of(nv::platform::FlexGrid* g, int32_t code) {
  for (int16_t c = 0; c < g->Cols(); ++c)
    if (g->ColData(c) == code) return c;
  return 0;
}

void BM_CommitOneCell(benchmark::State& state) {
  load_model(static_cast<int32_t>(state.range(0)));
  nv::tables::ViewPipe* v = open_table();
  nv::platform::FlexGrid* g = v->GRD(0);
  const int16_t col = column_of(g, 9);
  int n = 0;
  for (auto _ : state) {
    g->setRow(3);
    g->setCol(col);
    g->set_mouse_cell(3, col);
    v->GRD_Click(0);
    v->GRD_DAT()->setText(QString::number(100 + (++n % 50)));
    int16_t enter = 13;
    v->Editor_KeyPress(enter);
    v->repaint();
  }
  close_table(v);
}
BENCHMARK(BM_CommitOneCell)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(200);

void write_fitting_table(const std::string& path) {
  std::string file(436 * 3, '\0');
  std::memcpy(file.data(), "NV.10.3", 7);
  auto row = [&](int k, const char* name, float l, float d) {
    char* r = file.data() + 436 * k;
    std::memset(r, ' ', 40);
    std::memcpy(r, name, std::strlen(name));
    std::memcpy(r + 40, &l, 4);
    std::memcpy(r + 44, &d, 4);
    std::memcpy(r + 56, "IN        FT        ", 20);
    const int16_t display = 1;
    std::memcpy(r + 166, &display, 2);
  };
  row(1, "ELBOW", 10, 2);
  row(2, "TEE", 20, 4);
  std::ofstream(path, std::ios::binary) << file;
}

void BM_RecalcAllFittings(benchmark::State& state) {
  load_model(kPipes);
  const std::string table = (bench_dir() / "fit.fpf").string();
  write_fitting_table(table);
  ReadFLut(table.c_str());
  nv::tables::Lut_Status()[nv::tables::kLutFitting] = 1;
  FreeFdt();
  const int32_t fittings = kPipes / 4 * 2;
  ReallocFdt(fittings);
  int32_t k = 0;
  // Spread out: the second fitting of a pipe lies half the table later.
  for (int32_t r = 4; r <= kPipes; r += 4) {
    char none[2] = {};
    const int32_t id = static_cast<int32_t>(GetPdtVal(r, none, 1));
    SetFdtVal(++k, 903, "", id);
    SetFdtVal(k, 901, "ELBOW", 0);
    SetFdtVal(k + fittings / 2, 903, "", id);
    SetFdtVal(k + fittings / 2, 901, "TEE", 0);
    SetPdtVal(r, 18, "", 2);
  }
  for (auto _ : state) nv::tables::Recalc_All_Fitting_EqL();
  state.counters["fittings"] = fittings;
  FreeFdt();
}
BENCHMARK(BM_RecalcAllFittings)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CsvOfTheWholeTable(benchmark::State& state) {
  load_model(kPipes);
  nv::tables::ViewPipe* v = open_table();
  const std::string file = model_path() + "_p.csv";
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(file);
    state.ResumeTiming();
    nv::tables::table_seams().Save_Grid_CSV(*v, 4, "_p.csv");
  }
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
  close_table(v);
}
BENCHMARK(BM_CsvOfTheWholeTable)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Print1000PipesToPdf(benchmark::State& state) {
  load_model(1000);
  nv::tables::ViewPipe* v = open_table();
  int32_t sheets = 0;
  for (auto _ : state) {
    QPrinter qp(QPrinter::HighResolution);
    qp.setOutputFormat(QPrinter::PdfFormat);
    qp.setOutputFileName(QString::fromStdString((bench_dir() / "pipes.pdf").string()));
    qp.setPageSize(QPageSize(QPageSize::Letter));
    nv::platform::QtReportPrinter p(&qp);
    nv::tables::table_seams().Report_Printer = [&] { return &p; };
    int16_t result = 0;
    v->Print_Data(0, result);
    sheets = p.sheet();
  }
  state.counters["sheets"] = sheets;
  close_table(v);
}
BENCHMARK(BM_Print1000PipesToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  nv::bench::run_qt_benchmarks(argc, argv);
  FreeModel();
  std::error_code ec;
  std::filesystem::remove_all(bench_dir(), ec);
  return 0;
}
