// The CSV viewer on a pipe table's CSV file of the store benchmark's
// 100,000-pipe model (the header and 45 columns a pipe): opening it with
// the heap it takes against the file's size, sorting by a column, saving;
// and the find dialog's search for the to-node name of the last listed
// pipe of the pipe table.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QDialog>
#include <QLineEdit>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "base/chooser_lists.h"
#include "base/shell_globals.h"
#include "bench/qt_bench_main.h"
#include "bench/store_model_gen.h"
#include "proptables/table_seams.h"
#include "tables/FindValue.h"
#include "tables/ViewCSV.h"
#include "tables/ViewPipe.h"
#include "tables/fnct_csv_table.h"

namespace {

using namespace nv::bench;

size_t heap_bytes() {
  const auto m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

std::string csv_path() { return (bench_dir() / "big_p.csv").string(); }

void load_model() {
  static bool done = false;
  if (done) return;
  done = true;
  generate_model();
  read_model();
  nv::shell::settings_globals().Current_Model = model_path();
  nv::shell::settings_globals().Settings_Folder = (bench_dir() / "").string();
  // The file: a header of 45 captions, then per pipe its position, id,
  // node names, size code and 41 numbers as the table's cells show them.
  std::ofstream f(csv_path(), std::ios::binary);
  std::string line = "\"No.\"";
  for (int c = 1; c <= 45; ++c) line += ",\"Column " + std::to_string(c) + "\"";
  f << line << "\r\n";
  char num[32];
  for (int p = 1; p <= kPipes; ++p) {
    line = "\"" + std::to_string(p) + "\",\"" + std::to_string(p) + "\",\"" + std::to_string(p) + "\",\"" +
           std::to_string(p % kNodes + 1) + "\",\"4 PE\"";
    for (int c = 5; c <= 45; ++c) {
      std::snprintf(num, sizeof num, ",\"%.3f\"", (p * 37 + c * 101) % 100000 / 7.0);
      line += num;
    }
    f << line << "\r\n";
  }
}

std::unique_ptr<nv::tables::ViewCSV> open_viewer() {
  nv::tables::csv_table_request().Table_File = csv_path();
  auto v = std::make_unique<nv::tables::ViewCSV>();
  v->Form_Load();
  return v;
}

void BM_OpenPipeTableCsv(benchmark::State& state) {
  load_model();
  double added = 0;
  for (auto _ : state) {
    const size_t before = heap_bytes();
    auto v = open_viewer();
    added = static_cast<double>(heap_bytes()) - static_cast<double>(before);
    state.PauseTiming();
    v.reset();
    state.ResumeTiming();
  }
  const double file = static_cast<double>(std::filesystem::file_size(csv_path()));
  state.counters["file_MB"] = file / 1e6;
  state.counters["heap_MB"] = added / 1e6;
  state.counters["heap_per_file_byte"] = added / file;
}
BENCHMARK(BM_OpenPipeTableCsv)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_SortByAColumn(benchmark::State& state) {
  load_model();
  auto v = open_viewer();
  v->GRD_->setRow(0);
  v->GRD_->setCol(static_cast<int32_t>(state.range(0)));
  v->Hilit_Col(false);
  int16_t style = 1;
  for (auto _ : state) {
    v->Sort_Rows(style);
    style = style == 1 ? 2 : 1;
  }
}
BENCHMARK(BM_SortByAColumn)->Arg(5)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Save(benchmark::State& state) {
  load_model();
  auto v = open_viewer();
  const std::string out = (bench_dir() / "saved.csv").string();
  for (auto _ : state) v->File_IO(0, 0, out);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FindToNodeOfTheLastPipe(benchmark::State& state) {
  load_model();
  auto& index = nv::tables::pipe_record_index();
  index.assign(kPipes + 1, 0);
  index[0] = kPipes;
  for (int p = 1; p <= kPipes; ++p) index[p] = p;
  char none[2] = {};
  // Node 1, the last pipe's to-node, is also pipe 1's from-node: moved away
  // so that the only match is the last pipe, the whole list searched.
  SetPdtVal(1, 81, "", 2);
  char name[64] = {};
  GetNdtVal(static_cast<int32_t>(GetPdtVal(kPipes, none, 82)), name, 301);
  const QString text = QString::fromLatin1(name).trimmed();
  nv::shell::modal_driver() = [&](QDialog& d) {
    auto& f = static_cast<nv::tables::FindValue&>(d);
    f.TXT->setText(text);
    f.CMD_Click(0);
  };
  for (auto _ : state) {
    nv::tables::Show_FindValue(nv::tables::kFindPipeTable, "From Node Or To Node Name...", nullptr);
    if (nv::shell::settings_globals().Dialog_Result != 0) state.SkipWithError("not found");
  }
  state.counters["found_at"] = nv::tables::table_seams().Find_Last_Record;
  nv::shell::modal_driver() = nullptr;
}
BENCHMARK(BM_FindToNodeOfTheLastPipe)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  nv::bench::run_qt_benchmarks(argc, argv);
  FreeModel();
  std::error_code ec;
  std::filesystem::remove_all(bench_dir(), ec);
  return 0;
}
